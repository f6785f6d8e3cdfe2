#pragma once
// The one treasure chest of a battle. It sits switched off until a stage places it; at the result
// it opens and hands its drops to the treasure screen, whose close moves the battle on. A chest
// without drops moves the battle on at once.
#include <string>
#include <string_view>
#include <vector>

#include "game/frame/Singleton.h"
#include "game/playerdata/Spawn.h"

namespace engine {
class SkeletonAnimation;
}

class TreasureController : public Singleton<TreasureController> {
  public:
    std::vector<::Spawn::ItemDrop> items;
    std::string treasureVisual;

    /// Puts the chest on the lane, 100 ahead of the spawn point, with these drops and this look.
    static TreasureController* Spawn(const std::vector<::Spawn::ItemDrop>& drops, const std::string& visual);
    /// Opens the chest at the result: its drops are tallied and, delay seconds after the open
    /// animation, the treasure screen shows them.
    void Collect(float delay);
    /// Keeps the chest's distance when the knight is moved back.
    void Repos(float oldPosX, float newPosX);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "TreasureController"; }

  private:
    engine::SkeletonAnimation* Figure();
    bool tryFigure_ = false;
    engine::Ref<engine::SkeletonAnimation> figure_;
};
