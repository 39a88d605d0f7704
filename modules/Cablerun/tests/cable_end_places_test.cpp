// The place step's completion of cabinet rows: a row names its cabinet by the place's
// element number in the field whose cable file holds the cable, whose list order need not
// follow the element numbers, and the module's own field and places come back after it.
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../../modulelib/docfiles/tests/field_files_fixture.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "frame/worker.h"
#include "network/cable_end_places.h"
#include "base/network_tables.h"
#include "network_generator.h"
#include "pointfiles/point_records.h"
#include "segbase.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kScratchUnit = 20;

PlaceRecord Place(int32_t element, const char* name) {
  PlaceRecord r{};
  r.valueA = element;
  r.order = 1;
  std::strcpy(r.name, name);
  return r;
}

class CabinetRowsTest : public FieldFilesTest {
 protected:
  void SetUp() override {
    FieldFilesTest::SetUp();
    // The run's keep-running word lives in the electrical record, as in the shell.
    ell_ = std::make_unique<Ell>();
    std::memset(ell_.get(), 0, sizeof *ell_);
    ModuleGlobalsRecord().ell = ell_.get();
    WorkerKeepRunningSet(1);
    netgen::Clear();
    ModuleInstallRootSet("C:\\");
    CabinetCatalogue();
  }
  void TearDown() override {
    netgen::Clear();
    Places() = PlaceStore{};
    FieldUnit() = FieldUnitState{};
    ModuleGlobalsRecord().ell = nullptr;
    FieldFilesTest::TearDown();
  }
  std::unique_ptr<Ell> ell_;

  static std::string FieldFile(int field, const char* name) {
    char folder[300] = {};
    DataDirectoryGet(2, field, folder);
    return std::string(folder) + name;
  }
  void FieldFolder(int field) {
    char folder[300] = {};
    DataDirectoryGet(2, field, folder);
    std::string relative = std::string(folder).substr(std::strlen("C:\\Data\\"));
    for (char& c : relative) c = c == '\\' ? '/' : c;
    std::filesystem::create_directories(Linux(relative));
  }

  // The cabinet symbols "Szekreny" of the installation: empty, but of the right kind.
  void CabinetCatalogue() {
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
    const int16_t levels[5] = {2, 64, 0, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kScratchUnit, "C:\\TarvoWin32\\Data\\Szekreny.Msf", levels), 0);
    ASSERT_EQ(DataBaseSetSegmens(kScratchUnit, 0, 1, 1), 0);
    ASSERT_EQ(DataBaseNameWrite(kScratchUnit, 0, 1, "FieldSymbolData for TarvoCAD VOLMARK V9.3"), 0);
    DataBaseUnitClose(kScratchUnit);
  }

  // A field's place list in its field database.
  void FieldPlaces(int field, const std::vector<PlaceRecord>& places) {
    FieldFolder(field);
    const int16_t levels[5] = {4, 0, 0, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kScratchUnit, FieldFile(field, "Mezo.Dat").c_str(), levels), 0);
    ASSERT_EQ(DataBaseSetSegmens(kScratchUnit, 0, 2, 2), 0);
    PlaceHeader header{static_cast<int32_t>(places.size()), {'V', '1', '0', '.', '0', 0}};
    ASSERT_EQ(DataBaseSegmensWrite(kScratchUnit, 0, 2, 1, &header, sizeof header), 0);
    ASSERT_EQ(DataBaseSegmensWrite(kScratchUnit, 0, 2, 2, places.data(),
                                   static_cast<int>(places.size() * sizeof(PlaceRecord))), 0);
    DataBaseUnitClose(kScratchUnit);
  }

  // A field's placed-apparatus file whose element e holds a cabinet of symbol cabinets[e].
  void FieldCabinets(int field, const std::vector<std::pair<int, int16_t>>& cabinets) {
    FieldFolder(field);
    const int16_t levels[5] = {2, 255, 0, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kScratchUnit, FieldFile(field, "PlaceAparat.Inf").c_str(), levels), 0);
    ASSERT_EQ(DataBaseNameWrite(kScratchUnit, 0, 1, "PlaceAparats for TarvoCAD VOLMARK V8.4"), 0);
    auto table = std::make_unique<PlaceAparatTable>();
    for (const auto& [element, symbol] : cabinets) {
      std::memset(table.get(), 0, sizeof *table);
      table->count = 1;
      std::memcpy(table->version, "V9.00", 6);
      table->entries[0].symbolNumber = symbol;
      ASSERT_EQ(DataBaseSetSegmens(kScratchUnit, 1, element, 1), 0);
      ASSERT_EQ(DataBaseSegmensWrite(kScratchUnit, 1, element, 1, table.get(), 2147 + 388), 0);
    }
    DataBaseUnitClose(kScratchUnit);
  }

  // A cabinet end of the cable list that no page shows.
  static int32_t CabinetRow(uint8_t fileField, int16_t element) {
    const int32_t i = netgen::AddPlace({"=F", "+S", 0, 0, 0, 0, 0, 0, 0x01});
    PlaceData& d = PlaceRow(i).data.data;
    d.flags = 0x02;
    d.field = 1;
    d.classByte = fileField;
    d.place = element;
    return i;
  }
};

TEST_F(CabinetRowsTest, ACabinetIsReadByItsElementInTheFieldOfItsCableFile) {
  // The module's field 1 is open; its list and field 2's do not run in element order,
  // and field 2's first place is one of field 1.
  FieldPlaces(2, {Place(5, "+H01"), Place(3, "+S02")});
  FieldCabinets(2, {{3, 22}, {5, 11}});
  FieldCabinets(1, {{9, 33}, {5, 44}, {3, 55}});
  FieldUnit().currentField = 1;
  FieldUnit().fieldOpen = 1;
  PlaceStore& open = Places();
  open.count = 3;
  open.records = {Place(3, "+A1"), Place(9, "+A2"), Place(5, "+A3")};
  open.currentPlace = 2;

  // Field 3 has the place but no placed-apparatus file: its row is skipped, not the run.
  FieldPlaces(3, {Place(3, "+T01")});
  const int32_t noFile = CabinetRow(3, 3);
  const int32_t other = CabinetRow(2, 3), own = CabinetRow(1, 9), missing = CabinetRow(2, 9);
  CollectDevicesAndPlaces();

  EXPECT_EQ(PlaceRow(other).data.data.symbolShown, 22);
  EXPECT_EQ(PlaceRow(other).data.data.symbolPlanned, 22);
  EXPECT_NE(PlaceRow(other).state & kPlaceSymbolCollected, 0);
  EXPECT_EQ(PlaceRow(own).data.data.symbolShown, 33);
  // Element 9 is no place of field 2: the row keeps no symbol of another place.
  EXPECT_EQ(PlaceRow(missing).data.data.symbolShown, 0);
  EXPECT_EQ(PlaceRow(missing).state & kPlaceSymbolCollected, 0);
  EXPECT_EQ(PlaceRow(noFile).data.data.symbolShown, 0);
  EXPECT_TRUE(WorkerKeepRunning());

  EXPECT_EQ(FieldUnit().currentField, 1);
  EXPECT_EQ(FieldUnit().unit, 1);
  ASSERT_EQ(Places().count, 3);
  EXPECT_EQ(Places().records[1].valueA, 9);
  EXPECT_EQ(Places().currentPlace, 2);
}

}  // namespace
