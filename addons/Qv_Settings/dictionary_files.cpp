// The choice of the dictionary file of the translation: loaded, made new, or saved under
// a name.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "dictionary.h"
#include "font_slots.h"
#include "selection_lists.h"
#include "translation_languages.h"
#include "message_box.h"
#include "settings_frame.h"
#include "translation_setup.h"
#include "win32_file.h"
#include "win32_user_commdlg.h"

namespace {

// Equals MAX_PATH, the limit tested in DictionaryFileChoose, so an accepted folder or name fits
// with its closing zero.
constexpr size_t kNameSize = 260;

std::string DefaultFolder() {
  std::string folder = SettingsHost() ? SettingsHost()->InstallationRoot : "C:\\";
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder + "TarvoWin32\\UserSettings\\";
}

// Puts the path in by replacing the first %s, not by formatting, so its length is not bound by a
// buffer and percent signs in it stay plain text. A message without %s is shown without the path.
void Refuse(HWND dialog, int id, const char* fallback, const std::string& path) {
  char format[160] = "";
  SettingsString(id, format, sizeof format, fallback);
  std::string text(format);
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, path);
  BoxQuestionHwnd(dialog, -1, text.c_str(), 16);
}

// The character set of the base language by the host's language code.
uint8_t BaseCharSet() {
  // Compares the first three characters: "Eng" gives the ANSI set 0, "Rus" the Russian set 204,
  // and any other code, or no host, the East European set 238.
  const char* code = SettingsHost() ? SettingsHost()->RcLanguageSuffix : "";
  if (std::strncmp(code, "Eng", 3) == 0) return 0;
  if (std::strncmp(code, "Rus", 3) == 0) return 204;
  return 238;
}

// Cuts text to size - 1 characters, so the field stays zero-ended: 40 characters into 32 bytes
// keep 31. Clearing the whole field matters because DictionaryWrite compares whole states byte by
// byte, leftovers included.
void Put(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.c_str(), std::min(size - 1, text.size()));
}

// A new dictionary (mode 1) or the dictionary saved under the name (mode 2), after the
// question when the file exists: false when declined or not written.
bool DictionaryWrite(HWND dialog, int32_t mode, const std::string& full, const std::string& folder,
                     const std::string& name) {
  // The question comes before anything in memory changes, so declining needs no restoring.
  if (GetFileAttributesA(full.c_str()) != INVALID_FILE_ATTRIBUTES) {
    char question[120] = "";
    SettingsString(3058, question, sizeof question, "Az állomány már létezik! Felülírja?"_cp.c_str());
    const std::string text = std::string(question) + "\n" + full;
    if (BaseMessageBox(dialog, text.c_str(), "TarvoCAD V10.1", MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  }
  // work is the set of languages being edited and host the one in use, which may be null. A new
  // dictionary builds work and copies it over; saving under a name copies it when the two differ.
  DictionaryState& work = LanguagesWorking();
  DictionaryState* host = TranslationLanguages();
  // A file that cannot be made or written leaves the dictionary in memory as it was:
  // its languages and its entries (the base has told the designer which file).
  const DictionaryState before = host ? *host : DictionaryState{};
  // Must come before the list reset of a new dictionary, since the failure path at the end gives
  // these entries back.
  const std::vector<DictionaryElem> entries = DictionaryEntriesTake();
  if (mode == 1) {
    // Clears the unused foreign languages too, so nothing of the former dictionary remains beside
    // the single one set up here.
    std::memset(&work, 0, sizeof work);
    char text[32] = "";
    SettingsString(3059, text, sizeof text, "Magyar");
    Put(work.SourceName, sizeof work.SourceName, text);
    Put(work.SourceFace, sizeof work.SourceFace, "Arial");
    work.SourceCharSet = BaseCharSet();
    SettingsString(3060, text, sizeof text, "Angol");
    Put(work.ForeignName[0], sizeof work.ForeignName[0], text);
    const char* code = SettingsHost() ? SettingsHost()->RcLanguageSuffix : "";
    // The pair depends on the base language: "Eng" gets source set 0 with foreign set 204, "Rus"
    // 204 with 0, others 238 with 0. The first two use the narrow face for the foreign text.
    const bool eng = std::strncmp(code, "Eng", 3) == 0, rus = std::strncmp(code, "Rus", 3) == 0;
    Put(work.ForeignFace[0], sizeof work.ForeignFace[0], eng || rus ? "Arial Narrow" : "Arial");
    work.ForeignCharSet[0] = eng ? 204 : 0;
    // The lookups take the face and character set as input, so they must follow the assignments
    // above.
    FontScriptLookup(work.SourceFace, work.SourceCharSet, work.SourceScript);
    FontScriptLookup(work.ForeignFace[0], work.ForeignCharSet[0], work.ForeignScript[0]);
    work.ForeignCount = 1;
    if (host) *host = work;
    DictionaryElemListaReset();
  } else if (host && std::memcmp(host, &work, sizeof work) != 0) {
    *host = work;
  }
  // The two calls report success in opposite ways: opening by a nonzero result, saving by zero.
  // The file is closed whether or not the saving worked, but not when it was never opened.
  bool saved = OpenDictionaryFile(dialog, full.c_str()) != 0;
  if (saved) {
    saved = SaveingDictionaryFile(dialog, name.c_str(), folder.c_str()) == 0;
    CloseDictionaryFile();
  }
  if (saved) return true;
  // Puts back the languages first and then the entries, undoing the copy into host and the list
  // reset.
  if (host) *host = before;
  DictionaryEntriesGiveBack(entries);
  return false;
}

}  // namespace

// Mode 0 loads, 1 makes a new dictionary, 2 saves under a name. Returns 1 when the user cancels or
// declines, the path is refused, the file to load is missing or the writing fails; the stored
// folder and name then stay as they were.
int32_t DictionaryFileChoose(HWND dialog, int32_t mode) {
  TranslationSettings& work = TranslationWorking();
  std::string folder = work.DictionaryFolder, name = work.DictionaryName;
  // A name starting with zero, a control character or a space counts as unset, and the folder is
  // then replaced as well. Without the cast an accented first letter such as byte 193 would be
  // negative where char is signed, and would pass for empty.
  if (static_cast<unsigned char>(work.DictionaryName[0]) < '!') {
    folder = DefaultFolder();
    name = "Dictionary.Dic";
  }
  char title[72] = "", filter[67] = "", okText[13] = "";
  const int titleId = mode == 0 ? 3055 : mode == 1 ? 3056 : 3057;
  SettingsString(titleId, title, sizeof title,
                 "Új idegennyelvi fordítás szó/modattár állomány kijelölése:............."_cp.c_str());
  SettingsString(mode == 0 ? 3052 : mode == 1 ? 3053 : 3051, okText, sizeof okText, "Betöltés...."_cp.c_str());
  SettingsString(3054, filter, sizeof filter, "*.Dic|*.Dic|");
  // Turns "*.Dic|*.Dic|" into a pair of zero-ended strings; the text's own closing zero after the
  // last bar ends the list.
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
  // Loading does not demand an existing folder here, because the existence test below reports a
  // missing file with its own message.
  open.Flags = OFN_HIDEREADONLY | (mode == 0 ? 0 : OFN_PATHMUSTEXIST);
  open.Flags |= OFN_EXPLORER | OFN_ENABLEHOOK;
  open.lpfnHook = SettingsFileDialogHook;
  open.lCustData = reinterpret_cast<LPARAM>(okText);
  if (!GetOpenFileNameA(&open)) return 1;
  const std::string chosen = path;
  const size_t slash = chosen.find_last_of("\\/");
  // "D:\Szotar\Angol.Dic" splits into "D:\Szotar\" and "Angol.Dic"; a result without a slash keeps
  // the folder the dialog started with.
  const std::string newFolder = slash == std::string::npos ? folder : chosen.substr(0, slash + 1);
  const std::string newName = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
  // Folder and name together may have 259 characters: 200 + 59 passes, 200 + 60 is refused. The
  // unchecked copies into loadName and loadFolder below rely on this limit.
  if (newName.empty() || newFolder.size() + newName.size() >= MAX_PATH) {
    DictionaryPathRefuse(dialog, chosen);
    return 1;
  }
  const std::string full = newFolder + newName;
  if (mode != 0 && !DictionaryWrite(dialog, mode, full, newFolder, newName)) return 1;
  if (mode == 0) {
    if (GetFileAttributesA(full.c_str()) == INVALID_FILE_ATTRIBUTES) {
      Refuse(dialog, 3071, "A szótár állomány nem található:\n%s"_cp.c_str(), full);
      return 1;
    }
    // Cleared after the existence test, so choosing a missing file does not cost the languages in
    // use.
    if (DictionaryState* languages = TranslationLanguages()) std::memset(languages, 0, sizeof *languages);
    char loadName[kNameSize] = "", loadFolder[kNameSize] = "";
    // Copies without the closing zero; the buffers were filled with zeros and the length limit
    // leaves at least one at the end.
    std::memcpy(loadName, newName.c_str(), newName.size());
    std::memcpy(loadFolder, newFolder.c_str(), newFolder.size());
    if (LoadingDictionaryFile(dialog, loadName, loadFolder, 1) != 0) return 0;
  }
  // Reached in all three modes once the file work is done, so the next dialog starts from this
  // choice. Clearing first removes the tail of a longer old name and supplies the closing zero.
  std::memset(work.DictionaryFolder, 0, sizeof work.DictionaryFolder);
  std::memset(work.DictionaryName, 0, sizeof work.DictionaryName);
  std::memcpy(work.DictionaryFolder, newFolder.c_str(), newFolder.size());
  std::memcpy(work.DictionaryName, newName.c_str(), newName.size());
  return 0;
}

// The 259 in the text is the limit DictionaryFileChoose applies, MAX_PATH less the closing zero,
// so the two must change together.
void DictionaryPathRefuse(HWND dialog, const std::string& path) {
  Refuse(dialog, 3072, "A szótár állomány útvonala túl hosszú (legfeljebb 259 karakter):\n%s"_cp.c_str(), path);
}

