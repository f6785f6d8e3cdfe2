/*
 * Fills one delivery offer from its stage and passes clicks on to the board. UpdateThis asks the
 * save slot whether the offer is done, switches between button and label, and then sets the
 * pictures by rank and the icon by item. BoxClicked turns the box into its index on the board,
 * which handles the selection.
 */
#include "game/quests/UIDeliveryBox.h"

#include <cctype>

#include "engine/core/Log.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/UIGameController.h"
#include "game/quests/QuestSprites.h"
#include "game/quests/UIDeliverySelection.h"

namespace {
constexpr const char* kDeliveryRoute = "Delivery Quest";

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// An empty path skips the load, and either an empty path or a miss hides the image, so a reused
// box cannot show an earlier offer's picture.
void ShowPicture(engine::Image* image, const std::string& path) {
    if (!image) return;
    const bool shown = !path.empty() && quest_sprites::Apply(image, path, CachedObjectTag::DELIVERY);
    image->gameObject()->SetActive(shown);
}
}  // namespace

// A stage save under the delivery route counts as delivered simply by existing; its contents are
// not read. Without a save slot the offer counts as open.
bool UIDeliveryBox::IsCompleted(const GameData::Stage& stage) {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    return slot && slot->GetStageSave(kDeliveryRoute, stage.name, false) != nullptr;
}

std::string UIDeliveryBox::RankPicture(const std::vector<std::string>& list, int rank,
                                       std::string_view what) {
    // With three pictures, ranks 0 to 2 are valid; 3 or -1 returns an empty path, which
    // ShowPicture turns into a hidden image.
    if (rank < 0 || rank >= static_cast<int>(list.size())) {
        engine::Log::Warningf("Delivery box: rank {} has no {} picture", rank, what);
        return {};
    }
    return list[static_cast<std::size_t>(rank)];
}

void UIDeliveryBox::UpdateThis(const GameData::StagePtr& stage) {
    if (!stage) return;
    const bool completed = IsCompleted(*stage);
    LocalizationManager* lm = Lm();
    // The text key is the stage's specialID plus "_title"; without a localization manager the key
    // itself is shown in capitals.
    if (engine::Text* t = title.get())
        t->setText(Upper(lm ? lm->GetLocalText(stage->specialID + "_title") : stage->specialID + "_title"));
    if (engine::Button* view = viewButton.get()) {
        view->setInteractable(!completed);
        view->gameObject()->SetActive(!completed);
    }
    if (engine::Text* done = completedLabel.get()) done->gameObject()->SetActive(completed);
    const int rank = stage->delivery.rank;
    const bool chinese = ScHelper::IsChineseLanguage();
    // Only the rank word has a Chinese list; the scroll is the same for every language.
    ShowPicture(rankWord.get(), RankPicture(chinese ? chinaRankingWords : rankingWords, rank, "rank word"));
    ShowPicture(rankScroll.get(), RankPicture(rankingScrolls, rank, "rank scroll"));
    std::shared_ptr<ItemData> items = ITEM_DATA();
    ItemData::ItemPtr parcel = items ? items->GetItem(stage->delivery.itemID) : nullptr;
    if (parcel)
        if (UIGameController* ui = UIGameController::Instance())
            if (engine::Image* icon = subjectIcon.get())
                ui->ChangeSprite(icon, parcel->GetIconSprite(0), CachedObjectTag::DELIVERY);
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
}

// Boxes are matched by address, so the third entry calls OnBtn_Slot(2) and a box the board does
// not list does nothing.
void UIDeliveryBox::BoxClicked() {
    UIDeliverySelection* board = UIDeliverySelection::Instance();
    if (!board) return;
    // The position among the board's boxes: the template may share their parent.
    for (std::size_t i = 0; i < board->deliveryBoxes.size(); ++i)
        if (board->deliveryBoxes[i].get() == this) board->OnBtn_Slot(static_cast<int>(i));
}
