/*
 * Chooses which children of a building template are visible. Awake finds the two faces, hides the
 * dressings and then turns the running event's one back on; ShowActive later switches between the
 * faces Awake found.
 */
#include "game/town/BuildingController.h"

#include "engine/fx/Animator.h"
#include "game/devtools/DeveloperMode.h"
#include "game/frame/Global.h"
#include "game/frame/Misc.h"

std::string BuildingController::EventName() {
    // The local event is a developer's preview; players only ever see the server's event.
    if (DeveloperModeEnabled() && !Global::localCustomEvent.empty()) return Global::localCustomEvent;
    if (Global::HasSpecialEvent()) return Global::specialEvent;
    return {};
}

void BuildingController::Awake() {
    engine::Transform* t = transform();
    // A template without this child leaves the reference empty, and ShowActive then skips that
    // face.
    if (engine::Transform* a = t->Find("Active"))
        activeStateGO = engine::Ref<engine::GameObject>(a->gameObject());
    if (engine::Transform* i = t->Find("Inactive"))
        inactiveStateGO = engine::Ref<engine::GameObject>(i->gameObject());
    for (int c = 0; c < t->childCount(); ++c) {
        engine::Transform* child = t->GetChild(c);
        if (!child) continue;
        const std::string& name = child->gameObject()->name();
        if (name != "Active" && name != "Inactive" && name != "Etc") child->gameObject()->SetActive(false);
    }
    // Looked up only after the loop has hidden the dressings, since the loop would hide the chosen
    // one again. An event "winter" shows the child "Winter"; no matching child means no dressing.
    const std::string event = EventName();
    if (event.empty()) return;
    if (engine::Transform* dressing = t->Find(Misc::UppercaseFirst(event)))
        dressing->gameObject()->SetActive(true);
}

void BuildingController::ShowActive(bool show) {
    active = show;
    if (engine::GameObject* a = activeStateGO.get()) a->SetActive(show);
    if (engine::GameObject* i = inactiveStateGO.get()) i->SetActive(!show);
    for (engine::Animator* animator : GetComponentsInChildren<engine::Animator>(true))
        animator->setEnabled(true);
}
