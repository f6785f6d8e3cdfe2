#pragma once
// Which scripted dialogue starts now, and the game-wide busy flag. A caller names a start
// category; a pass walks its starters in table order and opens the first whose conditions hold
// at the current place for the current speaker, honouring what was spoken, a staged walk of the
// town camera and random variants. The scene's one instance registers itself when it is made.
// The busy flag is also set by the battle pause, the town and the NPC services, so it lives in a
// static that is cleared when the runtime is torn down.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

class DialogueList : public engine::Behaviour {
  public:
    /// Name of the speaker the current start is for; kept between calls.
    std::string talkingNPCName;

    /// The registered instance; none while no scene holds one.
    static DialogueList* Instance();
    /// A conversation (or a flow that stands for one) is running.
    static bool DialogueRunning();
    static void setDialogueRunning(bool running);

    /// The non-repeatable pass, then, when it found nothing, the repeatable pass; both open.
    static bool CheckForDialogue(std::string_view category);
    /// One pass on the registered instance; false when there is none.
    static bool CheckForDialogue(std::string_view category, bool focusOnRepeat, bool toExecute);
    /// The pass itself: whether a starter qualified (and, with toExecute, was opened).
    bool CheckForDialogue_p(std::string_view category, bool focusOnRepeat, bool toExecute);
    void ResetTalkingNPCName() { talkingNPCName.clear(); }

    /// The place key starters are matched against: the world id in town, world id and stage
    /// name on a route, "delivery_<id>" (or "delivery_any") on a delivery route.
    static std::string PlaceKey();

    void Awake() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "DialogueList"; }

  private:
    std::string SpeakerName() const;
};
