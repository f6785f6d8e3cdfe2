#pragma once
// A platform icon: this build always shows the Android sprite, on the image and in every look of
// the button's visual.
#include <string>

#include "engine/json/Fields.h"
#include "engine/ui/Image.h"
#include "game/presentation/ButtonEventExtension.h"

class IconHelper : public CachedObject {
  public:
    std::string iosSprite, androidSprite, selectedSprite;  // sprite bundle keys
    engine::Ref<engine::Image> iconImage;
    engine::Ref<ButtonEventExtension> iconButtonEventExtension;

    void Awake() override;
    std::string_view typeName() const override { return "IconHelper"; }

    ENGINE_FIELDS(IconHelper, ENGINE_FIELD(iosSprite) ENGINE_FIELD(androidSprite) ENGINE_FIELD(iconImage)
                                  ENGINE_FIELD(iconButtonEventExtension))
};
