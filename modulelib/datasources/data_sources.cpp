// The data sources: the settings, the folders, the write words, the symbol table switch,
// the file copy and the qualified folder's first files.
#include "datasources/data_sources.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "frame/file_beside.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "moduleentry/project_open.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "paths.h"
#include "symbol_table.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace datasources {

namespace {

constexpr size_t kPathsCentralFolder = 18, kPathsDataFolder = 82, kPathsProjectsFolder = 146,
                 kPathsQualifiedFolder = 210, kPathsProjectName = 848;
constexpr size_t kPathsFolderText = 64;
constexpr size_t kFolderLimit = 255;
constexpr int32_t kCurrentProjectVersion = 39;
constexpr DWORD kCopyBlock = 32000;
constexpr int32_t kNoMemoryMessage = 75, kNoSourceMessage = 76, kNoDestinationMessage = 77,
                  kShortWriteMessage = 78, kStopIcon = 16;

std::string PathsText(size_t at, size_t size = kPathsFolderText) {
  const Ell* ell = ModuleEll();
  if (!ell || !ell->SystemPaths) return "";
  const char* text = reinterpret_cast<const char*>(ell->SystemPaths + at);
  return std::string(text, strnlen(text, size));
}

// A folder of the system paths that starts with "\" lies on the installation drive.
std::string OnDrive(std::string folder) {
  if (!folder.empty() && folder[0] == '\\') {
    char onDrive[MAX_PATH] = {};
    InsertDriveName(folder.c_str(), onDrive, sizeof onDrive);
    folder = onDrive;
  }
  return folder;
}

std::string Closed(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

bool CentralDatabaseMode() {
  const Ell* ell = ModuleEll();
  return ell && ell->SingleLineProjectKind > 0 && ell->UtilityCentreFolder[0];
}

int32_t SettingRead(const char* key, const char* ini) {
  return static_cast<int32_t>(GetPrivateProfileIntA("DataHandle", key, 1, ini));
}

bool Readable(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// A copy's message: 1 when the user answered it with anything but OK.
int CopyMessage(HWND owner, int messages, int32_t id, const char* path) {
  if (!messages || !owner) return 0;
  return VolmarkBoxQuestion(owner, ModuleResourceInstance(), id, path, kStopIcon, 1) != IDOK ? 1 : 0;
}

}  // namespace

DataSourceState DataSourceStateDefaults() {
  DataSourceState s;
  s.changed = 255;
  s.sourceKind = kDataSourceQualified;
  s.stampKind = 1;
  s.archiveCommand = 0;
  std::memset(s.others, 1, sizeof s.others);
  return s;
}

std::string DataSourceStatePath() {
  char path[MAX_PATH] = {};
  InsertDriveName("\\TarvoWin32\\Volmark\\Segbase.Sta", path, sizeof path);
  return path;
}

DataSourceGlobals& DataSources() {
  static DataSourceGlobals globals;
  return globals;
}

void DataHandleSettingsRead() {
  DataHandleSettings& s = DataSources().settings;
  s = DataHandleSettings{};
  const ApplDllVezMu* host = ModuleHost();
  const char* ini = host ? host->MainIniPath : "";
  s.project = SettingRead("Project", ini);
  s.work = SettingRead("Work", ini);
  s.center = SettingRead("Center", ini);
  s.isCenter = SettingRead("IsCenter", ini) & 0xFF;
  s.isWork = SettingRead("IsWork", ini) & 0xFF;
  if (s.isWork == 0) s.isCenter = 1;
  // An older project's databases are read, never changed.
  const Ell* ell = ModuleEll();
  if (!ell || ell->ProjectDataVersion != kCurrentProjectVersion) s.project = 0;
}

int32_t DataSourceEditFlagSet(int source, HWND dialog) {
  const DataHandleSettings& s = DataSources().settings;
  int32_t flag = 0;
  switch (source) {
    case kDataSourceWorkplace: flag = s.work; break;
    case kDataSourceCentral: flag = s.center; break;
    case kDataSourceProject: flag = s.project; break;
    case kDataSourceQualified: flag = 1; break;
    default: break;
  }
  flag = flag ? 1 : 0;
  DataSources().source = source;
  DataSources().editFlag = flag;
  if (dialog) CheckDlgButton(dialog, 10002, flag ? BST_CHECKED : BST_UNCHECKED);
  return flag;
}

void DataSourceWriteWordsSet(int force) {
  const int32_t flag = DataSources().editFlag;
  if (!force && flag) return;
  if (Ell* ell = ModuleEll()) {
    ell->ProjectWritable = flag;
    ell->FieldDataWritable = flag;
    ell->ReservedWord = flag;
  }
  if (ApplDllVezMu* host = ModuleHost()) host->EditAllowed = flag;
}

bool DataSourceProjectOpen() {
  const std::string name = PathsText(kPathsProjectName, 32);
  return !name.empty() && name != ".";
}

std::string CentralDataFolder() {
  if (CentralDatabaseMode()) {
    const Ell* ell = ModuleEll();
    return Closed(std::string(ell->UtilityCentreFolder, strnlen(ell->UtilityCentreFolder, sizeof ell->UtilityCentreFolder)));
  }
  return Closed(OnDrive(PathsText(kPathsCentralFolder)));
}

std::string QualifiedRootFolder() { return Closed(OnDrive(PathsText(kPathsQualifiedFolder))); }

std::string DataSourceFolder(int source, const char* manufacturer) {
  std::string folder;
  switch (source) {
    case kDataSourceWorkplace: folder = OnDrive(PathsText(kPathsDataFolder)); break;
    case kDataSourceCentral: folder = CentralDataFolder(); break;
    case kDataSourceProject: {
      const std::string projects = Closed(OnDrive(PathsText(kPathsProjectsFolder)));
      if (!projects.empty() && DataSourceProjectOpen()) folder = projects + PathsText(kPathsProjectName, 32) + ".All";
      break;
    }
    case kDataSourceQualified: {
      const std::string root = QualifiedRootFolder();
      if (!root.empty()) folder = root + (manufacturer && *manufacturer ? manufacturer : "Symbols");
      break;
    }
    default: break;
  }
  folder = Closed(folder);
  if (folder.size() > kFolderLimit) folder.clear();
  return folder;
}

void DataSourceStampFolderSet(int source, const char* manufacturer) {
  const std::string folder = DataSourceFolder(source, manufacturer);
  if (folder.empty()) return;
  std::snprintf(DataSources().stampFolder, sizeof DataSources().stampFolder, "%s", folder.c_str());
}

void DataSourceSymbolTableLoad(int source, int load) {
  DataSourceGlobals& g = DataSources();
  if (load && source != g.loadedSymbolSource) {
    if (source == kDataSourceProject) {
      LoadProjectGrafikSymbolTable();
    } else {
      std::string folder;
      if (source == kDataSourceWorkplace) folder = DataSourceFolder(kDataSourceWorkplace, nullptr);
      else folder = CentralDataFolder();  // the qualified source uses the central table
      const std::string path = folder + "GrfSymbol.Dat";
      SymbolFileEnsure(path.c_str());
      LoadTarvoSimbolTable(path.c_str());
    }
    g.loadedSymbolSource = source == kDataSourceQualified ? kDataSourceCentral : source;
    return;
  }
  if (!load && g.loadedSymbolSource != kDataSourceProject) {
    if (CentralDatabaseMode()) {
      g.loadedSymbolSource = kDataSourceCentral;
      return;
    }
    LoadProjectGrafikSymbolTable();
    g.loadedSymbolSource = kDataSourceProject;
  }
}

void SymbolFileEnsure(const char* path) {
  if (Readable(path)) return;
  char base[MAX_PATH] = {};
  InsertDriveName("\\TarvoWin32\\QvSymbl.dat", base, sizeof base);
  DataFileCopy(nullptr, base, path, 0);
}

int DataFileCopy(HWND owner, const char* from, const char* to, int messages) {
  std::vector<char> buffer;
  try {
    buffer.resize(kCopyBlock);
  } catch (const std::bad_alloc&) {
    VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNoMemoryMessage, from, kStopIcon, 1);
    return 0;
  }
  HANDLE source = CreateFileA(from, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (source == INVALID_HANDLE_VALUE) return CopyMessage(owner, messages, kNoSourceMessage, from);
  FileBeside destination(to);
  if (!destination.Open()) {
    CloseHandle(source);
    return CopyMessage(owner, messages, kNoDestinationMessage, to);
  }
  bool read = true;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(source, buffer.data(), kCopyBlock, &got, nullptr)) {
      read = false;
      break;
    }
    if (got > 0 && !destination.Write(buffer.data(), got)) break;
    if (got < kCopyBlock) break;
  }
  CloseHandle(source);
  // A copy that could not be read whole leaves the old file as it was.
  if (!read) {
    destination.Abandon();
    return CopyMessage(owner, messages, kNoSourceMessage, from);
  }
  if (!destination.Commit()) return CopyMessage(owner, messages, kShortWriteMessage, to);
  return 0;
}

void QualifiedFolderPrepare(const char* folder) {
  const std::string into = Closed(folder ? folder : "");
  if (into.empty() || Readable((into + "AdatLista_1.Emb").c_str())) return;
  std::string level = into.substr(0, into.size() - 1);
  CreateDirectoryA(level.c_str(), nullptr);
  const std::string central = CentralDataFolder();
  for (const char* name : {"AdatLista_1.Emb", "AdatLista_2.Emb", "Cegjel.Dat"}) {
    const std::string from = central + name, to = into + name;
    if (from.size() > kFolderLimit || to.size() > kFolderLimit) continue;
    DataFileCopy(nullptr, from.c_str(), to.c_str(), 0);
  }
  if ((into + "List").size() <= kFolderLimit) CreateDirectoryA((into + "List").c_str(), nullptr);
}

std::string ProjectDataFilePath() {
  const std::string name = PathsText(kPathsProjectName, 32);
  return Closed(OnDrive(PathsText(kPathsProjectsFolder))) + name + ".All\\" + name + ".Let";
}

void ProjectDataLoad() {
  if (!DataSourceProjectOpen()) return;
  const int opened = DataBaseUnitOpen(0, ProjectDataFilePath().c_str(), 1);
  if (opened < 0) return;
  Ell* ell = ModuleEll();
  // A read-only project's settings come with its temporary copy.
  if (ell) ell->ProjectWritable = opened == 0 ? 1 : 0;
  DataSources().projectFileOpen = 1;
  // The record is the shell's: it is read as the open project's (its own settings file,
  // its uniform drawing settings), but the field and plan kind stay the ones the shell
  // has current, for the module never opened a field and the shell's menus follow them.
  ProjectFromSystemPaths();
  ProjectStateFlags& state = ProjectState();
  const int keptOpen = state.projectOpen;
  state.projectOpen = 1;
  ProjectSettingsRecord& record = CurrentProjectSettings();
  const uint8_t field = record.currentField, planKind = record.viewOption;
  ProjectStateLoad();
  record.currentField = field;
  record.viewOption = planKind;
  FieldNamesRead(0);
  state.projectOpen = keptOpen;
  DataBaseUnitCloseQuiet(0);
  if (ell) ell->ProjectWritable = 0;
  DataSources().projectFileOpen = 0;
}

}  // namespace datasources
