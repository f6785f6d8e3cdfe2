#pragma once
// The potion selection of the alchemy screen: one cell per catalogue potion, locked while not
// owned, marked when worn. Choosing an owned one equips it and shows it on the screen.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "game/frame/Singleton.h"
#include "game/items/UIInventorySlot.h"

class UIPotionSelect : public Singleton<UIPotionSelect> {
  public:
    engine::Ref<engine::Image> dim;
    std::vector<engine::Ref<UIInventorySlot>> potionButtons;

    void ShowPopup(bool show, bool tween);
    /// 1-based position of the first catalogue potion of that name; -1 when none.
    int GetPotionIndex(std::string_view potionName) const;
    engine::Routine UpdateTierBtns();
    void TierButtonClicked(const std::string& potionName);
    /// The button at a position chooses its catalogue potion.
    void OnPotionButton(int position);

    void OnEnable() override;
    std::string_view typeName() const override { return "UIPotionSelect"; }

    ENGINE_FIELDS(UIPotionSelect, ENGINE_FIELD(dim) ENGINE_FIELD(potionButtons))
};
