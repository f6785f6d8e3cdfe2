#pragma once
// An equip prompt: one stack's detail with a close button. Nothing in the game opens it yet; it
// is kept whole so a screen can.
#include <memory>
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/ui/Selectable.h"
#include "game/items/UIItemDetail.h"
#include "game/playerdata/ItemData.h"
#include "game/presentation/UISingleton.h"

class UIItemEquip : public UISingleton<UIItemEquip> {
  public:
    engine::Ref<UIItemDetail> uiItemDetail;
    engine::Ref<engine::Button> btnEquip, btnClose;
    std::shared_ptr<ItemData::SimpleItem> activeItem;

    /// Shows the prompt on a stack; a null stack is logged and nothing opens.
    void Open(std::shared_ptr<ItemData::SimpleItem> item);
    /// Closes for the close button while no equip animation runs.
    void OnBtn(engine::Button* source);
    void OnBtn_Close() { OnBtn(btnClose.get()); }
    /// The prompt's equip button does nothing of its own.
    void OnBtn_Equip() {}
    void Close();

    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UIItemEquip"; }

    ENGINE_FIELDS(UIItemEquip, ENGINE_FIELDS_BASE(UIObjectBase) ENGINE_FIELD(uiItemDetail)
                                   ENGINE_FIELD(btnEquip) ENGINE_FIELD(btnClose))
};
