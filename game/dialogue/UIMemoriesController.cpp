/*
 * Builds the list of one NPC's memory pictures and passes a press on a picture on to the card
 * popup. SetupPopup turns a name into a save record, fetches that record's memory statuses and
 * clones the template slot for each. A slot keeps the NPC id and the status, and ButtonClicked
 * hands both to MemoryClicked, which opens and fills the card. SetupPopup only adds slots, and
 * OnDisable is what removes them, so the popup has to be disabled between two set-ups.
 */
#include "game/dialogue/UIMemoriesController.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "game/dialogue/UIMemoriesUnlockedController.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/Resources.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIMainProfile.h"
#include "game/records/NPC.h"

namespace {
// Works byte by byte. The cast to unsigned char matters because std::tolower is undefined for a
// negative char, which a byte above 127 can be.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

/// A content path stays inside the bundle: no empty, "." or ".." part, no root, no backslash.
bool InsideBundle(std::string_view path) {
    // The empty test has to stand first, since front() on an empty view is undefined.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    // Takes one part per turn: "a/b" gives "a", then "b", and breaks at the missing slash. The
    // bound is <= so that "a/" still reaches start == 2, finds an empty last part and is refused;
    // "a//b" fails the same way.
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}
}  // namespace

// ---------------------------------------------------------------- slot

void UIMemorySlot::SetupSlot(const std::string& npcId, const std::string& picturePath,
                             const MemoryStatus& record) {
    // The status is copied, because the record comes from a vector that ends with
    // UIMemoriesController::SetupPopup, while the slot needs it at a later press.
    prefabId = npcId;
    path = picturePath;
    status = record;
    UIMemoriesController::ShowPicture(icon.get(), path);
}

void UIMemorySlot::ButtonClicked() {
    if (UIMemoriesController* memories = UIMemoriesController::Instance())
        memories->MemoryClicked(prefabId, status);
}

// ---------------------------------------------------------------- collection

std::shared_ptr<NPC::Save> UIMemoriesController::FindNpcSave(std::string_view name) {
    // The lookup needs a save slot and a non-empty name, otherwise the result is null. Missing
    // character data does not stop it: chars is then passed on as null.
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    InitController* init = InitController::Instance();
    const CharData* chars = init ? init->curCharData().get() : nullptr;
    return slot && !name.empty() ? slot->GetNPCSave(chars, name) : nullptr;
}

std::shared_ptr<const engine::TextureAsset> UIMemoriesController::ShowPicture(
    engine::Image* image, const std::string& picturePath) {
    if (!image) return nullptr;
    // Clearing comes first, so each early return below leaves the image empty instead of showing
    // the picture of an earlier call.
    image->setSpriteKey({});
    // An empty path fails this test too, so a memory without items ends here with a warning and no
    // picture.
    if (!InsideBundle(picturePath)) {
        engine::Log::Warning("Asset not found : " + picturePath);
        return nullptr;
    }
    std::shared_ptr<const engine::TextureAsset> picture =
        Quillora::Resources::Load<engine::TextureAsset>(picturePath, CachedObjectTag::PROFILE);
    if (picture) image->setSpriteKey(Quillora::Resources::KeyOf(picturePath));
    return picture;
}

void UIMemoriesController::SetupPopup(const std::string& npcName) {
    // Only a given name is put in lower case; the remembered one is used as it stands. The card's
    // SetupPopup clears that global, so an empty name passed after a card was filled finds no NPC
    // and gives an empty list.
    const std::string npcId = npcName.empty() ? Global::dateableTalked : Lower(npcName);
    std::shared_ptr<NPC::Save> save = FindNpcSave(npcId);
    // A display name of two words is no id in lower case; as given it still names the NPC.
    if (!save && !npcName.empty()) save = FindNpcSave(npcName);
    MemoryController* memories = MemoryController::Instance();
    engine::ScrollRect* scroll = scrollView.get();
    engine::RectTransform* list = scroll ? scroll->content() : nullptr;
    UIMemorySlot* tmpl = content.get();
    // An NPC without a save record has no memories to list.
    const std::vector<MemoryStatus> records = save && memories
                                                  ? memories->GetMemoryStatusesByTargetID(save->prefabID)
                                                  : std::vector<MemoryStatus>{};
    if (!list || !tmpl) {
        engine::Log::Warning("Memories: the popup has no scroll content or slot template");
    } else {
        // Inside the loop save and memories need no test: records has entries only when both
        // exist.
        for (const MemoryStatus& record : records) {
            engine::GameObject* made = engine::Instantiate(tmpl->gameObject(), list->gameObject());
            UIMemorySlot* slotView = made ? made->GetComponent<UIMemorySlot>() : nullptr;
            if (!slotView) continue;
            // Active state, scale and position are set outright, so a slot does not depend on how
            // the template was left.
            made->SetActive(true);
            made->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
            made->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
            const MemoryList definition = memories->GetMemoryByID(record.memoryID);
            // A definition without memory items has no picture.
            const std::string picture =
                definition.memoryItems.empty()
                    ? std::string()
                    : MemoryController::GetMemoryPath() + definition.memoryItems.front().iconPath;
            // Passes the id from the save record, not npcId, so the slot holds the real id even
            // when the NPC was found by display name.
            slotView->SetupSlot(save->prefabID, picture, record);
        }
    }
    if (scroll) {
        // With no or one memory there is nothing to scroll, so dragging is off; from two on it is
        // on. Position 1 is the top of the list.
        scroll->setVertical(records.size() >= 2);
        scroll->setVerticalNormalizedPosition(1.0f);
    }
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

void UIMemoriesController::MemoryClicked(const std::string& npcId, const MemoryStatus& record) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    // A popup missing from the manager ends in a log line here, so the exception does not escape
    // from the button press.
    try {
        popups->OpenPopup("Memories Unlocked");
    } catch (const PopupNotFoundException& e) {
        engine::Log::Warning(std::string("The memory card cannot open: ") + e.what());
        return;
    }
    // Looked up after the opening, so that a card which only comes into being with its popup is
    // found.
    if (UIMemoriesUnlockedController* card = UIMemoriesUnlockedController::Instance())
        card->SetupPopup(npcId, record);
}

void UIMemoriesController::CloseButtonClicked() {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    popups->OpenPreviousPopup(true, false);
    // The tab changes only if the profile is among the queued popups once the step back is done;
    // otherwise its state is left alone.
    if (popups->IsPopupInQueue("Profile"))
        if (UIMainProfile* profile = UIMainProfile::Instance())
            profile->setCurState(UIMainProfile::State::Bonds);
}

void UIMemoriesController::OnDisable() {
    engine::ScrollRect* scroll = scrollView.get();
    engine::RectTransform* list = scroll ? scroll->content() : nullptr;
    if (!list) return;
    // Counts down so that a removal cannot shift the children still to be visited. Everything
    // under the scroll content goes, so an object that must outlive the popup, such as the slot
    // template, cannot be placed there.
    for (int i = list->childCount() - 1; i >= 0; --i)
        if (engine::Transform* child = list->GetChild(i)) engine::Object::Destroy(child->gameObject());
}
