#pragma once
// The stamp collection: a list view and a grid view switched by one button, and a collection bar
// whose width is its full length times the collected share. Every opening shows the grid and the
// bar at 0.6 of its length.
#include <cstdint>

#include "engine/json/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/frame/Singleton.h"

class UIStampController : public Singleton<UIStampController> {
  public:
    enum class State : std::int32_t { List = 0, Grid = 1 };

    engine::Ref<engine::GameObject> list, grid;
    engine::Ref<engine::Button> btnListOrGrid;
    engine::Ref<engine::Image> collectionBar;
    float collectionBarLength = 0.0f;

    State curState() const { return curState_; }
    /// Shows the view of the state; the toggle stays pressable.
    void setCurState(State state);
    /// The grid view and the bar at 0.6.
    void Setup();
    /// Switches between the list and the grid.
    void OnBtn_ListOrGrid();
    /// Hides this popup through the popup manager.
    void OnBtn_Close();
    /// Sharing is not offered; does nothing.
    void OnBtn_Share() {}
    /// The bar's width becomes collectionBarLength x fraction.
    void UpdateCollectionBar(float fraction);

    void OnEnable() override;
    std::string_view typeName() const override { return "UIStampController"; }

    ENGINE_FIELDS(UIStampController, ENGINE_FIELD(list) ENGINE_FIELD(grid) ENGINE_FIELD(btnListOrGrid)
                                         ENGINE_FIELD(collectionBar) ENGINE_FIELD(collectionBarLength))

  private:
    State curState_ = State::List;
};
