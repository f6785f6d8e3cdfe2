#pragma once
// The UI's sprite lookup. A sprite by name comes from the sprite-reference template of that name
// (loaded through the asset cache under the caller's tag), else from the gem and buff icon lists
// by exact name, else none. The experience icon has its own picture in German, Russian and
// Simplified Chinese. The icon lists and the rarity colours are scene data that item screens read.
#include <memory>
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/frame/CachedObjectTag.h"
#include "game/frame/Singleton.h"

class UIObjectBase;

class UIGameController : public Singleton<UIGameController> {
  public:
    static constexpr const char* MISC_EXP = "misc_exp";
    static constexpr const char* SPRITEREF_PATH = "Prefabs/Item/SpriteRef/";
    static constexpr const char* GERMAN_MISC_EXP_PATH = "Sprites/UI/german_misc_exp";
    static constexpr const char* RUSSIAN_MISC_EXP_PATH = "Sprites/UI/russian_misc_exp";
    static constexpr const char* CHINESE_SIMPLIFIED_MISC_EXP_PATH = "Sprites/UI/chinese_simplified_misc_exp";

    std::vector<std::string> itemGems;         // sprite bundle keys
    std::vector<std::string> itemRarityColor;  // one hexadecimal colour per rarity
    std::vector<std::string> buffIcons;        // sprite bundle keys
    std::vector<engine::Ref<UIObjectBase>> uiObjects;

    /// The named sprite (template, then gem icons, then buff icons); none when nowhere.
    std::shared_ptr<const engine::SpriteSource> GetSprite(const std::string& name, CachedObjectTag tag);
    /// GetSprite, except for the experience icon in the languages that have their own picture.
    std::shared_ptr<const engine::SpriteSource> GetLocalizedSprite(const std::string& name,
                                                                   CachedObjectTag tag);
    /// Puts the localized sprite on the image at its native size; nothing when none is found.
    void ChangeSprite(engine::Image* image, const std::string& name, CachedObjectTag tag);
    /// Puts the named sprite-reference sprite on the renderer; nothing when none is found.
    void ChangeSprite(engine::SpriteRenderer* spriteRenderer, const std::string& name);

    void Start() override;
    std::string_view typeName() const override { return "UIGameController"; }

    ENGINE_FIELDS(UIGameController,
                  ENGINE_FIELD(itemGems) ENGINE_FIELD(itemRarityColor) ENGINE_FIELD(buffIcons))
};
