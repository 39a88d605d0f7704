// The BELIX export dialog run on field 1 of the sample project, through the module's own
// "BelixBox" template: the host marked while it is open and everything given back after
// it; a repaint while a job runs leaves the drawing to the job, and the job's end opens
// the preview again; the preview keeps its zoom when the mouse crosses it and draws
// itself again when it was covered; a chosen folder too long for the setting is refused.
#include "belix/belix_dialog.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "base_state.h"
#include "drawing_settings_record.h"
#include "base/belix_settings.h"
#include "belix/belix_worker.h"
#include "frame/previews.h"
#include "frame/worker.h"
#include "pages/one_page_view.h"
#include "pages/page_buffers.h"
#include "platform_paths.h"
#include "plans/plan_preview.h"
#include "frame/module_shell.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kModuleDialogOpenBit = 0x20000;
constexpr int kStartCompile = 32302, kFolderButton = 32105;

class BelixDialogTest : public FieldPagesTest {
 protected:
  void SetUp() override {
    FieldPagesSetUp(nullptr);
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MONOLINE_RC, windows, sizeof windows), 0u);
    ModuleGlobalsRecord().resource = LoadLibraryA(windows);
    ASSERT_NE(+ModuleGlobalsRecord().resource, nullptr);
    WorkerKeepRunningSet(1);
    AutomationReset();
    PageTableClear();
    BelixSettings() = BelixXmlSettings{};
    LoadBelixXmlSettings();
    BelixSettings() = BelixXmlSettings{};
    BelixSettings().Graphics = 0;
    BelixSettings().WindowClose = 0;
    BelixSettings().WriteErrorMap = 0;
    CurrentFieldState().pageKind = 6;
    main_ = CreateWindowExA(0, "Static", "", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    AutomationReset();
    DestroyWindow(main_);
    FreeLibrary(ModuleGlobalsRecord().resource);
    ModuleGlobalsRecord().resource = nullptr;
    BelixSettings() = BelixXmlSettings{};
    FieldPagesTest::TearDown();
  }
  // Runs the dialog with `body` as what the user does in it; OK closes it.
  template <class Body>
  void Run(Body body) {
    static Body* current = nullptr;
    current = &body;
    AutomationAnswerDialog(
        "BelixBox",
        [](HWND dialog, const char*, void*) {
          (*current)(dialog);
          AutomationClick(dialog, IDOK);
          return AUTOMATION_DIALOG_DONE;
        },
        nullptr);
    OpenBelixBox(main_);
    EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "BelixBox", 0), 0);
  }
  static void Paint(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
  }

  HWND main_ = nullptr;
};

TEST_F(BelixDialogTest, TheHostIsMarkedWhileTheDialogIsOpenAndTheDrawingGivenBack) {
  ApplDllVezMu* host = TitleBlockHost();
  RecordBufferDesc* working = DrawingDataAdressExt(nullptr, 0);
  const int32_t options = host->SystemOptionBits;
  int32_t bits = 0;
  bool preview = false;
  Run([&](HWND dialog) {
    Paint(dialog);
    bits = host->SystemOptionBits;
    preview = OnePagePreviewShown();
  });
  EXPECT_TRUE(bits & kModuleDialogOpenBit);
  EXPECT_TRUE(preview) << "the compilation and the export are ticked";
  EXPECT_EQ(host->SystemOptionBits, options);
  EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), working);
  EXPECT_EQ(+CurrentFieldState().pageKind, 6);
  EXPECT_FALSE(OnePagePreviewShown());
  EXPECT_EQ(SingleLinePageBuffers().onePage.memoryHandle, nullptr);
}

// The run's settings of the shown page's kind are the drawing's own as they stand, a
// change not yet stored included; the other kind's come from its title block.
TEST_F(BelixDialogTest, TheShownPagesKindTakesTheDrawingsSettingsAsTheyStand) {
  DrawingSettings* live = TitleBlockHost()->DrawingSettingsRecord;
  CurrentFieldState().pageNumber = 1;
  std::snprintf(live->Layers.Names[5], LAYER_NAME_SIZE, "Friss");
  std::string first, following, kept;
  Run([&](HWND) {
    const SingleLinePageBufferState& s = SingleLinePageBuffers();
    first = static_cast<const DrawingSettings*>(s.pageStampSettings[0])->Layers.Names[5];
    following = static_cast<const DrawingSettings*>(s.pageStampSettings[1])->Layers.Names[5];
    kept = OnePageView().savedSettings[0].Layers.Names[5];
  });
  EXPECT_EQ(first, "Friss");
  EXPECT_EQ(kept, "Friss");
  EXPECT_NE(following, "Friss");
  EXPECT_STREQ(live->Layers.Names[5], "Friss") << "the drawing's own settings stay";
}

// While the progress dialog is up the worker owns the drawing: the export dialog's repaint
// does not make the one page current under it. The preview comes back at the job's end.
TEST_F(BelixDialogTest, ARepaintWhileAJobRunsLeavesTheDrawingToTheJob) {
  static HWND box = nullptr;
  static bool previewDuringJob = true;
  static int32_t kindDuringJob = 0;
  previewDuringJob = true;
  kindDuringJob = 0;
  AutomationAnswerDialog(
      "BelixXMLExport",
      [](HWND, const char*, void*) {
        Paint(box);
        previewDuringJob = OnePagePreviewShown();
        kindDuringJob = CurrentFieldState().pageKind;
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  bool previewAfterJob = false;
  Run([&](HWND dialog) {
    box = dialog;
    Paint(dialog);
    ASSERT_TRUE(OnePagePreviewShown());
    AutomationClick(dialog, kStartCompile);
    previewAfterJob = OnePagePreviewShown();
  });
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "BelixXMLExport", 0), 0);
  EXPECT_FALSE(previewDuringJob);
  EXPECT_NE(kindDuringJob, 12) << "the one page was made current under the worker";
  EXPECT_TRUE(previewAfterJob);
}

// The run's end is shown whether or not the run showed its texts on the way.
TEST_F(BelixDialogTest, TheEndOfARunIsShownWithMessagesOff) {
  BelixSettings().Message = 0;
  static std::string info, status, button;
  info.clear();
  AutomationAnswerDialog(
      "BelixXMLExport",
      [](HWND dialog, const char*, void*) {
        for (int i = 0; i < 500 && (BelixJobRunning() || Worker().busy); ++i) {
          MSG m;
          while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
          Sleep(10);
        }
        char text[256] = "";
        AutomationGetText(dialog, 1818, text, sizeof text);
        info = text;
        AutomationGetText(dialog, 1824, text, sizeof text);
        status = text;
        AutomationGetText(dialog, IDCANCEL, text, sizeof text);
        button = text;
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  Run([&](HWND dialog) { AutomationClick(dialog, kStartCompile); });
  EXPECT_EQ(info, "A kijelölt feladat(-ok) végrehajtása kész!");
  EXPECT_EQ(status.rfind("Végrehajtáskor észlelt hibák száma: ", 0), 0u) << status;
  EXPECT_EQ(button, "Kilépés");
}

TEST_F(BelixDialogTest, ThePreviewKeepsItsZoomAndDrawsItselfAgainWhenUncovered) {
  double zoomed[4] = {}, afterMouse[4] = {};
  int green = 0, greenAfter = 0;
  Run([&](HWND dialog) {
    Paint(dialog);
    const OnePageViewState& view = OnePageView();
    ASSERT_NE(view.viewWindow, nullptr);
    ASSERT_NE(view.toolWindow, nullptr);
    SendMessageA(view.toolWindow, WM_COMMAND, 29004, 0);
    std::memcpy(zoomed, ModuleBaseState()->ViewRect, sizeof zoomed);
    SendMessageA(view.viewWindow, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    std::memcpy(afterMouse, ModuleBaseState()->ViewRect, sizeof afterMouse);

    // Covered: its pixels are whatever lay over it, until it paints.
    RECT r{};
    GetClientRect(view.viewWindow, &r);
    HDC dc = GetDC(view.viewWindow);
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    auto greenCount = [&] {
      int n = 0;
      for (int x = 0; x < r.right; x += 7)
        for (int y = 0; y < r.bottom; y += 7) n += GetPixel(dc, x, y) == RGB(0, 255, 0);
      return n;
    };
    green = greenCount();
    // The drawing window's area as the host's layout gives it.
    const int32_t window[4] = {0, 0, r.right, r.bottom};
    std::memcpy(ModuleBaseState()->WindowRect, window, sizeof window);
    Paint(view.viewWindow);
    greenAfter = greenCount();
    ReleaseDC(view.viewWindow, dc);
  });
  EXPECT_LT(zoomed[2] - zoomed[0], 1000.0);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(afterMouse[i], zoomed[i]) << i;
  EXPECT_GT(green, 0);
  EXPECT_EQ(greenAfter, 0) << "the preview stayed as it was covered";
}

// The preview's tool bar is the shared dialog tool bar window with the preview's eleven
// buttons; a button is shown checked and pressed while its command runs (here the
// drawing settings dialog) and released afterwards.
TEST_F(BelixDialogTest, APreviewButtonIsHeldWhileItsCommandRuns) {
  static LRESULT during = -1;
  during = -1;
  LRESULT after = -1, count = 0;
  Run([&](HWND dialog) {
    Paint(dialog);
    const OnePageViewState& view = OnePageView();
    ASSERT_NE(view.toolbar, nullptr);
    char name[32] = {};
    GetClassNameA(view.toolWindow, name, sizeof name);
    EXPECT_STREQ(name, "DlgToolBar");
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(view.toolWindow, GWLP_WNDPROC)), PreviewToolbarWndProc)
        << "the shared tool bar window";
    count = SendMessageA(view.toolbar, TB_BUTTONCOUNT, 0, 0);
    AutomationAnswerDialog(
        "BoxSetDrawing",
        [](HWND box, const char*, void*) {
          during = SendMessageA(OnePageView().toolbar, TB_GETSTATE, 1007, 0);
          AutomationClick(box, IDCANCEL);
          return AUTOMATION_DIALOG_DONE;
        },
        nullptr);
    SendMessageA(view.toolWindow, WM_COMMAND, 1007, 0);
    after = SendMessageA(view.toolbar, TB_GETSTATE, 1007, 0);
  });
  EXPECT_EQ(count, 11);
  const LRESULT held = TBSTATE_CHECKED | TBSTATE_PRESSED;
  EXPECT_EQ(during & held, held) << during;
  EXPECT_EQ(after & held, 0) << after;
  EXPECT_EQ(PreviewHooks().toolbarFill, nullptr) << "the shared tool bar's hooks given back";
}

// A folder as long as the file dialog allows but longer than the setting holds is
// refused with a message; the setting and the error file's name after it stay.
// A preview that could make neither of its windows gives the shared dialog tool bar
// back when it closes: the plan preview's next bar gets the plan preview's buttons.
TEST_F(BelixDialogTest, APreviewWithoutItsWindowsGivesTheSharedToolBarBack) {
  const PreviewViewHooks kept = PreviewHooks();
  OpenOnePagePreview(nullptr);   // without a dialog no child window can be made
  ASSERT_EQ(OnePageView().viewWindow, nullptr);
  ASSERT_EQ(OnePageView().toolWindow, nullptr);
  CloseOnePagePreview();
  EXPECT_EQ(PreviewHooks().toolbarFill, kept.toolbarFill);
  EXPECT_EQ(PreviewHooks().toolbarProc, kept.toolbarProc);
  HWND bar = CreateDialogToolbarWindow(main_, 0, 0, 300, 28);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(OnePageView().toolbar, nullptr) << "not filled with the one page's buttons";
  PreviewToolWindowClose();
}

TEST_F(BelixDialogTest, AFolderTooLongForTheSettingIsRefused) {
  const std::string folder = "C:\\" + std::string(252, 'k') + "\\";
  ASSERT_EQ(folder.size(), 256u);
  std::filesystem::create_directories(drive_.Linux(std::string(252, 'k')));
  // The whole path within the dialog's 260 bytes.
  AutomationAnswerFileDialog("GetOpenFileNameA", (folder + "x.X").c_str());
  BelixSettings().PathMod = 2;
  std::snprintf(BelixSettings().XmlPath, sizeof BelixSettings().XmlPath, "C:\\Export\\");
  const std::string pathBefore = BelixSettings().XmlPath;
  Run([&](HWND dialog) { AutomationClick(dialog, kFolderButton); });
  EXPECT_GE(AutomationLogFind(AUTOMATION_COMMON_DIALOG, "GetOpenFileNameA", 0), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "legfeljebb 255 karakter", 0), 0);
  EXPECT_EQ(std::string(BelixSettings().XmlPath), pathBefore);
  EXPECT_STREQ(BelixSettings().XmlErrorFile, "Xml-Errors");
}

}  // namespace
