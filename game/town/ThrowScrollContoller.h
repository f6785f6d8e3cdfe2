#pragma once
// The thrown delivery scroll the town knight places in the street on a hand-over.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

class ThrowScrollContoller : public engine::Behaviour {
  public:
    /// Name of the item to show, from the hand-over.
    std::string giveAnimItem;

    /// Starts the throw for the handed-over item.
    void Init(const std::string& itemID);

    std::string_view typeName() const override { return "ThrowScrollContoller"; }
};
