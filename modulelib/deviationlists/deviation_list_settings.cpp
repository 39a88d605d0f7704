// The deviation list's settings block and its output path.
#include "deviationlists/deviation_list_settings.h"

#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "frame/module_root.h"
#include "frame/path_component.h"
#include "frame/user_settings.h"

using namespace modulekit;

namespace deviationlists {

namespace {

DeviationListSettings Defaults() {
  DeviationListSettings s;
  std::snprintf(s.FileName, sizeof s.FileName, "%s", "Éltérések listája"_cp.c_str());
  std::snprintf(s.ErrorMap, sizeof s.ErrorMap, "%s", "EltérésHibaNapló"_cp.c_str());
  return s;
}

DeviationListSettings& Saved() {
  static DeviationListSettings saved = Defaults();
  return saved;
}

std::string& Section() {
  static std::string section;
  return section;
}

struct IntKey {
  const char* key;
  int32_t DeviationListSettings::*value;
  int32_t minimum, maximum;
};
const IntKey kIntKeys[] = {
    {"PathSet", &DeviationListSettings::PathSet, 0, 1},
    {"NameSet", &DeviationListSettings::NameSet, 0, 1},
    {"TypeSet", &DeviationListSettings::TypeSet, 0, 2},
    {"Messages", &DeviationListSettings::Messages, 0, 1},
    {"Errors", &DeviationListSettings::Errors, 0, 1},
    {"WriteErrorMap", &DeviationListSettings::WriteErrorMap, 0, 1},
    {"NewErrorMap", &DeviationListSettings::NewErrorMap, 0, 1},
    {"MainDlgPoint.X", &DeviationListSettings::MainDlgPointX, 0, 32767},
    {"MainDlgPoint.Y", &DeviationListSettings::MainDlgPointY, 0, 32767},
    {"GenDlgPoint.X", &DeviationListSettings::GenDlgPointX, 0, 32767},
    {"GenDlgPoint.Y", &DeviationListSettings::GenDlgPointY, 0, 32767},
    {"PageFeed", &DeviationListSettings::PageFeed, 0, 1},
    {"LinePage", &DeviationListSettings::LinePage, 10, 1024},
    {"PageField", &DeviationListSettings::PageField, 0, 1},
};

}  // namespace

DeviationListSettings& DeviationListOpt() {
  static DeviationListSettings settings = Defaults();
  return settings;
}

void DeviationListSettingsRead(const char* section) {
  Section() = section ? section : "";
  const char* name = Section().c_str();
  DeviationListSettings& s = DeviationListOpt();
  s = Defaults();
  Saved() = s;
  for (const IntKey& k : kIntKeys) SettingIntRead(name, k.key, &(s.*k.value), &(Saved().*k.value), k.minimum, k.maximum);
  SettingTextRead(name, "Path", s.Path, Saved().Path, sizeof s.Path);
  SettingTextRead(name, "FileName", s.FileName, Saved().FileName, sizeof s.FileName);
  SettingTextRead(name, "ErrorMap", s.ErrorMap, Saved().ErrorMap, sizeof s.ErrorMap);
}

void DeviationListSettingsWrite() {
  if (Section().empty()) return;
  const char* name = Section().c_str();
  const DeviationListSettings& s = DeviationListOpt();
  for (const IntKey& k : kIntKeys) SettingIntWrite(name, k.key, Saved().*k.value, s.*k.value);
  SettingTextWrite(name, "Path", Saved().Path, s.Path);
  SettingTextWrite(name, "FileName", Saved().FileName, s.FileName);
  SettingTextWrite(name, "ErrorMap", Saved().ErrorMap, s.ErrorMap);
}

std::string DeviationListOwnFolder(DeviationListSettings& s) {
  if (!s.Path[0]) std::snprintf(s.Path, sizeof s.Path, "%sTarvoWin32\\Tmp\\", ModuleInstallRoot());
  return std::string(s.Path, strnlen(s.Path, sizeof s.Path));
}

std::string DeviationListFileName(const DeviationListSettings& s, const std::string& projectFolder,
                                  const char* projectName) {
  static const char* const kExtensions[3] = {".Txt", ".Dbf", ".Html"};
  std::string folder;
  if (s.PathSet == 1) {
    DeviationListSettings own = s;
    folder = DeviationListOwnFolder(own);
  } else {
    folder = projectFolder;
  }
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  const std::string project = projectName ? projectName : "";
  const std::string name =
      s.NameSet == 1 ? std::string(s.FileName, strnlen(s.FileName, sizeof s.FileName)) : project;
  // The name is the settings' or the project's own: one file of the folder whatever it holds.
  std::string path = folder + PathComponentMake(name + kExtensions[s.TypeSet >= 0 && s.TypeSet <= 2 ? s.TypeSet : 2]);
  if (path.size() > 319) path.resize(319);
  return path;
}

}  // namespace deviationlists
