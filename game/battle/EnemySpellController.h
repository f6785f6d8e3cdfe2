#pragma once
// The spell books an enemy rotates through, one after the other. While an enemy carries one, the
// spells' fragments decide when it walks, shoots or casts, so the enemy's own attack cycle stands
// aside. The enemy starts the rotation (Init) at the end of its enable set-up; a knockback holds
// back an activation that falls due (the spell stays pending until the rotation moves again).
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "game/frame/CachedObject.h"
#include "game/skills/SpellBook.h"

class EnemyController;

class EnemySpellController : public CachedObject {
  public:
    /// The rotation, in order; filled on the template.
    std::vector<engine::Ref<SpellBook>> enemySpells;

    /// The enemy on the parent object, found on first use.
    EnemyController* ENEMY();
    /// Starts the rotation at the first spell book.
    void Init();
    int spellCount() const { return spellCount_; }
    /// Moves the rotation: past the end wraps to the first, below 0 to the last.
    void setSpellCount(int value);
    /// enemySpells[spellCount], or none outside the array.
    SpellBook* curSpell() const;
    SpellBook* pendingSpell() const { return pendingSpell_.get(); }
    void setPendingSpell(SpellBook* spell);
    /// Activates the pending spell book on the enemy; nothing without one or while the enemy is off.
    void CallPendingSpell();

    void OnDisable() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "EnemySpellController"; }

    ENGINE_FIELDS(EnemySpellController, ENGINE_FIELD(enemySpells))

  private:
    void OnSpellState(SpellBook* spell);
    void Unsubscribe();

    int spellCount_ = -1;
    engine::Ref<SpellBook> pendingSpell_;
    engine::Ref<SpellBook> subscribed_;
    bool tryEnemy_ = false;
    engine::Ref<EnemyController> enemy_;
};
