// The installation's title blocks: the shipped files hold what the generator writes, and
// every block but the single-line ones shows and names the layer that its pages' titles
// and the tables and lists the jobs generate are written on (a page takes its layer
// table from its title block: a hidden layer there hides them on screen and on paper).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "plan_page_file.h"
#include "plandata/stamp.h"
#include "plans/page_progress.h"
#include "record_api.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TitleBlocksTest, ShippedBlocksAreWhatTheGeneratorWritesAndShowTheGeneratedLayer) {
  TempDrive drive;
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  std::filesystem::create_directories(drive.Linux("Gen"));
  ASSERT_EQ(TitleBlocksWrite("C:\\Gen\\"), 0);
  for (const std::string& name : TitleBlockFileNames()) {
    SCOPED_TRACE(name);
    const auto fresh = FileBytes(drive.Linux("Gen/" + name));
    ASSERT_GT(fresh.size(), 100u);
    EXPECT_EQ(FileBytes(std::string(DATA_SHIPPED) + "/" + name), fresh)
        << "renew the shipped files with title_block_gen root/TarvoWin32/Data";
    DrawingDataAdress(1);
    ASSERT_EQ(LoadVolmarkTervlap(0, StampFileSignature(), "C:\\Gen\\", name.c_str(), 1, 0), 1);
    const LayerTable& layers = TitleBlockHost()->DrawingSettingsRecord->Layers;
    EXPECT_EQ(layers.States[kPageJobLayer - 1], 1);
    EXPECT_NE(layers.Names[kPageJobLayer - 1][0], '\0');
  }
}


// What a loaded title block draws: the field slots of its texts and the lowest and highest
// y of everything but the sheet frame (the first polyline).
struct BlockSeen {
  std::set<int32_t> slots;
  double low = 1e9, high = -1e9;
};

BlockSeen Seen(const char* name) {
  BlockSeen seen;
  DrawingDataAdress(1);
  if (LoadVolmarkTervlap(0, StampFileSignature(), "C:\\Gen\\", name, 1, 0) != 1) return seen;
  rewind_record();
  bool frame = true;
  for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
    record_data_read(t);
    if (t == REC_TEXT) {
      TextAttrib attrib{};
      int32_t count = 0;
      double position[2] = {};
      char characters[130] = {};
      GetText(&attrib, &count, position, characters);
      if (GetGrafikType() >= kStampFieldTypeBase) seen.slots.insert(GetGrafikType() - kStampFieldTypeBase);
      seen.low = std::min(seen.low, position[1]);
      seen.high = std::max(seen.high, position[1] + attrib.height);
    } else if (t == REC_POLYLINE) {
      LineAttrib attrib{};
      int32_t count = 0;
      double points[2 * 64] = {};
      GetLine(&attrib, &count, points);
      if (frame) {
        frame = false;
        continue;
      }
      for (int32_t i = 0; i < std::min(count, 64); ++i) {
        seen.low = std::min(seen.low, points[2 * i + 1]);
        seen.high = std::max(seen.high, points[2 * i + 1]);
      }
    }
  }
  return seen;
}

// The device and cable table pages fill the frame down to y -5: their blocks keep to the
// strip under it and still carry every field the plan pages' corner block carries.
TEST(TitleBlocksTest, TheTablePagesBlocksKeepUnderTheTablesWithEveryField) {
  TempDrive drive;
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  std::filesystem::create_directories(drive.Linux("Gen"));
  ASSERT_EQ(TitleBlocksWrite("C:\\Gen\\"), 0);
  const BlockSeen corner = Seen("Aram_2.Emb");
  ASSERT_GT(corner.slots.size(), 50u);
  EXPECT_GT(corner.high, -5.0) << "the corner block stands in the tables' area";
  for (const char* name : {"AramKesz_2.Emb", "AramKabel_2.Emb"}) {
    SCOPED_TRACE(name);
    const BlockSeen strip = Seen(name);
    EXPECT_EQ(strip.slots, corner.slots);
    EXPECT_GE(strip.low, -32.0);
    EXPECT_LE(strip.high, -5.0);
  }
}

// The technical plan's pages are titled by the jobs that generate them (the cable route,
// comb and cross-section pages), the database lists' pages by the lists drawn on them, at
// the page title placeholder: their blocks carry one placeholder each, inside the corner
// block, and no other block does.
TEST(TitleBlocksTest, TheTechnicalPlanAndDataListBlocksCarryThePageTitlePlaceholderInTheirCorner) {
  TempDrive drive;
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  std::filesystem::create_directories(drive.Linux("Gen"));
  ASSERT_EQ(TitleBlocksWrite("C:\\Gen\\"), 0);
  for (const std::string& name : TitleBlockFileNames()) {
    SCOPED_TRACE(name);
    DrawingDataAdress(1);
    ASSERT_EQ(LoadVolmarkTervlap(0, StampFileSignature(), "C:\\Gen\\", name.c_str(), 1, 0), 1);
    int placeholders = 0;
    double x = 0, y = 0, height = 0;
    rewind_record();
    for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
      record_data_read(t);
      if (t != REC_TEXT || GetGrafikType() != kAutoTitlePlaceholderType) continue;
      TextAttrib attrib{};
      int32_t count = 0;
      double position[2] = {};
      char characters[130] = {};
      GetText(&attrib, &count, position, characters);
      ++placeholders;
      x = position[0], y = position[1], height = attrib.height;
    }
    const bool technical = name.rfind("Vuderav_", 0) == 0 || name.rfind("AdatLista_", 0) == 0;
    EXPECT_EQ(placeholders, technical ? 1 : 0);
    if (!technical) continue;
    // The corner block spans x 222..402 from the frame's lower edge at y -32.
    EXPECT_GT(x, 222.0);
    EXPECT_LT(x, 250.0);
    EXPECT_GT(y, -32.0);
    EXPECT_LT(y, 100.0);
    EXPECT_GT(height, 1.0);
  }
}

}  // namespace
