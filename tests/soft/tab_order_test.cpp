#include "dissolve/soft/tab_order.h"

#include <gtest/gtest.h>

#include <vector>

using toolkit::TabStop;

namespace {

// The prompt window in the order its controls are added: the hidden target
// picture (0), the visible picture (1), "Yes" (3), "No" (2).
const std::vector<TabStop> kPrompt = {{0, false}, {1, true}, {3, true}, {2, true}};

}  // namespace

TEST(TabOrder, FirstIsTheLowestTabPositionThatCanTakeFocus) {
    EXPECT_EQ(toolkit::FirstTabStop(kPrompt), 1u);
    EXPECT_EQ(toolkit::FirstTabStop(std::vector<TabStop>{{5, true}, {4, true}}), 1u);
    EXPECT_EQ(toolkit::FirstTabStop(std::vector<TabStop>{{0, false}}), std::nullopt);
    EXPECT_EQ(toolkit::FirstTabStop(std::vector<TabStop>{}), std::nullopt);
}

TEST(TabOrder, TabAndShiftTabCycleByTabPosition) {
    struct Case {
        std::optional<std::size_t> from;
        bool backward;
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {
        {1, false, 3},             // picture -> "No"
        {3, false, 2},             // "No" -> "Yes"
        {2, false, 1},             // "Yes" wraps to the picture, skipping the hidden one
        {1, true, 2},              // back from the picture wraps to "Yes"
        {2, true, 3},              // "Yes" -> "No"
        {0, false, 1},             // from a control that cannot take focus
        {std::nullopt, false, 1},  // nothing focused yet
        {std::nullopt, true, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toolkit::NextTabStop(kPrompt, c.from, c.backward), c.expected)
            << "from " << (c.from ? static_cast<int>(*c.from) : -1) << (c.backward ? " back" : "");
    }
}

TEST(TabOrder, EqualTabPositionsFollowTheOrderOfAdding) {
    const std::vector<TabStop> stops = {{2, true}, {1, true}, {2, true}};
    EXPECT_EQ(toolkit::NextTabStop(stops, 1, false), 0u);
    EXPECT_EQ(toolkit::NextTabStop(stops, 0, false), 2u);
    EXPECT_EQ(toolkit::NextTabStop(stops, 2, true), 0u);
}

TEST(TabOrder, ALoneControlKeepsTheFocusAndNoneGivesNothing) {
    EXPECT_EQ(toolkit::NextTabStop(std::vector<TabStop>{{0, false}, {7, true}}, 1, false), 1u);
    EXPECT_EQ(toolkit::NextTabStop(std::vector<TabStop>{{0, false}}, 0, true), std::nullopt);
}
