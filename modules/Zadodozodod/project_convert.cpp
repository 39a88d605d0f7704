// Project conversion.
#include "project_convert.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "data_conversion_v900.h"
#include "ell.h"
#include "fields.h"
#include "frame/module_shell.h"
#include "main_dialog.h"
#include "project_select.h"
#include "manager_state.h"
#include "plans/project_list.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "terminal_accessories.h"
#include "waiting_features.h"
#include "win32_file.h"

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

struct FolderRename {
  int field;
  std::string ident;
  std::string from;
  std::string to;
};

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
  for (;;) {
    RemoveDirectoryA(rename.to.c_str());
    if (MoveFileExA(rename.from.c_str(), rename.to.c_str(), 0)) return 0;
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
  const Ell* ell = ModuleEll();
  if (ell && ell->SingleLineProjectKind != 0) return 0;
  const FieldTitleTable& titles = ProjectFieldTitles();
  if (titles.flag[kCommonPart - 1] != 2) return 0;
  for (int field = 1; field < kCommonPart; ++field)
    if (titles.flag[field - 1] == 2) return 0;
  // Only a project whose own catalogues carry the BELIX stamp is converted.
  return ProjectBelixStamped() ? UtilityConversionRefused() : 0;
}

void ProjectConvertCommand(HWND dialog) {
  ManagerState& manager = Manager();
  if (!ProjectIsOpen() || !manager.openedForWriting) return;
  const int code = FieldProject().versionCode;
  const int versionClass = ProjectVersionClass(code);
  const char* name = FieldProject().projectName;
  int converted = code;
  if (versionClass == 1 || versionClass == 4) {
    const int question = ConversionQuestion(code);
    if (question < 0) {
      ManagerMessage(kMessageNotConvertible, name, kStopIcon, 0);
      return;
    }
    if (question > 0 && ManagerMessage(question, name, kQuestionIcon, kYesNo) != IDYES) return;
    if (code >= 9) ConvertTerminalAccessories();
    FieldClose(dialog, 0);
    if (code < 9) {
      // The field folders of the oldest versions take today's names first.
      const int renamed = OldFieldFoldersRename(dialog, code);
      if (renamed == kNothingRenamed) {
        CloseAndRefill(dialog);
        return;
      }
      if (renamed == kRenameCancelled) {
        DataBaseNameWrite(kProjectUnit, 0, 1, kUnrecognisedIdentification);
        CloseAndRefill(dialog);
        return;
      }
    } else if (SingleLineUtilityConvert(dialog) == 1) {
      return;
    }
  } else if (versionClass == 5) {
    converted = LVersionMapped(code);
    if (ManagerMessage(kQuestionLVersion, name, kQuestionIcon, kYesNo) != IDYES) return;
    if (!LVersionFieldOneTakeOver(dialog, converted)) return;
    FieldClose(dialog, 0);
  } else {
    return;
  }
  const char* identification = kCurrentIdentification;
  if (converted < kFirstV900Code) {
    // Data older than V9.00: the project is V100 only once every field was converted.
    if (converted < 25) {
      if (ProjectCompactAndGrow() != 0) {
        CloseAndRefill(dialog);
        return;
      }
      CommonPartHeaderMove();
      VersionCodeSet(converted);
    }
    if (ShowDataConversionV900Dlg(dialog, converted) != 1) identification = kUnrecognisedIdentification;
  }
  DataBaseNameWrite(kProjectUnit, 0, 1, identification);
  CloseAndRefill(dialog);
}
