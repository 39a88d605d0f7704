// The plan-nature runs of the fitting plans: the two compare lists, the reference project
// opened beside the current one (its field of the current field's name, the place of the
// same name), the comparison of each place with its reference, its change report and the
// generation of its pages with the change marks; the two exports' work for the plan
// analysis (one field's places collected and compared, then their pages made).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "fittingplans/fitting_plans.h"
#include "../model/fitting_settings.h"
#include "frame/module_shell.h"
#include "frame/state_records.h"
#include "frame/worker.h"
#include "moduleentry/module_entry.h"
#include "../model/plan_nature_fitting.h"
#include "plans/error_log.h"
#include "plans/page_progress.h"
#include "plans/stamp_variables.h"
#include "../model/potencial_list.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "volmarkmain.h"
#include "../model/wire_list.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int32_t kProgressPlaceItem = 10504;
// The reference project's data file is open under a unit of its own while it is read.
constexpr int kReferenceProjectUnit = 126;
constexpr int32_t kNoReferenceName = 190;
constexpr int32_t kReferenceVersion = 191;
constexpr int32_t kReferenceFieldMissing = 192;
constexpr int32_t kReferencePlaceMissing = 193;
constexpr int32_t kReferenceNoPlaces = 58;

bool Running() { return WorkerKeepRunning(); }

std::string Shell(int32_t id) {
  char text[260] = "";
  ElSysString(id, text, sizeof text);
  return text;
}

std::string ModuleText(int32_t id, const char* fallback) {
  char text[260] = "";
  if (LoadStringA(ModuleResourceInstance(), id, text, sizeof text) > 0) return text;
  return cp1250::FromUtf8(fallback);
}

template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

void Log(const std::string& line) { HibaNaplo(0, line.c_str()); }

void StatusLine(const std::string& text) {
  if (HWND dialog = FittingGeneration().progressDialog) SetDlgItemTextA(dialog, kProgressPlaceItem, text.c_str());
}

std::string FieldText(int32_t fieldIndex) {
  char prefix[8] = "";
  AppendFieldPrefix(prefix);
  const std::string name = fieldIndex >= 0 ? FittingFieldName(fieldIndex + 1) : std::string();
  return std::string(prefix) + (fieldIndex < 0 ? std::string("ME??") : name);
}

std::string PlaceSign(int32_t place, int32_t prefix) {
  char sign[64] = "";
  PlaceSignText(prefix, place, 0, sign);
  return sign;
}

const PlaceRecord* CurrentRecord(int32_t place) {
  const FittingGenerationState& g = FittingGeneration();
  if (!g.places || place < 1 || place > g.placeCount) return nullptr;
  return &g.places[place - 1];
}

// What the reference project's use changes and puts back afterwards.
struct CurrentProjectKept {
  FieldProjectState project = FieldProject();
  ProjectHeaderRecord header = ProjectHeader();
  FieldTitleTable titles = ProjectFieldTitles();
  FieldNameTable names = ProjectFieldNames();
  ProjectSettingsRecord settings = CurrentProjectSettings();
  FieldStateRecord fieldState = CurrentFieldState();
  PlaceStore places = Places();
  int32_t field = FieldUnit().currentField;
  int32_t place = FittingGeneration().currentPlace;
  int32_t fieldIndex = FittingGeneration().currentFieldIndex;
  int32_t element = FittingGeneration().currentElement;
  const PlaceRecord* placeTable = FittingGeneration().places;
  int32_t placeCount = FittingGeneration().placeCount;
  // The walk's table is the place store's own in an interactive run: it follows the
  // store when the store is put back.
  bool storeTable = FittingGeneration().places == Places().records.data();
  int32_t logKind = ErrorLog().kind;
  std::string logBase = ErrorLog().baseName;
};

bool g_referenceOpen = false;

void ReferenceClose(const CurrentProjectKept& kept) {
  if (g_referenceOpen) DataBaseUnitClose(kReferenceProjectUnit);
  g_referenceOpen = false;
  FieldProject() = kept.project;
  ProjectHeader() = kept.header;
  ProjectFieldTitles() = kept.titles;
  ProjectFieldNames() = kept.names;
  CurrentProjectSettings() = kept.settings;
  FieldStateRecord& state = CurrentFieldState();
  state = kept.fieldState;
  FittingGeneration().places = kept.placeTable;
  FittingGeneration().placeCount = kept.placeCount;
  FieldUnit().currentField = kept.field;
  ReloadCurrentFieldData();
  Places() = kept.places;
  if (kept.storeTable) FittingGeneration().places = Places().records.data();
  ErrorLog().kind = kept.logKind;
  std::snprintf(ErrorLog().baseName, sizeof ErrorLog().baseName, "%s", kept.logBase.c_str());
  FittingGeneration().currentPlace = kept.place;
  FittingGeneration().currentFieldIndex = kept.fieldIndex;
  FittingGeneration().currentElement = kept.element;
}

// The field of the reference project whose name is the current field's: the field of the
// same number first, else the first of that name.
int32_t ReferenceFieldFind(int32_t same, const std::string& name) {
  if (same >= 1 && same <= 254 && FieldDesignation(same) == name) return same;
  for (int32_t f = 1; f <= 254; ++f)
    if (FieldDesignation(f) == name) return f;
  return 0;
}

std::string g_referenceFieldName;

// A field's name: from the run's field name table, else from the open project's.
std::string FieldNameOf(int32_t field) {
  const std::string name = FittingFieldName(field);
  return name.empty() && field >= 1 && field <= 255 ? std::string(FieldDesignation(field)) : name;
}

}  // namespace

AnalysisLogJoin::AnalysisLogJoin() {
  ErrorLogState& log = ErrorLog();
  const uint8_t* settings = ModuleSettingsRecord();
  if (log.open || !settings) return;
  kind_ = log.kind;
  std::memcpy(baseName_, log.baseName, sizeof baseName_);
  ErrorLogFollowAnalysis(settings);
  joined_ = true;
}

AnalysisLogJoin::~AnalysisLogJoin() {
  if (!joined_) return;
  ErrorLogState& log = ErrorLog();
  log.open = 0;
  log.kind = kind_;
  std::memcpy(log.baseName, baseName_, sizeof baseName_);
}

void ChangeMarkStyleTake() {
  ChangeMarkStyleState& s = ChangeMarkStyle();
  s.mode = PlanNatureModeByte();
  const Ell* ell = ModuleEll();
  if (!ell || !ell->PlanNature) {
    std::memset(s.block, 0, sizeof s.block);
    return;
  }
  const PlanNatureRecord& record = *reinterpret_cast<const PlanNatureRecord*>(ell->PlanNature);
  const PlanNatureMethod& method = s.mode == 1 ? record.BreakDown : record.Construction;
  std::memcpy(s.block, &method, sizeof s.block);
}

void FittingPlaceClearCompareData() {
  CurrentPlaceList().clear();
  ReferencePlaceList().clear();
}

void ReloadCurrentFieldData() {
  FieldHeaderRead(0);
  ProjectHeaderRead(0);
  FieldNamesRead(0);
  FieldTitlesRead(0);
  FieldUnitState& unit = FieldUnit();
  if (unit.fieldOpen) DataBaseUnitClose(unit.unit);
  unit.fieldOpen = 0;
  unit.currentField = CurrentProjectSettings().currentField;
  if (FieldDataFileOpen(nullptr, 0) == 0) PlacesRead(Places().currentPlace, Places().selectionMark);
  PlaceOrderIndexBuild();
  BusWireDataRead();
  TerminalTypesRead();
  WireTypesRead();
  FittingGenerationState& g = FittingGeneration();
  g.currentPlace = std::max<int32_t>(CurrentFieldState().placeNumber, 0);
  const PlaceStore& places = Places();
  if (g.currentPlace > 0 && g.currentPlace <= static_cast<int32_t>(places.records.size()))
    g.currentFieldIndex = places.records[g.currentPlace - 1].field > 0 ? places.records[g.currentPlace - 1].field - 1 : 0;
}

bool OpenReferenceProject() {
  const ChangeMarkStyleState& style = ChangeMarkStyle();
  if (style.mode != 1 && style.mode != 2) {
    Log(cp1250::FromUtf8("--- Hibás működési mód beállítás"));
    return false;
  }
  const std::string name(style.Method().CompareProject, strnlen(style.Method().CompareProject, 32));
  const std::string title = ModuleText(style.mode == 1 ? 5002 : 5003, style.mode == 1 ? "Bontási terv" : "Építési terv");
  Log("   ---   " + title + "   ---");
  Log(ModuleText(183, "Összehasonlítás a referencia projekttel"));
  const std::string projectWord = Shell(113);
  Log(projectWord + " " + Shell(105) + ": " + name);
  const int32_t field = CurrentProjectSettings().currentField;
  if (name.empty() || field == 0 || field == 255) {
    ErrorListAddMessage(kNoReferenceName, -1, -1, -1);
    return false;
  }
  g_referenceFieldName = FieldNameOf(field);
  // The log goes on in the current project's file while the reference project is
  // current; the reference project lies beside the current one.
  ErrorLogPathFix(kLogKindFullPath);
  std::snprintf(FieldProject().projectName, sizeof FieldProject().projectName, "%s", name.c_str());
  char path[kFieldPathSize] = "";
  ProjectFilePathMake(name.c_str(), ".Let", path);
  if (DataBaseUnitOpen(kReferenceProjectUnit, path, 0) < 0) return false;
  g_referenceOpen = true;
  const int version = ProjectDataVersionGet(kReferenceProjectUnit);
  if (version != 34 && version != 38 && version != 39) {
    ErrorListAddMessage(kReferenceVersion, -1, -1, -1);
    char line[400];
    std::snprintf(line, sizeof line, Shell(51).c_str(), name.c_str());
    Log(line);
    Log(ModuleText(195, "A referencia projekt változata nem olvasható."));
    WorkerKeepRunningSet(0);
    return false;
  }
  FieldProject().versionCode = version;
  ProjectHeaderRead(kReferenceProjectUnit);
  FieldNamesRead(kReferenceProjectUnit);
  FieldTitlesRead(kReferenceProjectUnit);
  // The reference project's own settings while its places are built (the current ones
  // come back with the project); without a settings file the current ones stay.
  char settings[kFieldPathSize] = "";
  ProjectFilePathMake(name.c_str(), ".Sta", settings);
  ProjectSettingsRecord reference = CurrentProjectSettings();
  if (StateRecordLoad(settings, &reference, sizeof reference) > 0) CurrentProjectSettings() = reference;
  Log(std::string(projectWord.size(), ' ') + " " + name + " - " + Text(ProjectHeader().title));
  const int32_t found = ReferenceFieldFind(field, g_referenceFieldName);
  const std::string fieldWord = cp1250::FromUtf8("Mező:..");
  if (found == 0) {
    ErrorListAddMessage(kReferenceFieldMissing, -1, -1, -1);
    Log(fieldWord + " =" + g_referenceFieldName);
    WorkerKeepRunningSet(0);
    return false;
  }
  CurrentProjectSettings().currentField = static_cast<uint8_t>(found);
  Log(fieldWord + " =" + g_referenceFieldName);
  FieldHeaderRead(kReferenceProjectUnit);
  const FieldHeaderRecord& header = CurrentFieldHeader();
  Log(std::string(fieldWord.size(), ' ') + " " + Text(header.title));
  Log(std::string(fieldWord.size(), ' ') + " " + Text(header.title2));
  FieldUnitState& unit = FieldUnit();
  if (unit.fieldOpen) DataBaseUnitClose(unit.unit);
  unit.fieldOpen = 0;
  unit.currentField = found;
  if (FieldDataFileOpen(nullptr, 0) == 0) {
    PlacesRead(1, 0);
    if (Places().count > 0) {
      PlaceOrderIndexBuild();
      BusWireDataRead();
      TerminalTypesRead();
      WireTypesRead();
    } else {
      ErrorListAddMessage(kReferenceNoPlaces, -1, -1, -1);
    }
  }
  // The place walk reads the reference field's own place table from here on.
  FittingGeneration().places = Places().records.data();
  FittingGeneration().placeCount = Places().count;
  return true;
}

bool FindReferencePlace(int32_t n, const char* fieldName, const char* designation) {
  const PlaceStore& places = Places();
  const int32_t count = std::min<int32_t>(places.count, static_cast<int32_t>(places.records.size()));
  auto matches = [&](int32_t p) {
    const PlaceRecord& r = places.records[p - 1];
    const int32_t field = r.field > 0 ? r.field : 1;
    return r.order > 0 && Text(r.name) == designation && std::string(FieldDesignation(field)) == fieldName;
  };
  int32_t found = 0;
  if (n >= 1 && n <= count && matches(n)) found = n;
  for (int32_t p = 1; found == 0 && p <= count; ++p)
    if (matches(p)) found = p;
  if (found == 0) {
    ErrorListAddMessage(kReferencePlaceMissing, -1, -1, -1);
    Log(Shell(387) + ": =" + fieldName + "+" + designation);
    return false;
  }
  FittingGenerationState& g = FittingGeneration();
  g.currentPlace = std::clamp(found, 1, std::max(count, 1));
  CurrentFieldState().placeNumber = static_cast<int16_t>(g.currentPlace);
  CurrentFieldState().placeMark = 0;
  Places().currentPlace = g.currentPlace;
  Places().currentIndex = g.currentPlace - 1;
  const PlaceRecord& r = places.records[g.currentPlace - 1];
  g.currentFieldIndex = r.field > 0 ? r.field - 1 : 0;
  g.currentElement = r.valueA;
  Log(Shell(387) + ": =" + fieldName + "+" + Text(r.name) + " - " + Text(r.description));
  return true;
}

namespace {

struct TakenPlace {
  int32_t place;
  std::string field, designation, title;
};

void ReferenceBuild(const std::vector<TakenPlace>& taken) {
  const CurrentProjectKept kept;
  if (OpenReferenceProject() && Running()) {
    char fieldPrefix[8] = "", placePrefix[8] = "";
    AppendFieldPrefix(fieldPrefix);
    AppendPlacePrefix(placePrefix);
    for (const TakenPlace& t : taken) {
      if (!Running()) break;
      ProgressStatusText("-");
      StatusLine(fieldPrefix + t.field + placePrefix + t.designation + "  -  " + t.title);
      if (FindReferencePlace(t.place, t.field.c_str(), t.designation.c_str())) {
        // The reference record carries the current project's place number, which the
        // comparison looks it up by.
        BuildFittingPlaceData(0, t.place, FittingGeneration().currentFieldIndex, t.designation.c_str(), t.title.c_str());
      }
      PageProgressAdvance(1);
    }
  }
  ReferenceClose(kept);
  StatusLine("");
}

TakenPlace Taken(int32_t recordIndex) {
  const FittingGenerationState& g = FittingGeneration();
  const PlaceRecord& p = g.places[recordIndex];
  TakenPlace t;
  t.place = recordIndex + 1;
  t.field = FieldNameOf(p.field > 0 ? p.field : 1);
  if (t.field.empty()) t.field = "ME??";
  t.designation = Text(p.name);
  t.title = Text(p.description);
  if (t.title.empty()) t.title = "??";
  return t;
}

}  // namespace

// The reference record of a place is looked up by the place's number in the current
// project: `BuildFittingPlaceData` is given that number while the files read are the
// reference place's (the current place of the module during the build).
void CollectReferencePlaces(int32_t selection) {
  ChangeMarkStyleTake();
  FittingPlaceClearCompareData();
  const FittingGenerationState& g = FittingGeneration();
  const uint8_t placeSelection = ChangeMarkStyle().Method().Circuit.Mode;
  std::vector<TakenPlace> taken;
  for (int32_t k = 0; k < g.orderCount; ++k) {
    const int32_t i = g.order[k];
    const PlaceRecord& p = g.places[i];
    if (p.order <= 0) continue;
    bool take = true;
    if (selection == 0 || placeSelection == 2) take = p.planned != 0 && p.PlaceGenerationMark != 0;
    else if (placeSelection == 1) take = p.planned != 0;
    if (take) taken.push_back(Taken(i));
  }
  ReferenceBuild(taken);
}

void CollectReferencePlace() {
  const FittingGenerationState& g = FittingGeneration();
  if (g.currentPlace < 1 || g.currentPlace > g.placeCount) return;
  ReferenceBuild({Taken(g.currentPlace - 1)});
}

void CompareFittingPlace(FittingPlaceData& current, FittingPlaceData* reference) {
  ProgressInfoText(ModuleText(194, "Összehasonlítás...").c_str());
  const std::string field = current.fieldIndex >= 0 ? FittingFieldName(current.fieldIndex + 1) : std::string();
  const std::string line = Shell(387) + ": =" + (field.empty() ? std::string("ME??") : field) + "+" +
                           Text(current.designation) + " - " + Text(current.title);
  Log(line);
  ProgressStatusText(line.c_str());
  if (!reference) {
    MarkPlaceNew(current);
    return;
  }
  if (!current.devices.empty()) CompareFittingDevices(current, *reference);
  if (!current.strips.empty() && Running()) CompareFittingStrips(current, *reference);
  if (!current.cables.empty() && Running()) CompareCables(current, *reference);
  if (!current.busWires.empty() && Running()) CompareBusWires(current, *reference);
  if (!current.junctions.empty() && Running()) CompareJunctions(current, *reference);
  if (!current.wires.empty() && Running()) CompareFittingWires(current, *reference);
}

namespace {

// The module's place store holds the caller's table, so that designations and page lists
// name the places the caller passed; a table that is the store itself stays as it is.
void PlaceStoreFromTable() {
  const FittingGenerationState& g = FittingGeneration();
  PlaceStore& store = Places();
  if (g.places != store.records.data()) {
    std::vector<PlaceRecord> records(g.places, g.places + g.placeCount);
    records.emplace_back();
    store.records = std::move(records);
    store.count = g.placeCount;
  }
  PlaceOrderIndexBuild();
}

// The record of the place the change marks follow, none outside the current list.
const FittingPlaceData* MarkedPlaceRecord() {
  const int32_t at = ChangeMarkCurrent().place;
  const FittingPlaceList& list = CurrentPlaceList();
  return at >= 0 && static_cast<size_t>(at) < list.size() ? &list[static_cast<size_t>(at)] : nullptr;
}

int32_t RecordIndex(const FittingPlaceList& list, int32_t place) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].place == place) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace

void GenerateFittingPages(int32_t placeIndex, int32_t registerPage) {
  ChangeMarkCurrent() = ChangeMarkPosition{};
  ChangeMarkCurrent().place = placeIndex;
  // The pages of the place with the change marks of its record.
  GenerateFittingPlaceJobs(registerPage, true);
}

void TakeWiresForList() {
  const FittingPlaceData* record = MarkedPlaceRecord();
  PotencialListFill(record ? record->wires : std::vector<PotencialListEntry>{});
  PotencialListCollectingSet(1);
}

void TakeBusLinksForList() {
  if (const FittingPlaceData* record = MarkedPlaceRecord()) {
    char device[8] = "", strip[8] = "";
    AppendDevicePrefix(device);
    AppendTerminalStripPrefix(strip);
    for (size_t b = 0; b < record->busWires.size(); ++b) {
      const FittingBusWire& bus = record->busWires[b];
      for (size_t i = 0; i < bus.items.size(); ++i) {
        const ConnectionItem& item = bus.items[i];
        if (item.kind == 0) continue;
        WireListRow row{};
        // A bus wire known only by its name is grouped by that name.
        row.group = bus.number >= 0 && bus.number < kBusWires ? bus.number : 255;
        row.changeItem = static_cast<int32_t>(i);
        row.changeSubItem = static_cast<int32_t>(b);
        RecordTextSet(row.busWireName, Text(bus.name).c_str());
        row.endMark = 13;
        if (item.kind == 1) {
          row.kind = 1;
          const int32_t field = item.cableField == 0 ? 1 : item.cableField;
          row.cableNumber = static_cast<int16_t>(FittingCableNumberBase(field) + item.number - 1);
          row.core = item.coreNumber;
          RecordTextSet(row.cableName, Text(item.designation).c_str());
        } else {
          row.kind = item.kind == 3 ? 3 : 2;
          row.wireType = item.coreNumber;
          RecordTextSet(row.fromSign, (device + Text(item.designation)).c_str());
          RecordTextSet(row.fromPoint, (strip + Text(item.pointLabel)).c_str());
        }
        WireListRowAppend(row);
      }
    }
  }
  WireListState& w = WireList();
  w.devicePassDone = w.stripPassDone = w.cablePassDone = true;
}

void RunPlaceComparison(int32_t registerPage) {
  ChangeMarkStyleTake();
  FittingPlaceClearCompareData();
  CollectReferencePlace();
  FittingGenerationState& g = FittingGeneration();
  const PlaceRecord* p = CurrentRecord(g.currentPlace);
  if (p) BuildFittingPlaceData(1, g.currentPlace, g.currentFieldIndex, Text(p->name).c_str(), Text(p->description).c_str());
  bool cancelled = false;
  if (!CurrentPlaceList().empty()) {
    FittingPlaceList& refs = ReferencePlaceList();
    CompareFittingPlace(CurrentPlaceList()[0], refs.empty() ? nullptr : &refs[0]);
    if (Running()) ReportFittingPlace(CurrentPlaceList()[0]);
    cancelled = !Running();
  }
  if (!cancelled && Running()) GenerateFittingPages(0, registerPage);
  FittingPlaceClearCompareData();
  ChangeMarkCurrent() = ChangeMarkPosition{};
}

void RunAllPlacesComparison() {
  ChangeMarkStyleTake();
  FittingGenerationState& g = FittingGeneration();
  BaseState* base = ModuleBaseState();
  double kept[2] = {1, 1};
  if (base) kept[0] = base->PasteFactors[0], kept[1] = base->PasteFactors[1];
  g.displayFlag = 0;
  for (int32_t k = 0; k < g.orderCount && Running(); ++k) {
    const int32_t i = g.order[k];
    if (!FittingPlaceTakesPart(g.places[i])) continue;
    SelectFittingPlace(i + 1, 1);
    LoadFieldGroupTexts(g.currentFieldIndex);
    char line[160];
    FittingPlaceLine(i, line, sizeof line);
    StatusLine(line);
    if (ErrorLogOpenAppend() == 0) {
      WriteGenerationJobList();
      ErrorLogFileRelease();
    }
    BuildFittingPlaceData(1, i + 1, g.currentFieldIndex, Text(g.places[i].name).c_str(),
                          Text(g.places[i].description).c_str());
    const int32_t c = RecordIndex(CurrentPlaceList(), i + 1);
    if (c >= 0) {
      const int32_t r = RecordIndex(ReferencePlaceList(), i + 1);
      CompareFittingPlace(CurrentPlaceList()[c], r >= 0 ? &ReferencePlaceList()[r] : nullptr);
      if (Running()) ReportFittingPlace(CurrentPlaceList()[c]);
      if (Running()) GenerateFittingPages(c, 0);
    }
    PageProgressAdvance(1);
  }
  if (base) base->PasteFactors[0] = kept[0], base->PasteFactors[1] = kept[1];
  SetWriteGrafikType(0);
  StatusLine("");
  ChangeMarkCurrent() = ChangeMarkPosition{};
}

void PlanNatureFieldsFittingCollect(const PlaceRecord* places, int32_t placeCount, const uint8_t* fieldNames,
                                    const void* projectFields, const uint8_t* planData, void* listOut) {
  const AnalysisLogJoin log;
  ChangeMarkStyleTake();
  FittingGenerationState& g = FittingGeneration();
  FittingPlacesUse(places, placeCount);
  g.fieldNames = fieldNames;
  g.projectFields = projectFields;
  g.planData = planData;
  g.choice = kFitGenerateAll;
  PlaceStoreFromTable();
  g.progressDone = 0;
  const PlanNatureMethod& m = ChangeMarkStyle().Method();
  std::vector<int32_t> chosen;
  for (int32_t k = 0; k < g.orderCount; ++k) {
    const PlaceRecord& p = g.places[g.order[k]];
    if (p.order <= 0) continue;
    const bool marked = p.planned != 0 && p.PlaceGenerationMark != 0;
    bool take = m.Disposition.Set != 0 && marked;
    if (!take && m.Circuit.Set != 0)
      take = m.Circuit.Mode == 2 ? marked : m.Circuit.Mode == 1 ? p.planned != 0 : true;
    if (take) chosen.push_back(g.order[k]);
  }
  g.progressTotal = 2 * static_cast<int32_t>(chosen.size());
  CollectReferencePlaces(m.Circuit.Set);
  for (int32_t i : chosen) {
    ProgressStatusText("-");
    g.currentPlace = i + 1;
    CurrentFieldState().placeNumber = static_cast<int16_t>(i + 1);
    g.currentFieldIndex = g.places[i].field - 1;
    // The place's junction lists lie under its element of the junction file.
    g.currentElement = g.places[i].valueA;
    const std::string field = FieldText(g.currentFieldIndex);
    const std::string sign = PlaceSign(i + 1, 0);
    const std::string title = Text(g.places[i].description);
    LoadFieldGroupTexts(g.currentFieldIndex);
    StatusLine(field + "+" + sign + "  -  " + title);
    BuildFittingPlaceData(1, i + 1, g.currentFieldIndex, sign.c_str(), title.c_str());
    if (CurrentPlaceList().empty()) {
      PageProgressAdvance(1);
    } else {
      const int32_t c = RecordIndex(CurrentPlaceList(), i + 1);
      if (c >= 0) {
        const int32_t r = RecordIndex(ReferencePlaceList(), i + 1);
        CompareFittingPlace(CurrentPlaceList()[c], r >= 0 ? &ReferencePlaceList()[r] : nullptr);
        if (!Running()) return;
        ReportFittingPlace(CurrentPlaceList()[c]);
        if (!Running()) return;
        PageProgressAdvance(1);
      }
    }
    if (!Running()) return;
  }
  if (listOut) *static_cast<FittingPlaceList**>(listOut) = &CurrentPlaceList();
  StatusLine("");
}

void PlanNatureFieldsFittingMade(const PlaceRecord* places, int32_t placeCount, const uint8_t* fieldNames,
                                 const void* projectFields, const uint8_t* planData) {
  const AnalysisLogJoin log;
  ChangeMarkStyleTake();
  FittingGenerationState& g = FittingGeneration();
  FittingPlacesUse(places, placeCount);
  g.fieldNames = fieldNames;
  g.projectFields = projectFields;
  g.planData = planData;
  if (ApplDllVezMu* host = ModuleHost()) host->PreRedrawHook = LogMarksRedrawHook;
  g.choice = kFitGenerateAll;
  BaseState* base = ModuleBaseState();
  double kept[2] = {1, 1};
  if (base) kept[0] = base->PasteFactors[0], kept[1] = base->PasteFactors[1];
  g.displayFlag = 0;
  PlaceStoreFromTable();
  UnselectedPlaceCheck();
  g.progressDone = 0;
  g.progressTotal = 0;
  for (int32_t k = 0; k < g.orderCount; ++k)
    if (FittingPlaceTakesPart(g.places[g.order[k]])) ++g.progressTotal;
  for (int32_t k = 0; k < g.orderCount; ++k) {
    const int32_t i = g.order[k];
    if (!FittingPlaceTakesPart(g.places[i])) continue;
    ProgressStatusText("-");
    SelectFittingPlace(i + 1, 1);
    const std::string field = FieldText(g.currentFieldIndex);
    const std::string sign = PlaceSign(i + 1, 0);
    LoadFieldGroupTexts(g.currentFieldIndex);
    StatusLine(field + "+" + sign + "  -  " + Text(g.places[i].description));
    if (CurrentPlaceList().empty()) {
      PageProgressAdvance(1);
    } else {
      const int32_t j = RecordIndex(CurrentPlaceList(), CurrentFieldState().placeNumber);
      if (j >= 0) {
        GenerateFittingPages(j, 1);
        PageProgressAdvance(1);
      }
    }
    if (!Running()) break;
  }
  if (base) base->PasteFactors[0] = kept[0], base->PasteFactors[1] = kept[1];
  SetWriteGrafikType(0);
  StatusLine("");
  ChangeMarkCurrent() = ChangeMarkPosition{};
}

}  // namespace fittingplans
