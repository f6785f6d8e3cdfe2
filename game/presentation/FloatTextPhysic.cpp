/*
 * Launches the text with one random impulse, then starts the scale and colour tweens inherited
 * from the base class.
 */
#include "game/presentation/FloatTextPhysic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"

void FloatTextPhysic::ApplyChanges(const FloatTextInfo& ffInfo) {
    // The body is looked up when the reference is empty and then kept, so a reused text does not
    // search again.
    if (!rb) rb = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
    // The configuration is dereferenced unchecked, so it must be set before this runs.
    const FloatTextVelocityInfo& v = ffInfo.config->fontVeloInfo;
    float x = engine::Random::Range(v.veloMinMaxX.x, v.veloMinMaxX.y);
    float y = engine::Random::Range(v.veloMinMaxY.x, v.veloMinMaxY.y);
    if (engine::Rigidbody2D* body = rb.get())
        body->AddForce({x, y}, engine::ForceMode2D::Impulse);
    else
        engine::Log::Warningf("Floating text {} has no 2D body to launch", gameObject()->name());
    ApplyScaleTweens(ffInfo);
    ApplyColorTweens(ffInfo);
}
