#pragma once
// The main scene's ad manager as a test puts it in its scene: six sources of 30 minutes a view,
// held every third view. It starts (and publishes its controller) at the next frame.
#include <vector>

#include "engine/core/GameObject.h"
#include "game/services/AdManager.h"

inline AdManager* AddAdManager(std::vector<int> minutes = {30, 30, 30, 30, 30, 30},
                               std::vector<int> counts = {3, 3, 3, 3, 3, 3}) {
    auto* manager = engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
    manager->timerThreshold = std::move(minutes);
    manager->timerCountThreshold = std::move(counts);
    manager->cooldownSprite = "Assets/SCResources/Sprites/UI/Ads/ad_cooldown";
    return manager;
}
