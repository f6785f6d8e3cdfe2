#pragma once
// The cloud save kept in the account's key-value store: the save text is the string value of the
// key named by the slot. Every routine answers at the end of the frame it starts in, with success;
// an absent key loads as empty text, which callers treat as no cloud save. A delete writes the
// empty text. IsConnected tests the account's identity token.
#include "game/playerdata/ICloudSaveHandler.h"

namespace Quillora::CloudSaves::AppleCloudSave {

class OrvexMobileProAppleCloudSaveHandler : public ICloudSaveHandler {
  public:
    void Init() override {}
    engine::Routine LoadCloudSavedFile(std::string name, ResultCallback callback) override;
    bool IsConnected() override;
    engine::Routine PreLoadCloudSaveFile(std::vector<std::string> names, ResultCallback callback) override;
    bool HasCloudSaveFile(const std::string& name) override;
    engine::Routine DeleteCloudSaveFile(std::string name, ResultCallback callback) override;
    void ResetController() override {}
    engine::Routine CreateCloudSaveFile(std::string name, std::string description, CoverImage coverImage,
                                        std::string text, std::int32_t playedTime,
                                        ResultCallback callback) override;
};

}  // namespace Quillora::CloudSaves::AppleCloudSave
