// The block file dialog's names: the stored file name is offered with the ending ".Lbk"
// in the blocks folder under the installation root when the "Blocks" keys name none,
// the base name taken for an ending, and a name without a base name refused; its
// preview, help, option boxes with their bits, colour and OK text, the database
// manager's message owner, and the block it saves (no potential signs, its own extent).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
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
#include "cp1250.h"
#include "frame/module_globals.h"
#include "parts_dialog_fixture.h"
#include "platform_file_faults.h"
#include "segbase.h"
#include "win32_automation.h"
#include "win32_gdi_shell.h"

using namespace modulekit;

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
  for (int32_t c = 0; c < 6; ++c) w.planes.At(2, c, 1) = raster::kLinkRight | raster::kLinkRunOn | (1 << 8);
  w.planes.At(1, 2, 1) = raster::kCellOccupied;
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
  EXPECT_EQ(w.planes.At(2, 0, 1), raster::kLinkRight | raster::kLinkRunOn | (1 << 8));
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

// The help of the block file dialog names the module's help file with the topic of its
// direction, from the help button and from F1.
TEST_F(BlockFileDialogTest, HelpOpensTheModulesHelpFileAtTheDirectionsTopic) {
  ModuleGlobalsRecord().host = TitleBlockHost();
  ASSERT_EQ(AllocBlockTransferStore(), 0);
  for (int32_t direction : {0, 1}) {
    BlockFileDialogDirection() = direction;
    HWND dialog = CreateDialogParamA(resources_, direction == 0 ? "BlokkSetOpen" : "BlokkOpen", owner_,
                                     reinterpret_cast<DLGPROC>(BlockFileDialogHook), 0);
    ASSERT_NE(dialog, nullptr);
    ShellLogClear();
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(2082, BN_CLICKED), 0);
    HELPINFO info{};
    info.cbSize = sizeof info;
    SendMessageA(dialog, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_EQ(ShellLogCount(), 2);
    const std::string topic = " " + std::to_string(HH_HELP_CONTEXT) + " " + std::to_string(direction == 0 ? 161 : 162);
    for (int i = 0; i < 2; ++i) {
      char line[512] = {};
      ShellLogGet(i, line, sizeof line);
      const std::string text(line);
      EXPECT_EQ(text.rfind("help ", 0), 0u) << text;
      EXPECT_NE(text.find("Logical"), std::string::npos) << "the module's help file: " << text;
      EXPECT_EQ(text.substr(text.size() - topic.size()), topic) << text;
    }
    DestroyWindow(dialog);
  }
  BlockFileDialogDirection() = 0;
  BlockWorkFree();
  ModuleGlobalsRecord().host = nullptr;
}

// The position dialog and device data check boxes set their bits of the running command
// as they set the options; a cancelled dialog gives both back.
TEST_F(BlockFileDialogTest, TheOptionBoxesSetTheirBitsAndCancelGivesThemBack) {
  ApplDllVezMu* host = TitleBlockHost();
  ModuleGlobalsRecord().host = host;
  ASSERT_EQ(AllocBlockTransferStore(), 0);
  BlockWorkState& w = BlockWork();
  w.positionBox = 0, w.devices = 0;
  const int32_t keptBits = host->CommandMenuBits;
  host->CommandMenuBits &= ~0x3000;
  BlockFileDialogDirection() = 0;
  HWND dialog = CreateDialogParamA(resources_, "BlokkSetOpen", owner_, reinterpret_cast<DLGPROC>(BlockFileDialogHook), 0);
  ASSERT_NE(dialog, nullptr);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kBlockPositionCheck, BN_CLICKED), 0);
  EXPECT_EQ(w.positionBox, 1);
  EXPECT_EQ(host->CommandMenuBits & 0x3000, 0x1000);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kBlockDevicesCheck, BN_CLICKED), 0);
  EXPECT_EQ(w.devices, 1);
  EXPECT_EQ(host->CommandMenuBits & 0x3000, 0x3000);
  DestroyWindow(dialog);
  // The same clicks in a dialog that is then cancelled.
  w.positionBox = 0, w.devices = 0;
  host->CommandMenuBits &= ~0x3000;
  const int clicks[] = {kBlockPositionCheck, kBlockDevicesCheck};
  AutomationAnswerFileDialogClicking("GetOpenFileNameA", nullptr, clicks, 2);
  EXPECT_EQ(OpenBlockFile(0), 0);
  EXPECT_EQ(w.positionBox, 0);
  EXPECT_EQ(w.devices, 0);
  EXPECT_EQ(host->CommandMenuBits & 0x3000, 0) << "Cancel gives the bits back";
  host->CommandMenuBits = keptBits;
  BlockWorkFree();
  ModuleGlobalsRecord().host = nullptr;
}

// In open mode the block's description stands on its colour and the file dialog's OK
// button says "Betöltés", as the graphic base calls it; in save mode "Mentés".
TEST_F(BlockFileDialogTest, TheOpenDialogsDescriptionColourAndOkText) {
  ModuleGlobalsRecord().host = TitleBlockHost();
  ASSERT_EQ(AllocBlockTransferStore(), 0);
  HWND parent = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  HWND ok = CreateWindowExA(0, "Button", "", WS_CHILD, 0, 0, 80, 20, parent, reinterpret_cast<HMENU>(IDOK), nullptr,
                            nullptr);
  for (int32_t direction : {0, 1}) {
    BlockFileDialogDirection() = direction;
    HWND dialog = CreateDialogParamA(resources_, direction == 0 ? "BlokkSetOpen" : "BlokkOpen", parent,
                                     reinterpret_cast<DLGPROC>(BlockFileDialogHook), 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetDatabaseHwnd(), parent) << "the database manager's messages go to the dialog";
    char text[64] = {};
    GetWindowTextA(ok, text, sizeof text);
    EXPECT_STREQ(text, direction == 0 ? "Betöltés"_cp : "Mentés"_cp);
    HDC dc = CreateCompatibleDC(nullptr);
    const LRESULT brush = SendMessageA(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(GetDlgItem(dialog, kBlockNameEdit)));
    if (direction == 0) {
      EXPECT_NE(brush, 0);
      EXPECT_EQ(GetBkColor(dc), RGB(248, 240, 200));
    } else {
      EXPECT_NE(GetBkColor(dc), RGB(248, 240, 200)) << "the name typed in save mode keeps the system's colours";
    }
    DeleteDC(dc);
    DestroyWindow(dialog);
  }
  DestroyWindow(parent);
  BlockFileDialogDirection() = 0;
  BlockWorkFree();
  ModuleGlobalsRecord().host = nullptr;
}

// A block saved to a file carries no potential signs: their rows belong to this project.
TEST_F(BlockFileDialogTest, ABlockForItsFileLeavesItsPotentialSignsBehind) {
  auto host = std::make_unique<ApplDllVezMu>();
  std::strcpy(host->InstallationRoot, "C:\\");
  std::strcpy(host->MainIniPath, "C:\\TarvoWin32\\Q_win.ini");
  ModuleGlobalsRecord().host = host.get();
  ASSERT_EQ(AllocBlockTransferStore(), 0);
  BlockWorkState& w = BlockWork();
  w.lastColumnIndex = 3, w.lastRowIndex = 2;
  w.planes.At(2, 1, 1) = raster::kLinkRight | 0x20;
  w.planes.At(5, 1, 1) = 41;
  w.planes.At(5, 2, 1) = 7;  // a fifth word without the mark is no sign
  host->MainWindowHandle = owner_;
  SetNewHwnd(nullptr);
  AutomationAnswerFileDialog("GetOpenFileNameA", nullptr);
  EXPECT_EQ(OpenBlockFile(1), 0);
  EXPECT_EQ(GetDatabaseHwnd(), owner_) << "the main window has the database manager's messages again";
  EXPECT_EQ(w.planes.At(2, 1, 1), raster::kLinkRight);
  EXPECT_EQ(w.planes.At(5, 1, 1), 0);
  EXPECT_EQ(w.planes.At(5, 2, 1), 7);
  BlockWorkFree();
  ModuleGlobalsRecord().host = nullptr;
}

// A block six cells wide and one row high, to be saved as C:\Blokk\Szeles; the block
// names and the module's host are given back after the test.
class WideBlockSaveTest : public BlockFileDialogTest {
 protected:
  void SetUp() override {
    BlockFileDialogTest::SetUp();
    host_ = TitleBlockHost();
    ModuleGlobalsRecord().host = host_;
    ASSERT_EQ(AllocBlockTransferStore(), 0);
    BlockWork().lastColumnIndex = 6, BlockWork().lastRowIndex = 0;
    std::filesystem::create_directories(drive_.Linux("Blokk"));
    kept_ = CurrentBlockFileNames();
    std::strcpy(CurrentBlockFileNames().folder, "C:\\Blokk\\");
    std::strcpy(CurrentBlockFileNames().name, "Szeles.Blk");
  }
  void TearDown() override {
    CurrentBlockFileNames() = kept_;
    BlockWorkFree();
    ModuleGlobalsRecord().host = nullptr;
    BlockFileDialogTest::TearDown();
  }
  std::string BytesOf(const char* name) {
    std::ifstream file(drive_.Linux(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  }
  ApplDllVezMu* host_ = nullptr;
  BlockFileNames kept_{};
};

// The graphic block file keeps the block's own extent as its preview frame, at least one
// cell each way; the graphic base's frame is given back after the save.
TEST_F(WideBlockSaveTest, TheSavedGraphicBlockKeepsTheBlocksExtent) {
  double* frame = host_->BaseStateRecord->PasteFrame;
  const double before[4] = {-1, -2, 3, 4};
  std::memcpy(frame, before, sizeof before);
  ASSERT_EQ(BlockFileSave(), 0);
  EXPECT_EQ(std::memcmp(frame, before, sizeof before), 0) << "the base's frame is given back";
  const std::string bytes = BytesOf("Blokk/Szeles.Blk");
  constexpr size_t kFrameAt = 32 + 63;  // signature, then the header's frame
  ASSERT_GE(bytes.size(), kFrameAt + 32);
  double stored[4];
  std::memcpy(stored, bytes.data() + kFrameAt, sizeof stored);
  EXPECT_EQ(stored[0], 0.0);
  EXPECT_EQ(stored[1], 0.0);
  EXPECT_EQ(stored[2], 30.0);
  EXPECT_EQ(stored[3], 5.0) << "a block one row high keeps a frame of one cell";
}

// A logical block file whose write fails (a disk full at once or midway) keeps the
// block saved before byte for byte, with nothing left beside it; the designer
// is told which file, and the save is not taken as done.
TEST_F(WideBlockSaveTest, AFailedSaveKeepsTheBlockSavedBefore) {
  ASSERT_EQ(BlockFileSave(), 0);
  const std::string before = BytesOf("Blokk/Szeles.Lbk");
  ASSERT_GT(before.size(), 40u);
  BlockWork().lastColumnIndex = 9;  // the block changed since: its file would differ
  struct Case {
    DWORD error;
    DWORD bytesBefore;
    const char* why;
  } const cases[] = {{ERROR_DISK_FULL, 0, "Megtelt a lemez."},
                     {ERROR_DISK_FULL, static_cast<DWORD>(before.size() / 2), "Megtelt a lemez."}};
  for (const Case& c : cases) {
    AutomationReset();
    PlatformFileFaultSet("Szeles.Lbk", c.error, c.bytesBefore);
    EXPECT_NE(BlockFileSave(), 0) << c.bytesBefore;
    PlatformFileFaultSet(nullptr, 0, 0);
    EXPECT_EQ(BytesOf("Blokk/Szeles.Lbk"), before) << c.bytesBefore;
    EXPECT_EQ(Boxes("/Blokk/Szeles.Lbk"), 1) << c.bytesBefore;
    EXPECT_EQ(Boxes(c.why), 1) << c.bytesBefore;
    for (const auto& entry : std::filesystem::directory_iterator(drive_.Linux("Blokk")))
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
  ASSERT_EQ(BlockFileSave(), 0);
  EXPECT_NE(BytesOf("Blokk/Szeles.Lbk"), before) << "the next save writes its file whole";
}

// The pair is saved as one: a drawing file that cannot be written keeps both files saved
// before byte for byte (the logical part too, which is written first), is told, and
// leaves nothing beside them.
TEST_F(WideBlockSaveTest, AFailedDrawingKeepsTheWholePairSavedBefore) {
  ASSERT_EQ(BlockFileSave(), 0);
  const std::string logical = BytesOf("Blokk/Szeles.Lbk");
  const std::string drawing = BytesOf("Blokk/Szeles.Blk");
  ASSERT_GT(drawing.size(), 100u);
  BlockWork().lastColumnIndex = 9;  // the block changed since: both files would differ
  for (const DWORD bytesBefore : {DWORD{0}, static_cast<DWORD>(drawing.size() / 2)}) {
    AutomationReset();
    PlatformFileFaultSet("Szeles.Blk", ERROR_DISK_FULL, bytesBefore);
    EXPECT_NE(BlockFileSave(), 0) << bytesBefore;
    PlatformFileFaultSet(nullptr, 0, 0);
    EXPECT_EQ(BytesOf("Blokk/Szeles.Lbk"), logical) << bytesBefore;
    EXPECT_EQ(BytesOf("Blokk/Szeles.Blk"), drawing) << bytesBefore;
    // The graphic base's box of a file that could not be written whole (its text, which
    // names the file, is the base's resource string, not loaded here).
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), 0) << bytesBefore;
    for (const auto& entry : std::filesystem::directory_iterator(drive_.Linux("Blokk")))
      EXPECT_TRUE(entry.path().extension() == ".Lbk" || entry.path().extension() == ".Blk") << entry.path();
  }
  ASSERT_EQ(BlockFileSave(), 0);
  EXPECT_NE(BytesOf("Blokk/Szeles.Lbk"), logical) << "the next save writes the pair";
  EXPECT_NE(BytesOf("Blokk/Szeles.Blk"), drawing);
}

}  // namespace
