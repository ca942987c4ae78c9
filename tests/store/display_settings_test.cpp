/*
 * Checks how the palette and the marker switch are stored in and read from CDGAD, the table that
 * also holds the free CD numbers. Records go in through the fixture or StoreDisplaySettings, and
 * ReadDisplaySettings has to pick the right one.
 */
#include "store/display_settings.h"

#include <gtest/gtest.h>

#include "engine/navigation.h"
#include "store/free_number_pool.h"
#include "store_fixture.h"

namespace kavelo {
namespace {

class DisplaySettingsTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    OpenAll();
  }
};

TEST_F(DisplaySettingsTest, AnEmptyTableGivesPaletteZeroWithoutMarkers) {
  DisplaySettings s = ReadDisplaySettings();
  EXPECT_EQ(s.Palette, 0);
  EXPECT_FALSE(s.Markers);
  EXPECT_EQ(CurrentArea(), kCdArea);
}

TEST_F(DisplaySettingsTest, TheFirstRecordInNumberOrderIsRead) {
  AddGad(Number(9), 1, false);
  // Number 4 is added second but sorts before 9, so palette 2 is expected and not palette 1 of the
  // first record written.
  AddGad(Number(4), 2, true);
  DisplaySettings s = ReadDisplaySettings();
  EXPECT_EQ(s.Palette, 2);
  EXPECT_TRUE(s.Markers);
}

TEST_F(DisplaySettingsTest, StoredValuesComeFirstAndSurviveTheReopening) {
  for (int nr = 1; nr <= 5; ++nr) AddCd(nr);
  PoolAdd(Number(1));
  StoreDisplaySettings({4, true});
  StoreDisplaySettings({2, false});
  Select(kGadArea);
  EXPECT_EQ(RecCount(), 2);  // one settings record, one free number
  CloseAllAreas();
  OpenAll();
  DisplaySettings s = ReadDisplaySettings();
  EXPECT_EQ(s.Palette, 2);
  EXPECT_FALSE(s.Markers);
  EXPECT_EQ(PoolFirst(), Number(1));
  // Taking out the only free number must leave the settings record in place.
  PoolRemove(Number(1));
  EXPECT_EQ(ReadDisplaySettings().Palette, 2);
  EXPECT_EQ(PoolFirst(), "0");
}

}  // namespace
}  // namespace kavelo
