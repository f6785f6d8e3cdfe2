#pragma once
// The user-report client behind the bug-report form. It makes reports filled with device
// metadata, sends them, and keeps every report that arrived: in memory for tests and as one
// JSON line each in <data>/platform/user-reports.log (attachments in Base64).
//
// Rules: creating and sending answer after replyFrames() frames (kNever: never), bound to their
// callers. A send fails while the network is not reachable or when a test says so; a failed
// report is not kept. Screenshots are requests only: a headless run has no pixels, so a report
// counts the screenshots asked for (up to the configured limit) and its thumbnail is empty.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/PlatformReplies.h"

namespace engine::platform {

using NameValue = std::pair<std::string, std::string>;

struct UserReportAttachment {
    std::string name;
    std::string fileName;
    std::string contentType;
    std::vector<std::uint8_t> data;
};

struct UserReportConfiguration {
    int framesPerMeasure = 60;
    int maxEvents = 100;
    int maxMeasures = 300;
    int maxScreenshots = 10;
};

struct UserReport {
    std::string id;
    std::string projectIdentifier;
    std::string summary;
    std::vector<NameValue> deviceMetadata;
    std::vector<NameValue> dimensions;
    std::vector<NameValue> fields;
    std::vector<UserReportAttachment> attachments;
    std::string thumbnailBase64;  // a PNG; empty when no picture could be taken
    int screenshotCount = 0;
    std::int64_t createdUtcMs = 0;
};

class UserReports : public Service {
  public:
    /// Sets the client's limits.
    void Configure(const UserReportConfiguration& config) { config_ = config; }
    const UserReportConfiguration& configuration() const { return config_; }
    /// Asks for a screenshot of at most the given size, kept for the next report.
    void TakeScreenshot(int maxWidth, int maxHeight);
    /// Makes a report with the device metadata and the screenshots taken since the last one.
    void CreateReport(Binding binding, std::function<void(const UserReport&)> reply);
    /// Sends a report: progress (upload, download fractions), then the success flag.
    void SendReport(const UserReport& report, Binding binding, std::function<void(float, float)> progress,
                    std::function<void(bool)> done);
    /// Pings the report service (answer ignored, as the form ignores it).
    void Ping() { ++pings_; }

    /// Reports that arrived during this run, oldest first.
    const std::vector<UserReport>& received() const { return received_; }
    int pingCount() const { return pings_; }

    // ---- test controls ----
    int replyFrames() const { return replyFrames_; }
    void setReplyFrames(int frames) { replyFrames_ = frames; }
    void setSendFails(bool fails) { sendFails_ = fails; }
    /// The project identifier reports carry (empty unless set).
    void setProjectIdentifier(std::string id) { projectId_ = std::move(id); }

    /// The runtime's service, made on first use when Boot did not add one.
    static UserReports& Get();

  private:
    int replyFrames_ = kDefaultReplyFrames;
    bool sendFails_ = false;
    std::string projectId_;
    UserReportConfiguration config_;
    int screenshots_ = 0;
    int pings_ = 0;
    std::vector<UserReport> received_;
};

}  // namespace engine::platform
