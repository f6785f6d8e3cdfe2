#pragma once
// The phone's own alerts as the game opens them: each text is looked up as a localization id (a
// text that is no id comes back unchanged) and the alert is shown at once. An absent callback
// makes its button just close the alert.
#include <functional>
#include <string>

/// A one-button alert.
class QMobileNativeMessage {
  public:
    /// Shows the alert: title, message and button text by id; the button runs callback.
    QMobileNativeMessage(const std::string& titleId, const std::string& msgId, const std::string& yesId,
                         std::function<void()> callback = {});
};

/// A two-button alert.
class QMobileNativeDialog {
  public:
    /// Shows the alert; the positive button runs yesCallback, the negative one noCallback.
    QMobileNativeDialog(const std::string& titleId, const std::string& msgId, const std::string& yesId,
                        const std::string& noId, std::function<void()> yesCallback = {},
                        std::function<void()> noCallback = {});
};

/// The three-button rating prompt; the answer reaches onComplete.
class QMobileNativeRateUs {
  public:
    enum class RateState { DECLINED = 0, RATED = 1, REMIND = 2 };
    /// Shows the prompt: positive answers RATED, neutral REMIND, negative DECLINED.
    QMobileNativeRateUs(const std::string& titleId, const std::string& msgId, const std::string& positiveId,
                        const std::string& neutralId, const std::string& negativeId,
                        std::function<void(RateState)> onComplete);
};
