// The layer combo box, the tool button state, owner-drawn icon buttons and the small
// helpers of the dialogs.
#include "frame/frame_tools.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/frame_utils.h"
#include "frame/module_globals.h"
#include "record_api.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

class FrameToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    combo_ = CreateWindowExA(0, "ComboBox", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 200, 200, dialog_,
                             reinterpret_cast<HMENU>(1200), nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(dialog_);
    ModuleGlobalsRecord().host = nullptr;
  }
  std::string Entry(int i) {
    char text[64] = {};
    SendMessageA(combo_, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    return text;
  }
  TempDrive drive_;
  HWND dialog_ = nullptr;
  HWND combo_ = nullptr;
};

TEST_F(FrameToolsTest, TheLayerComboListsTheLayersInUseAndSelectsTheWriteLayer) {
  LayerTable& layers = TitleBlockHost()->DrawingSettingsRecord->Layers;
  std::memset(layers.States, 0, sizeof layers.States);
  layers.States[0] = 1;
  layers.States[4] = 1;
  layers.States[6] = 2;  // shown in the background only: not in use for the combo
  layers.States[9] = 1;
  std::strcpy(layers.Names[0], "Keret");
  std::memset(layers.Names[4], 0, LAYER_NAME_SIZE);
  std::strcpy(layers.Names[9], "Sorkapocs");
  SetWriteLayer(10);
  FillLayerCombo(dialog_, 1200);
  ASSERT_EQ(SendMessageA(combo_, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(Entry(0), "Keret");
  EXPECT_EQ(Entry(1), "5.???...");
  EXPECT_EQ(Entry(2), "Sorkapocs");
  EXPECT_EQ(SendMessageA(combo_, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(LayerComboIndex()[0], 1);
  EXPECT_EQ(LayerComboIndex()[1], 5);
  EXPECT_EQ(LayerComboIndex()[2], 10);
  EXPECT_EQ(LayerComboIndex()[3], 0);
}

int32_t g_look = -1;
void LookCatch(const DRAWITEMSTRUCT*, HANDLE, int32_t look) { g_look = look; }

TEST_F(FrameToolsTest, IconButtonsAreDrawnInTheLookOfTheirState) {
  ModuleIconButtonPainter() = LookCatch;
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = 300;
  struct Case { UINT state; int32_t push; int32_t look; };
  const Case cases[] = {{ODS_DISABLED, 1, 2}, {ODS_SELECTED, 1, 1}, {0, 1, 0}, {0, 0, 1}, {ODS_DISABLED, 0, 2}};
  for (const Case& c : cases) {
    item.itemState = c.state;
    g_look = -1;
    EXPECT_EQ(DrawIconButtonItem(&item, 300, nullptr, c.push), 300);
    EXPECT_EQ(g_look, c.look) << c.state << " " << c.push;
  }
  g_look = -1;
  EXPECT_EQ(DrawIconButtonItem(&item, 301, nullptr, 1), 300) << "another button is not drawn";
  EXPECT_EQ(g_look, -1);
  item.CtlType = ODT_LISTVIEW;
  EXPECT_EQ(DrawIconButtonItem(&item, 300, nullptr, 1), 0);
  ModuleIconButtonPainter() = nullptr;
}

TEST_F(FrameToolsTest, AToolButtonIsShownCheckedForFlagZero) {
  HWND toolbar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD, 0, 0, 300, 30, dialog_, nullptr, nullptr, nullptr);
  SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  TBBUTTON button{};
  button.idCommand = 13013;
  button.fsState = TBSTATE_ENABLED;
  SendMessageA(toolbar, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&button));
  ModuleToolbar() = toolbar;
  SetToolbarButtonChecked(13013, 0);
  EXPECT_EQ(SendMessageA(toolbar, TB_GETSTATE, 13013, 0), TBSTATE_ENABLED | TBSTATE_CHECKED | TBSTATE_PRESSED);
  SetToolbarButtonChecked(13013, 1);
  EXPECT_EQ(SendMessageA(toolbar, TB_GETSTATE, 13013, 0), TBSTATE_ENABLED);
  ModuleToolbar() = nullptr;
}

TEST_F(FrameToolsTest, SmallHelpersLeaveNothingBehind) {
  std::string text = "Mező"_cp.c_str();
  char* copy = StringToNewCString(text);
  EXPECT_STREQ(copy, "Mező"_cp);
  EXPECT_TRUE(text.empty());
  delete[] copy;

  DialogButtonRecord buttons[DIALOG_BUTTON_SET]{};
  buttons[2].bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
  DialogBitmapsDelete(buttons);
  EXPECT_EQ(buttons[2].bitmap, nullptr);

  PageMemoryBlock block{};
  block.pointer = TarvoMemLock(&block.handle, 64);
  ASSERT_NE(block.pointer, nullptr);
  ReleasePageMemoryBlock(&block);
  EXPECT_EQ(block.handle, nullptr);
  EXPECT_EQ(block.pointer, nullptr);

  LinkInfoWindow() = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND window = LinkInfoWindow();
  CloseLinkInfoWindow();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(LinkInfoWindow(), nullptr);
}

int g_procedureCalled = 0;
LRESULT CALLBACK EarlierLoadsProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_USER + 7) g_procedureCalled = 1;
  return DefWindowProcA(window, message, w, l);
}
LRESULT CALLBACK ThisLoadsProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_USER + 7) g_procedureCalled = 2;
  return DefWindowProcA(window, message, w, l);
}

// A module unloaded and started again finds its window classes still registered with the
// procedures of its earlier load (classes outlive the library that registered them): its
// own replace them, so its windows never call into the unloaded code.
TEST_F(FrameToolsTest, AClassLeftByAnEarlierLoadIsReplaced) {
  WNDCLASSA type{};
  type.lpfnWndProc = EarlierLoadsProcedure;
  type.lpszClassName = "TarvoLoadAgainWnd";
  ASSERT_NE(RegisterClassA(&type), 0);
  bool registered = false;
  type.lpfnWndProc = ThisLoadsProcedure;
  ASSERT_TRUE(ModuleWindowClassRegister(registered, type, nullptr, nullptr));
  EXPECT_TRUE(registered);
  HWND window = CreateWindowExA(0, "TarvoLoadAgainWnd", "", WS_CHILD, 0, 0, 10, 10, dialog_, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  SendMessageA(window, WM_USER + 7, 0, 0);
  EXPECT_EQ(g_procedureCalled, 2);
  DestroyWindow(window);
  UnregisterClassA("TarvoLoadAgainWnd", nullptr);
}

}  // namespace
