#pragma once
// Object templates: JSON object trees turned into inert objects. Each object has a name, tag,
// layer, active flag, a transform (its registered "type", default "Transform", and its fields),
// components by registered type name with an optional "enabled" flag and their "fields", and
// children. A field may name another object of the same template by path ("." is the root,
// "A/B" a descendant); assets are bundle keys in text fields. The tree is built first and the
// fields read after, so references may point forward. The result runs no hooks and no finder
// sees it; Instantiate makes live copies.
//
//   {"name": "Panel", "tag": "Untagged", "layer": 5, "active": true,
//    "transform": {"type": "Transform", "localPosition": {"x": 0, "y": 1, "z": 0}},
//    "components": [{"type": "Counter", "enabled": true, "fields": {"step": 2, "label": "Label"}}],
//    "children": [{"name": "Label"}]}
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/json/FieldCodec.h"

namespace engine {

/// Builds an inert tree from a template's JSON; null when it is refused (reason in *error, or
/// logged when error is null, naming `where`, the object and the field).
GameObject* BuildTemplate(const OrderedJson& j, std::string_view where, std::string* error = nullptr);
/// The same from JSON text.
GameObject* BuildTemplateFromText(std::string_view text, std::string_view where,
                                  std::string* error = nullptr);

}  // namespace engine
