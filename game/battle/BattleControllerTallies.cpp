// The battle's quest tallies and its music. Quests read the tallies when the knight is back in the
// town; coins and gems never reach them, they go to the wallet.
#include <algorithm>

#include "engine/audio/AudioManager.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/SaveSlot.h"

namespace {
/// "Wolf 1" and "Wolf 2" count as "Wolf": a last digit 1 to 8 drops with the character before it.
std::string_view TallyName(std::string_view name) {
    if (!name.empty() && name.back() >= '1' && name.back() <= '8') {
        name.remove_suffix(std::min<std::size_t>(2, name.size()));
    }
    return name;
}
}  // namespace

bool BattleController::AddEnemyKill(const std::string& enemy) {
    if (curState_ != State::BATTLE) return false;
    auto it = std::find_if(enemyKills.begin(), enemyKills.end(),
                           [&](const QuestAmt& q) { return q.qItem == enemy; });
    if (it != enemyKills.end())
        ++it->amt;
    else
        enemyKills.emplace_back(enemy);
    return true;
}

int BattleController::GetEnemyKillAmt(const std::string& enemy) const {
    const std::string_view wanted = TallyName(enemy);
    for (const QuestAmt& q : enemyKills)
        if (TallyName(q.qItem) == wanted) return q.amt;
    return 0;
}

void BattleController::AddItemCollect(const ItemData::SimpleItem& item) {
    std::shared_ptr<ItemData> items = CachedObject::ITEM_DATA();
    ItemData::ItemPtr entry = items ? items->GetItem(item.id) : nullptr;
    MainController* main = CachedObject::MAIN_GAME();
    if (entry && entry->name == "Coin") {
        if (main) main->AddCoin(item.quantity);
        return;
    }
    if (entry && entry->name == "Gem") {
        if (main) main->AddGem(item.quantity, "");
        return;
    }
    auto it = std::find_if(itemCollects.begin(), itemCollects.end(),
                           [&](const QuestAmt& q) { return q.qItem == item.id; });
    if (it != itemCollects.end())
        ++it->amt;
    else
        itemCollects.emplace_back(item.id);
    if (std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT())
        slot->CollectItem(std::make_shared<ItemData::SimpleItem>(item), items.get());
}

int BattleController::GetItemCollectAmt(const std::string& item) const {
    for (const QuestAmt& q : itemCollects)
        if (q.qItem == item) return q.amt;
    return 0;
}

void BattleController::ClearQuestAmt() {
    enemyKills.clear();
    itemCollects.clear();
}

void BattleController::PlayBattleMusic() {
    MainController* main = CachedObject::MAIN_GAME();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    if (!world) return;
    const std::string theme = world->battleTheme;
    const std::string intro = theme + "_Pre";
    const std::string& playing = engine::AudioManager::Get().currentMusicId();
    if (playing == intro || playing == theme) return;
    const float introLength = main->PlayMusic(intro, false);
    engine::Tweens::DelayedCall(this, introLength, [theme] {
        MainController* m = CachedObject::MAIN_GAME();
        if (!m || m->CurState() != MainController::State::BATTLE) return;
        if (engine::AudioManager::Get().currentMusicId() == "BGM_boss") return;
        m->PlayMusic(theme, false);
    }).SetId("delayLoop");
}
