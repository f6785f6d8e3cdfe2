#pragma once
// A headless engine with a dialogue handler that has not converted anything: it sits on an
// inactive object, so its start-up conversion never runs and each test fills what it needs.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/dialogue/DialogueHandler.h"
#include "support/EngineFixture.h"

class DialogueFixture : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        holder = engine::GameObject::Create("DialogueHolder");
        holder->SetActive(false);
        handler = holder->AddComponent<DialogueHandler>();
        engine::Log::ClearCaptured();
    }

    /// Adds a variable to the handler's store.
    void Var(const std::string& id, const std::string& value) {
        handler->dialogueData.gameVars.push_back(std::make_shared<GameVar>(id, value));
    }

    /// Captured lines of that level holding the text.
    static int Lines(engine::LogLevel level, const std::string& text = "") {
        int n = 0;
        for (const engine::LogLine& l : engine::Log::Captured())
            if (l.level == level && l.text.find(text) != std::string::npos) ++n;
        return n;
    }
    static int Warnings(const std::string& text = "") { return Lines(engine::LogLevel::Warning, text); }
    static int Errors(const std::string& text = "") { return Lines(engine::LogLevel::Error, text); }

    engine::GameObject* holder = nullptr;
    DialogueHandler* handler = nullptr;
};
