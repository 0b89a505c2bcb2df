#include "ui/core/window_placement.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tavolix {
namespace {

std::string Describe(const ControlRect& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
           std::to_string(rect.width) + "x" + std::to_string(rect.height);
}

struct PlacementCase {
    std::string_view what;
    ControlRect window;
    ControlRect workArea;
    int left;
    int top;
};

TEST(WindowPlacementTest, MovesJustFarEnoughIntoTheWorkAreaAndNeverResizes) {
    const PlacementCase cases[] = {
        {"fits where it is", {172, 115, 516, 163}, {0, 0, 1024, 768}, 172, 115},
        {"fits exactly", {0, 0, 640, 480}, {0, 0, 640, 480}, 0, 0},
        {"touches the right edge", {124, 115, 516, 163}, {0, 0, 640, 480}, 124, 115},
        {"past the right edge", {172, 115, 516, 163}, {0, 0, 640, 480}, 124, 115},
        {"past the bottom edge", {172, 400, 516, 163}, {0, 0, 1024, 480}, 172, 317},
        {"past both far edges", {172, 115, 1020, 268}, {0, 0, 1100, 350}, 80, 82},
        {"left of the work area", {-30, 115, 516, 163}, {0, 0, 1024, 768}, 0, 115},
        {"above a panel at the top", {172, 10, 516, 163}, {0, 27, 1024, 741}, 172, 27},
        {"past a panel at the bottom", {172, 115, 516, 163}, {0, 0, 640, 240}, 124, 77},
        {"beside a panel on the left", {172, 115, 516, 163}, {200, 0, 824, 768}, 200, 115},
        {"on a second monitor", {1300, 115, 516, 163}, {1024, 0, 640, 480}, 1148, 115},
        {"on a monitor left of the first", {-200, 115, 516, 163}, {-640, 0, 640, 480}, -516, 115},
        {"wider than the work area", {172, 115, 1032, 330}, {0, 0, 1024, 768}, 0, 115},
        {"taller than the work area", {172, 115, 516, 500}, {0, 30, 640, 450}, 124, 30},
        {"larger both ways", {172, 115, 1032, 600}, {10, 20, 640, 480}, 10, 20},
    };
    for (const PlacementCase& c : cases) {
        const ControlRect placed = PlaceInWorkArea(c.window, c.workArea);
        EXPECT_EQ(placed.left, c.left) << c.what << ": " << Describe(placed);
        EXPECT_EQ(placed.top, c.top) << c.what << ": " << Describe(placed);
        EXPECT_EQ(placed.width, c.window.width) << c.what;
        EXPECT_EQ(placed.height, c.window.height) << c.what;
    }
}

}  // namespace
}  // namespace tavolix
