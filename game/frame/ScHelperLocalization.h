#pragma once
// The localization side of the game's static helpers: the start-up language, the support test,
// re-applying the label components under a screen, and the unit words of countdown texts.
// Screens re-apply their labels each time they open; inactive descendants are included so that
// tabs shown later already carry the new language.
#include <string>
#include <string_view>

#include <functional>

#include "engine/core/SystemInfo.h"
#include "game/frame/DateTime.h"
#include "game/services/NativeMessageController.h"

namespace engine {
class Component;
}

namespace ScHelper {

/// The start-up language: the device's on first launch, else the chosen one; English when the
/// candidate is not supported. Marks the first launch as done.
engine::SystemLanguage GetDefaultLanguage();
/// True exactly for the eleven languages the game ships.
bool IsThisLanguagesSupported(engine::SystemLanguage _checkLang);
/// True while Simplified Chinese is loaded.
bool IsChineseLanguage();
/// Runs LocalizedText::Init on every one under the component, inactive ones included.
void FindAndLocalizedTexts(const engine::Component* mono);
/// Runs LocalizedSize::Populate then Init on every one under the component.
void FindAndLocalizedSizes(const engine::Component* mono);
/// Runs LocalizedTitleSize::Init on every one under the component.
void FindAndResizeTitle(const engine::Component* mono);
/// Misc::TimeSpanToString of the span and limit, with an empty default text.
std::string LocalizedTimeSpanToString(TimeSpan _difference, int _maxMinute);

/// A two-button dialog with texts already localized and the localized "btn_yes" / "btn_no".
NativeMessageInfo YesNoDialog(std::string title, std::string description, std::function<void()> onYes);
/// Two-button dialog (yes / no) asking to skip a charge for the given text and time left.
NativeMessageInfo GetChargeRemainingInfo(std::string_view _remainingTime, std::string_view _chargeString,
                                         std::function<void()> onYesCallback);
/// Two-button dialog: not enough gold, offering to pay the given gems instead.
NativeMessageInfo GetNotEnoughGoldInfo(int _totalGemsNeeded, std::function<void()> newYesCallback);
/// Two-button dialog: not enough gems.
NativeMessageInfo GetNotEnoughGemInfo(std::function<void()> newYesCallback);

/// Replaces S, M, H and D (in that order, each over the result so far) by the localized unit words.
std::string LocalizedTimeSpanToString(std::string_view _diffString);

}  // namespace ScHelper
