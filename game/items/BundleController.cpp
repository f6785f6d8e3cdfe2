/*
 * Runs the rotation of timed bundle offers and keeps what each one has left to use. Definitions in
 * defaultSettings and saved states in statusWrapper are joined by bundle ID, and one ID at most is
 * marked as running. Load reads the states from the save slot and InitStatus completes them, which
 * has to come before the rotation, as definitions without a status are passed over. On town entry
 * CheckBundle ends or starts an offer, then ResetBundleValue refills purchased ones. Status
 * lookups give a detached empty status when nothing matches, so callers test its bundleID; writes
 * to it are lost.
 */
#include "game/items/BundleController.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "game/frame/CachedObject.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/RingHistory.h"
#include "game/playerdata/SaveSlot.h"

namespace {

constexpr std::int64_t kMinuteMs = 60000;

std::string NowText() {
    return std::to_string(engine::Clock::UtcNowMs());
}

/// The stamp as Unix milliseconds; nullopt for "" and, with one log line, for a text that is not
/// a whole number.
std::optional<std::int64_t> ReadStamp(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end) {
        engine::Log::Warningf("Bundle offers: the time stamp \"{}\" is not a number; counted as empty", text);
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Starting or resuming an offer also restarts the gap to the next check. Clearing leaves
// lastCheckedUnix as it was, so the gap does not run from the end of an offer.
void BundleStatusWrapper::SetActivatedBundleID(std::string id) {
    if (!id.empty()) lastCheckedUnix = NowText();
    activatedBundleID = std::move(id);
}

// Minutes left until the stamp plus the given minutes, negative once that has passed: a stamp ten
// minutes old with 30 gives 20. An empty or unreadable stamp gives -1 and so counts as run out.
// The subtraction is done in whole milliseconds, as a float could not hold such large stamps
// exactly.
float BundleController::GetTimeDifference(std::string_view time, int minutes) {
    std::optional<std::int64_t> stamp = ReadStamp(time);
    if (!stamp) return -1.0f;
    const std::int64_t end = *stamp + static_cast<std::int64_t>(minutes) * kMinuteMs;
    return static_cast<float>(static_cast<double>(end - engine::Clock::UtcNowMs()) / kMinuteMs);
}

const BundleList* BundleController::GetBundleByName(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (const BundleList& b : defaultSettings.bundleLists)
        if (b.bundleName == name) return &b;
    return nullptr;
}

int BundleController::GetBundleIndex(std::string_view storeId) const {
    const auto& lists = defaultSettings.bundleLists;
    for (std::size_t i = 0; i < lists.size(); ++i)
        if (lists[i].iOSID == storeId || lists[i].androidID == storeId) return static_cast<int>(i);
    return -1;
}

int BundleController::GetBundleIndexByID(std::string_view id) const {
    const auto& lists = defaultSettings.bundleLists;
    for (std::size_t i = 0; i < lists.size(); ++i)
        if (lists[i].bundleID == id) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<BundleStatus> BundleController::GetBundleStatusByName(std::string_view name) {
    if (!name.empty())
        for (const auto& s : statusWrapper.bundleStatus)
            if (s && s->bundleName == name) return s;
    return std::make_shared<BundleStatus>();
}

// Unlike GetBundleStatusByID, an empty ID is searched for as well and finds the first status that
// has none.
std::shared_ptr<BundleStatus> BundleController::GetBundleStatusByIdNoSkipEmpty(std::string_view id) {
    for (const auto& s : statusWrapper.bundleStatus)
        if (s && s->bundleID == id) return s;
    return std::make_shared<BundleStatus>();
}

bool BundleController::IsBundlePurchased(std::string_view id) {
    if (id.empty()) return false;
    std::shared_ptr<BundleStatus> status = GetBundleStatusByID(id);
    return !status->bundleID.empty() && status->purchased;
}

const BundleList* BundleController::GetActivatedBundle() const {
    return GetBundleByID(statusWrapper.activatedBundleID);
}

std::shared_ptr<BundleStatus> BundleController::GetActivatedBundleStatus() {
    return GetBundleStatusByID(statusWrapper.activatedBundleID);
}

// Looks at the bundle's first item alone. Without a catalogue or an inventory the answer is false,
// so the offer is not held back.
bool BundleController::IsOwned(const BundleList& bundle) const {
    if (!bundle.checkOwned || bundle.bundleItems.empty()) return false;
    InitController* init = InitController::Instance();
    const ItemData* catalogue = init ? init->curItemData().get() : nullptr;
    InventoryController* inventory = InventoryController::Instance();
    if (!catalogue || !inventory) return false;
    ItemData::ItemPtr item = catalogue->GetItemAllByName(bundle.bundleItems.front().id);
    return item && inventory->GetItemInInventory(item->id);
}

void BundleController::Activate(const BundleList& bundle, BundleStatus& status) {
    status.activated = true;
    status.activatedTimeUnix = NowText();
    statusWrapper.SetActivatedBundleID(bundle.bundleID);
}

// Returns true when an offer without an earlier activation stamp starts, or when a repeatable one
// starts or restarts; CheckBundleOnTownEntry uses this to renew the greeting. Resuming an offer,
// or restarting a one-time offer after its cool-down, gives false. The order matters: end the
// running offer, wait out the gap, try one-time offers, then repeatable ones.
bool BundleController::CheckBundle() {
    if (!defaultSettings.toCheck) return false;
    if (!statusWrapper.activatedBundleID.empty()) {
        const BundleList* running = GetActivatedBundle();
        std::shared_ptr<BundleStatus> status = GetActivatedBundleStatus();
        if (status->bundleID.empty()) return false;
        // An offer whose definition is gone ends as if its time had run out.
        if (running && GetTimeDifference(status->activatedTimeUnix, running->duration) > 0.0f &&
            !status->purchased)
            return false;
        // With the stamp gone, and no older activatedTime, a repeatable offer counts as never
        // started, so the second loop tests ownership before it restarts. A one-time offer keeps
        // the stamp because its cool-down is counted from it.
        if (running && running->repeatable) status->activatedTimeUnix.clear();
        status->activated = false;
        statusWrapper.SetActivatedBundleID("");
    }
    // With a gap of 60, an offer that ran 90 minutes may be followed at once, while one bought
    // after 20 leaves 40 to wait.
    if (GetTimeDifference(statusWrapper.lastCheckedUnix, defaultSettings.durationGap) > 0.0f) return false;

    bool result = false;
    for (const BundleList& def : defaultSettings.bundleLists) {
        if (def.repeatable) continue;
        std::shared_ptr<BundleStatus> status = GetBundleStatusByID(def.bundleID);
        if (status->bundleID.empty()) continue;
        // An offer flagged as active while no ID is set is taken up again if it has time left,
        // keeping its own start stamp; otherwise the flag is cleared and its cool-down is looked
        // at on a later call.
        if (status->activated) {
            if (GetTimeDifference(status->activatedTimeUnix, def.duration) > 0.0f) {
                statusWrapper.SetActivatedBundleID(def.bundleID);
                break;
            }
            status->activated = false;
            continue;
        }
        if (status->activatedTime.empty() && status->activatedTimeUnix.empty()) {
            if (IsOwned(def)) continue;
            Activate(def, *status);
            result = true;
            break;
        }
        // A legacy status with only the text form starts its cool-down now.
        if (status->activatedTimeUnix.empty()) status->activatedTimeUnix = NowText();
        // The cool-down runs from activation, not from the end: with a duration of 60 and a
        // cool-down of 180 the offer can return 120 minutes after its time ran out.
        if (GetTimeDifference(status->activatedTimeUnix, def.cooldown) > 0.0f || IsOwned(def)) continue;
        Activate(def, *status);
        break;
    }
    if (!statusWrapper.activatedBundleID.empty()) return result;

    for (const BundleList& def : defaultSettings.bundleLists) {
        if (!def.repeatable) continue;
        std::shared_ptr<BundleStatus> status = GetBundleStatusByID(def.bundleID);
        if (status->bundleID.empty()) continue;
        if (status->activated) {
            if (GetTimeDifference(status->activatedTimeUnix, def.duration) > 0.0f) {
                statusWrapper.SetActivatedBundleID(def.bundleID);
                return false;
            }
            status->activated = false;
            continue;
        }
        // A stamp left from an earlier run lets the offer restart without a cool-down or ownership
        // test.
        if (!status->activatedTimeUnix.empty() || !status->activatedTime.empty()) {
            Activate(def, *status);
            return true;
        }
        if (IsOwned(def)) continue;
        Activate(def, *status);
        return true;
    }
    return false;
}

// The amount is added, so a negative one takes away. An unknown ID changes and saves nothing.
void BundleController::UseBundleItem(std::string_view id, int amount) {
    std::shared_ptr<BundleStatus> status = GetBundleStatusByID(id);
    if (status->bundleID.empty()) return;
    SetBundleItemValue(id, status->value + amount);
}

// Changes the given status without looking it up, so it must be one held in statusWrapper for the
// change to reach the saved state.
void BundleController::UseBundleItem(const std::shared_ptr<BundleStatus>& status, int amount) {
    if (!status) return;
    status->value += amount;
    if (MainController* main = CachedObject::MAIN_GAME()) main->SaveGame(true, false);
}

void BundleController::SetBundleItemValue(std::string_view id, int value) {
    std::shared_ptr<BundleStatus> status = GetBundleStatusByID(id);
    if (status->bundleID.empty()) return;
    status->value = value;
    if (MainController* main = CachedObject::MAIN_GAME()) main->SaveGame(true, false);
}

int BundleController::GetBundleItemValue(int index) const {
    const auto& list = statusWrapper.bundleStatus;
    const std::size_t at = index < 0 ? 0 : static_cast<std::size_t>(index);
    if (at >= list.size() || !list[at]) return -1;
    return list[at]->value;
}

// CheckBundle must come first, as active is read from the state it leaves. The refill runs whether
// or not an offer is active. new_bundle is raised here and not lowered.
void BundleController::CheckBundleOnTownEntry(SaveSlot& slot) {
    const bool started = CheckBundle();
    const BundleList* active = GetActivatedBundle();
    ResetBundleValue();
    if (active && !slot.new_bundle) slot.new_bundle = true;
    // A new offer that asks for its greeting again shows the merchant's arrival once more.
    if (started && slot.new_bundle && active && active->resetDialogue && slot.new_bundle_showed)
        slot.new_bundle_showed = false;
}

// Refills the counter of each purchased offer whose period has run out. The value is set, not
// added to, so what was left over is dropped. Offers without any time stamp are passed over.
void BundleController::ResetBundleValue() {
    InventoryController* inventory = InventoryController::Instance();
    const std::int64_t now = engine::Clock::UtcNowMs();
    for (const auto& status : statusWrapper.bundleStatus) {
        if (!status || status->bundleID.empty() || !status->purchased) continue;
        const BundleList* def = GetBundleByID(status->bundleID);
        if (!def || def->bundleItems.empty()) continue;
        const BundleItem& first = def->bundleItems.front();
        // Each offer's multiplier comes from its own item: one offer's level must not carry over.
        int level = 1;
        if (inventory)
            if (InventoryController::StackPtr stack = inventory->GetItem(first.id, false))
                level = stack->itemLevel;
        if (status->time.empty() && status->timeUnix.empty()) continue;
        const int period = first.resetThreshold;
        // A status with just the older time text, or with an unreadable stamp, starts its period
        // now, so a positive period gives no refill on this call.
        std::int64_t start = now;
        if (std::optional<std::int64_t> stamp = ReadStamp(status->timeUnix))
            start = *stamp;
        else
            status->timeUnix = std::to_string(now);
        const float span = static_cast<float>(
            static_cast<double>(start + static_cast<std::int64_t>(period) * kMinuteMs - now) / kMinuteMs);
        if (span > 0.0f) continue;
        if (period <= 0) {
            // No period to count boundaries on: every call refills from now.
            status->timeUnix = std::to_string(now);
        } else {
            // Moves the start on by whole periods, so refills keep their rhythm and missed ones
            // count once. With a period of 60 and a start 130 minutes ago, span is -70, floor
            // gives -2 and k is 120; the new start lies 10 minutes back and the next refill 50
            // ahead.
            const float p = static_cast<float>(period);
            const float k = std::fabs(p * std::floor(span / p));
            status->timeUnix = std::to_string(start + std::llround(static_cast<double>(k) * kMinuteMs));
        }
        status->value = level * first.baseAmount;
    }
}

// Counts down to the next refill; an unknown offer or one without items gives an empty text.
// Without a stamp, now stands in as the start, so the countdown begins from the full period.
std::string BundleController::GetBundleItemResetTime(std::string_view id) {
    std::shared_ptr<BundleStatus> status = GetBundleStatusByID(id);
    const BundleList* def = GetBundleByID(id);
    if (status->bundleID.empty() || !def || def->bundleItems.empty()) return "";
    const std::int64_t now = engine::Clock::UtcNowMs();
    const std::int64_t start = ReadStamp(status->timeUnix).value_or(now);
    const std::int64_t span =
        start + static_cast<std::int64_t>(def->bundleItems.front().resetThreshold) * kMinuteMs - now;
    // Components as a time span gives them: truncated toward zero, whole days dropped.
    const std::int64_t hours = (span / (60 * kMinuteMs)) % 24;
    const std::int64_t minutes = (span / kMinuteMs) % 60;
    std::string text;
    if (hours >= 1) text = (hours < 10 ? "0" : "") + std::to_string(hours) + "H";
    if (minutes >= 0) {
        if (!text.empty()) text += ":";
        // One is added so that the minute still running is counted, hence the padding test against
        // 9: 2 hours 15 minutes gives "02H:16M", and 8 minutes gives "09M".
        text += (minutes < 9 ? "0" : "") + std::to_string(minutes + 1) + "M";
    }
    if (text.empty()) text = "00M";
    return ScHelper::LocalizedTimeSpanToString(text);
}

const BundleList* BundleController::GetBundleByStoreID(std::string_view storeId) const {
    if (storeId.empty()) return nullptr;
    for (const BundleList& b : defaultSettings.bundleLists)
        if (b.iOSID == storeId || b.androidID == storeId) return &b;
    return nullptr;
}

const BundleList* BundleController::GetBundleByID(std::string_view id) const {
    if (id.empty()) return nullptr;
    for (const BundleList& b : defaultSettings.bundleLists)
        if (b.bundleID == id) return &b;
    return nullptr;
}

std::shared_ptr<BundleStatus> BundleController::GetBundleStatusByID(std::string_view id) {
    if (!id.empty())
        for (const auto& s : statusWrapper.bundleStatus)
            if (s && s->bundleID == id) return s;
    return std::make_shared<BundleStatus>();
}

// Marks the sale and starts the refill period, but neither saves nor hands out items, which is
// AddBundleItem's work. A running offer stays marked until the next CheckBundle sees the purchase.
// The value -1 stands for an offer without a definition or items.
void BundleController::PurchaseBundle(std::string_view id) {
    std::shared_ptr<BundleStatus> status = GetBundleStatusByID(id);
    if (status->bundleID.empty()) return;
    status->purchased = true;
    status->timeUnix = NowText();
    const BundleList* bundle = GetBundleByID(id);
    status->value = bundle && !bundle->bundleItems.empty() ? bundle->bundleItems.front().baseAmount : -1;
}

// Items missing from the catalogue are skipped. The last argument of Add is true for the first
// item that is really added, so a skipped line does not use it up. The ring history is updated
// last, once the items are in.
void BundleController::AddBundleItem(std::string_view id) {
    engine::Log::Infof("add bundle item: {}", id);
    const BundleList* bundle = GetBundleByID(id);
    InitController* init = InitController::Instance();
    const ItemData* catalogue = init ? init->curItemData().get() : nullptr;
    InventoryController* inventory = InventoryController::Instance();
    if (!bundle) return;
    if (!catalogue || !inventory) {
        engine::Log::Errorf("Bundle {}: no item catalogue or inventory; nothing granted", id);
        return;
    }
    bool first = true;
    for (const BundleItem& line : bundle->bundleItems) {
        ItemData::ItemPtr item = catalogue->GetItemAllByName(line.id);
        if (!item) continue;
        engine::Log::Infof("adding item: {}: {}", item->name, item->id);
        engine::Log::Infof("quantity: {}", line.amount);
        inventory->Add(std::make_shared<ItemData::SimpleItem>(item->Simple(line.amount)), false, first);
        first = false;
    }
    if (std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT()) RingHistory::Update(*slot);
}

// Without a slot statusWrapper stays as it is. resetBundle works once: it empties the saved text
// and is then cleared, so the next load reads normally.
void BundleController::Load() {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) {
        engine::Log::Warning("Bundle offers: no save slot to load from");
        return;
    }
    if (slot->resetBundle) {
        slot->bundleSettings.clear();
        slot->resetBundle = false;
    }
    if (slot->bundleSettings.empty()) {
        InitStatus(true);
        return;
    }
    std::string error;
    if (!engine::FromJson(slot->bundleSettings, statusWrapper, &error)) {
        engine::Log::Errorf("Bundle offers: the saved status does not read ({}); starting afresh", error);
        InitStatus(true);
        return;
    }
    // A null entry would stand for nothing; keep its place as an empty status.
    for (auto& s : statusWrapper.bundleStatus)
        if (!s) s = std::make_shared<BundleStatus>();
    InitStatus(false);
}

void BundleController::Save() {
    if (std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT())
        slot->bundleSettings = engine::ToJson(statusWrapper);
}

void BundleController::InitStatus(bool fromEmpty) {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    const std::int64_t now = engine::Clock::UtcNowMs();
    if (fromEmpty) {
        // Stamped a whole gap ago, so the first rotation may activate an offer at once.
        statusWrapper = BundleStatusWrapper{};
        statusWrapper.lastCheckedUnix =
            std::to_string(now - static_cast<std::int64_t>(defaultSettings.durationGap) * 60000);
    }
    // A loaded state without a stamp waits a full gap before the next offer, unlike a fresh one.
    if (statusWrapper.lastCheckedUnix.empty()) statusWrapper.lastCheckedUnix = std::to_string(now);
    // Runs once per slot, and before the filling below, so that adopted statuses have their names
    // and are not added a second time.
    if (slot && !slot->checkRefreshedBundle) {
        HandlePreviousPurchase();
        slot->checkRefreshedBundle = true;
    }
    // Statuses of offers that no longer exist keep their places and count towards the length.
    while (statusWrapper.bundleStatus.size() < defaultSettings.bundleLists.size()) {
        bool added = false;
        for (const BundleList& b : defaultSettings.bundleLists) {
            if (HasStatusWithName(b.bundleName)) continue;
            auto status = std::make_shared<BundleStatus>();
            status->bundleName = b.bundleName;
            status->bundleID = b.bundleID;
            statusWrapper.bundleStatus.push_back(std::move(status));
            added = true;
            break;
        }
        if (!added) break;  // every offer has a status; duplicate names cannot fill the rest
    }
    FixEmptyStatus();
}

void BundleController::HandlePreviousPurchase() {
    // Old saves kept nameless statuses in the order of their first two offers.
    auto adopt = [this](std::size_t index, std::string_view id) {
        // Fills in just the empty fields, and leaves an entry alone when the ID has no definition.
        if (statusWrapper.bundleStatus.size() <= index) return;
        const std::shared_ptr<BundleStatus>& status = statusWrapper.bundleStatus[index];
        const BundleList* def = GetBundleByID(id);
        if (!status || !def) return;
        if (status->bundleName.empty()) status->bundleName = def->bundleName;
        if (status->bundleID.empty()) status->bundleID = def->bundleID;
    };
    adopt(0, "alacrity_bundle");
    adopt(1, "bundle_shop_repeatable");
}

bool BundleController::HasStatusWithName(std::string_view name) const {
    for (const auto& s : statusWrapper.bundleStatus)
        if (s && s->bundleName == name) return true;
    return false;
}

// Acts when the three named offers each have a status: the first status still lacking an ID then
// becomes the repeatable shop offer. InitStatus calls it after filling the list, since that step
// may add the three.
void BundleController::FixEmptyStatus() {
    auto has = [this](std::string_view id) {
        for (const auto& s : statusWrapper.bundleStatus)
            if (s && s->bundleID == id) return true;
        return false;
    };
    if (!has("alacrity_bundle") || !has("bundle_shop") || !has("experience_bundle")) return;
    for (const auto& s : statusWrapper.bundleStatus) {
        if (!s || !s->bundleID.empty()) continue;
        s->bundleName = "Bundle Shop Repeatable";
        s->bundleID = "bundle_shop_repeatable";
        s->activatedTime = "";
        break;
    }
}
