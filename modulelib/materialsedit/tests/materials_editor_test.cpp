// The materials list editor on a copy of the sample project, run through its real
// template from the module's resource library: the multipliers typed, the bulk field
// choice, the list chosen again or another one, and what the end writes; and the rows of
// the cable list view.
#include "materialsedit/materials_editor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "../../../host/tests/golden_png.h"
#include "../../../segbase/tests/segbase_fixture.h"
#include "dialog_answer.h"
#include "cablelists/cable_list.h"
#include "frame/ell.h"
#include "cableentry/field_material_list.h"
#include "frame/list_ctrl.h"
#include "list_row_drag.h"
#include "frame/module_shell.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/materials_list_unit.h"
#include "materials_sample_test.h"
#include "materialsedit/materials_work_data.h"
#include "sample_project_open.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "tip_probe.h"
#include "win32_automation.h"
#include "win32_gdi_capture.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

constexpr int kFieldMultiplier = 29503, kCableMultiplier = 29521, kDeviceMultiplier = 29527;
constexpr size_t kFieldSelectedAt = 44, kFieldMultiplierAt = 299, kAllFieldsAt = 40;
constexpr size_t kCableMultiplierAt = 1595, kDeviceMultiplierAt = 1617;

class MaterialsEditorTest : public MaterialsSampleTest {
 protected:
  void TearDown() override {
    for (const char* name : {"MaterilasDialogBox", "AnyagFileOpen"}) AutomationAnswerDialog(name, nullptr, nullptr);
    MaterialsSampleTest::TearDown();
  }

  // The list "Anyagok" stored with the changes `change` makes to its defaults.
  static void ListStored(const std::function<void(materialsedit::MaterialsListFile&)>& change) {
    ASSERT_EQ(materialsedit::MaterialsWorkDataOpen(), 0);
    change(materialsedit::MaterialsList().list);
    materialsedit::MaterialsList().modified = 1;
    materialsedit::WriteMaterialsListFile(materialsedit::MaterialsWork().listName);
    materialsedit::MaterialsWorkDataClose();
  }
  void EditorRun(Handler handler) {
    Handler run = std::move(handler);
    AutomationAnswerDialog("MaterilasDialogBox", RunHandler, &run);
    materialsedit::MaterialsListEditor(nullptr);
  }
  std::vector<uint8_t> ListFile() {
    std::ifstream file(drive_.Linux("TarvoWin32/Data/Anyagok.Lis"), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  static std::string Text(HWND dialog, int id) {
    char text[64] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
  }
};

TEST_F(MaterialsEditorTest, TypedMultipliersAreTakenWithinTheirBounds) {
  ListStored([](materialsedit::MaterialsListFile& l) {
    l.cableListMultiplier = 5;
    l.deviceListMultiplier = 4;
  });
  std::vector<int> seen;
  EditorRun([&](HWND dialog) {
    // The list without rows takes multiplier 1; the empty device list keeps its own.
    EXPECT_EQ(Text(dialog, kCableMultiplier), "  1");
    EXPECT_EQ(Text(dialog, kDeviceMultiplier), "  4");
    for (const char* typed : {"300", "0", "-5", "17"}) {
      AutomationSetText(dialog, kFieldMultiplier, typed);
      materialsedit::ReadFieldMultiplier(dialog);
      seen.push_back(materialsedit::MaterialsList().list.fieldMultiplier[0]);
    }
    // The none text and an unchanged value change nothing.
    AutomationSetText(dialog, kFieldMultiplier, "-Nincs!..");
    EXPECT_EQ(materialsedit::ReadFieldMultiplier(dialog), 1);
    AutomationSetText(dialog, kFieldMultiplier, " 17");
    EXPECT_EQ(materialsedit::ReadFieldMultiplier(dialog), 1);
    EXPECT_EQ(materialsedit::MaterialsList().list.fieldMultiplier[0], 17);
    // A list multiplier still out of range when the editor ends counts as 1.
    AutomationSetText(dialog, kDeviceMultiplier, "0");
    AutomationClick(dialog, IDOK);
  });
  EXPECT_EQ(seen, (std::vector<int>{255, 1, 1, 17}));
  const std::vector<uint8_t> list = ListFile();
  ASSERT_EQ(list.size(), sizeof(materialsedit::MaterialsListFile));
  EXPECT_EQ(list[kFieldMultiplierAt], 17);
  EXPECT_EQ(list[kCableMultiplierAt], 1);
  EXPECT_EQ(list[kDeviceMultiplierAt], 1);
}

// The four choose buttons show their tips from the module's texts.
TEST_F(MaterialsEditorTest, TheChooseButtonsShowTheirTips) {
  std::vector<int> silent;
  EditorRun([&](HWND dialog) {
    for (int id : {1616, 29518, 29524, 29542})
      if (!TipShows(dialog, id)) silent.push_back(id);
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_TRUE(silent.empty()) << silent.size() << " without a tip, the first " << (silent.empty() ? 0 : silent[0]);
}

TEST_F(MaterialsEditorTest, TheBulkChoicesTakeEveryExistingFieldAndItsPlaces) {
  struct Seen {
    std::vector<int> fields;
    int allFields = -1, placesSelected = 0, placesExisting = 0;
  };
  auto look = [] {
    Seen seen;
    const materialsedit::MaterialsListFile& l = materialsedit::MaterialsList().list;
    seen.allFields = l.allFields;
    for (int f = 1; f <= materialsedit::kMaterialsListFields; ++f)
      if (l.fieldSelected[f - 1]) seen.fields.push_back(f);
    // The current field comes back with its own places.
    EXPECT_EQ(FieldUnit().currentField, 1);
    for (int32_t i = 0; i < Places().count; ++i) {
      seen.placesSelected += materialsedit::MaterialsListUnit().state.selected[i] != 0;
      seen.placesExisting += Places().records[static_cast<size_t>(i)].order > 0;
    }
    return seen;
  };
  Seen cleared, all;
  EditorRun([&](HWND dialog) {
    AutomationClick(dialog, 29502);
    cleared = look();
    AutomationClick(dialog, 29501);
    all = look();
    AutomationClick(dialog, 29502);
    AutomationClick(dialog, 2064);
    AutomationClick(dialog, IDOK);
  });
  std::vector<int> existing;
  for (int f = 1; f <= materialsedit::kMaterialsListFields; ++f)
    if (ProjectFieldTitles().flag[f - 1] == 2) existing.push_back(f);
  ASSERT_FALSE(existing.empty());
  EXPECT_TRUE(cleared.fields.empty());
  EXPECT_EQ(cleared.placesSelected, 0);
  EXPECT_EQ(all.fields, existing);
  EXPECT_EQ(all.allFields, 1) << "no field group restricts the fields";
  ASSERT_GT(all.placesExisting, 0);
  EXPECT_EQ(all.placesSelected, all.placesExisting);
  // Inverted after clearing: every existing field again, without the all-fields flag.
  const std::vector<uint8_t> list = ListFile();
  ASSERT_EQ(list.size(), sizeof(materialsedit::MaterialsListFile));
  for (int f = 1; f <= materialsedit::kMaterialsListFields; ++f)
    EXPECT_EQ(list[kFieldSelectedAt + f - 1], ProjectFieldTitles().flag[f - 1] == 2 ? 1 : 0) << f;
  EXPECT_EQ(list[kAllFieldsAt], 0);
}

// The question about the changed list needs the shell's box, which this test has not:
// unanswered, it keeps the list as Cancel does.
TEST_F(MaterialsEditorTest, TheSameListIsReadAgainAndAChangedOneIsKeptUnlessLetGo) {
  std::string afterSame, afterOther, nameAfterOther;
  EditorRun([&](HWND dialog) {
    AutomationSetText(dialog, kFieldMultiplier, "7");
    Handler same = [](HWND files) { AutomationClick(files, IDOK); };
    AutomationAnswerDialog("AnyagFileOpen", RunHandler, &same);
    AutomationClick(dialog, 1616);
    afterSame = Text(dialog, kFieldMultiplier);
    AutomationSetText(dialog, kFieldMultiplier, "7");
    Handler other = [](HWND files) {
      AutomationSetText(files, 1846, "Masik");
      AutomationClick(files, IDOK);
    };
    AutomationAnswerDialog("AnyagFileOpen", RunHandler, &other);
    AutomationClick(dialog, 1616);
    afterOther = Text(dialog, kFieldMultiplier);
    nameAfterOther = Text(dialog, 1617);
    // Cancel closes the editor and keeps the change.
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_EQ(afterSame, "  1") << "the same list is read again, its unsaved change dropped";
  EXPECT_EQ(afterOther, "7");
  EXPECT_EQ(nameAfterOther, "Anyagok");
  const std::vector<uint8_t> list = ListFile();
  ASSERT_EQ(list.size(), sizeof(materialsedit::MaterialsListFile));
  EXPECT_EQ(list[kFieldMultiplierAt], 7);
  EXPECT_FALSE(fs::exists(drive_.Linux("TarvoWin32/Data/Masik.Lis")));
}

TEST(MaterialsListFileName, TheTypedNameLosesItsFolderAndExtension) {
  struct Case {
    const char* typed;
    const char* name;
  } const cases[] = {
      {"Anyagok", "Anyagok"},
      {"Anyagok.Lis", "Anyagok"},
      {"C:\\Masik\\Lista.Lis", "Lista"},
      {"..\\..\\Kifele", "Kifele"},
      {"EgyNagyonHosszuListaNev", "EgyNagyonHosszuL"},
  };
  for (const Case& c : cases) {
    char name[21];
    materialsedit::ListFileNameTake(c.typed, false, name, sizeof name);
    EXPECT_STREQ(name, c.name) << c.typed;
  }
}

// The editor switches fields as the user picks them; what it read of a field's place
// lists is let go when it ends, so that no list of another field is taken afterwards.
TEST_F(MaterialsEditorTest, TheEditorLetsGoOfThePlaceListsItRead) {
  ASSERT_EQ(cableentry::FieldMaterialListAlloc(), 0);
  int32_t loaded = 0;
  EditorRun([&](HWND dialog) {
    loaded = cableentry::FieldMaterials().loadedPlace;
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_GT(loaded, 0) << "the editor read the places' lists";
  EXPECT_EQ(cableentry::FieldMaterials().loadedPlace, 0);
  EXPECT_EQ(cableentry::FieldMaterials().list->count, 0);
  cableentry::FieldMaterialListFree();
}

// The cable list view's rows over a loaded list of one row of each kind.
class CableViewRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    materialsedit::MaterialsTextsLoad(materialsedit::MaterialsWork().texts);
    cablelists::CableListHeaderReset(false);
  }
  void TearDown() override { cablelists::CableListMemoryFree(); }
  static cablelists::CableListRecord& Row(uint8_t origin, const char* designation) {
    EXPECT_EQ(cablelists::CableListEnsureCapacity(), 0);
    cablelists::CableListRecord& r = *cablelists::CableListAppend();
    r.origin = origin;
    std::snprintf(r.fieldText, sizeof r.fieldText, "%s", designation);
    return r;
  }
};

TEST_F(CableViewRowsTest, EachRowKindHasItsColoursAndColumns) {
  cablelists::CableListRecord& cable = Row(0, "=H01");
  cable.serial = 12;
  std::snprintf(cable.designation, sizeof cable.designation, "NYY-J");
  std::snprintf(cable.endA.fieldText, sizeof cable.endA.fieldText, "=H01");
  std::snprintf(cable.endA.placeText, sizeof cable.endA.placeText, "+H01");
  std::snprintf(cable.endA.endText, sizeof cable.endA.endText, "-X1:3");
  std::snprintf(cable.endB.placeText, sizeof cable.endB.placeText, "+H02");
  std::snprintf(cable.endB.endText, sizeof cable.endB.endText, "-X2:4");
  cable.signCode = 3;
  cable.length = 12.5;
  std::snprintf(cable.unit, sizeof cable.unit, "m");
  cable.costCode = 1;
  cablelists::CableListRecord& other = Row(0, cablelists::OtherMaterialMarker());
  std::snprintf(other.type, sizeof other.type, "Kabelsaru");
  cablelists::CableListRecord& faulty = Row(2, cablelists::ErrorRowMarker());
  std::snprintf(faulty.endA.fieldText, sizeof faulty.endA.fieldText, "=T01");
  std::snprintf(faulty.endA.placeText, sizeof faulty.endA.placeText, "+T01");
  std::snprintf(faulty.endA.endText, sizeof faulty.endA.endText, "-Q1");
  cablelists::CableListRecord& measured = Row(1, "=E01");
  measured.lengthFlags = 1;
  measured.length = 1;
  measured.pathLength = 42.25;
  Row(3, cablelists::ErrorRowMarker());

  struct Case {
    int32_t row;
    COLORREF background, text;
  } const cases[] = {
      {0, RGB(214, 255, 214), RGB(0, 0, 0)},
      {1, RGB(214, 214, 255), RGB(0, 0, 0)},
      {2, RGB(255, 230, 216), RGB(255, 0, 0)},
      {3, GetSysColor(COLOR_WINDOW), RGB(0, 0, 0)},
      {4, GetSysColor(COLOR_WINDOW), RGB(255, 0, 0)},
      {LIST_MODULE_PLACEHOLDER_ROW, RGB(192, 192, 192), RGB(255, 0, 0)},
  };
  for (const Case& c : cases) {
    const materialsedit::CableRowLook look = materialsedit::CableRowColours(c.row, false, false, false);
    EXPECT_EQ(look.background, c.background) << c.row;
    EXPECT_EQ(look.text, c.text) << c.row;
  }
  EXPECT_EQ(materialsedit::CableRowColours(0, true, false, true).background, RGB(0, 0, 127));
  EXPECT_EQ(materialsedit::CableRowColours(0, true, false, false).background, RGB(0, 0, 196));
  EXPECT_EQ(materialsedit::CableRowColours(0, false, true, false).background, RGB(127, 127, 127));

  char cells[materialsedit::kCableViewColumns][96];
  bool shown = false;
  materialsedit::CableRowCells(0, cells, &shown);
  EXPECT_STREQ(cells[0], "1.");
  EXPECT_STREQ(cells[2], "12.");
  EXPECT_STREQ(cells[3], "NYY-J");
  EXPECT_STREQ(cells[1], "=H01");
  EXPECT_STREQ(cells[4], "-X1:3") << "a plain cable shows its ends' texts alone";
  EXPECT_STREQ(cells[5], "-X2:4");
  EXPECT_STREQ(cells[6], "C");
  EXPECT_STREQ(cells[11], materialsedit::MaterialsWork().texts.statusShort[1]);
  EXPECT_STREQ(cells[12], "     12.50 m");
  std::memset(cable.unit, 'm', sizeof cable.unit);
  materialsedit::CableRowCells(0, cells, &shown);
  EXPECT_STREQ(cells[12], "     12.50 mmmmmmmmmmm") << "a unit that fills its field ends there";
  EXPECT_FALSE(shown);
  materialsedit::CableRowCells(1, cells, &shown);
  EXPECT_STREQ(cells[2], "") << "an other item has no cable number";
  EXPECT_STREQ(cells[4], "Kabelsaru");
  materialsedit::CableRowCells(2, cells, &shown);
  EXPECT_STREQ(cells[4], "=T01-Q1") << "a faulty entry shows field and end";
  materialsedit::CableRowCells(3, cells, &shown);
  EXPECT_STREQ(cells[12], "     42.25 ");
  EXPECT_TRUE(shown) << "the measured quantity is shown, in green";
}

}  // namespace

// A mounting place's own materials, opened from the editor's place button on a place of
// the sample's first field: the list shown and edited through the dialog's controls,
// written on OK and kept as it was stored on Cancel.
class PlaceMaterialsTest : public MaterialsEditorTest {
 protected:
  void SetUp() override {
    MaterialsEditorTest::SetUp();
    ASSERT_EQ(cableentry::FieldMaterialListAlloc(), 0);
  }
  // The first existing place of the open field, with a cabinet and a material stored.
  void PlaceSeed() {
    for (int32_t i = 0; i < Places().count && place_ == 0; ++i)
      if (Places().records[static_cast<size_t>(i)].order > 0) place_ = i + 1;
    ASSERT_GT(place_, 0);
    cableentry::FieldMaterialList& list = *cableentry::FieldMaterials().list;
    std::memset(&list, 0, sizeof list);
    list.count = static_cast<uint16_t>(rows_);
    Entry(list.entries[0], 1, cableentry::kMaterialHandCabinet, 1.0, "SZ-800", "", "KS-1");
    Entry(list.entries[1], 5, cableentry::kMaterialHandOther, 3.0, "Csavarok", "CSAVAR-M6", "CS-6");
    Entry(list.entries[2], 5, cableentry::kMaterialHandOther, 2.0, "Csavarok", "ALATET-6", "AL-6");
    Entry(list.entries[3], 5, cableentry::kMaterialHandOther, 5.0, "Kabelsaruk", "SARU-2,5", "KS-25");
    WithField([&] { cableentry::FieldMaterialListWrite(place_); });
    seeded_ = Stored();
    cableentry::FieldMaterialListForget();
  }
  // The field's data file open for a step of the test, as the dialog opens it.
  static void WithField(const std::function<void()>& step) {
    ASSERT_EQ(CurrentFieldOpen(nullptr, 1), 0);
    step();
    DataBaseUnitClose(FieldUnit().unit);
    FieldUnit().fieldOpen = 0;
  }
  void TearDown() override {
    AutomationAnswerDialog("Tomszelence_V_Box", nullptr, nullptr);
    cableentry::FieldMaterialListFree();
    MaterialsEditorTest::TearDown();
  }
  static void Entry(cableentry::FieldMaterialEntry& e, uint8_t kind, uint8_t source, double quantity, const char* group,
                    const char* name, const char* number) {
    e = cableentry::FieldMaterialEntry{};
    e.kind = kind;
    e.source = source;
    e.quantity = quantity;
    std::snprintf(e.unit, sizeof e.unit, "db");
    std::snprintf(e.groupName, sizeof e.groupName, "%s", group);
    std::snprintf(e.materialName, sizeof e.materialName, "%s", name);
    std::snprintf(e.materialNumber, sizeof e.materialNumber, "%s", number);
    e.groupNumber = 1;
    e.itemNumber = 4;
  }
  // The place's dialog run from the editor's button 29565; `stored` is what the place's
  // list reads afterwards, while the editor still has the field open.
  void PlaceDialogRun(Handler handler) {
    Handler run = std::move(handler);
    EditorRun([&](HWND editor) {
      AutomationClick(editor, 29501);
      PlaceSeed();
      materialsedit::MaterialsListUnit().currentPlaceIndex = place_ - 1;
      if (staleCount_ >= 0) materialsedit::MaterialsListUnit().state.materialCount[place_ - 1] = staleCount_;
      AutomationAnswerDialog("Tomszelence_V_Box", RunHandler, &run);
      AutomationClick(editor, 29565);
      stored_ = Stored();
      AutomationClick(editor, IDCANCEL);
    });
  }
  static void RowSelect(HWND dialog, int row) {
    HWND list = GetDlgItem(dialog, 1828);
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  // The stored list as the place's next reader takes it.
  cableentry::FieldMaterialList Stored() {
    WithField([&] { cableentry::FieldMaterialListRead(place_); });
    return *cableentry::FieldMaterials().list;
  }
  static std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (int i = 0; i < cableentry::FieldMaterials().list->count; ++i)
      names.push_back(cableentry::FieldMaterials().list->entries[i].groupName[0] && cableentry::FieldMaterials().list->entries[i].kind == 1
                          ? cableentry::FieldMaterials().list->entries[i].groupName
                          : cableentry::FieldMaterials().list->entries[i].materialName);
    return names;
  }
  int32_t place_ = 0;
  int rows_ = 2;
  int32_t staleCount_ = -1;   // the place row's count before the button, -1 as the editor has it
  cableentry::FieldMaterialList seeded_{}, stored_{};
};

TEST_F(PlaceMaterialsTest, TheCountsAndTheRowsChangedAreWrittenOnOK) {
  struct Step {
    const char* typed;
    double stored;
    bool downEnabled;
  } const steps[] = {{"0", 1.0, false}, {"250000", 100000.0, true}, {"1,10", 1.1, false}, {"1.11", 1.11, true},
                     {"7", 7.0, true}};
  std::string title;
  int rows = -1;
  PlaceDialogRun([&](HWND dialog) {
    char text[128] = "";
    GetWindowTextA(dialog, text, sizeof text);
    title = text;
    rows = ListView_GetItemCount(GetDlgItem(dialog, 1828));
    RowSelect(dialog, 1);
    EXPECT_EQ(Text(dialog, 1308), "CSAVAR-M6");
    EXPECT_EQ(Text(dialog, 1843), "3.00 db");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 29552))) << "the cabinet's group is idle for a material row";
    for (const Step& s : steps) {
      AutomationSetText(dialog, 1843, s.typed);
      EXPECT_DOUBLE_EQ(cableentry::FieldMaterials().list->entries[1].quantity, s.stored) << s.typed;
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, 1845)) != FALSE, s.downEnabled) << s.typed;
    }
    AutomationClick(dialog, 1844);
    EXPECT_EQ(Text(dialog, 1843), "8.00 db");
    AutomationSelect(dialog, 29556, 2);
    // The cabinet, dragged out of the list, goes without a question; the material row
    // moves up and stays selected.
    RowSelect(dialog, 0);
    EXPECT_EQ(Text(dialog, 1690), "SZ-800");
    RowDragOut(dialog, 1828);
    EXPECT_EQ(ListView_GetItemCount(GetDlgItem(dialog, 1828)), 1);
    EXPECT_EQ(Text(dialog, 1308), "CSAVAR-M6");
    AutomationClick(dialog, IDOK);
  });
  EXPECT_EQ(rows, 2);
  EXPECT_NE(title.find(" anyagok kezel"), std::string::npos) << title;
  const cableentry::FieldMaterialList& stored = stored_;
  ASSERT_EQ(stored.count, 1);
  EXPECT_STREQ(stored.version, "V10.0");
  EXPECT_STREQ(stored.entries[0].materialName, "CSAVAR-M6");
  EXPECT_DOUBLE_EQ(stored.entries[0].quantity, 8.0);
  EXPECT_EQ(stored.entries[0].status, 2);
  EXPECT_EQ(stored.entries[0].source, cableentry::kMaterialHandOther);
}

// The place's row is brought up to the list as soon as it is read, so a count that was
// out of date is mended even when the dialog ends with Cancel.
TEST_F(PlaceMaterialsTest, CancelKeepsTheStoredListByteForByte) {
  staleCount_ = 7;
  int32_t shownWhileOpen = -1;
  PlaceDialogRun([&](HWND dialog) {
    shownWhileOpen = materialsedit::MaterialsListUnit().state.materialCount[place_ - 1];
    RowSelect(dialog, 0);
    AutomationSetText(dialog, 29552, "5");
    RowDragOut(dialog, 1828);
    EXPECT_EQ(cableentry::FieldMaterials().changed, 1);
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_EQ(seeded_.count, 2);
  EXPECT_EQ(std::memcmp(&seeded_, &stored_, sizeof seeded_), 0);
  EXPECT_EQ(shownWhileOpen, 2);
  EXPECT_EQ(materialsedit::MaterialsListUnit().state.materialCount[place_ - 1], 2);
}

// The place button opens a place marked for the list or active; one that is neither
// takes no part and is passed over without a word.
TEST_F(PlaceMaterialsTest, ThePlaceButtonOpensAListedOrActivePlaceOnly) {
  const struct Case {
    const char* why;
    uint8_t listed;
    bool active;
    bool opened;
  } cases[] = {{"active, not listed", 0, true, true}, {"listed, not active", 1, false, true},
               {"neither", 0, false, false}};
  for (const Case& c : cases) {
    int opened = 0;
    Handler count = [&](HWND dialog) {
      ++opened;
      AutomationClick(dialog, IDCANCEL);
    };
    AutomationLogClear();
    EditorRun([&](HWND editor) {
      AutomationClick(editor, 29501);
      PlaceSeed();
      const size_t index = static_cast<size_t>(place_ - 1);
      materialsedit::MaterialsListUnit().currentPlaceIndex = place_ - 1;
      const int32_t order = Places().records[index].order;
      Places().records[index].order = c.active ? order : 0;
      materialsedit::MaterialsListUnit().state.selected[index] = c.listed;
      AutomationAnswerDialog("Tomszelence_V_Box", RunHandler, &count);
      AutomationClick(editor, 29565);
      Places().records[index].order = order;
      AutomationClick(editor, IDCANCEL);
    });
    EXPECT_EQ(opened, c.opened ? 1 : 0) << c.why;
    EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), -1) << c.why;
    place_ = 0;
  }
}

// The dialog as the designer sees it: a cabinet and a material row, the material's
// details shown.
TEST_F(PlaceMaterialsTest, TheDialogLooksAsReviewed) {
  PlaceDialogRun([&](HWND dialog) {
    RowSelect(dialog, 1);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    const fs::path picture = fs::temp_directory_path() / ("place_materials_" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(GdiSaveWindowPng(dialog, picture.string().c_str()));
    ExpectGoldenPng(picture, "place_materials_box.png");
    fs::remove(picture);
    AutomationClick(dialog, IDCANCEL);
  });
}

// The sort dialog moves the page's selected entry to each row chosen in its list: OK keeps
// the order with the entry selected where it went, Cancel puts the order and the changed
// flag back.
TEST_F(PlaceMaterialsTest, TheSortDialogMovesTheSelectedEntryAndCancelPutsItBack) {
  rows_ = 4;
  const std::vector<std::string> moved{"SZ-800", "ALATET-6", "SARU-2,5", "CSAVAR-M6"};
  std::vector<std::string> afterOk, afterCancel;
  std::string shownAfterOk;
  int32_t changedBefore = -1, changedAfterCancel = -2;
  PlaceDialogRun([&](HWND dialog) {
    RowSelect(dialog, 1);
    Handler down = [](HWND sort) {
      // The arrow key moves the selection and the focus a row down, twice.
      RowSelect(sort, 2);
      RowSelect(sort, 3);
      AutomationClick(sort, IDCANCEL);
    };
    changedBefore = cableentry::FieldMaterials().changed;
    AutomationAnswerDialog("MaterialListaSortBox", RunHandler, &down);
    AutomationClick(dialog, 10215);
    afterCancel = Order();
    changedAfterCancel = cableentry::FieldMaterials().changed;
    Handler ok = [](HWND sort) {
      RowSelect(sort, 2);
      RowSelect(sort, 3);
      AutomationClick(sort, IDOK);
    };
    AutomationAnswerDialog("MaterialListaSortBox", RunHandler, &ok);
    AutomationClick(dialog, 10215);
    afterOk = Order();
    shownAfterOk = Text(dialog, 1308);
    EXPECT_EQ(ListView_GetNextItem(GetDlgItem(dialog, 1828), -1, LVNI_SELECTED), 3);
    AutomationClick(dialog, IDOK);
  });
  EXPECT_EQ(afterCancel, (std::vector<std::string>{"SZ-800", "CSAVAR-M6", "ALATET-6", "SARU-2,5"}));
  EXPECT_EQ(changedAfterCancel, changedBefore);
  EXPECT_EQ(afterOk, moved);
  EXPECT_EQ(shownAfterOk, "CSAVAR-M6");
  ASSERT_EQ(stored_.count, 4);
  EXPECT_STREQ(stored_.entries[3].materialName, "CSAVAR-M6");
}
