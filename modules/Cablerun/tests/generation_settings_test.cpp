// The generation settings' tables and their store: the scale labels with the factors the
// stored pages carry, the paper formats, the unit text, and what OK keeps of the working
// copies (set flags only for a changed block, the order bit only for a changed choice).
#include <cstring>

#include <gtest/gtest.h>

#include "network/generation_settings.h"

namespace {

TEST(GenerationSettings, ScaleLabelsGiveTheirStoredFactors) {
  const struct {
    const char* label;
    bool known;
    double factor;
  } cases[] = {{"M=5:1   ", true, 5.0},          {"M=1:75  ", true, 0.01333},       {"M=1:720 ", true, 0.001388888},
               {"M=1:2880", true, 0.00034722222}, {"M1:10000", true, 0.0001},        {"M=1:3   ", false, 0}};
  for (const auto& c : cases) {
    double factor = -1;
    EXPECT_EQ(GenerationScaleFactor(c.label, &factor), c.known) << c.label;
    if (c.known) {
      EXPECT_DOUBLE_EQ(factor, c.factor) << c.label;
    }
  }
}

TEST(GenerationSettings, PaperSizesFindTheirFormatOrTheOtherEntry) {
  EXPECT_EQ(GenerationPaperFormat(297, 210), 0);
  EXPECT_EQ(GenerationPaperFormat(297, 420), 3);
  EXPECT_EQ(GenerationPaperFormat(840, 1188), 9);
  EXPECT_EQ(GenerationPaperFormat(300, 420), 10);
  EXPECT_EQ(GenerationPaperFormat(841, 1189), 10);  // the A0 entries are 840 x 1188
}

TEST(GenerationSettings, AUnitTextThatIsNoUnitBecomesMillimetres) {
  const struct {
    const char* typed;
    const char* kept;
    double factor;
  } cases[] = {{"mm", "mm", 1.0}, {"cm", "cm", 10.0}, {"m ", "m ", 1000.0}, {"m", "m ", 1000.0}, {"km", "mm", 1.0}};
  for (const auto& c : cases) {
    char unit[3] = {0, 0, 0};
    std::memcpy(unit, c.typed, std::strlen(c.typed));
    EXPECT_DOUBLE_EQ(GenerationUnitSet(unit), c.factor) << c.typed;
    EXPECT_EQ(std::string(unit, 2), std::string(c.kept, 2)) << c.typed;
  }
}

TEST(GenerationSettings, OkMarksOnlyTheChangedBlocksAsTheUsers) {
  ChanelAnalyzeSettings& live = ChannelAnalyzeSettingsRecord();
  ChannelAnalyzeDefaults(live);
  live.pageSettings.set = 0;
  live.sections.set = 0;
  live.CableOrderFlags = 0x0003;
  GenerationWorkingCopies w;
  GenerationWorkingFill(w);
  w.page = live.pageSettings;  // the drawing's page settings are the live ones here
  // Nothing changed: the flags stay 0, the order word as it was.
  GenerationWorkingStore(w);
  EXPECT_EQ(live.pageSettings.set, 0);
  EXPECT_EQ(live.sections.set, 0);
  EXPECT_EQ(live.CableOrderFlags, 0x0003);

  w.page.PageWidth = 420;
  w.sections.entry[2].fillOn = w.sections.entry[2].fillOn ? 0 : 1;
  w.order = 1;
  w.contents[2] = 0;
  w.route.RowHeight = 7.5;
  GenerationWorkingStore(w);
  EXPECT_EQ(live.pageSettings.set, 1);
  EXPECT_EQ(live.pageSettings.PageWidth, 420);
  EXPECT_EQ(live.sections.set, 1);
  EXPECT_EQ(live.CableOrderFlags, 0x8003);
  EXPECT_EQ(live.ContentsThirdOption, 0);
  EXPECT_DOUBLE_EQ(RouteTableSettingsRecord().RowHeight, 7.5);
}

}  // namespace
