// The manufacturer terminal catalogue dialog over a maker's catalogue, answered as a
// user would: a terminal taken from the terminal tab (through the maker's check when
// the maker no longer recommends it), an accessory taken from the accessory tab only
// when the caller allows accessories, and the switch to the general dialog.
#include "catpicker_fixture.h"

#include <cairo.h>

#include <functional>

#include "dialogs/catpicker_binding.h"
#include "list_dialog_fixture.h"
#include "terminals/manufacturer_terminals.h"
#include "tab_page_layout.h"
#include "terminal_catalogue_writer.h"
#include "terminals/terminal_list.h"
#include "terminals/terminal_selection.h"
#include "win32_automation.h"
#include "win32_gdi_capture.h"

using namespace modulekit;

using namespace catpicker_test;

namespace {

constexpr int32_t kMakerUnit = 21;
std::function<void(HWND)> g_main;
std::vector<int32_t> g_firstSelectSaved;

HWND Page(HWND dialog) { return GetWindow(GetDlgItem(dialog, 1651), GW_CHILD); }
// The colour of a pixel of a saved picture.
COLORREF PngColour(const std::string& path, int x, int y) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  COLORREF colour = CLR_INVALID;
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS && x >= 0 && y >= 0 &&
      x < cairo_image_surface_get_width(image) && y < cairo_image_surface_get_height(image)) {
    const auto* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    uint32_t argb;
    std::memcpy(&argb, row + 4 * x, sizeof argb);
    colour = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
  }
  cairo_surface_destroy(image);
  return colour;
}
// The text of the selected row of a page's report list.
std::string SelectedRow(HWND page, int list) {
  HWND control = GetDlgItem(page, list);
  const int row = ListView_GetNextItem(control, -1, LVNI_SELECTED);
  char text[64] = {};
  if (row >= 0) ListView_GetItemText(control, row, 0, text, sizeof text);
  return text;
}

class ManufacturerTerminalsTest : public CatpickerTest {
 protected:
  void SetUp() override {
    CatpickerTest::SetUp();
    ResourcesInstall();
    Shell().opticalLoad = [](HWND) { return int32_t{1}; };
    Shell().kindStateRead = [](HWND, int32_t) { return int32_t{0}; };
    Shell().flagRead = [](HWND, int32_t, const char*) { return int32_t{0}; };
    g_firstSelectSaved.clear();
    Shell().flagSave = [](HWND, int32_t kind, const char* key, int32_t*, int32_t value) {
      if (kind == kKindTerminals && std::string(key) == "FirstSelect") g_firstSelectSaved.push_back(value);
    };
    g_main = [](HWND dialog) { AutomationClick(dialog, IDOK); };
    AutomationAnswerDialog("WeidmullerDataBox", [](HWND dialog, const char*, void*) {
      g_main(dialog);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    AutomationAnswerDialog("SorkapocsBox", [](HWND dialog, const char*, void*) {
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    AutomationAnswerDialog("TerminalOutModedCheckBox", [](HWND dialog, const char*, void*) {
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    Write();
    records_.Manufacturer(kKindTerminals, 0, "Weidmuller", kMakerUnit);
    records_.table->Kind[kKindTerminals].Qualified = 1;
  }
  void TearDown() override {
    for (const char* name : {"WeidmullerDataBox", "SorkapocsBox", "TerminalOutModedCheckBox"})
      AutomationAnswerDialog(name, nullptr, nullptr);
    DataBaseUnitCloseQuiet(kMakerUnit);
    ResourcesRelease();
    SetSubMainAdress(nullptr);
    CatpickerTest::TearDown();
  }
  static void Type(int16_t type, const char* name, uint8_t life, int16_t code, const char* codeName) {
    TerminalElement(kMakerUnit, 2, type, name, 3);
    const int16_t kind = 1;
    ASSERT_EQ(DataBaseSegmensWrite(kMakerUnit, 2, type, 2, &kind, 2), 0);
    TerminalTypeData data{};
    data.lifeCycle = life;
    data.jack[0] = 7;
    ASSERT_EQ(DataBaseSegmensWrite(kMakerUnit, 2, type, 3, &data, sizeof data), 0);
    TerminalList(kMakerUnit, 2, type, true, {{code, codeName}});
    TerminalElement(kMakerUnit, 3, code, codeName, 4);
  }
  // The maker's header; terminal kind "UK" with "UK 5" and the outmoded "UK 6";
  // accessory kind "Hidak" with "WQV 2" and its article number.
  static void Write() {
    const int16_t levels[5] = {2, 8, 2200, 4300, 0};
    Catalogues().requestKind = kCatalogueSwitchingPoints;
    ASSERT_EQ(MsfDataBaseCreate(kMakerUnit, "C:\\Gyartoi\\", "Weidmuller", levels, kTerminalIdentification), 0);
    ASSERT_EQ(DataBaseSetSegmens(kMakerUnit, 0, 1, 4), 0);
    TerminalList(kMakerUnit, 0, 1, false, {{1, "UK"}});
    const char header[18] = "Manufacturer 1.00";
    const int32_t makers = 3;
    ASSERT_EQ(DataBaseSegmensWrite(kMakerUnit, 0, 1, 3, header, sizeof header), 0);
    ASSERT_EQ(DataBaseSegmensWrite(kMakerUnit, 0, 1, 4, &makers, sizeof makers), 0);
    TerminalElement(kMakerUnit, 1, 1, "UK", 1);
    TerminalList(kMakerUnit, 1, 1, false, {{10, "UK 5"}, {11, "UK 6"}});
    Type(10, "UK 5", 0, 100, "1020000000");
    Type(11, "UK 6", 4, 101, "1020100000");
    TerminalList(kMakerUnit, 0, 2, false, {{2, "Hidak"}});
    TerminalElement(kMakerUnit, 1, 2, "Hidak", 1);
    TerminalList(kMakerUnit, 1, 2, false, {{40, "WQV 2"}, {2100, "WQV 3"}});
    TerminalElement(kMakerUnit, 2, 40, "WQV 2", 3);
    TerminalList(kMakerUnit, 2, 40, true, {{120, "1053660000"}});
    TerminalElement(kMakerUnit, 3, 120, "1053660000", 4);
    TerminalElement(kMakerUnit, 2, 2100, "WQV 3", 3);
    const int16_t accessoryKind = 2;
    ASSERT_EQ(DataBaseSegmensWrite(kMakerUnit, 2, 2100, 2, &accessoryKind, 2), 0);
    TerminalList(kMakerUnit, 2, 2100, true, {{120, "1053660000"}, {4200, "1053760000"}});
    TerminalElement(kMakerUnit, 3, 4200, "1053760000", 4);
  }
  int32_t Select(TerminalResult* result, int32_t accessoryMode, int32_t type = -1, int32_t code = -1) {
    EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
    AutomationLogClear();
    return TerminalSelect(nullptr, type, code, kFlagManufacturer, nullptr, result, accessoryMode);
  }
  static bool Shown(const char* name) { return AutomationLogFind(AUTOMATION_DIALOG, name, 0) >= 0; }
};

TEST_F(ManufacturerTerminalsTest, ATerminalIsTakenFromTheMakersDialogThroughItsCheck) {
  TerminalResult result;
  ASSERT_EQ(Select(&result, 0), 1);
  EXPECT_TRUE(Shown("WeidmullerDataBox"));
  EXPECT_FALSE(Shown("SorkapocsBox"));
  EXPECT_EQ(result.type, 10);
  EXPECT_EQ(result.code, 100);
  EXPECT_STREQ(result.codeName, "1020000000");
  EXPECT_EQ(result.jack[0], 7);
  EXPECT_FALSE(Shown("TerminalOutModedCheckBox")) << "a sound type needs no check";

  // The outmoded type goes through the maker's word, and is taken anyway.
  g_main = [](HWND dialog) {
    EXPECT_TRUE(AutomationSelect(Page(dialog), 1408, 1));
    AutomationClick(dialog, IDOK);
  };
  ASSERT_EQ(Select(&result, 0), 1);
  EXPECT_TRUE(Shown("TerminalOutModedCheckBox"));
  EXPECT_EQ(result.type, 11);
  EXPECT_EQ(result.code, 101);
  EXPECT_TRUE(g_firstSelectSaved.empty()) << "without accessories the first tab is not kept";
}

TEST_F(ManufacturerTerminalsTest, AnAccessoryIsTakenOnlyWhenTheCallerAllowsAccessories) {
  static bool confirmEnabled = true;
  g_main = [](HWND dialog) {
    EXPECT_TRUE(AutomationSelect(dialog, 1651, 1));
    EXPECT_EQ(SelectedRow(Page(dialog), 1408), "WQV 2");
    confirmEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
    AutomationClick(dialog, confirmEnabled ? IDOK : IDCANCEL);
  };
  TerminalResult result;
  ASSERT_EQ(Select(&result, 1), 1);
  EXPECT_EQ(result.type, 40);
  EXPECT_EQ(result.code, 120);
  EXPECT_STREQ(result.typeName, "WQV 2");
  EXPECT_EQ(result.jack[0], 0) << "an accessory has no connector";
  EXPECT_EQ(g_firstSelectSaved, std::vector<int32_t>{1});

  ASSERT_EQ(Select(&result, 0), 0);
  EXPECT_FALSE(confirmEnabled);
  EXPECT_EQ(result.type, -1);
}

TEST_F(ManufacturerTerminalsTest, AnAccessoryMarkedForModificationStartsOnTheAccessoryTab) {
  static int tab = -1;
  g_main = [](HWND dialog) {
    tab = TabCtrl_GetCurSel(GetDlgItem(dialog, 1651));
    AutomationClick(dialog, IDOK);
  };
  TerminalResult result;
  ASSERT_EQ(Select(&result, 1, 2100, 4200), 1);
  EXPECT_EQ(tab, 1);
  EXPECT_EQ(result.type, 2100);
  EXPECT_EQ(result.code, 4200);
  EXPECT_STREQ(result.typeName, "WQV 3");
  EXPECT_STREQ(result.codeName, "1053760000");

  // Back to the marked accessory after the last selection: its tab and its accessory.
  static std::string accessoryShown;
  g_main = [](HWND dialog) {
    AutomationClick(dialog, 32331);
    AutomationClick(dialog, 32332);
    tab = TabCtrl_GetCurSel(GetDlgItem(dialog, 1651));
    accessoryShown = SelectedRow(Page(dialog), 1408);
    AutomationClick(dialog, IDOK);
  };
  ASSERT_EQ(Select(&result, 1, 2100, 4200), 1);
  EXPECT_EQ(tab, 1);
  EXPECT_EQ(accessoryShown, "WQV 3");
  EXPECT_EQ(result.code, 4200);
  g_main = [](HWND dialog) {
    tab = TabCtrl_GetCurSel(GetDlgItem(dialog, 1651));
    AutomationClick(dialog, IDOK);
  };

  // A terminal type below 2048 starts on the terminal tab with that terminal.
  ASSERT_EQ(Select(&result, 1, 11, 101), 1);
  EXPECT_EQ(tab, 0);
  EXPECT_EQ(result.type, 11);
}

TEST_F(ManufacturerTerminalsTest, TheGeneralDialogOpensOverTheSameCatalogue) {
  g_main = [](HWND dialog) { AutomationClick(dialog, 1108); };
  TerminalResult result;
  ASSERT_EQ(Select(&result, 0), 1);
  EXPECT_TRUE(Shown("SorkapocsBox"));
  EXPECT_EQ(result.type, 10);
  EXPECT_STREQ(result.typeName, "UK 5");
}

// The maker's dialog offers the list variant: "Teljes listából szűréssel" ends it and the
// list of the terminals opens over the same catalogue.
TEST_F(ManufacturerTerminalsTest, TheListRadioOpensTheListOverTheSameCatalogue) {
  static bool enabled = false;
  g_main = [](HWND dialog) {
    enabled = IsWindowEnabled(GetDlgItem(dialog, 32232)) != 0;
    AutomationClick(dialog, 32232);
  };
  static std::string firstRow;
  AutomationAnswerDialog("ListaWeidmullerData_Box", [](HWND dialog, const char*, void*) {
    ListLoadWait(TerminalListLoading);
    HWND list = GetDlgItem(Page(dialog), 1402);
    char text[64] = {};
    ListView_GetItemText(list, 0, 2, text, sizeof text);
    firstRow = text;
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  records_.ell->KeepRunning = 1;
  Shell().manufacturerReopen = [](HWND, int32_t, int32_t, int32_t*) { return kMakerUnit; };
  TerminalResult result;
  EXPECT_EQ(Select(&result, 0), 0);
  AutomationAnswerDialog("ListaWeidmullerData_Box", nullptr, nullptr);
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(Shown("ListaWeidmullerData_Box"));
  EXPECT_EQ(firstRow, "UK 5");
  EXPECT_EQ(records_.table->Kind[kKindTerminals].Select, 1);
}

// Both pages stand whole in the tab control's display area, and the tab control covers
// none of the dialog's other shown controls; the small group boxes of the terminal page
// show their frames in the dialog's picture.
TEST_F(ManufacturerTerminalsTest, ThePagesStandInsideTheTabAndCoverNothingElse) {
  static std::vector<std::string> faults;
  static std::vector<std::string> framesMissing;
  static std::string picture;
  faults.clear();
  framesMissing.clear();
  picture = drive_.Linux("manufacturer.png");
  g_main = [](HWND dialog) {
    for (int tab : {0, 1}) {
      if (tab == 1) {
        EXPECT_TRUE(AutomationSelect(dialog, 1651, 1));
      }
      for (const std::string& fault : TabPageLayoutFaults(dialog, 1651, Page(dialog), 578, 250))
        faults.push_back("tab " + std::to_string(tab) + ": " + fault);
    }
    EXPECT_TRUE(AutomationSelect(dialog, 1651, 0));
    HWND page = Page(dialog);
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ASSERT_TRUE(GdiSaveWindowPng(dialog, picture.c_str()));
    POINT client{0, 0};
    ClientToScreen(dialog, &client);
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char text[64] = {};
      GetWindowTextA(child, text, sizeof text);
      const std::string caption = text;
      if (caption != "Funkció:"_cp.c_str() && caption != "Emeletes sorkapocs:"_cp.c_str() &&
          caption != "Optikai csatlakozó jellege:"_cp.c_str())
        continue;
      RECT r{};
      GetWindowRect(child, &r);
      // The left edge of the frame, half way down.
      if (PngColour(picture, r.left - client.x, (r.top + r.bottom) / 2 - client.y) != GetSysColor(COLOR_BTNSHADOW))
        framesMissing.push_back(cp1250::ToUtf8(caption));
    }
    AutomationClick(dialog, IDCANCEL);
  };
  TerminalResult result;
  Select(&result, 1);
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
  EXPECT_TRUE(framesMissing.empty()) << ::testing::PrintToString(framesMissing);
}

TEST_F(ManufacturerTerminalsTest, AnArticleNumberShowsItsDataAndOpensItsMakersOnlinePage) {
  // The article number's colour, material and size, and its material number.
  static std::vector<std::string> shown;
  static bool online = false;
  shown.clear();
  g_main = [](HWND dialog) {
    EXPECT_TRUE(AutomationSelect(dialog, 1651, 1));
    HWND page = Page(dialog);
    for (int id : {10421, 10422, 10423, 10424, 1221}) {
      char text[64] = {};
      AutomationGetText(page, id, text, sizeof text);
      shown.push_back(text);
    }
    online = IsWindowEnabled(GetDlgItem(page, 32102)) != FALSE;
    AutomationClick(page, 32102);
    AutomationClick(dialog, IDCANCEL);
  };
  uint8_t data[415] = {};
  std::memcpy(data, "szurke", 6);
  std::memcpy(data + 24, "PA", 2);
  std::memcpy(data + 48, "2 polus", 7);
  char material[15] = "WM-1053660000";
  ASSERT_EQ(DataBaseSegmensWrite(kMakerUnit, 3, 120, 4, data, sizeof data), 0);
  ASSERT_EQ(DataBaseSegmensWrite(kMakerUnit, 3, 120, 1, material, sizeof material), 0);
  TerminalResult result;
  ShellLogClear();
  EXPECT_EQ(Select(&result, 1), 0);
  EXPECT_EQ(shown, (std::vector<std::string>{"1053660000", "szurke", "PA", "2 polus", "WM-1053660000"}));
  EXPECT_TRUE(online) << "maker 1 has an online catalogue";
  ASSERT_EQ(ShellLogCount(), 1);
  char opened[256] = {};
  ShellLogGet(0, opened, sizeof opened);
  EXPECT_EQ(std::string(opened).rfind("open https://", 0), 0u) << opened;
  EXPECT_NE(std::string(opened).find("ObjectID=1053660000"), std::string::npos) << "a code of 10 characters goes unchanged";
}

}  // namespace

namespace {

std::string Cell(HWND page, int list, int row, int column) {
  char text[64] = {};
  ListView_GetItemText(GetDlgItem(page, list), row, column, text, sizeof text);
  return text;
}

}  // namespace

// The terminal page shows the maker's tree in report lists whose columns hold the types'
// data, a code with a picture has its picture button, and a tab's tip names the maker.
TEST_F(ManufacturerTerminalsTest, TheTerminalPageListsTypesWithTheirDataAndShowsACodesPicture) {
  TerminalTypeData data{};
  std::memcpy(data.nominalCurrent, "24", 2);
  data.rail = 2;
  data.functions = 0x02 | 0x08;
  ASSERT_EQ(DataBaseSegmensWrite(kMakerUnit, 2, 10, 3, &data, sizeof data), 0);
  ASSERT_EQ(DataBaseSetSegmens(kMakerUnit, 3, 100, 6), 0);
  const char jpeg[3] = {'\xFF', '\xD8', '\xFF'};
  ASSERT_EQ(DataBaseSegmensWrite(kMakerUnit, 3, 100, 6, jpeg, sizeof jpeg), 0);
  static std::vector<std::string> cells;
  static std::vector<LRESULT> functions;
  static bool picture = false;
  cells.clear();
  functions.clear();
  g_main = [](HWND dialog) {
    HWND page = Page(dialog);
    cells = {Cell(page, 1402, 0, 0), Cell(page, 1408, 0, 0), Cell(page, 1408, 0, 1), Cell(page, 1408, 0, 2),
             Cell(page, 1421, 0, 0)};
    for (int i = 0; i < 4; ++i) functions.push_back(SendDlgItemMessageA(page, 1651, LB_GETITEMDATA, i, 0));
    picture = IsWindowEnabled(GetDlgItem(page, 32101)) != FALSE;
    AutomationClick(page, 32101);
    HWND tabs = GetDlgItem(dialog, 1651);
    RECT tab{};
    TabCtrl_GetItemRect(tabs, 1, &tab);
    SendMessageA(tabs, WM_MOUSEMOVE, 0, MAKELPARAM(tab.left + 2, tab.top + 2));
    AutomationClick(dialog, IDCANCEL);
  };
  TerminalResult result;
  EXPECT_EQ(Select(&result, 0), 0);
  EXPECT_EQ(cells, (std::vector<std::string>{"UK", "UK 5", "TS 35-", "24", "1020000000"}));
  EXPECT_EQ(functions, (std::vector<LRESULT>{1, 3, 0, 0})) << "breakable and lamella rows, then empty ones";
  EXPECT_TRUE(picture);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "A 'UK 5-1020000000' sorkapocs képe:", 0), 0)
      << "the picture viewer shows the picture under its caption";
  EXPECT_GE(AutomationLogFind(AUTOMATION_TOOLTIP, "'Weidmüller' sorkapocs tartozékok kezelése", 0), 0);
}

// Resting the mouse on a type row opens the hover window with that type's data; the next
// move closes it. With the host's hover bits off nothing opens.
TEST_F(ManufacturerTerminalsTest, RestingOnATypeRowOpensTheHoverWindowAndAMoveClosesIt) {
  static std::vector<std::string> seen;
  seen.clear();
  g_main = [](HWND dialog) {
    HWND page = Page(dialog);
    HWND types = GetDlgItem(page, 1408);
    RECT row{};
    ListView_GetItemRect(types, 0, &row, LVIR_BOUNDS);
    POINT at{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
    ClientToScreen(types, &at);
    auto rest = [&](POINT where) {
      SetCursorPos(where.x, where.y);
      SendMessageA(page, WM_SETCURSOR, reinterpret_cast<WPARAM>(types), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
      SendMessageA(page, WM_TIMER, 64400, 0);
    };
    rest(at);
    const int shown = AutomationLogFind(AUTOMATION_DIALOG, "EmptyDlg", 0);
    seen.push_back(shown >= 0 ? "open" : "closed");
    static std::string title;
    auto hoverTitle = [] {
      title.clear();
      EnumWindows(
          [](HWND w, LPARAM) -> BOOL {
            char text[128] = {};
            if (IsWindow(w) && GetWindowTextA(w, text, sizeof text) > 0 &&
                std::string(text).find("' sorkapocs t") != std::string::npos)
              title = text;
            return TRUE;
          },
          0);
      return cp1250::ToUtf8(title);
    };
    seen.push_back(hoverTitle());
    SetCursorPos(at.x + 5, at.y);  // moved: closed, and the timer waits again
    SendMessageA(page, WM_SETCURSOR, reinterpret_cast<WPARAM>(types), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    seen.push_back(hoverTitle());
    AutomationClick(dialog, IDCANCEL);
  };
  records_.host->MouseModeBits = 0x40;
  records_.host->ToolWindowDelay = 10;
  TerminalResult result;
  EXPECT_EQ(Select(&result, 0), 0);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], "open");
  EXPECT_EQ(seen[1], "'Weidmüller' sorkapocs típus:");
  EXPECT_EQ(seen[2], "") << "a move closes the window";

  records_.host->MouseModeBits = 0;
  seen.clear();
  EXPECT_EQ(Select(&result, 0), 0);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], "closed") << "the host's hover bits are off";
}
