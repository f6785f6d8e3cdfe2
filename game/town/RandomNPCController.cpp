/*
 * Dresses a villager by choosing an age, which selects one of two skeletons, and then a skin on
 * that skeleton. The age must be set before the skin, because SetSkin works on whichever skeleton
 * the current age shows. The look comes either from the catalogue's named skin or from random
 * draws in Randomize.
 */
#include "game/town/RandomNPCController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/town/NPCController.h"

namespace {
std::string Trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

/// The category's parts at ">", empty parts dropped.
std::vector<std::string> Parts(std::string_view category) {
    // Parts keep their surrounding spaces: "old > male" gives "old " and " male", and callers trim
    // them.
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= category.size()) {
        const std::size_t end = category.find('>', start);
        const std::string_view part =
            category.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!part.empty()) out.emplace_back(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}
}  // namespace

std::optional<RandomNPCController::Age> RandomNPCController::ParseAge(std::string_view text) {
    const std::string t = Trim(text);
    if (t == "old") return Age::old;
    if (t == "young") return Age::young;
    return std::nullopt;
}

NPCController* RandomNPCController::Npc() {
    // The flag remembers a failed search too, so a villager without an NPCController is searched
    // only once.
    if (!tryGetNpc_) {
        tryGetNpc_ = true;
        npc_ = engine::Ref<NPCController>(GetComponent<NPCController>());
    }
    return npc_.get();
}

engine::SkeletonAnimation* RandomNPCController::CurrentSkel() const {
    return age_ == Age::old ? oldSkel.get() : youngSkel.get();
}

void RandomNPCController::SetAge(Age age) {
    // Stored first because CurrentSkel reads it to pick the skeleton to show.
    age_ = age;
    engine::SkeletonAnimation* shown = CurrentSkel();
    engine::SkeletonAnimation* hidden = age == Age::old ? youngSkel.get() : oldSkel.get();
    // The comparison covers both references naming one skeleton, which must not be switched off.
    if (hidden && hidden != shown) hidden->gameObject()->SetActive(false);
    if (shown) shown->gameObject()->SetActive(true);
    NPCController* npc = Npc();
    if (!npc) return;
    if (shown) npc->setSkelAnim(shown);
    const bool cane = age == Age::old;
    npc->idleAnim = NPC::Anim{cane ? "idleCane" : "idle", 1, false};
    npc->walkAnim = NPC::Anim{cane ? "walkCane" : "walk", 1, false};
}

void RandomNPCController::SetSkin(const std::string& skin) {
    engine::SkeletonAnimation* skel = CurrentSkel();
    if (!skel) {
        engine::Log::Warningf("{} has no {} skeleton for the skin '{}'", gameObject()->name(), AgeName(age_),
                              skin);
        return;
    }
    // The name takes effect through the forced Initialize that follows, so the order matters.
    skel->setInitialSkinName(skin);
    skel->Initialize(true);
}

void RandomNPCController::SetSkin(const NPC::Randomize& randomize) {
    if (randomize.isRandom) {
        Randomize(randomize.category);
        return;
    }
    const std::vector<std::string> parts = Parts(randomize.category);
    // Only the age is taken from the category here, as the skin is already named. With fewer than
    // two parts the present age stays.
    if (parts.size() >= 2) {
        if (std::optional<Age> age = ParseAge(parts[0]))
            SetAge(*age);
        else
            engine::Log::Warningf("{}: the look category '{}' names no age", gameObject()->name(),
                                  randomize.category);
    }
    SetSkin(randomize.skin);
}

void RandomNPCController::Randomize(const std::string& category) {
    const std::vector<std::string> parts = Parts(category);
    std::optional<Age> age;
    std::string gender;
    // A category needs two parts to count, so "old" alone still has its age drawn. "teen > female"
    // logs a warning and draws the age but keeps female.
    if (parts.size() >= 2) {
        age = ParseAge(parts[0]);
        gender = Trim(parts[1]);
        if (!age)
            engine::Log::Warningf("{}: the look category '{}' names no age; one is drawn",
                                  gameObject()->name(), category);
    }
    // Age, gender and number are drawn in this order from one generator; reordering them would
    // change the looks a seed produces.
    if (!age) age = engine::Random::Range(0, 2) == 0 ? Age::old : Age::young;
    if (gender.empty())
        gender = genders.empty() ? std::string("male")
                                 : genders[static_cast<std::size_t>(
                                       engine::Random::Range(0, static_cast<int>(genders.size())))];
    SetAge(*age);
    // With maxIndex 20 the number runs from 1 to 20, giving names such as "random_old_male_7". A
    // maxIndex below 1 is treated as 1.
    const int top = maxIndex >= 1 ? maxIndex : 1;
    SetSkin("random_" + std::string(AgeName(*age)) + "_" + gender + "_" +
            std::to_string(engine::Random::Range(1, top + 1)));
}
