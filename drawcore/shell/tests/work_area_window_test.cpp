// The work-area window procedure on a main window of its own: start at creation and
// first paint, the layout of the controls, the close path and its refusals, and the
// routing of commands, keys, mouse, timers and menus. Parts of the base that are not
// built yet (element tools) are stood in for by the
// functions at the top, which the base binds to in this program; the selection is the
// base's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "command_sequencer.h"
#include "db_elem.h"
#include "drawing_settings.h"
#include "fixtures/fake_subsystem.h"
#include "layers.h"
#include "message_box.h"
#include "point_input.h"
#include "record_api.h"
#include "rubber_tool.h"
#include "selection_lists.h"
#include "shell_startup.h"
#include "status_line.h"
#include "subsystem_binding.h"
#include "temp_drive.h"
#include "toolbar_state.h"
#include "win32.h"
#include "win32_automation.h"
#include "work_area_window.h"

namespace {


// Real entries of the selection list, whose count the window reads.
void SelectElements(int32_t count) {
  DesignationElemListaReset();
  for (int32_t k = 1; k <= count; ++k) DesignationElemListaAdd(2, 100 * k, 0);
}

std::vector<std::pair<WPARAM, LPARAM>> g_Dispatched;
void RecordDispatch(WPARAM wParam, LPARAM lParam) { g_Dispatched.emplace_back(wParam, lParam); }

std::vector<std::pair<LPARAM, int32_t>> g_Drags;
void RecordDrag(LPARAM position, int32_t phase) { g_Drags.emplace_back(position, phase); }

RECT g_PageToolArea{};
void PageToolShrinks(int32_t code, void* data) {
  if (code != 2) return;
  auto* area = static_cast<RECT*>(data);
  g_PageToolArea = *area;
  area->top += 30;
  area->right -= 40;
}

void BaseOwnHook(void) {}

// The point input tells each mouse move over the work area to the page tool.
int g_MouseMovesSeen = 0;
void PageToolCountsMoves(int32_t code, void*) {
  if (code == 4) ++g_MouseMovesSeen;
}

// A command of one point step; the input runs until it ends.
int32_t StepEnded() { return ProcessClear(); }
void PointInputStart() {
  ProcessClear();
  ProcessItem(Point, nullptr, 3, nullptr, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(StepEnded, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

class WorkAreaWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Dispatched.clear();
    g_Drags.clear();
    AutomationReset();
    ShellLogClear();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Tmp"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::filesystem::copy_file(FAKE_SUBSYSTEM_PATH, drive_.Linux("TarvoWin32/FakeSub.dll"));
    std::filesystem::copy_file(TARVO_BUILD_ROOT "/TarvoWin32/Drawcore32Rc.dll",
                               drive_.Linux("TarvoWin32/Drawcore32Rc.dll"));
    WriteIni("[subsystem]\r\nDefModul=FakeSub\r\n"
             "[WindowSize]\r\nLeft=10\r\nTop=20\r\nRight=810\r\nBottom=620\r\n");
    static bool registered = false;
    if (!registered) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = MenuWndProc;
      wc.lpszClassName = "WorkAreaTest";
      // The host's main window class brush, which shows between the status panels.
      wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1));
      registered = RegisterClassA(&wc) != 0;
    }
    host_ = std::make_unique<ApplDllVezMu>();
    host_->RecordLength = APPL_DLL_VEZ_MU_LENGTH;
    std::strcpy(host_->VersionText, APPL_DLL_VEZ_MU_VERSION);
    std::strcpy(host_->InstallationRoot, "C:\\");
    std::strcpy(host_->MainIniPath, "C:\\TarvoWin32\\Q_win.ini");
    host_->BaseResourceInstance = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
    ASSERT_NE(host_->BaseResourceInstance, nullptr);
    ASSERT_EQ(SetSubMainAdress(host_.get()), 0);
  }
  void TearDown() override {
    // The selection is one of the base's lists of the whole run: a test's goes with it.
    DesignationElemListaReset();
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
    SystemShutdown();
    SubSystemUnload();
    if (host_->BaseResourceInstance) FreeLibrary(host_->BaseResourceInstance);
    Pump();
  }

  void WriteIni(const std::string& text) {
    std::ofstream(drive_.Linux("TarvoWin32/Q_win.ini"), std::ios::binary) << text;
  }
  HWND Create() {
    window_ = CreateWindowExA(0, "WorkAreaTest", "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                              nullptr, nullptr, nullptr, nullptr);
    return window_;
  }
  // Creation, the first paint and whatever it leaves in the queue; the neighbours'
  // records start empty after it.
  void Start() {
    ASSERT_TRUE(Create());
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    ASSERT_TRUE(IsWindow(window_));
    Pump();
  }
  // Handles what is queued; true when the quit message came.
  bool Pump() {
    bool quit = false;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        quit = true;
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    return quit;
  }
  bool Posted(UINT message, WPARAM wParam) {
    MSG msg;
    if (!PeekMessageA(&msg, window_, message, message, PM_REMOVE)) return false;
    return msg.wParam == wParam;
  }
  FakeSubSystemState* fake() {
    HMODULE m = GetModuleHandleA("FakeSub.dll");
    auto control = m ? reinterpret_cast<FakeSubSystemState* (*)()>(GetProcAddress(m, "FakeSubSystemControl"))
                     : nullptr;
    return control ? control() : nullptr;
  }
  std::string calls() { return fake() ? fake()->calls : "(unloaded)"; }
  bool Running() { return IsWindow(window_) && GetModuleHandleA("FakeSub.dll") && TmpFolderExists(); }
  bool TmpFolderExists() {
    return std::filesystem::is_directory(
        drive_.Linux("TarvoWin32/Tmp/" + std::to_string(reinterpret_cast<uintptr_t>(window_))));
  }
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(window_, message, wParam, lParam);
  }

  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_;
  HWND window_ = nullptr;
};

TEST_F(WorkAreaWindowTest, StartsAtCreationAndFirstPaintAndShutsDownOnClose) {
  ASSERT_TRUE(Create());
  EXPECT_EQ(host_->MainWindowHandle, window_);
  ASSERT_TRUE(host_->ActiveWindowRef);
  EXPECT_EQ(*host_->ActiveWindowRef, window_);
  EXPECT_EQ(calls(), "Main ");
  EXPECT_EQ(host_->LayerComboMode, 2);
  EXPECT_EQ(host_->ScrollBarsShown, 1);
  EXPECT_EQ(host_->StatusLineMode, 3);
  EXPECT_FALSE(TmpFolderExists());

  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
  EXPECT_EQ(calls(), "Main StartLoad ");
  EXPECT_TRUE(TmpFolderExists());
  RECT r{};
  GetWindowRect(window_, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right, 810);
  EXPECT_EQ(r.bottom, 620);
  // The paint after the first one finishes the sub-system's start.
  Pump();
  EXPECT_EQ(calls(), "Main StartLoad Destroy ");
  const RECT area = host_->WorkAreaRect;
  EXPECT_GT(area.right, area.left);
  HWND vertical = GetDlgItem(window_, 4444);
  ASSERT_TRUE(vertical);
  EXPECT_TRUE(IsWindowVisible(vertical));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(window_, 1009)));
  ASSERT_NE(host_->BaseResourceInstance, nullptr);

  Send(WM_CLOSE);
  EXPECT_FALSE(IsWindow(window_));
  EXPECT_FALSE(GetModuleHandleA("FakeSub.dll"));
  EXPECT_FALSE(TmpFolderExists());
  EXPECT_EQ(host_->BaseResourceInstance, nullptr);
  EXPECT_EQ(host_->MenuFont, nullptr);
  EXPECT_TRUE(Pump());  // the quit message ends the host's loop
}

TEST_F(WorkAreaWindowTest, AFailedStartDestroysTheWindowBeforeTheViewIsTouched) {
  // The sub-system library is missing: the window goes at its creation.
  WriteIni("[subsystem]\r\nDefModul=Nincs\r\n");
  EXPECT_EQ(Create(), nullptr);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "BaseMessageBox", 0), 0);
  EXPECT_TRUE(Pump());

  // The temporary folder cannot be made: the first paint destroys the window.
  WriteIni("[subsystem]\r\nDefModul=FakeSub\r\n");
  std::filesystem::remove_all(drive_.Linux("TarvoWin32/Tmp"));
  std::ofstream(drive_.Linux("TarvoWin32/Tmp")) << "not a folder";
  ASSERT_TRUE(Create());
  host_->WorkAreaRect = RECT{};
  EXPECT_EQ(Send(WM_PAINT), 1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Tmp", 0), 0);
  EXPECT_FALSE(IsWindow(window_));
  const RECT untouched = host_->WorkAreaRect;
  EXPECT_EQ(untouched.right, 0);
  EXPECT_EQ(untouched.bottom, 0);
  EXPECT_TRUE(Pump());
}

TEST_F(WorkAreaWindowTest, CloseIsRefusedWhileModulesHoldTheWindowOrTheUserKeepsTheDrawing) {
  Start();
  struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
    int32_t busy, chained, boxes, saveRefused, okRefused;
    bool saveAsked;
  } cases[] = {
      {"busy close", WM_CLOSE, 0, 1, 0, 0, 0, 0, false},
      {"chained close", WM_CLOSE, 0, 0, 1, 0, 0, 0, false},
      {"busy exit", WM_COMMAND, 101, 1, 0, 0, 0, 0, false},
      {"chained session end", WM_QUERYENDSESSION, 0, 0, 1, 0, 0, 0, false},
      {"box open exit", WM_COMMAND, 101, 0, 0, 1, 0, 0, false},
      {"box open window close", WM_SYSCOMMAND, SC_CLOSE, 0, 0, 1, 0, 0, false},
      {"sub-system refuses exit", WM_COMMAND, 101, 0, 0, 0, 0, 1, false},
      {"cancelled close", WM_CLOSE, 0, 0, 0, 0, 1, 0, true},
      {"cancelled exit", WM_COMMAND, 101, 0, 0, 0, 1, 0, true},
      {"cancelled exit without question", WM_COMMAND, 104, 0, 0, 0, 1, 0, true},
      {"cancelled session end", WM_QUERYENDSESSION, 0, 0, 0, 0, 1, 0, true},
  };
  for (const Case& c : cases) {
    host_->BusyCount = c.busy;
    host_->ChainedModuleCount = c.chained;
    host_->OpenMessageBoxCount = c.boxes;
    ASSERT_TRUE(fake()) << c.what;
    fake()->saveResult = c.saveRefused;
    fake()->okResult = c.okRefused;
    std::memset(fake()->calls, 0, sizeof fake()->calls);
    AutomationLogClear();
    Send(c.message, c.wParam);
    Pump();
    EXPECT_TRUE(Running()) << c.what;
    EXPECT_EQ(calls().find("Save") != std::string::npos, c.saveAsked) << c.what;
    if (c.boxes) {
      EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0) << c.what;
    }
  }
  host_->BusyCount = host_->ChainedModuleCount = host_->OpenMessageBoxCount = 0;
  fake()->saveResult = fake()->okResult = 0;
  Send(WM_COMMAND, 104);
  EXPECT_FALSE(IsWindow(window_));
  EXPECT_FALSE(TmpFolderExists());
}

TEST_F(WorkAreaWindowTest, CommandsPassTheFilterToTheDispatcher) {
  Start();
  host_->BaseCommandDispatch = RecordDispatch;
  Send(WM_COMMAND, 303, 7);
  ASSERT_EQ(g_Dispatched.size(), 1u);
  EXPECT_EQ(g_Dispatched[0], std::make_pair(WPARAM{303}, LPARAM{7}));

  // While a quick key has acted on the running input, the filter drops menu commands.
  PointInputStart();
  PointInputStateRecord()->KeyHandled = 1;
  Send(WM_COMMAND, 1101);
  EXPECT_EQ(g_Dispatched.size(), 1u);
  PointInputStateRecord()->KeyHandled = 0;
  PointInputClose();
  ProcessClear();

  host_->BusyCount = 1;
  Send(WM_COMMAND, 303);
  EXPECT_EQ(g_Dispatched.size(), 1u);
  host_->BusyCount = 0;

  // During point input the take-point command is a click.
  PointInputStart();
  ASSERT_EQ(IsPointInputFlag(), 1);
  Send(WM_COMMAND, 31007);
  EXPECT_EQ(g_Dispatched.size(), 1u);
  EXPECT_TRUE(Posted(WM_LBUTTONDOWN, 0));
  PointInputClose();
  ProcessClear();
  Send(WM_COMMAND, 31007);
  EXPECT_EQ(g_Dispatched.size(), 2u);
}

// Layers 1 to 3 shown, named "Réteg 1" to "Réteg 3".
LayerTable& ThreeShownLayers(LayerTable& layers) {
  for (int i = 0; i < 3; ++i) {
    layers.States[i] = 1;
    std::snprintf(layers.Names[i], sizeof layers.Names[i], "Réteg %d", i + 1);
  }
  return layers;
}

TEST_F(WorkAreaWindowTest, TheLayerComboBoxSetsTheActiveLayer) {
  Start();
  ThreeShownLayers(host_->DrawingSettingsRecord->Layers);
  SetAktivLayerText();
  HWND combo = GetDlgItem(window_, 1009);
  ASSERT_TRUE(combo);
  for (const char* text : {"1", "2", "3"}) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  SendMessageA(combo, CB_SETCURSEL, 1, 0);
  const int32_t before = ActiveLayerGet();
  host_->BusyCount = 1;
  Send(WM_COMMAND, MAKEWPARAM(1009, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  EXPECT_EQ(ActiveLayerGet(), before);
  host_->BusyCount = 0;
  Send(WM_COMMAND, MAKEWPARAM(1009, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  EXPECT_EQ(before, 1);
  EXPECT_EQ(ActiveLayerGet(), 2);
}

namespace {
int g_ComboFills = 0;
WNDPROC g_ComboProc = nullptr;
LRESULT CALLBACK CountsComboFills(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == CB_RESETCONTENT) ++g_ComboFills;
  return CallWindowProcA(g_ComboProc, hwnd, msg, w, l);
}

std::vector<std::string> ComboTexts(HWND combo) {
  std::vector<std::string> texts;
  const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[64] = {};
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    texts.push_back(text);
  }
  return texts;
}
}  // namespace

TEST_F(WorkAreaWindowTest, TheLayerComboBoxIsFilledOnlyWhenItsLayersChanged) {
  Start();
  LayerTable& layers = ThreeShownLayers(host_->DrawingSettingsRecord->Layers);
  host_->DrawingSettingsRecord->ActiveLayer = 2;
  HWND combo = GetDlgItem(window_, 1009);
  ASSERT_TRUE(combo);
  g_ComboProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(combo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountsComboFills)));
  g_ComboFills = 0;
  const std::vector<std::string> three = {"Réteg 1", "Réteg 2", "Réteg 3"};
  SetAktivLayerText();
  SetAktivLayerText();
  EXPECT_EQ(g_ComboFills, 1);
  EXPECT_EQ(ComboTexts(combo), three);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);

  // The selection is set again each time, the entries stay.
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  SetAktivLayerText();
  EXPECT_EQ(g_ComboFills, 1);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);

  // A renamed, a hidden layer and a box emptied by someone else each fill it again.
  std::snprintf(layers.Names[2], sizeof layers.Names[2], "Keret");
  SetAktivLayerText();
  EXPECT_EQ(g_ComboFills, 2);
  EXPECT_EQ(ComboTexts(combo), (std::vector<std::string>{"Réteg 1", "Réteg 2", "Keret"}));
  layers.States[0] = 0;
  SetAktivLayerText();
  EXPECT_EQ(g_ComboFills, 3);
  EXPECT_EQ(ComboTexts(combo), (std::vector<std::string>{"Réteg 2", "Keret"}));
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(static_cast<int32_t>(SendMessageA(combo, CB_GETITEMDATA, 1, 0)), 2);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  SetAktivLayerText();
  EXPECT_EQ(g_ComboFills, 5);
  EXPECT_EQ(ComboTexts(combo), (std::vector<std::string>{"Réteg 2", "Keret"}));
  SetWindowLongPtrA(combo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_ComboProc));
}

namespace {
// The pixels of the status line's two rows of panels at the foot of the main window.
std::vector<COLORREF> StatusBand(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  HDC dc = GetDC(window);
  std::vector<COLORREF> pixels;
  for (int y = client.bottom - 42; y < client.bottom; ++y)
    for (int x = client.left; x < client.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  ReleaseDC(window, dc);
  return pixels;
}

void StatusBandClear(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  client.top = client.bottom - 42;
  HDC dc = GetDC(window);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(window, dc);
}
}  // namespace

// Showing the layers' choice anew refreshes the origin panels first: with the ortho
// frame on they show its origin and angle, as the status line's origin display paints
// them with the base state's ortho and polar flags.
TEST_F(WorkAreaWindowTest, TheLayerChoiceShowsTheOriginPanelsAnew) {
  Start();
  ThreeShownLayers(host_->DrawingSettingsRecord->Layers);
  ASSERT_EQ(host_->StatusLineMode, 3);
  BaseState& s = *host_->BaseStateRecord;
  OrthoFrame frame = OrthoOf(s);
  frame.on = 1;
  frame.originX = 12.5;
  frame.originY = -7.25;
  frame.angle = 30;
  SetOrtho(s, frame);
  s.PolarDisplay = 0;

  StatusBandClear(window_);
  const std::vector<COLORREF> blank = StatusBand(window_);
  OrigoPointPaint(1, 0);
  const std::vector<COLORREF> ortho = StatusBand(window_);
  StatusBandClear(window_);
  OrigoPointPaint(0, 0);
  ASSERT_NE(StatusBand(window_), ortho) << "the frame's origin and angle show in the panels";

  StatusBandClear(window_);
  SetAktivLayerText();
  const std::vector<COLORREF> shown = StatusBand(window_);
  EXPECT_NE(shown, blank) << "the origin panels were not painted";
  EXPECT_EQ(shown, ortho);
}

TEST_F(WorkAreaWindowTest, KeysRepeatHelpAndPointInput) {
  Start();
  // Enter repeats the last command, outside point input only.
  Send(WM_KEYDOWN, VK_RETURN);
  EXPECT_TRUE(Posted(WM_COMMAND, 1015));
  PointInputStart();
  ASSERT_EQ(IsPointInputFlag(), 1);
  // A quick key is used up by the point-input keys: the input restarts in its mode.
  host_->BaseStateRecord->RightButtonMode = 1;
  Send(WM_KEYDOWN, 'R');
  EXPECT_FALSE(Posted(WM_COMMAND, 1015));
  EXPECT_EQ(IsPointInputFlag(), 1);
  EXPECT_EQ(PointInputStateRecord()->PointMod, 1);
  // A key the point-input keys leave goes on to the mouse handler: Escape ends it.
  Send(WM_KEYDOWN, VK_ESCAPE);
  Pump();
  EXPECT_EQ(IsPointInputFlag(), 0);
  PointInputClose();
  ProcessClear();

  // The middle button repeats too, unless the wheel zooms.
  host_->GorgetoKerekZoom = 0;
  Send(WM_MBUTTONDOWN);
  EXPECT_TRUE(Posted(WM_COMMAND, 1015));
  host_->GorgetoKerekZoom = 1;
  Send(WM_MBUTTONDOWN);
  EXPECT_FALSE(Posted(WM_COMMAND, 1015));

  // F1: the base help unless the sub-system shows its own; context 323 for a selection.
  fake()->helpResult = 0;
  Send(WM_KEYDOWN, VK_F1);
  EXPECT_EQ(ShellLogCount(), 0);
  fake()->helpResult = 1;
  Send(WM_KEYDOWN, VK_F1);
  SelectElements(2);
  Send(WM_KEYDOWN, VK_F1);
  ASSERT_EQ(ShellLogCount(), 2);
  char line[300] = {};
  ShellLogGet(0, line, sizeof line);
  EXPECT_STREQ(line, "help C:\\TarvoWin32\\Help\\ReveRozara.chm 0");
  ShellLogGet(1, line, sizeof line);
  EXPECT_STREQ(line, "help C:\\TarvoWin32\\Help\\ReveRozara.chm 15 323");
}

TEST_F(WorkAreaWindowTest, MouseGoesToTheDragOrThePointInputAndClosesTheToolsOnPresses) {
  Start();
  host_->PageToolHook = PageToolCountsMoves;
  g_MouseMovesSeen = 0;
  host_->DragProc = RecordDrag;
  struct Case {
    UINT message;
    WPARAM wParam;
    int32_t phase;
    int32_t dragAfter;
  } cases[] = {
      {WM_MOUSEMOVE, MK_LBUTTON, -1, 1},
      {WM_NCLBUTTONUP, 0, 1, 0},  // released outside the client area
      {WM_LBUTTONUP, 0, 1, 0},
      {WM_MOUSEMOVE, 0, 0, 0},
  };
  for (const Case& c : cases) {
    g_Drags.clear();
    host_->FloatingCursorSuppress = 1;
    Send(c.message, c.wParam, MAKELPARAM(40, 50));
    ASSERT_EQ(g_Drags.size(), 1u) << c.message;
    EXPECT_EQ(g_Drags[0], std::make_pair(LPARAM{MAKELPARAM(40, 50)}, c.phase)) << c.message;
    EXPECT_EQ(host_->FloatingCursorSuppress, c.dragAfter) << c.message;
    EXPECT_EQ(g_MouseMovesSeen, 0) << c.message;
  }

  // Without a drag the mouse goes to the point input; only a press closes the tools.
  // The element tool's hover arms at the first move; a second move to the same pixel
  // leaves a search under way (state 1), a press stops it (state 0).
  host_->MouseModeBits |= 0x40;
  host_->FindToolDelay = 8000;
  host_->WorkAreaRect = RECT{0, 0, 400, 300};
  Send(WM_MOUSEMOVE, 0, MAKELPARAM(40, 50));
  host_->ElementToolSearchState = 1;
  Send(WM_MOUSEMOVE, 0, MAKELPARAM(40, 50));
  EXPECT_EQ(g_MouseMovesSeen, 2);
  EXPECT_EQ(host_->ElementToolSearchState, 1);
  Send(WM_MBUTTONDOWN, 0, MAKELPARAM(40, 50));
  EXPECT_EQ(host_->ElementToolSearchState, 0);

  // While a scroll bar is handled the mouse stays away from the point input until the
  // next paint.
  Send(WM_HSCROLL, SB_LINERIGHT);
  Send(WM_MOUSEMOVE, 0, MAKELPARAM(40, 50));
  EXPECT_EQ(g_MouseMovesSeen, 2);
  InvalidateRect(window_, nullptr, FALSE);
  UpdateWindow(window_);
  Send(WM_MOUSEMOVE, 0, MAKELPARAM(40, 50));
  EXPECT_EQ(g_MouseMovesSeen, 3);
}

TEST_F(WorkAreaWindowTest, TimersReachTheirHandlersWithoutClosingTheTools) {
  Start();
  SetPointRubberToolText("Hossz=1.00mm");
  // A search under way (state 1, nothing found) is not stopped by the other timers;
  // timer 64400 reaches the element tool, which finds no result and goes idle.
  host_->MouseModeBits |= 0x40;
  host_->ElementToolSearchState = 1;
  // Timer 8000 is the selection cursor's: with nothing selected it does nothing.
  for (UINT_PTR id : {8000, 64200, 1234}) Send(WM_TIMER, id);
  EXPECT_EQ(host_->ElementToolSearchState, 1);
  Send(WM_TIMER, 64400);
  EXPECT_EQ(host_->ElementToolSearchState, 0);
  // The rubber tool window came up on its timer.
  HWND tool = PointInputStateRecord()->RubberToolWindow;
  ASSERT_TRUE(tool);
  EXPECT_TRUE(IsWindowVisible(tool));
  RubberToolClose();
}

TEST_F(WorkAreaWindowTest, MenuEntriesFollowTheDrawingTheSelectionAndTheClipboard) {
  Start();
  HMENU bar = CreateMenu();
  std::vector<HMENU> popups;
  for (int i = 0; i < 11; ++i) {
    HMENU popup = CreatePopupMenu();
    for (UINT id : {1003u, 1005u, 1006u, 1015u, 654u, 8001u, 8002u, 8003u, 8004u, 8005u, 8008u})
      AppendMenuA(popup, MF_STRING, id, "x");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "p");
    popups.push_back(popup);
  }
  SetMenu(window_, bar);
  auto grey = [](HMENU menu, UINT id) { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0; };

  // With 11 entries in the bar the edit popup is the sixth and the view popup the seventh.
  host_->EditAllowed = 1;
  Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popups[4]), 4);
  EXPECT_FALSE(grey(popups[4], 8001));
  EXPECT_NE(GetMenuState(popups[4], 1015, MF_BYCOMMAND), static_cast<UINT>(-1));
  Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popups[5]), 5);
  EXPECT_EQ(GetMenuState(popups[5], 1015, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_TRUE(grey(popups[5], 1005));
  EXPECT_TRUE(grey(popups[5], 1006));
  EXPECT_TRUE(grey(popups[5], 8001));
  EXPECT_TRUE(grey(popups[5], 8002));
  EXPECT_TRUE(grey(popups[5], 8003));
  SelectElements(3);
  Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popups[5]), 5);
  EXPECT_FALSE(grey(popups[5], 8001));
  EXPECT_FALSE(grey(popups[5], 8008));
  host_->EditAllowed = 0;
  Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popups[5]), 5);
  EXPECT_TRUE(grey(popups[5], 8001));
  EXPECT_TRUE(grey(popups[5], 8005));

  Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popups[6]), 6);
  EXPECT_TRUE(grey(popups[6], 654));
  int32_t on = 1;
  std::memcpy(host_->TranslationSettingsRecord, &on, sizeof on);
  Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popups[6]), 6);
  EXPECT_FALSE(grey(popups[6], 654));

  // Save follows the drawing's changes, in a bar of fewer than ten entries.
  Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popups[0]), 0);
  EXPECT_FALSE(grey(popups[0], 1003));
  for (int i = 10; i >= 8; --i) RemoveMenu(bar, i, MF_BYPOSITION);
  host_->DrawingPositionRecord->changed = 0;
  host_->DrawingSettingsRecord->Modified = 0;
  Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popups[0]), 0);
  EXPECT_TRUE(grey(popups[0], 1003));
  host_->DrawingPositionRecord->changed = 1;
  Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popups[0]), 0);
  EXPECT_FALSE(grey(popups[0], 1003));
  SetMenu(window_, nullptr);
  DestroyMenu(bar);
}

// The cursor panel's X text as a module's formatter gives it.
std::string g_CursorText;

void CursorFormatter(int32_t, double, double, char* t1, char* t2, char* t3) {
  std::snprintf(t1, COORDINATE_TEXT_SIZE, "%s", g_CursorText.c_str());
  std::snprintf(t2, COORDINATE_TEXT_SIZE, "Y= 0");
  t3[0] = 0;
}

// A coordinate too long for its status panel reads as its own value in fewer digits,
// never as the first digits of another number cut at the panel's edge: the panel looks
// as if it had been given the short form.
TEST_F(WorkAreaWindowTest, LongCoordinatesAreShownShortenedInTheirStatusPanel) {
  Start();
  host_->CoordinateTextProc = CursorFormatter;
  RECT client{};
  GetClientRect(window_, &client);
  auto panel = [&](const std::string& text) {
    g_CursorText = text;
    PaintCursorCoordinates(0, 0);
    std::string pixels;
    HDC dc = GetDC(window_);
    for (int y = client.bottom - 45; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x) {
        const COLORREF c = GetPixel(dc, x, y);
        pixels.append(reinterpret_cast<const char*>(&c), sizeof c);
      }
    ReleaseDC(window_, dc);
    return pixels;
  };
  const std::string shortened = panel("X= 1e+30");
  ASSERT_NE(panel("X= 1e+31"), shortened) << "the panel is not drawn";
  EXPECT_EQ(panel("X= 1000000000000000000000000000000.00"), shortened);
  host_->CoordinateTextProc = nullptr;
}

// The message row of a main window narrower than the screen, as the designer reads it:
// two texts that differ only at their end look different (the end is shown), and a short
// text after a long one leaves nothing of the long one beside it.
TEST_F(WorkAreaWindowTest, TheWholeMessageOrTheFileItNamesIsReadInANarrowWindow) {
  Start();
  ASSERT_EQ(host_->StatusLineMode, 3);
  RECT client{};
  GetClientRect(window_, &client);
  ASSERT_LT(client.right, 800);
  auto row = [&](const std::string& text) {
    SetMessageText(text.c_str());
    MessageLine(32000, nullptr);
    std::string pixels;
    HDC dc = GetDC(window_);
    for (int y = client.bottom - 20; y < client.bottom - 2; ++y)
      for (int x = 0; x < client.right; ++x) {
        const COLORREF c = GetPixel(dc, x, y);
        pixels.append(reinterpret_cast<const char*>(&c), sizeof c);
      }
    ReleaseDC(window_, dc);
    return pixels;
  };
  const std::string place = "A nyomat PDF-fájlba került: ~/.local/share/tarvocad-volmark/root/Printed/"_cp.c_str();
  const struct {
    const char* what;
    std::string text, other;
  } cases[] = {
      {"a prompt longer than the message area",
       "Ez a parancs most nem használható: előbb indítsa el a megfelelő modult!"_cp.c_str(),
       "Ez a parancs most nem használható: előbb indítsa el a megfelelő modult?"_cp.c_str()},
      {"a PDF place wider than the row", place + "=J01 Áramútterv lapjai 3. lap.pdf"_cp.c_str(),
       place + "=J01 Áramútterv lapjai 4. lap.pdf"_cp.c_str()},
      {"a deep place", place + "Alállomás/Tervek/2027/Január/Mintaprojekt Adatbázislista.pdf"_cp.c_str(),
       place + "Alállomás/Tervek/2027/Január/Mintaprojekt Adatbázislistá.pdf"_cp.c_str()},
  };
  const std::string shortOne = row("Kész"_cp.c_str());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(row(c.text) != row(c.other)) << "the end of the text is not shown";
    EXPECT_TRUE(row("Kész"_cp.c_str()) == shortOne) << "the long text stays beside the short one";
  }
}

TEST_F(WorkAreaWindowTest, ControlsAreLaidOutAroundTheWorkArea) {
  Start();
  host_->RootIconPlacement = 1;
  host_->ScrollBarsShown = 1;
  host_->PageToolHook = PageToolShrinks;
  host_->WorkAreaRect = RECT{10, 40, 400, 300};
  host_->SystemOptionBits = 0xC;
  WorkAreaControlsLayout();
  const int w = GetSystemMetrics(SM_CXICON), h = GetSystemMetrics(SM_CYICON);
  auto* icons = static_cast<RootIconEntry*>(host_->RootIconTable);
  ASSERT_TRUE(icons);
  // Rows of three; the first group's six buttons end with a wider gap.
  EXPECT_EQ(icons[0].X, 400 + 19);
  EXPECT_EQ(icons[0].Y, 40);
  EXPECT_EQ(icons[2].X, 400 + 19 + 2 * (w + 1));
  EXPECT_EQ(icons[3].Y, 40 + h + 1);
  EXPECT_EQ(icons[6].X, 400 + 19);
  EXPECT_EQ(icons[6].Y, 40 + (h + 1) + (h + 3));
  ASSERT_TRUE(icons[0].Button);
  EXPECT_TRUE(IsWindowVisible(icons[0].Button));
  EXPECT_EQ(g_PageToolArea.right, 400);

  auto placeOf = [this](int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(window_, id), &r);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  // The horizontal bar keeps the rectangle before the page tool took its part and is
  // moved down; the vertical one follows the rectangle after it and is lengthened.
  const RECT horizontal = placeOf(2222);
  EXPECT_EQ(horizontal.left, 10);
  EXPECT_EQ(horizontal.top, 300 + 18);
  EXPECT_EQ(horizontal.right, 400);
  const RECT vertical = placeOf(4444);
  EXPECT_EQ(vertical.left, 360);
  EXPECT_EQ(vertical.top, 70);
  EXPECT_EQ(vertical.bottom - vertical.top, 300 - 70 + 18);

  struct ComboCase {
    int32_t mode;
    bool before, after;
  } combos[] = {{2, false, true}, {4, false, true}, {3, true, false}, {5, true, true}, {5, false, false}};
  HWND combo = GetDlgItem(window_, 1009);
  for (const ComboCase& c : combos) {
    ShowWindow(combo, c.before ? SW_SHOW : SW_HIDE);
    host_->LayerComboMode = c.mode;
    host_->RootIconPlacement = 2;
    WorkAreaControlsLayout();
    EXPECT_EQ(IsWindowVisible(combo) != 0, c.after) << c.mode;
  }
  EXPECT_FALSE(IsWindowVisible(icons[0].Button));
  host_->PageToolHook = nullptr;
}

TEST_F(WorkAreaWindowTest, NoHookIsLeftIntoALibraryThatWasUnloaded) {
  Start();
  ASSERT_NE(host_->ApplWndProcChain, nullptr);
  // Procedures of the library put into hooks after the start.
  HMODULE sub = GetModuleHandleA("FakeSub.dll");
  ASSERT_TRUE(sub);
  host_->PostRedrawHook = reinterpret_cast<HostVoidHook>(GetProcAddress(sub, "SubSystemDestroy"));
  host_->ToolbarRelayoutProc = reinterpret_cast<HostVoidHook>(GetProcAddress(sub, "SubSystemStartLoad"));
  ASSERT_NE(host_->PostRedrawHook, nullptr);
  host_->CommandClearedHook = BaseOwnHook;
  Send(WM_CLOSE);
  EXPECT_FALSE(IsWindow(window_));
  EXPECT_FALSE(GetModuleHandleA("FakeSub.dll"));
  EXPECT_EQ(host_->PostRedrawHook, nullptr);
  EXPECT_EQ(host_->ToolbarRelayoutProc, nullptr);
  EXPECT_EQ(host_->ApplWndProcChain, nullptr);
  EXPECT_EQ(host_->PageToolHook, nullptr);
  // Hooks into code that stays are kept.
  EXPECT_EQ(host_->CommandClearedHook, BaseOwnHook);
}

TEST_F(WorkAreaWindowTest, TheSymbolModuleIsFreedOnlyAfterItsEndMessageReturned) {
  Start();
  std::filesystem::copy_file(FAKE_SUBSYSTEM_PATH, drive_.Linux("TarvoWin32/Qv_Symbol.dll"));
  HMODULE symbol = LoadLibraryA("C:\\TarvoWin32\\Qv_Symbol.dll");
  ASSERT_TRUE(symbol);
  Send(WORK_AREA_SYMBOL_WINDOW_ENDED, reinterpret_cast<WPARAM>(symbol));
  EXPECT_TRUE(GetModuleHandleA("Qv_Symbol.dll"));
  Pump();
  EXPECT_FALSE(GetModuleHandleA("Qv_Symbol.dll"));
}

}  // namespace
