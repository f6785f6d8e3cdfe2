/*
 * Opens three developer tools, each over the same plain canvas. Every builder makes its canvas
 * first and then checks the developer setting, so with the setting off the run shows only the
 * background and logs a warning. With it on, the builder registers or creates its tool and puts it
 * into a state worth looking at.
 */
#include "app/DemoDevTools.h"

#include <memory>

#include "app/DemoScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DebugOverlay.h"
#include "engine/platform/DevConsole.h"
#include "game/devtools/DebugOptions.h"
#include "game/devtools/DeveloperMode.h"
#include "game/devtools/DialogueTest.h"
#include "game/devtools/SatchelierCommands.h"
#include "game/devtools/ScConsole.h"

namespace app {
namespace {

const engine::Color kBackground(0.16f, 0.2f, 0.26f, 1.0f);

bool DeveloperOn(const char* demo) {
    if (DeveloperModeEnabled()) return true;
    // The doubled braces are format escapes: the log shows {"enabled": true} with single ones, and
    // only the first {} takes the demo's name.
    engine::Log::Warningf("The {} demo needs the developer setting: \"developer\": {{\"enabled\": true}}",
                          demo);
    return false;
}

// Builds a choice with exactly one result, both marked usable; the choice shares ownership of that
// result, so nothing else has to keep it alive.
std::shared_ptr<Dialogue::Choice> Choice(const char* body, Dialogue::Choice::cType type, const char* result) {
    auto c = std::make_shared<Dialogue::Choice>();
    c->canUse = true;
    c->body = body;
    c->type = type;
    auto r = std::make_shared<Dialogue::Result>();
    r->canUse = true;
    r->body = result;
    c->results.push_back(r);
    return c;
}

}  // namespace

void BuildDebugOptionsDemo() {
    MakeDemoCanvas(kBackground);
    if (!DeveloperOn("debug-options")) return;
    RegisterDebugOptions();
    engine::platform::DebugOverlay& overlay = engine::platform::DebugOverlay::Get();
    overlay.PinCategory("Buff", true);
    overlay.PinCategory("Save Slot", true);
    overlay.OpenPage();
}

void BuildConsoleDemo() {
    MakeDemoCanvas(kBackground);
    if (!DeveloperOn("console")) return;
    engine::GameObject::Create("Console")->AddComponent<ScConsole>();
    // The commands are registered before the Run calls below, which look them up by name.
    RegisterDeveloperCommands();
    engine::platform::DevConsole& console = engine::platform::DevConsole::Get();
    console.SetDocked(true);
    // The filter goes in ahead of TESTING, so it is already set when that command writes its
    // lines.
    console.Run("ONLY_SHOW player");
    console.Run("TESTING");
}

void BuildDialogueTestDemo() {
    MakeDemoCanvas(kBackground);
    if (!DeveloperOn("dialogue-test")) return;
    auto* tester = engine::GameObject::Create("DialogueTest")->AddComponent<DialogueTest>();
    auto sample = std::make_shared<Dialogue>();
    sample->subject = "Magnolia";
    sample->_body = "The road to the harbour is long. Will you carry this parcel for me?";
    sample->choices = {Choice("Of course!", Dialogue::Choice::cType::dialogue, "Thank you, knight."),
                       Choice("Not today.", Dialogue::Choice::cType::dialogue, "None")};
    tester->curDialogue = "DIALOGUE-1";
    tester->setDialogue(sample);
    tester->dBoxIsOpen = true;
}

}  // namespace app
