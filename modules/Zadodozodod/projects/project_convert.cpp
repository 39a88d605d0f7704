// Project conversion.
#include "projects/project_convert.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "projects/data_conversion_v900.h"
#include "frame/ell.h"
#include "projects/fields.h"
#include "frame/module_shell.h"
#include "frame/path_component.h"
#include "panels/dialog_panels.h"
#include "projects/project_select.h"
#include "base/manager_state.h"
#include "plans/project_list.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "base/terminal_accessories.h"
#include "utilitymode/utility_mode.h"
#include "win32_file.h"
#include "win32_ini.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kCurrentIdentification[] = "ProjectData for TarvoCAD VOLMARK V100";
constexpr char kCurrentFieldData[] = "FieldData for TarvoCAD VOLMARK V100";
// Marks a project whose conversion did not end for the old-data routines.
constexpr char kUnrecognisedIdentification[] = "ProjectDataBase for TarvoCAD VOLMARK V?.0";
constexpr int kFirstV900Code = 29;
constexpr int kMessageNotConvertible = 51;
constexpr int kQuestionLVersion = 105;
constexpr int kQuestionIcon = 32;
constexpr int kStopIcon = 16;
constexpr int kYesNo = 4;
constexpr int kRetry = 6;
constexpr int kSkip = 7;

constexpr int kMessageRenamesUndone = 921;
constexpr int kMessageFolderNotDeleted = 86;
constexpr int kMessageFileNotDeleted = 87;
// Offsets of the system paths record under `Ell`: the central folder, 64 bytes.
constexpr int kPathsCentralFolder = 18;
constexpr int kPathsFolderSize = 64;
constexpr char kBelixProjectCharacteristic[] = "<DUNO SingleLine:V2.00>";
constexpr int kMessageConversionInterrupted = 922;

struct FolderRename {
  int field;
  std::string ident;
  std::string from;
  std::string to;
};

// --- the journal of a conversion ----------------------------------------------------
// Written before the conversion changes anything and removed once the project has its
// new identification: a conversion that did not end leaves it for the next open. It
// keeps each field folder rename before it is made ("Lepes" 1), then that the folders
// have their new names and the data are being converted (2).

constexpr char kJournalSection[] = "Konvertalas";
constexpr int kStageRenaming = 1;
constexpr int kStageData = 2;

std::string ProjectAllFolder() {
  return std::string(FieldProject().projectFolder) + FieldProject().projectName + ".All\\";
}

std::string JournalPath() { return ProjectAllFolder() + "Konvertalas.Jrn"; }

// The central catalogues of the DUNO utility (key "DUNO-Center" of the main ini file, or
// the paths record's central folder) both carry the current BELIX stamp.
bool CentralCataloguesBelix() {
  const ApplDllVezMu* host = ModuleHost();
  char centre[kFieldPathSize] = "";
  if (host) GetPrivateProfileStringA("system", "DUNO-Center", "*", centre, sizeof centre, host->MainIniPath);
  std::string folder = centre;
  if (folder.empty() || folder == "*") {
    const Ell* ell = ModuleEll();
    if (ell && ell->SystemPaths) {
      const char* paths = reinterpret_cast<const char*>(ell->SystemPaths) + kPathsCentralFolder;
      folder.assign(paths, strnlen(paths, kPathsFolderSize));
    }
  }
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  char* catalogues = utilitymode::CatalogueDataFolder();
  std::snprintf(catalogues, kFieldPathSize, "%s", folder.c_str());
  utilitymode::UtilityModeState& mode = utilitymode::UtilityMode();
  mode.DeviceCatalogueBelixStamp = 0;
  mode.SymbolCatalogueBelixStamp = 0;
  utilitymode::UtilityDataModeIni(1);
  return mode.DeviceCatalogueBelixStamp && mode.SymbolCatalogueBelixStamp;
}

// The project's own catalogues and the fields' folders make way for the utility's
// central data: everything in p.All but the project data and state files and the common
// part's folder goes; what cannot be deleted is told and left.
void FolderEmptyAndRemove(const std::string& folder) {
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((folder + "\\*.*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = folder + "\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        FolderEmptyAndRemove(path);
      } else if (!DeleteFileA(path.c_str())) {
        ManagerMessage(kMessageFileNotDeleted, path.c_str(), kStopIcon, 0);
      }
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  if (!RemoveDirectoryA(folder.c_str())) ManagerMessage(kMessageFolderNotDeleted, folder.c_str(), kStopIcon, 0);
}

void ProjectAllFolderClear() {
  const std::string all = ProjectAllFolder();
  const std::string name = FieldProject().projectName;
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((all + "*.*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  std::vector<std::string> files, folders;
  do {
    const std::string entry = found.cFileName;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (entry[0] != '.' && !cp1250::EqualNoCase(entry, "Project")) folders.push_back(entry);
    } else if (!cp1250::EqualNoCase(entry, name + ".Let") && !cp1250::EqualNoCase(entry, name + ".Sta")) {
      files.push_back(entry);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
  for (const std::string& file : files)
    if (!DeleteFileA((all + file).c_str())) ManagerMessage(kMessageFileNotDeleted, (all + file).c_str(), kStopIcon, 0);
  for (const std::string& folder : folders) FolderEmptyAndRemove(all + folder);
}

std::string NameInFolder(const std::string& path) {
  const size_t cut = path.find_last_of('\\');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

void JournalWrite(const char* key, const std::string& value) {
  WritePrivateProfileStringA(kJournalSection, key, value.c_str(), JournalPath().c_str());
}

int JournalInt(const char* key) {
  return static_cast<int>(GetPrivateProfileIntA(kJournalSection, key, 0, JournalPath().c_str()));
}

std::string JournalText(const std::string& key) {
  char text[MAX_PATH] = "";
  GetPrivateProfileStringA(kJournalSection, key.c_str(), "", text, sizeof text, JournalPath().c_str());
  return text;
}

void JournalBegin() {
  DeleteFileA(JournalPath().c_str());
  JournalWrite("Lepes", std::to_string(kStageRenaming));
  JournalWrite("Mappak", "0");
  ManagerStepMade("journal");
}

// A rename is in the journal before it is made: what the journal names and the disk
// shows renamed is put back.
void JournalRename(const FolderRename& rename) {
  const int n = JournalInt("Mappak") + 1;
  JournalWrite(("Honnan" + std::to_string(n)).c_str(), NameInFolder(rename.from));
  JournalWrite(("Hova" + std::to_string(n)).c_str(), NameInFolder(rename.to));
  JournalWrite("Mappak", std::to_string(n));
}

void JournalStageData() {
  JournalWrite("Lepes", std::to_string(kStageData));
  ManagerStepMade("folders renamed");
}

void JournalEnd() { DeleteFileA(JournalPath().c_str()); }

// The folders the journal names back under their old names, the latest rename first.
void JournalRenamesUndo() {
  const std::string all = ProjectAllFolder();
  for (int n = JournalInt("Mappak"); n >= 1; --n) {
    const std::string from = JournalText("Honnan" + std::to_string(n));
    const std::string to = JournalText("Hova" + std::to_string(n));
    if (from.empty() || to.empty() || !PathComponentIsSafe(from) || !PathComponentIsSafe(to)) continue;
    if (GetFileAttributesA((all + from).c_str()) != INVALID_FILE_ATTRIBUTES) continue;
    MoveFileExA((all + to).c_str(), (all + from).c_str(), 0);
  }
}

bool FolderHoldsFiles(const std::string& folder) {
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  bool any = false;
  for (bool more = search != INVALID_HANDLE_VALUE; more && !any; more = FindNextFileA(search, &found) != 0)
    any = !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  return any;
}

// 0 renamed (or nothing to rename), 7 skipped, 2 cancelled.
int FolderRenameAsking(HWND dialog, FolderRename& rename) {
  if (GetFileAttributesA(rename.from.c_str()) == INVALID_FILE_ATTRIBUTES) return 0;
  if (FolderHoldsFiles(rename.to)) return 0;
  JournalRename(rename);
  for (;;) {
    RemoveDirectoryA(rename.to.c_str());
    if (MoveFileExA(rename.from.c_str(), rename.to.c_str(), 0)) {
      ManagerStepMade("folder renamed");
      return 0;
    }
    const INT_PTR answer = DialogBoxParamA(ModuleResourceInstance(), "MezoKonvertBox", dialog, MezoKonvertDlgProc,
                                           reinterpret_cast<LPARAM>(&rename));
    if (answer == kRetry) continue;
    return answer == kSkip ? kSkip : IDCANCEL;
  }
}

void CloseAndRefill(HWND dialog) {
  ProjectClose(dialog, 0);
  ProjectListRefill(dialog);
}

void VersionCodeSet(int code) {
  FieldProject().versionCode = code;
  if (Ell* ell = ModuleEll()) ell->ProjectDataVersion = code;
}

// The L versions held their one field in the folder of field 1, named the old way.
bool LVersionFieldOneTakeOver(HWND dialog, int mapped) {
  FieldClose(dialog, 0);
  CurrentFieldSet(1);
  const std::string all = std::string(FieldProject().projectFolder) + FieldProject().projectName + ".All\\";
  FolderRename rename{1, FieldDesignation(1), all + "MEZO_1", all + "MEZO__1"};
  if (FolderRenameAsking(dialog, rename) == IDCANCEL) {
    CloseAndRefill(dialog);
    return false;
  }
  VersionCodeSet(mapped);
  CurrentFieldHeader().state = 2;
  ProjectState().projectWritable = 1;
  VersionCodeSet(kCurrentVersionCode);
  const bool opened = ReadFieldDataHeader(dialog, 1) == 0;
  if (!opened) {
    VersionCodeSet(mapped);
    CloseAndRefill(dialog);
    return false;
  }
  FieldUnit().fieldWritable = 1;
  FieldDataIdentificationUpgrade(kFieldUnit);
  VersionCodeSet(mapped);
  if (mapped >= 13 && mapped <= 33) ConvertTerminalAccessories();
  return true;
}

constexpr int kFoldersRenamed = 0;
constexpr int kNothingRenamed = 1;
constexpr int kRenameCancelled = 2;

// The folders of fields 1-99 with data, from the names of the old version to today's;
// a failed rename asks (retry, skip, cancel). kFoldersRenamed when one was renamed or
// skipped, kNothingRenamed when none, kRenameCancelled when cancelled after a rename.
int OldFieldFoldersRename(HWND dialog, int code) {
  bool renamed = false;
  bool skipped = false;
  const int current = CurrentField();
  int result = kFoldersRenamed;
  for (int field = 1; field <= 99; ++field) {
    if (ProjectFieldTitles().flag[field - 1] != 2) continue;
    CurrentFieldSet(field);
    char from[MAX_PATH] = "";
    char to[MAX_PATH] = "";
    FieldDirectoryGet(from);
    VersionCodeSet(kCurrentVersionCode);
    FieldDirectoryGet(to);
    VersionCodeSet(code);
    // A folder that has today's name already was renamed by a conversion that did not end.
    if (GetFileAttributesA(from) == INVALID_FILE_ATTRIBUTES && FolderHoldsFiles(to)) {
      renamed = true;
      continue;
    }
    if (GetFileAttributesA(from) == INVALID_FILE_ATTRIBUTES || FolderHoldsFiles(to)) continue;
    FolderRename rename{field, FieldDesignation(field), from, to};
    const int answer = FolderRenameAsking(dialog, rename);
    if (answer == IDCANCEL) {
      result = renamed ? kRenameCancelled : kNothingRenamed;
      break;
    }
    (answer == kSkip ? skipped : renamed) = true;
  }
  CurrentFieldSet(current);
  if (result == kFoldersRenamed && !renamed && !skipped) result = kNothingRenamed;
  return result;
}

}  // namespace

int ConversionQuestion(int code) {
  switch (code) {
    case 1: return 0;
    case 6: return 66;
    case 7: return 67;
    case 8: return 68;
    case 9: return 98;
    case 13: return 99;
    case 17: return 100;
    case 21: return 101;
    case 25: return 102;
    case 29: return 104;
    case 33: return 106;
    default: return -1;
  }
}

int LVersionMapped(int code) {
  switch (code) {
    case 2: case 3: case 4: return 9;
    case 11: return 13;
    case 15: return 17;
    case 19: return 21;
    case 23: return 25;
    case 27: return 29;
    case 31: return 33;
    case 35: return 37;
    default: return code;
  }
}

INT_PTR CALLBACK MezoKonvertDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto* rename = reinterpret_cast<const FolderRename*>(lParam);
      if (rename) {
        char number[16];
        std::snprintf(number, sizeof number, "(%i.)", rename->field);
        SetDlgItemTextA(dialog, 2032, rename->ident.c_str());
        SetDlgItemTextA(dialog, 2021, number);
        SetDlgItemTextA(dialog, 2022, rename->from.c_str());
        SetDlgItemTextA(dialog, 2023, rename->to.c_str());
      }
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, kRetry); return TRUE;
        case kSkip: EndDialog(dialog, kSkip); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        default: break;
      }
      break;
    default: break;
  }
  return FALSE;
}

int FieldDataIdentificationUpgrade(int unit) {
  if (FieldProject().versionCode != kCurrentVersionCode || !FieldUnit().fieldWritable || !FieldIsOpen()) return 0;
  char old[65] = {};
  if (DataBaseNameRead(unit, 0, 1, old, 64) != 0) return 1;
  if (std::strcmp(old, kCurrentFieldData) == 0) return 0;
  if (DataBaseNameWrite(unit, 0, 1, kCurrentFieldData) != 0) return 1;
  static const char* const kSameLayout[] = {
      "FieldDataBase for TarvoCAD VOLMARK V7.0", "FieldData for TarvoCAD VOLMARK V8.0",
      "FieldData for TarvoCAD VOLMARK V9.1",     "FieldData for TarvoCAD VOLMARK V9.0",
      "FieldData for TarvoCAD VOLMARK V8.5",     "FieldData for TarvoCAD VOLMARK V8.4",
      "FieldData for TarvoCAD VOLMARK V8.3"};
  for (const char* same : kSameLayout)
    if (std::strcmp(old, same) == 0) return 0;
  for (int element = 7; element <= 9; ++element)
    if (DataBaseSetSegmens(unit, 0, element, 4) != 0) return 1;
  return 0;
}

int SingleLineUtilityConvert(HWND) {
  Ell* ell = ModuleEll();
  if (ell && ell->SingleLineProjectKind != 0) return 0;
  const FieldTitleTable& titles = ProjectFieldTitles();
  if (titles.flag[kCommonPart - 1] != 2) return 0;
  for (int field = 1; field < kCommonPart; ++field)
    if (titles.flag[field - 1] == 2) return 0;
  // Only a project whose own catalogues carry the earlier BELIX stamp is converted; the
  // check reads them on the common part's pages.
  uint8_t& current = CurrentProjectSettings().currentField;
  const uint8_t keptField = current;
  current = kCommonPart;
  const bool earlierBelix = utilitymode::AllFolderV1StampCheck() == 0;
  current = keptField;
  if (!earlierBelix) return 0;
  if (!CentralCataloguesBelix()) {
    const std::string text = "A '" + std::string(FieldProject().projectName) +
                             "' létesítményt NEM lehet\n az új DUNO/TIVAR BELIX egyvonalas terv kezelés szerint "
                             "konvertálni!\nA központi adatbázis NEM DUNO/TIVAR BELIX kompatibilis!"_cp.c_str();
    ManagerMessage(0, text.c_str(), kQuestionIcon, 0);
    return 1;
  }
  int16_t characteristic[12] = {};
  std::memcpy(characteristic, kBelixProjectCharacteristic, sizeof kBelixProjectCharacteristic);
  if (DataBaseJellemzoWrite(kProjectUnit, 0, 1, characteristic, 12) != 0) return 1;
  if (ell) ell->SingleLineProjectKind = utilitymode::kUtilityModeBelix;
  utilitymode::UtilityMode().mode = utilitymode::kUtilityModeBelix;
  ManagerStepMade("utility characteristic");
  ProjectAllFolderClear();
  return 0;
}

int ConversionQuestionText(int question) {
  switch (question) {
    case 100: return 966;
    case 101: return 967;
    case 102: return 968;
    case 106: return 969;
    default: return question;
  }
}

void ProjectConvertCommand(HWND dialog) {
  if (!ProjectIsOpen() || !Manager().openedForWriting) return;
  const int code = FieldProject().versionCode;
  const int versionClass = ProjectVersionClass(code);
  const char* name = FieldProject().projectName;
  int question = 0;
  if (versionClass == 1 || versionClass == 4) {
    question = ConversionQuestion(code);
    if (question < 0) {
      ManagerMessage(kMessageNotConvertible, name, kStopIcon, 0);
      return;
    }
  } else if (versionClass == 5) {
    question = kQuestionLVersion;
  } else {
    return;
  }
  if (question > 0 && ManagerMessage(ConversionQuestionText(question), name, kQuestionIcon, kYesNo) != IDYES) return;
  ProjectConvertRun(dialog);
}

void ProjectConvertRun(HWND dialog) {
  if (!ProjectIsOpen() || !Manager().openedForWriting) return;
  const int code = FieldProject().versionCode;
  const int versionClass = ProjectVersionClass(code);
  int converted = code;
  if (versionClass == 1 || versionClass == 4) {
    if (ConversionQuestion(code) < 0) return;
    JournalBegin();
    // Without folders to rename, the conversion goes straight to the data.
    if (code >= 9) {
      JournalStageData();
      ConvertTerminalAccessories();
    }
    FieldClose(dialog, 0);
    if (code < 9) {
      // The field folders of the oldest versions take today's names first.
      const int renamed = OldFieldFoldersRename(dialog, code);
      if (renamed == kNothingRenamed) {
        JournalEnd();
        CloseAndRefill(dialog);
        return;
      }
      // From here on the project is marked as one whose conversion did not end, until
      // it has its new identification: its folders have today's names.
      DataBaseNameWrite(kProjectUnit, 0, 1, kUnrecognisedIdentification);
      if (renamed == kRenameCancelled) {
        JournalEnd();
        CloseAndRefill(dialog);
        return;
      }
      JournalStageData();
    } else if (SingleLineUtilityConvert(dialog) == 1) {
      JournalEnd();
      return;
    }
  } else if (versionClass == 5) {
    converted = LVersionMapped(code);
    JournalBegin();
    if (!LVersionFieldOneTakeOver(dialog, converted)) {
      JournalEnd();
      return;
    }
    JournalStageData();
    FieldClose(dialog, 0);
  } else {
    return;
  }
  const char* identification = kCurrentIdentification;
  if (converted < kFirstV900Code) {
    // Data older than V9.00: the project is V100 only once every field was converted.
    if (converted < 25) {
      if (ProjectCompactAndGrow() != 0) {
        JournalEnd();
        CloseAndRefill(dialog);
        return;
      }
      ManagerStepMade("project data grown");
      CommonPartHeaderMove();
      ManagerStepMade("common part moved");
      VersionCodeSet(converted);
    }
    if (ShowDataConversionV900Dlg(dialog, converted) != 1) identification = kUnrecognisedIdentification;
  }
  DataBaseNameWrite(kProjectUnit, 0, 1, identification);
  ManagerStepMade("identification");
  JournalEnd();
  CloseAndRefill(dialog);
}

void ConversionJournalRecover(HWND, int code) {
  if (GetFileAttributesA(JournalPath().c_str()) == INVALID_FILE_ATTRIBUTES) return;
  // The new identification is written: only the journal's removal was missed.
  if (code == kCurrentVersionCode) {
    JournalEnd();
    return;
  }
  const bool renaming = JournalInt("Lepes") == kStageRenaming;
  if (renaming) JournalRenamesUndo();
  JournalEnd();
  ManagerMessage(renaming ? kMessageRenamesUndone : kMessageConversionInterrupted, FieldProject().projectName, 64, 0);
}
