// The channel standards' state files: written byte for byte as the golden files made from
// their layout, read back, and damaged or short files leaving the saved copy.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/channel_state_files.h"
#include "base/state_files.h"
#include "frame/module_root.h"
#include "platform_paths.h"
#include "stores/field_database.h"
#include "write_faults.h"

using namespace modulekit;

namespace {

std::vector<uint8_t> Fixture(const char* name) {
  std::ifstream in(std::string(TARVO_TEST_FIXTURES) + "/" + name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The default standard with the two used consignment entries of the golden file.
ChannelStandard WithConsign() {
  ChannelStandard s = ChannelStandardDefault();
  std::memset(s.consign, 0x11, kConsignHeadSize);
  std::memset(s.consign + kConsignHeadSize, 0x22, 2 * kConsignEntrySize);
  const int32_t keys[2] = {7, 3};
  for (int32_t k = 0; k < 2; ++k)
    std::memcpy(s.consign + kConsignHeadSize + k * kConsignEntrySize + kConsignKeyOffset, &keys[k], 4);
  return s;
}

bool Same(const ChannelStandard& a, const ChannelStandard& b) { return ChannelStandardEqual(a, b); }

TEST(ChannelStateFiles, TheFilesAreWrittenAsTheirLayoutGivesAndReadBack) {
  const ChannelStandard standard = WithConsign();
  EXPECT_EQ(ConsignUsedEntries(standard), 2);
  const std::vector<uint8_t> golden = Fixture("ChanelGrafik.Sta");
  ASSERT_EQ(golden.size(), 37u + 1063 + 4 + 72 + 620);
  EXPECT_EQ(ChannelStandardFileBytes(standard), golden);
  ChannelStandard read = ChannelStandardDefault();
  EXPECT_EQ(ChannelStandardFileRead(golden, read, ChannelStandardDefault()), 1);
  EXPECT_TRUE(Same(read, standard));

  const std::vector<uint8_t> list = Fixture("ChanelSablon.Sta");
  EXPECT_EQ(ChannelStandardListFileBytes(ChannelStandardListDefault()), list);
  ChannelStandardList back{};
  EXPECT_EQ(ChannelStandardListFileRead(list, back, ChannelStandardListDefault()), 1);
  EXPECT_EQ(std::memcmp(&back, &ChannelStandardListDefault(), sizeof back), 0);
}

TEST(ChannelStateFiles, AStandardWithoutUsedEntriesKeepsTheAreaItHeld) {
  const ChannelStandard plain = ChannelStandardDefault();
  const std::vector<uint8_t> bytes = ChannelStandardFileBytes(plain);
  EXPECT_EQ(bytes.size(), 37u + 1063 + 4);
  ChannelStandard read = WithConsign();
  EXPECT_EQ(ChannelStandardFileRead(bytes, read, plain), 1);
  EXPECT_EQ(std::memcmp(read.consign, WithConsign().consign, kConsignAreaSize), 0);
}

TEST(ChannelStateFiles, DamagedOrShortFilesLeaveTheSavedCopy) {
  const std::vector<uint8_t> golden = Fixture("ChanelGrafik.Sta");
  const ChannelStandard saved = ChannelStandardDefault();
  ChannelStandard start = saved;
  start.leftHalfWidth = 777;

  std::vector<uint8_t> otherVersion = golden;
  otherVersion[30] = 'X';
  std::vector<uint8_t> shortBlock(golden.begin(), golden.begin() + 37 + 500);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    int32_t result;
    bool untouched;
  } cases[] = {{"empty", {}, 0, true}, {"other version", otherVersion, 0, false}, {"short block", shortBlock, 0, false}};
  for (const auto& c : cases) {
    ChannelStandard read = start;
    EXPECT_EQ(ChannelStandardFileRead(c.bytes, read, saved), c.result) << c.what;
    EXPECT_TRUE(Same(read, c.untouched ? start : saved)) << c.what;
  }

  // A consignment tail cut short clears the whole area; the block is taken.
  std::vector<uint8_t> shortTail(golden.begin(), golden.end() - 10);
  ChannelStandard read = WithConsign();
  EXPECT_EQ(ChannelStandardFileRead(shortTail, read, saved), 1);
  const uint8_t zero[kConsignAreaSize] = {};
  EXPECT_EQ(std::memcmp(read.consign, zero, sizeof zero), 0);

  const std::vector<uint8_t> list = Fixture("ChanelSablon.Sta");
  const ChannelStandardList& savedList = ChannelStandardListDefault();
  ChannelStandardList startList{};
  startList.count = 1;
  startList.standard[0] = start;
  std::vector<uint8_t> listVersion = list;
  listVersion[10] = 'Y';
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    bool untouched;
  } listCases[] = {{"version cut", std::vector<uint8_t>(list.begin(), list.begin() + 20), true},
                   {"other version", listVersion, false},
                   {"no selection", std::vector<uint8_t>(list.begin(), list.begin() + 44), false},
                   {"entry cut", std::vector<uint8_t>(list.begin(), list.end() - 600), false}};
  for (const auto& c : listCases) {
    ChannelStandardList read = startList;
    EXPECT_EQ(ChannelStandardListFileRead(c.bytes, read, savedList), 0) << c.what;
    EXPECT_EQ(std::memcmp(&read, c.untouched ? &startList : &savedList, sizeof read), 0) << c.what;
  }
}

TEST(ChannelStateFiles, TheStoredCountAndSelectionAreBroughtIntoRange) {
  const struct {
    int32_t count, selected, countAfter, selectedAfter;
  } cases[] = {{40, 3, 16, 3}, {5, -5, 5, -1}, {2, 3, 2, 0}, {3, 16, 3, 0}};
  for (const auto& c : cases) {
    ChannelStandardList list{};
    list.count = 16;
    for (auto& s : list.standard) s = ChannelStandardDefault();
    std::vector<uint8_t> bytes = ChannelStandardListFileBytes(list);
    std::memcpy(bytes.data() + 40, &c.count, 4);
    std::memcpy(bytes.data() + 44, &c.selected, 4);
    ChannelStandardList read{};
    EXPECT_EQ(ChannelStandardListFileRead(bytes, read, ChannelStandardListDefault()), 1) << c.count;
    EXPECT_EQ(read.count, c.countAfter);
    EXPECT_EQ(read.selected, c.selectedAfter);
  }
}

TEST(ChannelStateFiles, AFileOfTheOlderLayoutIsConverted) {
  ChannelStandard read{};
  // Converted, but no copy of the current layout: the project gets one at its first save.
  ASSERT_EQ(ChannelStandardFileRead(Fixture("old_standard.Sta"), read, WithConsign()), 0);
  ChannelStandard expected = WithConsign();
  expected.leftHalfWidth = 300;
  expected.rightHalfWidth = 350;
  EXPECT_TRUE(Same(read, expected));
}

}  // namespace

namespace {

namespace fs = std::filesystem;

void FileWrite(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> FileRead(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A drive with the user settings folder and the project folder "C:\Data\Minta.All\".
class ChannelStateFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("cablerun_states_" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "TarvoWin32" / "UserSettings");
    fs::create_directories(root_ / "Data" / "Minta.All");
    ASSERT_EQ(PlatformSetDriveRoot(root_.c_str()), 1);
    ModuleInstallRootSet("C:\\");
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Minta");
  }
  void TearDown() override {
    PlatformSetDriveRoot(nullptr);
    fs::remove_all(root_);
  }
  fs::path User(const char* name) { return root_ / "TarvoWin32" / "UserSettings" / name; }
  fs::path Project(const char* name) { return root_ / "Data" / "Minta.All" / name; }
  fs::path root_;
};

TEST_F(ChannelStateFolders, TheProjectsFilesWinAndOnlyChangedOnesAreWrittenBack) {
  FileWrite(User(kChannelStandardFile), Fixture("ChanelGrafik.Sta"));
  FileWrite(User(kChannelStandardListFile), Fixture("ChanelSablon.Sta"));
  ChannelStandard project = ChannelStandardDefault();
  project.leftHalfWidth = 300;
  FileWrite(Project(kChannelStandardFile), ChannelStandardFileBytes(project));

  LoadChannelStates();
  ChannelStandardState& s = ChannelStandards();
  EXPECT_EQ(s.current.leftHalfWidth, 300);
  EXPECT_EQ(std::memcmp(s.current.consign, WithConsign().consign, kConsignAreaSize), 0);  // kept from the user's
  EXPECT_EQ(s.list.count, 5);
  EXPECT_TRUE(ChannelStandardEqual(s.currentLoaded, s.current));

  SaveChannelStateFiles(nullptr);
  EXPECT_FALSE(fs::exists(Project(kChannelStandardListFile)));
  s.list.selected = 0;
  ChannelStandardListDelete(s.list);
  SaveChannelStateFiles(nullptr);
  EXPECT_EQ(FileRead(Project(kChannelStandardListFile)), ChannelStandardListFileBytes(s.list));
  EXPECT_EQ(FileRead(Project(kChannelStandardFile)), ChannelStandardFileBytes(project));
  EXPECT_EQ(FileRead(User(kChannelStandardListFile)), Fixture("ChanelSablon.Sta"));
}

}  // namespace

namespace {

// A full disk at the standard's first byte or in its middle: the project's file saved
// before stays byte for byte and the box names it.
TEST_F(ChannelStateFolders, AFileThatCannotBeWrittenKeepsTheOneSavedBeforeAndIsTold) {
  LoadChannelStates();
  ExpectWriteFaultsKeepTheOldFile(Project(kChannelStandardFile).string(), kChannelStandardFile, 40, [&] {
    ChannelStandards().current.leftHalfWidth = 321;
    SaveChannelStateFiles(nullptr);
  });
}

// The message itself is the shell's box; here the save is seen to be tried again.
TEST_F(ChannelStateFolders, AFileThatCannotBeWrittenIsWrittenAtTheNextSave) {
  LoadChannelStates();
  fs::remove_all(root_ / "Data" / "Minta.All");
  ChannelStandards().current.leftHalfWidth = 321;
  SaveChannelStateFiles(nullptr);
  EXPECT_FALSE(ChannelStandardEqual(ChannelStandards().currentLoaded, ChannelStandards().current));
  fs::create_directories(root_ / "Data" / "Minta.All");
  SaveChannelStateFiles(nullptr);
  EXPECT_EQ(FileRead(Project(kChannelStandardFile)), ChannelStandardFileBytes(ChannelStandards().current));
  EXPECT_FALSE(fs::exists(Project(kChannelStandardListFile)));
}

}  // namespace
