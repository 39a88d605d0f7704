// The cable lists' settings block read from and written into settings files, and the
// table layout's placing of tables and rows on a plan page without a drawing frame.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "frame/user_settings.h"
#include "kabel_plans_settings.h"
#include "stores/project_state.h"
#include "table_layout.h"
#include "temp_drive.h"
#include "win32.h"

using namespace modulekit;

namespace {

class KabelPlansTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(drive_.Linux("Data"));
    KabelPlansForget();
  }
  void TearDown() override {
    SettingsFileSet("");
    KabelPlansForget();
  }
  void Store(const char* section, const char* key, const char* value) {
    WritePrivateProfileStringA(section, key, value, "C:\\Data\\Kabel.ini");
  }
  std::string File() const {
    std::ifstream in(drive_.Linux("Data/Kabel.ini"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  TempDrive drive_;
};

TEST_F(KabelPlansTest, StoredValuesAreClampedToTheirRanges) {
  const struct {
    const char* key;
    const char* stored;
  } stored[] = {{"Coulomn", "5"}, {"StartPage", "0"}, {"ValueDelta", "0"}, {"DeviceX", "30"},
                {"DeviceFX", "50"}, {"ListTipusX", "250"}, {"PageScape", "*"}, {"HelyAdatY", "7.5"}};
  for (const auto& s : stored) Store("KabelPlans", s.key, s.stored);
  Store("CablerunAdat", "TextHeigth", "500");
  SettingsFileSet("C:\\Data\\Kabel.ini");
  ReadKabelPlansSettings(0);
  const KabelPlansSettings& s = KabelPlans();
  EXPECT_EQ(s.coulomn, 2);
  EXPECT_EQ(s.startPage, 1);
  EXPECT_DOUBLE_EQ(KabelPlansValueDelta(), 0.05);
  EXPECT_DOUBLE_EQ(s.deviceFX, 30) << "an inset is no wider than its cell";
  EXPECT_DOUBLE_EQ(s.list[kListTipus].x, 100);
  EXPECT_EQ(s.pageScape, 1) << "a stored '*' keeps the value in memory";
  EXPECT_DOUBLE_EQ(s.helyAdatY, 7.5);
  EXPECT_DOUBLE_EQ(s.texts[kAdatText].height, 100);
  EXPECT_EQ(s.texts[kHeaderText].bold, 1) << "an attribute set without a section keeps its default";
  EXPECT_EQ(s.lines[kKapcsolatLine].width, 4);

  // A skipped read changes nothing.
  Store("KabelPlans", "Coulomn", "1");
  ReadKabelPlansSettings(1);
  EXPECT_EQ(KabelPlans().coulomn, 2);
}

TEST_F(KabelPlansTest, TheUserFileGetsTheChangesAndAForcedFileEveryKey) {
  SettingsFileSet("C:\\Data\\Kabel.ini");
  SettingsForceWriteOff();
  ReadKabelPlansSettings(0);
  KabelPlans().pageScape = 0;
  WriteKabelPlansSettings();
  const std::string changed = File();
  EXPECT_NE(changed.find("PageScape=0"), std::string::npos) << changed;
  EXPECT_EQ(changed.find("Coulomn"), std::string::npos) << changed;
  EXPECT_EQ(changed.find("CablerunAdat"), std::string::npos) << changed;

  std::filesystem::remove(drive_.Linux("Data/Kabel.ini"));
  SettingsFileSet("C:\\Data\\Kabel.ini");
  SettingsForceWriteOn();
  WriteKabelPlansSettings();
  const std::string all = File();
  for (const char* key : {"Coulomn=1", "StartPage=2", "ListHNevVan=0", "EndsDarabFX=", "RxTxX=", "[CablerunAdat]",
                          "[KabelEndsAdatLine]", "ValueDelta="})
    EXPECT_NE(all.find(key), std::string::npos) << key;
  EXPECT_EQ(all.find("ListSzamVan"), std::string::npos) << "the designation column cannot be switched off";

  // What was written reads back as it stood.
  KabelPlansForget();
  SettingsFileSet("C:\\Data\\Kabel.ini");
  ReadKabelPlansSettings(0);
  EXPECT_EQ(KabelPlans().pageScape, 0);
  EXPECT_EQ(std::memcmp(&KabelPlans().texts, &KabelPlansDefaults().texts, sizeof KabelPlans().texts), 0);
}

// A template that lacks keys keeps what was edited in memory for them.
TEST_F(KabelPlansTest, AFileWithoutAKeyKeepsTheValueInMemory) {
  SettingsFileSet("C:\\Data\\Kabel.ini");
  ReadKabelPlansSettings(0);
  KabelPlans().pageScape = 0;
  KabelPlans().list[kListTipus].x = 44;
  KabelPlans().texts[kAdatText].height = 7;
  KabelPlans().lines[kKapcsolatLine].width = 2;
  KabelPlansValueDelta() = 2;
  Store("KabelPlans", "Coulomn", "2");
  SettingsFileSet("C:\\Data\\Kabel.ini");
  ReadKabelPlansSettings(0);
  const KabelPlansSettings& s = KabelPlans();
  EXPECT_EQ(s.coulomn, 2);
  EXPECT_EQ(s.pageScape, 0);
  EXPECT_DOUBLE_EQ(s.list[kListTipus].x, 44);
  EXPECT_DOUBLE_EQ(s.texts[kAdatText].height, 7);
  EXPECT_EQ(s.lines[kKapcsolatLine].width, 2);
  EXPECT_DOUBLE_EQ(KabelPlansValueDelta(), 2);
  EXPECT_EQ(KabelPlansSnapshot().pageScape, 0) << "the value kept is the value as read";
}

class TableLayoutTest : public ::testing::Test {
 protected:
  // A page after the first: the following pages' title block height.
  void SetUp() override {
    KabelPlansForget();
    CurrentFieldState().pageNumber = 3;
  }
  void TearDown() override {
    KabelPlansForget();
    CurrentFieldState().pageNumber = 0;
  }
};

TEST_F(TableLayoutTest, AHorizontalTableIsCentredOrPlacedInItsColumn) {
  KabelPlansSettings& s = KabelPlans();
  TableLayout& l = Layout();
  l.kind = kTableQuantity;
  s.szum[0].x = 92;   // 92 + 40 + 60 = 192
  s.szum[2].x = 60;
  TableLayoutStart(1);
  EXPECT_DOUBLE_EQ(l.a, 192);
  EXPECT_DOUBLE_EQ(l.x, -8 + 10 + (410 - 20 - 192) / 2.0);
  EXPECT_DOUBLE_EQ(l.y, 250 - s.headerDist);
  EXPECT_EQ(s.texts[kHeaderText].alignment, 4);
  EXPECT_EQ(l.dataRight.alignment, 5);
  EXPECT_EQ(l.headCell.alignment, 3);

  s.coulomn = 2;
  TableLayoutStart(1);
  const double c = (410 - 30) / 2.0, m = (c - 192) / 2;
  EXPECT_DOUBLE_EQ(l.x, -8 + 10 + m);
  TableLayoutStart(0);
  EXPECT_DOUBLE_EQ(l.x, -8 + 10 + (410 - 20 - 192) / 2.0) << "the cable list never takes a table column";
  // A row below the fitted height moves into the second column.
  TableLayoutStart(1);
  l.y = 250 - (274 - 20) + 1;
  EXPECT_EQ(TableRowFits(1, 0, 2), 1);
  EXPECT_EQ(l.column, 1) << "without act nothing moves";
  EXPECT_EQ(TableRowFits(1, 0, 1), 0);
}

TEST_F(TableLayoutTest, TurnedTablesRunAcrossThePageAndTheirPointsMoveWithThem) {
  KabelPlansSettings& s = KabelPlans();
  TableLayout& l = Layout();
  l.kind = kTableCableEnds;
  s.pageScape = 0;
  s.pageStep = 1;
  TableLayoutStart(1);
  EXPECT_DOUBLE_EQ(l.angle, -90);
  EXPECT_DOUBLE_EQ(l.x, 410 - 8 - 10);
  EXPECT_DOUBLE_EQ(l.y, 250 - ((274 - 20) - 120) / 2.0);
  double x = 0, y = 0;
  TableMove(x, y, 3, 5);
  EXPECT_DOUBLE_EQ(x, -5);
  EXPECT_DOUBLE_EQ(y, -3);
  l.x = -8 + 10 + 4;
  EXPECT_EQ(TableRowFits(1, 0, 4), 0);
  EXPECT_EQ(TableRowFits(1, 0, 4.5), 1);

  s.pageStep = 0;
  TableLayoutStart(1);
  EXPECT_DOUBLE_EQ(l.angle, 90);
  EXPECT_DOUBLE_EQ(l.x, -8 + 10);
  EXPECT_DOUBLE_EQ(l.y, 250 - (274 - 20) + ((274 - 20) - 120) / 2.0);
  x = y = 0;
  TableMove(x, y, 3, 5);
  EXPECT_DOUBLE_EQ(x, 5);
  EXPECT_DOUBLE_EQ(y, 3);
}

TEST_F(TableLayoutTest, TableWidthsCountOnlyTheSwitchedOnColumns) {
  KabelPlansSettings& s = KabelPlans();
  TableLayout& l = Layout();
  l.kind = kTableCableList;
  l.mode = kListOrdinary;
  // Sor 20 + Mezo 40 + Sorsz 25 + Szam 25 + 2 Hely 90 + Tores 20 + Tipus 30 + Szerk 30 + Hossz 25 + Magy 55.
  EXPECT_DOUBLE_EQ(TableWidth(), 360);
  s.list[kListHNev].van = 1;
  s.list[kListSor].van = 0;
  EXPECT_DOUBLE_EQ(TableWidth(), 360 - 20 + 90);
  l.mode = kListPatch;
  EXPECT_DOUBLE_EQ(TableWidth(), 430 + 60 + 80 + 10);
  l.kind = kTableBetweenFields;
  l.mode = kListOrdinary;
  EXPECT_DOUBLE_EQ(TableWidth(), 430 + 40);
  l.kind = kTableByPlace;
  // 4 * 10 + 2 * 80 + ellipse 12 + 5 + the six columns 168 + 5.
  EXPECT_DOUBLE_EQ(TableWidth(), 40 + 160 + 12 + 5 + 168 + 5);
  s.hely[kHelySzam].van = 0;
  EXPECT_DOUBLE_EQ(TableWidth(), 40 + 160 + 12 + 138);
}

TEST_F(TableLayoutTest, TheFirstPageOfTheFieldKeepsRoomForItsTitleBlock) {
  KabelPlansSettings& s = KabelPlans();
  TableLayout& l = Layout();
  l.kind = kTableQuantity;
  CurrentFieldState().pageNumber = 1;
  TableLayoutStart(1);
  EXPECT_DOUBLE_EQ(l.fitHeight, 247 - 20);
  l.y = 250 - 227 + 5;
  EXPECT_EQ(TableRowFits(1, 0, s.szumAdatY), 0);
  EXPECT_EQ(TableRowFits(1, 0, s.szumAdatY + 0.5), 1);
  CurrentFieldState().pageNumber = 2;
  TableLayoutStart(1);
  EXPECT_DOUBLE_EQ(l.fitHeight, 274 - 20);
}

}  // namespace
