// Block files: the paste buffer with its block header and the names of its layers. A
// save writes beside the target and replaces it only when complete; a load reads and
// checks the whole file before the block header and layer table take anything from it,
// so that a refused file leaves an empty paste buffer and nothing half loaded. Also the
// remembered block file and the pairing of block layers with drawing layers (its dialog
// controls are the command layer's).
#include "block_file.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "db_elem_group.h"
#include "database_hooks.h"
#include "db_internal.h"
#include "drawing_file_internal.h"
#include "message_box.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_state.h"
#include "win32.h"
#include "../base/base.h"
#include "database.h"

using drawbase::Host;
using drawbase::Settings;
using drawbase::State;

namespace drawdb {
namespace {

constexpr int32_t kSignatureSize = 32;
constexpr char kSignature[] = "TarvoCAD for Windows V8.0:Blokk";
constexpr char kSignatureV7[] = "TarvoCAD for Windows V7.0:Blokk";
constexpr const char* kOldSignatures[] = {
    "TarvoCAD for Windows V3.0:Blokk",
    "TarvoCAD for Windows V2.0:Blokk",
    "TarvoCAD for Windows V1.0:Blokk",
    "TarvoCAD for Windows V3.0:Data.",
};
static_assert(sizeof(kSignature) == kSignatureSize);

// The block header is the run of BaseState fields from the thirteen marks to the
// further text, stored as it lies in memory.
constexpr size_t kHeaderOffset = offsetof(BaseState, BlockMarks);
constexpr int32_t kHeaderSize = 156;
static_assert(offsetof(BaseState, BlockText) - kHeaderOffset == 13);
static_assert(offsetof(BaseState, PasteFrame) - kHeaderOffset == 63);
static_assert(offsetof(BaseState, BlockUnit) - kHeaderOffset == 95);
static_assert(offsetof(BaseState, BlockUnitFactor) - kHeaderOffset == 98);
static_assert(offsetof(BaseState, BlockNote) - kHeaderOffset == 106);
static_assert(offsetof(BaseState, PasteFactors) - kHeaderOffset == kHeaderSize);

constexpr int32_t kOldNameSize = 25;
constexpr int32_t kPathSize = 260;
constexpr char kDefaultBlockName[] = "TarvoWin.Blk";

BlockLayerPairing g_Pairing{};

uint8_t* HeaderBytes() { return reinterpret_cast<uint8_t*>(&State()) + kHeaderOffset; }

int32_t NameCount() {
  const ApplDllVezMu* host = Host();
  if (!host->BlockLayerTableNames) return 0;
  const int32_t count = host->BlockLayerTableCount;
  return count < 0 ? 0 : (count > BLOCK_LAYER_COUNT ? BLOCK_LAYER_COUNT : count);
}

// Writes the open paste buffer after the header and names: false when a write fell short.
bool BlockWrite(HANDLE file) {
  const ApplDllVezMu* host = Host();
  const int32_t count = NameCount();
  if (!FileWriteAll(file, kSignature, kSignatureSize) || !FileWriteAll(file, HeaderBytes(), kHeaderSize) ||
      !FileWriteAll(file, &count, 4) ||
      (count > 0 && !FileWriteAll(file, host->BlockLayerTableNames, int64_t{count} * BLOCK_LAYER_NAME_SIZE)))
    return false;
  DrawingDataAdress(0);
  if (!g_Sel.position) return false;
  const int32_t length = g_Sel.position->end + GRAFIK_RECORD_OVERHEAD;
  return FileWriteAll(file, &length, 4) && WriteGrafikData(file, length) == 1;
}

enum class BlockVersion { kUnknown, kV8, kV7, kOld };

// The signature is read up to its NUL, as the old writers left it.
BlockVersion SignatureRead(HANDLE file) {
  char text[kSignatureSize + 1] = {};
  for (int32_t i = 0; i < kSignatureSize; ++i) {
    if (!FileReadAll(file, text + i, 1)) return BlockVersion::kUnknown;
    if (text[i] == 0) break;
  }
  if (std::strcmp(text, kSignature) == 0) return BlockVersion::kV8;
  if (std::strcmp(text, kSignatureV7) == 0) return BlockVersion::kV7;
  for (const char* old : kOldSignatures)
    if (std::strcmp(text, old) == 0) return BlockVersion::kOld;
  return BlockVersion::kUnknown;
}

// What a block file brings besides its records, held until the whole file proved sound.
struct BlockFileHead {
  uint8_t header[kHeaderSize];
  int32_t count;
  char names[BLOCK_LAYER_COUNT][BLOCK_LAYER_NAME_SIZE];
};

// Reads the layer names of a V8.0 or V7.0 block: false when the file is short or the
// count is impossible. Names beyond 255 are skipped.
bool NamesRead(HANDLE file, BlockVersion version, BlockFileHead* head) {
  int32_t count = 0;
  if (!FileReadAll(file, &count, 4) || count < 0) return false;
  const int32_t size = version == BlockVersion::kV8 ? BLOCK_LAYER_NAME_SIZE : kOldNameSize;
  const int32_t kept = count > BLOCK_LAYER_COUNT ? BLOCK_LAYER_COUNT : count;
  for (int32_t i = 0; i < kept; ++i) {
    if (!FileReadAll(file, head->names[i], size)) return false;
    head->names[i][BLOCK_LAYER_NAME_SIZE - 1] = 0;
  }
  const int64_t skipped = static_cast<int64_t>(count - kept) * size;
  if (skipped > 0) {
    const DWORD at = SetFilePointer(file, 0, nullptr, FILE_CURRENT);
    const int64_t target = static_cast<int64_t>(at) + skipped;
    if (at == INVALID_SET_FILE_POINTER || target > static_cast<int64_t>(GetFileSize(file, nullptr)) ||
        SetFilePointer(file, static_cast<LONG>(target), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
      return false;
  }
  head->count = kept;
  if (!Host()->BlockLayerTableNames) {
    // Nowhere to keep the names: the block is placed without its layer table.
    head->count = 0;
    MessageBeep(0);
  }
  return true;
}

// The paste buffer emptied, as a refused or cleared load leaves it.
void PasteClear() {
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  if (g_Sel.position) g_Sel.position->changed = 0;
  DrawingDataAdress(1);
}

int32_t BlockRead(const char* fileName) {
  PasteClear();
  const HANDLE file = CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  const BlockVersion version = SignatureRead(file);
  if (version == BlockVersion::kUnknown) {
    CloseHandle(file);
    BoxQuestion(23, fileName, 0);
    return 1;
  }
  static BlockFileHead head;
  std::memset(&head, 0, sizeof head);
  bool sound = FileReadAll(file, head.header, kHeaderSize);
  if (sound && version != BlockVersion::kOld) sound = NamesRead(file, version, &head);
  int32_t length = 0;
  if (sound) sound = FileReadAll(file, &length, 4);

  DrawingDataAdress(0);
  int32_t check = sound ? GrafikDataCheck(file, length) : 0;
  if (check == 1 && ReadGrafikData(file, length) != 1) check = 0;
  CloseHandle(file);
  if (check != 1) {
    // Message 92 was shown for data too long for the buffer; damage is reported here.
    all_grafik_layers_clear();
    if (g_Sel.position) g_Sel.position->changed = 0;
    DrawingDataAdress(1);
    if (check == 0) BoxQuestion(23, fileName, 0);
    return 1;
  }
  all_command_arrow_clear();
  g_Sel.position->changed = 0;
  DrawingDataAdress(1);

  std::memcpy(HeaderBytes(), head.header, kHeaderSize);
  ApplDllVezMu* host = Host();
  host->BlockLayerTableCount = head.count;
  if (host->BlockLayerTableNames)
    std::memcpy(host->BlockLayerTableNames, head.names, sizeof head.names);
  const BaseState& s = State();
  drawdb::UpperHooks().blockRubberSize(s.PasteFrame[0], s.PasteFrame[1], s.PasteFrame[2], s.PasteFrame[3]);
  return 0;
}

// The block folder is cut after the last backslash of the path; name and path are kept.
void PathCompose() {
  ApplDllVezMu* host = Host();
  char path[kPathSize] = {};
  const int n = std::snprintf(path, sizeof path, "%s%s", host->BlockFolder, host->BlockFileName);
  if (n < 0 || n >= kPathSize) path[0] = 0;
  std::memcpy(host->BlockPath, path, kPathSize);
}

}  // namespace

// The extent of the paste buffer with the paste factors, as the rubber band and the
// block header show a mirrored block.
void MirroredFrameSet() {
  ApplDllVezMu* host = Host();
  BaseState& s = State();
  const double factors[2] = {s.PasteFactors[0], s.PasteFactors[1]};
  double fx = factors[0];
  double fy = factors[1];
  if (host->BlockMirrorFlags & 1) fx = -fx;
  if (host->BlockMirrorFlags & 2) fy = -fy;
  double min2[2] = {-200.0, -200.0};
  double max2[2] = {200.0, 200.0};
  DrawingDataAdress(0);
  drawdb::DrawingExtent(min2, max2, 0, nullptr);
  DrawingDataAdress(1);
  s.PasteFrame[0] = min2[0] * fx;
  s.PasteFrame[1] = min2[1] * fy;
  s.PasteFrame[2] = max2[0] * fx;
  s.PasteFrame[3] = max2[1] * fy;
  drawdb::UpperHooks().blockRubberSize(s.PasteFrame[0], s.PasteFrame[1], s.PasteFrame[2], s.PasteFrame[3]);
  s.PasteFactors[0] = factors[0];
  s.PasteFactors[1] = factors[1];
}

BlockLayerPairing& BlockPairing() { return g_Pairing; }

int32_t BlockLayerNameCount() { return NameCount(); }

}  // namespace drawdb

using namespace drawdb;

TARVO_EXPORT int32_t SaveBlokkData(const char* fileName) {
  std::memset(State().BlockMarks, '#', sizeof State().BlockMarks);
  char sibling[MAX_PATH];
  const HANDLE file = fileName ? ReplacementCreate(fileName, sibling, sizeof sibling) : INVALID_HANDLE_VALUE;
  if (file == INVALID_HANDLE_VALUE) {
    ReplacementOpenFailedTell(fileName);
    return 1;
  }
  HourGlassOn();
  const bool written = BlockWrite(file);
  DrawingDataAdress(1);
  if (!written) ReplacementAbandon(file, sibling);
  const bool committed = written && ReplacementCommit(file, sibling, fileName);
  const DWORD error = committed ? 0 : GetLastError();
  HourGlassOff();
  if (!committed) {
    ReplacementWriteFailedTell(fileName, error);
    return 1;
  }
  return 0;
}

TARVO_EXPORT int32_t LoadBlokkData(const char* fileName) {
  if (!fileName) return 1;
  return BlockRead(fileName);
}

TARVO_EXPORT void IniLastBlkFName(void) {
  ApplDllVezMu* host = Host();
  const char* ini = host->MainIniPath;
  char folder[kPathSize] = {};
  GetPrivateProfileStringA("Blokk", "BlkDir", "", folder, sizeof folder, ini);
  if (folder[0] == 0) {
    const int n = std::snprintf(folder, sizeof folder, "%sTarvoWin32\\Blocks\\", host->InstallationRoot);
    if (n < 0 || n >= kPathSize) folder[0] = 0;
  }
  std::memcpy(host->BlockFolder, folder, kPathSize);
  char name[kPathSize] = {};
  GetPrivateProfileStringA("Blokk", "BlkFName", kDefaultBlockName, name, sizeof name, ini);
  std::memcpy(host->BlockFileName, name, kPathSize);
  PathCompose();
  if (folder[0] != 0 && folder[1] == ':') {
    const char drive[4] = {folder[0], ':', '\\', 0};
    if (GetDriveTypeA(drive) == DRIVE_REMOVABLE) BoxQuestion(131, drive, 0);
  }
}

TARVO_EXPORT void SaveBlkFName(void) {
  const ApplDllVezMu* host = Host();
  WritePrivateProfileStringA("Blokk", "BlkDir", host->BlockFolder, host->MainIniPath);
  WritePrivateProfileStringA("Blokk", "BlkFName", host->BlockFileName, host->MainIniPath);
}

void drawdb::BlockPairingBuild() {
  const ApplDllVezMu* host = Host();
  BlockLayerPairing& p = g_Pairing;
  const int32_t count = NameCount();
  const int32_t active = ActiveLayer();
  for (int32_t b = 0; b <= BLOCK_LAYER_COUNT; ++b) p.map[b] = static_cast<int16_t>(active);
  // New layers asked for by an earlier block are not made for this one.
  p.newLayers = 0;
  if (count == 0) return;
  std::memset(p.result, 0, sizeof p.result);
  std::memset(p.list, 0, sizeof p.list);
  std::memset(p.kind, 0, sizeof p.kind);

  const LayerTable& layers = Settings().Layers;
  int32_t last = 0;
  for (int32_t d = 0; d < LAYER_COUNT; ++d)
    if (layers.Names[d][0] != 0) last = d + 1;
  p.drawingLayers = last;
  for (int32_t d = 0; d < last; ++d) {
    if (layers.Names[d][0] != 0) std::memcpy(p.list[d], layers.Names[d], BLOCK_LAYER_NAME_SIZE - 1);
    else std::snprintf(p.list[d], BLOCK_LAYER_NAME_SIZE, "%i???", d);
    p.kind[d] = 1;
  }

  const char (*names)[BLOCK_LAYER_NAME_SIZE] = host->BlockLayerTableNames;
  int32_t pairs = 0;
  for (int32_t b = 1; b <= count; ++b) {
    for (int32_t d = 1; d <= last; ++d) {
      if (std::strncmp(names[b - 1], p.list[d - 1], BLOCK_LAYER_NAME_SIZE) != 0) continue;
      p.result[b - 1] = 1;
      p.map[b] = static_cast<int16_t>(d);
      ++pairs;
    }
  }
  if (pairs >= count) return;
  int32_t free = LAYER_COUNT - last;
  for (int32_t b = 1; b <= count; ++b) {
    if (p.result[b - 1] != 0) continue;
    if (free <= 0) {
      p.result[b - 1] = 3;
      continue;
    }
    const int32_t layer = last + p.newLayers + 1;
    p.result[b - 1] = 2;
    p.map[b] = static_cast<int16_t>(layer);
    p.kind[layer - 1] = 2;
    std::memcpy(p.list[layer - 1], names[b - 1], BLOCK_LAYER_NAME_SIZE - 1);
    ++p.newLayers;
    --free;
  }
}
