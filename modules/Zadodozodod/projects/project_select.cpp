// Project open and the field check.
#include "projects/project_select.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "base/field_page_state.h"
#include "fieldcopy/field_copy.h"
#include "projects/fields.h"
#include "frame/module_shell.h"
#include "panels/dialog_panels.h"
#include "base/manager_state.h"
#include "projects/project_convert.h"
#include "base/zadodozodod_project_records.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "moduleentry/project_open.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "stores/unit_compress.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kFieldLevel = 2;
constexpr int kFieldSlotsWanted = 255;
constexpr int kOpenedReadOnly = 200;
constexpr int kMessageNotRecognised = 51;
constexpr int kStopIcon = 16;
constexpr int kCompressBuffer = 2 * 1024 * 1024;
constexpr char kV84Identification[] = "ProjectData for TarvoCAD VOLMARK V8.4";

int Index(int field) { return field - 1; }

std::string ProjectDataPath(const char* extension) {
  char path[kFieldPathSize];
  ProjectFilePathMake(FieldProject().projectName, extension, path);
  return path;
}

void EditableWordsClear() {
  ProjectState().projectWritable = 0;
  FieldUnit().fieldWritable = 0;
  if (Ell* ell = ModuleEll()) ell->ReservedWord = 0;
  if (ApplDllVezMu* host = ModuleHost()) host->EditAllowed = 0;
}

int FieldSlots() {
  int slots = 0;
  GetHiearcElems(kProjectUnit, kFieldLevel, &slots);
  return slots;
}

// A field the tables list with data but whose data file is gone drops to "defined".
void FieldDropsToDefined(int field) {
  FieldHeaderRead(kProjectUnit);
  CurrentFieldHeader().state = 1;
  ProjectFieldTitles().flag[Index(field)] = 1;
  Manager().titlesChanged = 1;
  FieldHeaderWrite(kProjectUnit);
}

void FieldNotOnDisk(int field, bool deleteUndefined) {
  const int titleState = ProjectFieldTitles().flag[Index(field)];
  if (titleState == 2) {
    FieldDropsToDefined(field);
  } else if (titleState == 0 && deleteUndefined && ProjectEditable()) {
    DataBaseDeleteElem(kProjectUnit, kFieldLevel, CurrentFieldElement());
  }
}

bool SameText(const char* a, const char* b, size_t size) { return strncmp(a, b, size) == 0; }

// The field's data file is open: its header copy and the project's tables agree after.
void FieldOnDisk(int field) {
  FieldTitleTable& titles = ProjectFieldTitles();
  FieldNameTable& names = ProjectFieldNames();
  std::vector<uint8_t> data(sizeof(FieldHeaderRecord) + 16, 0);
  int length = 0;
  if (DataBaseSegmensRead(kFieldUnit, 0, 1, 1, data.data(), static_cast<int>(data.size()), &length) != 0) length = 0;
  FieldHeaderRecord copy{};
  FieldHeaderUpgrade(copy, field, data.data(), static_cast<size_t>(length > 0 ? length : 0), ProjectHeader());
  copy.state = 2;
  FieldHeaderRecord& header = CurrentFieldHeader();
  const int titleState = titles.flag[Index(field)];
  if (titleState != 2) {
    RecordTextCopy(titles.title[Index(field)], copy.title, sizeof copy.title);
    RecordTextCopy(titles.title2[Index(field)], copy.title2, 37);
    RecordTextCopy(titles.text3[Index(field)], copy.text3, 31);
    if (titleState == 0) FieldElementEnsure(kProjectUnit, CurrentFieldElement());
    if (FieldIdentMakeUnique(copy.designation, field)) {
      header = copy;
      FieldHeaderCopyWrite(kFieldUnit);
    }
    RecordTextSet(names.designation[Index(field)], copy.designation);
    titles.flag[Index(field)] = 2;
    Manager().titlesChanged = 1;
    Manager().namesChanged = 1;
    header = copy;
    FieldHeaderWrite(kProjectUnit);
    return;
  }
  const bool equal = SameText(copy.designation, names.designation[Index(field)], 17) &&
                     SameText(copy.title, titles.title[Index(field)], 37) &&
                     SameText(copy.title2, titles.title2[Index(field)], 37) &&
                     SameText(copy.text3, titles.text3[Index(field)], 31);
  if (equal) return;
  RecordTextCopy(copy.designation, names.designation[Index(field)], 17);
  RecordTextCopy(copy.title, titles.title[Index(field)], 37);
  RecordTextCopy(copy.title2, titles.title2[Index(field)], 37);
  std::memset(copy.text3, 0, 31);
  std::memcpy(copy.text3, titles.text3[Index(field)], strnlen(titles.text3[Index(field)], 30));
  header = copy;
  FieldHeaderCopyWrite(kFieldUnit);
  FieldHeaderWrite(kProjectUnit);
}

void FieldResync(HWND dialog, int field) {
  ManagerState& manager = Manager();
  manager.pageStateBits[Index(field)] = 0;
  CurrentFieldSet(field);
  char path[kFieldPathSize];
  FieldFilePathMake("Mezo", ".Dat", path);
  DataBaseSetNoError(10);
  const int probe = DataBaseUnitOpen(kFieldUnit, path, 0);
  if (probe != 0 && probe != kOpenedReadOnly) {
    FieldNotOnDisk(field, manager.fullCheck != 0);
    return;
  }
  DataBaseUnitClose(kFieldUnit);
  FieldHeaderRecord& header = CurrentFieldHeader();
  FieldHeaderRead(kProjectUnit);
  header.state = 2;
  const FieldTitleTable& titles = ProjectFieldTitles();
  if (titles.flag[Index(field)] == 2) {
    RecordTextCopy(header.designation, ProjectFieldNames().designation[Index(field)], 17);
    RecordTextCopy(header.title, titles.title[Index(field)], 37);
    RecordTextCopy(header.title2, titles.title2[Index(field)], 37);
  }
  if (ReadFieldDataHeader(dialog, field) != 0) {
    FieldNotOnDisk(field, true);
    return;
  }
  FieldOnDisk(field);
  manager.pageStateBits[Index(field)] = FieldPageStateScan();
  FieldClose(dialog, 0);
  FieldHeaderRead(kProjectUnit);
  if (CurrentFieldHeader().state != 2 && ProjectFieldTitles().flag[Index(field)] == 2) {
    CurrentFieldHeader().state = 2;
    FieldHeaderWrite(kProjectUnit);
  }
}

}  // namespace

bool FieldIdentMakeUnique(char* identifier, int field) {
  const FieldNameTable& names = ProjectFieldNames();
  const FieldTitleTable& titles = ProjectFieldTitles();
  bool changed = false;
  for (;;) {
    const size_t length = strnlen(identifier, 17);
    bool taken = false;
    for (int other = 1; other <= kCommonPart && !taken; ++other)
      taken = other != field && titles.flag[Index(other)] != 0 &&
              strncmp(names.designation[Index(other)], identifier, 17) == 0;
    if (!taken || length >= 16) return changed;
    identifier[length] = '*';
    identifier[length + 1] = 0;
    changed = true;
  }
}

int ProjectSelectOpen(HWND dialog, int resync) {
  ManagerState& manager = Manager();
  ProjectStateFlags& state = ProjectState();
  FieldUnitState& unit = FieldUnit();
  state.projectOpen = 0;
  unit.fieldOpen = 0;
  manager.openedForWriting = 0;
  FieldNamesDefault(ProjectFieldNames());
  FieldTitlesDefault(ProjectFieldTitles());
  ProjectFromSystemPaths();
  const char* name = FieldProject().projectName;
  if (name[0] == 0 || name[0] == '.') return 1;
  CurrentProjectSettings().changed = 255;
  EditableWordsClear();

  const std::string path = ProjectDataPath(".Let");
  const int opened = DataBaseUnitOpen(kProjectUnit, path.c_str(), 1);
  if (opened != 0 && opened != kOpenedReadOnly) {
    CurrentFieldSet(0);
    CurrentProjectNameSet("................");
    PathsChanged();
    ProjectFromSystemPaths();
    return opened;
  }
  const int code = ProjectDataVersionGet(kProjectUnit);
  FieldProject().versionCode = code;
  if (Ell* ell = ModuleEll()) ell->ProjectDataVersion = code;
  if (code == 0) {
    ManagerMessage(kMessageNotRecognised, name, kStopIcon, 0);
    DataBaseUnitClose(kProjectUnit);
    return 1;
  }
  state.projectOpen = 1;
  if (opened == 0) {
    manager.openedForWriting = 1;
    if (code == kCurrentVersionCode) state.projectWritable = 1;
    ConversionJournalRecover(dialog, code);
  }
  ProjectHeaderRead(kProjectUnit);
  FieldNamesRead(kProjectUnit);
  FieldTitlesRead(kProjectUnit);
  // Before the field check, which would take a half-copied field in.
  if (opened == 0 && code == kCurrentVersionCode) FieldCopyJournalRecover(dialog);
  if (!manager.firstSelection) state.projectStateLoaded = 0;
  ProjectStateLoad();
  // The field of the project's own state is the current field.
  CurrentFieldSet(CurrentField());
  if (resync && code == kCurrentVersionCode) {
    ProjectFieldsResync(dialog);
  } else {
    std::memset(manager.pageStateBits, 0, sizeof manager.pageStateBits);
  }
  FieldHeaderRead(kProjectUnit);
  ReadFieldDataHeader(dialog, CurrentField());
  return 0;
}

int ProjectCompactAndGrow() {
  const std::string letPath = ProjectDataPath(".Let");
  const std::string tmpPath = ProjectDataPath(".Tmp");
  if (SetDataNewHiearc(kProjectUnit, kFieldLevel, kFieldSlotsWanted) != 0) return 1;
  std::vector<uint8_t> buffer(kCompressBuffer);
  HCURSOR was = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  const UnitCompressResult result = UnitCompressBeside(kProjectUnit, kScratchUnit, letPath.c_str(), tmpPath.c_str(),
                                                       buffer.data(), kCompressBuffer, nullptr);
  SetCursor(was);
  if (result == UnitCompressResult::kNotCompressed) return 1;
  // The compression has closed the project unit; the compacted copy replaced the file
  // only once it was whole, and the unit is opened again on whichever stands.
  const bool opened = DataBaseUnitOpen(kProjectUnit, letPath.c_str(), 1) == 0;
  return result == UnitCompressResult::kReplaced && opened ? 0 : 1;
}

void CommonPartHeaderMove() {
  if (ProjectFieldTitles().flag[Index(kCommonPart)] == 0) return;
  CurrentFieldSet(kCommonPart);
  FieldHeaderRead(kProjectUnit);
  if (CurrentFieldHeader().state == 0) return;
  FieldProject().versionCode = kCurrentVersionCode;
  if (Ell* ell = ModuleEll()) ell->ProjectDataVersion = kCurrentVersionCode;
  ProjectState().projectWritable = 1;
  if (FieldHeaderWrite(kProjectUnit) == 0) DataBaseDeleteElem(kProjectUnit, kFieldLevel, 128);
}

void ProjectLevelTwoUpgrade(HWND dialog) {
  if (!ProjectIsOpen() || !Manager().openedForWriting) return;
  char identification[65] = {};
  if (DataBaseNameRead(kProjectUnit, 0, 1, identification, 64) != 0) return;
  if (std::strcmp(identification, kV84Identification) != 0 || FieldSlots() >= kFieldSlotsWanted) return;
  if (ProjectCompactAndGrow() == 0) CommonPartHeaderMove();
  ProjectClose(dialog, 0);
  ProjectListRefill(dialog);
}

void ProjectFieldsResync(HWND dialog) {
  if (!Manager().titlesReady || !ProjectIsOpen() || !ProjectEditable()) return;
  if (FieldSlots() < kFieldSlotsWanted && ProjectCompactAndGrow() != 0) return;
  const int current = CurrentField();
  FieldTitleTable& titles = ProjectFieldTitles();
  FieldNameTable& names = ProjectFieldNames();
  for (int field = 1; field <= kCommonPart; ++field) {
    if (titles.flag[Index(field)] != 0) continue;
    RecordTextSet(titles.title[Index(field)], Manager().unnamedText);
    RecordTextSet(titles.title2[Index(field)], Manager().unnamedText);
    std::memset(titles.text3[Index(field)], 0, 31);
    names.titleBlockField[Index(field)] = 0;
    names.indent[Index(field)] = 1;
    FieldHeaderRecord defaults{};
    CurrentFieldTextSet(defaults, field);
    RecordTextSet(names.designation[Index(field)], defaults.designation);
  }
  for (int field = 1; field <= kCommonPart; ++field) FieldResync(dialog, field);
  Manager().titlesChanged = 1;
  Manager().namesChanged = 1;
  CurrentFieldSet(current);
}
