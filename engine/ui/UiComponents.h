#pragma once
// Registers the UI component types, with their fields, so templates can carry UI.
namespace engine {

class ComponentRegistry;

/// Adds RectTransform and every UI component type to the registry.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
