// The profile template files' shared reading, writing and file choice.
#include "plans/template_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "frame/dialog_pos.h"
#include "frame/module_root.h"
#include "moduleentry/module_boxes.h"
#include "win32_file.h"
#include "win32_ini.h"

using namespace modulekit;

namespace modulelib {

namespace {
constexpr int kStop = 16;
}  // namespace

std::string TemplateValue(const char* section, const char* key, int chars, const char* path) {
  char value[300] = {};
  GetPrivateProfileStringA(section, key, "*", value, static_cast<DWORD>(std::min(chars + 1, 300)), path);
  return value;
}

bool TemplateValueWrite(const char* section, const char* key, const std::string& value, const char* path) {
  return WritePrivateProfileStringA(section, key, value.c_str(), path) != FALSE;
}

bool TemplateNumber(const std::string& text, long minimum, long maximum, long& value) {
  if (text.empty() || text == "*") return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || end == text.c_str() || *end != 0 || v < minimum || v > maximum) return false;
  value = v;
  return true;
}

bool TemplateFileReadable(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

bool TemplateFileExists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

std::string TemplateFolder() { return std::string(ModuleInstallRoot()) + "TarvoWin32\\Template\\"; }

std::string TemplateTemporaryPath(const char* path) {
  const std::string temporary = std::string(path) + ".$$$";
  DeleteFileA(temporary.c_str());
  return temporary;
}

int TemplateFileReplace(HWND dialog, const char* path, const std::string& temporary, bool written) {
  if (written && (!TemplateFileExists(path) || DeleteFileA(path)) && MoveFileA(temporary.c_str(), path)) return 0;
  DeleteFileA(temporary.c_str());
  ModuleMessageBox(dialog, 71, path, kStop, 0);
  return -3;
}

bool TemplateOverwriteAgreed(HWND dialog, const char* path) {
  return !TemplateFileExists(path) || ModuleMessageBox(dialog, 983, path, kStop, 4) == IDYES;
}

bool TemplateFileChoose(HWND owner, char* name, char* folder, const char* filter, const char* extension,
                        const char* title, const char* button) {
  char fileName[257], chosenFolder[260];
  std::snprintf(fileName, sizeof fileName, "%s", name);
  std::snprintf(chosenFolder, sizeof chosenFolder, "%s", folder);
  if (OpenFileDialogShow(owner, fileName, chosenFolder, sizeof fileName, filter, 1, extension, title, button) != 1)
    return false;
  std::snprintf(name, 257, "%s", fileName);
  std::snprintf(folder, 257, "%.256s", chosenFolder);
  return true;
}

void TemplateFilterPairs(char* filter, size_t size) {
  for (size_t i = 0; i < size; ++i)
    if (filter[i] == '|') filter[i] = 0;
}

}  // namespace modulelib
