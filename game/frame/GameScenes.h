#pragma once
// The game's start-up scenes, registered by name: "FirstScene" (launch only), "SplashScene",
// "LoadingLoader" and "MainSceneLoader". Their contents are small enough to build in code.
namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine
class UIUpdateAvailable;

/// Registers the start-up scenes with the runtime's scene manager.
void RegisterGameScenes();
/// Registers the start-up components so templates can carry them.
void RegisterStartupComponents(engine::ComponentRegistry& registry);
/// The update prompt of the loading screen, built inactive under `parent` (the demo shows it alone).
UIUpdateAvailable* BuildUpdateAvailablePrompt(engine::GameObject* parent);
