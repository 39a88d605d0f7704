// Dialog placement: the saved position and size read once per run and written back key
// by key, placement beside a drawing point on the monitor, the restored layout of a
// resizable list dialog and the open-file dialog's chosen name.
#include "frame/dialog_pos.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

class DialogPosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ++run_;
    AutomationReset();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    ModuleInstallRootSet("C:\\");
    SettingsFileSet("");
    SettingsForceWriteOff();
    host_->BaseStateRecord = base_.get();
    ModuleGlobalsRecord().host = host_.get();
  }
  void TearDown() override {
    ModuleGlobalsRecord().host = nullptr;
    for (HWND w : windows_) DestroyWindow(w);
  }
  // The read-once flags last as long as the module, which a test program never unloads:
  // each test names sections no earlier test (or earlier repeat) has read.
  static std::string Section(const std::string& name) { return name + std::to_string(run_); }
  static std::string Upper(std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
  }
  void Ini(const std::string& text) {
    std::ofstream(drive_.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary) << text;
  }
  std::string IniText() {
    std::ifstream in(drive_.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  HWND Popup(int x, int y, int w, int h) {
    HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, x, y, w, h, nullptr, nullptr, nullptr, nullptr);
    windows_.push_back(window);
    return window;
  }
  static HWND Child(HWND parent, int id, int x, int y, int w, int h) {
    return CreateWindowExA(0, "Button", "", WS_CHILD, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }
  static RECT Where(HWND dialog, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ScreenToClient(dialog, &a);
    ScreenToClient(dialog, &b);
    return RECT{a.x, a.y, b.x, b.y};
  }
  static RECT Outer(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
  }
  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_ = std::make_unique<ApplDllVezMu>();
  std::unique_ptr<BaseState> base_ = std::make_unique<BaseState>();
  std::vector<HWND> windows_;
  static inline int run_ = 0;
};

// The read-once flags live for the whole run, so the first and later reads are one test.
TEST_F(DialogPosTest, OnlyTheFirstDialogReadsTheFileAndAPositionOffTheScreenIsUnset) {
  const std::string kapcsok = Section("Kapcsok");
  Ini("[" + kapcsok + "]\r\nPoint.X=-50\r\nPoint.Y=300\r\nSize.X=640\r\n");
  DialogPosRecord written{1, 2, 3, 4}, live{11, 12, 13, 14};
  DialogPosRead(kapcsok.c_str(), &written, &live);
  EXPECT_EQ(written.x, -50);
  EXPECT_EQ(live.x, DIALOG_POS_UNSET) << "left of the virtual screen";
  EXPECT_EQ(written.y, 300);
  EXPECT_EQ(live.y, 300);
  DialogSizeRead(kapcsok.c_str(), &written, &live);
  EXPECT_EQ(written.width, 640);
  EXPECT_EQ(live.width, 640);
  EXPECT_EQ(written.height, 14) << "a missing key takes the live value";
  EXPECT_EQ(live.height, 14);

  Ini("[" + kapcsok + "]\r\nPoint.X=100\r\nPoint.Y=100\r\nSize.X=100\r\nSize.Y=100\r\n");
  DialogPosRecord again{7, 7, 7, 7}, againLive{8, 8, 8, 8};
  DialogPosRead(kapcsok.c_str(), &again, &againLive);
  DialogSizeRead(kapcsok.c_str(), &again, &againLive);
  EXPECT_EQ(again.x, 7);
  EXPECT_EQ(againLive.width, 8) << "later dialogs keep the records held in memory";

  // An unset saved place leaves the dialog where the system put it.
  HWND dialog = Popup(30, 40, 200, 100);
  WindowMoveToSaved(dialog, DIALOG_POS_UNSET, 300);
  EXPECT_EQ(Outer(dialog).left, 30);
  EXPECT_EQ(Outer(dialog).top, 40);
  WindowMoveToSaved(dialog, 500, 300);
  EXPECT_EQ(Outer(dialog).left, 500);
  EXPECT_EQ(Outer(dialog).top, 300);
}

// Each dialog keeps its section: a module's second dialog reads its own place even after
// the first has read its own, and a section is read once whatever case its name is in.
TEST_F(DialogPosTest, EachSectionIsReadOnceOfItsOwn) {
  const std::string kapcsok = Section("Kapcsok"), sorkapcs = Section("Sorkapcs");
  Ini("[" + kapcsok + "]\r\nPoint.X=100\r\nPoint.Y=110\r\nSize.X=300\r\nSize.Y=200\r\n"
      "[" + sorkapcs + "]\r\nPoint.X=400\r\nPoint.Y=410\r\nSize.X=500\r\nSize.Y=250\r\n");
  struct Case {
    std::string section;
    DialogPosRecord expected;
  };
  const DialogPosRecord untouched{1, 2, 3, 4};
  const Case cases[] = {{kapcsok, {100, 110, 300, 200}},
                        {sorkapcs, {400, 410, 500, 250}},
                        {Upper(kapcsok), untouched},
                        {sorkapcs, untouched}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    DialogPosRecord written = untouched, live = untouched;
    DialogPosRead(c.section.c_str(), &written, &live);
    DialogSizeRead(c.section.c_str(), &written, &live);
    EXPECT_EQ(live.x, c.expected.x);
    EXPECT_EQ(live.y, c.expected.y);
    EXPECT_EQ(live.width, c.expected.width);
    EXPECT_EQ(live.height, c.expected.height);
    EXPECT_EQ(written.x, c.expected.x);
  }
}

TEST_F(DialogPosTest, OnlyTheMovedCoordinateIsWrittenBack) {
  struct Case {
    DialogPosRecord live;
    const char* present;
    const char* absent;
  };
  const DialogPosRecord written{100, 200, 300, 400};
  for (const Case& c : {Case{{100, 250, 300, 400}, "Point.Y=250", "Point.X"},
                        Case{{150, 200, 300, 400}, "Point.X=150", "Point.Y"}}) {
    Ini("");
    DialogPosWrite("Ablak", &written, &c.live);
    const std::string text = IniText();
    EXPECT_NE(text.find(c.present), std::string::npos) << text;
    EXPECT_EQ(text.find(c.absent), std::string::npos) << text;
  }
  Ini("");
  const DialogPosRecord resized{100, 200, 300, 420};
  DialogSizeWrite("Ablak", &written, &resized);
  EXPECT_NE(IniText().find("Size.Y=420"), std::string::npos);
  EXPECT_EQ(IniText().find("Size.X"), std::string::npos);
  Ini("");
  SettingsForceWriteOn();
  DialogPosWrite("Ablak", &written, &written);
  EXPECT_NE(IniText().find("Point.X=100"), std::string::npos) << "forced writers write every key";
  SettingsForceWriteOff();
}

TEST_F(DialogPosTest, NearAPointAtTheBottomTheDialogGoesAboveTheObjectOrBesideIt) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoA(MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONEAREST), &info);
  const RECT work = info.rcWork;
  host_->MainWindowHandle = Popup(work.left, work.top, work.right - work.left, work.bottom - work.top);
  base_->XScale = 0.5;
  base_->YScale = 0.5;  // drawing units per pixel
  HWND dialog = Popup(0, 0, 300, 200);
  int32_t w, h;
  DialogOuterSize(dialog, &w, &h);

  // Room below the point.
  DialogOuterSize(dialog, &w, &h);  // a frameless test window grows by the frames
  DialogPlaceNearPoint(dialog, 10, 10, 400, 300, 20.0, 20.0);
  EXPECT_EQ(Outer(dialog).left, 410);
  EXPECT_EQ(Outer(dialog).top, 310);
  EXPECT_EQ(Outer(dialog).right - Outer(dialog).left, w);

  // Near the bottom: above the object (40 px high), 10 px clear of the point.
  const int32_t py = work.bottom - 50;
  DialogOuterSize(dialog, &w, &h);
  DialogPlaceNearPoint(dialog, 10, 10, 400, py, 20.0, 20.0);
  EXPECT_EQ(Outer(dialog).top, py + 10 - 20 - 40 - h);
  EXPECT_EQ(Outer(dialog).left, 410);

  // An object as tall as the screen: at the bottom edge, left of the point.
  DialogOuterSize(dialog, &w, &h);
  DialogPlaceNearPoint(dialog, 10, 10, 900, py, 20.0, 2.0 * (work.bottom - work.top));
  EXPECT_EQ(Outer(dialog).top, work.bottom - h);
  EXPECT_EQ(Outer(dialog).left, 900 + 10 - 20 - w);

  // No room on the left either: right of the object.
  DialogOuterSize(dialog, &w, &h);
  DialogPlaceNearPoint(dialog, 10, 10, work.left + 50, py, 100.0, 2.0 * (work.bottom - work.top));
  EXPECT_EQ(Outer(dialog).left, work.left + 50 + 10 + 200);

  // A view without scale and a dialog without host do not fail.
  base_->XScale = 0;
  base_->YScale = 0;
  DialogOuterSize(dialog, &w, &h);
  DialogPlaceNearPoint(dialog, 10, 10, 400, 300, 20.0, 20.0);
  EXPECT_EQ(Outer(dialog).top, 310);
  ModuleGlobalsRecord().host = nullptr;
  DialogOuterSize(dialog, &w, &h);
  DialogPlaceNearPoint(dialog, 10, 10, 700, 700, 20.0, 20.0);
  EXPECT_EQ(Outer(dialog).top, 310);
}

TEST_F(DialogPosTest, AnchoredAndCentredPlacements) {
  HWND parent = Popup(100, 100, 400, 300);
  HWND button = Child(parent, 1001, 20, 30, 80, 24);
  HWND dialog = Popup(0, 0, 200, 100);
  int32_t w, h;
  DialogOuterSize(dialog, &w, &h);
  DialogAnchorControl() = nullptr;
  DialogOuterSize(dialog, &w, &h);  // a frameless test window grows by the frames
  DialogPlaceBelowAnchor(dialog);
  EXPECT_EQ(Outer(dialog).left, 0) << "no anchor: nothing moves";
  DialogAnchorControl() = button;
  DialogOuterSize(dialog, &w, &h);
  DialogPlaceBelowAnchor(dialog);
  EXPECT_EQ(Outer(dialog).left, 120);
  EXPECT_EQ(Outer(dialog).top, 154);
  DialogOuterSize(dialog, &w, &h);
  DialogPlaceRightOfAnchor(dialog);
  EXPECT_EQ(Outer(dialog).left, 200);
  EXPECT_EQ(Outer(dialog).top, 130 + 12 - h / 2);
  DialogAnchorControl() = nullptr;
  DialogOuterSize(dialog, &w, &h);
  WindowCenterOver(parent, dialog, TRUE);
  EXPECT_EQ(Outer(dialog).left, 300 - w / 2);
  EXPECT_EQ(Outer(dialog).top, 250 - h / 2);

  int32_t out[4];
  WindowOffsetsGet(dialog, parent, out);
  EXPECT_EQ(out[0], 400);
  EXPECT_EQ(out[2], 500 - Outer(dialog).left);
  WindowMinSizeCalc(parent, 350, 10, 100, 20, out);
  EXPECT_EQ(out[0], 450);
  EXPECT_EQ(out[1], 300);
  WindowMinSizeCalcRect(parent, 0, 0, 100, 900, out);
  EXPECT_EQ(out[0], 400);
  EXPECT_EQ(out[1], 900);
}

TEST_F(DialogPosTest, RestoredListDialogLaysOutItsButtonsFrameAndList) {
  host_->DialogFrameExtraWidth = 8;
  host_->DialogFrameExtraHeight = 6;
  HWND dialog = Popup(50, 50, 400, 300);
  for (int id : {6, IDOK, IDCANCEL}) Child(dialog, id, 0, 260, 70, 24);
  Child(dialog, 2082, 0, 260, 60, 24);
  Child(dialog, 1670, 10, 20, 300, 200);
  Child(dialog, 2049, 15, 40, 290, 170);
  Child(dialog, 10502, 10, 230, 100, 18);
  const int cxd = GetSystemMetrics(SM_CXDLGFRAME), cyd = GetSystemMetrics(SM_CYDLGFRAME);
  const int cxf = GetSystemMetrics(SM_CXFRAME), cyf = GetSystemMetrics(SM_CYFRAME);

  DialogRestoreLayout(dialog, 200, 150, DIALOG_POS_UNSET, 500);
  EXPECT_EQ(Outer(dialog).left, 50) << "an unset size restores nothing";
  DialogRestoreLayout(dialog, 200, 150, 640, 480);
  EXPECT_EQ(Outer(dialog).left, 200);
  EXPECT_EQ(Outer(dialog).right - Outer(dialog).left, 640);
  const int row = 480 - 6 - 24 - cyd;
  EXPECT_EQ(Where(dialog, 6).left, 640 - 8 - 70 - cxd);
  EXPECT_EQ(Where(dialog, 6).top, row);
  EXPECT_EQ(Where(dialog, IDOK).left, 640 - 8 - 70 - cxd - (cxd + 70));
  EXPECT_EQ(Where(dialog, IDCANCEL).left, 640 - 8 - 70 - cxd - 2 * (cxd + 70));
  EXPECT_EQ(Where(dialog, 2082).left, 2 * cxd);
  const RECT frame = Where(dialog, 1670);
  EXPECT_EQ(frame.left, 10);
  EXPECT_EQ(frame.right - frame.left, 640 - 4 * cxf - 10 - cxd);
  EXPECT_EQ(frame.bottom, row - cyd - 2 * cyf);
  const RECT list = Where(dialog, 2049);
  EXPECT_EQ(list.left, 10 + cxf);
  EXPECT_EQ(list.top, 40) << "the template's distance to the frame top is kept";
  EXPECT_EQ(list.bottom, frame.bottom - cyf);
  EXPECT_EQ(Where(dialog, 10502).right, Where(dialog, IDCANCEL).left - cxf);

  // Only one coordinate saved: the dialog keeps its corner and takes the size.
  DialogRestoreLayout(dialog, DIALOG_POS_UNSET, 10, 600, 400);
  EXPECT_EQ(Outer(dialog).left, 200);
  EXPECT_EQ(Outer(dialog).bottom - Outer(dialog).top, 400);
}

TEST_F(DialogPosTest, RestoredDialogWithItsOwnControls) {
  HWND dialog = Popup(50, 50, 400, 300);
  for (int id : {IDOK, IDCANCEL, 301, 302}) Child(dialog, id, 0, 260, 70, 24);
  Child(dialog, 400, 10, 10, 300, 200);
  Child(dialog, 401, 20, 30, 280, 170);  // insets 10 left and right, 20 top, 10 bottom
  const int cxd = GetSystemMetrics(SM_CXDLGFRAME), cyd = GetSystemMetrics(SM_CYDLGFRAME);
  DialogRestoreLayoutEx(dialog, 301, 302, 400, 401, 100, 100, 500, 400);
  const int row = 400 - 24 - cyd;
  EXPECT_EQ(Where(dialog, IDOK).left, 500 - 70 - cxd);
  EXPECT_EQ(Where(dialog, IDCANCEL).left, 500 - 70 - cxd - (cxd + 70));
  EXPECT_EQ(Where(dialog, 301).left, 2 * cxd);
  EXPECT_EQ(Where(dialog, 302).left, 2 * cxd + cxd + 70);
  const RECT frame = Where(dialog, 400);
  EXPECT_EQ(frame.left, cxd);
  EXPECT_EQ(frame.bottom - frame.top, row - 2 * cyd);
  const RECT list = Where(dialog, 401);
  EXPECT_EQ(list.left, cxd + 10);
  EXPECT_EQ(list.top, cyd + (20 + 10 - 10 - cyd));
}

TEST_F(DialogPosTest, OpenFileDialogGivesTheDefaultExtension) {
  struct Case {
    const char* chosen;
    const char* extension;
    const char* name;
  };
  std::filesystem::create_directories(drive_.Linux("Tarvo/Lib"));
  for (const Case& c : {Case{"Kapcs.txt", "Lib", "Kapcs.Lib"}, Case{"Kapcs.Lib", "Lib", "Kapcs.Lib"},
                        Case{"Kapcs.lib", "Lib", "Kapcs.Lib"}, Case{"Kapcs.txt", "*.*", "Kapcs.txt"},
                        Case{"Kapcs", "Lib", "Kapcs.Lib"}, Case{"a.b.txt", "Lib", "a.b.Lib"}}) {
    std::ofstream(drive_.Linux(std::string("Tarvo/Lib/") + c.chosen)) << "x";
    AutomationAnswerFileDialog("GetOpenFileNameA", (std::string("C:\\Tarvo\\Lib\\") + c.chosen).c_str());
    char name[64] = "Uj.Lib";
    char folder[MAX_PATH] = "C:\\Tarvo\\Lib\\";
    ASSERT_EQ(OpenFileDialogShow(nullptr, name, folder, sizeof name, "K\xf6nyvt\xe1r\0*.Lib\0Minden\0*.*\0", -1,
                                 c.extension, "K\xf6nyvt\xe1r megnyit\xe1sa", "Megnyit\xe1s"),
              1)
        << c.chosen;
    EXPECT_STREQ(name, c.name);
    EXPECT_STREQ(folder, "C:\\Tarvo\\Lib\\");
  }
  // Cancel, and a name too long for the caller's buffer, choose nothing.
  char name[8] = "a";
  char folder[MAX_PATH] = "C:\\Tarvo\\Lib\\";
  EXPECT_EQ(OpenFileDialogShow(nullptr, name, folder, sizeof name, "*.*\0*.*\0", 1, "*.*", "", nullptr), 0);
  std::ofstream(drive_.Linux("Tarvo/Lib/Hosszunev.txt")) << "x";
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Tarvo\\Lib\\Hosszunev.txt");
  EXPECT_EQ(OpenFileDialogShow(nullptr, name, folder, sizeof name, "*.*\0*.*\0", 1, "*.*", "", nullptr), 0);
  EXPECT_STREQ(name, "a");
  EXPECT_STREQ(folder, "C:\\Tarvo\\Lib\\");
}

}  // namespace
