/*
 * Ties the C++ component classes of this area to the names that templates use for them. One
 * function fills the registry it is given, group by group: floating text, particles and effects,
 * skeleton and culling parts, then scene and camera parts. Some entries also name a base entry or
 * list methods that can be run by name.
 */
#include "game/presentation/EffectComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "game/presentation/BaseFloatFontFactory.h"
#include "game/presentation/BaseFloatText.h"
#include "game/presentation/FloatTextPhysic.h"
#include "game/presentation/FloatTextTween.h"
#include "game/presentation/FloatUGUITextTween.h"
#include "game/presentation/ScFloatFontFactory.h"
#include "game/presentation/effects/BaseParticlesManipulator.h"
#include "game/presentation/effects/EffectController.h"
#include "game/presentation/effects/ManageParticleSorting.h"
#include "game/presentation/effects/ParticleController.h"
#include "game/presentation/effects/ParticleSystemCuller.h"
#include "game/presentation/effects/ParticlesFactory.h"
#include "game/presentation/effects/ParticlesManipulator.h"
#include "game/presentation/effects/SkeletonAnimTriggeredAudio.h"
#include "game/presentation/effects/SkeletonAnimTriggeredParticle.h"
#include "game/presentation/effects/SkeletonCuller.h"
#include "game/presentation/effects/SkillEffectParticle.h"
#include "game/presentation/scene/BackgroundController.h"
#include "game/presentation/scene/CameraManager.h"
#include "game/presentation/scene/FastChangeOrthoSize.h"
#include "game/presentation/scene/ManageSortingOrder.h"
#include "game/presentation/scene/PlatformReposition.h"
#include "game/presentation/scene/PlayerFollow.h"

// Each string is the key by which a component or method is found, separate from the C++ identifier
// beside it. Renaming a class or method here leaves the key unchanged; changing the key cuts off
// any template that still uses the old one.
void RegisterEffectComponents(engine::ComponentRegistry& registry) {
    registry.Register<BaseFloatFontFactory>("BaseFloatFontFactory");
    // The base is given by its registered name, so the string has to match the entry above
    // exactly; the compiler cannot check it.
    registry.Register<ScFloatFontFactory>("ScFloatFontFactory").Base("BaseFloatFontFactory");
    // Registered ahead of its three variants, which all name it directly as their base and not one
    // another.
    registry.Register<BaseFloatText>("BaseFloatText");
    registry.Register<FloatTextTween>("FloatTextTween").Base("BaseFloatText");
    registry.Register<FloatTextPhysic>("FloatTextPhysic").Base("BaseFloatText");
    registry.Register<FloatUGUITextTween>("FloatUGUITextTween").Base("BaseFloatText");

    registry.Register<ParticleController>("ParticleController");
    registry.Register<ParticlesFactory>("ParticlesFactory");
    registry.Register<EffectController>("EffectController");
    // Play and Stop are listed on the base entry alone; ParticlesManipulator below adds no methods
    // and names this entry as its base.
    registry.Register<BaseParticlesManipulator>("BaseParticlesManipulator")
        .Method("Play", &BaseParticlesManipulator::Play)
        .Method("Stop", &BaseParticlesManipulator::Stop);
    registry.Register<ParticlesManipulator>("ParticlesManipulator").Base("BaseParticlesManipulator");
    // Has no base entry, so it lists its own Play and Stop.
    registry.Register<SkillEffectParticle>("SkillEffectParticle")
        .Method("Play", &SkillEffectParticle::Play)
        .Method("Stop", &SkillEffectParticle::Stop);
    // Arrangement steps are run by name on the scene object.
    registry.Register<ManageParticleSorting>("ManageParticleSorting")
        .Method("GetParticles", &ManageParticleSorting::GetParticles)
        .Method("ResetSortingOrder", &ManageParticleSorting::ResetSortingOrder);
    registry.Register<ParticleSystemCuller>("ParticleSystemCuller");

    registry.Register<SkeletonAnimTriggeredAudio>("SkeletonAnimTriggeredAudio");
    registry.Register<SkeletonAnimStartAudio>("SkeletonAnimStartAudio");
    registry.Register<SkeletonAnimTriggeredParticle>("SkeletonAnimTriggeredParticle");
    registry.Register<SkeletonCuller>("SkeletonCuller");
    // No include above carries this name; the class arrives through one of the others. The same
    // holds for SkeletonAnimStartAudio and several scene types below, so check for such types
    // before dropping an include that looks unused.
    registry.Register<AnimatorCuller>("AnimatorCuller");

    registry.Register<BackgroundController>("BackgroundController")
        .Method("SetupBG", &BackgroundController::SetupBG)
        .Method("UpdateBGMain", &BackgroundController::UpdateBGMain);
    registry.Register<CameraManager>("CameraManager");
    registry.Register<PlayerFollow>("PlayerFollow");
    registry.Register<PlatformReposition>("PlatformReposition");
    registry.Register<PlatformResize>("PlatformResize");
    registry.Register<PlatformRescale>("PlatformRescale");
    registry.Register<FastChangeOrthoSize>("FastChangeOrthoSize")
        .Method("ChangeOrthoSize", &FastChangeOrthoSize::ChangeOrthoSize);
    // The key "HierachySorting" repeats the spelling of the method, and callers that run it by
    // name must spell it the same way.
    registry.Register<ManageSortingOrder>("ManageSortingOrder")
        .Method("AddSortingOrder", &ManageSortingOrder::AddSortingOrder)
        .Method("GetBaseSprites", &ManageSortingOrder::GetBaseSprites)
        .Method("GetTextMeshes", &ManageSortingOrder::GetTextMeshes)
        .Method("HierachySorting", &ManageSortingOrder::HierachySorting);
    registry.Register<FixSprite>("FixSprite")
        .Method("FixSortingOrder", &FixSprite::FixSortingOrder)
        .Method("FixSortingLayer", &FixSprite::FixSortingLayer);
    registry.Register<MakeSpritesDoStuff>("MakeSpritesDoStuff")
        .Method("MakePixelPerfect", &MakeSpritesDoStuff::MakePixelPerfect);
    registry.Register<SpriteAlwaysMaximize>("SpriteAlwaysMaximize");
}
