// Start-up of the base: memory sizes from the main ini, the temporary folder per
// instance, the published defaults, the path builders.
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "record_api.h"
#include "resident_pages.h"
#include "shell_fixture.h"

namespace {

// Starting the base must leave no hook slot of the host record empty. HookSlotsMissing returns how
// many are, and whatever it wrote to the buffer is printed with a failure. The sequence here is
// the one the other start-up tests build on: write the main ini, start with GetSystemData, which
// gives 0 on success, check, then shut down.
TEST_F(ShellTest, EveryHookSlotIsInstalledOnceTheBaseIsStarted) {
  WriteIni("");
  ASSERT_EQ(GetSystemData(), 0);
  char missing[4096] = {};
  EXPECT_EQ(HookSlotsMissing(missing, sizeof missing), 0) << missing;
  EXPECT_STREQ(missing, "");
  SystemShutdown();
}

// Absent, non-numeric, negative and too large values fall back to 10000 for the record buffer and
// 65536 for the other two. The drawing buffer is also expected to be no smaller than the record
// buffer: with RecBuffMem=200000, RajzMem=1000 gives 200000 and not 65536.
TEST_F(ShellTest, MemorySizesFollowTheMainIniWithTheirMinimums) {
  struct Case {
    const char* ini;
    int32_t record, drawing, paste;
  } cases[] = {
      {"", 10000, 65536, 65536},
      {"[mem]\r\nRecBuffMem=abc\r\n", 10000, 65536, 65536},
      {"[mem]\r\nRecBuffMem=200000\r\nRajzMem=1000\r\nPasteMem=300000\r\n", 200000, 200000, 300000},
      {"[mem]\r\nRecBuffMem=-5\r\nRajzMem=99999999999\r\n", 10000, 65536, 65536},
  };
  for (const Case& c : cases) {
    WriteIni(c.ini);
    ASSERT_EQ(GetSystemData(), 0) << c.ini;
    EXPECT_EQ(*host_->RecordIoBufferSizeRef, c.record) << c.ini;
    EXPECT_EQ(*host_->DrawingBufferSizeRef, c.drawing) << c.ini;
    EXPECT_EQ(*host_->PasteBufferSizeRef, c.paste) << c.ini;
    // Each case needs a full stop, so that the next GetSystemData starts afresh with the ini just
    // written.
    SystemShutdown();
  }
}

// A drawing buffer of 200 MB costs no memory at the start beyond what the empty
// drawing takes: the zeroed block is not cleared again.
TEST_F(ShellTest, StartUpTouchesNoMoreOfALargeDrawingBufferThanItUses) {
  WriteIni("[mem]\r\nRajzMem=200000000\r\nPasteMem=100000000\r\n");
  ASSERT_EQ(GetSystemData(), 0);
  ASSERT_EQ(*host_->DrawingBufferSizeRef, 200000000);
  const long drawing = ResidentPages(*host_->DrawingDataRef, 200000000);
  const long paste = ResidentPages(*host_->PasteDataRef, 100000000);
  // A negative count would slip under the upper limit below, so it is ruled out first.
  ASSERT_GE(drawing, 0);
  // Pages are turned into bytes to keep the limit independent of the page size: 8 << 20 is 8388608
  // bytes, about 4 percent of the 200000000 asked for.
  EXPECT_LT(drawing * sysconf(_SC_PAGESIZE), 8 << 20);
  EXPECT_LT(paste * sysconf(_SC_PAGESIZE), 8 << 20);
  // The empty drawing is there all the same: its empty record and terminator.
  EXPECT_EQ(get_record_adress(1001), 13);
  SystemShutdown();
}

TEST_F(ShellTest, EachInstanceHasItsOwnTemporaryFolderRemovedAtShutdown) {
  WriteIni("");
  ASSERT_EQ(GetSystemData(), 0);
  // The folder is named after the main window's handle in decimal, which keeps two running
  // instances apart.
  const std::string name =
      std::to_string(reinterpret_cast<uintptr_t>(window_));
  EXPECT_EQ(std::string(host_->WorkFolderPrefix), "C:\\TarvoWin32\\Tmp\\" + name + "\\");
  const std::string linux = drive_.Linux("TarvoWin32/Tmp/" + name);
  ASSERT_TRUE(std::filesystem::is_directory(linux));
  // A file left in the folder makes the shutdown remove a folder that is not empty.
  WriteFile("TarvoWin32/Tmp/" + name + "/Draw.tmp", "x");
  SystemShutdown();
  EXPECT_FALSE(std::filesystem::exists(linux));
}

// The start makes only the instance's own folder and not its parent Tmp. Without the parent it
// returns 1, shows the box and posts command 101 to the main window.
TEST_F(ShellTest, MissingTmpFolderStopsTheStartWithBox140AndAnExitCommand) {
  WriteIni("");
  std::filesystem::remove_all(drive_.Linux("TarvoWin32/Tmp"));
  EXPECT_EQ(GetSystemData(), 1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Az ideiglenes mappa nem hozható létre", 0), 0);
  MSG msg{};
  ASSERT_TRUE(PeekMessageA(&msg, window_, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 101u);
}

TEST_F(ShellTest, StartUpPublishesDefaultsOfTheHostRecordAndTheBaseState) {
  WriteIni("");
  ASSERT_EQ(GetSystemData(), 0);
  EXPECT_STREQ(host_->DrawingFileName, "TarvoWin.Raj");
  EXPECT_EQ(host_->ChangeCountWord, -1);
  EXPECT_EQ(host_->PrintDlg.lStructSize, 66u);
  EXPECT_EQ(host_->PrintDlg.hwndOwner, window_);
  EXPECT_EQ(host_->ToolWindowDelay, 750);
  EXPECT_EQ(host_->VirtualDisplayOn, 1);
  // The unary plus passes a copy of the value, as EXPECT_EQ takes references and the fields of
  // this record need not be aligned.
  EXPECT_EQ(+state().MaximumAddress, 268435455);
  const auto* s = reinterpret_cast<const uint8_t*>(&state());
  EXPECT_STREQ(reinterpret_cast<const char*>(s + 33), "RAJZ");
  EXPECT_STREQ(reinterpret_cast<const char*>(s + 54), "TarvoWin.Blk");
  // The modules read the defaults at these byte offsets of the record.
  auto intAt = [s](size_t at) { int32_t v; std::memcpy(&v, s + at, sizeof v); return v; };
  // Copied bytewise because the offsets are not aligned for a double: 186, for one, is not a
  // multiple of 8.
  auto doubleAt = [s](size_t at) { double v; std::memcpy(&v, s + at, sizeof v); return v; };
  EXPECT_EQ(intAt(0), 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(s + 11322), 13), "#############");
  const std::pair<size_t, double> doubles[] = {
      {186, -50}, {194, -50}, {202, 370}, {210, 247}, {250, -50}, {258, -50}, {266, 370},
      {274, 247}, {518, 10}, {574, 80}, {582, 15}, {638, 120}, {9802 + 52 * 5 + 28, 20},
      {9802 + 52 * 5 + 36, 15}, {11511, 100}, {11519, 100}, {11543, 360}, {11551, 22.5}};
  for (const auto& [at, value] : doubles) EXPECT_EQ(doubleAt(at), value) << at;
  const std::pair<size_t, int32_t> words[] = {
      {9802 + 52 * 3, 3}, {9802 + 52 * 3 + 16, 3}, {10410 + 152 * 4 + 4, 4},
      {11944, 76}, {11948, 82}, {11952, 0xFFFFFF}, {11980, 0x606060}, {12080, 0x8000},
      {12084, 0x808080}, {12092, 0x808000}, {12112, 0xFFFFFF}, {12128, 82}};
  for (const auto& [at, value] : words) EXPECT_EQ(intAt(at), value) << at;
  EXPECT_STREQ(reinterpret_cast<const char*>(s + 902 + 32 * 7), "= -  8.");
  ASSERT_NE(host_->BaseTextTable, nullptr);
  // Without a resource library the table holds the default texts.
  EXPECT_STREQ(static_cast<const char*>(host_->BaseTextTable) + 2938, "Igen");
  // The drawing buffer is current and empty.
  rewind_record();
  // Reading from the start finds no record, hence 0.
  EXPECT_EQ(next_record(252, 1), 0);
}

TEST_F(ShellTest, CharacteristicBufferIsAllocatedOnce) {
  WriteIni("[mem]\r\nRecBuffMem=12345\r\n");
  ASSERT_EQ(GetSystemData(), 0);
  EXPECT_EQ(JellRec_MemLefoglal(), 1);
  uint8_t* first = host_->CharacteristicBuffer;
  // Checked before the second call, since two null pointers would also compare equal.
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(JellRec_MemLefoglal(), 1);
  EXPECT_EQ(host_->CharacteristicBuffer, first);
}

TEST_F(ShellTest, PathBuildersFallBackToShorterFormsAndNeverOverrun) {
  char buffer[64];
  InsertDriveName("\\\\TarvoWin32\\QvSymbl.dat", buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "C:\\TarvoWin32\\QvSymbl.dat");
  // Root and path need 26 + 1; the path alone fits in 25.
  InsertDriveName("\\\\TarvoWin32\\QvSymbl.dat", buffer, 26);
  EXPECT_STREQ(buffer, "\\\\TarvoWin32\\QvSymbl.dat");
  // The filler shows how far the builder writes: when not even the path fits, only the terminator
  // at index 0 may change.
  std::memset(buffer, 'x', sizeof buffer);
  InsertDriveName("\\TarvoWin32\\QvSymbl.dat", buffer, 10);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(buffer[1], 'x');

  SetSystemHelpName("ReveRozara", buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "C:\\TarvoWin32\\Help\\ReveRozara.chm");
  std::strcpy(host_->HelpLanguageFolder, "Eng");
  SetSystemHelpName("ReveRozara", buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "C:\\TarvoWin32\\Help\\Eng\\ReveRozara.chm");

  std::strcpy(host_->RcLanguageSuffix, "Eng");
  SetSystemRcName("\\TarvoWin32\\Drawcore32", buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "C:\\TarvoWin32\\Drawcore32EngRc.dll");
  // The bare name has 19 characters and fills the 20 bytes exactly with its terminator, leaving no
  // room for a root.
  SetSystemRcName("Drawcore32", buffer, 20);
  EXPECT_STREQ(buffer, "Drawcore32EngRc.dll");

  GetBaseSystemVersion(buffer, 5);
  EXPECT_STREQ(buffer, "V10.");
}

}  // namespace

TEST_F(ShellTest, LinePatternFileIsLoadedAtStartAndFreedAtShutdown) {
  WriteIni("");
  ASSERT_EQ(GetSystemData(), 0);
  // A missing pattern file is no error: the start succeeds and the table stays null.
  EXPECT_EQ(host_->LinePatternTable, nullptr);  // this drive has no Vminta.bin
  SystemShutdown();

  std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Vminta.bin",
                             drive_.Linux("TarvoWin32/Vminta.bin"));
  ASSERT_EQ(GetSystemData(), 0);
  EXPECT_NE(host_->LinePatternTable, nullptr);
  SystemShutdown();
  // The pointer must be cleared along with the release, or the host record would keep the address
  // of freed memory.
  EXPECT_EQ(host_->LinePatternTable, nullptr);
}
