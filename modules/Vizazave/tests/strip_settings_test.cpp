// The terminal strip settings of a place: the connection-wire file gets room for the kept
// connection states of every place before the dialog opens, or the dialog stays shut; the
// strips' moved connections are shown, told apart from the settings and deleted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "fitting_dialog_fixture.h"
#include "frame/module_shell.h"
#include "pointfiles/field_settings.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "segbase.h"
#include "settings/terminal_select.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "strip_settings.h"
#include "vizazave_frame.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace fitting_test;

class StripSettingsTest : public FittingDialogTest {
 protected:
  void SetUp() override {
    FittingDialogTest::SetUp();
    // A connection-wire file as a new field gets it: no level for the kept states.
    std::filesystem::remove(Linux("Mintaprojekt.All/MEZO__1/ConectPoint.Inf"));
    ASSERT_EQ(OpenConnectionWireFile(kConnectionWiresUnit), -1);
    DataBaseUnitClose(kConnectionWiresUnit);
  }
  void TearDown() override {
    AutomationAnswerDialog("VizazaveBeallitSorkapBox", nullptr, nullptr);
    FittingDialogTest::TearDown();
  }
  static int KeptStateSlots() {
    int elements = -1;
    if (OpenConnectionWireFile(kConnectionWiresUnit) != -1) return -1;
    GetHiearcElems(kConnectionWiresUnit, 3, &elements);
    DataBaseUnitClose(kConnectionWiresUnit);
    return elements;
  }
};

TEST_F(StripSettingsTest, TheKeptStatesGetRoomBeforeTheDialogOrItStaysShut) {
  static int opened = 0;
  opened = 0;
  AutomationAnswerDialog("VizazaveBeallitSorkapBox", [](HWND d, const char*, void*) {
    ++opened;
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  HWND owner = CreateWindowExA(0, "STATIC", "", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  const int32_t writable = ProjectState().projectWritable;
  ProjectState().projectWritable = 0;
  AutomationSetMessageBoxPolicy([](const char*, const char*, UINT, void*) { return IDOK; }, nullptr);
  EditStripSettingsDialog(owner);
  AutomationSetMessageBoxPolicy(nullptr, nullptr);
  EXPECT_EQ(opened, 0) << "a read-only project cannot give the states room";
  EXPECT_LT(KeptStateSlots(), 255);
  ProjectState().projectWritable = 1;
  EditStripSettingsDialog(owner);
  ProjectState().projectWritable = writable;
  DestroyWindow(owner);
  EXPECT_EQ(opened, 1);
  EXPECT_GE(KeptStateSlots(), 255);
}

// A level record of the connection-wire table as the settings of strip 0 lay it out.
ConnectionWireSlot SlotOfTheSettings(const FieldSettingsRecord& r) {
  ConnectionWireSlot slot{};
  slot.sides = r.wireDefault[0][0];
  slot.end = r.wireDefault[1][0];
  slot.positions = r.wireDefault[2][0];
  slot.value3 = r.wireDefault[3][0];
  for (uint8_t o = 0; o < 4; ++o) slot.order[o] = o;
  return slot;
}

// Two terminals of strip 0 with their first level in use, and a wire table that follows
// the settings.
void TwoTerminalsFollowingTheSettings(const FieldSettingsRecord& r) {
  ConnectionPointTable& points = ConnectionPoints();
  std::memset(&points, 0, sizeof points);
  std::memcpy(points.version, "V10.0", 6);
  points.count = 2;
  for (int t = 0; t < 2; ++t) {
    points.entries[t].inUse = 1;
    for (ConnectionPointLevel& l : points.entries[t].sub) l.potential = -1;
    points.entries[t].sub[0].values9[0] = 1;
  }
  ConnectionWireTable& wires = ConnectionWires();
  std::memset(&wires, 0, sizeof wires);
  std::memcpy(wires.version, "V9.00", 6);
  wires.count = 2;
  for (int t = 0; t < 2; ++t)
    for (ConnectionWireSlot& slot : wires.entries[t].slot) slot = SlotOfTheSettings(r);
}

TEST(StripMovesDifferTest, AMovedTrackKindOrZoneOfALevelInUseDiffers) {
  FieldSettingsRecord r{};
  r.wireDefault[0][0] = 0x21;
  r.wireDefault[1][0] = 0x03;
  r.wireDefault[2][0] = 0x40;
  r.wireDefault[3][0] = 0x10;
  const struct {
    const char* name;
    void (*change)();
    bool differs;
  } cases[] = {
      {"the table follows the settings", [] {}, false},
      {"a plug-in bridge moved", [] { ConnectionWires().entries[1].slot[0].end = 0x04; }, true},
      {"a group bridge's kind switched", [] { ConnectionWires().entries[0].slot[0].value3 = 0x11; }, true},
      {"two text zones swapped", [] { std::swap(ConnectionWires().entries[0].slot[0].order[1],
                                                ConnectionWires().entries[0].slot[0].order[2]); }, true},
      {"a group bridge moved", [] { ConnectionWires().entries[0].slot[0].sides = 0x22; }, true},
      {"a code bridge moved", [] { ConnectionWires().entries[0].slot[0].positions = 0x41; }, true},
      {"a group bridge of a level whose terminal fixes its tracks",
       [] {
         ConnectionWires().entries[0].slot[0].sides = 0x22;
         ConnectionPoints().entries[0].sub[0].marker = 1;
       },
       false},
      {"a level not in use", [] { ConnectionWires().entries[0].slot[2].end = 0x04; }, false},
      {"a terminal not in use",
       [] {
         ConnectionWires().entries[1].slot[0].end = 0x04;
         ConnectionPoints().entries[1].inUse = 0;
       },
       false},
      {"an empty table", [] { ConnectionWires().count = 0; ConnectionWires().entries[0].slot[0].end = 4; }, false},
  };
  for (const auto& c : cases) {
    TwoTerminalsFollowingTheSettings(r);
    c.change();
    EXPECT_EQ(StripMovesDiffer(r, 0), c.differs) << c.name;
  }
  TwoTerminalsFollowingTheSettings(r);
  r.wireDefault[1][1] = 0x04;
  EXPECT_FALSE(StripMovesDiffer(r, 0)) << "another strip's settings";
  EXPECT_TRUE(StripMovesDiffer(r, 1)) << "the table against strip 1's settings";
}

class StripMovesTest : public StripSettingsTest {
 protected:
  void SetUp() override {
    StripSettingsTest::SetUp();
    writable_ = ProjectState().projectWritable;
    ProjectState().projectWritable = 1;
    LoadFieldSettingsRecord(1);
    const FieldSettingsRecord settings = CurrentFieldSettings();
    TwoTerminalsFollowingTheSettings(settings);
    ASSERT_EQ(OpenConnectionPointsFile(kConnectionPointsUnit, 0, 1), -1);
    ASSERT_EQ(WriteFieldConnectionPoints(1, 1, 1), 0);
    DataBaseUnitClose(kConnectionPointsUnit);
  }
  // Strip 1's wire table written with its first terminal's plug-in bridge moved or not.
  static void MovesWrite(bool moved) {
    TwoTerminalsFollowingTheSettings(CurrentFieldSettings());
    if (moved) ConnectionWires().entries[0].slot[0].end = static_cast<uint8_t>(ConnectionWires().entries[0].slot[0].end ^ 1);
    ASSERT_EQ(OpenConnectionWireFile(kConnectionWiresUnit), -1);
    ASSERT_TRUE(WriteFieldConnectionWires(1, 1));
    DataBaseUnitClose(kConnectionWiresUnit);
  }
  static int StoredMoves() {
    if (OpenConnectionWireFile(kConnectionWiresUnit) != -1) return -1;
    ReadFieldConnectionWires(kConnectionWiresUnit, 1, 1, 0);
    DataBaseUnitClose(kConnectionWiresUnit);
    return ConnectionWires().count;
  }
  struct Seen {
    bool exist = false, differ = false, clearEnabled = false;
  };
  static Seen Run() {
    static Seen seen;
    seen = Seen{};
    AutomationAnswerDialog("VizazaveBeallitSorkapBox", [](HWND d, const char*, void*) {
      // The state area is shown as it is painted.
      UpdateWindow(d);
      seen.exist = IsDlgButtonChecked(d, 32201) == BST_CHECKED;
      seen.differ = IsDlgButtonChecked(d, 32301) == BST_CHECKED;
      seen.clearEnabled = IsWindowEnabled(GetDlgItem(d, 32101)) != FALSE;
      AutomationClick(d, kMovesKeptBox);
      AutomationClick(d, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    HWND owner = CreateWindowExA(0, "STATIC", "", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    EditStripSettingsDialog(owner);
    DestroyWindow(owner);
    return seen;
  }
  void TearDown() override {
    ProjectState().projectWritable = writable_;
    StripSettingsTest::TearDown();
  }
  static constexpr int kMovesKeptBox = 1308;
  int32_t writable_ = 0;
};

TEST_F(StripMovesTest, TheStripsMovesAreShownAndToldApartFromTheSettings) {
  MovesWrite(false);
  Seen seen = Run();
  EXPECT_TRUE(seen.exist);
  EXPECT_FALSE(seen.differ) << "a table that follows the settings";
  EXPECT_TRUE(seen.clearEnabled);
  MovesWrite(true);
  seen = Run();
  EXPECT_TRUE(seen.exist);
  EXPECT_TRUE(seen.differ) << "a moved plug-in bridge";
  EXPECT_EQ(StoredMoves(), 2) << "showing them changes nothing";
}

TEST_F(StripMovesTest, TheMovesKeptSwitchIsWrittenAtOk) {
  MovesWrite(true);
  ASSERT_EQ(OpenConnectionWireFile(kConnectionWiresUnit), -1);
  SetConnectionWiresValid(1, 0);
  DataBaseUnitClose(kConnectionWiresUnit);
  Run();
  ASSERT_EQ(OpenConnectionWireFile(kConnectionWiresUnit), -1);
  EXPECT_EQ(ConnectionWiresValid(1), 1) << "1308 was ticked and OK pressed";
  DataBaseUnitClose(kConnectionWiresUnit);
}

// A connection-wire file that is some other file keeps the dialog shut, and the file
// is left as it was.
TEST_F(StripSettingsTest, AForeignConnectionWireFileKeepsTheDialogShut) {
  char path[MAX_PATH] = "";
  FieldFilePathMake("ConectPoint", ".Inf", path);
  const int16_t sizes[5] = {1, 255, 255, 0, 0};
  std::filesystem::remove(Linux("Mintaprojekt.All/MEZO__1/ConectPoint.Inf"));
  ASSERT_EQ(DataBaseUnitNewOpen(kConnectionWiresUnit, path, sizes), 0);
  ASSERT_EQ(DataBaseNameWrite(kConnectionWiresUnit, 0, 1, "Foreign file of another program"), 0);
  DataBaseUnitClose(kConnectionWiresUnit);
  static int opened = 0;
  opened = 0;
  AutomationAnswerDialog("VizazaveBeallitSorkapBox", [](HWND d, const char*, void*) {
    ++opened;
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  const int32_t writable = ProjectState().projectWritable;
  ProjectState().projectWritable = 1;
  HWND owner = CreateWindowExA(0, "STATIC", "", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  EditStripSettingsDialog(owner);
  DestroyWindow(owner);
  ProjectState().projectWritable = writable;
  EXPECT_EQ(opened, 0);
  ASSERT_GE(DataBaseUnitOpen(kConnectionWiresUnit, path, 0), 0);
  char name[64] = "";
  DataBaseNameRead(kConnectionWiresUnit, 0, 1, name, sizeof name);
  DataBaseUnitClose(kConnectionWiresUnit);
  EXPECT_STREQ(name, "Foreign file of another program");
}

class StripSettingsOkTest : public StripSettingsTest {
 protected:
  void SetUp() override {
    StripSettingsTest::SetUp();
    writable_ = ProjectState().projectWritable;
    ProjectState().projectWritable = 1;
  }
  void TearDown() override {
    ProjectState().projectWritable = writable_;
    AutomationAnswerDialog("SorkapocsValasztBox", nullptr, nullptr);
    StripSettingsTest::TearDown();
  }
  static void Run(AutomationDialogHandler handler) {
    AutomationAnswerDialog("VizazaveBeallitSorkapBox", handler, nullptr);
    HWND owner = CreateWindowExA(0, "STATIC", "", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    EditStripSettingsDialog(owner);
    DestroyWindow(owner);
  }
  static int Shown(HWND d, int edit) {
    char text[16] = "";
    GetDlgItemTextA(d, edit, text, sizeof text);
    return std::atoi(text);
  }
  int32_t writable_ = 0;
};

// With every strip chosen, the shown strip's values are written to all 62 strips at OK.
TEST_F(StripSettingsOkTest, EveryStripTakesTheValuesSetForAllStrips) {
  static int reserve = 0;
  Run([](HWND d, const char*, void*) {
    AutomationSelect(d, 10207, 3);  // strip 3 first: its values become every strip's
    AutomationClick(d, 511);
    AutomationSelect(d, 10207, 0);
    for (int i = 0; i < 4; ++i) AutomationClick(d, 511);
    reserve = Shown(d, 510);
    AutomationSelect(d, 518, 4);  // the plug-in bridge on top
    AutomationClick(d, 520);
    AutomationClick(d, IDOK);
    return AUTOMATION_DIALOG_DONE;
  });
  LoadFieldSettingsRecord(1);
  const FieldSettingsRecord r = CurrentFieldSettings();
  EXPECT_EQ(r.value7, 255) << "all strips stay chosen";
  int differing = 0;
  for (int s = 0; s < kPlaceRails; ++s)
    differing += r.pageValue16[2][s] != reserve || (r.wireDefault[1][s] & 15) != 2 || r.pageValue32[s] != r.pageValue32[0] ||
                 r.pageValue16[0][s] != r.pageValue16[0][0] || r.pageValue16[1][s] != r.pageValue16[1][0] ||
                 r.wireDefault[0][s] != r.wireDefault[0][0] || r.wireDefault[3][s] != r.wireDefault[3][0] ||
                 r.pageValue8[s] != r.pageValue8[0];
  EXPECT_EQ(differing, 0);
  EXPECT_GE(reserve, 5);
}

// A page column limit typed as 0 becomes 1 when the edit is left.
TEST_F(StripSettingsOkTest, ATypedColumnLimitOfZeroBecomesOne) {
  static int shown = -1;
  Run([](HWND d, const char*, void*) {
    AutomationSelect(d, 10207, 1);
    AutomationSetText(d, 503, "0");
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(503, EN_KILLFOCUS), 0);
    shown = Shown(d, 503);
    AutomationClick(d, IDOK);
    return AUTOMATION_DIALOG_DONE;
  });
  EXPECT_EQ(shown, 1);
  LoadFieldSettingsRecord(1);
  EXPECT_EQ(CurrentFieldSettings().pageValue16[1][0], 1);
}

// A stored track half of 5 or more (here 7) shows as the bottom track.
TEST_F(StripSettingsOkTest, AnUnknownTrackHalfShowsTheBottomTrack) {
  LoadFieldSettingsRecord(1);
  CurrentFieldSettings().value7 = 0;
  CurrentFieldSettings().wireDefault[0][0] = 0x74;  // group A top-centre, group B 7
  CurrentFieldSettings().wireDefault[2][0] = 0x07;  // first code row 7
  CurrentFieldSettings().changed = 1;
  ASSERT_GE(WriteFieldSettingsRecord(1), 0);
  static int rows[3] = {-1, -1, -1};
  Run([](HWND d, const char*, void*) {
    rows[0] = static_cast<int>(SendDlgItemMessageA(d, 516, CB_GETCURSEL, 0, 0));
    rows[1] = static_cast<int>(SendDlgItemMessageA(d, 522, CB_GETCURSEL, 0, 0));
    rows[2] = static_cast<int>(SendDlgItemMessageA(d, 517, CB_GETCURSEL, 0, 0));
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  });
  EXPECT_EQ(rows[0], 3) << "code 4 is the fourth row, \"Felül-közép..\"";
  EXPECT_EQ(rows[1], 0);
  EXPECT_EQ(rows[2], 0);
}

// The strip names of a deletion question: every flagged strip until the text passes the
// limit, then ", ...".
TEST(StripDeletionNamesTest, TheListEndsWithDotsOnceItPassesTheLimit) {
  PlaceRecord p{};
  for (int s = 0; s < kPlaceRails; ++s) std::snprintf(p.stripName[s], 17, "X%02i-LEC", s + 1);
  bool flagged[kPlaceRails] = {};
  EXPECT_EQ(StripDeletionNames(p, flagged, 124), "");
  flagged[4] = flagged[9] = true;
  EXPECT_EQ(StripDeletionNames(p, flagged, 124), "-X05-LEC, -X10-LEC");
  for (bool& f : flagged) f = true;
  for (size_t most : {size_t{124}, size_t{118}}) {
    const std::string names = StripDeletionNames(p, flagged, most);
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(names.substr(names.size() - 5), ", ...") << most;
    const std::string listed = names.substr(0, names.size() - 5);
    // Each name adds ", -" and 7 characters: the list stops at the first length past the limit.
    EXPECT_GT(listed.size(), most);
    EXPECT_LE(listed.size(), most + 10);
  }
  // Thirteen names make 128 characters: the last flagged one passes both limits.
  for (int s = 0; s < kPlaceRails; ++s) flagged[s] = s < 13;
  for (size_t most : {size_t{124}, size_t{118}}) {
    const std::string names = StripDeletionNames(p, flagged, most);
    ASSERT_EQ(names.size(), 128u + 5) << most;
    EXPECT_EQ(names.substr(names.size() - 13), "-X13-LEC, ...") << most;
  }
}

// The reserve type chooser: the field's terminal types as rows in the order of their
// order numbers, the column widths kept in UserList.ini and reset by command 1006, the
// chosen row's details and symbol samples, and the chosen type stored at OK.
struct ChooserSeen {
  std::vector<std::vector<std::string>> rows;
  int keptWidth = 0, widened = 0, reset = 0, columns = 0;
  std::string details[6];
  int logicalInk = 0, fittingInk = 0;
  std::string typeShown;
};
ChooserSeen g_seen;

std::string Cell(HWND list, int row, int column) {
  char text[128] = "";
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return text;
}

int Inked(HWND dialog, int control) {
  HWND window = GetDlgItem(dialog, control);
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
  RECT r{};
  GetClientRect(window, &r);
  HDC dc = GetDC(window);
  const COLORREF corner = GetPixel(dc, 1, 1);
  int n = 0;
  for (int y = 2; y < r.bottom - 2; ++y)
    for (int x = 2; x < r.right - 2; ++x) n += GetPixel(dc, x, y) != corner;
  ReleaseDC(window, dc);
  return n;
}

TEST_F(StripSettingsOkTest, TheReserveTypeChooserListsTheFieldsTypesAndKeepsItsWidths) {
  TerminalTypesRecord& types = FieldRecords().terminalTypes;
  std::memset(types.typeNumber, 0, sizeof types.typeNumber);
  // Entry 3 first, entry 0 second, entry 7 third.
  types.typeNumber[3] = 1;
  types.typeNumber[0] = 2;
  types.typeNumber[7] = 3;
  for (int e : {0, 3, 7}) {
    types.secondNumber[e] = 2;
    types.catalogueId1[e] = -1;
    types.catalogueId2[e] = -1;
    std::memset(types.block1[e], 0, 36);
    std::memset(types.block2[e], 0, 36);
    std::memset(types.values9[e], 0, 9);
    std::memset(types.values12[e], 0, 12);
  }
  // Entry 0: a catalogue type of three levels with a fitting symbol and no name.
  types.catalogueId1[0] = 12;
  types.catalogueId2[0] = 13;
  std::memset(types.name[0], 0, sizeof types.name[0]);
  std::snprintf(types.article[0], sizeof types.article[0], "ART-1");
  types.values9[0][0] = 3;
  // The level word is the shell's electrical text 1604 (offset 5911 of its text block).
  Ell* ell = ModuleEll();
  ASSERT_NE(ell, nullptr);
  struct BlockLent {
    Ell* ell;
    uint8_t* kept;
    std::vector<uint8_t> block = std::vector<uint8_t>(ELL_TEXT_BLOCK_SIZE, 0);
    explicit BlockLent(Ell* e) : ell(e), kept(e->TextBlock) { ell->TextBlock = block.data(); }
    ~BlockLent() { ell->TextBlock = kept; }
  } lent(ell);
  std::memcpy(lent.block.data() + 5911, "emelet", 6);
  StyleRecord symbol{};
  symbol.kind = 0;
  symbol.index = 1;
  symbol.size[0] = symbol.size[1] = 10.0;
  std::memcpy(types.block2[0], &symbol, sizeof symbol);
  {
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::ofstream(drive_.Linux("TarvoWin32/UserSettings/UserList.ini"), std::ios::binary)
        << "[GetTerminalList]\r\nButton0=90\r\n";
  }
  g_seen = ChooserSeen{};
  AutomationAnswerDialog("SorkapocsValasztBox", [](HWND d, const char*, void*) {
    HWND list = GetDlgItem(d, 1652);
    const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    g_seen.columns = 0;
    while (SendMessageA(list, LVM_GETCOLUMNWIDTH, g_seen.columns, 0) > 0) ++g_seen.columns;
    for (int r = 0; r < rows; ++r) {
      std::vector<std::string> row;
      for (int c = 0; c < 6; ++c) row.push_back(Cell(list, r, c));
      g_seen.rows.push_back(row);
    }
    g_seen.keptWidth = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
    SendMessageA(d, WM_SYSCOMMAND, 1006, 0);
    g_seen.reset = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
    SendMessageA(list, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(150, 0));
    AutomationSelect(d, 1652, 1);
    const int ids[6] = {10316, 10317, 10318, 10319, 10322, 10323};
    for (int i = 0; i < 6; ++i) {
      char text[128] = "";
      GetDlgItemTextA(d, ids[i], text, sizeof text);
      g_seen.details[i] = text;
    }
    g_seen.logicalInk = Inked(d, 10320);
    g_seen.fittingInk = Inked(d, 10321);
    AutomationClick(d, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  Run([](HWND d, const char*, void*) {
    AutomationSelect(d, 10207, 2);
    AutomationClick(d, 521);
    char text[64] = "";
    GetDlgItemTextA(d, 1690, text, sizeof text);
    g_seen.typeShown = text;
    AutomationClick(d, IDOK);
    return AUTOMATION_DIALOG_DONE;
  });
  ASSERT_EQ(g_seen.rows.size(), 3u);
  EXPECT_EQ(g_seen.columns, 6);
  const std::string noType = "Nincs tipusa";
  EXPECT_EQ(g_seen.rows[0][2], noType) << "entry 3 has no catalogue type";
  EXPECT_EQ(g_seen.rows[1][2], noType) << "entry 0 has a catalogue type without a name";
  EXPECT_EQ(g_seen.rows[1][3], "ART-1");
  EXPECT_EQ(g_seen.rows[1][4], "3 - emelet");
  EXPECT_EQ(g_seen.rows[0][4], "");
  EXPECT_EQ(g_seen.rows[0][5], "") << "no optical connector";
  EXPECT_EQ(g_seen.keptWidth, 90);
  EXPECT_EQ(g_seen.reset, 58);
  EXPECT_EQ(g_seen.details[2], noType);
  EXPECT_EQ(g_seen.details[3], "ART-1");
  EXPECT_EQ(g_seen.details[4], "3 - emelet");
  EXPECT_EQ(g_seen.details[5], "-");
  EXPECT_EQ(g_seen.logicalInk, 0) << "entry 0 has no logical symbol";
  EXPECT_GT(g_seen.fittingInk, 0) << "its fitting symbol is drawn";
  EXPECT_EQ(g_seen.typeShown, noType);
  LoadFieldSettingsRecord(1);
  EXPECT_EQ(CurrentFieldSettings().pageValue8[1], 2) << "entry 0 + 2 for strip 2";
  std::ifstream in(drive_.Linux("TarvoWin32/UserSettings/UserList.ini"), std::ios::binary);
  const std::string ini{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(ini.find("Button1=150"), std::string::npos) << ini;
}

}  // namespace
