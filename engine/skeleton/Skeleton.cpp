/*
 * Holds the changing state of one figure over shared, read-only skeleton data. Bones go through
 * two stages: local poses are written first, and UpdateWorldTransform then turns them into
 * placements, so a pose change shows in boneWorld after that call. Slots store attachment names,
 * which are looked up through the skins each time they are asked for. An atlas region is kept
 * beside the name, so removing it uncovers the attachment chosen underneath.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

Vector2 Skeleton::Region::size() const {
    // Without a positive pixels-per-unit value, one pixel counts as one unit. At 100 per unit, a
    // region 64 pixels wide is 0.64 units wide.
    float ppu = atlas && atlas->pixelsPerUnit() > 0.0f ? atlas->pixelsPerUnit() : 1.0f;
    return {sprite->rect.width / ppu, sprite->rect.height / ppu};
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // Both lists match the data's bones one to one from here on; the other bone methods index them
    // on that basis.
    bones_.resize(data_->bones().size());
    locals_.resize(data_->bones().size());
    SetBonesToSetupPose();
    UpdateWorldTransform();
    slots_.reserve(data_->slots().size());
    // Each slot points into the data, which data_ keeps alive as long as the skeleton.
    for (const SlotData& s : data_->slots()) slots_.push_back({&s, s.color, s.attachment, std::nullopt});
}

void Skeleton::SetBoneLocal(int bone, float rotation, Vector2 position) {
    if (bone < 0 || bone >= static_cast<int>(locals_.size())) return;
    locals_[static_cast<std::size_t>(bone)] = {rotation, position};
}

void Skeleton::SetBonesToSetupPose() {
    const auto& bones = data_->bones();
    for (std::size_t i = 0; i < bones.size(); ++i) locals_[i] = {bones[i].rotation, bones[i].position};
}

void Skeleton::UpdateWorldTransform() {
    const auto& bones = data_->bones();
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const BoneData& b = bones[i];
        const BoneLocal& l = locals_[i];
        float rad = l.rotation * math::Deg2Rad;
        float cs = std::cos(rad), sn = std::sin(rad);
        // Scale is applied before rotation, and it comes from the data, since poses carry just
        // rotation and position.
        BoneWorld local{cs * b.scale.x, -sn * b.scale.y, sn * b.scale.x,
                        cs * b.scale.y, l.position.x,    l.position.y};
        if (b.parent < 0) {
            bones_[i] = local;
            continue;
        }
        // The parent must come earlier in the bone list; otherwise its placement from the previous
        // call would be read here.
        const BoneWorld& p = bones_[static_cast<std::size_t>(b.parent)];
        // With an unscaled parent at (2, 0) turned by 90 degrees, a child at (1, 0) lands on (2,
        // 1).
        Vector2 origin = p.Apply({local.x, local.y});
        bones_[i] = {p.a * local.a + p.b * local.c,
                     p.a * local.b + p.b * local.d,
                     p.c * local.a + p.d * local.c,
                     p.c * local.b + p.d * local.d,
                     origin.x,
                     origin.y};
    }
}

bool Skeleton::SetRegion(std::string_view slotName, std::shared_ptr<const SpriteCollection> atlas,
                         std::string_view regionName) {
    Slot* s = FindSlot(slotName);
    if (!s) {
        Log::Warningf("Skeleton {}: no slot \"{}\" for region \"{}\"", data_->name(), slotName, regionName);
        return false;
    }
    const SpriteDef* sprite = atlas ? atlas->Find(regionName) : nullptr;
    if (!sprite) {
        Log::Warningf("Skeleton {}: atlas {} has no region \"{}\" for slot \"{}\"", data_->name(),
                      atlas ? atlas->name() : std::string("(none)"), regionName, slotName);
        return false;
    }
    // The sprite pointer refers into the atlas, so the two are stored together and the atlas lives
    // as long as the region is shown.
    s->region = Region{std::move(atlas), sprite};
    return true;
}

void Skeleton::ClearRegion(std::string_view slotName) {
    if (Slot* s = FindSlot(slotName)) s->region.reset();
}

Skeleton::Slot* Skeleton::FindSlot(std::string_view name) {
    // Names are compared in list order, so the first of two equal names wins.
    for (Slot& s : slots_)
        if (s.data->name == name) return &s;
    return nullptr;
}

bool Skeleton::SetSkin(std::string_view name) {
    const SkinData* next = data_->FindSkin(name);
    if (!next) {
        Log::Warningf("Skeleton {}: no skin \"{}\"", data_->name(), name);
        return false;
    }
    // Later switches leave the names alone, so a slot keeps its chosen attachment and takes the
    // new skin's version of it.
    if (!skin_) {
        for (Slot& s : slots_) s.attachmentName = s.data->attachment;
    }
    skin_ = next;
    return true;
}

// The skin and any atlas regions stay as they are.
void Skeleton::SetSlotsToSetupPose() {
    for (Slot& s : slots_) {
        s.color = s.data->color;
        s.attachmentName = s.data->attachment;
    }
}

const AttachmentData* Skeleton::GetAttachment(std::string_view slotName,
                                              std::string_view attachmentName) const {
    if (skin_)
        if (const AttachmentData* a = skin_->Find(slotName, attachmentName)) return a;
    if (const SkinData* def = data_->defaultSkin())
        if (const AttachmentData* a = def->Find(slotName, attachmentName)) return a;
    return nullptr;
}

const AttachmentData* Skeleton::AttachmentOf(const Slot& slot) const {
    if (slot.attachmentName.empty()) return nullptr;
    return GetAttachment(slot.data->name, slot.attachmentName);
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    Slot* s = FindSlot(slotName);
    if (!s) {
        Log::Warningf("Skeleton {}: no slot \"{}\"", data_->name(), slotName);
        return false;
    }
    // The lookup checks that the name exists under the current skin or the default one. The name
    // is what gets stored, not the attachment found, so a later skin change can resolve it
    // differently.
    if (!attachmentName.empty() && !GetAttachment(slotName, attachmentName)) {
        Log::Warningf("Skeleton {}: no attachment \"{}\" for slot \"{}\"", data_->name(), attachmentName,
                      slotName);
        return false;
    }
    s->attachmentName = std::string(attachmentName);
    return true;
}

}  // namespace engine
