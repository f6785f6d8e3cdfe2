/*
 * Drives a report from creation to sending through the platform client's callbacks. Enabling the
 * form requests a report; the reply lets listeners extend it, stores it in current_ and fills the
 * widgets; submitting copies the widgets back into it and hands it to the client. Whether current_
 * is set, together with the creating, sending and silent flags, decides which canvas shows, so
 * each callback has to update those before the canvases are refreshed. Input is blocked through
 * OnToggleInput when creation starts and freed when the send finishes or the player cancels.
 */
#include "game/services/UserReportingScript.h"

#include <cstdint>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/crypto/Base64.h"
#include "engine/tween/Tweens.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/services/UserReportingHelper.h"

namespace {
using engine::platform::UserReport;
using engine::platform::UserReports;

/// 100-nanosecond ticks from 1 January of year 1 to the Unix epoch.
constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000LL;

// Returns the first entry with that name. The fallback is used only when the name is absent; a
// present but empty value comes back as it is.
std::string Metadata(const UserReport& report, std::string_view name, std::string fallback) {
    for (const auto& [key, value] : report.deviceMetadata)
        if (key == name) return value;
    return fallback;
}

/// Width and height from a PNG's header; false when the bytes are no PNG.
bool PngSize(const std::vector<std::uint8_t>& png, int& width, int& height) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach just past the fields read below: 8 of signature, 4 of chunk length, 4 of
    // chunk type, then 4 each for width and height. The reader lambda does no bounds check of its
    // own and relies on this one.
    if (png.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), png.begin()))
        return false;
    // PNG stores numbers high byte first: the bytes 0, 0, 2, 0 give 2 * 256 = 512.
    auto u32 = [&](std::size_t at) {
        return (static_cast<std::uint32_t>(png[at]) << 24) | (static_cast<std::uint32_t>(png[at + 1]) << 16) |
               (static_cast<std::uint32_t>(png[at + 2]) << 8) | static_cast<std::uint32_t>(png[at + 3]);
    };
    const std::uint32_t w = u32(16), h = u32(20);
    // The limit of 65536 a side also keeps both casts to int in range.
    if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
}  // namespace

UserReportingState UserReportingScript::State() const {
    // A stored report outranks the creating flag. In silent mode it counts as Idle even while
    // being sent, so neither the form nor the submitting canvas appears.
    if (current_) {
        if (IsInSilentMode) return UserReportingState::Idle;
        return isSubmitting ? UserReportingState::SubmittingForm : UserReportingState::ShowingForm;
    }
    return isCreatingUserReport ? UserReportingState::CreatingUserReport : UserReportingState::Idle;
}

engine::platform::UserReportConfiguration UserReportingScript::GetConfiguration() {
    engine::platform::UserReportConfiguration config;
    config.framesPerMeasure = 60;
    config.maxEvents = 100;
    config.maxMeasures = 300;
    config.maxScreenshots = 10;
    return config;
}

// Runs again on every activation, so reopening the form asks for a fresh report unless one is
// still being created.
void UserReportingScript::OnEnable() {
    ScHelper::FindAndLocalizedTexts(this);  // labels follow the loaded language on each opening
    // The engine's event system is a runtime service, always there: nothing to create.
    // The client has one form on every platform, so the async variant configures the same one.
    UserReports& client = UserReports::Get();
    client.Configure(GetConfiguration());
    client.Ping();
    CreateUserReport();
}

void UserReportingScript::CreateUserReport() {
    // Only a creation still in progress blocks a new one. The flag is cleared in OnReportCreated,
    // when the client's reply arrives.
    if (isCreatingUserReport) return;
    SetInput(false);
    isCreatingUserReport = true;
    UserReports& client = UserReports::Get();
    client.TakeScreenshot(2048, 2048);
    client.TakeScreenshot(512, 512);
    engine::Ref<UserReportingScript> self(this);
    client.CreateReport(engine::platform::Binding::To(this), [self](const UserReport& report) {
        // The reply can come after the form is gone; the reference then yields null and the report
        // is dropped.
        if (UserReportingScript* form = self.get()) form->OnReportCreated(report);
    });
}

// Takes its own copy, because listeners and the steps below change the report while the client
// hands it over as const.
void UserReportingScript::OnReportCreated(UserReport report) {
    if (report.projectIdentifier.empty())
        engine::Log::Warning(
            "The user report's project identifier is not set; reports cannot be sent to a project");
    // Listeners get the report by reference before it is moved into current_, so their attachments
    // travel with it.
    OnCreateUserReport.Invoke(report);
    // Joins two metadata values with a dot; with neither present the dimension reads
    // "Unknown.0.0".
    report.dimensions.emplace_back("Platform.Version", Metadata(report, "Platform", "Unknown") + "." +
                                                           Metadata(report, "Version", "0.0"));
    current_ = std::move(report);
    isCreatingUserReport = false;
    if (ThumbnailViewer) SetThumbnail(*current_);
    if (engine::InputField* summary = SummaryInput.get()) {
        // One millisecond is 10000 ticks of 100 nanoseconds: 1000 ms after the epoch gives
        // 621355968010000000. The first 8 of the digest's 32 digits become the summary code.
        const std::int64_t ticks = engine::Clock::LocalNowMs() * 10000 + kTicksAtUnixEpoch;
        summary->setText(Quillora::UserReporting::Helper::GetMd5Sum(std::to_string(ticks)).substr(0, 8));
    }
    // Has to come last: submitting reads the summary from the input field filled just above.
    if (IsInSilentMode) SubmitUserReport();
}

void UserReportingScript::SetThumbnail(const UserReport& userReport) {
    engine::Image* viewer = ThumbnailViewer.get();
    if (!viewer || userReport.thumbnailBase64.empty()) return;
    const std::optional<std::vector<std::uint8_t>> png =
        engine::crypto::Base64Decode(userReport.thumbnailBase64);
    int width = 0, height = 0;
    if (!png || !PngSize(*png, width, height)) {
        engine::Log::Warning("Bug reports: the report's thumbnail is no PNG picture");
        return;
    }
    auto sprite = std::make_shared<engine::SpriteSource>();
    sprite->name = "thumbnail";
    sprite->size = {static_cast<float>(width), static_cast<float>(height)};
    viewer->setSprite(std::move(sprite));
    // Fit inside the viewer's height, keeping the picture's proportions.
    if (auto* rect = viewer->rectTransform()) {
        const engine::Vector2 box = rect->sizeDelta();
        // Floating-point arithmetic keeps the ratio: a 512 by 256 picture in a viewer 100 high
        // becomes 200 wide. A viewer without height keeps its size.
        if (box.y > 0.0f)
            rect->setSizeDelta({box.y * static_cast<float>(width) / static_cast<float>(height), box.y});
    }
}

void UserReportingScript::SubmitUserReport() {
    if (isSubmitting || !current_) return;
    isSubmitting = true;
    // The widgets are read into the report here, before ClearForm empties them; clearing first
    // would send blank texts.
    if (engine::InputField* summary = SummaryInput.get()) current_->summary = summary->text();
    if (engine::Dropdown* category = CategoryDropdown.get()) {
        const std::string text = category->selectedText();
        // The category is stored twice, as a dimension and as a field of the report.
        current_->dimensions.emplace_back("Category", text);
        current_->fields.emplace_back("Category", text);
    }
    if (engine::InputField* description = DescriptionInput.get())
        current_->fields.emplace_back("Description", description->text());
    ClearForm();
    UserReportSubmitting.Invoke();
    engine::Ref<UserReportingScript> self(this);
    UserReports::Get().SendReport(
        *current_, engine::platform::Binding::To(this),
        [self](float upload, float) {
            // The upload fraction becomes a percentage with two decimals: 0.256 reads "25.60%".
            UserReportingScript* form = self.get();
            if (engine::Text* label = form ? form->ProgressText.get() : nullptr)
                label->setText(fmt::format("{:.2f}%", static_cast<double>(upload) * 100.0));
        },
        [self](bool success) {
            UserReportingScript* form = self.get();
            if (!form) return;
            if (!success) {
                form->isShowingError = true;
                // A delayed call, not a routine: closing the form below must not stop the clock.
                engine::Tweens::DelayedCall(
                    form, static_cast<float>(kErrorSeconds),
                    [self] {
                        // Looked up again, since the form may be destroyed before the delay is
                        // over.
                        if (UserReportingScript* f = self.get()) {
                            f->isShowingError = false;
                            f->ShowCanvases();
                        }
                    },
                    true);
            }
            // Dropping the report and the sending flag before ShowCanvases makes the state Idle,
            // so the submitting canvas goes away and the report button works again. A failure has
            // already set isShowingError, so the same refresh brings up the error canvas.
            form->current_.reset();
            form->isSubmitting = false;
            if (engine::GameObject* root = form->userReportingRoot.get()) root->SetActive(false);
            form->SetInput(true);
            // The form's frame step stops with its root; the error canvas sits outside it.
            form->ShowCanvases();
            form->OnDoneSubmit.Invoke(success);
        });
}

// Closes the form without sending: the report is discarded, input is freed, and listeners hear
// OnCancelSubmit instead of OnDoneSubmit.
void UserReportingScript::CancelUserReport() {
    current_.reset();
    ClearForm();
    if (engine::GameObject* root = userReportingRoot.get()) root->SetActive(false);
    SetInput(true);
    OnCancelSubmit.Invoke();
}

void UserReportingScript::ClearForm() {
    if (engine::InputField* summary = SummaryInput.get()) summary->setText("");
    if (engine::InputField* description = DescriptionInput.get()) description->setText("");
}

void UserReportingScript::SetInput(bool on) {
    OnToggleInput.Invoke(on);
}

void UserReportingScript::ShowCanvas(engine::Canvas* canvas, bool on) {
    // Writes only on a change, as this runs for three canvases each frame.
    if (canvas && canvas->enabled() != on) canvas->setEnabled(on);
}

void UserReportingScript::Update() {
    using engine::Input;
    using engine::Key;
    // Both modifiers must be held while B goes down in this very frame, so holding the keys does
    // not ask for a report again and again.
    if (IsHotkeyEnabled && Input::GetKey(Key::LeftShift) && Input::GetKey(Key::LeftAlt) &&
        Input::GetKeyDown(Key::B))
        CreateUserReport();
    // The stand-in client keeps no self-reporting or analytics switch and has no frame step of
    // its own (its answers come through the engine's reply queue): nothing to pass on or run.
    ShowCanvases();
}

// Called by the frame step, and directly where the frame step may be stopped: after a send closed
// the root and when the error delay runs out. The error canvas follows its own flag, so it can
// show in whatever state the form is.
void UserReportingScript::ShowCanvases() {
    const UserReportingState state = State();
    if (engine::Button* button = UserReportButton.get())
        button->setInteractable(state == UserReportingState::Idle);
    ShowCanvas(UserReportForm.get(), state == UserReportingState::ShowingForm);
    ShowCanvas(SubmittingPopup.get(), state == UserReportingState::SubmittingForm);
    ShowCanvas(ErrorPopup.get(), isShowingError);
}
