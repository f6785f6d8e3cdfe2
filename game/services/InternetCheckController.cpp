/*
 * Reminds the player of a missing connection at two moments: once when the main controller reports
 * that loading is done, and later on focus changes. Both go through Init, which stays silent while
 * the network is reachable, and share lastTimeNotify, which spaces the reminders out.
 */
#include "game/services/InternetCheckController.h"

#include "engine/core/Time.h"
#include "engine/platform/Network.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/services/QMobileNativeMessage.h"

void InternetCheckController::Start() {
    StartRoutine(SubscribeWhenReady(engine::Ref<InternetCheckController>(this)));
}

engine::Routine InternetCheckController::SubscribeWhenReady(engine::Ref<InternetCheckController> self) {
    while (!MainController::Instance()) co_await engine::WaitForEndOfFrame{};
    // The wait can span many frames, so the component is read again through its Ref and the
    // routine ends if it has gone.
    InternetCheckController* check = self.get();
    MainController* main = MainController::Instance();
    if (!check || !main) co_return;
    // Removing first keeps a repeated subscription from registering the handler twice.
    main->OnDoneLoading.RemoveListener(check, &InternetCheckController::MainControllerDoneLoading);
    main->OnDoneLoading.AddListener(check, &InternetCheckController::MainControllerDoneLoading);
}

void InternetCheckController::Init() {
    if (engine::platform::Network::Get().reachable()) return;
    LocalizationManager* lm = LocalizationManager::Instance();
    const std::string title = lm ? lm->GetLocalText("native_msg_no_internet_connect_title")
                                 : std::string("native_msg_no_internet_connect_title");
    const std::string message = lm ? lm->GetLocalText("native_msg_no_internet_connect_msg")
                                   : std::string("native_msg_no_internet_connect_msg");
    QMobileNativeMessage(title, message, "OK");
}

void InternetCheckController::MainControllerDoneLoading() {
    if (MainController* main = MainController::Instance())
        main->OnDoneLoading.RemoveListener(this, &InternetCheckController::MainControllerDoneLoading);
    Init();
    lastTimeNotify = engine::Time::realtimeSinceStartup();
}

void InternetCheckController::FocusChanged(bool focus) {
    if (engine::platform::Network::Get().reachable()) {
        lastTimeNotify = -1.0f;
        return;
    }
    MainController* main = MainController::Instance();
    if (!main || main->CurState() == MainController::State::BATTLE || !focus) return;
    const float now = engine::Time::realtimeSinceStartup();
    // With the interval at 30 minutes (1800 s), offline focus gains at 100 s, 1000 s and 2900 s
    // show, skip (900 s passed) and show (1900 s passed). The stamp below moves on the skipped one
    // too.
    if (lastTimeNotify == -1.0f || now - lastTimeNotify > checkingInternetIntervalInMinutes * 60.0f) Init();
    lastTimeNotify = now;
}
