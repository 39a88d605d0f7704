// BMP files loaded into the graphic base's picture memory. Every size, count and
// offset of the file is checked against the file itself before memory is taken for it:
// a short, damaged or hostile file is refused with the system's message.
#include "picture_load.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "drawing_settings.h"
#include "file_replace.h"
#include "grafik_record.h"
#include "host_base_state.h"
#include "message_box.h"
#include "picture.h"
#include "record_api.h"
#include "shell_startup.h"

namespace {

PictureModuleState g_Picture;

void BitmapError(const char* tag) {
  BaseMessageBox(GetFocus(), "Error:", tag, 0);
}

bool ReadExact(HANDLE file, void* buffer, DWORD size) {
  DWORD got = 0;
  return ReadFile(file, buffer, size, &got, nullptr) && got == size;
}

// Bytes of the colour table the header announces, or -1 when it cannot be one.
int64_t ColourTableBytes(const BITMAPINFOHEADER& h) {
  int64_t entries = h.biClrUsed;
  if (h.biBitCount <= 8) {
    const int64_t most = int64_t(1) << h.biBitCount;
    if (entries == 0) entries = most;
    if (entries > most) return -1;
  } else if (entries > 256) {
    return -1;
  }
  // Bit-field masks of 16- and 32-bit pictures stand in the table's place.
  if (h.biCompression == 3 && (h.biBitCount == 16 || h.biBitCount == 32)) entries += 3;
  return entries * 4;
}

}  // namespace

PictureModuleState& Picture() { return g_Picture; }

void PictureBoxQuestion(HWND owner, int32_t id, const char* argument) {
  ApplBoxQuestion(owner, g_Picture.resources, id, argument ? argument : "", 16);
}

void PictureSlotFree(int32_t slot) {
  // The base frees a slot with its strips and cached screen pictures by its name.
  BitmapMemSlot& s = g_Picture.host->BitmapMemTable[slot];
  if (!s.InfoHandle) return;
  char name[22] = {};
  std::memcpy(name, s.PictureName, sizeof s.PictureName);
  BmpMemAdatTorol_NevSzerint(name, 0);
}

int32_t LoadBmpPicture(HWND owner, int32_t slot, const char* path, const char* name) {
  ApplDllVezMu& host = *g_Picture.host;
  BitmapMemSlot& s = host.BitmapMemTable[slot];
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    PictureBoxQuestion(owner, 3, path);
    return 0;
  }
  DWORD high = 0;
  const DWORD low = GetFileSize(file, &high);
  const int64_t fileSize = (int64_t(high) << 32) | low;
  struct Closer {
    HANDLE h;
    ~Closer() { CloseHandle(h); }
  } closer{file};

  BITMAPFILEHEADER fh{};
  if (!ReadExact(file, &fh, sizeof fh) || fh.bfType != 0x4D42) {
    PictureBoxQuestion(owner, 4, path);
    return 0;
  }
  std::memcpy(s.FileHeader, &fh, sizeof fh);
  BITMAPINFOHEADER ih{};
  if (!ReadExact(file, &ih, sizeof ih) || ih.biSize != 40) {
    PictureBoxQuestion(owner, 5, path);
    return 0;
  }
  // What the file says of itself must fit the file: its size (the header's own size
  // word may lie), the picture's rows, the colour table and where the pixels start.
  const int64_t tableBytes = ColourTableBytes(ih);
  const int64_t width = ih.biWidth, rows = ih.biHeight < 0 ? -int64_t(ih.biHeight) : ih.biHeight;
  const bool bitsKnown = ih.biBitCount == 1 || ih.biBitCount == 4 || ih.biBitCount == 8 || ih.biBitCount == 16 ||
                         ih.biBitCount == 24 || ih.biBitCount == 32;
  const int64_t rowSize = ((width * ih.biBitCount + 31) / 32) * 4;
  const int64_t headerLength = 40 + tableBytes;
  const int64_t pixelStart = fh.bfOffBits ? int64_t(fh.bfOffBits) : 14 + headerLength;
  const int64_t pixelBytes = std::min<int64_t>(int64_t(fh.bfSize), fileSize) - 14 - headerLength;
  if (tableBytes < 0 || !bitsKnown || width <= 0 || rows == 0 || width > 65535 || rows > 65535 ||
      (ih.biCompression != 0 && ih.biCompression != 3) || 14 + headerLength > fileSize ||
      pixelStart < 14 + headerLength || pixelStart + rowSize * rows > fileSize || pixelBytes < rowSize * rows) {
    BitmapError("[003] Bitmap error!");
    return 0;
  }
  s.BitsSize = int32_t(rowSize * rows + headerLength);

  HGLOBAL infoHandle = GlobalAlloc(GMEM_MOVEABLE, SIZE_T(offsetof(BitmapInfoBlock, header) + headerLength));
  if (!infoHandle) {
    BitmapError("[001] Bitmap error!");
    return 0;
  }
  auto* info = static_cast<BitmapInfoBlock*>(GlobalLock(infoHandle));
  if (!info) {
    GlobalFree(infoHandle);
    BitmapError("[002] Bitmap error!");
    return 0;
  }
  info->stripTable = nullptr;
  info->zero = 0;
  info->header = ih;
  if (tableBytes > 0 && !ReadExact(file, reinterpret_cast<uint8_t*>(&info->header) + 40, DWORD(tableBytes))) {
    GlobalUnlock(infoHandle);
    GlobalFree(infoHandle);
    BitmapError("[003] Bitmap error!");
    return 0;
  }

  const int64_t most = host.BitmapSliceSize > 0 ? host.BitmapSliceSize : (int64_t(1) << 20);
  int64_t perStrip = rows, count = 1;
  if (most < rowSize * rows + 8) {
    if (most < rowSize + 8) {
      GlobalUnlock(infoHandle);
      GlobalFree(infoHandle);
      BitmapError(" Error:");
      return 0;
    }
    perStrip = (most - 8) / rowSize;
    count = (rows + perStrip - 1) / perStrip;
  }
  HGLOBAL tableHandle =
      GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, SIZE_T(offsetof(BitmapStripTable, strips) + count * sizeof(BitmapStrip)));
  auto* table = tableHandle ? static_cast<BitmapStripTable*>(GlobalLock(tableHandle)) : nullptr;
  if (!table) {
    if (tableHandle) GlobalFree(tableHandle);
    GlobalUnlock(infoHandle);
    GlobalFree(infoHandle);
    BitmapError("[006] Bitmap error!");
    return 0;
  }
  table->stripCount = int32_t(count);
  info->stripTable = tableHandle;
  SetFilePointer(file, LONG(pixelStart), nullptr, FILE_BEGIN);
  bool complete = true;
  for (int64_t i = 0; i < count; ++i) {
    const int64_t n = i + 1 < count ? perStrip : rows - (count - 1) * perStrip;
    HGLOBAL strip = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, SIZE_T(n * rowSize + 8));
    if (!strip) {
      BitmapError("[004] Bitmap error!");
      complete = false;
      continue;
    }
    auto* bytes = static_cast<uint8_t*>(GlobalLock(strip));
    if (!bytes) {
      GlobalFree(strip);
      BitmapError("[005] Bitmap error!");
      complete = false;
      continue;
    }
    table->strips[i].rows = strip;
    table->strips[i].rowCount = int32_t(n);
    int64_t done = 0;
    while (done < n * rowSize) {
      const DWORD piece = DWORD(std::min<int64_t>(16384, n * rowSize - done));
      DWORD got = 0;
      if (!ReadFile(file, bytes + done, piece, &got, nullptr) || got == 0) break;
      done += got;
    }
    GlobalUnlock(strip);
    if (done < n * rowSize) complete = false;
  }
  GlobalUnlock(tableHandle);
  GlobalUnlock(infoHandle);
  s.InfoHandle = infoHandle;
  std::snprintf(s.PictureName, sizeof s.PictureName, "%.20s", name);
  if (!complete) {
    // A picture that could not be held whole is not left half in memory.
    PictureSlotFree(slot);
    s.PictureName[0] = 0;
    return 0;
  }
  g_Picture.info = ih;
  return 1;
}

int32_t PictureSlotLoad(HWND owner, const char* name, const char* path) {
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  DrawingDataAdress(1);
  g_Picture.loaded = false;
  if (!name || !name[0] || !path || !path[0]) return -1;
  ApplDllVezMu& host = *g_Picture.host;
  int32_t slot = -1;
  for (int32_t i = 0; i < 128 && slot < 0; ++i)
    if (!host.BitmapMemTable[i].InfoHandle || std::strncmp(host.BitmapMemTable[i].PictureName, name, 21) == 0)
      slot = i;
  if (slot < 0) {
    PictureBoxQuestion(owner, 1, "");
    return -1;
  }
  PictureSlotFree(slot);
  return LoadBmpPicture(owner, slot, path, name) ? slot : -1;
}

void PictureSizeSet(void) {
  PictureModuleState& p = g_Picture;
  ApplDllVezMu& host = *p.host;
  const DrawingSettings& d = *host.DrawingSettingsRecord;
  const double scale = d.DrawingScale > 0 ? d.DrawingScale : 1.0;
  const double rx = p.info.biXPelsPerMeter <= 10 ? 3790 : p.info.biXPelsPerMeter;
  const double ry = p.info.biYPelsPerMeter <= 10 ? 3790 : p.info.biYPelsPerMeter;
  p.ownWidth = p.info.biWidth * 1000.0 / rx / scale;
  p.ownHeight = p.info.biHeight * 1000.0 / ry / scale;
  PictureBlock& pic = HostBaseState(&host)->Picture;
  DrawingDataAdress(0);
  std::memset(pic.name, 0, sizeof pic.name);
  std::snprintf(pic.name, sizeof pic.name, "%.20s", p.state.name);
  std::memcpy(pic.nameCopy, pic.name, sizeof pic.name);
  pic.width = pic.unrotatedWidth = p.ownWidth;
  pic.height = pic.unrotatedHeight = p.ownHeight;
  pic.refX = -p.ownWidth / 2, pic.refY = -p.ownHeight / 2;
  pic.extraX = pic.refX, pic.extraY = pic.refY;
  pic.angle = 0;
  // The paste frame, which the dialog's preview fits into its control.
  BaseState& s = *HostBaseState(&host);
  s.PasteFrame[0] = -p.ownWidth / 2, s.PasteFrame[1] = -p.ownHeight / 2;
  s.PasteFrame[2] = p.ownWidth / 2, s.PasteFrame[3] = p.ownHeight / 2;
  SetWriteLayer(d.ActiveLayer);
  record_write(REC_PICTURE);
  DrawingDataAdress(1);
  p.loaded = true;
}

void ReadPictureState(void) {
  PictureModuleState& p = g_Picture;
  p.state = PictureStateFile{};
  p.state.reserved1 = p.state.reserved2 = 1.0;
  char path[MAX_PATH];
  InsertDriveName("\\TarvoWin32\\Bitminta.Sta", path, sizeof path);
  HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return;
  PictureStateFile read{};
  if (ReadExact(f, &read, sizeof read)) {
    // Both texts are used as zero-terminated strings.
    read.folder[sizeof read.folder - 1] = 0;
    read.name[sizeof read.name - 1] = 0;
    p.state = read;
  }
  CloseHandle(f);
}

int32_t WritePictureState(void) {
  char path[MAX_PATH];
  InsertDriveName("\\TarvoWin32\\Bitminta.Sta", path, sizeof path);
  // Put in place whole: a failed write is told and keeps the state saved before.
  return BaseFileReplace(path, &g_Picture.state, sizeof g_Picture.state, nullptr, 0) == 1 ? 0 : 1;
}

void PictureWorkFileName(const char* name, char* out, size_t size) {
  char base[21];
  std::snprintf(base, sizeof base, "%s", name);
  if (char* dot = std::strrchr(base, '.')) *dot = 0;
  base[17] = 0;
  std::snprintf(out, size, "%s%s.bm_", g_Picture.host->WorkFolderPrefix, base);
}
