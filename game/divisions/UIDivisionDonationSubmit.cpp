// The donation itself: the held donate button, the submit request and what its reply changes.
#include <algorithm>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/divisions/UIDivisionDonation.h"
#include "game/frame/Global.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIPlayerName.h"
#include "game/services/NativeMessageController.h"

namespace {
// Without a localization manager the id itself is returned, so a dialog shows the raw key instead
// of an empty line.
std::string Local(std::string_view id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}

/// The counter's text as a number: separators dropped; 0 (logged) for anything else.
long long CounterValue(const std::string& text) {
    // The commas are those the label's own "N0" format puts in, so "1,234" reads back as 1234.
    std::string digits;
    for (char c : text)
        if (c != ',') digits += c;
    if (std::optional<int> v = ParseServerInt(digits)) return *v;
    // An empty counter also gives 0, but without a log line.
    if (!digits.empty())
        engine::Log::Warningf("Division donation: the credit counter \"{}\" is not a number", text);
    return 0;
}
}  // namespace

// The bounds are inclusive: times up to 2 wait 0.5 s, 3 and 4 wait 0.3 s, 5 to 9 wait 0.1 s, and
// 10 or more wait 0.03 s, so a long hold speeds up in steps.
float UIDivisionDonation::UpgradeDelay(int time) {
    if (time <= 2) return 0.5f;
    if (time <= 4) return 0.3f;
    if (time <= 9) return 0.1f;
    return 0.03f;
}

// Starts a hold. turnInDown is set only past this check, so a press refused here does not mark
// itself for the submit in TurnInButtonUp.
void UIDivisionDonation::TurnInButtonDown() {
    if (!UpgradeInteractable() || TierCount() == 0) return;
    turnInDown = true;
    multiplier = 1;
    setCurrentItemIndex(currentItemIndex);
    // The tier index is 1-based, so tier 1 is cell 0. An index of 0 would wrap to the largest
    // size_t and fail the bounds check below.
    const std::size_t k = static_cast<std::size_t>(currentItemIndex - 1);
    if (k < potionMats.size())
        if (UIDivisionDonationSlot* cell = potionMats[k].get()) cell->FakeUpdateThis(itemsAmount[k]);
    // A loop left from an earlier press is stopped first; two loops at once would raise the
    // multiplier twice as fast.
    StopRoutine(turnIn_);
    turnIn_ = StartRoutine(ContinueTurnIn());
}

// Runs while the button is held, until canUpgrade turns false or StopHold ends the routine. The
// wait comes before the raise, so a press released during the first wait still donates with
// multiplier 1.
engine::Routine UIDivisionDonation::ContinueTurnIn() {
    while (canUpgrade) {
        ++upgradeTime;
        co_await engine::WaitForSeconds(UpgradeDelay());
        CheckMultiplier();
    }
}

// Tries the next multiplier and takes it back when UpdateUpgradeBtn returns false, so the
// multiplier rests at the last accepted value. With 5 items per donation, a raise from 2 to 3
// previews 15 items gone; the product is made in 64 bits because two ints can exceed an int.
void UIDivisionDonation::CheckMultiplier() {
    ++multiplier;
    if (UpdateUpgradeBtn(true)) {
        const std::size_t k = static_cast<std::size_t>(currentItemIndex - 1);
        if (k < potionMats.size())
            if (UIDivisionDonationSlot* cell = potionMats[k].get())
                cell->FakeUpdateThis(static_cast<long long>(itemsAmount[k]) * multiplier);
    } else {
        --multiplier;
    }
    if (Global::showLog) engine::Log::Infof("ContinueTurnIn():: {}", multiplier);
}

// The handle is cleared as well, so a later stop does not act on a routine that has already ended.
void UIDivisionDonation::StopHold() {
    StopRoutine(turnIn_);
    turnIn_ = {};
}

// The order matters: the loop stops before the submit so the multiplier can no longer move, and
// the multiplier goes back to 1 only after OnBtn_Upgrade has handed it to the client.
void UIDivisionDonation::TurnInButtonUp() {
    upgradeTime = 0;
    canUpgrade = true;
    StopHold();
    if (turnInDown) OnBtn_Upgrade();
    turnInDown = false;
    multiplier = 1;
}

// Sends one donation of the selected tier. It gives up silently when there is no tier, no
// catalogue item, no stack with a positive count or no client; the button is still enabled on
// those paths because it is locked only after them.
void UIDivisionDonation::OnBtn_Upgrade() {
    if (TierCount() == 0) return;
    setCurrentItemIndex(currentItemIndex);
    const std::size_t k = static_cast<std::size_t>(currentItemIndex - 1);
    const int amount = itemsAmount[k];
    const std::string id = items[k];
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    ItemData::ItemPtr item = catalogue ? catalogue->GetItemAll(id) : nullptr;
    InventoryController* inventory = INVENTORY();
    InventoryController::StackPtr stack = item && inventory ? inventory->GetItem(item->id, false) : nullptr;
    if (!stack || stack->quantity <= 0) return;
    DivisionController* client = DivisionController::Instance();
    if (!client) return;
    // Locked until the reply, since TurnInButtonDown refuses a press while the button is not
    // interactable.
    SetUpgradeInteractable(false);
    if (Global::showLog) engine::Log::Infof("submitting: {} : {} : {}", id, amount, multiplier);
    // The item and tier are kept as they were sent, because the selection may change before the
    // reply arrives.
    sent_ = SentDonation{id, currentItemIndex};
    submitRequest_ = client->Submit(
        id, amount, multiplier, stack->quantity,
        {engine::Ref<engine::Object>(this), [this](ServerResult r) { OnCompleteSubmit(std::move(r)); },
         [this](std::string text) { OnErrorSubmit(std::move(text)); }});
}

void UIDivisionDonation::OnErrorSubmit(std::string text) {
    sent_.reset();
    OnErrorGetInfo(std::move(text));
    // The donation did not go through: the button and the cells show the real counts again.
    FillCells();
    UpdateUpgradeBtn(false);
}

void UIDivisionDonation::OnCompleteSubmit(ServerResult result) {
    // A refusal takes nothing from the inventory; only the pending record is dropped and the cells
    // are refilled.
    if (result.success <= 0) {
        sent_.reset();
        UpdateUpgradeBtn(true);
        FillCells();  // the refused donation's preview gives way to the real count
        if (DivisionController* client = DivisionController::Instance()) client->ShowRefusal(result);
        return;
    }
    // The record moves into a local before it is cleared, so the delayed step below works on this
    // donation even if another is sent meanwhile. With nothing pending, a default record is used,
    // and ApplySubmit takes no item for an empty id.
    const SentDonation sent = sent_.value_or(SentDonation{});
    sent_.reset();
    engine::JsonReply body = result.result;
    engine::Tweens::DelayedCall(this, 0.3f, [this, body, sent] { ApplySubmit(body, sent); });
}

// Applies an accepted reply in order: items out of the inventory, save, credits, podium, rank,
// then the name dialog. A reply without "a" only updates the button.
void UIDivisionDonation::ApplySubmit(const engine::JsonReply& result, const SentDonation& sent) {
    UpdateUpgradeBtn(true);
    if (!result.isObject() || !result.Has("a")) return;
    ServerReplyReader values("Division submit reply");
    const std::optional<int> a = values.Int(result, "a");
    if (!a) {
        engine::Log::Warning("Division donation: the reply's item count is unreadable; nothing is taken");
        return;
    }
    // The credits gained; a missing or unreadable value counts as 0, so the totals stay as they
    // are.
    const int c = values.Int(result, "c").value_or(0);
    // The donated item, never more than the player now holds; |INT_MIN| needs 64 bits.
    InventoryController* inventory = INVENTORY();
    if (inventory && !sent.itemId.empty()) {
        // Only the size of "a" counts, not its sign. For a reply of -5 with 3 items held, wanted
        // is 5 and take is min(5, 3) = 3; a negative held count is treated as 0 and takes nothing.
        const long long wanted = std::llabs(static_cast<long long>(*a));
        const long long held = HeldOf(sent.itemId);
        const long long take = std::min(wanted, std::max(0LL, held));
        if (take > 0) inventory->Use(sent.itemId, static_cast<int>(take));
    }
    // The save follows Use, so that it is made with the donated items already gone.
    if (MainController* main = MAIN_GAME()) main->SaveGame(false, false);
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (UIDivisionLogo* logo = GetDivisionLogo(slot ? slot->divisionID : -1)) logo->AddValue(c);
    if (engine::Text* counter = percentageLabel.get()) {
        // The running total is read back from the label itself. With "1,200" shown and c = 50 the
        // label counts from 1200 to 1250.
        const long long start = CounterValue(counter->text());
        const long long end = start + c;
        engine::Ref<engine::Text> shown(counter);
        // The tween works in floats, which cannot hold every whole number above 16,777,216, so the
        // completion step writes the exact 64-bit total. The label is held through a Ref and
        // checked on each step, as it may be gone before the count ends.
        engine::Tweens::Value(this, static_cast<float>(start), static_cast<float>(end), 0.2f,
                              [shown](float v) {
                                  if (engine::Text* t = shown.get())
                                      t->setText(invariant::FormatNumber(std::floor(v), "N0", false));
                              })
            .OnComplete(this, [shown, end] {
                if (engine::Text* t = shown.get())
                    t->setText(invariant::FormatNumber(static_cast<double>(end), "N0", false));
            });
    }
    // Sorted after AddValue, which changes the logo's value at once, so the podium order already
    // includes this donation.
    SortDivisionLogo(false);
    // A value missing from the reply keeps the one now shown.
    const int rank = values.Int(result, "r").value_or(currentRank);
    const int exp = values.Int(result, "cre").value_or(currentRankExp);
    const bool changed = rank != currentRank;
    // The experience needed is read from "nne" when the rank has just changed and from "ne"
    // otherwise.
    const int needed = values.Int(result, changed ? "nne" : "ne").value_or(neededRankExp);
    if (const std::optional<int> ranking = values.Int(result, "world_ranking")) worldRanking = *ranking;
    UpdateRankingLabel();
    if (!changed)
        if (MainController* main = MAIN_GAME()) main->PlayAudio("ui_alchemist_infuse_normal", true);
    (void)sent.tier;
    SetupUI(changed, rank, exp, needed);
    const std::string invalid = result.Has("invalid") ? result["invalid"].AsString() : "";
    // The dialog comes up only when the save does not yet carry the flag. Setting it first keeps
    // later replies with the same answer from asking again.
    if ((invalid == "True" || invalid == "true") && slot && !slot->divisionInvalid) {
        slot->divisionInvalid = true;
        if (NativeMessageController* messages = NativeMessageController::Instance()) {
            NativeMessageInfo info;
            info.type = UINativeMessage::NativeMessageType::DIALOG;
            info.title = Local("Invalid Name");
            info.description = Local("division_change_name_confirmation");
            info.labels = {Local("division_change_name_yes"), Local("division_change_name_no")};
            // The dialog can outlast this screen, so its callback holds a Ref and does nothing
            // once the screen is gone.
            engine::Ref<UIDivisionDonation> self(this);
            info.yesCallback = [self] {
                if (UIDivisionDonation* s = self.get()) s->ConfirmChangeYesName();
            };
            messages->Show(std::move(info));
        }
    }
}

void UIDivisionDonation::ConfirmChangeYesName() {
    PopupManager* popups = POPUP_MANAGER();
    if (!popups) return;
    engine::GameObject* go = nullptr;
    try {
        // An unknown popup name throws; the early return then leaves this screen open instead of
        // hiding it with nothing in its place.
        go = popups->OpenPopup("Player Name");
    } catch (const PopupNotFoundException& e) {
        engine::Log::Warningf("Division donation: {}", e.what());
        return;
    }
    // The entry is looked for in the opened popup first, inactive children included, and then
    // through its singleton.
    UIPlayerName* entry = go ? go->GetComponentInChildren<UIPlayerName>(true) : nullptr;
    if (!entry) entry = UIPlayerName::Instance();
    if (entry) entry->Setup(UIPlayerName::KeyInType::DIVISION);
    popups->HidePopup(gameObject());
}
