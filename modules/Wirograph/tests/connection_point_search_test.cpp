// The jump to a terminal of the shown page: it and its partner cell are marked, and
// with the same-point flag every other terminal of the page with its number, place and
// strip too (the second cell of a two-cell terminal only through its first); cells off
// the raster and pages beyond the field are refused. The junction points' end texts, the
// place the search is of, its tabs, and the chains with their members.
#include "terminals/connection_point_search.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../../modulelib/logical/tests/logical_page_fixture.h"
#include "circuitshell/junction_list.h"
#include "frame/list_ctrl.h"
#include "frame/module_globals.h"
#include "stores/cable_file.h"
#include "stores/field_database.h"
#include "plans/place_dialogs.h"
#include "strip_field_fixture.h"
#include "win32_automation.h"
#include "win32_user_commctrl.h"
#include "wirograph_resources.h"
#include "cp1250.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/places.h"
#include "stores/field_records.h"
#include "stores/project_state.h"
#include "terminals/terminal_cell_words.h"
#include "raster/wires/marks.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class GoToTerminalTest : public LogicalPageFieldTest {
 protected:
  void SetUp() override {
    LogicalPageFieldTest::SetUp();
    Places().count = 1;
    Places().records.assign(1, PlaceRecord{});
    CurrentFieldState().pageNumber = 1;
    raster::ClearMarkList();
  }
  static void Cell(int c, int r, int number, int strip) {
    CellWordSet(kFlagPlane, c, r, kFlagConnectionPoint | (1u << 2));
    CellWordSet(kContentPlane, c, r,
                (2u << kContentTypeShift) | (static_cast<uint32_t>(number) << kContentNumberShift) |
                    (static_cast<uint32_t>(strip - 1) << kContentStripShift));
  }
  // The cells of the kind-5 marks.
  static std::vector<int> Marked() {
    std::vector<int> cells;
    raster::MarkListRewind();
    int32_t kind = 0, page = 0, column = 0, row = 0;
    raster::MarkRectangle rectangle{};
    while (raster::NextMark(&kind, &page, &column, &row, &rectangle))
      if (kind == 5) cells.push_back(row * 80 + column);
    return cells;
  }
};

TEST_F(GoToTerminalTest, TheTerminalAndThoseOfItsConnectionPointAreMarked) {
  Cell(10, 10, 4, 1);
  Cell(20, 12, 4, 1);
  Cell(30, 12, 4, 2);  // another strip
  Cell(40, 12, 5, 1);  // another number
  EXPECT_EQ(GoToTerminal(1, 10, 10, 0), 0);
  EXPECT_EQ(Marked(), (std::vector<int>{810}));
  raster::ClearMarkList();
  EXPECT_EQ(GoToTerminal(1, 10, 10, 1), 0);
  EXPECT_EQ(Marked(), (std::vector<int>{810, 980}));
  EXPECT_EQ(GoToTerminal(513, 10, 10, 1), 1);
  EXPECT_EQ(GoToTerminal(1, 80, 10, 1), 1);
  EXPECT_EQ(JunctionPointCount(), 0);
  EXPECT_EQ(GoToJunctionPoint(0), 1) << "no junction points read";
}

}  // namespace

namespace {

// A cable end of a junction point is shown by the number the designer gave it: the
// field's first cable number counts.
TEST(JunctionEndTextTest, ACableEndCountsFromTheFieldsFirstCableNumber) {
  FieldNameTable& names = ProjectFieldNames();
  const int32_t kept = names.indent[1];
  uint8_t end[40] = {};
  end[0] = 1;
  end[1] = 2;
  end[6] = 5;
  end[26] = 2;
  names.indent[1] = 100;
  EXPECT_EQ(JunctionEndText(end), "Kábel..:(2) 104/2,"_cp.c_str());
  names.indent[1] = 0;  // no first number given: from 1
  EXPECT_EQ(JunctionEndText(end), "Kábel..:(2) 5/2,"_cp.c_str());
  names.indent[1] = kept;
}

// A terminal end is named as the terminal designations are: its strip on its place and
// its number counted from the strip's first; a wire type end by the field's wire type
// list (at most 11 characters).
TEST(JunctionEndTextTest, TerminalAndWireTypeEndsAreNamedFromThePlaceAndTheWireTypeList) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  const ProjectSettingsRecord keptSettings = settings;
  std::memcpy(settings.designationChars, "=+--/", 5);
  settings.designationOption = 0;
  PlaceStore& places = Places();
  places.count = 1;
  places.records.assign(1, PlaceRecord{});
  std::strcpy(places.records[0].stripName[1], "X2");
  places.records[0].railValue[1] = 200;
  WireTypeList& wires = FieldRecords().wireTypes;
  wires.count = 3;
  std::strcpy(wires.entry[2].name, "NYY-J 3x2.5mm2 földkábel");
  struct Case {
    const char* what;
    uint8_t kind, place;
    int16_t number;
    uint8_t strip, nameFlags;
    const char* name;
    const char* text;
  } const cases[] = {
      {"numbered terminal", 3, 1, 4, 2, 0, "", "-X2-204"},
      {"named terminal", 3, 1, 4, 2, 1, "PE", "-X2-PE"},
      {"wire type", 5, 1, 2, 0, 0, "", "NYY-J 3x2.5"},
      {"wire type beyond the list", 8, 1, 3, 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    uint8_t end[40] = {};
    end[0] = c.kind;
    end[1] = c.place;
    std::memcpy(end + 6, &c.number, 2);
    end[10] = c.strip;
    end[12] = c.nameFlags;
    std::memcpy(end + 25, c.name, std::strlen(c.name));
    EXPECT_EQ(JunctionEndText(end), c.text);
  }
  wires.count = 0;
  places.count = 0;
  places.records.clear();
  settings = keptSettings;
}

}  // namespace

namespace {

// The junction points listed are those of the current mounting place; choosing another
// place in the dialog lists that place's points.
class PlacePointsTest : public StripFieldTest {
 protected:
  void SetUp() override {
    StripFieldTest::SetUp();
    resources_ = std::make_unique<WirographResources>(drive_);
    ASSERT_TRUE(resources_->loaded());
    AutomationReset();
    PlaceStore& places = Places();
    places.count = 2;
    places.records.assign(3, PlaceRecord{});
    const char* names[2] = {"K1", "K2"};
    for (int p = 0; p < 2; ++p) {
      PlaceRecord& r = places.records[static_cast<size_t>(p)];
      r.order = p + 1;
      r.valueA = 4 + 2 * p;  // junction elements 5 and 7 hold the places' points
      std::snprintf(r.name, sizeof r.name, "%s", names[p]);
    }
    places.currentPlace = 1;
    PlaceOrderIndexBuild();
    Create(circuitshell::kJunctionUnit, "Minta.All\\MEZO__7\\JunctionList.Inf", {256, 255, 255, 255, 255});
    ASSERT_EQ(DataBaseNameWrite(circuitshell::kJunctionUnit, 0, 1, "JunctionList points for TarvoCAD VOLMARK V8.4"), 0);
    PointsWrite(5, 1);
    PointsWrite(7, 3);
    ASSERT_EQ(DataBaseUnitClose(circuitshell::kJunctionUnit), 0);
    ASSERT_EQ(circuitshell::JunctionListOpen(0, 0), -1);
  }
  void TearDown() override {
    DataBaseUnitClose(circuitshell::kJunctionUnit);
    resources_.reset();
    StripFieldTest::TearDown();
  }
  static void PointsWrite(int element, int count) {
    const circuitshell::JunctionRecordLayout& layout = circuitshell::JunctionLayout(circuitshell::kJunctionProject);
    std::vector<uint8_t> record(static_cast<size_t>(layout.entriesOffset + count * layout.entrySize), 0);
    record[0] = static_cast<uint8_t>(count);
    std::memcpy(record.data() + layout.versionOffset, layout.version, std::strlen(layout.version) + 1);
    ASSERT_EQ(DataBaseSetSegmens(circuitshell::kJunctionUnit, 0, element, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(circuitshell::kJunctionUnit, 0, element, 1, record.data(), static_cast<int>(record.size())), 0);
  }
  // Cable 1 of field 7 with core 2 at (5, 6) of page 1, and one chain of the place's
  // junction element 4 with one member: that core.
  void CableChainWrite() {
    char folder[MAX_PATH] = "";
    DataDirectoryGet(2, 7, folder);
    std::string path = folder;
    if (!path.empty() && path.back() == '\\') path.pop_back();
    Cables().folder = path;
    CableFileRead(7);  // makes the empty file
    Cables().index[0] = CableIndexEntry{0, 1, 0, 1, 0, {}};
    CableRecordDefaults();
    CableRecord& cable = Cables().record;
    cable.coreCount = 2;
    cable.core[1].inUse = 1;
    cable.core[1].page = 1;
    cable.core[1].column = 5;
    cable.core[1].row = 6;
    ASSERT_EQ(CableRecordWrite(0, 2), 2);
    ASSERT_EQ(CableFileCreate(), 2);
    CableFileRead(7);  // the field's file, as the module holds it

    // One chain of the place's junction element 4 with one member: core 2 of cable 1.
    const auto write = [](circuitshell::JunctionRecordKind kind, int segment, const std::vector<uint8_t>& record) {
      ASSERT_EQ(DataBaseSetSegmens(circuitshell::kJunctionUnit, 1, 4, segment), 0);
      ASSERT_EQ(DataBaseSegmensWrite(circuitshell::kJunctionUnit, 1, 4, segment, record.data(), static_cast<int>(record.size())), 0);
      (void)kind;
    };
    const auto record = [](circuitshell::JunctionRecordKind kind, int count) {
      const circuitshell::JunctionRecordLayout& layout = circuitshell::JunctionLayout(kind);
      std::vector<uint8_t> r(static_cast<size_t>(layout.entriesOffset + count * layout.entrySize), 0);
      const int16_t n = static_cast<int16_t>(count);
      std::memcpy(r.data() + layout.countOffset, &n, 2);
      std::memcpy(r.data() + layout.versionOffset, layout.version, std::strlen(layout.version) + 1);
      return r;
    };
    write(circuitshell::kJunctionFields, 1, record(circuitshell::kJunctionFields, 1));
    std::vector<uint8_t> members = record(circuitshell::kJunctionPages, 1);
    uint8_t* m = members.data() + circuitshell::JunctionLayout(circuitshell::kJunctionPages).entriesOffset;
    m[0] = 1;   // in use
    m[56] = 1;  // end A a cable
    m[57] = 7;  // of field 7
    const int16_t first = 1;
    std::memcpy(m + 62, &first, 2);
    m[82] = 2;  // core 2
    write(circuitshell::kJunctionPages, 2, members);
  }
  std::unique_ptr<WirographResources> resources_;
};

struct Seen {
  int before = -1, after = -1;
  int rowHeight = 0;
};

TEST_F(PlacePointsTest, TheCurrentPlacesPointsAreListedAndFollowTheChosenPlace) {
  Seen seen;
  AutomationAnswerDialog("SzerhelyKivBox", [](HWND d, const char*, void*) {
    AutomationSelect(d, 10201, 1);
    AutomationClick(d, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("AtkotesKeresBox", [](HWND d, const char*, void* context) {
    Seen& s = *static_cast<Seen*>(context);
    s.before = JunctionPointCount();
    HWND page = BindingsSearchPageCreate(GetDlgItem(d, 1651), 0);
    RECT row{};
    row.left = LVIR_BOUNDS;
    if (SendMessageA(GetDlgItem(page, 1652), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)))
      s.rowHeight = row.bottom - row.top;
    AutomationClick(d, 1616);
    s.after = JunctionPointCount();
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  DialogBoxParamA(ModuleResourceInstance(), "AtkotesKeresBox", resources_->owner(), BindingsSearchDlgProc, 0);
  EXPECT_EQ(seen.before, 1) << "the first place's points";
  EXPECT_EQ(seen.rowHeight, 16) << "the rows are as high as the row glyphs";
  EXPECT_EQ(+Places().currentPlace, 2);
  EXPECT_EQ(seen.after, 3) << "the chosen place's points";
}

// The search is of the mounting place of the shown page, whichever place the module
// had chosen before; its tabs are titled and tell what they hold.
TEST_F(PlacePointsTest, TheCommandSearchesThePlaceOfTheShownPage) {
  ASSERT_EQ(DataBaseUnitClose(circuitshell::kJunctionUnit), 0);
  DataBaseUnitClose(kConnectionPointsUnit);
  CurrentFieldState().placeNumber = 2;
  struct TabSeen {
    int points = -1;
    std::string titles[2], tip;
  } seen;
  AutomationAnswerDialog("AtkotesKeresBox", [](HWND d, const char*, void* context) {
    auto& seen = *static_cast<TabSeen*>(context);
    seen.points = JunctionPointCount();
    HWND tab = GetDlgItem(d, 1651);
    for (int i = 0; i < 2; ++i) {
      char title[64] = "";
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = title;
      item.cchTextMax = sizeof title;
      SendMessageA(tab, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      seen.titles[i] = title;
    }
    NMTTDISPINFOA tip{};
    tip.hdr.hwndFrom = reinterpret_cast<HWND>(SendMessageA(tab, TCM_GETTOOLTIPS, 0, 0));
    tip.hdr.idFrom = 1;
    tip.hdr.code = TTN_NEEDTEXTA;
    SendMessageA(d, WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&tip));
    seen.tip = tip.lpszText ? tip.lpszText : "";
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  ConnectionPointSearchCommand();
  EXPECT_EQ(seen.points, 3) << "the points of place 2";
  EXPECT_EQ(seen.titles[0], "Átkötéspontok"_cp.c_str());
  EXPECT_EQ(seen.titles[1], "Láncolások"_cp.c_str());
  EXPECT_NE(seen.tip.find("láncolás"_cp.c_str()), std::string::npos) << seen.tip;
  CurrentFieldState().placeNumber = 0;
}

// A chain member whose end A is a cable core: the core's place comes from the field's
// cable file, and going to the member shows the core's page.
TEST_F(PlacePointsTest, ACableMemberOfAChainIsFoundAtItsCoreAndShown) {
  CableChainWrite();
  struct Found {
    int chains = 0, members = 0, page = 0, column = 0, row = 0, shown = -1;
  } found;
  CurrentFieldState().pageNumber = 1;
  AutomationAnswerDialog("AtkotesKeresBox", [](HWND d, const char*, void* context) {
    Found& f = *static_cast<Found*>(context);
    f.chains = ChainCount();
    ChainChoose(0);
    f.members = ChainMemberCount();
    if (const ChainMemberPosition* p = ChainMemberPositionOf(0)) f.page = p->pageA, f.column = p->columnA, f.row = p->rowA;
    f.shown = GoToChainMember(0, false, 0);
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &found);
  DialogBoxParamA(ModuleResourceInstance(), "AtkotesKeresBox", resources_->owner(), BindingsSearchDlgProc, 0);
  EXPECT_EQ(found.chains, 1);
  EXPECT_EQ(found.members, 1);
  EXPECT_EQ(found.page, 1);
  EXPECT_EQ(found.column, 5);
  EXPECT_EQ(found.row, 6);
  EXPECT_EQ(found.shown, 0) << "the core is shown on its page";
  EXPECT_EQ(Cables().currentFile, 7);
}

// A double click on a member goes to end A from end A's columns, asks for an end B
// position in end B's columns, and does nothing in the link column.
TEST_F(PlacePointsTest, AMemberDoubleClickFollowsTheColumnClicked) {
  CableChainWrite();
  struct Posted {
    bool okAfter[3] = {true, true, true};
  } posted;
  AutomationAnswerDialog("AtkotesKeresBox", [](HWND d, const char*, void* context) {
    Posted& p = *static_cast<Posted*>(context);
    HWND page = BindingsSearchPageCreate(GetDlgItem(d, 1651), 1);
    ChainChoose(0);
    const int columns[3] = {0, 2, 3};
    for (int i = 0; i < 3; ++i) {
      NMITEMACTIVATE hit{};
      hit.hdr.hwndFrom = GetDlgItem(page, 18002);
      hit.hdr.idFrom = 18002;
      hit.hdr.code = NM_DBLCLK;
      hit.iItem = 0;
      hit.iSubItem = columns[i];
      SendMessageA(page, WM_NOTIFY, 18002, reinterpret_cast<LPARAM>(&hit));
      MSG msg{};
      p.okAfter[i] = PeekMessageA(&msg, d, WM_COMMAND, WM_COMMAND, PM_REMOVE) && LOWORD(msg.wParam) == IDOK;
    }
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &posted);
  DialogBoxParamA(ModuleResourceInstance(), "AtkotesKeresBox", resources_->owner(), BindingsSearchDlgProc, 0);
  EXPECT_TRUE(posted.okAfter[0]) << "end A";
  EXPECT_FALSE(posted.okAfter[1]) << "the link column";
  EXPECT_FALSE(posted.okAfter[2]) << "end B of a member without one";
}

// The first member's row painted as its list paints it, into a 400 x 20 bitmap: the
// colours at the points asked for.
std::vector<COLORREF> MemberRowPainted(const std::vector<POINT>& at) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 400, 20);
  HGDIOBJ old = SelectObject(dc, bitmap);
  static const int32_t widths[5] = {130, 96, 40, 130, 96};
  ListControlDesc record = ListCtrlRecordMake("ConnectLanSearch", 5, 35442, 18002, widths);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_LISTVIEW;
  item.hDC = dc;
  item.rcItem = RECT{0, 0, 400, 20};
  ChainMemberRowPaint(&item, &record);
  std::vector<COLORREF> colours;
  for (const POINT& p : at) colours.push_back(GetPixel(dc, p.x, p.y));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return colours;
}

// A member's row takes the colour of its link's state in the page link record: a
// broken link shows the row light red, though the member itself is in use.
TEST_F(PlacePointsTest, AMembersRowFollowsTheStateOfItsLink) {
  CableChainWrite();
  const circuitshell::JunctionRecordLayout& layout = circuitshell::JunctionLayout(circuitshell::kJunctionLinks);
  std::vector<uint8_t> links(static_cast<size_t>(layout.entriesOffset + layout.entrySize), 0);
  const int16_t count = 1;
  std::memcpy(links.data() + layout.countOffset, &count, 2);
  std::memcpy(links.data() + layout.versionOffset, layout.version, std::strlen(layout.version) + 1);
  const int32_t broken = -1;
  std::memcpy(links.data() + layout.entriesOffset + 26, &broken, 4);
  ASSERT_EQ(DataBaseSetSegmens(circuitshell::kJunctionUnit, 2, 4, 2), 0);
  ASSERT_EQ(DataBaseSegmensWrite(circuitshell::kJunctionUnit, 2, 4, 2, links.data(), static_cast<int>(links.size())), 0);
  COLORREF background = 0;
  AutomationAnswerDialog("AtkotesKeresBox", [](HWND d, const char*, void* context) {
    ChainChoose(0);
    *static_cast<COLORREF*>(context) = MemberRowPainted({{398, 10}})[0];
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &background);
  DialogBoxParamA(ModuleResourceInstance(), "AtkotesKeresBox", resources_->owner(), BindingsSearchDlgProc, 0);
  EXPECT_EQ(background, RGB(255, 200, 200));
}

// While the command runs, a member's link kind is drawn as its glyph in the link column.
TEST_F(PlacePointsTest, AMembersLinkKindIsDrawnAsItsGlyph) {
  CableChainWrite();
  // The command opens the junction list and the connection points file itself.
  ASSERT_EQ(DataBaseUnitClose(circuitshell::kJunctionUnit), 0);
  DataBaseUnitClose(kConnectionPointsUnit);
  struct Seen {
    COLORREF lead = 0, background = 0;
  } seen;
  AutomationAnswerDialog("AtkotesKeresBox", [](HWND d, const char*, void* context) {
    auto& seen = *static_cast<Seen*>(context);
    ChainChoose(0);
    ChainMembers()[7 + 53] = 1;  // a plain link
    // The glyph's line, and the glyph's background above it.
    const std::vector<COLORREF> colours = MemberRowPainted({{226 + 2 + 7, 2 + 8}, {226 + 2 + 7, 2 + 1}});
    seen.lead = colours[0];
    seen.background = colours[1];
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  ConnectionPointSearchCommand();
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "AtkotesKeresBox", 0), 0);
  EXPECT_EQ(seen.lead, RGB(0, 0, 0));
  EXPECT_EQ(seen.background, RGB(192, 192, 192));
}

}  // namespace

namespace {

// A junction point's row: the kind glyph with the chain's name (shown in junction mode
// 2 only), then the page reference, then the four ends in their own columns.
TEST_F(PlacePointsTest, APointsRowShowsItsChainThenItsPageThenItsEnds) {
  const circuitshell::JunctionRecordLayout& layout = circuitshell::JunctionLayout(circuitshell::kJunctionProject);
  std::vector<uint8_t> record(static_cast<size_t>(layout.entriesOffset + 2 * layout.entrySize), 0);
  record[0] = 1;
  std::memcpy(record.data() + layout.versionOffset, layout.version, std::strlen(layout.version) + 1);
  // The point's flag word, kind, page, cell and ends follow the record's first two
  // bytes of its entries.
  uint8_t* point = record.data() + layout.entriesOffset + 2;
  point[2] = 2;  // a device point
  const int16_t page = 2;
  std::memcpy(point + 3, &page, 2);
  point[5] = 3, point[6] = 4;
  uint8_t* end = point + 7;
  end[0] = 2, end[1] = 7;  // end 1: a device of field 7
  std::memcpy(end + 8, "Q1", 3);
  ASSERT_EQ(DataBaseSegmensWrite(circuitshell::kJunctionUnit, 0, 5, 1, record.data(), static_cast<int>(record.size())), 0);
  std::vector<std::string> columns;
  AutomationAnswerDialog("AtkotesKeresBox", [](HWND d, const char*, void* context) {
    auto& columns = *static_cast<std::vector<std::string>*>(context);
    for (int c = 0; c < 6; ++c) columns.push_back(JunctionPointColumnText(0, c));
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &columns);
  DialogBoxParamA(ModuleResourceInstance(), "AtkotesKeresBox", resources_->owner(), BindingsSearchDlgProc, 0);
  ASSERT_EQ(columns.size(), 6u);
  EXPECT_EQ(columns[0], "") << "no chain names outside junction mode 2";
  EXPECT_FALSE(columns[1].empty());
  EXPECT_EQ(columns[1].find("Q1"), std::string::npos) << columns[1];
  EXPECT_EQ(columns[2].size() >= 2 ? columns[2].substr(columns[2].size() - 2) : columns[2], "Q1") << columns[2];
  EXPECT_EQ(columns[3], "?") << "an end of no known kind";
}

// A junction list that is not there is told with message 308; one that is there but
// cannot be read tells its own message, which the command does not repeat.
TEST_F(PlacePointsTest, AJunctionListThatCannotBeOpenedIsToldOnce) {
  ASSERT_EQ(DataBaseUnitClose(circuitshell::kJunctionUnit), 0);
  DataBaseUnitClose(kConnectionPointsUnit);
  const std::string file = Linux("Minta.All/MEZO__7/JunctionList.Inf");
  std::filesystem::remove(file);
  int dialogs = 0;
  AutomationAnswerDialog("AtkotesKeresBox", [](HWND d, const char*, void* context) {
    ++*static_cast<int*>(context);
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &dialogs);
  // Without the shell the module's messages are the platform's boxes, which the log keeps.
  Ell* const shell = ModuleGlobalsRecord().ell;
  ModuleGlobalsRecord().ell = nullptr;
  const auto told = [] { return AutomationLogFind(AUTOMATION_MESSAGE_BOX, "elemzését", 0) >= 0; };
  AutomationLogClear();
  ConnectionPointSearchCommand();
  EXPECT_TRUE(told()) << "the missing file";

  Create(circuitshell::kJunctionUnit, "Minta.All\\MEZO__7\\JunctionList.Inf", {256, 255, 255, 255, 255});
  ASSERT_EQ(DataBaseNameWrite(circuitshell::kJunctionUnit, 0, 1, "Not a junction list"), 0);
  ASSERT_EQ(DataBaseUnitClose(circuitshell::kJunctionUnit), 0);
  AutomationLogClear();
  ConnectionPointSearchCommand();
  EXPECT_FALSE(told()) << "the unreadable file";
  EXPECT_EQ(dialogs, 0);
  ModuleGlobalsRecord().ell = shell;
}

}  // namespace
