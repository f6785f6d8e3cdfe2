#pragma once
// Turns an image into a rarity gem: the gem sprite of a rank and a glowing particle of the same
// rank beside it. The particles are built once, one per rank, and only the rank's own one runs.
#include <string_view>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/json/Fields.h"
#include "engine/ui/Image.h"
#include "game/frame/CachedObject.h"
#include "game/items/GemRank.h"

class UIGemController : public CachedObject {
  public:
    bool canPlayParticle = true;

    GemRank gemRank() const { return gemRank_; }
    /// Shows the rank's gem sprite and, when allowed, plays its particle.
    void setGemRank(GemRank rank);
    /// Plays the particle of the stored rank.
    void PlayParticles();
    /// Every particle is active exactly when its index is gemId; one just activated is played.
    void PlayParticles(int gemId);
    /// The image the gem is drawn on: the first one on the badge or under it.
    engine::Image* img();
    /// One particle per rank (an empty handle where the asset is missing).
    const std::vector<engine::Ref<engine::ParticleSystem>>& gemParticles();

    void Awake() override;
    std::string_view typeName() const override { return "UIGemController"; }

    ENGINE_FIELDS(UIGemController, ENGINE_FIELD(canPlayParticle))

  private:
    GemRank gemRank_ = GemRank::common;
    bool tryGetImg_ = false;
    engine::Ref<engine::Image> img_;
    bool particlesBuilt_ = false;
    std::vector<engine::Ref<engine::ParticleSystem>> gemParticles_;
};
