/*
 * Runs the hidden support button, the report button and the error notice. Ten taps lead from
 * DebugButtonClicked through a yes/no dialog to AnswerUpload and StartUpload, which hands the work
 * to PlayerDebuggerController and waits for its onComplete or onError. The flags confirming,
 * working and canActivate keep a second upload from starting meanwhile. Separately,
 * ToggleErrorReporter subscribes the activator to the engine log, where LogMessageReceived decides
 * whether to show the notice. What must outlive one activator sits in file-level statics.
 */
#include "game/services/PlayerDebuggerActivator.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/DebugOverlay.h"
#include "engine/platform/DevConsole.h"
#include "engine/platform/Network.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "game/devtools/DeveloperMode.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/Misc.h"
#include "game/services/NativeMessageController.h"
#include "game/services/PlayerDebuggerController.h"

namespace {
struct ActivatorStatics {
    std::string advertisingIdInHex;
    bool errorReporterArmed = false;
    // The notice gave up or was shown: a restart's fresh activator stays disarmed.
    bool noticeDisarmed = false;
};

// Both locals are built on first use. The second exists only for its initialiser, which registers
// the reset exactly once; the reset puts the default values back.
ActivatorStatics& Statics() {
    static ActivatorStatics statics;
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { statics = ActivatorStatics{}; });
        return true;
    }();
    (void)registered;
    return statics;
}

std::string Localized(const char* id) {
    LocalizationManager* lm = LocalizationManager::Instance();
    // Without a localization manager the text id itself is shown, so a dialog still gets its
    // labels.
    return lm ? lm->GetLocalText(id) : std::string(id);
}

// The option page's categories the long press pins.
constexpr const char* kPinnedCategories[] = {"Buff", "Save Slot"};
}  // namespace

std::string& PlayerDebuggerActivator::advertisingIdInHex() {
    return Statics().advertisingIdInHex;
}

bool PlayerDebuggerActivator::errorReporterArmed() {
    return Statics().errorReporterArmed;
}

void PlayerDebuggerActivator::Awake() {
    // One per run: a copy that comes with a reloaded scene gives way to the first.
    if (PlayerDebuggerActivator* first = Instance(); first && first != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    // Only an object without a parent is kept across scene loads here; a nested one shares its
    // parent's fate.
    if (gameObject()->transform()->parent() == nullptr) engine::Scenes().DontDestroyOnLoad(gameObject());
    counter = 0;
    canActivate = true;
    working = false;
    // Taken from the statics and not simply set to true, so that a new activator does not show a
    // notice that was already used up.
    bugReportEnable = !Statics().noticeDisarmed;
    // Tappable but unseen.
    if (engine::Button* b = debugButton.get())
        if (auto* image = b->GetComponent<engine::Image>())
            image->setColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
}

void PlayerDebuggerActivator::OnDestroy() {
    // The log would otherwise keep the subscription of a destroyed activator.
    engine::Log::Unsubscribe(logSubscription_);
    logSubscription_ = 0;
    Singleton<PlayerDebuggerActivator>::OnDestroy();
}

void PlayerDebuggerActivator::DebugButtonClicked() {
    if (!canActivate || working || confirming) return;
    // Taps 1 to 9 raise the counter and return; the tenth makes it 10, which is no longer below
    // tapThreshold, and goes on to the question.
    if (++counter < tapThreshold) return;
    // The count stays at the threshold while the tester is asked.
    confirming = true;
    NativeMessageController* messages = NativeMessageController::Instance();
    if (!messages) {
        engine::Log::Warning("Support upload: no message controller to ask with; nothing is sent");
        // Treated as a no, which clears confirming and the counter; otherwise the early return
        // above would ignore later taps.
        AnswerUpload(false);
        return;
    }
    // The dialog may outlive this object, so its callbacks go through a reference and test it
    // before the call.
    engine::Ref<PlayerDebuggerActivator> self(this);
    NativeMessageInfo info;
    info.type = UINativeMessage::NativeMessageType::DIALOG;
    info.title = Localized("support_upload_confirm_title");
    info.description = Localized("support_upload_confirm_message");
    info.labels = {Localized("btn_yes"), Localized("btn_no")};
    info.yesCallback = [self] {
        if (PlayerDebuggerActivator* a = self.get()) a->AnswerUpload(true);
    };
    info.noCallback = [self] {
        if (PlayerDebuggerActivator* a = self.get()) a->AnswerUpload(false);
    };
    messages->Show(std::move(info));
}

void PlayerDebuggerActivator::AnswerUpload(bool yes) {
    // Cleared for either answer, so after a no the tester needs ten fresh taps to be asked again.
    confirming = false;
    counter = 0;
    if (yes) StartUpload();
}

void PlayerDebuggerActivator::StartUpload() {
    PlayerDebuggerController* controller = PlayerDebuggerController::Instance();
    if (!controller) {
        engine::Log::Warning("Support upload: no upload client in the scene");
        return;
    }
    // Must come before SendSaveFile: that call can raise onError before it returns, for example
    // when the save cannot be read, and OnError clears the flag. Set afterwards, it would stay
    // true and block the button.
    working = true;
    // Removing first keeps one listener of each kind. A second upload after a failed one would
    // otherwise have each answer handled twice.
    controller->onError.RemoveListener(this, &PlayerDebuggerActivator::OnError);
    controller->onComplete.RemoveListener(this, &PlayerDebuggerActivator::OnCompleteSendSaveFile);
    controller->onError.AddListener(this, &PlayerDebuggerActivator::OnError);
    controller->onComplete.AddListener(this, &PlayerDebuggerActivator::OnCompleteSendSaveFile);
    controller->SendSaveFile(BETA_VERSION);
}

void PlayerDebuggerActivator::OnCompleteSendSaveFile(ServerResult serverResult) {
    working = false;
    // A refused or unreadable reply leaves canActivate true, so the tester can try again. With
    // success 1 or more the button stays off for the life of this activator.
    if (serverResult.success < 1) return;
    canActivate = false;
    Flash(debugButton.get(), "27B895FF");
}

void PlayerDebuggerActivator::OnError(std::string result) {
    canActivate = true;
    working = false;
    engine::Log::Infof("upload error: {}", result);
}

void PlayerDebuggerActivator::Flash(engine::Button* button, const char* hex) {
    if (!button) return;
    auto* image = button->GetComponent<engine::Image>();
    if (!image) return;
    // A fade still waiting from an earlier flash would otherwise hide the new colour too soon.
    engine::Tweens::KillTarget(image);
    image->setColor(Misc::HexToColor(hex));
    // Both callers pass a colour ending in FF, fully opaque. It holds for 3 seconds, then fades to
    // alpha 0 in 0.1 seconds, which makes the hidden button unseen again.
    engine::Tweens::Fade(image, 0.0f, 0.1f).SetDelay(3.0f);
}

void PlayerDebuggerActivator::LongPressActionTriggered() {
    if (!DeveloperModeEnabled()) return;
    devMode = !devMode;
    engine::platform::DevConsole& console = engine::platform::DevConsole::Get();
    console.SetDocked(!console.docked());
    engine::platform::DebugOverlay& overlay = engine::platform::DebugOverlay::Get();
    overlay.SetProfilerDocked(!overlay.profilerDocked());
    // The pins follow devMode, while the console and the profiler each flip from their own docked
    // state.
    for (const char* category : kPinnedCategories) overlay.PinCategory(category, devMode);
}

void PlayerDebuggerActivator::SendBugReport(const std::string& message) {
    if (sentBugReport) return;
    // Compared with <= after the increment, unlike the upload button: with a threshold of 20, taps
    // 1 to 20 return and tap 21 opens the sheet.
    if (++sendBugReportCounter <= sendBugReportTapThreshold) return;
    // Reset before the sheet opens, so a sheet closed without sending costs another 21 taps. Once
    // a report is sent, sentBugReport stops the counting altogether.
    sendBugReportCounter = 0;
    engine::Ref<PlayerDebuggerActivator> self(this);
    engine::platform::DebugOverlay::Get().ShowReportSheet(message, true, [self](bool sent) {
        PlayerDebuggerActivator* a = self.get();
        if (!a || !sent) return;
        a->sentBugReport = true;
        a->Flash(a->sendReportButton.get(), "ed1e2eFF");
    });
}

void PlayerDebuggerActivator::ToggleErrorReporter(const engine::OrderedJson& gameSettings) {
    if (!gameSettings.is_object() || !gameSettings.contains(ENABLE_AUTO_ERROR_REPORTING)) return;
    const engine::OrderedJson& v = gameSettings[ENABLE_AUTO_ERROR_REPORTING];
    // The setting may be a JSON string or a JSON boolean. A string is taken without its quotes,
    // and dump() turns the boolean true into the text "true", so both reach ParseBoolean in the
    // same form.
    const std::string text = v.is_string() ? v.get<std::string>() : v.dump();
    if (!Misc::ParseBoolean(text)) return;
    Statics().errorReporterArmed = true;
    if (PlayerDebuggerActivator* a = Instance()) a->SubscribeToLog();
}

void PlayerDebuggerActivator::SubscribeToLog() {
    // Drops an earlier subscription first, so that arming twice does not deliver each log message
    // twice.
    engine::Log::Unsubscribe(logSubscription_);
    engine::Ref<PlayerDebuggerActivator> self(this);
    logSubscription_ = engine::Log::Subscribe(
        [self](const std::string& condition, const std::string& stack, engine::LogType type) {
            if (PlayerDebuggerActivator* a = self.get()) a->LogMessageReceived(condition, stack, type);
        });
}

void PlayerDebuggerActivator::LogMessageReceived(const std::string& condition, const std::string&,
                                                 engine::LogType type) {
    if (!bugReportEnable || type != engine::LogType::Exception) return;
    // Offline, an exception neither counts towards the tolerance nor uses up the notice.
    if (!engine::platform::Network::Get().reachable()) return;
    if (condition.find("Android") != std::string::npos) {
        // With a tolerance of 10, the first ten such exceptions only count; the eleventh switches
        // the notice off without showing it.
        if (++androidErrorCount > kAndroidErrorTolerance) bugReportEnable = false;
        Statics().noticeDisarmed = !bugReportEnable;
        return;
    }
    // Switched off before anything is shown, so a further exception cannot open a second notice.
    // This holds even when there is no message controller to show the first.
    bugReportEnable = false;
    Statics().noticeDisarmed = true;
    NativeMessageController* messages = NativeMessageController::Instance();
    if (!messages) {
        engine::Log::Warning("Error notice: no message controller; the game goes on");
        return;
    }
    // Only the notice's own texts: an exception's text may hold anything.
    NativeMessageInfo info;
    info.type = UINativeMessage::NativeMessageType::MESSAGE;
    info.title = Localized("inform_player_game_will_close_title");
    info.description = Localized("inform_player_game_will_close_message");
    info.labels = {Localized("btn_ok")};
    // The game keeps running while the notice is open and quits on its dismissal.
    info.dismissCallback = [] { engine::Application::Quit(); };
    messages->Show(std::move(info));
}
