// The catalogue browser over a small maker catalogue the test writes: the maker found by
// its database name with its help topics and web pages, the selections loaded with
// their lists, the function list titles, the strip filter and the filter switches, and
// the dialog from the library's templates with its terminal and accessory pages.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "../../../segbase/tests/segbase_fixture.h"
#include "../model/catalogue_browser.h"
#include "cp1250.h"
#include "frame/user_settings.h"
#include "../drawing/strip_content_list.h"
#include "terminalcatalogue/strip_editor_settings.h"
#include "platform_paths.h"
#include "win32_automation.h"
#include "win32_commctrl.h"
#include "win32_gdi_shell.h"

using namespace modulekit;

namespace {

constexpr int kUnit = 20;

class CatalogueBrowserTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    terminalcatalogue::TerminalCatalogueBind(&host_, nullptr);
    const int16_t levels[5] = {12, 16, 16, 16, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kUnit, "C:\\Data\\Katalogus.Msf", levels), 0);
    terminalcatalogue::CatalogueSource().unit = kUnit;
    terminalcatalogue::CatalogueBrowserState& s = terminalcatalogue::CatalogueBrowser();
    s.manufacturerNumber = 3;
    s.makerIndex = 1;
    s.stripMode = s.okAllowed = 0;
    List(0, 1, {{1, "WDU"}, {2, "ZDU"}});
    List(1, 1, {{3, "WDU 2.5"}, {4, "WDU 4"}});
    List(2, 3, {{5, "1020000000"}, {6, "10201000"}}, true);
    List(0, 2, {{7, "Véglap"_cp.c_str()}});
    List(1, 7, {{8, "AP DK4"}});
    List(2, 8, {{9, "1059100000"}}, true);
    const struct {
      int level, element;
      std::string name;
    } names[] = {{1, 1, "WDU"}, {1, 2, "ZDU"}, {2, 3, "WDU 2.5"}, {2, 4, "WDU 4"}, {3, 5, "1020000000"},
                 {3, 6, "10201000"}, {1, 7, "Véglap"_cp.c_str()}, {2, 8, "AP DK4"}, {3, 9, "1059100000"},
                 {0, 3, "Hidak"}, {0, 4, "Véglapok"_cp.c_str()}};
    for (const auto& n : names) ASSERT_EQ(DataBaseNameWrite(kUnit, n.level, n.element, n.name.c_str()), 0);
    terminalcatalogue::TypeDataRecord type{};
    type.rail = 2;
    type.functions = 0x02;
    Segment(2, 3, 3, &type, sizeof type);
    uint8_t item[terminalcatalogue::kTerminalDataSize] = {};
    std::memcpy(item, "szürke"_cp.c_str(), 7);
    std::memcpy(item + 24, "PA", 2);
    Segment(3, 5, 4, item, sizeof item);
  }
  void TearDown() override {
    terminalcatalogue::CatalogSelectionSave(0, "");
    terminalcatalogue::CatalogueSource().unit = -1;
    DataBaseUnitClose(kUnit);
    terminalcatalogue::TerminalCatalogueBind(nullptr, nullptr);
    SegbaseTest::TearDown();
  }
  void List(int level, int element, std::vector<std::pair<int16_t, std::string>> entries, bool items = false) {
    std::vector<uint8_t> bytes(sizeof terminalcatalogue::kTerminalCodeListTag + entries.size() * sizeof(TerminalListEntry), 0);
    uint8_t* at = bytes.data() + (items ? sizeof terminalcatalogue::kTerminalCodeListTag : 0);
    for (size_t i = 0; i < entries.size(); ++i) {
      TerminalListEntry e{};
      e.element = entries[i].first;
      std::memcpy(e.name, entries[i].second.data(), entries[i].second.size());
      std::memcpy(at + i * sizeof e, &e, sizeof e);
    }
    const int count = static_cast<int>(entries.size());
    ASSERT_GE(items ? DataNameListKI_Version(kUnit, level, sizeof(TerminalListEntry), bytes.data(), element, count,
                                             terminalcatalogue::kTerminalCodeListTag, sizeof terminalcatalogue::kTerminalCodeListTag)
                    : DataNameListKI(kUnit, level, sizeof(TerminalListEntry), bytes.data(), element, count),
              0);
  }
  void Segment(int level, int element, int segment, const void* data, int size) {
    ASSERT_EQ(DataBaseSetSegmens(kUnit, level, element, segment), 0);
    ASSERT_EQ(DataBaseSegmensWrite(kUnit, level, element, segment, data, size), 0);
  }
  // The library bound to the module library's script (templates, strings, "SorLec").
  HINSTANCE ResourcesBind() {
    char windows[4096];
    EXPECT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    HINSTANCE resources = LoadLibraryA(windows);
    EXPECT_NE(resources, nullptr);
    terminalcatalogue::TerminalCatalogueBind(&host_, resources);
    return resources;
  }
  void ResourcesFree(HINSTANCE resources) {
    terminalcatalogue::TerminalCatalogueBind(&host_, nullptr);
    FreeLibrary(resources);
  }
  ApplDllVezMu host_{};
};

std::string Shown(const char* text, size_t size) { return cp1250::ToUtf8(std::string(text, strnlen(text, size))); }

TEST_F(CatalogueBrowserTest, TheMakerIsFoundByItsDatabaseNameAndGivesHelpTopicsAndWebPages) {
  terminalcatalogue::CatalogueBrowserState& s = terminalcatalogue::CatalogueBrowser();
  const struct {
    const char* database;
    int32_t index;
    const char* shown;
  } makers[] = {{"Weidmuller", 1, "Weidmüller"}, {"Phoenix_Contact", 3, "Phoenix Contact"},
                {"phoenix_contact", -1, "phoenix_contact"}, {"Gyarto", -1, "Gyarto"}, {"", -1, ""}};
  for (const auto& m : makers) {
    std::memset(s.makerDatabase, 0, sizeof s.makerDatabase);
    std::strcpy(s.makerDatabase, m.database);
    terminalcatalogue::TerminalMakerIndexFind();
    EXPECT_EQ(s.makerIndex, m.index) << m.database;
    EXPECT_EQ(cp1250::ToUtf8(terminalcatalogue::CatalogMakerDisplayName()), m.shown) << m.database;
  }

  const struct {
    int32_t maker, number, page, topic;
  } topics[] = {{1, 3, 0, 100}, {1, 3, 4, 104}, {2, 3, 1, 121}, {3, 3, 2, 142}, {2, 0, 1, 101}, {0, 3, 1, 101}};
  for (const auto& t : topics) {
    s.makerIndex = t.maker;
    s.manufacturerNumber = t.number;
    s.currentPage = t.page;
    EXPECT_EQ(terminalcatalogue::CatalogHelpTopic(), t.topic) << t.maker << " " << t.page;
  }
  s.currentPage = 0;

  EXPECT_EQ(terminalcatalogue::CatalogWebAddress(1, "10200000"),
            "http://catalog.weidmueller.com/catalog/Start.do?localeId=hu&ObjectID=102000000000");
  EXPECT_EQ(terminalcatalogue::CatalogWebAddress(1, "1020000000"),
            "http://catalog.weidmueller.com/catalog/Start.do?localeId=hu&ObjectID=1020000000");
  EXPECT_EQ(terminalcatalogue::CatalogWebAddress(2, "2002-1201"), "http://www.wago.com/2002-1201");
  EXPECT_EQ(terminalcatalogue::CatalogWebAddress(3, "3031212"),
            "https://www.phoenixcontact.com/online/portal/hu?q=3031212&uri=pxc-search%3Awebsite&library=huhu");
  EXPECT_EQ(terminalcatalogue::CatalogWebAddress(0, "3031212"), "");
  EXPECT_EQ(terminalcatalogue::CatalogWebAddress(4, "3031212"), "");
}

TEST_F(CatalogueBrowserTest, SelectionsAreLoadedWithTheirListsAndNamesAndAccessoriesStartAtTheFirstEntries) {
  terminalcatalogue::CatalogueBrowserState& s = terminalcatalogue::CatalogueBrowser();
  terminalcatalogue::TerminalSelectionLoad(1, 3, 6);
  const terminalcatalogue::CatalogTreeLists& t = terminalcatalogue::TerminalTreeLists();
  EXPECT_EQ(t.groupCount, 2);
  EXPECT_EQ(t.typeCount, 2);
  ASSERT_EQ(t.itemCount, 2);
  EXPECT_EQ(t.items[1].element, 6);
  EXPECT_EQ(Shown(s.terminal.kindName, terminalcatalogue::kCatalogNameSize), "WDU");
  EXPECT_EQ(Shown(s.terminal.typeName, terminalcatalogue::kCatalogNameSize), "WDU 2.5");
  EXPECT_EQ(Shown(s.terminal.codeName, terminalcatalogue::kCatalogNameSize), "10201000");
  // Missing levels keep their default names; the terminal tree takes no first entries.
  terminalcatalogue::TerminalSelectionLoad(2, -1, 0);
  EXPECT_EQ(s.terminal.type, -1);
  EXPECT_EQ(Shown(s.terminal.kindName, terminalcatalogue::kCatalogNameSize), "ZDU");
  EXPECT_EQ(Shown(s.terminal.typeName, terminalcatalogue::kCatalogNameSize), "Nincs elnevezve...");
  EXPECT_EQ(Shown(s.terminal.codeName, terminalcatalogue::kCatalogNameSize), "Nincs...  ");

  terminalcatalogue::AccessorySelectionLoad(-1, -1, -1);
  EXPECT_EQ(s.accessory.kind, 7);
  EXPECT_EQ(s.accessory.type, 8);
  EXPECT_EQ(s.accessory.code, 9);
  EXPECT_EQ(Shown(s.accessory.kindName, terminalcatalogue::kCatalogNameSize), "Véglap");
  EXPECT_EQ(Shown(s.accessory.codeName, terminalcatalogue::kCatalogNameSize), "1059100000");
  EXPECT_EQ(terminalcatalogue::AccessoryTreeLists().itemCount, 1);
  // Without a terminal manufacturer number only the elements and the default names.
  s.manufacturerNumber = 0;
  terminalcatalogue::AccessorySelectionLoad(7, 0, 0);
  EXPECT_EQ(s.accessory.type, 0);
  EXPECT_EQ(Shown(s.accessory.kindName, terminalcatalogue::kCatalogNameSize), "Nincs elnevezve...");
  terminalcatalogue::AccessorySelectionReset();
  EXPECT_EQ(s.accessory.changed, 255);
  EXPECT_EQ(s.accessory.kind, -1);

  // Both selections go to their state files, the lists are freed.
  s.terminal.changed = s.accessory.changed = 1;
  terminalcatalogue::CatalogSelectionSave(1, "C:\\Data\\");
  EXPECT_EQ(terminalcatalogue::TerminalTreeLists().groupCount, 0);
  for (const char* name : {"Sorkapoc.Sta", "Terminal.Sta"}) {
    ASSERT_TRUE(std::filesystem::exists(Linux(name))) << name;
    EXPECT_EQ(std::filesystem::file_size(Linux(name)), sizeof(terminalcatalogue::CatalogSelectionRecord)) << name;
  }
}

TEST_F(CatalogueBrowserTest, FunctionListTitlesAreReadOnlyForAMakersCatalogueUpToTheFirstUnnamed) {
  terminalcatalogue::CatalogueBrowserState& s = terminalcatalogue::CatalogueBrowser();
  terminalcatalogue::FunctionListNamesRead();
  ASSERT_EQ(s.names.count, 2);
  EXPECT_EQ(Shown(s.names.entries[0].title, 16), "Hidak");
  EXPECT_EQ(s.names.entries[0].element, 3);
  EXPECT_EQ(Shown(s.names.entries[1].title, 16), "Véglapok");
  EXPECT_EQ(s.names.entries[1].element, 4);
  const struct {
    int32_t maker, number, unit;
  } none[] = {{0, 3, kUnit}, {-1, 3, kUnit}, {1, 0, kUnit}, {1, 3, -1}};
  for (const auto& c : none) {
    s.makerIndex = c.maker;
    s.manufacturerNumber = c.number;
    terminalcatalogue::CatalogueSource().unit = c.unit;
    terminalcatalogue::FunctionListNamesRead();
    EXPECT_EQ(s.names.count, 0) << c.maker << " " << c.number << " " << c.unit;
  }
  terminalcatalogue::CatalogueSource().unit = kUnit;
}

TEST_F(CatalogueBrowserTest, TheStripFilterTakesTheTypesRailAndTheItemsTextsAndTheSwitchesAreKeptInTheSettings) {
  terminalcatalogue::CatalogueBrowserState& s = terminalcatalogue::CatalogueBrowser();
  terminalcatalogue::TerminalSelectionLoad(1, 3, 5);
  terminalcatalogue::CatalogStripFilterSet(0, 1, 4);
  EXPECT_EQ(s.stripMode, 1);
  EXPECT_EQ(s.strip.terminalType, 3);
  EXPECT_EQ(s.strip.railKind, 2) << "the type's own rail";
  EXPECT_EQ(s.strip.needed, 4);
  EXPECT_EQ(Shown(s.strip.colour, 24), "szürke");
  EXPECT_EQ(Shown(s.strip.material, 24), "PA");
  terminalcatalogue::CatalogStripFilterSet(1, 0, 2);
  EXPECT_EQ(s.strip.railKind, 1);
  EXPECT_EQ(s.strip.colour[0], 0);
  EXPECT_EQ(s.strip.material[0], 0);
  s.stripMode = 0;

  const std::string ini = Linux("Terminal.ini");
  std::ofstream(ini) << "[State]\r\nAllTypes=0\r\nColorIs=7\r\n";
  SettingsFileSet("C:\\Data\\Terminal.ini");
  terminalcatalogue::CatalogFilterFlagsRead();
  EXPECT_EQ(s.flags.allTypes, 0);
  EXPECT_EQ(s.flags.colorIs, 1) << "clamped to 0..1";
  EXPECT_EQ(s.flags.materialIs, 1) << "the default";
  EXPECT_EQ(s.flags.onlyThisTerminal, 1);
  s.flags.materialIs = 0;
  terminalcatalogue::CatalogFilterFlagsWrite();
  char value[8] = {};
  GetPrivateProfileStringA("State", "MaterialIs", "", value, sizeof value, "C:\\Data\\Terminal.ini");
  EXPECT_STREQ(value, "0");
  SettingsDefaultFile();
  s.flags = terminalcatalogue::CatalogFilterFlags{};
}

struct BrowserSeen {
  int tabs = -1, groups = -1, accessoryItems = -1;
  std::string web, help;
};

std::string ShellLogLine(const char* starting) {
  char line[512] = {};
  for (int i = 0; i < ShellLogCount(); ++i)
    if (ShellLogGet(i, line, sizeof line) > 0 && std::strncmp(line, starting, std::strlen(starting)) == 0) return line;
  return {};
}

// The browser opened on the terminal page in the selection mode: its tabs and the
// terminal page's groups; the accessory tab chosen shows the accessory page, whose web
// link opens the maker's page for the chosen item and whose help is the accessory page's
// topic; OK closes it with 1. In the strip callers' mode the accessory page is in strip
// mode, where OK stays disabled.
TEST_F(CatalogueBrowserTest, TheBrowserShowsItsPagesOpensTheMakersWebPageAndEndsWithOk) {
  HINSTANCE resources = ResourcesBind();
  ASSERT_NE(resources, nullptr);
  terminalcatalogue::CatalogueBrowserState& s = terminalcatalogue::CatalogueBrowser();
  static char helpFile[260] = "C:\\TarvoWin32\\Help\\Duvezido.chm";
  terminalcatalogue::StripEditorHelpFileBind(helpFile);
  terminalcatalogue::TerminalSelectionLoad(1, 3, 5);
  terminalcatalogue::AccessorySelectionLoad(7, 8, 9);
  ShellLogClear();
  BrowserSeen seen;
  AutomationAnswerDialog(
      "WeidmullerDataBox",
      [](HWND dialog, const char*, void* context) {
        auto& v = *static_cast<BrowserSeen*>(context);
        HWND tabs = GetDlgItem(dialog, 1651);
        v.tabs = TabCtrl_GetItemCount(tabs);
        v.groups = static_cast<int>(SendMessageA(AutomationControl(dialog, 1402), LVM_GETITEMCOUNT, 0, 0));
        // The maker's catalogue: the source switch would find its index.
        terminalcatalogue::CatalogueBrowser().makerIndex = 1;
        TabCtrl_SetCurSel(tabs, 1);
        NMHDR change{tabs, 1651, static_cast<UINT>(TCN_SELCHANGE)};
        SendMessageA(dialog, WM_NOTIFY, 1651, reinterpret_cast<LPARAM>(&change));
        v.accessoryItems = static_cast<int>(SendMessageA(AutomationControl(dialog, 1421), LVM_GETITEMCOUNT, 0, 0));
        EnableWindow(AutomationControl(dialog, 32102), TRUE);
        AutomationClick(dialog, 32102);
        AutomationClick(dialog, 2082);
        v.web = ShellLogLine("open ");
        v.help = ShellLogLine("help ");
        AutomationClick(dialog, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      &seen);
  EXPECT_EQ(terminalcatalogue::TerminalCatalogOpen(nullptr, 1, 0), 1);
  EXPECT_EQ(seen.tabs, 2) << "the project's own catalogue: terminals and accessories, no function lists";
  EXPECT_EQ(seen.groups, 2);
  EXPECT_EQ(seen.accessoryItems, 1);
  EXPECT_EQ(seen.web, "open http://catalog.weidmueller.com/catalog/Start.do?localeId=hu&ObjectID=1059100000");
  EXPECT_EQ(seen.help, "help C:\\TarvoWin32\\Help\\Duvezido.chm 15 101");
  EXPECT_EQ(s.currentPage, 1);
  EXPECT_EQ(terminalcatalogue::TerminalCatalogOpen(nullptr, 0, -1), 0) << "the page shown last, in strip mode";
  EXPECT_EQ(s.currentPage, 1);
  EXPECT_EQ(s.stripMode, 1);
  s.stripMode = 0;
  terminalcatalogue::StripEditorHelpFileBind(nullptr);
  AutomationReset();
  ResourcesFree(resources);
}

// A double click on a row of the terminal page: any list's row takes OK, unless the
// browser only browses, or strip mode is on and OK is not allowed at that moment.
TEST_F(CatalogueBrowserTest, ADoubleClickOnATerminalPageRowTakesOkWhereTheModeAllowsIt) {
  HINSTANCE resources = ResourcesBind();
  ASSERT_NE(resources, nullptr);
  terminalcatalogue::CatalogueBrowserState& s = terminalcatalogue::CatalogueBrowser();
  terminalcatalogue::TerminalSelectionLoad(1, 3, 5);
  struct Case {
    int32_t mode, startPage, stripMode, okAllowedAtClick, list, result;
  };
  static const Case cases[] = {
      {1, 0, 0, 0, 1402, 1},   // a group row
      {1, 0, 0, 0, 1408, 1},   // a type row
      {-1, 0, 0, 1, 1421, 0},  // browse only
      {0, -1, 1, 0, 1421, 0},  // strip mode, OK not allowed: a beep
      {0, -1, 1, 1, 1421, 1},  // allowed by then (the flag is read at the click)
  };
  for (const Case& c : cases) {
    s.currentPage = 0;
    s.stripMode = c.stripMode;
    s.okAllowed = 0;
    AutomationAnswerDialog(
        "WeidmullerDataBox",
        [](HWND dialog, const char*, void* context) {
          const Case& c = *static_cast<const Case*>(context);
          terminalcatalogue::CatalogueBrowser().okAllowed = c.okAllowedAtClick;
          HWND list = AutomationControl(dialog, c.list);
          NMITEMACTIVATE activate{};
          activate.hdr = {list, static_cast<UINT_PTR>(c.list), static_cast<UINT>(NM_DBLCLK)};
          activate.iItem = 0;
          SendMessageA(GetParent(list), WM_NOTIFY, static_cast<WPARAM>(c.list), reinterpret_cast<LPARAM>(&activate));
          return AUTOMATION_DIALOG_DONE;
        },
        const_cast<Case*>(&c));
    EXPECT_EQ(terminalcatalogue::TerminalCatalogOpen(nullptr, c.mode, c.startPage), c.result)
        << "mode " << c.mode << " strip " << c.stripMode << " list " << c.list;
  }
  s.stripMode = s.okAllowed = 0;
  AutomationReset();
  ResourcesFree(resources);
}

// The pages' shared pieces: the link button's font is underlined; the property rows and
// the "every group" text start from their dotted defaults, which the strip editor's
// texts replace.
TEST_F(CatalogueBrowserTest, TheLinkFontIsUnderlinedAndThePageTextsComeFromTheStripEditorsStrings) {
  HINSTANCE resources = ResourcesBind();
  ASSERT_NE(resources, nullptr);
  terminalcatalogue::TerminalSelectionLoad(1, 3, 5);
  terminalcatalogue::CatalogueBrowser().requestedPage = 0;
  HWND tabs = CreateWindowExA(0, WC_TABCONTROLA, "", WS_POPUP, 0, 0, 900, 500, nullptr, nullptr, nullptr, nullptr);
  for (int32_t page : {0, 1}) {
    HWND shown = terminalcatalogue::CatalogPageCreate(tabs, page);
    ASSERT_NE(shown, nullptr);
    HFONT font = reinterpret_cast<HFONT>(SendDlgItemMessageA(shown, 32102, WM_GETFONT, 0, 0));
    LOGFONTA face{};
    ASSERT_GT(GetObjectA(font, sizeof face, &face), 0) << page;
    EXPECT_EQ(face.lfUnderline, 1) << page;
    EXPECT_EQ(face.lfHeight, 10) << page;
    DestroyWindow(shown);
  }
  DestroyWindow(tabs);

  const terminalcatalogue::FunctionRowTextSet kept = terminalcatalogue::FunctionRowTexts();
  const std::string every = terminalcatalogue::CatalogueBrowser().everyText;
  EXPECT_EQ(Shown(kept.breakable, sizeof kept.breakable), " -Bontható...........");
  EXPECT_EQ(Shown(kept.shortable, sizeof kept.shortable), " -Rövidzárható...........");
  EXPECT_EQ(Shown(kept.lamellable, sizeof kept.lamellable), " -Lamellázható...........");
  EXPECT_EQ(Shown(kept.railable, sizeof kept.railable), " -Sínezhető...........");
  EXPECT_EQ(every, " <Mindegyik>.........");
  terminalcatalogue::StripListTextsLoad();
  EXPECT_EQ(Shown(terminalcatalogue::FunctionRowTexts().breakable, 22), " -Bontható");
  EXPECT_EQ(Shown(terminalcatalogue::FunctionRowTexts().railable, 23), " -Sínezhető");
  EXPECT_STREQ(terminalcatalogue::CatalogueBrowser().everyText, " <Mindegyik>");
  terminalcatalogue::FunctionRowTexts() = kept;
  std::snprintf(terminalcatalogue::CatalogueBrowser().everyText, sizeof terminalcatalogue::CatalogueBrowser().everyText, "%s", every.c_str());
  ResourcesFree(resources);
}

// The hover window over an accessory type of a maker whose long database name makes the
// title wider than the panel: the window is made wide enough for its title.
TEST_F(CatalogueBrowserTest, TheHoverWindowIsWideEnoughForItsTitle) {
  HINSTANCE resources = ResourcesBind();
  ASSERT_NE(resources, nullptr);
  host_.MouseModeBits = 0x40;
  host_.ToolWindowDelay = 10;
  terminalcatalogue::CatalogueBrowserState& s = terminalcatalogue::CatalogueBrowser();
  std::strcpy(s.makerDatabase, "Hosszu_gyarto_adatbazis");
  terminalcatalogue::TerminalMakerIndexFind();
  ASSERT_EQ(s.makerIndex, -1) << "titles show the database name itself";
  s.mode = 1;
  terminalcatalogue::AccessorySelectionLoad(7, 8, 9);
  HWND tabs = CreateWindowExA(0, WC_TABCONTROLA, "", WS_POPUP, 0, 0, 900, 500, nullptr, nullptr, nullptr, nullptr);
  HWND page = terminalcatalogue::CatalogPageCreate(tabs, 1);
  ASSERT_NE(page, nullptr);
  HWND types = GetDlgItem(page, 1408);
  RECT row{};
  ASSERT_TRUE(ListView_GetItemRect(types, 0, &row, LVIR_BOUNDS));
  POINT at{row.left + 5, (row.top + row.bottom) / 2};
  ClientToScreen(types, &at);
  SetCursorPos(at.x, at.y);
  SendMessageA(page, WM_SETCURSOR, reinterpret_cast<WPARAM>(types), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  SendMessageA(page, WM_TIMER, 64400, 0);
  static HWND hover;
  hover = nullptr;
  EnumWindows(
      [](HWND w, LPARAM) -> BOOL {
        char text[128] = {};
        if (GetWindowTextA(w, text, sizeof text) > 0 && std::strstr(text, "' tartozék típus:"_cp.c_str())) hover = w;
        return TRUE;
      },
      0);
  ASSERT_NE(hover, nullptr);
  char title[128] = {};
  GetWindowTextA(hover, title, sizeof title);
  EXPECT_EQ(Shown(title, sizeof title), "'Hosszu_gyarto_adatbazis' tartozék típus:");
  HDC dc = GetDC(hover);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(hover, WM_GETFONT, 0, 0)));
  RECT text{};
  DrawTextA(dc, title, -1, &text, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(hover, dc);
  RECT window{};
  GetWindowRect(hover, &window);
  EXPECT_GE(window.right - window.left, text.right - text.left + 2 * GetSystemMetrics(SM_CYCAPTION));
  RECT client{}, button{};
  GetClientRect(hover, &client);
  GetWindowRect(GetDlgItem(hover, IDCANCEL), &button);
  EXPECT_LE(button.right, window.right) << "the close button stays inside";
  DestroyWindow(page);
  EXPECT_FALSE(IsWindow(hover)) << "the page closes it";
  DestroyWindow(tabs);
  host_.MouseModeBits = 0;
  s.mode = 0;
  s.stripMode = 0;
  std::memset(s.makerDatabase, 0, sizeof s.makerDatabase);
  ResourcesFree(resources);
}

// A function list stored as level-0 element `element` of the catalogue.
template <class Entry>
void FunctionListStore(int element, int16_t kind, const std::vector<Entry>& entries) {
  terminalcatalogue::FunctionListHead head{kind, static_cast<int16_t>(entries.size()), {}};
  std::memcpy(head.version, terminalcatalogue::kFunctionListVersion, sizeof terminalcatalogue::kFunctionListVersion);
  std::vector<uint8_t> bytes(sizeof head + entries.size() * sizeof(Entry));
  std::memcpy(bytes.data(), &head, sizeof head);
  if (!entries.empty()) std::memcpy(bytes.data() + sizeof head, entries.data(), entries.size() * sizeof(Entry));
  ASSERT_EQ(DataBaseSetSegmens(kUnit, 0, element, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(kUnit, 0, element, 1, bytes.data(), static_cast<int>(bytes.size())), 0);
}

terminalcatalogue::ItemRefGroup Ref(int16_t group, int16_t type, int16_t item, const char* itemName) {
  terminalcatalogue::ItemRefGroup r{};
  r.group = group;
  r.type = type;
  r.item = item;
  std::snprintf(r.groupName, sizeof r.groupName, "Csoport %i", group);
  std::snprintf(r.typeName, sizeof r.typeName, "Tipus %i", type);
  std::snprintf(r.itemName, sizeof r.itemName, "%s", itemName);
  return r;
}

int Rows(HWND page, int id) { return static_cast<int>(SendMessageA(GetDlgItem(page, id), LVM_GETITEMCOUNT, 0, 0)); }

// The function pages in strip mode for terminal type 3 of "szürke" "PA": an item list
// keeps the entries of that terminal (of its colour while ColorIs is on) and the slot
// takes the current one; a set list keeps the sets whose capacity covers the strip.
TEST_F(CatalogueBrowserTest, FunctionPagesListWhatFitsTheStripsTerminalAndFillTheirSlot) {
  std::vector<terminalcatalogue::FunctionItemEntry> items(3);
  items[0].item = Ref(1, 10, 12, "1527540000");
  items[1].item = Ref(1, 10, 13, "1527550000");
  items[2].item = Ref(2, 11, 14, "1527560000");
  items[0].terminalType = items[1].terminalType = 3;
  items[2].terminalType = 4;
  std::strcpy(items[0].colour, "szürke"_cp);
  std::strcpy(items[1].colour, "kék"_cp);
  std::strcpy(items[2].colour, "szürke"_cp);
  for (terminalcatalogue::FunctionItemEntry& e : items) std::strcpy(e.material, "PA");
  FunctionListStore(3, 2, items);
  std::vector<terminalcatalogue::FunctionSetEntry> sets(2);
  for (int i = 0; i < 2; ++i) {
    for (int r = 0; r < 3; ++r) sets[i].items[r] = Ref(5, 30, static_cast<int16_t>(40 + 3 * i + r), "set");
    sets[i].terminalType = 3;
    sets[i].capacity = static_cast<int16_t>(3 + i);
  }
  FunctionListStore(4, 1, sets);

  terminalcatalogue::CatalogueBrowserState& s = terminalcatalogue::CatalogueBrowser();
  terminalcatalogue::TerminalSelectionLoad(1, 3, 5);
  terminalcatalogue::CatalogStripFilterSet(0, 1, 4);
  s.requestedPage = 2;
  s.flags = terminalcatalogue::CatalogFilterFlags{};
  s.flags.allTypes = 0;
  s.slots[0] = terminalcatalogue::FunctionSlot{{}, {}, {}, -1};
  HINSTANCE resources = ResourcesBind();
  ASSERT_NE(resources, nullptr);
  HWND tabs = CreateWindowExA(0, WC_TABCONTROLA, "", WS_POPUP, 0, 0, 900, 500, nullptr, nullptr, nullptr, nullptr);

  HWND page = terminalcatalogue::CatalogPageCreate(tabs, 2);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(s.functionKind, 2);
  EXPECT_EQ(Rows(page, 1402), 1) << "the other terminal's group is left out";
  EXPECT_EQ(Rows(page, 1421), 1) << "of the strip's colour";
  const terminalcatalogue::FunctionSlot& slot = s.slots[0];
  EXPECT_EQ(slot.groups[0], 1);
  EXPECT_EQ(slot.types[0], 10);
  EXPECT_EQ(slot.items[0], 12);
  EXPECT_EQ(slot.entry, 0);
  EXPECT_EQ(s.okAllowed, 1) << "the page the caller asked for";
  SendMessageA(page, WM_COMMAND, 1828, 0);
  EXPECT_EQ(s.flags.colorIs, 0);
  EXPECT_EQ(Rows(page, 1421), 2);
  SendMessageA(page, WM_COMMAND, 2061, 0);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1402))) << "every group and type";
  char shown[64] = {};
  GetDlgItemTextA(page, 10401, shown, sizeof shown);
  EXPECT_STREQ(shown, " <Mindegyik>.........");
  DestroyWindow(page);

  s.flags = terminalcatalogue::CatalogFilterFlags{};
  s.flags.allTypes = 0;
  page = terminalcatalogue::CatalogPageCreate(tabs, 3);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(s.functionKind, 1);
  EXPECT_EQ(Rows(page, 1421), 1) << "the set of capacity 3 cannot cover 4 terminals";
  EXPECT_EQ(s.slots[1].items[2], 45);
  EXPECT_EQ(s.okAllowed, 0) << "another page than the caller's";
  DestroyWindow(page);
  terminalcatalogue::FunctionListRelease();

  // A list that cannot be read gives the empty page.
  const int16_t unknown[5] = {9, 0, 0, 0, 0};
  ASSERT_EQ(DataBaseSetSegmens(kUnit, 0, 5, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(kUnit, 0, 5, 1, unknown, sizeof unknown), 0);
  page = terminalcatalogue::CatalogPageCreate(tabs, 4);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Rows(page, 1421), 0);
  DestroyWindow(page);
  DestroyWindow(tabs);
  s.stripMode = 0;
  s.flags = terminalcatalogue::CatalogFilterFlags{};
  ResourcesFree(resources);
}

}  // namespace
