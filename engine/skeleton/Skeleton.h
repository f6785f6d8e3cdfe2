#pragma once
// One figure made from skeleton data: a tint, the slots with their colours and the attachments
// they show, and the current skin. An attachment is found in the current skin first, then in the
// "default" skin, so a skin only lists what it changes. Bones start in their setup pose; the
// animation state poses them (SetBoneLocal) and UpdateWorldTransform places them.
//
// A slot may also show a region of an atlas in place of its attachment (the region attacher's
// work): the region takes the place and turn of the slot's attachment (its setup one when it
// shows none) and the region's own size and picture. Rebuilding the figure drops every region.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/sprite/SpriteCollection.h"

namespace engine {

/// A bone's placement in the skeleton's space: a 2x3 affine map.
struct BoneWorld {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;  // x' = a x + b y + x0; y' = c x + d y + y0
    float x = 0.0f, y = 0.0f;
    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + x, c * p.x + d * p.y + y}; }
};

class Skeleton {
  public:
    /// An atlas region shown in a slot.
    struct Region {
        std::shared_ptr<const SpriteCollection> atlas;  // keeps the region alive
        const SpriteDef* sprite = nullptr;
        /// The region's name in its atlas.
        const std::string& name() const { return sprite->name; }
        /// Its size in world units.
        Vector2 size() const;
    };

    struct Slot {
        const SlotData* data = nullptr;
        Color color = Color::white();
        std::string attachmentName;    // empty: shows nothing
        std::optional<Region> region;  // set: shown in place of the attachment
    };

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

    /// The tint every slot is multiplied by.
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }

    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    /// The slot of that name, or null.
    Slot* FindSlot(std::string_view name);

    /// The current skin, or null (then only "default" is looked in).
    const SkinData* skin() const { return skin_; }
    /// Switches skin; with no skin before, every slot takes its setup attachment. False (logged)
    /// when the data has no skin of that name.
    bool SetSkin(std::string_view name);

    /// Slot colours and attachments back to the setup pose (bones always are).
    void SetToSetupPose() { SetSlotsToSetupPose(); }
    void SetSlotsToSetupPose();

    /// The attachment of that name for a slot (current skin, then "default"), or null.
    const AttachmentData* GetAttachment(std::string_view slotName, std::string_view attachmentName) const;
    /// What a slot shows now, or null.
    const AttachmentData* AttachmentOf(const Slot& slot) const;
    /// Shows an attachment in a slot; an empty name clears it. False (logged) when either is unknown.
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);

    /// Shows an atlas region in a slot (replacing one shown before). False (logged) when the
    /// slot or the atlas's region is unknown; the slot then keeps what it shows.
    bool SetRegion(std::string_view slotName, std::shared_ptr<const SpriteCollection> atlas,
                   std::string_view regionName);
    /// The slot shows its attachment again.
    void ClearRegion(std::string_view slotName);

    /// A bone's local rotation (degrees) and position, as animations pose it.
    void SetBoneLocal(int bone, float rotation, Vector2 position);
    /// Every bone back to its setup rotation and position (call UpdateWorldTransform after).
    void SetBonesToSetupPose();
    /// Places every bone from its local pose, parents first.
    void UpdateWorldTransform();

    /// Where a bone sits in the skeleton's space.
    const BoneWorld& boneWorld(int bone) const { return bones_[static_cast<std::size_t>(bone)]; }

  private:
    struct BoneLocal {
        float rotation = 0.0f;
        Vector2 position;
    };
    std::vector<BoneLocal> locals_;
    std::shared_ptr<const SkeletonData> data_;
    Color color_ = Color::white();
    std::vector<Slot> slots_;
    std::vector<BoneWorld> bones_;
    const SkinData* skin_ = nullptr;
};

}  // namespace engine
