// The terminal phases of the plan analysis end to end through TarvoWin on a copy of the
// installation, on terminals the designer changed in the circuit module. Every terminal
// of the sample is drawn with priority, which holds it at its number, so the optimisation
// may move none: here the priority is taken off some of strip X1's and X2's terminals,
// and each strip's table in the field's terminal connection file shows where the free
// terminals went. The sample has no screw connection point either: one is made of a
// terminal on a bus wire, and the analysis's screw point file shows what it collected.
// The glands of a place follow the rule the designer chose in the cabinet layout's cable
// entry, and the place's lists show what the glands phase made of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "cp1250.h"
#include "installation.h"
#include "sample_job_pdf.h"
#include "sample_project.h"
#include "platform_paths.h"
#include "segbase.h"
#include "segment_bytes.h"

namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Fixture(const char* name) { return FileText(fs::path(CHECK_FIXTURES) / name); }

constexpr int kUnit = 40;

// A terminal cell of a circuit page: page, column and row.
using Cell = std::tuple<int, int, int>;

// The terminal cells of =J01's circuit pages (the flag plane's bit 0x10000 without bit 0)
// with their content words.
std::map<Cell, uint32_t> TerminalCells(const Installation& install) {
  std::map<Cell, uint32_t> cells;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  if (DataBaseUnitOpen(kUnit, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 0) >= 0) {
    for (int page = 1; page <= 3; ++page) {
      const std::vector<char> flags = SegmentBytes(kUnit, 4, page, 1), content = SegmentBytes(kUnit, 4, page, 3);
      if (flags.size() < 16000 || content.size() < 16000) continue;
      for (int cell = 0; cell < 4000; ++cell) {
        uint32_t f = 0, c = 0;
        std::memcpy(&f, &flags[4 * cell], 4);
        std::memcpy(&c, &content[4 * cell], 4);
        if ((f & 0x10000u) && !(f & 1u)) cells[{page, cell % 80, cell / 80}] = c;
      }
    }
    DataBaseUnitClose(kUnit);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return cells;
}

// One position of a strip's table in the terminal connection file: its state, its fixed
// flag and its first occurrence.
struct StripPosition {
  int state, fixed, page, column, row;
};

std::vector<StripPosition> StripTable(const Installation& install, int place, int rail) {
  std::vector<StripPosition> table;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  if (DataBaseUnitOpen(kUnit, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Conection.Inf", 0) >= 0) {
    const std::vector<char> t = SegmentBytes(kUnit, 1, place, rail);
    for (size_t at = 8; at + 1162 <= t.size(); at += 1162) {
      int16_t page = 0;
      std::memcpy(&page, &t[at + 23], 2);
      table.push_back({static_cast<uint8_t>(t[at]), static_cast<uint8_t>(t[at + 3]), page,
                       static_cast<uint8_t>(t[at + 31]), static_cast<uint8_t>(t[at + 35])});
    }
    DataBaseUnitClose(kUnit);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return table;
}

// A terminal of a strip by its cell and by the point of the page where the circuit
// module picks it.
struct StripTerminal {
  int column, row;
  double x, y;
};
// A strip of =J01 whose terminals the test frees: its terminals 1, 2, ... , its logical
// page, its row in the circuit module's page list and its rail in the place.
struct Strip {
  const char* name;
  std::vector<StripTerminal> terminals;
  int page, pageRow, rail;
};
// Strip X1 of =J01's second circuit page: five branches between the L+ and L- buses,
// each with its terminal at the top (row 6) and at the bottom (row 42), X1:6 ending the
// trip branch at row 19 on a junction of its own.
const Strip kX1 = {"X1",
                   {{6, 6, 30, 215},
                    {6, 42, 30, 35},
                    {14, 6, 70, 215},
                    {14, 42, 70, 35},
                    {22, 6, 110, 215},
                    {22, 19, 110, 150},
                    {30, 6, 150, 215},
                    {30, 42, 150, 35},
                    {38, 6, 190, 215},
                    {38, 42, 190, 35}},
                   1, 1, 1};
// Strip X2 of =J01's third circuit page, on the place's fourth rail: X2:1-4 in row 17,
// from left to right, between the device above them and the device below, X2:5-7 in
// row 23 under the miniature breaker F15's three poles.
const Strip kX2 = {"X2",
                   {{6, 17, 30, 160},
                    {11, 17, 55, 160},
                    {16, 17, 80, 160},
                    {22, 17, 110, 160},
                    {50, 23, 250, 130},
                    {54, 23, 270, 130},
                    {58, 23, 290, 130}},
                   2, 2, 4};

// The name the designer gives terminal n of a strip as its priority is taken off.
std::string FreedName(const Strip& strip, int n) { return std::string(strip.name) + "N" + std::to_string(n); }

// The circuit module on the strip's page: "Sorkapocs módosítása" (terminal modify, 10109)
// on each terminal, its priority ticked off and its name typed in; the module's end
// stores the page.
std::string PriorityOffSteps(const Strip& strip, const std::vector<int>& terminals) {
  if (terminals.empty()) return "";
  std::string steps = "command 8802\nwait idle\n"
                      "window \"A létesítmény valamennyi tervlapja\" select 8001 2 select 1651 " +
                      std::to_string(strip.pageRow) + " click 7\nwait idle\n";
  for (int n : terminals) {
    char point[64];
    std::snprintf(point, sizeof point, "%g %g drawing", strip.terminals[n - 1].x, strip.terminals[n - 1].y);
    steps += "answer dialog SorkapocsModositBox click 10307 set 1656 " + FreedName(strip, n) + " click 1\ncommand 10109\n";
    steps += std::string("mouse move ") + point + "\nmouse click left " + point + "\nwait idle\nkey escape\nwait idle\n";
  }
  return steps + "command 101\nwait idle\n";
}

// What python's dbfread reads in a dBASE list (code page 852): a line per record with the
// columns joined by '|'.
std::string DbfRows(const fs::path& file, const std::string& columns) {
  return SampleJobCommandOutput(
      "/usr/bin/python3 -c \"import dbfread, sys\n"
      "t = dbfread.DBF(sys.argv[1], encoding='cp852', char_decode_errors='strict')\n"
      "for r in t: print('|'.join(str(r[c]) for c in sys.argv[2].split(',')))\n\" '" +
      file.string() + "' " + columns + " 2>&1");
}

// The designer takes the priority off some of X1's and X2's terminals; the others keep
// theirs and stay at their numbers. The free terminals are collected in the order the
// page is read (row by row), each into the first empty position, or out of the way of a
// terminal that asks for its position; the strips' type has priority 1, so the
// optimisation then pulls a free terminal wired to a pinned neighbour (over the bus
// junctions: L+ joins X1's top terminals, L- its bottom ones, X1:6 has a junction of its
// own) beside it, moves each free one left in the table order to the first free
// position, and sorts the remaining plain ones by page x 10000 + row x 100 + column of
// their cells. Worked out by hand for each case:
// - X1:5, 6, 2 free: collected 5 at 2, 2 at 5, 6 at 6; 5 is pulled beside 1 (L+) and 2
//   beside 4 (L-), which leaves them out of the sort; 6 alone: 5, 2, 6 at 2, 5, 6.
// - X1:1, 3, 5 free: collected 1 at 1, 5 at 3, 3 at 5; no free position lies beside a
//   pinned terminal of their bus, so all three are plain and sorted by key (606, 614,
//   622): 1, 3, 5 at 1, 3, 5.
// - X1:3, 6, 9 free: collected 9 at 3, 3 at 6, 6 at 9; 9, the first free terminal on L+
//   in the table, is pulled to 6 beside 5, which puts 3 at 3; 3 and 6 are plain and in
//   key order: 3 at 3, 9 at 6, 6 at 9.
// - X2: its page is read in the order of its numbers (1-4 in row 17, then 5-7 in row
//   23), so each free terminal meets the positions before its own already taken and is
//   collected at its own number; no terminal of X2 is wired to another over a junction or
//   a wire between terminals, so nothing is pulled, the free ones already stand at the
//   first free positions in table order, and their keys (21706, 21711, 21716, 21722,
//   22350, 22354, 22358) rise with their numbers: X2 keeps 1-7 whichever are free, as in
//   the cases of 2 and 6 free and of 1, 4, 5 and 7 free.
TEST(EquipmentTerminalOrder, TerminalsFreedOfTheirPriorityStandInTheStripWhereTheOrderingRulesPutThem) {
  const struct {
    std::vector<int> freedX1, freedX2;
    std::vector<int> x1, x2;  // the terminal at each position of X1 (1-10) and of X2 (1-7)
  } kCases[] = {{{5, 6, 2}, {}, {1, 5, 3, 4, 2, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 7}},
                {{1, 3, 5}, {2, 6}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 7}},
                {{3, 6, 9}, {1, 4, 5, 7}, {1, 2, 3, 4, 5, 9, 7, 8, 6, 10}, {1, 2, 3, 4, 5, 6, 7}}};
  for (const auto& c : kCases) {
    std::string name;
    for (int n : c.freedX1) name += "X1:" + std::to_string(n) + " ";
    for (int n : c.freedX2) name += "X2:" + std::to_string(n) + " ";
    SCOPED_TRACE(name + "free");
    Installation install("VolmarkMain");
    const std::string script = SampleProjectStepsScript(
        install, "terminal_optimise.script",
        PriorityOffSteps(kX1, c.freedX1) + PriorityOffSteps(kX2, c.freedX2) + Fixture("terminal_optimise_run.script"),
        "answer box \"Menti\" no\n");
    const std::map<Cell, uint32_t> shipped = TerminalCells(install);
    for (const Strip* strip : {&kX1, &kX2})
      for (size_t n = 1; n <= strip->terminals.size(); ++n) {
        const Cell cell{strip->page, strip->terminals[n - 1].column, strip->terminals[n - 1].row};
        ASSERT_EQ(shipped.count(cell), 1u) << strip->name << ":" << n;
        ASSERT_EQ(shipped.at(cell) & 0x3FF03u, (static_cast<uint32_t>(n) << 8) | 1u)
            << strip->name << ":" << n << " pinned at n";
      }
    const ProgramOutcome run = install.Run(script);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(UnexpectedBoxes(run.log), "") << run.log;
    for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el", "ebben a változatban"})
      EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
    EXPECT_EQ(LogCount(run.log, "[dialog] SorkapocsModositBox "), c.freedX1.size() + c.freedX2.size()) << run.log;
    const std::string analysis =
        cp1250::ToUtf8(FileText(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Elemzes.txt"));
    EXPECT_NE(analysis.find("Sorkapocs elemzés."), std::string::npos) << analysis;
    EXPECT_EQ(analysis.find("Az elemzés megszakadt"), std::string::npos) << analysis;

    const std::map<Cell, uint32_t> after = TerminalCells(install);
    for (const auto& [strip, freedList, expected] :
         {std::tie(kX1, c.freedX1, c.x1), std::tie(kX2, c.freedX2, c.x2)}) {
      SCOPED_TRACE(strip.name);
      auto freed = [&freedList = freedList](int n) {
        return std::find(freedList.begin(), freedList.end(), n) != freedList.end();
      };
      // The strip's table: the terminal at each position by the cell of its first
      // occurrence; the freed ones stand free, the others pinned.
      const std::vector<StripPosition> table = StripTable(install, 1, strip.rail);
      std::vector<int> order;
      for (const StripPosition& p : table) {
        int terminal = 0;
        for (size_t n = 1; n <= strip.terminals.size(); ++n)
          if (p.page == strip.page && p.column == strip.terminals[n - 1].column &&
              p.row == strip.terminals[n - 1].row)
            terminal = static_cast<int>(n);
        order.push_back(terminal);
        EXPECT_EQ(p.state, 2) << "position " << order.size();
        EXPECT_EQ(p.fixed, freed(terminal) ? 255 : 2) << "position " << order.size();
      }
      EXPECT_EQ(order, expected);

      // The numbers written back into the page: each terminal carries its position, the
      // freed ones without priority now.
      for (size_t at = 0; at < expected.size(); ++at) {
        const int n = expected[at];
        const Cell cell{strip.page, strip.terminals[n - 1].column, strip.terminals[n - 1].row};
        ASSERT_EQ(after.count(cell), 1u) << n;
        EXPECT_EQ(after.at(cell) & 0x3FF03u, (static_cast<uint32_t>(at + 1) << 8) | (freed(n) ? 0u : 1u))
            << strip.name << ":" << n;
      }
    }

    // The field's dBASE terminal list: X1's rows hold its type and their position, and
    // each freed terminal's name stands at the position the ordering gave it; the
    // sample's other terminals have no names. The run draws no strips (the fitting plans
    // are not ticked): the other ends in FELSO1..ALSO2 are the connection texts the
    // fitting plan's strip generation writes, so none exist yet and the columns are empty
    // by right. The dBASE list tests read them after the strips are drawn.
    std::string rows;
    for (int i = 1; i <= 15; ++i) {
      const int n = i <= 10 ? c.x1[static_cast<size_t>(i - 1)] : 0;
      const bool named = std::find(c.freedX1.begin(), c.freedX1.end(), n) != c.freedX1.end();
      rows += "Sorkapocs|" + std::to_string(i) + "|" +
              (i > 10 ? "Tartalék sorkapocs" : named ? FreedName(kX1, n) : "") + "|WDU 4||||\n";
    }
    const std::string dbf = DbfRows(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Sorkapocs.Dbf",
                                    "TERVJEL,SORSZAM,NEV,TIPUS,FELSO1,FELSO2,ALSO1,ALSO2");
    EXPECT_EQ(dbf.substr(0, rows.size()), rows) << dbf;
  }
}

// FitConnect.Inf's records: after its 43-byte identification text, 135 bytes each: place,
// rail, potential + 1, page, column, row, then four connection entries of 32 bytes (kind,
// fourth number, first and second number, name text of 17, point text of 9).
struct ScrewPointEntry {
  int kind, fourth, first, second;
  std::string name, point;
};
struct ScrewPointRecord {
  int place, rail, potential, page, column, row;
  ScrewPointEntry entry[4];
};

std::vector<ScrewPointRecord> ScrewPointRecords(const std::string& file) {
  std::vector<ScrewPointRecord> records;
  for (size_t at = 43; at + 135 <= file.size(); at += 135) {
    const char* r = file.data() + at;
    int16_t page = 0;
    std::memcpy(&page, r + 3, 2);
    ScrewPointRecord record{static_cast<uint8_t>(r[0]), static_cast<uint8_t>(r[1]), static_cast<uint8_t>(r[2]), page,
                            static_cast<uint8_t>(r[5]), static_cast<uint8_t>(r[6]), {}};
    for (int i = 0; i < 4; ++i) {
      const char* e = r + 7 + 32 * i;
      int16_t first = 0, second = 0;
      std::memcpy(&first, e + 2, 2);
      std::memcpy(&second, e + 4, 2);
      record.entry[i] = {static_cast<uint8_t>(e[0]), static_cast<int8_t>(e[1]), first, second,
                         std::string(e + 6, 17), std::string(e + 23, 9)};
    }
    records.push_back(record);
  }
  return records;
}

// A screw connection point on a bus wire, planted in the circuit module, is collected by
// the analysis with what its wires reach: the bus wire's potential, the junction at the
// end of the trip wire (down, then along the wire to the left) and the trip contact of
// the relay F1 (up); the traces along the bus wire itself are not connections.
TEST(EquipmentScrewPoints, AScrewConnectionPointPlantedInTheCircuitModuleIsCollectedWithWhatItsWiresReach) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectStepsScript(
      install, "screw_point.script", Fixture("screw_point_planted.script") + Fixture("terminal_optimise_run.script"),
      "answer box \"Menti\" no\n");
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(UnexpectedBoxes(run.log), "") << run.log;
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el", "ebben a változatban"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] SorkapocsModositBox "), 1u) << run.log;

  // The designer's change is on the page: X1:6 carries terminal type 1, without its
  // number and priority, and the bus wire passes its cell.
  const std::map<Cell, uint32_t> cells = TerminalCells(install);
  ASSERT_EQ(cells.count({kX1.page, 22, 19}), 1u);
  EXPECT_EQ(cells.at({kX1.page, 22, 19}) & 0x3FFFFu, 1u << 3);

  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const std::string analysis = cp1250::ToUtf8(FileText(project / "Elemzes.txt"));
  EXPECT_NE(analysis.find("Csavaros kötéspont elemek kigyűjtése"), std::string::npos) << analysis;
  EXPECT_EQ(analysis.find("[ 748]"), std::string::npos) << analysis;
  EXPECT_EQ(analysis.find("[ 749]"), std::string::npos) << analysis;

  const std::string file = FileText(project / "MEZO__1/FitConnect.Inf");
  ASSERT_EQ(file.size(), 43u + 135u) << "one screw connection point";
  EXPECT_EQ(file.substr(0, 43), std::string("TarvoCAD_VOLMARK Windows V8.00 FitConnect:", 43));
  const ScrewPointRecord r = ScrewPointRecords(file)[0];
  // The cell: the first place, no rail, the first bus wire (potential index 0 + 1).
  EXPECT_EQ(std::vector<int>({r.place, r.rail, r.potential, r.page, r.column, r.row}),
            std::vector<int>({1, 0, 1, kX1.page, 22, 19}));
  // Down: the junction at cell (14, 22) of the first place, numbered 1 by the junction
  // analysis, on this page; its name bytes are its column, row and rail part, no label.
  EXPECT_EQ(r.entry[0].kind, 4);
  EXPECT_EQ(std::vector<int>({r.entry[0].fourth, r.entry[0].first, r.entry[0].second}), std::vector<int>({1, 1, 1}));
  EXPECT_EQ(r.entry[0].name.substr(0, 6), std::string("\x0e\x16\x01\0\0\0", 6));
  EXPECT_EQ(r.entry[0].point, std::string(9, '\0'));
  ASSERT_EQ(cells.count({kX1.page, 14, 22}), 1u);
  EXPECT_EQ((cells.at({kX1.page, 14, 22}) >> 8) & 0x3FFu, 1u) << "the junction's number";
  // Up: point K1:14 of the relay F1 (the field's third device), its second part.
  EXPECT_EQ(r.entry[1].kind, 2);
  EXPECT_EQ(std::vector<int>({r.entry[1].fourth, r.entry[1].first, r.entry[1].second}), std::vector<int>({1, 1, 3}));
  EXPECT_EQ(r.entry[1].name, std::string("F1") + std::string(15, '\0'));
  EXPECT_EQ(r.entry[1].point, std::string("K1:14") + std::string(4, '\0'));
  for (int i = 2; i < 4; ++i) EXPECT_EQ(r.entry[i].kind, 255) << i;
}

// The cable entry list (segment 14) and the material list (segment 15) of +J01, the
// field's one mounting place (element 1 of the field data's places): per cable its flag
// word, type number, outer diameter and gland; per material its kind, quantity, unit,
// number and name.
struct PlaceLists {
  std::vector<std::string> cables, materials;
};

PlaceLists PlaceListsRead(const Installation& install) {
  PlaceLists lists;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  if (DataBaseUnitOpen(kUnit, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 0) >= 0) {
    const std::vector<char> cables = SegmentBytes(kUnit, 1, 1, 14), materials = SegmentBytes(kUnit, 1, 1, 15);
    uint16_t count = 0;
    if (cables.size() >= 8) std::memcpy(&count, &cables[6], 2);
    for (size_t i = 0; i < count && 8 + 445 * (i + 1) <= cables.size(); ++i) {
      const char* e = &cables[8 + 445 * i];
      int32_t flags = 0;
      int16_t type = 0;
      double outer = 0;
      std::memcpy(&flags, e, 4);
      std::memcpy(&type, e + 51, 2);
      std::memcpy(&outer, e + 224, 8);
      char line[160];
      std::snprintf(line, sizeof line, "flags %d type %d %.1f mm %s", flags, type, outer,
                    std::string(e + 391, strnlen(e + 391, 20)).c_str());
      lists.cables.push_back(line);
    }
    count = 0;
    if (materials.size() >= 8) std::memcpy(&count, &materials[6], 2);
    for (size_t i = 0; i < count && 8 + 238 * (i + 1) <= materials.size(); ++i) {
      const char* e = &materials[8 + 238 * i];
      double quantity = 0;
      std::memcpy(&quantity, e + 30, 8);
      char line[200];
      std::snprintf(line, sizeof line, "kind %d %g %s %s %s", static_cast<uint8_t>(e[28]), quantity,
                    std::string(e + 38, strnlen(e + 38, 11)).c_str(), std::string(e + 49, strnlen(e + 49, 15)).c_str(),
                    cp1250::ToUtf8(std::string(e + 105, strnlen(e + 105, 41))).c_str());
      lists.materials.push_back(line);
    }
    DataBaseUnitClose(kUnit);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return lists;
}

// The glands of a mounting place come from its cables: the designer has chosen the rule
// (glands from the project's data, the user's settings asking for no IP rating, which
// +J01 has none of) and left +J01 without a cable entry of its own. The phase collects
// the two cables of the sample that end at +J01, the 4x2,5 power cable and the 7x1,5
// control cable, takes their outer diameters from the project's cable catalogue (12.0
// and 10.4 mm), gives each the catalogue gland whose clamping range holds it (M20, 6-13
// mm: the M16's ends at 10 mm) and puts the two glands into the place's materials.
TEST(EquipmentGlands, ThePhaseGivesThePlacesCablesTheirGlandsAndPutsThemIntoThePlacesMaterials) {
  Installation install("VolmarkMain");
  std::ofstream(install.root() / "TarvoWin32/UserSettings/User.ini", std::ios::binary | std::ios::app)
      << "\r\n[PlaceCables]\r\nSelect.IPCompare=0\r\n";
  const ProgramOutcome chosen = install.Run(SampleProjectStepsScript(
      install, "glands_rule_chosen.script", Fixture("glands_rule_chosen.script"), "answer box \"Menti\" no\n"));
  ASSERT_EQ(chosen.exitCode, 0) << chosen.log;
  EXPECT_EQ(UnexpectedBoxes(chosen.log), "") << chosen.log;
  const PlaceLists before = PlaceListsRead(install);
  EXPECT_EQ(before.cables, std::vector<std::string>{});
  EXPECT_EQ(before.materials, std::vector<std::string>{});

  const fs::path script = install.work() / "glands_to_places.script";
  std::ofstream(script, std::ios::binary | std::ios::trunc)
      << "answer box \"Menti\" no\n" << SampleProjectOpenSteps() << Fixture("glands_to_places.script");
  const ProgramOutcome run = install.Run(script.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(UnexpectedBoxes(run.log), "") << run.log;
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el", "ebben a változatban"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  // The run of one field logs in the field's folder.
  const std::string analysis =
      cp1250::ToUtf8(FileText(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Elemzes.txt"));
  EXPECT_NE(analysis.find("                        Tömszelence és szekrény kigyűjtés."), std::string::npos) << analysis;
  EXPECT_EQ(analysis.find("HIBA"), std::string::npos) << analysis;

  // Each cable with its diameter refreshed (flag bit 1, bit 0 cleared) and its gland.
  const PlaceLists after = PlaceListsRead(install);
  EXPECT_EQ(after.cables, (std::vector<std::string>{"flags 2 type 2 12.0 mm TSZ-PA-M20", "flags 2 type 7 10.4 mm TSZ-PA-M20"}));
  EXPECT_EQ(after.materials,
            std::vector<std::string>{"kind 5 2 db TSZ-PA-M20 Kábeltömszelence M20x1,5 PA, 6-13 mm"});
}

}  // namespace
