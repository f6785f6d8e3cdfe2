#pragma once
// A popup manager with a dim and a top blocker, and popup templates made in code: each template
// root carries a canvas group, an alpha action, a position action and a popup animator.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/registry/ComponentRegistry.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/FrameComponents.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/PresentationComponents.h"
#include "support/EngineFixture.h"

namespace popup_test {

using engine::GameObject;

class PopupFixture : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterFrameComponents(*engine::ComponentRegistry::Current());
        RegisterPresentationComponents(*engine::ComponentRegistry::Current());
        GameObject* root = GameObject::CreateWith<engine::RectTransform>("PopupManager");
        pm = root->AddComponent<PopupManager>();
        dimGo = GameObject::CreateWith<engine::RectTransform>("Dim", root);
        dimGo->AddComponent<engine::Image>();
        dimGo->AddComponent<TweenAlpha>();
        pm->dimAnimator = engine::Ref<BasePopupAnimator>(dimGo->AddComponent<PopupAnimation>());
        dimGo->SetActive(false);
        GameObject* blocker = GameObject::CreateWith<engine::RectTransform>("TopBlocker", root);
        blocker->SetActive(false);
        pm->topBlocker = engine::Ref<engine::RectTransform>(blocker->GetComponent<engine::RectTransform>());
    }

    /// An inert popup template.
    static GameObject* Template(const std::string& name, bool overlay = false, bool actions = true) {
        GameObject* g = GameObject::CreateInert(name);
        g->AddComponent<engine::CanvasGroup>();
        if (actions) {
            g->AddComponent<TweenAlpha>();
            g->AddComponent<TweenPosition>();
        }
        g->AddComponent<PopupAnimation>()->showAsOverlay = overlay;
        return g;
    }

    /// Registers the templates through the start-up routine, one per frame.
    void Register(const std::vector<GameObject*>& templates) {
        for (GameObject* t : templates) pm->popups.emplace_back(t->GetComponent<BasePopupAnimator>());
        pm->StartRoutine(pm->PopulatePopupArray());
        StepFrames(static_cast<int>(templates.size()) + 1);
    }

    BasePopupAnimator* Anim(const std::string& name) { return pm->GetPopupAnimator(name); }
    GameObject* Panel(const std::string& name) { return pm->GetPopupPanel(name); }
    float Y(const std::string& name) { return Panel(name)->transform()->localPosition().y; }
    bool BlockerOn() { return pm->topBlocker->gameObject()->activeSelf(); }
    std::vector<std::string> Queue() {
        std::vector<std::string> out;
        for (auto& r : pm->popupQueue) out.push_back(r ? r->name() : "<gone>");
        return out;
    }
    /// The recorded set-up of a tween that still plays.
    static engine::detail::TweenCore* Core(const engine::Tween& t) {
        return engine::TweenManager::Find()->Get(t.id());
    }
    /// 0.1 s frames.
    void Tick(int frames) { StepFrames(frames, 0.1); }

    PopupManager* pm = nullptr;
    GameObject* dimGo = nullptr;
};

}  // namespace popup_test
