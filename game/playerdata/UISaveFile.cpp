/*
 * Turns the save controller's file list into clickable rows and hands the chosen label back to the
 * controller. When the popup is enabled, each listed entry is reduced to a label and, if that is
 * not empty, gets a copy of the row template under the scroll view's content. A click climbs from
 * the slot to its popup, which requests the file and then destroys itself.
 */
#include "game/playerdata/UISaveFile.h"

#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/playerdata/SaveFileController.h"

std::string UISaveFile::RowLabel(std::string_view name) {
    std::size_t first = name.find('/');
    if (first == std::string_view::npos) return "";
    std::size_t second = name.find('/', first + 1);
    if (second == std::string_view::npos) return "";
    // A third slash ends the label, so "a/b/c/d" gives "c"; without one npos is passed as the
    // count and substr runs to the end, so "a/b/c" gives "c" too.
    std::size_t third = name.find('/', second + 1);
    return std::string(name.substr(second + 1, third == std::string_view::npos ? third : third - second - 1));
}

void UISaveFile::OnEnable() {
    SaveFileController* controller = SaveFileController::Instance();
    engine::ScrollRect* scroll = scrollView.get();
    engine::GameObject* row = content.get();
    if (!controller || !controller->fileList || !scroll || !scroll->content() || !row) return;
    for (const engine::JsonReply& entry : *controller->fileList) {
        const std::string label = RowLabel(entry.GetString("name"));
        // A name such as "a/b/" also ends up here, as nothing follows its second slash.
        if (label.empty()) {
            engine::Log::Warning("Save file list: an entry without a folder/subfolder/file name was skipped");
            continue;
        }
        engine::GameObject* made = engine::Instantiate(row, scroll->content()->gameObject());
        if (!made) continue;
        made->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
        if (auto* slot = made->GetComponent<UISaveFileSlot>(); slot && slot->label)
            slot->label->setText(label);
    }
}

void UISaveFile::ButtonClicked(const std::string& fileName) {
    if (SaveFileController* controller = SaveFileController::Instance()) controller->GetSaveSlot(fileName);
    CloseButtonClicked();
}

void UISaveFile::CloseButtonClicked() {
    if (engine::GameObject* go = gameObject()) engine::Object::Destroy(go);
}

void UISaveFileSlot::ButtonClicked() {
    UISaveFile* popup = GetComponentInParent<UISaveFile>();
    if (!popup || !label) return;
    popup->ButtonClicked(label->text());
}
