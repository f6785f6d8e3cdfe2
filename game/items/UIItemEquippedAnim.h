#pragma once
// The equip animation: the knight's figure, dressed in what is worn, plays the "show" animation of
// the slot just filled over a dimmed screen, then fades and raises onAnimDonePlaying. Its whole
// run is 0.5 s + twice the show animation + 0.5 s. A figure without the slot's animation shows
// nothing and the piece is worn all the same.
#include <string>
#include <string_view>

#include "engine/events/Event.h"
#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/ArmourController.h"
#include "game/frame/Singleton.h"

class UIItemEquippedAnim : public Singleton<UIItemEquippedAnim> {
  public:
    static constexpr const char* kFigureTemplate = "Prefabs/Player/pSkelAnim";

    engine::Event<> onAnimDonePlaying;
    engine::Ref<engine::RectTransform> container;
    engine::Ref<engine::Image> blocker;
    bool showBlocker = false;
    std::string armourAnim;
    bool firstUpdateEquipment = false;

    /// Picks the slot's show animation and starts it; false (nothing shown) when the figure lacks it.
    bool Show(const std::string& armourCode, bool withBlocker);
    /// Dresses the figure from the worn pieces.
    void UpdateEquipment();
    /// The figure's appearance controller, made with the figure on first use; null without one.
    ArmourController* armour();
    /// The figure, made on first use from its template; null when the template is missing.
    engine::SkeletonAnimation* SkelAnim();
    /// The animation name of a slot: "show" and the slot's name without spaces (Head is Helmet,
    /// Body is Armour).
    static std::string AnimationFor(std::string_view armourCode);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UIItemEquippedAnim"; }

    ENGINE_FIELDS(UIItemEquippedAnim, ENGINE_FIELD(container) ENGINE_FIELD(blocker))

  private:
    engine::Routine PlayShowArmourAnim_c();
    void SetFigureAlpha(float a);
    bool tryGetSkelAnim = false;
    engine::Ref<engine::SkeletonAnimation> _skelAnim;
};
