/*
 * Casts an enemy's spells one after another in a ring until it is disabled. Init starts the first;
 * when a spell reports that it is Available again, setSpellCount moves to the next, stores it as
 * pending and has CallPendingSpell activate it. During a knockback the spell stays pending until
 * CallPendingSpell is called again. One spell is listened to at a time.
 */
#include "game/battle/EnemySpellController.h"

#include "engine/core/GameObject.h"
#include "game/battle/EnemyController.h"
#include "game/skills/SpellBook.h"

EnemyController* EnemySpellController::ENEMY() {
    // Looked up once, on the parent first and then on this object; a failed search is remembered
    // too.
    if (!tryEnemy_) {
        tryEnemy_ = true;
        engine::Transform* parent = transform()->parent();
        EnemyController* e = parent ? parent->gameObject()->GetComponent<EnemyController>() : nullptr;
        if (!e) e = GetComponent<EnemyController>();
        enemy_ = engine::Ref<EnemyController>(e);
    }
    return enemy_.get();
}

void EnemySpellController::Init() {
    // setSpellCount ignores an unchanged index, so -1 makes it accept 0.
    spellCount_ = -1;
    setSpellCount(0);
}

void EnemySpellController::setSpellCount(int value) {
    if (value == spellCount_) return;
    const int n = static_cast<int>(enemySpells.size());
    if (n == 0) return;
    int pos = value;
    // With three spells 3 wraps to 0 and -1 to 2. With one spell the value 1 differs from the
    // stored 0, so the same spell is cast again.
    if (value > n - 1 || n == 1)
        pos = 0;
    else if (value < 0)
        pos = n - 1;
    spellCount_ = pos;
    pendingSpell_ = enemySpells[static_cast<std::size_t>(pos)];
    EnemyController* enemy = ENEMY();
    if (!enemy || enemy->CurState() != EnemyController::State::Knockback) CallPendingSpell();
}

SpellBook* EnemySpellController::curSpell() const {
    if (spellCount_ < 0 || spellCount_ >= static_cast<int>(enemySpells.size())) return nullptr;
    return enemySpells[static_cast<std::size_t>(spellCount_)].get();
}

void EnemySpellController::setPendingSpell(SpellBook* spell) {
    pendingSpell_ = engine::Ref<SpellBook>(spell);
}

void EnemySpellController::CallPendingSpell() {
    SpellBook* spell = pendingSpell_.get();
    EnemyController* enemy = ENEMY();
    if (!spell || !enemy || !enemy->enabled()) return;
    Unsubscribe();
    spell->onSpellBookState.RemoveListener(this, &EnemySpellController::OnSpellState);
    spell->onSpellBookState.AddListener(this, &EnemySpellController::OnSpellState);
    subscribed_ = engine::Ref<SpellBook>(spell);
    // Cleared before the activation: a spell that is Available again at once would store its
    // successor, which a later reset would erase.
    pendingSpell_.reset();
    spell->ActivateOnSelf(enemy->transform(), nullptr);
}

void EnemySpellController::OnSpellState(SpellBook* spell) {
    if (!spell || spell->CurState() != SpellBook::State::Available) return;
    spell->onSpellBookState.RemoveListener(this, &EnemySpellController::OnSpellState);
    if (subscribed_.get() == spell) subscribed_.reset();
    if (enabled()) setSpellCount(spellCount_ + 1);
}

void EnemySpellController::Unsubscribe() {
    if (SpellBook* spell = subscribed_.get())
        spell->onSpellBookState.RemoveListener(this, &EnemySpellController::OnSpellState);
    subscribed_.reset();
}

void EnemySpellController::OnDisable() {
    // Unsubscribed first, so a state change caused by Deactivate doesn't start the next spell.
    Unsubscribe();
    for (const auto& ref : enemySpells)
        if (SpellBook* spell = ref.get()) spell->Deactivate();
    pendingSpell_.reset();
}

void EnemySpellController::OnDestroy() {
    Unsubscribe();
}
