#pragma once
// The conversation box: the bottom panel that shows one line at a time with the speaker's
// portrait and name, the text, a tap-to-continue area, the NPC's hearts and, for dateable NPCs
// and pets, the gift, receive, feed and get buttons. It runs a line's staged steps, waits for a
// tap (or a timer, or NPC moves), applies the choice's changes and results, chains on and closes.
//
// A choice's changes apply once per line: once pressed, the line is spent, so a choice that finds
// no usable result closes the box instead of waiting to be pressed (and applied) again. Timed
// advances are unscaled delayed calls owned by the box, so they die with it. The close sequence
// (UIDialogueControllerClose.cpp) runs when the hide move ends; the hearts and the four buttons
// live in UIDialogueControllerBond.cpp.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/dialogue/Dialogue.h"
#include "game/presentation/UISingleton.h"

class NPCController;

class UIDialogueController : public UISingleton<UIDialogueController> {
  public:
    enum class State : std::int32_t { DIALOGUE = 0, RESULT = 1, CLOSED = 2 };

    /// Raised at the end of the close sequence with DialogueRunning.
    engine::Event<bool> OnDialogueClose;
    engine::Ref<engine::GameObject> iconParent, subjectParent, emptyParent;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> subject, body;
    std::vector<engine::Ref<engine::Button>> choiceBtns;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Image> nextIcon, waitIcon;
    engine::Ref<engine::GameObject> speechImage;
    engine::Ref<engine::Button> giftButton, receiveButton;
    engine::Ref<engine::Text> giftCountDownLabel, receiveCountDownLabel, feedCountDownLabel,
        getCountDownLabel;
    engine::Ref<engine::Image> tutorialBlocker;
    engine::Ref<engine::Button> feedButton, getButton;
    std::string overrideSubject;
    bool giftClicked = false, receiveClicked = false, feedClicked = false, getClicked = false;
    bool treasureGifts = false;
    bool customDialogue = false;
    bool openUI = false;
    bool canReset = true;
    bool localGiftClicked = false;
    /// When each button is available again (Unix milliseconds, UTC; 0 none), stored by the town.
    std::int64_t canGiftDateTime = 0, canReceiveDateTime = 0, canFeedDateTime = 0, canGetDateTime = 0;
    bool pet = false;
    engine::Ref<engine::GameObject> loveDisplayGO;
    std::vector<engine::Ref<engine::Image>> filledLoves;
    bool skipTimeChecking = false;
    bool isAuto = false;
    float autoDelay = 0.0f;
    std::string npcName;
    engine::Ref<NPCController> activeNPC;
    engine::Ref<engine::GameObject> uiToOpen;
    std::string checkForDialogueAfter;
    bool memoriesUnlocked = false;
    bool continousAction = false;
    bool uiClosedHasDialogue = false;
    engine::Ref<engine::Transform> flowChangedTransform, flowChangedParent;

    ENGINE_FIELDS_DECLARE(UIDialogueController);

    UIDialogueController();
    std::string_view typeName() const override { return "UIDialogueController"; }

    /// Entry point: shows the line; custom marks a reaction line.
    void SetDialogue(DialoguePtr dialogue, bool custom);
    const DialoguePtr& CurDialogue() const { return curDialogue_; }
    /// Shows a line; none clears it.
    void setCurDialogue(DialoguePtr dialogue);
    State CurState() const { return curState_; }
    void setCurState(State state);
    float LoveDisplay() const { return loveDisplay_; }
    /// Draws the hearts: whole hearts full, a fraction as a dimmed part heart; capped at 5.
    void setLoveDisplay(float value);

    void CheckDialogueFlows(const std::vector<Dialogue::Flow>& flows);
    void Flow_Dialogue(const Dialogue::Flow& flow);
    void Flow_Spawn(const Dialogue::Flow& flow);
    /// A choice press; a button not in the row does nothing.
    void OnChoiceBtn(engine::Button* button);
    /// A tap on the box, the back key or the developer auto-clicker.
    void NextButtonClicked();
    /// An awaited NPC move finished.
    void OnNPCShowHide(NPCController* npc);
    int NpcShowHideListener() const { return npcShowHideListener_; }
    void setNpcShowHideListener(int count);
    /// The line is hidden or has no text, so NPC show and hide steps are awaited.
    bool CanAddShowHideListener() const;

    // ---- close and follow-ups (UIDialogueControllerClose.cpp) ----
    void OnClose();
    void OnUIClose();
    void ChoiceSelected(int choice);
    bool ExtraAction() const;
    void ResetStatus();

    // ---- hearts and buttons (UIDialogueControllerBond.cpp) ----
    void GiftButtonClicked();
    void ReceiveButtonClicked();
    void FeedButtonClicked();
    void GetButtonClicked();
    void ResetGiftStatus();
    bool IsGift() const { return giftClicked || localGiftClicked; }
    bool IsFeed() const { return feedClicked; }

    std::string GetSubjectText(const Dialogue& dialogue) const;
    std::string GetBodyText(const Dialogue& dialogue) const;
    /// The player's profile name for every "<hero>satchelier</hero>" piece; markup stripped from it.
    static std::string FilterPlayerName(std::string_view text, bool* replaced = nullptr);
    /// "PET-NAME" becomes the pet's name in title case, markup stripped from it.
    static std::string FilterPetName(std::string_view text, std::string_view petName);
    static std::string FilterDivisionName(std::string_view text, std::string_view divisionName);
    /// The panel's child named "next button", looked up once.
    engine::Transform* ButtonClicker();
    /// Scene-bound: scrolls the town to the house whose index the text gives; no integer, nothing.
    void GoToScene(std::string houseIndex);
    /// Scene-bound: the town NPC of that name is tapped.
    void NPCInteract(std::string npc);
    /// Writes the four buttons' captions or countdowns (every 0.15 s while the box is up).
    void UpdateCountDownLabels();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void ShowLine();
    void SetupSpeaker(const Dialogue& dialogue);
    void SetupBond();
    void PressChoice0();
    void PressPendingNext();
    void Close() { setCurState(State::CLOSED); }
    bool IsHiddenLine(const Dialogue& dialogue) const;
    void ApplyInventoryChanges(const Dialogue& dialogue);
    void SetPortrait(const std::string& spritePath);
    engine::Routine CountDownRoutine();
    /// Whether the town says the action is available again for the active NPC.
    bool TownAllows(int button, bool update);

    State curState_ = State::CLOSED;
    DialoguePtr curDialogue_;
    float loveDisplay_ = 0.0f;
    int npcShowHideListener_ = 0;
    bool tryGetButtonClicker_ = false;
    engine::Ref<engine::Transform> buttonClicker_;
    bool dateable_ = false;
    float love_ = 0.0f;
    bool canGift_ = true, canReceive_ = true, canFeed_ = true, canGet_ = true;
    int fitFrame_ = -1;  // frame after which the line fitting check runs
    bool knightLeaving_ = false;
    bool pendingNext_ = false;
    engine::RoutineHandle countDown_;
};
