#pragma once
// One equipment section of a knight figure ("Head", "Body", "Main_Hand", "Off_Hand") and the
// looks it can take. A look names its atlas and the id and tier of its regions; setting it
// renames every slot pair of the section's region attacher by the atlas naming rule and applies
// the attacher:
//
//   [images/]<id>_T<tier>_<part>_<level>      a look at an appearance level
//   [images/]<id><prefix>_<part>_<level>      a look of a named set, at a level
//   [images/]<id>_<prefix>_<part>_1           a look of a named set, by the set form
//
// The default look ("DEF") uses the section's code followed by 000 ("HM000", "BD000", "MH000",
// "OH000") at tier 1. A handler marked notReady ignores every change.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/skeleton/RegionAttacher.h"

class AtlasHandler {
  public:
    /// One look of a section.
    class Asset {
      public:
        /// An item appearance id, or DEFAULT_ID for the bare look.
        std::string id;
        int tier = 0;
        /// The name piece of a named armour set; empty otherwise.
        std::string pathPrefix;
        /// The atlas's bundle key.
        std::string assetFile;
        /// Region names begin with "images/".
        bool useImagesPrefix = false;

        ENGINE_FIELDS(Asset, ENGINE_FIELD(id) ENGINE_FIELD(tier) ENGINE_FIELD(pathPrefix)
                                 ENGINE_FIELD(assetFile) ENGINE_FIELD(useImagesPrefix))
    };

    static constexpr const char* DEFAULT_ID = "DEF";

    AtlasHandler() = default;
    /// A handler for an attacher's section: each pair's part is the third "_" piece of its
    /// region name (HM003_T2_visor_3 gives visor).
    explicit AtlasHandler(engine::RegionAttacher* attacher);

    std::string type;
    bool notReady = false;
    engine::Ref<engine::RegionAttacher> attacher;
    /// The part name of each of the attacher's pairs, in its order.
    std::vector<std::string> parts;
    std::vector<Asset> assets;

    /// The look at an appearance level.
    void SetAsset(const Asset& asset, int level);
    /// The look by the set form (level 1), using the asset's own prefix.
    void SetAsset(const Asset& asset, const std::string& pathPrefix);
    /// The look of `assets` with that id and tier, at a level; nothing when there is none.
    void SetAsset(std::string_view assetID, int tier, int level);
    /// The look of `assets` with that id and prefix (the tier is not compared); nothing when none.
    void SetAsset(std::string_view assetID, int tier, const std::string& pathPrefix);

    /// The section's code: HM, BD, MH or OH (empty for an unknown section).
    static std::string_view SectionCode(std::string_view section);

    ENGINE_FIELDS(AtlasHandler, ENGINE_FIELD(type) ENGINE_FIELD(notReady) ENGINE_FIELD(attacher)
                                    ENGINE_FIELD(parts) ENGINE_FIELD(assets))

  private:
    /// Renames the pairs with `name(part)` and applies the attacher.
    template <class Name>
    void Rename(const Asset& asset, Name name);
};
