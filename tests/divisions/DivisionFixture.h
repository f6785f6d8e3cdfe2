#pragma once
// The town fixture with what the division screens need: the division client (named as the main
// scene names the divisions) talking to a fake division server on loopback, the message panel,
// the English texts, a dialogue handler for the game variables, and the popup manager holding
// the bundle's division popups.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Bundle.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpService.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/divisions/DivisionController.h"
#include "game/frame/LocalizationManager.h"
#include "game/records/GameVar.h"
#include "game/services/NativeMessageController.h"
#include "support/FakeDivisionServer.h"
#include "support/HttpSteps.h"
#include "tests/town/TownFixture.h"

class DivisionFixture : public TownFixture {
  protected:
    using Fake = testing_support::FakeDivisionServer;

    void SetUp() override {
        TownFixture::SetUp();
        init->setCurState(InitController::State::Game);
        engine::Settings::Get().Set("division_server_url", server.BaseUrl());
        lm = LocalizationManager::Instance();
        lm->StartRoutine(lm->LoadLanguage(engine::SystemLanguage::English));
        client = engine::GameObject::Create("DivisionController")->AddComponent<DivisionController>();
        client->divisionNames = {"division_pyrodash", "division_neverwhisk", "division_etherdawn"};
        client->divisionTaglines = {"division_tagline_pyrodash", "division_tagline_neverwhisk",
                                    "division_tagline_etherdawn"};
        client->divisionDescriptions = {"division_desc_pyrodash", "division_desc_neverwhisk",
                                        "division_desc_etherdawn"};
        messages = engine::GameObject::Create("Messages")->AddComponent<NativeMessageController>();
        dialogue = engine::GameObject::Create("Dialogue")->AddComponent<DialogueHandler>();
        for (const char* var : {"division_id", "old_player"})
            dialogue->dialogueData.gameVars.push_back(std::make_shared<GameVar>(var, "-1"));
        pm = PopupManager::Instance();
        for (const char* name :
             {"Internet Loader", "Division Selection", "Division Leaderboard", "Division Donation",
              "Division Reward", "Division Reward List", "Division Quest"}) {
            auto tpl = engine::Bundle::Current()->LoadTemplate(
                std::string("Assets/SCResources/Prefabs/UI/Popups/") + name + ".template");
            ASSERT_TRUE(tpl && tpl->root()) << name;
            templates_.push_back(tpl);
            pm->popups.emplace_back(tpl->root()->GetComponent<BasePopupAnimator>());
        }
        pm->StartRoutine(pm->PopulatePopupArray());
        StepFrames(static_cast<int>(templates_.size()) + 2, kFrame);  // one popup a frame
    }

    /// Steps until a request sent now has been answered.
    void Answer() { StepFrames(testing_support::FramesForAReply(kFrame) + 1, kFrame); }
    /// A silent script holds the frame for 2 s of real time at most (answering scripts finish well
    /// within it), then times out on the stepped clock.
    void ShortWaitForSilence() {
        rt().GetService<engine::net::HttpService>()->SetDeliveryWaitLimit(std::chrono::milliseconds(2000));
    }
    bool Showing(const std::string& popup) {
        engine::GameObject* go = pm->GetPopupPanel(popup);
        return go && go->activeSelf() && pm->IsPopupInQueue(popup);
    }
    std::string L(const char* id) { return lm->GetLocalText(id); }

    /// A callback pair that records what reached it.
    struct Heard {
        std::vector<ServerResult> results;
        std::vector<std::string> errors;
    };
    DivisionCallbacks Record(const std::shared_ptr<Heard>& heard) {
        return {engine::Ref<engine::Object>(client), [heard](ServerResult r) { heard->results.push_back(r); },
                [heard](std::string e) { heard->errors.push_back(e); }};
    }

    Fake server;
    LocalizationManager* lm = nullptr;
    DivisionController* client = nullptr;
    NativeMessageController* messages = nullptr;
    DialogueHandler* dialogue = nullptr;
    PopupManager* pm = nullptr;
    std::vector<std::shared_ptr<const engine::TemplateAsset>> templates_;
};
