// Rectangles, canvas scaling to the screen and layout groups.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"

using namespace engine;

namespace {

// Checks layout arithmetic against rectangles worked out by hand on the 1080 x 1920 fixture
// screen, where y grows upwards. Each test builds rectangles under the fixture's canvas and reads
// them back in screen pixels or canvas units. The layout group tests first run a frame or an
// immediate rebuild, since the groups place their children then. Their children start at sizes of
// 10 x 10 or 1 x 1, so a matching result shows that the group really sized them.
class UiLayoutTest : public ui_test::UiFixture {
  protected:
    // The cast holds because the fixture creates canvasGo with a RectTransform as its transform.
    RectTransform* canvasRect() { return static_cast<RectTransform*>(canvasGo->transform()); }
};

TEST_F(UiLayoutTest, StretchedRectsFollowOffsetsAndKeepAnchoredPositionsOnResize) {
    RectTransform* panel = MakeRect("Panel", nullptr, {0, 0}, {0, 0});
    panel->setAnchorMin({0, 0});
    panel->setAnchorMax({1, 1});
    panel->setOffsetMin({10, 20});
    panel->setOffsetMax({-30, -40});
    // With the anchors on opposite corners the offsets act as insets: the width loses 10 + 30 and
    // the height 20 + 40.
    EXPECT_EQ(panel->rect().size(), Vector2(1080 - 40, 1920 - 60));
    EXPECT_EQ(panel->screenRect(), Rect(10, 20, 1040, 1860));
    // A child pinned to the top-right corner stays there when the screen changes shape.
    RectTransform* badge = MakeRect("Badge", panel->gameObject(), {0, 0}, {50, 50});
    badge->setAnchorMin({1, 1});
    badge->setAnchorMax({1, 1});
    badge->setAnchoredPosition({-25, -25});
    // The panel's top-right corner is (1050, 1880); 25 in from it puts the badge's centre at
    // (1025, 1855), so its lower-left corner is (1000, 1830).
    EXPECT_EQ(badge->screenRect(), Rect(1000, 1830, 50, 50));

    Screen::SetSize(1080, 2340);  // a taller phone: the canvas keeps height 1920 and gets narrower
    StepFrames(1);
    // The scale follows height alone here: 2340 / 1920 = 1.21875, which leaves the canvas about
    // 886 units wide.
    float s = 2340.0f / 1920.0f;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), s);
    EXPECT_NEAR(canvasRect()->rect().width, 1080.0f / s, 1e-3f);
    EXPECT_EQ(badge->anchoredPosition(), Vector2(-25, -25));
    Rect r = badge->screenRect();
    // The badge's centre is 25 units in and its half size is 25, so its outer edges coincide with
    // the panel's. The panel's insets of 30 and 40 are canvas units and therefore grow with the
    // scale: 1080 - 36.56 = 1043.44.
    EXPECT_NEAR(r.xMax(), 1080.0f - 30.0f * s, 1e-2f);
    EXPECT_NEAR(r.yMax(), 2340.0f - 40.0f * s, 1e-2f);

    Vector2 local;
    // Local coordinates count from the badge's centre here, so mapping that centre back from the
    // screen has to undo both scale and position to reach zero.
    ASSERT_TRUE(badge->ScreenPointToLocal(r.center(), local));
    EXPECT_NEAR(local.x, 0.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
}

TEST_F(UiLayoutTest, CanvasScalerMatchesWidthHeightOrABlend) {
    auto* scaler = canvasGo->GetComponent<CanvasScaler>();
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{540, 960}, 1.0f, 0.5f},
        {{1080, 2340}, 0.0f, 1.0f},
        {{2160, 1920}, 0.5f, 1.41421356f},  // geometric mean of 2 and 1
    };
    for (const Case& c : cases) {
        scaler->setMatchWidthOrHeight(c.match);
        // The last case tells a geometric blend from an arithmetic one: sqrt(2 x 1) is 1.414,
        // while a plain average would give 1.5.
        EXPECT_NEAR(scaler->ScaleFor(c.screen), c.scale, 1e-5f);
    }
}

TEST_F(UiLayoutTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
    RectTransform* list = MakeRect("List", nullptr, {0, 0}, {300, 1000});
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->setPadding({10, 10, 20, 0});
    group->setSpacing(5);
    // Without forced expansion the rows keep their preferred heights, and the 825 units left of
    // 1000 stay empty below them.
    group->setChildForceExpandHeight(false);
    std::vector<RectTransform*> rows;
    for (float h : {100.0f, 50.0f}) {
        RectTransform* row = MakeRect("Row", list->gameObject(), {0, 0}, {10, 10});
        row->gameObject()->AddComponent<LayoutElement>()->setPreferredHeight(h);
        rows.push_back(row);
    }
    RectTransform* skipped = MakeRect("Skipped", list->gameObject(), {0, 0}, {10, 10});
    skipped->gameObject()->AddComponent<LayoutElement>()->setIgnoreLayout(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    // The list spans y 460..1460 on screen; rows go down from 20 below its top.
    EXPECT_EQ(rows[0]->screenRect(), Rect(400, 1340, 280, 100));
    // The first row's bottom is at 1340; less the spacing of 5 and the height of 50, this one
    // starts at 1285. The width is 300 less 10 of padding on each side.
    EXPECT_EQ(rows[1]->screenRect(), Rect(400, 1285, 280, 50));
    EXPECT_EQ(skipped->sizeDelta(), Vector2(10, 10));
    // Axis 1 is vertical. The ignored child adds neither its height nor another gap.
    EXPECT_FLOAT_EQ(group->PreferredSize(1), 20.0f + 100.0f + 5.0f + 50.0f);
}

TEST_F(UiLayoutTest, HorizontalGroupSharesSurplusByFlexibleWidth) {
    RectTransform* bar = MakeRect("Bar", nullptr, {0, 0}, {400, 100});
    auto* group = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->setChildForceExpandWidth(false);
    RectTransform* a = MakeRect("A", bar->gameObject(), {0, 0}, {10, 10});
    RectTransform* b = MakeRect("B", bar->gameObject(), {0, 0}, {10, 10});
    a->gameObject()->AddComponent<LayoutElement>()->setPreferredWidth(100);
    auto* eb = b->gameObject()->AddComponent<LayoutElement>();
    eb->setPreferredWidth(100);
    eb->setFlexibleWidth(1);
    StepFrames(1);  // the renderer applies layouts every frame
    EXPECT_FLOAT_EQ(a->rect().width, 100.0f);
    // Both preferred widths take 200 of the 400, and the surplus of 200 goes wholly to B, the only
    // child with a flexible width.
    EXPECT_FLOAT_EQ(b->rect().width, 300.0f);
    EXPECT_FLOAT_EQ(b->screenRect().x, 340.0f + 100.0f);
}

TEST_F(UiLayoutTest, GridFillsRowsFromTheStartCorner) {
    RectTransform* grid = MakeRect("Grid", nullptr, {0, 0}, {300, 300});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->setCellSize({100, 100});
    g->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->setConstraintCount(3);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i) cells.push_back(MakeRect("Cell", grid->gameObject(), {0, 0}, {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // Grid spans x 390..690, y 810..1110: the fourth cell starts the second row.
    EXPECT_EQ(cells[0]->screenRect(), Rect(390, 1010, 100, 100));
    EXPECT_EQ(cells[2]->screenRect(), Rect(590, 1010, 100, 100));
    EXPECT_EQ(cells[3]->screenRect(), Rect(390, 910, 100, 100));
    g->setStartCorner(GridLayoutGroup::Corner::UpperRight);
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // Filling from the right puts the first cell in the last column, x 590..690, in the same top
    // row.
    EXPECT_EQ(cells[0]->screenRect(), Rect(590, 1010, 100, 100));
    // Four cells in three columns need two rows of 100, however tall the grid's own rectangle is.
    EXPECT_FLOAT_EQ(g->PreferredSize(1), 200.0f);
}

}  // namespace
