#include "engine/skeleton/Skeleton.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    for (const BoneData& b : data_->bones()) {
        float rad = b.rotation * math::Deg2Rad;
        float cs = std::cos(rad), sn = std::sin(rad);
        BoneWorld local{cs * b.scale.x, -sn * b.scale.y, sn * b.scale.x,
                        cs * b.scale.y, b.position.x,    b.position.y};
        if (b.parent < 0) {
            bones_.push_back(local);
            continue;
        }
        const BoneWorld& p = bones_[static_cast<std::size_t>(b.parent)];
        Vector2 origin = p.Apply({local.x, local.y});
        bones_.push_back({p.a * local.a + p.b * local.c, p.a * local.b + p.b * local.d,
                          p.c * local.a + p.d * local.c, p.c * local.b + p.d * local.d, origin.x, origin.y});
    }
    slots_.reserve(data_->slots().size());
    for (const SlotData& s : data_->slots()) slots_.push_back({&s, s.color, s.attachment});
}

Skeleton::Slot* Skeleton::FindSlot(std::string_view name) {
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
    if (!skin_) {
        for (Slot& s : slots_) s.attachmentName = s.data->attachment;
    }
    skin_ = next;
    return true;
}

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
    if (!attachmentName.empty() && !GetAttachment(slotName, attachmentName)) {
        Log::Warningf("Skeleton {}: no attachment \"{}\" for slot \"{}\"", data_->name(), attachmentName,
                      slotName);
        return false;
    }
    s->attachmentName = std::string(attachmentName);
    return true;
}

}  // namespace engine
