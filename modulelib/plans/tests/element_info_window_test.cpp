// The element information window: the rows it shows for catalogue symbols, cabinets and
// terminal rows, and the window itself opened for a single-line text of the drawing and
// closed by its keys.
#include "plans/element_info_window.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cp1250.h"
#include "frame/elem_tool_window.h"
#include "frame/module_globals.h"
#include "appl_dll_vez_mu.h"
#include "module_dialog_fixture.h"
#include "platform_paths.h"
#include "record_api.h"
#include "symbols/symbol_place.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "work_area.h"

namespace {

std::string Value(const std::vector<ElemToolRow>& rows, const char* label) {
  for (const ElemToolRow& row : rows)
    if (row.label == cp1250::FromUtf8(label)) return row.value;
  return "(none)";
}

TEST(ElemToolRowsTest, ASymbolShowsItsKindNumberAndName) {
  ElemToolElement e;
  e.recordKind = REC_GROUP_START;
  e.graphicType = kElemToolCircuitSymbols;
  e.symbolKind = kSymbolCircuit;
  e.number = 2060;
  e.layer = 3;
  e.layerName = "Jelek";
  const std::vector<ElemToolRow> rows = ElemToolRows(e);
  EXPECT_EQ(Value(rows, "Szimbólum fajtája:"), cp1250::FromUtf8("Minősített áramutas szimbólum"));
  EXPECT_EQ(Value(rows, "Szimbólum száma:"), "12.") << "the qualified database's own number";
  EXPECT_EQ(Value(rows, "Szimbólum neve:"), " -") << "a group without a selection name";
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back().value, "3. Jelek") << "the layer comes last";
  e.number = 12;
  EXPECT_EQ(Value(ElemToolRows(e), "Szimbólum száma:"), "12.");
}

TEST(ElemToolRowsTest, OnlyALaterViewOfACabinetIsShownAndAnUnknownTerminalRowIsMarked) {
  ElemToolElement cabinet;
  cabinet.recordKind = REC_GROUP_START;
  cabinet.graphicType = kElemToolCatalogueSymbols;
  cabinet.symbolKind = kSymbolCabinet;
  cabinet.number = 4;
  cabinet.manufacturer = "Gyarto Kft";
  struct Case {
    uint8_t view;
    const char* shown;
  };
  for (const Case& c : {Case{1, "(none)"}, Case{3, "2."}}) {
    cabinet.view = c.view;
    const std::vector<ElemToolRow> rows = ElemToolRows(cabinet);
    EXPECT_EQ(Value(rows, "Nézet:"), c.shown) << +c.view;
    EXPECT_EQ(Value(rows, "Gyártó:"), "Gyarto Kft");
  }
  ElemToolElement row;
  row.recordKind = kElemToolTerminalRow;
  row.rowNumbers[0] = 61;
  row.rowNumbers[1] = 35;
  row.rowText = " X1";
  EXPECT_EQ(Value(ElemToolRows(row), "Sorkapocs:"), "-62. /36. X1");
  row.rowNumbers[0] = 62;
  EXPECT_EQ(Value(ElemToolRows(row), "Sorkapocs:"), " -???");
}

class ElemToolWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialogs_.Load();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    // The window's template is the graphic base's.
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath((std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Drawcore32Rc.dll").c_str(), windows,
                                  sizeof windows),
              0u);
    base_ = LoadLibraryA(windows);
    ASSERT_NE(base_, nullptr);
    TitleBlockHost()->BaseResourceInstance = base_;
  }
  void TearDown() override {
    if (ElemToolWindowHandle()) DestroyWindow(ElemToolWindowHandle());
    TitleBlockHost()->BaseResourceInstance = nullptr;
    if (base_) FreeLibrary(base_);
    ModuleGlobalsRecord().host = nullptr;
    grafik_layers_clear();
    dialogs_.Free();
  }
  // A text of the drawing of graphic type `type`, made the current record.
  static void Text(int32_t type) {
    grafik_layers_clear();
    SetWriteGrafikType(type);
    TextAttrib attrib{};
    attrib.width = 2;
    attrib.height = 3;
    const double at[2] = {10, 20};
    SetText(&attrib, 5, at, "Cím 1");
    ASSERT_EQ(record_write(REC_TEXT), 1);
    SetWriteGrafikType(0);
    rewind_record();
    ASSERT_EQ(next_record(254, 1), REC_TEXT);
    record_data_read(REC_TEXT);
  }
  TempDrive drive_;
  ModuleDialogResources dialogs_;
  HINSTANCE base_ = nullptr;
};

TEST_F(ElemToolWindowTest, ASingleLineTextOpensTheWindowAndEndClosesIt) {
  Text(kElemToolCircuitSymbols);
  EXPECT_EQ(DesignationCallback(10, REC_TEXT, 0, 0), 0) << "a text of another graphic type opens nothing";
  Text(kElemToolSingleLineText);
  ASSERT_EQ(DesignationCallback(9, REC_TEXT, 0, 0), 1);
  HWND window = ElemToolWindowHandle();
  ASSERT_NE(window, nullptr);
  char title[64] = {};
  GetWindowTextA(window, title, sizeof title);
  EXPECT_STREQ(title, "Egyvonalas szöveg"_cp);
  HWND list = GetDlgItem(window, 14001);
  EXPECT_GT(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 1) << "the kind row, the layer and the text attributes";
  SendMessageA(window, WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(ElemToolWindowHandle(), nullptr);
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
