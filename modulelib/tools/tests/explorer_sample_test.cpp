// The station explorer's sample: the shipped map, group file and single-line page hold
// exactly what the generator writes, and the page carries the copy areas of the three
// fields and the primary devices that the explorer picks.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cp1250.h"
#include "db_elem.h"
#include "explorer_sample.h"
#include "plan_page_file.h"
#include "record_api.h"
#include "temp_drive.h"
#include "title_blocks.h"

namespace {

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ExplorerSampleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    std::filesystem::create_directories(drive_.Linux("Gen/TarvoWin32/Explorer"));
    std::filesystem::create_directories(drive_.Linux("Gen/TarvoWin32/Data/Mintaprojekt.All"));
    ASSERT_EQ(ExplorerSampleWrite("C:\\Gen\\"), 0);
  }
  TempDrive drive_;
};

TEST_F(ExplorerSampleTest, ShippedFilesAreWhatTheGeneratorWrites) {
  for (const std::string& name : ExplorerSampleFileNames()) {
    const auto fresh = FileBytes(drive_.Linux("Gen/" + name));
    ASSERT_GT(fresh.size(), 100u) << name;
    EXPECT_EQ(FileBytes(std::string(EXPLORER_SAMPLE_SHIPPED) + "/" + name), fresh)
        << name << ": renew the shipped files with explorer_sample_gen root";
  }
}

TEST_F(ExplorerSampleTest, TheSingleLinePageHoldsTheFieldsCopyAreasAndItsDevices) {
  DrawingDataAdress(1);
  ASSERT_EQ(LoadVolmarkTervlap(0, "TarvoCAD VOLMARK Grafikai Tervlap: V 8.00.----",
                               "C:\\Gen\\TarvoWin32\\Data\\Mintaprojekt.All\\", "Monoline_1.Grf", 1, 0),
            1);
  std::vector<std::string> areas, devices;
  rewind_record();
  for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
    if (t != REC_GROUP_START) continue;
    record_data_read(t);
    char name[51] = {}, code1[51] = {}, code2[51] = {};
    DbElemNamesGet(name, code1, code2);
    if (GetGrafikType() == 640000) devices.push_back(name);
    uint8_t data[102] = {};
    if (std::strcmp(name, "Copy Area") == 0 && JellOlvAdat_Nev("Copy Area Data", data, sizeof data) > 0) {
      int32_t field = 0;
      std::memcpy(&field, data + 30, sizeof field);
      EXPECT_EQ(std::memcmp(data, "V8.40", 5), 0);
      areas.push_back(std::to_string(field));
    }
  }
  EXPECT_EQ(areas, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(devices, (std::vector<std::string>{"Q2", "Q1", "Q3", "T1", "Q10", "Q11"}));
  grafik_layers_clear();
}

}  // namespace
