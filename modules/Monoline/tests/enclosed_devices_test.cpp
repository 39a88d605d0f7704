// The enclosed devices of a BELIX page, through the command, its rubber band and its
// dialogs on a generated page of two fields: Q1 and Q2 framed into a new enclosed device
// with the record and the members' records read back, Cancel and Escape leaving page
// and records as they were, the modify that shrinks the frame and loses a member, the
// removal that leaves a plain frame, the member list's type choices, and the BELIX
// device list's member list of an enclosed device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "cp1250.h"
#include "db_elem_group.h"
#include "devices/device_list.h"
#include "drawing_settings_record.h"
#include "error_log_file.h"
#include "device_kinds.h"
#include "devices/enclosed_command.h"
#include "devices/enclosed_dialogs.h"
#include "enclosed/enclosed_frame.h"
#include "enclosed/enclosed_members.h"
#include "checks/device_field_locate.h"
#include "identify.h"
#include "plans/device_signs.h"
#include "stores/letter_lists.h"
#include "elements/iec_layers.h"
#include "monoline_field_test.h"
#include "frame/monoline_frame.h"
#include "point_input_answer.h"
#include "record_api.h"
#include "base/single_line_pick.h"
#include "singleline/single_line_symbols.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "stores/field_database.h"
#include "plans/device_placement.h"
#include "symbols/symbol_place.h"
#include "command_sequencer.h"
#include "utilitymode/utility_mode.h"
#include "base/variants.h"
#include "win32_automation.h"
#include "win32_user_commctrl.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kOutlineLayer = 5, kIdentifierLayer = 6;

void Line(std::initializer_list<double> points, int32_t colour, int32_t layer) {
  const LineAttrib attrib{0, colour, 0};
  std::vector<double> p(points);
  SetActiveWriteLayer(layer);
  SetLine(&attrib, static_cast<int32_t>(p.size() / 2), p.data());
  record_write(REC_POLYLINE);
}

void Text(const char* text, double x, double y, int32_t layer) {
  TextAttrib attrib{};
  attrib.color = 1;
  attrib.height = 2.5;
  attrib.width = 1.5;
  const double at[2] = {x, y};
  SetActiveWriteLayer(layer);
  SetText(&attrib, static_cast<int32_t>(std::strlen(text)), at, text);
  record_write(REC_TEXT);
}

struct Placed {
  int32_t device = 0;
  bool enclosed = false;
  double corners[8] = {};
  int32_t type = 0;
};

// Every device group of the page, as the drawing holds it.
std::vector<Placed> PageGroups() {
  std::vector<Placed> groups;
  DrawingDataAdress(1);
  singleline::SingleLineGroupStartsWalk([&](int32_t address, int32_t type) {
    if (DbElemReadAt(address) != 1) return;
    Placed p;
    p.type = type;
    DbElemCornersGet(p.corners);
    EnclosedFrameItem item{};
    if (JellOlvAdat_Nev(kEnclosedFrameItemName, reinterpret_cast<uint8_t*>(&item), sizeof item) ==
        static_cast<int32_t>(sizeof item)) {
      p.enclosed = item.enclosedMarker == 1;
      p.device = item.apparatus;
    } else {
      SingleLinePlacementData placing{};
      JellOlvAdat_Nev(kSingleLinePlacementName, reinterpret_cast<uint8_t*>(&placing), sizeof placing);
      p.device = placing.device;
    }
    groups.push_back(p);
  });
  return groups;
}

int32_t GroupAddressOf(int32_t device) {
  int32_t at = 0;
  DrawingDataAdress(1);
  singleline::SingleLineGroupStartsWalk([&](int32_t address, int32_t type) {
    if (at || type != kBoundSingleLineGroup || DbElemReadAt(address) != 1) return;
    EnclosedFrameItem item{};
    if (JellOlvAdat_Nev(kEnclosedFrameItemName, reinterpret_cast<uint8_t*>(&item), sizeof item) ==
            static_cast<int32_t>(sizeof item) &&
        item.apparatus == device)
      at = address;
  });
  return at;
}

ApparatusRecord RecordOf(int32_t device) {
  ApparatusRecord r{};
  if (ApparatusRecordRead(1, device, 0, 0) >= 0) r = Apparatus().record;
  return r;
}

int NameAndOk(HWND dialog, const char*, void*) {
  AutomationSetText(dialog, kEnclosedNameCombo, "Cella 1");
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int CancelDialog(HWND dialog, const char*, void*) {
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

class EnclosedDeviceTest : public MonolineFieldTest {
 protected:
  void SetUp() override {
    MonolineFieldTest::SetUp();
    ASSERT_EQ(DataBaseSetSegmens(1, 0, 2, 2), 0);
    AutomationReset();
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    SingleLineModuleState& m = SingleLineModule();
    m.utilityMode = utilitymode::kUtilityModeBelix;
    std::snprintf(m.iecLayerNames[0], 32, "%s", "Mező határvonalak..."_cp.c_str());
    std::snprintf(m.iecLayerNames[1], 32, "%s", "Mező azonosítók..."_cp.c_str());
    LayerTable& layers = host_->DrawingSettingsRecord->Layers;
    std::snprintf(layers.Names[kOutlineLayer - 1], 32, "%s", m.iecLayerNames[0]);
    std::snprintf(layers.Names[kIdentifierLayer - 1], 32, "%s", m.iecLayerNames[1]);
    layers.States[kOutlineLayer - 1] = layers.States[kIdentifierLayer - 1] = 1;
    ProjectState().projectOpen = 1;
    ProjectFieldTitles().flag[0] = 2;
    std::strcpy(ProjectFieldNames().designation[0], "F1");
    ProjectFieldTitles().flag[1] = 2;
    std::strcpy(ProjectFieldNames().designation[1], "F2");
    Places() = PlaceStore{};
    Places().records.assign(1, PlaceRecord{});
    DeviceField() = DeviceFieldState{};
    EnclosedMemberListClear();
    EnclosedEdit() = EnclosedEditState{};
    // F1 from x 0 to 100, F2 from 100 to 200, both from y 0 to 60.
    Line({0, 0, 200, 0, 200, 60, 0, 60, 0, 0}, 1, kOutlineLayer);
    Line({100, 0, 100, 60}, 1, kOutlineLayer);
    Text("=F1", 10, 55, kIdentifierLayer);
    Text("=F2", 110, 55, kIdentifierLayer);
    SetActiveWriteLayer(1);
    Device(1, "Q1", 20, 30, "", 0);
    Device(2, "Q2", 40, 30, "Megszakító", 3);
    Device(3, "Q3", 80, 30, "", 0);
  }
  void TearDown() override {
    ProcessClear();
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    SingleLineModule().utilityMode = 0;
    ProjectState().projectOpen = 0;
    ProjectFieldTitles().flag[0] = ProjectFieldTitles().flag[1] = 0;
    MonolineFieldTest::TearDown();
  }
  // A device with its record and its 10 x 10 symbol group centred at x, y.
  void Device(int32_t number, const char* name, double x, double y, const char* type, int16_t typeNumber) {
    ApparatusRecord& r = Apparatus().record;
    std::memset(&r, 0, sizeof r);
    std::snprintf(r.designation, sizeof r.designation, "%s", name);
    std::snprintf(r.letterCode, sizeof r.letterCode, "Q");
    std::snprintf(r.typeText, sizeof r.typeText, "%s", cp1250::FromUtf8(type).c_str());
    r.typeNumber = typeNumber;
    r.singleLineX = x;
    r.singleLineY = y;
    r.singleLinePage = 1;
    r.singleLinePageKind = 6;
    ASSERT_EQ(ApparatusRecordWrite(1, number, 1, 0, 0), 0);
    DrawingDataAdress(0);
    grafik_layers_clear();
    const LineAttrib line{0, 2, 0};
    const double points[4] = {-5, 0, 5, 0};
    SetLine(&line, 2, points);
    record_write(REC_POLYLINE);
    DbElemHeaderReset();
    const double frame[4] = {-5, -5, 5, 5};
    const double reference[3] = {0, 0, 0};
    DbElemFrameSet(frame, reference);
    DbElemNamesSet(name, "", "");
    const SingleLinePlacementData placing{x, y, 0, number, 0, 0, 0, 0, 2051, 5};
    JellDataAppend(kSingleLinePlacementName, reinterpret_cast<const uint8_t*>(&placing), sizeof placing);
    RecordsToDbElem(kBoundSingleLineGroup);
    DrawingDataAdress(1);
    EnclosedGroupPlacing at;
    at.screen = 0;
    at.x = x;
    at.y = y;
    ASSERT_EQ(EnclosedGroupPlace(at), 1);
  }
  // The command run with its two corners.
  void Frame(double x1, double y1, double x2, double y2) {
    EnclosedDevicePlace();
    PointInputAnswer(POINT_RESULT_COMPUTED, x1, y1);
    PointInputAnswer(POINT_RESULT_COMPUTED, x2, y2);
  }
  // Q1 and Q2 framed, the enclosed device given a type and `change`d, then its type
  // removed (its nominal data not kept) and its designation changed in the modify
  // dialog, which is confirmed: its number.
  int32_t TypeRemovedInTheModifyDialog(const std::function<void(ApparatusRecord&)>& change);
  int32_t EnclosedNumber() {
    for (const Placed& p : PageGroups())
      if (p.enclosed) return p.device;
    return 0;
  }
  // Q1 and Q2 framed into an enclosed device: its number.
  int32_t FrameQ1AndQ2() {
    AutomationAnswerDialog("BELIXEnclosedDevice", NameAndOk, nullptr);
    Frame(60, 10, 10, 45);  // from lower right to upper left
    // Stored: the command waits for the next enclosed device's first corner.
    EXPECT_EQ(IsPointInputFlag(), 1);
    if (IsPointInputFlag()) PointInputAnswer(POINT_RESULT_CANCEL);
    ProcessClear();
    return EnclosedNumber();
  }
};

TEST_F(EnclosedDeviceTest, FramingTwoDevicesStoresTheEnclosedDeviceAndItsMembers) {
  const int32_t number = FrameQ1AndQ2();
  ASSERT_GT(number, 3);
  const ApparatusRecord e = RecordOf(number);
  EXPECT_EQ(EnclosedRoleOf(e), kEnclosedDeviceRole);
  EXPECT_STREQ(e.compoundMark, kEnclosedDataName);
  const EnclosedFrameBlock frame = EnclosedFrameOf(e);
  EXPECT_EQ(frame.dX, 50);
  EXPECT_EQ(frame.dY, 35);
  EXPECT_EQ(frame.planSignShown, 1);
  EXPECT_EQ(+e.singleLineX, 10);
  EXPECT_EQ(+e.singleLineY, 45);
  EXPECT_EQ(+e.singleLineSymbol, 0);
  EXPECT_STREQ(e.comment, "Cella 1");
  // Entered in its letter's number list as "/1".
  int32_t codeIndex = -1;
  const int32_t letterGroup = FindSignLetterGroup("/", &codeIndex);
  ASSERT_GT(letterGroup, 0);
  ASSERT_EQ(SignNumbersRead(1, letterGroup), 0);
  bool listed = false;
  for (int32_t i = 0; i < LetterLists().numberCount; ++i) listed = listed || LetterLists().numbers[i].apparatus == number;
  EXPECT_TRUE(listed);
  // Q1 without a type takes the enclosed device's; Q2 keeps its own; Q3 lies outside.
  const struct {
    int32_t device, role, owner, typeFlag;
  } members[] = {{1, kEnclosedMemberRole, number, 1}, {2, kEnclosedMemberRole, number, 0}, {3, 0, 0, 0}};
  for (const auto& m : members) {
    const ApparatusRecord r = RecordOf(m.device);
    EXPECT_EQ(EnclosedRoleOf(r), m.role) << m.device;
    EXPECT_EQ(+r.compoundNumber, m.owner) << m.device;
    EXPECT_EQ(+r.enclosureByte, m.typeFlag) << m.device;
  }
  // The frame group lies on the page with its corner at the frame's upper left.
  bool found = false;
  for (const Placed& p : PageGroups()) {
    if (!p.enclosed) continue;
    found = true;
    EXPECT_EQ(p.type, kBoundSingleLineGroup);
    EXPECT_DOUBLE_EQ(p.corners[0], 10);
    EXPECT_DOUBLE_EQ(p.corners[1], 10);
    EXPECT_DOUBLE_EQ(p.corners[4], 60);
    EXPECT_DOUBLE_EQ(p.corners[5], 45);
  }
  EXPECT_TRUE(found);
}

TEST_F(EnclosedDeviceTest, CancelAndEscapeLeaveThePageAndTheRecordsAsTheyWere) {
  const size_t groupsBefore = PageGroups().size();
  std::vector<ApparatusRecord> before;
  for (int32_t n = 1; n <= 3; ++n) before.push_back(RecordOf(n));
  AutomationAnswerDialog("BELIXEnclosedDevice", CancelDialog, nullptr);
  Frame(10, 10, 60, 45);
  ProcessClear();
  EnclosedDevicePlace();
  PointInputAnswer(POINT_RESULT_COMPUTED, 10, 10);
  PointInputAnswer(POINT_RESULT_CANCEL);
  ProcessClear();
  EXPECT_EQ(PageGroups().size(), groupsBefore);
  EXPECT_EQ(EnclosedNumber(), 0);
  for (int32_t n = 1; n <= 3; ++n) {
    const ApparatusRecord now = RecordOf(n);
    EXPECT_EQ(std::memcmp(&now, &before[static_cast<size_t>(n - 1)], sizeof now), 0) << n;
  }
  EXPECT_EQ(EnclosedRoleOf(RecordOf(4)), 0) << "no enclosed device was stored";
}

// F1 has no mounting place yet: the first corner makes one, which the other three
// corners find. It goes with Cancel, its element freed, and is on file with OK.
TEST_F(EnclosedDeviceTest, APlaceTheCornersMakeGoesWithCancelAndIsWrittenWithOk) {
  const auto placesInF1 = [] {
    int32_t n = 0;
    const PlaceStore& store = Places();
    for (int i = 0; i < store.count && i < static_cast<int>(store.records.size()); ++i)
      n += store.records[i].order >= 1 && store.records[i].field == 1;
    return n;
  };
  int firstFree = -1;
  ASSERT_EQ(DataBaseFirstEmpty(FieldUnit().unit, 1, 1, &firstFree), 0);
  AutomationAnswerDialog("BELIXEnclosedDevice", CancelDialog, nullptr);
  Frame(60, 10, 10, 45);
  if (IsPointInputFlag()) PointInputAnswer(POINT_RESULT_CANCEL);
  ProcessClear();
  EXPECT_EQ(placesInF1(), 0);
  int element = -1;
  ASSERT_EQ(DataBaseFirstEmpty(FieldUnit().unit, 1, 1, &element), 0);
  EXPECT_EQ(element, firstFree) << "the place's element is freed";

  const int32_t number = FrameQ1AndQ2();
  ASSERT_GT(number, 3);
  Places() = PlaceStore{};
  ASSERT_EQ(PlacesRead(0, 0), 2);
  ASSERT_EQ(placesInF1(), 1);
  const int32_t place = RecordOf(number).place;
  ASSERT_GE(place, 1);
  EXPECT_EQ(Places().records[static_cast<size_t>(place - 1)].field, 1) << "the device names the place written";
}

int ShrinkAndOk(HWND dialog, const char*, void*) {
  // xmax from 60 down to 44: Q2 (35 to 45) is then only partly inside (asked, and
  // accepted with the default) and leaves.
  for (int i = 0; i < 32; ++i) AutomationClick(dialog, 32334);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// The modify dialog opens with the frame as drawn, whatever size the record holds.
TEST_F(EnclosedDeviceTest, TheModifyDialogTakesTheFramesSizeFromItsGroup) {
  const int32_t number = FrameQ1AndQ2();
  ASSERT_GT(number, 0);
  ASSERT_GE(ApparatusRecordRead(FieldUnit().unit, number, 1, 1), 0);
  EnclosedFrameSetInto(Apparatus().record, 0, 20, 5);
  ASSERT_GE(ApparatusRecordWrite(FieldUnit().unit, number, 1, 0, 0), 0);
  static EnclosedEditState seen;
  AutomationAnswerDialog(
      "BELIXEnclosedDeviceModify",
      [](HWND dialog, const char*, void*) {
        seen = EnclosedEdit();
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  SetIndentJel(GroupAddressOf(number));
  EXPECT_EQ(EnclosedDeviceModify(1), 0);
  EXPECT_EQ(seen.dX, 50);
  EXPECT_EQ(seen.dY, 35);
  EXPECT_EQ(seen.xmax, 60);
  EXPECT_EQ(seen.ymin, 10);
  EXPECT_EQ(seen.planSignShown, 1);
}

TEST_F(EnclosedDeviceTest, ShrinkingTheFrameInTheModifyDialogLosesTheMemberLeftOutside) {
  const int32_t number = FrameQ1AndQ2();
  ASSERT_GT(number, 0);
  AutomationAnswerDialog("BELIXEnclosedDeviceModify", ShrinkAndOk, nullptr);
  SetIndentJel(GroupAddressOf(number));
  EXPECT_EQ(EnclosedDeviceModify(1), 1);
  const EnclosedFrameBlock frame = EnclosedFrameOf(RecordOf(number));
  EXPECT_EQ(frame.dX, 34);
  EXPECT_EQ(RecordOf(1).compoundNumber, number);
  const ApparatusRecord q2 = RecordOf(2);
  EXPECT_EQ(EnclosedRoleOf(q2), 0);
  EXPECT_EQ(+q2.compoundNumber, 0);
  int frames = 0;
  for (const Placed& p : PageGroups())
    if (p.enclosed) {
      ++frames;
      EXPECT_DOUBLE_EQ(p.corners[4], 44);
    }
  EXPECT_EQ(frames, 1) << "the old frame went";
}

int ShrinkAndCancel(HWND dialog, const char*, void*) {
  for (int i = 0; i < 30; ++i) AutomationClick(dialog, 32334);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(EnclosedDeviceTest, CancelInTheModifyDialogKeepsFrameAndMembers) {
  const int32_t number = FrameQ1AndQ2();
  ASSERT_GT(number, 0);
  const ApparatusRecord before = RecordOf(number);
  AutomationAnswerDialog("BELIXEnclosedDeviceModify", ShrinkAndCancel, nullptr);
  SetIndentJel(GroupAddressOf(number));
  EXPECT_EQ(EnclosedDeviceModify(1), 0);
  const ApparatusRecord after = RecordOf(number);
  EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0);
  EXPECT_EQ(RecordOf(2).compoundNumber, number);
}

// A confirmed modify stores the enclosed device without phases, whatever its record held,
// and leaves the own line colour on as the symbols' default.
TEST_F(EnclosedDeviceTest, AConfirmedModifyClearsThePhasesAndTurnsTheOwnLineColourDefaultOn) {
  const int32_t number = FrameQ1AndQ2();
  ASSERT_GT(number, 0);
  ASSERT_GE(ApparatusRecordRead(FieldUnit().unit, number, 1, 1), 0);
  Apparatus().record.builtInMark = 1 | 4;
  ASSERT_GE(ApparatusRecordWrite(FieldUnit().unit, number, 1, 0, 0), 0);
  SymbolPlaceState& symbols = SymbolPlace();
  const int32_t keptLineSet = symbols.lineSetSaved;
  symbols.lineSetSaved = 0;
  AutomationAnswerDialog(
      "BELIXEnclosedDeviceModify",
      [](HWND dialog, const char*, void*) {
        AutomationClick(dialog, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  SetIndentJel(GroupAddressOf(number));
  EXPECT_EQ(EnclosedDeviceModify(1), 1);
  EXPECT_EQ(+RecordOf(number).builtInMark, 0);
  EXPECT_EQ(symbols.lineSetSaved, 1);
  symbols.lineSetSaved = keptLineSet;
}

int RemoveAsked(HWND dialog, const char*, void*) {
  AutomationClick(dialog, kEnclosedRemoveButton);
  return AUTOMATION_DIALOG_DONE;
}

// The removal goes only with the question answered Yes: unanswered, the dialog stays and
// ends with Cancel, and frame, record and members stay.
TEST_F(EnclosedDeviceTest, AnUnconfirmedRemovalKeepsTheEnclosedDevice) {
  const int32_t number = FrameQ1AndQ2();
  ASSERT_GT(number, 0);
  AutomationAnswerDialog("BELIXEnclosedDeviceModify", RemoveAsked, nullptr);
  SetIndentJel(GroupAddressOf(number));
  EXPECT_EQ(EnclosedDeviceModify(1), 0);
  EXPECT_GT(GroupAddressOf(number), 0);
  EXPECT_EQ(EnclosedRoleOf(RecordOf(number)), kEnclosedDeviceRole);
  EXPECT_EQ(RecordOf(1).compoundNumber, number);
}

// The list dialog's choices: the first row's type assignment toggled by the menu command.
int ToggleFirstAndAnswer(HWND dialog, const char*, void* context) {
  HWND list = AutomationControl(dialog, kEnclosedMemberList);
  ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
  SendMessageA(dialog, WM_COMMAND, 32101, 0);
  const bool okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK));
  *static_cast<bool*>(context) = okEnabled;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(EnclosedDeviceTest, CancelInTheMemberListTakesTheTypeChoicesBack) {
  int32_t other = 0;
  DevicesInRectangle(0, 10, 10, 60, 45, 0, &other, nullptr);
  ASSERT_EQ(EnclosedMembers().count, 2);
  bool okEnabled = false;
  AutomationAnswerDialog("EnclosedDeviceListBox", ToggleFirstAndAnswer, &okEnabled);
  EXPECT_EQ(EnclosedListShow(nullptr, 0), 0);
  EXPECT_TRUE(okEnabled) << "a changed choice enables OK";
  const EnclosedMemberList& list = EnclosedMembers();
  for (int32_t i = 0; i < list.count; ++i) EXPECT_EQ(list.entries[i].typeFlagEdited, list.entries[i].typeFlagApplied);
  // Sorted by the page grid: Q1 (x 20) before Q2 (x 40).
  EXPECT_EQ(list.entries[0].apparatus, 1);
  EXPECT_EQ(list.entries[1].apparatus, 2);
}

// A click on a row toggles its choice only inside the picture of the choice, wherever
// the row draws it: at the picture's far corner it does, just beside it it does not.
struct PictureClicks {
  int32_t atPicture = -1, beside = -1;
};

int ClickThePicture(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<PictureClicks*>(context);
  HWND list = AutomationControl(dialog, kEnclosedMemberList);
  ListView_SetItemState(list, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
  RECT row{};
  ListView_GetItemRect(list, 0, &row, LVIR_BOUNDS);
  HBITMAP select = LoadBitmapA(ModuleResourceInstance(), "Select");
  BITMAP info{};
  GetObjectA(select, sizeof info, &info);
  DeleteObject(select);
  const int side = info.bmHeight, top = row.top + 9 * ((row.bottom - row.top) / 10);
  const auto click = [&](int x, int y) {
    const int32_t entry = static_cast<int32_t>(EnclosedMembers().entries[0].typeFlagEdited);
    POINT at{x, y};
    ClientToScreen(list, &at);
    SetCursorPos(at.x, at.y);
    NMLISTVIEW n{};
    n.hdr = {list, static_cast<UINT_PTR>(kEnclosedMemberList), static_cast<UINT>(LVN_ITEMCHANGED)};
    n.uNewState = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageA(dialog, WM_NOTIFY, kEnclosedMemberList, reinterpret_cast<LPARAM>(&n));
    return static_cast<int32_t>(EnclosedMembers().entries[0].typeFlagEdited) != entry;
  };
  seen->beside = click(row.left + 2 + side + 3, top + side / 2);
  seen->atPicture = click(row.left + 2 + side - 1, top + side - 1);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(EnclosedDeviceTest, ARowsChoiceTogglesByAClickOnItsPicture) {
  int32_t other = 0;
  DevicesInRectangle(0, 10, 10, 60, 45, 0, &other, nullptr);
  ASSERT_EQ(EnclosedMembers().count, 2);
  PictureClicks seen;
  AutomationAnswerDialog("EnclosedDeviceListBox", ClickThePicture, &seen);
  EXPECT_EQ(EnclosedListShow(nullptr, 0), 0);
  EXPECT_EQ(seen.beside, 0) << "beside the picture";
  EXPECT_EQ(seen.atPicture, 1) << "inside the picture";
}

// A device whose record was moved: joining, staying in and leaving the enclosed device
// by where its frame now lies, the frame strictly inside.
TEST_F(EnclosedDeviceTest, AMovedDeviceJoinsOrLeavesByWhereItsFrameLies) {
  const int32_t number = FrameQ1AndQ2();
  ASSERT_GT(number, 0);
  const struct {
    int32_t device;
    double x, y;
    int32_t changed, role, owner, typeFlag;
  } cases[] = {
      {3, 30, 20, 1, kEnclosedMemberRole, number, 1},  // moved in, without a type
      {2, 40, 30, 0, kEnclosedMemberRole, number, 0},  // stays where it was
      {1, 150, 30, 1, 0, 0, 0},                        // moved out into the other field
      {2, 55, 30, 1, 0, 0, 0},                         // its frame reaches x 60: touching is not inside
  };
  for (const auto& c : cases) {
    DrawingDataAdress(1);
    int32_t at = 0;
    singleline::SingleLineGroupStartsWalk([&](int32_t address, int32_t type) {
      if (!at && type == kBoundSingleLineGroup && DbElemReadAt(address) == 1 && SingleLineGroupDevice() == c.device)
        at = address;
    });
    ASSERT_GT(at, 0);
    ASSERT_GE(ApparatusRecordRead(1, c.device, 0, 0), 0);
    ASSERT_EQ(DbElemReadAt(at), 1);
    ApparatusRecord& r = Apparatus().record;
    r.singleLineX = c.x;
    r.singleLineY = c.y;
    EXPECT_EQ(EnclosedMembershipUpdate(1, 0), c.changed) << c.device << " at " << c.x;
    EXPECT_EQ(EnclosedRoleOf(r), c.role) << c.device;
    EXPECT_EQ(+r.compoundNumber, c.owner) << c.device;
    EXPECT_EQ(+r.enclosureByte, c.typeFlag) << c.device;
    ASSERT_EQ(ApparatusRecordWrite(1, c.device, 1, 0, 0), 0);
  }
}

// The kind of a BELIX code, as the list identifies it.
int32_t KindWithLabels(int32_t* code) {
  const BelixElementKind* table = BelixElementKindTable();
  for (int32_t k = 0; k < kBelixKinds; ++k)
    if (table[k].byCode && table[k].codes[0] && table[k].dataLabel[0][0]) {
      *code = table[k].codes[0];
      return k;
    }
  return -1;
}

TEST(EnclosedMemberList, RowTextsTakeTheEnclosedDevicesWhereTheMemberTakesItsType) {
  int32_t code = 0;
  const int32_t kind = KindWithLabels(&code);
  ASSERT_GE(kind, 0);
  const BelixElementKind& k = BelixElementKindTable()[kind];
  auto entry = std::make_unique<EnclosedMemberEntry>();
  EnclosedMemberEntry& e = *entry;
  std::memset(&e, 0, sizeof e);
  std::strcpy(e.type, "T1");
  std::strcpy(e.data[0], "630A");
  std::strcpy(e.ownerType, "Cella");
  std::strcpy(e.ownerData[0], "25kA");
  // An unknown kind: the unknown texts, a generic label for the value given only.
  EnclosedRowTexts t = EnclosedMemberRowTexts(e);
  EXPECT_EQ(t.kind, "Belix ismeretlen!!!");
  EXPECT_EQ(t.voltage, "?kV");
  EXPECT_EQ(t.labels[0], "Adat 1");
  EXPECT_EQ(t.labels[1], "");
  EXPECT_EQ(t.type, "T1");
  // A known kind taking the enclosed device's type: its own kind, the owner's type.
  e.kindFound = 1;
  e.kindIndex = kind;
  e.voltageIndex = 0;
  e.typeFlagEdited = 1;
  t = EnclosedMemberRowTexts(e);
  EXPECT_EQ(t.kind, std::string(k.displayName, strnlen(k.displayName, 30)));
  EXPECT_EQ(t.voltage, BelixVoltageTexts[0]);
  EXPECT_EQ(t.type, "Cella");
  EXPECT_EQ(t.data[0], "630A");
  // Its type "Ismeretlen" with the owner's kind known: the owner's data and labels.
  std::strcpy(e.type, "Ismeretlen");
  e.ownerKindFound = 1;
  e.ownerKindIndex = kind;
  t = EnclosedMemberRowTexts(e);
  EXPECT_EQ(t.data[0], "25kA");
  EXPECT_EQ(t.labels[0], std::string(k.dataLabel[0], strnlen(k.dataLabel[0], 21)));
  EXPECT_EQ(t.kind, std::string(k.displayName, strnlen(k.displayName, 30)));
}

TEST(EnclosedMemberList, ButtonsFollowTheEditedChoices) {
  EnclosedMemberListClear();
  EnclosedMemberList& list = EnclosedMembers();
  list.count = 2;
  list.entries[0].inside = list.entries[1].inside = 1;
  bool selected[kEnclosedMembersMost] = {true, false};
  EXPECT_FALSE(MemberListButtonsState().ok);
  EXPECT_EQ(MemberTypeFlagsApply(selected, 0, 0), 1);
  EXPECT_TRUE(MemberListButtonsState().ok);
  EXPECT_EQ(MemberTypeFlagsApply(selected, 0, 0), 1);
  EXPECT_FALSE(MemberListButtonsState().ok) << "changed back: nothing to confirm";
  // Rows outside the frame take no choice.
  list.entries[0].inside = 0;
  EXPECT_EQ(MemberTypeFlagsApply(selected, 1, 0), 0);
  // A member leaving its enclosed device must be confirmed: Cancel is disabled.
  list.entries[0].recordCopyPresent = 1;
  list.entries[0].typeFlagApplied = 1;
  list.entries[0].typeFlagEdited = 0;
  const MemberListButtons b = MemberListButtonsState();
  EXPECT_TRUE(b.ok);
  EXPECT_FALSE(b.cancel);
  EnclosedMemberListClear();
}

TEST(EnclosedMemberList, RunsColumnByColumnFromTheLeftTopToBottom) {
  const struct {
    double x, y;
    int32_t key;
  } cases[] = {{0, 245, 0}, {2.4, 0, 49}, {7.5, 240, 201}, {-30, 300, 0}, {500, -10, 7949}};
  for (const auto& c : cases) EXPECT_EQ(MemberGridKey(c.x, c.y), c.key) << c.x << "," << c.y;
  EnclosedMemberListClear();
  EnclosedMemberList& list = EnclosedMembers();
  const double at[4][2] = {{30, 100}, {10, 50}, {10, 100}, {30, 10}};
  for (int i = 0; i < 4; ++i) {
    list.entries[i].apparatus = i + 1;
    list.entries[i].x = at[i][0];
    list.entries[i].y = at[i][1];
  }
  list.count = 4;
  EnclosedMemberListSort();
  const int32_t order[4] = {3, 2, 1, 4};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list.entries[i].apparatus, order[i]) << i;
  EnclosedMemberListClear();
}

TEST(EnclosedMemberList, ShowsTheTrackbarsAtTheOffsetsClampedToTheirRanges) {
  EnclosedEditState& e = EnclosedEdit();
  e.dX = 20;
  e.dY = 10;
  const struct {
    double x, y;
    int32_t horizontal, vertical;
  } cases[] = {{0, 2, 5, 3}, {-50, 50, 0, 0}, {100, -100, 30, 20}};
  for (const auto& c : cases) {
    e.textX = c.x;
    e.textY = c.y;
    int32_t h = -1, v = -1;
    EnclosedTrackbarPositions(&h, &v);
    EXPECT_EQ(h, c.horizontal);
    EXPECT_EQ(v, c.vertical);
  }
  e = EnclosedEditState{};
}

// ---- what a designer meets entering and changing enclosed devices ----

int MessagesOf(int kind) {
  int count = 0;
  for (int at = AutomationLogFind(kind, "", 0); at >= 0; at = AutomationLogFind(kind, "", at + 1)) ++count;
  return count;
}

int MessagesWith(const char* text) {
  int count = 0;
  for (int at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, text, 0); at >= 0;
       at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, text, at + 1))
    ++count;
  return count;
}

// The number typed into the dialog before OK, and whether the dialog was left open.
struct NumberTyped {
  const char* number;
  bool stayed = false;
};

int NumberAndOk(HWND dialog, const char*, void* context) {
  auto* typed = static_cast<NumberTyped*>(context);
  AutomationSetText(dialog, kEnclosedNumberEdit, typed->number);
  const int before = MessagesWith("foglalt");
  AutomationClick(dialog, IDOK);
  typed->stayed = MessagesWith("foglalt") > before;
  if (typed->stayed) AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(EnclosedDeviceTest, EachNewEnclosedDeviceIsStoredFreshUnderAFreeNumber) {
  // What the device edited last left behind goes into no enclosed device.
  DeviceEditState& last = DeviceEdit();
  last.rail = 9;
  last.optionA = 1;
  last.appendedOption = 5;
  last.manufacturer[0] = 'X';
  const int32_t first = FrameQ1AndQ2();
  ASSERT_GT(first, 0);
  const ApparatusRecord one = RecordOf(first);
  EXPECT_STREQ(one.designation, "/1");
  EXPECT_NE(+one.rail, 9);
  EXPECT_EQ(+one.cablable, 0);
  EXPECT_EQ(+one.optionByte, 0);
  EXPECT_EQ(one.manufacturer[0], 0);
  // Q3 framed in the same field: proposed and stored as "/2".
  AutomationAnswerDialog("BELIXEnclosedDevice", NameAndOk, nullptr);
  Frame(70, 20, 90, 40);
  if (IsPointInputFlag()) PointInputAnswer(POINT_RESULT_CANCEL);
  ProcessClear();
  int32_t second = 0;
  for (const Placed& p : PageGroups())
    if (p.enclosed && p.device != first) second = p.device;
  ASSERT_GT(second, 0) << "the second enclosed device was stored";
  EXPECT_STREQ(RecordOf(second).designation, "/2");
  EXPECT_EQ(RecordOf(3).compoundNumber, second);
  // A third typed back to "/1": told, the dialog stays, nothing is stored.
  NumberTyped typed{"1"};
  AutomationAnswerDialog("BELIXEnclosedDevice", NumberAndOk, &typed);
  Frame(62, 12, 68, 44);
  if (IsPointInputFlag()) PointInputAnswer(POINT_RESULT_CANCEL);
  ProcessClear();
  EXPECT_TRUE(typed.stayed);
  int frames = 0;
  for (const Placed& p : PageGroups()) frames += p.enclosed;
  EXPECT_EQ(frames, 2);
}

void RecordTypeSet(int32_t device) {
  ASSERT_GE(ApparatusRecordRead(1, device, 0, 0), 0);
  ApparatusRecord& r = Apparatus().record;
  std::snprintf(r.typeText, sizeof r.typeText, "%s", "Cella");
  r.typeNumber = 5;
  std::snprintf(r.nominal, sizeof r.nominal, "%s", "25kA\t630A");
  r.secondNumber = 1;
  ASSERT_EQ(ApparatusRecordWrite(1, device, 1, 0, 0), 0);
}

int TypeRemovedRenamedAndOk(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 10205);
  AutomationSetText(dialog, kEnclosedLetterEdit, "K");
  AutomationSetText(dialog, kEnclosedNumberEdit, "3");
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int32_t EnclosedDeviceTest::TypeRemovedInTheModifyDialog(const std::function<void(ApparatusRecord&)>& change) {
  const int32_t number = FrameQ1AndQ2();
  if (number <= 0) return 0;
  RecordTypeSet(number);
  if (ApparatusRecordRead(1, number, 0, 0) < 0) return 0;
  change(Apparatus().record);
  if (ApparatusRecordWrite(1, number, 1, 0, 0) != 0) return 0;
  AutomationAnswerMessageBox("típusát törli", IDNO);
  AutomationAnswerDialog("BELIXEnclosedDeviceModify", TypeRemovedRenamedAndOk, nullptr);
  SetIndentJel(GroupAddressOf(number));
  EXPECT_EQ(EnclosedDeviceModify(1), 1);
  return number;
}

bool ListNames(const char* letter, int32_t device) {
  SignCodesRead(1);
  int32_t index = -1;
  const int32_t group = FindSignLetterGroup(letter, &index);
  if (group <= 0 || SignNumbersRead(1, group) != 0) return false;
  for (int32_t i = 0; i < LetterLists().numberCount; ++i)
    if (LetterLists().numbers[i].apparatus == device) return true;
  return false;
}

// The modify dialog: the removed type takes its nominal data (asked) and its BELIX code
// along, the new designation moves the device from one letter's number list to the
// other's.
TEST_F(EnclosedDeviceTest, TheModifiedTypeAndDesignationReachRecordAndNumberLists) {
  const int32_t number = TypeRemovedInTheModifyDialog([](ApparatusRecord& r) { r.singleLineDataValue = 3501; });
  ASSERT_GT(number, 0);
  const ApparatusRecord r = RecordOf(number);
  EXPECT_EQ(std::string(r.typeText), std::string("Típus nélkül"_cp.c_str()));
  EXPECT_STREQ(r.nominal, "");
  EXPECT_LT(+r.typeNumber, 1);
  EXPECT_EQ(+r.singleLineDataValue, 0);
  EXPECT_STREQ(r.letterCode, "K");
  EXPECT_STREQ(r.designation, "K3");
  EXPECT_FALSE(ListNames("/", number));
  EXPECT_TRUE(ListNames("K", number));
}

// Values typed into the modify dialog count when Enter confirms it; a refused corner is
// shown back as it stays.
struct CornerTyped {
  const char* xmax;
  bool ok;
  char shown[32] = "";
};

int CornerTypedAndOk(HWND dialog, const char*, void* context) {
  auto* c = static_cast<CornerTyped*>(context);
  AutomationSetText(dialog, kEnclosedCornerFirst + 2, c->xmax);
  AutomationClick(dialog, IDOK);
  AutomationGetText(dialog, kEnclosedCornerFirst + 2, c->shown, sizeof c->shown);
  if (!c->ok) AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(EnclosedDeviceTest, ACornerTypedIsTakenAtOkAndARefusedOneShownBack) {
  const int32_t number = FrameQ1AndQ2();
  ASSERT_GT(number, 0);
  const struct {
    const char* xmax;
    bool ok;
    double dX;
    const char* shown;
  } cases[] = {{"12", false, 50, "60.00 mm"}, {"44", true, 34, nullptr}};
  for (const auto& c : cases) {
    CornerTyped typed{c.xmax, c.ok};
    AutomationAnswerDialog("BELIXEnclosedDeviceModify", CornerTypedAndOk, &typed);
    SetIndentJel(GroupAddressOf(number));
    EXPECT_EQ(EnclosedDeviceModify(1), c.ok ? 1 : 0) << c.xmax;
    EXPECT_EQ(EnclosedFrameOf(RecordOf(number)).dX, c.dX) << c.xmax;
    if (c.shown) {
      EXPECT_STREQ(typed.shown, c.shown);
    }
  }
}

// A corner typed is taken as it is typed, as long as the frame keeps 5 units: the
// preview follows it; a value leaving less beeps and is not taken.
struct CornerWatched {
  double taken[2] = {};
  int beeps[2] = {};
};

int CornerTypedAndWatched(HWND dialog, const char*, void* context) {
  auto* w = static_cast<CornerWatched*>(context);
  const char* typed[2] = {"44", "12"};
  for (int i = 0; i < 2; ++i) {
    const int before = MessagesOf(AUTOMATION_BEEP);
    AutomationSetText(dialog, kEnclosedCornerFirst + 2, typed[i]);
    w->taken[i] = EnclosedEdit().xmax;
    w->beeps[i] = MessagesOf(AUTOMATION_BEEP) - before;
  }
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(EnclosedDeviceTest, ACornerIsTakenAsItIsTyped) {
  const int32_t number = FrameQ1AndQ2();
  ASSERT_GT(number, 0);
  CornerWatched w;
  AutomationAnswerDialog("BELIXEnclosedDeviceModify", CornerTypedAndWatched, &w);
  SetIndentJel(GroupAddressOf(number));
  EXPECT_EQ(EnclosedDeviceModify(1), 0);
  EXPECT_EQ(w.taken[0], 44);
  EXPECT_EQ(w.beeps[0], 0);
  EXPECT_EQ(w.taken[1], 44) << "12 leaves 2 units";
  EXPECT_EQ(w.beeps[1], 1);
}

// The member list opened from either dialog: each device once, the owner the enclosed
// device as the dialog holds it.
struct ListSeen {
  int rows = -1;
  std::string owner;
};

int ListLooked(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<ListSeen*>(context);
  seen->rows = ListView_GetItemCount(AutomationControl(dialog, kEnclosedMemberList));
  const EnclosedMemberList& list = EnclosedMembers();
  if (list.count > 0) seen->owner = list.entries[0].ownerPlanSign;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

int ListOpenedAndCancel(HWND dialog, const char*, void*) {
  AutomationSetText(dialog, kEnclosedNameCombo, "Cella 2");
  AutomationSetText(dialog, kEnclosedNumberEdit, "7");
  // The preview is painted before the list is asked for, as on the screen.
  UpdateWindow(dialog);
  UpdateWindow(AutomationControl(dialog, kEnclosedPreview));
  AutomationClick(dialog, kEnclosedListButton);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(EnclosedDeviceTest, TheMemberListOfEitherDialogListsEachDeviceOnceUnderItsOwner) {
  ListSeen seen;
  AutomationAnswerDialog("EnclosedDeviceListBox", ListLooked, &seen);
  AutomationAnswerDialog("BELIXEnclosedDevice", ListOpenedAndCancel, nullptr);
  Frame(10, 10, 60, 45);
  ProcessClear();
  EXPECT_EQ(seen.rows, 2);
  EXPECT_NE(seen.owner.find("-/7"), std::string::npos) << seen.owner;
  const int32_t number = FrameQ1AndQ2();
  ASSERT_GT(number, 0);
  seen = ListSeen{};
  AutomationAnswerDialog("EnclosedDeviceListBox", ListLooked, &seen);
  AutomationAnswerDialog("BELIXEnclosedDeviceModify", ListOpenedAndCancel, nullptr);
  SetIndentJel(GroupAddressOf(number));
  EXPECT_EQ(EnclosedDeviceModify(1), 0);
  EXPECT_EQ(seen.rows, 2);
  EXPECT_NE(seen.owner.find("-/7"), std::string::npos) << seen.owner;
}

// The enter dialog lists the devices of its designation letter: a row chosen gives its
// number, which OK then refuses as taken; the BELIX panel says what is being entered.
struct RowSeen {
  int rows = -1;
  char panel[64] = "";
  char number[16] = "";
  bool refused = false;
};

int RowChosenAndOk(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<RowSeen*>(context);
  seen->rows = ListView_GetItemCount(AutomationControl(dialog, kEnclosedDeviceList));
  AutomationGetText(dialog, 32130, seen->panel, sizeof seen->panel);
  AutomationSelect(dialog, kEnclosedDeviceList, 0);
  AutomationGetText(dialog, kEnclosedNumberEdit, seen->number, sizeof seen->number);
  const int before = MessagesWith("foglalt");
  AutomationClick(dialog, IDOK);
  seen->refused = MessagesWith("foglalt") > before;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(EnclosedDeviceTest, TheEnterDialogListsTheLettersDevicesAndTakesTheNumberOfTheRowChosen) {
  const int32_t first = FrameQ1AndQ2();
  ASSERT_GT(first, 0);
  RowSeen seen;
  AutomationAnswerDialog("BELIXEnclosedDevice", RowChosenAndOk, &seen);
  Frame(70, 20, 90, 40);
  if (IsPointInputFlag()) PointInputAnswer(POINT_RESULT_CANCEL);
  ProcessClear();
  EXPECT_EQ(seen.rows, 1) << "the enclosed device of the letter";
  EXPECT_STREQ(seen.panel, "Tokozott berendezés!");
  EXPECT_STREQ(seen.number, "1");
  EXPECT_TRUE(seen.refused);
  int frames = 0;
  for (const Placed& p : PageGroups()) frames += p.enclosed;
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(RecordOf(3).compoundNumber, 0);
}

// The BELIX device list on an enclosed device: its member list opened from the list
// button, confirmed, writes what the frame now holds.
struct MembersSeen {
  bool button = false;
  int rows = -1;
  bool cancel = true;
};

int MembersConfirmed(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<MembersSeen*>(context);
  seen->rows = ListView_GetItemCount(AutomationControl(dialog, kEnclosedMemberList));
  seen->cancel = IsWindowEnabled(GetDlgItem(dialog, IDCANCEL));
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int EnclosedRowMembers(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<MembersSeen*>(context);
  AutomationSelect(dialog, 10408, 0);
  HWND button = GetDlgItem(dialog, 1308);
  seen->button = button && IsWindowVisible(button) && IsWindowEnabled(button);
  // The example is the frame with its members.
  UpdateWindow(AutomationControl(dialog, 1616));
  AutomationClick(dialog, 1308);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(EnclosedDeviceTest, TheDeviceListWritesTheMembershipsOfAnEnclosedDevicesMemberList) {
  // Page 1 of the single-line pages is current.
  const FieldStateRecord keptState = CurrentFieldState();
  CurrentFieldState().pageKind = 6;
  CurrentFieldState().pageNumber = 1;
  const int32_t number = FrameQ1AndQ2();
  ASSERT_GT(number, 0);
  // Q2 moved away from the frame: still a member, listed as leaving.
  ASSERT_GE(ApparatusRecordRead(1, 2, 0, 0), 0);
  Apparatus().record.singleLineX = 150;
  ASSERT_EQ(ApparatusRecordWrite(1, 2, 1, 0, 0), 0);
  const ApparatusRecord q1 = RecordOf(1);
  std::snprintf(DeviceEdit().signCode, sizeof DeviceEdit().signCode, "/");
  // The BELIX project pages.
  const int32_t keptField = CurrentProjectSettings().currentField;
  CurrentProjectSettings().currentField = 255;
  utilitymode::UtilityMode().mode = utilitymode::kUtilityModeBelix;
  MembersSeen seen;
  AutomationAnswerDialog("BELIXListaBox", EnclosedRowMembers, &seen);
  AutomationAnswerDialog("EnclosedDeviceListBox", MembersConfirmed, &seen);
  DialogBoxParamA(ModuleGlobalsRecord().resource, "BELIXListaBox", nullptr, SingleLineDeviceListDlgProc, 0);
  EXPECT_TRUE(seen.button) << "shown for an enclosed device";
  EXPECT_EQ(seen.rows, 2);
  EXPECT_FALSE(seen.cancel) << "a member leaving must be confirmed";
  const ApparatusRecord q2 = RecordOf(2);
  EXPECT_EQ(EnclosedRoleOf(q2), 0);
  EXPECT_EQ(+q2.compoundNumber, 0);
  const ApparatusRecord q1After = RecordOf(1);
  EXPECT_EQ(std::memcmp(&q1After, &q1, sizeof q1), 0) << "a member that stays is not written";
  CurrentFieldState() = keptState;
  CurrentProjectSettings().currentField = keptField;
  utilitymode::UtilityMode().mode = 0;
}

// The device list's group of a device, as the editing module finds it before a move.
int32_t DeviceGroupAt(int32_t device) {
  DrawingDataAdress(1);
  int32_t at = 0;
  singleline::SingleLineGroupStartsWalk([&](int32_t address, int32_t type) {
    if (!at && type == kBoundSingleLineGroup && DbElemReadAt(address) == 1 && SingleLineGroupDevice() == device)
      at = address;
  });
  return at;
}

// Q3 moved from its own enclosed device into the one of Q1 and Q2: the log names the
// device and both enclosed devices; reading their texts empties the member list and
// leaves the current record and its number as they were.
TEST_F(EnclosedDeviceTest, AMoveBetweenEnclosedDevicesIsLoggedWithTheDeviceAndBothOwners) {
  const int32_t first = FrameQ1AndQ2();
  ASSERT_GT(first, 0);
  AutomationAnswerDialog("BELIXEnclosedDevice", NameAndOk, nullptr);
  Frame(70, 20, 90, 40);
  if (IsPointInputFlag()) PointInputAnswer(POINT_RESULT_CANCEL);
  ProcessClear();
  ASSERT_GT(RecordOf(3).compoundNumber, 0);
  ASSERT_NE(+RecordOf(3).compoundNumber, first);
  FieldProject() = FieldProjectState{};
  std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
  std::strcpy(FieldProject().projectName, "Tokozott");
  std::filesystem::create_directories(Linux("Tokozott.All"));
  const int32_t at = DeviceGroupAt(3);
  ASSERT_GT(at, 0);
  int32_t changed = -1, numberAfter = 0;
  std::string designationAfter;
  const std::string log = ErrorLogWritten("Tokozott", "Tokozott", Linux("Tokozott.All/Tokozott.txt"), [&] {
    int32_t other = 0;
    DevicesInRectangle(0, 10, 10, 60, 45, 0, &other, nullptr);
    ASSERT_GT(EnclosedMembers().count, 0);
    ASSERT_GE(ApparatusRecordRead(1, 3, 0, 0), 0);
    ASSERT_EQ(DbElemReadAt(at), 1);
    Apparatus().record.singleLineX = 30;
    Apparatus().record.singleLineY = 20;
    changed = EnclosedMembershipUpdate(1, 1);
    numberAfter = Apparatus().number;
    designationAfter = Apparatus().record.designation;
  });
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(+Apparatus().record.compoundNumber, first);
  EXPECT_EQ(numberAfter, 3);
  EXPECT_EQ(designationAfter, "Q3");
  EXPECT_EQ(EnclosedMembers().count, 0);
  const size_t device = log.find("-Q3");
  EXPECT_NE(device, std::string::npos) << log;
  const size_t before = log.find("-/2"), after = log.find("-/1");
  EXPECT_NE(before, std::string::npos) << log;
  EXPECT_NE(after, std::string::npos) << log;
  EXPECT_LT(before, after) << "the previous enclosed device first";
}

// The modify dialog's preview shows what the frame holds as it is being edited: with
// xmax stepped from 60 to 44, Q2 (35 to 45) is no longer inside.
int ShrinkAndLook(HWND dialog, const char*, void* context) {
  for (int i = 0; i < 32; ++i) AutomationClick(dialog, 32334);
  UpdateWindow(dialog);
  UpdateWindow(AutomationControl(dialog, kEnclosedPreview));
  auto* inside = static_cast<std::vector<int32_t>*>(context);
  const EnclosedMemberList& list = EnclosedMembers();
  for (int32_t i = 0; i < list.count; ++i)
    if (list.entries[i].inside) inside->push_back(list.entries[i].apparatus);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(EnclosedDeviceTest, TheModifyPreviewShowsTheDevicesOfTheEditedFrame) {
  const int32_t number = FrameQ1AndQ2();
  ASSERT_GT(number, 0);
  std::vector<int32_t> inside;
  AutomationAnswerDialog("BELIXEnclosedDeviceModify", ShrinkAndLook, &inside);
  SetIndentJel(GroupAddressOf(number));
  EXPECT_EQ(EnclosedDeviceModify(1), 0);
  EXPECT_EQ(inside, std::vector<int32_t>{1});
}

// An enclosed device placed on a cover page keeps its type: removing it is refused.
TEST_F(EnclosedDeviceTest, AnEnclosedDeviceWithCompoundPlacementsKeepsItsType) {
  const int32_t number = TypeRemovedInTheModifyDialog([](ApparatusRecord& r) {
    r.placementBits = static_cast<uint8_t>(r.placementBits | 0x20);
    const int32_t coverPage = 2;
    std::memcpy(r.placedPart, &coverPage, sizeof coverPage);
  });
  ASSERT_GT(number, 0);
  const ApparatusRecord after = RecordOf(number);
  EXPECT_STREQ(after.typeText, "Cella");
  EXPECT_EQ(+after.typeNumber, 5);
  EXPECT_STREQ(after.nominal, "25kA\t630A");
}

// A row of the enter dialog's device list chosen: its device's placement as its record
// holds it; the same row chosen again changes nothing.
struct PlacementSeen {
  DevicePlacementState first, again;
  int beeps = 0;
};

int RowChosenTwice(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<PlacementSeen*>(context);
  AutomationSelect(dialog, kEnclosedDeviceList, 0);
  seen->first = DevicePlacementNow();
  DevicePlacementNow() = DevicePlacementState{};
  const int before = MessagesOf(AUTOMATION_BEEP);
  EnclosedDeviceListRowSelected(dialog, 0);
  seen->beeps = MessagesOf(AUTOMATION_BEEP) - before;
  seen->again = DevicePlacementNow();
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(EnclosedDeviceTest, AChosenRowLoadsItsDevicesPlacement) {
  const int32_t first = FrameQ1AndQ2();
  ASSERT_GT(first, 0);
  ASSERT_GE(ApparatusRecordRead(1, first, 0, 0), 0);
  ApparatusRecord& r = Apparatus().record;
  r.mirrorBits = 1 | 4;
  r.enclosureValues[0] = 3;
  r.enclosureValues[1] = 2;
  r.enclosureValues[2] = 1;
  r.singleLineDataValue = 3501;
  r.builtInMark = 5;
  r.singleLineValue1 = 1.5;
  r.singleLineValue2 = -2.5;
  ASSERT_EQ(ApparatusRecordWrite(1, first, 1, 0, 0), 0);
  const ApparatusRecord stored = RecordOf(first);
  ASSERT_GT(+stored.place, 0);
  PlacementSeen seen;
  AutomationAnswerDialog("BELIXEnclosedDevice", RowChosenTwice, &seen);
  Frame(70, 20, 90, 40);
  if (IsPointInputFlag()) PointInputAnswer(POINT_RESULT_CANCEL);
  ProcessClear();
  const DevicePlacementState& p = seen.first;
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 45);
  EXPECT_EQ(p.textX, 1.5);
  EXPECT_EQ(p.textY, -2.5);
  EXPECT_EQ(p.place, stored.place);
  EXPECT_EQ(p.placeField, 0) << "the place of field F1";
  EXPECT_EQ(p.secondaryField, -1);
  EXPECT_EQ(p.lineSet, 1);
  EXPECT_EQ(p.mirror, 2);
  EXPECT_EQ(p.lineWidth, 2);
  EXPECT_EQ(p.lineStyle, 1);
  EXPECT_EQ(p.belixCode, 3501);
  EXPECT_EQ(p.phases, 5);
  EXPECT_EQ(seen.again.x, 0) << "the row shown already is not loaded again";
  EXPECT_EQ(seen.beeps, 1);
}

// The texts of the paste buffer.
std::vector<std::pair<std::string, std::pair<double, double>>> PasteTexts() {
  std::vector<std::pair<std::string, std::pair<double, double>>> texts;
  DrawingDataAdress(0);
  rewind_record();
  for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
    if (t != REC_TEXT) continue;
    record_data_read(t);
    TextAttrib attrib;
    int32_t count = 0;
    double at[2];
    char text[256] = {};
    GetText(&attrib, &count, at, text);
    texts.push_back({std::string(text, static_cast<size_t>(count)), {at[0], at[1]}});
  }
  DrawingDataAdress(1);
  return texts;
}

// A listed member with its record copy is drawn with its plan sign at its own text
// offset; the record buffer stays.
TEST_F(EnclosedDeviceTest, AListedMembersPreviewCarriesItsPlanSign) {
  EnclosedMemberListClear();
  EnclosedMemberList& list = EnclosedMembers();
  list.count = 1;
  EnclosedMemberEntry& e = list.entries[0];
  e.apparatus = 1;
  e.inside = 1;
  e.recordCopyPresent = 1;
  e.recordCopy = RecordOf(1);
  e.recordCopy.singleLineValue1 = 3;
  e.recordCopy.singleLineValue2 = 4;
  const ApparatusRecord current = RecordOf(2);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 120, 120);
  HGDIOBJ old = SelectObject(dc, bitmap);
  EnclosedListItemPreview(dc, RGB(255, 255, 255), RECT{0, 0, 120, 120}, 0);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  const auto texts = PasteTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].first, "-Q1");
  EXPECT_EQ(texts[0].second.first, 3);
  EXPECT_EQ(texts[0].second.second, 4);
  EXPECT_STREQ(Apparatus().record.designation, current.designation);
  EnclosedMemberListClear();
}

}  // namespace
