#include "engine/platform/UserReports.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlatformFiles.h"

namespace engine::platform {
using json = nlohmann::ordered_json;

namespace {
json Pairs(const std::vector<NameValue>& list) {
    json out = json::array();
    for (const auto& [name, value] : list) out.push_back({{"name", name}, {"value", value}});
    return out;
}
}  // namespace

void UserReports::TakeScreenshot(int maxWidth, int maxHeight) {
    if (maxWidth <= 0 || maxHeight <= 0) {
        Log::Errorf("Screenshot of {}x{} asked for; ignored", maxWidth, maxHeight);
        return;
    }
    if (screenshots_ < config_.maxScreenshots) ++screenshots_;
}

void UserReports::CreateReport(Binding binding, std::function<void(const UserReport&)> reply) {
    const int shots = screenshots_;
    screenshots_ = 0;
    PlatformReplies::Get().Post(replyFrames_, std::move(binding), [this, shots, reply = std::move(reply)] {
        UserReport r;
        auto bytes = crypto::SecureRandomBytes(8);
        r.id = bytes ? crypto::ToHex(*bytes) : fmt::format("report-{}", Clock::UtcNowMs());
        r.projectIdentifier = projectId_;
        r.deviceMetadata = {{"Platform", Application::platform()}, {"Version", Application::version()}};
        r.screenshotCount = shots;
        r.createdUtcMs = Clock::UtcNowMs();
        if (reply) reply(r);
    });
}

void UserReports::SendReport(const UserReport& report, Binding binding,
                             std::function<void(float, float)> progress, std::function<void(bool)> done) {
    PlatformReplies::Get().Post(replyFrames_, std::move(binding),
                                [this, report, progress = std::move(progress), done = std::move(done)] {
                                    const bool ok = !sendFails_ && Network::Get().reachable();
                                    if (ok) {
                                        json attachments = json::array();
                                        for (const auto& a : report.attachments)
                                            attachments.push_back({{"name", a.name},
                                                                   {"fileName", a.fileName},
                                                                   {"contentType", a.contentType},
                                                                   {"data", crypto::Base64Encode(a.data)}});
                                        AppendJsonLine(DeviceFile("user-reports.log"),
                                                       json{{"id", report.id},
                                                            {"projectIdentifier", report.projectIdentifier},
                                                            {"summary", report.summary},
                                                            {"deviceMetadata", Pairs(report.deviceMetadata)},
                                                            {"dimensions", Pairs(report.dimensions)},
                                                            {"fields", Pairs(report.fields)},
                                                            {"screenshotCount", report.screenshotCount},
                                                            {"attachments", attachments}});
                                        received_.push_back(report);
                                    }
                                    if (progress) progress(ok ? 1.0f : 0.0f, ok ? 1.0f : 0.0f);
                                    if (done) done(ok);
                                });
}

UserReports& UserReports::Get() {
    Runtime& rt = Runtime::Get();
    auto* s = rt.GetService<UserReports>();
    if (!s) s = &rt.AddService(std::make_unique<UserReports>());
    return *s;
}

}  // namespace engine::platform
