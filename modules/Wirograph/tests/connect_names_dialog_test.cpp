// The connection name dialog as a user leaves it: the name typed and written beside the
// connector on the names layer, which the names layer button creates, and the display
// modes of that layer offered in its combo.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "logical_page.h"
#include "parts_dialog_fixture.h"
#include "raster/connections/connect_names.h"
#include "win32_automation.h"
#include "win32_commctrl.h"
#include "frame/frame_utils.h"

namespace {

class ConnectNamesDialog : public PartsDialogTest {
 protected:
  void SetUp() override {
    PartsDialogTest::SetUp();
    if (!ModuleHost()) {
      ModuleGlobalsRecord().host = TitleBlockHost();
      ownHost_ = true;
    }
    ASSERT_NE(ModuleHost(), nullptr);
    ASSERT_TRUE(LogicalPageAllocate());
    ClearLogicalPage();
    // A page connector at (10, 20).
    *LogicalWordRef(1, 10, 20) = 1 | (1 << 17);
    *LogicalWordRef(3, 10, 20) = kKindPageConnector << 1;
  }
  void TearDown() override {
    LogicalPageFree();
    if (ownHost_) ModuleGlobalsRecord().host = nullptr;
    PartsDialogTest::TearDown();
  }
  bool ownHost_ = false;
};

struct Visit {
  int modes = 0;
  std::string firstMode;
  bool modeEnabled = false;
  std::string layerShown;
  bool bars = false;
};

int NameAndLayer(HWND dialog, const char*, void* context) {
  auto* v = static_cast<Visit*>(context);
  TypeInto(dialog, 1656, "X1-felé"_cp, CBN_EDITCHANGE);
  AutomationClick(dialog, 32019);
  // The offset from the trackbars: all the way right, and the middle of the height.
  std::vector<HWND> bars;
  EnumChildWindows(dialog, [](HWND child, LPARAM found) {
    char name[64] = "";
    GetClassNameA(child, name, sizeof name);
    if (std::string(name) == TRACKBAR_CLASSA) reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&bars));
  HWND horizontal = bars.size() == 2 ? bars[0] : nullptr, vertical = bars.size() == 2 ? bars[1] : nullptr;
  v->bars = horizontal && vertical;
  if (v->bars) {
    SendMessageA(horizontal, TBM_SETPOS, TRUE, 16);
    SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(horizontal));
    SendMessageA(vertical, TBM_SETPOS, TRUE, 8);
    SendMessageA(dialog, WM_VSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(vertical));
  }
  v->modes = static_cast<int>(SendDlgItemMessageA(dialog, 32020, CB_GETCOUNT, 0, 0));
  char text[64] = "";
  SendDlgItemMessageA(dialog, 32020, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
  v->firstMode = text;
  v->modeEnabled = IsWindowEnabled(GetDlgItem(dialog, 32020)) != 0;
  GetDlgItemTextA(dialog, 32017, text, sizeof text);
  v->layerShown = text;
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ConnectNamesDialog, TheNameIsWrittenOnTheNamesLayerThatTheButtonCreates) {
  DrawingSettings* drawing = ModuleHost()->DrawingSettingsRecord;
  ASSERT_NE(drawing, nullptr);
  for (int i = 0; i < LAYER_COUNT; ++i) drawing->Layers.Names[i][0] = '\0';
  std::snprintf(drawing->Layers.Names[0], LAYER_NAME_SIZE, "%s", "Alap");
  Visit v;
  AutomationAnswerDialog("ConnectNameBox", NameAndLayer, &v);
  EXPECT_EQ(ConnectNameEdit(owner_, 10, 20), 1);
  EXPECT_EQ(std::string(drawing->Layers.Names[1]), std::string("Lap,-mezőkapcsolat nevek..."_cp.c_str()))
      << "the first free layer takes the names";
  EXPECT_EQ(v.modes, 3);
  EXPECT_EQ(v.firstMode, " --- ");
  EXPECT_TRUE(v.modeEnabled) << "the mode of the names layer may be changed";
  EXPECT_NE(v.layerShown.find("2:"), std::string::npos) << v.layerShown;
  ASSERT_TRUE(v.bars) << "the two offset trackbars beside the preview";
  double x = 0, y = 0;
  GridCellToPoint(10, 20, &x, &y);
  bool written = false;
  for (const DrawnText& t : DrawnTexts())
    if (t.text == std::string("X1-felé"_cp.c_str()) && t.graphicType == 20004 && t.layer == 2) {
      written = true;
      EXPECT_NEAR(t.x, x + 4.75, 1e-9) << "the right end of the horizontal trackbar";
      EXPECT_NEAR(t.y, y, 1e-9) << "the middle of the vertical one";
    }
  EXPECT_TRUE(written) << "the name beside the connector, on the names layer";
}

}  // namespace
