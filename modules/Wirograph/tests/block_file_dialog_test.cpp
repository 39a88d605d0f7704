// The block file dialog's names: the stored file name is offered with the ending ".Lbk"
// in the blocks folder under the installation root when the "Blocks" keys name none,
// the base name taken for an ending, and a name without a base name refused.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <memory>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "blockfiles/block_file_dialog.h"
#include "blockfiles/block_file_sections.h"
#include "blockfiles/block_stores.h"
#include "blocks/block_devices.h"
#include "blocks/block_files.h"
#include "blocks/block_symbols.h"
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

INT_PTR CALLBACK QuietDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Painting the preview of a turned block shows it turned and leaves the block as it is.
TEST_F(BlockFileDialogTest, PreviewOfATurnLeavesTheBlockUnturned) {
  ModuleGlobalsRecord().host = TitleBlockHost();
  ASSERT_EQ(AllocBlockTransferStore(), 0);
  BlockWorkState& w = BlockWork();
  w.lastColumnIndex = 6, w.lastRowIndex = 4;
  for (int32_t c = 0; c < 6; ++c) w.planes.At(2, c, 1) = kLinkRight | kLinkRunOn | (1 << 8);
  w.planes.At(1, 2, 1) = kCellOccupied;
  w.planes.At(3, 2, 1) = 255 << 1;
  w.kindWord = kBlockLogicalDataMark;
  BlockFileDialogDirection() = 0;
  HWND dialog = CreateDialogParamA(resources_, "BlokkSetOpen", owner_, QuietDialog, 0);
  ASSERT_NE(dialog, nullptr);
  for (int32_t turn : {1, 2, 3}) {
    w.rotation = turn;
    BlockPreviewPaint(dialog, kBlockPreview);
  }
  EXPECT_EQ(w.lastColumnIndex, 6) << "the block itself stays unturned";
  EXPECT_EQ(w.planes.At(2, 0, 1), kLinkRight | kLinkRunOn | (1 << 8));
  EXPECT_FALSE(RotationSnapshot().Ready()) << "the snapshot is given back";
  DestroyWindow(dialog);
  BlockWorkFree();
  ModuleGlobalsRecord().host = nullptr;
}

// The block's size and the buttons of what it carries: the symbols with a symbol in use,
// the devices with devices while their data are taken, the layer pairing with block
// layers named.
TEST_F(BlockFileDialogTest, BlockInfoEnablesTheButtonsOfWhatTheBlockCarries) {
  ApplDllVezMu* host = TitleBlockHost();
  ModuleGlobalsRecord().host = host;
  ASSERT_NE(host->BaseStateRecord, nullptr);
  ASSERT_EQ(AllocBlockTransferStore(), 0);
  BlockWorkState& w = BlockWork();
  w.lastColumnIndex = 1, w.lastRowIndex = 1;
  w.kindWord = kBlockLogicalDataMark;
  w.devices = 0;
  BlockFileDialogDirection() = 0;
  const int32_t keptLayers = host->BlockLayerTableCount;
  host->BlockLayerTableCount = 0;
  HWND dialog = CreateDialogParamA(resources_, "BlokkSetOpen", owner_, QuietDialog, 0);
  ASSERT_NE(dialog, nullptr);
  auto enabled = [&](int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; };
  ShowBlockInfo(dialog, 1);
  char text[32] = {};
  GetDlgItemTextA(dialog, kBlockWidthText, text, sizeof text);
  EXPECT_STREQ(text, "5 [mm]");
  EXPECT_FALSE(enabled(10323));
  EXPECT_FALSE(enabled(1106));
  EXPECT_FALSE(enabled(1656));

  ASSERT_TRUE(BlockSymbolTableAllocate());
  if (!BlockDevices()) {
    ASSERT_EQ(AllocBlockDeviceTables(), 0);
  }
  ShowBlockInfo(dialog, 1);
  EXPECT_FALSE(enabled(10323)) << "a table without a symbol in use";
  BlockSymbolTable()[40].used = 1;
  BlockDevices()->deviceCount = 1;
  host->BlockLayerTableCount = 2;
  ShowBlockInfo(dialog, 1);
  EXPECT_TRUE(enabled(10323));
  EXPECT_FALSE(enabled(1106)) << "the devices' data are not taken";
  EXPECT_TRUE(enabled(1656));
  w.devices = 1;
  ShowBlockInfo(dialog, 1);
  EXPECT_TRUE(enabled(1106));
  DestroyWindow(dialog);
  host->BlockLayerTableCount = keptLayers;
  BlockDevices()->deviceCount = 0;
  BlockWorkFree();
  ModuleGlobalsRecord().host = nullptr;
}

}  // namespace
