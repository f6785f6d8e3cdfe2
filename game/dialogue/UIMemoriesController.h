#pragma once
// The "Memories" popup: the pictures of every memory the player has unlocked with one NPC, one
// slot each, opened from that NPC's box on the bonds page. Slots exist only while the popup shows:
// each set-up builds them from the template, closing destroys them.
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Bundle.h"
#include "engine/json/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/dialogue/MemoryController.h"
#include "game/frame/CachedObject.h"
#include "game/frame/Singleton.h"
#include "game/records/NPC.h"

/// One picture of the collection.
class UIMemorySlot : public CachedObject {
  public:
    engine::Ref<engine::Image> icon;
    std::string path;
    MemoryStatus status;
    std::string prefabId;  // the NPC id

    /// Keeps the three values and shows the picture at the path.
    void SetupSlot(const std::string& npcId, const std::string& picturePath, const MemoryStatus& record);
    /// Opens the card of this slot's memory.
    void ButtonClicked();

    std::string_view typeName() const override { return "UIMemorySlot"; }
    ENGINE_FIELDS(UIMemorySlot, ENGINE_FIELD(icon))
};

class UIMemoriesController : public Singleton<UIMemoriesController> {
  public:
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<UIMemorySlot> content;  // the slot template

    /// Lists the NPC's unlocked memories; an empty name means the NPC just talked to.
    void SetupPopup(const std::string& npcName);
    /// Opens "Memories Unlocked" on that record.
    void MemoryClicked(const std::string& npcId, const MemoryStatus& record);
    /// Steps back to the previous popup; the profile comes back on its Bonds tab.
    void CloseButtonClicked();

    void OnDisable() override;

    /// Shows the memory picture at the bundle path on the image (tag PROFILE). A path that leaves
    /// the bundle, or names no picture, logs "Asset not found : <path>" and clears the picture.
    static std::shared_ptr<const engine::TextureAsset> ShowPicture(engine::Image* image,
                                                                   const std::string& picturePath);

    /// The NPC's save record by id or display name (a fresh one from the catalogue when the save
    /// has none); null when no NPC has that name.
    static std::shared_ptr<NPC::Save> FindNpcSave(std::string_view name);

    std::string_view typeName() const override { return "UIMemoriesController"; }
    ENGINE_FIELDS(UIMemoriesController, ENGINE_FIELD(scrollView) ENGINE_FIELD(content))
};
