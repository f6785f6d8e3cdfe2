#pragma once
// Opening a popup whose name may be missing from the scene's list: the miss is one warning
// naming who asked, and nothing opens.
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/presentation/PopupManager.h"

inline engine::GameObject* OpenPopupOrWarn(std::string_view who, const std::string& name) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return nullptr;
    try {
        return popups->OpenPopup(name);
    } catch (const PopupNotFoundException& e) {
        engine::Log::Warningf("{}: {}", who, e.what());
        return nullptr;
    }
}
