// The battle's states: the entry of each, the per-frame step by state and the victory check.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "game/battle/BattleSkillHints.h"
#include "game/battle/PlayerController.h"
#include "game/battle/ProjectileController.h"
#include "game/battle/TreasureController.h"
#include "game/battle/UIBattleController.h"
#include "game/battle/UIBossPanel.h"
#include "game/battle/UIResultController.h"
#include "game/dialogue/CustomDialogue.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/scene/BackgroundController.h"
#include "game/presentation/scene/PlayerFollow.h"
#include "game/skills/UISkillController.h"
#include "game/town/UIVillageController.h"

namespace {
// The limit itself does not count: at a distance of exactly 100 CheckVictory still returns false.
constexpr float kVictoryDistance = 100.0f;
constexpr float kCheckpointBehind = 400.0f;

// A missing knight counts as dead, so a caller that gets false may use the pointer without a null
// check of its own.
bool KnightDead(PlayerController* knight) {
    return !knight || knight->IsDead();
}

// Without a localization manager the id itself is returned, so a label shows its key rather than
// nothing.
std::string Localized(std::string_view id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}

// Only the ASCII letters a to z change; the bytes of accented or other multi-byte UTF-8 characters
// pass through untouched.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string Underscored(std::string s) {
    for (char& c : s)
        if (c == ' ') c = '_';
    return s;
}

// The view only narrows over the caller's text; the returned string is a copy, so a temporary may
// be passed in. Text made up of blanks alone comes back empty.
std::string Trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return std::string(s);
}
}  // namespace

// Entering the current state again does nothing. curState_ is written before the switch because
// some entries call this method again: RESULT_TREASURE without a chest goes on to
// RESULT_EQUIP_ITEM, and that without a town to RESULT_FINAL, all within one call. Code after such
// a nested call must not assume that the state is still the one it entered.
void BattleController::setCurState(State state) {
    if (state == curState_) return;
    curState_ = state;
    // Every change of state brings the time scale back to 10, so a battle halted at 0 by the
    // potion hint does not carry the halt into the next state.
    setCurTimeScale(10);
    PlayerController* knight = PlayerController::Instance();
    MainController* main = CachedObject::MAIN_GAME();
    switch (state) {
        case State::RUN_IN:
            areaCount = -1;
            isCheckpoint = false;
            break;
        case State::IDLE:
            // With a dialogue open the battle waits in IDLE until the box reports its closing;
            // with none, the same handler is called directly, so both ways reach BATTLE through
            // the same steps.
            if (DialogueList::CheckForDialogue("PRE-BATTLE")) {
                if (UIDialogueController* box = UIDialogueController::Instance()) {
                    // Removing before adding keeps a single subscription when IDLE is entered more
                    // than once; a second one would run the handler twice for one closing.
                    box->OnDialogueClose.RemoveListener(this, &BattleController::OnPreBattleDialogueClosed);
                    box->OnDialogueClose.AddListener(this, &BattleController::OnPreBattleDialogueClosed);
                }
                if (knight) knight->setCurState(PlayerController::State::IDLE);
            } else {
                OnPreBattleDialogueClosed(false);
            }
            break;
        case State::BATTLE:
            if (UIBattleController* hud = UIBattleController::Instance()) hud->setEnabled(true);
            if (UIResultController* result = UIResultController::Instance()) result->setEnabled(false);
            if (knight && main && main->CurState() == MainController::State::BATTLE)
                knight->setCurState(PlayerController::State::BATTLE);
            // The set-up leaves the buttons unusable; the fight makes them usable.
            if (UISkillController* bar = UISkillController::Instance()) bar->CheckSkillUsability();
            PlayBattleMusic();
            break;
        case State::RESULT:
            StartRoutine(Result());
            if (UIBossPanel* boss = UIBossPanel::Instance()) boss->setEnabled(false);
            break;
        case State::RESULT_TREASURE:
            if (!KnightDead(knight)) {
                knight->PlayFullBodyAnim(knight->victoryAnim, true);
                // An endless stage gets the victory animation but not this sound.
                if (main && !(curStage_ && curStage_->isEndless)) main->PlayAudio("ui_result_pre_good", true);
            }
            if (TreasureController* chest = TreasureController::Instance()) {
                chest->Collect(0.0f);
            } else {
                engine::Log::Warning("No treasure chest in the battle; the result goes on without it");
                // The chest would otherwise lead the result onwards; without one the next state is
                // entered from here.
                setCurState(State::RESULT_EQUIP_ITEM);
            }
            break;
        case State::RESULT_FINAL:
            if (UIResultController* result = UIResultController::Instance()) {
                result->setEnabled(true);
            } else {
                engine::Log::Warning("No result screen in the battle; the route ends without it");
                EndBattle();
            }
            break;
        case State::RESULT_EQUIP_ITEM:
            if (InventoryController* inventory = InventoryController::Instance())
                inventory->CheckCollectedItems();
            // Set before the nested RESULT_FINAL below can enable the result screen.
            if (knight) knight->accEXP = collectedExp;
            if (UIVillageController* town = UIVillageController::Instance()) {
                // With a town present this entry ends here and leaves the state at
                // RESULT_EQUIP_ITEM; only without it does the battle move on to the result by
                // itself.
                town->CheckNewlyAddedItems();
            } else {
                setCurState(State::RESULT_FINAL);
            }
            break;
        case State::SAVE_NPC:
            if (BackgroundController* bg = curBG()) bg->setReadyToStop(false);
            break;
        case State::GO_TO_NEXT_SCENE:
            EnterGoToNextScene();
            break;
        case State::GO_TO_VILLAGE: {
            GameData::LevelPtr level = CurLevel();
            // Only a level of type Normal moves the world index on; other types return to the
            // village with it unchanged.
            if (level && level->type == GameData::Level::Type::Normal)
                if (std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT()) slot->UpdateWorldIndex();
            if (main) {
                main->ChangeState(MainController::State::VILLAGE);
                if (PlayerFollow* cam = main->CamFollow()) cam->setEnabled(false);
            }
            if (BackgroundController* bg = curBG())
                if (PlayerFollow* follow = bg->playerFollow()) follow->setEnabled(false);
            break;
        }
    }
}

// Runs as the dialogue's listener and also directly from the IDLE entry, so it cannot rely on a
// dialogue having been open. The argument is ignored.
void BattleController::OnPreBattleDialogueClosed(bool /*stillRunning*/) {
    if (UIDialogueController* box = UIDialogueController::Instance())
        box->OnDialogueClose.RemoveListener(this, &BattleController::OnPreBattleDialogueClosed);
    setCurState(State::BATTLE);
    if (needInitAreaCount) {
        // Going through -1 makes the 0 that follows a new value even if the count already stood at
        // 0. BATTLE has been entered by then, so the first area is set up in a running fight.
        areaCount = -1;
        setAreaCount(0);
    }
    needInitAreaCount = false;
}

// Ends the fight for the knight, after the closing dialogue or directly from CheckVictory when
// there is none. His VICTORY state then makes CheckVictory return early while the battle is over,
// so this is not repeated each frame.
void BattleController::OnPostBattleDialogueClosed(bool /*stillRunning*/) {
    if (UIDialogueController* box = UIDialogueController::Instance())
        box->OnDialogueClose.RemoveListener(this, &BattleController::OnPostBattleDialogueClosed);
    if (PlayerController* knight = PlayerController::Instance()) {
        knight->ResetSkills();
        knight->setCurState(PlayerController::State::VICTORY);
    }
}

// Hides the battle screens, shows the signboard and, after a delay, moves on to GO_TO_VILLAGE. A
// dead knight gets the signboard and the delay too, but neither he nor the background is set
// walking.
void BattleController::EnterGoToNextScene() {
    PlayerController* knight = PlayerController::Instance();
    const bool alive = !KnightDead(knight);
    if (alive)
        if (BackgroundController* bg = curBG()) bg->setReadyToStop(false);
    if (UIBattleController* hud = UIBattleController::Instance()) hud->setEnabled(false);
    if (UIResultController* result = UIResultController::Instance()) result->setEnabled(false);
    MainController* main = CachedObject::MAIN_GAME();
    if (UIVillageController* town = UIVillageController::Instance()) {
        town->TransitionSkillBtn(false, true, 0.0f);
        std::string area, route;
        // Without a world both texts stay empty and the signboard is still shown.
        if (GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr) {
            const std::string& transition = world->transitionName;
            if (transition.empty()) {
                // With no transition name the signboard falls back to the general village label
                // and the world's location id.
                area = Upper(Localized("top_label_village"));
                route = Upper(Localized(world->locationID()));
            } else if (const std::size_t bar = transition.find('|'); bar != std::string::npos) {
                // A name with a bar holds two text ids, split at the first bar: "a|b" gives "a"
                // for the area and "b" for the route. These texts keep their own case, unlike the
                // other two forms.
                area = Trimmed(Localized(transition.substr(0, bar)));
                route = Trimmed(Localized(transition.substr(bar + 1)));
            } else {
                // Spaces become underscores before the lookup and capitals are made after it, so
                // the id keeps its case when looked up. "Old Mill" is looked up as "Old_Mill";
                // with no localization manager the sign would read "OLD_MILL".
                area = Upper(Localized(Underscored(transition)));
                route = Upper(Localized(Underscored(world->locationID())));
            }
        }
        town->SetupSignboard(area, route);
        town->TransitionSignboard(true, 0.5f);
    }
    if (alive) knight->setCurState(PlayerController::State::WALK);
    const float delay = main ? main->endBattleDelay : 2.0f;
    // The delayed call holds a Ref rather than a bare this and checks it when it fires, so a
    // battle that no longer resolves is left alone.
    engine::Ref<BattleController> self(this);
    engine::Tweens::DelayedCall(this, delay, [self] {
        if (BattleController* b = self.get()) b->setCurState(State::GO_TO_VILLAGE);
    });
}

// ---------------------------------------------------------------- per frame

void BattleController::Update() {
    PlayerController* knight = PlayerController::Instance();
    // Negative, so things moved by it travel towards lower x while the knight stays in place: a
    // moveSpeed of 50 gives -100.
    const float speed = -2.0f * moveSpeed;
    BackgroundController* bg = curBG();
    switch (curState_) {
        case State::RUN_IN:
            if (bg) bg->UpdateBG(speed);
            break;
        case State::BATTLE:
            BattleStep();
            break;
        case State::SAVE_NPC:
            if (bg && knight && knight->CurState() == PlayerController::State::BATTLE) bg->UpdateBG(speed);
            break;
        case State::GO_TO_NEXT_SCENE:
            // Leaves the switch only, so the projectile check at the end still runs for a dead
            // knight.
            if (KnightDead(knight)) break;
            if (bg) bg->UpdateBG(speed);
            // The marker and the chest are moved here by the background's speed so that they pass
            // by together with the scenery.
            if (engine::GameObject* marker = checkpointGO(); marker && marker->activeSelf())
                WalkOutMove(marker->transform(), speed);
            if (TreasureController* chest = TreasureController::Instance(); chest && chest->enabled())
                WalkOutMove(chest->transform(), speed);
            break;
        case State::GO_TO_VILLAGE:
            if (KnightDead(knight)) break;
            if (bg) bg->UpdateBG(speed);
            if (TreasureController* chest = TreasureController::Instance(); chest && chest->enabled())
                WalkOutMove(chest->transform(), speed);
            break;
        default:
            break;
    }
    // Runs in every state, also in those without a step of their own such as RESULT.
    ProjectileController::CheckStatus();
}

// Moves one object along x at the pace of the main background layer. With speed -100, a frame of
// 0.02 s and a parallax of 1.5 it shifts by -3; without a background the parallax counts as 1.
void BattleController::WalkOutMove(engine::Transform* t, float speed) {
    BackgroundController* bg = curBG();
    const float parallax = bg ? bg->MainParallaxSpeed() : 1.0f;
    engine::Vector3 p = t->position();
    p.x += speed * engine::Time::deltaTime() * parallax;
    t->setPosition(p);
}

// One frame of the fight. The order matters: the clock runs first so that the timer shows this
// frame's time, and the victory check comes before any scrolling, so a won battle no longer moves.
void BattleController::BattleStep() {
    PlayerController* knight = PlayerController::Instance();
    // Time the knight spends in IDLE, as during a dialogue, is not counted.
    if (knight && knight->CurState() != PlayerController::State::IDLE) gameTime += engine::Time::deltaTime();
    MainController* main = CachedObject::MAIN_GAME();
    const bool isFinal = main && main->CurSelectedLevel() && main->CurSelectedLevel()->isFinal;
    if (isFinal)
        if (UIBattleController* hud = UIBattleController::Instance()) hud->UpdateTimer(gameTime);
    if (CheckVictory()) return;

    // In knight states other than KNOCKBACK and BATTLE the speed stays 0, and the background is
    // still updated with it.
    float bgSpeed = 0.0f;
    if (knight && knight->CurState() == PlayerController::State::KNOCKBACK) {
        bgSpeed = knight->KnockbackSpeed();
    } else if (knight && knight->CurState() == PlayerController::State::BATTLE) {
        // For a knight who dies in his BATTLE state the settings button is hidden and the frame
        // ends here, without scrolling, hints or marker.
        if (knight->IsDead()) {
            if (UIVillageController* town = UIVillageController::Instance())
                if (engine::Button* b = town->settingBtn.get()) b->gameObject()->SetActive(false);
            return;
        }
        bgSpeed = -knight->MoveSpeed();
    }
    if (BackgroundController* bg = curBG()) bg->UpdateBG(bgSpeed);
    CheckSkillHints(*this);

    if (!IsOver()) return;
    engine::GameObject* marker = checkpointGO();
    if (!marker) return;
    const float knightX = knight ? knight->transform()->position().x : 0.0f;
    // A marker the knight has left 400 or more behind is put back at the spawn position: with him
    // at x 100 that happens from x -300 down. Otherwise he could run on with no marker left to
    // reach.
    if (marker->activeSelf()) {
        if (marker->transform()->position().x <= knightX - kCheckpointBehind)
            marker->transform()->setPosition(SpawnPos());
    } else if (!hasTreasureBox && !activeNPC && !KnightDead(knight)) {
        // Placed before it is activated, so it does not appear for a moment at its old position.
        // It comes up only with no treasure box, no active NPC and a living knight.
        marker->transform()->setPosition(SpawnPos());
        marker->SetActive(true);
    }
}

// True means the fight is won or its ending is already under way, and BattleStep then skips the
// rest of the frame. A dead or missing knight cannot win.
bool BattleController::CheckVictory() {
    PlayerController* knight = PlayerController::Instance();
    if (KnightDead(knight)) return false;
    const PlayerController::State ks = knight->CurState();
    // Once the ending has begun the knight is in IDLE or VICTORY. Returning here keeps the closing
    // dialogue from being opened again on each following frame.
    if ((ks == PlayerController::State::IDLE || ks == PlayerController::State::VICTORY) && IsOver())
        return true;

    // An enabled chest takes precedence over the checkpoint marker; with neither there is nothing
    // to reach yet.
    engine::Transform* target = nullptr;
    if (TreasureController* chest = TreasureController::Instance(); chest && chest->enabled())
        target = chest->transform();
    else if (engine::GameObject* marker = checkpointGO(); marker && marker->activeInHierarchy())
        target = marker->transform();
    if (!target) return false;
    const engine::Vector3 a = knight->transform()->position();
    const engine::Vector3 b = target->position();
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    // The distance counts all three axes: offsets of 60 in x and 80 in y make exactly 100, which
    // is not yet close enough, while 60 and 79 make about 99.2 and win.
    if (std::sqrt(dx * dx + dy * dy + dz * dz) >= kVictoryDistance) return false;

    bool opened = false;
    MainController* main = CachedObject::MAIN_GAME();
    const bool isQuest = main && main->CurSelectedLevel() && main->CurSelectedLevel()->isQuest;
    // A quest level closes with the dialogue of the delivery being carried, other levels with the
    // POST-BATTLE list. isQuest already implies that main is not null.
    if (isQuest) {
        std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
        const std::string name = slot && slot->curDelivery ? slot->curDelivery->name : std::string();
        if (GameData::StagePtr delivery = main->GetDeliveryQuestByName(name);
            delivery && !delivery->delivery.dlgID.empty()) {
            if (CustomDialogue* custom = CustomDialogue::Instance())
                opened = custom->OpenDialogueByID(delivery->delivery.dlgID, delivery->delivery.recipient);
        }
    } else {
        opened = DialogueList::CheckForDialogue("POST-BATTLE");
    }
    if (opened) {
        if (UIDialogueController* box = UIDialogueController::Instance()) {
            box->OnDialogueClose.RemoveListener(this, &BattleController::OnPostBattleDialogueClosed);
            box->OnDialogueClose.AddListener(this, &BattleController::OnPostBattleDialogueClosed);
        }
        // Holds the knight still while the dialogue is open and, with the battle over, lets the
        // check at the top answer for the following frames.
        knight->setCurState(PlayerController::State::IDLE);
    } else {
        OnPostBattleDialogueClosed(false);
    }
    return true;
}
