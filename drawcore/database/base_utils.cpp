// Number texts with a decimal comma, byte block tests, short names, shortened paths and
// the deletion of the database element group at the current record.
#include "base_utils.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "db_internal.h"
#include "undo.h"

using drawbase::BaseBox;
using drawbase::BaseString;
using drawbase::Host;

namespace drawdb {
namespace {

constexpr int32_t kAtofLimit = 256;

// The first comma becomes a point; the scan ends at the first comma or point. Returns
// the changed place, or null.
char* CommaToPoint(char* text) {
  for (char* p = text; *p; ++p) {
    if (*p == ',') {
      *p = '.';
      return p;
    }
    if (*p == '.') return nullptr;
  }
  return nullptr;
}

// The drive part of a full path: "C:\" or "\\server\share\"; empty otherwise.
void DrivePart(const char* path, char* out, size_t size) {
  size_t n = 0;
  if (path[0] && path[1] == ':') {
    n = path[2] == '\\' ? 3 : 2;
  } else if (path[0] == '\\' && path[1] == '\\') {
    const char* p = path + 2;
    int separators = 0;
    while (*p && separators < 2) {
      if (*p == '\\') ++separators;
      ++p;
    }
    n = static_cast<size_t>(p - path);
  }
  if (n >= size) n = size - 1;
  std::memcpy(out, path, n);
  out[n] = 0;
}

// A name as compared: at most 32 characters, blanks and control characters at its end
// dropped, zero-padded to 32 bytes.
void Name32(const char* name, char out[32]) {
  std::memset(out, 0, 32);
  if (!name) return;
  size_t n = strnlen(name, 32);
  while (n > 0 && static_cast<uint8_t>(name[n - 1]) <= 32) --n;
  std::memcpy(out, name, n);
}

}  // namespace
}  // namespace drawdb

using namespace drawdb;

TARVO_EXPORT double qv_atof(const char* text) {
  if (!text) return 0.0;
  if (strnlen(text, kAtofLimit) >= kAtofLimit) {
    BaseBox(GetFocus(), "ERROR", "qv_atof", MB_ICONSTOP);
    return 0.0;
  }
  char buffer[kAtofLimit];
  std::strcpy(buffer, text);
  CommaToPoint(buffer);
  return std::strtod(buffer, nullptr);
}

TARVO_EXPORT double qv_strtod(char* text, char** end) {
  if (!text) {
    if (end) *end = text;
    return 0.0;
  }
  char* changed = CommaToPoint(text);
  char* stop = nullptr;
  const double value = std::strtod(text, &stop);
  if (changed) *changed = ',';
  if (end) *end = stop;
  return value;
}

TARVO_EXPORT int32_t IsDifferenceInThis(const void* a, const void* b, int32_t length) {
  if (length <= 0) return 1;
  return std::memcmp(a, b, static_cast<size_t>(length)) == 0 ? 1 : 0;
}

TARVO_EXPORT int32_t IsOnlyZeroInData(const void* block, int32_t length) {
  const auto* p = static_cast<const uint8_t*>(block);
  for (int32_t i = 0; i < length; ++i)
    if (p[i]) return 0;
  return 1;
}

TARVO_EXPORT void AbbreviatePath(char* out, int32_t limit, const char* folder, const char* name) {
  if (!out || limit <= 0) return;
  out[0] = 0;
  if (!folder) folder = "";
  if (!name) name = "";
  const int32_t folderLength = static_cast<int32_t>(std::strlen(folder));
  const int32_t nameLength = static_cast<int32_t>(std::strlen(name));
  if (folderLength + nameLength < limit) {
    std::snprintf(out, static_cast<size_t>(limit), "%s%s", folder, name);
    return;
  }
  char drive[MAX_PATH];
  DrivePart(folder, drive, sizeof(drive));
  const int32_t driveLength = static_cast<int32_t>(std::strlen(drive));
  if (4 + nameLength + driveLength < limit) {
    // The folder is cut in the output only: the caller's folder text stays whole.
    const int32_t keep = limit - 4 - nameLength - 1;
    std::snprintf(out, static_cast<size_t>(limit), "%.*s...\\%s", keep, folder, name);
    return;
  }
  if (drive[0] == '\\') drive[1] = 0;
  std::snprintf(out, static_cast<size_t>(limit), "%s...\\", drive);
  const int32_t sofar = static_cast<int32_t>(std::strlen(out));
  int32_t keep = limit - 3 - sofar - 4 - 1;
  if (keep < 0) keep = 0;
  const size_t used = std::strlen(out);
  std::snprintf(out + used, static_cast<size_t>(limit) - used, "%.*s...", keep, name);
}

TARVO_EXPORT int32_t SameName32(HWND window, const char* a, const char* b, int32_t message) {
  char na[32], nb[32];
  Name32(a, na);
  Name32(b, nb);
  if (std::memcmp(na, nb, 32) != 0) return 0;
  if (message) BaseBox(window, BaseString(112), "TarvoCAD V10.1", MB_ICONINFORMATION);
  return 1;
}

TARVO_EXPORT void DelNextDataBase(int32_t erase) {
  (void)erase;  // the erase drawing joins when records can be drawn
  if (!g_Sel.position) return;
  const int32_t start = g_Sel.position->current;
  set_record_sign(0, start);
  set_command_arrow();
  // The walk goes on inside the group whose start it just deleted.
  ApplDllVezMu* host = Host();
  host->InGroupFlag = 1;
  host->GroupStartAddress = start;
  set_record_adress(start);
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t == REC_GROUP_START) break;
    const int32_t at = get_record_adress(1002);
    if (t != REC_EMPTY) {
      set_record_sign(0, at);
      set_command_arrow();
      set_record_adress(at);
    }
    if (t == REC_GROUP_END) break;
  }
}
