#pragma once
// The game's developer console commands, registered in this order: "ONLY_SHOW", "SHOW_ALL",
// "TESTING", "GET", "GET_ITEM", "EQUIP_SET" and "setkb". They exist only while the developer
// setting is on, and so does the console's overlay; players never see either. Numbers typed
// into them are read strictly (the whole word, finite): anything else is the command's error.
#include <optional>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/json/Fields.h"
#include "game/devtools/ScConsole.h"
#include "game/frame/CachedObject.h"

/// The three knockback tunings of "setkb", in the order they are typed.
struct KnockbackTuning {
    float mtpTimer = 0.0f;
    float modTimer = 0.0f;
    float mtpKnockback = 0.0f;
};

/// Three finite numbers separated by blanks, and nothing else; none for any other line.
std::optional<KnockbackTuning> ParseKnockbackTuning(std::string_view args);

/// What "GET_ITEM" reads from its argument: the name and the quantity after " x" / " X"
/// (1 without one); none when the quantity is not an integer.
struct ItemRequest {
    std::string name;
    int quantity = 1;
};
std::optional<ItemRequest> ParseItemRequest(std::string_view args);

/// Registers the commands and lets the console open while the developer setting is on; takes
/// them away again while it is off. The commands' component calls it when it starts; the app
/// and the tests call it after loading the settings.
void RegisterDeveloperCommands();

class SatchelierCommands : public CachedObject {
  public:
    /// The scene's console whose keyword list the commands change.
    engine::Ref<ScConsole> scConsole;

    void Start() override;
    std::string_view typeName() const override { return "SatchelierCommands"; }
    ENGINE_FIELDS(SatchelierCommands, ENGINE_FIELD(scConsole))
};
