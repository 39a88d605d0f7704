#include <cstring>
#include <string>

#include "paths.h"
#include "qv_settings.h"
#include "win32.h"

namespace {

struct Table {
  bool loaded = false;
  unsigned char to[256] = {};
};
Table g_table;

}  // namespace

extern "C" TARVO_EXPORT int32_t IniStringEkezetKonv(const char* tableName) {
  g_table.loaded = false;
  if (!tableName || !tableName[0] || std::strlen(tableName) > 259) return 0;
  char path[MAX_PATH + 32] = "";
  if (std::strchr(tableName, '\\') || std::strchr(tableName, ':'))
    std::strcpy(path, tableName);
  else
    InsertDriveName((std::string("\\TarvoWin32\\") + tableName).c_str(), path, sizeof path);
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  Table read;
  DWORD got = 0, extra = 0;
  unsigned char probe = 0;
  // Exactly 256 bytes: a longer or shorter file is not a table.
  const bool whole = ReadFile(file, read.to, sizeof read.to, &got, nullptr) && got == sizeof read.to &&
                     ReadFile(file, &probe, 1, &extra, nullptr) && extra == 0;
  CloseHandle(file);
  if (!whole) return 0;
  read.loaded = true;
  g_table = read;
  return 1;
}

extern "C" TARVO_EXPORT int32_t StringEkezetKonv(char* text) {
  if (!text || !g_table.loaded) return 0;
  int32_t changed = 0;
  for (char* at = text; *at; ++at) {
    const unsigned char to = g_table.to[static_cast<unsigned char>(*at)];
    if (to == static_cast<unsigned char>(*at)) continue;
    *at = static_cast<char>(to);
    changed = 1;
  }
  return changed;
}
