#pragma once
// The town HUD on the main canvas. It owns the town's horizontal scroll view (whose content holds
// the sections, the NPCs and the knight figure), the go button with its slides and its decision
// tree, the top and bottom button bars, the route signboard, the rank emblem, the resource bar and
// the skill panel's slides. Rules:
//  - the state is IDLE in the town, BATTLE from a departure until the town route goes off, CLOSED
//    after; every state but IDLE disables the buttons, and CLOSED clears the street (every child
//    of the scroll content but the knight figure and "movement points");
//  - a drag snaps house by house (a drag of 0.02 of the normalized width moves one house); a drag
//    past the last house by 270 units of the 1080 reference width opens the route selection;
//  - handlers do nothing outside the conditions their comments name.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/json/Fields.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/dialogue/Dialogue.h"
#include "game/frame/Singleton.h"
#include "game/playerdata/GameData.h"
#include "game/services/GameAnalytic.h"
#include "game/skills/UISkillController.h"

class UIVillageController : public Singleton<UIVillageController> {
  public:
    enum class State : std::int32_t { CLOSED = 0, IDLE = 1, BATTLE = 2, OTHER = 3, DISABLED = 4 };

    static constexpr float THRESHOLD = 0.02f;
    static constexpr const char* RESET_COMPLETED_STR = "reset_completed";
    static constexpr const char* IDLE_ANIM_STR = "idle";
    /// The reference width the drag-out test uses (not the canvas width).
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kDragOutDistance = 270.0f;

    engine::Ref<engine::RectTransform> resourceBar;
    /// The town's scroll view and knight, faded together.
    engine::Ref<engine::CanvasGroup> villageView;
    /// The go button (its rectangle; the Button is on the same object).
    engine::Ref<engine::RectTransform> goBtn;
    engine::Ref<engine::GameObject> goIconNormal, goIconRest;
    engine::Ref<engine::Animator> toBattleBubble;
    engine::Ref<engine::Image> goBtnLabel, goButtonTextImage;
    /// The go text per language (bundle keys of sprites).
    std::string normalGoSprite, chinaGoSprite, portugeseGoSprite, germanGoSprite, russianGoSprite,
        spanishGoSprite, thaiGoSprite;
    engine::Ref<engine::RectTransform> topHolder;
    engine::Ref<engine::Image> iPhoneXBlocker;
    engine::Ref<engine::Button> settingBtn, profileBtn, questBtn, cardBtn, inventoryBtn, shopBtn;
    engine::Ref<engine::RectTransform> bottomUI;
    /// The route signboard shown on leaving a route, with its two texts.
    engine::Ref<engine::RectTransform> signboard;
    engine::Ref<engine::Text> signboardArea;
    engine::Ref<engine::Text> signboardRoute;
    engine::Ref<engine::Image> emblemIcon;
    engine::Ref<engine::Animator> emblemIconAnimator;
    engine::Ref<engine::ParticleSystem> emblemIconParticle, subEmblemIconParticle;
    /// The battle's skill button panel.
    engine::Ref<engine::RectTransform> skillPanel;
    /// The town HUD's skill bar.
    engine::Ref<UISkillController> skillUI;
    engine::Ref<engine::ScrollRect> scrollView;
    /// The "movement points" holder whose children are the wandering NPCs' targets.
    engine::Ref<engine::Transform> movementPointHolder;

    engine::Ref<engine::GameObject> profileUIObject;
    /// The background on the scroll view, found when the HUD is created.
    engine::Ref<class UIBackgroundController> backgroundController;
    float scrollViewNormalizedPos = 0.0f;
    bool goOut = false;
    bool canCheckGoOut = false;
    bool initKnight = false;
    /// When set, the town checks for a dialogue again once the knight arrives at a house.
    bool flowCheckDialogue = false;
    bool allLevelsDone = false;
    int recoveryGemNeeded = 0;
    /// A town dialogue with an action is pending (the dialogue list sets it).
    bool DialogueHasAction = true;
    std::string giveAnimItem;
    /// The figure has been looked up (it is then held until it is destroyed).
    bool tryGetLocationKnight = false;
    std::unique_ptr<Quillora::GameAnalytic::IGameAnalytic> gameAnalytic =
        std::make_unique<Quillora::GameAnalytic::DummyGameAnalytic>();
    /// The objects of a hand-over; their tweens are killed with the HUD's.
    engine::Ref<engine::SkeletonAnimation> scrollAnim;
    engine::Ref<engine::GameObject> itemGO;
    engine::Ref<engine::Transform> scrollParent;

    State CurState() const { return curState_; }
    /// A new state disables the buttons; CLOSED clears the street, IDLE enables the buttons.
    void setCurState(State state);
    /// Enables or disables the HUD buttons by progress.
    void EnableBtns(bool enable);
    /// Refreshes the new-content badges.
    void CheckNewButton();

    /// Moves the resource bar to y 0 (show) or 1150, over 0.3 s when tweened, else at once.
    void ShowResourceBar(bool show, bool tween);
    /// Fades the town view in or out over speed seconds; instant only switches it on or off.
    void ShowVillage(bool show, bool instant, float speed);
    /// The go button off screen, over duration when tweened.
    void SlideGoBtnDown(bool tween, float duration);
    /// Brings the go button back after delay, unless a town entry runs or the view is dragged out;
    /// in the headquarters it stays down (and in "headquarters" walks the knight back).
    void SlideGoBtnUp(bool tween, float duration, float delay);
    /// The go button back after a screen closed, in the town only.
    void ShowGoButtonAfterUI();
    /// Outside battle: down, and back up 0.35 s later (the knight's health crossed the threshold).
    void UpdateGoButton();
    /// The go button's face: rest or go icon, and the go text in the current language.
    void UpdateToBattleBtnSprite();
    /// Every story route of the save up to the last one is completed; stored in allLevelsDone.
    bool AllLevelsDone();
    /// The same walk up to "Trove Cove", not stored.
    bool PrevAllLevelsDone() const;
    /// The HUD's side of leaving for a route: the walk, the stage on the signboard, the go button down.
    void GoToBattle(bool skipWalkToBattle);
    /// The localized name of the selected route.
    std::string GetRouteName(const std::vector<NameAndID>& assignedLevels, std::string_view levelName) const;
    /// The stage label: the stage name upper-cased, a number after "-" as a Roman numeral.
    static std::string StageLabel(std::string_view stageName);
    /// The town knight figure: the first skeleton in the street (NPC figures aside), else one made
    /// from the knight's template under the HUD, with its tap button; looked up once.
    engine::SkeletonAnimation* LocationSatchelier();
    /// Start-up's first dressing: the figure plays its reset and reports back once.
    void InitKnight() { ResetWeapon(); }
    /// Plays the reset; its first event says whether the figure is ready.
    void ResetWeapon();
    /// Dresses the figure in the worn pieces (itemLevel -1: each piece's own level + 1).
    void UpdateKnightEquipment(int itemLevel);
    /// The figure's "shadow" slot at the game's in-town alpha.
    void SetKnightShadow();
    /// The figure's renderer on or off.
    void ShowSatchelier(bool show);
    /// A dialogue line's step for the knight: "give" hands a parcel over, "animation" plays one.
    void Flow(const Dialogue::Flow& flow);
    void Flow_Give(const std::string& item);
    void Flow_Anim(const std::string& animation);
    /// The figure throws the parcel's scroll into the street.
    void PlayGiveAnim();
    /// Opens the "Recovery" popup for the go button: gems, a video or a charge of the alacrity offer.
    void OpenRecovery();
    /// The answer of the "Recovery" popup: 1 gems, 2 video or charge, anything else closes it.
    void ChoiceSelected(int choice);
    void RecoveryGemButtonClicked();
    void RecoveryAdsButtonClicked();
    /// The skip confirmation's yes: one charge spent, then the heal.
    void ConfirmSkipYesVideo();
    void PurchaseGemFlowCallback(bool result);
    /// Heals 0.5 s after the closing step when the balance still covers the price then.
    void RecoveryWithGem(int amount);
    void RecoveryWithItem();
    /// The video ended: detached whatever the result; only a completed one heals.
    void AdCloseHandler();
    /// Heals the knight fully (the amount is ignored).
    void PlayerFullRegen(int amount);
    void SatchelierClicked();

    void OnBattleBtn(bool forceRecoveryUI);
    void OnBattleBtnClicked() { OnBattleBtn(false); }
    /// The profile, quest, card, inventory and shop buttons (nothing while a panel is active).
    void OnVillageBtn(engine::Button* button);
    void OnProfileBtn() { OnVillageBtn(profileBtn.get()); }
    void OnQuestBtn() { OnVillageBtn(questBtn.get()); }
    void OnCardBtn() { OnVillageBtn(cardBtn.get()); }
    void OnInventoryBtn() { OnVillageBtn(inventoryBtn.get()); }
    void OnShopBtn() { OnVillageBtn(shopBtn.get()); }
    /// The settings button: the town's settings in the town; in a battle the battle's own, unless
    /// the battle is over or the knight is dead.
    void OnSettingBtn();
    void EmblemButtonClicked();
    void GemResourceBarClicked();
    void GoldResourceBarClicked();

    void ScrollViewButtonDown();
    void ScrollViewBeginDrag();
    void ScrollViewOnValueChanged(engine::Vector2 position);
    void ScrollViewEndDrag();
    void ScrollViewMouseExit();
    /// Snaps to the neighbouring house when the press moved at least THRESHOLD, else back.
    void SnapScrollView();
    /// Tweens (or sets) the horizontal normalized position; the tween is returned.
    engine::Tween MoveScrollView(float endPosition, bool tween, float duration);
    /// A focus tween of the scroll view is running.
    bool ScrollViewIsTweening() const;

    /// Writes the signboard's texts, upper-cased.
    void SetupSignboard(const std::string& area, const std::string& route);
    /// Slides the signboard in from the right (or out to the left) after delay, over 0.5 s.
    void TransitionSignboard(bool show, float delay);
    /// The bottom bar active when asked and the save slot is valid.
    void ShowBottomUI(bool show);
    void TransitionBottomUI(bool show, float delay);
    /// Shows the next item gained on the route; with none left the battle goes to RESULT_FINAL.
    void CheckNewlyAddedItems();
    /// Slides the skill panel in or out (untweened: at once).
    void TransitionSkillBtn(bool show, bool tween, float delay);
    /// Shows or hides the skill panel at once.
    void ShowSkillBtn(bool show);
    /// Re-localizes the HUD's texts, sizes and titles (a language change needs no restart).
    void UpdateLocalizedText();
    /// The rank emblem's sprite, with the rank-up animation after a step.
    void UpdateEmblemIcon();
    /// The HUD's side of entering the town: story fix-ups, the first focus, the bars.
    void TransitionIn();
    /// The idle-reward popups closed: focus the start house.
    void DoneGameIdleFlow();
    void LastPopupClosed();
    void FirstPopupOpened();

    /// The knight figure's local x in the scroll content.
    float KnightLocalX() const;
    /// Gems for a full heal of the knight: 0 at full health, at least 1 otherwise.
    int GetRecoveryGemNeeded() const;
    /// Walks the figure to x over duration (tween), else places it at once.
    void MoveKnight(float x, bool tween, float duration);
    /// Places the figure at a house's edge: 100 left of its start when coming from the left.
    void TeleportKnight(float houseStart, bool isRight);
    void SetKnightFacing(bool isRight);
    /// The end of a knight's walk in a new town or one a dialogue asked for: the dialogue check.
    void CheckWalkingKnightDialogue();
    /// The knight and the view leave the town (toward the previous world's exit side).
    void DepartureMove();
    /// The localized text of an id.
    static std::string LocalText(std::string_view id);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    std::string_view typeName() const override { return "UIVillageController"; }

    // Public: the registry reads and copies only fields it can see.
    ENGINE_FIELDS(
        UIVillageController,
        ENGINE_FIELD(resourceBar) ENGINE_FIELD(villageView) ENGINE_FIELD(goBtn) ENGINE_FIELD(goIconNormal)
            ENGINE_FIELD(goIconRest) ENGINE_FIELD(toBattleBubble) ENGINE_FIELD(goBtnLabel)
                ENGINE_FIELD(goButtonTextImage) ENGINE_FIELD(normalGoSprite) ENGINE_FIELD(chinaGoSprite)
                    ENGINE_FIELD(portugeseGoSprite) ENGINE_FIELD(germanGoSprite) ENGINE_FIELD(russianGoSprite)
                        ENGINE_FIELD(spanishGoSprite) ENGINE_FIELD(thaiGoSprite) ENGINE_FIELD(topHolder)
                            ENGINE_FIELD(iPhoneXBlocker) ENGINE_FIELD(settingBtn) ENGINE_FIELD(profileBtn)
                                ENGINE_FIELD(questBtn) ENGINE_FIELD(cardBtn) ENGINE_FIELD(inventoryBtn)
                                    ENGINE_FIELD(shopBtn) ENGINE_FIELD(bottomUI) ENGINE_FIELD(signboard)
                                        ENGINE_FIELD(signboardArea) ENGINE_FIELD(signboardRoute)
                                            ENGINE_FIELD(emblemIcon) ENGINE_FIELD(emblemIconAnimator)
                                                ENGINE_FIELD(emblemIconParticle)
                                                    ENGINE_FIELD(subEmblemIconParticle)
                                                        ENGINE_FIELD(skillPanel) ENGINE_FIELD(scrollView)
                                                            ENGINE_FIELD(movementPointHolder))

  private:
    void ResetEvent(engine::TrackEntry& entry, const engine::EventData& e);
    /// The figure is reset: dressed, idle, and on the first time placed and reported.
    void ResetCompleted();
    void AnimationEvent(engine::TrackEntry& entry, const engine::EventData& e);
    void KnightWalkEnded();
    void UpdateItemPanel(const std::string& id);
    void OnEquipItem();
    void OnEquipClose();
    void OnEquipDisabled();
    void UnhookItemDisplay();
    /// The closing step the three payments share, then the heal 0.5 s later.
    void CloseRecovery();
    void SendRecoveryEvent(const std::string& category, const std::string& action);
    void OpenPopup(const std::string& name);
    void OpenRankingAfterDialogue(bool);
    void OnSlotClosedHook();

    /// The profile panel, looked up once.
    class UIProfileController* Profile();

    State curState_ = State::CLOSED;
    bool triedProfile_ = false;
    engine::Ref<engine::Component> profile_;
    engine::Tween scrollTween_;
    engine::Ref<engine::SkeletonAnimation> locationKnight_;
    /// The item display's equip callback is added once and answers only while this is set.
    bool equipHooked_ = false;
    engine::Ref<class UIItemDisplay> equipDisplay_;
};
