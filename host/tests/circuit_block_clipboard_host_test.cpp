// The logical clipboard of the circuit diagram module end to end through TarvoWin on a
// copy of the installation, the sample project opened in the project manager: a bus
// wire with its name and a wire drawn from it, laid on the second circuit page, are
// selected as a block, copied to the logical clipboard and pasted on the first circuit
// page; the block is saved as a block file pair and opened on a new third page. The
// pages are stored and opened again. The field database's rasters of the three pages,
// their drawing files and the pictures tell. A block moved on its page takes its cells
// and its drawing along, a block deleted from its page leaves its cells as they were
// before it was drawn, and a damaged block file is told and placed nowhere. A paste
// through the paste settings box places the block when the box ends with OK and
// nothing when it is cancelled; a block stretched along its row takes the bus wire
// that meets it along. A block saved through the block file dialog is placed on a new
// page with the quarter turn that the block options keep, its cells and its drawing
// turned together.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"
#include "segment_bytes.h"

namespace {

constexpr int kColumns = 80;
constexpr int kCells = kColumns * 50;
constexpr int kPlaneBytes = kCells * 4;
constexpr int kUnit = 40;
constexpr char kProjectField[] = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat";

// Planes 1-3 of a page of the project's field.
std::vector<int32_t> PagePlanes(const Installation& install, int page) {
  std::vector<int32_t> planes;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  if (DataBaseUnitOpen(kUnit, kProjectField, 0) >= 0) {
    for (int plane = 1; plane <= 3; ++plane) {
      std::vector<int32_t> words(kCells);
      int read = 0;
      if (DataBaseSegmensRead(kUnit, 4, page, plane, words.data(), kPlaneBytes, &read) != 0 || read != kPlaneBytes) {
        planes.clear();
        break;
      }
      planes.insert(planes.end(), words.begin(), words.end());
    }
    DataBaseUnitClose(kUnit);
  }
  // A page that does not read still leaves the database stopped for the next test.
  EXPECT_EQ(DataBaseStop(), 0);
  return planes;
}

// The live drawn wires of a page's drawing file.
std::vector<SavedRecord> DrawnWires(const Installation& install, int page) {
  std::vector<SavedRecord> wires;
  const std::string file = "Aram_" + std::to_string(page) + ".Grf";
  for (const SavedRecord& r : SavedRecords(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1" / file))
    if (r.live && r.type == REC_POLYLINE && r.graphicType >= 800000 && r.graphicType <= 800127) wires.push_back(r);
  return wires;
}

bool HasWire(const std::vector<SavedRecord>& wires, int type, double x1, double y1, double x2, double y2,
             double tolerance = 1e-6) {
  for (const SavedRecord& w : wires) {
    const auto points = w.Points();
    if (w.graphicType == type && points.size() == 2 && std::fabs(points[0].first - x1) < tolerance &&
        std::fabs(points[0].second - y1) < tolerance && std::fabs(points[1].first - x2) < tolerance &&
        std::fabs(points[1].second - y2) < tolerance)
      return true;
  }
  return false;
}

// The cells and drawn wires that a generator-written dump names, checked against the
// pages 1-3 of the field after a run (with `onlyPage` only the lines of that page); the
// counts of cell and wire lines.
std::pair<int, int> DumpCheck(const Installation& install, const char* dumpName, double tolerance = 1e-6,
                              int onlyPage = 0) {
  const std::vector<int32_t> planes[4] = {{}, PagePlanes(install, 1), PagePlanes(install, 2),
                                          PagePlanes(install, 3)};
  std::istringstream dump(FileBytes(std::string(TARVO_TEST_FIXTURES) + "/" + dumpName));
  int cells = 0, wires = 0;
  for (std::string line; std::getline(dump, line);) {
    SCOPED_TRACE(line);
    std::istringstream fields(line);
    std::string kind;
    if (fields >> kind && kind == "wire") {
      int page = 0, type = 0;
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      fields >> page >> type >> x1 >> y1 >> x2 >> y2;
      if (onlyPage > 0 && page != onlyPage) continue;
      EXPECT_TRUE(HasWire(DrawnWires(install, page), type, x1, y1, x2, y2, tolerance));
      ++wires;
      continue;
    }
    int page = 0, column = 0, row = 0;
    unsigned mask = 0, expected = 0;
    fields >> page >> column >> row >> std::hex >> mask >> expected;
    if (onlyPage > 0 && page != onlyPage) continue;
    if (page < 1 || page > 3 || planes[page].empty()) {
      ADD_FAILURE() << "page " << page << " not read";
      continue;
    }
    const int plane = kind == "flags" ? 0 : kind == "links" ? 1 : 2;
    const int32_t word = planes[page][static_cast<size_t>(plane * kCells + row * kColumns + column)];
    EXPECT_EQ(static_cast<unsigned>(word) & mask, expected);
    ++cells;
  }
  return {cells, wires};
}

TEST(CircuitBlockClipboard, ABlockIsPastedOnAnotherPageAndPlacedFromItsBlockFile) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_BLOCK_CLIPBOARD_SCRIPT);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Logical Clipboard"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;

  const auto [cells, wires] = DumpCheck(install, "circuit_block_clipboard_dump.txt");
  EXPECT_EQ(cells, 3 * 29);
  EXPECT_EQ(wires, 3);
  EXPECT_TRUE(std::filesystem::exists(install.root() / "TarvoWin32/Data/LogicalCircuit/Gyujtosin.Lbk"));
  EXPECT_TRUE(std::filesystem::exists(install.root() / "TarvoWin32/Data/LogicalCircuit/Gyujtosin.Blk"));
  ExpectGoldenPng(install.work() / "build/out/circuit_block_selected.png", "circuit_block_selected.png");
  // The new page that took the block from its file counts: its tab follows the pasted page's.
  ExpectGoldenPng(install.work() / "build/out/circuit_block_pasted.png", "circuit_block_pasted_new_page.png");
  ExpectGoldenPng(install.work() / "build/out/circuit_block_file_placed.png", "circuit_block_file_placed.png");
}

TEST(CircuitBlockClipboard, ADeletedBlockLeavesItsPageAsBeforeTheWires) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_BLOCK_DELETE_SCRIPT);
  const std::vector<int32_t> before = PagePlanes(install, 2);
  ASSERT_FALSE(before.empty());
  const size_t wiresBefore = DrawnWires(install, 2).size();
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::vector<int32_t> after = PagePlanes(install, 2);
  ASSERT_EQ(after.size(), before.size());
  int changed = 0;
  for (int row = 9; row <= 17; ++row)
    for (int column = 29; column <= 43; ++column)
      for (int plane = 0; plane < 3; ++plane) {
        const size_t at = static_cast<size_t>(plane * kCells + row * kColumns + column);
        changed += after[at] != before[at];
      }
  EXPECT_EQ(changed, 0) << "the block's cells are as they were before the wires";
  EXPECT_EQ(DrawnWires(install, 2).size(), wiresBefore) << "the drawn wire went with the block";
  ExpectGoldenPng(install.work() / "build/out/circuit_block_deleted.png", "circuit_block_deleted.png");
}

TEST(CircuitBlockClipboard, AMovedBlockTakesItsCellsAndDrawingToTheNewPlace) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_BLOCK_MOVE_SCRIPT);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const auto [cells, wires] = DumpCheck(install, "circuit_block_move_dump.txt", 1e-6, 2);
  EXPECT_EQ(cells, 29 + 18);
  EXPECT_EQ(wires, 1);
  EXPECT_FALSE(HasWire(DrawnWires(install, 2), 800001, 180, 195, 180, 165)) << "the wire left its old place";
  ExpectGoldenPng(install.work() / "build/out/circuit_block_moved.png", "circuit_block_moved.png");
}

TEST(CircuitBlockClipboard, ThePasteSettingsBoxPlacesTheBlockOnOkAndNothingOnCancel) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_BLOCK_PASTE_BOX_SCRIPT);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Logical Clipboard"), std::string::npos) << run.log;
  EXPECT_EQ(LogCount(run.log, "BlokkSetPasteBox"), 2u) << run.log;
  // The same block at the same place as the paste without the box; the cancelled one
  // left nothing beside it.
  const auto [cells, wires] = DumpCheck(install, "circuit_block_clipboard_dump.txt", 1e-6, 1);
  EXPECT_EQ(cells, 29);
  EXPECT_EQ(wires, 1);
  EXPECT_EQ(DrawnWires(install, 1).size(), 1u) << "the cancelled paste drew nothing";
  ExpectGoldenPng(install.work() / "build/out/block_paste_box.png", "block_paste_box.png");
  ExpectGoldenPng(install.work() / "build/out/circuit_block_pasted_box.png", "circuit_block_pasted.png");
}

TEST(CircuitBlockClipboard, AStretchedBlockTakesTheBusWireThatMeetsItAlong) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_BLOCK_STRETCH_SCRIPT);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const auto [cells, wires] = DumpCheck(install, "circuit_block_stretch_dump.txt", 1e-6, 2);
  EXPECT_EQ(cells, 3 * 21 + 2);
  EXPECT_EQ(wires, 1);
  ExpectGoldenPng(install.work() / "build/out/circuit_block_stretched.png", "circuit_block_stretched.png");
}

TEST(CircuitBlockClipboard, ADamagedBlockFileIsToldAndNothingIsPlaced) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_BLOCK_DAMAGED_SCRIPT);
  const std::filesystem::path folder = install.root() / "TarvoWin32/Data/LogicalCircuit";
  std::filesystem::create_directories(folder);
  // A block file's header and size, its first plane cut short.
  std::string damaged("TarvoCAD VOLMARK V9.00:Blokk:", 30);
  damaged += "<BLK_Size>";
  damaged += std::string("\x04\x02", 2);
  damaged += "<LOG_Halo>";
  damaged += std::string(30, '\x01');
  std::ofstream(folder / "Serult.Lbk", std::ios::binary) << damaged;
  std::ofstream(folder / "Serult.Blk", std::ios::binary) << "TarvoCAD";
  const std::vector<int32_t> before = PagePlanes(install, 2);
  ASSERT_FALSE(before.empty());
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("Serult.Lbk\" f"), std::string::npos) << run.log;
  EXPECT_EQ(PagePlanes(install, 2), before) << "nothing was placed";
}

TEST(CircuitBlockClipboard, ABlockSavedThroughTheDialogIsPlacedTurnedFromItsFile) {
  Installation install("VolmarkMain");
  // A quarter turn kept for the blocks from an earlier session.
  std::ofstream(install.root() / "TarvoWin32/Q_win.ini", std::ios::app | std::ios::binary)
      << "\r\n[Blocks]\r\nRotate=1\r\n";
  const std::string script = SampleProjectScript(install, CIRCUIT_BLOCK_FILE_SCRIPT);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("GetOpenFileNameA Blokk mentése"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("GetOpenFileNameA Blokk megnyitása beillesztésre"), std::string::npos) << run.log;
  // The turned drawing carries the rounding of the graphic base's turn.
  const auto [cells, wires] = DumpCheck(install, "circuit_block_file_dump.txt", 1e-4);
  EXPECT_EQ(cells, 2 * 15 + 2 * 4 + 10);
  EXPECT_EQ(wires, 1);
  const std::filesystem::path folder = install.root() / "TarvoWin32/Data/LogicalCircuit";
  const std::string lbk = FileBytes((folder / "Elosztas.Lbk").string());
  EXPECT_EQ(lbk.compare(0, 30, std::string("TarvoCAD VOLMARK V9.00:Blokk:", 30)), 0);
  EXPECT_NE(lbk.find("<BusWires>"), std::string::npos) << "the bus wire travels with its cells";
  EXPECT_TRUE(std::filesystem::exists(folder / "Elosztas.Blk"));
  ExpectGoldenPng(install.work() / "build/out/circuit_block_file_turned.png", "circuit_block_file_turned.png");
  ExpectGoldenPng(install.work() / "build/out/block_position_box.png", "block_position_box.png");
}

}  // namespace
