// The run's cable list read and saved by name in the data folder: an empty current list
// and an empty V7.00 list read as lists, a header of no known version refused and the
// list left empty, and an unchanged list not written.
#include "materialsedit/materials_cable_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "cablelists/cable_list.h"
#include "temp_drive.h"
#include "win32_automation.h"

namespace {

namespace fs = std::filesystem;

class MaterialsCableListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(drive_.Linux("TarvoWin32/Data"));
    AutomationReset();
  }
  void TearDown() override {
    cablelists::CableListMemoryFree();
    AutomationReset();
  }
  void Header(const char* name, const char* signature, int32_t count) {
    char header[427] = {};
    std::memcpy(header, signature, std::strlen(signature) + 1);
    std::memcpy(header + 39, &count, sizeof count);
    std::ofstream(drive_.Linux(std::string("TarvoWin32/Data/") + name), std::ios::binary).write(header, sizeof header);
  }
  TempDrive drive_;
};

TEST_F(MaterialsCableListTest, EmptyListsReadAndUnknownHeadersAreRefused) {
  const struct {
    const char* signature;
    int result;
  } cases[] = {{"TarvoCAD VOLMARK V10.0 Kabellist file!", 1},
               {"TarvoCAD VOLMARK V7.00 Kabellist file!", 1},
               {"TarvoCAD VOLMARK V10.0 Kabellist file", 0}};
  for (const auto& c : cases) {
    Header("Proba.Kab", c.signature, 0);
    EXPECT_EQ(materialsedit::KabFileOpenRead("Proba"), c.result) << c.signature;
    EXPECT_EQ(cablelists::CableListCount(), 0);
    EXPECT_STREQ(cablelists::CableList().header.signature, "TarvoCAD VOLMARK V10.0 Kabellist file!") << c.signature;
  }
  EXPECT_EQ(materialsedit::KabFileOpenRead("Nincs"), 0) << "a missing list";
}

TEST_F(MaterialsCableListTest, AnUnchangedListIsNotWritten) {
  Header("Proba.Kab", "TarvoCAD VOLMARK V10.0 Kabellist file!", 0);
  ASSERT_EQ(materialsedit::KabFileOpenRead("Proba"), 1);
  EXPECT_EQ(materialsedit::KabFileSave("Masik"), 0);
  EXPECT_FALSE(fs::exists(drive_.Linux("TarvoWin32/Data/Masik.Kab")));
  cablelists::CableList().changed = 1;
  EXPECT_EQ(materialsedit::KabFileSave("Masik"), 1);
  EXPECT_EQ(fs::file_size(drive_.Linux("TarvoWin32/Data/Masik.Kab")), 427u);
}

}  // namespace
