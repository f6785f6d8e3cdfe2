/*
 * Fills the given registry with the engine's own component types, tying each C++ type to a text
 * name. The transform goes in through its own call along with a field table, and some of the
 * others name a base. The UI types are added at the end by a separate function.
 */
#include "engine/registry/ComponentRegistry.h"

#include "engine/camera/Camera.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/skeleton/RegionAttacher.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/sprite/CameraAnchor.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/sprite/TextMesh.h"
#include "engine/ui/UiComponents.h"

namespace engine {

// Every engine module with component types registers them here, so templates can name them.
void RegisterEngineComponents(ComponentRegistry& registry) {
    // Templates that give no transform type look up this name, and Instantiate falls back on this
    // type. Without the entry such templates are refused.
    registry.RegisterTransform<Transform>("Transform", ComponentRegistry::TransformFields());
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<ParticleSystemRenderer>("ParticleSystemRenderer");
    registry.Register<Animator>("Animator");
    registry.Register<Collider2D>("Collider2D");
    // The base is given as registered text, so it has to match the name used in the line above.
    registry.Register<BoxCollider2D>("BoxCollider2D").Base("Collider2D");
    registry.Register<Rigidbody2D>("Rigidbody2D");
    registry.Register<Renderer>("Renderer");
    registry.Register<SpriteRenderer>("SpriteRenderer").Base("Renderer");
    registry.Register<TextMesh>("TextMesh").Base("Renderer");
    registry.Register<SkeletonRenderer>("SkeletonRenderer").Base("Renderer");
    registry.Register<SpriteAnimator>("SpriteAnimator");
    registry.Register<CameraAnchor>("CameraAnchor");
    registry.Register<Camera>("Camera");
    registry.Register<SkeletonAnimation>("SkeletonAnimation");
    registry.Register<RegionAttacher>("RegionAttacher");
    RegisterUiComponents(registry);
}

}  // namespace engine
