// The specification's walk over the mounting places on a copy of the sample project,
// whose field 1 is given three places of its own: each selected place's devices and
// terminal lists and its own materials become occurrences of that field and place with
// the field's and the place's multipliers; the quantity columns follow the grouping; the
// header captions are measured against their widths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "materialsedit/devices_list_edit.h"
#include "materialsedit/devices_lists.h"
#include "drawing_size.h"
#include "frame/ell.h"
#include "cableentry/field_material_list.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/materials_list_unit.h"
#include "materialsedit/materials_plan_settings.h"
#include "materialsedit/materials_work_data.h"
#include "plans/error_log.h"
#include "sample_project_open.h"
#include "materialsedit/specification/quantity_sources.h"
#include "materialsedit/specification/specification_columns.h"
#include "materialsedit/specification/specification_lists.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "text_measure.h"
#include "title_blocks.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;
using namespace materialsedit;

constexpr int32_t kFirstElement = 7;    // record 1, first in display order
constexpr int32_t kSecondElement = 9;   // record 2
constexpr double kFieldMultiplier = 2;

materialsedit::DevicesListItem Entry(const char* mark, int16_t first, int16_t second, double quantity, uint8_t status = 0) {
  materialsedit::DevicesListItem item{};
  std::snprintf(item.kindMark, sizeof item.kindMark, "%s", mark);
  std::snprintf(item.type, sizeof item.type, "T%i", first);
  item.number1 = first;
  item.number2 = second;
  item.quantity = quantity;
  item.status = status;
  return item;
}

cableentry::FieldMaterialEntry Material(uint8_t source, int32_t item, double quantity, uint8_t status = 0) {
  cableentry::FieldMaterialEntry e{};
  e.source = source;
  e.itemNumber = item;
  e.quantity = quantity;
  e.status = status;
  return e;
}

class SpecificationPlacesTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    SampleProjectPrepare(Linux("Mintaprojekt.All"), 1);
    host_ = std::make_unique<ApplDllVezMu>();
    keptHost_ = ModuleGlobalsRecord().host;
    ModuleGlobalsRecord().host = host_.get();
    ASSERT_EQ(SampleProjectOpenWritable(*ell_), 0);
    fs::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    fs::copy_file(MATERIALS_RC, drive_.Linux("TarvoWin32/Volmark/MaterialsRc.dll"));
    resources_ = LoadLibraryA("C:\\TarvoWin32\\Volmark\\MaterialsRc.dll");
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    ASSERT_EQ(materialsedit::MaterialsWorkDataOpen(), 0);
    ASSERT_EQ(cableentry::FieldMaterialListAlloc(), 0);
    materialsedit::MaterialsListUnit() = materialsedit::MaterialsListUnitState{};
    materialsedit::SpecificationListsRelease();
    WorkerKeepRunningSet(1);
    materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
    std::memset(list.fieldSelected, 0, sizeof list.fieldSelected);
    list.fieldSelected[0] = 1;
    list.fieldMultiplier[0] = static_cast<uint8_t>(kFieldMultiplier);
    list.CostEstimate = 0;
    list.processingBits = 0;
    list.deviceListUsed = list.otherListUsed = list.cableListUsed = 0;
    PlacesPrepare();
  }
  void TearDown() override {
    materialsedit::SpecificationListsRelease();
    materialsedit::MaterialPlans().plans.TerminalOut = 0;
    cableentry::FieldMaterialListFree();
    materialsedit::MaterialsWorkDataClose();
    ModuleGlobalsRecord().host = keptHost_;
    ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
    SampleProjectRelease();
    SegbaseTest::TearDown();
  }

  // Display order: record 1, then record 2; record 0 takes no part in the lists. Record
  // 1 holds a devices list (a device, an other material, an entry without its type, an
  // existing device), a terminal list and materials of its own; record 2 a devices list
  // and multiplier 3.
  static void PlacesPrepare() {
    PlaceStore& store = Places();
    const struct {
      int32_t order, listed, element;
    } places[] = {{3, 0, 4}, {1, 1, kFirstElement}, {2, 1, kSecondElement}};
    store.count = 3;
    store.records.assign(4, PlaceRecord{});
    for (int i = 0; i < 3; ++i) {
      PlaceRecord& r = store.records[static_cast<size_t>(i)];
      r.order = places[i].order;
      r.planned = places[i].listed;
      r.valueA = places[i].element;
      std::snprintf(r.name, sizeof r.name, "P%i", i + 1);
    }
    PlaceOrderIndexBuild();
    ASSERT_EQ(PlacesWrite(0), 0);
    materialsedit::ListStateReset();
    ListSave(1, 0, {Entry("K:   1", 11, 12, 1.5), Entry("!Egyéb.."_cp.c_str(), 0, 30, 2), Entry("K:   2", 0, 0, 1),
                    Entry("K:   3", 11, 14, 5, materialsedit::kItemExisting)});
    ListSave(1, 1, {Entry(":Sorkapocs..", 5, 6, 10)});
    ListSave(2, 0, {Entry("K:   1", 11, 13, 1)});
    cableentry::FieldMaterialList& materials = *cableentry::FieldMaterials().list;
    std::memset(&materials, 0, sizeof materials);
    std::memcpy(materials.version, "V10.0", 6);
    const cableentry::FieldMaterialEntry entries[] = {Material(cableentry::kMaterialGland, 40, 4), Material(cableentry::kMaterialLayoutCabinet, 50, 1),
                                          Material(cableentry::kMaterialHandOther, 41, 1, materialsedit::kItemExisting), Material(9, 42, 1)};
    materials.count = 4;
    std::copy(std::begin(entries), std::end(entries), materials.entries);
    cableentry::FieldMaterialListWrite(2);
    materialsedit::MaterialsListUnit().state.multiplier[2] = 3;
    ListStateSave();
    ASSERT_EQ(DataBaseUnitClose(FieldUnit().unit), 0);
    FieldUnit().fieldOpen = 0;
    materialsedit::MaterialsListUnit().currentPlaceIndex = 0;
  }
  static void ListSave(int32_t index, int kind, const std::vector<materialsedit::DevicesListItem>& items) {
    materialsedit::MaterialsListUnit().currentPlaceIndex = index;
    materialsedit::MaterialsWork().itemCount = 0;
    for (const materialsedit::DevicesListItem& item : items) ASSERT_GE(materialsedit::ListItemAppend(nullptr, item), 0);
    materialsedit::MaterialsWork().itemsModified = 1;
    materialsedit::PlaceDevicesListSave(kind);
  }
  static void StateChange(int32_t index, uint8_t selected, uint8_t multiplier) {
    ASSERT_EQ(CurrentFieldOpen(nullptr, 1), 0);
    PlacesRead(0, 0);
    ListStateLoad();
    materialsedit::MaterialsListUnit().state.selected[index] = selected;
    materialsedit::MaterialsListUnit().state.multiplier[index] = multiplier;
    ListStateSave();
    DataBaseUnitClose(FieldUnit().unit);
    FieldUnit().fieldOpen = 0;
  }

  using Use = std::tuple<int32_t, int32_t, int32_t, int32_t, double>;   // field, place, numbers, quantity
  static std::vector<Use> Devices() {
    std::vector<Use> out;
    for (const materialsedit::DeviceOccurrence& u : materialsedit::Specification().deviceUses) out.emplace_back(u.field, u.place, u.type, u.nominal, u.quantity);
    return out;
  }
  static std::vector<Use> Terminals() {
    std::vector<Use> out;
    for (const materialsedit::TerminalOccurrence& u : materialsedit::Specification().terminalUses) out.emplace_back(u.field, u.place, u.first, u.type, u.quantity);
    return out;
  }
  static std::vector<Use> Of(const std::vector<materialsedit::MaterialOccurrence>& uses) {
    std::vector<Use> out;
    for (const materialsedit::MaterialOccurrence& u : uses) out.emplace_back(u.field, u.place, u.element, 0, u.quantity);
    return out;
  }

  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
  std::unique_ptr<ApplDllVezMu> host_;
  ApplDllVezMu* keptHost_ = nullptr;
  HMODULE resources_ = nullptr;
};

TEST_F(SpecificationPlacesTest, EachSelectedPlaceGivesItsListsAndMaterialsWithTheFieldAndPlaceMultipliers) {
  materialsedit::PlaceOccurrencesCollect();
  EXPECT_EQ(Devices(), (std::vector<Use>{{0, kFirstElement, 11, 12, 3.0}, {0, kSecondElement, 11, 13, 6.0}}));
  EXPECT_EQ(Terminals(), (std::vector<Use>{{0, kFirstElement, 5, 6, 20.0}}));
  EXPECT_EQ(Of(materialsedit::Specification().materialUses), (std::vector<Use>{{0, kFirstElement, 30, 0, 4.0}, {0, kFirstElement, 40, 0, 8.0}}))
      << "the other material of the list, then the gland; the existing material and the unknown source are left out";
  EXPECT_EQ(Of(materialsedit::Specification().cabinetUses), (std::vector<Use>{{0, kFirstElement, 50, 0, 2.0}}));
  EXPECT_EQ(materialsedit::MaterialsListUnit().currentPlaceIndex, 0) << "the list editor keeps its own place";

  // A selected place whose multiplier byte is 0 counts once; a deselected place not at all.
  materialsedit::SpecificationListsRelease();
  StateChange(2, 1, 0);
  StateChange(1, 0, 1);
  materialsedit::PlaceOccurrencesCollect();
  EXPECT_EQ(Devices(), (std::vector<Use>{{0, kSecondElement, 11, 13, 2.0}}));
  EXPECT_TRUE(Terminals().empty());
}

// A field left open (as a plan page leaves its own) is closed before the walk opens it.
TEST_F(SpecificationPlacesTest, AFieldLeftOpenIsClosedBeforeTheWalkOpensItAgain) {
  ASSERT_EQ(CurrentFieldOpen(nullptr, 1), 0);
  ASSERT_EQ(FieldUnit().fieldOpen, 1);
  materialsedit::PlaceOccurrencesCollect();
  EXPECT_EQ(Devices().size(), 2u);
  EXPECT_EQ(FieldUnit().fieldOpen, 0);
}

// A selected field that has saved no place lists yet (no list unit) counts nothing and the
// walk goes on to the project's lists; a unit that is there but cannot be read leaves the
// field out with a finding in the error list.
TEST_F(SpecificationPlacesTest, AFieldWithoutAListUnitIsSkippedAndTheProjectListsAreStillCounted) {
  // The project's other materials list under the installation's data folder.
  ApplDllVezMu* installation = TitleBlockHost();
  const std::string keptRoot = installation->InstallationRoot;
  std::strcpy(installation->InstallationRoot, "C:\\");
  fs::create_directories(drive_.Linux("TarvoWin32/Data"));
  materialsedit::MaterialsWorkData& w = materialsedit::MaterialsWork();
  w.itemCount = 0;
  ASSERT_GE(materialsedit::ListItemAppend(nullptr, Entry("!Egyéb.."_cp.c_str(), 0, 31, 2)), 0);
  w.itemsModified = 1;
  materialsedit::WriteDevicesListFile("Egyeb", ".Mis");
  materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
  list.otherListUsed = 1;
  std::snprintf(list.otherListName, sizeof list.otherListName, "Egyeb");
  list.otherListMultiplier = 1;
  std::string unit;
  for (const auto& e : fs::recursive_directory_iterator(drive_.folder()))
    if (e.path().filename() == "Materials.Lis" && e.path().parent_path().filename() == "MEZO__1") unit = e.path();
  ASSERT_FALSE(unit.empty());
  const std::vector<Use> project{{materialsedit::kProjectWide, materialsedit::kProjectWide, 31, 0, 2.0}};

  fs::remove(unit);
  const int32_t errorsBefore = ErrorLog().errorCount;
  materialsedit::PlaceOccurrencesCollect();
  EXPECT_TRUE(Devices().empty());
  EXPECT_EQ(Of(materialsedit::Specification().materialUses), project);
  EXPECT_EQ(ErrorLog().errorCount, errorsBefore) << "a field without lists is no finding";

  materialsedit::SpecificationListsRelease();
  std::ofstream(unit, std::ios::binary) << "not a database unit";
  materialsedit::PlaceOccurrencesCollect();
  EXPECT_TRUE(Of(materialsedit::Specification().materialUses).empty());
  EXPECT_EQ(ErrorLog().errorCount, errorsBefore + 1) << "the field left out is a finding";
  std::strcpy(installation->InstallationRoot, keptRoot.c_str());
}

TEST_F(SpecificationPlacesTest, TheRussianEditionsTerminalSwitchLeavesThePlacesTerminalsOut) {
  const struct {
    int32_t bits, terminalOut;
    size_t terminals;
  } cases[] = {{0x10000, 1, 0}, {0x10000, 0, 1}, {0, 1, 1}};
  for (const auto& c : cases) {
    materialsedit::SpecificationListsRelease();
    host_->SystemOptionBits = c.bits;
    materialsedit::MaterialPlans().plans.TerminalOut = c.terminalOut;
    materialsedit::PlaceOccurrencesCollect();
    EXPECT_EQ(Terminals().size(), c.terminals) << c.bits << " " << c.terminalOut;
    EXPECT_EQ(Devices().size(), 2u);
  }
}

TEST_F(SpecificationPlacesTest, TheQuantityColumnsFollowTheGroupingAndTheCommonColumnsPlace) {
  materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
  list.deviceListUsed = 1;
  std::snprintf(list.commonText, sizeof list.commonText, "Közös");
  std::snprintf(list.listNameText, sizeof list.listNameText, "Lista");
  char fieldLine[64] = "";
  AppendFieldPrefix(fieldLine);
  const std::string field = fieldLine + std::string(FieldDesignation(1));
  char placeLine[64] = "";
  AppendPlacePrefix(placeLine);
  const std::string place = placeLine;
  using Column = std::tuple<std::string, std::string, int32_t, int32_t>;
  auto columns = [] {
    materialsedit::SpecificationListsRelease();
    materialsedit::SpecificationColumnsBuild();
    std::vector<Column> out;
    for (const materialsedit::SpecificationColumn& c : materialsedit::Specification().columns) out.emplace_back(c.caption1, c.caption2, c.field, c.place);
    return out;
  };
  list.CollectionMode = 2;
  list.textsSwitch = 0;
  EXPECT_EQ(columns(), (std::vector<Column>{{field, place + "P2", 0, kFirstElement},
                                            {field, place + "P3", 0, kSecondElement},
                                            {"Közös", "Lista", -1, -1}}));
  list.CollectionMode = 0;
  list.textsSwitch = 1;
  EXPECT_EQ(columns(), (std::vector<Column>{{"Közös", "Lista", -1, -1}, {field, "", 0, 0}}));

  // A field whose places are all deselected gets no column.
  StateChange(1, 0, 1);
  StateChange(2, 0, 1);
  EXPECT_EQ(columns(), (std::vector<Column>{{"Közös", "Lista", -1, -1}}));
}

TEST_F(SpecificationPlacesTest, ACaptionLongerThanItsColumnIsTurnedAndRaisesTheHeader) {
  DefaultDrawingSettings();   // the font slots the measure reads
  materialsedit::MaterialPlansRecord& p = materialsedit::MaterialPlans().plans;
  materialsedit::SpecificationCaptions& c = Captions();
  std::memset(&c, 0, sizeof c);
  std::snprintf(c.number, sizeof c.number, "Sz");
  std::snprintf(c.name, sizeof c.name, "%s", std::string(30, 'W').c_str());
  std::snprintf(c.total, sizeof c.total, "%s", std::string(30, 'W').c_str());
  p.SummaColumn = 0;   // not shown, so not measured
  materialsedit::SpecificationHeaderReset();
  EXPECT_EQ(materialsedit::HeaderMeasures().height, 2 * p.Line1Dist);
  materialsedit::SpecificationCaptionsFit();
  const materialsedit::SpecificationHeader& h = materialsedit::HeaderMeasures();
  EXPECT_EQ(h.turned[materialsedit::kNumberCaption], 0);
  EXPECT_EQ(h.turned[kNameCaption], 1);
  EXPECT_EQ(h.turned[materialsedit::kTotalCaption], 0);
  TextAttrib attrib = p.HeaderText;
  attrib.alignment = 4;
  const double length = TxtBefHosszUserKiszamol(&attrib, c.name, 30);
  ASSERT_GT(length, 2 * p.Line1Dist);
  EXPECT_EQ(h.height, std::trunc(length) + 1);
  p.SummaColumn = 1;
}

}  // namespace
