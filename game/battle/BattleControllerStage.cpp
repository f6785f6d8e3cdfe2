// The stage copy the battle plays and its script: three cursors (area, batch, spawn). Every
// setter only records its advance; one loop runs the advances in the order they were made, so no
// batch completes inside another's start and no cursor moves back under a running step.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "game/battle/EnemyController.h"
#include "game/battle/ItemController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/StatBonusController.h"
#include "game/battle/TreasureController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/items/InventoryController.h"
#include "game/items/ShopTreasures.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/records/NPC.h"
#include "game/town/NPCController.h"
#include "game/town/UIVillageController.h"

namespace {
// True for an empty id and for "none" in any mix of ASCII case, so "None" and "NONE" also mean
// that the stage names nobody.
bool NamesNoNPC(const std::string& id) {
    if (id.empty()) return true;
    std::string lower = id;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower == "none";
}

std::shared_ptr<CharData> Characters() {
    InitController* init = InitController::Instance();
    return init ? init->curCharData() : nullptr;
}

// Answers false when the main controller, slot, catalogue or selection is absent, so the callers
// then treat the stage as not yet completed and still offer its one-time chest.
bool SelectedIsComplete() {
    MainController* main = CachedObject::MAIN_GAME();
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    InitController* init = InitController::Instance();
    std::shared_ptr<GameData> data = init ? init->CurGameData() : nullptr;
    if (!main || !slot || !data || !main->CurSelectedLevel()) return false;
    return slot->StageIsComplete(*data, *main->CurSelectedLevel());
}

// A missing knight counts as not alive, so no chest or NPC is given without him.
bool KnightAlive() {
    PlayerController* knight = PlayerController::Instance();
    return knight && !knight->IsDead();
}
}  // namespace

// Passing null or failing to copy leaves stageAreas empty, which makes IsOver true for an area
// cursor of 0. Advances still queued for the former stage are dropped. The area, batch and spawn
// cursors themselves are not reset here.
void BattleController::setCurStage(const GameData::Stage* stage) {
    stageAreas.clear();
    pending_.clear();
    batchSize_ = -1;
    if (!stage) {
        curStage_.reset();
        return;
    }
    // Through the serializer, so nothing a battle does to its copy reaches the catalogue.
    auto copy = std::make_shared<GameData::Stage>();
    std::string error;
    if (!engine::FromJson(engine::ToJson(*stage), *copy, &error)) {
        engine::Log::Errorf("The stage {} could not be copied ({}); the battle runs without it", stage->name,
                            error);
        curStage_.reset();
        return;
    }
    curStage_ = copy;
    // Added to what the knight already holds, so each successful call for the same knight adds the
    // stage's minimum again.
    if (PlayerController* knight = PlayerController::Instance()) knight->accEXP += curStage_->minEXP;
    if (!curStage_->isEndless) {
        // A second copy: the script plays and changes stageAreas, while curStage_->areas stays as
        // it was loaded.
        stageAreas = curStage_->areas;
        return;
    }
    // Drawn once per battle from the seeded generator; every loop repeats the same order.
    for (const GameData::Stage::Area& area : curStage_->areas) {
        GameData::Stage::Area shuffled;
        std::vector<Spawn> remaining = area.spawns;
        while (!remaining.empty()) {
            // Drawing without putting back, so each batch appears exactly once. From A, B, C the
            // picks 1, 1, 0 give B, C, A. Only batches within an area change places; the areas
            // keep their order.
            const int pick = engine::Random::Range(0, static_cast<int>(remaining.size()));
            shuffled.spawns.push_back(remaining[static_cast<std::size_t>(pick)]);
            remaining.erase(remaining.begin() + pick);
        }
        stageAreas.push_back(std::move(shuffled));
    }
}

// The pointer leads into stageAreas, so it must not be kept across setCurStage, which clears that
// vector.
GameData::Stage::Area* BattleController::ActiveArea() {
    if (IsOver() || areaCount < 0) return nullptr;
    return &stageAreas[static_cast<std::size_t>(areaCount)];
}

// Null also while batchCount is -1, the value ApplyArea sets between entering an area and starting
// its first batch.
Spawn* BattleController::ActiveSpawn() {
    GameData::Stage::Area* area = ActiveArea();
    if (!area || batchCount < 0 || batchCount >= static_cast<int>(area->spawns.size())) return nullptr;
    return &area->spawns[static_cast<std::size_t>(batchCount)];
}

// ---------------------------------------------------------------- the one loop

void BattleController::setAreaCount(int value) {
    Request(Cursor::Area, value);
}

void BattleController::setBatchCount(int value) {
    Request(Cursor::Batch, value);
}

void BattleController::setSpawnCount(int value) {
    Request(Cursor::Spawn, value);
}

// Called from outside the loop, this returns after the advance and everything it set off have run.
// Called from inside a running step, it only queues, and the cursors are still unchanged when it
// returns.
void BattleController::Request(Cursor cursor, int value) {
    pending_.push_back({cursor, value});
    RunScript();
}

void BattleController::RunScript() {
    if (scriptRunning_) return;
    scriptRunning_ = true;
    while (!pending_.empty()) {
        // Copied out and removed before it runs, because the step may push further advances and so
        // move the vector's storage.
        const Advance next = pending_.front();
        pending_.erase(pending_.begin());
        switch (next.cursor) {
            case Cursor::Area:
                ApplyArea(next.value);
                break;
            case Cursor::Batch:
                ApplyBatch(next.value);
                break;
            case Cursor::Spawn:
                ApplySpawn(next.value);
                break;
        }
    }
    scriptRunning_ = false;
}

// An advance that arrives outside BATTLE is dropped, not kept for later. Otherwise the area is
// entered and its first batch requested, or, past the last area of a stage that isn't endless, the
// stage's end is run.
void BattleController::ApplyArea(int value) {
    if (curState_ != State::BATTLE || value == areaCount) return;
    const bool endless = curStage_ && curStage_->isEndless;
    const int count = static_cast<int>(stageAreas.size());
    // Endless stages wrap around: with three areas, 3 becomes 0 and -1 becomes 2. The no-change
    // test above saw the value before wrapping, so with a single area the request for 1 passes it,
    // becomes 0 and plays that area again.
    if (endless) {
        if (count <= 1)
            value = 0;
        else if (value > count - 1)
            value = 0;
        else if (value < 0)
            value = count - 1;
    }
    areaCount = value;
    batchSize_ = -1;
    if (!endless && IsOver()) {
        EndOfStage();
        return;
    }
    // Without this, an area left from its batch 0, as a chest does, would keep the cursor at 0,
    // and ApplyBatch would ignore the request for the new area's batch 0 as no change.
    batchCount = -1;
    Request(Cursor::Batch, 0);
}

// Runs once the area cursor passes the end of a stage that isn't endless. The buttons are hidden
// in every case, but NPCs are unlocked or locked only with a living knight, a stage and a save
// slot. It leaves the battle's state alone; the NPC spawned here is picked up later by
// CheckUnlockNPC.
void BattleController::EndOfStage() {
    if (UIVillageController* town = UIVillageController::Instance()) {
        town->TransitionSkillBtn(false, true, 0.0f);
        if (engine::Button* b = town->settingBtn.get()) b->gameObject()->SetActive(false);
    }
    canOpenSettings = false;
    if (!KnightAlive() || !curStage_) return;
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return;
    // The id is added only if absent, so repeating the stage makes no duplicates, yet the NPC is
    // spawned each time.
    if (!NamesNoNPC(curStage_->npcToSave)) {
        if (std::find(slot->unlockedNPCs.begin(), slot->unlockedNPCs.end(), curStage_->npcToSave) ==
            slot->unlockedNPCs.end())
            slot->unlockedNPCs.push_back(curStage_->npcToSave);
        activeNPC = engine::Ref<NPCController>(NPCController::Spawn(curStage_->npcToSave, false));
    }
    if (!NamesNoNPC(curStage_->npcToLock)) {
        // Removes every match and does nothing if the id isn't there. The dateable entry goes only
        // when the character data knows the NPC as dateable.
        std::erase(slot->unlockedNPCs, curStage_->npcToLock);
        std::shared_ptr<CharData> chars = Characters();
        auto npc = chars ? chars->GetNPCData(curStage_->npcToLock) : nullptr;
        if (npc && npc->dateable.isDateable) std::erase(slot->unlockedDateables, curStage_->npcToLock);
    }
}

// Moves the cursor and then either starts the batch, skips it or, when the index is outside the
// area, asks for the next area. Requesting the current index does nothing, so a batch can't be
// restarted this way.
void BattleController::ApplyBatch(int value) {
    GameData::Stage::Area* area = ActiveArea();
    if (!area || value == batchCount) return;
    batchCount = value;
    batchSize_ = -1;
    // Raised even when the new batch is skipped or lies past the end, so a delay started by the
    // batch just left is out of date at once.
    ++batchSerial_;
    if (batchCount < 0 || batchCount >= static_cast<int>(area->spawns.size())) {
        Request(Cursor::Area, areaCount + 1);
        return;
    }
    // A new batch starts from nothing; this is no completion of anything.
    spawnCount = 0;
    Spawn& batch = area->spawns[static_cast<std::size_t>(batchCount)];
    MainController* main = CachedObject::MAIN_GAME();
    const bool isFinal = main && main->CurSelectedLevel() && main->CurSelectedLevel()->isFinal;
    // The selected level's isFinal decides which of the two flags applies. A batch left out is
    // passed over without StartBatch, so it spawns nothing.
    if (!(isFinal ? batch.includeIn.compiled : batch.includeIn.normal)) {
        Request(Cursor::Batch, batchCount + 1);
        return;
    }
    // The outcome is read from batchSize_: 0 finishes the batch here, a positive size waits for
    // ApplySpawn, and -1 means that spawn counts can't complete it.
    StartBatch(batch);
    // A batch with nothing to wait for (no enemies, no drop placed) is done at once.
    if (batchSize_ == 0) Request(Cursor::Batch, batchCount + 1);
}

// Spawns what the batch holds and sets the size it completes at. Advances requested in here wait
// in the queue until this returns, so the batch is fully set up before the script moves on.
void BattleController::StartBatch(Spawn& batch) {
    switch (batch.type) {
        case Spawn::Type::Enemy:
            // Starts at the full count and is lowered for kinds without stats. Of three enemies
            // with one such kind, two defeats complete the batch; an enemy that merely had no free
            // object still counts towards the size.
            batchSize_ = static_cast<int>(batch.enemies.size());
            for (std::size_t i = 0; i < batch.enemies.size(); ++i) {
                if (EnemyController::Spawn(batch.enemies[i], static_cast<int>(i))) continue;
                // A kind without stats can never come: counted as done, as a missing drop.
                if (EnemyController::NoStatBlock(batch.enemies[i]))
                    --batchSize_;
                else
                    engine::Log::Warningf("No free enemy {} for the stage's batch; it waits for it",
                                          batch.enemies[i]);
            }
            break;
        case Spawn::Type::Checkpoint: {
            batchSize_ = 1;
            PlayerController* knight = PlayerController::Instance();
            const auto& stats = knight ? knight->charStats() : nullptr;
            // Nothing to heal, or no stats to read: the stop is passed by raising the count from 0
            // to 1, which meets the size of 1.
            if (!stats || stats->HP() >= stats->MAXHP()) {
                Request(Cursor::Spawn, spawnCount + 1);
                break;
            }
            isCheckpoint = true;
            std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
            std::shared_ptr<CharData> chars = Characters();
            const std::string id = batch.GetCheckpointToAppear(slot.get(), chars.get());
            NPCController* npc = NPCController::Spawn(id, false);
            if (!npc) {
                // Nobody could end the stop: the route goes on rather than wait for ever.
                engine::Log::Warningf("The checkpoint NPC {} is not on the route; the stop is skipped", id);
                isCheckpoint = false;
                Request(Cursor::Spawn, spawnCount + 1);
                break;
            }
            // The size stays 1 and the count 0, so the script stands at this stop until the spawn
            // count is raised.
            NPCController::setTalkingNPC(npc);
            break;
        }
        case Spawn::Type::Delay: {
            batchSize_ = 1;
            // The delayed call holds a reference it checks on firing, and the serial of its own
            // batch. If the script has moved from serial 4 to 5 by then, the call does nothing
            // instead of counting towards the newer batch.
            engine::Ref<BattleController> self(this);
            const std::uint64_t serial = batchSerial_;
            engine::Tweens::DelayedCall(this, batch.delay, [self, serial] {
                BattleController* b = self.get();
                if (b && b->batchSerial_ == serial) b->AddSpawnCount();
            });
            break;
        }
        case Spawn::Type::ItemDrop: {
            hasTreasureBox = false;
            // One-time drops come in a chest, and the script then goes to the next area, past any
            // batches left in this one. If the stage was already completed or the knight isn't
            // alive, the whole size is counted at once, so two drops take the count from 0 to 2
            // and only the batch is finished.
            if (batch.isOnce) {
                batchSize_ = static_cast<int>(batch.itemDrops.size());
                if (SelectedIsComplete() || !KnightAlive()) {
                    // Counted as collected; a batch of no drops is done at its start.
                    if (batchSize_ > 0) Request(Cursor::Spawn, batchSize_);
                    break;
                }
                hasTreasureBox = true;
                // Back to negative, so that an empty drop list, with size 0, doesn't make
                // ApplyBatch request the next batch on top of the next area.
                batchSize_ = -1;
                TreasureController::Spawn(batch.itemDrops, batch.treasureVisual);
                Request(Cursor::Area, areaCount + 1);
                break;
            }
            // The size is what was actually dropped, so a missing item cannot hold the script.
            std::shared_ptr<ItemData> items = CachedObject::ITEM_DATA();
            // Three drops with one unknown id give a size of 2. If none could be placed the size
            // is 0, and ApplyBatch moves on by itself.
            int dropped = 0;
            for (const Spawn::ItemDrop& drop : batch.itemDrops) {
                ItemData::ItemPtr item = items ? items->GetItemAll(drop.itemId) : nullptr;
                if (!item) {
                    engine::Log::Warningf("The stage drops {}, which the catalogue does not hold",
                                          drop.itemId);
                    continue;
                }
                if (ItemController::Spawn(item, SpawnPos(), true)) ++dropped;
            }
            batchSize_ = dropped;
            break;
        }
        case Spawn::Type::StatBonus:
            // batchSize_ stays -1 here, so spawn counts don't finish this batch; the script moves
            // on only when a batch or area advance is requested.
            if (!StatBonusController::Spawn(batch.statBonuses))
                engine::Log::Warning("No free stat bonus for the stage's batch");
            break;
        case Spawn::Type::Passerby: {
            const engine::Vector3 at = SpawnPos();
            for (std::size_t i = 0; i < batch.npcPasserby.size(); ++i) {
                NPCController* npc = NPCController::Spawn(batch.npcPasserby[i], true);
                if (!npc) continue;
                // Lined up beyond the spawn point, 50 apart: the third one (i = 2) stands at 200 +
                // 100 = 300 past it. An NPC that could not be spawned leaves its place empty.
                npc->transform()->setPosition({at.x + 200.0f + 50.0f * static_cast<float>(i), at.y, at.z});
                npc->isPasserby = true;
            }
            // With dialogueDependent the batch waits for one count; otherwise the passersby are
            // mere scenery and the next batch follows at once.
            if (!batch.npcPasserby.empty() && batch.dialogueDependent) {
                batchSize_ = 1;
                break;
            }
            Request(Cursor::Batch, batchCount + 1);
            break;
        }
        // The chest is left out when the stage was completed before or the knight isn't alive.
        // Either way the next area follows, and any later batches of this area are not played.
        case Spawn::Type::TreasureBox: {
            hasTreasureBox = false;
            if (!SelectedIsComplete() && KnightAlive()) {
                hasTreasureBox = true;
                std::shared_ptr<ItemData> items = CachedObject::ITEM_DATA();
                ItemData::ShopPtr box = items ? items->GetTreasureByID(batch.treasureID) : nullptr;
                // Only the battle's own copy of the batch is changed. Clearing it first keeps an
                // endless stage, which comes back to the same batch, from piling new treasures
                // onto the earlier ones.
                batch.itemDrops.clear();
                if (box) {
                    batch.treasureVisual = box->treasureVisual;
                    for (const ItemData::SimpleItem& stack : GenerateRandomTreasures(
                             *box, *items, InventoryController::Instance(), CachedObject::SAVE_SLOT().get()))
                        batch.itemDrops.push_back(Spawn::ItemDrop{stack.id, stack.quantity});
                } else {
                    // The chest still appears, with no drops in it.
                    engine::Log::Warningf("No treasure box {} for the stage's chest", batch.treasureID);
                }
                TreasureController::Spawn(batch.itemDrops, batch.treasureVisual);
            }
            Request(Cursor::Area, areaCount + 1);
            break;
        }
        default:
            engine::Log::Warningf("The stage's batch has the unknown type {}; the script stops here",
                                  static_cast<int>(batch.type));
            break;
    }
}

// The count is stored even when no batch is active or the size is negative, but then it completes
// nothing. Otherwise reaching or passing the size requests the next batch: with a size of 3, a
// count of 2 waits and 3 moves on.
void BattleController::ApplySpawn(int value) {
    if (value == spawnCount) return;
    spawnCount = value;
    if (!ActiveSpawn() || batchSize_ < 0) return;
    if (spawnCount >= batchSize_) Request(Cursor::Batch, batchCount + 1);
}
