/*
 * Maps each worn appearance to an equipment section by name and records its look there. Both Add
 * overloads and Remove go from the appearance's type through SectionOf to Find, and skip an
 * appearance whose section is not in the list.
 */
#include "game/battle/ArmourController.h"

namespace {
// The names must match those the sections list is built with, or Find returns null and the piece
// is ignored.
std::string_view SectionOf(Appearance::Type type) {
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
}  // namespace

ArmourController::Section* ArmourController::Find(std::string_view type) {
    for (Section& s : sections)
        if (s.type == type) return &s;
    return nullptr;
}

const ArmourController::Section* ArmourController::GetSection(std::string_view type) const {
    for (const Section& s : sections)
        if (s.type == type) return &s;
    return nullptr;
}

void ArmourController::SetAvailability(std::string_view section, bool enable) {
    if (Section* s = Find(section)) s->available = enable;
}

void ArmourController::Add(const std::vector<Appearance>& appearances, int level) {
    for (const Appearance& a : appearances) {
        Section* s = Find(SectionOf(a.type));
        if (!s) continue;
        s->id = a.sprite;
        s->tier = a.tier;
        s->level = level;
        // Drops the prefix left by a named set worn before, so that the section counts as an
        // ordinary levelled look again.
        s->pathPrefix.clear();
    }
}

void ArmourController::Add(const std::vector<Appearance>& appearances, const std::string& pathPrefix) {
    for (const Appearance& a : appearances) {
        Section* s = Find(SectionOf(a.type));
        if (!s) continue;
        s->id = a.sprite;
        s->tier = a.tier;
        // Named sets carry no level, so the level of the previous piece is reset.
        s->level = 1;
        s->pathPrefix = pathPrefix;
    }
}

void ArmourController::Remove(const std::vector<Appearance>& appearances, int /*level*/) {
    // The bare look is always put on at level 1.
    for (const Appearance& a : appearances) {
        // The section is rebuilt from its own name and switch, so a section that was switched off
        // stays off while its look returns to the defaults.
        Section* s = Find(SectionOf(a.type));
        if (!s) continue;
        *s = Section(s->type, s->available);
    }
}
