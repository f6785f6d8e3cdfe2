/*
 * Turns each alert into a list of DialogButtons and hands it to NativeDialogs from within the
 * constructor, so the objects keep no state of their own. Three of the four constructors pass
 * their strings through Text, which accepts an id or a finished text; the five-text dialog skips
 * that step. OrNoOp swaps a missing callback for a shared empty action. Control comes back to the
 * game through the callbacks moved into the buttons.
 */
#include "game/services/QMobileNativeMessage.h"

#include "engine/platform/NativeDialogs.h"
#include "game/frame/LocalizationManager.h"

namespace {
using engine::platform::DialogButton;
using engine::platform::DialogButtonRole;

// Callers hand in ids or finished texts; a finished text comes back unchanged, without the
// missing-id warning a mistyped id would deserve elsewhere.
std::string Text(const std::string& id) {
    LocalizationManager* lm = CachedObject::Lm();
    // Without a manager the id itself is shown, so an alert can still open before localization
    // exists.
    return lm && lm->HasLocalText(id) ? lm->GetLocalText(id) : id;
}

/// The action of a button whose callback is absent: it only closes the alert.
template <class Tag>
const std::function<void()>& NoOp() {
    // A function-local static, one per Tag, lives to the end of the program, so the returned
    // reference stays valid for callers.
    static const std::function<void()> noOp = [] {};
    return noOp;
}

// An empty std::function tests false, and calling one would throw std::bad_function_call. A given
// f is moved out; noOp is copied because other buttons share it.
std::function<void()> OrNoOp(std::function<void()> f, const std::function<void()>& noOp) {
    return f ? std::move(f) : noOp;
}
}  // namespace

QMobileNativeMessage::QMobileNativeMessage(const std::string& titleId, const std::string& msgId,
                                           const std::string& yesId, std::function<void()> callback) {
    engine::platform::NativeDialogs::Get().Show(
        Text(titleId), Text(msgId),
        {DialogButton{Text(yesId), DialogButtonRole::Positive,
                      OrNoOp(std::move(callback), NoOp<QMobileNativeMessage>())}});
}

QMobileNativeDialog::QMobileNativeDialog(const std::string& titleId, const std::string& msgId,
                                         const std::string& yesId, const std::string& noId,
                                         std::function<void()> yesCallback,
                                         std::function<void()> noCallback) {
    engine::platform::NativeDialogs::Get().Show(
        Text(titleId), Text(msgId),
        {DialogButton{Text(yesId), DialogButtonRole::Positive, std::move(yesCallback)},
         DialogButton{Text(noId), DialogButtonRole::Negative,
                      OrNoOp(std::move(noCallback), NoOp<QMobileNativeDialog>())}});
}

// A string in fifth place selects this overload; the id form has a callback there.
QMobileNativeDialog::QMobileNativeDialog(const std::string& title, const std::string& message,
                                         const std::string& yes, const std::string& no,
                                         const std::string& cancel, std::function<void()> yesCallback,
                                         std::function<void()> noCallback,
                                         std::function<void()> cancelCallBack) {
    const auto& noOp = NoOp<QMobileNativeDialog>();
    engine::platform::NativeDialogs::Get().Show(
        title, message,
        {DialogButton{yes, DialogButtonRole::Positive, std::move(yesCallback)},
         DialogButton{no, DialogButtonRole::Negative, OrNoOp(std::move(noCallback), noOp)},
         DialogButton{cancel, DialogButtonRole::Neutral, OrNoOp(std::move(cancelCallBack), noOp)}});
}

// Texts arrive as yes, later, no, but callbacks as decline, rate, remind. Each group has one type,
// so swapped arguments still compile.
QMobileNativeRateUs::QMobileNativeRateUs(const std::string& titleId, const std::string& msgId,
                                         const std::string& yesId, const std::string& laterId,
                                         const std::string& noId, std::function<void()> declineCallback,
                                         std::function<void()> rateUsCallback,
                                         std::function<void()> remindCallback) {
    engine::platform::NativeDialogs::Get().Show(
        Text(titleId), Text(msgId),
        {DialogButton{Text(noId), DialogButtonRole::Negative, std::move(declineCallback)},
         DialogButton{Text(yesId), DialogButtonRole::Positive, std::move(rateUsCallback)},
         DialogButton{Text(laterId), DialogButtonRole::Neutral, std::move(remindCallback)}});
}
