// The function list's spreadsheet form: the header and data cells in the formats of the
// spreadsheet settings, read back by xlrd, and the palette chooser with its painted cells.
#include <gtest/gtest.h>

#include <unistd.h>

#include "../../../host/tests/golden_png.h"
#include "cp1250.h"
#include "external_tools.h"
#include "functionlist/function_list_settings.h"
#include "../../../modulelib/docoutput/tests/selection_fixture.h"
#include "functionlist/spreadsheet_output.h"
#include "win32_automation.h"
#include "win32_gdi_capture.h"

using namespace modulekit;

namespace {

// Sheet name, widths, then per cell: row column text weight alignment borders fill colour.
constexpr const char* kDump =
    "import sys, xlrd\n"
    "b = xlrd.open_workbook(sys.argv[1], formatting_info=True); s = b.sheet_by_index(0)\n"
    "print(s.name, [s.colinfo_map[c].width for c in sorted(s.colinfo_map)])\n"
    "for r in range(s.nrows):\n"
    "  for c in range(s.ncols):\n"
    "    x = b.xf_list[s.cell(r, c).xf_index]; d = x.border; g = x.background\n"
    "    print(r, c, s.cell(r, c).value, b.font_list[x.font_index].weight, b.font_list[x.font_index].height,\n"
    "          x.alignment.hor_align, x.alignment.vert_align, d.left_line_style, d.right_line_style,\n"
    "          d.top_line_style, d.bottom_line_style, g.fill_pattern, g.pattern_colour_index)\n";

class SpreadsheetOutputTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    FunctionListSettingsReset();
  }
  void TearDown() override {
    AutomationAnswerDialog("GetExcelColorBox", nullptr, nullptr);
    XlsWorkbookDiscard();
    FunctionListSettingsReset();
    SelectionTest::TearDown();
  }
  std::string Dump() {
    std::ofstream(Linux("dump.py")) << kDump;
    return RunCommand("/usr/bin/python3 " + Linux("dump.py") + " " + Linux("lista.Xls") + " 2>&1");
  }
};

TEST_F(SpreadsheetOutputTest, HeaderAndRowsTakeTheColumnsWidthsBordersAndFillsOfTheSettings) {
  struct Case {
    const char* what;
    int placeName, subDevice, grid;
    int32_t header, device;
    std::vector<const char*> lines;
  } cases[] = {
      {"every column, grid",
       1, 1, 1, 43, 35,
       {"Funkciólista [4969, 8369, 3138, 2092, 3661, 18309]\n",
        "0 0 Szereléshely 700 200 2 1 2 2 2 2 1 51\n", "0 3 Kártya 700 200 2 1 2 2 2 2 1 51\n",
        "1 0 H01+SZ1 400 200 5 1 2 1 1 1 1 43\n", "1 3 X 400 200 2 1 1 1 1 1 1 43\n",
        "1 5 Be 400 200 5 1 1 2 1 1 1 43\n"}},
      {"no place name and card, no grid, no colours",
       0, 0, 0, -1, -1,
       {"Funkciólista [4969, 3138, 3661, 18309]\n", "0 0 Szereléshely 700 200 2 1 0 0 0 0 0 64\n",
        "0 1 Tervjel 700 200 2 1 0 0 0 0 0 64\n", "1 0 H01+SZ1 400 200 5 1 0 0 0 0 0 64\n",
        "1 3 Be 400 200 5 1 0 0 0 0 0 64\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FunctionListSettings& s = FunctionListOpt();
    s.IsPlaceName = c.placeName;
    s.IsSubDevice = c.subDevice;
    s.XlsTable.XLSGrid = c.grid;
    s.XlsTable.XLSHeaderColor = c.header;
    XlsHeaderWrite();
    const std::vector<const char*> row = c.placeName ? std::vector<const char*>{"H01+SZ1", "Szekrény", "-K1", "X", ":1", "Be"}
                                                     : std::vector<const char*>{"H01+SZ1", "-K1", ":1", "Be"};
    const int last = static_cast<int>(row.size()) - 1;
    for (int k = 0; k <= last; ++k)
      XlsCellWrite(row[k], k, c.subDevice && k == 3 ? 1 : 0, (k == 0 ? 1 : 0) | (k == last ? 2 : 0), c.device);
    XlsRowEnd();
    ASSERT_TRUE(XlsWorkbookFinish("C:\\Data\\lista.Xls"));
    const std::string dump = Dump();
    for (const char* line : c.lines) EXPECT_NE(dump.find(line), std::string::npos) << line << "in\n" << dump;
  }
  EXPECT_EQ(XlsColumnWidth(38), 4969);
  // A workbook that cannot be written: false, and the next job starts afresh.
  XlsHeaderWrite();
  EXPECT_FALSE(XlsWorkbookFinish("C:\\Data\\nincs\\lista.Xls"));
  EXPECT_FALSE(XlsWorkbookFinish("C:\\Data\\lista.Xls"));
}

struct ChooserRun {
  int click = 0;       // a colour button, 0 for none
  int end = IDCANCEL;  // how the dialog is left; 0: a double click on the button
  std::string picture;
};
ChooserRun g_run;

TEST_F(SpreadsheetOutputTest, ThePaletteChooserReturnsTheChosenCellAndLeavesTheColourOnCancel) {
  AutomationAnswerDialog(
      "GetExcelColorBox",
      [](HWND dialog, const char*, void*) {
        if (!g_run.picture.empty()) {
          MSG message;
          while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
          GdiSaveWindowPng(dialog, g_run.picture.c_str());
        }
        if (g_run.end == 0) {
          SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(g_run.click, BN_DOUBLECLICKED),
                       reinterpret_cast<LPARAM>(GetDlgItem(dialog, g_run.click)));
          return AUTOMATION_DIALOG_WAIT;
        }
        if (g_run.click) AutomationClick(dialog, g_run.click);
        AutomationClick(dialog, g_run.end);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  struct Case {
    int32_t start;
    ChooserRun run;
    int result;
    int32_t colour;
  } cases[] = {
      {56, {1005, IDCANCEL, ""}, 0, 56},   // nothing selected at the start; Cancel keeps 56
      {12, {1000, IDOK, ""}, 1, -1},       // "no colour"
      {-1, {1044, IDOK, ""}, 1, 43},
      {3, {1056, 0, ""}, 1, 55},           // a double click ends the dialog with OK
  };
  for (const Case& c : cases) {
    g_run = c.run;
    int32_t colour = c.start;
    EXPECT_EQ(docoutput::ShowExcelColorDialog(nullptr, ModuleResourceInstance(), &colour), c.result);
    EXPECT_EQ(colour, c.colour);
  }
  // The chooser as the designer sees it, the header's default colour selected.
  g_run = {0, IDCANCEL, std::filesystem::temp_directory_path() / ("excel_colours_" + std::to_string(getpid()) + ".png")};
  int32_t colour = 43;
  docoutput::ShowExcelColorDialog(nullptr, ModuleResourceInstance(), &colour);
  ExpectGoldenPng(g_run.picture, "excel_colour_chooser.png");
  std::filesystem::remove(g_run.picture);
}

}  // namespace
