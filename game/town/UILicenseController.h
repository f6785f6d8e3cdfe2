#pragma once
// The knight's licence card on the rank screen: frames, background and colours by general rank,
// the rank and name labels, and the cap and suit from the B ranks on.
#include <string>
#include <vector>

#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/json/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"

class UILicenseController : public CachedObject {
  public:
    engine::Ref<engine::Image> framesA, framesB, framesC, framesD, background;
    std::vector<engine::Ref<engine::Image>> stamp;
    engine::Ref<engine::Image> pictureBackground, emblem;
    engine::Ref<engine::Text> rankTitleLabel, rankLabel, jobLabel, nameLabel, codeLabel;
    engine::Ref<engine::Image> capImage, suitImage;
    engine::Ref<engine::Animator> rankLabelGroup;
    engine::Ref<engine::ParticleSystem> rankTitleParticle;
    std::vector<std::string> frameASprites, frameBSprites, frameCSprites, frameDSprites, backgroundSprite;
    std::vector<engine::Color> backgroundColor, stampColor, pictureColor, emblemColor, rankTitleColor,
        rankColor, jobColor, nameColor, codeColor;

    /// Frames, background and colours of a general rank (1 to 4; others are read within).
    void SetRank(int rank);
    /// The rank label's text.
    void SetRank(const std::string& rank);
    /// The name label's text, as the player typed it (the label reads no markup).
    void SetName(const std::string& name);
    /// Cap and suit from the rank screen's sprites; hidden at general rank 1.
    void UpdateShirt();
    /// The sub-rank step's label animation and particle.
    void PlaySubRankAnimation();

    std::string_view typeName() const override { return "UILicenseController"; }

    ENGINE_FIELDS(UILicenseController,
                  ENGINE_FIELD(framesA) ENGINE_FIELD(framesB) ENGINE_FIELD(framesC) ENGINE_FIELD(framesD)
                      ENGINE_FIELD(background) ENGINE_FIELD(stamp) ENGINE_FIELD(pictureBackground)
                          ENGINE_FIELD(emblem) ENGINE_FIELD(rankTitleLabel) ENGINE_FIELD(rankLabel)
                              ENGINE_FIELD(jobLabel) ENGINE_FIELD(nameLabel) ENGINE_FIELD(codeLabel)
                                  ENGINE_FIELD(capImage) ENGINE_FIELD(suitImage) ENGINE_FIELD(rankLabelGroup)
                                      ENGINE_FIELD(rankTitleParticle) ENGINE_FIELD(frameASprites)
                                          ENGINE_FIELD(frameBSprites) ENGINE_FIELD(frameCSprites)
                                              ENGINE_FIELD(frameDSprites) ENGINE_FIELD(backgroundSprite)
                                                  ENGINE_FIELD(backgroundColor) ENGINE_FIELD(stampColor)
                                                      ENGINE_FIELD(pictureColor) ENGINE_FIELD(emblemColor)
                                                          ENGINE_FIELD(rankTitleColor) ENGINE_FIELD(rankColor)
                                                              ENGINE_FIELD(jobColor) ENGINE_FIELD(nameColor)
                                                                  ENGINE_FIELD(codeColor))

  private:
    int generalRank_ = 1;  // the last SetRank(int)
};

/// A component of the card that its animations may call.
class UILicenseObject : public CachedObject {
  public:
    engine::Ref<engine::ParticleSystem> particle;
    /// The rank screen's labels at 100 %.
    void UpdateDetails();
    /// Restarts the particle.
    void PlayParticle();
    std::string_view typeName() const override { return "UILicenseObject"; }
    ENGINE_FIELDS(UILicenseObject, ENGINE_FIELD(particle))
};
