#pragma once
// The in-game bug-report form around the platform's user-report client. Enabling it (activating
// its root) configures the client, pings the service and creates a report: two screenshots, the
// device metadata, the attachments the host adds through OnCreateUserReport, and a summary code.
// The player picks a category, describes the problem and sends; silent mode sends at once.
//
// Rules:
// - One report at a time: a create while creating and a send while sending do nothing.
// - State is derived: with a current report, Idle in silent mode, SubmittingForm while sending,
//   else ShowingForm; without one, CreatingUserReport while creating, else Idle. Each frame the
//   report button is interactable exactly when Idle and each canvas shows exactly in its state.
// - A failed send shows the error canvas for 10 s (unscaled); the report is dropped either way.
//   The form closes on every send, so the error canvas belongs outside the form's root.
// - Every widget is optional: a missing one is skipped, never a crash.
#include <optional>
#include <string>
#include <string_view>

#include "engine/events/Event.h"
#include "engine/json/Fields.h"
#include "engine/platform/UserReports.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"

enum class UserReportingState : std::int32_t {
    Idle = 0,
    CreatingUserReport = 1,
    ShowingForm = 2,
    SubmittingForm = 3
};

enum class UserReportingPlatformType : std::int32_t { Default = 0, Async = 1 };

class UserReportingScript : public CachedObject {
  public:
    static constexpr double kErrorSeconds = 10.0;

    engine::Ref<engine::Dropdown> CategoryDropdown;
    engine::Ref<engine::InputField> DescriptionInput;
    engine::Ref<engine::Canvas> ErrorPopup;
    bool isCreatingUserReport = false;
    bool IsHotkeyEnabled = false;
    bool IsInSilentMode = false;
    bool IsSelfReporting = false;
    bool isShowingError = false;
    bool isSubmitting = false;
    engine::Ref<engine::Text> ProgressText;
    bool SendEventsToAnalytics = false;
    engine::Ref<engine::Canvas> SubmittingPopup;
    engine::Ref<engine::InputField> SummaryInput;
    engine::Ref<engine::Image> ThumbnailViewer;
    engine::Ref<engine::Button> UserReportButton;
    engine::Ref<engine::Canvas> UserReportForm;
    UserReportingPlatformType UserReportingPlatform = UserReportingPlatformType::Default;
    engine::Ref<engine::GameObject> userReportingRoot;
    engine::Event<> UserReportSubmitting;
    engine::Event<engine::platform::UserReport&> OnCreateUserReport;
    engine::Event<bool> OnToggleInput;
    engine::Event<bool> OnDoneSubmit;
    engine::Event<> OnCancelSubmit;

    /// The report being edited; null when none.
    engine::platform::UserReport* CurrentUserReport() { return current_ ? &*current_ : nullptr; }
    UserReportingState State() const;
    bool IsSubmitting() const { return isSubmitting; }
    /// 60 frames per measure, 100 events, 300 measures, 10 screenshots.
    static engine::platform::UserReportConfiguration GetConfiguration();

    void CreateUserReport();
    void SubmitUserReport();
    void CancelUserReport();
    /// Empties the summary and the description.
    void ClearForm();
    /// Raises OnToggleInput, so the host screen blocks or frees its own input.
    void SetInput(bool on);
    /// Shows the report's thumbnail in the viewer, keeping its aspect ratio.
    void SetThumbnail(const engine::platform::UserReport& userReport);

    void OnEnable() override;
    void Update() override;

    ENGINE_FIELDS(UserReportingScript,
                  ENGINE_FIELD(CategoryDropdown) ENGINE_FIELD(DescriptionInput) ENGINE_FIELD(ErrorPopup)
                      ENGINE_FIELD(IsHotkeyEnabled) ENGINE_FIELD(IsInSilentMode) ENGINE_FIELD(IsSelfReporting)
                          ENGINE_FIELD(ProgressText) ENGINE_FIELD(SendEventsToAnalytics)
                              ENGINE_FIELD(SubmittingPopup) ENGINE_FIELD(SummaryInput)
                                  ENGINE_FIELD(ThumbnailViewer) ENGINE_FIELD(UserReportButton)
                                      ENGINE_FIELD(UserReportForm) ENGINE_FIELD(UserReportingPlatform)
                                          ENGINE_FIELD(userReportingRoot))
    std::string_view typeName() const override { return "UserReportingScript"; }

  private:
    void OnReportCreated(engine::platform::UserReport report);
    static void ShowCanvas(engine::Canvas* canvas, bool on);
    /// The report button and the canvases as the state asks.
    void ShowCanvases();

    std::optional<engine::platform::UserReport> current_;
};
