/*
 * Keeps a figure's slots dressed with atlas regions. Enabling, Apply and the figure's Rebuilt
 * notice all lead to ApplyTo, which loads the atlas when first needed and hands each pair to the
 * skeleton.
 */
#include "engine/skeleton/RegionAttacher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

// A new key permits a fresh load but does not redress the figure; that waits for the next Apply,
// enable or rebuild.
void RegionAttacher::setAtlasAsset(std::string key) {
    if (key == atlasKey_) return;
    atlasKey_ = std::move(key);
    atlas_.reset();
    triedLoad_ = false;
}

std::shared_ptr<const SpriteCollection> RegionAttacher::atlas() const {
    if (!atlas_ && !triedLoad_ && !atlasKey_.empty()) {
        // Set before loading, so an atlas that fails is not tried again until the key changes.
        triedLoad_ = true;
        atlas_ = SpriteCollection::Load(atlasKey_);
    }
    return atlas_;
}

void RegionAttacher::Apply() {
    if (!isActiveAndEnabled()) return;
    if (auto* figure = GetComponentInParent<SkeletonAnimation>()) ApplyTo(*figure);
}

void RegionAttacher::ApplyTo(SkeletonAnimation& figure) {
    Skeleton* sk = figure.skeleton();
    // A figure not built yet has no skeleton; its Rebuilt notice brings the pairs back here.
    if (!sk || attachments_.empty()) return;
    std::shared_ptr<const SpriteCollection> a = atlas();
    if (!a) {
        Log::Warningf("RegionAttacher {} ({}): atlas \"{}\" cannot be read; the slots keep their look",
                      gameObject()->name(), section_, atlasKey_);
        return;
    }
    for (const SlotRegionPair& p : attachments_) sk->SetRegion(p.slot, a, p.region);
}

void RegionAttacher::OnRebuilt(SkeletonAnimation& figure) {
    ApplyTo(figure);
}

void RegionAttacher::OnEnable() {
    if (auto* figure = GetComponentInParent<SkeletonAnimation>()) {
        // Removing first keeps a repeated enable from leaving two registrations.
        figure->Rebuilt.RemoveListener(this, &RegionAttacher::OnRebuilt);
        figure->Rebuilt.AddListener(this, &RegionAttacher::OnRebuilt);
        ApplyTo(*figure);
    }
}

void RegionAttacher::OnDisable() {
    auto* figure = GetComponentInParent<SkeletonAnimation>();
    if (!figure) return;
    figure->Rebuilt.RemoveListener(this, &RegionAttacher::OnRebuilt);
    if (Skeleton* sk = figure->skeleton())
        for (const SlotRegionPair& p : attachments_) sk->ClearRegion(p.slot);
}

}  // namespace engine
