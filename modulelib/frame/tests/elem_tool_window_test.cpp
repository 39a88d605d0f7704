// The element tool window a module opens over the drawing window, and the page dialog
// it may show inside: one window at a time, the page closed on request.
#include "frame/elem_tool_window.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "frame/module_globals.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

class ElemToolWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    host_ = TitleBlockHost();
    ModuleGlobalsRecord().host = host_;
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Drawcore32Rc.dll",
                               drive_.Linux("TarvoWin32/Drawcore32Rc.dll"),
                               std::filesystem::copy_options::overwrite_existing);
    resources_ = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
    ASSERT_NE(resources_, nullptr);
    host_->BaseResourceInstance = resources_;
    drawing_ = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
    keptActive_ = host_->ActiveWindowRef;
    host_->ActiveWindowRef = &drawing_;
  }
  void TearDown() override {
    if (ElemToolWindowHandle() && IsWindow(ElemToolWindowHandle())) DestroyWindow(ElemToolWindowHandle());
    ElemToolWindowHandle() = nullptr;
    host_->ActiveWindowRef = keptActive_;
    host_->BaseResourceInstance = nullptr;
    DestroyWindow(drawing_);
    FreeLibrary(resources_);
    ModuleGlobalsRecord().host = nullptr;
  }
  TempDrive drive_;
  ApplDllVezMu* host_ = nullptr;
  HMODULE resources_ = nullptr;
  HWND drawing_ = nullptr;
  HWND* keptActive_ = nullptr;
};

TEST_F(ElemToolWindowTest, TheToolWindowIsOpenedOverTheDrawingWindowOnceForItsPageKind) {
  HWND first = CreateElemToolWindow(3);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ElemToolWindowHandle(), first);
  EXPECT_EQ(ElemToolPageKind(), 3);
  EXPECT_EQ(GetWindow(first, GW_OWNER), drawing_);
  // A second one replaces the first, so only one tool window is ever open.
  HWND second = CreateElemToolWindow(7);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(ElemToolPageKind(), 7);
  // Without the base's resources no window is made and none is remembered.
  host_->BaseResourceInstance = nullptr;
  EXPECT_EQ(CreateElemToolWindow(1), nullptr);
  EXPECT_EQ(ElemToolWindowHandle(), nullptr);
}

TEST_F(ElemToolWindowTest, ClosingThePageDestroysOnlyTheOpenPage) {
  HWND tool = CreateElemToolWindow(2);
  ASSERT_NE(tool, nullptr);
  HWND page = CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 100, 50, tool, nullptr, nullptr, nullptr);
  ElemToolPageWindow() = page;
  CloseElemToolPage();
  EXPECT_FALSE(IsWindow(page));
  EXPECT_EQ(ElemToolPageWindow(), nullptr);
  EXPECT_TRUE(IsWindow(tool));
  CloseElemToolPage();  // nothing open: nothing happens
  EXPECT_TRUE(IsWindow(tool));
}

}  // namespace
