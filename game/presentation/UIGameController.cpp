/*
 * Turns a sprite name into something an image or a renderer can show. Image lookups go from
 * ChangeSprite through GetLocalizedSprite, which handles the language-specific experience icon, to
 * GetSprite, which tries the reference template and then the icon lists. Renderer lookups use the
 * template alone. A failed lookup ends in null, and both ChangeSprite forms then leave the current
 * picture in place.
 */
#include "game/presentation/UIGameController.h"

#include "engine/assets/Bundle.h"
#include "engine/core/GameObject.h"
#include "engine/sprite/SpriteCollection.h"
#include "game/frame/CachedObject.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/Resources.h"
#include "game/presentation/UIObjectBase.h"

namespace {
// "Icons/Gems/ruby" gives "ruby"; a key without a slash is returned whole, and one ending in a
// slash gives an empty name.
std::string LastSegment(const std::string& key) {
    const auto slash = key.find_last_of('/');
    return slash == std::string::npos ? key : key.substr(slash + 1);
}

// Only the name and texture key are filled in; unlike FromRenderer, no size or cut-out is set
// here.
std::shared_ptr<const engine::SpriteSource> FromKey(const std::string& key) {
    auto s = std::make_shared<engine::SpriteSource>();
    s->name = LastSegment(key);
    s->texture = key;
    return s;
}

// The UI form of the sprite a renderer shows: the atlas picture and the sprite's cut-out.
std::shared_ptr<const engine::SpriteSource> FromRenderer(const engine::SpriteRenderer& r) {
    const engine::SpriteDef* def = r.sprite();
    auto collection = r.collection();
    // A template without a sprite or collection counts as not found, which lets GetSprite go on to
    // the icon lists.
    if (!def || !collection) return nullptr;
    auto s = std::make_shared<engine::SpriteSource>();
    s->name = def->name;
    s->texture = collection->texture();
    s->size = {def->rect.width, def->rect.height};
    s->uv = def->uv;
    return s;
}
}  // namespace

std::shared_ptr<const engine::SpriteSource> UIGameController::GetSprite(const std::string& name,
                                                                        CachedObjectTag tag) {
    if (auto* renderer = Quillora::Resources::Load<engine::SpriteRenderer>(SPRITEREF_PATH + name, tag))
        if (auto s = FromRenderer(*renderer)) return s;
    // Gems are searched before buffs and the first match wins, so a gem hides a buff icon with the
    // same last segment.
    for (const auto* list : {&itemGems, &buffIcons})
        for (const std::string& key : *list)
            if (LastSegment(key) == name) return FromKey(key);
    return nullptr;
}

std::shared_ptr<const engine::SpriteSource> UIGameController::GetLocalizedSprite(const std::string& name,
                                                                                 CachedObjectTag tag) {
    if (name == MISC_EXP) {
        const char* path = nullptr;
        switch (Lm()->CurrentLoadedLanguage()) {
            case engine::SystemLanguage::German:
                path = GERMAN_MISC_EXP_PATH;
                break;
            case engine::SystemLanguage::Russian:
                path = RUSSIAN_MISC_EXP_PATH;
                break;
            case engine::SystemLanguage::ChineseSimplified:
                path = CHINESE_SIMPLIFIED_MISC_EXP_PATH;
                break;
            default:
                break;
        }
        // The path stays null for every other language, and the lookup falls through to the
        // ordinary GetSprite.
        if (path) {
            auto tex = Quillora::Resources::Load<engine::TextureAsset>(path, CachedObjectTag::NONE);
            // A missing language picture ends the search with null; the general experience icon is
            // not used in its place. The texture is also loaded under NONE, not under the caller's
            // tag.
            if (!tex) return nullptr;
            auto s = std::make_shared<engine::SpriteSource>();
            s->name = LastSegment(path);
            s->texture = tex->key();
            s->size = {static_cast<float>(tex->width()), static_cast<float>(tex->height())};
            return s;
        }
    }
    return GetSprite(name, tag);
}

void UIGameController::ChangeSprite(engine::Image* image, const std::string& name, CachedObjectTag tag) {
    if (!image) return;
    auto sprite = GetLocalizedSprite(name, tag);
    if (!sprite) return;
    image->setSprite(sprite);
    // Follows setSprite, because the native size is that of the sprite now on the image.
    image->SetNativeSize();
}

void UIGameController::ChangeSprite(engine::SpriteRenderer* spriteRenderer, const std::string& name) {
    if (!spriteRenderer) return;
    auto* source =
        Quillora::Resources::Load<engine::SpriteRenderer>(SPRITEREF_PATH + name, CachedObjectTag::NONE);
    // The renderer needs a collection and a sprite name, which the icon lists' plain keys cannot
    // supply, so there is no fallback to them.
    if (!source || !source->sprite() || !source->collection()) return;
    spriteRenderer->SetSprite(source->collection(), source->spriteName());
}

void UIGameController::Start() {
    // Cleared first, so that a repeated Start does not list a panel twice.
    uiObjects.clear();
    for (UIObjectBase* panel : gameObject()->GetComponentsInChildren<UIObjectBase>(true))
        if (panel->canSetAsActive) uiObjects.emplace_back(panel);
}

// The service locator's accessor, beside the class it reads.
UIGameController* CachedObject::UI_GAME() {
    return UIGameController::Instance();
}
