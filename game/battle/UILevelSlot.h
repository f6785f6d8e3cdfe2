#pragma once
// One entry of the route selection: a world (AREAS) or a route of the current world (ROUTES),
// with its title, thumbnail, best time or requirement. Indexes come from the catalogue and the
// save and are checked before use; a slot whose index leads nowhere is hidden.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/json/Fields.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"

class UILevelSlot : public CachedObject,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerExitHandler {
  public:
    static constexpr const char* THUMBNAILS_PATH_FIRST_STR = "Sprites/UI/Level Select/Thumbnails/";
    static constexpr const char* THUMBNAILS_PRE_STR = "/thumbnails_";

    /// The button's colours as read at creation (normal and highlighted white); the slot's face
    /// takes normal or disabled by its lock, and pressed while an unlocked slot is held.
    struct ColorBlock {
        engine::Color normal = engine::Color::white();
        engine::Color highlighted = engine::Color::white();
        engine::Color pressed{0xC8 / 255.0f, 0xC8 / 255.0f, 0xC8 / 255.0f, 1.0f};
        engine::Color disabled{0x7F / 255.0f, 0x7F / 255.0f, 0x7F / 255.0f, 1.0f};
    };

    engine::Ref<engine::Text> title, time, requiredText;
    engine::Ref<engine::Image> mapBackground, difficultyImage;
    engine::Ref<engine::GameObject> timeGO, currentAreaGO, requiredGO;
    int curIndex = 0;
    bool unlocked = false;
    ColorBlock oriColorBlock;

    /// Fills the slot for entry index (1-based) of the popup's list; false hides it.
    bool UpdateThis(int index);
    void UpdateThis_Routes();
    bool UpdateThis_Areas();
    /// The slot's button.
    void OnBtn_LevelSlot();
    /// "Sprites/UI/Level Select/Thumbnails/<name>/thumbnails_<name in id form>".
    static std::string ThumbnailPath(std::string_view name);

    /// The pressed tint follows the pointer while it is held on the slot.
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

    void Awake() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UILevelSlot"; }

    ENGINE_FIELDS(UILevelSlot,
                  ENGINE_FIELD(title) ENGINE_FIELD(time) ENGINE_FIELD(requiredText)
                      ENGINE_FIELD(mapBackground) ENGINE_FIELD(difficultyImage) ENGINE_FIELD(timeGO)
                          ENGINE_FIELD(currentAreaGO) ENGINE_FIELD(requiredGO))

  private:
    void SetThumbnail(const std::string& name);
    void ApplyButton();
    /// Tints the face for the lock and the held pointer.
    void ApplyTint();
    bool held_ = false;
    bool pointerInside_ = false;
};
