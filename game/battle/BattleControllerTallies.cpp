// The battle's quest tallies, its music and the first battles' skill hints. Quests read the tallies when the
// knight is back in the town; coins and gems never reach them, they go to the wallet.
#include <algorithm>

#include "engine/audio/AudioManager.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "game/battle/BattleSkillHints.h"
#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/RunnerController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/skills/UISkillController.h"

namespace {
/// "Wolf 1" and "Wolf 2" count as "Wolf": a last digit 1 to 8 drops with the character before it.
std::string_view TallyName(std::string_view name) {
    // The digits 9 and 0 are outside the range, so "Wolf 9" and "Wolf 10" stay whole. The min
    // keeps a name of one character, such as "5", from losing more than it has; it becomes empty.
    if (!name.empty() && name.back() >= '1' && name.back() <= '8') {
        name.remove_suffix(std::min<std::size_t>(2, name.size()));
    }
    return name;
}
}  // namespace

// Counts kills only while the battle is in BATTLE and returns false otherwise. The name is stored
// whole, with its number.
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
    // Currency is recognised by the name in the item data, not by the id, so an id without an
    // entry is treated as an ordinary item.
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
    // The save gets a copy made here, so the caller's item need not outlive the call.
    if (std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT())
        slot->CollectItem(std::make_shared<ItemData::SimpleItem>(item), items.get());
}

// Ids are compared exactly, without the folding of numbered names used for enemies; an item never
// collected gives 0.
int BattleController::GetItemCollectAmt(const std::string& item) const {
    for (const QuestAmt& q : itemCollects)
        if (q.qItem == item) return q.amt;
    return 0;
}

void BattleController::ClearQuestAmt() {
    enemyKills.clear();
    itemCollects.clear();
}

// Plays the world's intro once and schedules its theme for the moment the intro ends.
void BattleController::PlayBattleMusic() {
    MainController* main = CachedObject::MAIN_GAME();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    if (!world) return;
    const std::string theme = world->battleTheme;
    // The intro's id is derived from the theme's: "Forest" has the intro "Forest_Pre".
    const std::string intro = theme + "_Pre";
    const std::string& playing = engine::AudioManager::Get().currentMusicId();
    // Entering BATTLE again with either track running leaves the music alone instead of starting
    // the intro over.
    if (playing == intro || playing == theme) return;
    const float introLength = main->PlayMusic(intro, false);
    // The theme is captured by value because the local string is gone when the call fires; the
    // main controller is looked up afresh for the same reason.
    engine::Tweens::DelayedCall(this, introLength, [theme] {
        MainController* m = CachedObject::MAIN_GAME();
        // Both conditions are tested when the intro has ended, since by then the knight may have
        // left the battle or the boss music may have taken over, and the theme must not replace
        // it.
        if (!m || m->CurState() != MainController::State::BATTLE) return;
        if (engine::AudioManager::Get().currentMusicId() == "BGM_boss") return;
        m->PlayMusic(theme, false);
    }).SetId("delayLoop");
}

// ---------------------------------------------------------------- skill hints

void CheckSkillHints(BattleController& battle) {
    // At most one hint is active per frame, in the order charge, shield, potion: a hint that finds
    // its enemies ends the check, so the later ones wait.
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    UISkillController* skills = UISkillController::Instance();
    if (!slot || !skills) return;
    // Returns whether this hint claims the frame. That depends on the enemies, not on the
    // equipment: with the item not equipped nothing blinks, yet the later hints are still held
    // back. A learnt skill returns at once and its button is not touched.
    auto blinkFor = [&](bool learnt, std::vector<engine::Ref<EnemyController>>* enemies, bool equipped,
                        int index) {
        if (learnt) return false;
        // Refs that no longer resolve are not counted, so a list holding only those is the same as
        // an empty or null one.
        const bool active =
            enemies && std::any_of(enemies->begin(), enemies->end(),
                                   [](const engine::Ref<EnemyController>& e) { return bool(e); });
        if (!battle.IsOver() && active) {
            if (equipped) skills->BlinkSkill(index, true);
            return true;
        }
        skills->BlinkSkill(index, false);
        return false;
    };
    if (blinkFor(slot->tut_skill_charge, EnemyController::activeMelee(), battle.mainHandEquipped, 0)) return;
    if (blinkFor(slot->tut_skill_shieldUp, EnemyController::activeRanged(), battle.offHandEquipped, 1))
        return;
    if (slot->tut_skill_potion || !battle.potionEquipped) return;
    PlayerController* knight = PlayerController::Instance();
    RunnerController* runner = knight ? knight->runner() : nullptr;
    if (!runner || runner->curState() != RunnerController::State::Run) return;
    if (knight->IsDead()) {
        SetPotionHintStep(battle, -1);
        return;
    }
    const std::shared_ptr<CharData::Stat>& stats = knight->charStats();
    // Written as a negated comparison so that a NaN maximum is turned away along with zero and
    // negative ones before the division.
    if (!stats || !(stats->MAXHP() > 0.0f)) return;
    const float f = stats->HP() / stats->MAXHP();
    // The pause threshold is tested first because its range lies within the blink range. With
    // thresholds of 0.3 and 0.5, a health of 0.25 pauses at level 2, 0.4 only blinks, and 0.6
    // leaves the step as it is.
    if (f <= battle.tut0.hpPerc_pauseAndUsePotion) {
        if (knight->level == 2) SetPotionHintStep(battle, 1);
    } else if (f <= battle.tut0.hpPerc_potionBlink) {
        SetPotionHintStep(battle, 0);
    }
}

void SetPotionHintStep(BattleController& battle, int value) {
    // CheckSkillHints asks for the same step frame after frame; without this the blinking would
    // restart each time.
    if (value == battle._tut_skill_potion_index) return;
    battle._tut_skill_potion_index = value;
    UISkillController* skills = UISkillController::Instance();
    // The button goes dark before each new step, so -1 and 2 need no code of their own for that.
    if (skills) skills->BlinkSkill(2, false);
    switch (value) {
        case 0:
            if (skills) skills->BlinkSkill(2, true);
            break;
        case 1:
            // The battle halts only if the button really began to blink, so it does not stand
            // still without showing the way on.
            if (skills && skills->BlinkSkill(2, true)) {
                // The battle holds still until the potion is drunk.
                battle.setCurTimeScale(0);
                if (MainController* main = CachedObject::MAIN_GAME()) main->StopShakeCam();
            }
            break;
        case 2: {
            battle.setCurTimeScale(10);
            PlayerController* knight = PlayerController::Instance();
            std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
            // A potion drunk at level 1 ends this step but is not recorded, so the hint can still
            // come back at level 2.
            if (slot && knight && knight->level > 1) slot->tut_skill_potion = true;
            break;
        }
        default:
            break;
    }
}
