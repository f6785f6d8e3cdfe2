#pragma once
// The on-screen dialogue stepper: a developer types a dialogue id, fetches it, opens it and
// presses through its choices, drawn with the engine's immediate-mode controls in screen pixels
// from the top left. It moves between closed without a dialogue, closed with one, open with one
// and open without one (showing the last result's text).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/json/Fields.h"
#include "game/dialogue/Dialogue.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/frame/CachedObject.h"

class DialogueTest : public CachedObject {
  public:
    std::string curDialogue;
    engine::Ref<DialogueHandler> handler;
    bool dBoxIsOpen = false;
    std::string dContent;

    const std::shared_ptr<Dialogue>& dialogue() const { return dialogue_; }
    /// Stores a different dialogue; a present one rebuilds the box text.
    void setDialogue(std::shared_ptr<Dialogue> d);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// One pass of the controls.
    void OnGUI();
    /// What a press of the choice does (the stepper's rule, apart from drawing).
    void ChooseChoice(const Dialogue::Choice& choice);

    std::string_view typeName() const override { return "DialogueTest"; }
    ENGINE_FIELDS(DialogueTest, ENGINE_FIELD(curDialogue) ENGINE_FIELD(handler))

  private:
    std::shared_ptr<Dialogue> dialogue_;
    std::uint64_t pass_ = 0;
};
