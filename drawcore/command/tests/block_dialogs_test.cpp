// The block file dialogs: the load dialog previews the block and hands its header and
// the paste factors over only when its OK goes through, so that Cancel leaves the
// block header, the factors and the block layers as they were; the save dialog
// completes the extension. Also the extension test and completion of file dialogs.
#include "command_fixture.h"

#include <cstring>
#include <string>

#include "block_dialogs.h"
#include "block_commands.h"
#include "block_file.h"
#include "file_extension.h"

namespace {

class BlockDialogsTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Blocks"));
    std::strcpy(host_->InstallationRoot, "C:\\");
    std::memset(names_, 0, sizeof names_);
    host_->BlockLayerTableNames = names_;
    host_->BlockLayerTableCount = 0;
    host_->BlockLayerPairingMode = 1;
    // A block of one line, saved as the default block file.
    BaseState& s = state();
    std::strcpy(s.BlockText, "Kapcsol\xF3szekr\xE9ny");
    const double frame[4] = {0.0, 0.0, 20.0, 10.0};
    std::memcpy(s.PasteFrame, frame, sizeof frame);
    std::strcpy(names_[0], "Alap");
    host_->BlockLayerTableCount = 1;
    DrawingDataAdress(0);
    const double pts[4] = {0, 0, 20, 10};
    LineAttrib a{2, 5, 3};
    SetLine(&a, 2, pts);
    SetWriteLayer(1);
    record_write(REC_POLYLINE);
    DrawingDataAdress(1);
    ASSERT_EQ(SaveBlokkData("C:\\TarvoWin32\\Blocks\\TarvoWin.Blk"), 0);
    // What the drawing had before the command.
    std::strcpy(s.BlockText, "eredeti");
    const double before[4] = {1.0, 2.0, 3.0, 4.0};
    std::memcpy(s.PasteFrame, before, sizeof before);
    s.PasteFactors[0] = 2.0;
    s.PasteFactors[1] = 3.0;
    std::strcpy(names_[0], "R\xE9gi");
    host_->BlockLayerTableCount = 1;
  }
  void TearDown() override {
    host_->BlockLayerTableNames = nullptr;
    CommandTest::TearDown();
  }
  char names_[BLOCK_LAYER_COUNT][BLOCK_LAYER_NAME_SIZE] = {};
};

TEST_F(BlockDialogsTest, CancelOfTheLoadDialogLeavesHeaderFactorsAndLayers) {
  AutomationAnswerFileDialog("GetOpenFileNameA", nullptr);
  EXPECT_EQ(LoadBlokkFile(nullptr, 1), 0);
  // The preview loaded the block; Cancel gave everything back.
  EXPECT_GE(AutomationLogFind(AUTOMATION_COMMON_DIALOG, "GetOpenFileNameA", 0), 0);
  EXPECT_STREQ(state().BlockText, "eredeti");
  EXPECT_DOUBLE_EQ(state().PasteFrame[2], 3.0);
  EXPECT_DOUBLE_EQ(state().PasteFactors[0], 2.0);
  EXPECT_DOUBLE_EQ(state().PasteFactors[1], 3.0);
  EXPECT_STREQ(names_[0], "R\xE9gi");
}

TEST_F(BlockDialogsTest, OkTakesTheBlockFrameScaledByTheFactorsAndClearsTheBlockName) {
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\TarvoWin32\\Blocks\\TarvoWin.Blk");
  EXPECT_EQ(LoadBlokkFile(nullptr, 1), 1);
  // The block's name stays behind: what is placed makes groups without one.
  EXPECT_STREQ(state().BlockText, "");
  EXPECT_DOUBLE_EQ(state().PasteFrame[2], 40.0);
  EXPECT_DOUBLE_EQ(state().PasteFrame[3], 30.0);
  EXPECT_DOUBLE_EQ(state().PasteFactors[0], 2.0);
  EXPECT_STREQ(names_[0], "Alap");
  EXPECT_STREQ(host_->BlockFileName, "TarvoWin.Blk");
}

TEST_F(BlockDialogsTest, ADamagedBlockFileIsRefusedWithTheMessageAndNothingTaken) {
  // The saved block cut short inside its records.
  const std::string path = drive_.Linux("TarvoWin32/Blocks/Serult.Blk");
  std::filesystem::copy_file(drive_.Linux("TarvoWin32/Blocks/TarvoWin.Blk"), path);
  std::filesystem::resize_file(path, std::filesystem::file_size(path) - 20);
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\TarvoWin32\\Blocks\\Serult.Blk");
  EXPECT_EQ(LoadBlokkFile(nullptr, 1), 0);
  const int shown = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Serult.Blk", 0);
  EXPECT_GE(shown, 0);
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Serult.Blk", shown + 1), 0);  // said once
  EXPECT_STREQ(state().BlockText, "eredeti");
  EXPECT_DOUBLE_EQ(state().PasteFactors[0], 2.0);
  EXPECT_STREQ(names_[0], "R\xE9gi");
  EXPECT_STREQ(host_->BlockFileName, "TarvoWin.Blk");
}

TEST_F(BlockDialogsTest, TheSaveDialogCompletesTheExtension) {
  AutomationAnswerFileDialog("GetSaveFileNameA", "C:\\TarvoWin32\\Blocks\\Szekreny");
  EXPECT_EQ(BlokkSaveBox(nullptr), 1);
  EXPECT_STREQ(host_->BlockPath, "C:\\TarvoWin32\\Blocks\\Szekreny.BLK");
  EXPECT_STREQ(host_->BlockFolder, "C:\\TarvoWin32\\Blocks\\");
  AutomationAnswerFileDialog("GetSaveFileNameA", nullptr);
  EXPECT_EQ(BlokkSaveDesignationBox(nullptr), 1);
}

TEST(FileExtension, TestAndCompletion) {
  struct Case {
    const char* name;
    const char* extension;
    int32_t has;
  };
  const Case cases[] = {
      {"rajz.raj", "RAJ", 1}, {"RAJZ.Raj", ".raj", 1}, {"rajzraj", "RAJ", 0},
      {".raj", "RAJ", 0},     {"a.raj", "RAJ", 1},     {"a.rajz", "RAJ", 0},
      {"", "RAJ", 0},         {"x.\xC1RJ", "\xE1rj", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FileNameHasExtension(c.name, c.extension), c.has) << c.name;
  EXPECT_EQ(FajlKiterjesztesEll("a.dbl", "Blk", "Dbl\0Raj\0"), 1);
  EXPECT_EQ(FajlKiterjesztesEll("a.txt", "Blk", "Dbl\0Raj\0"), 0);

  char name[260] = "szekreny";
  EXPECT_EQ(FajlKiterjesztesEll_Kieg(name, "..BLK", nullptr), 0);
  EXPECT_STREQ(name, "szekreny.BLK");
  EXPECT_NE(FajlKiterjesztesEll_Kieg(name, "blk", nullptr), 0);
  EXPECT_STREQ(name, "szekreny.BLK");
  // A long name is cut so that the buffer is never exceeded.
  std::memset(name, 'a', 259);
  name[259] = 0;
  FajlKiterjesztesEll_Kieg(name, "BLK", nullptr);
  EXPECT_EQ(std::strlen(name), 259u);
  EXPECT_STREQ(name + 255, ".BLK");
}

}  // namespace
