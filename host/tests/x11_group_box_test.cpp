// The mouse on a private X server reaches the controls that a group box frames in the
// shipped dialogs: the project manager's buttons and project list and the project
// tree's page list lie inside group boxes that their templates give first, and a click
// on them is theirs, not the group box's.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "message_pump.h"
#include "win32.h"
#include "win32_user_display.h"
#include "xvfb_session.h"

namespace {

std::vector<int> g_commands;

INT_PTR CALLBACK RecordingDialog(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) g_commands.push_back(LOWORD(wParam));
  return FALSE;
}

HMODULE ShippedResources(const char* name) {
  return static_cast<HMODULE>(
      dlopen((std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Volmark/" + name).c_str(), RTLD_NOW));
}

class X11GroupBox : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!ToolInstalled("Xvfb") || !ToolInstalled("xdotool")) return;
    session_ = new XvfbSession(1024, 768);
    ready_ = session_->ok() && PlatformX11Open(session_->display().c_str());
  }
  static void TearDownTestSuite() {
    PlatformX11Close();
    delete session_;
    session_ = nullptr;
  }
  void SetUp() override {
    if (!ready_) GTEST_SKIP() << "Xvfb and xdotool are needed (scripts/packages.txt)";
    g_commands.clear();
  }

  HWND Open(const char* library, const char* templateName, const char* title) {
    HMODULE resources = ShippedResources(library);
    EXPECT_NE(resources, nullptr) << library;
    if (!resources) return nullptr;
    HWND dialog = CreateDialogParamA(resources, templateName, nullptr, RecordingDialog, 0);
    EXPECT_NE(dialog, nullptr) << templateName;
    if (!dialog) return nullptr;
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    PumpUntil([&] { return session_->FindWindow(title, true) != 0; });
    return dialog;
  }

  // A click of the user's mouse at a point of a control of the dialog.
  void ClickAt(HWND dialog, int id, int dx, int dy) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    const int x = dx >= 0 ? r.left + dx : (r.left + r.right) / 2;
    const int y = dy >= 0 ? r.top + dy : (r.top + r.bottom) / 2;
    ASSERT_TRUE(session_->Xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y)}));
    ASSERT_TRUE(session_->Xdotool({"click", "1"}));
    Pump(300);
  }

  static XvfbSession* session_;
  static bool ready_;
};

XvfbSession* X11GroupBox::session_ = nullptr;
bool X11GroupBox::ready_ = false;

TEST_F(X11GroupBox, AClickReachesTheButtonsAndTheListThatAGroupBoxFrames) {
  HWND manager = Open("ZadodozododRc.dll", "ApplDialogBox768", "Projektkezelő");
  ASSERT_NE(manager, nullptr);
  // "Új projekt..." and "Lista frissítése" of the "Projektek" box; "Bezárás" below it.
  for (int id : {2011, 2013, 1}) {
    ClickAt(manager, id, -1, -1);
    ASSERT_FALSE(g_commands.empty()) << id;
    EXPECT_EQ(g_commands.back(), id);
  }
  // The project list takes the focus from a click inside it.
  ClickAt(manager, 2006, 20, 40);
  EXPECT_EQ(GetFocus(), GetDlgItem(manager, 2006));
  DestroyWindow(manager);
}

TEST_F(X11GroupBox, TheProjectTreesListTakesAClickInsideItsFrame) {
  HWND tree = Open("VolmarkMainRc.dll", "TreePagesBox", "A létesítmény valamennyi tervlapja");
  ASSERT_NE(tree, nullptr);
  ClickAt(tree, 1651, 20, 40);
  EXPECT_EQ(GetFocus(), GetDlgItem(tree, 1651));
  ClickAt(tree, 8001, 20, 40);
  EXPECT_EQ(GetFocus(), GetDlgItem(tree, 8001));
  DestroyWindow(tree);
}

}  // namespace
