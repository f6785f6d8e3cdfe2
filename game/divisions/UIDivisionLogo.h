#pragma once
// A division's counting logo on the donation and season reward screens' podium: its label counts
// to each new total in 0.2 s, and its place icon hops when the logo changes place. The value and
// the place stay while the screen exists, so a later total counts from the last one shown.
#include <string>
#include <string_view>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/json/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"

class UIDivisionLogo : public CachedObject {
  public:
    engine::Ref<engine::Text> label;
    int divisionId = -1;
    engine::Ref<engine::Image> rankIcon;
    engine::Ref<engine::ParticleSystem> auraParticleSystem;
    /// Picture names under "Sprites/UI/Division/" of the places 1, 2 and 3.
    std::vector<std::string> rankIcons;
    int value = -1;
    int rank = -1;

    /// Counts the label from the shown value to `v` in 0.2 s (thousands separated).
    void SetValue(int v);
    void AddValue(int v) { SetValue(value + v); }
    int GetValue() const { return value; }
    /// A new place: the icon hops down and back up showing the new place's icon; the aura plays
    /// only in first place.
    void SetRank(int r);

    std::string_view typeName() const override { return "UIDivisionLogo"; }
    ENGINE_FIELDS(UIDivisionLogo, ENGINE_FIELD(label) ENGINE_FIELD(divisionId) ENGINE_FIELD(rankIcon)
                                      ENGINE_FIELD(auraParticleSystem) ENGINE_FIELD(rankIcons))
};

/// The podium order of three logos: by value, highest first, ties in the given order; a logo of
/// `bonusDivision` counts one more for the order only, so it leads among equal totals. The first
/// goes to the front at (0, 20) at full size, the others to (-320, 96) and (320, 96) at 0.7, in
/// 0.4 s; then each gets its place. Returns the logos in podium order.
std::vector<UIDivisionLogo*> OrderPodium(const std::vector<UIDivisionLogo*>& logos, int bonusDivision = -1);
