// A project database with two IEC 61850 devices of field 1, loaded into the device
// tables as the GOOSE dialogs load them, and the cover page module's resources, for the
// GOOSE configuration tests.
//   F1: LD0 with LLN0 (data set DS1, control block GCB1 publishing DS1), LPHD and PTOC1
//       (data Op with the attributes general, q, t);
//   F2: LD0 with LLN0 and LPHD.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "../../../modulelib/frame/tests/sql_fixture.h"
#include "appl_dll_vez_mu.h"
#include "buffer_records.h"
#include "command_sequencer.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "point_input.h"
#include "record_api.h"
#include "stores/project_state.h"
#include "title_blocks.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "gooseconfig/device_tree_box.h"
#include "gooseconfig/goose_selection.h"
#include "gooseconfig/tree_maintenance.h"
#include "iec/device_tables.h"
#include "iec/iec61850_entities.h"
#include "platform_paths.h"
#include "stores/project_data.h"
#include "stores/project_records.h"

class GooseConfigTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    InstallProjectScripts();
    ASSERT_TRUE(modulekit::SqlOpenDatabase(nullptr, "C:\\P.sqlite", "C:\\", "iec61850", 0, 1));
    for (const char* script : {"Potential", "iec61850-V3", "links-V5"})
      ASSERT_EQ(modulekit::SqlRunScriptFile(nullptr, "C:\\", 0, script), 1) << script;
    int32_t version = 0;
    ASSERT_EQ(modulekit::SqlCheckDatabaseVersion(nullptr, "PROJECT", &version, 0, "PROJECT"), 0);
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(FRONTLEAF_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    modulekit::ModuleResourceInstance() = resources_;
    GooseSelected() = GooseSelection{};
    Build();
  }
  void TearDown() override {
    modulekit::WorkerKeepRunningSet(1);
    modulelib::IecTablesLoaded() = 1;
    modulelib::IecDeviceTablesReset();
    GooseSelected() = GooseSelection{};
    modulekit::ModuleResourceInstance() = nullptr;
    SqlTest::TearDown();
  }

 public:
  // Public: the automation handlers of the dialogs (plain functions) reach them.
  int32_t Device(const char* name) {
    modulelib::PhysicalDevice pd;
    pd.AssignName(name);
    pd.FIELDID = 1;
    pd.APPARATID = ++apparatus_;
    pd.COMPOUND = 0x10;
    pd.Insert();
    return pd.ID;
  }
  int32_t Ld(int32_t device, const char* name) {
    modulelib::LogicalDevice ld(-1, name, "", name, 1, device);
    ld.Insert();
    return ld.ID;
  }
  int32_t Node(int32_t ld, const char* nodeClass, int32_t seq) {
    modulelib::LogicalNode node(-1, nodeClass, "", seq, nodeClass, 1, ld, nodeClass);
    node.Insert();
    return node.ID;
  }
  int32_t Attribute(int32_t data, const char* name) {
    modulelib::DataAttribute a;
    a.AssignName(name);
    a.DATAID = data;
    a.Insert();
    return a.ID;
  }
  void Member(int32_t dataSet, int32_t attribute, int32_t data) {
    modulelib::DataSetAssign m;
    m.DATASETID = dataSet;
    m.DATAATTRIBID = attribute;
    m.DATAID = data;
    m.Insert();
  }
  // A stored position of an attribute in GCB1 on page 2 of field 1.
  void Position(int32_t attribute) {
    modulelib::DataAttrGocbAssign point;
    point.GOCBID = gcb1;
    point.DATAATTRIBID = attribute;
    point.POS_FIELD = 1;
    point.POS_PAGE = 2;
    point.POS_X = 10;
    point.POS_Y = 20;
    point.Insert();
  }
  int32_t Subscribe(int32_t lln0, int32_t gcb, int32_t attribute, int32_t field = 0) {
    modulelib::Input input;
    input.LN0ID = lln0;
    input.GOCBID = gcb;
    input.DATAATTRIBID = attribute;
    input.POS_FIELD = field;
    input.Insert();
    return input.ID;
  }

  virtual void Build() {
    f1 = Device("=H01+A-F1");
    ld1 = Ld(f1, "LD0");
    lln0F1 = Node(ld1, "LLN0", 0);
    Node(ld1, "LPHD", 1);
    ptoc = Node(ld1, "PTOC", 1);
    modulelib::DataSet ds(-1, "DS1", "Védelmi adatok", "DS1", 1, lln0F1);
    ds.Insert();
    ds1 = ds.ID;
    modulelib::GooseControlBlock gcb(-1, "GCB1", "Kioldás", "GCB1", 1, lln0F1, ds1);
    gcb.Insert();
    gcb1 = gcb.ID;
    modulelib::Data data(-1, "Op", "Működés", "Op", 1, ptoc, 0);
    data.Insert();
    op = data.ID;
    general = Attribute(op, "general");
    q = Attribute(op, "q");
    t = Attribute(op, "t");
    f2 = Device("=H01+A-F2");
    ld2 = Ld(f2, "LD0");
    lln0F2 = Node(ld2, "LLN0", 0);
    Node(ld2, "LPHD", 1);
  }
  void Load() {
    modulelib::IecTablesLoaded() = 1;
    modulelib::IecDeviceTablesReset();
    std::memset(modulekit::ProjectFieldTitles().flag, 0, sizeof modulekit::ProjectFieldTitles().flag);
    modulekit::ProjectFieldTitles().flag[0] = 2;
    modulekit::WorkerKeepRunningSet(0);
    modulelib::IecDevicesLoadAllFields(nullptr);
    modulelib::InputRowsResolve();
    modulelib::IecTablesLoaded() = 1;
    modulekit::WorkerKeepRunningSet(1);
  }
  template <class Rows>
  static int32_t IndexOfId(const Rows& rows, int32_t id) {
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].id == id) return static_cast<int32_t>(i);
    return -1;
  }
  int32_t DeviceIndex(int32_t id) { return IndexOfId(modulelib::IecTables().devices, id); }
  int32_t Key(int32_t device, int32_t index, int32_t kind) {
    return modulelib::IecObjectKeyMake(DeviceIndex(device) + 1, index + 1, kind);
  }
  int Count(const std::string& sql) { return Scalar(0, sql); }
  // A text column as the database holds it (UTF-8), "(none)" without a row.
  static std::string TextOf(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::string text = "(none)";
    if (sqlite3_prepare_v2(modulekit::SqlSlot(0)->connection, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return text;
  }
  static int Beeps() {
    int n = 0;
    for (int at = AutomationLogFind(AUTOMATION_BEEP, nullptr, 0); at >= 0;
         at = AutomationLogFind(AUTOMATION_BEEP, nullptr, at + 1))
      ++n;
    return n;
  }

  HINSTANCE resources_ = nullptr;
  int32_t apparatus_ = 0;
  int32_t f1 = 0, ld1 = 0, lln0F1 = 0, ptoc = 0, ds1 = 0, gcb1 = 0, op = 0, general = 0, q = 0, t = 0;
  int32_t f2 = 0, ld2 = 0, lln0F2 = 0;
};

// The box of the IEC menu over the loaded tables, with a test step run inside it.
class GooseBoxTest : public GooseConfigTest {
 public:
  using Step = void (*)(HWND box, void* test);
  void InBox(Step step) {
    Load();
    step_ = step;
    AutomationAnswerDialog("IEC_61850_Device_Tree_Box", [](HWND box, const char*, void* self) {
      auto* test = static_cast<GooseBoxTest*>(self);
      test->step_(box, test);
      AutomationClick(box, IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    }, this);
    GooseDeviceTreeBoxCommand();
    AutomationAnswerDialog("IEC_61850_Device_Tree_Box", nullptr, nullptr);
  }
  static void Select(HWND box, HTREEITEM item) {
    ASSERT_NE(item, nullptr);
    TreeView_SelectItem(GetDlgItem(box, kDeviceTree), item);
  }
  static bool Enabled(HWND window, int id) { return IsWindowEnabled(GetDlgItem(window, id)) != FALSE; }
  // The background a dialog paints for row `row` of its owner-drawn list 1651 (neither
  // selected nor focused), read off a memory bitmap above the row's text and icon.
  static COLORREF RowBackground(HWND dialog, int row) {
    HWND list = GetDlgItem(dialog, 1651);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 400, 40);
    HGDIOBJ old = SelectObject(dc, bitmap);
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    ListView_GetItem(list, &item);
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_LISTVIEW;
    draw.CtlID = 1651;
    draw.itemID = static_cast<UINT>(row);
    draw.hwndItem = list;
    draw.hDC = dc;
    draw.rcItem = RECT{0, 0, 400, 40};
    draw.itemData = static_cast<ULONG_PTR>(item.lParam);
    SendMessageA(dialog, WM_DRAWITEM, 1651, reinterpret_cast<LPARAM>(&draw));
    const COLORREF colour = GetPixel(dc, 1, 1);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return colour;
  }
  Step step_ = nullptr;
};

// The tree item whose key is `key`, searched from `item` on.
inline HTREEITEM ItemOfKey(HWND tree, HTREEITEM item, LPARAM key) {
  for (; item; item = TreeView_GetNextSibling(tree, item)) {
    TVITEMA look{};
    look.mask = TVIF_PARAM;
    look.hItem = item;
    if (TreeView_GetItem(tree, &look) && look.lParam == key) return item;
    if (HTREEITEM found = ItemOfKey(tree, TreeView_GetChild(tree, item), key)) return found;
  }
  return nullptr;
}

// Lets the dialogs' own messages run (their workers' ends among them) until `ready`; false
// after 20 seconds.
template <class Ready>
bool PumpUntil(Ready ready) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!ready()) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The cover page's commands over the project database: the title block's host with the
// Planwise system on, an A2 landscape page at 1:1, page 1 of field 1, empty buffers.
class GooseCommandTest : public GooseConfigTest {
 protected:
  void SetUp() override {
    GooseConfigTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    host_ = TitleBlockHost();
    host_->SystemOptionBits |= 0x400;  // the Planwise system
    ASSERT_NE(host_->DrawingSettingsRecord, nullptr);
    host_->DrawingSettingsRecord->PaperWidth = 594;
    host_->DrawingSettingsRecord->PaperHeight = 420;
    host_->DrawingSettingsRecord->DrawingScale = 1;
    host_->DrawingSettingsRecord->OriginX = 0;
    host_->DrawingSettingsRecord->OriginY = 0;
    ell_.ProjectDataVersion = 25;
    modulekit::ModuleGlobalsRecord().host = host_;
    modulekit::ModuleGlobalsRecord().ell = &ell_;
    modulekit::CurrentProjectSettings().currentField = 1;
    modulekit::CurrentFieldState().pageNumber = 1;
    std::memset(modulekit::ProjectFieldTitles().flag, 0, sizeof modulekit::ProjectFieldTitles().flag);
    modulekit::ProjectFieldTitles().flag[0] = 2;
    modulelib::GooseGraphics() = modulelib::GooseGraphicsState{};
    DrawingDataAdress(1);
    all_grafik_layers_clear();
  }
  void TearDown() override {
    ProcessClear();
    GooseBuffersEmpty();
    modulekit::ModuleGlobalsRecord().host = nullptr;
    modulekit::ModuleGlobalsRecord().ell = nullptr;
    GooseConfigTest::TearDown();
  }
  // The point input of the running command answered with a typed point.
  static void Pick(double x, double y) {
    PointInputState* input = PointInputStateRecord();
    input->ComputedPoint[0] = x;
    input->ComputedPoint[1] = y;
    input->ComputedPending = 1;
    input->PointResult = POINT_RESULT_POINT;
    PointInputFinish();
  }

  ApplDllVezMu* host_ = nullptr;
  modulekit::Ell ell_{};
};
