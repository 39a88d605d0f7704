// The automatic page-title placeholder of the current page: found by its graphic type
// (the last one wins), moved from the paper stored with the page to the current paper
// and brought to drawing units by the page scale.
#include <gtest/gtest.h>

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/module_globals.h"
#include "base/page_store.h"
#include "plan_page_file.h"
#include "record_api.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "work_area.h"

using namespace modulekit;

namespace {

constexpr int32_t kPlaceholder = 660016;

class PageTitleMarkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    page_ = static_cast<DrawingDataPage*>(TitleBlockHost()->DrawingDataPage);
    page_->PageDataFlag = 1;  // A3 at 1:1 with the plan pages' origin
    current_ = TitleBlockHost()->DrawingSettingsRecord;
    Paper(420, 297, 1.0, -13.0, -37.0);
    grafik_layers_clear();
  }
  void TearDown() override {
    grafik_layers_clear();
    ModuleGlobalsRecord() = ModuleGlobals{};
  }
  void Paper(int16_t width, int16_t height, double scale, double x, double y) {
    current_->PaperWidth = width;
    current_->PaperHeight = height;
    current_->DrawingScale = scale;
    current_->OriginX = x;
    current_->OriginY = y;
  }
  static void Text(int32_t graphicType, double x, double y, const char* text) {
    TextAttrib attrib{};
    attrib.color = 1;
    attrib.width = 1.0;
    attrib.height = 3.0 + graphicType % 7;
    const double position[2] = {x, y};
    SetText(&attrib, static_cast<int32_t>(std::strlen(text)), position, text);
    SetWriteGrafikType(graphicType);
    ASSERT_NE(record_write(REC_TEXT), 0);
    SetWriteGrafikType(0);
  }
  static std::vector<double> Found() {
    FindScaledMarkerPosition();
    if (!PageTitleMarker().found) return {};
    return {PageTitleMarker().x, PageTitleMarker().y};
  }
  TempDrive drive_;
  DrawingDataPage* page_ = nullptr;
  DrawingSettings* current_ = nullptr;
};

TEST_F(PageTitleMarkerTest, TheLastPlaceholderMovesWithTheCurrentPaper) {
  EXPECT_TRUE(Found().empty());
  Text(kPlaceholder, 100, 100, "elso");
  Text(10121, 50, 50, "mas");
  Text(kPlaceholder, 300, 270, "utolso");
  EXPECT_EQ(Found(), (std::vector<double>{300, 270}));
  EXPECT_EQ(PageTitleMarker().attrib.height, 3.0 + kPlaceholder % 7);

  // An A2 sheet: the part right of the title block's left edge and above its lower
  // part grows with the paper.
  Paper(594, 420, 1.0, -13.0, -37.0);
  EXPECT_EQ(Found(), (std::vector<double>{474, 393}));
  // Another origin moves everything; the scale brings paper to drawing units.
  Paper(594, 420, 2.0, -5.0, -15.0);
  EXPECT_EQ(Found(), (std::vector<double>{(300 + 174 + 3) / 2.0, (270 + 123 + 7) / 2.0}));
  // A page that stores no format of its own is only scaled.
  page_->PageDataFlag = 0;
  EXPECT_EQ(Found(), (std::vector<double>{150, 135}));
}

TEST_F(PageTitleMarkerTest, TheLeftPartOfTheTitleBlockStaysBelowAndAboveTheFrame) {
  Paper(594, 420, 1.0, -13.0, -37.0);
  Text(kPlaceholder, -20, 260, "bal felso");
  EXPECT_EQ(Found(), (std::vector<double>{-20, 383}));
  grafik_layers_clear();
  Text(kPlaceholder, -20, 100, "bal");
  EXPECT_EQ(Found(), (std::vector<double>{154, 100}));
}

}  // namespace
