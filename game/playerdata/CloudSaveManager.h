#pragma once
// Holds the process-wide cloud-save handler. Every run of start-up calls Init, which installs a
// fresh saved-game handler (empty snapshot list, no upload time); until then the handler is none.
// The handler is emptied when the runtime is torn down.
#include <memory>
#include <string_view>

#include "game/frame/SelfCreatedSingleton.h"
#include "game/playerdata/ICloudSaveHandler.h"

namespace Quillora::CloudSaves {

class CloudSaveManager : public SelfCreatedSingleton<CloudSaveManager> {
  public:
    /// The installed handler; none before Init.
    static std::shared_ptr<ICloudSaveHandler> cloudSaveHandler;

    /// Installs a new saved-game handler and initialises it.
    static void Init();

    std::string_view typeName() const override { return "Quillora.CloudSaves.CloudSaveManager"; }
};

}  // namespace Quillora::CloudSaves
