// The choice of the dictionary file of the translation.
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "dictionary.h"
#include "message_box.h"
#include "settings_frame.h"
#include "translation_setup.h"
#include "win32_file.h"
#include "win32_user_commdlg.h"

namespace {

constexpr size_t kNameSize = 260;

std::string DefaultFolder() {
  std::string folder = SettingsHost() ? SettingsHost()->InstallationRoot : "C:\\";
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder + "TarvoWin32\\UserSettings\\";
}

void Refuse(HWND dialog, int id, const char* fallback, const std::string& path) {
  char format[160] = "";
  SettingsString(id, format, sizeof format, fallback);
  std::string text(format);
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, path);
  BoxQuestionHwnd(dialog, -1, text.c_str(), 16);
}

}  // namespace

int32_t DictionaryFileChoose(HWND dialog, int32_t mode) {
  TranslationSettings& work = TranslationWorking();
  std::string folder = work.DictionaryFolder, name = work.DictionaryName;
  if (static_cast<unsigned char>(work.DictionaryName[0]) < '!') {
    folder = DefaultFolder();
    name = "Dictionary.Dic";
  }
  // A new dictionary and saving under a name belong to the dictionary box.
  if (mode != 0) return TranslationSubDialogStandIn(dialog, 0);
  char title[72] = "", filter[67] = "";
  SettingsString(3055, title, sizeof title,
                 "Új idegennyelvi fordítás szó/modattár állomány kijelölése:............."_cp.c_str());
  SettingsString(3054, filter, sizeof filter, "*.Dic|*.Dic|");
  for (char& c : filter)
    if (c == '|') c = 0;
  // Room for more than a path may hold, so that an over-long choice is seen and refused.
  char path[1024] = "";
  std::snprintf(path, sizeof path, "%s", name.c_str());
  OPENFILENAMEA open{};
  open.lStructSize = sizeof open;
  open.hwndOwner = dialog;
  open.lpstrFilter = filter;
  open.nFilterIndex = 1;
  open.lpstrFile = path;
  open.nMaxFile = sizeof path;
  open.lpstrInitialDir = folder.c_str();
  open.lpstrTitle = title;
  open.lpstrDefExt = "Dic";
  open.Flags = OFN_HIDEREADONLY;
  if (!GetOpenFileNameA(&open)) return 1;
  const std::string chosen = path;
  const size_t slash = chosen.find_last_of("\\/");
  const std::string newFolder = slash == std::string::npos ? folder : chosen.substr(0, slash + 1);
  const std::string newName = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
  if (newName.empty() || newFolder.size() + newName.size() >= MAX_PATH) {
    DictionaryPathRefuse(dialog, chosen);
    return 1;
  }
  const std::string full = newFolder + newName;
  {
    if (GetFileAttributesA(full.c_str()) == INVALID_FILE_ATTRIBUTES) {
      Refuse(dialog, 3071, "A szótár állomány nem található:\n%s"_cp.c_str(), full);
      return 1;
    }
    if (DictionaryState* languages = TranslationLanguages()) std::memset(languages, 0, sizeof *languages);
    char loadName[kNameSize] = "", loadFolder[kNameSize] = "";
    std::memcpy(loadName, newName.c_str(), newName.size());
    std::memcpy(loadFolder, newFolder.c_str(), newFolder.size());
    if (LoadingDictionaryFile(dialog, loadName, loadFolder, 1) != 0) return 0;
  }
  std::memset(work.DictionaryFolder, 0, sizeof work.DictionaryFolder);
  std::memset(work.DictionaryName, 0, sizeof work.DictionaryName);
  std::memcpy(work.DictionaryFolder, newFolder.c_str(), newFolder.size());
  std::memcpy(work.DictionaryName, newName.c_str(), newName.size());
  return 0;
}

void DictionaryPathRefuse(HWND dialog, const std::string& path) {
  Refuse(dialog, 3072, "A szótár állomány útvonala túl hosszú (legfeljebb 259 karakter):\n%s"_cp.c_str(), path);
}

int32_t TranslationSubDialogStandIn(HWND, int32_t) {
  MessageBeep(MB_OK);
  return 1;
}
