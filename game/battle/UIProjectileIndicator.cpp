/*
 * Plays the warning marks for an incoming projectile, either one normal mark or the set of
 * dangerous ones. Awake records each mark's resting rotation, and each opening restores it before
 * shaking, so repeated warnings start from the same pose. An ordinary close leaves the backgrounds
 * on until onClose fires, while StopInstantly skips the closing move and hides everything at once.
 * The initiated flag keeps the enable and stop paths from acting during creation.
 */
#include "game/battle/UIProjectileIndicator.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "game/battle/UIBattleController.h"
#include "game/frame/Global.h"

void UIProjectileIndicator::Awake() {
    if (UIBattleController* panel = UIBattleController::Instance())
        panel->projectileIndicator = engine::Ref<UIProjectileIndicator>(this);
    if (engine::GameObject* n = normal.exclamation.get()) normalRot = n->transform()->localEulerAngles();
    // Sized to match dangerous, so the indexes agree; an entry without a mark object keeps a zero
    // rotation.
    dangerousRot.assign(dangerous.size(), engine::Vector3{});
    for (std::size_t i = 0; i < dangerous.size(); ++i)
        if (engine::GameObject* d = dangerous[i].exclamation.get())
            dangerousRot[i] = d->transform()->localEulerAngles();
    if (engine::GameObject* bg = normalBG.get()) bg->SetActive(false);
    if (engine::GameObject* bg = dangerousBG.get()) bg->SetActive(false);
    UIObjectBase::Awake();
}

void UIProjectileIndicator::OnEnable() {
    UIObjectBase::OnEnable();
    if (!initiated) return;  // the start-up enable before creation hides it
    _isTweening = true;
    if (type == Type::Dangerous) {
        // The resting scale is 1 except on tall phones, and the two types take their ratio from
        // different Global functions.
        float ratio = Global::isTallPhone ? Global::rescaleRatio() : 1.0f;
        const engine::Vector3 rest{ratio, ratio, ratio};
        if (engine::GameObject* bg = dangerousBG.get()) bg->SetActive(true);
        for (std::size_t i = 0; i < dangerous.size(); ++i)
            Shake(dangerous[i], i < dangerousRot.size() ? dangerousRot[i] : engine::Vector3{}, rest);
    } else {
        float ratio = Global::isTallPhone ? Global::withinMarginsRescaleRatio() : 1.0f;
        if (engine::GameObject* bg = normalBG.get()) bg->SetActive(true);
        Shake(normal, normalRot, {ratio, ratio, ratio});
    }
    // Half a second is also the length of the rotation punch in Shake, so the flag clears as the
    // shake ends; the scale tween is done after 0.2 seconds.
    engine::Tweens::DelayedCall(this, 0.5f, [this] { _isTweening = false; });
}

void UIProjectileIndicator::Shake(const ShakeExclamation& mark, engine::Vector3 restRot,
                                  engine::Vector3 restScale) {
    engine::GameObject* go = mark.exclamation.get();
    if (!go) return;
    engine::Transform* t = go->transform();
    // The normal mark starts from 0.9 of unit scale, the dangerous ones from 0.9 of their rest.
    const engine::Vector3 start =
        type == Type::Dangerous ? restScale * 0.9f : engine::Vector3{0.9f, 0.9f, 0.9f};
    // With a tall-phone ratio of 0.8, a dangerous mark grows from 0.72 to 0.8, while the normal
    // mark shrinks from 0.9 to 0.8.
    t->setLocalScale(start);
    // Earlier tweens are stopped before the rotation is reset; one still running would write over
    // the restored pose and compete with the new shake.
    engine::Tweens::KillTarget(t);
    t->setLocalEulerAngles(restRot);
    engine::Tweens::PunchRotation(t, mark.shakeWeight.z, 0.5f, 10, 1.0f);
    engine::Tweens::Scale(t, restScale, 0.2f).SetEase(engine::Ease::OutBack);
}

void UIProjectileIndicator::OnDisable() {
    UIObjectBase::OnDisable();
    // The backgrounds are not hidden here but when onClose fires. Removing first keeps one
    // registration however often the indicator is disabled.
    onClose.RemoveListener(this, &UIProjectileIndicator::OnClose);
    onClose.AddListener(this, &UIProjectileIndicator::OnClose);
}

// Turns off both backgrounds whatever the current type, so a type changed since opening leaves
// neither behind.
void UIProjectileIndicator::OnClose() {
    if (engine::GameObject* bg = normalBG.get()) bg->SetActive(false);
    if (engine::GameObject* bg = dangerousBG.get()) bg->SetActive(false);
}

void UIProjectileIndicator::StopInstantly() {
    _isTweening = false;
    OnClose();
    if (!initiated) return;  // still in its hidden pose from creation
    // Read before setEnabled(false), which would otherwise make it false every time.
    const bool wasOpen = enabled();
    setEnabled(false);
    // The close just started a move; it ends here instead.
    if (engine::GameObject* c = hideUI.target.get()) engine::Tweens::KillTarget(c->transform());
    // Applies the hidden pose directly, after the kill above, so no running tween can move the
    // target away from it.
    hideUI.executeStatic();
    // Reported only if the indicator was open, so a second stop in a row does not announce another
    // close.
    if (wasOpen) OnCloseEvent();
}

void UIProjectileIndicator::Repos(bool inverse, engine::Vector3 pos) {
    engine::Vector3 s = transform()->localScale();
    // Taking the absolute value first makes repeated calls stable: a scale of -1.2 stays -1.2 when
    // inverse and becomes 1.2 when not, rather than flipping each time.
    s.x = inverse ? -std::abs(s.x) : std::abs(s.x);
    transform()->setLocalScale(s);
    transform()->setLocalPosition(pos);
}
