#pragma once
// The knight's animation queue as the rest of the game calls it: by animation name, with a
// one-shot entry staying for 0.9 of its clip's length on the knight's figure.
#include <string>
#include <string_view>

#include "game/battle/PlayerAnimationController.h"

class ScPlayerAnimationController : public PlayerAnimationController {
  public:
    /// The share of a clip a one-shot entry stays for: it leaves just before its clip ends.
    static constexpr float ONE_SHOT_SHARE = 0.9f;

    /// Queues animName on a layer with a priority, looping or once.
    void AddAnimQueue(const std::string& animName, bool loop, Quillora::AnimationType animationType,
                      int priority);
    /// The duration such an entry gets: LOOP when looping, else 0.9 of the clip's length.
    float GetAnimInfoDuration(bool loop, std::string_view animName);

    std::string_view typeName() const override { return "ScPlayerAnimationController"; }
};
