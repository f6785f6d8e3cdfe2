/*
 * Changes the look of one equipment section by rewriting the atlas region names of its
 * attachments. The constructor takes the part name out of each region once; the SetAsset overloads
 * pick a look and build new names around those parts, and Rename writes them and applies the
 * result. The parts list runs parallel to the attacher's attachments, index by index.
 */
#include "game/battle/AtlasHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
struct IdPiece {
    std::string id;
    int tier = 1;
};

// The bare look is stored under a shared id, so its real one is made from the section: "Head"
// gives "HM000" at tier 1. Other looks keep their id, with a tier below 1 raised to 1.
IdPiece PieceOf(const AtlasHandler::Asset& asset, std::string_view section) {
    if (asset.id == AtlasHandler::DEFAULT_ID)
        return {std::string(AtlasHandler::SectionCode(section)) + "000", 1};
    return {asset.id, std::max(asset.tier, 1)};
}
}  // namespace

// With a null attacher the type and parts stay empty, and a later Rename only logs. The parts are
// read here, before Rename overwrites the names they come from.
AtlasHandler::AtlasHandler(engine::RegionAttacher* a) : attacher(a) {
    if (!a) return;
    type = a->sectionName();
    for (const auto& pair : a->attachments()) {
        // The third "_" piece; a name with fewer pieces gives an empty part.
        std::string_view n = pair.region;
        std::string part;
        // Two rounds each cut off a piece with its underscore, and the third keeps the text up to
        // the next one: "HM000_T1_Hair_2" becomes "T1_Hair_2", then "Hair_2", and yields "Hair".
        for (int piece = 0; piece < 3; ++piece) {
            std::size_t cut = n.find('_');
            if (piece == 2) {
                part = std::string(n.substr(0, cut));
                break;
            }
            if (cut == std::string_view::npos) break;
            n.remove_prefix(cut + 1);
        }
        parts.push_back(std::move(part));
    }
}

std::string_view AtlasHandler::SectionCode(std::string_view section) {
    if (section == "Head") return "HM";
    if (section == "Body") return "BD";
    if (section == "Main_Hand") return "MH";
    if (section == "Off_Hand") return "OH";
    return {};
}

// Calls name once per part to get the region name without its folder. While notReady is set it
// does nothing and logs nothing.
template <class Name>
void AtlasHandler::Rename(const Asset& asset, Name name) {
    if (notReady) return;
    engine::RegionAttacher* a = attacher.get();
    if (!a) {
        engine::Log::Warningf("Atlas handler {}: no region attacher; its look stays", type);
        return;
    }
    a->setAtlasAsset(asset.assetFile);
    const std::string lead = asset.useImagesPrefix ? "images/" : "";
    auto& pairs = a->attachments();
    if (pairs.size() != parts.size())
        engine::Log::Warningf(
            "Atlas handler {}: {} parts for {} slots; the slots without a part keep their region", type,
            parts.size(), pairs.size());
    // Stops at the shorter list, so neither is read past its end when the slot count has changed
    // since construction.
    const std::size_t n = std::min(pairs.size(), parts.size());
    for (std::size_t i = 0; i < n; ++i) pairs[i].region = lead + name(parts[i]);
    // Called once, after the atlas file and the region names are all in place.
    a->Apply();
}

void AtlasHandler::SetAsset(const Asset& asset, int level) {
    // Without a path prefix, id "HM003", tier 2, level 4 and part "Hair" make "HM003_T2_Hair_4".
    const IdPiece p = PieceOf(asset, type);
    const std::string lv = std::to_string(level);
    if (asset.pathPrefix.empty())
        Rename(asset, [&](const std::string& part) {
            return p.id + "_T" + std::to_string(p.tier) + "_" + part + "_" + lv;
        });
    else
        Rename(asset,
               [&](const std::string& part) { return p.id + asset.pathPrefix + "_" + part + "_" + lv; });
}

// Names built here end in "_1" whatever the look, as a set has no levels.
void AtlasHandler::SetAsset(const Asset& asset, const std::string& /*pathPrefix*/) {
    const IdPiece p = PieceOf(asset, type);
    if (asset.pathPrefix.empty())
        Rename(asset, [&](const std::string& part) {
            return p.id + "_T" + std::to_string(p.tier) + "_" + part + "_1";
        });
    else
        Rename(asset,
               [&](const std::string& part) { return p.id + "_" + asset.pathPrefix + "_" + part + "_1"; });
}

// Compares the tier as stored, before PieceOf raises it: a look listed with tier 0 is found by
// asking for 0, though a name that shows its tier says T1. Without a match the present look stays.
void AtlasHandler::SetAsset(std::string_view assetID, int tier, int level) {
    for (const Asset& a : assets)
        if (a.id == assetID && a.tier == tier) return SetAsset(a, level);
    engine::Log::Warningf("Atlas handler {}: no look {} of tier {}", type, assetID, tier);
}

// The prefix takes the tier's place in the search, so looks of one id are told apart by their set.
void AtlasHandler::SetAsset(std::string_view assetID, int /*tier*/, const std::string& pathPrefix) {
    for (const Asset& a : assets)
        if (a.id == assetID && a.pathPrefix == pathPrefix) return SetAsset(a, pathPrefix);
    engine::Log::Warningf("Atlas handler {}: no look {} of the set {}", type, assetID, pathPrefix);
}
