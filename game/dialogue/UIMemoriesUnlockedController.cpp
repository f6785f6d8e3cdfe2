/*
 * Fills the card for a single memory, plays its entrance and shares it. Both ways in meet in the
 * SetupPopup that takes a record: the list calls it directly, while the overload with a name first
 * finds the NPC and the latest memory, then either animates the parts or puts them at rest. That
 * set-up also stores picture_, which ShareMedia reads later and OnDisable drops, so the card must
 * be filled again after each opening. Sharing runs through callbacks: the button checks the
 * storage permission, an explanation may lead to a request, and the answer leads to ShareMedia or
 * a message.
 */
#include "game/dialogue/UIMemoriesUnlockedController.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "fmt/format.h"
#include "game/dialogue/UIMemoriesController.h"
#include "game/frame/DateTime.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/Misc.h"
#include "game/frame/helpers/HelperScene.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/records/NPC.h"
#include "game/services/OrvexAndroidMobileProDevicePermissionsHandler.h"
#include "game/services/OrvexAndroidShareUtility.h"
#include "game/services/QMobileNativeMessage.h"

namespace {
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Without a localization manager the id itself is shown, so the label is not left blank for a
// known id.
std::string Local(const std::string& id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : id;
}

// The argument is handed over for the localized text to place; without a manager it is dropped and
// the bare id returned.
std::string Local(const std::string& id, const std::string& arg) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id, {arg}) : id;
}

/// Unix milliseconds as text, inside the calendar; absent (logged) otherwise.
std::optional<std::int64_t> UnixMs(std::string_view text) {
    // The bounds are the first millisecond of year 1 and the last of year 9999, in UTC. Zero is in
    // range and means the start of 1970.
    constexpr std::int64_t kMinMs = -62135596800000, kMaxMs = 253402300799999;
    std::int64_t ms = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, ms);
    // The whole text must be one number: "12x" parses as 12 but stops before the end and is
    // refused. An empty text or one too large for 64 bits is reported through ec.
    if (ec != std::errc() || ptr != end || ms < kMinMs || ms > kMaxMs) {
        engine::Log::Warningf("Not a time stamp: '{}'; the memory shows today's date", text);
        return std::nullopt;
    }
    return ms;
}

/// The day a memory was attained, in local time: its date text, else its Unix time, else now.
DateTime AttainedOn(const MemoryStatus& record) {
    // Starting from now means that each failure below simply leaves this value in place.
    DateTime utc = DateTime::UtcNow();
    std::optional<DateTime> parsed;
    // Nothing writes the date text any more; an empty one is the usual case, not a fault.
    if (!record.activatedTime.empty()) parsed = Misc::ParseDateTime(record.activatedTime);
    // A date text that is present but cannot be parsed falls through to the Unix time.
    if (parsed) {
        // The parsed clock reading is taken as UTC whatever kind it carried, so the conversion
        // below shifts it: 23:00 on the 4th becomes the 5th on a device two hours ahead.
        utc = DateTime(parsed->ticks, DateTimeKind::Utc);
    } else if (!record.activatedTimeUnix.empty()) {
        if (std::optional<std::int64_t> ms = UnixMs(record.activatedTimeUnix))
            utc = DateTime::FromUnixMs(*ms);
    }
    return utc.ToLocalTime();
}
}  // namespace

UIMemoriesUnlockedController::UIMemoriesUnlockedController()
    : devicePermissionHandler(
          std::make_unique<Quillora::DevicePermissions::OrvexAndroidMobileProDevicePermissionsHandler>()),
      shareUtility(std::make_unique<Quillora::ShareUtility::OrvexAndroidShareUtility>()) {}

UIMemoriesUnlockedController::~UIMemoriesUnlockedController() = default;

// The match is exact, including case and spaces, because the English title in the content serves
// as the key. A new title needs a line here, or its id stays empty.
std::string UIMemoriesUnlockedController::GetTitleId(std::string_view title) {
    if (title == "Blossom Festival With") return "blossom_festival_with_name";
    if (title == "Cherished By") return "cherished_by_name";
    if (title == "Hollow's Eve With") return "hollows_eve_with";
    if (title == "Wintertide With") return "wintertide_with";
    return {};
}

std::string UIMemoriesUnlockedController::GetDescId(std::string_view description) {
    return description == "Memory attained on" ? "memory_attained_on" : std::string();
}

void UIMemoriesUnlockedController::SetupPopup(const std::string& nameId, const MemoryStatus& record) {
    Global::dateableTalked.clear();
    // The list passes an NPC id here and the overload below a display name; both go through the
    // localization lookup.
    displayName = Local(nameId);
    MemoryController* memories = MemoryController::Instance();
    // Without a MemoryController the definition is empty and takes the same branch as content
    // without items.
    const MemoryList definition = memories ? memories->GetMemoryByID(record.memoryID) : MemoryList{};
    std::string titleId, descId;
    // Dropped before the branch, so that a memory without a picture cannot be shared with the
    // picture of the one before.
    picture_.reset();
    if (definition.memoryItems.empty()) {
        // Malformed content: no picture and the empty title.
        if (engine::Image* image = icon.get()) image->setSpriteKey({});
    } else {
        const MemoryItem& item = definition.memoryItems.front();
        // Null when the path is refused or nothing loads, so picture_ agrees with what the image
        // shows.
        picture_ =
            UIMemoriesController::ShowPicture(icon.get(), MemoryController::GetMemoryPath() + item.iconPath);
        titleId = GetTitleId(item.title);
        descId = GetDescId(item.description);
    }
    if (engine::Text* title = titleLabel.get()) title->setText(Local(titleId, displayName));
    const DateTime day = AttainedOn(record);
    // Month first in every language: 7 March 2024 becomes 03/07/2024.
    const std::string shortDate = fmt::format("{:02}/{:02}/{:04}", day.Month(), day.Day(), day.Year());
    if (engine::Text* date = dateLabel.get()) date->setText(Local(descId, shortDate));
}

void UIMemoriesUnlockedController::SetupPopup(std::string_view npcName, bool unlocked) {
    // Tries the lower-case id first and then the name as given, in the same order as the list
    // does.
    std::shared_ptr<NPC::Save> save = UIMemoriesController::FindNpcSave(Lower(std::string(npcName)));
    if (!save) save = UIMemoriesController::FindNpcSave(npcName);
    InitController* init = InitController::Instance();
    MemoryController* memories = MemoryController::Instance();
    // The latest status is asked for without naming an NPC, so the title and the memory belong
    // together only if this call follows that NPC's unlock. An unknown NPC still gets a card,
    // under the name passed in.
    SetupPopup(save ? save->displayName : std::string(npcName),
               memories ? memories->GetLatestMemoryStatus() : MemoryStatus{});
    if (!unlocked) {
        ResetPosition();
        return;
    }
    engine::GameObject* top = topGO.get();
    engine::GameObject* bottom = bottomGO.get();
    // Hidden at once, since the lower half is to appear only when its own slide begins.
    if (bottom) bottom->SetActive(false);
    if (engine::Image* picture = icon.get()) {
        engine::Transform* t = picture->gameObject()->transform();
        // A tween left from an earlier entrance would go on writing the scale against the new one,
        // so it is ended first. The same holds for both halves below.
        engine::Tweens::KillTarget(t);
        t->setLocalScale({0.0f, 0.0f, 0.0f});
        engine::Tweens::Scale(t, 1.0f, 0.4f).SetEase(engine::Ease::OutQuart);
    }
    if (top) {
        engine::Tweens::KillTarget(top->transform());
        // Starts at the middle and waits 1.5 seconds, well after the picture has finished growing
        // at 0.4; the half reaches its rest at 2 seconds.
        SetLocalY(top, 0.0f);
        engine::Tweens::LocalMoveY(top->transform(), kTopRest, 0.5f).SetDelay(1.5f);
    }
    if (bottom) {
        engine::Tweens::KillTarget(bottom->transform());
        const float screenHeight = init ? init->CurrentScreenSize().y : 0.0f;
        // Begins 100 units below the lower screen edge, as measured from the centre: a height of
        // 1920 gives -1060. Without an InitController the height counts as 0 and the start is
        // -100.
        SetLocalY(bottom, -(screenHeight * 0.5f + 100.0f));
        // The tween starts 1.5 seconds later, when the object may be gone, so the callback holds a
        // Ref and tests it instead of keeping the raw pointer.
        engine::Ref<engine::GameObject> lower(bottom);
        engine::Tweens::LocalMoveY(bottom->transform(), kBottomRest, 0.5f)
            .SetDelay(1.5f)
            .OnStart(bottom, [lower] {
                if (engine::GameObject* go = lower.get()) go->SetActive(true);
            });
    }
    if (engine::ParticleSystem* particles = particleSystem.get()) {
        // Switching off and on restarts the effect even if it is still active from before, and
        // ResetPosition leaves the object inactive, so it has to be on before Play.
        particles->gameObject()->SetActive(false);
        particles->gameObject()->SetActive(true);
        particles->Play();
    }
}

// Changes the height alone; x and z stay as laid out. A null object is ignored, which lets callers
// pass an unset reference.
void UIMemoriesUnlockedController::SetLocalY(engine::GameObject* go, float y) {
    if (!go) return;
    engine::Vector3 p = go->transform()->localPosition();
    p.y = y;
    go->transform()->setLocalPosition(p);
}

// Sets the state in which the entrance ends, using the same rest constants, so a card looks alike
// with and without the animation. The particles stay off here because they belong to the entrance.
void UIMemoriesUnlockedController::ResetPosition() {
    if (engine::Image* picture = icon.get())
        picture->gameObject()->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
    SetLocalY(topGO.get(), kTopRest);
    if (engine::GameObject* bottom = bottomGO.get()) {
        SetLocalY(bottom, kBottomRest);
        bottom->SetActive(true);
    }
    if (engine::ParticleSystem* particles = particleSystem.get()) particles->gameObject()->SetActive(false);
}

void UIMemoriesUnlockedController::CloseButtonClicked() {
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPreviousPopup(true, true);
}

void UIMemoriesUnlockedController::OnEnable() {
    Singleton<UIMemoriesUnlockedController>::OnEnable();
    engine::Image* dim = blocker.get();
    // Without a blocker only the dimming is skipped; the base class part has already run.
    if (!dim) return;
    // Ends a fade left from the previous opening before the alpha returns to 0. The new one waits
    // half a second and reaches 0.7 after 2.5 seconds in all.
    engine::Tweens::KillTarget(dim);
    Helper::SetAlpha(dim, 0.0f, false);
    engine::Tweens::Fade(dim, kBlockerAlpha, 2.0f).SetDelay(0.5f);
}

void UIMemoriesUnlockedController::OnDisable() {
    // Gives up this card's hold on the texture while closed, and clearing the image keeps the old
    // picture from showing at the next opening.
    picture_.reset();
    if (engine::Image* image = icon.get()) image->setSpriteKey({});
}

// ---------------------------------------------------------------- sharing

void UIMemoriesUnlockedController::ShareButtonClicked() {
    using namespace Quillora::DevicePermissions;
    if (!devicePermissionHandler) return;
    // Asked at every press and not remembered, since the user can withdraw the permission in the
    // system settings.
    if (devicePermissionHandler->GetDevicePermissionStatus(DevicePermission::WriteToExternalStorage) ==
        DevicePermissionStatus::Granted) {
        ShareMedia();
        return;
    }
    if (!devicePermissionHandler->ShouldShowRequestPermissionRationale(
            DevicePermission::WriteToExternalStorage)) {
        QMobileNativeMessage("permission_denied", "permission_denied_msg", "btn_ok");
        return;
    }
    // The message can outlast the card, so the callback captures a Ref and does nothing once the
    // card is gone.
    engine::Ref<UIMemoriesUnlockedController> self(this);
    QMobileNativeMessage("permission_required", "permission_required_msg", "btn_ok", [self] {
        if (UIMemoriesUnlockedController* card = self.get()) card->PermissionMsgOnComplete();
    });
}

void UIMemoriesUnlockedController::PermissionMsgOnComplete() {
    using namespace Quillora::DevicePermissions;
    if (!devicePermissionHandler) return;
    // The system's answer also comes later, hence a Ref again in place of a plain this.
    engine::Ref<UIMemoriesUnlockedController> self(this);
    devicePermissionHandler->RequestPermissions({DevicePermission::WriteToExternalStorage},
                                                [self](RequestPermissionResult result) {
                                                    if (UIMemoriesUnlockedController* card = self.get())
                                                        card->HandleActionPermissionsRequestCompleted(result);
                                                });
}

void UIMemoriesUnlockedController::HandleActionPermissionsRequestCompleted(
    Quillora::DevicePermissions::RequestPermissionResult result) {
    using namespace Quillora::DevicePermissions;
    if (!result.allowed) {
        QMobileNativeMessage("error", "unknown_error_msg", "btn_ok");
        return;
    }
    // The allowed flag alone does not start the sharing: the status is read again, and anything
    // but Granted ends in the denied message.
    if (devicePermissionHandler &&
        devicePermissionHandler->GetDevicePermissionStatus(DevicePermission::WriteToExternalStorage) ==
            DevicePermissionStatus::Granted) {
        ShareMedia();
        return;
    }
    QMobileNativeMessage("permission_is_denied", "permission_is_denied_msg", "btn_ok");
}

void UIMemoriesUnlockedController::ShareMedia() {
    if (!shareUtility) return;
    const engine::Settings& settings = engine::Settings::Get();
    // The title is read from the label, so the shared text has the language on screen. Title,
    // hashtag and address are joined by single spaces; without a label the text begins with a
    // space.
    const std::string text = (titleLabel ? titleLabel->text() : std::string()) + " " +
                             settings.GetString("share.hashtag") + " " +
                             settings.GetString("share.webAddress");
    // picture_ may be null here, for a memory whose picture did not load, and is passed on as it
    // is.
    shareUtility->ShareMedia("New Memory!", text, picture_, {});
}
