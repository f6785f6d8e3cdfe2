#pragma once
// The hidden support button and its companions. Ten taps on an invisible button ask the tester
// whether to send the save; a yes uploads the save file with the device and player ids. A long
// press (developer setting on) flips the overlay's docked console and profiler and pins the
// buff and save-slot options. The report button opens the overlay's report sheet on its 21st
// tap. The error notice, armed by the server's switch at start-up, tells the player once per
// run that the game will close after the first unexpected exception, and quits when it is
// dismissed. Nothing here is saved: every run starts from the initial values.
//
// It also carries the device's advertising id in hexadecimal, which support asks players to
// read out from the settings screen (empty until the platform has told it).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/json/Fields.h"
#include "engine/json/Json.h"
#include "engine/ui/Selectable.h"
#include "game/divisions/ServerResult.h"
#include "game/frame/Singleton.h"

class PlayerDebuggerActivator : public Singleton<PlayerDebuggerActivator> {
  public:
    static constexpr bool BETA_VERSION = true;
    static constexpr const char* ENABLE_AUTO_ERROR_REPORTING = "enable_auto_error_reporting";
    /// Exceptions naming the platform that are tolerated before the notice gives up.
    static constexpr int kAndroidErrorTolerance = 10;

    engine::Ref<engine::LongPressButton> debugButton;
    engine::Ref<engine::Button> sendReportButton;

    const int tapThreshold = 10;
    int counter = 0;
    const int sendBugReportTapThreshold = 20;
    int sendBugReportCounter = 0;
    bool canActivate = true;
    bool working = false;
    bool devMode = false;
    bool sentBugReport = false;
    int androidErrorCount = 0;
    bool bugReportEnable = true;
    /// The yes/no question before an upload is on screen; taps are not counted meanwhile.
    bool confirming = false;

    void Awake() override;
    void OnDestroy() override;

    /// A tap on the hidden button.
    void DebugButtonClicked();
    /// A long press on the hidden button (developer setting on only).
    void LongPressActionTriggered();
    /// A tap on the report button; `message` becomes the sheet's description.
    void SendBugReport(const std::string& message);
    /// The engine log's subscriber.
    void LogMessageReceived(const std::string& condition, const std::string& stackTrace,
                            engine::LogType type);
    void OnCompleteSendSaveFile(ServerResult serverResult);
    void OnError(std::string result);

    /// The advertising id in hexadecimal; "" until known.
    static std::string& advertisingIdInHex();
    /// Start-up's call after the version check: when the server settings hold
    /// "enable_auto_error_reporting" as "True" or "true", the scene's activator subscribes its
    /// notice to the engine log (once); otherwise the notice stays off for the run.
    static void ToggleErrorReporter(const engine::OrderedJson& gameSettings);
    /// True once the server switched the error notice on in this run.
    static bool errorReporterArmed();

    std::string_view typeName() const override { return "PlayerDebuggerActivator"; }
    ENGINE_FIELDS(PlayerDebuggerActivator, ENGINE_FIELD(debugButton) ENGINE_FIELD(sendReportButton))

  private:
    void SubscribeToLog();
    void AnswerUpload(bool yes);
    void StartUpload();
    /// Stops the image's tweens, colours it, and fades it out after 3 s.
    void Flash(engine::Button* button, const char* hex);

    std::uint64_t logSubscription_ = 0;
};
