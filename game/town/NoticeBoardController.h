#pragma once
// The notice-board building's button: it opens the board's quests.
#include <string_view>

#include "game/frame/Singleton.h"

class NoticeBoardController : public Singleton<NoticeBoardController> {
  public:
    /// The quest screen reads this to open on the board's list.
    static constexpr int BOARD_OPEN_TYPE = 2;

    void OnClick();
    std::string_view typeName() const override { return "NoticeBoardController"; }
};
