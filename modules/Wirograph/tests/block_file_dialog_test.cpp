// The block file dialog's names: the stored file name is offered with the ending ".Lbk"
// in the blocks folder under the installation root when the "Blocks" keys name none,
// the base name taken for an ending, and a name without a base name refused.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>

#include "appl_dll_vez_mu.h"
#include "blockfiles/block_file_dialog.h"
#include "blockfiles/block_stores.h"
#include "blocks/block_files.h"
#include "blocks/block_work.h"
#include "frame/module_globals.h"
#include "parts_dialog_fixture.h"
#include "win32_automation.h"

using namespace circuit;

namespace {

TEST(SetFileNameExtensionTest, TheBaseNameTakesThePatternsEnding) {
  struct Case {
    const char* name;
    int32_t result;
    const char* after;
  } cases[] = {{"Motor.Blk", 0, "Motor.Lbk"},
               {"C:\\Blokkok\\Motor", 0, "Motor.Lbk"},
               {"Motor.uj.Blk", 0, "Motor.uj.Lbk"},
               {".Blk", 1, ".Blk"},
               {"C:\\Blokkok\\", 1, "C:\\Blokkok\\"},
               {"", 1, ""}};
  for (const Case& c : cases) {
    char name[260];
    std::strcpy(name, c.name);
    EXPECT_EQ(SetFileNameExtension(name, "*.Lbk"), c.result) << c.name;
    EXPECT_STREQ(name, c.after) << c.name;
  }
}

class BlockFileDialogTest : public PartsDialogTest {};

TEST_F(BlockFileDialogTest, StoredNameIsOfferedAsLogicalBlockInTheDefaultFolderAndCancelKeepsIt) {
  auto host = std::make_unique<ApplDllVezMu>();
  std::strcpy(host->InstallationRoot, "C:\\");
  std::strcpy(host->MainIniPath, "C:\\TarvoWin32\\Q_win.ini");
  ModuleGlobalsRecord().host = host.get();
  std::ofstream(drive_.Linux("TarvoWin32/Q_win.ini"), std::ios::binary)
      << "[Blocks]\r\nFile=Motorvezerles.Blk\r\nPath=.\r\nRotate=2\r\n";
  ASSERT_EQ(AllocBlockTransferStore(), 0);
  AutomationAnswerFileDialog("GetOpenFileNameA", nullptr);
  EXPECT_EQ(OpenBlockFile(0), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_COMMON_DIALOG,
                              "C:\\TarvoWin32\\Data\\LogicalCircuit\\Motorvezerles.Lbk", 0),
            0);
  EXPECT_STREQ(CurrentBlockFileNames().name, "Motorvezerles.Blk") << "Cancel keeps the name";
  EXPECT_EQ(BlockWork().rotation, 2) << "the turn kept in the options";
  BlockWorkFree();
  ModuleGlobalsRecord().host = nullptr;
}

}  // namespace
