#pragma once
// The pet's service on its NPC figure: its tap plays one of the actions it has unlocked, its
// dialogue's close offers the adoption, and the town moves it along the street after the knight.
#include <string>
#include <vector>

#include "game/town/NPCAddOn.h"

class Pet : public NPCAddOn {
  public:
    /// The house the pet stands at; set by the town.
    int focusIndex = -1;
    bool isMoving = false;

    /// A walking pet refuses; an unadopted one only answers; an adopted one plays its next action.
    bool Interact() override;
    void ToIdle() override;
    /// After the pet's dialogue: the adoption offer for a pet that is not adopted.
    void AdoptCheck();
    /// Walks (tween) or puts the pet at xpos; the walk ends 150 right of it.
    void Walk(float xpos, bool tween, float speed);
    /// Places the pet at once beside the section starting at pos, on the side it comes from.
    void Teleport(float pos);
    void SetFacing(bool isRight);
    /// The next action from a shuffled bag: each plays once before any repeats, never twice in a row.
    std::string ShuffleAction(const std::vector<std::string>& random);
    std::string_view typeName() const override { return "Pet"; }

  private:
    std::vector<std::string> bag_;
    std::string previous_;
};
