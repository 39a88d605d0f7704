// The page tool: the tabs' widths and scrolling, the hit test, the tip's text; and the
// strip in the running shell: placed under the drawing area, a click on a tab sends the
// page to the drawing window, locked or prohibited clicks beep, the current tab drawn
// on white.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "pagetool/page_tool_layout.h"
#include "pagetool/page_tool_tip_text.h"
#include "records/title_pool.h"
#include "segbase.h"
#include "volmark_fixture.h"

#define VM(name) Export<decltype(&name)>(#name)

using namespace modulekit;

namespace {

using volmark::PageStrip;

// Every label 20 pixels wide.
int32_t Twenty(int32_t, void*) { return 20; }

PageStrip Strip(int32_t count, int32_t width) {
  PageStrip s;
  s.count = count;
  s.width = width;
  volmark::PageStripLayout(s, Twenty, nullptr);
  return s;
}

TEST(PageStripTest, MarginsFollowTheCountAndTabsLieSideBySide) {
  struct Case {
    int32_t count, margin;
  } cases[] = {{-1, 18}, {0, 18}, {24, 18}, {25, 16}, {30, 16}, {49, 16}, {50, 12}, {200, 12}};
  for (const Case& c : cases) {
    PageStrip s = Strip(c.count, 400);
    EXPECT_EQ(s.margin, c.margin) << c.count;
    if (c.count > 1) {
      EXPECT_EQ(s.widths[0], 20 + c.margin);
      EXPECT_EQ(s.positions[1], s.widths[0]);
    }
  }
  EXPECT_EQ(Strip(5000, 400).tabs, volmark::kPageToolTabs) << "the tabs stay inside their tables";
}

TEST(PageStripTest, TheCurrentPageIsScrolledIntoSightAndTheButtonsFollow) {
  PageStrip s = Strip(200, 432);  // visible width 400, tabs 32 wide
  volmark::PageStripScrollTo(s, 1);
  EXPECT_EQ(s.scroll, 0);
  EXPECT_EQ(s.first, 0);
  EXPECT_FALSE(volmark::PageStripBackEnabled(s));
  EXPECT_TRUE(volmark::PageStripForwardEnabled(s));
  EXPECT_LE(s.positions[s.last], s.RightEnd(0) + 400);

  volmark::PageStripScrollTo(s, 200);
  EXPECT_EQ(s.RightEnd(199) + s.scroll, s.Visible()) << "the last tab ends at the right";
  EXPECT_EQ(s.last, 199);
  EXPECT_TRUE(volmark::PageStripBackEnabled(s));
  EXPECT_FALSE(volmark::PageStripForwardEnabled(s));

  volmark::PageStripScrollTo(s, 100);
  EXPECT_EQ(s.positions[99] + s.widths[99] / 2 + s.scroll, s.Visible() / 2) << "centred";
  EXPECT_LE(s.first, 99);
  EXPECT_GE(s.last, 99);

  // A current page one past the count is the last.
  volmark::PageStripScrollTo(s, 300);
  EXPECT_EQ(s.current, 200);

  // Few pages never scroll.
  PageStrip few = Strip(5, 432);
  volmark::PageStripScrollTo(few, 5);
  EXPECT_EQ(few.scroll, 0);
  EXPECT_EQ(few.last, 4);
}

TEST(PageStripTest, ScrollButtonsMoveByATabOrAWidthAndRefuseAtTheEnds) {
  PageStrip s = Strip(200, 432);
  volmark::PageStripScrollTo(s, 1);
  EXPECT_FALSE(volmark::PageStripScroll(s, volmark::kTabBack));
  EXPECT_FALSE(volmark::PageStripScroll(s, volmark::kPageDown));
  ASSERT_TRUE(volmark::PageStripScroll(s, volmark::kTabForward));
  EXPECT_EQ(s.first, 1);
  EXPECT_EQ(s.scroll, -32);
  ASSERT_TRUE(volmark::PageStripScroll(s, volmark::kTabBack));
  EXPECT_EQ(s.first, 0);
  EXPECT_EQ(s.scroll, 0);
  ASSERT_TRUE(volmark::PageStripScroll(s, volmark::kPageUp));
  EXPECT_EQ(s.first, 12) << "a visible width of 400 holds 12 tabs of 32";
  EXPECT_EQ(s.scroll, -384);
  ASSERT_TRUE(volmark::PageStripScroll(s, volmark::kPageDown));
  EXPECT_EQ(s.first, 0);
  EXPECT_EQ(s.scroll, 0);
  // Forward to the end: the last tab is aligned with the right edge and no more moves.
  while (volmark::PageStripScroll(s, volmark::kPageUp)) {
  }
  EXPECT_EQ(s.RightEnd(199) + s.scroll, s.Visible());
  EXPECT_FALSE(volmark::PageStripScroll(s, volmark::kTabForward));
}

TEST(PageStripTest, TheHitTestNamesThePageUnderTheCursor) {
  PageStrip s = Strip(3, 432);
  volmark::PageStripScrollTo(s, 1);
  const int32_t left = volmark::kStripLeft + 16;
  EXPECT_EQ(volmark::PageStripHitTest(s, left + 1, 5), 1);
  EXPECT_EQ(volmark::PageStripHitTest(s, left + 40, 5), 2);
  EXPECT_EQ(volmark::PageStripHitTest(s, left + 200, 5), 0) << "right of the last tab";
  EXPECT_EQ(volmark::PageStripHitTest(s, 10, 5), 0) << "on the buttons";
  EXPECT_EQ(volmark::PageStripHitTest(s, left + 1, 20), 0) << "below the strip";
  PageStrip none = Strip(0, 432);
  EXPECT_EQ(volmark::PageStripHitTest(none, left + 1, 5), -1);
}

const char* Texts(int32_t id) {
  static std::deque<std::string> keep;
  keep.push_back(std::string(1, 'T').append(std::to_string(id)));
  return keep.back().c_str();
}

std::string Tip(const volmark::PageTipInput& in) {
  char out[volmark::kPageTipSize];
  volmark::PageTipCompose(in, Texts, out);
  return out;
}

TEST(PageTipTest, TheTextTellsTitleDifferenceMarksMarkersAndProhibition) {
  volmark::PageTipInput button;
  button.item = volmark::kPageTipButton;
  EXPECT_EQ(Tip(button), "T259\nT260\n(T261)\n - T262\n - T263");
  volmark::PageTipInput none;
  none.item = -1;
  none.count = -1;
  EXPECT_EQ(Tip(none), "T264\n - T265\n - T266\n - T267\n\nT268\n - T269\n - T270");
  none.count = 0;
  EXPECT_EQ(Tip(none), "T271");

  const std::string pool = std::string("Első rész /Második rész\nKövetkező"_cp.c_str());
  volmark::PageTipInput page;
  page.item = 2;
  page.count = 5;
  page.title = pool.c_str();
  page.titleRoom = static_cast<int32_t>(pool.size());
  EXPECT_EQ(Tip(page), std::string("Első rész \nMásodik rész"_cp.c_str()));
  page.changed = page.logElement = page.prohibited = true;
  page.markerDisplay = true;
  page.markerWord = 0x1 | 0x4;
  EXPECT_EQ(Tip(page), std::string("Első rész \nMásodik rész"_cp.c_str()) +
                           "\n - T273\n - T1576\n\n - T1608 'T1609' [T1611, T1612] T1613\n\n - T274");
  page.markerWord = 0x8;
  page.changed = page.logElement = page.prohibited = false;
  page.title = nullptr;
  EXPECT_EQ(Tip(page), "\n - T272\n\n - T1608 'T1610' [T1612] T1613");
}

TEST(PageTipTest, ALongMarkerListIsCutAndTheBufferNeverOverflows) {
  volmark::PageTipInput page;
  page.item = 1;
  page.count = 1;
  page.markerDisplay = true;
  page.markerWord = 0x10;
  page.prohibited = true;
  page.nextMarkerName = [](char* name, int32_t size, void*) {
    std::snprintf(name, static_cast<size_t>(size), "%s", "Jelölő hosszú neve"_cp.c_str());
    return int32_t{1};  // never ends
  };
  const std::string tip = Tip(page);
  EXPECT_LT(tip.size(), 512u);
  ASSERT_GE(tip.size(), 7u);
  EXPECT_EQ(tip.substr(tip.size() - 7), "\n - ...");
  EXPECT_EQ(tip.find("T274"), std::string::npos) << "nothing more after the cut";

  const std::string title(2000, 'a');
  page.title = title.c_str();
  page.titleRoom = 2000;
  page.nextMarkerName = nullptr;
  page.markerWord = 0;
  EXPECT_EQ(Tip(page).size(), 511u);
}

// A page's title is found in the pool by the index as far as it reaches, and by stepping
// on through the pool's lines from its last entry, by the title load's own rule, beyond.
TEST(PageTipTest, TitlesAreFoundBeyondTheIndexAsTheLoadStepsThroughThem) {
  const std::string pool = "A\nBB\n\n" + std::string(300, 'x') + "\nE\n";
  const int32_t length = static_cast<int32_t>(pool.size());
  const int32_t starts[2] = {0, 2};
  struct Case {
    int32_t page, start;
  } cases[] = {
      {1, 0}, {2, 2}, {3, 5},       // indexed, then the empty title after them
      {4, 6},                        // a long title
      {5, 6 + 255},                  // the load's step stops 255 characters into it
      {6, 6 + 300 + 1},              // and the rest of it up to its line feed is one more step
      {7, 6 + 300 + 3},              // past the end: none
      {0, -1},
  };
  for (const Case& c : cases) {
    const int32_t start = volmark::PageTitleStartOf(pool.data(), length, starts, 2, c.page);
    EXPECT_EQ(start < length ? start : -1, c.start < length ? c.start : -1) << c.page;
  }
  const int32_t none[2] = {0, -1};
  EXPECT_EQ(volmark::PageTitleStartOf(pool.data(), length, none, 2, 5), -1) << "no index, no walk";
  EXPECT_EQ(volmark::PageTitleStartOf(pool.data(), 0, starts, 2, 1), -1) << "an empty pool";
}

// The drawing window's page commands, caught before the base sees them.
std::vector<std::pair<WPARAM, LPARAM>> g_commands;
WNDPROC g_base = nullptr;
LRESULT CALLBACK Catch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && (LOWORD(wParam) == 8801 || LOWORD(wParam) == 8802 || LOWORD(wParam) == 8804)) {
    g_commands.emplace_back(wParam, lParam);
    return 0;
  }
  return CallWindowProcA(g_base, window, message, wParam, lParam);
}

class PageToolTest : public VolmarkTest {
 protected:
  // The strip among all the windows under the main window.
  HWND Strip() {
    HWND found = nullptr;
    EnumChildWindows(
        window_,
        [](HWND child, LPARAM out) -> BOOL {
          char name[32] = {};
          GetClassNameA(child, name, sizeof name);
          if (std::string(name) != "TarvoPageTool") return TRUE;
          *reinterpret_cast<HWND*>(out) = child;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
  }
  void Click(HWND strip, int x) { SendMessageA(strip, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 5)); }
};

TEST_F(PageToolTest, TheStripSendsTheClickedPageAndRefusesWhatItMustNot) {
  Start();
  ASSERT_NE(host_->PageToolHook, nullptr);
  ASSERT_TRUE(host_->SystemOptionBits & 0x4) << "[PageTool] Is defaults to shown";
  RECT area{0, 0, 600, 400};
  host_->PageToolHook(2, &area);
  HWND strip = Strip();
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(GetWindowLongA(strip, GWL_STYLE) & WS_VISIBLE);
  RECT r{};
  GetWindowRect(strip, &r);
  EXPECT_EQ(r.bottom - r.top, 17);
  EXPECT_EQ(r.right - r.left, 600);
  g_base = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(GetParent(strip), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Catch)));
  const int first = 51 + 16 + 7;

  // No plan kind: a click asks for the project's pages.
  g_commands.clear();
  Click(strip, first);
  ASSERT_EQ(g_commands.size(), 1u);
  EXPECT_EQ(LOWORD(g_commands[0].first), 8802);

  auto set = VM(ApplPageToolSet);
  set(10, 11, 0);  // the current page one past the count: 11 tabs
  g_commands.clear();
  Click(strip, first);
  Click(strip, 580);  // right of the tabs
  ASSERT_EQ(g_commands.size(), 2u);
  EXPECT_EQ(LOWORD(g_commands[0].first), 8801);
  EXPECT_EQ(g_commands[0].second, 1);
  EXPECT_EQ(g_commands[1].second, 0);

  // The current tab is white, the others take the scroll bar's colour.
  set(2, 1, 0);
  HDC dc = GetDC(strip);
  EXPECT_EQ(GetPixel(dc, first, 14) & 0xFFFFFF, RGB(255, 255, 255));
  set(2, 2, 0);
  EXPECT_EQ(GetPixel(dc, first, 14) & 0xFFFFFF, GetSysColor(COLOR_SCROLLBAR) & 0xFFFFFF);
  ReleaseDC(strip, dc);

  // Many pages: at the first no scrolling back, at the last no scrolling forward.
  set(200, 1, 0);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(strip, 256)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(strip, 259)));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(strip, 257)));
  set(200, 200, 0);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(strip, 259)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(strip, 258)));
  set(2, 2, 0);

  // Prohibited page operations and a locked strip only beep.
  g_commands.clear();
  AutomationLogClear();
  host_->CommandMenuBits = 0x100;
  Click(strip, first);
  host_->CommandMenuBits = 0;
  host_->SystemOptionBits |= 0x10;
  Click(strip, first);
  SendMessageA(strip, WM_COMMAND, 258, 0);
  set(7, 3, 0);  // changes nothing while locked
  host_->SystemOptionBits &= ~0x10;
  EXPECT_TRUE(g_commands.empty());
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
  Click(strip, first);
  ASSERT_EQ(g_commands.size(), 1u);
  EXPECT_EQ(g_commands[0].second, 1) << "still two pages";

  // The project pages button: disabled while prohibited, the command of a running module.
  auto prohibit = VM(SetProjectPagesProhibid);
  HWND button = GetDlgItem(strip, 8802);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(prohibit(1), 0);
  EXPECT_FALSE(IsWindowEnabled(button));
  g_commands.clear();
  SendMessageA(strip, WM_COMMAND, 8802, 0);
  EXPECT_TRUE(g_commands.empty());
  EXPECT_EQ(prohibit(0), 1);
  EXPECT_TRUE(IsWindowEnabled(button));
  SendMessageA(strip, WM_COMMAND, 8802, 0);
  ASSERT_EQ(g_commands.size(), 1u);
  EXPECT_EQ(LOWORD(g_commands[0].first), 8802);

  SetWindowLongPtrA(GetParent(strip), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_base));
  Stop();
  EXPECT_EQ(host_->PageToolHook, nullptr);
  EXPECT_EQ(Strip(), nullptr) << "the save destroys the strip";
}

TEST_F(PageToolTest, RestingOnATabOrTheButtonShowsTheTipAfterTheDelay) {
  Start();
  RECT area{0, 0, 600, 400};
  host_->PageToolHook(2, &area);
  HWND strip = Strip();
  ASSERT_NE(strip, nullptr);
  Ell* e = ell();
  const std::string titles = "Első rész /Második rész\n"_cp.c_str();
  std::memcpy(e->PageTitleText, titles.data(), titles.size());
  e->PageTitleLength = static_cast<int32_t>(titles.size());
  e->PageTitleStart[0] = 0;
  VM(ApplPageToolSet)(3, 1, 0);
  auto rest = [&](HWND under, int x) {
    POINT at{x, 5};
    ClientToScreen(strip, &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(strip, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    SendMessageA(strip, WM_TIMER, 32300, 0);
    return FindWindowA("TarvoPageToolTipWnd", nullptr);
  };
  HWND tip = rest(strip, 51 + 16 + 7);
  ASSERT_NE(tip, nullptr);
  RECT r{};
  GetWindowRect(tip, &r);
  EXPECT_GT(r.bottom - r.top, 20) << "the title on two lines";
  // The callback's code 4 (a move over the drawing) hides it.
  host_->PageToolHook(4, nullptr);
  EXPECT_EQ(FindWindowA("TarvoPageToolTipWnd", nullptr), nullptr);
  // The project pages button has its own tip, but not while it is prohibited.
  EXPECT_NE(rest(GetDlgItem(strip, 8802), 5), nullptr);
  host_->PageToolHook(4, nullptr);
  VM(SetProjectPagesProhibid)(1);
  EXPECT_EQ(rest(GetDlgItem(strip, 8802), 5), nullptr);
  VM(SetProjectPagesProhibid)(0);
  // Tips switched off show nothing.
  VM(SetToolTipState)(0);
  EXPECT_EQ(rest(strip, 51 + 16 + 7), nullptr);
  VM(SetToolTipState)(1);
}

// The database lists module keeps up to 2,048 pages in a list group. On a workplace list
// of 600 pages, made here in its list unit with a title per page (page 599's empty), the
// page tool's tip shows the titles the module loaded: the first page's, and the last
// page's, beyond what the electrical record's title index holds; a title takes one line,
// where a page without one takes two.
class PageToolListTest : public PageToolTest {
 protected:
  void SetUp() override {
    PageToolTest::SetUp();
    InstallationCopied(TARVO_SOURCE_ROOT, TARVO_ROOT_PRODUCTS);
  }
  // Group 1 of the workplace's list unit with `pages` pages and their titles.
  void ListUnitMake(int16_t pages, const std::string& titles) {
    namespace fs = std::filesystem;
    fs::create_directories(drive_.Linux("TarvoWin32/Data/List"));
    ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    constexpr int kUnit = 14;
    const int16_t levels[5] = {1, 6, 0, 0, 0};
    ASSERT_GE(DataBaseUnitNewOpen(kUnit, "C:\\TarvoWin32\\Data\\List\\DataList.Dat", levels), 0);
    ASSERT_GE(DataBaseNameWrite(kUnit, 0, 1, "DataBaseLists for TarvoCAD VOLMARK V6.0"), 0);
    for (int group = 1; group <= 6; ++group) ASSERT_GE(DataBaseSetSegmens(kUnit, 1, group, 6), 0);
    const int16_t counts[5] = {pages};
    const int32_t length = static_cast<int32_t>(titles.size());
    EXPECT_EQ(DataBaseSegmensWrite(kUnit, 1, 1, 2, counts, sizeof counts), 0);
    EXPECT_EQ(DataBaseSegmensWrite(kUnit, 1, 1, 3, &length, sizeof length), 0);
    EXPECT_EQ(DataBaseSegmensWrite(kUnit, 1, 1, 4, titles.data(), length), 0);
    DataBaseUnitClose(kUnit);
    ASSERT_EQ(DataBaseStop(), 0);
    // The designer listed the workplace last time ("Segbase.Sta", source kind 0).
    const uint8_t source[14] = {255, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    fs::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    std::ofstream(drive_.Linux("TarvoWin32/Volmark/Segbase.Sta"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(source), sizeof source);
  }
  // The tip's window after the cursor rested on the strip at x; its height, 0 for none.
  int TipHeight(HWND strip, int x) {
    host_->PageToolHook(4, nullptr);
    POINT at{x, 5};
    ClientToScreen(strip, &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(strip, WM_SETCURSOR, reinterpret_cast<WPARAM>(strip), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    SendMessageA(strip, WM_TIMER, 32300, 0);
    HWND tip = FindWindowA("TarvoPageToolTipWnd", nullptr);
    RECT r{};
    if (!tip || !GetWindowRect(tip, &r)) return 0;
    return r.bottom - r.top;
  }
};

TEST_F(PageToolListTest, TheTipShowsTheTitleOfAListPageBeyondTheRecordsIndex) {
  constexpr int16_t kPages = 600;
  std::string titles;
  for (int page = 1; page <= kPages; ++page) titles += (page == 599 ? "" : "Lista " + std::to_string(page)) + "\n";
  ListUnitMake(kPages, titles);
  Start();
  SampleProjectOpened();
  SubSystemFukctionCall(32115);
  DeliverPostedCommands();
  ASSERT_EQ(host_->ApplFunctionId, 32115) << "the lists module did not start";
  RECT area{0, 0, 600, 400};
  host_->PageToolHook(2, &area);
  HWND strip = Strip();
  ASSERT_NE(strip, nullptr);
  const int first = TipHeight(strip, 51 + 16 + 4);  // page 1, shown first
  // Forward a visible width at a time until the last tab ends at the strip's right.
  for (int i = 0; i < kPages && IsWindowEnabled(GetDlgItem(strip, 257)); ++i) SendMessageA(strip, WM_COMMAND, 257, 0);
  ASSERT_FALSE(IsWindowEnabled(GetDlgItem(strip, 257)));
  const int visible = (600 - 35 - 51) - 32;
  const int lastTab = 51 + 16 + visible - 4;
  const int untitled = TipHeight(strip, lastTab - 30);  // page 599
  const int titled = TipHeight(strip, lastTab);          // page 600
  ASSERT_GT(untitled, 0);
  ASSERT_GT(titled, 0);
  EXPECT_LT(titled, untitled) << "page 600 shows its title";
  EXPECT_EQ(first, titled) << "as page 1 shows its own";
  host_->PageToolHook(4, nullptr);
  SubSystemFukctionCall(31999);
}

}  // namespace
