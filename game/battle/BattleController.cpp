/*
 * Takes a battle from an empty scene to the start of the fight. The Setup routine builds the
 * selected stage over several frames and leaves the container, background and off-screen knight
 * that the start then uses. Enabling the component in the BATTLE state runs StartBattle, whose
 * Init resets the per-battle values and enters RUN_IN. RunInBattle slides the knight in and turns
 * the follow scripts on when he arrives, and StartBattleAfterRunIn moves on to IDLE. Other
 * controllers are looked up at each use, and most steps are skipped when one is absent.
 */
#include "game/battle/BattleController.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/registry/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UIBattleController.h"
#include "game/battle/UIResultController.h"
#include "game/dialogue/DialogueList.h"
#include "game/frame/CachedObject.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/effects/ParticleController.h"
#include "game/presentation/scene/BackgroundController.h"
#include "game/presentation/scene/CameraManager.h"
#include "game/presentation/scene/PlayerFollow.h"
#include "game/skills/UISkillController.h"
#include "game/town/UIVillageController.h"

namespace {
constexpr const char* kNoviceSword = "Novice's Sword";
constexpr float kParked = 10000.0f;
constexpr float kKnightOffscreen = 150.0f;

/// Stage asset keys come from the catalogue, outside input: only plain paths inside the bundle.
bool IsBundlePath(std::string_view path) {
    // Refuses an empty path, a leading slash, and any backslash, colon or NUL, so absolute paths
    // and drive or scheme prefixes do not get through.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part =
            path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        // Only a whole ".." piece is refused: "art/../x" fails while "art/a..b" passes. A trailing
        // slash leaves an empty last piece, which the <= in the loop condition allows.
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::shared_ptr<GameData> Catalogue() {
    InitController* init = InitController::Instance();
    return init ? init->CurGameData() : nullptr;
}
}  // namespace

void BattleController::Awake() {
    // Off until the BATTLE route enables it.
    setEnabled(false);
}

// ---------------------------------------------------------------- set-up

engine::Routine BattleController::Setup() {
    // Listeners run before the stage is chosen, so curStage_ still holds its earlier value for
    // them.
    OnSetupBattle.Invoke(*this);
    MainController* main = CachedObject::MAIN_GAME();
    std::shared_ptr<GameData> data = Catalogue();
    GameData::StagePtr stage;
    if (main && data && main->CurSelectedLevel()) {
        if (GameData::WorldPtr world = main->CurrentWorld())
            stage = data->GetStage(*main->CurSelectedLevel(), *world);
    }
    if (!stage) engine::Log::Warning("No stage is selected for the battle; it runs without a script");
    setCurStage(stage.get());

    if (!mainContainer) {
        engine::GameObject* container = engine::GameObject::Create("Container", gameObject());
        container->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
        mainContainer = engine::Ref<engine::Transform>(container->transform());
    }
    // A copy, so a set-up that changes the stage's list cannot pull it from under the loop.
    const std::vector<GameAsset> assets = curStage_ ? curStage_->gameAssets : std::vector<GameAsset>{};
    for (const GameAsset& asset : assets) {
        engine::GameObject* tmpl = nullptr;
        // A refused path leaves tmpl null and ends in the same warning as a failed load; the loop
        // goes on with the next asset.
        if (IsBundlePath(asset.path))
            tmpl = Quillora::Resources::Load<engine::GameObject>(asset.path, CachedObjectTag::NONE);
        if (!tmpl) {
            engine::Log::Warningf("Asset not found : {}", asset.path);
            continue;
        }
        for (int i = 0; i < asset.quantity; ++i) {
            // Read again for each copy, since the container can be destroyed while the routine is
            // suspended between frames.
            engine::Transform* parent = mainContainer.get();
            if (!parent) break;
            engine::GameObject* copy = engine::Instantiate(tmpl, parent->gameObject());
            if (!copy) continue;
            copy->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
            // Copies wait 10000 units up. The name set next matters: checkpointGO finds its marker
            // among them by the name "Checkpoint".
            copy->transform()->setLocalPosition({0.0f, kParked, 0.0f});
            copy->setName(asset.name);
        }
        // One loaded asset per frame, however many copies it has; an asset that was not found
        // skips this wait.
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
    // Searched only after the copies exist, because the background can be one of them.
    curBG_ = engine::Ref<BackgroundController>(GetComponentInChildren<BackgroundController>(true));
    if (BackgroundController* bg = curBG_.get()) {
        // Stays off while the knight is moved about; RunInBattle turns it on again when the run-in
        // completes.
        if (PlayerFollow* follow = bg->playerFollow()) follow->setEnabled(false);
        bg->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
    }
    checkpointGO_.reset();
    tryGetCheckpoint_ = false;
    co_await engine::NextFrame{};
    if (PlayerController* knight = PlayerController::Instance()) {
        InitController* init = InitController::Instance();
        const float width = init ? init->CurrentScreenSize().x : 0.0f;
        engine::Vector3 p = knight->transform()->localPosition();
        // Half the screen plus a margin to the left of centre: a width of 1920 gives x = -(960 +
        // 150) = -1110. Without an InitController the width is 0 and x is -150.
        knight->transform()->setLocalPosition({-(width * 0.5f + kKnightOffscreen), p.y, p.z});
    }
    if (UIBattleController* hud = UIBattleController::Instance()) hud->CheckTimer();
}

// ---------------------------------------------------------------- the battle start

void BattleController::OnEnable() {
    Singleton<BattleController>::OnEnable();
    MainController* main = CachedObject::MAIN_GAME();
    // Enabling in another state registers the singleton but starts no battle.
    if (!main || main->CurState() != MainController::State::BATTLE) return;
    StartBattle();
}

void BattleController::StartBattle() {
    if (UIVillageController* town = UIVillageController::Instance())
        town->TransitionSkillBtn(false, false, 0.0f);
    if (UIBattleController* hud = UIBattleController::Instance()) hud->setEnabled(true);
    DialogueList::setDialogueRunning(false);
    Init();
    PlayerController* knight = PlayerController::Instance();
    if (knight) {
        knight->Show(true, false);
        knight->PlayFullBodyAnim(knight->walkAnim, true);
    }
    const engine::Vector3 away{1000.0f, 1000.0f, 1000.0f};
    engine::Transform* container = mainContainer.get();
    // Six of each of these three types and one of each of the two below make twenty effects, all
    // spawned far from the fight.
    for (ParticleController::Type type :
         {ParticleController::Type::ChargeHit, ParticleController::Type::HitMelee,
          ParticleController::Type::ShieldUpHit})
        for (int i = 0; i < 6; ++i) ParticleController::Spawn(type, false, away, container);
    ParticleController::Spawn(ParticleController::Type::WalkDustLoop, false, away, container);
    ParticleController::Spawn(ParticleController::Type::KnockbackDust, false, away, container);

    canOpenSettings = false;
    engine::Ref<BattleController> self(this);
    // The back key stays locked for this long. The callback holds a Ref because the controller may
    // be gone by then.
    engine::Tweens::DelayedCall(this, openSettingsThreshold, [self] {
        BattleController* b = self.get();
        if (!b) return;
        PlayerController* k = PlayerController::Instance();
        // Late, the call must not reopen the back key once the route has ended or been left. The
        // knight lies DEFEATED from the set-up until the fight starts, so defeat is lost health.
        const bool defeated = !k || k->GetHp() < 1.0f;
        if (!b->IsOver() && !defeated && !b->endBattleCalled_) b->canOpenSettings = true;
    });
}

void BattleController::Init() {
    gameIsEnd = false;
    endBattleCalled_ = false;
    needInitAreaCount = true;
    // Forced without its entry, so the change to RUN_IN always runs.
    curState_ = State::RESULT;
    setCurState(State::RUN_IN);
    MainController* main = CachedObject::MAIN_GAME();
    if (main) main->PlayAudio("Level_Start", true);
    _tut_skill_potion_index = -1;
    activeNPC.reset();
    collectedCoin = 0;
    collectedExp = 0;
    if (InventoryController* inventory = InventoryController::Instance()) {
        std::shared_ptr<ItemData> items = CachedObject::ITEM_DATA();
        ItemData::ItemPtr sword = items ? items->GetArmourByName(kNoviceSword) : nullptr;
        if (!sword) {
            engine::Log::Warningf("The catalogue has no armour named {}", kNoviceSword);
        } else if (!inventory->GetItemInInventory(sword->id)) {
            // Granted and equipped only when the knight does not own one, so a player who owns the
            // sword but has taken it off keeps that choice.
            inventory->Add(std::make_shared<ItemData::SimpleItem>(sword->id, 1), false, false);
            bool dualIsOn = false;
            inventory->Equip(sword->id, dualIsOn);
        }
        // Read after the grant above, so a sword just equipped is counted.
        mainHandEquipped = inventory->IsEquipped("Main Hand");
        offHandEquipped = inventory->IsEquipped("Off Hand");
        potionEquipped = inventory->IsEquipped("Potion");
    }
    if (CameraManager* cameras = CameraManager::Instance())
        if (engine::Camera* particles = cameras->particleCamera.get()) particles->setEnabled(true);
    ClearQuestAmt();
    if (PlayerController* knight = PlayerController::Instance()) {
        knight->Init();
        knight->SetupBattleSkills();
    }
    if (UISkillController* bar = UISkillController::Instance()) {
        bar->SetupIcon();
        bar->ShowBlocker(false);
        bar->SetSkillsUsablility(true, true, false);
    }
}

void BattleController::RunInBattle() {
    PlayerController* knight = PlayerController::Instance();
    MainController* main = CachedObject::MAIN_GAME();
    if (!knight || !main) return;
    engine::Transform* t = knight->transform();
    engine::Ref<BattleController> self(this);
    // Kept for the end of the slide: followers enabled earlier would track the knight while he is
    // still coming in from off screen.
    auto follow = [self] {
        BattleController* b = self.get();
        if (!b) return;
        if (BackgroundController* bg = b->curBG())
            if (PlayerFollow* f = bg->playerFollow()) f->setEnabled(true);
        if (MainController* m = CachedObject::MAIN_GAME())
            if (PlayerFollow* cam = m->CamFollow()) cam->setEnabled(true);
    };
    // Video mode stops at the centre, x = 0, on its own height, and returns before the followers,
    // the tooltip and the skill bar are touched.
    if (Global::videoMode) {
        engine::Vector3 p = t->localPosition();
        t->setLocalPosition({p.x, -430.0f, p.z});
        engine::Tweens::LocalMoveX(t, 0.0f, main->runInBattleSpeed).SetEase(main->runInBattleEaseType);
        return;
    }
    // runInBattleSpeed is passed as the tween's duration, so a larger value makes a slower run.
    // From the set-up position of the 1920 example the knight travels from -1110 to -200.
    engine::Tweens::LocalMoveX(t, -200.0f, main->runInBattleSpeed)
        .SetEase(main->runInBattleEaseType)
        .OnComplete(this, follow);
    if (std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT(); slot && !slot->tut_automatic_battle) {
        // Set before the tooltip is requested, so it is asked for once per save slot, even if
        // there is no HUD to show it.
        slot->tut_automatic_battle = true;
        if (UIBattleController* hud = UIBattleController::Instance()) hud->ShowTooltip();
    }
    if (UIVillageController* town = UIVillageController::Instance()) {
        // The bar that slides in must be seen: a bar left transparent would come in invisible.
        town->ShowSkillBtn(true);
        town->TransitionSignboard(false, 0.0f);
        town->TransitionSkillBtn(true, true, 0.0f);
    }
}

void BattleController::StartBattleAfterRunIn() {
    setCurState(State::IDLE);
}

// ---------------------------------------------------------------- derived values

engine::Vector3 BattleController::SpawnPos() {
    PlayerController* knight = PlayerController::Instance();
    // Follows the knight's world x: at -200 the spawn point is (400, -210, 0). Without a knight it
    // is measured from 0.
    const float x = knight ? knight->transform()->position().x : 0.0f;
    return {x + 600.0f, -210.0f, 0.0f};
}

GameData::LevelPtr BattleController::CurLevel() {
    std::shared_ptr<GameData> data = Catalogue();
    if (!data || !curStage_) return nullptr;
    std::string name = curStage_->name;
    // Removes every occurrence of both marks from a copy of the name, so "Forest FINAL HARD" looks
    // up "Forest". If no level has that name, the stage's level index decides.
    for (const std::string cut : {" FINAL", " HARD"})
        for (std::size_t at = name.find(cut); at != std::string::npos; at = name.find(cut))
            name.erase(at, cut.size());
    if (GameData::LevelPtr level = data->GetLevel(name)) return level;
    return data->GetLevel(curStage_->levelIndex);
}

BackgroundController* BattleController::curBG() const {
    return curBG_.get();
}

engine::GameObject* BattleController::checkpointGO() {
    // The flag limits the search to one try per set-up, even when it finds nothing, so repeated
    // calls on a stage without a checkpoint stay cheap. Setup clears both the flag and the result
    // once the new copies are in place.
    if (!checkpointGO_ && !tryGetCheckpoint_) {
        tryGetCheckpoint_ = true;
        if (engine::Transform* container = mainContainer.get())
            if (engine::Transform* marker = container->Find("Checkpoint"))
                checkpointGO_ = engine::Ref<engine::GameObject>(marker->gameObject());
    }
    return checkpointGO_.get();
}

// ---------------------------------------------------------------- time scale

void BattleController::setCurTimeScale(int scale) {
    if (scale == curTimeScale) return;
    curTimeScale = scale;
    // The scale is in tenths: 10 is normal speed and 15 is 1.5. Tweens have a scale of their own,
    // so both must be set or the animations would drift from the game's clock.
    engine::Time::setTimeScale(static_cast<float>(scale) / 10.0f);
    engine::Time::setTweenTimeScale(static_cast<float>(scale) / 10.0f);
}

// The service locator's accessor, beside the class it reads.
BattleController* CachedObject::BATTLE() {
    return BattleController::Instance();
}
