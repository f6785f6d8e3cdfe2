/*
 * Enters the developer tools in two lists: the component registry, which ties a type name to a
 * component class, and the frame's hook lists, where a step of the pause posts the player info.
 */
#include "game/devtools/DevtoolsComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "game/devtools/DialogueTest.h"
#include "game/devtools/SatchelierCommands.h"
#include "game/devtools/ScConsole.h"
#include "game/devtools/TestComponents.h"
#include "game/frame/FrameHooks.h"
#include "game/frame/MainController.h"

namespace {
// After the pause's save (its steps are numbered by ten up to 50).
constexpr int kPlayerInfoRank = 60;
}  // namespace

void RegisterDevtoolsComponents(engine::ComponentRegistry& registry) {
    registry.Register<ScConsole>("ScConsole");
    registry.Register<SatchelierCommands>("SatchelierCommands");
    registry.Register<BotController>("BotController");
    registry.Register<DialogueTest>("DialogueTest");
    registry.Register<TestStoreIap>("TestStoreIap");
    registry.Register<SkeletonTest>("SkeletonTest");
    registry.Register<Test>("Test");
    registry.Register<TestCompression>("TestCompression");
    registry.Register<FingerTest>("FingerTest");
}

void RegisterDevtoolsHooks(FrameHooks& hooks) {
    // GetDetails decides for itself whether anything is sent, so the step stays in the pause list
    // even while the server setting is off.
    hooks.AddFor<MainController>(FrameHook::Pause, kPlayerInfoRank, "player info",
                                 [](MainController& main) { main.GetDetails(); });
}
