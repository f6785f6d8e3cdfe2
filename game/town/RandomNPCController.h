#pragma once
// A villager with a random look: two skeletons (old and young) of which the age shows one, and a
// skin "random_<age>_<gender>_<n>" drawn from the engine's seeded generator, so a seeded run
// dresses the street the same way every time. The old walk with a cane.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/frame/CachedObject.h"
#include "game/records/NPC.h"

class NPCController;

class RandomNPCController : public CachedObject {
  public:
    enum class Age : std::int32_t { old = 0, young = 1 };

    engine::Ref<engine::SkeletonAnimation> oldSkel, youngSkel;
    std::vector<std::string> genders{"male", "female"};
    /// Skins per age and gender.
    int maxIndex = 20;

    Age GetAge() const { return age_; }
    /// Shows that age's skeleton, makes it the figure's, and sets its idle and walk animations.
    void SetAge(Age age);
    /// The current skeleton's skin, the skeleton built again.
    void SetSkin(const std::string& skin);
    /// The catalogue's look: drawn when random, else the named skin (with the age the category names).
    void SetSkin(const NPC::Randomize& randomize);
    /// Draws the look; a category "<age> > <gender>" fixes both, anything else draws both.
    void Randomize(const std::string& category);
    /// The skeleton the age shows.
    engine::SkeletonAnimation* CurrentSkel() const;

    static const char* AgeName(Age age) { return age == Age::old ? "old" : "young"; }
    /// The age a category part names; none for anything else.
    static std::optional<Age> ParseAge(std::string_view text);

    std::string_view typeName() const override { return "RandomNPCController"; }

    ENGINE_FIELDS(RandomNPCController,
                  ENGINE_FIELD(oldSkel) ENGINE_FIELD(youngSkel) ENGINE_FIELD(genders) ENGINE_FIELD(maxIndex))

  private:
    NPCController* Npc();

    Age age_ = Age::young;
    bool tryGetNpc_ = false;
    engine::Ref<NPCController> npc_;
};
