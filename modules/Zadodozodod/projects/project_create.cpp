// Project creation.
#include "projects/project_create.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "dialog_place.h"
#include "frame/ell.h"
#include "paths.h"
#include "win32_file.h"
#include "frame/module_shell.h"
#include "panels/dialog_panels.h"
#include "base/manager_state.h"
#include "moduleframe/module_frame.h"
#include "base/zadodozodod_project_records.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/project_data.h"
#include "moduleentry/project_open.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "base/zadodozodod_template_files.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kNameSize = 33;
constexpr int kNameTyped = 64;
constexpr int kMessageBadName = 72;
constexpr int kMessageNoName = 73;
constexpr int kMessageFolderNotMade = 74;
constexpr int kMessageProjectExists = 81;
constexpr int kStringMakingProject = 21;
constexpr int kStringCopyingTemplates = 22;
constexpr int kStopIcon = 16;
constexpr int kQuestionIcon = 32;
constexpr int kOkCancel = 1;
constexpr int kYesNoCancel = 3;
constexpr int16_t kProjectLevels[5] = {1, 8, 255, 0, 0};
constexpr char kProjectIdentification[] = "ProjectData for TarvoCAD VOLMARK V100";
constexpr char kDunoStamp[] = "<DUNO SingleLine:V2.00>";
constexpr char kQxvStamp[] = "<QXV Monolineas: V1.00>";
// The folder's name while the project is being made: not a project folder to the list.
constexpr char kWorkingSuffix[] = ".Keszul";

constexpr const char* kTemplateNames[9] = {"Rezevovo", "Monoline", "Duvezido", "Szekreny", "Keszulek",
                                           "Sorkapoc", "Kabelek",  "Anyagok",  nullptr};
constexpr const char* kStampStems[16] = {"AramElso_", "Aram_",     "AramKesz_",  "AramKabel_", "Monoline_", "Monoline_",
                                         "Szerel_",   "Szerel_",   "Duvezido_",  "Duvezido_",  "Vuderav_",  "Vuderav_",
                                         "AdatLista_", "AdatLista_", "Lista_",    "Lista_"};
constexpr int kStampSizes[16] = {1, 2, 2, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2};

char g_name[kNameSize] = "";

// A refused name is never taken as valid, also when no box could be shown.
int Answer(int message, const char* argument) {
  return ManagerMessage(message, argument, kStopIcon, kOkCancel) == IDOK ? IDOK : IDCANCEL;
}

std::string ProjectsFolder() {
  ProjectFromSystemPaths();
  return FieldProject().projectFolder;
}

// The user block of the electrical record as the project's responsible designer.
void HeaderOfNewProject(ProjectHeaderRecord& header) {
  std::memset(&header, 0, sizeof header);
  RecordTextSet(header.designation, Manager().unnamedText);
  std::memcpy(header.title, Manager().unnamedText, strnlen(Manager().unnamedText, 36));
  // The role names' slots follow each other from offset 126.
  OwnerBlockFromUser(header.text84, reinterpret_cast<uint8_t*>(header.text126));
}

int UtilityMode() {
  const Ell* ell = ModuleEll();
  return ell ? ell->SingleLineProjectKind : 0;
}

void Status(HWND dialog, int id, const std::string& text) {
  if (dialog) SetDlgItemTextA(dialog, id, text.c_str());
}

// The project data file with its identification and header; 0 made.
int ProjectDataFileMake(const std::string& path) {
  if (DataBaseUnitNewOpen(kProjectUnit, path.c_str(), kProjectLevels) != 0) return 1;
  if (DataBaseNameWrite(kProjectUnit, 0, 1, kProjectIdentification) != 0 ||
      DataBaseSetSegmens(kProjectUnit, 1, 1, 8) != 0) {
    DataBaseUnitClose(kProjectUnit);
    return 1;
  }
  std::memset(&CurrentFieldHeader(), 0, sizeof(FieldHeaderRecord));
  HeaderOfNewProject(ProjectHeader());
  ProjectStateFlags& state = ProjectState();
  state.projectOpen = 1;
  state.projectWritable = 1;
  const int written = ProjectHeaderWrite(kProjectUnit);
  state.projectOpen = 0;
  state.projectWritable = 0;
  const int mode = UtilityMode();
  if (written == 0 && (mode == 1 || mode == 2)) {
    int16_t values[12] = {};
    std::memcpy(values, mode == 1 ? kDunoStamp : kQxvStamp, sizeof values);
    if (DataBaseJellemzoWrite(kProjectUnit, 0, 1, values, 12) == 0) {
      DataBaseUnitClose(kProjectUnit);
      return -1;
    }
  }
  if (DataBaseUnitClose(kProjectUnit) != 0) return 1;
  return written == 0 ? 0 : 1;
}

// The catalogue a name of the template table stands for ("Keszulek.Msf" -> "Keszulek"),
// or "" for a stamp or settings file.
std::string CatalogueOf(const char* file) {
  const char* dot = std::strrchr(file, '.');
  if (!dot) return "";
  const std::string base(file, static_cast<size_t>(dot - file));
  for (const char* const* name = kTemplateNames; *name; ++name)
    if (base == *name) return base;
  return "";
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Where a new project's copy of a template comes from: a catalogue that the central
// database holds is the company's own and is taken from there, with its state and
// settings; everything else, and every catalogue the central folder lacks, comes from
// the template folder.
std::string TemplateSource(const char* file, const std::string& templates, const std::string& central) {
  const std::string catalogue = CatalogueOf(file);
  if (catalogue.empty() || central.empty() || central == templates) return templates;
  return FileExists(central + catalogue + ".Msf") ? central : templates;
}

int TemplatesCopy(HWND dialog, const std::string& folder, const std::string& projectFile) {
  const datasources::DataHandleSettings settings = DataHandleSettingsRead();
  const std::string templates = TemplateFolder(!settings.isWork);
  const std::string central = settings.isCenter ? TemplateFolder(true) : std::string();
  char text[128];
  ManagerString(kStringCopyingTemplates, text, sizeof text, "Sablonok másolása..."_cp);
  Status(dialog, 2003, text);
  TemplateFile files[64];
  const int count = TemplateFileList(files, 64);
  for (int i = 0; i < count; ++i) {
    const std::string from = TemplateSource(files[i].name, templates, central) + files[i].name;
    const std::string to = folder + files[i].name;
    if (std::strcmp(files[i].name, "GrfSymbol.Dat") == 0) SymbolTableTemplateEnsure(from.c_str());
    Status(dialog, 2001, projectFile.substr(0, projectFile.rfind('\\') + 1) + files[i].name);
    if (FileCopyWithQuestion(dialog, from.c_str(), to.c_str(), files[i].asks ? 1 : 0) != 0) return 0;
  }
  return 1;
}

// The working folder holds files only.
void FolderRemove(const std::string& folder) {
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found) != 0)
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((folder + found.cFileName).c_str());
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  RemoveDirectoryA(folder.substr(0, folder.size() - 1).c_str());
}

}  // namespace

int TemplateFileList(TemplateFile* files, int capacity) {
  int count = 0;
  auto add = [&](const std::string& name, bool asks) {
    if (count >= capacity) return;
    std::snprintf(files[count].name, sizeof files[count].name, "%s", name.c_str());
    files[count++].asks = asks;
  };
  add("Keretek.Sta", false);
  for (const char* const* name = kTemplateNames; *name; ++name) {
    add(std::string(*name) + ".Sta", false);
    add(std::string(*name) + ".Ini", false);
    add(std::string(*name) + ".Msf", true);
  }
  for (int i = 0; i < 16; ++i) {
    char stem[24];
    std::snprintf(stem, sizeof stem, "%s%-1i%s", kStampStems[i], kStampSizes[i], ".Emb");
    add(stem, i < 14);
  }
  add("Cegjel.dat", true);
  add("GrfSymbol.Dat", false);
  add("Segbase.Ini", false);
  return count;
}

bool ProjectNameCharValid(unsigned char c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-') return true;
  // The accented letters of Hungarian in code page 1250, small and capital.
  static const unsigned char kAccented[] = {0xE1, 0xE9, 0xED, 0xF3, 0xF6, 0xF5, 0xFA, 0xFC, 0xFB,
                                            0xC1, 0xC9, 0xCD, 0xD3, 0xD6, 0xD5, 0xDA, 0xDC, 0xDB};
  for (unsigned char a : kAccented)
    if (c == a) return true;
  return false;
}

int ProjectNameCheck(const char* name, HWND) {
  if (!name || !name[0]) return Answer(kMessageNoName, "");
  const size_t length = std::strlen(name);
  bool valid = length <= kProjectNameMax;
  for (size_t i = 0; i < length && valid; ++i) valid = ProjectNameCharValid(static_cast<unsigned char>(name[i]));
  return valid ? 0 : Answer(kMessageBadName, name);
}

extern "C" TARVO_EXPORT INT_PTR CALLBACK UjRizezerNameDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgItemTextA(dialog, 2002, g_name);
      SendDlgItemMessageA(dialog, 2002, EM_LIMITTEXT, kProjectNameMax, 0);
      DialogBoxKozepre(GetParent(dialog), dialog);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        // Read beyond the limit, so that a longer name pasted in is refused, not cut.
        char typed[kNameTyped + 1] = {};
        GetDlgItemTextA(dialog, 2002, typed, sizeof typed);
        std::snprintf(g_name, sizeof g_name, "%s", typed);
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      break;
    case WM_HELP: ModuleHelpTopicShow(dialog, 100); return TRUE;
    default: break;
  }
  return FALSE;
}

extern "C" TARVO_EXPORT INT_PTR CALLBACK MadeRizezerDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgItemTextA(dialog, 2002, g_name);
      DialogBoxKozepre(GetParent(dialog), dialog);
      PostMessageA(dialog, WM_COMMAND, 2011, 0);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == 2011) {
        EndDialog(dialog, CreateProjectFiles(dialog, g_name));
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      break;
    default: break;
  }
  return FALSE;
}

int CreateProjectFiles(HWND dialog, const char* name) {
  const std::string projects = ProjectsFolder();
  const std::string folder = projects + name + ".All\\";
  const std::string working = projects + name + kWorkingSuffix + "\\";
  const std::string projectFile = folder + name + ".Let";
  char text[128];
  ManagerString(kStringMakingProject, text, sizeof text, "A projekt létrehozása..."_cp);
  Status(dialog, 2003, text);
  Status(dialog, 2001, folder);
  FolderRemove(working);
  if (!CreateDirectoryA(working.c_str(), nullptr)) {
    ManagerMessage(kMessageFolderNotMade, folder.c_str(), kStopIcon, 0);
    return 0;
  }
  Status(dialog, 2001, projectFile);
  const int made = ProjectDataFileMake(working + name + ".Let");
  const bool copied = made == -1 || (made == 0 && TemplatesCopy(dialog, working, projectFile) == 1);
  // Only a whole project takes its name; what a failed one made goes again.
  if (!copied || !MoveFileExA(working.substr(0, working.size() - 1).c_str(), folder.substr(0, folder.size() - 1).c_str(), 0)) {
    FolderRemove(working);
    if (copied) ManagerMessage(kMessageFolderNotMade, folder.c_str(), kStopIcon, 0);
    return 0;
  }
  return 1;
}

void NewProjectCommand(HWND dialog) {
  std::snprintf(g_name, sizeof g_name, "%s", ProjectIsOpen() ? CurrentProjectName() : "");
  for (;;) {
    if (DialogBoxParamA(ModuleResourceInstance(), "ZadodozododNameBox", dialog, UjRizezerNameDlg, 0) != 1) return;
    const int check = ProjectNameCheck(g_name, dialog);
    if (check == 0) break;
    if (check != IDOK) return;
  }
  if (Ell* ell = ModuleEll(); ell && (ell->SingleLineProjectKind == 1 || ell->SingleLineProjectKind == 2)) {
    char format[200];
    ManagerString(ell->SingleLineProjectKind == 1 ? 91 : 92, format, sizeof format, "%s %s");
    char question[300];
    std::snprintf(question, sizeof question, format, CurrentProjectName(), g_name);
    const int answer = ManagerMessage(0, question, kQuestionIcon, kYesNoCancel);
    if (answer == IDCANCEL) return;
    if (answer == IDNO) ell->SingleLineProjectKind = 0;
  }
  ProjectClose(dialog, 1);
  const std::string path = ProjectsFolder() + g_name + ".All\\" + g_name + ".Let";
  DataBaseSetNoError(10);
  const int existing = DataBaseUnitOpen(kScratchUnit, path.c_str(), 0);
  if (existing == 0 || existing == 200) {
    ManagerMessage(kMessageProjectExists, path.c_str(), kStopIcon, 0);
    DataBaseUnitClose(kScratchUnit);
  } else if (DialogBoxParamA(ModuleResourceInstance(), "MadeZadodozododBox", dialog, MadeRizezerDlg, 0) == 1) {
    CurrentProjectNameSet(g_name);
    PathsChanged();
    ClearProjectTreePagesState(-1);
  }
  ProjectListRefill(dialog);
}
