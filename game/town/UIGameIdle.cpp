/*
 * Shows the reward earned while away and pays it out on request. SetupReward keeps its own copy of
 * the computed info, and that copy is the state the other methods share: ReInitText rewrites the
 * message from it and CollectReward consumes it. In a battle the time scale is zero from setup
 * until the reward is collected. Paying out ends with a save and then either the result screen or
 * the previous popup.
 */
#include "game/town/UIGameIdle.h"

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UIResultController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/InventoryController.h"
#include "game/items/UIInventorySlot.h"
#include "game/items/UIItemCraftReq.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIGameController.h"
#include "game/town/RankingController.h"

namespace {
bool InBattle() {
    MainController* main = CachedObject::MAIN_GAME();
    return main && main->CurState() == MainController::State::BATTLE;
}

void Relocalize(const engine::Component* self) {
    ScHelper::FindAndLocalizedTexts(self);
    ScHelper::FindAndLocalizedSizes(self);
    ScHelper::FindAndResizeTitle(self);
}
}  // namespace

void UIGameIdle::SetupReward(const GameIdleInfo& info) {
    if (InBattle()) engine::Time::setTimeScale(0.0f);
    localInfo = info;
    // Added on every call, so a reward should be set up once or its minutes are counted again.
    // SatAdd is used so that a very large total does not wrap around.
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT())
        slot->totalDerezizeva = engine::SatAdd(slot->totalDerezizeva, info.minutes);
    amount = info.coinGained;
    if (engine::Text* t = content.get()) t->setText(GetContentText(info));
    // The pointer leads into the stored copy, so the row does not depend on how long the caller's
    // info lives.
    if (UIItemCraftReq* row = uiItemCraftReq.get())
        row->Setup(&localInfo->itemList, false, CachedObjectTag::NONE);
    expGained = info.expGained > 0;
    if (engine::Button* ad = watchAdsButton.get()) ad->setInteractable(false);
    Relocalize(this);
}

std::string UIGameIdle::GetContentText(const GameIdleInfo& info) const {
    LocalizationManager* lm = Lm();
    const int n = info.minutes;
    const engine::SystemLanguage lang = lm ? lm->CurrentLoadedLanguage() : engine::SystemLanguage::English;
    using L = engine::SystemLanguage;
    // Only these languages get a verb; for the others the text is given an empty string in its
    // place.
    const bool hasVerb = lang == L::English || lang == L::French || lang == L::German ||
                         lang == L::Portuguese || lang == L::Russian || lang == L::Spanish;
    auto local = [lm](const char* id) { return lm ? lm->GetLocalText(id) : std::string(id); };
    const std::string verb = hasVerb ? local(n > 1 ? "were" : "was") : std::string();
    // English uses one id for every count. For 5 minutes in French the plural id is taken, for 1
    // minute the plain one.
    const char* countId =
        n < 2 || lang == L::English ? "game_idle_derezizeva" : "game_idle_derezizeva_plural";
    RankingController* ranking = RankingController::Instance();
    const std::string rank = ranking ? ranking->LocalizedRankingName() : RankingController::LadderName(1);
    // Without a localization manager the ids themselves are shown, and this return must stay ahead
    // of the lookup through lm below. The language then counts as English, so 5 minutes give "5
    // game_idle_derezizeva" followed by the rank.
    if (!lm) return std::to_string(n) + " " + countId + " " + rank;
    const std::string count =
        LocalizationManager::GetPluralTextWithAmt(static_cast<float>(n), countId, false);
    return lm->GetLocalText("game_idle_derezizeva_text", {count, verb, rank});
}

void UIGameIdle::ReInitText() {
    if (localInfo)
        if (engine::Text* t = content.get()) t->setText(GetContentText(*localInfo));
    Relocalize(this);
}

void UIGameIdle::ShowExpIcon() {
    // The row's own cells, in reward order: the coin first, the experience second.
    UIItemCraftReq* row = uiItemCraftReq.get();
    // The experience cell is the second one, so a row with fewer than two cells is left alone.
    if (!row || row->slots.size() < 2) return;
    UIInventorySlot* cell = row->slots[1].get();
    engine::Image* image = cell ? cell->sprite.get() : nullptr;
    UIGameController* game = UI_GAME();
    if (image && game) game->ChangeSprite(image, UIGameController::MISC_EXP, CachedObjectTag::NONE);
}

void UIGameIdle::CollectReward() {
    // Granted once: a second press, or a press with nothing computed, gives nothing.
    if (!localInfo) return;
    // Copied before the reset, because the loop and the choice of the next screen still need the
    // info after the member is cleared.
    const GameIdleInfo info = *localInfo;
    localInfo.reset();
    MainController* main = MAIN_GAME();
    for (const ItemData::CraftReq& req : info.itemList) {
        switch (req.type) {
            case ItemData::CraftReq::Type::exp:
                if (PlayerController* knight = PlayerController::Instance())
                    knight->accEXP = engine::SatAdd(knight->accEXP, req.quantity);
                break;
            case ItemData::CraftReq::Type::item: {
                std::shared_ptr<ItemData> items = ITEM_DATA();
                ItemData::ItemPtr item = items ? items->GetItem(req.itemId) : nullptr;
                InventoryController* inventory = INVENTORY();
                // Leaves only the switch: an unknown item or a quantity of zero or less is passed
                // over and the next reward is still granted.
                if (!item || !inventory || req.quantity <= 0) break;
                inventory->Add(std::make_shared<ItemData::SimpleItem>(item->Simple(req.quantity)), false,
                               false);
                break;
            }
            case ItemData::CraftReq::Type::coin:
                if (main) main->AddCoin(req.quantity);
                break;
            default:
                break;
        }
    }
    GameIdle::Collected();
    // Saved after all grants and after GameIdle::Collected, so that their changes can be part of
    // what is written.
    if (main) main->SaveGame(true, false);
    PopupManager* popups = PopupManager::Instance();
    // In the village, gained experience leads to the result screen, and this popup is hidden
    // instead of returning to the previous one. The early return skips no time scale reset, since
    // that is for battles only.
    if (info.expGained > 0 && main && main->CurState() == MainController::State::VILLAGE) {
        if (UIResultController* result = UIResultController::Instance()) result->ShowResult();
        if (popups) popups->HidePopup();
        return;
    }
    if (popups) popups->OpenPreviousPopup(true, false);
    // Ends the stop made in SetupReward, so the battle runs on once the popup is gone.
    if (InBattle()) engine::Time::setTimeScale(1.0f);
}
