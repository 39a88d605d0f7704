// The last project at the shell build: whether its database still opens, and the
// version of its identification text. The database is opened on a free unit, so a
// unit that a caller holds open is never closed here.
#include <cstdio>
#include <cstring>

#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "shell_startup.h"
#include "symbol_table.h"
#include "records_internal.h"
#include "context/shell_context.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {

void ProjectFilePathMake(const char* name, const char* ending, char* out, int32_t size) {
  const char* folder = reinterpret_cast<const char*>(SystemPathsRecord() + kPathsProjectsFolder);
  char folderText[kPathsFolderSize + 1] = {};
  std::memcpy(folderText, folder, kPathsFolderSize);
  std::snprintf(out, static_cast<size_t>(size), "%s%s.All\\%s%s", folderText, name, name, ending);
}

namespace {

bool g_projectAvailable = false;

// Whether the last project is written, as its database's version gave it, with the file
// it was read from. `Ell`'s word is not kept for this: every module start clears it and
// the module's own open sets it for its run only.
struct ProjectAccess {
  char path[MAX_PATH];
  int32_t version;
  bool writable;
};
ProjectAccess g_access{};

// The last project's database the start's check could not open: named still, but not
// open, so its settings are neither read nor written.
char g_refusedPath[MAX_PATH] = {};

// The identification texts of the project database that are known, with their version
// codes; any other text is code 0.
struct ProjectText {
  int32_t code;
  const char* text;
};
constexpr ProjectText kProjectTexts[] = {
    {1, "ProjectDataBase for TarvoCAD VOLMARK V?.0"}, {6, "ProjectDataBase for TarvoCAD VOLMARK V6.0"},
    {7, "ProjectDataBase for TarvoCAD VOLMARK V6.3"}, {8, "ProjectDataBase for TarvoCAD VOLMARK V6.4"},
    {9, "ProjectDataBase for TarvoCAD VOLMARK V7.0"}, {13, "ProjectData for TarvoCAD VOLMARK V8.0"},
    {17, "ProjectData for TarvoCAD VOLMARK V8.3"},    {21, "ProjectData for TarvoCAD VOLMARK V8.4"},
    {25, "ProjectData for TarvoCAD VOLMARK V8.5"},    {29, "ProjectData for TarvoCAD VOLMARK V9.0"},
    {33, "ProjectData for TarvoCAD VOLMARK V9.1"},
    {kProjectDataVersionCurrent, "ProjectData for TarvoCAD VOLMARK V100"},
};

void LastProjectPath(char* path, int32_t size) {
  char name[kPathsLastProjectSize + 1] = {};
  std::memcpy(name, LastProjectName(), kPathsLastProjectSize);
  ProjectFilePathMake(name, ".Let", path, size);
}

void ProjectUnavailable() {
  g_projectAvailable = false;
  uint8_t* paths = SystemPathsRecord();
  std::memcpy(paths + kPathsProjectName, kNoProject, sizeof kNoProject);
  std::memset(paths + kPathsLastProject, 0, kPathsLastProjectSize);
  std::memcpy(paths + kPathsLastProject, kNoProject, sizeof kNoProject);
  paths[0] = 0;  // changed: the next close writes it
}

}  // namespace

bool ProjectAvailable() { return g_projectAvailable; }

void ProjectAvailableClear() {
  g_projectAvailable = false;
  LastProjectPath(g_refusedPath, sizeof g_refusedPath);
}

bool LastProjectOpenable() {
  if (!ProjectNamed(LastProjectName())) return false;
  if (!g_refusedPath[0]) return true;
  char path[MAX_PATH] = {};
  LastProjectPath(path, sizeof path);
  return std::strcmp(path, g_refusedPath) != 0;
}

void ProjectFileCheck() {
  g_projectAvailable = false;
  g_refusedPath[0] = 0;
  if (!ProjectNamed(LastProjectName())) return;
  char path[MAX_PATH] = {};
  LastProjectPath(path, sizeof path);
  HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    ProjectUnavailable();
    return;
  }
  CloseHandle(file);
  g_projectAvailable = true;
}

namespace {

// The version code of the last project's database, or -1 when it does not open; with
// `singleLineKind` also its single-line project kind.
int32_t LastProjectVersionRead(const char* path, int32_t* singleLineKind) {
  const int unit = GetFirstFreeUnit();
  if (unit < 0) return -1;
  DataBaseSetNoError(1);
  if (DataBaseUnitOpen(unit, path, 1) != 0) return -1;
  char text[65] = {};
  int32_t version = 0;
  if (DataBaseNameRead(unit, 0, 1, text, 64) == 0) {
    for (const ProjectText& known : kProjectTexts)
      if (std::strcmp(text, known.text) == 0) version = known.code;
  }
  if (singleLineKind) *singleLineKind = SingleLineKindOf(unit);
  DataBaseUnitClose(unit);
  return version;
}

void ProjectAccessKeep(const char* path, int32_t version) {
  std::snprintf(g_access.path, sizeof g_access.path, "%s", path);
  g_access.version = version;
  g_access.writable = version == kProjectDataVersionCurrent;
}

}  // namespace

int32_t ProjectDatabaseVersionRead() {
  char path[MAX_PATH] = {};
  LastProjectPath(path, sizeof path);
  int32_t kind = 0;
  const int32_t version = LastProjectVersionRead(path, &kind);
  if (version < 0) return -1;
  if (std::strcmp(path, g_refusedPath) == 0) g_refusedPath[0] = 0;
  Ell& ell = EllRecord();
  ell.SingleLineProjectKind = kind;
  // The project's settings are read and written where its version allows.
  ell.ProjectDataVersion = version;
  ell.ProjectWritable = version == kProjectDataVersionCurrent ? 1 : 0;
  ProjectAccessKeep(path, version);
  return version;
}

bool LastProjectWritable() {
  char path[MAX_PATH] = {};
  LastProjectPath(path, sizeof path);
  const int32_t now = EllRecord().ProjectDataVersion;
  if (g_access.path[0] && std::strcmp(g_access.path, path) == 0) {
    // The project manager converts a project in place and says so in `Ell` alone: a
    // version read since the shell's own read is the newer word.
    if (now > 0 && now != g_access.version) return now == kProjectDataVersionCurrent;
    return g_access.writable;
  }
  // Another project became current without the shell reading it (a module's switch, the
  // tree's load of it): the version its last reader kept in `Ell` says.
  return now == kProjectDataVersionCurrent;
}

void ProjectTempStatePath(const char* name, char* out, int32_t size, bool made) {
  char relative[MAX_PATH] = {};
  std::snprintf(relative, sizeof relative, "\\TarvoWin32\\Tmp\\%s.All", name);
  if (made) {
    InsertDriveName("\\TarvoWin32\\Tmp", out, size);
    CreateDirectoryA(out, nullptr);
    InsertDriveName(relative, out, size);
    CreateDirectoryA(out, nullptr);
  }
  std::strncat(relative, "\\Project.Sta", sizeof relative - std::strlen(relative) - 1);
  InsertDriveName(relative, out, size);
}

void ProjectOwnSettingsLoad(ProjectSettingsRecord& record) {
  char name[kPathsLastProjectSize + 1] = {};
  std::memcpy(name, LastProjectName(), kPathsLastProjectSize);
  char path[MAX_PATH] = {};
  ProjectFilePathMake(name, ".Sta", path, sizeof path);
  if (LoadDataState(path, &record, sizeof record) != 0) ProjectSettingsUpgrade(record);
  record.cableCheckBits = 0;
}

// A project that is not written keeps its field and view in its temporary folder; a
// copy that is not there gives its defaults, no field and the electrical plans.
void ProjectTempStateLoad(ProjectSettingsRecord& record) {
  char name[kPathsLastProjectSize + 1] = {};
  std::memcpy(name, LastProjectName(), kPathsLastProjectSize);
  char path[MAX_PATH] = {};
  uint8_t copy[3] = {0, 255, 2};
  ProjectTempStatePath(name, path, sizeof path, false);
  LoadDataState(path, copy, sizeof copy);
  if (copy[1] != 255) record.currentField = copy[1];
  record.viewOption = copy[2] ? copy[2] : 2;
}

bool ProjectTitleRecordsRead(int32_t field) {
  char path[MAX_PATH] = {};
  LastProjectPath(path, sizeof path);
  const int unit = GetFirstFreeUnit();
  if (unit < 0) return false;
  DataBaseSetNoError(1);
  if (DataBaseUnitOpen(unit, path, 1) != 0) return false;
  FieldProjectState& project = FieldProject();
  char folder[kPathsFolderSize + 1] = {};
  std::memcpy(folder, SystemPathsRecord() + kPathsProjectsFolder, kPathsFolderSize);
  std::snprintf(project.projectFolder, sizeof project.projectFolder, "%s", folder);
  std::snprintf(project.projectName, sizeof project.projectName, "%.*s", kPathsLastProjectSize, LastProjectName());
  project.versionCode = EllRecord().ProjectDataVersion;
  FieldUnit().currentField = field;
  ProjectHeaderRead(unit);
  FieldNamesRead(unit);
  FieldHeaderRead(unit);
  DataBaseUnitClose(unit);
  return true;
}

int32_t SingleLineKindOf(int32_t unit) {
  Ell& ell = EllRecord();
  std::memset(ell.UtilityCentreFolder, 0, sizeof ell.UtilityCentreFolder);
  if (!ProjectNamed(LastProjectName())) return 0;
  DataBaseSetNoError(1);
  if (DataBaseCheck(unit, 0, 1) != 0) return 0;
  int16_t values[12] = {};
  if (DataBaseJellemzoRead(unit, 0, 1, values, 12) != 0) return 0;
  char mark[25] = {};
  std::memcpy(mark, values, 24);
  static const struct {
    const char* mark;
    const char* key;
    int32_t kind;
  } kUtilities[] = {{"<DUNO SingleLine:V2.00>", "DUNO-Center", 1}, {"<QXV Monolineas: V1.00>", "QXV-Center", 2}};
  for (const auto& u : kUtilities) {
    if (std::strcmp(mark, u.mark) != 0) continue;
    char folder[65] = {};
    GetPrivateProfileStringA("system", u.key, "*", folder, sizeof folder, ShellHost()->MainIniPath);
    if (folder[0] && std::strcmp(folder, "*") != 0) std::memcpy(ell.UtilityCentreFolder, folder, 64);
    return u.kind;
  }
  return 0;
}

}  // namespace volmark

using namespace volmark;

// The project database of the modules is unit 0.
TARVO_EXPORT int32_t GetSingleLineProjectIndent(void) { return SingleLineKindOf(0); }

TARVO_EXPORT int32_t LoadProjectGrafikSymbolTable(void) {
  char path[MAX_PATH] = {};
  const Ell& ell = EllRecord();
  char name[kPathsLastProjectSize + 1] = {};
  std::memcpy(name, LastProjectName(), kPathsLastProjectSize);
  if (!ProjectNamed(name)) {
    InsertDriveName("\\TarvoWin32\\QvSymbl.dat", path, sizeof path);
  } else if (ell.SingleLineProjectKind == 1 || ell.SingleLineProjectKind == 2) {
    char folder[kPathsFolderSize + 1] = {};
    if (ell.UtilityCentreFolder[0])
      std::memcpy(folder, ell.UtilityCentreFolder, sizeof ell.UtilityCentreFolder);
    else
      std::memcpy(folder, SystemPathsRecord() + kPathsCentralFolder, kPathsFolderSize);
    std::snprintf(path, sizeof path, "%s%sGrfSymbol.Dat", folder,
                  folder[0] && folder[std::strlen(folder) - 1] != '\\' ? "\\" : "");
  } else {
    ProjectFilePathMake(name, "", path, sizeof path);
    char* file = std::strrchr(path, '\\');
    if (file) std::snprintf(file + 1, sizeof path - static_cast<size_t>(file + 1 - path), "GrfSymbol.Dat");
  }
  return LoadTarvoSimbolTable(path);
}
