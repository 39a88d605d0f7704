// Small readers of segment texts.
#include "frame/segment_readers.h"

#include <cstdio>
#include <cstring>

#include "segbase.h"

namespace modulekit {

namespace {

int32_t g_materialChanged = 0;
int32_t g_versionKind = 0;

int Text15Read(int unit, int level, int element, int segment, char* text, int* length) {
  std::strcpy(text, "?");
  if (length) *length = 0;
  if (element < 1) return -1;
  char buffer[16] = {};
  int read = 0;
  const int result = DataBaseSegmensRead(unit, level, element, segment, buffer, 15, &read);
  if (length) *length = read;
  if (result == 0 && read == 15) {
    std::memcpy(text, buffer, 15);
    text[15] = 0;
  }
  return result;
}

}  // namespace

int SegmentText15Read(int unit, int level, int element, char* text, int* length) {
  return Text15Read(unit, level, element, 1, text, length);
}

int SegmentText15Read4(int unit, int level, int element, char* text, int* length) {
  return Text15Read(unit, level, element, 4, text, length);
}

int SegmentsAtLeast(int unit, int level, int element, int count) {
  int have = 0;
  int lengths[16];
  if (DataBaseGetSegmens(unit, level, element, &have, lengths, 16) != 0) have = 0;
  return have >= count ? 0 : DataBaseSetSegmens(unit, level, element, count);
}

int AnyagSzamKI(int unit, int level, int element, const char* text) {
  if (element < 1 || !text || text[0] == '?') return 0;
  char number[15] = {};
  std::memcpy(number, text, strnlen(text, sizeof number));
  int result = SegmentsAtLeast(unit, level, element, 1);
  if (result == 0) result = DataBaseSegmensWrite(unit, level, element, 1, number, sizeof number);
  g_materialChanged = 1;
  return result;
}

int32_t& MaterialChanged() { return g_materialChanged; }

int32_t& DataVersionKind() { return g_versionKind; }

int DatabaseVersionMark(HWND window, int unit, int32_t kind, const char* identification) {
  if (kind == g_versionKind) return 0;
  const int result = DataBaseNameWrite(unit, 0, 1, identification);
  if (result != 0) return result;
  // The mark counts only once the unit holds it.
  char stored[64] = "";
  if (DataBaseNameRead(unit, 0, 1, stored, sizeof stored) != 0 ||
      std::strncmp(stored, identification, sizeof stored - 1) != 0)
    return -1;
  g_versionKind = kind;
  if (window) WindowTitleVersionAppend(window);
  return 0;
}

void WindowTitleVersionAppend(HWND window) {
  const char* version = g_versionKind == 1   ? " 'V8.00'"
                        : g_versionKind == 3 ? " 'V9.00'"
                        : g_versionKind == 4 ? " 'V9.10'"
                        : g_versionKind == 5 ? " 'V10.0'"
                                             : "";
  char title[260] = "";
  GetWindowTextA(window, title, sizeof title);
  if (char* colon = std::strchr(title, ':')) colon[1] = '\0';
  const size_t length = std::strlen(title);
  std::snprintf(title + length, sizeof title - length, "%s", version);
  SetWindowTextA(window, title);
}

}  // namespace modulekit
