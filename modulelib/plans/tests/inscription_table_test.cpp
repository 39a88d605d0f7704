// Inscription tables: the defaults of a first table, the first line's text, and the
// records a table is drawn as.
#include "plans/inscription_table.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base_state.h"
#include "cp1250.h"
#include "drawn_records.h"
#include "drawing_settings_record.h"
#include "frame/module_globals.h"
#include "plans/device_signs.h"
#include "record_api.h"
#include "stores/apparatus.h"
#include "stores/letter_lists.h"
#include "stores/record_text.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class InscriptionTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    std::memset(&settings_, 0, sizeof settings_);
    InscriptionDevice() = InscriptionDeviceTexts{};
    DeviceEdit() = DeviceEditState{};
    RecordTextSet(DeviceEdit().deviceName, "K12");
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
  }
  void TearDown() override {
    ModuleGlobalsRecord().host = nullptr;
    grafik_layers_clear();
  }
  TempDrive drive_;
  InscriptionTableSettings settings_{};
};

TEST_F(InscriptionTableTest, AFirstTableGetsTheDefaults) {
  settings_.flags = kInscriptionOn;
  RecordTextSet(settings_.comment, "megjegyzés"_cp);
  InscriptionTableDefaults(settings_);
  EXPECT_EQ(settings_.content, kInscriptionComposed);
  EXPECT_EQ(+settings_.width, 100.0);
  EXPECT_EQ(+settings_.height, 20.0);
  EXPECT_EQ(+settings_.frameInset, 2.0);
  EXPECT_EQ(+settings_.frameWidth, 1.5);
  EXPECT_EQ(+settings_.backgroundColor, 0xFFFFFF);
  EXPECT_EQ(+settings_.text2Color, 255);
  EXPECT_EQ(+settings_.text1Height, 13.0);
  EXPECT_EQ(+settings_.text2Width, 4.0);
  EXPECT_STREQ(settings_.backgroundName, "fehér"_cp);
  EXPECT_STREQ(settings_.text2Name, "piros");
  EXPECT_STREQ(settings_.comment, "megjegyzés"_cp);
}

TEST_F(InscriptionTableTest, TheFirstLineFollowsTheContentBits) {
  RecordTextSet(InscriptionDevice().entered, "=E01+S1-K12");
  RecordTextSet(settings_.freeText, "Főkapcsoló"_cp);
  struct Case { uint8_t content; const char* text; };
  const Case cases[] = {{kInscriptionEntered, "=E01+S1-K12"},
                        {kInscriptionComposed, "-K12"},
                        {kInscriptionFreeText, "Főkapcsoló"_cp},
                        {0, "???"},
                        // The place of a device without one is place index 0, not stored here.
                        {kInscriptionComposed | kInscriptionWithPlace, "+****-K12"}};
  char out[260];
  for (const Case& c : cases) {
    settings_.content = c.content;
    InscriptionTableTextBuild(settings_, out);
    EXPECT_STREQ(out, c.text) << int(c.content);
  }
}

TEST_F(InscriptionTableTest, ATableIsDrawnAroundItsCentre) {
  InscriptionTableDefaults(settings_);
  settings_.flags = kInscriptionOn;
  settings_.content |= kInscriptionFrame;
  settings_.frameColor = 0x123456;
  RecordTextSet(settings_.text2, "400 V");
  const int16_t activeBefore = TitleBlockHost()->DrawingSettingsRecord->ActiveLayer;
  TitleBlockHost()->DrawingSettingsRecord->ActiveLayer = 1;
  SetWriteLayer(7);
  InscriptionTableDraw(settings_);
  EXPECT_EQ(GetWriteLayer(), 1) << "the table goes on the settings' active layer";
  TitleBlockHost()->DrawingSettingsRecord->ActiveLayer = activeBefore;
  const std::vector<DrawnRecord> r = DrawnRecordsWalk();
  ASSERT_EQ(r.size(), 7u);
  EXPECT_EQ(r[0].type, REC_FILLED_POLYLINE);
  EXPECT_EQ(r[0].points, (std::vector<double>{-50, -10, 50, -10, 50, 10, -50, 10}));
  // The left band of the frame: outer edge at the inset, inner edge a line width in.
  EXPECT_EQ(r[1].points, (std::vector<double>{-48, -8, -48, 8, -46.5, 8, -46.5, -8}));
  EXPECT_EQ(r[5].type, REC_TEXT);
  EXPECT_EQ(r[5].text, "-K12");
  EXPECT_EQ(r[5].points, (std::vector<double>{0.0, 6.5}));
  EXPECT_EQ(+r[5].attrib.height, 19.5);
  EXPECT_EQ(r[6].text, "400 V");
  EXPECT_EQ(r[6].points, (std::vector<double>{0.0, -6.5}));
  EXPECT_EQ(TitleBlockHost()->BaseStateRecord->ColorsInUse[30], 0x123456u);
  EXPECT_EQ(TitleBlockHost()->BaseStateRecord->ColorsInUse[31], 0xFFFFFFu);
  EXPECT_DOUBLE_EQ(InscriptionTableExtents().x2, 55.0);
}

TEST_F(InscriptionTableTest, SmallAndSwitchedOffTables) {
  InscriptionTableDefaults(settings_);
  settings_.flags = kInscriptionOn;
  settings_.width = 5.0;
  InscriptionTableDraw(settings_);
  EXPECT_EQ(DrawnRecordsWalk()[0].points[2], 5.0);   // 5 mm and less are drawn 10 mm wide
  settings_.width = 5.1;
  InscriptionTableDraw(settings_);
  EXPECT_DOUBLE_EQ(DrawnRecordsWalk()[0].points[2], 2.55);
  settings_.flags = 0;
  InscriptionTableDraw(settings_);
  EXPECT_TRUE(DrawnRecordsWalk().empty());
  EXPECT_DOUBLE_EQ(InscriptionTableExtents().y1, -11.0);
}

}  // namespace
