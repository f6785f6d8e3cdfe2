#pragma once
// The rules that choose who speaks to the knight after a lost route. Each rule sits on the death
// flow controller's object and names the NPC type that speaks (target), optionally the house to
// show (targetBuilding), and how many later defeats it rests once chosen (cooldown). Every rule
// but the postbox first asks the base rule: not the previous speaker, and off cooldown.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/json/Fields.h"
#include "game/frame/CachedObject.h"

class DeathFlowComponent : public CachedObject {
  public:
    std::string target;
    std::string targetBuilding;
    std::int32_t cooldown = 0;

    /// Whether this rule may speak now.
    virtual bool CheckAvailability() { return BaseAvailable(); }
    std::string_view typeName() const override { return "DeathFlowComponent"; }

    ENGINE_FIELDS(DeathFlowComponent,
                  ENGINE_FIELD(target) ENGINE_FIELD(targetBuilding) ENGINE_FIELD(cooldown))

  protected:
    /// Not the previous speaker and off cooldown (a missing status counts as off).
    bool BaseAvailable() const;
    /// The current world's id is `worldID` and a town NPC named `npc` is present.
    bool DateableAvailable(std::string_view worldID, std::string_view npc) const;
};

class DeadFlowInnkeeper : public DeathFlowComponent {
  public:
    bool CheckAvailability() override;
    std::string_view typeName() const override { return "DeadFlowInnkeeper"; }
};
class DeadFlowBlacksmith : public DeathFlowComponent {
  public:
    bool CheckAvailability() override;
    std::string_view typeName() const override { return "DeadFlowBlacksmith"; }
};
class DeadFlowAlchemist : public DeathFlowComponent {
  public:
    bool CheckAvailability() override;
    std::string_view typeName() const override { return "DeadFlowAlchemist"; }
};
class DeadFlowBundle : public DeathFlowComponent {
  public:
    bool CheckAvailability() override;
    std::string_view typeName() const override { return "DeadFlowBundle"; }
};
class DeadFlowEvent : public DeathFlowComponent {
  public:
    bool CheckAvailability() override;
    std::string_view typeName() const override { return "DeadFlowEvent"; }
};

#define SATCHELIER_DATEABLE_RULE(Name, worldID, npc)                                  \
    class Name : public DeathFlowComponent {                                          \
      public:                                                                         \
        bool CheckAvailability() override { return DateableAvailable(worldID, npc); } \
        std::string_view typeName() const override { return #Name; }                  \
    };
SATCHELIER_DATEABLE_RULE(DeadFlowMagnolia, "pompon", "magnolia")
SATCHELIER_DATEABLE_RULE(DeadFlowFleur, "pompon", "fleur")
SATCHELIER_DATEABLE_RULE(DeadFlowCamellia, "caldemount", "camellia")
SATCHELIER_DATEABLE_RULE(DeadFlowDahlia, "caldemount", "dahlia")
SATCHELIER_DATEABLE_RULE(DeadFlowSenna, "griffondell", "senna")
SATCHELIER_DATEABLE_RULE(DeadFlowAsteria, "valley_of_gold", "asteria")
#undef SATCHELIER_DATEABLE_RULE

/// The postbox speaks when no rule does; it is never chosen as a rule.
class DeadFlowPostbox : public DeathFlowComponent {
  public:
    bool CheckAvailability() override { return false; }
    std::string_view typeName() const override { return "DeadFlowPostbox"; }
};
