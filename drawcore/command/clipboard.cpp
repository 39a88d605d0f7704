// The private clipboard: the paste buffer copied whole (extent, block layer table,
// records) to the Windows clipboard under a format of our own, loaded back into the
// paste buffer in this or another running instance and placed at entered points by a
// command that re-arms itself. A block from the clipboard comes from outside: its sizes
// and every record in it are checked before the paste buffer takes anything.
#include "clipboard.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "../base/base.h"
#include "../base/base_messages.h"
#include "../base/context.h"
#include "../database/database.h"
#include "../render/render.h"
#include "base_utils.h"
#include "block_commands.h"
#include "block_file.h"
#include "block_place.h"
#include "command.h"
#include "command_sequencer.h"
#include "coordinate_dialog.h"
#include "dialog_place.h"
#include "drawing_settings.h"
#include "grafik_record.h"
#include "le_bytes.h"
#include "message_box.h"
#include "point_dialogs.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "designation.h"
#include "spin_buttons.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "win32_gdi_clipboard.h"

namespace drawcmd {
using drawbase::Host;
using drawbase::Settings;
using drawbase::State;
namespace {

constexpr char kTitle[] = "TarvoCAD V10.1";
constexpr char kBaseFormat[] = "Tarvo Base Grafiks V8.20";
constexpr int32_t kPlacePrompt = 28;
constexpr int32_t kEndPrompt = 114;
constexpr int32_t kDialogParameter = 10;
constexpr int32_t kDialogHelpTopic = 293;
constexpr int32_t kEmptyRecordData = 2 * GRAFIK_RECORD_OVERHEAD;

struct FormatState {
  char name[36];
  bool registered;
  UINT id;
};
FormatState g_Format = {"Tarvo Base Grafiks V8.20", false, 0};

// The paste factors kept while a placement runs, given back when it ends.
double g_KeptFactors[2] = {1.0, 1.0};

void Fail(HWND owner, int tag, UINT icon = MB_ICONINFORMATION) {
  static const char* const kTexts[] = {
      "",
      "Base Clipboard: Format registration ERROR! [001]",
      "Base Clipboard: Open ERROR! [002]",
      "Base Clipboard: Empty ERROR! [003]",
      "Base Clipboard: Memory allocation ERROR! [004]",
      "Base Clipboard: Memory allocation ERROR! [005]",
      "Base Clipboard: Set data ERROR! [006]",
      "Base Clipboard: Close ERROR! [007]",
      "Base Clipboard: Open ERROR! [008]",
      "Base Clipboard: Get data ERROR! [009]",
      "Base Clipboard: Memory allocation ERROR! [010]",
      "Base Clipboard: Load Clipboard grafiks data ERROR! [011]",
      "Base Clipboard: Close ERROR! [012]",
  };
  drawbase::BaseBox(owner, kTexts[tag], kTitle, icon);
}

// Reads len bytes of the current buffer from address 0: the memory part, then the rest
// from the start of its spill file.
bool BufferBytesRead(uint8_t* out, int32_t length) {
  DrawingDataAdress(0);
  RecordBufferDesc* d = GetPasteDataAdress();
  if (!d || !d->data) return false;
  const int32_t inMemory = length < d->memoryLimit ? length : d->memoryLimit;
  std::memcpy(out, d->data, static_cast<size_t>(inMemory));
  if (length == inMemory) return true;
  if (!d->spillOpen || SetFilePointer(d->spillHandle, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
    return false;
  DWORD got = 0;
  const DWORD rest = static_cast<DWORD>(length - inMemory);
  return ReadFile(d->spillHandle, out + inMemory, rest, &got, nullptr) && got == rest;
}

// The paste buffer emptied, as a refused paste leaves it.
void PasteBufferEmpty() {
  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
}

}  // namespace

// Whether records[0..length) is a chain of whole records that ends in its terminator:
// every length at least 13 and inside the data, every trailing copy equal to its
// header. Nothing is read outside the given bytes.
bool ClipboardRecordsSound(const uint8_t* records, int32_t length) {
  if (length < kEmptyRecordData) return false;
  const int32_t used = length - GRAFIK_RECORD_OVERHEAD;
  int32_t address = 0;
  while (address < used) {
    if (used - address < GRAFIK_RECORD_OVERHEAD) return false;
    const int16_t recordLength = static_cast<int16_t>(le::U16(records + address));
    if (recordLength < GRAFIK_RECORD_OVERHEAD || recordLength > used - address) return false;
    if (static_cast<int16_t>(le::U16(records + address + recordLength - 2)) != recordLength) return false;
    address += recordLength;
  }
  GrafikRecord end{};
  std::memcpy(&end, records + used, sizeof end);
  return end.length == GRAFIK_RECORD_OVERHEAD && end.type == REC_TERMINATOR;
}

// Where the block's parts lie, once its sizes proved to fit the block.
struct ClipboardBlockView {
  double extent[4];
  int32_t layerCount;
  const uint8_t* layers;
  int32_t recordLength;
  const uint8_t* records;
};

// The block checked: its total size, layer count and record length must fit the bytes
// that arrived, and its records must be whole.
bool ClipboardBlockParse(const uint8_t* block, size_t size, ClipboardBlockView* view) {
  if (!block || size < CLIPBOARD_BLOCK_HEAD + 4) return false;
  const int64_t total = static_cast<int32_t>(le::U32(block));
  if (total < CLIPBOARD_BLOCK_HEAD + 4 || static_cast<uint64_t>(total) > size) return false;
  const int32_t n = static_cast<int32_t>(le::U32(block + 36));
  if (n < 0 || n > BLOCK_LAYER_COUNT) return false;
  const int64_t lengthAt = CLIPBOARD_BLOCK_HEAD + int64_t{CLIPBOARD_LAYER_ENTRY} * n;
  if (lengthAt + 4 > total) return false;
  const int32_t length = static_cast<int32_t>(le::U32(block + lengthAt));
  if (length < kEmptyRecordData || lengthAt + 4 + length != total) return false;
  if (!ClipboardRecordsSound(block + lengthAt + 4, length)) return false;
  std::memcpy(view->extent, block + 4, sizeof view->extent);
  view->layerCount = n;
  view->layers = block + CLIPBOARD_BLOCK_HEAD;
  view->recordLength = length;
  view->records = block + lengthAt + 4;
  return true;
}

// The block made from the paste buffer (made current by the caller) with the given
// extent and layer table; empty when the buffer cannot be read.
std::vector<uint8_t> ClipboardBlockBuild(const double* extent, int32_t n, const char (*names)[32]) {
  DrawingDataAdress(0);
  const int32_t length = get_record_adress(1001) + GRAFIK_RECORD_OVERHEAD;
  DrawingDataAdress(1);
  if (n < 0 || n > BLOCK_LAYER_COUNT || (n > 0 && !names) || length < kEmptyRecordData) return {};
  const size_t total = CLIPBOARD_BLOCK_HEAD + 4 + size_t{CLIPBOARD_LAYER_ENTRY} * n + length;
  std::vector<uint8_t> block(total);
  le::PutU32(block.data(), static_cast<uint32_t>(total));
  std::memcpy(block.data() + 4, extent, 4 * sizeof(double));
  le::PutU32(block.data() + 36, static_cast<uint32_t>(n));
  if (n > 0) std::memcpy(block.data() + CLIPBOARD_BLOCK_HEAD, names, size_t{CLIPBOARD_LAYER_ENTRY} * n);
  uint8_t* lengthField = block.data() + CLIPBOARD_BLOCK_HEAD + size_t{CLIPBOARD_LAYER_ENTRY} * n;
  le::PutU32(lengthField, static_cast<uint32_t>(length));
  const bool read = BufferBytesRead(lengthField + 4, length);
  DrawingDataAdress(1);
  if (!read) return {};
  return block;
}

// The records of a checked block into the cleared paste buffer; a tail beyond the
// paste memory goes to its spill file from the last whole record that fits. 1, or 0
// when the spill file refused (the paste buffer is then empty again).
int32_t ClipboardRecordsLoad(const uint8_t* records, int32_t length) {
  DrawingDataAdress(0);
  RecordBufferDesc* d = GetPasteDataAdress();
  grafik_layers_clear();
  if (!d || !d->data || !d->position) {
    DrawingDataAdress(1);
    return 0;
  }
  const int32_t capacity = d->memoryCapacity;
  d->memoryLimit = capacity;
  if (length <= capacity) {
    std::memcpy(d->data, records, static_cast<size_t>(length));
  } else {
    int32_t fill = 0;
    for (;;) {
      const int16_t recordLength = static_cast<int16_t>(le::U16(records + fill));
      if (fill + recordLength > capacity) break;
      fill += recordLength;
    }
    std::memcpy(d->data, records, static_cast<size_t>(fill));
    std::memset(d->data + fill, 0, static_cast<size_t>(capacity - fill));
    d->memoryLimit = fill;
    DWORD written = 0;
    const DWORD rest = static_cast<DWORD>(length - fill);
    const bool spilled = CreateTmpFile() >= 0 && d->spillOpen &&
                         SetFilePointer(d->spillHandle, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
                         WriteFile(d->spillHandle, records + fill, rest, &written, nullptr) && written == rest;
    if (!spilled) {
      grafik_layers_clear();
      DrawingDataAdress(1);
      return 0;
    }
  }
  d->position->end = length - GRAFIK_RECORD_OVERHEAD;
  d->position->current = 0;
  rewind_record();
  set_record_adress(0);
  DrawingDataAdress(1);
  return 1;
}

// A checked block taken whole: extent into the paste frame, layer table into the host
// record, records into the paste buffer. 1, or 0 with the paste buffer emptied.
int32_t ClipboardBlockTake(const uint8_t* block, size_t size) {
  ClipboardBlockView view{};
  if (!ClipboardBlockParse(block, size, &view)) {
    PasteBufferEmpty();
    return 0;
  }
  if (!ClipboardRecordsLoad(view.records, view.recordLength)) return 0;
  ApplDllVezMu* host = Host();
  BaseState& s = State();
  std::memcpy(s.PasteFrame, view.extent, sizeof s.PasteFrame);
  // A pasted block is nameless: a name left from an earlier block would go into the
  // group header made for it.
  std::memset(s.BlockText, 0, sizeof s.BlockText);
  const int32_t kept = host->BlockLayerTableNames ? view.layerCount : 0;
  host->BlockLayerTableCount = kept;
  for (int32_t i = 0; i < kept; ++i) {
    std::memcpy(host->BlockLayerTableNames[i], view.layers + size_t{CLIPBOARD_LAYER_ENTRY} * i,
                CLIPBOARD_LAYER_ENTRY);
    host->BlockLayerTableNames[i][CLIPBOARD_LAYER_ENTRY - 1] = 0;
  }
  SetBlokkRubberSize(s.PasteFrame[0], s.PasteFrame[1], s.PasteFrame[2], s.PasteFrame[3]);
  return 1;
}

}  // namespace drawcmd

using namespace drawcmd;
using drawbase::Host;
using drawbase::State;

TARVO_EXPORT void SetRegisterBaseFormat(const char* name) {
  std::memset(g_Format.name, 0, sizeof g_Format.name);
  if (name) std::memcpy(g_Format.name, name, strnlen(name, sizeof g_Format.name - 1));
  g_Format.registered = false;
}

TARVO_EXPORT int32_t RegisterBaseClipboardFormat(void) {
  if (g_Format.registered) return 1;
  const UINT id = RegisterClipboardFormatA(g_Format.name);
  if (id == 0) {
    Fail(Host()->MainWindowHandle, 1);
    return 0;
  }
  g_Format.id = id;
  g_Format.registered = true;
  return 1;
}

TARVO_EXPORT int32_t IsDataInBaseClipboard(void) {
  if (CallApplicationHook(14, 0, 0, 0) == 1) return 1;
  if (!RegisterBaseClipboardFormat()) return 0;
  return IsClipboardFormatAvailable(g_Format.id) ? 1 : 0;
}

TARVO_EXPORT void CopyDataToClipboard(int32_t cut) {
  ApplDllVezMu* host = Host();
  const HWND owner = host->MainWindowHandle;
  if (!RegisterBaseClipboardFormat()) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  if (!OpenClipboard(owner)) return Fail(owner, 2);
  if (!EmptyClipboard()) {
    CloseClipboard();
    return Fail(owner, 3);
  }
  SelectionToPasteBuffer();
  DrawingDataAdress(0);
  double extent[4] = {-200.0, -200.0, 200.0, 200.0};
  RajzHatarKeres(extent, extent + 2, nullptr, 0);
  SaveBlokk_RetegValogat();
  DrawingDataAdress(1);
  const int32_t n = host->BlockLayerTableNames ? host->BlockLayerTableCount : 0;
  const std::vector<uint8_t> block = ClipboardBlockBuild(extent, n, host->BlockLayerTableNames);
  const HGLOBAL memory = block.empty() ? nullptr : GlobalAlloc(GMEM_MOVEABLE, block.size());
  if (!memory) {
    CloseClipboard();
    return Fail(owner, 4);
  }
  void* bytes = GlobalLock(memory);
  if (!bytes) {
    GlobalFree(memory);
    CloseClipboard();
    return Fail(owner, 5);
  }
  std::memcpy(bytes, block.data(), block.size());
  GlobalUnlock(memory);
  if (!SetClipboardData(g_Format.id, memory)) {
    GlobalFree(memory);
    CloseClipboard();
    return Fail(owner, 6);
  }
  if (!CloseClipboard()) return Fail(owner, 7);
  if (cut) {
    CommandTypeChange();
    PasteFromDesignation(4);
    MessageLine(kEndPrompt, host->BaseResourceInstance);
  }
  EnabledToolBarAll();
}

TARVO_EXPORT void CopyDataFromClipboard(HWND owner, int32_t withDialog, int32_t startPlacing) {
  ApplDllVezMu* host = Host();
  if (!RegisterBaseClipboardFormat()) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  if (!IsClipboardFormatAvailable(g_Format.id)) {
    EnabledToolBarAll();
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  if (!OpenClipboard(owner)) return Fail(owner, 8);
  const HANDLE data = GetClipboardData(g_Format.id);
  if (!data) {
    CloseClipboard();
    return Fail(owner, 9);
  }
  const auto* bytes = static_cast<const uint8_t*>(GlobalLock(data));
  if (!bytes) {
    CloseClipboard();
    return Fail(owner, 10);
  }
  const bool taken = ClipboardBlockTake(bytes, GlobalSize(data)) == 1;
  if (taken) {
    SetNewBlokkFlag(reinterpret_cast<void*>(1));
    BlokkReteg_ParositasIni(nullptr);
  }
  DrawingDataAdress(1);
  GlobalUnlock(data);
  if (!taken) {
    Fail(owner, 11, MB_ICONSTOP);
    if (!CloseClipboard()) Fail(owner, 12);
    return;
  }
  if (!CloseClipboard()) return Fail(owner, 12);

  int32_t parameter = 0;
  if (withDialog) {
    PressedToolBar(8004);
    const INT_PTR answer = DialogBoxParamA(host->BaseResourceInstance, "CopyClipboardData", owner,
                                           CopyClipboardDataDlg, 0);
    EnabledToolBarExact(8004);
    if (answer != IDOK) return;
    if (host->BlockMirrorFlags & 3) drawdb::MirroredFrameSet();
    parameter = kDialogParameter;
  }
  ProcessParam(parameter);
  if (startPlacing) ClipboardPlaceCommand(0);
}

TARVO_EXPORT void ClipboardPlaceCommand(int32_t fromDialog) {
  ApplDllVezMu* host = Host();
  BaseState& s = State();
  const int32_t parameter = Process().Parameter;
  s.PasteFactors[0] = std::fabs(s.PasteFactors[0]);
  s.PasteFactors[1] = std::fabs(s.PasteFactors[1]);
  g_KeptFactors[0] = s.PasteFactors[0];
  g_KeptFactors[1] = s.PasteFactors[1];
  if (host->BlockMirrorFlags & 1) s.PasteFactors[0] = -s.PasteFactors[0];
  if (host->BlockMirrorFlags & 2) s.PasteFactors[1] = -s.PasteFactors[1];
  ProcessClear();
  ProcessItem(Point, rubber_paste, kPlacePrompt, nullptr, 0);
  ProcessItem(ClipboardPlaceStep, nullptr, 0, nullptr, 0);
  host->PastePlaceState = 2;
  ProcessParam(parameter);
  int32_t button = 8003;
  if (parameter == kDialogParameter) {
    host->CommandMenuBits |= 64;
    host->CommandMenuId = 8004;
    if (drawbase::UserValues().BlokkPozSupport) host->CommandMenuBits |= 2048;
    const double zero = 0.0, angle = drawbase::UserValues().BlokkRotation;
    SetTranszform(0, &zero, &zero, &angle);
    button = 8004;
  }
  PressedToolBar(button);
  if (fromDialog) host->InteractionBits |= 16;
  CommandProcessing();
}

TARVO_EXPORT int32_t ClipboardPlaceStep(void) {
  ApplDllVezMu* host = Host();
  BaseState& s = State();
  if (s.PointStatus != POINT_RESULT_POINT) {
    s.PasteFactors[0] = g_KeptFactors[0];
    s.PasteFactors[1] = g_KeptFactors[1];
    ProcessClear();
    MessageLine(kEndPrompt, host->BaseResourceInstance);
    return 0;
  }
  const double x = s.PointHistory[0], y = s.PointHistory[1];
  const bool fromDialog = Process().Parameter == kDialogParameter;
  double angle = 0.0;
  const int32_t pairing = host->BlockLayerPairingMode;
  drawbase::UserStateValues& user = drawbase::UserValues();
  if (fromDialog) {
    if (user.BlokkPozSupport && !PlacementAngleAsk(x, y, &user.BlokkRotation)) {
      s.PasteFactors[0] = g_KeptFactors[0];
      s.PasteFactors[1] = g_KeptFactors[1];
      ProcessClear();
      MessageLine(kEndPrompt, host->BaseResourceInstance);
      return 0;
    }
    angle = user.BlokkRotation;
  } else {
    s.PasteFactors[0] = 1.0;
    s.PasteFactors[1] = 1.0;
    host->BlockLayerPairingMode = 1;
    const OrthoFrame o = OrthoOf(s);
    angle = o.on ? o.angle : 0.0;
  }
  CommandTypeChange();
  set_draw_maszk(1);
  PlacePasteAt(x, y, angle, 1, PastePlaceDraw_BlockWithLayer);
  if (!fromDialog) host->BlockLayerPairingMode = pairing;
  s.PasteFactors[0] = g_KeptFactors[0];
  s.PasteFactors[1] = g_KeptFactors[1];
  ClipboardPlaceCommand(1);
  return 0;
}
