#pragma once
// The curve magic fragments: a multiplier of the target (knockback, move speed, attack) or the
// knight's move multiplier follows a keyframed curve while a linear tween runs. The curve runs
// over the duration times the spell's multiplier, while the fragment itself ends after its own
// duration (the move multiplier's after the multiplied one), so a strengthened spell is cut short
// and a weakened one holds its last value. The unbuffed values they restore are shared by every
// instance and go back to -1 ("not captured") with the runtime.
#include <memory>
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/tween/Tween.h"
#include "game/skills/MagicFragment.h"
#include "game/skills/SpellCurve.h"

class PlayerController;
class DamageInfo;

class Buff_Knockback : public MagicFragment {
  public:
    /// The knight's melee knockback multiplier before any buff, captured when a battle starts.
    static float& oriMeleeKnockback();

    float duration = 0.0f;
    SpellCurve modAnimCurve;
    SpellCurve mtpAnimCurve;
    engine::Tween tweenId;

    engine::Routine Activate(std::shared_ptr<CastSpellInfo> castSpellInfo) override;
    void RevertStatus() override;
    void OnEnable() override;
    void OnDisable() override;
    /// The result screens end the buff where it stands.
    void OnShowResult(PlayerController* player, int exp);

    std::string_view typeName() const override { return "Buff_Knockback"; }
    ENGINE_FIELDS(Buff_Knockback,
                  ENGINE_FIELD(duration) ENGINE_FIELD(modAnimCurve) ENGINE_FIELD(mtpAnimCurve))
};

class Buff_MoveMulti : public MagicFragment {
  public:
    static constexpr const char* TWEEN_ID = "buff_move_multi";
    static constexpr const char* REVERT_TWEEN_ID = "move_multi_revert_tween";
    /// The knight's move multiplier before any buff, captured when a battle starts.
    static float& oriMoveMulti();

    float duration = 0.0f;
    float revertDuration = 0.0f;
    SpellCurve modMoveMultiCurve;
    SpellCurve mtpMoveMultiCurve;
    SpellCurve modRevertMoveMultiCurve;
    SpellCurve mtpRevertMoveMultiCurve;
    engine::Tween revertTween;
    engine::Tween tween;
    bool isApply = false;

    engine::Routine Activate(std::shared_ptr<CastSpellInfo> castSpellInfo) override;
    /// Starts the revert phase only when the forward curve was cut short.
    void RevertStatus() override;
    /// Puts the knight's multiplier back; refuses while no base value was captured.
    static void ResetToOriValue();
    /// The knight's next blow ends the revert phase at once.
    void Buff_MoveMulti_OnReceivedDamageEventHandler(DamageInfo& dmgInfo);
    void OnEnable() override;
    void OnDisable() override;
    void OnShowResult(PlayerController* player, int exp);

    std::string_view typeName() const override { return "Buff_MoveMulti"; }
    ENGINE_FIELDS(Buff_MoveMulti,
                  ENGINE_FIELD(duration) ENGINE_FIELD(revertDuration) ENGINE_FIELD(modMoveMultiCurve)
                      ENGINE_FIELD(mtpMoveMultiCurve) ENGINE_FIELD(modRevertMoveMultiCurve)
                          ENGINE_FIELD(mtpRevertMoveMultiCurve))

  private:
    void UnsubscribeDamage();
};

class Buff_Movement : public MagicFragment {
  public:
    /// The target's move-speed multiplier at the first use in the run; never captured again.
    static float& oriMVSPD();

    float duration = 0.0f;
    SpellCurve modAnimCurve;
    SpellCurve mtpAnimCurve;
    engine::Tween tweenId;

    engine::Routine Activate(std::shared_ptr<CastSpellInfo> castSpellInfo) override;
    void RevertStatus() override;

    std::string_view typeName() const override { return "Buff_Movement"; }
    ENGINE_FIELDS(Buff_Movement, ENGINE_FIELD(duration) ENGINE_FIELD(modAnimCurve) ENGINE_FIELD(mtpAnimCurve))
};

class Empower : public MagicFragment {
  public:
    float duration = 0.0f;
    SpellCurve modAnimCurve;
    SpellCurve mtpAnimCurve;
    engine::Tween atkTween;
    float oriMtpAtk = 0.0f;

    engine::Routine Activate(std::shared_ptr<CastSpellInfo> castSpellInfo) override;
    void RevertStatus() override;

    std::string_view typeName() const override { return "Empower"; }
    ENGINE_FIELDS(Empower, ENGINE_FIELD(duration) ENGINE_FIELD(modAnimCurve) ENGINE_FIELD(mtpAnimCurve))
};
