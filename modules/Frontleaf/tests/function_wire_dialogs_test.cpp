// The function wire commands' dialogs: a drawn wire given another kind while the
// selection dialog's list dialog restyles the drawing is not written a second time; a new
// page connect opens its dialog ready to be placed with the number it was given; a list
// the field's data file did not take is not reported as accepted and restyles nothing;
// a kind is not deleted when the other pages could not be looked at; a restyled page
// that could not be stored is named to the designer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base_state.h"
#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "win32_memory_faults.h"
#include "logicalnodes/function_wire_list.h"
#include "logicalnodes/function_wire_pages.h"
#include "functionwires/function_wires.h"
#include "list_control.h"
#include "functionwires/navigation.h"
#include "logicalnodes/page_connect.h"
#include "functionwires/page_connect_commands.h"
#include "platform_paths.h"
#include "record_api.h"
#include "segbase.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "win32_ini.h"
#include "work_area.h"

using namespace modulekit;

namespace {

constexpr int32_t kSlot = 2;

// The live wires of the drawing.
int LiveWires() {
  DrawingDataAdress(1);
  rewind_record();
  int n = 0;
  while (uint8_t type = next_record(252, 1))
    if (type == REC_POLYLINE && logicalnodes::FunctionWireSlotOf(GetGrafikType()) >= 0) ++n;
  return n;
}

// The colour of the drawing's one wire; -1 when there is none.
int32_t WireColour() {
  DrawingDataAdress(1);
  rewind_record();
  while (uint8_t type = next_record(252, 1)) {
    if (type != REC_POLYLINE || logicalnodes::FunctionWireSlotOf(GetGrafikType()) < 0) continue;
    record_data_read(REC_POLYLINE);
    LineAttrib line{};
    int32_t count = 0;
    std::vector<double> points(2 * MAX_WORK_POINTS);
    GetLine(&line, &count, points.data());
    return line.color;
  }
  return -1;
}

void WireDraw() {
  DrawingDataAdress(1);
  const LineAttrib line{0, 3, 1};
  const double points[4] = {0, 0, 40, 0};
  SetLine(&line, 2, points);
  logicalnodes::FunctionWireRecordWrite(kSlot, 1);
}

// The list dialog opened from the selection box gave the wire's kind a new colour and
// restyled the drawing; then the designer chose the kind with OK.
int RestyledThenOk(HWND dialog, const char*, void*) {
  logicalnodes::FunctionWires().list.slots[kSlot].line.color = 4;
  bool changed[logicalnodes::kFunctionWireSlots] = {};
  changed[kSlot] = true;
  EXPECT_EQ(logicalnodes::FunctionWiresRestyleCurrent(changed, false), 1);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

class FunctionWireDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(FRONTLEAF_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    logicalnodes::FunctionWireList& list = logicalnodes::FunctionWires().list;
    list.slotCount = kSlot + 1;
    list.slots[kSlot].position = 1;
    list.slots[kSlot].line = LineAttrib{0, 3, 1};
    fieldWritable_ = FieldUnit().fieldWritable;
    projectWritable_ = ProjectState().projectWritable;
  }
  void TearDown() override {
    // Cases that open the field and the project for writing leave them as they found them:
    // a later case's partner pick would otherwise number through their databases.
    FieldUnit().fieldWritable = fieldWritable_;
    ProjectState().projectWritable = projectWritable_;
    AutomationAnswerDialog("IEC_61850_Wire_Select_Box", nullptr, nullptr);
    AutomationAnswerDialog("MadeOperatePageConncet_Box", nullptr, nullptr);
    logicalnodes::CurrentPageConnect() = logicalnodes::PageConnect{};
    logicalnodes::FunctionWires() = logicalnodes::FunctionWireState{};
    DrawingDataAdress(1);
    grafik_layers_clear();
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    ModuleGlobalsRecord().host = nullptr;
  }
  TempDrive drive_;
  HMODULE resources_ = nullptr;
  int32_t fieldWritable_ = 0;
  int32_t projectWritable_ = 0;
};

TEST_F(FunctionWireDialogs, AWireTheListDialogRestyledIsNotWrittenAgain) {
  DrawingDataAdress(1);
  const LineAttrib line{0, 3, 1};
  const double points[4] = {0, 0, 40, 0};
  SetLine(&line, 2, points);
  logicalnodes::FunctionWireRecordWrite(kSlot, 1);
  const int32_t address = logicalnodes::FunctionWireAtPoint(20, 0.05);
  ASSERT_GT(address, 0);
  ASSERT_EQ(LiveWires(), 1);

  AutomationAnswerDialog("IEC_61850_Wire_Select_Box", RestyledThenOk, nullptr);
  EXPECT_EQ(FunctionWireKindChange(address, kSlot), 0) << "the wire went with the restyling";
  EXPECT_EQ(LiveWires(), 1) << "the wire is drawn twice";
}

TEST_F(FunctionWireDialogs, AListTheFieldFileRefusedIsNoAcceptedListAndRestylesNothing) {
  WireDraw();
  // A field data file whose level 0 has no element 3: the list's segment cannot be made.
  std::filesystem::create_directories(drive_.Linux("TarvoWin32"));
  std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll",
                             drive_.Linux("TarvoWin32/SegbaseRc.dll"), std::filesystem::copy_options::overwrite_existing);
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  int16_t sizes[5] = {2, 0, 0, 0, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(77, "C:\\Mezo.Dat", sizes), 0);
  FieldUnit().unit = 77;
  FieldUnit().projectChanged = 0;
  AutomationLogClear();
  AutomationAnswerDialog("IEC_61850_Wire_List_Box", [](HWND dialog, const char*, void*) {
    logicalnodes::FunctionWires().list.slots[kSlot].line.color = 4;
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(FunctionWireListDlg(nullptr, 1), 0) << "the designer was told the list is stored";
  AutomationAnswerDialog("IEC_61850_Wire_List_Box", nullptr, nullptr);
  EXPECT_NE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Mezo.Dat", 0), -1) << "the file that was not written is named";
  EXPECT_EQ(WireColour(), 3) << "the drawn wire took a colour the stored list does not have";
  EXPECT_EQ(logicalnodes::FunctionWires().list.slots[kSlot].line.color, 3) << "the field's list is the stored one";
  EXPECT_EQ(FieldUnit().projectChanged, 0) << "nothing was written";
  DataBaseUnitClose(77);
  DataBaseStop();
  FieldUnit() = FieldUnitState{};
}

TEST_F(FunctionWireDialogs, AKindIsNotDeletedWhileTheOtherPagesCannotBeLookedAt) {
  PageList().currentCount = 2;
  CurrentFieldState().pageNumber = 1;
  FieldUnit().fieldWritable = 1;
  ProjectState().projectWritable = 1;
  logicalnodes::FunctionWires().elsewherePage = 0;
  AutomationLogClear();
  static int32_t rowsAfter;
  rowsAfter = -1;
  AutomationAnswerDialog("IEC_61850_Wire_List_Box", [](HWND dialog, const char*, void*) {
    MemoryAllocationFailAfter(0);
    SendMessageA(dialog, WM_COMMAND, 1615, 0);
    MemoryAllocationFailAfter(-1);
    rowsAfter = logicalnodes::FunctionWires().rows;
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  FunctionWireListDlg(nullptr, 1);
  AutomationAnswerDialog("IEC_61850_Wire_List_Box", nullptr, nullptr);
  EXPECT_EQ(rowsAfter, 1) << "a kind perhaps drawn on page 2 was deleted unseen";
  EXPECT_EQ(logicalnodes::FunctionWires().elsewherePage, 0) << "a walk that loaded no page counts as a scan of page 1";
  EXPECT_NE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Memory", 0), -1) << "the designer learns why";
  PageList().currentCount = 0;
  FieldUnit() = FieldUnitState{};
  ProjectState().projectWritable = 0;
}

TEST_F(FunctionWireDialogs, AWalkedPageThatCannotBeStoredIsNamed) {
  PageList().currentCount = 2;
  CurrentFieldState().pageNumber = 1;
  CurrentFieldState().pageKind = 1;
  FieldUnit().fieldWritable = 1;
  ProjectServiceProcs& services = ProjectServices();
  const ProjectServiceProcs kept = services;
  static int saves;
  saves = 0;
  services.loadPageDrawing = [](int32_t) {};
  services.savePageDrawing = [](int32_t) {  // a full disk
    ++saves;
    return 0;
  };
  services.applPageToolSet = [](int32_t, int32_t, int32_t) {};
  AutomationLogClear();
  DrawingDataAdress(1);
  // Page 2 had its wires restyled.
  const bool stored = logicalnodes::FieldPagesWalk(1, 2, 1, [](int32_t page) { return page == 2; });
  services = kept;
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(stored);
  EXPECT_NE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "2.Grf", 0), -1) << "page 2 silently kept its old wires";
  PageList().currentCount = 0;
  CurrentFieldState() = FieldStateRecord{};
  FieldUnit() = FieldUnitState{};
}

TEST_F(FunctionWireDialogs, TheTargetPageBoxOpensWhereTheDesignerLeftItEachTime) {
  const std::string folder = std::string(ModuleInstallRoot()) + "TarvoWin32\\UserSettings";
  CreateDirectoryA((std::string(ModuleInstallRoot()) + "TarvoWin32").c_str(), nullptr);
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string ini = folder + "\\User.ini";
  const char* keys[4][2] = {{"Point.X", "100"}, {"Point.Y", "80"}, {"Size.X", "400"}, {"Size.Y", "300"}};
  for (const auto& k : keys) ASSERT_TRUE(WritePrivateProfileStringA("PageConnect", k[0], k[1], ini.c_str()));
  PageList().currentCount = 2;
  CurrentFieldState().pageNumber = 1;
  static std::vector<RECT> opened;
  opened.clear();
  AutomationAnswerDialog("SetPageConnect_Box", [](HWND dialog, const char*, void*) {
    RECT r{};
    GetWindowRect(dialog, &r);
    opened.push_back(r);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  PageConnectTargetPageDlg(nullptr);
  PageConnectTargetPageDlg(nullptr);
  AutomationAnswerDialog("SetPageConnect_Box", nullptr, nullptr);
  ASSERT_EQ(opened.size(), 2u);
  for (const RECT& r : opened) {
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 80);
    EXPECT_EQ(r.right - r.left, 400);
    EXPECT_EQ(r.bottom - r.top, 300);
  }
  for (const auto& k : keys)
    EXPECT_EQ(GetPrivateProfileIntA("PageConnect", k[0], -1, ini.c_str()), std::stoi(k[1])) << k[0];
  PageList().currentCount = 0;
  CurrentFieldState() = FieldStateRecord{};
}

// The pixel at (x, y) of a row drawn into a bitmap of 600 x 18 pixels.
struct DrawnRow {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  DrawnRow() {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, 600, 18);
    ReleaseDC(nullptr, screen);
    old = SelectObject(dc, bitmap);
  }
  ~DrawnRow() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  void Draw(HWND list, ListControlDesc* record, UINT id, ULONG_PTR data, UINT state) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTVIEW;
    item.CtlID = 1651;
    item.itemID = id;
    item.itemState = state;
    item.hwndItem = list;
    item.hDC = dc;
    item.rcItem = RECT{0, 0, 600, 18};
    item.itemData = data;
    FunctionWireRowDraw(FunctionWireListView{list, record, logicalnodes::FunctionWires().index, logicalnodes::FunctionWires().rows}, &item);
  }
};

TEST_F(FunctionWireDialogs, AnEmptyListShowsItsPlaceholderRow) {
  static COLORREF placeholder;
  placeholder = 0xFFFFFFFF;
  AutomationAnswerDialog("IEC_61850_Wire_List_Box", [](HWND dialog, const char*, void*) {
    HWND list = GetDlgItem(dialog, 1651);
    static ListControlDesc record = {};
    record.columnCount = 4;
    record.controlId = 1651;
    logicalnodes::FunctionWireState kept = logicalnodes::FunctionWires();
    logicalnodes::FunctionWires() = logicalnodes::FunctionWireState{};
    logicalnodes::FunctionWireIndexBuild();
    DrawnRow empty;
    empty.Draw(list, &record, 0, LIST_MODULE_PLACEHOLDER_ROW, 0);
    placeholder = GetPixel(empty.dc, 1, 1);
    logicalnodes::FunctionWires() = kept;
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  FunctionWireListDlg(nullptr, 0);
  AutomationAnswerDialog("IEC_61850_Wire_List_Box", nullptr, nullptr);
  EXPECT_EQ(placeholder, RGB(192, 192, 192)) << "the placeholder row of an empty list is not drawn";
}

// The editor of a name in its cell: "Új" typed into the first row and Enter, then
// Escape in the editor that opens on the second row.
int g_editorStep = 0;
std::string g_secondEditorText;
void CALLBACK EditorKeys(HWND dialog, UINT, UINT_PTR timer, DWORD) {
  HWND edit = GetFocus();
  char text[80] = {};
  GetWindowTextA(edit, text, sizeof text);
  if (g_editorStep == 0) {
    SetWindowTextA(edit, "\xDAj");
    PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
  } else {
    g_secondEditorText = text;
    PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
    KillTimer(dialog, timer);
  }
  ++g_editorStep;
}

TEST_F(FunctionWireDialogs, TheNameEditedInItsCellGoesOnInTheNextRow) {
  logicalnodes::FunctionWireState& s = logicalnodes::FunctionWires();
  s = logicalnodes::FunctionWireState{};
  ASSERT_EQ(logicalnodes::FunctionWireAppend("A", LineAttrib{0, 3, 1}), 0);
  ASSERT_EQ(logicalnodes::FunctionWireAppend("B", LineAttrib{0, 4, 1}), 1);
  s.currentSlot = 0;
  FieldUnit().fieldWritable = 1;
  ProjectState().projectWritable = 1;
  g_editorStep = 0;
  g_secondEditorText.clear();
  static int32_t currentAfter;
  static std::string firstName;
  currentAfter = -1;
  AutomationAnswerDialog("IEC_61850_Wire_List_Box", [](HWND dialog, const char*, void*) {
    SetTimer(dialog, 77, 1, EditorKeys);
    NMHDR header{};
    header.hwndFrom = GetDlgItem(dialog, 1651);
    header.idFrom = 1651;
    header.code = NM_DBLCLK;
    // The cursor at the list's left edge: a double click into the name column.
    RECT r{};
    GetWindowRect(header.hwndFrom, &r);
    SetCursorPos(r.left + 5, r.top + 30);
    SendMessageA(dialog, WM_NOTIFY, 1651, reinterpret_cast<LPARAM>(&header));
    currentAfter = logicalnodes::FunctionWires().currentSlot;
    firstName = FunctionWireName(logicalnodes::FunctionWires().list, 0);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  FunctionWireListDlg(nullptr, 0);
  AutomationAnswerDialog("IEC_61850_Wire_List_Box", nullptr, nullptr);
  EXPECT_EQ(firstName, "\xDAj");
  EXPECT_EQ(g_editorStep, 2) << "no editor opened on the second row";
  EXPECT_EQ(g_secondEditorText, "B");
  EXPECT_EQ(currentAfter, 1);
  FieldUnit() = FieldUnitState{};
  ProjectState().projectWritable = 0;
}

// A same-field page connect with its own number placed on the drawing: its address.
int32_t ConnectPlaced(double x, double y, int32_t own) {
  DrawingDataAdress(1);
  logicalnodes::CurrentPageConnect() = logicalnodes::PageConnect{};
  logicalnodes::CurrentPageConnect().kind = logicalnodes::kPageConnectSameField;
  logicalnodes::CurrentPageConnect().ownNumber = own;
  logicalnodes::PageConnectGraphicReset();
  logicalnodes::PageConnectBuild(0);
  return logicalnodes::PageConnectPaste(0, 1, x, y, 0);
}

// The own numbers of the drawing's page connects.
std::vector<int32_t> ConnectNumbers() {
  DrawingDataAdress(1);
  std::vector<int32_t> addresses, numbers;
  rewind_record();
  while (uint8_t type = next_record(252, 1))
    if (type == REC_GROUP_START && GetGrafikType() == logicalnodes::kPageConnectType) addresses.push_back(get_record_adress(1002));
  for (int32_t at : addresses) {
    int32_t own = 0, target = 0;
    logicalnodes::PageConnectGroupNumbers(at, &own, &target);
    numbers.push_back(own);
  }
  return numbers;
}

// The partner pick on page 2 of the field whose first end, number 7, stands at (40, 50)
// on page 1; the designer points at (x, y).
class PartnerPick : public FunctionWireDialogs {
 protected:
  void SetUp() override {
    FunctionWireDialogs::SetUp();
    kept_ = ProjectServices();
    ProjectServices().loadPageDrawing = [](int32_t) {};
    ProjectServices().savePageDrawing = [](int32_t) { return 1; };
    ProjectServices().applPageToolSet = [](int32_t, int32_t, int32_t) {};
    CurrentFieldState().pageKind = 1;
    CurrentFieldState().pageNumber = 2;
    AutomationLogClear();
  }
  void TearDown() override {
    ProjectServices() = kept_;
    PageConnectWorking() = PageConnectWork{};
    CurrentFieldState() = FieldStateRecord{};
    PageList().currentCount = 0;
    FunctionWireDialogs::TearDown();
  }
  void Pick(double x, double y) {
    PageConnectWork& w = PageConnectWorking();
    w.actions = kActionPartnerOnPage;
    w.startPage = 1;
    w.picked = 999999;  // the first end, on page 1
    w.x = 40;
    w.y = 50;
    logicalnodes::CurrentPageConnect() = logicalnodes::PageConnect{};
    logicalnodes::CurrentPageConnect().kind = logicalnodes::kPageConnectSameField;
    logicalnodes::CurrentPageConnect().ownNumber = 7;
    DrawingDataAdress(1);
    BaseState* base = TitleBlockHost()->BaseStateRecord;
    base->PointStatus = 1;
    keptScale_ = base->XScale;
    base->XScale = 0.2;  // the capture reaches 1.8 units
    const double point[2] = {x, y};
    std::memcpy(reinterpret_cast<uint8_t*>(base) + offsetof(BaseState, PointHistory), point, sizeof point);
    PageConnectPartnerStep();
    base->XScale = keptScale_;
  }
  ProjectServiceProcs kept_;
  double keptScale_ = 0;
};

TEST_F(PartnerPick, APartnerWithoutNumberIsNumberedAnew) {
  ConnectPlaced(80, 50, 0);
  Pick(80, 50);
  const std::vector<int32_t> numbers = ConnectNumbers();
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_NE(numbers[0], numbers[1]) << "the partner took the first end's number";
}

TEST_F(PartnerPick, APartnerOnAnotherPageOfTheFieldAtTheFirstEndsPlaceIsRefused) {
  ConnectPlaced(40.5, 50, 0);
  Pick(40.5, 50);
  EXPECT_NE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "legalább 1 egységnyire", 0), -1);
  EXPECT_EQ(ConnectNumbers(), (std::vector<int32_t>{0})) << "the partner was linked";
}

TEST_F(PartnerPick, AWirePickedAwayFromItsEndsIsToldEvenWithoutReportingFailedPicks) {
  WireDraw();  // from (0, 0) to (40, 0)
  Pick(20, 0);
  EXPECT_NE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "nincs funkcióvezeték-vég", 0), -1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), -1);
}

// A row of the sort dialog dragged with the left button and let go over another row,
// as the mouse does it: the list's drag notification, then the release in the dialog
// that took the mouse.
void SortRowDrag(HWND dialog, int to) {
  HWND list = GetDlgItem(dialog, 1651);
  NMLISTVIEW begin{};
  begin.hdr.hwndFrom = list;
  begin.hdr.idFrom = 1651;
  begin.hdr.code = static_cast<UINT>(LVN_BEGINDRAG);
  begin.iItem = 0;
  SendMessageA(dialog, WM_NOTIFY, 1651, reinterpret_cast<LPARAM>(&begin));
  RECT row{};
  row.left = LVIR_BOUNDS;
  ASSERT_TRUE(SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(to), reinterpret_cast<LPARAM>(&row)));
  POINT at{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
  ClientToScreen(list, &at);
  HWND target = GetCapture() ? GetCapture() : dialog;
  ScreenToClient(target, &at);
  SendMessageA(target, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

TEST_F(FunctionWireDialogs, TheSortDialogMovesTheCurrentKindToTheRowItIsDraggedTo) {
  logicalnodes::FunctionWireState& s = logicalnodes::FunctionWires();
  s = logicalnodes::FunctionWireState{};
  ASSERT_EQ(logicalnodes::FunctionWireAppend("A", LineAttrib{0, 3, 1}), 0);
  ASSERT_EQ(logicalnodes::FunctionWireAppend("B", LineAttrib{0, 4, 1}), 1);
  ASSERT_EQ(logicalnodes::FunctionWireAppend("C", LineAttrib{0, 5, 1}), 2);
  s.currentSlot = 0;
  FieldUnit().fieldWritable = 1;
  ProjectState().projectWritable = 1;
  static std::vector<int32_t> order;
  order.clear();
  AutomationAnswerDialog("IEC_61850_Wire_List_Sort_Box", [](HWND dialog, const char*, void*) {
    SortRowDrag(dialog, 2);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("IEC_61850_Wire_List_Box", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 10215);
    for (int32_t row = 0; row < logicalnodes::FunctionWires().rows; ++row) order.push_back(logicalnodes::FunctionWires().index[row]);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  FunctionWireListDlg(nullptr, 0);
  AutomationAnswerDialog("IEC_61850_Wire_List_Box", nullptr, nullptr);
  AutomationAnswerDialog("IEC_61850_Wire_List_Sort_Box", nullptr, nullptr);
  EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 0})) << "A dragged from the first row onto the third";
}

TEST_F(FunctionWireDialogs, ANewPageConnectCanBePlacedWithTheNumberItWasGiven) {
  logicalnodes::CurrentPageConnect() = logicalnodes::PageConnect{};
  logicalnodes::CurrentPageConnect().kind = logicalnodes::kPageConnectSameField;
  static int okEnabled;
  okEnabled = -1;
  AutomationAnswerDialog("MadeOperatePageConncet_Box", [](HWND dialog, const char*, void*) {
    okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) ? 1 : 0;
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  PageConnectDlg();
  EXPECT_EQ(okEnabled, 1) << "the numbered new connect differs from nothing the dialog kept";
}

}  // namespace
