#include "game/battle/ArmourController.h"

#include "engine/core/Log.h"

std::string_view ArmourController::SectionOf(Appearance::Type type) {
    switch (type) {
        case Appearance::Type::Head:
            return "Head";
        case Appearance::Type::Body:
            return "Body";
        case Appearance::Type::Main_Hand:
            return "Main_Hand";
        case Appearance::Type::Off_Hand:
            return "Off_Hand";
    }
    return {};
}

AtlasHandler* ArmourController::GetAtlasHandler(std::string_view type) {
    for (AtlasHandler& h : atlasHandlers)
        if (h.type == type) return &h;
    return nullptr;
}

AtlasHandler* ArmourController::HandlerFor(const Appearance& appearance) {
    AtlasHandler* h = GetAtlasHandler(SectionOf(appearance.type));
    if (!h)
        engine::Log::Warningf("ArmourController: no section for appearance {} of type {}", appearance.sprite,
                              static_cast<int>(appearance.type));
    return h;
}

void ArmourController::SetAvailability(std::string_view section, bool enable) {
    AtlasHandler* h = GetAtlasHandler(section);
    if (!h) return;
    if (engine::RegionAttacher* a = h->attacher.get()) a->setEnabled(enable);
}

void ArmourController::Add(const std::vector<Appearance>& appearances, int level) {
    for (const Appearance& ap : appearances)
        if (AtlasHandler* h = HandlerFor(ap)) h->SetAsset(ap.sprite, ap.tier, level);
}

void ArmourController::Add(const std::vector<Appearance>& appearances, const std::string& pathPrefix) {
    for (const Appearance& ap : appearances)
        if (AtlasHandler* h = HandlerFor(ap)) h->SetAsset(ap.sprite, ap.tier, pathPrefix);
}

void ArmourController::Remove(const std::vector<Appearance>& appearances, int /*level*/) {
    for (const Appearance& ap : appearances)
        if (AtlasHandler* h = HandlerFor(ap)) h->SetAsset(defaultAsset, 1);
}

void ArmourController::UseDefault() {
    for (AtlasHandler& h : atlasHandlers) h.SetAsset(defaultAsset, 1);
}

void ArmourController::Apply() {
    for (AtlasHandler& h : atlasHandlers)
        if (engine::RegionAttacher* a = h.attacher.get()) a->Apply();
}
