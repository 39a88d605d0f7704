// The cabinet layout module started by the electrical shell from its menu command on a
// copy of the sample project: its menu and toolbar in place on the layout pages of a
// mounting place, the device placement window opened over the place's table with the
// placing commands beeping while it is open, the commands whose features are not built
// telling so, its own menu entry picked again leaving it running, and its end giving the
// main window back; a cabinet changed in the window entered into the mounting place's own
// materials as the window closes; the strip editor over a strip file that may only be
// read, and the strip settings list's terminal functions; the device inscription table
// set up, its devices chosen, placed and found again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "cp1250.h"
#include "message_box.h"
#include "point_input.h"
#include "record_api.h"
#include "work_area.h"
#include "db_elem_group.h"
#include "base_state.h"
#include "base_utils.h"
#include "drawing_settings_record.h"
#include "drawing_size.h"
#include "output_targets.h"
#include "record_render.h"
#include "user_transform.h"
#include "view.h"
#include "win32_gdi_capture.h"
#include "win32_memory_faults.h"
#include "shell_log_lines.h"
#include "../../../../host/tests/golden_png.h"
#include "../../../../modulelib/tools/drawn_records.h"
#include "segbase.h"
#include "volmark_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kStartCommand = 32108;

class LayoutModuleTest : public VolmarkTest {
 protected:
  void SetUp() override {
    VolmarkTest::SetUp();
    const std::string built = TARVO_BUILD_ROOT "/TarvoWin32/";
    for (const char* name : {"Volmark/Duvezido.Dll", "Volmark/DuvezidoRc.dll"})
      fs::copy_file(built + name, drive_.Linux(std::string("TarvoWin32/") + name), fs::copy_options::skip_existing);
  }
  LRESULT Command(WPARAM id, LPARAM l = 0) { return host_->ApplWndProcChain(window_, WM_COMMAND, id, l); }
  // The place's layout table in the field's placed-apparatus file: a cabinet with its
  // sizes, a device placed one by one (K1) and a terminal row on a rail (X1).
  void PlacedApparatusWrite(int16_t symbol = 0, bool ownCatalogue = false, int16_t cabinetSymbol = 3,
                            int16_t placedOnPage = 0, int16_t devices = 2) {
    std::vector<uint8_t> table(2147 + 388 * static_cast<size_t>(devices + 1), 0);
    auto put16 = [&](size_t at, int16_t v) { std::memcpy(&table[at], &v, 2); };
    auto text = [&](size_t at, const std::string& t) { std::memcpy(&table[at], t.data(), t.size()); };
    put16(0, static_cast<int16_t>(devices + 1));
    text(2, "V9.00");
    const size_t cabinet = 2147;
    put16(cabinet + 2, cabinetSymbol);
    put16(cabinet + 187, cabinetSymbol);
    if (cabinetSymbol == 1) {  // the shipped cubicle with its side view
      table[8] = 1;
      text(9 + 157, cp1250::FromUtf8("Bal oldalnézet"));
      text(cabinet + 267, cp1250::FromUtf8("KF cella 750 mm"));
    }
    text(cabinet + 267, "AE 1060.500");
    table[cabinet + 191] = 1;
    const double depth = 210, width = 600, height = 1000;
    std::memcpy(&table[cabinet + 192], &depth, 8);
    std::memcpy(&table[cabinet + 304], &width, 8);
    std::memcpy(&table[cabinet + 312], &height, 8);
    for (int i = 1; i <= devices; ++i) {
      const size_t at = 2147 + 388 * static_cast<size_t>(i);
      put16(at, static_cast<int16_t>(i));
      put16(at + 8, i == 1 ? -1 : 5);
      text(at + 11, i == 1 ? "K1" : i == 2 ? "X1" : "K" + std::to_string(i));
      text(at + 61, i == 1 ? "MY4 24VDC" : "UK 2,5");
      if (i == 1) put16(at + 187, symbol);
      if (i == 1) table[at + 303] = ownCatalogue ? 1 : 0;
      if (i == 1 && placedOnPage > 0) put16(at + 161, placedOnPage);
    }
    if (symbol != 0) {  // the cabinet's front view lies on page 1
      put16(cabinet + 161, 1);
    }
    PlacedApparatusStore(table);
  }
  // The module started on the sample with the layout table of K1 and X1.
  void StartedWithLayoutTable() {
    Start();
    SampleProjectOpened();
    SubSystemFukctionCall(kStartCommand);
    DeliverPostedCommands();
    ASSERT_NE(host_->ApplWndProcChain, nullptr);
    PlacedApparatusWrite();
  }
  // The table as the place's layout table, in place of what the file held.
  void PlacedApparatusStore(const std::vector<uint8_t>& table) {
    fs::remove(drive_.Linux("TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/PlaceAparat.Inf"));
    const int16_t levels[5] = {2, 64, 0, 8, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(15, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\PlaceAparat.Inf", levels), 0);
    ASSERT_EQ(DataBaseNameWrite(15, 0, 1, "PlaceAparats for TarvoCAD VOLMARK V8.4"), 0);
    ASSERT_EQ(DataBaseSetSegmens(15, 1, 1, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(15, 1, 1, 1, table.data(), static_cast<int>(table.size())), 0);
    DataBaseUnitClose(15);
  }
  static std::vector<uint8_t> PlacedApparatusRead() {
    const int16_t unused[5] = {};
    (void)unused;
    std::vector<uint8_t> table(2147 + 388 * 3, 0);
    if (DataBaseUnitOpen(15, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\PlaceAparat.Inf", 0) < 0) return {};
    int read = 0;
    DataBaseSegmensRead(15, 1, 1, 1, table.data(), static_cast<int>(table.size()), &read);
    DataBaseUnitClose(15);
    table.resize(static_cast<size_t>(read > 0 ? read : 0));
    return table;
  }
  // The current page of the field state record.
  int CurrentPage() {
    int16_t page = 0;
    std::memcpy(&page, ell()->PageFieldRecord + 11, 2);
    return page;
  }
  // The module started on the sample with the data folder's layout symbols and title
  // blocks on the drive.
  void ModuleStartedWithLayoutSymbols() {
    const std::string data = TARVO_BUILD_ROOT "/TarvoWin32/Data/";
    fs::create_directories(drive_.Linux("TarvoWin32/Data"));
    for (const char* name : {"Duvezido.Msf", "Duvezido_1.Emb", "Duvezido_2.Emb"})
      fs::copy_file(data + name, drive_.Linux(std::string("TarvoWin32/Data/") + name), fs::copy_options::skip_existing);
    Start();
    SampleProjectOpened();
    SubSystemFukctionCall(kStartCommand);
    DeliverPostedCommands();
  }
  // The module started on the sample with the data folder's terminal catalogues (the
  // central one and the maker's the sample's terminals name), its terminal strip placement
  // window opened on +H01 with strip X2 chosen; null when it did not open or has no X2.
  HWND PlacementWindowOnX2() { return PlacementWindowOn("X2"); }
  // The same with the rail of strip `strip` chosen.
  // `before` changes the opened sample's files before the window opens.
  HWND PlacementWindowOn(const char* strip, void (*before)() = nullptr) {
    fs::create_directories(drive_.Linux("TarvoWin32/Data"));
    for (const char* name : {"Sorkapoc.Msf", "Weidmuller-Sorkapoc.Msf", "Keszulek.Msf"})
      fs::copy_file(std::string(TARVO_BUILD_ROOT "/TarvoWin32/Data/") + name,
                    drive_.Linux(std::string("TarvoWin32/Data/") + name), fs::copy_options::skip_existing);
    Start();
    SampleProjectOpened();
    SubSystemFukctionCall(kStartCommand);
    DeliverPostedCommands();
    if (before) before();
    if (!host_->ApplWndProcChain || Command(13705) != 0) return nullptr;
    HWND window = FindWindowA(nullptr, cp1250::FromUtf8("Sorkapocslécek elhelyezése").c_str());
    if (!window) return nullptr;
    // The rails are read as the preview is first painted.
    InvalidateRect(GetDlgItem(window, 1673), nullptr, TRUE);
    UpdateWindow(GetDlgItem(window, 1673));
    HWND rails = GetDlgItem(window, 10207);
    const int at = RailIndex(rails, strip);
    return at >= 0 && AutomationSelect(window, 10207, at) ? window : nullptr;
  }
  // The item of a rail combo that names strip `strip`; -1 when none does.
  static int RailIndex(HWND rails, const char* strip) {
    const std::string name = std::string(":  ") + strip;
    for (int i = 0; i < static_cast<int>(SendMessageA(rails, CB_GETCOUNT, 0, 0)); ++i) {
      char item[128] = "";
      SendMessageA(rails, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
      if (std::string(item).find(name) != std::string::npos) return i;
    }
    return -1;
  }
  std::string MenuTitle(int position) {
    char title[128] = "";
    GetMenuStringA(GetMenu(window_), static_cast<UINT>(position), title, sizeof title, MF_BYPOSITION);
    return cp1250::ToUtf8(title);
  }
};

TEST_F(LayoutModuleTest, TheModuleStartsOnTheLayoutPagesOpensItsPlacementWindowAndEnds) {
  Start();
  SampleProjectOpened();
  const int menusBefore = GetMenuItemCount(GetMenu(window_));
  SubSystemFukctionCall(kStartCommand);
  DeliverPostedCommands();
  ASSERT_EQ(host_->ApplFunctionId, kStartCommand);
  ASSERT_NE(host_->ApplWndProcChain, nullptr) << "the module runs";
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "ERROR", 0), -1);
  EXPECT_EQ(GetMenuItemCount(GetMenu(window_)), menusBefore + 1);
  EXPECT_EQ(MenuTitle(1), "Szekrény&elrendezés");
  // The field state record shows the layout pages (kind 10) of a mounting place.
  const uint8_t* state = ell()->PageFieldRecord;
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state[7], 10);
  int16_t place = 0, page = 0;
  std::memcpy(&place, state + 8, 2);
  std::memcpy(&page, state + 11, 2);
  EXPECT_GE(place, 1);
  EXPECT_GE(page, 1);

  // The project tree's jump to a page of the place; a place the field does not have is
  // refused with a beep and nothing moves.
  EXPECT_EQ(Command(8805, MAKELPARAM(place, 2)), 0);
  std::memcpy(&page, state + 11, 2);
  EXPECT_EQ(page, 2);
  AutomationLogClear();
  EXPECT_EQ(Command(8805, MAKELPARAM(999, 1)), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
  std::memcpy(&page, state + 11, 2);
  EXPECT_EQ(page, 2);

  // The device placement window opens modeless over the place's layout table; while it
  // is open the placing commands only beep, and its placing of a device is not in this
  // build yet, which the user hears.
  PlacedApparatusWrite();  // the module's start has started the database manager
  EXPECT_EQ(Command(13702), 0);
  HWND list = FindWindowA(nullptr, cp1250::FromUtf8("Készülékek elhelyezése").c_str());
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(IsWindowVisible(list));
  HWND devices = GetDlgItem(list, 1651);
  ASSERT_NE(devices, nullptr);
  EXPECT_EQ(SendMessageA(devices, LVM_GETITEMCOUNT, 0, 0), 2) << "K1 and X1";
  EXPECT_EQ(SendMessageA(GetDlgItem(list, 10410), CB_GETCOUNT, 0, 0), 5) << "the five status words";
  auto shown = [&](int id) {
    char text[128] = "";
    GetDlgItemTextA(list, id, text, sizeof text);
    return cp1250::ToUtf8(text);
  };
  EXPECT_EQ(shown(16032), "AE 1060.500");
  EXPECT_EQ(shown(32101), "210.00[mm]");
  EXPECT_EQ(shown(32103), "600.00[mm]");
  EXPECT_EQ(shown(IDOK), "Elhelyez...");
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(list, IDOK))) << "K1 is placed one by one";
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(list, 1615))) << "K1 is not placed";
  AutomationLogClear();
  ASSERT_TRUE(AutomationSelect(list, 1651, 1));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(list, IDOK))) << "X1 sits on a rail";
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
  ASSERT_TRUE(AutomationSelect(list, 10410, 3));  // the cabinet is to be dismantled
  AutomationLogClear();
  for (int id : {13403, 13702, 13703, 14661}) {
    EXPECT_EQ(Command(id), 0) << id;
  }
  EXPECT_EQ(AutomationLogCount(), 4);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
  // Nor does the project tree's jump move the page under the open window.
  AutomationLogClear();
  int16_t pageBefore = 0;
  std::memcpy(&pageBefore, state + 11, 2);
  EXPECT_EQ(Command(8805, MAKELPARAM(place, pageBefore == 1 ? 2 : 1)), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
  std::memcpy(&page, state + 11, 2);
  EXPECT_EQ(page, pageBefore);
  // The order button lists the place's devices in the order dialog; a Cancel keeps the
  // table's order.
  int orderRows = -1;
  AutomationAnswerDialog(
      "VizazaveRendezKeszBox",
      [](HWND dialog, const char*, void* rows) {
        *static_cast<int*>(rows) = static_cast<int>(SendMessageA(GetDlgItem(dialog, 1651), LVM_GETITEMCOUNT, 0, 0));
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      &orderRows);
  SendMessageA(list, WM_COMMAND, 10215, 0);
  EXPECT_EQ(orderRows, 2) << "K1 and X1";
  EXPECT_TRUE(IsWindowEnabled(list)) << "the window is given back";
  SendMessageA(list, WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(IsWindow(list));
  // The closing brought the main window to the front, which shows it; the fixture's main
  // window stays hidden, as the host's headless runs keep it, so that no paint waits.
  EXPECT_TRUE(IsWindowVisible(window_));
  ShowWindow(window_, SW_HIDE);
  RedrawWindow(window_, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  // The changed table went back into the file as it closed.
  const std::vector<uint8_t> stored = PlacedApparatusRead();
  ASSERT_EQ(stored.size(), 2147u + 388 * 3);
  EXPECT_EQ(stored[2147 + 233], 3);
  EXPECT_STREQ(reinterpret_cast<const char*>(&stored[2147 + 388 + 11]), "K1") << "the order as it was";
  // With the window closed the cable glands command opens the place's cable entry.
  AutomationLogClear();
  EXPECT_EQ(Command(14661), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "Tomszelence_Box", 0), 0);

  // Its own entry of the module menu leaves it running.
  EXPECT_EQ(Command(kStartCommand), 0);
  DeliverPostedCommands();
  EXPECT_NE(host_->ApplWndProcChain, nullptr);

  Command(101);
  DeliverPostedCommands();
  EXPECT_EQ(host_->ApplWndProcChain, nullptr) << "the module ended";
  EXPECT_EQ(GetMenuItemCount(GetMenu(window_)), menusBefore) << "its menu is gone";
  int16_t kept = 0;
  std::memcpy(&kept, state + 17, 2);
  EXPECT_EQ(kept, 2) << "the layout page is kept for the next start";
}

int PlaceAtOnce(HWND dialog, const char*, void*) {
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// The point input of the running placement answered with a point.
void Pick(double x, double y) {
  PointInputState* input = PointInputStateRecord();
  ASSERT_NE(input, nullptr);
  input->ComputedPoint[0] = x;
  input->ComputedPoint[1] = y;
  input->ComputedPending = 1;
  input->PointResult = POINT_RESULT_POINT;
  PointInputFinish();
}

// The groups of placed device symbols on the current page and the first one's point.
int DeviceGroups(double* reference = nullptr) {
  int groups = 0;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t != REC_GROUP_START || GetGrafikType() != 250000) continue;
    if (groups++ == 0 && reference) {
      const int32_t at = get_record_adress(1002);
      DbElemReadAt(at);
      DbElemFrameGet(nullptr, reference);
      set_record_adress(at);
      next_record(252, 1);
    }
  }
  return groups;
}

// The current page drawn at 2 pixels a unit into an 840 x 540 window, compared with its
// reviewed picture; the view of the page comes back after.
void PagePictureExpect(ApplDllVezMu* host, const char* name) {
  BaseState& state = *host->BaseStateRecord;
  DrawingSettings& settings = *host->DrawingSettingsRecord;
  int32_t window[4];
  double view[4], scale = settings.DrawingScale;
  std::memcpy(window, state.WindowRect, sizeof window);
  std::memcpy(view, state.ViewRect, sizeof view);
  const int32_t ortho = state.OrthoOn;
  HDC moduleDc = host->ModuleDrawDC;
  HWND picture = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 840, 540, nullptr, nullptr, nullptr, nullptr);
  HDC dc = GetDC(picture);
  RECT rect{0, 0, 840, 540};
  HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  FillRect(dc, &rect, black);
  DeleteObject(black);
  const int32_t pixels[4] = {0, 0, 840, 540};
  const double world[4] = {-10, -10, 410, 260};
  std::memcpy(state.WindowRect, pixels, sizeof pixels);
  std::memcpy(state.ViewRect, world, sizeof world);
  state.OrthoOn = 0;
  settings.DrawingScale = 1.0;
  host->ModuleDrawDC = dc;
  ViewSet();
  set_draw_maszk(1);
  WindowScreenON(dc);
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    record_data_read(type);
    record_wiew(type);
  }
  ScreenOFF();
  SetViewGeometry(window[0], window[1], window[2], window[3], view[0], view[1], view[2], view[3], scale, ortho);
  host->ModuleDrawDC = moduleDc;
  ReleaseDC(picture, dc);
  const fs::path file = fs::temp_directory_path() / (std::to_string(getpid()) + name);
  ASSERT_TRUE(GdiSaveWindowPng(picture, file.string().c_str()));
  ExpectGoldenPng(file, name);
  fs::remove(file);
  DestroyWindow(picture);
}

// On a project whose plans were never analysed the field has no placed-apparatus file:
// both placement windows say so and what to do first, as the circuit module does.
// The module's end gives back the place's working blocks, its cable entry list among
// them: a second run leaves no more memory held than the first.
TEST_F(LayoutModuleTest, TheModulesEndGivesBackItsWorkingBlocks) {
  Start();
  SampleProjectOpened();
  std::vector<size_t> alive;
  for (int run = 0; run < 2; ++run) {
    SubSystemFukctionCall(kStartCommand);
    DeliverPostedCommands();
    ASSERT_NE(host_->ApplWndProcChain, nullptr) << run;
    Command(101);
    DeliverPostedCommands();
    ASSERT_EQ(host_->ApplWndProcChain, nullptr) << run;
    alive.push_back(MemoryBlocksAlive());
  }
  EXPECT_EQ(alive[1], alive[0]);
}

TEST_F(LayoutModuleTest, APlacementWindowWithoutTheAnalysedFileSaysToAnalyseFirst) {
  Start();
  SampleProjectOpened();
  SubSystemFukctionCall(kStartCommand);
  DeliverPostedCommands();
  ASSERT_NE(host_->ApplWndProcChain, nullptr);
  ASSERT_FALSE(fs::exists(drive_.Linux("TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/PlaceAparat.Inf")));
  for (int id : {13702, 13703}) {
    std::string told;
    AnswerBoxKeepingText(&told);
    EXPECT_EQ(Command(id), 0) << id;
    EXPECT_NE(told.find("(PlaceAparat.Inf) nem nyitható meg!"), std::string::npos) << id << ": " << told;
    EXPECT_NE(told.find("Előbb a tervek elemzését kell elvégezni!"), std::string::npos) << id << ": " << told;
  }
}

// A device with a layout symbol of the data folder's "Duvezido" is placed: the symbol
// follows the cursor, the point is given, the position dialog places it, and its entry
// records page, point and the symbol's sizes; the page holds the device's group. Placed
// again, the old instance goes first; its placement removed, the group goes and the
// entry forgets its page. A terminal row beeps.
TEST_F(LayoutModuleTest, ADeviceSymbolIsPlacedMovedAndRemovedWithItsEntry) {
  ModuleStartedWithLayoutSymbols();
  ASSERT_NE(host_->ApplWndProcChain, nullptr);
  PlacedApparatusWrite(1);
  const std::string title = cp1250::FromUtf8("Készülékek elhelyezése");
  EXPECT_EQ(Command(13702), 0);
  HWND list = FindWindowA(nullptr, title.c_str());
  ASSERT_NE(list, nullptr);
  AutomationAnswerDialog("SzimbolPozicioBox", PlaceAtOnce, nullptr);
  AutomationLogClear();
  SendMessageA(list, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), -1) << "the symbol was loaded";
  EXPECT_FALSE(IsWindowEnabled(list)) << "the window waits for the placement";
  Pick(120, 80);
  EXPECT_TRUE(IsWindowEnabled(list)) << "the window is given back";
  char caption[64] = "";
  GetDlgItemTextA(list, IDOK, caption, sizeof caption);
  EXPECT_EQ(cp1250::ToUtf8(caption), "Módosít..") << "K1 is placed now";
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(list, 1615)));
  double reference[3] = {};
  EXPECT_EQ(DeviceGroups(reference), 1);
  EXPECT_DOUBLE_EQ(reference[0], 120);
  EXPECT_DOUBLE_EQ(reference[1], 80);

  // Placed again (question 508 answered Yes): one group, at the new point.
  AnswerBox(IDOK);
  SendMessageA(list, WM_COMMAND, IDOK, 0);
  EXPECT_FALSE(IsWindowEnabled(list));
  Pick(60, 40);
  EXPECT_TRUE(IsWindowEnabled(list));
  EXPECT_EQ(DeviceGroups(reference), 1);
  EXPECT_DOUBLE_EQ(reference[0], 60);
  EXPECT_DOUBLE_EQ(reference[1], 40);
  PagePictureExpect(host_.get(), "layout_page_device.png");
  // The terminal row X1 beeps and starts nothing.
  ASSERT_TRUE(AutomationSelect(list, 1651, 1));
  AutomationLogClear();
  SendMessageA(list, WM_COMMAND, IDOK, 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
  EXPECT_TRUE(IsWindowEnabled(list));
  auto closeAndRead = [&] {
    SendMessageA(list, WM_COMMAND, IDCANCEL, 0);
    ShowWindow(window_, SW_HIDE);
    RedrawWindow(window_, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
    return PlacedApparatusRead();
  };
  std::vector<uint8_t> stored = closeAndRead();
  ASSERT_EQ(stored.size(), 2147u + 388 * 3);
  const size_t k1 = 2147 + 388;
  auto at16 = [&](size_t o) { int16_t v; std::memcpy(&v, &stored[k1 + o], 2); return v; };
  auto at32 = [&](size_t o) { int32_t v; std::memcpy(&v, &stored[k1 + o], 4); return v; };
  auto atD = [&](size_t o) { double v; std::memcpy(&v, &stored[k1 + o], 8); return v; };
  EXPECT_GE(at16(161), 1) << "the page";
  EXPECT_DOUBLE_EQ(atD(163), 60);
  EXPECT_DOUBLE_EQ(atD(171), 40);
  EXPECT_EQ(at16(187), 1) << "the symbol";
  EXPECT_EQ(stored[k1 + 191], 1) << "the sizes are valid";
  EXPECT_EQ(atD(192), 340) << "the shipped breaker front's depth";
  EXPECT_EQ(atD(304), 210);
  EXPECT_EQ(atD(312), 240);
  EXPECT_EQ(at32(320), 0x0300) << "IP30";

  // The placement removed (button 1615, question 510 answered Yes).
  EXPECT_EQ(Command(13702), 0);
  list = FindWindowA(nullptr, title.c_str());
  ASSERT_NE(list, nullptr);
  AnswerBox(IDOK);
  SendMessageA(list, WM_COMMAND, 1615, 0);
  EXPECT_EQ(DeviceGroups(), 0);
  GetDlgItemTextA(list, IDOK, caption, sizeof caption);
  EXPECT_EQ(cp1250::ToUtf8(caption), "Elhelyez...");
  stored = closeAndRead();
  ASSERT_EQ(stored.size(), 2147u + 388 * 3);
  EXPECT_EQ(at16(161), 0);
  EXPECT_EQ(at16(187), 0) << "a symbol of the layout database is forgotten with its placement";
  Command(101);
  DeliverPostedCommands();
}

// What the toolbar was last told: the command last shown pressed and whether every
// button was released after it.
struct ToolbarSeen {
  int32_t pressed = 0;
  bool releasedAfter = false;
};
ToolbarSeen g_toolbar;
void ToolbarPressed(int32_t id) { g_toolbar = ToolbarSeen{id, false}; }
void ToolbarEnabled(int32_t id, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
  if (id == 0) g_toolbar.releasedAfter = true;
}

// The position dialog placing at once, telling whether it offered another symbol.
int PlaceNotingOtherSymbol(HWND dialog, const char*, void* offered) {
  HWND other = GetDlgItem(dialog, 10323);
  *static_cast<bool*>(offered) = other != nullptr && IsWindowVisible(other);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// The window is shown pressed as the open window command (-13702), takes the place it
// was last moved to (kept in the system paths record in the main window's client
// coordinates), and one kept off the screens comes back 10 pixels inside.
TEST_F(LayoutModuleTest, TheWindowOpensWhereItWasMovedAndInsideTheScreens) {
  ModuleStartedWithLayoutSymbols();
  ASSERT_NE(host_->ApplWndProcChain, nullptr);
  PlacedApparatusWrite(1);
  host_->ToolbarCallbacksOn = 1;
  host_->PressedToolbarProc = ToolbarPressed;
  host_->EnableToolbarProc = ToolbarEnabled;
  EXPECT_EQ(Command(13702), 0);
  host_->PressedToolbarProc = nullptr;
  host_->EnableToolbarProc = nullptr;
  host_->ToolbarCallbacksOn = 0;
  EXPECT_EQ(g_toolbar.pressed, -13702);
  HWND list = FindWindowA(nullptr, cp1250::FromUtf8("Készülékek elhelyezése").c_str());
  ASSERT_NE(list, nullptr);
  POINT origin{0, 0};
  ClientToScreen(window_, &origin);
  RECT frame{};
  GetWindowRect(list, &frame);
  uint8_t* paths = ell()->SystemPaths;
  paths[0] = 255;
  MoveWindow(list, origin.x + 40, origin.y + 30, frame.right - frame.left, frame.bottom - frame.top, TRUE);
  int32_t kept[2] = {};
  std::memcpy(kept, paths + 816, sizeof kept);
  EXPECT_EQ(kept[0], 40);
  EXPECT_EQ(kept[1], 30);
  EXPECT_EQ(paths[0], 1) << "the system paths record is marked changed";
  SendMessageA(list, WM_COMMAND, IDCANCEL, 0);

  struct Case {
    int32_t x, y;
    int32_t left, top;  // where the window opens, on the screen
  };
  const int32_t screenLeft = GetSystemMetrics(SM_XVIRTUALSCREEN), screenTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
  for (const Case& c : {Case{40, 30, origin.x + 40, origin.y + 30}, Case{100000, 30, screenLeft + 10, origin.y + 30},
                        Case{40, -100000, origin.x + 40, screenTop + 10}}) {
    std::memcpy(paths + 816, &c.x, 4);
    std::memcpy(paths + 820, &c.y, 4);
    EXPECT_EQ(Command(13702), 0);
    list = FindWindowA(nullptr, cp1250::FromUtf8("Készülékek elhelyezése").c_str());
    ASSERT_NE(list, nullptr);
    GetWindowRect(list, &frame);
    EXPECT_EQ(frame.left, c.left) << c.x << "," << c.y;
    EXPECT_EQ(frame.top, c.top) << c.x << "," << c.y;
    SendMessageA(list, WM_COMMAND, IDCANCEL, 0);
  }
  ShowWindow(window_, SW_HIDE);
  RedrawWindow(window_, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  Command(101);
  DeliverPostedCommands();
}

// The text record read into the work area: its characters and its point.
struct WorkAreaText {
  std::string text;
  double at[2] = {};
};
WorkAreaText WorkText() {
  WorkAreaText read;
  TextAttrib attrib{};
  int32_t count = 0;
  char text[160] = "";
  GetText(&attrib, &count, read.at, text);
  read.text.assign(text, static_cast<size_t>(std::max(0, std::min(count, 159))));
  return read;
}


// The first placed device group's header: its name, its reference, the group data's
// group flag, and the texts and polylines among its members.
struct DeviceGroupLook {
  std::string name;
  double reference[3] = {};
  int32_t groupFlag = -1;
  std::vector<std::string> texts;
  int polylines = 0;
};
DeviceGroupLook FirstDeviceGroup() {
  DeviceGroupLook look;
  DrawingDataAdress(1);
  rewind_record();
  bool inside = false;
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t == REC_GROUP_START && GetGrafikType() == 250000 && look.name.empty() && !inside) {
      const int32_t at = get_record_adress(1002);
      DbElemReadAt(at);
      char name[64] = "", code1[64] = "", code2[64] = "";
      DbElemNamesGet(name, code1, code2);
      look.name = name;
      DbElemFrameGet(nullptr, look.reference);
      uint8_t data[17] = {};
      if (JellOlvAdat_Nev("LayoutItem_V10.0", data, sizeof data) == 17) std::memcpy(&look.groupFlag, data + 5, 4);
      // The walk goes on from the group start to its members.
      set_record_adress(at);
      inside = true;
      continue;
    }
    if (!inside || t == REC_GROUP_START) continue;
    if (t == REC_GROUP_END) break;
    record_data_read(t);
    if (t == REC_POLYLINE) ++look.polylines;
    if (t == REC_TEXT) look.texts.push_back(WorkText().text);
  }
  return look;
}

// A device whose symbol comes from its own catalogue (5001, no manufacturer: symbol 1 of
// the data folder's layout symbols) placed under a user coordinate system of 30 degrees
// with option B on and option A switched on: the position dialog offers no other symbol;
// the group is named by the device's designation, shows it and the symbol's outline as a
// frame, and carries option B; the page shows the symbol turned by the user system while
// the entry keeps the placement angle, also after it is placed again; the options are kept
// in the project settings, apart from the analysis module's words; the list command stays
// pressed.
TEST_F(LayoutModuleTest, APlacedDeviceGroupIsNamedFramedAndKeepsItsAngleAndOptions) {
  ModuleStartedWithLayoutSymbols();
  ASSERT_NE(host_->ApplWndProcChain, nullptr);
  PlacedApparatusWrite(5001, true);
  uint8_t* settings = ell()->MainSettings;
  ASSERT_NE(settings, nullptr);
  // The analysis module's phase 22 word ticked, as a project saved by it may have it: it
  // is not one of the layout options, and the options leave it alone.
  const uint8_t phase22[4] = {1, 1, 0, 0};
  std::memcpy(settings + 15075, phase22, 4);
  settings[15411] = 0;
  settings[15412] = 1;
  settings[0] = 0;
  DrawingSettings& drawing = *host_->DrawingSettingsRecord;
  drawing.Layers.Angle[drawing.CoordinateLayer] = 30;
  EXPECT_EQ(Command(13702), 0);
  HWND list = FindWindowA(nullptr, cp1250::FromUtf8("Készülékek elhelyezése").c_str());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(IsDlgButtonChecked(list, 16034), BST_CHECKED) << "option B comes from the project settings";
  EXPECT_EQ(IsDlgButtonChecked(list, 16009), BST_UNCHECKED);
  SendMessageA(list, WM_COMMAND, 16009, 0);
  host_->ToolbarCallbacksOn = 1;
  host_->PressedToolbarProc = ToolbarPressed;
  host_->EnableToolbarProc = ToolbarEnabled;
  bool offered = true;
  AutomationAnswerDialog("SzimbolPozicioBox", PlaceNotingOtherSymbol, &offered);
  SendMessageA(list, WM_COMMAND, IDOK, 0);
  EXPECT_FALSE(IsWindowVisible(list)) << "option A hides the window while the symbol is placed";
  Pick(120, 80);
  EXPECT_FALSE(offered) << "a symbol of the device's own catalogue is not exchanged";
  EXPECT_EQ(std::abs(g_toolbar.pressed), 13702);
  EXPECT_FALSE(g_toolbar.releasedAfter) << "the list command stays pressed while the window is open";
  host_->PressedToolbarProc = nullptr;
  host_->EnableToolbarProc = nullptr;
  host_->ToolbarCallbacksOn = 0;
  EXPECT_EQ(settings[15411], 1) << "option A";
  EXPECT_EQ(settings[15412], 1) << "option B";
  EXPECT_EQ(std::memcmp(settings + 15075, phase22, 4), 0) << "the phase 22 word stays the analysis module's";
  EXPECT_EQ(settings[0], 1) << "the project settings are marked changed";
  DeviceGroupLook look = FirstDeviceGroup();
  EXPECT_EQ(look.name, "-K1");
  EXPECT_EQ(look.texts, (std::vector<std::string>{"I", "O", "-K1"}));
  EXPECT_EQ(look.polylines, 5) << "the four of the breaker front and the outline frame";
  EXPECT_EQ(look.groupFlag, 0) << "option B on";
  EXPECT_NEAR(look.reference[2], 330, 1e-9) << "turned by the user coordinate system";

  // Placed again (question 508 answered Yes): it starts from the placement angle.
  AnswerBox(IDOK);
  AutomationAnswerDialog("SzimbolPozicioBox", PlaceAtOnce, nullptr);
  SendMessageA(list, WM_COMMAND, IDOK, 0);
  Pick(60, 40);
  look = FirstDeviceGroup();
  EXPECT_DOUBLE_EQ(look.reference[0], 60);
  EXPECT_NEAR(look.reference[2], 330, 1e-9);
  drawing.Layers.Angle[drawing.CoordinateLayer] = 0;
  SendMessageA(list, WM_COMMAND, IDCANCEL, 0);
  ShowWindow(window_, SW_HIDE);
  RedrawWindow(window_, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  const std::vector<uint8_t> stored = PlacedApparatusRead();
  ASSERT_EQ(stored.size(), 2147u + 388 * 3);
  double angle = -1;
  std::memcpy(&angle, &stored[2147 + 388 + 179], 8);
  EXPECT_NEAR(angle, 0, 1e-9) << "the entry keeps the placement angle";
  int16_t symbol = 0;
  std::memcpy(&symbol, &stored[2147 + 388 + 187], 2);
  EXPECT_EQ(symbol, 5001);
  double depth = 0;
  std::memcpy(&depth, &stored[2147 + 388 + 192], 8);
  EXPECT_EQ(depth, 340) << "the sizes of symbol 1 of the data folder's layout symbols";
  Command(101);
  DeliverPostedCommands();
}

int CancelPick(HWND dialog, const char*, void*) {
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

int OtherSymbolThenPlace(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 10323);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// "Other symbol" in the position dialog, and the catalogue pick cancelled: the device is
// placed with its own symbol, named, in one group with one frame and one name text.
TEST_F(LayoutModuleTest, AnOtherSymbolPickCancelledPlacesTheDevicesOwnSymbolOnce) {
  const std::string built = TARVO_BUILD_ROOT "/TarvoWin32/";
  for (const char* name : {"Volmark/Catpicker.dll", "Volmark/CatpickerRc.dll"})
    fs::copy_file(built + name, drive_.Linux(std::string("TarvoWin32/") + name), fs::copy_options::skip_existing);
  ModuleStartedWithLayoutSymbols();
  ASSERT_NE(host_->ApplWndProcChain, nullptr);
  PlacedApparatusWrite(1);
  EXPECT_EQ(Command(13702), 0);
  HWND list = FindWindowA(nullptr, cp1250::FromUtf8("Készülékek elhelyezése").c_str());
  ASSERT_NE(list, nullptr);
  for (const char* picker : {"SzimbolSelectBox", "SymbolSelectList_Box"}) AutomationAnswerDialog(picker, CancelPick, nullptr);
  AutomationAnswerDialog("SzimbolPozicioBox", OtherSymbolThenPlace, nullptr);
  SendMessageA(list, WM_COMMAND, IDOK, 0);
  Pick(120, 80);
  EXPECT_EQ(DeviceGroups(), 1);
  const DeviceGroupLook look = FirstDeviceGroup();
  EXPECT_EQ(look.name, "-K1");
  EXPECT_EQ(look.texts, (std::vector<std::string>{"I", "O", "-K1"}));
  EXPECT_EQ(look.polylines, 5) << "the four of the breaker front and one outline frame";
  SendMessageA(list, WM_COMMAND, IDCANCEL, 0);
  ShowWindow(window_, SW_HIDE);
  RedrawWindow(window_, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  const std::vector<uint8_t> stored = PlacedApparatusRead();
  ASSERT_EQ(stored.size(), 2147u + 388 * 3);
  int16_t symbol = 0;
  std::memcpy(&symbol, &stored[2147 + 388 + 187], 2);
  EXPECT_EQ(symbol, 1);
  double depth = 0;
  std::memcpy(&depth, &stored[2147 + 388 + 192], 8);
  EXPECT_EQ(depth, 340) << "the breaker's sizes";
  Command(101);
  DeliverPostedCommands();
}

// A device recorded as placed on page 2 while page 1 is shown is placed again: the removal
// visits page 2 and comes back to page 1 with the view the user had, and the rubber band
// starts below the window's OK button, not at an old point on this page.
TEST_F(LayoutModuleTest, ADeviceMovedFromAnotherPageGivesTheViewBack) {
  ModuleStartedWithLayoutSymbols();
  ASSERT_NE(host_->ApplWndProcChain, nullptr);
  PlacedApparatusWrite(1, false, 3, 2);
  EXPECT_EQ(Command(13702), 0);
  HWND list = FindWindowA(nullptr, cp1250::FromUtf8("Készülékek elhelyezése").c_str());
  ASSERT_NE(list, nullptr);
  BaseState& state = *host_->BaseStateRecord;
  const double zoom[4] = {30, 20, 130, 84};
  std::memcpy(state.ViewRect, zoom, sizeof zoom);
  const int page = CurrentPage();
  AnswerBox(IDOK);
  AutomationAnswerDialog("SzimbolPozicioBox", PlaceAtOnce, nullptr);
  SendMessageA(list, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(CurrentPage(), page) << "back on the page shown";
  double view[4];
  std::memcpy(view, state.ViewRect, sizeof view);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(view[i], zoom[i]) << i;
  Pick(120, 80);
  EXPECT_EQ(DeviceGroups(), 1);
  SendMessageA(list, WM_COMMAND, IDCANCEL, 0);
  ShowWindow(window_, SW_HIDE);
  RedrawWindow(window_, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  Command(101);
  DeliverPostedCommands();
}

// A page holding a device placed from the data folder's layout symbols refreshed: the
// device is drawn again where it lies, and the view whose placement the plate cut-outs
// use (plate byte 2: side view 1's record) keeps it, also when the cabinet's data no
// longer names it. A device whose symbol is gone from the database stays on its page as
// it was, and the refresh names it.
TEST_F(LayoutModuleTest, TheRefreshDrawsAShippedDeviceAgainAndLeavesOneItCannotDraw) {
  fs::create_directories(drive_.Linux("TarvoWin32/Data"));
  fs::copy_file(TARVO_BUILD_ROOT "/TarvoWin32/Data/Szekreny.Msf", drive_.Linux("TarvoWin32/Data/Szekreny.Msf"),
                fs::copy_options::skip_existing);
  ModuleStartedWithLayoutSymbols();
  ASSERT_NE(host_->ApplWndProcChain, nullptr);
  PlacedApparatusWrite(1, false, 1);
  std::vector<uint8_t> table = PlacedApparatusRead();
  ASSERT_EQ(table.size(), 2147u + 388 * 3);
  const size_t plateRecord = 9 + 157, k1 = 2147 + 388;
  const int32_t platePage = 1;
  const double plateX = 400, plateY = 50;
  table[2050] = 2;
  std::memcpy(&table[plateRecord + 64], &platePage, 4);
  std::memcpy(&table[plateRecord + 68], &plateX, 8);
  std::memcpy(&table[plateRecord + 76], &plateY, 8);
  PlacedApparatusStore(table);
  EXPECT_EQ(Command(13702), 0);
  HWND list = FindWindowA(nullptr, cp1250::FromUtf8("Készülékek elhelyezése").c_str());
  ASSERT_NE(list, nullptr);
  AutomationAnswerDialog("SzimbolPozicioBox", PlaceAtOnce, nullptr);
  SendMessageA(list, WM_COMMAND, IDOK, 0);
  Pick(120, 80);
  ASSERT_EQ(DeviceGroups(), 1);
  SendMessageA(list, WM_COMMAND, 16031, 0);
  double reference[3] = {};
  EXPECT_EQ(DeviceGroups(reference), 1) << "the device is drawn again";
  EXPECT_DOUBLE_EQ(reference[0], 120);
  EXPECT_DOUBLE_EQ(reference[1], 80);
  SendMessageA(list, WM_COMMAND, IDCANCEL, 0);
  ShowWindow(window_, SW_HIDE);
  RedrawWindow(window_, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  table = PlacedApparatusRead();
  ASSERT_EQ(table.size(), 2147u + 388 * 3);
  auto at16 = [&](size_t o) { int16_t v; std::memcpy(&v, &table[o], 2); return v; };
  auto at32 = [&](size_t o) { int32_t v; std::memcpy(&v, &table[o], 4); return v; };
  auto atD = [&](size_t o) { double v; std::memcpy(&v, &table[o], 8); return v; };
  EXPECT_EQ(at16(k1 + 161), CurrentPage());
  EXPECT_DOUBLE_EQ(atD(k1 + 163), 120);
  // The cubicle's own data name no plate view: the kept placement becomes the last view.
  ASSERT_EQ(table[8], 2) << "the plate cut-outs' view added after the cubicle's side view";
  EXPECT_EQ(table[2050], 12);
  const size_t added = 9 + 157 * 2;
  EXPECT_EQ(at32(added + 64), platePage);
  EXPECT_DOUBLE_EQ(atD(added + 68), plateX);
  EXPECT_DOUBLE_EQ(atD(added + 76), plateY);

  // The device's symbol number now names none of the layout symbols.
  const int16_t gone = 2000;
  std::memcpy(&table[k1 + 187], &gone, 2);
  PlacedApparatusStore(table);
  EXPECT_EQ(Command(13702), 0);
  list = FindWindowA(nullptr, cp1250::FromUtf8("Készülékek elhelyezése").c_str());
  ASSERT_NE(list, nullptr);
  std::string told;
  AnswerBoxKeepingText(&told);
  SendMessageA(list, WM_COMMAND, 16031, 0);
  EXPECT_EQ(DeviceGroups(reference), 1) << "left on its page";
  EXPECT_DOUBLE_EQ(reference[0], 120);
  EXPECT_NE(told.find("-K1"), std::string::npos) << told;
  SendMessageA(list, WM_COMMAND, IDCANCEL, 0);
  ShowWindow(window_, SW_HIDE);
  RedrawWindow(window_, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);

  // The group left on the page now names a device the table no longer has (K1 is device
  // 7): it goes, and K1, drawable again, is drawn once at its recorded place.
  table = PlacedApparatusRead();
  ASSERT_EQ(table.size(), 2147u + 388 * 3);
  const int16_t drawable = 1, renumbered = 7;
  std::memcpy(&table[k1 + 187], &drawable, 2);
  std::memcpy(&table[k1], &renumbered, 2);
  PlacedApparatusStore(table);
  EXPECT_EQ(Command(13702), 0);
  list = FindWindowA(nullptr, cp1250::FromUtf8("Készülékek elhelyezése").c_str());
  ASSERT_NE(list, nullptr);
  SendMessageA(list, WM_COMMAND, 16031, 0);
  EXPECT_EQ(DeviceGroups(reference), 1) << "the group of no entry deleted, K1 drawn again";
  EXPECT_DOUBLE_EQ(reference[0], 120);
  SendMessageA(list, WM_COMMAND, IDCANCEL, 0);
  ShowWindow(window_, SW_HIDE);
  RedrawWindow(window_, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  Command(101);
  DeliverPostedCommands();
}

// The groups of the type on the current page, with the first one's name and reference.
int GroupsOfType(int32_t graphicType, std::string* name = nullptr, double* reference = nullptr) {
  int groups = 0;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t != REC_GROUP_START || GetGrafikType() != graphicType) continue;
    if (groups++ == 0) {
      const int32_t at = get_record_adress(1002);
      DbElemReadAt(at);
      char text[64] = "", code1[64] = "", code2[64] = "";
      DbElemNamesGet(text, code1, code2);
      if (name) *name = text;
      if (reference) DbElemFrameGet(nullptr, reference);
      set_record_adress(at);
    }
  }
  return groups;
}

// The views of the place's cabinet (the shipped 20 kV cubicle of the data folder's cabinet
// symbols) placed from the view list: the front view and the side view each become a
// group of the cabinet type named by the place's designation, at their points, and the
// table records them; deleted, the front view's group goes and its placement is cleared.
// A new cabinet asked for in the catalogue and not chosen leaves the window as it was.
TEST_F(LayoutModuleTest, TheCabinetsViewsArePlacedFromTheViewListAndDeleted) {
  const std::string built = TARVO_BUILD_ROOT "/TarvoWin32/";
  fs::create_directories(drive_.Linux("TarvoWin32/Data"));
  for (const char* name : {"Volmark/Catpicker.dll", "Volmark/CatpickerRc.dll", "Data/Szekreny.Msf"})
    fs::copy_file(built + name, drive_.Linux(std::string("TarvoWin32/") + name), fs::copy_options::skip_existing);
  ModuleStartedWithLayoutSymbols();
  ASSERT_NE(host_->ApplWndProcChain, nullptr);
  PlacedApparatusWrite(0, false, 1);
  EXPECT_EQ(Command(13702), 0);
  HWND list = FindWindowA(nullptr, cp1250::FromUtf8("Készülékek elhelyezése").c_str());
  ASSERT_NE(list, nullptr);
  for (const char* picker : {"SzimbolSelectBox", "SymbolSelectList_Box"}) AutomationAnswerDialog(picker, CancelPick, nullptr);
  SendMessageA(list, WM_COMMAND, 1105, 0);
  EXPECT_TRUE(IsWindowEnabled(list)) << "nothing chosen: the window is given back";
  EXPECT_EQ(GroupsOfType(240000), 0);
  for (const char* picker : {"SzimbolSelectBox", "SymbolSelectList_Box"}) AutomationAnswerDialog(picker, nullptr, nullptr);

  AutomationAnswerDialog("SzimbolPozicioBox", PlaceAtOnce, nullptr);
  ASSERT_TRUE(AutomationSelect(list, 10201, 0));
  AutomationLogClear();
  SendMessageA(list, WM_COMMAND, 32111, 0);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), -1) << "the front view was loaded";
  Pick(150, 20);
  std::string name;
  double reference[3] = {};
  EXPECT_EQ(GroupsOfType(240000, &name, reference), 1);
  EXPECT_EQ(name.substr(0, 1), "+") << name;
  EXPECT_DOUBLE_EQ(reference[0], 150);
  EXPECT_DOUBLE_EQ(reference[1], 20);
  ASSERT_TRUE(AutomationSelect(list, 10201, 1));
  SendMessageA(list, WM_COMMAND, 32111, 0);
  Pick(300, 20);
  EXPECT_EQ(GroupsOfType(240000), 2) << "the side view beside the front view";
  // Deleted from the page by hand, the views are drawn again by the refresh at their
  // recorded points, with the cabinet's data read again.
  std::vector<int32_t> groups;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
    if (t == REC_GROUP_START && GetGrafikType() == 240000) groups.push_back(get_record_adress(1002));
  for (auto at = groups.rbegin(); at != groups.rend(); ++at) {
    set_record_adress(*at);
    DelNextDataBase(0);
  }
  ASSERT_EQ(GroupsOfType(240000), 0);
  SendMessageA(list, WM_COMMAND, 16031, 0);
  EXPECT_TRUE(IsWindowEnabled(list));
  EXPECT_EQ(GroupsOfType(240000, &name, reference), 2);
  EXPECT_DOUBLE_EQ(reference[0], 150);
  EXPECT_DOUBLE_EQ(reference[1], 20);
  SendMessageA(list, WM_COMMAND, IDCANCEL, 0);
  ShowWindow(window_, SW_HIDE);
  RedrawWindow(window_, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  std::vector<uint8_t> stored = PlacedApparatusRead();
  ASSERT_EQ(stored.size(), 2147u + 388 * 3);
  const size_t c = 2147;
  auto at16 = [&](size_t o) { int16_t v; std::memcpy(&v, &stored[o], 2); return v; };
  auto at32 = [&](size_t o) { int32_t v; std::memcpy(&v, &stored[o], 4); return v; };
  auto atD = [&](size_t o) { double v; std::memcpy(&v, &stored[o], 8); return v; };
  EXPECT_GE(at16(c + 161), 1) << "the front view's page";
  EXPECT_DOUBLE_EQ(atD(c + 163), 150);
  EXPECT_DOUBLE_EQ(atD(c + 171), 20);
  EXPECT_EQ(at16(c + 187), 1) << "the cabinet keeps its symbol";
  EXPECT_EQ(stored[c + 191], 1) << "the refresh took the sizes";
  EXPECT_EQ(atD(c + 192), 1200);
  const size_t side = 9 + 157;
  EXPECT_GE(at32(side + 64), 1) << "side view 1's page";
  EXPECT_DOUBLE_EQ(atD(side + 68), 300);

  // The front view deleted (question 511 answered Yes).
  EXPECT_EQ(Command(13702), 0);
  list = FindWindowA(nullptr, cp1250::FromUtf8("Készülékek elhelyezése").c_str());
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(AutomationSelect(list, 10201, 0));
  AnswerBox(IDOK);
  SendMessageA(list, WM_COMMAND, 32112, 0);
  EXPECT_EQ(GroupsOfType(240000), 1) << "the side view stays";
  SendMessageA(list, WM_COMMAND, IDCANCEL, 0);
  ShowWindow(window_, SW_HIDE);
  RedrawWindow(window_, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  stored = PlacedApparatusRead();
  ASSERT_EQ(stored.size(), 2147u + 388 * 3);
  EXPECT_EQ(at16(c + 161), 0);
  EXPECT_GE(at32(side + 64), 1);

  // The cabinet removed (question 511 answered Yes): its placed side view goes with it.
  EXPECT_EQ(Command(13702), 0);
  list = FindWindowA(nullptr, cp1250::FromUtf8("Készülékek elhelyezése").c_str());
  ASSERT_NE(list, nullptr);
  AnswerBox(IDOK);
  SendMessageA(list, WM_COMMAND, 16036, 0);
  EXPECT_EQ(GroupsOfType(240000), 0);
  SendMessageA(list, WM_COMMAND, IDCANCEL, 0);
  ShowWindow(window_, SW_HIDE);
  RedrawWindow(window_, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  stored = PlacedApparatusRead();
  ASSERT_EQ(stored.size(), 2147u + 388 * 3);
  EXPECT_EQ(at16(c + 187), 0) << "no cabinet";
  EXPECT_EQ(at32(side + 64), 0);
  EXPECT_EQ(stored[8], 0);
  Command(101);
  DeliverPostedCommands();
}


// A device without a layout symbol opens the catalogue's symbol pick; cancelled, nothing
// is started and the window is given back.
TEST_F(LayoutModuleTest, ADeviceWithoutASymbolAsksTheCatalogueAndACancelGivesTheWindowBack) {
  const std::string built = TARVO_BUILD_ROOT "/TarvoWin32/";
  for (const char* name : {"Volmark/Catpicker.dll", "Volmark/CatpickerRc.dll"})
    fs::copy_file(built + name, drive_.Linux(std::string("TarvoWin32/") + name), fs::copy_options::skip_existing);
  Start();
  SampleProjectOpened();
  SubSystemFukctionCall(kStartCommand);
  DeliverPostedCommands();
  ASSERT_NE(host_->ApplWndProcChain, nullptr);
  PlacedApparatusWrite(-1);
  EXPECT_EQ(Command(13702), 0);
  HWND list = FindWindowA(nullptr, cp1250::FromUtf8("Készülékek elhelyezése").c_str());
  ASSERT_NE(list, nullptr);
  for (const char* picker : {"SzimbolSelectBox", "SymbolSelectList_Box"}) AutomationAnswerDialog(picker, CancelPick, nullptr);
  AutomationLogClear();
  SendMessageA(list, WM_COMMAND, IDOK, 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, nullptr, 0), 0) << "the catalogue was asked";
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
  EXPECT_TRUE(IsWindowEnabled(list));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(list, IDOK)));
  EXPECT_EQ(DeviceGroups(), 0);
  SendMessageA(list, WM_COMMAND, IDCANCEL, 0);
  ShowWindow(window_, SW_HIDE);
  RedrawWindow(window_, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  Command(101);
  DeliverPostedCommands();
}

// A cabinet given another status in the window is entered into the mounting place's own
// materials as the window closes; a list that is full already keeps the cabinet first
// and loses its last entry, which the window's message tells.
TEST_F(LayoutModuleTest, AChangedCabinetGoesFirstIntoThePlacesMaterialsAndAFullListIsTold) {
  StartedWithLayoutTable();
  // The place's own materials in its element of the field data file (unit 1): 1,024
  // materials added by hand, numbered by their item numbers.
  int16_t place = 0;
  std::memcpy(&place, ell()->PageFieldRecord + 8, 2);
  ASSERT_GE(place, 1);
  std::vector<uint8_t> places(4722 * static_cast<size_t>(place), 0);
  int read = 0;
  ASSERT_EQ(DataBaseSegmensRead(1, 0, 2, 2, places.data(), static_cast<int>(places.size()), &read), 0);
  ASSERT_GE(read, 4722 * place);
  int32_t element = 0;
  std::memcpy(&element, &places[4722 * static_cast<size_t>(place - 1)], 4);
  constexpr size_t kEntry = 238, kEntries = 1024;
  std::vector<uint8_t> list(8 + kEntries * kEntry, 0);
  std::memcpy(list.data(), "V10.0", 6);
  list[6] = 0;
  list[7] = 4;  // 1,024
  for (size_t i = 0; i < kEntries; ++i) {
    uint8_t* e = &list[8 + i * kEntry];
    e[28] = 5;
    e[29] = 6;
    const int32_t item = static_cast<int32_t>(i + 1);
    std::memcpy(e + 169, &item, 4);
  }
  int segments = 0;
  int lengths[16] = {};
  ASSERT_EQ(DataBaseGetSegmens(1, 1, element, &segments, lengths, 16), 0);
  if (segments < 15) {
    ASSERT_EQ(DataBaseSetSegmens(1, 1, element, 15), 0);
  }
  ASSERT_EQ(DataBaseSegmensWrite(1, 1, element, 15, list.data(), static_cast<int>(list.size())), 0);

  EXPECT_EQ(Command(13702), 0);
  HWND window = FindWindowA(nullptr, cp1250::FromUtf8("Készülékek elhelyezése").c_str());
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(AutomationSelect(window, 10410, 3));  // the cabinet is to be dismantled
  std::string told;
  AnswerBoxKeepingText(&told);
  SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(told, "Túl sok anyag van a szereléshelyhez rendelve!\nNem lehet mindet elhelyezni a listán!");

  std::vector<uint8_t> stored(list.size() + kEntry, 0);
  ASSERT_EQ(DataBaseSegmensRead(1, 1, element, 15, stored.data(), static_cast<int>(stored.size()), &read), 0);
  ASSERT_EQ(read, static_cast<int>(list.size()));
  int32_t item = 0;
  EXPECT_EQ(stored[8 + 28], 1);
  EXPECT_EQ(stored[8 + 29], 1) << "the layout's designed cabinet";
  EXPECT_EQ(stored[8 + 164], 3) << "its status";
  std::memcpy(&item, &stored[8 + 169], 4);
  EXPECT_EQ(item, 3) << "the cabinet's symbol";
  std::memcpy(&item, &stored[8 + kEntry + 169], 4);
  EXPECT_EQ(item, 1);
  std::memcpy(&item, &stored[8 + (kEntries - 1) * kEntry + 169], 4);
  EXPECT_EQ(item, 1023) << "the last hand-added material left out";

  ShowWindow(window_, SW_HIDE);
  RedrawWindow(window_, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  Command(101);
  DeliverPostedCommands();
}

// In the strip editor: a separator put behind the strip's first terminal.
void SeparatorBehindTheFirstTerminal(HWND editor) {
  AutomationClick(editor, 16021);
  AutomationSelect(editor, 1652, 0);
  NMHDR n{GetDlgItem(editor, 1652), 1652, static_cast<UINT>(NM_DBLCLK)};
  SendMessageA(editor, WM_NOTIFY, 1652, reinterpret_cast<LPARAM>(&n));
}

// The strips the editor changed cannot be stored (the editor's opening of the field's
// strip file may only be read): the user is told so, with the file's name, after the
// editor's OK.
TEST_F(LayoutModuleTest, TheUserIsToldWhenTheEditedStripsCannotBeStored) {
  HWND window = PlacementWindowOnX2();
  ASSERT_NE(window, nullptr);
  static fs::path file;
  file = drive_.Linux("TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/ConectPlace.Inf");
  ASSERT_TRUE(fs::exists(file));
  AutomationAnswerDialog("WeidmullerMainBox", [](HWND editor, const char*, void*) {
    SeparatorBehindTheFirstTerminal(editor);
    SetDataBaseOnlyReadAble(8);
    AutomationClick(editor, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  std::string told;
  AnswerBoxKeepingText(&told);
  AutomationClick(window, 1828);
  EXPECT_NE(told.find("változásai nem írhatók be"), std::string::npos) << told;
  EXPECT_NE(told.find("ConectPlace.Inf"), std::string::npos) << told;
  SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(IsWindow(window));
  Command(101);
  DeliverPostedCommands();
}

// The field's strip file may only be read: the user is told so as the editor opens, and
// an OK after the check changed the strip's accessories tells that nothing was stored;
// the file is left byte for byte as it was.
TEST_F(LayoutModuleTest, AStripFileThatMayOnlyBeReadIsToldAndLeftAsItWas) {
  HWND window = PlacementWindowOnX2();
  ASSERT_NE(window, nullptr);
  const fs::path file = drive_.Linux("TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/ConectPlace.Inf");
  const auto bytes = [&] {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string before = bytes();
  ASSERT_FALSE(before.empty());
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  static std::string toldAtOpening;
  static std::string told;
  told.clear();
  AutomationAnswerDialog("WeidmullerMainBox", [](HWND editor, const char*, void*) {
    toldAtOpening = told;
    AutomationClick(editor, 501);  // the check decides the strip's rail
    AutomationClick(editor, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AnswerBoxKeepingText(&told);
  AutomationClick(window, 1828);
  EXPECT_NE(toldAtOpening.find("csak olvasható"), std::string::npos) << toldAtOpening;
  EXPECT_NE(toldAtOpening.find("ConectPlace.Inf"), std::string::npos) << toldAtOpening;
  EXPECT_NE(told.find("nem írhatók be"), std::string::npos) << "after OK: " << told;
  EXPECT_NE(told.find("ConectPlace.Inf"), std::string::npos) << "after OK: " << told;
  told.clear();
  SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(IsWindow(window));
  // The sample's strips match their rails: the window had nothing of its own to store,
  // so closing it says nothing more.
  EXPECT_EQ(told.find("ConectPlace.Inf"), std::string::npos) << "as the window closed: " << told;
  EXPECT_TRUE(bytes() == before) << "the strip file is untouched";
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
  Command(101);
  DeliverPostedCommands();
}

// The strip settings list names each terminal type's function in its first column.
TEST_F(LayoutModuleTest, TheStripSettingsListNamesTheTerminalFunctions) {
  HWND window = PlacementWindowOnX2();
  ASSERT_NE(window, nullptr);
  static std::vector<std::string> kinds;
  kinds.clear();
  AutomationAnswerDialog("WeidMullerSetupBox", [](HWND settings, const char*, void*) {
    HWND list = GetDlgItem(settings, 1652);
    for (int row = 0; row < ListView_GetItemCount(list); ++row) {
      char text[64] = "";
      ListView_GetItemText(list, row, 0, text, sizeof text);
      kinds.push_back(cp1250::ToUtf8(text));
    }
    AutomationClick(settings, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("WeidmullerMainBox", [](HWND editor, const char*, void*) {
    AutomationClick(editor, 1616);
    AutomationClick(editor, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationClick(window, 1828);
  // The sample's five types have the functions 2 to 6 in list order.
  EXPECT_EQ(kinds, (std::vector<std::string>{"Átmenő kapocs", "Földelő kapocs", "Biztosítós kapocs",
                                             "Szakaszolós kapocs", "Optikai csatlakozó"}));
  SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
  Command(101);
  DeliverPostedCommands();
}

// The strip list button of the placement window opens the strip list dialog on the
// rail chosen there: X1's strip with its rows; Cancel gives the window back.
TEST_F(LayoutModuleTest, TheStripListButtonOpensTheChosenRailsStripList) {
  HWND window = PlacementWindowOn("X1");
  ASSERT_NE(window, nullptr);
  struct Seen {
    bool opened = false;
    std::string rail;
    int rows = -1;
    std::string caption;
  };
  static Seen seen;
  seen = Seen{};
  AutomationAnswerDialog("SorkapocsListaBox", [](HWND dialog, const char*, void*) {
    seen.opened = true;
    HWND rails = GetDlgItem(dialog, 1651);
    const auto at = static_cast<int>(SendMessageA(rails, CB_GETCURSEL, 0, 0));
    char item[128] = "";
    if (at >= 0) SendMessageA(rails, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(item));
    seen.rail = item;
    seen.rows = ListView_GetItemCount(GetDlgItem(dialog, 16019));
    char caption[128] = "";
    GetWindowTextA(dialog, caption, sizeof caption);
    seen.caption = cp1250::ToUtf8(caption);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationClick(window, 1651);
  ASSERT_TRUE(seen.opened);
  EXPECT_EQ(seen.caption, "Sorkapocslista");
  EXPECT_NE(seen.rail.find(":  X1"), std::string::npos) << seen.rail;
  EXPECT_GT(seen.rows, 0) << "X1's rows";
  EXPECT_TRUE(IsWindowEnabled(window)) << "the window is given back";
  SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
  Command(101);
  DeliverPostedCommands();
}

// The placement window's six pages under its tab control: the part page names X1's
// selected part, the label page's range box follows the two label switches (a range
// only while the other label is off), and the preview shows the part's drawing.
TEST_F(LayoutModuleTest, ThePlacementWindowsPagesEditTheSelectedPartsLook) {
  HWND window = PlacementWindowOn("X1");
  ASSERT_NE(window, nullptr);
  HWND tabs = GetDlgItem(window, 1633);
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 6);
  const auto pageShow = [&](int page) {
    SendMessageA(tabs, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
    NMHDR change{tabs, 1633, TCN_SELCHANGE};
    SendMessageA(window, WM_NOTIFY, 1633, reinterpret_cast<LPARAM>(&change));
  };
  pageShow(1);
  char text[256] = "";
  AutomationGetText(window, 32101, text, sizeof text);
  EXPECT_NE(std::string(text).find("X1"), std::string::npos) << text;
  pageShow(3);
  ASSERT_NE(AutomationControl(window, 2050), nullptr) << "the label page's preview area";
  const auto enabled = [&](int id) { return IsWindowEnabled(AutomationControl(window, id)) != 0; };
  const auto checked = [&](int id) { return SendMessageA(AutomationControl(window, id), BM_GETCHECK, 0, 0) == BST_CHECKED; };
  if (checked(32104)) AutomationClick(window, 32104);  // the end label off
  if (!checked(32102)) AutomationClick(window, 32102);  // the start label on
  EXPECT_TRUE(enabled(32103)) << "the start label's range while the end label is off";
  AutomationClick(window, 32104);
  EXPECT_FALSE(enabled(32103)) << "both labels on: no range";
  EXPECT_FALSE(enabled(32105));
  AutomationClick(window, 2073);  // a position box of the start label
  pageShow(0);
  EXPECT_NE(AutomationControl(window, 32101), nullptr) << "the placement modes";
  // The preview: the part's drawing painted into control 1673.
  RedrawWindow(GetDlgItem(window, 1673), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  AutomationGetText(window, 1670, text, sizeof text);
  EXPECT_NE(std::string(text).find("X1"), std::string::npos) << "the preview's caption: " << text;
  SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(IsWindow(window));
  Command(101);
  DeliverPostedCommands();
}

// The device stamp's dialog (13704): the sheets' own settings switch the copy buttons
// on, and the dialog opens again with the size it was given and the system menu's item
// that gives its first size back.
struct StampDialogSeen {
  bool copyOffAtFirst = false, copyOnWithOwn = false, defaultItem = false;
  RECT frame{};
};

TEST_F(LayoutModuleTest, TheDeviceStampDialogKeepsItsSizeAndSwitchesTheSheetsOwnSettings) {
  StartedWithLayoutTable();
  StampDialogSeen first, second;
  AutomationAnswerDialog(
      "KeszulekBelyegBox",
      [](HWND dialog, const char*, void* context) {
        auto& s = *static_cast<StampDialogSeen*>(context);
        if (SendDlgItemMessageA(dialog, 4005, BM_GETCHECK, 0, 0) != BST_CHECKED) AutomationClick(dialog, 4005);
        s.copyOffAtFirst = !IsWindowEnabled(GetDlgItem(dialog, 4006)) && !IsWindowEnabled(GetDlgItem(dialog, 4007));
        AutomationClick(dialog, 4004);
        s.copyOnWithOwn = IsWindowEnabled(GetDlgItem(dialog, 4006)) && IsWindowEnabled(GetDlgItem(dialog, 4007));
        AutomationClick(dialog, 4005);
        s.defaultItem = GetMenuState(GetSystemMenu(dialog, FALSE), 397, MF_BYCOMMAND) != 0xFFFFFFFFu;
        RECT r{};
        GetWindowRect(dialog, &r);
        MoveWindow(dialog, r.left + 10, r.top + 10, r.right - r.left + 120, r.bottom - r.top + 60, TRUE);
        GetWindowRect(dialog, &s.frame);
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      &first);
  EXPECT_EQ(Command(13704), 0);
  DeliverPostedCommands();
  EXPECT_TRUE(first.copyOffAtFirst) << "the copy buttons wait for the sheets' own settings";
  EXPECT_TRUE(first.copyOnWithOwn);
  EXPECT_TRUE(first.defaultItem) << "the system menu's first size item";
  AutomationAnswerDialog(
      "KeszulekBelyegBox",
      [](HWND dialog, const char*, void* context) {
        GetWindowRect(dialog, &static_cast<StampDialogSeen*>(context)->frame);
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      &second);
  EXPECT_EQ(Command(13704), 0);
  DeliverPostedCommands();
  AutomationAnswerDialog("KeszulekBelyegBox", nullptr, nullptr);
  EXPECT_EQ(second.frame.right - second.frame.left, first.frame.right - first.frame.left);
  EXPECT_EQ(second.frame.bottom - second.frame.top, first.frame.bottom - first.frame.top);
  EXPECT_EQ(second.frame.left, first.frame.left);
  Command(101);
  DeliverPostedCommands();
}

}  // namespace

namespace {

// A divided device stamp placed anew asks for its point with the stamp's own prompt when
// its first part is the one chosen; a later part chosen starts the placing again from
// the first part, named in the message line with the part prompt.
struct DividedStampRun {
  int part = 0;
  int parts = 0;
};

TEST_F(LayoutModuleTest, ADividedStampPlacedAnewStartsAtItsFirstPartWithThePromptItsChoiceGives) {
  StartedWithLayoutTable();
  PlacedApparatusWrite(0, false, 3, 0, 120);  // enough devices for two parts
  const int32_t keptLine = host_->StatusLineMode;
  host_->StatusLineMode = 2;  // the prompts shown in the status line
  HINSTANCE texts = LoadLibraryA("C:\\TarvoWin32\\Volmark\\DuvezidoRc.dll");
  ASSERT_NE(texts, nullptr);
  auto moduleText = [texts](int id) {
    char text[256] = "";
    LoadStringA(texts, static_cast<UINT>(id), text, sizeof text);
    return std::string(text);
  };
  for (const int part : {0, 1}) {
    SCOPED_TRACE(part);
    DividedStampRun run;
    run.part = part;
    AutomationAnswerDialog(
        "KeszulekBelyegBox",
        [](HWND dialog, const char*, void* context) {
          auto& r = *static_cast<DividedStampRun*>(context);
          if (SendDlgItemMessageA(dialog, 1823, BM_GETCHECK, 0, 0) != BST_CHECKED) AutomationClick(dialog, 1823);
          AutomationSetText(dialog, 12027, "40");
          // The parts are split when the preview is drawn.
          InvalidateRect(GetDlgItem(dialog, 1673), nullptr, TRUE);
          UpdateWindow(GetDlgItem(dialog, 1673));
          r.parts = static_cast<int>(SendDlgItemMessageA(dialog, 12006, CB_GETCOUNT, 0, 0));
          SendDlgItemMessageA(dialog, 12006, CB_SETCURSEL, static_cast<WPARAM>(r.part), 0);
          SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(12006, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(GetDlgItem(dialog, 12006)));
          AutomationClick(dialog, 4002);
          AutomationClick(dialog, 6);
          return AUTOMATION_DIALOG_DONE;
        },
        &run);
    EXPECT_EQ(Command(13704), 0);
    AutomationAnswerDialog("KeszulekBelyegBox", nullptr, nullptr);
    ASSERT_GE(run.parts, 2) << "the stamp is divided into parts";
    ASSERT_NE(IsPointInputFlag(), 0);
    const std::string shown = MessageLineShown();
    if (part == 0) {
      EXPECT_EQ(shown, moduleText(723)) << "the stamp's own prompt";
    } else {
      // The part message of the first part: "A készülékbélyegző 1. része: ..."
      EXPECT_EQ(shown.rfind(moduleText(722).substr(0, 19), 0), 0u) << shown;
      EXPECT_NE(shown.find(" 1. "), std::string::npos) << "the first part: " << shown;
    }
  }
  FreeLibrary(texts);
  host_->StatusLineMode = keptLine;
  Command(101);
  DeliverPostedCommands();
}

}  // namespace

namespace {

struct PlaceChoice {
  int rows = -1;
  std::string page, pages, planNumber;
  bool defaultLayoutItem = false;
};

// The place chooser lists the field's mounting places with their layout page counts;
// OK on the current place keeps it and opens its first layout page.
TEST_F(LayoutModuleTest, ThePlaceChooserListsThePlacesAndOpensTheChosenOnesFirstPage) {
  Start();
  SampleProjectOpened();
  SubSystemFukctionCall(kStartCommand);
  DeliverPostedCommands();
  ASSERT_NE(host_->ApplWndProcChain, nullptr);
  PlaceChoice seen;
  AutomationAnswerDialog(
      "SzerhelyKivBox",
      [](HWND dialog, const char*, void* context) {
        auto& s = *static_cast<PlaceChoice*>(context);
        HWND list = GetDlgItem(dialog, 10201);
        s.rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        char text[64] = "";
        GetDlgItemTextA(dialog, 13109, text, sizeof text);
        s.pages = cp1250::ToUtf8(text);
        GetDlgItemTextA(dialog, 13107, text, sizeof text);
        s.planNumber = text;
        s.defaultLayoutItem = GetMenuState(GetSystemMenu(dialog, FALSE), 397, MF_BYCOMMAND) != 0xFFFFFFFFu;
        AutomationClick(dialog, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      &seen);
  AutomationLogClear();
  EXPECT_EQ(Command(13403), 0);
  DeliverPostedCommands();
  EXPECT_GE(seen.rows, 1) << "the field's places";
  // The current place's layout plan read from its pages while the dialog was open.
  EXPECT_TRUE(seen.pages == "-" || seen.pages.find(".lap") != std::string::npos) << seen.pages;
  EXPECT_NE(seen.planNumber, "") << "the plan number of the place's layout plan, '?' when it has none";
  EXPECT_TRUE(seen.defaultLayoutItem) << "the system menu's default layout item";
  EXPECT_EQ(CurrentPage(), 1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1) << "no refusal, no message 909";
  Command(101);
  DeliverPostedCommands();
}

// The terminal stamp of +H01 (13405): a height typed below its bound is taken as the
// bound at once and stepped from there; the dialog opens again where it was moved.
struct StampSeen {
  std::string height;
  RECT frame{};
};

TEST_F(LayoutModuleTest, TheTerminalStampClampsTypedHeightsAndOpensWhereItWasMoved) {
  Start();
  SampleProjectOpened();
  SubSystemFukctionCall(kStartCommand);
  DeliverPostedCommands();
  ASSERT_NE(host_->ApplWndProcChain, nullptr);
  StampSeen first, second;
  AutomationAnswerDialog(
      "SorkapocsBelyegBox",
      [](HWND dialog, const char*, void* context) {
        auto& s = *static_cast<StampSeen*>(context);
        AutomationSetText(dialog, 12024, "0");
        AutomationClick(dialog, 12025);
        char text[64] = "";
        AutomationGetText(dialog, 12024, text, sizeof text);
        s.height = text;
        MoveWindow(dialog, 140, 120, 300, 200, TRUE);
        GetWindowRect(dialog, &s.frame);
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      &first);
  EXPECT_EQ(Command(13405), 0);
  DeliverPostedCommands();
  EXPECT_EQ(first.height.substr(0, 4), "1.50") << "0 taken as 1, then one step of 0.5";
  int32_t kept[2] = {};
  std::memcpy(kept, ell()->SystemPaths + 290, sizeof kept);
  POINT origin{0, 0};
  ClientToScreen(window_, &origin);
  EXPECT_EQ(kept[0], first.frame.left - origin.x) << "kept in the main window's client coordinates";
  EXPECT_EQ(kept[1], first.frame.top - origin.y);
  AutomationAnswerDialog(
      "SorkapocsBelyegBox",
      [](HWND dialog, const char*, void* context) {
        GetWindowRect(dialog, &static_cast<StampSeen*>(context)->frame);
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      &second);
  EXPECT_EQ(Command(13405), 0);
  DeliverPostedCommands();
  AutomationAnswerDialog("SorkapocsBelyegBox", nullptr, nullptr);
  EXPECT_EQ(second.frame.left, first.frame.left);
  EXPECT_EQ(second.frame.top, first.frame.top);
  // A kept corner off the screens: the dialog opens 80 pixels inside the screens' edge.
  const int32_t offScreen[2] = {100000, -100000};
  std::memcpy(ell()->SystemPaths + 290, offScreen, sizeof offScreen);
  StampSeen third;
  AutomationAnswerDialog(
      "SorkapocsBelyegBox",
      [](HWND dialog, const char*, void* context) {
        GetWindowRect(dialog, &static_cast<StampSeen*>(context)->frame);
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      &third);
  EXPECT_EQ(Command(13405), 0);
  DeliverPostedCommands();
  AutomationAnswerDialog("SorkapocsBelyegBox", nullptr, nullptr);
  EXPECT_EQ(third.frame.left, GetSystemMetrics(SM_XVIRTUALSCREEN) + 80);
  EXPECT_EQ(third.frame.top, GetSystemMetrics(SM_YVIRTUALSCREEN) + 80);
  Command(101);
  DeliverPostedCommands();
}

// The terminal stamp's Súgó opens the layout help's page of the stamp itself, as the
// installation ships it.
TEST_F(LayoutModuleTest, TheTerminalStampsHelpOpensThePageOfTheStamp) {
  Start();
  SampleProjectOpened();
  SubSystemFukctionCall(kStartCommand);
  DeliverPostedCommands();
  AutomationAnswerDialog(
      "SorkapocsBelyegBox",
      [](HWND dialog, const char*, void*) {
        AutomationClick(dialog, 2082);
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  ShellLogClear();
  EXPECT_EQ(Command(13405), 0);
  DeliverPostedCommands();
  AutomationAnswerDialog("SorkapocsBelyegBox", nullptr, nullptr);
  const std::string help = LastShellLogLine("help ");
  EXPECT_NE(help.find("\\Disposition.chm 15 104"), std::string::npos) << help;
  std::ifstream page(TARVO_BUILD_ROOT "/TarvoWin32/Help/Disposition/104.html", std::ios::binary);
  const std::string html((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
  EXPECT_NE(html.find("Sorkapocs bélyegző"), std::string::npos) << html.substr(0, 400);
  EXPECT_NE(html.find("Sín:"), std::string::npos);
  Command(101);
  DeliverPostedCommands();
}

// The device inscription table chosen (14651): its settings dialog with the preview and
// the state of no table placed, the application list switching a device into the table
// and writing it into the field, the table placed at a point as the group
// "InscriptionalBoard" with its part; chosen again, the placed table found current.
std::string ItemText(HWND dialog, int id) {
  char text[512] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return cp1250::ToUtf8(text);
}

struct TableSeen {
  std::string state;
  bool updateOffered = false, listRows = false;
  int rows = -1;
  int answer = 0;
};

// The placed inscription tables of the current page: their rows item's row count, and
// the designation, switch and text mode of the first table's first row.
std::vector<int> PlacedTables(std::string* firstDesignation = nullptr, uint8_t* firstMode = nullptr) {
  std::vector<int> tables;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t != REC_GROUP_START || GetGrafikType() != 700000) continue;
    const int32_t at = get_record_adress(1002);
    DbElemReadAt(at);
    int32_t part[4] = {};
    if (JellOlvAdat_Nev("InscriptionalBoardPart", reinterpret_cast<uint8_t*>(part), sizeof part) == 16)
      tables.push_back(part[3] - part[2] + 1);
    uint8_t row[299] = {};
    if (firstDesignation && tables.size() == 1 &&
        JellOlvAdat_Nev("InscriptionalBoardData", row, sizeof row) >= static_cast<int>(sizeof row))
      *firstDesignation = std::string(reinterpret_cast<const char*>(row + 2));
    if (firstMode && tables.size() == 1) std::memcpy(firstMode, row + 50, 2);
    set_record_adress(at);
    next_record(252, 1);
  }
  return tables;
}

// The texts of the current page.
std::vector<std::string> PageTexts() {
  std::vector<std::string> texts;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    if (type != REC_TEXT) continue;
    record_data_read(type);
    TextAttrib a{};
    int32_t count = 0;
    double position[2];
    char characters[MAX_TEXT_CHARS + 1] = {};
    GetText(&a, &count, position, characters);
    texts.push_back(cp1250::ToUtf8(std::string(characters, static_cast<size_t>(count))));
  }
  return texts;
}

TEST_F(LayoutModuleTest, TheTableIsSetUpItsDevicesChosenPlacedAndFoundCurrentAgain) {
  StartedWithLayoutTable();

  TableSeen seen;
  AutomationAnswerDialog(
      "KeszulekFeliratiTabla",
      [](HWND dialog, const char*, void* context) {
        auto& s = *static_cast<TableSeen*>(context);
        // The one-time start runs once the dialog was moved, painted and sized.
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        s.state = ItemText(dialog, 10502);
        s.updateOffered = IsWindowEnabled(GetDlgItem(dialog, 4003)) != 0;
        AutomationAnswerDialog(
            "TablaBeallitBox",
            [](HWND list, const char*, void* context) {
              auto& s = *static_cast<TableSeen*>(context);
              s.listRows = SendDlgItemMessageA(list, 1651, LVM_GETITEMCOUNT, 0, 0) == 2;
              AutomationSelect(list, 1651, 0);
              // Off and on again: the device ends in the table whatever it was.
              SendMessageA(list, WM_COMMAND, 32102, 0);
              SendMessageA(list, WM_COMMAND, 32101, 0);
              AutomationClick(list, IsWindowEnabled(GetDlgItem(list, IDOK)) ? IDOK : IDCANCEL);
              return AUTOMATION_DIALOG_DONE;
            },
            context);
        if (s.answer == 6) AutomationClick(dialog, 10505);
        AutomationClick(dialog, s.answer);
        return AUTOMATION_DIALOG_DONE;
      },
      &seen);
  AutomationAnswerMessageBox("Máshová", IDNO);

  seen.answer = 6;
  EXPECT_EQ(Command(14651), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "KeszulekFeliratiTabla", 0), 0);
  EXPECT_EQ(seen.state, "A mezőben még nincs ilyen táblázat: az új táblázatot rámutatással kell elhelyezni.");
  EXPECT_FALSE(seen.updateOffered);
  EXPECT_TRUE(seen.listRows) << "one row a device of the layout table";
  EXPECT_NE(IsPointInputFlag(), 0) << "the new table follows the cursor";
  Pick(40, 250);
  std::string designation;
  uint8_t mode[2] = {};
  const std::vector<int> tables = PlacedTables(&designation, mode);
  ASSERT_EQ(tables.size(), 1u) << "the table placed at the point";
  EXPECT_GE(tables[0], 1) << "the device switched on is a row of it";
  const std::vector<std::string> texts = PageTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Készülékek feliratai"), texts.end()) << "the title";
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Felirat szövege"), texts.end()) << "a heading";
  ASSERT_FALSE(designation.empty());
  EXPECT_EQ(mode[0] & 1, 1) << "switched into the table";
  EXPECT_NE(mode[1], 0) << "a part switched on has its text mode";
  EXPECT_NE(std::find(texts.begin(), texts.end(), cp1250::ToUtf8(designation)), texts.end()) << "its row";

  // Chosen again: the placed table is found and is current.
  seen.answer = IDCANCEL;
  seen.state.clear();
  EXPECT_EQ(Command(14651), 0);
  EXPECT_EQ(seen.state, "A táblázat naprakész: beállításai és adatai megegyeznek a mostaniakkal.");
  EXPECT_TRUE(seen.updateOffered);
  EXPECT_EQ(PlacedTables().size(), 1u) << "Cancel leaves the table";

  // Placed with "update in place": the table is drawn again where it lies, no point asked.
  seen.answer = 6;
  EXPECT_EQ(Command(14651), 0);
  EXPECT_EQ(PlacedTables().size(), 1u) << "the old table replaced, not a second one";
  EXPECT_EQ(IsPointInputFlag(), 0) << "no point asked for";
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "not in this version", 0), -1);
  Command(101);
  DeliverPostedCommands();
}

// The device stamp dialog's copy buttons and its button to a sheet's page tell what they
// do with the electrical texts 1552, 1553 and 1546: each tip is as wide as its text.
struct TipSeen {
  std::vector<int> widths, wanted;
  void (*text)(int32_t, char*, int32_t) = nullptr;
};

TEST_F(LayoutModuleTest, TheDeviceStampsButtonTipsAreTheElectricalTexts) {
  StartedWithLayoutTable();
  const int32_t tipsWere = Export<int32_t (*)()>("GetToolTipState")();
  Export<int32_t (*)(int32_t)>("SetToolTipState")(1);
  TipSeen seen;
  seen.text = Export<void (*)(int32_t, char*, int32_t)>("ElSysString");
  ASSERT_NE(seen.text, nullptr);
  AutomationAnswerDialog(
      "KeszulekBelyegBox",
      [](HWND dialog, const char*, void* context) {
        auto& s = *static_cast<TipSeen*>(context);
        const std::pair<int, int32_t> buttons[] = {{4007, 1552}, {4006, 1553}, {10504, 1546}};
        for (auto [id, text] : buttons) {
          SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)),
                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
          SendMessageA(dialog, WM_TIMER, DLG_TOOLTIP_TIMER, 0);
          HWND tip = FindWindowA("TarvoToolTipWnd", nullptr);
          if (!tip) {
            s.widths.push_back(-1);
            continue;
          }
          RECT r{};
          GetWindowRect(tip, &r);
          s.widths.push_back(r.right - r.left);
          char wanted[256] = "";
          s.text(text, wanted, sizeof wanted);
          HDC dc = GetDC(tip);
          RECT size{};
          DrawTextA(dc, wanted, -1, &size, DT_CALCRECT);
          ReleaseDC(tip, dc);
          s.wanted.push_back(wanted[0] ? static_cast<int>(size.right - size.left) + 8 : -2);
          SendMessageA(dialog, WM_MOUSEACTIVATE, 0, 0);
        }
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      &seen);
  EXPECT_EQ(Command(13704), 0);
  AutomationAnswerDialog("KeszulekBelyegBox", nullptr, nullptr);
  Export<int32_t (*)(int32_t)>("SetToolTipState")(tipsWere);
  EXPECT_EQ(seen.widths, seen.wanted);
  EXPECT_EQ(seen.widths.size(), 3u);
  Command(101);
  DeliverPostedCommands();
}

// A value typed outside what its field takes while typing is corrected at once, with a
// beep, in the device stamp's and in the inscription table's dialog alike; a value
// within is kept as typed and beeps nothing.
struct TypedCase {
  const char* dialog;
  int32_t command, edit;
  const char* typed;
  double shown;  // what the field shows at once
  bool beep;
};
struct TypedSeen {
  const TypedCase* c = nullptr;
  std::string text;
  int beeps = -1;
};

TEST_F(LayoutModuleTest, AValueTypedOutsideItsFieldIsCorrectedAtOnceWithABeep) {
  const TypedCase cases[] = {
      {"KeszulekBelyegBox", 13704, 12027, "0", 1, true},     // row height
      {"KeszulekBelyegBox", 13704, 12024, "0.5", 1, true},   // head row height
      {"KeszulekBelyegBox", 13704, 12011, "0", 1, true},     // table column count
      {"KeszulekBelyegBox", 13704, 12011, "5", 3, true},
      {"KeszulekBelyegBox", 13704, 12011, "2", 2, false},
      {"KeszulekBelyegBox", 13704, 32103, "0", 1, true},     // plan mark width
      {"KeszulekBelyegBox", 13704, 12027, "1.5", 1.5, false},
      {"KeszulekFeliratiTabla", 14651, 12027, "0", 1, true},
      {"KeszulekFeliratiTabla", 14651, 12011, "3", 2, true},  // block count
      {"KeszulekFeliratiTabla", 14651, 32106, "-4", 1, true},
      {"KeszulekFeliratiTabla", 14651, 12024, "7", 7, false},
  };
  StartedWithLayoutTable();
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(std::string(c.dialog) + " " + std::to_string(c.edit) + " " + c.typed);
    TypedSeen seen;
    seen.c = &c;
    AutomationAnswerDialog(
        c.dialog,
        [](HWND dialog, const char*, void* context) {
          auto& s = *static_cast<TypedSeen*>(context);
          const int from = AutomationLogCount();
          AutomationSetText(dialog, s.c->edit, s.c->typed);
          char text[64] = "";
          GetDlgItemTextA(dialog, s.c->edit, text, sizeof text);
          s.text = text;
          s.beeps = 0;
          for (int at = AutomationLogFind(AUTOMATION_BEEP, nullptr, from); at >= 0;
               at = AutomationLogFind(AUTOMATION_BEEP, nullptr, at + 1))
            ++s.beeps;
          AutomationClick(dialog, IDCANCEL);
          return AUTOMATION_DIALOG_DONE;
        },
        &seen);
    EXPECT_EQ(Command(c.command), 0);
    DeliverPostedCommands();
    EXPECT_DOUBLE_EQ(std::strtod(seen.text.c_str(), nullptr), c.shown) << "shown: " << seen.text;
    EXPECT_EQ(seen.beeps, c.beep ? 1 : 0);
  }
  AutomationAnswerDialog("KeszulekBelyegBox", nullptr, nullptr);
  AutomationAnswerDialog("KeszulekFeliratiTabla", nullptr, nullptr);
  Command(101);
  DeliverPostedCommands();
}

// The placed table's title, column headings and the lines under them are the plan
// texts', every column shown with its text line.
TEST_F(LayoutModuleTest, TheTablesTitleAndHeadingsAreThePlanTexts) {
  StartedWithLayoutTable();
  for (const char* key : {"bFeliratfontkeszlet", "bMegjegyzes", "bTablaadatSzoveges", "bKeretadatai",
                          "bFeliratadatai", "bKeretadataiSzoveges"})
    WritePrivateProfileStringA("KeszulekFeliratiTable", key, "1", "C:\\TarvoWin32\\UserSettings\\User.ini");
  AutomationAnswerDialog(
      "KeszulekFeliratiTabla",
      [](HWND dialog, const char*, void*) {
        AutomationAnswerDialog(
            "TablaBeallitBox",
            [](HWND list, const char*, void*) {
              AutomationSelect(list, 1651, 0);
              SendMessageA(list, WM_COMMAND, 32102, 0);
              SendMessageA(list, WM_COMMAND, 32101, 0);
              AutomationClick(list, IsWindowEnabled(GetDlgItem(list, IDOK)) ? IDOK : IDCANCEL);
              return AUTOMATION_DIALOG_DONE;
            },
            nullptr);
        AutomationClick(dialog, 10505);
        AutomationClick(dialog, 6);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  AutomationAnswerMessageBox("Máshová", IDNO);
  EXPECT_EQ(Command(14651), 0);
  Pick(40, 250);
  AutomationAnswerDialog("KeszulekFeliratiTabla", nullptr, nullptr);
  auto plan = Export<void (*)(int32_t, char*, int32_t)>("PlanString");
  ASSERT_NE(plan, nullptr);
  const std::vector<std::string> texts = PageTexts();
  for (int id : {250, 46, 251, 252, 253, 254, 255, 256}) {
    char text[256] = "";
    plan(id, text, sizeof text);
    EXPECT_NE(text[0], 0) << "plan text " << id;
    EXPECT_NE(std::find(texts.begin(), texts.end(), cp1250::ToUtf8(text)), texts.end()) << "plan text " << id;
  }
  for (int id : {261, 262, 263, 248}) {
    char text[256] = "";
    plan(id, text, sizeof text);
    EXPECT_NE(text[0], 0) << "plan text " << id;
    const std::string line = "(" + cp1250::ToUtf8(text) + ")";
    EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end()) << line;
  }
  Command(101);
  DeliverPostedCommands();
}

// A new table's point is asked for with the host's prompt, and the placing step shows
// its own button pressed once the point is given and ends with the host's done prompt.
std::vector<int32_t>& PressedSeen() {
  static std::vector<int32_t> pressed;
  return pressed;
}

TEST_F(LayoutModuleTest, ANewTablesPointIsAskedWithTheHostsPromptAndItsStepPressesItsButton) {
  StartedWithLayoutTable();
  // The graphic base's resources, as the host program gives them in its record.
  fs::copy_file(TARVO_BUILD_ROOT "/TarvoWin32/Drawcore32Rc.dll", drive_.Linux("TarvoWin32/Drawcore32Rc.dll"),
                fs::copy_options::skip_existing);
  HINSTANCE base = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
  ASSERT_NE(base, nullptr);
  host_->BaseResourceInstance = base;
  const int32_t keptLine = host_->StatusLineMode;
  host_->StatusLineMode = 2;  // the prompts shown in the status line
  AutomationAnswerDialog(
      "KeszulekFeliratiTabla",
      [](HWND dialog, const char*, void*) {
        AutomationClick(dialog, 4002);
        AutomationClick(dialog, 6);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  AutomationAnswerMessageBox("Máshová", IDNO);
  EXPECT_EQ(Command(14651), 0);
  AutomationAnswerDialog("KeszulekFeliratiTabla", nullptr, nullptr);
  ASSERT_NE(IsPointInputFlag(), 0);
  auto hostText = [this](int id) {
    char text[256] = "";
    LoadStringA(host_->BaseResourceInstance, static_cast<UINT>(id), text, sizeof text);
    return std::string(text);
  };
  ASSERT_FALSE(hostText(27).empty());
  EXPECT_EQ(std::string(MessageLineShown()), hostText(27)) << "the host's prompt 27";
  const HostIntHook kept = host_->PressedToolbarProc;
  const int32_t keptOn = host_->ToolbarCallbacksOn;
  PressedSeen().clear();
  host_->PressedToolbarProc = [](int32_t id) { PressedSeen().push_back(id); };
  host_->ToolbarCallbacksOn = 1;
  Pick(40, 250);
  host_->PressedToolbarProc = kept;
  host_->ToolbarCallbacksOn = keptOn;
  EXPECT_NE(std::find(PressedSeen().begin(), PressedSeen().end(), -14631), PressedSeen().end());
  EXPECT_EQ(std::find(PressedSeen().begin(), PressedSeen().end(), -14651), PressedSeen().end());
  EXPECT_EQ(std::string(MessageLineShown()), hostText(114)) << "the host's prompt 114";
  EXPECT_EQ(PlacedTables().size(), 1u);
  Command(101);
  DeliverPostedCommands();
  host_->BaseResourceInstance = nullptr;
  host_->StatusLineMode = keptLine;
  FreeLibrary(base);
}

// The frame and inscription data columns' colour and text boxes stand beside the
// plate's, checked as the settings have them, and each click turns its own setting.
TEST_F(LayoutModuleTest, TheFrameAndDataColumnsColourAndTextBoxesTurnTheirSettings) {
  StartedWithLayoutTable();
  struct Seen {
    int checkedBefore = 0, enabled = 0;
  } seen;
  AutomationAnswerDialog(
      "KeszulekFeliratiTabla",
      [](HWND dialog, const char*, void* context) {
        auto& s = *static_cast<Seen*>(context);
        for (int id : {8003, 8004, 8005, 8006}) {
          s.checkedBefore += IsDlgButtonChecked(dialog, id) == BST_CHECKED;
          s.enabled += GetDlgItem(dialog, id) && IsWindowEnabled(GetDlgItem(dialog, id));
          AutomationClick(dialog, id);
        }
        AutomationClick(dialog, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      &seen);
  EXPECT_EQ(Command(14651), 0);
  EXPECT_EQ(seen.checkedBefore, 4) << "the four are on by default";
  EXPECT_EQ(seen.enabled, 4) << "the frame and data columns are shown";
  for (const char* key : {"bKeretadataiRGB", "bKeretadataiSzoveges", "bFeliratadataiRGB", "bFeliratadataiSzoveges"})
    EXPECT_EQ(GetPrivateProfileIntA("KeszulekFeliratiTable", key, -1, "C:\\TarvoWin32\\UserSettings\\User.ini"), 0)
        << key;
  Command(101);
  DeliverPostedCommands();
}

// The settings dialog opens where it was left at the size it had.
TEST_F(LayoutModuleTest, TheTableSettingsDialogOpensAtItsStoredPlaceAndSize) {
  StartedWithLayoutTable();
  const char* file = "C:\\TarvoWin32\\UserSettings\\User.ini";
  for (auto [key, value] : {std::pair{"Point.X", "40"}, std::pair{"Point.Y", "30"}, std::pair{"Size.X", "1100"},
                            std::pair{"Size.Y", "720"}})
    WritePrivateProfileStringA("KeszulekFeliratiTable", key, value, file);
  RECT seen{};
  AutomationAnswerDialog(
      "KeszulekFeliratiTabla",
      [](HWND dialog, const char*, void* context) {
        GetWindowRect(dialog, static_cast<RECT*>(context));
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      &seen);
  EXPECT_EQ(Command(14651), 0);
  EXPECT_EQ(seen.right - seen.left, 1100);
  EXPECT_EQ(seen.bottom - seen.top, 720);
  Command(101);
  DeliverPostedCommands();
}

// The table's settings dialog and its application list, made smaller than they opened,
// keep their opening size; their least tracking size is that size too.
struct KeptSize {
  RECT opened{}, after{};
  POINT least{};
};
KeptSize& SizeOfList() {
  static KeptSize s;
  return s;
}
KeptSize& SizeOfSettings() {
  static KeptSize s;
  return s;
}
int ShrunkAndCancelled(HWND dialog, KeptSize& s) {
  GetWindowRect(dialog, &s.opened);
  MoveWindow(dialog, s.opened.left, s.opened.top, 100, 100, TRUE);
  GetWindowRect(dialog, &s.after);
  MINMAXINFO info{};
  SendMessageA(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  s.least = info.ptMinTrackSize;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(LayoutModuleTest, TheTablesDialogsKeepAtLeastTheirOpeningSize) {
  StartedWithLayoutTable();
  AutomationAnswerDialog(
      "KeszulekFeliratiTabla",
      [](HWND dialog, const char*, void*) {
        AutomationAnswerDialog(
            "TablaBeallitBox", [](HWND list, const char*, void*) { return ShrunkAndCancelled(list, SizeOfList()); },
            nullptr);
        AutomationClick(dialog, 10505);
        return ShrunkAndCancelled(dialog, SizeOfSettings());
      },
      nullptr);
  EXPECT_EQ(Command(14651), 0);
  AutomationAnswerDialog("KeszulekFeliratiTabla", nullptr, nullptr);
  AutomationAnswerDialog("TablaBeallitBox", nullptr, nullptr);
  for (const KeptSize* s : {&SizeOfSettings(), &SizeOfList()}) {
    const int width = s->opened.right - s->opened.left, height = s->opened.bottom - s->opened.top;
    ASSERT_GT(width, 100);
    ASSERT_GT(height, 100);
    EXPECT_EQ(s->after.right - s->after.left, width);
    EXPECT_EQ(s->after.bottom - s->after.top, height);
    EXPECT_EQ(s->least.x, width);
    EXPECT_EQ(s->least.y, height);
  }
  Command(101);
  DeliverPostedCommands();
}

// A device record that cannot be written into the field on OK is named to the designer,
// the list stays open with the device still changed, and an OK once the field can be
// written again stores it and ends the list.
TEST_F(LayoutModuleTest, ADeviceTheListCannotWriteIsToldAndStaysChanged) {
  StartedWithLayoutTable();
  struct Seen {
    bool okAfterFailure = false, toldBeforeRetry = false;
  } seen;
  AutomationAnswerDialog(
      "KeszulekFeliratiTabla",
      [](HWND dialog, const char*, void* context) {
        AutomationAnswerDialog(
            "TablaBeallitBox",
            [](HWND list, const char*, void* context) {
              auto& s = *static_cast<Seen*>(context);
              AutomationSelect(list, 1651, 0);
              // Off, or on when it was off: either way the device is changed.
              SendMessageA(list, WM_COMMAND, 32102, 0);
              if (!IsWindowEnabled(GetDlgItem(list, IDOK))) SendMessageA(list, WM_COMMAND, 32101, 0);
              // The field's device level cut short: no device record can be written.
              int devices = 0;
              GetHiearcElems(1, 3, &devices);
              ReduceDataHiearc(1, 3, 0);
              AutomationClick(list, IDOK);
              s.toldBeforeRetry =
                  AutomationLogFind(AUTOMATION_MESSAGE_BOX, "nem írhatók a mező adatbázisába: ", 0) >= 0;
              s.okAfterFailure = IsWindowVisible(list) && IsWindowEnabled(GetDlgItem(list, IDOK));
              SetDataNewHiearc(1, 3, devices);
              AutomationClick(list, IDOK);
              return AUTOMATION_DIALOG_DONE;
            },
            context);
        AutomationClick(dialog, 10505);
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      &seen);
  AutomationLogClear();
  EXPECT_EQ(Command(14651), 0);
  EXPECT_TRUE(seen.toldBeforeRetry) << "the device that could not be written is named";
  EXPECT_TRUE(seen.okAfterFailure) << "the list stays open with its change";
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "nem írhatók", AutomationLogFind(AUTOMATION_MESSAGE_BOX, "nem írhatók", 0) + 1), -1)
      << "the second OK writes it";
  Command(101);
  DeliverPostedCommands();
}

// A divided table: with tall rows in one block the two devices need a page each, and
// the two parts are placed at a point each, part after part.
TEST_F(LayoutModuleTest, ADividedInscriptionTableIsPlacedPartAfterPart) {
  StartedWithLayoutTable();
  AutomationAnswerDialog(
      "KeszulekFeliratiTabla",
      [](HWND dialog, const char*, void*) {
        AutomationAnswerDialog(
            "TablaBeallitBox",
            [](HWND list, const char*, void*) {
              for (int row : {0, 1}) {
                AutomationSelect(list, 1651, row);
                SendMessageA(list, WM_COMMAND, 32101, 0);
              }
              AutomationClick(list, IsWindowEnabled(GetDlgItem(list, IDOK)) ? IDOK : IDCANCEL);
              return AUTOMATION_DIALOG_DONE;
            },
            nullptr);
        AutomationClick(dialog, 10505);
        SetDlgItemTextA(dialog, 12024, "30");
        SetDlgItemTextA(dialog, 12027, "30");
        AutomationClick(dialog, 12010);
        AutomationClick(dialog, 32123);
        AutomationClick(dialog, 6);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  AutomationAnswerMessageBox("Máshová", IDNO);
  EXPECT_EQ(Command(14651), 0);
  ASSERT_NE(IsPointInputFlag(), 0) << "part 1 follows the cursor";
  Pick(40, 250);
  EXPECT_EQ(PlacedTables().size(), 1u);
  ASSERT_NE(IsPointInputFlag(), 0) << "part 2 is asked for next";
  Pick(240, 250);
  const std::vector<int> tables = PlacedTables();
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0], 1) << "a row a part";
  EXPECT_EQ(tables[1], 1);
  EXPECT_EQ(IsPointInputFlag(), 0) << "every part placed";
  Command(101);
  DeliverPostedCommands();
}

}  // namespace

namespace {

// The stored lists of +H01's strips X1 (rail 1) and X2 (rail 4) with their terminal rows
// numbered from 1, as no build of the rails numbers them: each row names the point after
// its own, and the last terminal's row stands for a reserve terminal.
void StripListsNumberedFromOne() {
  constexpr char kFile[] = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\ConectPlace.Inf";
  constexpr int kUnit = 44, kHead = 10, kRow = 190, kNumber = 148, kKind = 150;
  ASSERT_GE(DataBaseUnitOpen(kUnit, kFile, 1), 0);
  for (int rail : {1, 4}) {
    std::vector<uint8_t> list(kHead + 1278 * kRow);
    int length = 0;
    ASSERT_EQ(DataBaseSegmensRead(kUnit, 1, 1, rail, list.data(), static_cast<int>(list.size()), &length), 0);
    ASSERT_GT(length, kHead) << "rail " << rail;
    for (int at = kHead; at + kRow <= length; at += kRow) {
      if (list[static_cast<size_t>(at + kKind)] != 'd') continue;
      int16_t number = 0;
      std::memcpy(&number, &list[static_cast<size_t>(at + kNumber)], sizeof number);
      ++number;
      std::memcpy(&list[static_cast<size_t>(at + kNumber)], &number, sizeof number);
    }
    ASSERT_EQ(DataBaseSegmensWrite(kUnit, 1, 1, rail, list.data(), length), 0);
  }
  DataBaseUnitClose(kUnit);
}

// Every VolmarkBox answered with its first button (OK, or Yes to a question), its text
// kept in the list handed back, emptied here.
std::vector<std::string>& VolmarkBoxTextsKept() {
  static std::vector<std::string> texts;
  texts.clear();
  AutomationAnswerDialog("VolmarkBox", [](HWND dialog, const char*, void*) {
    char buffer[1024] = {};
    AutomationGetText(dialog, 1656, buffer, sizeof buffer);
    texts.push_back(buffer);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  return texts;
}

// The sample stores its strips as the window builds them: opening the window asks
// nothing about them.
TEST_F(LayoutModuleTest, TheSamplesStoredStripsMatchTheirRails) {
  const std::vector<std::string>& questions = VolmarkBoxTextsKept();
  HWND window = PlacementWindowOnX2();
  ASSERT_NE(window, nullptr);
  for (const std::string& text : questions) EXPECT_EQ(text.find("nem egyezik"), std::string::npos) << text;
  SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
  Command(101);
  DeliverPostedCommands();
}

// A rail that carries devices of the layout table but no terminals is rebuilt by the strip
// list's Rebuild buttons like any other: the separator plate put behind its device goes.
TEST_F(LayoutModuleTest, TheStripListRebuildsARailThatCarriesOnlyDevices) {
  static LayoutModuleTest_TheStripListRebuildsARailThatCarriesOnlyDevices_Test* self;
  self = this;
  HWND window = PlacementWindowOn("X1", [] {
    // The place's layout table with one device at the beginning of its last rail.
    std::vector<uint8_t> table(2147 + 388 * 2, 0);
    const int16_t count = 2, number = 90, position = 0;
    std::memcpy(&table[0], &count, 2);
    std::memcpy(&table[2], "V9.00", 6);
    const size_t k90 = 2147 + 388;
    std::memcpy(&table[k90], &number, 2);
    std::memcpy(&table[k90 + 8], &position, 2);
    table[k90 + 10] = 62;
    std::memcpy(&table[k90 + 11], "K90", 3);
    self->PlacedApparatusStore(table);
  });
  ASSERT_NE(window, nullptr);
  VolmarkBoxTextsKept();
  struct Seen {
    bool opened = false;
    std::vector<int> rows;  // at the start, with the plate, after each rebuild
  };
  static Seen seen;
  seen = Seen{};
  AutomationAnswerDialog("SorkapocsListaBox", [](HWND dialog, const char*, void*) {
    seen.opened = true;
    HWND list = GetDlgItem(dialog, 16019);
    AutomationSelect(dialog, 1651, 61);
    AutomationClick(dialog, 16021);  // separator plates
    for (const int button : {32102, 32104}) {
      seen.rows.push_back(ListView_GetItemCount(list));
      NMITEMACTIVATE n{};
      n.hdr = NMHDR{list, 16019, static_cast<UINT>(NM_DBLCLK)};
      n.iItem = 0;
      SendMessageA(dialog, WM_NOTIFY, 16019, reinterpret_cast<LPARAM>(&n));
      seen.rows.push_back(ListView_GetItemCount(list));
      AutomationClick(dialog, button);
    }
    seen.rows.push_back(ListView_GetItemCount(list));
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationClick(window, 1651);
  ASSERT_TRUE(seen.opened);
  EXPECT_EQ(seen.rows, (std::vector<int>{1, 2, 1, 2, 1})) << "-K90, the plate behind it, gone by each rebuild";
  SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
  Command(101);
  DeliverPostedCommands();
}

// Strips whose stored lists no longer match their rails: the window names them as its
// preview is first painted. No keeps them, and the next opening asks again; Yes builds
// them anew from their rails, and the next opening finds them matching and asks nothing.
TEST_F(LayoutModuleTest, TheStripsThatNoLongerMatchTheirRailsAreRebuiltOnlyAfterYes) {
  struct Asked {
    int button = 7;
    std::vector<std::string> questions;
  };
  static Asked asked;
  asked = Asked{};
  AutomationAnswerDialog("VolmarkBox", [](HWND dialog, const char*, void*) {
    char buffer[1024] = {};
    AutomationGetText(dialog, 1656, buffer, sizeof buffer);
    const std::string text = buffer;
    if (text.find("nem egyezik") != std::string::npos) asked.questions.push_back(text);
    AutomationClick(dialog, text.find("nem egyezik") != std::string::npos ? asked.button : IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  HWND window = PlacementWindowOn("X2", StripListsNumberedFromOne);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(asked.questions.size(), 1u);
  EXPECT_NE(asked.questions[0].find("-X1, -X2"), std::string::npos) << asked.questions[0];
  EXPECT_NE(host_->MouseModeBits & 0x100, 0) << "the drawing knows the window is open";
  const auto reopen = [&] {
    SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(Command(13705), 0);
    window = FindWindowA(nullptr, cp1250::FromUtf8("Sorkapocslécek elhelyezése").c_str());
    ASSERT_NE(window, nullptr);
    InvalidateRect(GetDlgItem(window, 1673), nullptr, TRUE);
    UpdateWindow(GetDlgItem(window, 1673));
  };
  reopen();
  EXPECT_EQ(asked.questions.size(), 2u) << "No kept the strips as they were";
  asked.button = 1;
  reopen();
  EXPECT_EQ(asked.questions.size(), 3u);
  reopen();
  EXPECT_EQ(asked.questions.size(), 3u) << "the rebuilt strips match their rails";
  SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(host_->MouseModeBits & 0x100, 0);
  Command(101);
  DeliverPostedCommands();
}

// The window rebuilt two strips (Yes to the question) and holds them for the file; the
// strip editor is then opened, the file made read-only under it and the editor's edit
// confirmed. The editor's OK tells that its edit was not stored and the strips stayed as
// they were; the window's rebuilt strips are still owed to the file: they are tried
// again after the editor and as the window closes, each refusal told, and the file is
// left as it was. Nothing is ever said to be stored.
TEST_F(LayoutModuleTest, StripsTheWindowRebuiltStayOwedToTheFileAfterAnEditorOkThatCouldNotStore) {
  // Yes to the rebuild.
  std::vector<std::string>& told = VolmarkBoxTextsKept();
  HWND window = PlacementWindowOn("X2", StripListsNumberedFromOne);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(std::count_if(told.begin(), told.end(),
                          [](const std::string& t) { return t.find("nem egyezik") != std::string::npos; }),
            1);
  static fs::path file;
  file = drive_.Linux("TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/ConectPlace.Inf");
  static const auto bytes = [] {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  // As the editor found it: its opening gives the file the level of the accessories.
  static std::string before;
  AutomationAnswerDialog("WeidmullerMainBox", [](HWND editor, const char*, void*) {
    SeparatorBehindTheFirstTerminal(editor);
    SetDataBaseOnlyReadAble(8);
    before = bytes();
    AutomationClick(editor, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  told.clear();
  AutomationClick(window, 1828);
  const auto count = [&](const char* words) {
    return std::count_if(told.begin(), told.end(), [&](const std::string& t) {
      return t.find(words) != std::string::npos && t.find("ConectPlace.Inf") != std::string::npos;
    });
  };
  const char* const kEditorsEditLost = "a lécek a korábbi állapotukban maradtak";
  const char* const kStripsNotStored = "A sorkapocslécek változásai nem írhatók be";
  EXPECT_EQ(count(kEditorsEditLost), 1) << "the editor's OK";
  EXPECT_EQ(count(kStripsNotStored), 1) << "the rebuilt strips tried after the editor";
  told.clear();
  SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(count(kStripsNotStored), 1) << "the rebuilt strips tried again as the window closed";
  EXPECT_TRUE(bytes() == before) << "the strip file is left as it was";
  Command(101);
  DeliverPostedCommands();
}

}  // namespace

namespace {

// The records of graphic type `type` on the current page: the group starts and all.
std::pair<int, int> RecordsOfType(int32_t type) {
  int groups = 0, records = 0;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (GetGrafikType() != type) continue;
    ++records;
    if (t == REC_GROUP_START) ++groups;
  }
  return {groups, records};
}

// The device stamp placed at a point is one group of the sheet's graphic type; the next
// opening finds it on the page open in the editor, and a Cancel there leaves it as it
// stands.
TEST_F(LayoutModuleTest, TheDeviceStampPlacedAtAPointIsOneGroupOfItsGraphicType) {
  StartedWithLayoutTable();
  AutomationAnswerDialog("KeszulekBelyegBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 4002);  // placed anew
    AutomationClick(dialog, 6);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(Command(13704), 0);
  ASSERT_NE(IsPointInputFlag(), 0) << "the sheet follows the cursor";
  Pick(30, 250);
  const auto [groups, records] = RecordsOfType(700010);
  EXPECT_EQ(groups, 1);
  static std::string shown;
  AutomationAnswerDialog("KeszulekBelyegBox", [](HWND dialog, const char*, void*) {
    char text[128] = "";
    GetDlgItemTextA(dialog, 10504, text, sizeof text);
    shown = cp1250::ToUtf8(text);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(Command(13704), 0);
  DeliverPostedCommands();
  AutomationAnswerDialog("KeszulekBelyegBox", nullptr, nullptr);
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(RecordsOfType(700010), std::make_pair(groups, records)) << "Cancel leaves the sheet";
  Command(101);
  DeliverPostedCommands();
}

}  // namespace

namespace {

// The placement window's "hidden while placing" switch is a project setting: switched on
// and the module ended, the next run of the module opens the window with it on.
TEST_F(LayoutModuleTest, TheProjectSettingsChangedInTheModuleAreSavedAtItsEnd) {
  HWND window = PlacementWindowOn("X1");
  ASSERT_NE(window, nullptr);
  HWND tabs = GetDlgItem(window, 1633);
  const auto pageShow = [&](HWND dialog, int page) {
    HWND t = GetDlgItem(dialog, 1633);
    SendMessageA(t, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
    NMHDR change{t, 1633, TCN_SELCHANGE};
    SendMessageA(dialog, WM_NOTIFY, 1633, reinterpret_cast<LPARAM>(&change));
  };
  ASSERT_NE(tabs, nullptr);
  pageShow(window, 4);
  const auto hidden = [](HWND dialog) {
    return SendMessageA(AutomationControl(dialog, 16009), BM_GETCHECK, 0, 0) == BST_CHECKED;
  };
  ASSERT_NE(AutomationControl(window, 16009), nullptr);
  const bool before = hidden(window);
  AutomationClick(window, 16009);
  EXPECT_NE(hidden(window), before);
  SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
  Command(101);
  DeliverPostedCommands();
  SubSystemFukctionCall(kStartCommand);
  DeliverPostedCommands();
  ASSERT_NE(host_->ApplWndProcChain, nullptr);
  ASSERT_EQ(Command(13705), 0);
  window = FindWindowA(nullptr, cp1250::FromUtf8("Sorkapocslécek elhelyezése").c_str());
  ASSERT_NE(window, nullptr);
  pageShow(window, 4);
  EXPECT_NE(hidden(window), before) << "the switch was saved with the project's settings";
  SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
  Command(101);
  DeliverPostedCommands();
}

}  // namespace
namespace {

// The extent of the polylines and texts of graphic type `type` on the current page, and
// the largest polyline's own extent: x from, y from, x to, y to.
struct TypeExtent {
  double all[4] = {1e300, 1e300, -1e300, -1e300};
  double largest[4] = {0, 0, 0, 0};
};
TypeExtent ExtentOfType(BaseState* state, int32_t type) {
  TypeExtent e;
  const auto take = [](double* box, double x, double y) {
    box[0] = std::min(box[0], x);
    box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x);
    box[3] = std::max(box[3], y);
  };
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (GetGrafikType() != type || (t != REC_POLYLINE && t != REC_TEXT)) continue;
    record_data_read(t);
    if (t == REC_TEXT) {
      const WorkAreaText text = WorkText();
      take(e.all, text.at[0], text.at[1]);
      continue;
    }
    double box[4] = {1e300, 1e300, -1e300, -1e300};
    for (int32_t k = 0; k < state->PointCount && k < MAX_WORK_POINTS; ++k) {
      double point[2];
      std::memcpy(point, state->PointList[k], sizeof point);
      take(box, point[0], point[1]);
      take(e.all, point[0], point[1]);
    }
    if ((box[2] - box[0]) * (box[3] - box[1]) > (e.largest[2] - e.largest[0]) * (e.largest[3] - e.largest[1]))
      std::memcpy(e.largest, box, sizeof box);
  }
  return e;
}

// On a layout page of 1:10 the plate cut-out plan is put down at the page's scale: its
// plate outline measures the plate's millimetres in the page's units (a tenth of them on
// the paper), and the whole plan, its dimensions and numbers with it, stays on the sheet.
TEST_F(LayoutModuleTest, ThePlateCutoutPlanIsPutDownAtThePagesScale) {
  StartedWithLayoutTable();
  DrawingSettings* d = host_->DrawingSettingsRecord;
  const double tenth = 0.1;
  std::memcpy(&d->ScaleFactor, &tenth, sizeof tenth);
  std::memcpy(&d->DrawingScale, &tenth, sizeof tenth);
  AutomationAnswerDialog("Tomszelence_Box", [](HWND dialog, const char*, void*) {
    if (IsDlgButtonChecked(dialog, 32106) != BST_CHECKED) AutomationClick(dialog, 32106);  // the plan on
    AutomationSelect(dialog, 1651, 3);
    AutomationClick(dialog, 6);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(Command(14661), 0);
  ASSERT_NE(IsPointInputFlag(), 0) << "the plan follows the cursor";
  Pick(500, 500);
  const TypeExtent plan = ExtentOfType(host_->BaseStateRecord, 700030);
  // The plate of 600 x 400 mm from the point, 60 x 40 mm on the paper.
  EXPECT_NEAR(plan.largest[0], 500, 1e-6);
  EXPECT_NEAR(plan.largest[1], 500, 1e-6);
  EXPECT_NEAR(plan.largest[2] - plan.largest[0], 600, 1e-6);
  EXPECT_NEAR(plan.largest[3] - plan.largest[1], 400, 1e-6);
  // The sheet of 420 x 297 paper millimetres in the page's units.
  double origin[2];
  std::memcpy(origin, &d->OriginX, sizeof origin);
  EXPECT_GE(plan.all[0], origin[0]);
  EXPECT_GE(plan.all[1], origin[1]);
  EXPECT_LE(plan.all[2], origin[0] + d->PaperWidth / tenth);
  EXPECT_LE(plan.all[3], origin[1] + d->PaperHeight / tenth);
  // Its dimensions lie beside the plate, their rows some paper millimetres out.
  EXPECT_LT(plan.all[0], plan.largest[0]);
  EXPECT_LT(plan.largest[2] - plan.all[0], 600 + 400);
  Command(101);
  DeliverPostedCommands();
}

struct PlacedDialogSeen {
  int tab = 0;
  std::string where;
  bool inPlaceOffered = false;
};

// The gland table and the plate cut-out plan put down on one page of the place are found
// from another page: the cable entry dialog offers the regeneration in place (the plan's
// page named), which draws each again where it stands on its own page (stored in that
// page's file), the old group replaced, and puts nothing on the page shown.
TEST_F(LayoutModuleTest, TheTableAndThePlanOnAnotherPageAreRegeneratedWhereTheyStand) {
  StartedWithLayoutTable();
  struct Case {
    const char* what;
    int tab;
    int32_t type;
    double x, y;
  };
  const Case cases[] = {{"the table", 2, 700020, 60, 250}, {"the plan", 3, 700030, 300, 100}};
  for (const Case& c : cases) {
    const int shown = CurrentPage();
    Command(1001);
    DeliverPostedCommands();
    const int own = CurrentPage();
    ASSERT_NE(own, shown) << c.what << ": a new page is shown";
    AutomationAnswerDialog("Tomszelence_Box", [](HWND dialog, const char*, void* context) {
      const int tab = *static_cast<const int*>(context);
      AutomationSelect(dialog, 1651, 1);
      // The table and the plan on, by the glands chosen for the cables.
      if (tab == 2) {
        AutomationClick(dialog, 32110);
        AutomationClick(dialog, 32105);
      } else {
        AutomationClick(dialog, 32106);
      }
      AutomationSelect(dialog, 1651, tab);
      AutomationClick(dialog, 4002);
      AutomationClick(dialog, 6);
      return AUTOMATION_DIALOG_DONE;
    }, const_cast<int*>(&c.tab));
    EXPECT_EQ(Command(14661), 0);
    ASSERT_NE(IsPointInputFlag(), 0) << c.what << " follows the cursor";
    Pick(c.x, c.y);
    ASSERT_EQ(GroupsOfType(c.type), 1) << c.what;
    Command(8801, shown);
    DeliverPostedCommands();
    ASSERT_EQ(CurrentPage(), shown);
    ASSERT_EQ(GroupsOfType(c.type), 0) << c.what;

    PlacedDialogSeen seen;
    seen.tab = c.tab;
    AutomationAnswerDialog("Tomszelence_Box", [](HWND dialog, const char*, void* context) {
      auto& s = *static_cast<PlacedDialogSeen*>(context);
      // The dialog reads the place's data, the placed groups among them, once it is shown.
      MSG message;
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
      AutomationSelect(dialog, 1651, s.tab);
      char text[128] = "";
      AutomationGetText(dialog, 10504, text, sizeof text);
      s.where = text;
      HWND inPlace = AutomationControl(dialog, 4003);
      s.inPlaceOffered = inPlace && IsWindowEnabled(inPlace);
      AutomationClick(dialog, s.inPlaceOffered ? 4003 : 4002);
      AutomationClick(dialog, 6);
      return AUTOMATION_DIALOG_DONE;
    }, &seen);
    Command(14661);
    if (c.tab == 3) {
      EXPECT_EQ(seen.where, "Ugrás a(z) " + std::to_string(own) + ". lapra") << "the plan's page named";
    }
    EXPECT_TRUE(seen.inPlaceOffered) << c.what << " on the other page is found";
    EXPECT_EQ(IsPointInputFlag(), 0) << c.what << ": regenerated where it stands, no point asked";
    EXPECT_EQ(GroupsOfType(c.type), 0) << c.what << ": nothing put on the page shown";
    Command(8801, own);
    DeliverPostedCommands();
    ASSERT_EQ(CurrentPage(), own);
    double reference[3] = {};
    EXPECT_EQ(GroupsOfType(c.type, nullptr, reference), 1) << c.what << " replaced on its page, not a second one";
    EXPECT_NEAR(reference[0], c.x, 1e-6) << c.what;
    EXPECT_NEAR(reference[1], c.y, 1e-6) << c.what;
  }
  Command(101);
  DeliverPostedCommands();
}

// The inscription table placed on a page of its own is found from another page: the
// update in place draws it again where it stands on its own page (stored in that page's
// file through the page's registration), the old group replaced, nothing put on the page
// shown and no point asked for.
TEST_F(LayoutModuleTest, ATablePlacedOnAnotherPageIsUpdatedWhereItStands) {
  StartedWithLayoutTable();
  const int shown = CurrentPage();
  Command(1001);
  DeliverPostedCommands();
  const int own = CurrentPage();
  ASSERT_NE(own, shown);
  TableSeen seen;
  AutomationAnswerDialog(
      "KeszulekFeliratiTabla",
      [](HWND dialog, const char*, void* context) {
        auto& s = *static_cast<TableSeen*>(context);
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        s.updateOffered = IsWindowEnabled(GetDlgItem(dialog, 4003)) != 0;
        AutomationClick(dialog, s.updateOffered ? 4003 : 4002);
        AutomationClick(dialog, 6);
        return AUTOMATION_DIALOG_DONE;
      },
      &seen);
  AutomationAnswerMessageBox("Máshová", IDNO);
  EXPECT_EQ(Command(14651), 0);
  ASSERT_NE(IsPointInputFlag(), 0);
  Pick(40, 250);
  ASSERT_EQ(PlacedTables().size(), 1u);
  Command(8801, shown);
  DeliverPostedCommands();
  ASSERT_EQ(CurrentPage(), shown);
  ASSERT_TRUE(PlacedTables().empty());

  seen = TableSeen{};
  auto screen = [this](const char* name) {
    const std::string path = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/" + name;
    EXPECT_TRUE(GdiSaveWindowPng(window_, path.c_str()));
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string before = screen("table_update_before.png");
  EXPECT_EQ(Command(14651), 0);
  EXPECT_TRUE(screen("table_update_after.png") == before) << "the page shown is not drawn on";
  EXPECT_TRUE(seen.updateOffered) << "the table on the other page is found";
  EXPECT_EQ(IsPointInputFlag(), 0) << "updated where it stands, no point asked";
  EXPECT_TRUE(PlacedTables().empty()) << "nothing put on the page shown";
  AutomationAnswerDialog("KeszulekFeliratiTabla", nullptr, nullptr);
  Command(8801, own);
  DeliverPostedCommands();
  ASSERT_EQ(CurrentPage(), own);
  EXPECT_EQ(PlacedTables().size(), 1u) << "replaced on its page, not a second one";
  double reference[3] = {};
  EXPECT_EQ(GroupsOfType(700000, nullptr, reference), 1);
  EXPECT_NEAR(reference[0], 40, 1e-6);
  EXPECT_NEAR(reference[1], 250, 1e-6);
  Command(101);
  DeliverPostedCommands();
}

// The cable entry dialog answered by switching the gland table on, by the glands chosen
// for the cables, and placing it by pointing.
int GlandTablePlaceChosen(HWND dialog, const char*, void*) {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  AutomationSelect(dialog, 1651, 1);
  AutomationSelect(dialog, 1651, 1);
  AutomationClick(dialog, 32110);
  AutomationClick(dialog, 32105);
  AutomationSelect(dialog, 1651, 2);
  AutomationClick(dialog, 4002);
  AutomationClick(dialog, 6);
  return AUTOMATION_DIALOG_DONE;
}

// The gland table of the sample's place as it follows the cursor: its title band, its
// headings and, with no gland chosen yet, the one row that says so.
TEST_F(LayoutModuleTest, TheSamplesGlandTableWithoutGlandsSaysSoUnderItsBands) {
  StartedWithLayoutTable();
  AutomationAnswerDialog("Tomszelence_Box", GlandTablePlaceChosen, nullptr);
  EXPECT_EQ(Command(14661), 0);
  ASSERT_NE(IsPointInputFlag(), 0) << "the table follows the cursor";
  DrawingDataAdress(0);
  const std::vector<DrawnRecord> records = DrawnRecordsWalk();
  DrawingDataAdress(1);
  ASSERT_EQ(host_->DrawingSettingsRecord->DrawingScale, 1.0);
  auto text = [&](const char* utf8) -> const DrawnRecord* {
    for (const DrawnRecord& r : records)
      if (r.type == REC_TEXT && r.text == cp1250::FromUtf8(utf8)) return &r;
    return nullptr;
  };
  // The frame: the title and heading bands of 5 mm and the one row of 4 mm an empty
  // table has.
  const auto frame = std::find_if(records.begin(), records.end(), [](const DrawnRecord& r) {
    return r.type == REC_POLYLINE && r.points.size() == 10;
  });
  ASSERT_NE(frame, records.end());
  const double width = frame->points[2];
  EXPECT_EQ(frame->points[5], -14.0);
  // The sample's place has no glands chosen: the table says so in its row.
  const DrawnRecord* none = text("Nincs megjeleníthető adat!!!");
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->points, (std::vector<double>{width / 2, -12.0}));
  EXPECT_EQ(none->attrib.color, 2);
  const DrawnRecord* title = text("Kábelek és tömszelencéi táblázata");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->points, (std::vector<double>{width / 2, -2.5}));
  // Headings wider than what their columns hold: the short titles of the list, row and
  // quantity columns; the others keep theirs, every column whole millimetres wide.
  for (const char* shown : {"L.", "Sor.", "Db.", "Azonosító", "Átmérő"}) EXPECT_NE(text(shown), nullptr) << shown;
  for (const char* gone : {"Lista", "Sorszám", "Darab"}) EXPECT_EQ(text(gone), nullptr) << gone;
  for (const DrawnRecord& r : records) {
    if (r.type == REC_POLYLINE && r.points.size() == 4 && r.points[0] == r.points[2]) {
      EXPECT_EQ(r.points[0], std::floor(r.points[0])) << r.points[0];
    }
  }
  Command(101);
  DeliverPostedCommands();
}

// The width of the largest polyline in the paste buffer (what follows the cursor).
double PasteWidth(BaseState* state) {
  DrawingDataAdress(0);
  double widest = 0;
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t != REC_POLYLINE) continue;
    record_data_read(t);
    double from = 1e300, to = -1e300;
    for (int32_t k = 0; k < state->PointCount && k < MAX_WORK_POINTS; ++k) {
      double point[2];
      std::memcpy(point, state->PointList[k], sizeof point);
      from = std::min(from, point[0]);
      to = std::max(to, point[0]);
    }
    widest = std::max(widest, to - from);
  }
  DrawingDataAdress(1);
  return widest;
}

// The gland table following the cursor is built again when the page's scale changes under
// it: at 1:10 the table the rubber band draws is about ten times as wide in the page's
// units.
TEST_F(LayoutModuleTest, TheGlandTableFollowingTheCursorIsBuiltAgainAtANewScale) {
  StartedWithLayoutTable();
  AutomationAnswerDialog("Tomszelence_Box", GlandTablePlaceChosen, nullptr);
  EXPECT_EQ(Command(14661), 0);
  ASSERT_NE(IsPointInputFlag(), 0) << "the table follows the cursor";
  const double before = PasteWidth(host_->BaseStateRecord);
  ASSERT_GT(before, 0);
  DrawingSettings* d = host_->DrawingSettingsRecord;
  const double tenth = 0.1;
  std::memcpy(&d->ScaleFactor, &tenth, sizeof tenth);
  std::memcpy(&d->DrawingScale, &tenth, sizeof tenth);
  // The cursor moves inside a drawing window of 800 x 600 pixels: the band is drawn anew.
  const int32_t window[4] = {0, 0, 800, 600};
  std::memcpy(host_->BaseStateRecord->WindowRect, window, sizeof window);
  PointInputMouseMove(300, 200, 6);
  PointInputMouseMove(320, 220, 6);
  // Each column is whole millimetres of its widest text at either scale: a column may come
  // out a millimetre narrower or wider than a tenth of the first.
  EXPECT_NEAR(PasteWidth(host_->BaseStateRecord), before * 10, 12 * 10.0);
  Command(101);
  DeliverPostedCommands();
}


}  // namespace
