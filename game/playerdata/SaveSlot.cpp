#include "game/playerdata/SaveSlot.h"

#include "engine/core/Saturating.h"

#include <algorithm>
#include <ctime>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/frame/Global.h"
#include "game/frame/helpers/Helper.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"

// The file format: member order and names are binding.
ENGINE_FIELDS_DEFINE(
    SaveSlot,
    ENGINE_FIELD(playerProfile) ENGINE_FIELD(prevVersion) ENGINE_FIELD(version) ENGINE_FIELD(playerID)
        ENGINE_FIELD(level) ENGINE_FIELD(exp) ENGINE_FIELD(coin) ENGINE_FIELD(gem) ENGINE_FIELD(statPoint)
            ENGINE_FIELD(STR) ENGINE_FIELD(AGI) ENGINE_FIELD(INT) ENGINE_FIELD(VIT) ENGINE_FIELD(HP)
                ENGINE_FIELD(potionLevel) ENGINE_FIELD(rank) ENGINE_FIELD(rankExp) ENGINE_FIELD(offlineBonus)
                    ENGINE_FIELD(purchasedGem) ENGINE_FIELD(firstPurchasedId)
                        ENGINE_FIELD(firstPurchasedAmount) ENGINE_FIELD(firstPurchaseClaimed) ENGINE_FIELD(
                            divisionPlayerID) ENGINE_FIELD(divisionID) ENGINE_FIELD(divisionReward)
                            ENGINE_FIELD(divisionInvalid) ENGINE_FIELD(divisionLeaderboardLastTime)
                                ENGINE_FIELD(divisionLeaderboardLastTimeUnix) ENGINE_FIELD(skillChargeIndex)
                                    ENGINE_FIELD(skillBlockIndex) ENGINE_FIELD(_currentWorldIndex)
                                        ENGINE_FIELD(nextWorldIndex) ENGINE_FIELD(transferToBattle)
                                            ENGINE_FIELD(prevWorldIndex) ENGINE_FIELD(highestWorldIndex)
                                                ENGINE_FIELD(purchaseHistory) ENGINE_FIELD(ringHistory)
                                                    ENGINE_FIELD(gemUseHistory) ENGINE_FIELD(refreshListCount)
                                                        ENGINE_FIELD(refreshListTime)
                                                            ENGINE_FIELD(refreshListTimeUnix)
                                                                ENGINE_FIELD_TRANSIENT(refreshListCountMax)
    // (continued: the macro chain is split here only for readability)
    ENGINE_FIELD(maxItemTier) ENGINE_FIELD(lastSavedDevice) ENGINE_FIELD(inventory) ENGINE_FIELD(
        equipmentIDs) ENGINE_FIELD(itemTypes) ENGINE_FIELD(spokenDialogues) ENGINE_FIELD(levelSaves)
        ENGINE_FIELD(unlockedNPCs) ENGINE_FIELD(talkedNPCs) ENGINE_FIELD(unlockedItems) ENGINE_FIELD(
            unlockedDateables) ENGINE_FIELD(buildingSaves) ENGINE_FIELD(itemSaves) ENGINE_FIELD(questSaves)
            ENGINE_FIELD(potionSaves) ENGINE_FIELD(gameVarSaves) ENGINE_FIELD(realTimeSave) ENGINE_FIELD(
                questPoolRefreshTime) ENGINE_FIELD(questPoolQuests) ENGINE_FIELD(collectedItems)
                ENGINE_FIELD(curDelivery) ENGINE_FIELD(npcSaves) ENGINE_FIELD(shopSaves) ENGINE_FIELD(
                    deliveryQuestSaves) ENGINE_FIELD(worldQuestSaves) ENGINE_FIELD(achievementListData)
                    ENGINE_FIELD(bundleSettings) ENGINE_FIELD(memorySettings) ENGINE_FIELD(
                        materialSettings) ENGINE_FIELD(resetBundle) ENGINE_FIELD(deadFlowSettings)
                        ENGINE_FIELD(tut_automatic_battle) ENGINE_FIELD(tut_skill_potion) ENGINE_FIELD(
                            tut_result) ENGINE_FIELD(tut_skill_shieldUp) ENGINE_FIELD(tut_upgrade)
                            ENGINE_FIELD(tut_skill_charge) ENGINE_FIELD(tut_equipItem_shield) ENGINE_FIELD(
                                tut_infuse_ranking_token) ENGINE_FIELD(tut_closed_beta)
                                ENGINE_FIELD(tut_closed_beta_end) ENGINE_FIELD(tut_dating_receive) ENGINE_FIELD(
                                    tut_dating_gift) ENGINE_FIELD(tut_dating_gift_given)
                                    ENGINE_FIELD(tut_notification_permission) ENGINE_FIELD(
                                        new_skill) ENGINE_FIELD(new_shield_skill)
                                        ENGINE_FIELD(new_postbox) ENGINE_FIELD(new_bundle) ENGINE_FIELD(
                                            new_bundle_showed) ENGINE_FIELD(checkRefreshedBundle)
                                            ENGINE_FIELD(totalDerezizeva) ENGINE_FIELD(
                                                totalItemCollected) ENGINE_FIELD(totalEnemyDefeated)
                                                ENGINE_FIELD(totalQuestCompleted) ENGINE_FIELD(
                                                    totalGearsUpgraded) ENGINE_FIELD(totalHerbsInfused)
                                                    ENGINE_FIELD(highestRelationship) ENGINE_FIELD(
                                                        highestDamage) ENGINE_FIELD(highestCritical)
                                                        ENGINE_FIELD(accumulatedGameTime) ENGINE_FIELD(
                                                            startGameTime) ENGINE_FIELD(startGameTimeUnix)
                                                            ENGINE_FIELD(
                                                                totalCoin) ENGINE_FIELD(totalGem)
                                                                ENGINE_FIELD(totalDeath) ENGINE_FIELD(
                                                                    totalStatReset) ENGINE_FIELD(recoveryRateLevel)
                                                                    ENGINE_FIELD(adsTimer) ENGINE_FIELD(
                                                                        adsThreshold) ENGINE_FIELD(adsWatchCount)
                                                                        ENGINE_FIELD(prevDeathFlowTarget) ENGINE_FIELD(
                                                                            takenBackSpoken)
                                                                            ENGINE_FIELD(notificationAll) ENGINE_FIELD(
                                                                                notificationNoticeBoardID)
                                                                                ENGINE_FIELD(
                                                                                    notificationDeliveryID)
                                                                                    ENGINE_FIELD(
                                                                                        notificationGameIdleID)
                                                                                        ENGINE_FIELD(
                                                                                            saveSlotRevision)
                                                                                            ENGINE_FIELD(
                                                                                                lastSyncTime)
                                                                                                ENGINE_FIELD(
                                                                                                    rateUs)
                                                                                                    ENGINE_FIELD(
                                                                                                        socialMedia)
                                                                                                        ENGINE_FIELD(
                                                                                                            prevPlayerID) ENGINE_FIELD(divisionRankSeason))

namespace {

template <class T, class Pred>
std::shared_ptr<T> FindFirst(const SaveSlot::List<T>& list, Pred pred) {
    for (const auto& r : list)
        if (r && pred(*r)) return r;
    return nullptr;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

template <class T>
void DropNulls(SaveSlot::List<T>& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

int UtcDayOfMonth(std::int64_t unixMs) {
    std::time_t t = static_cast<std::time_t>(unixMs / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return tm.tm_mday;
}

std::int64_t SatAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return r;
}

std::int64_t SatMul(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        return ((a < 0) != (b < 0)) ? std::numeric_limits<std::int64_t>::min()
                                    : std::numeric_limits<std::int64_t>::max();
    return r;
}

}  // namespace

// ---------------------------------------------------------------- world position

void SaveSlot::setCurrentWorldIndex(std::int32_t v) {
    prevWorldIndex = _currentWorldIndex;
    _currentWorldIndex = v;
    if (v > highestWorldIndex) highestWorldIndex = v;
}

void SaveSlot::setMaxItemTier(std::int32_t v) {
    if (v > maxItemTier) maxItemTier = v;
}

bool SaveSlot::UpdateWorldIndex() {
    if (nextWorldIndex < 0) return false;
    setCurrentWorldIndex(nextWorldIndex);
    nextWorldIndex = -1;
    return true;
}

void SaveSlot::ClampWorldIndexes(int worldCount) {
    int last = worldCount > 0 ? worldCount - 1 : 0;
    if (_currentWorldIndex < 0 || _currentWorldIndex > last) {
        engine::Log::Warningf("Save slot world index {} is outside the catalogue; using {}",
                              _currentWorldIndex, std::clamp(_currentWorldIndex, 0, last));
        _currentWorldIndex = std::clamp(_currentWorldIndex, 0, last);
    }
    if (nextWorldIndex > last) {
        engine::Log::Warningf("Save slot pending world {} is outside the catalogue; dropped", nextWorldIndex);
        nextWorldIndex = -1;
    }
    if (nextWorldIndex < -1) nextWorldIndex = -1;
    // Every world reached is worldCount; anything beyond that is damage.
    if (highestWorldIndex > worldCount) highestWorldIndex = worldCount;
}

// ---------------------------------------------------------------- routes and stages

LevelSavePtr SaveSlot::GetLevelSave(const GameData& gameData, int levelIndex, int world) const {
    auto w = gameData.GetWorldByIndex(world < 0 ? _currentWorldIndex : world);
    if (!w || levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= w->assignedLevels.size())
        return nullptr;
    return GetLevelSave(w->assignedLevels[static_cast<std::size_t>(levelIndex)].name);
}

LevelSavePtr SaveSlot::GetLevelSave(std::string_view levelName) const {
    return FindFirst(levelSaves, [&](const LevelSave& r) { return r.name == levelName; });
}

LevelSavePtr SaveSlot::GetLevelSaveByID(std::string_view levelID) const {
    return FindFirst(levelSaves,
                     [&](const LevelSave& r) { return !r.specialID.empty() && r.specialID == levelID; });
}

void SaveSlot::GetLevelSaveLatest(const GameData& gameData, int& levelIndex, int& stageIndex,
                                  bool updateWorldIndex) {
    levelIndex = -1;
    stageIndex = -1;
    int reached = _currentWorldIndex;
    bool found = false;
    for (std::size_t wi = 0; wi < gameData.worlds.size() && !found; ++wi) {
        const auto& w = gameData.worlds[wi];
        if (w) {
            for (std::size_t li = 0; li < w->assignedLevels.size(); ++li) {
                auto rec = GetLevelSave(w->assignedLevels[li].name);
                if (!rec || rec->RouteIsCompleted()) continue;
                levelIndex = static_cast<int>(li);
                stageIndex = static_cast<int>(rec->stageSaves.size());
                found = true;
                break;
            }
        }
        reached = static_cast<int>(wi);
    }
    if (updateWorldIndex && !gameData.worlds.empty() && reached != _currentWorldIndex)
        setCurrentWorldIndex(reached);
}

namespace {

// The catalogue route and stage a selection names; false (logged) when it names none.
bool ResolveSelection(const GameData& gameData, int currentWorld, const SelectedLevel& sel,
                      GameData::LevelPtr& level, GameData::StagePtr& stage) {
    level.reset();
    stage.reset();
    if (sel.isFinal || sel.isQuest) {
        if (sel.level >= 0 && static_cast<std::size_t>(sel.level) < gameData.levels.size())
            level = gameData.levels[static_cast<std::size_t>(sel.level)];
    } else {
        auto w = gameData.GetWorldByIndex(currentWorld);
        if (w && sel.level >= 0 && static_cast<std::size_t>(sel.level) < w->assignedLevels.size())
            level = gameData.GetLevel(w->assignedLevels[static_cast<std::size_t>(sel.level)].name);
    }
    if (level && sel.stage >= 0) {
        auto i = static_cast<std::size_t>(sel.stage);
        if (sel.isFinal) {
            if (i < level->compiledStages.size() && level->compiledStages[i])
                stage = level->compiledStages[i]->stage;
        } else if (i < level->stages.size()) {
            stage = level->stages[i];
        }
    }
    if (!level || !stage) {
        engine::Log::Errorf("No catalogue stage for selection level {} stage {} (final {}, quest {})",
                            sel.level, sel.stage, sel.isFinal, sel.isQuest);
        return false;
    }
    return true;
}

}  // namespace

StageSavePtr SaveSlot::GetStageSave(const GameData& gameData, const SelectedLevel& sel) const {
    GameData::LevelPtr level;
    GameData::StagePtr stage;
    if (!ResolveSelection(gameData, _currentWorldIndex, sel, level, stage)) return nullptr;
    return GetStageSave(level->name, stage->name, sel.isFinal);
}

StageSavePtr SaveSlot::GetStageSave(std::string_view levelName, std::string_view stageName,
                                    bool isFinal) const {
    auto rec = GetLevelSave(levelName);
    if (!rec) return nullptr;
    for (const auto& s : isFinal ? rec->compiledStageSaves : rec->stageSaves)
        if (s && !s->name.empty() && s->name == stageName) return s;
    return nullptr;
}

void SaveSlot::SetStageComplete(const GameData& gameData, const SelectedLevel& sel, float completeTime) {
    GameData::LevelPtr level;
    GameData::StagePtr stage;
    if (!ResolveSelection(gameData, _currentWorldIndex, sel, level, stage)) return;
    auto record = GetStageSave(level->name, stage->name, sel.isFinal);
    if (!record) {
        record = std::make_shared<StageSave>(stage->name, sel.isFinal ? completeTime : -1.0f, sel.stage == 1);
        auto route =
            (sel.isFinal || sel.isQuest) ? GetLevelSave(level->name) : GetLevelSave(gameData, sel.level);
        if (route)
            route->AddStageSave(record, sel.isFinal);
        else
            engine::Log::Errorf("No route record for \"{}\"; the completed stage is not kept", level->name);
    }
    if (sel.isFinal) {
        if (record->completeTime <= 0.0f || completeTime < record->completeTime)
            record->completeTime = completeTime;
    }
    if (!(tut_skill_charge && tut_skill_shieldUp && tut_skill_potion)) {
        if (StageIsComplete(0, 0)) tut_skill_charge = true;
        if (StageIsComplete(0, 1)) tut_skill_shieldUp = true;
        if (StageIsComplete(0, 3)) tut_skill_potion = true;
    }
}

void SaveSlot::RemoveStageSave(const GameData& gameData, const SelectedLevel& sel) {
    auto record = GetStageSave(gameData, sel);
    if (!record) return;
    LevelSavePtr route;
    if (sel.isQuest) {
        if (sel.level >= 0 && static_cast<std::size_t>(sel.level) < levelSaves.size())
            route = levelSaves[static_cast<std::size_t>(sel.level)];
    } else {
        route = GetLevelSave(gameData, sel.level);
    }
    if (!route) return;
    route->RemoveStageSave(record, sel.isFinal);
    engine::Log::Infof("removed stage: {}, {}", sel.level, sel.stage);
}

void SaveSlot::RemoveStageSave(std::string_view levelName, std::string_view stageName, bool isFinal) {
    auto record = GetStageSave(levelName, stageName, isFinal);
    if (!record) return;
    if (auto route = GetLevelSave(levelName)) route->RemoveStageSave(record, isFinal);
}

bool SaveSlot::StageIsComplete(const GameData& gameData, const SelectedLevel& sel) const {
    return GetStageSave(gameData, sel) != nullptr;
}

bool SaveSlot::StageIsComplete(int levelIndex, int stageIndex) const {
    if (levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= levelSaves.size()) return false;
    const auto& rec = levelSaves[static_cast<std::size_t>(levelIndex)];
    return rec && static_cast<std::int64_t>(rec->stageSaves.size()) > stageIndex;
}

bool SaveSlot::StageIsComplete(std::string_view text) const {
    for (const auto& r : levelSaves)
        if (r && !r->isQuest && Contains(r->name, text) && r->RouteIsCompleted()) return true;
    return false;
}

bool SaveSlot::StageIsComplete(std::string_view text, int routeNum) const {
    for (const auto& r : levelSaves)
        if (r && !r->isQuest && Contains(r->name, text) && r->stageCount > 0 &&
            static_cast<std::int64_t>(r->stageSaves.size()) >= routeNum)
            return true;
    return false;
}

// ---------------------------------------------------------------- other records

std::shared_ptr<BuildingSave> SaveSlot::GetBuildingSave(std::string_view id, bool createMissing) {
    if (auto r = FindFirst(buildingSaves, [&](const BuildingSave& b) { return b.id == id; })) return r;
    if (!createMissing) return nullptr;
    auto r = std::make_shared<BuildingSave>(std::string(id));
    buildingSaves.push_back(r);
    return r;
}

std::shared_ptr<ItemSave> SaveSlot::GetItemSave(std::string_view id, bool createMissing) {
    if (auto r = FindFirst(itemSaves, [&](const ItemSave& b) { return b.id == id; })) return r;
    if (!createMissing) return nullptr;
    auto r = std::make_shared<ItemSave>(std::string(id));
    itemSaves.push_back(r);
    return r;
}

std::shared_ptr<QuestSave> SaveSlot::AddQuestSave(const Quest& quest, bool checkExisting) {
    if (!quest.isTriggered()) return nullptr;
    if (checkExisting && GetQuestSave(quest)) return nullptr;
    auto r = std::make_shared<QuestSave>(quest.id, quest.listType);
    questSaves.push_back(r);
    return r;
}

std::shared_ptr<QuestSave> SaveSlot::GetQuestSave(const Quest& quest) const {
    return GetQuestSave(quest.id, quest.listType);
}

std::shared_ptr<QuestSave> SaveSlot::GetQuestSave(std::string_view id, QuestListType listType) const {
    return FindFirst(questSaves, [&](const QuestSave& q) { return q.id == id && q.listType == listType; });
}

bool SaveSlot::RemoveQuestSave(const Quest& quest) {
    if (!quest.isTriggered()) return false;
    auto r = GetQuestSave(quest);
    if (!r) return false;
    questSaves.erase(std::find(questSaves.begin(), questSaves.end(), r));
    return true;
}

void SaveSlot::SetGameVarValue(std::string_view varID, std::string_view value) {
    if (auto v = FindFirst(gameVarSaves, [&](const GameVar& g) { return g.id == varID; })) {
        v->value = std::string(value);
        return;
    }
    gameVarSaves.push_back(std::make_shared<GameVar>(std::string(varID), std::string(value)));
}

std::string SaveSlot::GetGameVarValue(std::string_view varID, std::string_view curValue) {
    if (auto v = FindFirst(gameVarSaves, [&](const GameVar& g) { return g.id == varID; })) return v->value;
    gameVarSaves.push_back(std::make_shared<GameVar>(std::string(varID), std::string(curValue)));
    return std::string(curValue);
}

std::shared_ptr<PotionSave> SaveSlot::GetPotionSave(const ItemData::ItemPtr& item) {
    if (!item) {
        engine::Log::Error("GetPotionSave: no potion item");
        return nullptr;
    }
    auto r = FindFirst(potionSaves, [&](const PotionSave& p) { return p.potionID == item->id; });
    if (!r) {
        r = std::make_shared<PotionSave>(item);
        potionSaves.push_back(r);
    }
    r->potionItem = item;
    r->FixArrays();
    return r;
}

std::shared_ptr<ItemData::SimpleItem> SaveSlot::GetItem(std::string_view id) const {
    return FindFirst(inventory, [&](const ItemData::SimpleItem& s) { return s.id == id; });
}

bool SaveSlot::IsContainSameNPC(const List<NPC::Save>& list, const NPC& npc) {
    return FindFirst(list, [&](const NPC::Save& s) { return s.prefabID == npc.prefabID; }) != nullptr;
}

void SaveSlot::AddNPCSave(const NPC& npc) {
    if (IsContainSameNPC(npcSaves, npc)) return;
    npcSaves.push_back(std::make_shared<NPC::Save>(npc));
}

std::shared_ptr<NPC::Save> SaveSlot::GetNPCSave(const CharData* charData, std::string_view npcID) const {
    if (auto s = FindFirst(npcSaves, [&](const NPC::Save& n) {
            return (!n.displayName.empty() && n.displayName == npcID) ||
                   Helper::ToIDFormat(n.displayName) == npcID || n.prefabID == npcID;
        }))
        return s;
    if (!charData) return nullptr;
    for (const auto& npc : charData->npcs) {
        if (!npc || npc->displayName.empty()) continue;
        if (Helper::ToIDFormat(npc->prefabID) == npcID || npc->displayName == npcID ||
            Helper::ToIDFormat(npc->displayName) == npcID)
            return std::make_shared<NPC::Save>(*npc);
    }
    return nullptr;
}

std::shared_ptr<Shop::Save> SaveSlot::GetShopSave(std::string_view shopName) const {
    return FindFirst(shopSaves, [&](const Shop::Save& s) { return s.name == shopName; });
}

void SaveSlot::ClearShopSave(std::string_view shopName) {
    for (auto& s : shopSaves)
        if (s && s->name == shopName) s->purchases.clear();
}

std::shared_ptr<DeliveryQuestSet::Save> SaveSlot::GetDeliveryQuestSave(std::string_view id) const {
    return FindFirst(deliveryQuestSaves, [&](const DeliveryQuestSet::Save& s) { return s.specialID == id; });
}

void SaveSlot::ClearDeliveryQuestSave(std::string_view id) {
    for (auto& s : deliveryQuestSaves)
        if (s && s->specialID == id) s->stages.clear();
}

std::shared_ptr<WorldQuests::Save> SaveSlot::GetWorldQuestSave(std::string_view id) const {
    return FindFirst(worldQuestSaves, [&](const WorldQuests::Save& s) { return s.specialID == id; });
}

void SaveSlot::ClearWorldQuestSave(std::string_view id) {
    for (auto& s : worldQuestSaves)
        if (s && s->specialID == id) s->quests.clear();
}

void SaveSlot::CollectItem(const std::shared_ptr<ItemData::SimpleItem>& item, const ItemData* itemData) {
    if (!item) return;
    if (Global::showLog && itemData) {
        auto it = itemData->GetItemAll(item->id);
        engine::Log::Infof("Player collects {}", it ? it->name : item->id);
    }
    if (item->quantity <= 0) item->quantity = 1;
    if (auto r = FindFirst(collectedItems, [&](const ItemData::SimpleItem& s) { return s.id == item->id; })) {
        r->quantity = static_cast<int>(std::clamp<std::int64_t>(std::int64_t(r->quantity) + item->quantity,
                                                                std::numeric_limits<int>::min(),
                                                                std::numeric_limits<int>::max()));
        return;
    }
    collectedItems.push_back(item);
}

// ---------------------------------------------------------------- counters

namespace {
std::string JoinInts(const std::vector<std::int32_t>& v) {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(v[i]);
    }
    return out;
}
}  // namespace

std::string SaveSlot::GetPurchaseHistory() const {
    std::vector<std::int32_t> v = purchaseHistory;
    v.resize(kPurchaseHistory, 0);
    return JoinInts(v);
}

std::string SaveSlot::GetGemUseHistory() const {
    return JoinInts(gemUseHistory);
}

std::int32_t SaveSlot::GetLevelExp(std::int32_t level) {
    if (level <= 1) return 0;
    // Sum of n^3 for n = 2..level is (level(level+1)/2)^2 - 1. Computed in unsigned 64-bit
    // arithmetic (well defined when it wraps) so a damaged level cannot hang or overflow; the
    // stored form is 32-bit, so the result keeps the low 32 bits as the original sum does.
    auto n = static_cast<std::uint64_t>(level);
    std::uint64_t t = n * (n + 1) / 2;
    std::uint64_t sum = t * t - 1;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(sum));
}

std::int64_t SaveSlot::GetSaveSlotPriority() const {
    std::int64_t p = SatMul(saveSlotRevision, 1000000000000000LL);
    p = SatAdd(p, totalCoin);
    p = SatAdd(p, SatMul(totalGem, 10000));
    p = SatAdd(p, static_cast<std::int64_t>(collectedItems.size()));
    p = SatAdd(p, static_cast<std::int64_t>(GetLevelExp(level)) + exp);
    p = SatAdd(p, static_cast<std::int64_t>(totalQuestCompleted) + totalGearsUpgraded + totalHerbsInfused);
    if (Global::showLog) {
        engine::Log::Infof(
            "Save Slot Priority\nGemCollected {}\ncoinCollected {}\nlootCount {}\ntotalExp "
            "{}\nquestCompleted {}\n"
            "gearUpgraded {}\nherdInfused {}\ntotal {}",
            std::int64_t(totalGem) * 10000, totalCoin, collectedItems.size(),
            std::int64_t(GetLevelExp(level)) + exp, totalQuestCompleted, totalGearsUpgraded,
            totalHerbsInfused, p);
    }
    return p;
}

void SaveSlot::CountGemUse(GemUseLocation where, std::int32_t amount) {
    const auto index = static_cast<std::size_t>(where);
    if (gemUseHistory.size() <= index) gemUseHistory.resize(index + 1, 0);
    gemUseHistory[index] = engine::SatAdd(gemUseHistory[index], amount);
}

void SaveSlot::UseRefreshCount() {
    refreshListCount = std::min(
        refreshListCount + (refreshListCount < std::numeric_limits<int>::max() ? 1 : 0), refreshListCountMax);
}

void SaveSlot::CheckRefreshCount() {
    std::int64_t now = engine::Clock::UtcNowMs();
    if (refreshListTimeUnix.empty()) refreshListTimeUnix = std::to_string(now);
    std::int64_t stamp = 0;
    try {
        stamp = std::stoll(refreshListTimeUnix);
    } catch (...) {
        engine::Log::Warningf("refreshListTimeUnix \"{}\" is not a time; stamping now", refreshListTimeUnix);
        stamp = now;
        refreshListTimeUnix = std::to_string(now);
    }
    if (UtcDayOfMonth(now) != UtcDayOfMonth(stamp)) {
        refreshListCount = 0;
        refreshListTimeUnix = std::to_string(now);
    }
}

void SaveSlot::FixFormat() {
    purchaseHistory.resize(kPurchaseHistory, 0);
    ringHistory.resize(kRingHistory, 0);
    gemUseHistory.resize(kGemUseHistory, 0);
    if (adsTimer.size() < kAdsEntries) adsTimer.resize(kAdsEntries);
    if (adsThreshold.size() < kAdsEntries) adsThreshold.resize(kAdsEntries, 0);
    if (adsWatchCount.size() < kAdsEntries) adsWatchCount.resize(kAdsEntries, 0);
    DropNulls(inventory);
    DropNulls(levelSaves);
    DropNulls(buildingSaves);
    DropNulls(itemSaves);
    DropNulls(questSaves);
    DropNulls(potionSaves);
    DropNulls(gameVarSaves);
    DropNulls(collectedItems);
    DropNulls(npcSaves);
    DropNulls(shopSaves);
    DropNulls(deliveryQuestSaves);
    DropNulls(worldQuestSaves);
    for (auto& l : levelSaves) {
        DropNulls(l->stageSaves);
        DropNulls(l->compiledStageSaves);
    }
    for (auto& p : potionSaves) p->FixArrays();
    if (!curDelivery) curDelivery = std::make_shared<OngoingDelivery>();
}
