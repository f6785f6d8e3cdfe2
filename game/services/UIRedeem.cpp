/*
 * Turns the typed text into a local support action or a form post to a web host, then reads and
 * applies the reply. SubmitButtonClicked picks the branch. GetCode and GetRefund share one request
 * slot and block the box; the answer comes back through OnCodeReply, OnRefundReply or
 * OnTransportFailure, each of which unblocks first. An accepted promo reply passes through Grant
 * before the popup closes and the game is saved, and outcomes reach the player through
 * ShowMessage.
 */
#include "game/services/UIRedeem.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/net/Url.h"
#include "game/frame/CachedObject.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/items/BundleController.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/PlayerProfile.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/ButtonEventExtensionTrigger.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIPlayerName.h"
#include "game/presentation/UISettingsController.h"
#include "game/services/AdManager.h"
#include "game/services/NativeMessageController.h"
#include "game/services/UserReporting.h"

namespace {
// The number tells where reading a reply stopped: 1002 when the text is no JSON object, 1003 when
// it holds no "result" object, 1004 when it was refused and "error" is neither text nor a number.
constexpr const char* kError1002 =
    "Error 1002.\nUnexpected error occurred.\nPlease contact developer for further instructions.";
constexpr const char* kError1003 =
    "Error 1003.\nUnexpected error occurred.\nPlease contact developer for further instructions.";
constexpr const char* kError1004 =
    "Error 1004.\nUnexpected error occurred.\nPlease contact developer for further instructions.";
// Compared whole with the lowercased input, so entries must be in lower case. The match is exact,
// which is why the forms with a full stop are listed separately.
constexpr const char* kSupportWords[] = {"sos",     "sos.",     "missing",   "missing.",   "refund",
                                         "refund.", "quillora", "quillora.", "satchelier", "satchelier."};

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, and bytes above 127 are negative where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Narrows the view from both ends and copies once at the end; text made only of blanks gives an
// empty string.
std::string Trimmed(std::string_view text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return std::string(text);
}

// Writes exactly count fields, whatever the list's length: {5, 9} with count 4 gives "5,9,0,0",
// and entries past count are left out.
std::string Joined(const std::vector<std::int32_t>& values, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) out += ',';
        out += std::to_string(i < values.size() ? values[i] : 0);
    }
    return out;
}

/// "result" when it is an object; a null value otherwise (read as missing).
engine::JsonReply ResultOf(const engine::JsonReply& reply) {
    engine::JsonReply result = reply["result"];
    return result.isObject() ? result : engine::JsonReply();
}

/// "success" reads as the integer 1; anything else (no integer included) is a refusal.
bool Accepted(const engine::JsonReply& reply) {
    const engine::JsonReply success = reply["success"];
    // Text is accepted as well as a number, so both "1" and 1 pass. A number stored as a fraction,
    // such as 1.0, is turned away before its text form is read.
    if (!success.isString() && !success.isNumber()) return false;
    if (success.isNumber() && !success.raw()->is_number_integer()) return false;
    return UIRedeem::ParseAmount(success.AsString()) == 1;
}

/// The error text of a refusal, or the fallback.
std::string ErrorText(const engine::JsonReply& result, const char* fallback) {
    const engine::JsonReply error = result["error"];
    if (error.isString() || error.isNumber()) return error.AsString();
    return fallback;
}
}  // namespace

std::optional<int> UIRedeem::ParseAmount(std::string_view text) {
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars takes a minus sign but no plus, so a leading "+" is stepped over by hand.
    if (first != last && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // The whole text has to be used up: "12x" stops at the x and "99999999999" is out of range for
    // int, so both give nothing, as does empty text.
    if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
    return value;
}

std::vector<UIRedeem::ItemGrant> UIRedeem::ParseItemList(std::string_view value) {
    std::vector<ItemGrant> out;
    std::size_t start = 0;
    // A comma at the very end leaves start equal to the size, which allows one more pass over an
    // empty entry that is then skipped. After the last entry start becomes size + 1 and the loop
    // ends. For "ITEM-3[5],ITEM-7", 16 characters long, start runs 0, 10, 17 and the result is
    // ITEM-3 with 5 and ITEM-7 with the default 1.
    while (start <= value.size()) {
        const std::size_t comma = value.find(',', start);
        const std::string_view entry =
            value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        start = comma == std::string_view::npos ? value.size() + 1 : comma + 1;
        if (entry.empty()) continue;
        ItemGrant grant;
        // Either bracket ends the id and the next bracket of either kind ends the quantity; text
        // after that is ignored. "ITEM-3[5" therefore still reads as 5, while "ITEM-3[]" has an
        // empty quantity and is skipped.
        const std::size_t open = entry.find_first_of("[]");
        grant.id = std::string(entry.substr(0, open));
        if (open != std::string_view::npos) {
            const std::string_view rest = entry.substr(open + 1);
            const std::string_view quantity = rest.substr(0, rest.find_first_of("[]"));
            const std::optional<int> amount = ParseAmount(quantity);
            if (!amount || *amount < 1 || *amount > kMaxGrant) {
                engine::Log::Warning(
                    "Redeem: an item entry's quantity is no whole number in 1..1000000; skipped");
                continue;
            }
            grant.quantity = *amount;
        }
        out.push_back(std::move(grant));
    }
    return out;
}

// ---------------------------------------------------------------- the box

void UIRedeem::OnEnable() {
    // Each opening starts with an empty field. ValueChanged is then called directly, so the
    // confirm button is set without relying on a change event; with no field bound it gets empty
    // text and disables the button.
    if (engine::InputField* field = inputText.get()) field->setText("");
    ValueChanged(inputText ? inputText->text() : std::string());
}

void UIRedeem::ValueChanged(const std::string& text) {
    engine::Button* button = confirmButton.get();
    if (!button) return;
    // The button itself first: on the box's first opening its trigger has not woken yet.
    button->setInteractable(!text.empty());
    if (auto* trigger = button->GetComponent<ButtonEventExtensionTrigger>())
        trigger->setInteractable(!text.empty());
}

void UIRedeem::SubmitButtonClicked() {
    // The typed text keeps its case for the server, while the lowercased copy serves for matching
    // only. Nothing is trimmed, so "rename" followed by a space is sent as a code.
    const std::string typed = inputText ? inputText->text() : std::string();
    const std::string word = Lower(typed);
    if (word == "rename") {
        RenameCharacter();
        return;
    }
    for (const char* support : kSupportWords) {
        if (word == support) {
            GetRefund();
            return;
        }
    }
    if (word == "quorbe") {
        if (::UserReporting::UserReporting* reports = ::UserReporting::UserReporting::Instance())
            reports->PrepareUserReporting();
        else
            engine::Log::Warning("Redeem: no bug-report form in the scene");
        return;
    }
    if (word == "tickoven") {
        // A development word: on a player's device it does nothing and is not sent.
        if (engine::Settings::Get().GetBool("developer.enabled", false)) {
            ResetTime();
            ShowResetTimePopup();
        }
        return;
    }
    GetCode(typed);
}

std::string UIRedeem::PromoUrl() const {
    // A fileLink that is set wins over the settings; claimLink is joined on in both cases.
    std::string base = fileLink;
    if (base.empty()) {
        const auto& settings = engine::Settings::Get();
        base =
            engine::net::JoinUrl(settings.GetString("webApi.productHost", "https://www.satchelier.invalid/"),
                                 settings.GetString("webApi.promoPath", "/staging/code/"));
    }
    return engine::net::JoinUrl(base, claimLink);
}

std::string UIRedeem::SupportUrl() {
    const auto& settings = engine::Settings::Get();
    std::string host = settings.GetString("webApi.host", "https://api.satchelier.invalid/");
    const std::string path =
        settings.GetString("webApi.supportPath", "//quillora/live/satchelier/getrefund.php");
    // The host ends in "/" and the path starts with "//": the server sees the doubled slash.
    if (!host.empty() && host.back() == '/' && !path.empty() && path.front() == '/') host.pop_back();
    // A slash is dropped only when both sides bring one: "a/" with "//b" gives "a//b", and with
    // "/b" gives "a/b". When neither has one, none is added.
    return host + path;
}

// Does nothing without a settings controller, and so does Unblock; a second send is then still
// stopped by the pending check on request_.
void UIRedeem::Block() {
    if (UISettingsController* settings = UISettingsController::Instance()) settings->BlockRedeemPopup();
}

void UIRedeem::Unblock() {
    if (UISettingsController* settings = UISettingsController::Instance()) settings->UnblockRedeemPopup();
}

// Without a localization manager the id itself is returned, so the player still sees some text.
std::string UIRedeem::Localized(const char* id) {
    LocalizationManager* lm = Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}

void UIRedeem::ShowMessage(const std::string& title, const std::string& text) {
    NativeMessageController* messages = NativeMessageController::Instance();
    if (!messages) {
        engine::Log::Warning("Redeem: no message panel to show the result");
        return;
    }
    // Type, texts and one label are filled in here, and the callbacks stay at the record's
    // defaults. The record is moved into the controller, so it must not be read after the Show
    // call.
    NativeMessageInfo info;
    info.type = UINativeMessage::NativeMessageType::MESSAGE;
    info.title = title;
    info.description = text;
    info.labels = {Localized("btn_ok")};
    messages->Show(std::move(info));
}

void UIRedeem::OnTransportFailure(const engine::net::HttpError& error) {
    Unblock();
    engine::Log::Warningf("Redeem: the request failed ({}): {}", engine::net::ToString(error.kind),
                          error.message);
    // With status 200 the server did answer, so the error's own message is shown. In other cases
    // the player gets a general text and the detail goes to the log.
    ShowMessage("Error", error.status == 200 ? error.message : std::string("There's an error"));
}

// ---------------------------------------------------------------- promo codes

void UIRedeem::GetCode(const std::string& code) {
    // A click while a request is running is ignored, whether that request is a code or a support
    // request, since both use request_.
    if (request_.pending()) return;
    // Without a save slot the code is still sent, with an empty id.
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Blocking comes before the post, so the Unblock in whichever callback runs always follows it.
    Block();
    // The callbacks hold a Ref instead of the raw this pointer and check it when they run, because
    // the box may be gone by the time the reply arrives.
    engine::Ref<UIRedeem> self(this);
    request_ = engine::net::Request::Post(PromoUrl(),
                                          {{"id", slot ? slot->playerID : std::string()}, {"code", code}})
                   .Timeout(kTimeoutSeconds)
                   .MaxReplyBytes(kMaxReplyBytes)
                   .Subscribe(
                       engine::Ref<engine::Object>(gameObject()),
                       [self](const engine::net::HttpResponse& reply) {
                           if (UIRedeem* box = self.get()) box->OnCodeReply(reply.text);
                       },
                       [self](const engine::net::HttpError& error) {
                           if (UIRedeem* box = self.get()) box->OnTransportFailure(error);
                       });
}

void UIRedeem::OnCodeReply(const std::string& text) {
    // Comes before the early returns below, so an unreadable or refused reply cannot leave the box
    // blocked.
    Unblock();
    const engine::JsonReply reply = engine::JsonReply::Parse(text);
    if (!reply.isObject()) {
        ShowMessage(Localized("redeem_failed_title"), kError1002);
        return;
    }
    const engine::JsonReply result = ResultOf(reply);
    if (result.isNull()) {
        ShowMessage(Localized("redeem_failed_title"), kError1003);
        return;
    }
    // "success" is read from the top level but the error text from inside "result". A refusal
    // without a result object has therefore already ended above with error 1003.
    if (!Accepted(reply)) {
        ShowMessage(Localized("redeem_failed_title"), ErrorText(result, kError1004));
        return;
    }
    // The grant comes first and the save last, so the saved game includes what was just added.
    Grant(result);
    if (UISettingsController* settings = UISettingsController::Instance()) settings->ShowInnerPopup(false);
    ShowMessage(Localized("redeem_successful_title"), Localized("redeem_successful_desc"));
    if (MainController* main = MAIN_GAME()) main->SaveGame(true, false);
}

// The type decides how the value is read: "gem" and "coin" take one amount, "item" takes a list or
// the timer-reset word, and any other type does nothing. Types are matched exactly, case included.
void UIRedeem::Grant(const engine::JsonReply& result) {
    const engine::JsonReply typeValue = result["type"];
    const engine::JsonReply value = result["value"];
    if (!typeValue.isString() || (!value.isString() && !value.isNumber())) {
        engine::Log::Warning("Redeem: an accepted reply without a type or value grants nothing");
        return;
    }
    const std::string type = typeValue.AsString();
    // Brings both forms of the value to text, so 50 and "50" are read alike from here on.
    const std::string valueText = value.AsString();
    MainController* main = MAIN_GAME();
    if (type == "gem" || type == "coin") {
        // Unreadable text becomes 0 and fails the same range check as a real 0 or a negative
        // amount.
        const int amount = ParseAmount(valueText).value_or(0);
        if (amount < 1 || amount > kMaxGrant) {
            engine::Log::Warning("Redeem: a " + type + " amount outside 1..1000000 is not granted");
            return;
        }
        if (!main) return;
        if (type == "gem")
            main->AddGem(amount, "");
        else
            main->AddCoin(amount);
        return;
    }
    if (type != "item") return;
    // Has to come before the list is parsed, or the word would be looked up as an item id. Case
    // and surrounding blanks do not matter here, unlike in the item entries.
    if (Lower(Trimmed(valueText)) == "resettime") {
        ResetTime();
        ShowResetTimePopup();
        return;
    }
    InitController* init = InitController::Instance();
    // Holding the shared pointer keeps this catalogue alive for the whole loop, even if the
    // controller replaces its own meanwhile.
    const std::shared_ptr<ItemData> catalogue = init ? init->curItemData() : nullptr;
    InventoryController* inventory = InventoryController::Instance();
    if (!catalogue || !inventory) {
        engine::Log::Warning("Redeem: no item catalogue or inventory to grant items into");
        return;
    }
    for (const ItemGrant& grant : ParseItemList(valueText)) {
        const ItemData::ItemPtr item = catalogue->GetItemAll(grant.id);
        // An id the catalogue does not know is passed over without a log line, and the remaining
        // entries are still granted.
        if (!item) continue;
        // The quantity is set on a newly made stack, so the catalogue's own item keeps its values.
        auto stack = std::make_shared<ItemData::SimpleItem>(item->Simple(false));
        stack->quantity = grant.quantity;
        inventory->Add(stack, false, true);
    }
}

// ---------------------------------------------------------------- support requests

void UIRedeem::GetRefund() {
    if (request_.pending()) return;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Stands in when no slot is loaded, so the form keeps the same fields with default values. The
    // reference s points either here or into the slot, so both locals must outlive the building of
    // the form.
    const SaveSlot empty;
    const SaveSlot& s = slot ? *slot : empty;
    // The numbers and lists are turned into text now, so the request carries the save as it was at
    // the click. The purchase list always has 8 fields and the ring list 4, with 0 for entries the
    // save lacks.
    engine::net::FormFields form{
        {"pid", s.playerID},
        {"pn", s.playerProfile ? s.playerProfile->name : std::string()},
        {"dpid", std::to_string(s.divisionPlayerID)},
        {"did", std::to_string(s.divisionID)},
        {"l", std::to_string(s.level)},
        {"r", std::to_string(s.rank)},
        {"tc", std::to_string(s.totalCoin)},
        {"tg", std::to_string(s.totalGem)},
        {"ph", Joined(s.purchaseHistory, 8)},
        {"rh", Joined(s.ringHistory, 4)},
        {"gh", s.GetGemUseHistory()},
    };
    Block();
    engine::Ref<UIRedeem> self(this);
    request_ = engine::net::Request::Post(SupportUrl(), std::move(form))
                   .Timeout(kTimeoutSeconds)
                   .MaxReplyBytes(kMaxReplyBytes)
                   .Subscribe(
                       engine::Ref<engine::Object>(gameObject()),
                       [self](const engine::net::HttpResponse& reply) {
                           if (UIRedeem* box = self.get()) box->OnRefundReply(reply.text);
                       },
                       [self](const engine::net::HttpError& error) {
                           if (UIRedeem* box = self.get()) box->OnTransportFailure(error);
                       });
}

// Makes the same checks in the same order as OnCodeReply, but grants and saves nothing; an
// accepted reply's "value" is simply shown to the player.
void UIRedeem::OnRefundReply(const std::string& text) {
    Unblock();
    engine::Log::Info("refund on complete: " + text);
    const engine::JsonReply reply = engine::JsonReply::Parse(text);
    if (!reply.isObject()) {
        ShowMessage("Code", kError1002);
        return;
    }
    const engine::JsonReply result = ResultOf(reply);
    if (result.isNull()) {
        ShowMessage("Code", kError1003);
        return;
    }
    if (!Accepted(reply)) {
        ShowMessage("Code", ErrorText(result, kError1004));
        return;
    }
    if (UISettingsController* settings = UISettingsController::Instance()) settings->ShowInnerPopup(false);
    ShowMessage("Code", result.GetString("value"));
}

// ---------------------------------------------------------------- support functions

void UIRedeem::RenameCharacter() {
    PopupManager* popups = POPUP_MANAGER();
    if (!popups) return;
    // A scene without this popup costs a log line and ends the rename; exceptions of other types
    // pass through to the caller.
    try {
        popups->OpenPopup("Player Name");
    } catch (const PopupNotFoundException& e) {
        engine::Log::Warningf("Redeem: {}", e.what());
        return;
    }
    if (UIPlayerName* entry = UIPlayerName::Instance()) {
        entry->Setup(UIPlayerName::KeyInType::REGISTRATION);
        // Set after Setup, so nothing Setup resets can undo it.
        entry->fromRedeem = true;
    }
    popups->HidePopup();
}

// Works on the loaded slot in three parts: ad counters are cleared, refresh and visit stamps are
// set to now, and the ad-skip offer is dated back. Both the developer word and an item grant lead
// here. Without a slot nothing is changed or saved.
void UIRedeem::ResetTime() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!slot) return;
    // Cleared in place, one entry per ad source at least, so no source reads past the end.
    const std::size_t sources = Quillora::Advertisement::kAdSourceCount;
    // Resizing only lengthens a short list; a longer one keeps its length. The fills below then
    // clear old and new entries alike.
    if (slot->adsTimer.size() < sources) slot->adsTimer.resize(sources);
    if (slot->adsThreshold.size() < sources) slot->adsThreshold.resize(sources, 0);
    if (slot->adsWatchCount.size() < sources) slot->adsWatchCount.resize(sources, 0);
    std::fill(slot->adsTimer.begin(), slot->adsTimer.end(), std::string());
    std::fill(slot->adsThreshold.begin(), slot->adsThreshold.end(), 0);
    std::fill(slot->adsWatchCount.begin(), slot->adsWatchCount.end(), 0);

    // One clock reading, in milliseconds and stored as decimal text, serves every stamp, so they
    // all agree and the offer's date is measured from the same moment.
    const std::int64_t nowMs = engine::Clock::UtcNowMs();
    const std::string now = std::to_string(nowMs);
    for (const auto& shop : slot->shopSaves)
        if (shop) shop->refreshedTimeUnix = now;
    for (const auto& offers : slot->deliveryQuestSaves)
        if (offers) offers->refreshedTimeUnix = now;
    for (const auto& board : slot->worldQuestSaves)
        if (board) board->refreshedTimeUnix = now;
    for (const auto& npc : slot->npcSaves) {
        if (!npc) continue;
        npc->lastReceivedUnix = now;
        npc->lastGiftReceivedUnix = now;
        npc->lastInteractedUnix = now;
        npc->lastFoodReceivedUnix = now;
        npc->lastGetReceivedUnix = now;
    }
    // Each missing piece is thrown to the single handler below, so a failure here skips just the
    // offer. The changes made above stay and are still saved.
    try {
        BundleController* bundles = BundleController::Instance();
        if (!bundles) throw std::runtime_error("no bundle controller");
        const BundleList* offer = bundles->GetBundleByID(SKIP_ADS_RING_ID);
        if (!offer || offer->bundleItems.empty())
            throw std::runtime_error("no offer \"alacrity_bundle\" with items");
        std::shared_ptr<BundleStatus> status = bundles->GetBundleStatusByID(SKIP_ADS_RING_ID);
        if (!status) throw std::runtime_error("no saved status of \"alacrity_bundle\"");
        // The threshold counts minutes, at 60,000 ms each. It is widened before the multiplication
        // because a 32-bit product would overflow above 35,791 minutes.
        const std::int64_t interval =
            static_cast<std::int64_t>(offer->bundleItems.front().resetThreshold) * 60000;
        // Dated back by one full interval, so the wait counts as already over: a threshold of 30
        // gives now minus 1,800,000 ms.
        status->timeUnix = std::to_string(nowMs - interval);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Error:") + e.what() +
                           ", please check the code in UIRedeem for further detail.");
    }
    // Saving comes last so that it covers all three parts; without a main controller the changes
    // stay in memory only.
    if (MainController* main = MAIN_GAME()) main->SaveGame(true, true);
}

void UIRedeem::ShowResetTimePopup() {
    ShowMessage("Reset Time", "Reset time successfully.");
}
