/*
 * Chooses the start-up language, refreshes localized components below a given one, and builds
 * localized dialogs and countdown texts. The dialog functions look up their texts and pass them to
 * YesNoDialog, which adds the buttons and the callback. They and IsChineseLanguage need a
 * LocalizationManager instance to exist, while the countdown overload that takes a string returns
 * it unchanged without one.
 */
#include "game/frame/ScHelperLocalization.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/LocalizedSize.h"
#include "game/frame/LocalizedText.h"
#include "game/frame/LocalizedTitleSize.h"
#include "game/frame/Misc.h"
#include "game/frame/ScHelper.h"

namespace ScHelper {

using engine::SystemLanguage;

SystemLanguage GetDefaultLanguage() {
    const int device = static_cast<int>(engine::SystemInfo::systemLanguage());
    int candidate = device;
    // A missing entry reads as "true", so a fresh install counts as the first launch. The flag is
    // cleared right here, so a second call, even in the same run, takes the other branch and reads
    // the stored language, with the device's as the default.
    if (engine::PlayerPrefs::GetString(FIRST_TIME_LAUNCH_2_2, "true") == "true") {
        engine::PlayerPrefs::SetString(FIRST_TIME_LAUNCH_2_2, "false");
    } else {
        candidate = engine::PlayerPrefs::GetInt(GAME_LANG, device);
    }
    const auto language = static_cast<SystemLanguage>(candidate);
    // The candidate may be any stored number, so it is tested before use. The fallback to English
    // is only returned, not written back to the preferences.
    return IsThisLanguagesSupported(language) ? language : SystemLanguage::English;
}

bool IsThisLanguagesSupported(SystemLanguage _checkLang) {
    switch (_checkLang) {
        case SystemLanguage::English:
        case SystemLanguage::French:
        case SystemLanguage::German:
        case SystemLanguage::Japanese:
        case SystemLanguage::Korean:
        case SystemLanguage::Portuguese:
        case SystemLanguage::Russian:
        case SystemLanguage::Spanish:
        case SystemLanguage::Thai:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            return true;
        // Also catches stored numbers that match no language at all.
        default:
            return false;
    }
}

bool IsChineseLanguage() {
    // Traditional Chinese gives false here, although it is a supported language.
    return LocalizationManager::Instance()->CurrentLoadedLanguage() == SystemLanguage::ChineseSimplified;
}

void FindAndLocalizedTexts(const engine::Component* mono) {
    if (!mono) return;
    for (LocalizedText* t : mono->GetComponentsInChildren<LocalizedText>(true)) t->Init();
}

void FindAndLocalizedSizes(const engine::Component* mono) {
    if (!mono) return;
    for (LocalizedSize* s : mono->GetComponentsInChildren<LocalizedSize>(true)) {
        // Each component gets Populate before Init, and both calls finish before the next
        // component is handled.
        s->Populate();
        s->Init();
    }
}

void FindAndResizeTitle(const engine::Component* mono) {
    if (!mono) return;
    for (LocalizedTitleSize* t : mono->GetComponentsInChildren<LocalizedTitleSize>(true)) t->Init();
}

namespace {
// The search text must not be empty, because an empty one matches at every position.
void ReplaceAll(std::string& text, std::string_view what, const std::string& with) {
    std::size_t pos = 0;
    while ((pos = text.find(what, pos)) != std::string::npos) {
        text.replace(pos, what.size(), with);
        // Continuing after the inserted text keeps it from being matched again: replacing "S" by
        // "Sec" in "5S" gives "5Sec" and stops, where searching from the same place would find the
        // new "S" forever.
        pos += with.size();
    }
}
}  // namespace

// The argument type picks the overload: a TimeSpan is formatted by Misc, while a text that already
// holds unit letters goes to the one at the end.
std::string LocalizedTimeSpanToString(TimeSpan _difference, int _maxMinute) {
    return Misc::TimeSpanToString(_difference, _maxMinute, "");
}

NativeMessageInfo YesNoDialog(std::string title, std::string description, std::function<void()> onYes) {
    LocalizationManager* lm = LocalizationManager::Instance();
    NativeMessageInfo info;
    info.type = UINativeMessage::NativeMessageType::DIALOG;
    info.title = std::move(title);
    info.description = std::move(description);
    // The yes label comes first. Only the yes callback is filled in here; the no button gets none.
    info.labels = {lm->GetLocalText("btn_yes"), lm->GetLocalText("btn_no")};
    info.yesCallback = std::move(onYes);
    return info;
}

// The message receives the charge text first and the remaining time second, the reverse of the
// parameter order.
NativeMessageInfo GetChargeRemainingInfo(std::string_view _remainingTime, std::string_view _chargeString,
                                         std::function<void()> onYesCallback) {
    LocalizationManager* lm = LocalizationManager::Instance();
    return YesNoDialog(
        lm->GetLocalText("skip_confirm"),
        lm->GetLocalText("skip_confirm_msg", {std::string(_chargeString), std::string(_remainingTime)}),
        std::move(onYesCallback));
}

NativeMessageInfo GetNotEnoughGoldInfo(int _totalGemsNeeded, std::function<void()> newYesCallback) {
    LocalizationManager* lm = LocalizationManager::Instance();
    // The gem count goes in as plain digits, without grouping: 1200 becomes "1200".
    return YesNoDialog(lm->GetLocalText("not_enuf_gold"),
                       lm->GetLocalText("not_enuf_gold_msg", {std::to_string(_totalGemsNeeded)}),
                       std::move(newYesCallback));
}

NativeMessageInfo GetNotEnoughGemInfo(std::function<void()> newYesCallback) {
    LocalizationManager* lm = LocalizationManager::Instance();
    return YesNoDialog(lm->GetLocalText("not_enuf_gems"), lm->GetLocalText("not_enuf_gems_msg"),
                       std::move(newYesCallback));
}

std::string LocalizedTimeSpanToString(std::string_view _diffString) {
    LocalizationManager* lm = LocalizationManager::Instance();
    std::string out(_diffString);
    if (!lm) return out;
    // Matching is case-sensitive. With the words "s" and "m", "5M 3S" becomes "5M 3s" in this pass
    // and "5m 3s" in the next.
    ReplaceAll(out, "S", lm->GetLocalText("count_down_timer_second"));
    ReplaceAll(out, "M", lm->GetLocalText("count_down_timer_minute"));
    ReplaceAll(out, "H", lm->GetLocalText("count_down_timer_hour"));
    ReplaceAll(out, "D", lm->GetLocalText("count_down_timer_day"));
    return out;
}

}  // namespace ScHelper
