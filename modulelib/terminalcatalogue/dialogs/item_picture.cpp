// The picture of a catalogue item: segment 6 of its level-3 element, a JPEG image, is
// written to "Terminal-Picture.Jpg" in the host's work folder, shown in the picture
// viewer and deleted again. Every failure names the item to the user.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "cableentry/picture_viewer.h"
#include "segbase.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "../model/terminal_catalogue_state.h"
#include "volmarkmain.h"

namespace terminalcatalogue {

namespace {

constexpr int32_t kNoPicture = 1408, kCaption = 1410;
constexpr int32_t kStopIcon = 16;

std::string Format(const char* format, const char* a, const char* b, const char* c = "") {
  char text[260] = {};
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

void Tell(HWND owner, const std::string& text) {
  Globals().box(owner, Globals().resources, -1, text.c_str(), kStopIcon, 0);
}

// The length of the picture segment, 0 when the element has none.
int32_t PictureLength(int32_t unit, int32_t element) {
  int count = 0;
  int lengths[6] = {};
  if (element <= 0 || DataBaseGetSegmens(unit, 3, element, &count, lengths, 6) < 0 || count < 6) return 0;
  return lengths[5] > 0 ? lengths[5] : 0;
}

}  // namespace



int32_t CatalogPictureMissing(int32_t unit, int32_t element) { return PictureLength(unit, element) > 0 ? 0 : 1; }

void TerminalPictureShow(HWND owner, const char* text1, const char* text2, int32_t unit, int32_t element) {
  const char* a = text1 ? text1 : "";
  const char* b = text2 ? text2 : "";
  const int32_t length = PictureLength(unit, element);
  if (length <= 0) {
    const std::string names = Format("%s - %s", a, b);
    Globals().box(owner, Globals().resources, kNoPicture, names.c_str(), kStopIcon, 0);
    return;
  }
  HGLOBAL block = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, static_cast<SIZE_T>(length));
  void* bytes = block ? GlobalLock(block) : nullptr;
  if (!bytes) {
    if (block) GlobalFree(block);
    return;
  }
  auto release = [&] {
    GlobalUnlock(block);
    GlobalFree(block);
  };
  int read = 0;
  if (DataBaseSegmensRead(unit, 3, element, 6, bytes, length, &read) < 0) {
    Tell(owner, Format("Sorkapocs adatbázis kép adat olvasási hiba! %s - %s"_cp.c_str(), a, b));
    release();
    return;
  }
  if (read != length) {
    Tell(owner, Format("Sorkapocs adatbázis kép adat méret olvasási hiba! %s - %s"_cp.c_str(), a, b));
    release();
    return;
  }
  const ApplDllVezMu* host = Globals().host;
  char file[260] = {};
  const int made = std::snprintf(file, sizeof file, "%sTerminal-Picture.Jpg", host ? host->WorkFolderPrefix : "");
  HANDLE handle = made > 0 && made < static_cast<int>(sizeof file)
                      ? CreateFileA(file, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)
                      : INVALID_HANDLE_VALUE;
  if (handle == INVALID_HANDLE_VALUE) {
    Tell(owner, Format("Sorkapocs kép leíró létrehozás hiba! %s - %s --->%s"_cp.c_str(), a, b, file));
    release();
    return;
  }
  DWORD written = 0;
  if (!WriteFile(handle, bytes, static_cast<DWORD>(length), &written, nullptr) ||
      written != static_cast<DWORD>(length)) {
    Tell(owner, Format("Sorkapocs kép leíró írás hiba! %s - %s --->%s"_cp.c_str(), a, b, file));
    release();
    CloseHandle(handle);
    return;
  }
  CloseHandle(handle);
  release();
  char format[29] = {};  // the caption holds at most 28 characters
  if (!Globals().resources || LoadStringA(Globals().resources, kCaption, format, sizeof format) <= 0) {
    const std::string fallback = "A '%s' sorkapocs képe:......"_cp.c_str();
    std::memcpy(format, fallback.data(), std::min(fallback.size(), sizeof format - 1));
  }
  const std::string caption = Format(format, a, b);
  cableentry::PictureViewerShow(Globals().resources, owner, file, caption.c_str());
  DeleteFileA(file);
}

}  // namespace terminalcatalogue
