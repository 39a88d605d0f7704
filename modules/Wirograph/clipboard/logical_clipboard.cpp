// The logical clipboard's copy and paste.
#include "clipboard/logical_clipboard.h"

#include "blockfiles/block_grid_rotation.h"

#include "blockfiles/block_stores.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "blocks/logical_block_file.h"
#include "blocks/block_paste_box.h"
#include "blocks/wirograph_block_placement.h"
#include "blocks/block_snapshot.h"
#include "blocks/block_symbols.h"
#include "blocks/block_work.h"
#include "blocks/redirect_catalogue.h"
#include "block_commands.h"
#include "block_place.h"
#include "command_sequencer.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "le_bytes.h"
#include "message_box.h"
#include "potnumbering/potential_signs.h"
#include "record_api.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "win32_file.h"
#include "win32_gdi_clipboard.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr int32_t kCopyCommand = IDM_WIROGRAPH_LOGICAL_COPY;
constexpr int32_t kPasteCommand = IDM_WIROGRAPH_LOGICAL_PASTE;
constexpr int32_t kPasteBoxCommand = IDM_WIROGRAPH_LOGICAL_PASTE_IDENTIFIED;
constexpr int32_t kSymbolQuestion = 21112;
constexpr size_t kTempPathBytes = sizeof(ApplDllVezMu::WorkFolderPrefix) + 32;

struct FormatState {
  bool registered = false;
  UINT id = 0;
};
FormatState g_Format;

void Fail(int tag, UINT icon = MB_ICONINFORMATION) {
  static const char* const kTexts[] = {
      "",
      "Logical Clipboard: Format registration ERROR! [001]",
      "Logical Clipboard: Open ERROR! [002]",
      "Logical Clipboard: Empty ERROR! [003]",
      "Logical Clipboard: Memory allocation ERROR! [004]",
      "Logical Clipboard: Memory allocation ERROR! [005]",
      "Logical Clipboard: Set data ERROR! [006]",
      "Logical Clipboard: Close ERROR! [007]",
      "Logical Clipboard: Open ERROR! [008]",
      "Logical Clipboard: Get data ERROR! [009]",
      "Logical Clipboard: Memory allocation ERROR! [010]",
      "Base Clipboard: Load Clipboard grafiks data ERROR! [011]",
      "Logical Clipboard: Close ERROR! [012]",
  };
  BaseMessageBox(ModuleMainWindow(), kTexts[tag], BASE_MESSAGE_CAPTION, icon);
}

void TempPath(char* out, size_t size, const char* name) {
  const ApplDllVezMu* host = ModuleHost();
  std::snprintf(out, size, "%s%s", host ? host->WorkFolderPrefix : "", name);
}

// The used records of a buffer: the memory part, then the rest from its spill file.
std::vector<uint8_t> BufferBytes(const RecordBufferDesc& d, int32_t length) {
  std::vector<uint8_t> out(static_cast<size_t>(length));
  const int32_t inMemory = length < d.memoryLimit ? length : d.memoryLimit;
  std::memcpy(out.data(), d.data, static_cast<size_t>(inMemory));
  if (length > inMemory) {
    DWORD got = 0;
    const DWORD rest = static_cast<DWORD>(length - inMemory);
    if (!d.spillOpen || SetFilePointer(d.spillHandle, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
        !ReadFile(d.spillHandle, out.data() + inMemory, rest, &got, nullptr) || got != rest)
      return {};
  }
  return out;
}

// The whole file's bytes, the file deleted; empty when it could not be read whole.
std::vector<uint8_t> TakeFile(const char* path) {
  std::vector<uint8_t> bytes;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  const DWORD size = GetFileSize(file, nullptr);
  if (size != INVALID_FILE_SIZE) {
    bytes.resize(size);
    DWORD got = 0;
    if (size > 0 && (!ReadFile(file, bytes.data(), size, &got, nullptr) || got != size)) bytes.clear();
  }
  CloseHandle(file);
  DeleteFileA(path);
  return bytes;
}

// The graphics of a sound clipboard block into the empty block record buffer; a tail
// beyond its memory part goes to its spill file from the last whole record that fits.
bool GraphicsLoad(RecordBufferDesc& d, const uint8_t* records, int32_t length) {
  const int32_t capacity = d.memoryCapacity;
  d.memoryLimit = capacity;
  if (length <= capacity) {
    std::memcpy(d.data, records, static_cast<size_t>(length));
  } else {
    // The walk stays on the records before the end record, which the parse found whole.
    int32_t fill = 0;
    while (fill < length - GRAFIK_RECORD_OVERHEAD) {
      const int16_t recordLength = le::I16(records + fill);
      if (recordLength < GRAFIK_RECORD_OVERHEAD || fill + recordLength > capacity - 4) break;
      fill += recordLength;
    }
    std::memcpy(d.data, records, static_cast<size_t>(fill));
    std::memset(d.data + fill, 0, static_cast<size_t>(capacity - fill));
    d.memoryLimit = fill;
    DWORD written = 0;
    const DWORD rest = static_cast<DWORD>(length - fill);
    if (CreateTmpFile() < 0 || !d.spillOpen ||
        SetFilePointer(d.spillHandle, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
        !WriteFile(d.spillHandle, records + fill, rest, &written, nullptr) || written != rest)
      return false;
  }
  d.position->end = length - GRAFIK_RECORD_OVERHEAD;
  d.position->current = 0;
  return true;
}

// The graphic base's block-stretch frame of a block of the size, standing on the page's
// bottom row, its reference point cleared.
void BlockStretchFrameSet(int32_t lastColumnIndex, int32_t lastRowIndex) {
  const double bottom = 5.0 * (49 - lastRowIndex);
  const double six[6] = {0.0, bottom, std::max(5.0 * lastColumnIndex, 5.0), bottom == 245.0 ? 240.0 : 245.0, 0.0, 0.0};
  SetBlokkNyujtStruct(six);
}

void EndPaste(const char* fromPath) {
  DeleteFileA(fromPath);
  BlockWorkFree();
  EnabledToolBarExact(BlockWork().command);
}

}  // namespace

std::vector<uint8_t> LogicalClipboardBuild(const char (*layers)[32], int32_t n, const uint8_t* graphics, int32_t g,
                                           const uint8_t* blockFile, int32_t f) {
  if (n < 0 || g < 0 || f < 0) return {};
  std::vector<uint8_t> out(kLogicalClipboardHead + size_t{kBlockLayerEntry} * n + g + f);
  le::PutU32(out.data(), static_cast<uint32_t>(f));
  le::PutU32(out.data() + 4, static_cast<uint32_t>(g));
  le::PutU32(out.data() + 8, static_cast<uint32_t>(n));
  uint8_t* p = out.data() + kLogicalClipboardHead;
  for (int32_t i = 0; i < n; ++i, p += kBlockLayerEntry)
    if (layers) std::memcpy(p, layers[i], kBlockLayerEntry);
  if (g > 0) std::memcpy(p, graphics, static_cast<size_t>(g));
  if (f > 0) std::memcpy(p + g, blockFile, static_cast<size_t>(f));
  return out;
}

bool LogicalClipboardParse(const uint8_t* bytes, size_t size, LogicalClipboard* out) {
  *out = LogicalClipboard{};
  if (!bytes || size < static_cast<size_t>(kLogicalClipboardHead)) return false;
  const int64_t f = le::I32(bytes), g = le::I32(bytes + 4), n = le::I32(bytes + 8);
  // A block from another instance comes from outside: its parts must lie inside what
  // arrived, and the layer table must fit the host's.
  if (f < 0 || g < 0 || n < 0 || n > kBlockLayerMax) return false;
  const int64_t total = kLogicalClipboardHead + int64_t{kBlockLayerEntry} * n + g + f;
  if (total > static_cast<int64_t>(size)) return false;
  out->F = static_cast<int32_t>(f);
  out->G = static_cast<int32_t>(g);
  out->N = static_cast<int32_t>(n);
  out->layers = bytes + kLogicalClipboardHead;
  out->graphics = out->layers + kBlockLayerEntry * n;
  out->blockFile = out->graphics + g;
  // The graphics are whole records, each at least a header long, ending inside the
  // part; the last 13 bytes are the end record, whose length word says just that.
  bool sound = g >= GRAFIK_RECORD_OVERHEAD &&
               le::I16(out->graphics + g - GRAFIK_RECORD_OVERHEAD) == GRAFIK_RECORD_OVERHEAD;
  int64_t at = 0;
  while (sound && at < g - GRAFIK_RECORD_OVERHEAD) {
    const int16_t length = le::I16(out->graphics + at);
    sound = length >= GRAFIK_RECORD_OVERHEAD && at + length <= g - GRAFIK_RECORD_OVERHEAD;
    at += length;
  }
  out->graphicsSound = sound;
  return true;
}

int32_t RegisterLogicalClipboardFormat() {
  if (g_Format.registered) return 1;
  const UINT id = RegisterClipboardFormatA(kLogicalClipboardFormat);
  if (id == 0) {
    Fail(1);
    return 1;
  }
  g_Format.id = id;
  g_Format.registered = true;
  return 1;
}

int32_t IsLogicalClipboardAvailable() {
  RegisterLogicalClipboardFormat();
  return g_Format.registered && IsClipboardFormatAvailable(g_Format.id) ? 1 : 0;
}

int32_t WriteLogicalClipboard() {
  const BlockSelection& s = CurrentBlockSelection();
  if (s.page <= 0) return 1;
  RegisterLogicalClipboardFormat();
  PressedToolBar(kCopyCommand);
  int32_t result = 1;
  BlockWorkState& w = BlockWork();
  if (AllocBlockTransferStore() == 0) {
    if (!OpenClipboard(ModuleMainWindow())) {
      Fail(2);
    } else if (!EmptyClipboard()) {
      CloseClipboard();
      Fail(3);
    } else {
      result = 0;
      char path[kTempPathBytes];
      TempPath(path, sizeof path, "LogBlockTo.Tmp");
      BuildBlockFromSelection();
      FillTransferStore();
      BlockPotentialSignsStrip();
      WriteBlockFile(path, ModuleMainWindow());
      const std::vector<uint8_t> blockFile = TakeFile(path);

      RecordBufferDesc* kept = PasteDataAdressExt(&w.records, 1);
      DrawingDataAdress(0);
      SaveBlokk_RetegValogat();
      const int32_t g = get_record_adress(1001) + GRAFIK_RECORD_OVERHEAD;
      const std::vector<uint8_t> graphics = BufferBytes(w.records, g);
      PasteDataAdressExt(kept, 1);
      DrawingDataAdress(1);
      const ApplDllVezMu* host = ModuleHost();
      const int32_t n = host && host->BlockLayerTableNames ? host->BlockLayerTableCount : 0;
      const std::vector<uint8_t> block =
          LogicalClipboardBuild(host ? host->BlockLayerTableNames : nullptr, n, graphics.data(),
                                static_cast<int32_t>(graphics.size()), blockFile.data(),
                                static_cast<int32_t>(blockFile.size()));
      HGLOBAL memory = block.empty() ? nullptr : GlobalAlloc(GMEM_MOVEABLE, block.size());
      void* bytes = memory ? GlobalLock(memory) : nullptr;
      if (!memory) {
        Fail(4);
        CloseClipboard();
      } else if (!bytes) {
        GlobalFree(memory);
        Fail(5);
        CloseClipboard();
      } else {
        std::memcpy(bytes, block.data(), block.size());
        GlobalUnlock(memory);
        if (!SetClipboardData(g_Format.id, memory)) {
          GlobalFree(memory);
          Fail(6);
          CloseClipboard();
        } else if (!CloseClipboard()) {
          Fail(7);
        }
      }
    }
  }
  BlockWorkFree();
  EnabledToolBarExact(kCopyCommand);
  return result;
}

int32_t ReadLogicalClipboard(int32_t mode) {
  RegisterLogicalClipboardFormat();
  if (!IsLogicalClipboardAvailable()) return 1;
  ProcessClear();
  BlockWorkState& w = BlockWork();
  w.command = mode == 0 ? kPasteCommand : kPasteBoxCommand;
  w.fileName[0] = 0;
  PressedToolBar(w.command);
  WaitCursorBegin();
  RedirectCacheLoad();
  char fromPath[kTempPathBytes];
  TempPath(fromPath, sizeof fromPath, "LogBlockFrom.Tmp");
  if (AllocBlockTransferStore() != 0) {
    WaitCursorEnd();
    EnabledToolBarExact(w.command);
    return 1;
  }
  if (!OpenClipboard(ModuleMainWindow())) {
    Fail(8);
    WaitCursorEnd();
    EndPaste(fromPath);
    return 1;
  }
  HANDLE handle = GetClipboardData(g_Format.id);
  const uint8_t* bytes = handle ? static_cast<const uint8_t*>(GlobalLock(handle)) : nullptr;
  LogicalClipboard view;
  // Data whose sizes do not fit what arrived is no block of this format.
  const bool parsed = bytes && LogicalClipboardParse(bytes, GlobalSize(handle), &view);
  if (!handle || (bytes && !parsed)) {
    if (bytes) GlobalUnlock(handle);
    CloseClipboard();
    Fail(9);
    WaitCursorEnd();
    EndPaste(fromPath);
    return 1;
  }
  if (!bytes) {
    CloseClipboard();
    Fail(10);
    WaitCursorEnd();
    EndPaste(fromPath);
    return 1;
  }
  if (ApplDllVezMu* host = ModuleHost(); host && host->BlockLayerTableNames) {
    host->BlockLayerTableCount = view.N;
    for (int32_t i = 0; i < view.N; ++i) {
      std::memcpy(host->BlockLayerTableNames[i], view.layers + kBlockLayerEntry * i, kBlockLayerEntry);
      host->BlockLayerTableNames[i][kBlockLayerEntry - 1] = 0;
    }
  }
  BlockStretchFrameSet(w.lastColumnIndex, w.lastRowIndex);
  RecordBufferDesc* kept = PasteDataAdressExt(&w.records, 1);
  DrawingDataAdress(0);
  grafik_layers_clear();
  if (!view.graphicsSound || !GraphicsLoad(w.records, view.graphics, view.G)) {
    Fail(11, MB_ICONSTOP);
    grafik_layers_clear();
  }
  BlokkReteg_ParositasIni(ModuleMainWindow());
  if (view.F > 0) {
    HANDLE file = CreateFileA(fromPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      DWORD written = 0;
      const bool done = WriteFile(file, view.blockFile, static_cast<DWORD>(view.F), &written, nullptr) &&
                        written == static_cast<DWORD>(view.F);
      CloseHandle(file);
      // A block whose logical part did not load is placed with its graphics alone.
      if (done && ReadBlockFile(fromPath, ModuleMainWindow(), nullptr) == 0) {
        std::strncpy(w.fileName, fromPath, sizeof w.fileName - 1);
        w.fileName[sizeof w.fileName - 1] = 0;
      }
    }
  }
  PasteDataAdressExt(kept, 1);
  DrawingDataAdress(1);
  GlobalUnlock(handle);
  if (!CloseClipboard()) {
    Fail(12);
    WaitCursorEnd();
    EndPaste(fromPath);
    return 0;
  }
  w.sourceKind = kBlockLogical;
  w.sourcePage = kBlockFromFilePage;
  WaitCursorEnd();
  bool place = false;
  if (mode != 0) {
    place = ShowBlockPasteBox() == IDOK;
  } else {
    place = !BlockPasteSymbolCheck(nullptr, nullptr, nullptr) ||
            VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), BlockTextResource(kSymbolQuestion), nullptr, 16, 4) == IDYES;
  }
  if (!place) {
    EndPaste(fromPath);
    return 0;
  }
  DeleteFileA(fromPath);
  StartBlockPlacement(0);
  return 0;
}

}  // namespace circuit
