#include "game/presentation/EffectComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "game/presentation/BaseFloatFontFactory.h"
#include "game/presentation/BaseFloatText.h"
#include "game/presentation/FloatTextPhysic.h"
#include "game/presentation/FloatTextTween.h"
#include "game/presentation/FloatUGUITextTween.h"
#include "game/presentation/ScFloatFontFactory.h"
#include "game/presentation/effects/EffectController.h"
#include "game/presentation/effects/ParticleController.h"
#include "game/presentation/effects/ParticlesFactory.h"
#include "game/presentation/effects/SkeletonAnimTriggeredAudio.h"
#include "game/presentation/effects/SkeletonAnimTriggeredParticle.h"
#include "game/presentation/effects/SkeletonCuller.h"
#include "game/presentation/scene/BackgroundController.h"
#include "game/presentation/scene/CameraManager.h"
#include "game/presentation/scene/PlatformReposition.h"
#include "game/presentation/scene/PlayerFollow.h"

void RegisterEffectComponents(engine::ComponentRegistry& registry) {
    registry.Register<BaseFloatFontFactory>("BaseFloatFontFactory");
    registry.Register<ScFloatFontFactory>("ScFloatFontFactory").Base("BaseFloatFontFactory");
    registry.Register<BaseFloatText>("BaseFloatText");
    registry.Register<FloatTextTween>("FloatTextTween").Base("BaseFloatText");
    registry.Register<FloatTextPhysic>("FloatTextPhysic").Base("BaseFloatText");
    registry.Register<FloatUGUITextTween>("FloatUGUITextTween").Base("BaseFloatText");

    registry.Register<ParticleController>("ParticleController");
    registry.Register<ParticlesFactory>("ParticlesFactory");
    registry.Register<EffectController>("EffectController");

    registry.Register<SkeletonAnimTriggeredAudio>("SkeletonAnimTriggeredAudio");
    registry.Register<SkeletonAnimStartAudio>("SkeletonAnimStartAudio");
    registry.Register<SkeletonAnimTriggeredParticle>("SkeletonAnimTriggeredParticle");
    registry.Register<SkeletonCuller>("SkeletonCuller");
    registry.Register<AnimatorCuller>("AnimatorCuller");

    registry.Register<BackgroundController>("BackgroundController");
    registry.Register<CameraManager>("CameraManager");
    registry.Register<PlayerFollow>("PlayerFollow");
    registry.Register<PlatformReposition>("PlatformReposition");
    registry.Register<PlatformResize>("PlatformResize");
    registry.Register<PlatformRescale>("PlatformRescale");
}
