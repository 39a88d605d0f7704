// The one-page view window of the BELIX export: its tool bar's eleven buttons with the
// eight module pictures in button order, and its close, which puts back the single-line
// page's settings of its kind, its view, drawing, page kind and page, and takes the
// view and tool bar windows away; with no view open the close does nothing.
#include "pages/one_page_view.h"

#include <cstring>

#include "base_state.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "monoline_field_test.h"
#include "record_api.h"
#include "frame/module_shell.h"
#include "stores/project_state.h"
#include "win32_commctrl.h"

using namespace modulekit;

namespace {

class OnePageViewTest : public MonolineFieldTest {
 protected:
  void SetUp() override {
    MonolineFieldTest::SetUp();
    OnePageView() = OnePageViewState{};
  }
  void TearDown() override {
    if (OnePageView().viewWindow) DestroyWindow(OnePageView().viewWindow);
    ViewToolbarWindowDestroy();
    OnePageView() = OnePageViewState{};
    DrawingDataAdress(1);
    MonolineFieldTest::TearDown();
  }
  static HWND Window() {
    return CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  }
};

TEST_F(OnePageViewTest, TheToolBarHasItsButtonsWithTheirPicturesInOrder) {
  HWND window = Window();
  ViewToolbarCreate(window);
  HWND bar = GetDlgItem(window, kViewToolbarId);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar, OnePageView().toolbar);
  ASSERT_EQ(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0), kViewToolbarButtons);
  const int32_t commands[kViewToolbarButtons] = {1007, 0, 29008, 0, 29004, 29005, 0, 29252, 29250, 29256, 29254};
  int image = 0;
  for (int i = 0; i < kViewToolbarButtons; ++i) {
    TBBUTTON b{};
    ASSERT_TRUE(SendMessageA(bar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b))) << i;
    EXPECT_EQ(b.idCommand, commands[i]) << i;
    if (commands[i] == 0) {
      EXPECT_EQ(b.fsStyle & TBSTYLE_SEP, TBSTYLE_SEP) << i;
      continue;
    }
    EXPECT_EQ(b.iBitmap, image++) << i;
    EXPECT_TRUE(b.fsState & TBSTATE_ENABLED) << i;
    HBITMAP picture = LoadBitmapA(ModuleGlobalsRecord().resource, MAKEINTRESOURCEA(ViewToolbarButtons()[i].bitmap));
    EXPECT_NE(picture, nullptr) << ViewToolbarButtons()[i].bitmap;
    if (picture) DeleteObject(picture);
  }
  EXPECT_EQ(image, kViewToolbarImages);
  ViewToolbarDestroy();
  EXPECT_FALSE(IsWindow(bar));
  EXPECT_EQ(OnePageView().toolbar, nullptr);
  DestroyWindow(window);
}

TEST_F(OnePageViewTest, CloseRestoresTheSingleLinePageAndRemovesTheWindows) {
  FieldStateRecord& field = CurrentFieldState();
  field.pageKind = 12;
  field.pageNumber = 1;
  DrawingSettings* live = host_->DrawingSettingsRecord;
  std::strcpy(live->Layers.Names[0], "Egy lap");

  OnePageViewClose();   // no view open
  EXPECT_EQ(+field.pageKind, 12);
  EXPECT_STREQ(live->Layers.Names[0], "Egy lap");

  OnePageViewState& v = OnePageView();
  v.savedSettings[0] = *live;
  v.savedSettings[1] = *live;
  std::strcpy(v.savedSettings[0].Layers.Names[0], "Első lap"_cp);
  std::strcpy(v.savedSettings[1].Layers.Names[0], "További lapok"_cp);
  const double view[4] = {5, 6, 205, 156};
  std::memcpy(v.savedView, view, sizeof view);
  v.savedDrawing = DrawingDataAdressExt(nullptr, 0);
  v.singleLinePage = 3;
  v.onePageFlags[1] = 1;
  v.viewWindow = Window();
  HWND viewWindow = v.viewWindow;
  HWND tools = Window();
  ViewToolbarCreate(tools);
  RecordBufferDesc other{};
  ASSERT_EQ(LockPageMemoryAll(&other, "Masik", 1, 4096, 0), 0);
  DrawingDataAdressExt(&other, 1);

  OnePageViewClose();
  EXPECT_STREQ(live->Layers.Names[0], "További lapok"_cp) << "the following pages' settings for page 3";
  EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), v.savedDrawing);
  EXPECT_EQ(+field.pageKind, 6);
  EXPECT_EQ(+field.pageNumber, 3);
  EXPECT_EQ(ModuleBaseState()->ViewRect[2], 205);
  EXPECT_EQ(v.onePageFlags[1], 0);
  EXPECT_FALSE(IsWindow(viewWindow));
  EXPECT_FALSE(IsWindow(tools));
  EXPECT_EQ(v.viewWindow, nullptr);
  EXPECT_EQ(v.toolWindow, nullptr);
  EXPECT_EQ(v.toolbar, nullptr);
  UnLockPageMemoryAll(&other);
}

}  // namespace
