// The title block of the documentation output over the installation's title blocks:
// the print time and the variables, a title block of another paper size fitted to the
// page, and the imprint switched off.
#include "docoutput/title_block_draw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/module_globals.h"
#include "drawing_settings_record.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/record_text.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "work_area.h"

using namespace modulekit;

namespace {

std::vector<std::string>& Texts() {
  static std::vector<std::string> texts;
  return texts;
}
double g_lastX = 0, g_lastY = 0;

void Collect(int32_t type) {
  if (type != REC_TEXT) return;
  TextAttrib a{};
  int32_t count = 0;
  double position[2];
  char characters[MAX_TEXT_CHARS + 1] = {};
  GetText(&a, &count, position, characters);
  Texts().emplace_back(characters, static_cast<size_t>(count));
  g_lastX = position[0];
  g_lastY = position[1];
}

class TitleBlockDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    std::filesystem::create_directories(drive_.Linux("Gen"));
    ASSERT_EQ(TitleBlocksWrite("C:\\Gen\\"), 0);
    std::strcpy(FieldProject().dataDirectory, "C:\\Gen\\");
    PlanData() = PlanDataState{};
    PlanDataClear(PlanData().record);
    FieldUnit() = FieldUnitState{};
    ProjectHeaderDefault(project_);
    RecordTextSet(project_.title, "Mintaprojekt 20/0,4 kV alállomás"_cp);
    std::memset(&field_, 0, sizeof field_);
    StampSourcesGet() = StampSources{&project_, &field_, nullptr, 1, 0};
    ASSERT_EQ(StampMemoryAlloc(1), 1);
    ASSERT_NE(StampFileLoad(1, 1, 1), 0);
    docoutput::TitleBlockDrawing() = docoutput::TitleBlockDrawState{};
    Texts().clear();
  }
  void TearDown() override {
    ModuleGlobalsRecord() = ModuleGlobals{};
    StampMemoryFree();
    DrawingDataAdress(1);
    grafik_layers_clear();
  }
  static DrawingDataPage Page(int16_t width, int16_t height) {
    DrawingDataPage page{};
    page.PageDataFlag = 1;
    page.PaperWidth = width;
    page.PaperHeight = height;
    page.DrawingScale = 1.0;
    return page;
  }
  TempDrive drive_;
  ProjectHeaderRecord project_{};
  FieldHeaderRecord field_{};
};

TEST_F(TitleBlockDrawTest, VariablesTheTimeAndTheImprintAreDrawn) {
  EXPECT_GT(docoutput::TitleBlockDraw(0, nullptr, nullptr, Collect), 0);
  const std::set<std::string> texts(Texts().begin(), Texts().end());
  EXPECT_EQ(texts.count(std::string("Mintaprojekt 20/0,4 kV alállomás"_cp)), 1u);
  EXPECT_EQ(texts.count(std::string("TarvoCAD VOLMARK villamos tervező rendszer"_cp)), 1u);
  EXPECT_EQ(texts.count(""), 0u);  // empty variables are left out
  // The imprint is drawn last, at the upper left corner of the drawing's limits.
  const DrawingSettings* drawing = TitleBlockHost()->DrawingSettingsRecord;
  ASSERT_GT(+drawing->DrawingScale, 0);
  EXPECT_DOUBLE_EQ(g_lastX, drawing->OriginX + 5.0);
  EXPECT_DOUBLE_EQ(g_lastY, drawing->OriginY + drawing->PaperHeight / drawing->DrawingScale - 2.5);
  EXPECT_TRUE(std::regex_match(docoutput::TitleBlockDrawing().time, std::regex("\\d{1,2}h \\d{1,2}' \\d{1,2}''\\.")));
  Texts().clear();
  docoutput::TitleBlockDrawing().imprintOff = 1;
  docoutput::TitleBlockDraw(0, nullptr, nullptr, Collect);
  EXPECT_EQ(std::set<std::string>(Texts().begin(), Texts().end())
                .count(std::string("TarvoCAD VOLMARK villamos tervező rendszer"_cp)),
            0u);
}

// While the page export marks the title block's texts suppressed (a general plan whose
// drawing holds them), the lines and fills are drawn and no text.
TEST_F(TitleBlockDrawTest, TheSuppressionMarkLeavesTheTextsOut) {
  docoutput::TitleBlockDrawing().suppressed = 1;
  const int32_t drawn = docoutput::TitleBlockDraw(0, nullptr, nullptr, Collect);
  EXPECT_TRUE(Texts().empty());
  docoutput::TitleBlockDrawing().suppressed = 0;
  EXPECT_GT(docoutput::TitleBlockDraw(0, nullptr, nullptr, Collect), drawn);
  EXPECT_FALSE(Texts().empty());
}

TEST_F(TitleBlockDrawTest, AForeignTitleBlockIsShiftedByThePaperDifference) {
  DrawingDataPage stamp = Page(420, 297);
  DrawingDataPage page = Page(594, 420);
  double dx, dy, ox, oy;
  docoutput::TitleBlockOffsets(stamp, page, &dx, &dy, &ox, &oy);
  EXPECT_EQ(dx, 174);
  EXPECT_EQ(dy, 123);
  docoutput::TitleBlockDraw(0, &stamp, &page, Collect);
  EXPECT_EQ(docoutput::TitleBlockDrawing().dx, 174);
  EXPECT_EQ(docoutput::TitleBlockDrawing().dy, 123);
  EXPECT_TRUE(docoutput::PrinterIsPdf("Microsoft Print to PDF"));
  EXPECT_TRUE(docoutput::PrinterIsPdf("cups-pdf"));
  EXPECT_FALSE(docoutput::PrinterIsPdf("HP LaserJet"));
}

}  // namespace
