// The block file pairs and their commands.
#include "blocks/block_files.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "block_commands.h"
#include "block_file.h"
#include "block_place.h"
#include "cp1250.h"
#include "blocks/block_selection.h"
#include "blocks/logical_block_file.h"
#include "blocks/block_placement.h"
#include "blocks/block_snapshot.h"
#include "blocks/block_work.h"
#include "blocks/redirect_catalogue.h"
#include "frame/circuit_module.h"
#include "frame/dialog_pos.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "win32_file.h"

namespace circuit {

namespace {

constexpr int32_t kOpenCommand = 25003;
constexpr int32_t kSaveCommand = 25004;
// The base's boxes: the file cannot be opened, the file exists already.
constexpr int32_t kMissingFile = 25;
constexpr int32_t kReplaceQuestion = 26;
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

}  // namespace

BlockFileNames& CurrentBlockFileNames() {
  static BlockFileNames names;
  return names;
}

int32_t BlockFileDialogHookStandIn() { return 0; }

int32_t OpenBlockFile(int32_t mode) {
  BlockFileNames& n = CurrentBlockFileNames();
  DefaultFolder(n);
  CreateDirectoryA(n.folder, nullptr);
  BlockFileDialogHookStandIn();
  char name[sizeof n.name], folder[sizeof n.folder];
  std::memcpy(name, n.name, sizeof name);
  BlockFileNameExtension(name, sizeof name, ".Lbk");
  std::memcpy(folder, n.folder, sizeof folder);
  const char* title = mode ? "Blokk mentése"_cp : "Blokk megnyitása"_cp;
  const char* button = mode ? "Mentés"_cp : "Megnyitás"_cp;
  if (!OpenFileDialogShow(CircuitMainWindow(), name, folder, sizeof name, kFilter, -1, "Lbk", title, button)) return 0;
  std::memcpy(n.name, name, sizeof name);
  std::memcpy(n.folder, folder, sizeof folder);
  BlockFileNameExtension(n.name, sizeof n.name, ".Blk");
  return 1;
}

int32_t BlockFileSave() {
  BlockWorkState& w = BlockWork();
  char lbk[520], blk[520];
  if (!w.recordsLocked || !PairPaths(lbk, blk, sizeof lbk)) return 1;
  // The block's drawing is current while the logical part is written: its drawn wires
  // name the wire types that go with it.
  RecordBufferDesc* kept = PasteDataAdressExt(&w.records, 1);
  DrawingDataAdress(0);
  int32_t saved = WriteBlockFile(lbk, CircuitMainWindow());
  if (saved == 0) {
    SaveBlokk_RetegValogat();
    saved = SaveBlokkData(blk);
  }
  PasteDataAdressExt(kept, 1);
  DrawingDataAdress(1);
  // Without its drawing the pair is not a block: the logical part goes too.
  if (saved != 0) DeleteFileA(lbk);
  return saved != 0 ? 1 : 0;
}

int32_t BlockFilePreviewLoad(int32_t report) {
  BlockWorkState& w = BlockWork();
  ClearBlockPlanes();
  w.lastColumnIndex = w.lastRowIndex = 0;
  char lbk[520], blk[520];
  if (!w.recordsLocked || !PairPaths(lbk, blk, sizeof lbk)) return 1;
  if (!FileThere(lbk)) {
    if (report) BoxQuestionHwnd(CircuitMainWindow(), kMissingFile, lbk, MB_ICONSTOP);
    return 1;
  }
  int32_t old = 0;
  if (ReadBlockFile(lbk, CircuitMainWindow(), &old) != 0) return 1;
  RecordBufferDesc* kept = PasteDataAdressExt(&w.records, 1);
  DrawingDataAdress(0);
  const int32_t loaded = LoadBlokkData(blk);
  if (loaded == 0) {
    BlokkReteg_ParositasIni(CircuitMainWindow());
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
  if (AllocBlockWork() == 0) {
    ClearBlockPlanes();
    BuildBlockFromSelection();
    char lbk[520], blk[520];
    if (OpenBlockFile(1) && PairPaths(lbk, blk, sizeof lbk)) {
      const bool replace =
          !FileThere(lbk) || BoxQuestionHwnd(CircuitMainWindow(), kReplaceQuestion, lbk, MB_ICONQUESTION | MB_YESNO) == IDYES;
      if (replace) BlockFileSave();
    }
  }
  (void)w;
  BlockWorkFree();
  EnabledToolBarAll();
}

void SaveBlockCommand() {
  BlockWork().command = kSaveCommand;
  BlockSelection& s = CurrentBlockSelection();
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
  if (AllocBlockWork() != 0) {
    EnabledToolBarAll();
    return;
  }
  if (!OpenBlockFile(0) || BlockFilePreviewLoad(1) != 0) {
    BlockWorkFree();
    EnabledToolBarAll();
    return;
  }
  w.sourceKind = kBlockLogical;
  w.sourcePage = kBlockFromFilePage;
  StartBlockPlacement(0);
}

}  // namespace circuit
