// File-extension test and completion of the file dialogs: the dialogs hand over what
// the user typed, which may lack the extension or carry it in any case.
#include "file_extension.h"

#include <cstring>

namespace {

constexpr size_t kNameBuffer = 260;

const char* WithoutLeadingDots(const char* extension) {
  while (*extension == '.') ++extension;
  return extension;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

TARVO_EXPORT int32_t FileNameHasExtension(const char* name, const char* extension) {
  if (!name || !extension) return 0;
  extension = WithoutLeadingDots(extension);
  const size_t nameLength = std::strlen(name);
  const size_t extLength = std::strlen(extension);
  if (nameLength <= extLength + 1) return 0;
  const char* tail = name + nameLength - extLength;
  for (size_t i = 0; i < extLength; ++i)
    if (AsciiLower(tail[i]) != AsciiLower(extension[i])) return 0;
  return tail[-1] == '.' ? 1 : 0;
}

TARVO_EXPORT int32_t FajlKiterjesztesEll(const char* name, const char* extension, const char* list) {
  if (FileNameHasExtension(name, extension)) return 1;
  if (!list) return 0;
  for (const char* entry = list; *entry; entry += std::strlen(entry) + 1)
    if (FileNameHasExtension(name, entry)) return 1;
  return 0;
}

TARVO_EXPORT int32_t FajlKiterjesztesEll_Kieg(char* name, const char* extension, const char* list) {
  if (!name || !extension) return 0;
  extension = WithoutLeadingDots(extension);
  if (FajlKiterjesztesEll(name, extension, list)) return 1;
  const size_t extLength = std::strlen(extension);
  // Name, dot, extension and the closing NUL within the buffer.
  if (extLength + 2 > kNameBuffer) return 0;
  const size_t room = kNameBuffer - 2 - extLength;
  if (strnlen(name, kNameBuffer) > room) name[room] = 0;
  const size_t at = std::strlen(name);
  name[at] = '.';
  std::memcpy(name + at + 1, extension, extLength + 1);
  return 0;
}
