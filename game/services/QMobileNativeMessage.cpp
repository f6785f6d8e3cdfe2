#include "game/services/QMobileNativeMessage.h"

#include "engine/platform/NativeDialogs.h"
#include "game/frame/LocalizationManager.h"

namespace {
using engine::platform::DialogButton;
using engine::platform::DialogButtonRole;

std::string Text(const std::string& id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : id;
}
}  // namespace

QMobileNativeMessage::QMobileNativeMessage(const std::string& titleId, const std::string& msgId,
                                           const std::string& yesId, std::function<void()> callback) {
    engine::platform::NativeDialogs::Get().Show(
        Text(titleId), Text(msgId),
        {DialogButton{Text(yesId), DialogButtonRole::Positive, std::move(callback)}});
}

QMobileNativeDialog::QMobileNativeDialog(const std::string& titleId, const std::string& msgId,
                                         const std::string& yesId, const std::string& noId,
                                         std::function<void()> yesCallback,
                                         std::function<void()> noCallback) {
    engine::platform::NativeDialogs::Get().Show(
        Text(titleId), Text(msgId),
        {DialogButton{Text(yesId), DialogButtonRole::Positive, std::move(yesCallback)},
         DialogButton{Text(noId), DialogButtonRole::Negative, std::move(noCallback)}});
}

QMobileNativeRateUs::QMobileNativeRateUs(const std::string& titleId, const std::string& msgId,
                                         const std::string& positiveId, const std::string& neutralId,
                                         const std::string& negativeId,
                                         std::function<void(RateState)> onComplete) {
    auto answer = [onComplete](RateState state) {
        return [onComplete, state] {
            if (onComplete) onComplete(state);
        };
    };
    engine::platform::NativeDialogs::Get().Show(
        Text(titleId), Text(msgId),
        {DialogButton{Text(positiveId), DialogButtonRole::Positive, answer(RateState::RATED)},
         DialogButton{Text(neutralId), DialogButtonRole::Neutral, answer(RateState::REMIND)},
         DialogButton{Text(negativeId), DialogButtonRole::Negative, answer(RateState::DECLINED)}});
}
