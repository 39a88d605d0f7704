// The private drawing memory of the device type previews.
#include "dialogs/symbol_preview.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base_state.h"
#include "block_dialogs.h"
#include "dialogs/picker_dialogs.h"
#include "host_base_state.h"
#include "moduleentry/preview_view.h"
#include "drawing_settings_record.h"
#include "grafik_record.h"
#include "message_box.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/place_symbol_record.h"
#include "shell_startup.h"
#include "symbols/symbol_drawing.h"
#include "symbols/symbol_load.h"
#include "undo.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace catpicker {
namespace {

// The state image of the base, and everything after it that a fresh start of the base
// state clears as well.
constexpr size_t kSavedBaseBytes = sizeof(BaseState) > 12256 ? sizeof(BaseState) : 12256;
constexpr size_t kColourWords = 9;
constexpr size_t kFirstColourWord = 12080;
constexpr size_t kSavedSettingsBytes = 15488;
constexpr size_t kSavedPositionBytes = 9;
constexpr int32_t kStructureSegment = 7;
constexpr double kStructureWindow[4] = {35.0, 2.0, 90.0, 32.0};

struct PreviewMemory {
  bool live = false;
  bool installed = false;  // stands as the base's drawing and paste buffer
  HGLOBAL handle = nullptr;
  uint8_t* block = nullptr;
  UndoBuffer* undo = nullptr;
  RecordBufferDesc desc{};
  RecordBufferDesc* previousDrawing = nullptr;
  RecordBufferDesc* previousPaste = nullptr;
  std::vector<uint8_t> base, settings, position;
  HWND activeWindow = nullptr;
};

PreviewMemory& Memory() {
  static PreviewMemory memory;
  return memory;
}

// The blocks of the base that the previews change, as bytes.
template <typename Record>
void Keep(Record* record, size_t bytes, std::vector<uint8_t>* kept) {
  kept->clear();
  if (record) kept->assign(reinterpret_cast<uint8_t*>(record), reinterpret_cast<uint8_t*>(record) + bytes);
}
template <typename Record>
void PutBack(Record* record, const std::vector<uint8_t>& kept) {
  if (record && !kept.empty()) std::memcpy(reinterpret_cast<uint8_t*>(record), kept.data(), kept.size());
}

void Release(PreviewMemory& m) {
  if (m.handle) {
    GlobalUnlock(m.handle);
    GlobalFree(m.handle);
  }
  ReleaseUndoBuffer(m.undo);
  m = PreviewMemory{};
}

}  // namespace

int32_t PreviewMemoryCreate() {
  PreviewMemory& m = Memory();
  if (m.live) return 1;
  ApplDllVezMu* host = Selection().host;
  m.handle = GlobalAlloc(GMEM_FIXED, kPreviewMemoryBytes);
  if (!m.handle) {
    BaseMessageBox(GetFocus(), "SYM01 Gr", "ERROR", MB_ICONSTOP);
    return 0;
  }
  m.block = static_cast<uint8_t*>(GlobalLock(m.handle));
  if (!m.block) {
    BaseMessageBox(GetFocus(), "SYM02 Gr Lock", "ERROR", MB_ICONSTOP);
    Release(m);
    return 0;
  }
  std::memset(m.block, 0, kPreviewMemoryBytes);
  m.undo = CreateUndoBuffer();
  if (!m.undo || m.undo->tag != UNDO_BUFFER_TAG) {
    Release(m);
    return 0;
  }
  if (host) {
    if (host->ActiveWindowRef) m.activeWindow = *host->ActiveWindowRef;
    Keep(HostBaseState(host), kSavedBaseBytes, &m.base);
    Keep(host->DrawingSettingsRecord, kSavedSettingsBytes, &m.settings);
    Keep(host->DrawingPositionRecord, kSavedPositionBytes, &m.position);
    if (BaseState* base = HostBaseState(host)) base->MaximumAddress = kPreviewMemoryBytes;
  }
  m.desc = RecordBufferDesc{};
  m.desc.data = m.block;
  m.desc.position = &m.desc.cursor;
  m.desc.undo = m.undo;
  m.desc.memoryLimit = m.desc.memoryCapacity = m.desc.size = kPreviewMemoryBytes;
  m.desc.spillHandle = INVALID_HANDLE_VALUE;
  // A base without buffers of its own could not be given them back: the memory then
  // stays the picker's and the previews stay blank.
  m.previousPaste = PasteDataAdressExt(nullptr, 1);
  m.previousDrawing = DrawingDataAdressExt(nullptr, 1);
  m.installed = m.previousPaste && m.previousDrawing;
  if (m.installed) {
    PasteDataAdressExt(&m.desc, 1);
    DrawingDataAdressExt(&m.desc, 1);
    grafik_layers_clear();
  }
  m.live = true;
  return 1;
}

void PreviewMemoryFree() {
  PreviewMemory& m = Memory();
  if (!m.live) return;
  if (ApplDllVezMu* host = Selection().host) {
    PutBack(HostBaseState(host), m.base);
    PutBack(host->DrawingSettingsRecord, m.settings);
    PutBack(host->DrawingPositionRecord, m.position);
    host->VirtualDisplayOn = 1;
    if (host->ActiveWindowRef) *host->ActiveWindowRef = m.activeWindow;
  }
  if (m.installed) {
    PasteDataAdressExt(m.previousPaste, 1);
    DrawingDataAdressExt(m.previousDrawing, 1);
  }
  Release(m);
}

bool PreviewMemoryLive() { return Memory().live; }

void PreviewSystemStart() {
  PreviewMemory& m = Memory();
  ApplDllVezMu* host = Selection().host;
  if (!m.installed || !HostBaseState(host) || m.base.size() < kFirstColourWord + 4 * kColourWords) return;
  BaseState* base = HostBaseState(host);
  double window[4];
  std::memcpy(window, base->ViewRect, sizeof window);
  SystemInicialization();
  std::memcpy(base->ViewRect, window, sizeof window);
  std::memcpy(reinterpret_cast<uint8_t*>(base) + kFirstColourWord, m.base.data() + kFirstColourWord,
              4 * kColourWords);
  base->MaximumAddress = kPreviewMemoryBytes;
}

int32_t StructureDrawingLoad(int32_t unit, int32_t type) {
  PreviewMemory& m = Memory();
  if (!m.installed) return 0;
  DrawingDataAdressExt(&m.desc, 1);
  grafik_layers_clear();
  int read = 0;
  if (type < 1 || DataBaseSegmensRead(unit, 3, type, kStructureSegment, m.block, kPreviewMemoryBytes, &read) < 0)
    return 0;
  // The records read become the buffer's drawing (up to their terminator), or it stays
  // empty when they do not chain.
  if (read <= GRAFIK_RECORD_OVERHEAD || !DrawingRecordsSound(m.block, read - GRAFIK_RECORD_OVERHEAD)) {
    grafik_layers_clear();
    return 0;
  }
  m.desc.position->end = read - GRAFIK_RECORD_OVERHEAD;
  return read;
}

void StructurePreviewPaint(HWND dialog, int32_t controlId) {
  PreviewMemory& m = Memory();
  ApplDllVezMu* host = Selection().host;
  if (!m.installed || !HostBaseState(host)) return;
  std::memcpy(HostBaseState(host)->PasteFrame, kStructureWindow, sizeof kStructureWindow);
  PasteDataAdressExt(&m.desc, 1);
  DrawingDataAdressExt(&m.desc, 1);
  ExamplePaintViewKept(dialog, controlId, 0);
}

uint8_t* DatabaseState() {
  static uint8_t record[kDatabaseStateSize];
  return record;
}

void DatabaseStateLoad(const char* prefix) { LoadDataBaseState(prefix ? prefix : "", DatabaseState()); }

bool DrawingRecordsSound(const uint8_t* bytes, int32_t end) {
  int32_t at = 0;
  while (at < end) {
    int16_t length = 0, trailer = 0;
    if (end - at < GRAFIK_RECORD_OVERHEAD) return false;
    std::memcpy(&length, bytes + at, sizeof length);
    if (length < GRAFIK_RECORD_OVERHEAD || length > end - at) return false;
    std::memcpy(&trailer, bytes + at + length - 2, sizeof trailer);
    if (trailer != length) return false;
    at += length;
  }
  return at == end;
}

int32_t SymbolDrawingToPaste(int32_t unit, int32_t level, int32_t element, int32_t segment) {
  DrawingDataAdress(0);
  RecordBufferDesc* paste = GetPasteDataAdress();
  grafik_layers_clear();
  int32_t loaded = 0;
  std::vector<uint8_t> bytes(static_cast<size_t>(kPreviewMemoryBytes));
  int read = 0;
  if (paste && element >= 1 &&
      DataBaseSegmensRead(unit, level, element, segment, bytes.data(), kPreviewMemoryBytes, &read) >= 0)
    loaded = DrawingBytesToPaste(bytes.data(), read);
  DrawingDataAdress(1);
  return loaded;
}

int32_t CircuitDrawingToPaste(int32_t unit, int32_t number) {
  DrawingDataAdress(0);
  // A symbol that cannot be loaded leaves an empty picture, not the one before it.
  grafik_layers_clear();
  std::vector<uint8_t> bytes(static_cast<size_t>(CIRCUIT_SYMBOL_MOST_BYTES));
  const int32_t read = std::min(CircuitSymbolLoad(unit, number, bytes.data()), CIRCUIT_SYMBOL_MOST_BYTES);
  const int32_t loaded = DrawingBytesToPaste(bytes.data(), read);
  DrawingDataAdress(1);
  return loaded;
}

int32_t DrawingBytesToPaste(const uint8_t* bytes, int32_t length) {
  RecordBufferDesc* paste = GetPasteDataAdress();
  if (!bytes || !paste || !paste->data || !paste->position || length <= GRAFIK_RECORD_OVERHEAD ||
      !DrawingRecordsSound(bytes, length - GRAFIK_RECORD_OVERHEAD))
    return 0;
  // A drawing stored without the buffer's head goes in behind one, which it must fit too.
  const int32_t laid = SymbolDrawingStart(bytes, length) + length;
  if (laid > paste->memoryCapacity || laid > paste->memoryLimit) return 0;
  return SymbolDrawingIntoBuffer(paste, bytes, length) > 0 ? laid : 0;
}

namespace {
PlaceSymbolRecord g_placeRecord;
}

const PlaceSymbolRecord& PlaceRecord() { return g_placeRecord; }

int32_t PlaceRecordRead(int32_t unit, int32_t level, int32_t element, int32_t segment) {
  if (PlaceSymbolRecordRead(unit, level, element, segment, &g_placeRecord) < 0 || element < 1) return 0;
  ApplDllVezMu* host = Selection().host;
  if (HostBaseState(host) && PlaceSymbolExtentSet(g_placeRecord)) {
    float extent[4];  // x from, x to, y from, y to
    std::memcpy(extent, g_placeRecord.extent, sizeof extent);
    const double frame[4] = {extent[0], extent[2], extent[1], extent[3]};
    std::memcpy(HostBaseState(host)->PasteFrame, frame, sizeof frame);
  }
  return kPlaceSymbolRecordSize;
}

}  // namespace catpicker
