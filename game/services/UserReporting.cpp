/*
 * Links the report form to the save system: activating the form's root starts a report, and the
 * form's created-report event comes back here to collect the save file. Init has to run before a
 * report is created for the attachment to be added, and destruction ends the subscription. A
 * missing form leads to a log warning or is skipped.
 */
#include "game/services/UserReporting.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/playerdata/SaveSlot.h"

namespace UserReporting {

void UserReporting::Init() {
    UserReportingScript* form = userReportingScript.get();
    if (!form) {
        engine::Log::Warning("Bug reports: no report form in the scene");
        return;
    }
    form->OnCreateUserReport.RemoveListener(this, &UserReporting::UploadSaveSlot);
    form->OnCreateUserReport.AddListener(this, &UserReporting::UploadSaveSlot);
}

void UserReporting::PrepareUserReporting() {
    UserReportingScript* form = userReportingScript.get();
    engine::GameObject* root = form ? form->userReportingRoot.get() : nullptr;
    if (!root) {
        engine::Log::Warning("Bug reports: the report form has no root to open");
        return;
    }
    root->SetActive(true);
}

// Runs inside the form's event, before the form stores the report, so what is pushed here is part
// of what gets sent.
void UserReporting::UploadSaveSlot(engine::platform::UserReport& _br) {
    std::string text;
    try {
        text = SaveSlot::GetSaveSlotString();
    } catch (const std::exception&) {
        engine::Log::Warning("Not able to collect save slot.");
        text.clear();
    }
    // Empty means either a failed read or no stored save; the report then goes on without the
    // attachment.
    if (text.empty()) return;
    engine::platform::UserReportAttachment attachment;
    attachment.name = kAttachmentName;
    attachment.fileName = kAttachmentFile;
    attachment.contentType = kAttachmentType;
    attachment.data.assign(text.begin(), text.end());
    _br.attachments.push_back(std::move(attachment));
}

void UserReporting::Dispose() {
    if (UserReportingScript* form = userReportingScript.get())
        form->OnCreateUserReport.RemoveListener(this, &UserReporting::UploadSaveSlot);
}

void UserReporting::OnDestroy() {
    Singleton<UserReporting>::OnDestroy();
    Dispose();
}

}  // namespace UserReporting
