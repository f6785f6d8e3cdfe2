// The dateable NPCs' notifications, set when the app is paused: a gift ready, the NPC turning
// angry, the NPC excited again. Each fires a number of minutes after a stored stamp; the delay is
// worked out in 64 bits and held to the int range the notification service takes.
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/RuntimeStatic.h"
#include "engine/core/Time.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/MainControllerNotifications.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/services/BaseNotificationsController.h"

namespace {
// Carries no data; it only serves as the key type for the logged flag in NpcStamp.
struct BadNpcStampTag {};

// Accepts a text only if the whole of it is one decimal integer: "1500" gives 1500, while "1500x"
// stops the parse before the end and gives nullopt, as an empty text does. On nullopt the caller
// sets up nothing for that stamp.
std::optional<std::int64_t> NpcStamp(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec == std::errc() && ptr == end) return v;
    // One flag serves every NPC and all three kinds of stamp, so once it is set further bad texts
    // are passed over silently.
    bool& logged = engine::RuntimeStatic<bool, BadNpcStampTag>();
    if (!logged) engine::Log::Warningf("NPC stamp '{}' is not a number; counted as never", text);
    logged = true;
    return std::nullopt;
}

/// Seconds from now to stamp + minutes, to the nearest second, within the int range.
int DelaySeconds(std::int64_t stampMs, double minutes) {
    // With a stamp of 1,000,000 ms, 30 minutes and a clock at 2,200,000 ms, the fire time is
    // 2,800,000 ms and the result 600 seconds. A time already past comes out negative.
    const double fireMs = static_cast<double>(stampMs) + minutes * 60000.0;
    const double seconds = std::nearbyint((fireMs - static_cast<double>(engine::Clock::UtcNowMs())) / 1000.0);
    // Written as a negation so that NaN, which fails every comparison, lands here too. Both bounds
    // come before the cast because converting an out-of-range double to int is undefined.
    if (!(seconds > static_cast<double>(INT_MIN))) return INT_MIN;
    if (seconds > static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(seconds);
}
}  // namespace

// OnApplicationPause calls this ahead of its save, so the notification ids stored in the NPC saves
// here can go out with that write.
void MainControllerCheckNotification(MainController&) {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot || !slot->tut_notification_permission || !slot->notificationAll) return;
    InitController* init = InitController::Instance();
    std::shared_ptr<CharData> chars = init ? init->_curCharData : nullptr;
    BaseNotificationsController* notes = BaseNotificationsController::Instance();
    if (!chars) return;
    LocalizationManager* lm = CachedObject::Lm();
    // Without a localization manager the text id itself becomes the text.
    auto local = [lm](std::string_view id, const std::vector<std::string>& args = {}) {
        if (!lm) return std::string(id);
        return args.empty() ? lm->GetLocalText(id) : lm->GetLocalText(id, args);
    };
    for (const CharData::NPCPtr& npc : chars->npcs) {
        if (!npc) continue;
        std::shared_ptr<NPC::Save> save = slot->GetNPCSave(chars.get(), npc->displayName);
        if (!save || !npc->dateable.isDateable) continue;
        const std::vector<std::string> name{local(npc->prefabID)};
        // Cancels the stored id, then schedules again when the fire time is still ahead.
        auto check = [&](std::int64_t stamp, double minutes, const char* title, const char* desc, int current,
                         auto store, const char* what, bool alwaysLog) {
            const int delay = DelaySeconds(stamp, minutes);
            // Ids above zero stand for a scheduled notification and -1 for none. The id is cleared
            // before the early return below, so a fire time already past leaves no stale id
            // behind.
            if (current > 0) {
                if (notes) notes->CancelLocalNotificationByID(current);
                store(-1);
            }
            if (delay <= 0 || !notes) return;
            store(notes->SetLocalNotification(local(title), local(desc, name), delay));
            if (alwaysLog || Global::showLog)
                engine::Log::Infof("set {} notification for {} after {}", what, npc->displayName, delay);
        };
        if (std::optional<std::int64_t> gift = NpcStamp(save->lastGiftReceivedUnix);
            gift && save->CanGift(*npc, slot->unlockedDateables, slot->unlockedNPCs))
            check(
                *gift, npc->dateable.giftThreshold, "notification_title_gift", "notification_desc_gift",
                save->GiftNotificationID(), [&](int id) { save->setGiftNotificationID(id); }, "gift", false);
        if (std::optional<std::int64_t> talk = NpcStamp(save->lastInteractedUnix)) {
            // Three quarters of the threshold in whole minutes, so the warning comes ahead of the
            // threshold itself: 100 gives 75. Halves go to the even number under the default
            // rounding mode: 10 gives 7.5, then 8.
            const float minutes =
                std::nearbyint(static_cast<float>(npc->dateable.hateThreshold) * 0.25f * 3.0f);
            check(
                *talk, minutes, "notification_title_angry", "notification_desc_angry",
                save->AngryNotificationID(), [&](int id) { save->setAngryNotificationID(id); }, "angry",
                true);
        }
        if (std::optional<std::int64_t> got = NpcStamp(save->lastReceivedUnix))
            check(
                *got, npc->dateable.receiveThreshold, "notification_title_exciting",
                "notification_desc_exciting", save->ReceiveNotificationID(),
                [&](int id) { save->setReceiveNotificationID(id); }, "receive", false);
    }
}
