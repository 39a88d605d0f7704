// The field's materials list unit on a copy of the sample project, whose field 1 is
// given three places of its own: the place list state written and read back as its
// layout says (the current record, the "V8.40" one and the older 127-place one), the
// current place chosen in display order, a place's lists stored in its element, the old
// unit upgraded, the field material counts taken when the places are prepared, and a
// list run reading each selected place's own lists with its multiplier.
#include "materialsedit/materials_list_unit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "materialsedit/devices_list_edit.h"
#include "materialsedit/devices_lists.h"
#include "frame/ell.h"
#include "cableentry/field_material_list.h"
#include "materialsedit/materials_list_file.h"
#include "materials_sample_test.h"
#include "materialsedit/materials_work_data.h"
#include "../editor/devices_list_dialogs.h"
#include "frame/module_shell.h"
#include "materialsedit/pages/list_grouping.h"
#include "list_row_drag.h"
#include "../material_collections.h"
#include "win32_automation.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "sample_project_open.h"
#include "stores/places.h"
#include "stores/project_data.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

constexpr int kUnit = materialsedit::kMaterialsListUnit;

// A place of the test: its position in display order, whether it takes part in the
// lists and the element of its lists.
class MaterialsListUnitTest : public MaterialsSampleTest {
 protected:
  void SetUp() override {
    MaterialsSampleTest::SetUp();
    ASSERT_NE(FieldUnit().fieldWritable, 0);
    ASSERT_EQ(materialsedit::MaterialsWorkDataOpen(), 0);
    // Display order: the second place, the first (which takes no part), the third.
    PlacesSet({{2, 0, 4}, {1, 1, 7}, {3, 1, 9}});
  }
  void TearDown() override {
    DataBaseUnitClose(kUnit);
    materialsedit::MaterialsWorkDataClose();
    cableentry::FieldMaterialListFree();
    AutomationAnswerDialog("SorkapocsListaBox", nullptr, nullptr);
    AutomationAnswerDialog("KeszulekListaBox", nullptr, nullptr);
    MaterialsSampleTest::TearDown();
  }

  static std::string UnitPath() {
    char path[kFieldPathSize];
    FieldFilePathMake("Materials", ".Lis", path);
    return path;
  }
  std::string UnitFile() { return drive_.folder() + "/" + LinuxOf(UnitPath()); }
  static std::string LinuxOf(std::string windows) {
    std::replace(windows.begin(), windows.end(), '\\', '/');
    return windows.substr(3);
  }
  // A state record of the stored layout put into the unit as segment 1 of (0, 1).
  static void StateStore(const std::vector<uint8_t>& record) {
    ASSERT_EQ(materialsedit::OpenMaterialsListUnit(1), 0);
    ASSERT_EQ(DataBaseSetSegmens(kUnit, 0, 1, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(kUnit, 0, 1, 1, record.data(), static_cast<int>(record.size())), 0);
    ASSERT_EQ(DataBaseUnitClose(kUnit), 0);
  }
  static std::vector<uint8_t> Segment(int level, int element, int segment) {
    std::vector<uint8_t> bytes(100000);
    int read = 0;
    EXPECT_EQ(DataBaseUnitOpen(kUnit, UnitPath().c_str(), 0), 0);
    EXPECT_EQ(DataBaseSegmensRead(kUnit, level, element, segment, bytes.data(), static_cast<int>(bytes.size()), &read),
              0);
    DataBaseUnitClose(kUnit);
    bytes.resize(static_cast<size_t>(read));
    return bytes;
  }
  static std::string UnitName() {
    char name[64] = {};
    EXPECT_EQ(DataBaseUnitOpen(kUnit, UnitPath().c_str(), 0), 0);
    DataBaseNameRead(kUnit, 0, 1, name, 42);
    DataBaseUnitClose(kUnit);
    return name;
  }
  static const materialsedit::PlaceListState& State() { return materialsedit::MaterialsListUnit().state; }
};

// The dialog's rows as it opened, then one dragged out and OK.
int OneRowTaken(HWND dialog, const char*, void* rows) {
  *static_cast<int*>(rows) = static_cast<int>(SendDlgItemMessageA(dialog, 1651, LVM_GETITEMCOUNT, 0, 0));
  RowDragOut(dialog);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(MaterialsListUnitTest, AFieldWithoutItsUnitStartsClearedAndOnlyAWritableFieldCreatesIt) {
  materialsedit::ListStateLoad();
  EXPECT_EQ(std::vector<uint8_t>(State().selected, State().selected + 3), (std::vector<uint8_t>{0, 0, 0}));
  EXPECT_EQ(State().currentPlace, 2) << "the first place of the display order taking part in the lists";
  EXPECT_EQ(materialsedit::MaterialsListUnit().currentPlaceIndex, 1);

  FieldUnit().fieldWritable = 0;
  materialsedit::ListStateSave();
  EXPECT_FALSE(fs::exists(UnitFile()));
  FieldUnit().fieldWritable = 1;
  materialsedit::ListStateSave();
  ASSERT_TRUE(fs::exists(UnitFile()));
  EXPECT_EQ(UnitName(), materialsedit::kMaterialsUnitText);
  const std::vector<uint8_t> record = Segment(0, 1, 1);
  ASSERT_EQ(record.size(), 4730u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data()), 6), std::string("V10.0", 6));
  EXPECT_EQ(I16(record, 4600), 2);
}

// The current record, the "V8.40" one and the older one of 127 places, each as the
// stored layout places its fields.
TEST_F(MaterialsListUnitTest, AStoredStateIsTakenAsItsVersionSays) {
  struct Case {
    const char* name;
    std::vector<uint8_t> record;
    std::vector<uint8_t> selected, multiplier;
    int32_t devices2, terminals2;
    int16_t current;
  };
  std::vector<uint8_t> v840(4730, 0), all(4730, 0), old(1408, 0), stays(4730, 0);
  std::memcpy(v840.data(), "V8.40", 6);
  v840[10 + 0] = 1;      // a place taking no part is never selected
  v840[10 + 1] = 1;      // selected with multiplier 0: 1
  v840[265 + 2] = 6;     // not selected: its multiplier stays
  PutI32(v840, 520 + 4 * 2, 5);
  PutI32(v840, 1540 + 4 * 2, 3);
  PutI16(v840, 4600, 3); // no longer selected: the first selected place in display order
  std::memcpy(all.data(), "V10.0", 6);
  PutI32(all, 6, 1);
  PutI16(all, 4600, 3);
  // No version text: the old layout.
  PutI32(old, 6, 0);
  old[10 + 2] = 1;
  old[137 + 2] = 4;
  PutI32(old, 264 + 4 * 2, 7);
  PutI32(old, 772 + 4 * 2, 8);
  std::memcpy(stays.data(), "V10.0", 6);
  PutI16(stays, 4600, 3);  // not selected, and no place is: it stays
  // A damaged unit's place beyond the 255 of the state: the first place in display order.
  std::vector<uint8_t> beyond = stays;
  PutI16(beyond, 4600, 30000);
  const Case cases[] = {
      {"V8.40", v840, {0, 1, 0}, {0, 1, 6}, 5, 3, 2},
      {"all places", all, {0, 1, 1}, {0, 1, 1}, 0, 0, 3},
      {"old layout", old, {0, 0, 1}, {0, 0, 4}, 7, 8, 3},
      {"none selected", stays, {0, 0, 0}, {0, 0, 0}, 0, 0, 3},
      {"beyond the places", beyond, {0, 0, 0}, {0, 0, 0}, 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StateStore(c.record);
    materialsedit::ListStateLoad();
    EXPECT_EQ(std::vector<uint8_t>(State().selected, State().selected + 3), c.selected);
    EXPECT_EQ(std::vector<uint8_t>(State().multiplier, State().multiplier + 3), c.multiplier);
    EXPECT_EQ(State().deviceCount[2], c.devices2);
    EXPECT_EQ(State().terminalCount[2], c.terminals2);
    EXPECT_EQ(State().currentPlace, c.current);
    EXPECT_EQ(materialsedit::MaterialsListUnit().currentPlaceIndex, c.current - 1);
    EXPECT_EQ(materialsedit::MaterialsListUnit().unitOpened, 0) << "the load closes the unit it opened";
  }
  // The old record's fields behind its version text: nothing of them is left.
  EXPECT_EQ(std::string(State().version), "V10.0");
  EXPECT_EQ(State().materialCount[2], 0);
  // A V8.40 record keeps its version until it is saved.
  StateStore(v840);
  materialsedit::ListStateLoad();
  EXPECT_EQ(std::string(State().version), "V8.40");
  materialsedit::ListStateSave();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Segment(0, 1, 1).data())), "V10.0");
}

TEST_F(MaterialsListUnitTest, APlacesListIsStoredInItsElementAndCountedInTheState) {
  materialsedit::MaterialsListUnit().currentPlaceIndex = 1;
  materialsedit::MaterialsList().list.fieldSelected[0] = 1;
  materialsedit::ListStateReset();
  materialsedit::MaterialsWork().itemCount = 0;
  ASSERT_GE(materialsedit::ListItemAppend(nullptr, materialsedit::NewTerminalItem("WDU 2.5", "1020000000", 5, 7)), 0);
  ASSERT_GE(materialsedit::ListItemAppend(nullptr, materialsedit::NewOtherItem("Tömszelence", "M20", 3, 44, "db")), 0);
  const std::string items(reinterpret_cast<const char*>(materialsedit::MaterialsWork().items), 2 * sizeof(materialsedit::DevicesListItem));
  materialsedit::PlaceDevicesListSave(1);
  const std::vector<uint8_t> header = Segment(1, 7, 3);
  ASSERT_EQ(header.size(), 175u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(header.data()), 43), std::string(materialsedit::kDevicesListText, 43));
  EXPECT_EQ(I32(header, 43), 2);
  EXPECT_EQ(std::vector<uint8_t>(header.begin() + 47, header.end()), std::vector<uint8_t>(128, 0));
  const std::vector<uint8_t> entries = Segment(1, 7, 4);
  EXPECT_EQ(std::string(entries.begin(), entries.end()), items);
  EXPECT_EQ(State().terminalCount[1], 2);
  EXPECT_EQ(materialsedit::MaterialsListUnit().stateChanged, 1);
  EXPECT_EQ(materialsedit::MaterialsList().list.fieldItemCount[0], 2) << "the field's item count follows";
  EXPECT_EQ(materialsedit::MaterialsWork().itemsModified, 0);

  materialsedit::PlaceDevicesListLoad(0);
  EXPECT_EQ(materialsedit::MaterialsWork().itemCount, 0) << "the place has no devices list";
  materialsedit::PlaceDevicesListLoad(1);
  ASSERT_EQ(materialsedit::MaterialsWork().itemCount, 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(materialsedit::MaterialsWork().items), items.size()), items);

  // Emptied without a change mark, the list is written while the state still counts it.
  materialsedit::MaterialsWork().itemCount = 0;
  materialsedit::PlaceDevicesListSave(1);
  EXPECT_EQ(I32(Segment(1, 7, 3), 43), 0);
  EXPECT_EQ(State().terminalCount[1], 0);
  // Now nothing keeps it: an unchanged empty list is not written.
  materialsedit::MaterialsListUnit().currentPlaceIndex = 2;
  materialsedit::PlaceDevicesListSave(0);
  EXPECT_TRUE(Segment(1, 9, 1).empty());

  // A place without a lists element has empty lists and saves nothing.
  PlacesSet({{1, 1, 0}});
  materialsedit::MaterialsListUnit().currentPlaceIndex = 0;
  ASSERT_GE(materialsedit::ListItemAppend(nullptr, materialsedit::NewTerminalItem("WDU 4", "1020100000", 5, 8)), 0);
  materialsedit::PlaceDevicesListSave(1);
  EXPECT_EQ(State().terminalCount[0], 0);
  materialsedit::PlaceDevicesListLoad(1);
  EXPECT_EQ(materialsedit::MaterialsWork().itemCount, 0);
}

// Places 2 and 3 hold devices lists of their own; place 2 counts three times. A run over
// the field collects each place's own list, and leaves out a place the selection leaves
// out; the list editor's current place stays its own.
TEST_F(MaterialsListUnitTest, ARunCollectsEachSelectedPlacesOwnListWithItsMultiplier) {
  ell_->KeepRunning = 1;
  ASSERT_EQ(PlacesWrite(0), 0);
  materialsedit::MaterialsList().list.fieldSelected[0] = 1;
  materialsedit::MaterialsList().list.fieldMultiplier[0] = 1;
  materialsedit::ListStateReset();
  const struct {
    int32_t index, element;
    double quantity;
  } lists[] = {{1, 12, 1}, {2, 13, 2}};
  for (const auto& l : lists) {
    materialsedit::MaterialsListUnit().currentPlaceIndex = l.index;
    materialsedit::MaterialsWork().itemCount = 0;
    materialsedit::DevicesListItem item = materialsedit::NewDeviceItem(1, "MY4", "", "", "", 11, l.element);
    item.quantity = l.quantity;
    ASSERT_GE(materialsedit::ListItemAppend(nullptr, item), 0);
    materialsedit::MaterialsWork().itemsModified = 1;
    materialsedit::PlaceDevicesListSave(0);
  }
  materialsedit::MaterialsListUnit().state.multiplier[1] = 3;
  materialsedit::ListStateSave();
  ASSERT_EQ(DataBaseUnitClose(FieldUnit().unit), 0);
  FieldUnit().fieldOpen = 0;
  materialsedit::MaterialsListUnit().currentPlaceIndex = 0;
  auto counted = [] {
    std::vector<std::pair<int32_t, double>> out;
    for (const materialsedit::DeviceEntry& e : materialsedit::Collections().devices) out.emplace_back(e.element, e.counted);
    std::sort(out.begin(), out.end());
    return out;
  };
  materialsedit::CollectionsClear();
  ASSERT_EQ(materialsedit::FacilityPlaceDevicesFieldCollect(0), 0);
  EXPECT_EQ(counted(), (std::vector<std::pair<int32_t, double>>{{12, 3.0}, {13, 2.0}}));
  EXPECT_EQ(materialsedit::MaterialsListUnit().currentPlaceIndex, 0);

  ASSERT_EQ(CurrentFieldOpen(nullptr, 1), 0);
  PlacesRead(0, 0);
  materialsedit::ListStateLoad();
  materialsedit::MaterialsListUnit().state.selected[2] = 0;
  materialsedit::ListStateSave();
  DataBaseUnitClose(FieldUnit().unit);
  FieldUnit().fieldOpen = 0;
  materialsedit::CollectionsClear();
  ASSERT_EQ(materialsedit::FacilityPlaceDevicesFieldCollect(0), 0);
  EXPECT_EQ(counted(), (std::vector<std::pair<int32_t, double>>{{12, 3.0}}));
  materialsedit::CollectionsClear();
}

TEST_F(MaterialsListUnitTest, AnOldUnitIsUpgradedOnlyInAWritableField) {
  const int16_t levels[5] = {1, 127, 0, 0, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(kUnit, UnitPath().c_str(), levels), 0);
  ASSERT_EQ(DataBaseNameWrite(kUnit, 0, 1, materialsedit::kMaterialsUnitOldText), 0);
  ASSERT_EQ(DataBaseSetSegmens(kUnit, 1, 7, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(kUnit, 1, 7, 1, "megmarad", 9), 0);
  ASSERT_EQ(DataBaseUnitClose(kUnit), 0);

  FieldUnit().fieldWritable = 0;
  ASSERT_EQ(materialsedit::OpenMaterialsListUnit(0), 0);
  EXPECT_EQ(materialsedit::MaterialsListUnit().unitOpened, 1);
  DataBaseUnitClose(kUnit);
  EXPECT_EQ(UnitName(), materialsedit::kMaterialsUnitOldText) << "a field that may not be written keeps its unit";

  FieldUnit().fieldWritable = 1;
  ASSERT_EQ(materialsedit::OpenMaterialsListUnit(0), 0);
  int slots = 0;
  EXPECT_EQ(GetHiearcElems(kUnit, 1, &slots), 0);
  EXPECT_EQ(slots, 255);
  DataBaseUnitClose(kUnit);
  EXPECT_EQ(UnitName(), materialsedit::kMaterialsUnitText);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Segment(1, 7, 1).data())), "megmarad");
  EXPECT_FALSE(fs::exists(drive_.folder() + "/" + LinuxOf(UnitPath()).replace(LinuxOf(UnitPath()).size() - 4, 4, ".Tmp")));

  // A unit of another kind is refused.
  ASSERT_EQ(DataBaseUnitOpen(kUnit, UnitPath().c_str(), 1), 0);
  ASSERT_EQ(DataBaseNameWrite(kUnit, 0, 1, "Valami mas"), 0);
  DataBaseUnitClose(kUnit);
  EXPECT_EQ(materialsedit::OpenMaterialsListUnit(0), 1);
  EXPECT_EQ(materialsedit::MaterialsListUnit().unitOpened, 0);
}

TEST_F(MaterialsListUnitTest, PreparingTheFieldsPlacesTakesTheirFieldMaterialCounts) {
  ASSERT_EQ(cableentry::FieldMaterialListAlloc(), 0);
  ASSERT_EQ(PlacesWrite(0), 0);
  // Two materials of the second place, stored as the cabinet layout stores them.
  cableentry::FieldMaterialList& list = *cableentry::FieldMaterials().list;
  list.count = 2;
  list.entries[0].kind = 1;
  list.entries[1].kind = 5;
  cableentry::FieldMaterialListWrite(2);
  StateStore([] {
    std::vector<uint8_t> r(4730, 0);
    std::memcpy(r.data(), "V10.0", 6);
    r[10 + 1] = 1;
    return r;
  }());

  materialsedit::FieldPlacesOpenForLists(nullptr);
  EXPECT_EQ(materialsedit::MaterialsListUnit().placeCount, 3);
  EXPECT_EQ(materialsedit::MaterialsListUnit().titleBlockPlace, -1);
  EXPECT_EQ(State().materialCount[1], 2);
  EXPECT_EQ(State().materialCount[2], 0);
  EXPECT_EQ(materialsedit::MaterialsListUnit().stateChanged, 1);
  EXPECT_EQ(FieldUnit().fieldOpen, 1) << "the module's open field stays open";

  materialsedit::ListStateSaveIfChanged();
  EXPECT_EQ(materialsedit::MaterialsListUnit().stateChanged, 0);
  EXPECT_EQ(materialsedit::MaterialsList().list.fieldItemCount[0], 2);
  EXPECT_EQ(I32(Segment(0, 1, 1), 2560 + 4 * 1), 2);
}

TEST_F(MaterialsListUnitTest, TheListDialogsOpenOnTheStoredListsAndWriteThemBackOnOK) {
  ASSERT_EQ(PlacesWrite(0), 0);
  int rows = -1;
  AutomationAnswerDialog("SorkapocsListaBox", OneRowTaken, &rows);
  EXPECT_EQ(materialsedit::EditPlaceTerminalsList(nullptr, "P2"), 0) << "the places are not prepared yet";
  EXPECT_EQ(rows, -1);

  // Two terminals stored for the second place, the first of the display order.
  materialsedit::MaterialsListUnit().currentPlaceIndex = 1;
  materialsedit::MaterialsWork().itemCount = 0;
  ASSERT_GE(materialsedit::ListItemAppend(nullptr, materialsedit::NewTerminalItem("WDU 2.5", "1020000000", 5, 7)), 0);
  ASSERT_GE(materialsedit::ListItemAppend(nullptr, materialsedit::NewTerminalItem("WDU 4", "1020100000", 5, 8)), 0);
  materialsedit::PlaceDevicesListSave(1);
  StateStore([] {
    std::vector<uint8_t> r(4730, 0);
    std::memcpy(r.data(), "V10.0", 6);
    r[10 + 1] = 1;
    PutI32(r, 1540 + 4 * 1, 2);
    PutI16(r, 4600, 2);
    return r;
  }());
  materialsedit::FieldPlacesOpenForLists(nullptr);
  ASSERT_EQ(materialsedit::MaterialsListUnit().currentPlaceIndex, 1);
  EXPECT_EQ(materialsedit::EditPlaceTerminalsList(nullptr, "P2"), 1);
  EXPECT_EQ(rows, 2) << "the dialog opened on the place's stored list";
  EXPECT_EQ(I32(Segment(1, 7, 3), 43), 1);
  const std::vector<uint8_t> kept = Segment(1, 7, 4);
  ASSERT_EQ(kept.size(), sizeof(materialsedit::DevicesListItem));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(kept.data()) + 52), "WDU 4");
  EXPECT_EQ(State().terminalCount[1], 1);

  // The facility's device list under the name the list record gives it.
  const std::string golden = std::string(MATERIALS_LIST_FIXTURES) + "/Keszulekek.Kes";
  fs::copy_file(golden, drive_.Linux("TarvoWin32/Data/Keszulekek.Kes"));
  ASSERT_STREQ(materialsedit::MaterialsList().list.deviceListName, "Keszulekek");
  rows = -1;
  AutomationAnswerDialog("KeszulekListaBox", OneRowTaken, &rows);
  EXPECT_EQ(materialsedit::EditFacilityDevicesList(nullptr), 1);
  EXPECT_EQ(rows, 3);
  std::ifstream written(drive_.Linux("TarvoWin32/Data/Keszulekek.Kes"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 175u + 2 * 176u);
  EXPECT_EQ(I32(std::vector<uint8_t>(bytes.begin(), bytes.end()), 43), 2);
  EXPECT_EQ(std::string(bytes.data() + 175 + 52), "WDU 2.5") << "the first item went, the others moved up";
}

}  // namespace
