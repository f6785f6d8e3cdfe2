#pragma once
// The melee exchange between the knight's runner and an enemy runner in contact. So far it
// raises the contact's knockback event on both runners; the blows themselves come with the melee
// exchange.
class RunnerController;

class RunnerManager {
  public:
    static void Collided(RunnerController& player, RunnerController& enemy);
};
