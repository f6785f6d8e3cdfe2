// The stage copy the battle plays and the script's area cursor. The batches of an area and the
// spawn cursor come with the stage script itself; the area cursor here starts the script and
// ends the stage once it runs past the last area.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlayerController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/town/NPC.h"
#include "game/town/UIVillageController.h"

namespace {
bool NamesNoNPC(const std::string& id) {
    if (id.empty()) return true;
    std::string lower = id;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower == "none";
}
}  // namespace

void BattleController::setCurStage(const GameData::Stage* stage) {
    stageAreas.clear();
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
    if (PlayerController* knight = PlayerController::Instance()) knight->accEXP += curStage_->minEXP;
    if (!curStage_->isEndless) {
        stageAreas = curStage_->areas;
        return;
    }
    // Drawn once per battle; every loop repeats the same order.
    for (const GameData::Stage::Area& area : curStage_->areas) {
        GameData::Stage::Area shuffled;
        std::vector<Spawn> remaining = area.spawns;
        while (!remaining.empty()) {
            const int pick = engine::Random::Range(0, static_cast<int>(remaining.size()));
            shuffled.spawns.push_back(remaining[static_cast<std::size_t>(pick)]);
            remaining.erase(remaining.begin() + pick);
        }
        stageAreas.push_back(std::move(shuffled));
    }
}

void BattleController::setAreaCount(int value) {
    if (curState_ != State::BATTLE || value == areaCount) return;
    const bool endless = curStage_ && curStage_->isEndless;
    const int count = static_cast<int>(stageAreas.size());
    if (endless) {
        if (count <= 1)
            value = 0;
        else if (value > count - 1)
            value = 0;
        else if (value < 0)
            value = count - 1;
    }
    areaCount = value;
    if (!endless && IsOver()) {
        UIVillageController* town = UIVillageController::Instance();
        if (town) {
            town->TransitionSkillBtn(false, true, 0.0f);
            if (engine::Button* b = town->settingBtn.get()) b->gameObject()->SetActive(false);
        }
        canOpenSettings = false;
        PlayerController* knight = PlayerController::Instance();
        if (!knight || knight->IsDead() || !curStage_) return;
        std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
        if (!slot) return;
        if (!NamesNoNPC(curStage_->npcToSave) &&
            std::find(slot->unlockedNPCs.begin(), slot->unlockedNPCs.end(), curStage_->npcToSave) ==
                slot->unlockedNPCs.end())
            slot->unlockedNPCs.push_back(curStage_->npcToSave);
        if (!NamesNoNPC(curStage_->npcToLock)) {
            std::erase(slot->unlockedNPCs, curStage_->npcToLock);
            InitController* init = InitController::Instance();
            std::shared_ptr<CharData> chars = init ? init->curCharData() : nullptr;
            auto npc = chars ? chars->GetNPCData(curStage_->npcToLock) : nullptr;
            if (npc && npc->dateable.isDateable) std::erase(slot->unlockedDateables, curStage_->npcToLock);
        }
        return;
    }
    batchCount = -1;
}
