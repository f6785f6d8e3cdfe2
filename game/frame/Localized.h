#pragma once
// A localized text by id, or the id itself while no localization manager exists (start-up, tests).
#include <string>
#include <string_view>

#include "game/frame/CachedObject.h"
#include "game/frame/LocalizationManager.h"

inline std::string Localized(std::string_view id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}
