/*
 * Wires the game into the engine's component registry and the frame's hook lists. The
 * argument-less RegisterGameComponents is the entry point: it looks up the current registry,
 * passes it to the overload that registers component types, then fills the hook lists, sets the
 * sorting layers and adds the developer commands and debug options. It needs a current registry,
 * so the engine has to be booted first.
 */
#include "game/GameRegistration.h"

#include "engine/camera/WorldRenderer.h"
#include "engine/core/Log.h"
#include "engine/registry/ComponentRegistry.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/BattleHooks.h"
#include "game/devtools/DebugOptions.h"
#include "game/devtools/DevtoolsComponents.h"
#include "game/devtools/SatchelierCommands.h"
#include "game/dialogue/DialogueComponents.h"
#include "game/dialogue/DialogueHooks.h"
#include "game/divisions/DivisionComponents.h"
#include "game/frame/FrameComponents.h"
#include "game/frame/FrameHooks.h"
#include "game/frame/GameScenes.h"
#include "game/frame/MainControllerComponents.h"
#include "game/items/ItemComponents.h"
#include "game/items/ItemHooks.h"
#include "game/playerdata/PlayerDataComponents.h"
#include "game/playerdata/PlayerDataHooks.h"
#include "game/presentation/EffectComponents.h"
#include "game/presentation/PresentationComponents.h"
#include "game/presentation/PresentationHooks.h"
#include "game/quests/QuestComponents.h"
#include "game/quests/QuestHooks.h"
#include "game/services/ServiceComponents.h"
#include "game/services/ServiceHooks.h"
#include "game/skills/SkillComponents.h"
#include "game/skills/SkillHooks.h"
#include "game/town/TownComponents.h"
#include "game/town/TownHooks.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    RegisterFrameComponents(registry);
    RegisterStartupComponents(registry);
    RegisterPresentationComponents(registry);
    RegisterEffectComponents(registry);
    RegisterMainControllerComponents(registry);
    RegisterPlayerDataComponents(registry);
    RegisterBattleComponents(registry);
    RegisterTownComponents(registry);
    RegisterQuestComponents(registry);
    RegisterDialogueComponents(registry);
    RegisterItemComponents(registry);
    RegisterSkillComponents(registry);
    RegisterDivisionComponents(registry);
    RegisterServiceComponents(registry);
    RegisterDevtoolsComponents(registry);
}

// The position of a call here matters as well as its presence: moving a library changes when its
// steps run against those of the same rank in other libraries. The devtools steps are not part of
// this list; the argument-less RegisterGameComponents adds them last.
void RegisterGameHooks(FrameHooks& hooks) {
    // Equal ranks run in this order.
    RegisterServiceHooks(hooks);
    RegisterPlayerDataHooks(hooks);
    RegisterPresentationHooks(hooks);
    RegisterQuestHooks(hooks);
    RegisterTownHooks(hooks);
    RegisterSkillHooks(hooks);
    RegisterBattleHooks(hooks);
    RegisterItemHooks(hooks);
    RegisterDialogueHooks(hooks);
}

void RegisterGameComponents() {
    engine::ComponentRegistry* registry = engine::ComponentRegistry::Current();
    // Without a registry nothing below runs either: no hooks, sorting layers, commands or debug
    // options.
    if (!registry) {
        engine::Log::Error("No component registry: game components are not registered");
        return;
    }
    RegisterGameComponents(*registry);
    RegisterGameHooks(FrameHooks::Current());
    // The game's one list of sorting layers, bottom first, for its sprites and canvases alike.
    engine::WorldRenderer::Get().SetSortingLayers(
        {"Default", "Effect", "UI", "UGUI", "Popup", "PopupOverlay", "ScreenFade"});
    RegisterDeveloperCommands();
    RegisterDebugOptions();
    // Comes after RegisterGameHooks on the same lists, so devtools steps follow the game's own
    // steps of equal rank.
    RegisterDevtoolsHooks(FrameHooks::Current());
}
