// The save of a mounting place's terminal strip settings with its shared common part,
// and the job that makes the other places of the field or the project follow that part:
// each place's own copy of the common part dropped, older records upgraded on the way.
#include "terminalcatalogue/strip_settings_save.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "docfiles/unit_helpers.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "moduleentry/progress_dialogs.h"
#include "pointfiles/field_settings.h"
#include "segbase.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "terminalcatalogue/strip_check.h"
#include "terminal_catalogue_state.h"

using namespace modulekit;
using namespace modulelib;

namespace terminalcatalogue {

namespace {

constexpr int32_t kProjectUnit = 0;
constexpr int32_t kOtherFieldUnit = 12;
constexpr int32_t kFieldCommonElement = 12;
constexpr int32_t kProjectCommonLevel = 1, kProjectCommonElement = 2;
constexpr int32_t kCommonSegment = 2;
constexpr int32_t kProjectQuestion = 515, kFieldQuestion = 516;
constexpr int32_t kQuestionIcon = 32, kYesNoCancel = 3, kStopIcon = 16;
constexpr int32_t kSettingsNotStored = 1396, kPlaceNotInField = 1394;
constexpr int32_t kFieldName = 32101, kPlaceLine = 32102;
constexpr int32_t kFieldsBar = 1623;
constexpr int32_t kFieldsMost = 254;

const uint8_t* CommonPart(const FieldSettingsRecord& record) { return &record.tailSource; }

int32_t Ask(int32_t id) {
  const terminalcatalogue::CatalogueGlobals& g = terminalcatalogue::Globals();
  return g.box(ModuleMainWindow(), g.resources, id, "", kQuestionIcon, kYesNoCancel);
}

// The common part of a unit's element: written (374 bytes), or emptied (0 bytes); false
// when it could not be.
bool CommonPartWrite(int32_t unit, int32_t level, int32_t element, const uint8_t* part, int32_t length) {
  return SegmentsEnsure(unit, level, element, kCommonSegment) &&
         DataBaseSegmensWrite(unit, level, element, kCommonSegment, part, length) == 0;
}

bool FieldCommonPartEmpty() { return CommonPartWrite(FieldUnit().unit, 0, kFieldCommonElement, nullptr, 0); }

// The database takes writes on a unit open for reading only without a word.
bool Writable(int32_t unit) { return IsDataBaseWrite(unit) == 1; }

std::string FieldFile() {
  char path[kFieldPathSize] = {};
  FieldFilePathMake("Mezo", ".Dat", path);
  return path;
}

std::string ProjectFile() {
  char path[kFieldPathSize] = {};
  ProjectFilePathMake(FieldProject().projectName, ".Let", path);
  return path;
}

// The user told that the settings are not stored in `file` (message `id`: the file
// would not take them, or the place is missing from it); the record stays changed.
void NotStored(const std::string& file, int32_t id = kSettingsNotStored) {
  const terminalcatalogue::CatalogueGlobals& g = terminalcatalogue::Globals();
  g.box(ModuleMainWindow(), g.resources, id, file.c_str(), kStopIcon, 0);
}

bool FieldInUse(int32_t field) { return field >= 1 && field <= kFieldsMost && ProjectFieldTitles().flag[field - 1] == 2; }

// The field's designation and its two descriptive texts on the progress dialog.
void FieldShow(int32_t field) {
  HWND dialog = Worker().progressDialog;
  SetDlgItemTextA(dialog, kPlaceLine, "...");
  ProgressInfoText("...");
  char designation[64] = {};
  AppendFieldPrefix(designation);
  if (field >= 1 && field <= kFieldsMost)
    std::strncat(designation, ProjectFieldNames().designation[field - 1], 17);
  SetDlgItemTextA(dialog, kFieldName, designation);
  if (field < 1 || field > kFieldsMost) return;
  std::string texts(ProjectFieldTitles().title[field - 1], strnlen(ProjectFieldTitles().title[field - 1], 37));
  const char* second = ProjectFieldTitles().title2[field - 1];
  if (*second) texts += ", " + std::string(second, strnlen(second, 37));
  ProgressInfoText(texts.c_str());
}

// A place's record without its own common part; an older record brought up to date.
void PlaceRecordFollow(int32_t place) {
  const int32_t unit = FieldUnit().unit;
  const int32_t element = PlaceElementOf(place);
  if (element < 1) return;
  FieldSettingsRecord& record = CurrentFieldSettings();
  std::memset(&record, 0, sizeof record);
  const int read = SegmentRead(unit, 1, element, 1, &record, kFieldSettingsSize);
  if (read <= 0) return;  // unreadable or empty: left alone
  if (std::memcmp(record.version, "V10.0", 6) == 0) {
    if (read != kFieldSettingsSize) return;
  } else if (std::memcmp(record.version, "V9.00", 6) == 0) {
    ConvertFieldSettingsV900(record, read);
  } else if (std::memcmp(record.version, "V8.00", 6) == 0) {
    ConvertFieldSettingsV800(record);
  } else {
    ConvertFieldSettingsOldest(record);
  }
  DataBaseSegmensWrite(unit, 1, element, 1, &record, kFieldSettingsHead);
}

}  // namespace

StripSettingsJobState& StripSettingsJob() {
  static StripSettingsJobState state;
  return state;
}

void StripOptionsLoad(int32_t strip) {
  if (strip < 0 || strip >= kStripsOfPlace) return;
  const FieldSettingsRecord& record = CurrentFieldSettings();
  for (int32_t j = 0; j < kStripOptions; ++j) CurrentStrip().options[j] = record.tail[j][strip];
}

void SaveStripSettingsRecord(int32_t place) {
  FieldSettingsRecord& record = CurrentFieldSettings();
  if (record.changed == 255) return;
  const bool changed = record.changed == 2;
  const uint8_t scope = record.tailSource;
  // Nothing is written, and nothing asked, unless every database the record goes into
  // takes it; what fails is told and the record stays changed.
  // A place the field file does not hold is not a write failure of the file: saying so
  // would send the user to check a file that is writable.
  if (PlaceElementOf(place) < 1) return NotStored(FieldFile(), kPlaceNotInField);
  if (!Writable(FieldUnit().unit)) return NotStored(FieldFile());
  if (changed && scope == kScopeProject && !Writable(kProjectUnit)) return NotStored(ProjectFile());
  int32_t answer = 0;
  if (changed && scope == kScopeProject) {
    answer = Ask(kProjectQuestion);
    if (answer == IDCANCEL) return;
    // The project's part first: a failure then leaves the field's own part in force.
    if (!CommonPartWrite(kProjectUnit, kProjectCommonLevel, kProjectCommonElement, CommonPart(record),
                         kFieldSettingsTail))
      return NotStored(ProjectFile());
    if (answer == IDNO && !FieldCommonPartEmpty()) return NotStored(FieldFile());
  } else if (changed && scope == kScopeField) {
    answer = Ask(kFieldQuestion);
    if (answer == IDCANCEL) return;
    if (!CommonPartWrite(FieldUnit().unit, 0, kFieldCommonElement, CommonPart(record), kFieldSettingsTail))
      return NotStored(FieldFile());
  }
  if (WriteFieldSettingsRecord(place) != 0) return NotStored(FieldFile());
  record.changed = 255;
  if (changed && scope <= kScopeField && answer == IDYES) {
    StripSettingsJob().scope = scope;
    SaveTerminalStateThread();
  }
}

void SaveTerminalStateThread() {
  StripSettingsJobState& job = StripSettingsJob();
  if (job.running) {
    MessageBeep(0);
    return;
  }
  ListJobSwitches switches;
  int32_t saved[2] = {};
  SettingIntRead(kSaveTerminalStateSection, "Message", &switches.messages, &saved[0], 0, 1);
  SettingIntRead(kSaveTerminalStateSection, "Error", &switches.errors, &saved[1], 0, 1);
  switches.position = POINT{kProgressUnset, kProgressUnset};  // centred over the main window
  const char* templateName = job.scope == kScopeField ? "ThreadBoxField" : "ThreadBoxProject";
  ListJobRun(ModuleMainWindow(), templateName, SaveTerminalStateWorker, TextSearchProgressDlgProc, switches);
  SettingIntWrite(kSaveTerminalStateSection, "Message", saved[0], switches.messages);
  SettingIntWrite(kSaveTerminalStateSection, "Error", saved[1], switches.errors);
}

DWORD WINAPI SaveTerminalStateWorker(LPVOID) {
  StripSettingsJobState& job = StripSettingsJob();
  job.running = 1;
  job.placesCounted = 0;
  job.placesDone = 0;
  job.fieldOpenError = 0;
  if (job.scope == kScopeField) {
    ApplyStripSettingsToField(Places().currentPlace);
  } else {
    ApplyStripSettingsToProject();
  }
  job.running = 0;
  WorkerFinish(kWorkerEndedCommand);
  return 0;
}

void ApplyStripSettingsToField(int32_t skip) {
  StripSettingsJobState& job = StripSettingsJob();
  FieldShow(FieldUnit().currentField);
  PlaceOrderIndexBuild();
  PlaceStore& places = Places();
  int32_t inUse = 0;
  for (int32_t i = 0; i < places.count; ++i)
    if (places.records[static_cast<size_t>(i)].order > 0) ++inUse;
  job.placesCounted = inUse;
  Worker().count = 0;
  Worker().total = inUse;
  for (int32_t n = 0; n < kPlaceMaximum && WorkerKeepRunning(); ++n) {
    const int32_t index = places.order[n];
    if (index < 0 || index >= places.count || places.records[static_cast<size_t>(index)].order <= 0) continue;
    const int32_t place = index + 1;
    std::string sign;
    FieldSignAppend(sign, index, 1);
    char placeSign[64] = {};
    PlaceSignText(1, place, 0, placeSign);
    SetDlgItemTextA(Worker().progressDialog, kPlaceLine, (sign + placeSign).c_str());
    ProgressInfoText(places.records[static_cast<size_t>(index)].name);
    if (place != skip) PlaceRecordFollow(place);
    ++job.placesDone;
    PageProgressAdvance(1);
  }
}

void ApplyStripSettingsToProject() {
  StripSettingsJobState& job = StripSettingsJob();
  HWND fieldsBar = GetDlgItem(Worker().progressDialog, kFieldsBar);
  int32_t fields = 0;
  for (int32_t f = 1; f <= kFieldsMost; ++f)
    if (FieldInUse(f)) ++fields;
  SendMessageA(fieldsBar, PBM_SETRANGE32, 0, 1000);
  SendMessageA(fieldsBar, PBM_SETSTEP, 1, 0);
  int32_t fieldsDone = 0;
  auto fieldAdvance = [&] {
    ++fieldsDone;
    if (fields > 0) SendMessageA(fieldsBar, PBM_SETPOS, static_cast<WPARAM>(fieldsDone * 1000 / fields), 0);
  };

  ApplyStripSettingsToField(Places().currentPlace);
  FieldCommonPartEmpty();
  fieldAdvance();

  // The other fields on unit 12; the module's own field, place and places come back
  // whatever happens on the way.
  FieldUnitState& unit = FieldUnit();
  const int32_t keptField = unit.currentField, keptUnit = unit.unit, keptOpen = unit.fieldOpen;
  const int32_t keptWritable = unit.fieldWritable;  // each other field's open sets it for that field
  PlaceStore kept = Places();
  for (int32_t f = 1; f <= kFieldsMost && WorkerKeepRunning(); ++f) {
    if (f == keptField || !FieldInUse(f)) continue;
    unit.currentField = f;
    unit.unit = kOtherFieldUnit;
    unit.fieldOpen = 0;
    if (FieldDataFileOpen(nullptr, 0) != 0) {
      job.fieldOpenError = 1;
      if (unit.fieldOpen) DataBaseUnitClose(kOtherFieldUnit);
      break;
    }
    Places() = PlaceStore{};
    if (PlacesRead(1, 0) == 2 && Places().count > 0) ApplyStripSettingsToField(-1);
    FieldCommonPartEmpty();
    Places() = PlaceStore{};
    DataBaseUnitClose(kOtherFieldUnit);
    unit.fieldOpen = 0;
    fieldAdvance();
  }
  unit.currentField = keptField;
  unit.unit = keptUnit;
  unit.fieldOpen = keptOpen;
  unit.fieldWritable = keptWritable;
  Places() = kept;
}

}  // namespace terminalcatalogue
