// The strip editors of the circuit diagram module end to end through TarvoWin on a
// copy of the installation, the sample project opened in the project manager and a
// circuit page opened from the project tree. Field 1's place holds three terminals on
// its first strip, shown on circuit page 1. The designer moves the first terminal to
// the second strip in the strip exchange editor, inserts an empty slot in front of the
// second terminal in the renumbering editor and gives the third terminal the field's
// second terminal type in the type change editor, each confirmed in the pending changes
// question; the connection-points file and the page's terminal cells show all three.
// The terminal search then finds the renumbered terminal and shows its page.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"
#include "segment_bytes.h"
#include "win32.h"

namespace {

constexpr int kUnit = 40;
constexpr char kField1Data[] = "C:\\TarvoWin32\\Data\\Mintaprojekt.All\\MEZO__1\\";
constexpr char kField1[] = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\";
constexpr int kCells = 80 * 50;
constexpr int kRow = 20, kFirstColumn = 30;
constexpr size_t kEntry = 1162, kTableHead = 8, kLevel = 14;
constexpr size_t kTypesBytes = 5466;

size_t CellAt(int column) { return 4 * static_cast<size_t>(kRow * 80 + column); }
void Put32(std::vector<char>& bytes, size_t at, int32_t value) { std::memcpy(bytes.data() + at, &value, 4); }
uint32_t Get32(const std::vector<char>& bytes, size_t at) {
  uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

// Three terminals of type code 2 with the numbers 1-3 on strip 1 of the field's place,
// their cells in row 20 of page 1, and two terminal types of the field.
void StripsPrepare(const Installation& install) {
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(kUnit, (std::string(kField1Data) + "Mezo.Dat").c_str(), 1), 0);
  std::vector<char> places = SegmentBytes(kUnit, 0, 2, 2);
  ASSERT_GE(places.size(), 4722u);
  Put32(places, 0, 1);  // the first place record's element in the connection-point file
  places[13] = 0;       // an ordinary place: the strips of a panelled one are only shown
  ASSERT_EQ(DataBaseSegmensWrite(kUnit, 0, 2, 2, places.data(), static_cast<int>(places.size())), 0);
  std::vector<char> flags = SegmentBytes(kUnit, 4, 1, 1), content = SegmentBytes(kUnit, 4, 1, 3);
  ASSERT_EQ(flags.size(), size_t{kCells * 4});
  ASSERT_EQ(content.size(), size_t{kCells * 4});
  for (int n = 1; n <= 3; ++n) {
    Put32(flags, CellAt(kFirstColumn + n - 1), 1 << 16 | 1 << 2);
    Put32(content, CellAt(kFirstColumn + n - 1), 2 << 3 | n << 8);
  }
  ASSERT_EQ(DataBaseSegmensWrite(kUnit, 4, 1, 1, flags.data(), kCells * 4), 0);
  ASSERT_EQ(DataBaseSegmensWrite(kUnit, 4, 1, 3, content.data(), kCells * 4), 0);
  std::vector<char> types(kTypesBytes, 0);
  int read = 0;
  if (DataBaseSegmensRead(kUnit, 0, 3, 2, types.data(), static_cast<int>(types.size()), &read) != 0 || read < 36)
    std::memcpy(types.data(), "V10.0", 6);
  types[6] = 1;  // the list positions of the first two types
  types[7] = 2;
  std::memcpy(types.data() + 66, "UK 2,5", 7);
  std::memcpy(types.data() + 66 + 21, "UK 4", 5);
  ASSERT_EQ(DataBaseSegmensWrite(kUnit, 0, 3, 2, types.data(), static_cast<int>(types.size())), 0);
  DataBaseUnitClose(kUnit);

  const int16_t sizes[5] = {1, 16, 0, 0, 0};
  // The sample's own points make way for the test's.
  DeleteFileA((std::string(kField1Data) + "Conection.Inf").c_str());
  ASSERT_EQ(DataBaseUnitNewOpen(kUnit, (std::string(kField1Data) + "Conection.Inf").c_str(), sizes), 0);
  ASSERT_EQ(DataBaseNameWrite(kUnit, 0, 1, "Conection points for TarvoCAD VOLMARK V8.4"), 0);
  ASSERT_EQ(DataBaseSetSegmens(kUnit, 1, 1, 62), 0);
  std::vector<char> table(kTableHead + 3 * kEntry + 4, 0);
  const int16_t count = 3, page = 1;
  std::memcpy(table.data(), &count, 2);
  std::memcpy(table.data() + 2, "V10.0", 6);
  for (size_t i = 0; i < 3; ++i) {
    const size_t entry = kTableHead + i * kEntry;
    table[entry] = 1;                         // a terminal
    table[entry + 1] = 2;                     // of the field's first type
    Put32(table, entry + 10, static_cast<int32_t>(100 + i));
    std::memcpy(table.data() + entry + kLevel + 9, &page, 2);
    for (size_t level = 0; level < 4; ++level) {
      const int16_t none = -1;
      std::memcpy(table.data() + entry + kLevel + level * 287, &none, 2);
    }
  }
  ASSERT_EQ(DataBaseSegmensWrite(kUnit, 1, 1, 1, table.data(), static_cast<int>(table.size())), 0);
  DataBaseUnitClose(kUnit);
  EXPECT_EQ(DataBaseStop(), 0);
}

struct Entry {
  int inUse, type, mark;
};

std::vector<Entry> Strip(const std::vector<char>& table) {
  std::vector<Entry> entries;
  if (table.size() < kTableHead) return entries;
  int16_t count = 0;
  std::memcpy(&count, table.data(), 2);
  for (int i = 0; i < count && kTableHead + (i + 1) * kEntry <= table.size(); ++i) {
    const size_t at = kTableHead + static_cast<size_t>(i) * kEntry;
    entries.push_back({table[at], static_cast<uint8_t>(table[at + 1]), static_cast<int>(Get32(table, at + 10))});
  }
  return entries;
}

TEST(CircuitStrips, TerminalsAreMovedRenumberedAndRetypedInTheStripEditors) {
  Installation install("VolmarkMain");
  StripsPrepare(install);
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_STRIPS_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  for (const char* dialog : {"SorkapocsLecCsereBox", "SorkapocsLecCsere ", "SorkapocsLecSorszamBox",
                             "SorkapocsLecTipusBox", "SorkapocsTypeMod", "SorkapocsKeresBox Sorkapocs keresése:  -> 1"})
    EXPECT_NE(run.log.find(dialog), std::string::npos) << dialog << "\n" << run.log;

  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(kUnit, (std::string(kField1) + "Conection.Inf").c_str(), 0), 0);
  const std::vector<Entry> one = Strip(SegmentBytes(kUnit, 1, 1, 1));
  const std::vector<Entry> two = Strip(SegmentBytes(kUnit, 1, 1, 2));
  DataBaseUnitClose(kUnit);
  ASSERT_GE(DataBaseUnitOpen(kUnit, (std::string(kField1) + "Mezo.Dat").c_str(), 0), 0);
  const std::vector<char> content = SegmentBytes(kUnit, 4, 1, 3);
  DataBaseUnitClose(kUnit);
  EXPECT_EQ(DataBaseStop(), 0);

  // Strip 1: the moved terminal's slot and the inserted one empty, then the other two,
  // the last of the field's second type; strip 2: the moved terminal.
  ASSERT_EQ(one.size(), 4u) << run.log;
  EXPECT_EQ(one[0].inUse, 0);
  EXPECT_EQ(one[1].inUse, 0);
  EXPECT_EQ(one[2].mark, 101);
  EXPECT_EQ(one[3].mark, 102);
  EXPECT_EQ(one[3].type, 3);
  ASSERT_EQ(two.size(), 1u);
  EXPECT_EQ(two[0].mark, 100);
  ASSERT_EQ(content.size(), size_t{kCells * 4});
  auto strip = [&](int column) { return static_cast<int>((Get32(content, CellAt(column)) >> 18) & 0x3F) + 1; };
  auto number = [&](int column) { return static_cast<int>((Get32(content, CellAt(column)) >> 8) & 0x3FF); };
  auto type = [&](int column) { return static_cast<int>((Get32(content, CellAt(column)) >> 3) & 0x1F); };
  EXPECT_EQ(strip(kFirstColumn), 2);
  EXPECT_EQ(number(kFirstColumn), 1);
  EXPECT_EQ(number(kFirstColumn + 1), 3);
  EXPECT_EQ(number(kFirstColumn + 2), 4);
  EXPECT_EQ(type(kFirstColumn + 2), 3);
  EXPECT_EQ(type(kFirstColumn + 1), 2);
}

}  // namespace
