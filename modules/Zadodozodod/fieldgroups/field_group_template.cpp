// Field group template files, written and read with the profile functions.
#include "fieldgroups/field_group_template.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "fieldgroups/field_group_edit.h"
#include "frame/combo_history.h"
#include "frame/dialog_pos.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "base/manager_state.h"
#include "plandata/field_groups.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr char kSection[] = "FieldGroupTemplate";
constexpr char kSignature[] = "TarvoCAD_VOLMARK Windows10 V10.0 FieldGroup Template";
constexpr char kDefaultFile[] = "FieldGroupTemplate.FieldGroup";
constexpr char kMissing[] = "*";
constexpr int kQuestionOverwrite = 983;
constexpr int kMessageCannotOpen = 984;
constexpr int kStopIcon = 16;
constexpr int kYesNo = 4;

struct TemplateSettings {
  int loaded = 0;
  char file[256] = "";
  char folder[256] = "";
  char path[520] = "";
};
TemplateSettings& Settings() {
  static TemplateSettings settings;
  return settings;
}

std::string UserIni() { return UserSettingsPath("User.ini"); }

// A text copied into a buffer, cut to fit.
template <size_t N>
void CopyText(char (&to)[N], const char* from) {
  const size_t n = strnlen(from, N - 1);
  std::memcpy(to, from, n);
  to[n] = 0;
}

void PathCompose() {
  TemplateSettings& s = Settings();
  CopyText(s.path, (std::string(s.folder) + s.file).c_str());
}

bool Readable(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

bool Exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

std::string Section(int n) { return "GroupID" + std::to_string(n); }

}  // namespace

void FieldGroupTemplateSettingsRead() {
  TemplateSettings& s = Settings();
  const std::string ini = UserIni();
  const std::string folder = std::string(ModuleInstallRoot()) + "TarvoWin32\\Template\\";
  GetPrivateProfileStringA(kSection, "File", kDefaultFile, s.file, sizeof s.file, ini.c_str());
  GetPrivateProfileStringA(kSection, "Path", folder.c_str(), s.folder, sizeof s.folder, ini.c_str());
  s.loaded = 1;
  PathCompose();
}

void FieldGroupTemplateSettingsWrite() {
  const TemplateSettings& s = Settings();
  const std::string ini = UserIni();
  WritePrivateProfileStringA(kSection, "File", s.file, ini.c_str());
  WritePrivateProfileStringA(kSection, "Path", s.folder, ini.c_str());
}

const char* FieldGroupTemplatePath() { return Settings().path; }

int FieldGroupTemplateFileChoose(HWND owner) {
  TemplateSettings& s = Settings();
  if (!s.loaded) FieldGroupTemplateSettingsRead();
  char file[256], folder[260];
  CopyText(file, s.file);
  CopyText(folder, s.folder);
  static const std::string filter = std::string("Mezőcsoport sablonok (*.FieldGroup)"_cp.c_str()) + '\0' +
                                    "*.FieldGroup" + '\0' + "Minden fájl (*.*)"_cp.c_str() + '\0' + "*.*" + '\0';
  if (!OpenFileDialogShow(owner, file, folder, sizeof file, filter.c_str(), 1, "FieldGroup",
                          "Mezőcsoport sablon állomány kijelölése:"_cp.c_str(), "Rendben"))
    return 0;
  CopyText(s.file, file);
  CopyText(s.folder, folder);
  PathCompose();
  return 1;
}

int FieldGroupTemplateWrite(const char* path) {
  if (!path || !*path) return 1;
  DeleteFileA(path);
  WritePrivateProfileStringA("HeadLine", "FieldGroupHead", kSignature, path);
  FieldGroupTableBuild();
  const FieldGroupState& groups = FieldGroups();
  for (int i = 0; i < groups.count; ++i) {
    const int slot = groups.order[i + 1];
    if (slot < 0) continue;
    const FieldGroupRecord g = FieldGroupGet(slot);
    const std::string identifier(g.name, strnlen(g.name, 16));
    if (identifier.empty()) continue;
    const std::string description(g.description, strnlen(g.description, 63));
    WritePrivateProfileStringA(Section(i).c_str(), "-Indentifier", identifier.c_str(), path);
    if (!description.empty()) WritePrivateProfileStringA(Section(i).c_str(), "-Description", description.c_str(), path);
  }
  return 0;
}

int FieldGroupTemplateRead(HWND owner, const char* path) {
  char head[53] = "";
  GetPrivateProfileStringA("HeadLine", "FieldGroupHead", kMissing, head, sizeof head, path);
  if (std::strcmp(head, kSignature) != 0) {
    char text[700];
    std::snprintf(text, sizeof text, "A(z) '%s' állomány\nnem mezőcsoport sablon állomány adatokat tartalmaz!"_cp.c_str(),
                  path);
    VolmarkBoxQuestion(owner, ModuleResourceInstance(), 0, text, kStopIcon, 0);
    return 1;
  }
  bool full = false;
  for (int n = 0;; ++n) {
    char identifier[17] = "", description[64] = "";
    GetPrivateProfileStringA(Section(n).c_str(), "-Indentifier", kMissing, identifier, sizeof identifier, path);
    if (!*identifier || std::strcmp(identifier, kMissing) == 0) break;
    GetPrivateProfileStringA(Section(n).c_str(), "-Description", kMissing, description, sizeof description, path);
    if (std::strcmp(description, kMissing) == 0) *description = 0;
    if (const int slot = FieldGroupFind(identifier)) {
      FieldGroupTextsSet(slot, identifier, description);
      continue;
    }
    // A full table says so once; the later groups still refresh the descriptions.
    if (!full && !FieldGroupNew(identifier, description)) full = true;
  }
  FieldGroupTableBuild();
  return 0;
}

int SaveFieldGroupTemplate(HWND owner) {
  if (!FieldGroupTemplateFileChoose(owner)) return 0;
  const char* path = FieldGroupTemplatePath();
  if (Exists(path) && ManagerMessage(kQuestionOverwrite, path, kStopIcon, kYesNo) != IDYES) return 0;
  FieldGroupTemplateSettingsWrite();
  FieldGroupTemplateWrite(path);
  return 0;
}

int LoadFieldGroupTemplate(HWND owner) {
  if (!FieldGroupsWritable()) {
    MessageBeep(0);
    return 0;
  }
  if (!FieldGroupTemplateFileChoose(owner)) return 0;
  const char* path = FieldGroupTemplatePath();
  if (!Readable(path)) {
    ManagerMessage(kMessageCannotOpen, path, kStopIcon, 0);
    return 0;
  }
  FieldGroupTemplateSettingsWrite();
  return FieldGroupTemplateRead(owner, path) == 0;
}
