// Fields and field data files.
#include "projects/fields.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "projects/delete_data.h"
#include "base/field_places_check.h"
#include "dialog_place.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "panels/dialog_panels.h"
#include "base/manager_state.h"
#include "plandata/field_groups.h"
#include "moduleframe/module_frame.h"
#include "base/zadodozodod_project_records.h"
#include "segbase.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kFieldLevel = 2;
constexpr int kNotDefined = 0;
constexpr int kDefined = 1;
constexpr int kWithData = 2;
constexpr int kIdentificationSize = 64;
constexpr int kOpenedReadOnly = 200;   // Segbase: opened, but for reading only
constexpr char kCurrentFieldData[] = "FieldData for TarvoCAD VOLMARK V100";
// The segments of a new field data file's level 0 elements 2-9.
constexpr int kLevelZeroSegments[8] = {2, 2, 2, 10, 4, 4, 4, 4};
constexpr int kMessageFolderNotMade = 80;
constexpr int kMessageFieldNotOpened = 82;
constexpr int kMessageFieldNotRecognised = 83;
constexpr int kMessageFieldHasData = 85;
constexpr int kMessageStampSourceInUse = 4507;
constexpr int kStopIcon = 16;
constexpr size_t kRoleNamesAt = 144;   // of the field header

int Index(int field) { return field - 1; }

void FieldStateSet(int field, int state) {
  CurrentFieldHeader().state = static_cast<uint8_t>(state);
  if (field >= 1 && field <= kCommonPart) ProjectFieldTitles().flag[Index(field)] = static_cast<uint8_t>(state);
  Manager().titlesChanged = 1;
}

std::string Identifier(int field) {
  const char* text = ProjectFieldNames().designation[Index(field)];
  return std::string(text, strnlen(text, 17));
}

void TitleOwnerSet(int field, const char* owner) {
  char* slot = ProjectFieldTitles().text3[Index(field)];
  std::memset(slot, 0, 31);
  if (owner) std::memcpy(slot, owner, strnlen(owner, 30));
}

bool FieldElementDelete(int field) {
  const int element = field == kCommonPart ? CommonPartHeaderElement(FieldProject().versionCode) : field;
  return DataBaseDeleteElem(kProjectUnit, kFieldLevel, element) == 0;
}

}  // namespace

const char* const kAcceptedFieldDataTexts[21] = {
    kCurrentFieldData,
    "FieldData for TarvoCAD VOLMARK V8.0",      "FieldData for TarvoCAD VOLMARK V8.0L",
    "FieldData for TarvoCAD VOLMARK V8.3",      "FieldData for TarvoCAD VOLMARK V8.3L",
    "FieldData for TarvoCAD VOLMARK V8.4",      "FieldData for TarvoCAD VOLMARK V8.4L",
    "FieldData for TarvoCAD VOLMARK V8.5",      "FieldData for TarvoCAD VOLMARK V8.5L",
    "FieldData for TarvoCAD VOLMARK V9.0",      "FieldData for TarvoCAD VOLMARK V9.0L",
    "FieldData for TarvoCAD VOLMARK V9.1",      "FieldData for TarvoCAD VOLMARK V9.1L",
    "FieldData for TarvoCAD VOLMARK V100L",
    "FieldDataBase for TarvoCAD VOLMARK V6.0",  "FieldDataBase for TarvoCAD VOLMARK V6.3",
    "FieldDataBase for TarvoCAD VOLMARK V6.3L", "FieldDataBase for TarvoCAD VOLMARK V6.4",
    "FieldDataBase for TarvoCAD VOLMARK V6.4L", "FieldDataBase for TarvoCAD VOLMARK V7.0",
    "FieldDataBase for TarvoCAD VOLMARK V7.0L"};

int FieldDataTextAccepted(const char* identification) {
  const std::string text(identification, strnlen(identification, kIdentificationSize));
  for (const char* accepted : kAcceptedFieldDataTexts)
    if (text == accepted) return 0;
  return 1;
}

int NewFieldChoices(int* fields, int capacity) {
  int count = 0;
  const FieldTitleTable& titles = ProjectFieldTitles();
  if (titles.flag[Index(kCommonPart)] == kNotDefined && count < capacity) fields[count++] = kCommonPart;
  for (int field = 1; field < kCommonPart && count < capacity; ++field)
    if (titles.flag[Index(field)] == kNotDefined) fields[count++] = field;
  return count;
}

INT_PTR CALLBACK UjMezoDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  constexpr int kList = 2025;
  switch (message) {
    case WM_INITDIALOG: {
      HWND list = GetDlgItem(dialog, kList);
      const int tabs[2] = {20, 60};
      SendMessageA(list, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(tabs));
      int fields[255];
      const int count = NewFieldChoices(fields, 255);
      for (int i = 0; i < count; ++i) {
        const int field = fields[i];
        char prefix[40] = "";
        AppendFieldPrefix(prefix);
        const std::string ident = Identifier(field);
        char number[8];
        std::snprintf(number, sizeof number, field == kCommonPart ? " -" : "%2i.", field);
        const char* title = ProjectFieldTitles().title[Index(field)];
        const std::string row = std::string(number) + "\t" + prefix + ident + "\t" + std::string(title, strnlen(title, 37));
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
      }
      Manager().chosenNewField = count > 0 ? fields[0] : 0;
      SendMessageA(list, LB_SETCURSEL, 0, 0);
      DialogBoxKozepre(GetParent(dialog), dialog);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kList && HIWORD(wParam) == LBN_SELCHANGE) {
        HWND list = GetDlgItem(dialog, kList);
        const LRESULT row = SendMessageA(list, LB_GETCURSEL, 0, 0);
        char text[128] = "";
        if (row >= 0 && SendMessageA(list, LB_GETTEXTLEN, row, 0) < static_cast<LRESULT>(sizeof text))
          SendMessageA(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text));
        const int field = std::atoi(text);
        Manager().chosenNewField = field >= 1 && field <= kCommonPart ? field : kCommonPart;
        return TRUE;
      }
      if ((LOWORD(wParam) == kList && HIWORD(wParam) == LBN_DBLCLK) || LOWORD(wParam) == IDOK) {
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      break;
    case WM_HELP:
      ModuleHelpTopicShow(dialog, 106);
      return TRUE;
    default: break;
  }
  return FALSE;
}

void NewFieldCommand(HWND dialog) {
  ManagerState& manager = Manager();
  manager.chosenNewField = 0;
  char name[32] = "UjMezoDialogBox";
  DialogTemplateScreenSuffix(name, 1);
  if (DialogBoxParamA(ModuleResourceInstance(), name, dialog, UjMezoDlg, 0) == 0) return;
  const int field = manager.chosenNewField;
  if (field < 1 || field > kCommonPart) return;
  const int element = field == kCommonPart ? CommonPartHeaderElement(FieldProject().versionCode) : field;
  if (FieldElementEnsure(kProjectUnit, element) != 0) return;
  FieldClose(dialog, 1);
  CurrentFieldSet(field);
  FieldHeaderRecord& header = CurrentFieldHeader();
  std::memset(&header, 0, sizeof header);
  CurrentFieldTextSet(header, field);
  FieldNameTable& names = ProjectFieldNames();
  RecordTextSet(names.designation[Index(field)], header.designation);
  names.indent[Index(field)] = 1;
  const int group = CurrentFieldGroup();
  if (field != kCommonPart) {
    FieldSequenceSet(Index(field), 0);
    FieldGroupOfSet(Index(field), static_cast<int16_t>(group >= 1 && group <= kFieldGroupCount ? group : 0));
  }
  FieldTitleTable& titles = ProjectFieldTitles();
  header.state = kDefined;
  titles.flag[Index(field)] = kDefined;
  RecordTextCopy(titles.title[Index(field)], header.title, sizeof header.title);
  RecordTextCopy(titles.title2[Index(field)], header.title2, 37);
  TitleOwnerSet(field, nullptr);
  SettingsChanged();
  manager.titlesChanged = 1;
  manager.namesChanged = 1;
  FieldHeaderWrite(kProjectUnit);
  FieldPanelShow(dialog, 1, 1);
  FieldListRefill(dialog);
}

int FieldDataFileCreate(HWND) {
  FieldUnitState& unit = FieldUnit();
  char folder[kFieldPathSize];
  FieldDirectoryGet(folder);
  if (!CreateDirectoryA(folder, nullptr) && GetFileAttributesA(folder) == INVALID_FILE_ATTRIBUTES)
    ManagerMessage(kMessageFolderNotMade, folder, kStopIcon, 0);
  char path[kFieldPathSize];
  FieldFilePathMake("Mezo", ".Dat", path);
  if (DataBaseUnitNewOpen(kFieldUnit, path, kFieldDataLevels) != 0) return -1;
  bool whole = DataBaseNameWrite(kFieldUnit, 0, 1, kCurrentFieldData) == 0;
  for (int element = 2; element <= 9; ++element)
    whole = DataBaseSetSegmens(kFieldUnit, 0, element, kLevelZeroSegments[element - 2]) == 0 && whole;
  unit.fieldWritable = whole && ProjectEditable() ? 1 : 0;
  unit.fieldOpen = 1;
  return 0;
}

int FieldDataEnsure(HWND owner) {
  const int field = CurrentField();
  char path[kFieldPathSize];
  FieldFilePathMake("Mezo", ".Dat", path);
  DataBaseSetNoError(10);
  const int opened = DataBaseUnitOpen(kFieldUnit, path, 1);
  if (opened != 0 && opened != kOpenedReadOnly) return FieldDataFileCreate(owner);
  // A data file already in the folder is the field's: it is opened and kept.
  FieldStateSet(field, kWithData);
  DataBaseUnitClose(kFieldUnit);
  return ReadFieldDataHeader(owner, field) == 0 ? 1 : -1;
}

int ReadFieldDataHeader(HWND, int field) {
  FieldUnitState& unit = FieldUnit();
  if (!ProjectIsOpen()) return 1;
  if (unit.fieldOpen) DataBaseUnitClose(kFieldUnit);
  unit.fieldOpen = 0;
  unit.fieldWritable = 0;
  if (field < 1 || field > kCommonPart) return 1;
  CurrentFieldSet(field);
  if (CurrentFieldHeader().state != kWithData) return 1;
  char path[kFieldPathSize];
  FieldFilePathMake("Mezo", ".Dat", path);
  if (!ProjectEditable()) DataBaseSetNoError(10);
  const int opened = DataBaseUnitOpen(kFieldUnit, path, 1);
  if (opened != 0 && opened != kOpenedReadOnly) {
    if (ProjectEditable()) ManagerMessage(kMessageFieldNotOpened, Identifier(field).c_str(), kStopIcon, 0);
    FieldStateSet(field, kDefined);
    if (ProjectEditable()) FieldHeaderWrite(kProjectUnit);
    return opened;
  }
  char identification[kIdentificationSize + 1] = {};
  if (const int read = DataBaseNameRead(kFieldUnit, 0, 1, identification, kIdentificationSize); read != 0) {
    DataBaseUnitClose(kFieldUnit);
    return read;
  }
  if (FieldDataTextAccepted(identification) != 0) {
    ManagerMessage(kMessageFieldNotRecognised, Identifier(field).c_str(), kStopIcon, 0);
    DataBaseUnitClose(kFieldUnit);
    return 1;
  }
  unit.fieldOpen = 1;
  ProjectState().fieldStateLoaded = 0;
  if (opened == 0 && FieldProject().versionCode == kCurrentVersionCode) unit.fieldWritable = 1;
  return 0;
}

int FieldApparatusSlots() {
  constexpr int kApparatusMost = 4090;
  int slots = 0;
  if (!FieldIsOpen() || GetHiearcElems(kFieldUnit, 3, &slots) != 0 || slots < 0) return 0;
  return slots < kApparatusMost ? slots : kApparatusMost;
}

void FieldDataToggle(HWND dialog) {
  const int field = CurrentFieldOrBeep();
  if (field == 0) return;
  FieldHeaderRecord& header = CurrentFieldHeader();
  if (header.state == kWithData) {
    // A field whose stamps other fields take keeps its data while they do.
    const FieldNameTable& names = ProjectFieldNames();
    std::string users;
    int found = 0;
    for (int other = 1; other <= kCommonPart; ++other) {
      if (other == field || ProjectFieldTitles().flag[Index(other)] != kWithData) continue;
      if (names.titleBlockField[Index(other)] != field) continue;
      if (++found > 4) {
        users += "...";
        break;
      }
      if (found > 1) users += ",";
      users += Identifier(other);
    }
    if (names.titleBlockField[Index(field)] == field && found > 0) {
      ManagerMessage(kMessageStampSourceInUse, users.c_str(), kStopIcon, 0);
      CheckDlgButton(dialog, 2024, BST_CHECKED);
      return;
    }
    DeleteProjectOrField(dialog, field);
    FieldPanelShow(dialog, 1, 1);
    FieldListRefill(dialog);
    return;
  }
  FieldClose(dialog, 1);
  if (FieldDataEnsure(dialog) < 0) {
    FieldPanelShow(dialog, 1, 1);
    return;
  }
  header.state = kWithData;
  OwnerBlockFromUser(header.text3, reinterpret_cast<uint8_t*>(&header) + kRoleNamesAt);
  ProjectFieldTitles().flag[Index(field)] = kWithData;
  TitleOwnerSet(field, header.text3);
  Manager().titlesChanged = 1;
  FieldHeaderWrite(kProjectUnit);
  FieldHeaderCopyWrite(kFieldUnit);
  FieldUnit().fieldOpen = 1;
  ClearProjectTreePagesState(-1);
  FieldPanelShow(dialog, 1, 1);
  FieldListRefill(dialog);
}

void FieldDeleteCommand(HWND dialog) {
  const int field = CurrentFieldOrBeep();
  if (field == 0) return;
  FieldHeaderRecord& header = CurrentFieldHeader();
  if (header.state == kWithData) {
    ManagerMessage(kMessageFieldHasData, Identifier(field).c_str(), kStopIcon, 0);
    return;
  }
  if (FieldIsOpen() || CollectFieldPlaces(dialog) != 0) return;
  std::memset(&header, 0, sizeof header);
  CurrentFieldTextSet(header, field);
  header.state = kNotDefined;
  FieldNameTable& names = ProjectFieldNames();
  RecordTextSet(names.designation[Index(field)], header.designation);
  names.indent[Index(field)] = 1;
  if (field != kCommonPart) {
    FieldSequenceSet(Index(field), 0);
    FieldGroupOfSet(Index(field), 0);
  }
  FieldTitleTable& titles = ProjectFieldTitles();
  titles.flag[Index(field)] = kNotDefined;
  RecordTextCopy(titles.title[Index(field)], header.title, sizeof header.title);
  RecordTextCopy(titles.title2[Index(field)], header.title2, 37);
  TitleOwnerSet(field, nullptr);
  Manager().titlesChanged = 1;
  Manager().namesChanged = 1;
  FieldElementDelete(field);

  // The next field of the same group after the deleted one, else the nearest before it.
  const int group = FieldGroupsInUse() > 0 ? CurrentFieldGroup() : 0;
  auto inGroup = [&](int f) {
    if (group < 1 || f == kCommonPart) return group < 1;
    const int of = FieldGroupOf(Index(f));
    return group == kFieldsWithoutGroup ? of < 1 : of == group;
  };
  auto pick = [&](bool grouped) {
    for (int f = field + 1; f <= kCommonPart; ++f)
      if (titles.flag[Index(f)] != kNotDefined && (!grouped || inGroup(f))) return f;
    for (int f = field - 1; f >= 1; --f)
      if (titles.flag[Index(f)] != kNotDefined && (!grouped || inGroup(f))) return f;
    return 0;
  };
  int next = group >= 1 ? pick(true) : 0;
  if (next == 0) next = pick(false);
  if (group >= 1 && group <= kFieldGroupCount && next > 0 && next != kCommonPart && FieldGroupMode() != 2) {
    const int of = FieldGroupOf(Index(next));
    if (of >= 1 && of != group) CurrentFieldGroupSet(of);
  }
  CurrentFieldSet(next);
  SettingsChanged();
  FieldHeaderRead(kProjectUnit);
  FieldPanelShow(dialog, 1, 1);
  FieldListRefill(dialog);
}
