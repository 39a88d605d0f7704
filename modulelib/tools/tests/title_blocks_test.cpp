// The installation's title blocks: the shipped files hold what the generator writes, and
// every block but the single-line ones shows and names the layer that its pages' titles
// and the tables and lists the jobs generate are written on (a page takes its layer
// table from its title block: a hidden layer there hides them on screen and on paper).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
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

}  // namespace
