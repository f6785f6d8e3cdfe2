#pragma once
// Dresses a skeleton figure from an atlas: a list of (slot, region) pairs, each showing the named
// region of the atlas in its slot in place of the slot's own attachment. It works on the
// SkeletonAnimation of its object or the nearest one above it (one child object per section, so
// each section's attacher can be named by path). While enabled it applies its pairs when it is enabled, when
// Apply is called and after every rebuild of the figure; disabled, it takes its regions off (the
// slots show their own attachments again) and Apply only keeps the pairs for later. A region the
// atlas lacks, or an unreadable atlas, logs one line and leaves that slot as it was.
//
// The section name says which part of the figure the pairs dress ("Head", "Body", ...), so that
// the game can find the attacher of a section.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/json/Fields.h"
#include "engine/sprite/SpriteCollection.h"

namespace engine {

class SkeletonAnimation;

class RegionAttacher : public Behaviour {
  public:
    /// One slot and the atlas region it shows.
    struct SlotRegionPair {
        std::string slot;
        std::string region;
        ENGINE_FIELDS(SlotRegionPair, ENGINE_FIELD(slot) ENGINE_FIELD(region))
    };

    /// The atlas's bundle key (a sprite collection: regions cut out of one picture).
    const std::string& atlasAsset() const { return atlasKey_; }
    void setAtlasAsset(std::string key);
    /// The atlas, loaded on first use; null when none is named or it cannot be read.
    std::shared_ptr<const SpriteCollection> atlas() const;

    const std::string& sectionName() const { return section_; }
    void setSectionName(std::string s) { section_ = std::move(s); }

    std::vector<SlotRegionPair>& attachments() { return attachments_; }
    const std::vector<SlotRegionPair>& attachments() const { return attachments_; }

    /// Shows every pair's region in its slot (while enabled and the figure is built).
    void Apply();

    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "RegionAttacher"; }

    ENGINE_FIELDS(RegionAttacher, ENGINE_PROPERTY("atlasAsset", atlasAsset, setAtlasAsset)
                                      ENGINE_FIELD_NAMED("sectionName", section_)
                                          ENGINE_FIELD_NAMED("attachments", attachments_))

  private:
    void OnRebuilt(SkeletonAnimation& figure);
    void ApplyTo(SkeletonAnimation& figure);

    std::string atlasKey_;
    std::string section_;
    std::vector<SlotRegionPair> attachments_;
    mutable std::shared_ptr<const SpriteCollection> atlas_;
    mutable bool triedLoad_ = false;
};

}  // namespace engine
