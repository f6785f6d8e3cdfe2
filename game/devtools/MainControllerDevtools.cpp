// The main controller's developer and support operations: the player-info post of a pause and
// the option page's wallet, gift and storage helpers.
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "engine/net/Request.h"
#include "engine/net/Url.h"
#include "engine/platform/PlatformFiles.h"
#include "game/frame/CachedObject.h"
#include "game/frame/CurrentBundleVersion.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/Misc.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/services/GameServiceManager.h"
#include "game/services/IGameServiceHandler.h"

namespace {
constexpr double kPlayerInfoTimeoutSeconds = 10.0;

/// The one player-info post in flight; emptied with the runtime.
engine::net::Subscription& PlayerInfoRequest() {
    // The subscription outlives any one controller, so it has to be emptied when the runtime
    // resets. The static flag beside it makes the reset register a single time, on the first call.
    static engine::net::Subscription request;
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { request = engine::net::Subscription(); });
        return true;
    }();
    (void)registered;
    return request;
}

/// "upload_save_file" of the server settings; absent or unreadable is off.
bool UploadSaveFileOn(const engine::OrderedJson& settings) {
    if (!settings.is_object() || !settings.contains("upload_save_file")) return false;
    // A value that is not a string is written out as JSON text first, so the boolean true and the
    // string "true" reach ParseBoolean alike.
    const engine::OrderedJson& v = settings["upload_save_file"];
    return Misc::ParseBoolean(v.is_string() ? v.get<std::string>() : v.dump());
}
}  // namespace

// Posts the player's details and the whole save, but only in the game state, with a save slot
// loaded and the server setting on. The pause list calls it at each pause, so the early returns
// are the usual way to decline.
void MainController::GetDetails() {
    InitController* init = InitController::Instance();
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!init || !slot || !init->isGameState()) return;
    if (!UploadSaveFileOn(init->gameSettings)) return;
    engine::net::Subscription& running = PlayerInfoRequest();
    // Storing a new request in the static would replace the one under way, so a second pause
    // during the post sends nothing.
    if (running.pending()) {
        engine::Log::Info("Player info: a request is still under way; none more is sent");
        return;
    }
    engine::net::FormFields form{{"pid", slot->playerID},
                                 {"did", engine::platform::DeviceUniqueId()},
                                 {"name", slot->playerProfile ? slot->playerProfile->name : std::string()},
                                 {"file", engine::ToJson(*slot)},
                                 {"t", "android"},
                                 {"v", CurrentBundleVersion::AndroidVersion()}};
    // The game service id is optional: without a connected handler, or with an empty id, the form
    // goes out without that field.
    if (const auto& handler = Quillora::GameServices::GameServiceManager::gameServiceHandler;
        handler && handler->IsConnected()) {
        const std::optional<std::string> gpid = handler->GetPlayerData().playerId;
        if (gpid && !gpid->empty()) form.emplace_back("gpid", *gpid);
    }
    const std::string host =
        engine::Settings::Get().GetString("webApi.host", "https://api.satchelier.invalid/");
    // Two slashes after the host, as the version check's service paths have them.
    const std::string url = engine::net::JoinUrl(host, "//quillora/live/satchelier/getinfo.php");
    // The form holds the whole save: only the address is ever logged.
    if (Global::showLog) engine::Log::Infof("sending save file to: {}", engine::net::UrlForLog(url));
    // The reply arrives later, when the controller may be gone; the Ref is looked up again before
    // the call.
    engine::Ref<MainController> self(this);
    running = engine::net::Request::Post(url, std::move(form))
                  .Timeout(kPlayerInfoTimeoutSeconds)
                  .Subscribe(
                      engine::Ref<engine::Object>(this),
                      [self](const engine::net::HttpResponse& reply) {
                          if (MainController* m = self.get()) m->GetInfoOnComplete(reply.text);
                      },
                      [](const engine::net::HttpError& error) {
                          engine::Log::Infof("Player info failed ({}): {}", engine::net::ToString(error.kind),
                                             error.message);
                      });
}

void MainController::GetInfoOnComplete(const std::string& result) {
    if (Global::showLog) engine::Log::Infof("get info: {}", result);
}

// Moves both gift times of each dateable character back by exactly its own threshold, so that the
// full wait has passed as of now. Characters without a save entry are left alone.
void MainController::ResetGiftTimer() {
    InitController* init = InitController::Instance();
    const CharData* chars = init ? init->curCharData().get() : nullptr;
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!chars || !slot) return;
    const std::int64_t now = engine::Clock::UtcNowMs();
    for (const CharData::NPCPtr& npc : chars->npcs) {
        if (!npc || !npc->dateable.isDateable) continue;
        std::shared_ptr<NPC::Save> save = slot->GetNPCSave(chars, npc->prefabID);
        if (!save) continue;
        // The thresholds count minutes and the stored times are milliseconds written as text: a
        // threshold of 30 gives a time 1800000 before now. The cast comes before the product so
        // that it is worked out in 64 bits.
        save->lastGiftReceivedUnix =
            std::to_string(now - static_cast<std::int64_t>(npc->dateable.giftThreshold) * 60000);
        save->lastReceivedUnix =
            std::to_string(now - static_cast<std::int64_t>(npc->dateable.receiveThreshold) * 60000);
    }
}

// Adds an entry, built with Simple(1000), for each catalogue item of the type Valentine or Item. A
// new SimpleItem is made for each call to Add.
void MainController::GetGiftItems() {
    std::shared_ptr<ItemData> items = CachedObject::ITEM_DATA();
    InventoryController* inventory = CachedObject::INVENTORY();
    if (!items || !inventory) return;
    for (const ItemData::ItemPtr& item : items->items) {
        if (!item || (item->itemType != "Valentine" && item->itemType != "Item")) continue;
        inventory->Add(std::make_shared<ItemData::SimpleItem>(item->Simple(1000)), false, false);
    }
}

void MainController::DeleteAllItems() {
    InventoryController* inventory = CachedObject::INVENTORY();
    InventoryController::Stacks* storage = inventory ? inventory->storage() : nullptr;
    if (!storage) return;
    // Going from the back, each erase takes the last entry and shifts nothing: three stacks go as
    // 2, 1, 0. The test is made before the decrement, so an empty storage never enters the loop
    // with an unsigned index.
    for (std::size_t i = storage->size(); i-- > 0;)
        storage->erase(storage->begin() + static_cast<std::ptrdiff_t>(i));
}

// Logs the ids of the items with rarity 1, all the herbs before the cloths, because the type is
// the outer loop.
void MainController::ShowHerb() {
    std::shared_ptr<ItemData> items = CachedObject::ITEM_DATA();
    if (!items) return;
    for (const char* type : {"Herb", "Cloth"})
        for (const ItemData::ItemPtr& item : items->items)
            if (item && item->itemType == type && item->rarity == 1) engine::Log::Info(item->id);
}
