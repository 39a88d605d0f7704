// The panel change of the circuit diagram module end to end through TarvoWin on a copy
// of the installation, the sample project opened in the project manager and a circuit
// page opened from the project tree: the designer gives the first panel of the field's
// place to its second panel and confirms; the place names its new panel and marks the
// left one unnamed, and every cell of the field's circuit pages that lay in the first
// panel lies in the second, the others as they were.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "circuit_raster.h"
#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"

namespace {

constexpr int kCells = 80 * 50;

struct FieldData {
  std::vector<int32_t> flags[2];  // plane 1 of pages 1 and 2
  std::vector<uint8_t> place;     // the first place record
};

FieldData Read(const Installation& install, const char* folder) {
  FieldData data;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  char path[MAX_PATH];
  std::snprintf(path, sizeof path, "C:\\TarvoWin32\\%s\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", folder);
  if (DataBaseUnitOpen(40, path, 0) >= 0) {
    for (int page = 1; page <= 2; ++page) {
      std::vector<int32_t> words(kCells);
      int read = 0;
      if (DataBaseSegmensRead(40, 4, page, 1, words.data(), kCells * 4, &read) == 0 && read == kCells * 4)
        data.flags[page - 1] = words;
    }
    std::vector<uint8_t> places(5 * 4722);
    int read = 0;
    if (DataBaseSegmensRead(40, 0, 2, 2, places.data(), static_cast<int>(places.size()), &read) == 0 && read >= 4722)
      data.place.assign(places.begin(), places.begin() + 4722);
    DataBaseUnitClose(40);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return data;
}

int Panel(int32_t flags) { return (flags >> 10) & 0x3F; }

// A place area of the first panel drawn over the cells of a circuit page of the sample
// from column 2 to 77 of the rows given, as the circuit module's place areas give their
// cells to a panel.
void FirstPanelRowsGive(const Installation& install, int page, int firstRow, int lastRow) {
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(40, "C:\\TarvoWin32\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
  std::vector<int32_t> words(kCells);
  int read = 0;
  EXPECT_EQ(DataBaseSegmensRead(40, 4, page, 1, words.data(), kCells * 4, &read), 0);
  EXPECT_EQ(read, kCells * 4);
  for (int row = firstRow; row <= lastRow; ++row)
    for (int column = 2; column <= 77; ++column) {
      int32_t& word = words[static_cast<size_t>(row * 80 + column)];
      word = (word & ~(0x3F << 10)) | (1 << 10);
    }
  EXPECT_EQ(DataBaseSegmensWrite(40, 4, page, 1, words.data(), kCells * 4), 0);
  DataBaseUnitClose(40);
  EXPECT_EQ(DataBaseStop(), 0);
}

TEST(CircuitPanelChange, TheCellsOfAPanelGoToThePanelTheyAreGiven) {
  Installation install("VolmarkMain");
  SampleFirstPlacePanelled(install);
  // The rows of the second page's terminals of X2 lie in the first panel.
  FirstPanelRowsGive(install, 2, 15, 25);
  const FieldData before = Read(install, "Data");
  ASSERT_EQ(before.flags[1].size(), static_cast<size_t>(kCells));
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_PANEL_CHANGE_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;

  const FieldData after = Read(install, "Projects");
  ASSERT_EQ(after.place.size(), 4722u);
  EXPECT_EQ(after.place[13], 2);  // still panelled
  EXPECT_STREQ(reinterpret_cast<const char*>(after.place.data() + 64), "./A");
  EXPECT_STREQ(reinterpret_cast<const char*>(after.place.data() + 64 + 17), "B");
  for (int page = 0; page < 2; ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    if (before.flags[page].empty()) continue;
    ASSERT_EQ(after.flags[page].size(), static_cast<size_t>(kCells));
    int moved = 0, otherwise = 0;
    for (int i = 0; i < kCells; ++i) {
      const int32_t was = before.flags[page][i], now = after.flags[page][i];
      if (Panel(was) == 1) {
        moved += Panel(now) == 2 && (now & ~(0x3F << 10)) == (was & ~(0x3F << 10));
      } else {
        otherwise += now != was;
      }
    }
    int inPanel = 0;
    for (int32_t was : before.flags[page]) inPanel += Panel(was) == 1;
    EXPECT_EQ(moved, inPanel);
    if (page == 1) {
      EXPECT_GT(inPanel, 0);
    }
    EXPECT_EQ(otherwise, 0);
  }
  ExpectGoldenPng(install.work() / "build/out/panel_change.png", "circuit_panel_change.png");
}

}  // namespace
