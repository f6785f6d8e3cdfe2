/*
 * Fills and runs the season result popup. The three Populate methods turn a server reply into
 * podium credits, reward cells and the player's rank, while OnEnable dresses the popup in the
 * colours and icons of the division in the save slot. PopulateReward also sets initLoad, which the
 * next OnEnable in the game state consumes to play the celebration once. A claim runs from
 * ClaimButtonClicked to OnCompleteGetReward, which waits briefly, closes the popup and only then
 * grants the items through GetRewards. Missing controllers, widgets or table entries are mostly
 * skipped quietly, so a partly wired popup still shows the rest.
 */
#include "game/divisions/UIDivisionReward.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/divisions/DivisionSprites.h"
#include "game/divisions/SeasonRewardText.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/items/InventoryController.h"
#include "game/items/UITreasureController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/quests/AchievementManager.h"
#include "game/town/VillageController.h"

namespace {
// Falls back to the id itself when there is no localization manager, so a label shows its key
// instead of staying blank.
std::string Local(std::string_view id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}

bool InGame() {
    InitController* init = InitController::Instance();
    return init && init->isGameState();
}

// Bounds-checked lookup into tables set up as data. The index is zero-based but the warning prints
// the division number, so index 2 is reported as division 3. The pointer goes straight into the
// vector and is valid only while that vector is not changed.
template <class T>
const T* At(const std::vector<T>& list, int index, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        engine::Log::Warningf("Season reward: no {} for division {}", what, index + 1);
        return nullptr;
    }
    return &list[static_cast<std::size_t>(index)];
}
}  // namespace

// The base call runs in any state; the rest needs the game state, since it reads the save slot and
// the controllers.
void UIDivisionReward::OnEnable() {
    Singleton::OnEnable();
    if (!InGame()) return;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Division ids start at 1 and the tables at 0: divisionID 3 reads entry 2. Without a slot the
    // index is -1, which At rejects with a warning, so the default look stays.
    const int i = slot ? slot->divisionID - 1 : -1;
    DivisionController* client = DivisionController::Instance();
    if (const std::string* nameId = client ? At(client->divisionNames, i, "name") : nullptr) {
        const std::string key = division_sprites::DivisionKey(i + 1);
        if (!key.empty()) {
            division_sprites::Show(divisionIcon.get(), division_sprites::Load("emblem_" + key));
            division_sprites::Show(divisionDonateIcon.get(), division_sprites::Load("icon_division_" + key));
        }
        if (engine::Text* t = divisionNameLabel.get()) t->setText(invariant::ToUpper(Local(*nameId)));
    }
    // Each image is paired with its own colour table, and each table is checked separately. One
    // that is too short leaves just its own image uncoloured.
    struct Pair {
        engine::Image* image;
        const std::vector<engine::Color>* table;
        const char* what;
    } pairs[] = {{rankBackgroundBar.get(), &divisionColorCodes, "background colour"},
                 {bar1.get(), &divisionBar1ColorCodes, "bar 1 colour"},
                 {bar2.get(), &divisionBar2ColorCodes, "bar 2 colour"}};
    for (const Pair& p : pairs)
        if (p.image)
            if (const engine::Color* c = At(*p.table, i, p.what)) p.image->setColor(*c);
    if (engine::Image* b = bar1.get()) b->setFillAmount(1.0f);
    if (engine::Image* b = bar2.get()) b->setFillAmount(1.0f);
    SortDivisionLogo();
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
    if (initLoad) {
        // Cleared before playing, so enabling the popup again without a new reward fill stays
        // quiet.
        initLoad = false;
        if (engine::Animator* banner = bannerAnimator.get()) banner->Play("flag_scale_animation");
        if (engine::ParticleSystem* fx = fireworksParticleSystem.get()) {
            fx->gameObject()->SetActive(true);
            fx->Play(true);
        }
        if (MainController* main = MAIN_GAME()) main->PlayAudio("ui_result_fireworks", true);
    }
}

// Empty references go into the list as null pointers, so OrderPodium is handed one entry per
// configured logo, in the configured order.
void UIDivisionReward::SortDivisionLogo() {
    std::vector<UIDivisionLogo*> logos;
    for (const auto& ref : divisionLogos) logos.push_back(ref.get());
    OrderPodium(logos);
}

UIDivisionLogo* UIDivisionReward::GetDivisionLogo(int divisionId) const {
    for (const auto& ref : divisionLogos)
        if (UIDivisionLogo* logo = ref.get(); logo && logo->divisionId == divisionId) return logo;
    return nullptr;
}

// Writes credits by division id, not by podium place: first_id 2 with first 500 puts 500 on the
// logo of division 2. An incomplete pair or an id without a logo skips that place and leaves the
// others. The logos are not reordered here; OnEnable does that.
void UIDivisionReward::PopulateDivision(const engine::JsonReply& data) {
    if (!data.isObject() || !data.Has("prev_division_credit")) return;
    const engine::JsonReply prev = data["prev_division_credit"];
    if (!prev.isObject() || !prev.Has("first_id")) return;
    ServerReplyReader values("Division previous season credits");
    static const char* kPairs[3][2] = {{"first_id", "first"}, {"second_id", "second"}, {"third_id", "third"}};
    for (const auto& pair : kPairs) {
        const std::optional<int> id = values.Int(prev, pair[0]);
        const std::optional<int> credit = values.Int(prev, pair[1]);
        if (!id || !credit) continue;  // logged once by the reader
        if (UIDivisionLogo* logo = GetDivisionLogo(*id)) logo->SetValue(*credit);
    }
}

void UIDivisionReward::PopulateReward(const engine::JsonReply& data) {
    if (data.isNull()) return;
    // The cells receive the address of this list, which is why it is a member and not a local. A
    // null reply returns earlier and keeps the previous rows.
    rows_.clear();
    for (const season_reward::Entry& e : season_reward::Parse(data.AsString())) {
        ItemData::CraftReq row;
        row.itemId = e.id;
        row.type = ItemData::CraftReq::Type::item;
        row.quantity = e.quantity;
        rows_.push_back(row);
    }
    if (UIItemCraftReq* cells = itemCraftReq.get()) cells->Setup(&rows_, false, CachedObjectTag::NONE);
    if (engine::Button* b = claimButton.get()) b->setInteractable(true);
    // Arms the banner, fireworks and sound for the next OnEnable.
    initLoad = true;
}

void UIDivisionReward::PopulatePlayerInfo(const engine::JsonReply& data) {
    if (!data.isObject()) return;
    if (engine::Text* t = creditLabel.get())
        t->setText(data.Has("prev_total_credit") ? data["prev_total_credit"].AsString("0") : "0");
    ServerReplyReader values("Division season result");
    const std::optional<int> season = values.Int(data, "season");
    if (data.Has("prev_leaderboard_rank"))
        if (const std::optional<int> r = values.Int(data, "prev_leaderboard_rank")) {
            // A rank of 0 or less means unranked: it gets its own text and never reaches the
            // achievement count.
            if (*r <= 0) {
                if (engine::Text* t = rankingLabel.get()) t->setText(Local("division_unrank_title"));
            } else {
                if (engine::Text* t = rankingLabel.get())
                    t->setText(invariant::ToUpper(Local("division_rank")) + " " + std::to_string(*r));
                // A missing season is passed on as -1, which CountRank refuses for a group that
                // adds up but ignores for one that keeps an extreme.
                CountRank(*r, season.value_or(-1));
            }
        }
    if (engine::Text* t = seasonLabel.get()) {
        std::string text = invariant::ToUpper(Local("division_season_title"));
        // The label shows the season before the one in the reply: 8 is shown as 7. Widening before
        // the subtraction keeps the lowest int from overflowing.
        if (season) text += " " + std::to_string(static_cast<long long>(*season) - 1);
        t->setText(text);
    }
}

// The season here is the reply's own number, not the reduced one on the label. An empty group, or
// one whose first model is null, is treated as adding up and so gets the once-per-season guard.
void UIDivisionReward::CountRank(int rank, int season) {
    AchievementManager* achievements = AchievementManager::Instance();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!achievements || !slot) return;
    const auto models = achievements->GetAchievementModelByGroup("division");
    // A group that keeps the best (or least) value gains nothing from a repeat; one that adds up
    // would count the same rank at every visit, so it counts once per season.
    const bool keepsExtreme = !models.empty() && models.front() &&
                              (models.front()->type == AchievementType::AlwaysTakeHighest ||
                               models.front()->type == AchievementType::AlwaysTakeLowest);
    if (!keepsExtreme) {
        if (season < 0) {
            engine::Log::Warning("Season reward: no season in the reply; the rank is not counted");
            return;
        }
        // With season 8 and rank 3, the first call stores 8 and adds 3, and a second call for
        // season 8 stops here. Only the latest counted season is remembered, so the test is for
        // equality.
        if (slot->divisionRankSeason == season) return;
        slot->divisionRankSeason = season;
    }
    achievements->AddAchievementCountByGroup("division", static_cast<float>(rank));
}

void UIDivisionReward::ClaimButtonClicked() {
    DivisionController* client = DivisionController::Instance();
    if (!client) return;
    // Disabled before the request goes out, so a second tap cannot start another claim while this
    // one is pending. A refusal or a new reward fill enables it again.
    if (engine::Button* b = claimButton.get()) b->setInteractable(false);
    claim_ = client->GetReward({engine::Ref<engine::Object>(this),
                                [this](ServerResult r) { OnCompleteGetReward(std::move(r)); },
                                [this](std::string text) { OnErrorGetInfo(std::move(text)); }});
}

void UIDivisionReward::OnCompleteGetReward(ServerResult result) {
    const engine::JsonReply& body = result.result;
    // Zero or a negative value is a refusal. The message is shown and the button enabled at once,
    // while a close_popup action closes the popup 0.2 seconds later.
    if (result.success <= 0) {
        const engine::JsonReply action = body["action"];
        if (!action.isNull() && action.AsString() == "close_popup")
            engine::Tweens::DelayedCall(
                this, 0.2f, [this] { CloseButtonClicked(); }, true);
        if (DivisionController* client = DivisionController::Instance()) client->ShowRefusal(result);
        if (body.Has("error")) engine::Log::Infof("Season reward refused: {}", body["error"].AsString());
        if (engine::Button* b = claimButton.get()) b->setInteractable(true);
        return;
    }
    if (!body.Has("list")) return;
    // Copied into a string because the delayed call runs after result, and the body reference into
    // it, are gone.
    const std::string list = body["list"].AsString();
    engine::Tweens::DelayedCall(
        this, 0.3f,
        [this, list] {
            // The popup closes first, so the chest is enabled after the return to the previous
            // popup.
            CloseButtonClicked();
            GetRewards(list);
        },
        true);
}

void UIDivisionReward::OnErrorGetInfo(std::string text) {
    if (Global::showLog) engine::Log::Infof("on error division: {}", text);
    if (DivisionController* client = DivisionController::Instance()) client->ShowErrorMessage(text, "");
}

// Entries are resolved against the catalogue before anything is granted. Ids it does not know are
// dropped, and if none remain neither the inventory nor the chest is touched.
void UIDivisionReward::GetRewards(const std::string& rewardText) {
    if (Global::showLog) engine::Log::Infof("reward list: {}", rewardText);
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    std::vector<ItemData::SimpleItem> stacks;
    for (const season_reward::Entry& e : season_reward::Parse(rewardText)) {
        ItemData::ItemPtr item = catalogue ? catalogue->GetItemAll(e.id) : nullptr;
        if (item) stacks.push_back(item->Simple(e.quantity));
    }
    if (stacks.empty()) return;
    if (InventoryController* inventory = INVENTORY())
        for (const ItemData::SimpleItem& s : stacks)
            inventory->Add(std::make_shared<ItemData::SimpleItem>(s), false, false);
    if (UITreasureController* reveal = UITreasureController::Instance()) {
        reveal->SetBoxVisual("C", true);
        reveal->SetItems(stacks);
        // Enabled last, once the box and its items are set.
        reveal->setEnabled(true);
    }
}

void UIDivisionReward::RewardListButtonClicked() {
    PopupManager* popups = POPUP_MANAGER();
    if (!popups) return;
    try {
        popups->OpenPopup("Division Reward List");
    } catch (const PopupNotFoundException& e) {
        engine::Log::Warningf("Season reward: {}", e.what());
        // When the list popup does not exist, leaving here skips the OpenPreviousPopup call, so
        // the player stays on this popup.
        return;
    }
    popups->OpenPreviousPopup(true, false);
}

// Also called by the delayed steps of a claim, not just by the button, so the villagers resume
// talking on those paths too.
void UIDivisionReward::CloseButtonClicked() {
    if (PopupManager* popups = POPUP_MANAGER()) popups->OpenPreviousPopup(true, false);
    if (VillageController* town = VILLAGE()) town->MakeEverybodyTalkAgain();
}
