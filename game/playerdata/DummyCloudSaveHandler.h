#pragma once
// A cloud-save handler for builds without a cloud: never connected, and every routine reports
// failure at once, in the frame it starts, without waiting.
#include "game/playerdata/ICloudSaveHandler.h"

namespace Quillora::CloudSaves {

class DummyCloudSaveHandler : public ICloudSaveHandler {
  public:
    void Init() override {}
    engine::Routine LoadCloudSavedFile(std::string name, ResultCallback callback) override;
    bool IsConnected() override { return false; }
    engine::Routine PreLoadCloudSaveFile(std::vector<std::string> names, ResultCallback callback) override;
    bool HasCloudSaveFile(const std::string&) override { return false; }
    engine::Routine DeleteCloudSaveFile(std::string name, ResultCallback callback) override;
    void ResetController() override {}
    engine::Routine CreateCloudSaveFile(std::string name, std::string description, CoverImage coverImage,
                                        std::string text, std::int32_t playedTime,
                                        ResultCallback callback) override;
};

}  // namespace Quillora::CloudSaves
