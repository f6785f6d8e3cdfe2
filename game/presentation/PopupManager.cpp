/*
 * Creates the popups, keeps those that are open or waiting in a queue, and decides how each one
 * enters and leaves. The populate routines replace templates with hidden instances, whose names
 * are the keys for every lookup by name. OpenPopup queues an instance, overlays at the front and
 * others at the back, and animates it in. Hiding only starts the exit and sets checkPopup; Update
 * then watches the queue and removes the entry once it has closed. When that leaves the queue
 * empty, the last-closed callback fires.
 */
#include "game/presentation/PopupManager.h"

#include <algorithm>

#include "engine/assets/Bundle.h"
#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "engine/ui/Image.h"
#include "game/frame/CachedObject.h"
#include "game/frame/Global.h"
#include "game/frame/Yielders.h"

using engine::GameObject;

namespace {
// Vertical distance between neighbouring queue places, used to start or end a slide away from the
// centre.
constexpr float kStackOffset = 3000.0f;

BasePopupAnimator* AnimatorOf(const GameObject* go) {
    return go ? go->GetComponent<BasePopupAnimator>() : nullptr;
}

// Shared end of the lookups that promise a result: they throw rather than return null, so their
// callers use the result unchecked.
[[noreturn]] void ThrowNotFound(std::string_view name) {
    throw PopupNotFoundException("\"" + std::string(name) + "\" cannot be found.");
}

// Instances must carry the bare template name, because the lookups compare names exactly. The loop
// removes every suffix: "Shop(Clone)(Clone)" becomes "Shop".
void StripClone(GameObject* go) {
    std::string n = go->name();
    constexpr std::string_view kClone = "(Clone)";
    for (auto pos = n.find(kClone); pos != std::string::npos; pos = n.find(kClone))
        n.erase(pos, kClone.size());
    go->setName(n);
}

// Zero offsets put the rectangle's edges on its anchors, so it fills the parent only if the
// anchors span it. Objects without a RectTransform are left as they are.
void StretchOverParent(GameObject* go) {
    if (auto* rt = go->GetComponent<engine::RectTransform>()) {
        rt->setOffsetMin({0.0f, 0.0f});
        rt->setOffsetMax({0.0f, 0.0f});
    }
}
}  // namespace

// ---- lookups ----

GameObject* PopupManager::GetPopupPanel(std::string_view popupName) const {
    return GetPopupAnimator(popupName)->gameObject();
}

// Searches the registered popups, queued or not, skipping destroyed ones; the first match wins, so
// names need to be unique.
BasePopupAnimator* PopupManager::GetPopupAnimator(std::string_view popupName) const {
    for (const auto& ref : popups)
        if (BasePopupAnimator* a = ref.get(); a && a->gameObject()->name() == popupName) return a;
    ThrowNotFound(popupName);
}

// Searches only the queue. With overlay true a match must also be marked showAsOverlay; with false
// any entry of that name will do.
GameObject* PopupManager::GetQueuePanel(std::string_view popupName, bool overlay) const {
    for (const auto& ref : popupQueue) {
        GameObject* go = ref.get();
        if (!go || go->name() != popupName) continue;
        if (overlay) {
            BasePopupAnimator* a = AnimatorOf(go);
            if (!a || !a->showAsOverlay) continue;
        }
        return go;
    }
    ThrowNotFound(popupName);
}

// Matches by name, not by identity, so a template finds its queued instance.
GameObject* PopupManager::GetQueuePanel(const GameObject* go) const {
    if (!go) ThrowNotFound("");
    for (const auto& ref : popupQueue)
        if (GameObject* q = ref.get(); q && q->name() == go->name()) return q;
    ThrowNotFound(go->name());
}

bool PopupManager::IsPopupInQueue(std::string_view popupName) const {
    return std::any_of(popupQueue.begin(), popupQueue.end(),
                       [&](const auto& r) { return r && r->name() == popupName; });
}

bool PopupManager::IsPopupInQueue(const GameObject* go) const {
    return go && IndexInQueue(go) >= 0;
}

// Compares objects, not names, and gives the first place when a popup is queued twice.
int PopupManager::IndexInQueue(const GameObject* go) const {
    for (std::size_t i = 0; i < popupQueue.size(); ++i)
        if (popupQueue[i].get() == go) return static_cast<int>(i);
    return -1;
}

// With fromFront true the search starts at the last queue entry, with false at index 0. Null means
// that no entry is showing.
GameObject* PopupManager::GetShowingPopup(bool fromFront) const {
    auto showing = [](const engine::Ref<GameObject>& r) {
        BasePopupAnimator* a = AnimatorOf(r.get());
        return a && a->isShowing;
    };
    if (fromFront) {
        for (auto it = popupQueue.rbegin(); it != popupQueue.rend(); ++it)
            if (showing(*it)) return it->get();
    } else {
        for (const auto& r : popupQueue)
            if (showing(r)) return r.get();
    }
    return nullptr;
}

bool PopupManager::AnyPopupTweening() const {
    for (const auto& r : popupQueue)
        if (BasePopupAnimator* a = AnimatorOf(r.get()); a && a->AnyPopupTweening()) return true;
    return false;
}

// ---- queueing and showing ----

GameObject* PopupManager::OpenPopup(const std::string& popupName, bool ignoreDuplicate,
                                    std::optional<TweenActionCustom> customInfo) {
    GameObject* popup = GetPopupPanel(popupName);
    BasePopupAnimator* a = AnimatorOf(popup);
    AddPopupToQueue(popup, a && a->showAsOverlay, ignoreDuplicate, std::move(customInfo));
    return popup;
}

// With ignoreDuplicate false a popup already queued keeps its place and is not added again; true
// lets it appear twice. An index outside the queue, such as the -1 used by the showFirst overload,
// appends.
void PopupManager::InsertIntoQueue(GameObject* popup, int index, bool ignoreDuplicate) {
    if (!ignoreDuplicate && IsPopupInQueue(popup)) return;
    if (index < 0 || index >= static_cast<int>(popupQueue.size()))
        popupQueue.emplace_back(popup);
    else
        popupQueue.insert(popupQueue.begin() + index, engine::Ref<GameObject>(popup));
}

// Custom information replaces the standard entrance and goes to ShowPopupCustom, which works on
// the last queue entry.
void PopupManager::ShowQueued(GameObject* popup, const std::optional<TweenActionCustom>& customInfo) {
    if (customInfo)
        ShowPopupCustom(true, *customInfo);
    else
        ShowNewPopup(popup);
}

void PopupManager::AddPopupToQueue(GameObject* popup, bool showFirst, bool ignoreDuplicate,
                                   std::optional<TweenActionCustom> customInfo) {
    if (!popup) {
        engine::Log::Warning("PopupManager: AddPopupToQueue without a popup");
        return;
    }
    InsertIntoQueue(popup, showFirst ? 0 : -1, ignoreDuplicate);
    ShowQueued(popup, customInfo);
}

void PopupManager::AddPopupToQueue(const std::string& popupName, bool showFirst, bool ignoreDuplicate,
                                   std::optional<TweenActionCustom> customInfo) {
    AddPopupToQueue(GetPopupPanel(popupName), showFirst, ignoreDuplicate, std::move(customInfo));
}

// The argument's type picks the overload: false means "not first" and appends, while 0 is an index
// and inserts at the front.
void PopupManager::AddPopupToQueue(GameObject* popup, int index, bool ignoreDuplicate,
                                   std::optional<TweenActionCustom> customInfo) {
    if (!popup) {
        engine::Log::Warning("PopupManager: AddPopupToQueue without a popup");
        return;
    }
    InsertIntoQueue(popup, index, ignoreDuplicate);
    ShowQueued(popup, customInfo);
}

void PopupManager::AddPopupToQueue(const std::string& popupName, int index, bool ignoreDuplicate,
                                   std::optional<TweenActionCustom> customInfo) {
    AddPopupToQueue(GetPopupPanel(popupName), index, ignoreDuplicate, std::move(customInfo));
}

// Puts the dim in its hidden state before showing it, so the fade starts from the beginning even
// if it was already visible.
void PopupManager::FadeDimIn() {
    BasePopupAnimator* dim = dimAnimator.get();
    if (!dim) return;
    dim->gameObject()->SetActive(true);
    dim->ShowPopup(false, false);
    dim->ShowPopup(true, true);
}

// Expects the popup to be in the queue already, so a size of one means it is the only one. Three
// entrances follow from that: alone with the dim, as an overlay with its own animation, or as a
// slide from its place in the stack.
void PopupManager::ShowNewPopup(GameObject* popup) {
    if (popupQueue.empty()) return;
    GameObject* entry = GetQueuePanel(popup->name(), false);
    // Already open: asking again must not restart its animation or fire the callbacks twice.
    if (entry->activeSelf()) return;
    BasePopupAnimator* anim = AnimatorOf(entry);
    if (!anim) {
        engine::Log::Errorf("Popup \"{}\" has no popup animator", entry->name());
        return;
    }
    if (popupQueue.size() < 2) {
        FadeDimIn();
        anim->ShowPopup(false, false);
        anim->ShowPopup(true, true);
        firstOpenedCallback.Invoke();
    } else if (anim->showAsOverlay) {
        anim->ShowPopup(false, false);
        anim->ShowPopup(true, true);
    } else {
        // With the entry at 1 and the showing popup at 0, the entry starts at y = 3000. If nothing
        // shows, b is -1 and it starts at 6000. An entry placed before the showing one starts
        // below the centre.
        const int a = IndexInQueue(entry);
        const int b = IndexInQueue(GetShowingPopup(false));
        TweenActionCustom snap;
        // Places the popup at its starting point without a tween; the second call then moves it to
        // the centre.
        snap.toTween = false;
        snap.endPos = {0.0f, static_cast<float>(a - b) * kStackOffset, 0.0f};
        anim->ShowPopupCustom(true, snap);

        TweenActionCustom move;
        move.endPos = {0.0f, 0.0f, 0.0f};
        move.endAlpha = 1.0f;
        if (a >= 1) {
            move.speed = 0.5f;
            move.easeType = engine::Ease::OutBack;
        }
        // Runs after the test on a and overrides its speed. For a = 2 and b = 1 the result is
        // speed 0.4 and delay 0.3, still with the OutBack ease.
        if (b >= 1) {
            move.speed = 0.4f;
            move.delay = 0.3f;
        }
        anim->ShowPopupCustom(true, move);
    }
    if (Global::isTallPhone) {
        const float r = Global::withinMarginsRescaleRatio();
        entry->transform()->setLocalScale({r, r, r});
    }
    // Activated only after its starting pose is set. This flag is also what the early return above
    // and CheckNextPopup look at.
    entry->SetActive(true);
    BlockEverything(true);
    popupOpenedCallback.Invoke();
}

// Acts on the last queue entry whichever popup the caller has in mind. It fires no callbacks and
// leaves the blocker alone.
void PopupManager::ShowPopupCustom(bool show, const TweenActionCustom& info) {
    if (popupQueue.empty()) return;
    GameObject* newest = popupQueue.back().get();
    if (!newest) return;
    if (BasePopupAnimator* a = AnimatorOf(newest)) a->ShowPopupCustom(show, info);
    newest->SetActive(true);
    if (info.showDim) FadeDimIn();
    // A custom hide leaves the queue like any other once its animator has closed the popup.
    if (!show) checkPopup = true;
}

// ---- hiding ----

void PopupManager::HidePopup(GameObject* go, bool overlay, const std::string& ignoreName) {
    if (popupQueue.empty()) return;
    // A named popup must be in the queue, or the lookup throws. Without one, the first showing
    // entry from index 0 is taken.
    GameObject* target = go ? GetQueuePanel(go->name(), overlay) : GetShowingPopup(false);
    if (!ignoreName.empty() && target && target->name() == ignoreName) return;
    // Nothing is showing: fall back to the entry before the last, or the only one. With three
    // entries that is index 1.
    if (!target) target = popupQueue[popupQueue.size() < 2 ? 0 : popupQueue.size() - 2].get();
    if (!target) return;
    BasePopupAnimator* anim = AnimatorOf(target);
    if (!anim) {
        engine::Log::Errorf("Popup \"{}\" has no popup animator", target->name());
        return;
    }
    // A lone popup or an overlay closes with its own animation; any other slides out of the stack.
    const bool plain = popupQueue.size() < 2 || anim->showAsOverlay;
    if (popupQueue.size() < 2) {
        // The dim goes only with the last popup, since the others still need it behind them.
        if (BasePopupAnimator* dim = dimAnimator.get()) dim->ShowPopup(false, true);
    }
    if (!plain) {
        const int a = IndexInQueue(target);
        const int b = IndexInQueue(GetShowingPopup(false));
        TweenActionCustom out;
        // The showing popup itself leaves downwards to y = -3000. A target at 2 while 0 is showing
        // ends at 6000 instead.
        out.endPos = {0.0f, a == b ? -kStackOffset : static_cast<float>(a - b) * kStackOffset, 0.0f};
        out.endAlpha = 0.0f;
        out.speed = 0.5f;
        if (a >= 1) out.easeType = engine::Ease::InBack;
        anim->ShowPopupCustom(false, out);
        popupClosedCallback.Invoke();
        // The entry stays queued while its exit plays; CheckNextPopup removes it later.
        checkPopup = true;
        return;
    }
    anim->ShowPopup(false, true);
    BlockEverything(true);
    lastPreClosedCallback.Invoke();
    popupClosedCallback.Invoke();
    checkPopup = true;
}

// Steps back one place in the queue. At index 0 there is no previous popup, so with autoHide the
// current one just closes.
void PopupManager::OpenPreviousPopup(bool autoHide, bool checkFromFront) {
    GameObject* current = GetShowingPopup(checkFromFront);
    if (!current) return;
    BasePopupAnimator* anim = AnimatorOf(current);
    // A step back caused by the escape key is refused by popups that do not allow closing that
    // way.
    if (escapeClicked && anim && !anim->escapeCloseActivation) return;
    const int a = IndexInQueue(current);
    if (a > 0) {
        GameObject* previous = popupQueue[static_cast<std::size_t>(a - 1)].get();
        // The previous popup is still queued, so with ignoreDuplicate false this adds nothing and
        // only shows it again if it is inactive. From index 1 back to 0 it slides in from y =
        // -3000.
        if (previous && previous != current) AddPopupToQueue(previous, false, false, std::nullopt);
    }
    if (autoHide) HidePopup(current, false, "");
}

// ---- removal ----

void PopupManager::ClearPopup(std::string_view popupName) {
    GameObject* popup = GetPopupPanel(popupName);
    auto it =
        std::find_if(popupQueue.begin(), popupQueue.end(), [&](const auto& r) { return r.get() == popup; });
    if (it != popupQueue.end()) popupQueue.erase(it);
}

void PopupManager::ClearPopup(const GameObject* go) {
    if (!go) ThrowNotFound("");
    ClearPopup(go->name());
}

void PopupManager::ClearPopup(const BasePopupAnimator* animator) {
    if (!animator) ThrowNotFound("");
    ClearPopup(animator->gameObject()->name());
}

// Drops destroyed and hidden entries and keeps those still showing. It walks backwards so that an
// erase does not shift the entries still to be visited.
void PopupManager::ClearQueue() {
    for (std::size_t i = popupQueue.size(); i-- > 0;) {
        if (i >= popupQueue.size()) continue;
        GameObject* go = popupQueue[i].get();
        BasePopupAnimator* a = AnimatorOf(go);
        if (!go) {
            popupQueue.erase(popupQueue.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (!a || !a->isShowing) {
            ClearPopup(go->name());
        }
    }
}

// Runs each frame but does nothing until a hide has set checkPopup. It removes at most one entry
// per pass; while the exit animation still runs no case applies, the flag stays set and the next
// frame tries again.
void PopupManager::CheckNextPopup() {
    if (!checkPopup) return;
    if (!popupQueue.empty()) {
        BasePopupAnimator* oldest = AnimatorOf(popupQueue.front().get());
        GameObject* newest = popupQueue.back().get();
        // The flag is left set here, so the popup that was really being closed is still handled on
        // a later frame.
        if (!popupQueue.front()) {
            popupQueue.erase(popupQueue.begin());  // a destroyed popup cannot close itself
        } else if (oldest && oldest->showAsOverlay && !oldest->isShowing) {
            checkPopup = false;
            popupQueue.erase(popupQueue.begin());
        } else if (!newest || !newest->activeSelf()) {
            checkPopup = false;
            popupQueue.pop_back();
        }
    }
    // Also reached when the queue was emptied some other way while the flag was set, so the
    // callback still fires.
    if (popupQueue.empty()) {
        checkPopup = false;
        lastClosedCallback.Invoke();
    }
}

void PopupManager::Update() {
    CheckNextPopup();
}

// ---- blocker and dim ----

void PopupManager::BlockEverything(bool show) {
    engine::RectTransform* blocker = topBlocker.get();
    if (!blocker) return;
    GameObject* go = blocker->gameObject();
    if (go->activeSelf() == show) return;
    go->SetActive(show);
    if (show) blocker->SetAsLastSibling();
}

// Showing affects only a dim that is not yet up. Hiding is ignored while two or more popups are
// queued; otherwise the last-closed callback follows after a delay, even when dim is false.
void PopupManager::ShowDim(bool show, bool dim, bool /*timeControl*/) {
    BasePopupAnimator* d = dimAnimator.get();
    if (show && dim && d && !d->isShowing) d->ShowPopup(true, true);
    if (!show && popupQueue.size() <= 1) {
        if (dim && d) d->ShowPopup(false, true);
        StartRoutine(DelayCallback());
    }
}

engine::Routine PopupManager::DelayCallback() {
    co_await Yielders::Get(0.23f);
    lastClosedCallback.Invoke();
}

// Sets the whole colour, so the dim turns black whatever tint it had.
void PopupManager::SetDimAlpha(float alpha) {
    BasePopupAnimator* d = dimAnimator.get();
    if (!d) return;
    if (auto* img = d->GetComponent<engine::Image>()) img->setColor({0.0f, 0.0f, 0.0f, alpha});
}

// ---- registration ----

std::shared_ptr<const engine::TemplateAsset> PopupManager::LoadTemplate(const std::string& key) {
    engine::Bundle* bundle = engine::Bundle::Current();
    auto t = bundle ? bundle->LoadTemplate(key) : nullptr;
    if (!t || !t->root()) engine::Log::Errorf("PopupManager: template {} cannot be loaded", key);
    return t;
}

engine::Routine PopupManager::PopulateNonPopupArray() {
    if (nonPopups.empty()) {
        for (const std::string& key : nonPopupKeys)
            if (auto t = LoadTemplate(key); t && t->root()) {
                // Shared ownership keeps the template loaded while the list refers to its root
                // object.
                loadedTemplates_.push_back(t);
                nonPopups.emplace_back(t->root());
            }
    }
    // One object per frame spreads the cost of creation. An index is used because the list could
    // change between frames, which would invalidate an iterator.
    for (std::size_t i = 0; i < nonPopups.size(); ++i) {
        if (GameObject* tpl = nonPopups[i].get()) {
            GameObject* inst = engine::Instantiate(tpl, gameObject());
            if (inst) {
                StripClone(inst);
                engine::Vector3 p = inst->transform()->localPosition();
                // Keeps the template's x and y but flattens z to the parent's plane.
                inst->transform()->setLocalPosition({p.x, p.y, 0.0f});
                StretchOverParent(inst);
            }
        }
        co_await engine::NextFrame{};
    }
}

// Keys are loaded only when the popups list is empty; a list filled beforehand is used as it is.
engine::Routine PopupManager::PopulatePopupArray() {
    if (popups.empty()) {
        for (const std::string& key : popupKeys) {
            auto t = LoadTemplate(key);
            if (!t || !t->root()) continue;
            BasePopupAnimator* a = t->root()->GetComponent<BasePopupAnimator>();
            if (!a) {
                engine::Log::Errorf("PopupManager: template {} has no popup animator", key);
                continue;
            }
            loadedTemplates_.push_back(t);
            popups.emplace_back(a);
        }
    }
    for (std::size_t i = 0; i < popups.size(); ++i) {
        if (BasePopupAnimator* tpl = popups[i].get()) {
            BasePopupAnimator* inst = engine::Instantiate(tpl, gameObject());
            if (inst) {
                GameObject* go = inst->gameObject();
                StripClone(go);
                go->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
                StretchOverParent(go);
                if (inst->itemsToTween.empty())
                    engine::Log::Errorf("Popup \"{}\" has no tween actions; it closes without animation",
                                        go->name());
                // Popups start out disabled; ShowNewPopup returns early for an active one, so it
                // would otherwise never animate in.
                inst->DisablePopupObject();
                // The instance takes the template's slot, so that lookups by name return the
                // object in the scene.
                popups[i] = engine::Ref<BasePopupAnimator>(inst);
                lastSiblingIndex = go->transform()->GetSiblingIndex();
            }
        }
        co_await engine::NextFrame{};
    }
}

// The service locator's accessor, beside the class it reads.
PopupManager* CachedObject::POPUP_MANAGER() {
    return PopupManager::Instance();
}
