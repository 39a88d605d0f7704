// The block file pairs and their commands.
#include "blocks/block_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "block_commands.h"
#include "block_file.h"
#include "block_place.h"
#include "cp1250.h"
#include "blockfiles/block_file_dialog.h"
#include "blockfiles/block_grid_rotation.h"
#include "blockfiles/block_stores.h"
#include "blockfiles/block_options.h"
#include "segbase.h"
#include "blocks/block_selection.h"
#include "blocks/logical_block_file.h"
#include "blocks/wirograph_block_placement.h"
#include "blocks/block_snapshot.h"
#include "blocks/block_work.h"
#include "blocks/redirect_catalogue.h"
#include "frame/dialog_pos.h"
#include "frame/file_beside.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "window_redraw.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "win32_file.h"
#include "win32_user_commdlg.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr int32_t kOpenCommand = IDM_WIROGRAPH_BLOCK_OPEN;
constexpr int32_t kSaveCommand = IDM_WIROGRAPH_BLOCK_SAVE;
// The base's box: the file cannot be opened.
constexpr int32_t kMissingFile = 25;
constexpr char kFilter[] = "Logikai blokkok (*.Lbk)\0*.Lbk\0";

void DefaultFolder(BlockFileNames& n) {
  if (n.folder[0]) return;
  const ApplDllVezMu* host = ModuleHost();
  BoundedStrCopy(n.folder, host ? host->InstallationRoot : "", sizeof n.folder);
  BoundedStrCat(n.folder, "TarvoWin32\\Data\\LogicalCircuit\\", sizeof n.folder);
}

// The pair's two paths; false when a name does not fit.
bool PairPaths(char* lbk, char* blk, size_t size) {
  BlockFileNames& n = CurrentBlockFileNames();
  char name[sizeof n.name];
  std::memcpy(name, n.name, sizeof name);
  if (BlockFileNameExtension(name, sizeof name, ".Lbk")) return false;
  if (std::snprintf(lbk, size, "%s%s", n.folder, name) >= static_cast<int>(size)) return false;
  if (BlockFileNameExtension(name, sizeof name, ".Blk")) return false;
  return std::snprintf(blk, size, "%s%s", n.folder, name) < static_cast<int>(size);
}

bool FileThere(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

const char* MainIni() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->MainIniPath : "";
}

// The "Blocks" keys of the main ini file and the block options, once per module run.
void BlocksKeysRead(BlockFileNames& n) {
  static bool read = false;
  if (read) return;
  read = true;
  char value[260];
  GetPrivateProfileStringA("Blocks", "File", "Cs_D_Vezer", value, sizeof value, MainIni());
  if (value[0]) std::snprintf(n.name, sizeof n.name, "%s", value);
  GetPrivateProfileStringA("Blocks", "Path", ".", value, sizeof value, MainIni());
  n.folder[0] = 0;
  if (value[0] && std::strcmp(value, ".") != 0) std::snprintf(n.folder, sizeof n.folder, "%s", value);
  DefaultFolder(n);
  BlockOptionsIni(1);
}

void BlocksKeysWrite(const BlockFileNames& before, const BlockFileNames& now) {
  if (std::strcmp(before.folder, now.folder) != 0) WritePrivateProfileStringA("Blocks", "Path", now.folder, MainIni());
  if (std::strcmp(before.name, now.name) != 0) WritePrivateProfileStringA("Blocks", "File", now.name, MainIni());
}

}  // namespace

BlockFileNames& CurrentBlockFileNames() {
  static BlockFileNames names;
  return names;
}

int32_t OpenBlockFile(int32_t mode) {
  BlockFileNames& n = CurrentBlockFileNames();
  BlocksKeysRead(n);
  CreateDirectoryA(n.folder, nullptr);
  const BlockFileNames kept = n;
  const BlockWorkState keptOptions = BlockWork();
  char file[sizeof n.name];
  std::memcpy(file, n.name, sizeof file);
  if (SetFileNameExtension(file, "*.Lbk") != 0) return 0;
  BlockFileDialogDirection() = mode;
  BlockPotentialSignsStrip();
  char title[256] = {}, caption[640], fileTitle[260] = {};
  LoadStringA(ModuleResourceInstance(), mode ? kBlockSaveTitle : kBlockOpenTitle, title, sizeof title);
  std::snprintf(caption, sizeof caption, "%s -%s%s", title, n.folder, file);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = ModuleMainWindow();
  ofn.hInstance = ModuleResourceInstance();
  ofn.lpstrFilter = kFilter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrFileTitle = fileTitle;
  ofn.nMaxFileTitle = sizeof fileTitle;
  ofn.lpstrInitialDir = n.folder;
  ofn.lpstrTitle = caption;
  ofn.Flags = OFN_EXPLORER | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_HIDEREADONLY |
              (mode ? OFN_EXTENSIONDIFFERENT : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
  ofn.lpstrDefExt = "Lbk";
  ofn.lpfnHook = BlockFileDialogHook;
  ofn.lpTemplateName = mode ? "BlokkOpen" : "BlokkSetOpen";
  char drive[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof drive, drive);
  const bool chosen = GetOpenFileNameA(&ofn) != FALSE;
  // The dialog had the database manager's messages; the main window has them again.
  SetNewHwnd(ModuleMainWindow());
  if (drive[0]) SetCurrentDirectoryA(drive);
  if (!chosen) {
    // Cancel gives back the names, the options and the turn as they were.
    n = kept;
    BlockWorkState& w = BlockWork();
    w.rotation = keptOptions.rotation, w.positionBox = keptOptions.positionBox, w.devices = keptOptions.devices;
    w.function = keptOptions.function, w.partName = keptOptions.partName;
    BlockOptionBitsMirror();
    return 0;
  }
  const char* slash = std::strrchr(file, '\\');
  if (slash && static_cast<size_t>(slash + 1 - file) < sizeof n.folder) {
    std::memcpy(n.folder, file, static_cast<size_t>(slash + 1 - file));
    n.folder[slash + 1 - file] = 0;
    std::snprintf(n.name, sizeof n.name, "%s", slash + 1);
  }
  BlockFileNameExtension(n.name, sizeof n.name, ".Blk");
  BlocksKeysWrite(kept, n);
  BlockOptionsIni(0);
  return 1;
}

int32_t BlockFileSave() {
  BlockWorkState& w = BlockWork();
  char lbk[520], blk[520];
  if (!w.recordsLocked || !PairPaths(lbk, blk, sizeof lbk)) return 1;
  // The pair is one unit: the logical part is written whole beside its place first, the
  // drawing then replaces its own file only when it was written whole, and only then
  // is the logical part put in its place. A failure of either keeps the pair saved
  // before.
  FileBeside logical(lbk);
  // The block's drawing is current while the logical part is written: its drawn wires
  // name the wire types that go with it.
  RecordBufferDesc* kept = PasteDataAdressExt(&w.records, 1);
  DrawingDataAdress(0);
  int32_t saved = WriteBlockFileBeside(logical, ModuleMainWindow());
  // On the disk before the drawing replaces its file, so that what is left to fail
  // after it is the rename alone.
  if (saved == 0 && !FlushFileBuffers(logical.Handle())) {
    FileWriteFailureTell(ModuleMainWindow(), lbk, GetLastError() ? GetLastError() : ERROR_WRITE_FAULT);
    saved = 1;
  }
  if (saved == 0) {
    // The graphic block keeps the block's own extent for the previews that show it.
    BaseState* base = ModuleBaseState();
    double keptFrame[4] = {};
    if (base) {
      std::memcpy(keptFrame, base->PasteFrame, sizeof keptFrame);
      const double extent[4] = {0.0, 0.0, std::max(w.lastColumnIndex * 5.0, 5.0), std::max(w.lastRowIndex * 5.0, 5.0)};
      std::memcpy(base->PasteFrame, extent, sizeof extent);
    }
    SaveBlokk_RetegValogat();
    saved = SaveBlokkData(blk);
    if (base) std::memcpy(base->PasteFrame, keptFrame, sizeof keptFrame);
  }
  PasteDataAdressExt(kept, 1);
  DrawingDataAdress(1);
  if (saved != 0) return 1;  // the logical part written beside is dropped with `logical`
  if (!logical.Commit()) {
    FileWriteFailureTell(ModuleMainWindow(), lbk, logical.Error());
    return 1;
  }
  return 0;
}

int32_t BlockFilePreviewLoad(int32_t report) {
  BlockWorkState& w = BlockWork();
  ClearBlockPlanes();
  w.lastColumnIndex = w.lastRowIndex = 0;
  char lbk[520], blk[520];
  if (!w.recordsLocked || !PairPaths(lbk, blk, sizeof lbk)) return 1;
  if (!FileThere(lbk)) {
    if (report) BoxQuestionHwnd(ModuleMainWindow(), kMissingFile, lbk, MB_ICONSTOP);
    return 1;
  }
  int32_t old = 0;
  if (ReadBlockFile(lbk, ModuleMainWindow(), &old) != 0) return 1;
  RecordBufferDesc* kept = PasteDataAdressExt(&w.records, 1);
  DrawingDataAdress(0);
  const int32_t loaded = LoadBlokkData(blk);
  if (loaded == 0) {
    BlokkReteg_ParositasIni(ModuleMainWindow());
    // The older blocks kept their drawing at the page's top.
    if (old) PasteRotate(0.0, (w.lastRowIndex - 49) * 5.0, 0.0);
  }
  PasteDataAdressExt(kept, 1);
  DrawingDataAdress(1);
  if (loaded != 0) {
    ClearBlockPlanes();
    return 1;
  }
  return 0;
}

void SaveSelectedBlock() {
  BlockWorkState& w = BlockWork();
  PressedToolBar(kSaveCommand);
  if (AllocBlockTransferStore() == 0) {
    ClearBlockPlanes();
    BuildBlockFromSelection();
    FillTransferStore();
    // The dialog's OK asks before a file is replaced and writes the pair.
    OpenBlockFile(1);
  }
  (void)w;
  BlockWorkFree();
  EnabledToolBarAll();
}

void SaveBlockCommand() {
  BlockWork().command = kSaveCommand;
  BlockSelection& s = CurrentBlockSelection();
  // A selection made for stretching is given up first; the save selects its own.
  if (s.page != 0 && s.kind == kBlockStretchKind) {
    const bool here = s.page < 0 || s.page == CurrentFieldState().pageNumber;
    FreeBlockBuffers();
    if (here) WindowRedraw();
  }
  s.kind = kBlockKindSave;
  if (s.page > 0 && s.page == CurrentFieldState().pageNumber) {
    SaveSelectedBlock();
    return;
  }
  StartBlockSelection(kBlockKindSave);
}

void OpenBlockCommand() {
  BlockWorkState& w = BlockWork();
  w.command = kOpenCommand;
  PressedToolBar(kOpenCommand);
  RedirectCacheLoad();
  if (AllocBlockTransferStore() != 0) {
    EnabledToolBarAll();
    return;
  }
  if (!OpenBlockFile(0) || BlockFilePreviewLoad(1) != 0) {
    BlockWorkFree();
    EnabledToolBarAll();
    return;
  }
  // The block is placed as the dialog turned it; each copy is turned as it is placed.
  if (w.rotation != 0 && !BlockRotationFits(w.rotation, w.lastColumnIndex, w.lastRowIndex)) {
    MessageBeep(MB_ICONEXCLAMATION);
    w.rotation = 0;
  }
  w.sourceKind = kBlockLogical;
  w.sourcePage = kBlockFromFilePage;
  StartBlockPlacement(0);
}

}  // namespace circuit
