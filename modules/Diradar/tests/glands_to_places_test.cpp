// The glands and cabinets phase over the sample field's places: its list buffers let go
// at the end and after any allocation that fails, and a manufacturer's cable catalogue
// that is not installed told under 562 in the module's own words; and the cost code
// change of the places' materials over the places the run selects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../../../modulelib/cableentry/tests/sample_place_fixture.h"
#include "../../../modulelib/plans/tests/error_log_capture.h"
#include "cableentry/cable_entry_list.h"
#include "cableentry/field_material_list.h"
#include "equipment/glands_to_places.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "module_resources.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "segbase.h"
#include "runs/realization_fixing.h"
#include "runs/realization_run.h"
#include "win32_memory_faults.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class GlandsToPlaces : public SamplePlaceTest {
 protected:
  void SetUp() override {
    SamplePlaceTest::SetUp();
    for (int32_t i = 0; i < 2; ++i) {
      Places().records[i].order = i + 1;
      Places().records[i].planned = 1;
    }
    WorkerKeepRunningSet(1);
    // The default cable catalogue the cables' diameters come from.
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Kabelek.Msf",
                               drive_.Linux("TarvoWin32/Data/Kabelek.Msf"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    MemoryAllocationFailAfter(-1);
    cableentry::CableEntryListFree();
    cableentry::FieldMaterialListFree();
    SamplePlaceTest::TearDown();
  }
};

// Whether the run ends whole or at any allocation that fails, it leaves no list buffer
// and no block behind; the cable entry defaults loaded by the first run stay.
TEST_F(GlandsToPlaces, TheListBuffersAreLetGoAtTheEndAndAfterAFailedAllocation) {
  CollectGlandsCabinetsToPlaces(0, 0);
  EXPECT_EQ(cableentry::CableEntries().list, nullptr);
  EXPECT_EQ(cableentry::FieldMaterials().list, nullptr);
  const cableentry::GlandSelectionBlock loaded = cableentry::CableEntries().generalBlock;
  const cableentry::GlandSelectionBlock none{};
  EXPECT_NE(std::memcmp(&loaded, &none, sizeof none), 0) << "the defaults were loaded";
  for (int32_t succeeding = 0; succeeding < 2; ++succeeding) {
    const size_t alive = MemoryBlocksAlive();
    MemoryAllocationFailAfter(succeeding);
    CollectGlandsCabinetsToPlaces(0, 0);
    MemoryAllocationFailAfter(-1);
    EXPECT_EQ(cableentry::CableEntries().list, nullptr) << succeeding;
    EXPECT_EQ(cableentry::FieldMaterials().list, nullptr) << succeeding;
    EXPECT_EQ(MemoryBlocksAlive(), alive) << succeeding;
  }
  EXPECT_EQ(std::memcmp(&cableentry::CableEntries().generalBlock, &loaded, sizeof loaded), 0) << "the defaults kept";
}

// Only a place that is active (its active word set) and in use has its lists rebuilt and
// written: the sample's cables that end at P1 come into its stored cable list, and a
// place that is in use but not active keeps its stored lists as they were (none).
TEST_F(GlandsToPlaces, OnlyAnActivePlaceInUseHasItsListsRebuilt) {
  struct Case {
    int32_t planned, order;
    bool written;
  } cases[] = {{0, 1, false}, {1, 0, false}, {1, 1, true}};
  for (const Case& c : cases) {
    ASSERT_EQ(cableentry::CableEntryListAlloc(), 0);
    cableentry::CableEntryListRead(1);
    const uint16_t before = cableentry::CableEntries().list->count;
    cableentry::CableEntryListFree();
    Places().records[0].planned = c.planned;
    Places().records[0].order = c.order;
    CollectGlandsCabinetsToPlaces(0, 0);
    ASSERT_EQ(cableentry::CableEntryListAlloc(), 0);
    cableentry::CableEntryListRead(1);
    const uint16_t after = cableentry::CableEntries().list->count;
    cableentry::CableEntryListFree();
    EXPECT_EQ(before, 0) << c.planned << " " << c.order;
    EXPECT_EQ(after > 0, c.written) << c.planned << " " << c.order;
  }
}

// A run cancelled while the place's cables get their diameters and glands (here the
// default cable catalogue cannot be opened, which ends the run) writes neither of the
// place's lists.
TEST_F(GlandsToPlaces, ARunEndedWhileTheCablesGetTheirDiametersWritesNoList) {
  const std::string root = ModuleInstallRoot();
  ModuleInstallRootSet("C:\\Nincsilyen\\");
  CollectGlandsCabinetsToPlaces(0, 0);
  ModuleInstallRootSet(root.c_str());
  EXPECT_EQ(WorkerKeepRunning(), 0) << "the catalogue was looked for";
  ASSERT_EQ(cableentry::CableEntryListAlloc(), 0);
  cableentry::CableEntryListRead(1);
  EXPECT_EQ(cableentry::CableEntries().list->count, 0) << "the cable list";
  cableentry::CableEntryListFree();
  ASSERT_EQ(cableentry::FieldMaterialListAlloc(), 0);
  cableentry::FieldMaterialListRead(1);
  EXPECT_FALSE(cableentry::FieldMaterials().changed);
  EXPECT_EQ(cableentry::FieldMaterials().list->count, 0) << "the material list";
  cableentry::FieldMaterialListFree();
}

// Without a window (the analysis) the missing catalogue is finding 562, followed by the
// module's string 739.
TEST_F(GlandsToPlaces, AMissingMakersCatalogueIsToldWithTheModulesText) {
  DiradarResources resources;
  ASSERT_TRUE(resources.Loaded());
  const std::string detail = ModuleString(739);
  ASSERT_FALSE(detail.empty());
  ASSERT_EQ(cableentry::CableEntryListAlloc(), 0);
  cableentry::CableEntryList& list = *cableentry::CableEntries().list;
  list.count = 1;
  list.entries[0].flags = cableentry::kCableEntryDiameterDue;
  std::snprintf(list.entries[0].cableDatabase.Name, sizeof list.entries[0].cableDatabase.Name, "%s", "Nincsilyen");
  ErrorLogCapture log(drive_);
  cableentry::CableDiametersRefresh(nullptr);
  const std::vector<std::string> lines = log.Lines();
  const auto at = std::find(lines.begin(), lines.end(), "[562]");
  ASSERT_NE(at, lines.end()) << log.Text();
  ASSERT_NE(at + 1, lines.end()) << log.Text();
  EXPECT_EQ(at[1], detail) << log.Text();
}

// The cost code change takes the places the run selects: all active places in use, or,
// when the run asks for the places marked in the place selection, only those; a marked
// place not in use stays out either way.
TEST_F(GlandsToPlaces, TheCostCodeChangeTakesThePlacesOfTheSelection) {
  struct Case {
    bool markedOnly;
    uint8_t expected[3];
  } cases[] = {{false, {1, 1, 0}}, {true, {0, 1, 0}}};
  Places().records[2].valueA = 9;
  std::memcpy(Places().records[2].name, "P3", 2);
  Places().records[2].order = 3;
  Places().records[2].planned = 0;
  Places().count = 3;
  Places().records[1].PlaceGenerationMark = 1;
  Places().records[2].PlaceGenerationMark = 1;
  PlaceOrderIndexBuild();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markedOnly);
    ASSERT_EQ(cableentry::FieldMaterialListAlloc(), 0);
    for (int32_t place = 1; place <= 3; ++place) {
      cableentry::FieldMaterialList& list = *cableentry::FieldMaterials().list;
      std::memset(&list, 0, sizeof list);
      std::memcpy(list.version, "V10.0", 6);
      list.count = 1;
      list.entries[0].kind = 5;
      ASSERT_EQ(cableentry::FieldMaterialListWrite(place), 0) << place;
    }
    cableentry::FieldMaterialListFree();
    PlanNatureRealization block{};
    block.CostCode[0] = block.CostCode[4] = 1;
    block.Plans[8] = c.markedOnly ? 1 : 0;
    RealizationGroups groups{};
    groups.costCodes = true;
    const RealizationFixOptions options = RealizationFixOptionsOf(block, groups);
    ASSERT_TRUE(options.placeExisting);
    PlaceItemsSetExisting("meglevo", options.markedPlacesOnly);
    EXPECT_EQ(cableentry::FieldMaterials().list, nullptr) << "the material list buffer is let go at the end";
    ASSERT_EQ(cableentry::FieldMaterialListAlloc(), 0);
    for (int32_t place = 1; place <= 3; ++place) {
      cableentry::FieldMaterialListRead(place);
      ASSERT_EQ(cableentry::FieldMaterials().list->count, 1) << place;
      EXPECT_EQ(cableentry::FieldMaterials().list->entries[0].status, c.expected[place - 1]) << place;
    }
    cableentry::FieldMaterialListFree();
  }
}

}  // namespace

namespace {

// The cabinets in P1's stored material list, by source (1 designed, 2 custom) and type name.
std::vector<std::string> StoredCabinets() {
  std::vector<std::string> cabinets;
  if (cableentry::FieldMaterialListAlloc() != 0) return {"no buffer"};
  cableentry::FieldMaterialListRead(1);
  const cableentry::FieldMaterialList& list = *cableentry::FieldMaterials().list;
  for (int i = 0; i < list.count; ++i) {
    const cableentry::FieldMaterialEntry& e = list.entries[i];
    if (e.source == cableentry::kMaterialLayoutCabinet || e.source == cableentry::kMaterialCustomCabinet)
      cabinets.push_back(std::to_string(e.source) + " " + std::string(e.groupName, strnlen(e.groupName, sizeof e.groupName)));
  }
  cableentry::FieldMaterialListFree();
  return cabinets;
}

// A place without a cabinet gets none in its materials, however often the phase runs; a
// cabinet placed in its layout comes in with its type name, and leaves the list again
// when it is taken off the place.
TEST_F(GlandsToPlaces, APlaceGetsTheCabinetOfItsLayoutAndNoneWithoutOne) {
  CollectGlandsCabinetsToPlaces(0, 0);
  CollectGlandsCabinetsToPlaces(0, 0);
  EXPECT_EQ(StoredCabinets(), std::vector<std::string>{});

  ASSERT_EQ(OpenPlaceAparatsFile(0), -1);
  PlaceAparatTable& table = PlaceAparats();
  ReadFieldPlaceAparats(1, 0, 1);
  table.entries[0].typeElement = 3;
  table.entries[0].symbolNumber = 7;
  std::snprintf(table.entries[0].text267, sizeof table.entries[0].text267, "%s", "AE 1060");
  PlaceAparatsChangedSet();
  ASSERT_TRUE(WriteFieldPlaceAparats(1, 1));
  DataBaseUnitClose(kPlaceAparatsUnit);
  CollectGlandsCabinetsToPlaces(0, 0);
  EXPECT_EQ(StoredCabinets(), std::vector<std::string>{"1 AE 1060"});

  ASSERT_EQ(OpenPlaceAparatsFile(0), -1);
  ReadFieldPlaceAparats(1, 0, 1);
  table.entries[0].typeElement = 0;
  table.entries[0].symbolNumber = 0;
  std::memset(table.entries[0].text267, 0, sizeof table.entries[0].text267);
  PlaceAparatsChangedSet();
  ASSERT_TRUE(WriteFieldPlaceAparats(1, 1));
  DataBaseUnitClose(kPlaceAparatsUnit);
  CollectGlandsCabinetsToPlaces(0, 0);
  EXPECT_EQ(StoredCabinets(), std::vector<std::string>{});
}

}  // namespace
