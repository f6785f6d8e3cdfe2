#pragma once
// The cloud save kept in the game service's saved games (snapshots). The entry's data is the save
// text as UTF-16 little-endian code units without a byte-order mark, and its progress value is the
// parsed slot's priority, so the service's highest-progress policy keeps the better of two
// conflicting commits.
//
// Rules:
// - Every routine ends: with the service's answer, or with a failure after 1800 frames. The
//   answer is bound to a cancel token that the routine cancels when it ends or is stopped, so an
//   answer that comes after the time-out is dropped and never reaches state that is gone.
// - HasCloudSaveFile, LoadCloudSavedFile and DeleteCloudSaveFile know only what the last
//   successful preload listed; callers preload first.
// - A text that does not parse as a save is never written, so the stored progress value always
//   belongs to the stored text.
// - Upload spacing: only ResetController and construction write lastUploadTime (-1), so every
//   upload passes the spacing test; the cloud copy is kept as fresh as the local save.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/SavedGames.h"
#include "game/playerdata/ICloudSaveHandler.h"

namespace Quillora::CloudSaves {

class OrvexMobileProGoogleSavedGameHandler
    : public ICloudSaveHandler,
      public std::enable_shared_from_this<OrvexMobileProGoogleSavedGameHandler> {
  public:
    static constexpr std::int32_t TIME_OUT_DURATION_IN_FRAMES = 1800;

    float onlyUploadEveryNSeconds = 150.0f;
    float lastUploadTime = -1.0f;
    std::vector<engine::platform::SnapshotMetadata> loadedSnapshots;

    void Init() override;
    engine::Routine LoadCloudSavedFile(std::string name, ResultCallback callback) override;
    bool IsConnected() override;
    engine::Routine PreLoadCloudSaveFile(std::vector<std::string> names, ResultCallback callback) override;
    bool HasCloudSaveFile(const std::string& name) override;
    engine::Routine DeleteCloudSaveFile(std::string name, ResultCallback callback) override;
    void ResetController() override { lastUploadTime = -1.0f; }
    engine::Routine CreateCloudSaveFile(std::string name, std::string description, CoverImage coverImage,
                                        std::string text, std::int32_t playedTime,
                                        ResultCallback callback) override;

    /// True when no upload time is held or the spacing has passed.
    bool ShouldAllowToUpload() const;

    /// The text's UTF-16 little-endian bytes (invalid UTF-8 becomes U+FFFD).
    static std::vector<std::uint8_t> ToUtf16LE(std::string_view text);
    /// UTF-8 text of UTF-16 little-endian bytes (a lone surrogate or odd byte becomes U+FFFD).
    static std::string FromUtf16LE(const std::vector<std::uint8_t>& bytes);

  private:
    using Self = std::shared_ptr<OrvexMobileProGoogleSavedGameHandler>;
    static engine::Routine PreLoadRoutine(Self self, ResultCallback callback);
    static engine::Routine LoadRoutine(Self self, engine::platform::SnapshotMetadata snapshot,
                                       ResultCallback callback);
    static engine::Routine DeleteRoutine(Self self, engine::platform::SnapshotMetadata snapshot,
                                         ResultCallback callback);
    static engine::Routine CreateRoutine(Self self, std::string name, std::string description,
                                         std::string text, ResultCallback callback);
    static engine::Routine FailAtOnce(ResultCallback callback);
};

}  // namespace Quillora::CloudSaves
