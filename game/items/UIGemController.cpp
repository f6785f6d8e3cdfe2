/*
 * Shows a rank as a gem sprite plus a glow. setGemRank stores the rank, swaps the sprite and hands
 * over to PlayParticles, which toggles the particles by index. The image and the particles are
 * looked up or built on first use and then kept, so the accessors work whether or not Awake has
 * run.
 */
#include "game/items/UIGemController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/registry/Instantiate.h"
#include "game/frame/Resources.h"
#include "game/presentation/UIGameController.h"

void UIGemController::Awake() {
    // No particle has index -1, so the loop switches them all off.
    PlayParticles(-1);  // builds the particles and hides them all
}

engine::Image* UIGemController::img() {
    if (!tryGetImg_) {
        // Set before the search, so a badge without an image is not searched again on later calls.
        tryGetImg_ = true;
        img_ = engine::Ref<engine::Image>(GetComponentInChildren<engine::Image>(true));
    }
    return img_.get();
}

const std::vector<engine::Ref<engine::ParticleSystem>>& UIGemController::gemParticles() {
    if (particlesBuilt_) return gemParticles_;
    particlesBuilt_ = true;
    for (int i = 0; i < kGemRankCount; ++i) {
        const std::string path =
            "Prefabs/Particles/Gem/glowing gem_" + std::string(GemRankName(static_cast<GemRank>(i)));
        engine::GameObject* tmpl = Quillora::Resources::Load<engine::GameObject>(path, CachedObjectTag::NONE);
        engine::GameObject* go = tmpl ? engine::Instantiate(tmpl, gameObject()) : nullptr;
        engine::ParticleSystem* ps = go ? go->GetComponent<engine::ParticleSystem>() : nullptr;
        if (go) {
            go->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
            go->transform()->setLocalPosition({21.5f, 0.0f, 0.0f});
        }
        // A missing asset still takes its place in the list: PlayParticles compares the index with
        // the rank, and a skipped entry would shift the later ranks.
        gemParticles_.emplace_back(ps);
    }
    return gemParticles_;
}

void UIGemController::setGemRank(GemRank rank) {
    gemRank_ = rank;
    const auto at = static_cast<std::size_t>(rank);
    UIGameController* game = UI_GAME();
    // A rank without a sprite in the list leaves the image as it is.
    if (game && at < game->itemGems.size())
        if (engine::Image* image = img()) image->setSpriteKey(game->itemGems[at]);
    if (canPlayParticle) PlayParticles();
}

void UIGemController::PlayParticles() {
    PlayParticles(static_cast<int>(gemRank_));
}

void UIGemController::PlayParticles(int gemId) {
    const auto& particles = gemParticles();
    for (std::size_t i = 0; i < particles.size(); ++i) {
        engine::ParticleSystem* ps = particles[i].get();
        if (!ps) continue;
        const bool on = static_cast<int>(i) == gemId;
        // Read before SetActive, which would hide the change; a particle already running is not
        // restarted.
        const bool wasOn = ps->gameObject()->activeSelf();
        ps->gameObject()->SetActive(on);
        if (on && !wasOn) ps->Play(true);
    }
}
