#pragma once
// Dresses a knight figure in the look of its worn pieces, one equipment section at a time
// ("Head", "Body", "Main_Hand", "Off_Hand"). So far it keeps what each section wears and whether
// it is switched on; the atlas regions that draw it come with the figure's equipment atlases.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/frame/CachedObject.h"
#include "game/playerdata/Appearance.h"

class ArmourController : public CachedObject {
  public:
    /// One section's look: an appearance id and tier at a level, or of a named set.
    struct Section {
        std::string type;
        bool available = true;
        std::string id = "DEF";  // the bare look
        int tier = 1;
        int level = 1;
        std::string pathPrefix;

        Section() = default;
        explicit Section(std::string type_, bool available_ = true)
            : type(std::move(type_)), available(available_) {}
    };

    std::vector<Section> sections{Section("Head"), Section("Body"), Section("Main_Hand"),
                                  Section("Off_Hand")};

    /// Switches the section on or off.
    void SetAvailability(std::string_view section, bool enable);
    /// Puts each appearance on its section at an appearance level.
    void Add(const std::vector<Appearance>& appearances, int level);
    /// Puts each appearance of a named set on its section.
    void Add(const std::vector<Appearance>& appearances, const std::string& pathPrefix);
    /// Puts the bare look back on each appearance's section.
    void Remove(const std::vector<Appearance>& appearances, int level);
    /// The section of that name; null when none.
    const Section* GetSection(std::string_view type) const;

    std::string_view typeName() const override { return "ArmourController"; }

  private:
    Section* Find(std::string_view type);
};
