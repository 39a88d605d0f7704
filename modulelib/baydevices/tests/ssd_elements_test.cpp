// The devices of the SSD export: a device placed on a single-line page is single-line
// equipment with its catalogue type's code and its placement, a placed communication
// device is another device with its mounting place, one that is both is collected once,
// as single-line equipment, and one made from the field's circuit diagrams is another
// device too, without type code and placement; and the designations written back after the export: a first
// one stored, a changed one reported and cleared, an element the export did not take
// reported.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../../segbase/tests/segbase_fixture.h"
#include "baydevices/communication_elements.h"
#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "frame/worker.h"
#include "iec/equipment_type_kinds.h"
#include "iec/voltage_levels.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "title_blocks.h"
#include "stationbus/topology_lists.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kFieldUnit = 12, kCatalogueUnit = 2;

class SsdElements : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    ModuleInstallRootSet("C:\\");
    // The project's data folder holds its catalogue; the installation's holds none.
    std::snprintf(FieldProject().dataDirectory, sizeof FieldProject().dataDirectory, "C:\\Data\\");
    WorkerKeepRunningSet(1);
    std::memset(&ProjectFieldNames(), 0, sizeof(FieldNameTable));
    std::memset(&ProjectFieldTitles(), 0, sizeof(FieldTitleTable));
    std::strcpy(ProjectFieldNames().designation[0], "H01");
    std::strcpy(ProjectFieldTitles().title[0], "20 kV");
    ProjectFieldTitles().flag[0] = 2;
    int16_t sizes[5] = {12, 255, 256, 4090, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kFieldUnit, Path("Mezo.Dat").c_str(), sizes), 0);
    FieldUnit().unit = kFieldUnit;
    FieldUnit().currentField = 1;
    FieldUnit().fieldOpen = 1;
    // The catalogue: device element 1 names type element 1, whose code is "CBR".
    const int16_t levels[5] = {10, 10, 10, 10, 10};
    ASSERT_EQ(MsfDataBaseCreate(kCatalogueUnit, "C:\\Data\\", "Keszulek", levels,
                                "AparatDataBase for TarvoCAD VOLMARK V9.3"), 0);
    ASSERT_EQ(DataBaseSetSegmens(kCatalogueUnit, 3, 1, 2), 0);
    const int32_t typeElement = 1;
    ASSERT_EQ(DataBaseSegmensWrite(kCatalogueUnit, 3, 1, 2, &typeElement, sizeof typeElement), 0);
    ASSERT_EQ(TypeKindCodeWrite(kCatalogueUnit, typeElement, 1), 0);
    DataBaseUnitClose(kCatalogueUnit);
    // One place of field 1.
    PlaceStore& places = Places();
    places = PlaceStore{};
    places.count = 1;
    places.records.resize(2);
    PlaceRecordDefault(places.records[0], 1);
    std::strcpy(places.records[0].name, "H1");
  }
  void TearDown() override {
    DataBaseUnitClose(kFieldUnit);
    FieldUnit() = FieldUnitState{};
    stationbus::SsdElementListClear();
    stationbus::NodeListClear();
    ModuleGlobalsRecord() = ModuleGlobals{};
    SegbaseTest::TearDown();
  }
  // Devices 1-5 of letter Q: 1 on a single-line page, 2 a placed communication device,
  // 3 both, 4 neither, 5 a communication device made from the circuit diagrams.
  void DevicesWrite() {
    LetterListStore& lists = LetterLists();
    lists.codeCount = 1;
    lists.codes[0] = SignCodeEntry{1, "Q"};
    ASSERT_EQ(SignCodesWrite(kFieldUnit), 0);
    lists.numberCount = 5;
    for (int i = 0; i < 5; ++i) {
      lists.numbers[i] = SignNumberEntry{i + 1, 1, 0, {}};
      std::snprintf(lists.numbers[i].designation, sizeof lists.numbers[i].designation, "Q%i", i + 1);
    }
    ASSERT_EQ(SignNumbersWrite(kFieldUnit, 1), 0);
    for (int device = 1; device <= 5; ++device) {
      ApparatusRecord& r = Apparatus().record;
      std::memset(&r, 0, sizeof r);
      std::snprintf(r.designation, sizeof r.designation, "Q%i", device);
      std::snprintf(r.typeText, sizeof r.typeText, "Masodik %i", device);
      r.place = 1;
      if (device == 1 || device == 3) {
        r.singleLineSymbol = 5;
        r.singleLinePageKind = 6;
        r.singleLinePage = 2;
        r.singleLineX = 10.0 * device;
        r.singleLineY = 20;
        r.typeNumber = 1;
      }
      if (device == 2 || device == 3) r.placementBits = 0x10;
      if (device == 5) {
        r.placementBits = 0x20;
        r.typeNumber = 1;
      }
      ASSERT_EQ(ApparatusRecordWrite(kFieldUnit, device, 1, 0, 0), 0);
    }
  }
  static std::vector<stationbus::SsdElement> Elements() {
    std::vector<stationbus::SsdElement> out;
    stationbus::SsdElementRewind();
    stationbus::SsdElement e{};
    while (stationbus::SsdElementNext(&e)) out.push_back(e);
    return out;
  }
};

TEST_F(SsdElements, SingleLineAndCommunicationDevicesOfTheFieldAreCollectedOnce) {
  DevicesWrite();
  EXPECT_EQ(baydevices::SsdElementCollect(nullptr), 1);
  const std::vector<stationbus::SsdElement> elements = Elements();
  ASSERT_EQ(elements.size(), 4u);
  const struct {
    int16_t device;
    uint8_t flags;
    const char* type;
    const char* place;
    int16_t page;
  } expected[] = {{1, stationbus::kSsdPrimary, "CBR", "", 2},
                  {2, stationbus::kSsdOtherDevice, "", "H1", 0},
                  {3, stationbus::kSsdPrimary, "CBR", "", 2},
                  {5, stationbus::kSsdOtherDevice, "", "H1", 0}};
  for (size_t i = 0; i < 4; ++i) {
    const stationbus::SsdElement& e = elements[i];
    EXPECT_EQ(e.deviceNumber, expected[i].device) << i;
    EXPECT_EQ(e.flags & 3, expected[i].flags) << i;
    EXPECT_STREQ(e.equipmentType, expected[i].type) << i;
    EXPECT_NE(std::string(e.placeDesignation).find(expected[i].place), std::string::npos) << i;
    EXPECT_EQ(e.symbolPage, expected[i].page) << i;
    EXPECT_EQ(e.fieldIndex, 0) << i;
    EXPECT_STREQ(e.fieldIdentifier, "H01") << i;
    EXPECT_STREQ(e.fieldName, "20 kV") << i;
    EXPECT_EQ(e.fieldNumber, 1) << i;
  }
  EXPECT_EQ(std::string(elements[0].deviceText), "Masodik 1");
}

TEST_F(SsdElements, AMissingCatalogueStopsTheExport) {
  DevicesWrite();
  std::snprintf(FieldProject().dataDirectory, sizeof FieldProject().dataDirectory, "C:\\Nincs\\");
  EXPECT_EQ(baydevices::SsdElementCollect(nullptr), 0);
  EXPECT_FALSE(WorkerKeepRunning()) << "the keep-running word is cleared";
  EXPECT_TRUE(Elements().empty());
  WorkerKeepRunningSet(1);
}

TEST_F(SsdElements, AFirstDesignationIsStoredAndAChangedOneIsClearedAndReported) {
  DevicesWrite();
  ASSERT_EQ(baydevices::SsdElementCollect(nullptr), 1);
  // The export took the first two; the third is left out.
  stationbus::SsdElementRewind();
  stationbus::SsdElement e{};
  for (int i = 0; i < 2 && stationbus::SsdElementNext(&e); ++i) stationbus::SsdElementMark(stationbus::kSsdExported);
  baydevices::SsdDesignationWriteBack();
  ASSERT_GE(ApparatusRecordRead(kFieldUnit, 1, 0, 0), 0);
  EXPECT_STREQ(Apparatus().record.fullDesignation, "=H01-Q1");
  EXPECT_EQ(Apparatus().record.fullDesignationValue, 1);
  ASSERT_GE(ApparatusRecordRead(kFieldUnit, 2, 0, 0), 0);
  EXPECT_NE(std::string(Apparatus().record.fullDesignation).find("=H01+"), std::string::npos);
  EXPECT_NE(std::string(Apparatus().record.fullDesignation).find("-Q2"), std::string::npos);
  ASSERT_GE(ApparatusRecordRead(kFieldUnit, 3, 0, 0), 0);
  EXPECT_STREQ(Apparatus().record.fullDesignation, "") << "not exported, not stored";

  // A renamed device: its stored designation differs, is reported and cleared, the flag
  // stays so that the next export reports it again.
  ASSERT_GE(ApparatusRecordRead(kFieldUnit, 1, 0, 0), 0);
  std::strcpy(Apparatus().record.designation, "Q9");
  ASSERT_EQ(ApparatusRecordWrite(kFieldUnit, 1, 1, 0, 0), 0);
  ASSERT_EQ(baydevices::SsdElementCollect(nullptr), 1);
  stationbus::SsdElementRewind();
  while (stationbus::SsdElementNext(&e)) stationbus::SsdElementMark(stationbus::kSsdExported);
  baydevices::SsdDesignationWriteBack();
  ASSERT_GE(ApparatusRecordRead(kFieldUnit, 1, 0, 0), 0);
  EXPECT_STREQ(Apparatus().record.fullDesignation, "");
  EXPECT_EQ(Apparatus().record.fullDesignationValue, 1);
}

}  // namespace
