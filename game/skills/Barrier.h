#pragma once
// The flag and pool magic fragments: each sets one thing on the target's stat block for its
// duration and takes it back when it ends (or when its effect is stopped early).
#include <memory>
#include <string_view>

#include "engine/json/Fields.h"
#include "game/skills/MagicFragment.h"

/// Absorbs the next `hit` blows by `absorb` each.
class Barrier : public MagicFragment {
  public:
    float duration = 0.0f;
    std::int32_t hit = 0;
    float absorb = 0.0f;

    engine::Routine Activate(std::shared_ptr<CastSpellInfo> castSpellInfo) override;
    void RevertStatus() override;

    std::string_view typeName() const override { return "Barrier"; }
    ENGINE_FIELDS(Barrier, ENGINE_FIELD(duration) ENGINE_FIELD(hit) ENGINE_FIELD(absorb))
};

/// Sets one of the target's flags (reflect, undying, unstoppable) while it runs.
class FlagFragment : public MagicFragment {
  public:
    float duration = 0.0f;

    engine::Routine Activate(std::shared_ptr<CastSpellInfo> castSpellInfo) override;
    void RevertStatus() override;

  protected:
    virtual bool& Flag(CharData::Stat& stats) const = 0;
};

class Reflect : public FlagFragment {
  public:
    std::string_view typeName() const override { return "Reflect"; }
    ENGINE_FIELDS(Reflect, ENGINE_FIELD(duration))

  protected:
    bool& Flag(CharData::Stat& stats) const override { return stats.reflect; }
};

class Undying : public FlagFragment {
  public:
    std::string_view typeName() const override { return "Undying"; }
    ENGINE_FIELDS(Undying, ENGINE_FIELD(duration))

  protected:
    bool& Flag(CharData::Stat& stats) const override { return stats.undying; }
};

class Unstoppable : public FlagFragment {
  public:
    std::string_view typeName() const override { return "Unstoppable"; }
    ENGINE_FIELDS(Unstoppable, ENGINE_FIELD(duration))

  protected:
    bool& Flag(CharData::Stat& stats) const override { return stats.unstoppable; }
};

/// Raises the target's health regeneration and its rate while it runs.
class Regen : public MagicFragment {
  public:
    float duration = 0.0f;
    float regenValue = 0.0f;
    float regenRate = 0.0f;

    engine::Routine Activate(std::shared_ptr<CastSpellInfo> castSpellInfo) override;
    void RevertStatus() override;

    std::string_view typeName() const override { return "Regen"; }
    ENGINE_FIELDS(Regen, ENGINE_FIELD(duration) ENGINE_FIELD(regenValue) ENGINE_FIELD(regenRate))
};
