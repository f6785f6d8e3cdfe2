#pragma once
// The town controller on the VILLAGE route object. Each town entry rebuilds the current world's
// street from its layout: one section per unlocked house, side by side, holding its building and
// its NPCs, plus the merchants at the road signs. It then runs the entry work, keeps the town's NPC
// list, decides which indicator bubbles apply and answers the gift and pet timers.
// Rules:
//  - the build is a routine the main controller runs and waits for; it spends one frame per built
//    house (locked houses cost none), so a long street never stalls a frame;
//  - a section's x uses the count of built sections, while sceneSections keeps layout indexes;
//  - asset keys made from catalogue text are checked before use (no "..", no absolute key, no
//    backslash); a refused or missing asset leaves the house without it, logged;
//  - the component disables itself when created, so nothing runs before the first town entry.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "engine/routine/Routine.h"
#include "game/frame/Singleton.h"
#include "game/playerdata/GameData.h"
#include "game/records/SelectedLevel.h"

class NPCController;
class PlayerController;

class NPCController;

class VillageController : public Singleton<VillageController> {
  public:
    enum class State : std::int32_t { LOAD = 0, IDLE = 1 };
    /// Where the town's knight is walking to.
    enum class WalkingTo : std::int32_t { NONE = 0, BATTLE = 1, VILLAGE = 2 };

    static constexpr const char* UGUI_STR = "UGUI";
    static constexpr const char* ROAD_SIGN_STR = "road_sign";
    static constexpr const char* NONE_STR = "none";
    static constexpr const char* PREFABS_BUILDING_PATH = "Prefabs/Building/";
    static constexpr const char* BACK_SLASH_STR = "/";
    static constexpr const char* BLANK_STR = " ";
    static constexpr const char* PREFAB_NPC_PATH = "Prefabs/NPC/";
    static constexpr const char* POSTBOX_STR = "postbox";
    static constexpr const char* PREFAB_UI_NEW_ICON_PATH = "Prefabs/UI/new_icon";
    static constexpr const char* NEW_ICON_STR = "new_icon";
    static constexpr const char* HEADQUARTERS_STR = "headquarters";
    static constexpr float OFFSET_POS = 340.0f;
    /// The object layer the town is drawn on (the UI layer of the canvas).
    static constexpr int UGUI_LAYER = 5;
    /// Seconds a scroll to another house takes at the default speed.
    static constexpr float kDefaultFocusSeconds = 0.4f;

    /// Raised at the very start of every town set-up, before OnSetupVillage.
    engine::Event<VillageController&> OnPreSetupVillage;
    /// Raised when the town set-up begins, after OnPreSetupVillage.
    engine::Event<VillageController&> OnSetupVillage;
    /// Raised when the knight leaves for a route.
    engine::Event<int, SelectedLevel, PlayerController*> OnGoingBattle;

    /// The go button is shown at once on entering the town and never hidden by focusing.
    bool enableBattleBtnOnStart = false;
    /// A town entry is running (until the first focus scroll ends).
    bool transitionInProcess = true;
    /// The town section the view is focused on (-1 while leaving).
    int currentFocusIndex = -1;
    /// The house to focus next (-1 none).
    int npcToBeFocused = -1;
    int totalHouse = 0;
    /// A build started and the knight has not yet walked in the new town.
    bool transitionLoad = false;
    /// The pet was left out of the last focus move.
    bool petHidden = false;
    engine::Ref<NPCController> blacksmithNpc, alchemistNpc, travellingMerchantNpc;
    bool petCanFeed = false, petCanGet = false;
    State curState = State::LOAD;
    bool hasItemToUpgrade = false, hasItemToUpgradePotion = false;
    /// The section of each layout house, by layout index; empty for a locked house.
    std::vector<engine::Ref<engine::Transform>> sceneSections;
    /// Every NPC made by this build, in creation order.
    std::vector<engine::Ref<NPCController>> npcs;
    GameData::WorldPtr curWorld;
    /// First section whose building is not a road sign: the town's start house.
    int firstActiveHouse = -1;
    WalkingTo walkingTo = WalkingTo::NONE;

    int FocusIndex() const { return currentFocusIndex; }
    int NPCToBeFocus() const { return npcToBeFocused; }
    void setNPCToBeFocus(int v) { npcToBeFocused = v; }
    int TotalHouse() const { return totalHouse; }
    State CurState() const { return curState; }
    bool IsWalking() const { return walkingTo != WalkingTo::NONE; }
    bool HasItemToUpgrade() const { return hasItemToUpgrade; }
    bool HasItemToUpgradePotion() const { return hasItemToUpgradePotion; }

    /// Sets this component's own enabled flag (the route sends it by name).
    void Enable(bool isEnable) { setEnabled(isEnable); }
    /// The town build: raises the two set-up events, then builds the current world's street.
    engine::Routine Setup();
    /// After a build: the upgrade, gift, merchant and road-sign bubbles, ordered and placed.
    void InitIndicators();
    /// Shows the bubbles when the player may look around (none of the gates holds).
    void ShowIndicators();
    void HideAllIndicators();
    /// Places one more NPC in the section named parent; none when its record or template is missing.
    NPCController* SpawnNPC(std::string_view npcData, std::string_view parent, int posIndex,
                            std::string_view name, bool enableOnSpawn);
    /// Layout index of the first house whose lower-case name contains the text; -1 when none.
    int FindBuildingIndex(std::string_view text) const;
    /// The scroll content's child named exactly so; none when absent.
    engine::Transform* FindBuildingByName(std::string_view name) const;
    /// First enabled town NPC with that object name / in that house.
    NPCController* GetNPC(std::string_view objectName) const;
    NPCController* GetNPC(int roomIndex) const;
    /// Shows or hides the town NPCs' skeletons (in the town only).
    void ShowNPC(bool show);
    /// Returns the services of the focused house, and the pet, to idle so they can be talked to.
    void MakeEverybodyTalkAgain();
    /// Gift and pet timers: true when the stamp is empty or at least the threshold has passed.
    bool CheckCanGift(NPCController* npc, bool log);
    bool CheckCanReceive(NPCController* npc, bool log);
    bool CheckCanFeed(NPCController* npc, bool log);
    bool CheckCanGet(NPCController* npc, bool log);
    /// Heals the knight for the idle time (never lowers health).
    void CalculateIdleHPRegen(bool checkFromMenu);

    /// Scrolls the town to a house (a negative speed means the default) and walks the knight there;
    /// on arrival, a pending dialogue check runs.
    void FocusOnNPC(int houseIndex, float speed, bool walk);
    /// After a walk: opens a waiting LOCATION dialogue, else (with canAlter) ends the busy flag and
    /// brings the go button back.
    void CheckForDialogue(bool canAlter);
    /// After a town dialogue: the bubbles come back.
    void OnDialogueClose(bool);
    /// A focus scroll is running.
    bool SceneIsMoving() const;
    /// Stops the focus scroll.
    void SceneStopMoving();
    /// Asks the main controller for a route and stops the walk.
    void StartBattle();
    /// Asks the main controller for the town and stops the walk.
    void GoToVillage();
    /// The knight leaves for the chosen route: the screen is blocked and, villageTransitionDelay
    /// seconds later, the battle is asked for.
    void WalkToBattle();
    /// The knight walks off towards the current world's town, which is then built.
    void WalkToNextVillage();
    /// Leaves the town: towards the selected route when goToBattle, else towards the saved next
    /// world (or route, when the save asks for a battle there).
    void GoToBattleOrNextWorld(bool worldCheck, bool goToBattle);

    /// The town's entry routine after the announcement (started by name).
    engine::Routine CloseBetaFlow();
    /// The dialogue character "HERO" (any case) takes the profile's name.
    static void ApplyHeroName();
    /// On a first start (no named profile, no stage of the first route) opens the name entry;
    /// false when it did not open.
    static bool AskForPlayerName();
    /// The name entry is still queued.
    static bool WaitsForPlayerName();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// The pet may move: in the town, after stage 3-3, not dragged out, no entry running.
    bool CanMovePet() const;
    /// Sends the pet toward a house (the start house while it wants nothing or is not adopted).
    void MovePet(int focusIndex, float speed);
    /// Sends the pet back to the knight's house.
    void MovePetToSatchelier();
    /// Before a route: the stat multipliers back to 1, the developer buffs while developer mode is on.
    void CheckDebug();
    /// Before a route: the chosen charge and block perks, and each accessory bonus present once.
    void EquipSkillPerks();
    /// The rating prompt, once stage 3-2 is done and until it is answered.
    void ShowRateUsPopup();
    /// The follow-us prompt.
    void ShowSocialPopup();
    std::string_view typeName() const override { return "VillageController"; }

    ENGINE_FIELDS(VillageController, ENGINE_FIELD(enableBattleBtnOnStart))

    /// "Prefabs/Building/<Folder>/<building>" for a world and building name (the folder is the
    /// world id title-cased word by word); "china_" goes before "building_noticeboard" in Chinese.
    static std::string BuildingPath(std::string_view worldID, std::string_view building, bool chinese);

  private:
    /// The town's scroll content, from the HUD.
    engine::Transform* Content() const;
    void CheckUpgradeIndicator();
    void CheckDateableGift();
    bool CheckTimer(NPCController* npc, bool log, int which);
    void EntryWork();

    bool focusMoving_ = false;
};
