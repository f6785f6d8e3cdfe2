/*
 * Runs a DamageInfo through chains of six event stages, one chain each for received damage, before
 * received damage and attack opponent.
 */
#include "game/battle/IUnitWithHealth.h"
#include "game/battle/IUnitWithWeapon.h"

// The stages share one info by reference, so a change made by an early listener is seen by the
// later ones.
void FireDamageChain(engine::Event<DamageInfo&>* const (&stages)[6], DamageInfo& info) {
    // Each stage runs over its own snapshot, so a listener may leave its stage while it runs.
    for (engine::Event<DamageInfo&>* stage : stages) stage->Invoke(info);
}

void IUnitWithHealth::FireReceivedDamage(DamageInfo& info) {
    // Array order is firing order: the three plain stages, then the three skill ones. The size is
    // fixed at 6, so leaving out an entry would put a null pointer at the end for the loop to call
    // through.
    engine::Event<DamageInfo&>* const stages[6] = {
        &OnPreReceivedDamageEventHandler,   &OnReceivedDamageEventHandler,
        &OnPostReceivedDamageEventHandler,  &OnSkillPreReceivedDamageEventHandler,
        &OnSkillReceivedDamageEventHandler, &OnSkillPostReceivedDamageEventHandler};
    FireDamageChain(stages, info);
}

void IUnitWithHealth::FireBeforeReceivedDamage(DamageInfo& info) {
    engine::Event<DamageInfo&>* const stages[6] = {
        &OnPreBeforeReceivedDamageEventHandler,   &OnBeforeReceivedDamageEventHandler,
        &OnPostBeforeReceivedDamageEventHandler,  &OnSkillPreBeforeReceivedDamageEventHandler,
        &OnSkillBeforeReceivedDamageEventHandler, &OnSkillPostBeforeReceivedDamageEventHandler};
    FireDamageChain(stages, info);
}

void IUnitWithWeapon::FireAttackOpponent(DamageInfo& info) {
    engine::Event<DamageInfo&>* const stages[6] = {
        &OnPreAttackOpponentEventHandler,   &OnAttackOpponentEventHandler,
        &OnPostAttackOpponentEventHandler,  &OnSkillPreAttackOpponentEventHandler,
        &OnSkillAttackOpponentEventHandler, &OnSkillPostAttackOpponentEventHandler};
    FireDamageChain(stages, info);
}
