/*
 * Binds component types to the names by which templates refer to them, and exposes some of their
 * methods by name as well. Renaming a string here breaks the templates that use it.
 */
#include "game/frame/FrameComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "game/frame/LocalizedSize.h"
#include "game/frame/LocalizedText.h"
#include "game/frame/LocalizedTitleSize.h"
#include "game/frame/Resources.h"
#include "game/frame/Route.h"
#include "game/frame/TimedObject.h"
#include "game/frame/XmlManager.h"

void RegisterFrameComponents(engine::ComponentRegistry& registry) {
    registry.Register<LocalizedText>("LocalizedText").Method("Init", &LocalizedText::Init);
    registry.Register<LocalizedSize>("LocalizedSize")
        .Method("Init", &LocalizedSize::Init)
        .Method("Populate", &LocalizedSize::Populate);
    registry.Register<LocalizedTitleSize>("LocalizedTitleSize").Method("Init", &LocalizedTitleSize::Init);
    // The registered name carries the namespace with a dot, so it differs from the plain class
    // name used for the others.
    registry.Register<Quillora::Resources>("Quillora.Resources");
    registry.Register<XmlManager>("XmlManager");
    registry.Register<TimedObject>("TimedObject");
    registry.Register<Route>("Route");
}
