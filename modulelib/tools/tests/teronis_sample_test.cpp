// The sample's TERONIS tables: a table that cannot be written stops the generator with
// an error, keeps the old file and leaves nothing beside it, without a box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform_file_faults.h"
#include "platform_paths.h"
#include "teronis_sample.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "write_faults.h"

namespace {

TEST(TeronisSampleTest, ATableThatCannotBeWrittenStopsTheGeneratorAndKeepsTheOldFile) {
  TempDrive drive;
  std::filesystem::create_directories(drive.Linux("All/Teronis"));
  const std::string table = drive.Linux("All/Teronis/ARVALT.Dbf");
  for (const DWORD before : {0u, 200u}) {
    SCOPED_TRACE(before);
    std::ofstream(table, std::ios::binary | std::ios::trunc) << WriteFaultOldFile();
    AutomationLogClear();
    PlatformFileFaultSet("ARVALT.Dbf", ERROR_DISK_FULL, before);
    EXPECT_NE(TeronisSampleWrite("C:\\All\\"), 0);
    PlatformFileFaultSet(nullptr, 0, 0);
    EXPECT_EQ(WriteFaultFileBytes(table), WriteFaultOldFile());
    EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0), 0) << "a generator shows no box";
    for (const auto& entry : std::filesystem::directory_iterator(drive.Linux("All/Teronis")))
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
  ASSERT_EQ(TeronisSampleWrite("C:\\All\\"), 0);
  EXPECT_NE(WriteFaultFileBytes(table), WriteFaultOldFile());
}

}  // namespace
