// The places of windows on desktops of other sizes than the 80x23 one they are made for.

#include "tv/window_place.h"

#include <gtest/gtest.h>

#include "tv/view_flags.h"

namespace kavelo {
namespace {

// One row of the table below. Rectangles are half-open: b lies one past the last column and row,
// so b - a is the size.
struct PlaceCase {
  // Becomes the suffix of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  TRect design;
  TPoint growLimit;  // {0, 0}: the window keeps its size
  uint16_t options;
  // Two rows fewer than the screen where the case's name gives one: 132x43 stands for {132, 41}.
  TPoint desk;
  // May reach past the desktop: a window 23 rows high on 22 rows keeps its height and starts at
  // row 0.
  TRect expected;
};

class WindowPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(WindowPlaceTest, FollowsTheRules) {
  const PlaceCase& c = GetParam();
  // A limit equal to the design size leaves no room to grow: (0,10)-(75,22) gives {75, 12}.
  TPoint limit = c.growLimit == TPoint{0, 0} ? c.design.b - c.design.a : c.growLimit;
  EXPECT_EQ(WindowPlace(c.design, limit, c.options, c.desk), c.expected);
}

// The record window (0,10)-(75,22) centred across, the song dialog (0,0)-(78,22), the CD
// table (0,0)-(77,18) growing to 77x56, a dialog at (10,2)-(62,12).
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlaceTest,
    ::testing::Values(
        PlaceCase{"RecordWindowKeepsItsPlaceAt80x25",
                  {0, 10, 75, 22},
                  {},
                  ofCenterX,
                  {80, 23},
                  {2, 10, 77, 22}},
        PlaceCase{
            "RecordWindowFitsAt80x24", {0, 10, 75, 22}, {}, ofCenterX, {80, 22}, {2, 10, 77, 22}},
        PlaceCase{"SongDialogFitsAt80x24", {0, 0, 78, 22}, {}, ofCenterX, {80, 22}, {1, 0, 79, 22}},
        PlaceCase{"WindowOnTheLastRowMovesUpAt80x24",
                  {0, 11, 75, 23},
                  {},
                  ofCenterX,
                  {80, 22},
                  {2, 10, 77, 22}},
        PlaceCase{
            "FullHeightWindowMovesUpAt80x24", {0, 0, 80, 23}, {}, 0, {80, 22}, {0, 0, 80, 23}},
        PlaceCase{"CentredWindowStaysCentredAt80x24",
                  {7, 1, 73, 21},
                  {},
                  ofCentered,
                  {80, 22},
                  {7, 1, 73, 21}},
        PlaceCase{"RecordWindowCentredOn132x43",
                  {0, 10, 75, 22},
                  {},
                  ofCenterX,
                  {132, 41},
                  {28, 14, 103, 26}},
        PlaceCase{
            "DialogCentredOn132x43", {10, 2, 62, 12}, {}, ofCenterX, {132, 41}, {40, 15, 92, 25}},
        PlaceCase{"CdTableGrowsOn132x43",
                  {0, 0, 77, 18},
                  {77, 56},
                  ofCenterX,
                  {132, 41},
                  {27, 0, 104, 41}},
        PlaceCase{"CdTableStopsAtItsLimit",
                  {0, 0, 77, 18},
                  {77, 56},
                  ofCenterX,
                  {200, 70},
                  {61, 7, 138, 63}},
        PlaceCase{"CdTableKeepsItsSizeAt80x25",
                  {0, 0, 77, 18},
                  {77, 56},
                  ofCenterX,
                  {80, 23},
                  {1, 0, 78, 18}},
        PlaceCase{"WiderOnlyCentresAcross", {0, 10, 75, 22}, {}, 0, {100, 23}, {12, 10, 87, 22}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// The help window runs in the application: its places are made for the whole 80x25 screen.
TEST(WindowPlace, TheHelpWindowGrowsOnTheScreen) {
  const TRect help(0, 0, 66, 20);
  const TPoint limit{80, 40};
  // At the design size the window keeps its 66x20 although the limit is larger, and is centred at
  // ((80 - 66) / 2, (25 - 20) / 2) = (7, 2).
  EXPECT_EQ(WindowPlace(help, limit, ofCentered, {80, 25}, kDesignScreen), TRect(7, 2, 73, 22));
  // One row fewer changes nothing, as (24 - 20) / 2 is still 2.
  EXPECT_EQ(WindowPlace(help, limit, ofCentered, {80, 24}, kDesignScreen), TRect(7, 2, 73, 22));
  // On the larger screen both sides grow to the limit of 80x40, which fits into 132x43. The origin
  // is ((132 - 80) / 2, (43 - 40) / 2) = (26, 1), the second value rounded down.
  EXPECT_EQ(WindowPlace(help, limit, ofCentered, {132, 43}, kDesignScreen), TRect(26, 1, 106, 41));
}

}  // namespace
}  // namespace kavelo
