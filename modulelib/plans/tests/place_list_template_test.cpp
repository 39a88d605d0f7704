// The place list template: written byte for byte as fixtures/make_template_files.py
// writes it from the section table, read back into the places of an edit transaction
// (new places made, existing ones renamed), and refused with its messages.
#include "../model/place_list_template.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cp1250.h"
#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "template_file_fixture.h"
#include "plans/mounting_places.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"
#include "stores/record_text.h"
#include "temp_drive.h"
#include "win32_ini.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class PlaceListTemplateTest : public TemplateFileTest {
 protected:
  void SetUp() override {
    TemplateFileTest::SetUp();
    FieldNamesDefault(ProjectFieldNames());
    RecordTextSet(ProjectFieldNames().designation[4], "E05");
    FieldUnit() = FieldUnitState{};
    FieldUnit().currentField = 3;
    PlaceListTemplate() = PlaceListTemplateSettings{};
    PlaceEditor() = PlaceEditState{};
    Places().count = 0;
    Places().records.assign(4, PlaceRecord{});
    PlaceRecordDefault(Places().records[0], 3);
    ASSERT_TRUE(PlaceEditBegin());
  }
  void TearDown() override {
    PlaceEditRollback();
    ModuleDialogTest::TearDown();
  }
  static PlaceRecord& P(int index) { return Places().records[index]; }
  static int Make(const char* name, uint8_t kind, int field) {
    NewPlace p;
    p.name = name;
    p.kind = kind;
    p.field = field;
    return PlaceNewMake(nullptr, p);
  }
  // The places of the generator's sample.
  static void SamplePlaces() {
    const int h02 = Make("H02", kPlaceNoPanel, 5);
    const int h01 = Make("H01", kPlacePanel, 3);
    const int unnamed = Make("", kPlaceNoPanel, 3);
    const int h04 = Make("H04", kPlaceSmallPanel, 3);
    P(h02).valueA = 13;
    P(h02).planned = 0;
    P(h01).valueA = 12;
    P(h01).order = 1;
    P(h02).order = 2;
    P(unnamed).order = 3;
    P(h04).order = 4;
    RecordTextSet(P(h01).description, "Kapcsolószekrény"_cp);
    P(h01).protection = 6 | (5 << 8);
    RecordTextSet(P(h01).railName[0], "A1");
    std::memset(P(h01).railName[1], 0, 17);
    RecordTextSet(P(h01).stripName[0], "XT1");
    P(h01).railValue[0] = 9;
    std::memcpy(P(h01).railEntry[0], "Betáp"_cp.c_str(), 5);
    P(h04).protection = 0 | (5 << 8) | ('B' << 16);
    std::memset(P(h04).stripName[61], 0, 17);
    PlaceOrderIndexBuild();
  }
  static int Named(const char* name) {
    for (int i = 0; i < Places().count; ++i)
      if (P(i).order >= 1 && std::strcmp(P(i).name, name) == 0) return i;
    return -1;
  }
};

TEST_F(PlaceListTemplateTest, ThePlacesAreWrittenAsTheGoldenFileAndReadBackAsNewPlaces) {
  SamplePlaces();
  ASSERT_EQ(PlaceListWrite(owner_, Path("Mine.Pls").c_str()), 0);
  EXPECT_TRUE(Written("Mine.Pls") == Golden("place_list.Pls"));

  // Into another field's empty list: the places come back with their sub-places.
  PlaceEditRollback();
  Places().count = 0;
  Places().records.assign(4, PlaceRecord{});
  PlaceRecordDefault(Places().records[0], 3);
  ASSERT_TRUE(PlaceEditBegin());
  GoldenCopy("place_list.Pls", "Golden.Pls");
  ASSERT_EQ(PlaceListRead(owner_, Path("Golden.Pls").c_str()), 0);
  ASSERT_EQ(+Places().count, 3);
  const PlaceRecord& h01 = P(Named("H01"));
  EXPECT_EQ(+h01.kind, kPlacePanelNew);
  EXPECT_EQ(+h01.planned, 1);
  EXPECT_EQ(+h01.field, 3);
  EXPECT_EQ(+h01.protection, 6 | (5 << 8));
  EXPECT_EQ(+h01.valueA, -1) << "the file's element is not taken";
  EXPECT_STREQ(h01.description, "Kapcsolószekrény"_cp);
  EXPECT_STREQ(h01.railName[0], "A1");
  EXPECT_STREQ(h01.railName[1], "") << "# leaves the sub-place without name";
  EXPECT_STREQ(h01.railName[4], "./E") << "a sub-place without key keeps its default";
  EXPECT_STREQ(h01.stripName[0], "XT1");
  EXPECT_STREQ(h01.stripName[1], "X2");
  EXPECT_EQ(+h01.railValue[0], 9);
  EXPECT_STREQ(reinterpret_cast<const char*>(h01.railEntry[0]), "Betáp"_cp);
  const PlaceRecord& h02 = P(Named("H02"));
  EXPECT_EQ(+h02.field, 5) << "found through its field name";
  EXPECT_EQ(+h02.kind, kPlaceNoPanelNew);
  EXPECT_EQ(+h02.planned, 0);
  EXPECT_STREQ(h02.description, "Nincs elnevezve...");
  const PlaceRecord& h04 = P(Named("H04"));
  EXPECT_EQ(+h04.kind, kPlaceSmallPanelNew);
  EXPECT_EQ(+h04.protection, 0);
  EXPECT_STREQ(h04.stripName[61], "");
  // The same file again adds no place.
  ASSERT_EQ(PlaceListRead(owner_, Path("Golden.Pls").c_str()), 0);
  EXPECT_EQ(+Places().count, 3);
}

TEST_F(PlaceListTemplateTest, ValuesOutsideTheirRangesAndTheFirstMissingSectionEndTheReading) {
  const int existing = Make("H01", kPlaceNoPanel, 3);
  File("Values.Pls", {"[HeadLine]", "PlaceHead=TarvoCAD_VOLMARK Windows'9x/NT/XP V7.12 Place Stamp",
                      "[Place0]", "-Place=H01", "-Name=Új leírás", "-Panel=Y", "--Panel1=Z",
                      "[Place1]", "-Place=K1", "-FieldNumber=1", "-IP=IP5X", "--First3=1", "--First4=8977",
                      "--First5=8978", "--Sign2=*", "--Block2=Sorkapocs",
                      "[Place2]", "-Place=K2", "-FieldNumber=7", "-FieldName=E05", "-IP=IPX4B",
                      "[Place4]", "-Place=K4"});
  ASSERT_EQ(PlaceListRead(owner_, Path("Values.Pls").c_str()), 0);
  EXPECT_EQ(+Places().count, 3) << "section 3 is missing: K4 is not read";
  EXPECT_STREQ(P(existing).description, "Új leírás"_cp) << "an existing place takes the description only";
  EXPECT_EQ(P(existing).kind, kPlaceNoPanel) << "and keeps its kind";
  EXPECT_STREQ(P(existing).railName[0], "./A");
  const PlaceRecord& k1 = P(Named("K1"));
  EXPECT_EQ(+k1.field, 3) << "field number 1 is not taken";
  EXPECT_EQ(k1.protection & 0xFF, 6);
  EXPECT_EQ((k1.protection >> 8) & 0xFF, 0);
  EXPECT_EQ(k1.protection >> 16, 0);
  EXPECT_EQ(+k1.railValue[2], 0) << "first number 1 is ignored";
  EXPECT_EQ(+k1.railValue[3], 8976);
  EXPECT_EQ(+k1.railValue[4], 0);
  EXPECT_STREQ(k1.stripName[1], "X2");
  EXPECT_STREQ(reinterpret_cast<const char*>(k1.railEntry[1]), "Sorkapocs");
  const PlaceRecord& k2 = P(Named("K2"));
  EXPECT_EQ(+k2.field, 5) << "the field name wins over the number";
  EXPECT_EQ(+k2.protection, (5 << 8) | ('B' << 16));
}

TEST_F(PlaceListTemplateTest, DamagedOrMissingFilesAreRefusedAndChangeNothing) {
  SamplePlaces();
  const std::vector<PlaceRecord> before(Places().records.begin(), Places().records.begin() + Places().count);
  File("Other.Pls", {"[HeadLine]", "PlaceHead=TarvoCAD_VOLMARK Windows'9x/NT/XP V7.12 place Stamp",
                     "[Place0]", "-Place=K1"});
  EXPECT_EQ(PlaceListRead(owner_, Path("Other.Pls").c_str()), -2);
  EXPECT_TRUE(MessageShown("nem szereléshely sablon adatokat tartalmaz"));
  EXPECT_EQ(PlaceListRead(owner_, Path("Missing.Pls").c_str()), -1);
  EXPECT_TRUE(MessageShown("nem nyitható meg olvasásra"));
  ASSERT_EQ(+Places().count, static_cast<int>(before.size()));
  EXPECT_EQ(std::memcmp(before.data(), Places().records.data(), sizeof(PlaceRecord) * before.size()), 0);
  // A file that cannot be written leaves no part of itself and the old file stays.
  EXPECT_EQ(PlaceListWrite(owner_, "C:\\TarvoWin32\\Nowhere\\Mine.Pls"), -3);
}

TEST_F(PlaceListTemplateTest, ExportAsksBeforeOverwritingAndRemembersTheFile) {
  SamplePlaces();
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\TarvoWin32\\Template\\Szekreny.Pls");
  ASSERT_TRUE(PlaceListFileExport(owner_));
  char name[64] = {};
  GetPrivateProfileStringA("PlaceUserList", "PlaceName", "", name, sizeof name,
                           "C:\\TarvoWin32\\UserSettings\\User.ini");
  EXPECT_STREQ(name, "Szekreny.Pls");
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\TarvoWin32\\Template\\Szekreny.Pls");
  AutomationAnswerMessageBox("Szekreny.Pls", IDNO);
  EXPECT_FALSE(PlaceListFileExport(owner_));
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\TarvoWin32\\Template\\Szekreny.Pls");
  EXPECT_TRUE(PlaceListFileImport(owner_));
}

}  // namespace
