#pragma once
// The bug-report bootstrap: opens the form for the redeem box's support word and attaches the
// player's enciphered save file to every report the form creates.
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/platform/UserReports.h"
#include "game/frame/Singleton.h"
#include "game/services/UserReportingScript.h"

namespace UserReporting {

class UserReporting : public Singleton<UserReporting> {
  public:
    static constexpr const char* kAttachmentName = "satchelier-encrypted-save-slot";
    static constexpr const char* kAttachmentFile = "SaveSlot_mess.json";
    static constexpr const char* kAttachmentType = "text/plain";

    engine::Ref<UserReportingScript> userReportingScript;

    /// Subscribes UploadSaveSlot to the form's created-report event, exactly once.
    void Init();
    /// Opens the form, which creates a report.
    void PrepareUserReporting();
    /// Attaches the save file as stored; nothing when there is none (logged when it cannot be read).
    void UploadSaveSlot(engine::platform::UserReport& _br);
    /// Unsubscribes from the form.
    void Dispose();

    void OnDestroy() override;

    ENGINE_FIELDS(UserReporting, ENGINE_FIELD(userReportingScript))
    std::string_view typeName() const override { return "UserReporting.UserReporting"; }
};

}  // namespace UserReporting
