#pragma once
// Dresses a knight figure in the looks of his equipped pieces: each appearance of a piece goes to
// the equipment section named like its type, and taking a piece off puts the bare look back.
// The sections (one AtlasHandler each) and the bare look are set on the figure's template.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "game/battle/AtlasHandler.h"
#include "game/frame/CachedObject.h"
#include "game/playerdata/Appearance.h"

class ArmourController : public CachedObject {
  public:
    /// The bare look, put back when a piece is taken off.
    AtlasHandler::Asset defaultAsset;
    /// One handler per equipment section.
    std::vector<AtlasHandler> atlasHandlers;

    /// Switches the region attacher of that section's first handler on or off.
    void SetAvailability(std::string_view section, bool enable);
    /// Puts each appearance on its section at an appearance level.
    void Add(const std::vector<Appearance>& appearances, int level);
    /// Puts each appearance of a named set on its section.
    void Add(const std::vector<Appearance>& appearances, const std::string& pathPrefix);
    /// Puts the bare look back on each appearance's section.
    void Remove(const std::vector<Appearance>& appearances, int level);
    /// The bare look on every section.
    void UseDefault();
    /// Applies every section's attacher again.
    void Apply();
    /// The first handler of that section, or null.
    AtlasHandler* GetAtlasHandler(std::string_view type);

    /// The section an appearance type dresses ("Head", "Body", "Main_Hand", "Off_Hand").
    static std::string_view SectionOf(Appearance::Type type);

    std::string_view typeName() const override { return "ArmourController"; }

    ENGINE_FIELDS(ArmourController, ENGINE_FIELD(defaultAsset) ENGINE_FIELD(atlasHandlers))

  private:
    AtlasHandler* HandlerFor(const Appearance& appearance);
};
