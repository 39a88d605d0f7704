// The ".klp" code page tables: a text file of byte pairs read into a 256-byte table
// (entry i is the byte that i becomes), and the conversion of strings through it.
#include "text_conversion.h"

#include <cstring>

#include "base_utils.h"
#include "paths.h"
#include "qv_settings.h"
#include "win32.h"

namespace {

constexpr int kLineSize = 128;

unsigned char g_Table[256];
bool g_TableSet = false;
char g_KlpFileName[260] = "";

// The reader of one table file: the current line (blank-padded to 128) and the position
// of the next scan in it.
struct KlpReader {
  HANDLE file = INVALID_HANDLE_VALUE;
  char line[kLineSize] = {};
  int position = 0;
  bool error = false;
  bool atEnd = false;
};

void IdentityTable() {
  for (int i = 0; i < 256; ++i) g_Table[i] = static_cast<unsigned char>(i);
  g_TableSet = true;
}

bool ReadByte(KlpReader& r, char* c) {
  DWORD got = 0;
  return ReadFile(r.file, c, 1, &got, nullptr) && got == 1;
}

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-'; }

// Reads the next line that holds something and is no comment. False at the end of the
// file. What follows the 128th character of a longer line is skipped with it.
bool KlpReadLine(KlpReader& r) {
  for (;;) {
    int held = 0;
    char c = 0;
    bool any = false;
    while (held < kLineSize) {
      if (!ReadByte(r, &c)) break;
      any = true;
      if (c == '\n') break;
      r.line[held++] = c;
    }
    if (held == kLineSize)
      while (ReadByte(r, &c) && c != '\n') {}
    if (!any) {
      r.atEnd = true;
      return false;
    }
    std::memset(r.line + held, ' ', static_cast<size_t>(kLineSize - held));
    r.position = 0;
    if (held == 0 || r.line[0] == '*' || r.line[0] == '/') continue;
    return true;
  }
}

// The next number of the table, on this line or the following ones: -1 with the error
// flag set when the file ends first.
int KlpReadNumber(KlpReader& r) {
  if (r.error || r.line[0] == '#') return -1;
  for (;;) {
    if (r.position >= kLineSize || r.line[r.position] == '/') {
      if (!KlpReadLine(r)) {
        r.error = true;
        return -1;
      }
      continue;
    }
    const char c = r.line[r.position];
    if (!IsNumberChar(c)) {
      ++r.position;
      continue;
    }
    char number[kLineSize + 1];
    int length = 0;
    while (r.position < kLineSize && IsNumberChar(r.line[r.position])) number[length++] = r.line[r.position++];
    number[length] = 0;
    return static_cast<int>(qv_strtod(number, nullptr));
  }
}

}  // namespace

int32_t KlpTableLoad() {
  char path[260] = "";
  InsertDriveName("\\TarvoWin32\\", path, sizeof path);
  if (std::strlen(path) + std::strlen(g_KlpFileName) < sizeof path) std::strcat(path, g_KlpFileName);
  IdentityTable();
  KlpReader r;
  r.file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (r.file == INVALID_HANDLE_VALUE) return -1;
  bool more = KlpReadLine(r);
  while (more && r.line[0] != '#') {
    const int a = KlpReadNumber(r);
    const int b = KlpReadNumber(r);
    if (r.error) break;
    // A byte outside the table names no entry.
    if (a >= 0 && a <= 255) g_Table[a] = static_cast<unsigned char>(b & 0xFF);
    if (r.line[0] == '#') break;
    more = KlpReadLine(r);
  }
  CloseHandle(r.file);
  return 0;
}

char* KlpFileName() { return g_KlpFileName; }

bool KlpConvert(char* text, int32_t length) {
  if (!g_TableSet) IdentityTable();
  bool changed = false;
  for (int32_t i = 0; i < length; ++i) {
    const unsigned char to = g_Table[static_cast<unsigned char>(text[i])];
    if (to == static_cast<unsigned char>(text[i])) continue;
    text[i] = static_cast<char>(to);
    changed = true;
  }
  return changed;
}

extern "C" TARVO_EXPORT int32_t IniStringEkezetKonv(const char* tableName) {
  if (!tableName) tableName = "";
  std::strncpy(g_KlpFileName, tableName, 259);
  g_KlpFileName[259] = 0;
  return KlpTableLoad() == 0 ? 1 : 0;
}

extern "C" TARVO_EXPORT int32_t StringEkezetKonv(char* text) {
  if (!text) return 0;
  // A byte that becomes 0 ends the string there.
  const int32_t length = static_cast<int32_t>(std::strlen(text));
  return KlpConvert(text, length) ? 1 : 0;
}
