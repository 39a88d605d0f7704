// The data archive's pieces: the file dialog's filter and the packer commands of
// "SaveMod.Ini", the archive's name as typed, and the packer's command line, each
// argument one word whatever its folder or name holds.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "archive/data_archive.h"
#include "frame/module_root.h"
#include "temp_drive.h"

using namespace modulekit;

namespace {

class DataArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModuleInstallRootSet("C:\\");
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
  }
  void Ini(const std::string& text) {
    std::ofstream(drive_.Linux("TarvoWin32/UserSettings/SaveMod.Ini"), std::ios::binary | std::ios::trunc) << text;
  }
  TempDrive drive_;
};

TEST_F(DataArchiveTest, TheFilterAndTheCommandsComeFromSaveModIni) {
  Ini("[Filter]\r\nModul0=ARJ@*.arj@\r\nModul1=ZIP@*.zip@\r\nModul2=*\r\nModul3=RAR@*.rar@\r\n"
      "[DataSaveMod]\r\nDataSave=E:\\Ment\\\r\nModul0=ARJ>\\a.exe\r\nModul1=ZIP>\\z.exe\r\nModul2=\r\nModul3=RAR>\\r.exe\r\n");
  EXPECT_EQ(ArchiveFilterRead(), std::string("ARJ\0*.arj\0ZIP\0*.zip\0\0", 21));
  const ArchiveCommands read = ArchiveCommandsRead("DataSaveMod");
  EXPECT_EQ(read.folder, "E:\\Ment\\");
  ASSERT_EQ(read.commands.size(), 2u) << "the list ends at the first empty row";
  EXPECT_EQ(read.commands[1], "ZIP>\\z.exe");
  Ini("");
  EXPECT_EQ(ArchiveFilterRead(), std::string("\0\0", 2));
  EXPECT_TRUE(ArchiveCommandsRead("DataLoadMod").commands.empty());
}

TEST(DataArchiveName, TheNameIsCutAtItsPointAndTo20Characters) {
  EXPECT_EQ(ArchiveName("Mentes.arj"), "Mentes");
  EXPECT_EQ(ArchiveName("Egy nagyon hosszu archivum neve"), "Egy nagyon hosszu ar");
  EXPECT_EQ(ArchiveName(".zip"), "");
}

TEST(DataArchiveLine, EachPartIsOneArgumentOfThePacker) {
  ArchiveLine parts;
  parts.root = "D:\\";
  parts.command = "ARJ tömörítő>\\TarvoWin32\\Packers\\arj.exe a -r";
  parts.folder = "E:\\Ment\\";
  parts.stampFolder = "D:\\TarvoWin32\\Data\\";
  parts.name = "Mentes.arj";
  EXPECT_EQ(ArchiveCommandLine(parts), "D:\\TarvoWin32\\Packers\\arj.exe a -r E:\\Ment \\TarvoWin32\\Data\\ D: Mentes");
  // A folder or a name with blanks or quotes stays one argument each; a stamp folder
  // without a drive takes the current drive.
  parts.folder = "E:\\Mentések \"régi\"\\";
  parts.stampFolder = "\\Data\\";
  parts.currentDrive = 'F';
  parts.name = "a b";
  EXPECT_EQ(ArchiveCommandLine(parts),
            "D:\\TarvoWin32\\Packers\\arj.exe a -r \"E:\\Mentések \\\"régi\\\"\" \\Data\\ F: \"a b\"");
  // The installation's own rows name the program without the leading "\".
  parts.command = "ZIP>TarvoWin32\\Packers\\DataSave.sh";
  parts.folder = "E:\\Ment\\";
  parts.name = "Mentes";
  EXPECT_EQ(ArchiveCommandLine(parts), "D:\\TarvoWin32\\Packers\\DataSave.sh E:\\Ment \\Data\\ F: Mentes");
  // A command without ">" runs nothing but the root; a line longer than 255 characters
  // is not started.
  parts.command = "no arrow";
  EXPECT_EQ(ArchiveCommandLine(parts).rfind("D:", 0), 0u);
  parts.command = "X>\\p.exe";
  parts.folder = std::string(260, 'x');
  EXPECT_EQ(ArchiveCommandLine(parts), "");
}

}  // namespace
