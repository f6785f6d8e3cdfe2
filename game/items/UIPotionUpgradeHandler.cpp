/*
 * Runs the alchemy screen as a whole: it takes the owned potions from the inventory, decides which
 * one is shown and prepares the surrounding HUD and sprite cache. InitPanel is the centre, called
 * with false when the screen opens and with true after UIPotionSelect has equipped another potion.
 * The upgrade panel reads its potion back through activePotion, so the list and the index must be
 * set before that panel builds itself. What InitPanel turns off or tags, OnDisable undoes.
 */
#include "game/items/UIPotionUpgradeHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/SystemInfo.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/frame/helpers/Helper.h"
#include "game/items/InventoryController.h"
#include "game/items/UIPotionSelect.h"
#include "game/items/UIPotionUpgrade.h"
#include "game/town/UIIndicatorController.h"
#include "game/town/UIVillageController.h"

void UIPotionUpgradeHandler::TakePotions() {
    // Set even when there is no inventory, so potionList does not ask again on each call; the next
    // InitPanel takes the list anew.
    potionsTaken_ = true;
    potionList_.clear();
    if (InventoryController* inventory = INVENTORY()) potionList_ = inventory->GetArmours("Potion");
}

const std::vector<std::shared_ptr<ItemData::SimpleItem>>& UIPotionUpgradeHandler::potionList() {
    if (!potionsTaken_) TakePotions();
    return potionList_;
}

// Covers the empty list as well: index 0 is then already outside it and the result is null.
std::shared_ptr<ItemData::SimpleItem> UIPotionUpgradeHandler::activePotion() {
    const auto& list = potionList();
    if (activePotionIndex < 0 || static_cast<std::size_t>(activePotionIndex) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(activePotionIndex)];
}

// Only ever switches objects on. Moving to another state leaves the earlier one active, and Closed
// merely stores the value.
void UIPotionUpgradeHandler::setCurState(State s) {
    curState_ = s;
    if (s == State::Upgrade)
        if (UIPotionUpgrade* panel = POTION_UPGRADE.get()) panel->gameObject()->SetActive(true);
    if (s == State::Select)
        if (UIPotionSelect* select = POTION_SELECT.get()) select->gameObject()->SetActive(true);
}

void UIPotionUpgradeHandler::InitPanel(bool fromPotionSelected) {
    // The upgrade panel loads its sprites under this tag; OnDisable removes it.
    if (auto* cache = Quillora::Resources::Instance()) cache->AddTag(CachedObjectTag::ALCHEMIST);
    if (UIIndicatorController* bubbles = UIIndicatorController::Instance())
        bubbles->RemoveIndicator("Alchemy Indicator");
    if (!fromPotionSelected)
        if (UIPotionSelect* select = POTION_SELECT.get()) select->ShowPopup(false, false);
    if (UIVillageController* hud = UIVillageController::Instance()) hud->EnableBtns(false);
    // Taken again even if already cached, because the owned potions may have changed since.
    TakePotions();
    // Position 0 stays if none of the owned potions is equipped. Otherwise the first equipped one
    // wins: with the third potion worn the index becomes 2.
    activePotionIndex = 0;
    if (InventoryController* inventory = INVENTORY())
        for (std::size_t i = 0; i < potionList_.size(); ++i)
            if (potionList_[i] && inventory->IsEquippedID(potionList_[i]->id)) {
                activePotionIndex = static_cast<int>(i);
                break;
            }
    if (!potionList_.empty())
        activePotionIndex = Helper::LoopClamp(activePotionIndex, 0, static_cast<int>(potionList_.size()) - 1);
    // On opening the panel starts its own routine when it is enabled; a new choice restarts it.
    if (UIPotionUpgrade* panel = POTION_UPGRADE.get();
        fromPotionSelected && panel && panel->gameObject()->activeInHierarchy())
        panel->StartRoutine(panel->InitPanel());
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

void UIPotionUpgradeHandler::ChangeLocalizedSprites() {
    engine::Image* image = luckyMaterial.get();
    if (!image) return;
    LocalizationManager* lm = LocalizationManager::Instance();
    // Without a localization manager the language counts as English, which has no case below and
    // so uses luckyNormalPath, as any other unlisted language does.
    const auto language = lm ? lm->CurrentLoadedLanguage() : engine::SystemLanguage::English;
    const std::string* path = &luckyNormalPath;
    switch (language) {
        case engine::SystemLanguage::French:
            path = &luckyFrenchPath;
            break;
        case engine::SystemLanguage::German:
            path = &luckyGermanPath;
            break;
        case engine::SystemLanguage::Portuguese:
            path = &luckyPortugesePath;
            break;
        case engine::SystemLanguage::Russian:
            path = &luckyRussianPath;
            break;
        case engine::SystemLanguage::Spanish:
            path = &luckySpanishPath;
            break;
        case engine::SystemLanguage::ChineseSimplified:
            path = &luckyChineseSimplifiedPath;
            break;
        default:
            break;
    }
    // An empty path or a failed load leaves the present sprite in place.
    if (path->empty()) return;
    // Loaded with NONE, so this picture is not tied to the ALCHEMIST tag that is dropped on
    // closing.
    if (auto tex = Quillora::Resources::Load<engine::TextureAsset>(*path, CachedObjectTag::NONE))
        image->setSpriteKey(tex->key());
}

void UIPotionUpgradeHandler::OnEnable() {
    Singleton::OnEnable();
    InitController* init = INIT();
    // Outside the game state nothing is prepared, so the HUD buttons and the cache tag stay
    // untouched.
    if (!init || !init->isGameState()) return;
    ChangeLocalizedSprites();
    InitPanel(false);
}

void UIPotionUpgradeHandler::OnDisable() {
    if (UIVillageController* hud = UIVillageController::Instance()) hud->EnableBtns(true);
    MainController* main = MAIN_GAME();
    // The tag is kept while the main controller is absent or has not finished its own
    // initialisation.
    if (main && main->InitCompleted())
        if (auto* cache = Quillora::Resources::Instance()) cache->RemoveTag(CachedObjectTag::ALCHEMIST);
}
