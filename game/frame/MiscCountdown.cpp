// The countdown texts in the loaded language: the unit words come from the localization and an
// over-long span is reported to the main controller, so these live apart from Misc's pure helpers.
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Misc.h"

namespace {
Misc::CountdownWords LocalizedWords() {
    Misc::CountdownWords w;
    if (LocalizationManager* lm = LocalizationManager::Instance()) {
        w.day = lm->GetLocalText("count_down_timer_day");
        w.hour = lm->GetLocalText("count_down_timer_hour");
        w.minute = lm->GetLocalText("count_down_timer_minute");
        w.second = lm->GetLocalText("count_down_timer_second");
    }
    return w;
}
}  // namespace

std::string Misc::TimeSpanToString(TimeSpan _difference, int _maxMinute, std::string_view) {
    if (_maxMinute > 0 && _difference.TotalMinutes() > _maxMinute) {
        const TimeSpan limit = TimeSpan::FromParts(0, 0, _maxMinute, 0, 0);
        if (MainController* main = MainController::Instance())
            main->UploadRefreshError(_difference.ToString() + "-" + limit.ToString());
        _difference = limit;
    }
    return CountdownText(_difference, LocalizedWords());
}

std::string Misc::TimeSpanToString(TimeSpan _difference, bool _days, bool _hours, bool _minutes, bool _seconds,
                                   std::string_view) {
    return CountdownText(_difference, _days, _hours, _minutes, _seconds, LocalizedWords());
}
