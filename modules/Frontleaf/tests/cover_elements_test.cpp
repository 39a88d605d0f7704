// The cover page's floating menu and delete tools over groups of the page, through the
// hooks the module puts into the host record: which objects it claims by graphic type
// and name, which entries it adds and which it greys, and what it leaves to the base;
// and the module menu's entries, which follow the edit switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base_resources.h"
#include "block_place.h"
#include "coordinates.h"
#include "db_elem_group.h"
#include "singleline/element_list_dialog.h"
#include "frame/element_hooks.h"
#include "frame/module_shell.h"
#include "gooseconfig_fixture.h"
#include "identify.h"
#include "links/cover_links.h"
#include "moduleentry/preview_view.h"
#include "iec/cross_links.h"
#include "output_targets.h"
#include "record_render.h"
#include "palette/cover_elements.h"
#include "palette/cover_states.h"
#include "palette/cover_tool_window.h"
#include "frame/elem_tool_window.h"
#include "stores/field_records.h"
#include "plans/bus_wire_editing.h"
#include "stores/project_settings.h"
#include "toolbar_state.h"
#include "win32_automation.h"
#include "paste_buffer.h"
#include "planwise/element_graphics.h"
#include "record_api.h"
#include "selection_lists.h"
#include "singleline/single_line_symbols.h"
#include "symbols/symbol_place.h"
#include "cp1250.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "work_area.h"
#include "stores/project_database.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class CoverElementsTest : public GooseCommandTest {
 protected:
  void SetUp() override {
    GooseCommandTest::SetUp();
    if (HasFatalFailure()) return;
    CoverElementHooksInstall();
    host_->EditAllowed = 1;
  }
  void TearDown() override {
    DesignationElemListaReset();
    ModuleElementHooksRemove();
    GooseCommandTest::TearDown();
  }
  // A group of one line with the graphic type and name placed at (x, 100), its second
  // code field holding `target` as its second int32: the group's address.
  // A plain symbol's group carries its kind and number in `item`.
  static int32_t GroupPlace(int32_t type, const char* name, int32_t target, double x,
                            const SymbolGroupItem* item = nullptr) {
    DrawingDataAdress(0);
    grafik_layers_clear();
    const LineAttrib line{0, 1, 1};
    const double points[4] = {0, 0, 10, 0};
    SetLine(&line, 2, points);
    SetWriteLayer(ActiveLayerGet());
    record_write(REC_POLYLINE);
    const double frame[4] = {0, 0, 10, 2}, reference[3] = {0, 0, 0};
    DbElemFrameSet(frame, reference);
    DbElemNamesSet(name, "", "");
    if (item) JellDataAppend(kSymbolItemName, reinterpret_cast<const uint8_t*>(item), sizeof *item);
    RecordsToDbElem(type);
    const double y = 100, angle = 0;
    SetWriteGrafikType(type);
    SetTranszform(0, &x, &y, &angle);
    ScreenON();
    PastePlaceDraw(1, 1, 1);
    ScreenOFF();
    const double zero = 0;
    SetTranszform(0, &zero, &zero, &zero);
    SetWriteGrafikType(0);
    DrawingDataAdress(0);
    grafik_layers_clear();
    DrawingDataAdress(1);
    int32_t last = 0;
    singleline::SingleLineGroupStartsWalk([&](int32_t address, int32_t) { last = address; });
    PlanwiseGroupNumbersSet(last, {0, target});
    return last;
  }
  // A line of bus wire 2 in colour 9 from (10, 50) to (90, 50), read into the work area.
  static int32_t BusWireLinePlace() {
    DrawingDataAdress(1);
    const int32_t at = get_record_adress(1001);
    const LineAttrib line{0, 9, 2};
    const double points[4] = {10, 50, 90, 50};
    SetLine(&line, 2, points);
    SetWriteGrafikType(14003);
    SetWriteLayer(ActiveLayerGet());
    record_write(REC_POLYLINE);
    SetWriteGrafikType(0);
    ReadRecordAdress(at);
    return at;
  }
  static void Select(int32_t group) {
    ReadRecordAdress(group);
    DesignationElemListaAdd(REC_GROUP_START, group, 0);
    SetDesignationReference(1, 100, 0);
  }
  // What the module's menu builder made of the selection: its answer and, per entry,
  // "-" absent, "g" greyed or "e" enabled.
  std::string Menu(std::initializer_list<int32_t> ids, int32_t* answer) {
    HMENU popup = CreatePopupMenu();
    *answer = host_->FloatingMenuHook(popup);
    std::string states;
    for (int32_t id : ids) {
      const UINT state = GetMenuState(popup, static_cast<UINT>(id), MF_BYCOMMAND);
      states += state == static_cast<UINT>(-1) ? '-' : (state & MF_GRAYED) ? 'g' : 'e';
    }
    DestroyMenu(popup);
    return states;
  }
};

TEST_F(CoverElementsTest, TheMenuOfAGroupFollowsItsGraphicTypeNameAndTarget) {
  struct Case {
    int32_t type;
    const char* name;
    int32_t target;
    int32_t answer;
    std::initializer_list<int32_t> ids;
    const char* states;
  };
  const Case cases[] = {
      {641000, "PlanwiseElem", 0, 2, {14637, 14638}, "ee"},
      {641010, "PlanwiseElem", 0, 2, {14637, 14638}, "ee"},
      {641000, "Other", 0, 1, {14637, 14638}, "--"},  // the base's menu alone
      {641020, "PageConnect", 0, 2, {14643, 14644}, "eg"},
      {641030, "PageConnect-Copyd", 7, 2, {14643, 14644}, "ee"},
      {900000, "Gate", 0, 2, {14655, 14656}, "ee"},
      {899990, "Gate", 0, 2, {14655, 14656}, "e-"},  // no delete entry
      {643000, "Goose-Input", 0, 2, {14649, 14650}, "ee"},
      {643000, "Goose-Other", 0, 1, {14649, 14650}, "--"},
  };
  double x = 10;
  for (const Case& c : cases) {
    const int32_t group = GroupPlace(c.type, c.name, c.target, x);
    x += 30;
    ASSERT_GT(group, 0);
    DesignationElemListaReset();
    Select(group);
    int32_t answer = 0;
    EXPECT_EQ(Menu(c.ids, &answer), c.states) << c.type << " " << c.name;
    EXPECT_EQ(answer, c.answer) << c.type << " " << c.name;
  }
}

TEST_F(CoverElementsTest, WithoutTheEditSwitchTheEntriesAreGreyedAndTwoSelectedGiveTheBasesMenu) {
  const int32_t first = GroupPlace(641000, "PlanwiseElem", 0, 10);
  const int32_t second = GroupPlace(900000, "Gate", 0, 60);
  Select(first);
  host_->EditAllowed = 0;
  int32_t answer = 0;
  EXPECT_EQ(Menu({14637, 14638}, &answer), "gg");
  host_->EditAllowed = 1;
  Select(second);
  EXPECT_EQ(Menu({14637, 14638, 14655, 14656}, &answer), "----");
  EXPECT_EQ(answer, 1);
}

TEST_F(CoverElementsTest, TheDeleteToolsLeaveAnUnnamedPlanwiseGroupToTheBase) {
  const int32_t other = GroupPlace(641000, "Other", 0, 10);
  SetIndentJel(other);
  ASSERT_NE(host_->AttribCommandHook, nullptr);
  EXPECT_EQ(host_->AttribCommandHook(367, REC_GROUP_START), 0);
  EXPECT_EQ(host_->AttribCommandHook(643, REC_GROUP_START), 0);
  EXPECT_EQ(host_->AttribCommandHook(368, REC_GROUP_START), 0) << "another tool";
  const int32_t fixed = GroupPlace(899990, "Gate", 0, 60);
  SetIndentJel(fixed);
  EXPECT_EQ(host_->AttribCommandHook(367, REC_GROUP_START), 0) << "a gate the menu does not delete";
}

TEST_F(CoverElementsTest, TheMenusDrawingAndIecEntriesFollowTheEditSwitch) {
  HMENU menu = LoadMenuA(resources_, "ModulMenuIEC");
  ASSERT_NE(menu, nullptr);
  ModuleMenu() = menu;
  const int32_t ids[] = {13601, 13605, 13606, 13612, 13614, 10554, 10014, 10034, 22029, 14628, 14646, 14653};
  for (int32_t edit : {0, 1}) {
    host_->EditAllowed = edit;
    CoverPageMenuEnable();
    for (int32_t id : ids) {
      const UINT state = GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND);
      ASSERT_NE(state, static_cast<UINT>(-1)) << id;
      EXPECT_EQ((state & MF_GRAYED) != 0, edit == 0) << id << " edit " << edit;
    }
  }
  ModuleMenu() = nullptr;
  DestroyMenu(menu);
}

// The tool bar of the Planwise edition follows the edit switch as the menu does: the
// logic editor's buttons too, so that the gate palette does not open on a page that may
// only be looked at.
std::vector<std::pair<int32_t, int32_t>> g_toolbarStates;

TEST_F(CoverElementsTest, TheToolBarsDrawingAndIecButtonsFollowTheEditSwitch) {
  host_->ToolbarCallbacksOn = 1;
  host_->DisableToolbarProc = [](int32_t button, int32_t disable) { g_toolbarStates.emplace_back(button, disable); };
  const int32_t ids[] = {13601, 13614, 10108, 13014, 14625, 14626, 14639, 14642, 14647, 14652, 14653, 14654};
  for (int32_t edit : {0, 1}) {
    g_toolbarStates.clear();
    host_->EditAllowed = edit;
    CoverPageToolBarEnable();
    for (int32_t id : ids)
      EXPECT_NE(std::find(g_toolbarStates.begin(), g_toolbarStates.end(), std::make_pair(id, edit ? 0 : 1)),
                g_toolbarStates.end())
          << id << " edit " << edit;
  }
  host_->DisableToolbarProc = nullptr;
  host_->ToolbarCallbacksOn = 0;
}

// The tool window's kind by the element: bus-wire and function-wire lines by their graphic
// type, single-line texts only, symbol groups by type and the other groups by their exact
// name (a copied page connection gets none).
TEST(CoverToolWindow, TheKindFollowsTheGraphicTypeAndTheExactGroupName) {
  const struct {
    uint8_t record;
    int32_t type;
    const char* name;
    uint8_t kind;
  } cases[] = {
      {REC_POLYLINE, 14001, "", kToolBusWireLine},      {REC_POLYLINE, 14255, "", kToolBusWireLine},
      {REC_POLYLINE, 16127, "", kToolFunctionWireLine}, {REC_POLYLINE, 15000, "", 0},
      {REC_TEXT, 10001, "", kToolText},                 {REC_TEXT, 0, "", 0},
      {REC_GROUP_START, 640000, "", kToolSymbolGroup},  {REC_GROUP_START, 200000, "X", kToolSymbolGroup},
      {REC_GROUP_START, 0, "MainAparatTable", kToolMainTable},
      {REC_GROUP_START, 641010, "PlanwiseElem", kToolPlanwiseElement},
      {REC_GROUP_START, 0, "PageConnect", kToolPageConnection}, {REC_GROUP_START, 0, "PageConnect-Copyd", 0},
      {REC_ARC, 14001, "", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CoverToolWindowKind(c.record, c.type, c.name), c.kind) << c.type << c.name;
}

// A bus-wire line selected and the tool window asked for: the module's window opens with
// the bus wire's name and text in its rows, and Escape closes it.
TEST_F(CoverElementsTest, TheToolWindowOfABusWireLineShowsItsBusWire) {
  BusWireRecord& wires = FieldRecords().busWires;
  std::memcpy(wires.name[2], "GY3", 4);
  std::memcpy(wires.text[2], "Sin 3", 6);
  // The layer row names the line's own layer, not its neighbour in the table.
  const int32_t layer = ActiveLayerGet();
  ASSERT_GE(layer, 1);
  ASSERT_LT(layer, LAYER_COUNT);
  DrawingSettings* settings = host_->DrawingSettingsRecord;
  std::snprintf(settings->Layers.Names[layer - 1], LAYER_NAME_SIZE, "%s", "Buszvonalak");
  std::snprintf(settings->Layers.Names[layer], LAYER_NAME_SIZE, "%s", "Szomszed");
  const int32_t at = BusWireLinePlace();
  // The window is the base's template with the module's rows.
  HMODULE baseResources = BaseResourcesLoad(drive_);
  ASSERT_NE(baseResources, nullptr);
  host_->BaseResourceInstance = baseResources;
  ASSERT_EQ(CallApplicationHook(kSelectionToolOperation, REC_POLYLINE, at, 0), 1);
  HWND window = ElemToolWindowHandle();
  ASSERT_NE(window, nullptr);
  HWND list = GetDlgItem(window, 14001);
  ASSERT_NE(list, nullptr);
  std::string values;
  const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < rows; ++i) {
    char text[128] = {};
    LVITEMA item{};
    item.iSubItem = 1;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    values += std::string(text) + "|";
  }
  EXPECT_EQ(values.rfind("GY3|Sin 3|", 0), 0u) << values;
  EXPECT_NE(values.find("|Buszvonalak|"), std::string::npos) << values;
  EXPECT_EQ(values.find("Szomszed"), std::string::npos) << values;
  EXPECT_GT(SendMessageA(GetDlgItem(window, 14011), LVM_GETITEMCOUNT, 0, 0), 0) << "the line's points";
  SendMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(ElemToolWindowHandle(), nullptr);
  host_->BaseResourceInstance = nullptr;
  FreeLibrary(baseResources);
}

// A plain symbol's kind row: the qualified circuit and single-line symbols (above 2048) by
// their own names and numbers less 2048, another kind by its number as it stands.
TEST_F(CoverElementsTest, TheToolWindowOfAPlainSymbolNamesItsKindAndNumber) {
  HMODULE baseResources = BaseResourcesLoad(drive_);
  ASSERT_NE(baseResources, nullptr);
  host_->BaseResourceInstance = baseResources;
  const struct {
    int32_t kind, number;
    const char* kindText;
    const char* numberText;
  } cases[] = {{4, 2050, "Minősített áramutas szimbólum", " 2."},
               {5, 2050, "Minősített egyvonalas szimbólum", " 2."},
               {6, 2050, nullptr, " 2050."}};
  double x = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    SymbolGroupItem item{};
    item.kind = c.kind;
    item.number = c.number;
    const int32_t at = GroupPlace(kUnboundSingleLineGroup, "Jel", 0, x, &item);
    x += 50;
    ASSERT_EQ(CallApplicationHook(kSelectionToolOperation, REC_GROUP_START, at, 0), 1);
    HWND window = ElemToolWindowHandle();
    ASSERT_NE(window, nullptr);
    HWND list = GetDlgItem(window, 14001);
    std::vector<std::string> values;
    for (int i = 0; i < 2; ++i) {
      char text[128] = {};
      LVITEMA row{};
      row.iSubItem = 1;
      row.pszText = text;
      row.cchTextMax = sizeof text;
      SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&row));
      values.emplace_back(text);
    }
    if (c.kindText) EXPECT_EQ(values[0], cp1250::FromUtf8(c.kindText));
    else EXPECT_EQ(values[0].find("Minősített"_cp.view()), std::string::npos) << values[0];
    EXPECT_EQ(values[1], c.numberText);
    SendMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
  }
  host_->BaseResourceInstance = nullptr;
  FreeLibrary(baseResources);
}

// The frame of the element the list showed stays over the page while the page is only
// looked at (the show itself, zoom and pan) and goes with any other command.
TEST_F(CoverElementsTest, ACommandStartClearsTheListsFrameUnlessItOnlyLooksAtThePage) {
  const struct {
    int32_t command;
    bool kept;
  } cases[] = {{622, true}, {8801, true}, {13003, true}, {13005, true}, {13038, true},
               {13006, false}, {1101, false}, {13604, false}, {10108, false}};
  const double frame[4] = {10, 20, 30, 40};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    singleline::ElementHighlightKeep(1, frame);
    int32_t command = c.command;
    EXPECT_EQ(CallApplicationHook(kCommandStartOperation, 0, reinterpret_cast<intptr_t>(&command), 0), 0);
    EXPECT_EQ(singleline::ElementHighlightKept(), c.kept);
  }
  singleline::ElementHighlightClear();
}

// The cursor resting on a link's mark of the shown page: with the host's link option on,
// the cover page's tool tip shows the link with its target; elsewhere, or with the
// option off, the tool-tip operation shows none.
TEST_F(CoverElementsTest, TheCursorOnALinksMarkShowsItsTargetInTheToolTip) {
  CurrentFieldState().pageNumber = 1;
  host_->SystemOptionBits |= kOptionProjectSqlOpen;
  // A LINK row of the cover page of field 1, page 1, loaded as the module loads its links.
  Link row(-1, "K1", "Kioldas", 1, 1, 1, 1, 1, 1, 4, 50, 60, "CURRENT-COVER", 0, 1, 1, 100, 80, 0);
  row.Insert();
  CoverLinksLoad("CURRENT-COVER", 1);
  ASSERT_EQ(LinkList().links.size(), 1u);
  const int32_t keptTips = GetToolTipState();
  SetToolTipState(1);
  // The drawing window the cursor rests on.
  HWND drawing = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
  HWND keptMain = host_->MainWindowHandle;
  host_->MainWindowHandle = drawing;
  // The page's view: the drawing from (0, 0) to (400, 300) over the window.
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 800, 600);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  const double world[4] = {0, 0, 400, 300};
  PreviewViewKept view;
  ASSERT_TRUE(PreviewViewSet(dc, RGB(255, 255, 255), RECT{0, 0, 800, 600}, world, 1.0, &view));
  const auto cursorAt = [drawing](double x, double y) {
    double px = 0, py = 0;
    UserToScreenExact(&x, &y, &px, &py);
    POINT at{static_cast<LONG>(std::lround(px)), static_cast<LONG>(std::lround(py))};
    ClientToScreen(drawing, &at);
    SetCursorPos(at.x, at.y);
  };
  cursorAt(100, 80);
  EXPECT_EQ(CallApplicationHook(kToolTipOperation, 0, 0, 0), 1);
  HWND tip = FindWindowA("TarvoToolTipWnd", nullptr);
  EXPECT_TRUE(tip && IsWindowVisible(tip)) << "the tip window shows";
  RECT box{};
  if (tip) GetWindowRect(tip, &box);
  // The tip's text: the link's direction and target, its name and the target's grid
  // reference, on four lines at least.
  const std::string text = LinkToolTipText(1, 100, 80, 1);
  EXPECT_EQ(text.rfind("Link 'Output' ---> ", 0), 0u) << text;
  EXPECT_NE(text.find("4.  X=50.0, Y=60.0"), std::string::npos) << text;
  EXPECT_NE(text.find("\n\nK1\n---> "), std::string::npos) << text;
  EXPECT_GT(box.bottom - box.top, 40) << "the tip holds the lines of the link";

  cursorAt(200, 200);
  EXPECT_EQ(CallApplicationHook(kToolTipOperation, 0, 0, 0), 0) << "no link under the cursor";
  host_->SystemOptionBits &= ~kOptionProjectSqlOpen;
  cursorAt(100, 80);
  EXPECT_EQ(CallApplicationHook(kToolTipOperation, 0, 0, 0), 0) << "the link tips are off";

  LinkListClear();
  PreviewViewRestore(view);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  host_->MainWindowHandle = keptMain;
  DestroyWindow(drawing);
  SetToolTipState(keptTips);
}

// A line of bus wire 2 in colour 9, modified with Shift held: it becomes the current bus
// wire and its line the remembered bus-wire line, the drawing unchanged; with Space held
// the line is drawn again as the current bus wire in the remembered line.
TEST_F(CoverElementsTest, ShiftTakesTheBusWireLinesBusWireAndLineSpaceRedrawsItAsTheCurrentOne) {
  const int32_t at = BusWireLinePlace();
  DesignationElemListaAdd(REC_POLYLINE, at, 0);
  SetDesignationReference(10, 50, 0);
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  settings.busWireLine = LineAttrib{0, 5, 3};
  settings.changed = 0;
  BusWireView().moduleBusWire = 0;
  uint8_t kind = REC_POLYLINE;
  int32_t address = at;
  const auto modify = [&] {
    return CallApplicationHook(kModifyOperation, reinterpret_cast<intptr_t>(&kind),
                               reinterpret_cast<intptr_t>(&address), 0);
  };
  // The bus-wire lines of the page: graphic type and colour.
  const auto lines = [] {
    std::string found;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      if (t != REC_POLYLINE) continue;
      const int32_t type = GetGrafikType();
      record_data_read(t);
      LineAttrib l{};
      int32_t count = 0;
      double p[8] = {};
      GetLine(&l, &count, p);
      found += std::to_string(type) + "/" + std::to_string(l.color) + " ";
    }
    return found;
  };

  AutomationSetKeyState(VK_SHIFT, TRUE);
  EXPECT_EQ(modify(), -1);
  AutomationSetKeyState(VK_SHIFT, FALSE);
  EXPECT_EQ(BusWireView().moduleBusWire, 2);
  EXPECT_EQ(settings.busWireLine.color, 9);
  EXPECT_EQ(settings.changed, 1);
  EXPECT_EQ(lines(), "14003/9 ") << "no drawing changed";

  BusWireView().moduleBusWire = 4;
  settings.busWireLine = LineAttrib{0, 5, 3};
  AutomationSetKeyState(VK_SPACE, TRUE);
  EXPECT_EQ(modify(), -1);
  AutomationSetKeyState(VK_SPACE, FALSE);
  EXPECT_EQ(lines(), "14005/5 ");
}

}  // namespace
