// Page insert, move and delete of the circuit diagram module end to end through TarvoWin
// on a copy of the installation: the sample project opened in the project manager and
// field 1's second circuit page opened from the project tree. Field 1's devices Q1 and
// F1 stand with a part on pages 1 and 2, and each page has a connector to the other. In
// the page list the designer inserts a page before page 2, deletes it again, moves page
// 2 to the first place and deletes that page. Field 1's data file after the run tells:
// one page is left, Q1's page, whose connector still names page 1 (its target was the
// deleted page); Q1's part is on page 1 in its device record, F1's part is gone from F1.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segment_bytes.h"
#include "segbase.h"

namespace {

namespace fs = std::filesystem;

constexpr int kUnit = 40;
constexpr int kCells = 80 * 50;
constexpr int kRow = 2, kPartColumn = 70, kConnectorColumn = 60;
constexpr int kQ1 = 1, kF1 = 3;

std::vector<char> Segment(int level, int element, int segment) { return SegmentBytes(kUnit, level, element, segment); }
template <typename T>
T Get(const std::vector<char>& bytes, size_t at) {
  T value{};
  if (at + sizeof value <= bytes.size()) std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}
template <typename T>
void Put(std::vector<char>& bytes, size_t at, T value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}
size_t CellAt(int column) { return 4 * (kRow * 80 + column); }

bool Open(const Installation& install, const char* path, int mode) {
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  return DataBaseUnitOpen(kUnit, path, mode) >= 0;
}
void Close() {
  DataBaseUnitClose(kUnit);
  EXPECT_EQ(DataBaseStop(), 0);
}

// Q1's first part on page 1 with a connector to page 2, F1's on page 2 with one to page
// 1, as placing them would leave them in the installation's sample.
void PagesPrepare(const Installation& install) {
  ASSERT_TRUE(Open(install, "C:\\TarvoWin32\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1));
  for (auto [page, device] : {std::pair{1, kQ1}, {2, kF1}}) {
    std::vector<std::vector<char>> planes;
    for (int plane : {1, 2, 3, 4}) {
      planes.push_back(Segment(4, page, plane));
      ASSERT_EQ(planes.back().size(), size_t{kCells * 4});
    }
    for (int column : {kPartColumn, kConnectorColumn})
      Put<int32_t>(planes[0], CellAt(column), Get<int32_t>(planes[0], CellAt(column)) | 1 | (1 << 17));
    Put<int32_t>(planes[2], CellAt(kPartColumn), (1 << 1) | (device << 9));
    Put<int32_t>(planes[2], CellAt(kConnectorColumn), 253 << 1);
    Put<int32_t>(planes[1], CellAt(kConnectorColumn), 0);
    Put<int32_t>(planes[3], CellAt(kConnectorColumn), (3 - page) << 7);
    for (int plane : {1, 2, 3, 4})
      ASSERT_EQ(DataBaseSegmensWrite(kUnit, 4, page, plane, planes[plane - 1].data(), kCells * 4), 0);
    // The part record after the block's 6-byte head: placed (int16 at 2), its page (65).
    std::vector<char> parts = Segment(3, device, 2);
    ASSERT_GE(parts.size(), 6u + 2546u);
    Put<int16_t>(parts, 6 + 2, 1);
    Put<int16_t>(parts, 6 + 65, static_cast<int16_t>(page));
    ASSERT_EQ(DataBaseSegmensWrite(kUnit, 3, device, 2, parts.data(), static_cast<int>(parts.size())), 0);
  }
  Close();
}

struct FieldAfter {
  int16_t circuitPages = 0;
  int32_t partCell = 0;       // page 1's cell of the part
  int32_t connectorCell = 0;  // page 1's connector, its fourth word
  bool secondPage = false;    // a logical page 2 is left
  int16_t partPage[2] = {};   // Q1's and F1's first part
  int16_t partPlaced[2] = {};
};

FieldAfter Read(const Installation& install) {
  FieldAfter f;
  if (!Open(install, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 0)) return f;
  const std::vector<char> counts = Segment(0, 5, 2);
  f.circuitPages = Get<int16_t>(counts, 2);
  f.partCell = Get<int32_t>(Segment(4, 1, 3), CellAt(kPartColumn));
  f.connectorCell = Get<int32_t>(Segment(4, 1, 4), CellAt(kConnectorColumn));
  f.secondPage = Segment(4, 2, 3).size() == size_t{kCells * 4};
  for (int i = 0; i < 2; ++i) {
    const std::vector<char> parts = Segment(3, i == 0 ? kQ1 : kF1, 2);
    f.partPlaced[i] = Get<int16_t>(parts, 6 + 2);
    f.partPage[i] = Get<int16_t>(parts, 6 + 65);
  }
  Close();
  return f;
}

TEST(CircuitPageMoves, InsertMoveAndDeleteTakeConnectorsAndDevicePartsWithThePages) {
  Installation install("VolmarkMain");
  PagesPrepare(install);
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_PAGE_MOVES_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("nem indítható el"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;

  const FieldAfter f = Read(install);
  EXPECT_EQ(f.circuitPages, 1) << run.log;
  EXPECT_FALSE(f.secondPage);
  const fs::path folder = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1";
  EXPECT_TRUE(fs::exists(folder / "Aram_1.Grf"));
  EXPECT_FALSE(fs::exists(folder / "Aram_2.Grf"));
  // Page 1 is Q1's page; its connector pointed to F1's page, which the last delete took.
  EXPECT_EQ((f.partCell >> 9) & 0xFFF, kQ1);
  EXPECT_EQ((f.connectorCell >> 7) & 0x1FF, 1);
  EXPECT_EQ(f.partPage[0], 1) << "Q1's part moved 1 -> 2 -> 1 with its page";
  EXPECT_EQ(f.partPlaced[0], 1);
  EXPECT_EQ(f.partPage[1], 0) << "F1's part left with its deleted page";
  EXPECT_EQ(f.partPlaced[1], 0);
}

}  // namespace
