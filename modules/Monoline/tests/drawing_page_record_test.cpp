// The current page's drawing-page record after the project-level drawing settings: the
// electrical sheet with what the settings change, and whether the page must be stored.
#include <gtest/gtest.h>

#include <cstring>

#include "drawing_settings_record.h"
#include "frame/monoline_frame.h"
#include "plan_page_file.h"

namespace {

DrawingDataPage Defaults() {
  DrawingDataPage page{};
  SetOriginalDrawingVOLMARKDataPage(&page);
  return page;
}

// Drawing settings showing the electrical sheet itself.
DrawingSettings SettingsOf(const DrawingDataPage& sheet) {
  DrawingSettings settings{};
  settings.PaperWidth = sheet.PaperWidth;
  settings.PaperHeight = sheet.PaperHeight;
  settings.ScaleFactor = sheet.ScaleFactor;
  settings.DrawingScale = sheet.DrawingScale;
  settings.OriginX = sheet.OriginX;
  settings.OriginY = sheet.OriginY;
  std::memcpy(settings.ScaleText, sheet.ScaleText, sizeof settings.ScaleText);
  return settings;
}

TEST(SingleLineDrawingPageRecord, ThePageKeepsWhatTheSettingsChangeAndIsStoredWhenItChanged) {
  const DrawingDataPage defaults = Defaults();
  ASSERT_EQ(defaults.DrawingScale, 1.0);

  // The sheet of the settings on a page that shows the electrical sheet: nothing to store.
  DrawingDataPage page = defaults;
  EXPECT_FALSE(SingleLineDrawingPageRebuild(page, SettingsOf(defaults)));
  EXPECT_EQ(std::memcmp(&page, &defaults, sizeof page), 0);

  // A wider and higher sheet is taken, and the record says it holds page data.
  DrawingSettings larger = SettingsOf(defaults);
  larger.PaperWidth = static_cast<int16_t>(defaults.PaperWidth + 210);
  larger.PaperHeight = static_cast<int16_t>(defaults.PaperHeight + 100);
  EXPECT_TRUE(SingleLineDrawingPageRebuild(page, larger));
  EXPECT_EQ(page.PaperWidth, larger.PaperWidth);
  EXPECT_EQ(page.PaperHeight, larger.PaperHeight);
  EXPECT_EQ(page.PageDataFlag & 1, 1);
  EXPECT_EQ(page.DrawingScale, defaults.DrawingScale);
  // The same settings again change nothing.
  EXPECT_FALSE(SingleLineDrawingPageRebuild(page, larger));

  // A scale of its own brings its factor, origin and text, the text ended at its ninth byte.
  DrawingSettings scaled = SettingsOf(defaults);
  scaled.ScaleFactor = 50.0;
  scaled.DrawingScale = 0.02;
  scaled.OriginX = -130.0;
  scaled.OriginY = -370.0;
  std::memcpy(scaled.ScaleText, "M=1:50  X", sizeof scaled.ScaleText);
  EXPECT_TRUE(SingleLineDrawingPageRebuild(page, scaled));
  EXPECT_EQ(page.PaperWidth, defaults.PaperWidth) << "the settings' sheet size is the electrical one again";
  EXPECT_EQ(page.ScaleFactor, 50.0);
  EXPECT_EQ(page.DrawingScale, 0.02);
  EXPECT_EQ(page.OriginX, -130.0);
  EXPECT_EQ(page.OriginY, -370.0);
  EXPECT_STREQ(page.ScaleText, "M=1:50  ");
  EXPECT_EQ(page.PageDataFlag & 1, 1);

  // Back to the electrical sheet: the record is the default one and the page is stored.
  EXPECT_TRUE(SingleLineDrawingPageRebuild(page, SettingsOf(defaults)));
  EXPECT_EQ(std::memcmp(&page, &defaults, sizeof page), 0);
}

}  // namespace
