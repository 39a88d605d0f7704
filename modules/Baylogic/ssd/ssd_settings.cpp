// The SSD settings file and the SSD file's name.
#include "ssd/ssd_settings.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "frame/combo_history.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "stores/field_database.h"
#include "stationbus/topology_lists.h"

using namespace modulekit;

namespace {

constexpr char kExport[] = "SSD-Export";
constexpr char kImport[] = "SCD-Import";
constexpr char kPositions[] = "SSD-DlgPoz";
constexpr char kAnalyze[] = "SSD-Analyze";
constexpr size_t kNameCut = 20;

// The screen limits of the positions: the host's screen rectangle less 50 and 20.
void Limits(int32_t* right, int32_t* bottom) {
  *right = 1024 - 50;
  *bottom = 768 - 20;
  if (const ApplDllVezMu* host = ModuleHost()) {
    const RECT& r = host->WorkAreaScreenRect;
    if (r.right > r.left && r.bottom > r.top) {
      *right = r.right - 50;
      *bottom = r.bottom - 20;
    }
  }
}

std::string FileName() {
  const SsdSettings& s = SsdSettingsCurrent();
  return s.fileName[0] ? s.fileName : FieldProject().projectName;
}

std::string ChosenFolder() {
  const SsdSettings& s = SsdSettingsCurrent();
  if (s.path[0]) return s.path;
  return std::string(ModuleInstallRoot()) + "TarvoWin32\\Tmp\\";
}

}  // namespace

SsdSettings& SsdSettingsCurrent() {
  static SsdSettings settings;
  return settings;
}

SsdSettings& SsdSettingsAsRead() {
  static SsdSettings settings;
  return settings;
}

void ReadSsdSettingsIni(int32_t mode) {
  const std::string path = UserSettingsPath("IEC-Planwise.Ini");
  const char* file = path.c_str();
  const int read = mode == 1 ? 1 : 0;
  SsdSettings& s = SsdSettingsCurrent();
  const SsdSettings fallback = read ? SsdSettings{} : SsdSettingsAsRead();
  int32_t right = 0, bottom = 0;
  Limits(&right, &bottom);
  IniIntExchange(file, kExport, "PathMod", fallback.pathMod, &s.pathMod, 0, 2, read);
  IniTextExchange(file, kExport, "Path", fallback.path, s.path, sizeof s.path, read);
  IniTextExchange(file, kExport, "FileName", fallback.fileName, s.fileName, sizeof s.fileName, read);
  IniFlagExchange(file, kExport, "Message", fallback.message, &s.message, read);
  IniFlagExchange(file, kExport, "Error", fallback.error, &s.error, read);
  IniFlagExchange(file, kExport, "WriteErrorMap", fallback.writeErrorMap, &s.writeErrorMap, read);
  IniFlagExchange(file, kExport, "NewErrorMap", fallback.newErrorMap, &s.newErrorMap, read);
  IniTextExchange(file, kExport, "ErrorFile", fallback.errorFile, s.errorFile, sizeof s.errorFile, read);
  IniIntExchange(file, kImport, "PathMod", fallback.importPathMod, &s.importPathMod, 0, 2, read);
  IniTextExchange(file, kImport, "Path", fallback.importPath, s.importPath, sizeof s.importPath, read);
  IniTextExchange(file, kImport, "FileName", fallback.importFileName, s.importFileName,
                  sizeof s.importFileName, read);
  IniTextExchange(file, kImport, "ErrorFile", fallback.importErrorFile, s.importErrorFile,
                  sizeof s.importErrorFile, read);
  IniIntExchange(file, kPositions, "MainDlgPoint.X", fallback.mainX, &s.mainX, 0, right, read);
  IniIntExchange(file, kPositions, "MainDlgPoint.Y", fallback.mainY, &s.mainY, 0, bottom, read);
  IniIntExchange(file, kPositions, "GenDlgPoint.X", fallback.genX, &s.genX, 0, right, read);
  IniIntExchange(file, kPositions, "GenDlgPoint.Y", fallback.genY, &s.genY, 0, bottom, read);
  IniFlagExchange(file, kAnalyze, "ThinLine", fallback.thinLine, &s.thinLine, read);
  IniFlagExchange(file, kAnalyze, "Continue", fallback.solidOnly, &s.solidOnly, read);
  IniFlagExchange(file, kAnalyze, "Draw", fallback.draw, &s.draw, read);
  IniDoubleExchange(file, kAnalyze, "SmallRadius", "%4.2f", fallback.smallRadius, &s.smallRadius, 0, 5, read);
  IniDoubleExchange(file, kAnalyze, "FLT_DELTA", "%5.3f", fallback.fltDelta, &s.fltDelta, 0.001, 1, read);
  if (read) SsdSettingsAsRead() = s;
}

void SsdAnalyzeSettingsApply() {
  const SsdSettings& s = SsdSettingsCurrent();
  stationbus::TopologyLists& t = stationbus::Topology();
  t.thinLine = s.thinLine;
  t.solidOnly = s.solidOnly;
  t.draw = s.draw;
  t.smallRadius = s.smallRadius;
  t.fltDelta = s.fltDelta;
}

void SsdFileFolder(char* out, int size) {
  const FieldProjectState& project = FieldProject();
  std::string folder;
  switch (SsdSettingsCurrent().pathMod) {
    case 1: folder = std::string(project.projectFolder) + project.projectName + ".All\\"; break;
    case 2: folder = ChosenFolder(); break;
    default: {
      char field[kFieldPathSize] = {};
      FieldDirectoryGet(field);
      folder = std::string(field) + "\\";
    }
  }
  std::snprintf(out, static_cast<size_t>(size), "%s", folder.c_str());
}

void SsdFilePath(char* out) {
  std::string name = FileName();
  if (SsdSettingsCurrent().pathMod == 0 && name.size() > kNameCut) name.resize(kNameCut);
  char folder[kFieldPathSize] = {};
  SsdFileFolder(folder, sizeof folder);
  std::snprintf(out, kFieldPathSize, "%s%s.Ssd", folder, name.c_str());
}

int32_t SsdFileExists() {
  char path[kFieldPathSize] = {};
  SsdFilePath(path);
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  CloseHandle(file);
  return 1;
}
