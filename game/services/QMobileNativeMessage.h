#pragma once
// The phone's own alerts as the game opens them; constructing one shows it at once. The forms
// that take ids look each text up as a localization id (a text that is no id comes back
// unchanged); the full-text dialog uses its texts as they are. An absent callback makes its
// button just close the alert. The game keeps no handle on an alert once it is shown.
#include <functional>
#include <string>

/// A one-button alert.
class QMobileNativeMessage {
  public:
    /// Title, message and button text by id; the button runs callback.
    QMobileNativeMessage(const std::string& titleId, const std::string& msgId, const std::string& yesId,
                         std::function<void()> callback = {});
};

/// A two- or three-button alert.
class QMobileNativeDialog {
  public:
    /// Texts by id; the positive button runs yesCallback, the negative one noCallback.
    QMobileNativeDialog(const std::string& titleId, const std::string& msgId, const std::string& yesId,
                        const std::string& noId, std::function<void()> yesCallback = {},
                        std::function<void()> noCallback = {});
    /// Finished texts; positive, negative and neutral buttons.
    QMobileNativeDialog(const std::string& title, const std::string& message, const std::string& yes,
                        const std::string& no, const std::string& cancel, std::function<void()> yesCallback,
                        std::function<void()> noCallback = {}, std::function<void()> cancelCallBack = {});
};

/// The three-button rating (or follow-us) prompt: decline, rate and remind-me-later.
class QMobileNativeRateUs {
  public:
    /// Texts by id; buttons added negative (noId, declineCallback), positive (yesId,
    /// rateUsCallback), neutral (laterId, remindCallback).
    QMobileNativeRateUs(const std::string& titleId, const std::string& msgId, const std::string& yesId,
                        const std::string& laterId, const std::string& noId,
                        std::function<void()> declineCallback, std::function<void()> rateUsCallback,
                        std::function<void()> remindCallback);
};
