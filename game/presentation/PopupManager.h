#pragma once
// The popup manager: every full-screen window is a popup made once at start-up from a template,
// registered by its object name, and opened, stacked, slid and closed here. Rules:
//  - the queue holds the registered instances in stacking order (index 0 oldest); overlay popups
//    go to the front, others to the end, each at most once unless duplicates are asked for;
//  - a popup leaves the queue only through the per-frame check (once its hide has deactivated
//    it), ClearQueue or ClearPopup; the check removes at most one entry per frame, at either end;
//  - callbacks are multicast events invoked over a snapshot, so one-shot handlers may remove
//    themselves; lastClosedCallback is raised by the check once the queue has become empty;
//  - a failed lookup throws PopupNotFoundException and leaves the queue as it was.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/Singleton.h"
#include "game/presentation/BasePopupAnimator.h"
#include "game/presentation/PopupNotFoundException.h"
#include "game/presentation/TweenActionInfo.h"

namespace engine {
class TemplateAsset;
}

class PopupManager : public Singleton<PopupManager> {
  public:
    engine::Event<> firstOpenedCallback;
    engine::Event<> lastClosedCallback;
    engine::Event<> lastPreClosedCallback;
    engine::Event<> popupOpenedCallback;
    engine::Event<> popupClosedCallback;
    engine::Ref<BasePopupAnimator> dimAnimator;
    engine::Ref<engine::RectTransform> topBlocker;
    bool escapeClicked = false;
    bool checkPopup = false;
    std::vector<engine::Ref<engine::GameObject>> popupQueue;
    /// Templates before start-up, their registered instances after it.
    std::vector<engine::Ref<BasePopupAnimator>> popups;
    std::vector<engine::Ref<engine::GameObject>> nonPopups;
    int lastSiblingIndex = -1;
    /// Bundle keys of the popup and other UI templates; resolved into popups / nonPopups when
    /// those are empty as registration starts.
    std::vector<std::string> popupKeys;
    std::vector<std::string> nonPopupKeys;

    /// Queues the registered popup and shows it; returns its object. Throws PopupNotFoundException.
    engine::GameObject* OpenPopup(const std::string& popupName, bool ignoreDuplicate = false,
                                  std::optional<TweenActionCustom> customInfo = std::nullopt);
    /// Queues the popup (front when showFirst) unless already queued, then shows it.
    void AddPopupToQueue(engine::GameObject* popup, bool showFirst, bool ignoreDuplicate = false,
                         std::optional<TweenActionCustom> customInfo = std::nullopt);
    void AddPopupToQueue(const std::string& popupName, bool showFirst, bool ignoreDuplicate = false,
                         std::optional<TweenActionCustom> customInfo = std::nullopt);
    /// As above, appending when index < 0 and inserting at index otherwise.
    void AddPopupToQueue(engine::GameObject* popup, int index, bool ignoreDuplicate,
                         std::optional<TweenActionCustom> customInfo);
    void AddPopupToQueue(const std::string& popupName, int index, bool ignoreDuplicate,
                         std::optional<TweenActionCustom> customInfo);
    /// Hides go (or the oldest showing popup when go is null) unless its name is ignoreName.
    void HidePopup(engine::GameObject* go = nullptr, bool overlay = false,
                   const std::string& ignoreName = "");
    /// Re-shows the popup queued before the showing one; hides the showing one when autoHide.
    void OpenPreviousPopup(bool autoHide, bool checkFromFront);
    /// The first queued popup that is showing, from the newest end when fromFront; null when none.
    engine::GameObject* GetShowingPopup(bool fromFront) const;
    /// The registered popup's object. Throws PopupNotFoundException.
    engine::GameObject* GetPopupPanel(std::string_view popupName) const;
    /// The registered popup's animator. Throws PopupNotFoundException.
    BasePopupAnimator* GetPopupAnimator(std::string_view popupName) const;
    /// The first queued popup of that name (an overlay one when overlay). Throws PopupNotFoundException.
    engine::GameObject* GetQueuePanel(std::string_view popupName, bool overlay) const;
    /// The first queued popup named as go. Throws PopupNotFoundException.
    engine::GameObject* GetQueuePanel(const engine::GameObject* go) const;
    bool IsPopupInQueue(std::string_view popupName) const;
    bool IsPopupInQueue(const engine::GameObject* go) const;
    /// Removes the registered popup from the queue without animation. Throws PopupNotFoundException.
    void ClearPopup(std::string_view popupName);
    void ClearPopup(const engine::GameObject* go);
    void ClearPopup(const BasePopupAnimator* animator);
    /// Removes every queued popup that is not showing, newest first.
    void ClearQueue();
    /// True while a queued popup's animator has a playing tween.
    bool AnyPopupTweening() const;
    bool AnyPopupInQueue() const { return !popupQueue.empty(); }
    int TotalPopups() const { return static_cast<int>(popupQueue.size()); }
    int LastSiblingIndex() const { return lastSiblingIndex; }
    /// Switches the top blocker; turning it on puts it above every popup.
    void BlockEverything(bool show);
    /// Applies a caller-made tween to the newest queued popup.
    void ShowPopupCustom(bool show, const TweenActionCustom& info);
    /// Shows or hides the dim outside the queue logic (timeControl has no effect).
    void ShowDim(bool show, bool dim, bool timeControl = false);
    /// The dim image's colour becomes black with that alpha.
    void SetDimAlpha(float alpha);
    /// Instantiates the other UI templates under the manager, one per frame.
    engine::Routine PopulateNonPopupArray();
    /// Instantiates and registers the popup templates, one per frame.
    engine::Routine PopulatePopupArray();

    void Update() override;
    std::string_view typeName() const override { return "PopupManager"; }

    ENGINE_FIELDS(PopupManager, ENGINE_FIELD(dimAnimator) ENGINE_FIELD(topBlocker) ENGINE_FIELD(popupKeys)
                                    ENGINE_FIELD(nonPopupKeys))

  private:
    void ShowNewPopup(engine::GameObject* popup);
    void CheckNextPopup();
    void FadeDimIn();
    engine::Routine DelayCallback();
    int IndexInQueue(const engine::GameObject* go) const;
    void InsertIntoQueue(engine::GameObject* popup, int index, bool ignoreDuplicate);
    void ShowQueued(engine::GameObject* popup, const std::optional<TweenActionCustom>& customInfo);
    std::shared_ptr<const engine::TemplateAsset> LoadTemplate(const std::string& key);
    /// Keeps loaded templates alive until their instances are made.
    std::vector<std::shared_ptr<const engine::TemplateAsset>> loadedTemplates_;
};
