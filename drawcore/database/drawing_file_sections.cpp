// The tagged sections of drawing, title-block and plan-page files (drawing settings,
// layers, translation settings, page record, record data), the old fixed settings
// block of early drawings, and the record data itself with its spill-file tail. Every
// length and count read from a file is checked before it is followed.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "database_hooks.h"
#include "db_internal.h"
#include "drawing_file_internal.h"
#include "drawing_size.h"
#include "picture.h"
#include "toolbar_state.h"
#include "undo.h"
#include "win32.h"

using drawbase::BaseBox;
using drawbase::BaseString;
using drawbase::Host;
using drawbase::Settings;
using drawbase::State;

namespace drawdb {
namespace {

constexpr int32_t kTagSize = 14;
constexpr int32_t kVersionSize = 6;
constexpr char kDrawsTag[kTagSize] = "<Draws__Data>";
constexpr char kLayersTag[kTagSize] = "<Layers_Data>";
constexpr char kTransTag[kTagSize] = "<Trans__Data>";
constexpr char kPageTag[kTagSize] = "<Page___Data>";
constexpr char kGrafikTag[kTagSize] = "<Grafik_Data>";

constexpr int32_t kLayerEntrySize = 58;      // V8.41
constexpr int32_t kOldLayerEntrySize = 51;   // V8.40, 25-byte names
constexpr int32_t kOldLayerNameSize = 25;
constexpr int32_t kOldBlockSize = 3598;
constexpr int32_t kMemoryPiece = 0xFFFFF;
constexpr uint32_t kUnsetColor = 0x000A3C8E;

bool WriteAll(HANDLE file, const void* bytes, int64_t count) {
  const auto* p = static_cast<const uint8_t*>(bytes);
  while (count > 0) {
    const DWORD piece = static_cast<DWORD>(count < kMemoryPiece ? count : kMemoryPiece);
    DWORD put = 0;
    if (!WriteFile(file, p, piece, &put, nullptr)) return false;
    if (put != piece) {
      // A write that takes fewer bytes than it was given found the disk full.
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
    p += piece;
    count -= piece;
  }
  return true;
}

bool ReadAll(HANDLE file, void* bytes, int64_t count) {
  auto* p = static_cast<uint8_t*>(bytes);
  while (count > 0) {
    const DWORD piece = static_cast<DWORD>(count < kMemoryPiece ? count : kMemoryPiece);
    DWORD got = 0;
    if (!ReadFile(file, p, piece, &got, nullptr) || got != piece) return false;
    p += piece;
    count -= piece;
  }
  return true;
}

int64_t FilePosition(HANDLE file) {
  const DWORD at = SetFilePointer(file, 0, nullptr, FILE_CURRENT);
  return at == INVALID_SET_FILE_POINTER ? -1 : static_cast<int64_t>(at);
}

int64_t BytesLeft(HANDLE file) {
  const int64_t at = FilePosition(file);
  if (at < 0) return -1;
  return static_cast<int64_t>(GetFileSize(file, nullptr)) - at;
}

bool SeekTo(HANDLE file, int64_t offset) {
  return offset >= 0 && offset <= 0x7FFFFFFF &&
         SetFilePointer(file, static_cast<LONG>(offset), nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER;
}

// Skips a section body that is not taken; a body reaching past the end of the file
// is damage.
bool SkipBody(HANDLE file, int32_t length) {
  if (length < 0 || BytesLeft(file) < length) return false;
  return SeekTo(file, FilePosition(file) + length);
}

bool WriteSectionHead(HANDLE file, const char* tag, int32_t length, const char* version) {
  uint8_t head[kTagSize + 4 + kVersionSize] = {};
  std::memcpy(head, tag, kTagSize);
  std::memcpy(head + kTagSize, &length, 4);
  std::memcpy(head + kTagSize + 4, version, kVersionSize);
  return WriteAll(file, head, sizeof head);
}

TranslationSettings* Translation() { return Host()->TranslationSettingsRecord; }
DrawingDataPage* Page() { return static_cast<DrawingDataPage*>(Host()->DrawingDataPage); }

template <size_t N>
void Terminate(char (&text)[N]) {
  text[N - 1] = 0;
}

// Texts that later code reads up to their zero are made safe after a settings block
// came from a file.
void SettingsSanitize(DrawingSettings& d) {
  Terminate(d.Title);
  Terminate(d.UnitText);
  Terminate(d.ScaleText);
  // Indexed: over a range loop GCC's optimised overflow check misreads the slot stride.
  for (size_t k = 0; k < std::size(d.Fonts); ++k) Terminate(d.Fonts[k].Name);
}

// What a saved settings block can hold: a value outside it came from damage, and the
// file is refused as for any other damage. The paper size is not held to the dialog's
// bounds (the extent button sets any int16), nor the drawing scale to the product of unit
// and scale, which the modules set on their own for their pages.
bool SettingsInRange(const DrawingSettings& d) {
  constexpr double kWidestLine = 100.0;   // millimetres of paper
  constexpr uint32_t kColourMask = 0x00FFFFFF;
  const double unit = d.UnitFactor;
  if (unit != 1.0 && unit != 10.0 && unit != 1000.0) return false;
  for (const double positive : {d.ScaleFactor, d.DrawingScale})
    if (!std::isfinite(positive) || positive <= 0.0) return false;
  if (d.OriginType != 1 && d.OriginType != 2) return false;
  for (const double any : {d.OriginX, d.OriginY})
    if (!std::isfinite(any)) return false;
  for (const double step : {d.GridStepX, d.GridStepY})
    if (!std::isfinite(step) || step < 0.0) return false;
  for (size_t k = 0; k < std::size(d.LineWidths); ++k) {
    const double width = d.LineWidths[k];
    if (!std::isfinite(width) || width < 0.0 || width > kWidestLine) return false;
  }
  for (size_t k = 0; k < std::size(d.Colors); ++k)
    if ((static_cast<uint32_t>(d.Colors[k]) & ~kColourMask) != 0) return false;
  return d.CoordinateLayer < LAYER_COUNT && d.ActiveLayer >= 1 && d.ActiveLayer <= LAYER_COUNT;
}

void DefaultColors(int32_t out[32]) {
  // The defaults belong to the new-drawing settings; they are taken from there without
  // disturbing the records being loaded.
  static LoadSnapshot saved;
  SnapshotTake(&saved);
  DefaultDrawingSettings();
  std::memcpy(out, Settings().Colors, sizeof(int32_t) * 32);
  SnapshotRestore(saved);
}

int32_t ReadDrawsSection(HANDLE file, int32_t length) {
  char version[kVersionSize];
  if (length != DRAWING_SETTINGS_FILE_SIZE || !ReadAll(file, version, kVersionSize) ||
      std::memcmp(version, "V8.40", kVersionSize) != 0)
    return -1;
  uint8_t body[DRAWING_SETTINGS_FILE_SIZE];
  if (!ReadAll(file, body, sizeof body)) return -1;
  DrawingSettings& d = Settings();
  std::memcpy(&d, body, sizeof body);
  if (!SettingsInRange(d)) return -1;
  bool unset = true;
  for (int i = 8; i < 32 && unset; ++i) unset = static_cast<uint32_t>(d.Colors[i]) == kUnsetColor;
  if (unset) {
    int32_t defaults[32];
    DefaultColors(defaults);
    std::memcpy(&d.Colors[8], &defaults[8], sizeof(int32_t) * 24);
  }
  SettingsSanitize(d);
  return 0;
}

int32_t ReadLayersSection(HANDLE file, int32_t length) {
  char version[kVersionSize];
  if (length < 0 || !ReadAll(file, version, kVersionSize)) return -1;
  LayerTable& t = Settings().Layers;
  std::memset(&t, 0, sizeof t);
  int32_t entrySize = 0;
  int32_t nameSize = 0;
  if (std::memcmp(version, "V8.41", kVersionSize) == 0) {
    entrySize = kLayerEntrySize;
    nameSize = LAYER_NAME_SIZE;
  } else if (std::memcmp(version, "V8.40", kVersionSize) == 0) {
    entrySize = kOldLayerEntrySize;
    nameSize = kOldLayerNameSize;
  } else {
    return -1;
  }
  if (length < 4) return -1;
  const int32_t taken = length < 4 + LAYER_COUNT * entrySize ? length : 4 + LAYER_COUNT * entrySize;
  static uint8_t body[4 + LAYER_COUNT * kLayerEntrySize];
  if (!ReadAll(file, body, taken) || !SkipBody(file, length - taken)) return -1;
  int32_t count = 0;
  std::memcpy(&count, body, 4);
  // A count beyond the entries present, or beyond the table, is cut to what fits.
  const int32_t present = (taken - 4) / entrySize;
  if (count > present) count = present;
  if (count < 0) count = 0;
  for (int32_t k = 0; k < count; ++k) {
    const uint8_t* e = body + 4 + k * entrySize;
    std::memcpy(&t.States[k], e, 2);
    std::memcpy(t.Names[k], e + 2, strnlen(reinterpret_cast<const char*>(e + 2), nameSize - 1));
    const uint8_t* doubles = e + 2 + nameSize;
    std::memcpy(&t.OriginX[k], doubles, 8);
    std::memcpy(&t.OriginY[k], doubles + 8, 8);
    std::memcpy(&t.Angle[k], doubles + 16, 8);
  }
  return 0;
}

// Set when a file brought a translation block; its dictionary is loaded only once the
// whole file has been accepted.
bool g_TranslationRead = false;

int32_t ReadTransSection(HANDLE file, int32_t length) {
  char version[kVersionSize];
  if (length < 0 || !ReadAll(file, version, kVersionSize)) return -1;
  TranslationSettingsReset();
  TranslationSettings* block = Translation();
  if (block && length == sizeof(TranslationSettings) &&
      std::memcmp(version, "V8.00", kVersionSize) == 0) {
    if (!ReadAll(file, block, sizeof(TranslationSettings))) return -1;
    Terminate(block->DictionaryFolder);
    Terminate(block->DictionaryName);
    g_TranslationRead = true;
    return 0;
  }
  TranslationSettingsReset();
  return SkipBody(file, length) ? 0 : -1;
}

int32_t ReadPageSection(HANDLE file, int32_t length) {
  char version[kVersionSize];
  if (length < 0 || !ReadAll(file, version, kVersionSize)) return -1;
  DrawingDataPage* page = Page();
  if (page) SetOriginalDrawingVOLMARKDataPage(page);
  if (page && length == static_cast<int32_t>(sizeof(DrawingDataPage)) &&
      std::memcmp(version, "V8.50", kVersionSize) == 0) {
    if (!ReadAll(file, page, sizeof(DrawingDataPage))) return -1;
    Terminate(page->UnitText);
    Terminate(page->ScaleText);
    return 0;
  }
  return SkipBody(file, length) ? 0 : -1;
}

template <typename T>
T Field(const uint8_t* block, int32_t offset) {
  T value;
  std::memcpy(&value, block + offset, sizeof value);
  return value;
}

void ConvertOldSettings(const uint8_t* old) {
  DrawingSettings& d = Settings();
  std::memcpy(d.Title, old, sizeof d.Title);
  d.Title[49] = 0;
  d.PaperWidth = Field<int16_t>(old, 54);
  d.PaperHeight = Field<int16_t>(old, 56);
  std::memcpy(d.UnitText, old + 58, 2);
  d.UnitText[2] = 0;
  d.UnitFactor = Field<double>(old, 61);
  std::memcpy(d.ScaleText, old + 69, 8);
  d.ScaleText[8] = 0;
  d.ScaleFactor = Field<double>(old, 78);
  d.DrawingScale = Field<double>(old, 86);
  int32_t colors[32];
  DefaultColors(colors);
  std::memcpy(colors, old + 94, sizeof(int32_t) * 8);
  std::memcpy(d.Colors, colors, sizeof colors);
  std::memcpy(d.LineWidths, old + 126, sizeof d.LineWidths);
  d.ActiveLayer = Field<int16_t>(old, 190);
  LayerTable& t = d.Layers;
  for (int k = 0; k < 64; ++k) {
    t.States[k] = Field<int16_t>(old, 192 + 2 * k);
    std::memset(t.Names[k], 0, LAYER_NAME_SIZE);
    const char* name = reinterpret_cast<const char*>(old + 320 + kOldLayerNameSize * k);
    std::memcpy(t.Names[k], name, strnlen(name, kOldLayerNameSize - 1));
    t.OriginX[k] = Field<double>(old, 1920 + 8 * k);
    t.OriginY[k] = Field<double>(old, 2432 + 8 * k);
    t.Angle[k] = Field<double>(old, 2944 + 8 * k);
  }
  std::memcpy(d.Fonts[0].Name, old + 3456, sizeof d.Fonts[0].Name);
  d.CoordinateLayer = old[3496];
  d.OriginType = Field<int16_t>(old, 3497);
  d.OriginX = Field<double>(old, 3499);
  d.OriginY = Field<double>(old, 3507);
  d.OriginSpare = 0.0;
  d.Fonts[0].CharSetWanted = old[3523];
  d.Fonts[0].CharSetFound = old[3524];
  d.Flags = old[3525];
  d.GridStepX = Field<double>(old, 3526);
  d.GridStepY = Field<double>(old, 3534);
  if (d.OriginType == 0x2020) {
    // Files without an origin type kept the paper offset in whole millimetres.
    const double scale = d.DrawingScale;
    d.OriginX = scale != 0.0 ? -Field<int16_t>(old, 50) / scale : 0.0;
    d.OriginY = scale != 0.0 ? -Field<int16_t>(old, 52) / scale : 0.0;
  }
  SettingsSanitize(d);
}

// Reads forward through the record data in large pieces, so that a check of a long
// chain does not cost one read per record.
class ForwardReader {
 public:
  ForwardReader(HANDLE file, int64_t start) : file_(file), base_(start) {}
  // The count bytes at offset (from the start), or null when the file ends before them.
  const uint8_t* At(int64_t offset, int32_t count) {
    if (offset < base_ || offset + count > base_ + static_cast<int64_t>(bytes_.size())) {
      if (offset < base_) return nullptr;
      const int64_t want = count > kPiece ? count : kPiece;
      bytes_.resize(static_cast<size_t>(want));
      if (!SeekTo(file_, offset)) return nullptr;
      DWORD got = 0;
      if (!ReadFile(file_, bytes_.data(), static_cast<DWORD>(want), &got, nullptr)) got = 0;
      bytes_.resize(got);
      base_ = offset;
      if (got < static_cast<DWORD>(count)) return nullptr;
    }
    return bytes_.data() + (offset - base_);
  }

 private:
  static constexpr int32_t kPiece = 1 << 20;
  HANDLE file_;
  int64_t base_;
  std::vector<uint8_t> bytes_;
};

}  // namespace

bool FileWriteAll(HANDLE file, const void* bytes, int64_t count) { return WriteAll(file, bytes, count); }
bool FileReadAll(HANDLE file, void* bytes, int64_t count) { return ReadAll(file, bytes, count); }

void SnapshotTake(LoadSnapshot* snapshot) {
  snapshot->settings = Settings();
  if (Translation()) snapshot->translation = *Translation();
  if (Page()) snapshot->page = *Page();
}

void SnapshotRestore(const LoadSnapshot& snapshot) {
  Settings() = snapshot.settings;
  if (Translation()) *Translation() = snapshot.translation;
  if (Page()) *Page() = snapshot.page;
}

int32_t WriteDrawingSections(HANDLE file, const char* signature, int32_t withSettings) {
  if (!g_Sel.position || !WriteAll(file, signature, static_cast<int64_t>(std::strlen(signature)) + 1))
    return -1;
  if (withSettings) {
    if (!WriteSectionHead(file, kDrawsTag, DRAWING_SETTINGS_FILE_SIZE, "V8.40") ||
        !WriteAll(file, &Settings(), DRAWING_SETTINGS_FILE_SIZE))
      return -1;
    const LayerTable& t = Settings().Layers;
    int32_t count = 0;
    while (count < LAYER_COUNT && t.Names[count][0] != 0) ++count;
    if (count > 0) {
      static uint8_t body[4 + LAYER_COUNT * kLayerEntrySize];
      std::memset(body, 0, sizeof body);
      std::memcpy(body, &count, 4);
      for (int32_t k = 0; k < count; ++k) {
        uint8_t* e = body + 4 + k * kLayerEntrySize;
        std::memcpy(e, &t.States[k], 2);
        std::memcpy(e + 2, t.Names[k], strnlen(t.Names[k], LAYER_NAME_SIZE - 1));
        std::memcpy(e + 34, &t.OriginX[k], 8);
        std::memcpy(e + 42, &t.OriginY[k], 8);
        std::memcpy(e + 50, &t.Angle[k], 8);
      }
      const int32_t length = 4 + kLayerEntrySize * count;
      if (!WriteSectionHead(file, kLayersTag, length, "V8.41") || !WriteAll(file, body, length))
        return -1;
    }
    const TranslationSettings* translation = Translation();
    if (translation && !(Host()->SystemOptionBits & 1)) {
      // Only the even bytes tell whether the block is in use, as drawings always did.
      const auto* block = reinterpret_cast<const uint8_t*>(translation);
      bool used = false;
      for (size_t i = 0; i < sizeof(TranslationSettings) && !used; i += 2) used = block[i] != 0;
      if (used && (!WriteSectionHead(file, kTransTag, sizeof(TranslationSettings), "V8.00") ||
                   !WriteAll(file, translation, sizeof(TranslationSettings))))
        return -1;
    }
  } else {
    const DrawingDataPage* page = Page();
    if (page && page->PageDataFlag != 0 &&
        (!WriteSectionHead(file, kPageTag, sizeof(DrawingDataPage), "V8.50") ||
         !WriteAll(file, page, sizeof(DrawingDataPage))))
      return -1;
  }
  grafik_data_order();
  const int32_t length = g_Sel.position->end + GRAFIK_RECORD_OVERHEAD;
  return WriteSectionHead(file, kGrafikTag, length, "V8.40") ? length : -1;
}

int32_t WriteGrafikData(HANDLE file, int32_t length) {
  RecordBufferDesc* d = g_Sel.current;
  if (!d || !g_Sel.data || length < 0) return 0;
  HeaderWriteBack();
  const int32_t inMemory = length < d->memoryLimit ? length : d->memoryLimit;
  if (!WriteAll(file, g_Sel.data, inMemory)) return 0;
  int64_t rest = static_cast<int64_t>(length) - inMemory;
  if (rest > 0) {
    if (!d->spillOpen || !g_RecordIo || g_RecordIoSize <= 0 || !SpillSettle() ||
        SetFilePointer(d->spillHandle, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
      return 0;
    while (rest > 0) {
      const int32_t piece = static_cast<int32_t>(rest < g_RecordIoSize ? rest : g_RecordIoSize);
      if (!ReadAll(d->spillHandle, g_RecordIo, piece) || !WriteAll(file, g_RecordIo, piece)) return 0;
      rest -= piece;
    }
  }
  return BitmapFilesAppend(file) ? 1 : 0;
}

int32_t ReadDrawingSections(HANDLE file, int32_t* hadSettings) {
  *hadSettings = 0;
  g_TranslationRead = false;
  for (;;) {
    uint8_t head[kTagSize + 4];
    if (!ReadAll(file, head, sizeof head)) return -1;
    int32_t length = 0;
    std::memcpy(&length, head + kTagSize, 4);
    int32_t result = -1;
    if (std::memcmp(head, kDrawsTag, kTagSize) == 0) {
      result = ReadDrawsSection(file, length);
      if (result == 0) *hadSettings = 1;
    } else if (std::memcmp(head, kLayersTag, kTagSize) == 0) {
      result = ReadLayersSection(file, length);
    } else if (std::memcmp(head, kTransTag, kTagSize) == 0) {
      result = ReadTransSection(file, length);
    } else if (std::memcmp(head, kPageTag, kTagSize) == 0) {
      result = ReadPageSection(file, length);
    } else if (std::memcmp(head, kGrafikTag, kTagSize) == 0) {
      char version[kVersionSize];
      if (!ReadAll(file, version, kVersionSize) || std::memcmp(version, "V8.40", kVersionSize) != 0)
        return -1;
      return length;
    }
    // Writers never produce other tags: anything else is damage.
    if (result < 0) return -1;
  }
}

int32_t ReadOldDrawingSettings(HANDLE file, int32_t withBlock) {
  if (withBlock) {
    static uint8_t old[kOldBlockSize];
    if (!ReadAll(file, old, sizeof old)) return -1;
    ConvertOldSettings(old);
  }
  int32_t length = 0;
  return ReadAll(file, &length, 4) ? length : -1;
}

int32_t GrafikDataCheck(HANDLE file, int32_t length) {
  if (length > MaximumAddress()) {
    BaseBox(Host()->MainWindowHandle, BaseString(92), "TarvoCAD V10.1", MB_ICONSTOP);
    return -1;
  }
  const int64_t start = FilePosition(file);
  if (length < kEmptyGrafikDataLength || start < 0 || BytesLeft(file) < length) return 0;
  const int32_t used = length - GRAFIK_RECORD_OVERHEAD;
  ForwardReader reader(file, start);
  StoredGroupCheck groups;
  int32_t address = 0;
  bool sound = true;
  while (sound && address < used) {
    const uint8_t* head = reader.At(start + address, sizeof(GrafikRecord));
    GrafikRecord h{};
    if (head) std::memcpy(&h, head, sizeof h);
    // The terminator ends the data: one before the end would hide what follows it.
    sound = head && h.length >= GRAFIK_RECORD_OVERHEAD && h.length <= used - address &&
            h.type != REC_TERMINATOR;
    if (!sound) break;
    const uint8_t* record = reader.At(start + address, h.length);
    sound = record && StoredRecordIsSound(record) && groups.Add(address, record);
    address += h.length;
  }
  sound = sound && groups.Finish();
  if (sound) {
    const uint8_t* end = reader.At(start + used, GRAFIK_RECORD_OVERHEAD);
    GrafikRecord h{};
    if (end) std::memcpy(&h, end, sizeof h);
    sound = end && h.length == GRAFIK_RECORD_OVERHEAD && h.type == REC_TERMINATOR;
  }
  sound = sound && SeekTo(file, start + length) && PictureSectionIsSound(file);
  SeekTo(file, start);
  return sound ? 1 : 0;
}

int32_t ReadGrafikData(HANDLE file, int32_t length) {
  RecordBufferDesc* d = g_Sel.current;
  RecordPosition* pos = g_Sel.position;
  if (!d || !pos || !g_Sel.data || length < kEmptyGrafikDataLength) return 0;
  const int64_t start = FilePosition(file);
  const int32_t capacity = d->memoryCapacity;
  const int32_t inMemory = length < capacity ? length : capacity;
  g_Cur = CurrentRecord{};
  if (start < 0 || !ReadAll(file, g_Sel.data, inMemory)) return 0;
  d->memoryLimit = capacity;
  if (length > capacity) {
    // The memory part ends behind the last whole record that fits; the rest of the
    // data goes to the spill file.
    int32_t fill = 0;
    for (;;) {
      int16_t recordLength = 0;
      if (fill + 2 > capacity) break;
      std::memcpy(&recordLength, g_Sel.data + fill, 2);
      if (recordLength < GRAFIK_RECORD_OVERHEAD || fill + recordLength > capacity) break;
      fill += recordLength;
    }
    std::memset(g_Sel.data + fill, 0, static_cast<size_t>(capacity - fill));
    d->memoryLimit = fill;
    if (CreateTmpFile() < 0 || !g_RecordIo || g_RecordIoSize <= 0 || !SeekTo(file, start + fill))
      return 0;
    int64_t rest = static_cast<int64_t>(length) - fill;
    while (rest > 0) {
      const int32_t piece = static_cast<int32_t>(rest < g_RecordIoSize ? rest : g_RecordIoSize);
      if (!ReadAll(file, g_RecordIo, piece) || !WriteAll(d->spillHandle, g_RecordIo, piece)) return 0;
      rest -= piece;
    }
  }
  pos->end = length - GRAFIK_RECORD_OVERHEAD;
  pos->current = 0;
  rewind_record();
  set_record_adress(0);
  // Pictures that cannot be unpacked leave their records without a picture.
  BitmapFilesExtract(file);
  return 1;
}

void TranslationAfterLoad() {
  if (g_TranslationRead) UpperHooks().dictionaryReload();
  g_TranslationRead = false;
  const int32_t on = Translation() ? Translation()->On : 0;
  // The translation button is usable only while the drawing translates.
  DisabledToolBar(654, on == 0);
}

void GridStepsFromSettings() {
  const DrawingSettings& d = Settings();
  if (!(d.Flags & 1)) return;
  State().GridStepX = d.GridStepX;
  State().GridStepY = d.GridStepY;
}

void OrthoFromCoordinateLayer() {
  const DrawingSettings& d = Settings();
  const int layer = d.CoordinateLayer < LAYER_COUNT ? d.CoordinateLayer : 0;
  State().OrthoOriginX = d.Layers.OriginX[layer];
  State().OrthoOriginY = d.Layers.OriginY[layer];
  State().OrthoAngle = d.Layers.Angle[layer];
}

}  // namespace drawdb
