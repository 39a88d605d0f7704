// "MultiSzerhelyBox" through its real window on field 1 of the sample project: the place
// whose fitting page carries marks shows the marker status beside its check box and
// describes the marks under the list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "analysis_page_fixture.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "dialogs/field_select.h"
#include "docfiles/plan_kinds.h"
#include "frame/module_globals.h"
#include "platform_paths.h"
#include "segbase.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_services.h"
#include "stores/project_settings.h"
#include "win32_automation.h"
#include "win32_user.h"

using namespace modulekit;

namespace {

constexpr int32_t kConstructionState = 0x10000;

class PlaceCheckTest : public analysis_page::AnalysisPageTest {
 protected:
  void SetUp() override {
    AnalysisPageTest::SetUp();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(DIRADAR_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    AutomationReset();
    ProjectFieldTitles().flag[0] = 2;
    CurrentProjectSettings().currentField = 1;
    ProjectServices().isDifferent = [](int32_t query) { return query == kConstructionState ? 1 : 0; };
    ASSERT_GE(PlacesRead(1, 0), 0);
  }
  void TearDown() override {
    AutomationReset();
    ProjectFieldTitles().flag[0] = 0;
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    AnalysisPageTest::TearDown();
  }
  HINSTANCE resources_ = nullptr;
};

struct Seen {
  std::string description;
  int drawnBesideTheBox = 0;
};

TEST_F(PlaceCheckTest, APlaceWithMarkedPagesShowsItsMarkerStatus) {
  // The first fitting page of the place is marked with the field marker's first state.
  ASSERT_NE(SelectFittingPlanPages(Places().records[0].order), 0);
  PageCountsLoad();
  const PageListState& list = PageList();
  ASSERT_GT(list.currentCount, 0);
  uint8_t companion[10] = "V9.10";
  const int32_t word = 0x1;
  std::memcpy(companion + 6, &word, 4);
  int32_t length = 0;
  int read = 0;
  if (DataBaseSegmensRead(list.unit, list.level, list.element, list.titleLengthSegment, &length, 4, &read) != 0 ||
      read != 4) {
    ASSERT_EQ(DataBaseSetSegmens(list.unit, list.level, list.element, list.titleIndexSegment), 0);
    ASSERT_EQ(DataBaseSegmensWrite(list.unit, list.level, list.element, list.titleLengthSegment, &length, 4), 0);
  }
  ASSERT_EQ(DataBaseSegmensWrite(list.unit, list.level, list.element, list.titleIndexSegment, companion,
                                 sizeof companion),
            0);
  // The electrical text block's names of the built-in marker kinds and its closing word.
  std::vector<uint8_t> block(6231, 0);
  const std::string field = cp1250::FromUtf8("Mezőjel"), closing = cp1250::FromUtf8("jelölve");
  std::memcpy(block.data() + 5960, field.data(), field.size());
  std::memcpy(block.data() + 6024, closing.data(), closing.size());
  ModuleGlobalsRecord().ell->TextBlock = block.data();
  static Seen seen;
  seen = Seen{};
  AutomationAnswerDialog("MultiSzerhelyBox", [](HWND dialog, const char*, void*) {
    char text[300] = "";
    GetDlgItemTextA(dialog, 13111, text, sizeof text);
    seen.description = text;
    HWND places = GetDlgItem(dialog, 2030);
    RedrawWindow(places, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT row{};
    row.left = LVIR_BOUNDS;
    SendMessageA(places, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    const int boxEnd = static_cast<int>(SendMessageA(places, LVM_GETCOLUMNWIDTH, 0, 0) +
                                        SendMessageA(places, LVM_GETCOLUMNWIDTH, 1, 0) +
                                        SendMessageA(places, LVM_GETCOLUMNWIDTH, 2, 0)) + (row.bottom - row.top) + 4;
    HDC dc = GetDC(places);
    const COLORREF back = GetPixel(dc, row.right - 1, row.top + 1) & 0xFFFFFF;
    for (int y = row.top; y < row.bottom; ++y)
      for (int x = boxEnd; x < row.right; ++x) seen.drawnBesideTheBox += (GetPixel(dc, x, y) & 0xFFFFFF) != back;
    ReleaseDC(places, dc);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  OpenMultiPlaceCheck(nullptr, 1);
  ModuleGlobalsRecord().ell->TextBlock = nullptr;
  EXPECT_EQ(seen.description, "\"" + field + "\" " + closing);
  EXPECT_GT(seen.drawnBesideTheBox, 0);
}

}  // namespace
