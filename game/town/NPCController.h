#pragma once
// The component of every NPC figure, in the town and on a route, and the registry of all figures
// through which the town, the dialogues, the battle and the bubbles find an NPC by name, role or
// house. A figure runs a six-state interaction cycle: a tap (or the knight's approach at a route
// checkpoint) makes it INTERACTED, which opens its message; the message's close hands over to its
// service add-on or ends the interaction; END plays the end animation and returns it to IDLE.
// Rules:
//  - a figure joins the registry when created and switches itself off; the town, UnlockNPC,
//    Spawn and the dialogue flows switch it on;
//  - writing the current state again does nothing (no animation restarts, the END call survives);
//  - the statics are Refs held with the runtime, so a destroyed figure reads as absent;
//  - the affection hand-overs (gifts, food, the checkpoint heal) live in NPCControllerBond.cpp,
//    the animations, emotion bubbles and event skin in NPCControllerLook.cpp.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "game/dialogue/Dialogue.h"
#include "game/frame/CachedObject.h"
#include "game/records/NPC.h"

class NPCAddOn;
class BaseSkillStaff;
class RandomNPCController;

class NPCController : public CachedObject {
  public:
    enum class State : std::int32_t {
        IDLE = 0,
        INTERACTED = 1,
        WALK_AWAY = 2,
        WALK_TO_VILLAGE = 3,
        END = 4,
        NONE = 5
    };

    static constexpr const char* DEFAULT_ANIM = "default";

    int roomIndex = 0;
    /// The figure's place in the town and its local position there.
    engine::Ref<engine::Transform> villageParent;
    engine::Vector3 villagePosInit{};
    NPC::Anim idleAnim{"idle", 0, false};
    NPC::Anim interactedAnim;
    NPC::Anim walkAnim{"walk", 1, false};
    NPC::Anim endAnim;
    std::string happyEmotion = "happy", angryEmotion = "angry", thanksEmotion = "thanks",
                shockedEmotion = "shocked", speechlessEmotion = "speechless";
    bool isDivisionMember = false;
    engine::Ref<engine::Button> npcButton;
    bool canGift = false, canReceive = false, checkedGift = false, checkedReceive = false;
    /// The interaction was started by a tap.
    bool clickedOn = false;
    /// The checkpoint heal or service was given during this visit.
    bool buffed = false;
    /// The occupant stays hidden in the town.
    bool isInvisible = false;
    /// The angry speech was given during this visit.
    bool angrySpeech = false;
    bool isPet = false, isDateable = false;
    /// A town LOCATION dialogue started when the interaction ended.
    bool hasDialogue = false;
    /// The checkpoint NPC has started its rescue talk.
    bool battleNPCActivated = false;
    /// Brought onto the route by a dialogue flow, not a checkpoint NPC.
    bool isPasserby = false;
    bool useAlternateFWS = false, alternateFWSIsMulti = false;
    float alternateFWS = 0.0f;
    /// Told when a flow's walk ends.
    std::function<void(NPCController*)> onShowHide;

    // ---- registry ----
    /// The first registered figure named npcName (or whose name's id form is npcName); with
    /// skipIfEnabled only switched-off figures count. None when none.
    static NPCController* GetNPC(std::string_view npcName, bool skipIfEnabled);
    /// The first registered figure whose catalogue record has exactly this npcType.
    static NPCController* GetNPCType(std::string_view npcType, bool skipIfEnabled);
    static bool HasAsset(std::string_view name, bool skipIfEnabled) { return GetNPC(name, skipIfEnabled); }
    /// Every registered figure of the house, in registry order.
    static std::vector<NPCController*> GetNPCsByRoomIndex(int index);
    static NPCController* GetNpcByRoomIndex(int index);
    /// Every live registered figure, in registry order.
    static std::vector<NPCController*> All() { return Live(false); }
    /// Makes the first registered figure matching name the NPC at the route's checkpoint, on the
    /// lane at the battle's spawn point (y -200); unless forced, refused while one is out.
    static NPCController* Spawn(std::string_view name, bool forced);
    /// Enables the figures of the current world's unlocked houses that are available.
    static void UnlockNPC();
    /// Destroys every registered figure's object and empties the registry.
    static void DestroyAll();
    /// Shifts every figure as the knight's lane position is reset (world x).
    static void Repos(float oldPosX, float newPosX);
    /// The largest house index among unlocked figures, plus one when any is unlocked.
    static int HighestUnlockedNpcRoomIndex();
    /// The NPC whose message is open; none when nobody talks.
    static NPCController* talkingNPC();
    static void setTalkingNPC(NPCController* npc);
    /// The NPC waiting at the current route's checkpoint.
    static NPCController* BattleNPC();
    static void setBattleNPC(NPCController* npc);
    static NPCController* battleNPC() { return BattleNPC(); }
    /// A slot other screens compare and clear.
    static NPCController* interactedNPC();
    static void setInteractedNPC(NPCController* npc);

    /// The object's name, or its id form (blanks to underscores, lower case), equals name.
    bool NameEqualsTo(std::string_view name) const;
    bool NameContains(std::string_view name) const;

    // ---- looked-up parts ----
    engine::SkeletonAnimation* SkelAnim();
    /// A random villager's chosen skeleton becomes the figure's.
    void setSkelAnim(engine::SkeletonAnimation* skel);
    NPCAddOn* NpcAddOn();
    /// The random-villager look on the same object, if any.
    RandomNPCController* RandomNPC();
    BaseSkillStaff* SkillStaff();
    /// The save slot's record for the object's name; none (looked up once) when it has none.
    std::shared_ptr<NPC::Save> NpcSave();
    bool IsDateable() const { return isDateable; }

    // ---- the interaction cycle (NPCController.cpp) ----
    State CurState() const { return curState_; }
    /// Writing a new state runs its entry actions; the same state does nothing.
    void setCurState(State state);
    /// The tap target's handler.
    void NPCClicked() { OnMouseClickUp(); }
    /// A tap: taken only in IDLE, END and NONE, and on a route only for a checkpoint NPC of a
    /// running, non-quest battle.
    void OnMouseClickUp();
    /// Opens the message that fits the place; false (after the close hand-over) when none opened.
    bool CheckForMessage();
    /// Opens the NPC's reaction line of a kind ("angry", "normal", "gift", "checkpoint", "receive").
    bool CheckForCustomMessage(std::string_view type, int reaction);
    bool CheckPetDialogue(int tier, int like, int unlocked);
    /// The hand-over when the NPC's dialogue closes.
    void OnDialogueClose(bool running = false);
    /// Ends the interaction: back to IDLE, the go button, and on a route the checkpoint heal and
    /// service once per visit.
    void Ended();
    bool IsFacingLeft() const { return isFacingLeft_; }
    void setIsFacingLeft(bool left);
    /// Moves the figure out of sight.
    void Hide();
    void Reposition(bool inVillage);
    /// Heals the knight by amount with this figure as the healer.
    void PlayerFullRegen(int amount);
    void AddNPCButton();

    // ---- dialogue-driven moves (NPCControllerFlow.cpp) ----
    /// A dialogue line's step for this figure: "show", "hide" (with an optional walk time after
    /// "=" or a speed multiplier after "x"), "flip", "emotion" or "animation".
    void Flow(const Dialogue::Flow& flow);
    /// Walks on from the side the direction names ("left" or "right", optionally "=<index>").
    void Flow_Show(const std::string& direction);
    /// Walks off to the side the direction names ("left" or "right", optionally "=<offset>").
    void Flow_Hide(const std::string& direction);
    /// Seconds a walk across the whole flow distance takes for the current flow.
    float FlowWalkTime() const;
    /// Walks in a straight line at the flow's speed; the tween is returned.
    engine::Tween TweenWalkTo(engine::Vector3 target);
    /// In the town: back to its place in its house; elsewhere: the component switched off.
    void Disable();

    // ---- look (NPCControllerLook.cpp) ----
    /// Plays the animation; 0 when it is empty, missing or already playing, else its duration.
    float PlayAnim(const NPC::Anim& anim);
    void PlayAnim_Idle();
    void PlayAnim_Walk();
    /// Shows the bubble "Prefabs/Emotion/emoticon_<emotion>" above the figure for 3 s; an amount of
    /// 0.5 or more plays its larger variant.
    void ShowEmotion(const std::string& emotion, int reaction, float amount);
    /// The Halloween skin, while that event runs and the figure's Halloween memory is valid.
    void SetupSkin();

    // ---- affection (NPCControllerBond.cpp) ----
    /// The player gives this dateable NPC item id (already taken from the inventory).
    void ReceivedGift(const std::string& id);
    /// This dateable NPC gives the player the gift of its love level.
    NPCFeedback GiveGift();
    /// The pet eats item id.
    void ReceiveFood(const std::string& id);
    /// The pet brings every present its love level allows.
    void PetGiveFood();
    /// The share of the knight's health a checkpoint NPC restores, by love level.
    float GetLoveMultiplier();
    /// LIKE for an event item's love change of exactly 1.01 or 0.5, else NEUTRAL.
    static int GetEventReaction(float loveAmount);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    std::string_view typeName() const override { return "NPCController"; }

    ENGINE_FIELDS(NPCController, ENGINE_FIELD(roomIndex) ENGINE_FIELD(idleAnim) ENGINE_FIELD(walkAnim)
                                     ENGINE_FIELD(happyEmotion) ENGINE_FIELD(angryEmotion)
                                         ENGINE_FIELD(thanksEmotion) ENGINE_FIELD(shockedEmotion)
                                             ENGINE_FIELD(speechlessEmotion) ENGINE_FIELD(isDivisionMember))

  private:
    static std::vector<NPCController*> Live(bool skipIfEnabled);
    void EnterState(State state);
    void EnterInteracted();
    void SetupMainVariables();
    void AttachClose();
    void CheckpointStep();
    void WalkStep();
    /// The catalogue record of the figure (by its name as prefabID, else as a display name).
    std::shared_ptr<const NPC> Record() const;

    State curState_ = State::IDLE;
    bool isFacingLeft_ = true;
    engine::Tween stateTween_;
    bool tryGetSkelAnim_ = false;
    engine::Ref<engine::SkeletonAnimation> skelAnim_;
    bool tryGetAddOn_ = false;
    engine::Ref<NPCAddOn> addOn_;
    bool tryGetStaff_ = false;
    engine::Ref<BaseSkillStaff> staff_;
    bool tryGetSave_ = false;
    std::shared_ptr<NPC::Save> save_;
    bool tryGetRandomNPC_ = false;
    engine::Ref<RandomNPCController> randomNPC_;
    bool feedIdleHooked_ = false;
};

/// The component of an emotion bubble: its particle systems and animators, gathered when it is
/// made (inactive ones included).
class UIEmoticonController : public CachedObject {
  public:
    /// Hides the second particle system's object and restarts the first.
    void PlayNormal();
    /// Shows the second particle system's object and restarts the first.
    void PlayExtra();
    void Awake() override;
    std::string_view typeName() const override { return "UIEmoticonController"; }

  private:
    std::vector<engine::Ref<engine::Component>> particles_;
    std::vector<engine::Ref<engine::Component>> animators_;
};
