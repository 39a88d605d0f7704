#include "plan_numbering.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/segbase_guard.h"
#include "frame/user_settings.h"
#include "docfiles/plan_kinds.h"
#include "plandata/plan_data.h"
#include "plandata/technical_plan_database.h"
#include "docoutput/doc_output_state.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace docoutput {

namespace {

constexpr const char* kSection = "PlanNumbering";
constexpr int kKindItem = 1818, kNumberItem = 1824;

struct RowInfo {
  int32_t kind;
  const char* unique;
  const char* name;
};
const RowInfo kRows[kPlanNumberRows] = {
    {kPlanKindPlanRegister, "T 000", "Tervjegyzék:"_cp},
    {kPlanKindSingleLine, "E 101", "Egyvonalas rajz:"_cp},
    {kPlanKindCircuit, "L 102", "Áramutas rajz:"_cp},
    {kPlanKindGeneral, "K 201", "Általános rajz:"_cp},
    {kPlanKindCablePlan, "M 202", "Kábelterv rajz:"_cp},
    {kPlanKindMaterialList, "M 401", "Anyaglista rajz:"_cp},
    {kPlanKindLayout, "R 301", "Szekrényelrendezési rajz:"_cp},
    {kPlanKindFitting, "S 351", "Szerelési rajz:"_cp},
    {kPlanKindCircuitThird, "D 102", "Áramutas rajz:"_cp},
    {kPlanKindCircuitFourth, "C 102", "Áramutas rajz:"_cp},
};

PlanNumberingState& S() { return PlanNumbering(); }

template <size_t N>
void TextSet(char (&to)[N], const char* from) {
  std::snprintf(to, N, "%s", from);
}

bool Stopped() { return S().stop != 0; }

void ProgressText(int item, const char* text) {
  if (S().progress) SetDlgItemTextA(S().progress, item, text);
}

// Replaces a text field of the record when it differs: true when it did.
template <size_t N>
bool FieldReplace(char (&field)[N], const char* text) {
  char wanted[N] = {};
  std::snprintf(wanted, N, "%s", text);
  if (std::memcmp(field, wanted, N) == 0) return false;
  std::memcpy(field, wanted, N);
  return true;
}

bool ChangesRemove(PlanDataRecord& record, const PlanNumberingSettings& s) {
  const int16_t count = record.revisionCount;
  if (count <= 0) return false;
  if (s.deleteAllChange) {
    std::memset(record.revisions, 0, sizeof record.revisions);
    record.revisionCount = 0;
    return true;
  }
  if (!s.deleteLastChange) return false;
  const int n = count > kPlanRevisionMaximum ? kPlanRevisionMaximum : count;
  std::memset(&record.revisions[n - 1], 0, sizeof record.revisions[0]);
  record.revisionCount = static_cast<int16_t>(n - 1);
  return true;
}

void StoreNumber(int32_t row, int32_t* counter, void (*select)()) {
  select();
  SelectedKindPlanDataLoad();
  PageCountsLoad();
  PlanNumberApply(row, counter);
}

void CircuitNumber(int32_t row, int32_t kind) {
  int32_t counter = 0;
  SelectCircuitPlanPages(kind);
  SelectedKindPlanDataLoad();
  PageCountsLoad();
  PlanNumberApply(row, &counter);
}

void GeneralPlansNumber() {
  const bool openHere = S().openFlag != 0;
  if (openHere) {
    if (OpenTechnicalPlanDatabase(S().progress, 0, 0) != 0) {
      S().stop = 1;
      return;
    }
    ReadTechnicalPlanIndex(0);
  }
  int32_t counter = 0;
  const TechnicalPlanState& plans = TechnicalPlans();
  for (int i = 0; i < plans.count && i < kTechnicalPlanMaximum && !Stopped(); ++i) {
    SelectGeneralPlanPages(plans.numbers[i]);
    SelectedKindPlanDataLoad();
    PageCountsLoad();
    PlanNumberApply(3, &counter);
  }
  if (openHere) CloseTechnicalPlanDatabase();
}

void PlacesNumber(int32_t row) {
  int32_t counter = 0;
  const PlaceStore& places = Places();
  for (int o = 0; o < kPlaceMaximum && !Stopped(); ++o) {
    const int index = places.order[o];
    if (index < 0 || index >= places.count) continue;
    const PlaceRecord& r = places.records[static_cast<size_t>(index)];
    if (r.order <= 0 || r.planned == 0) continue;
    if (row == 6) SelectLayoutPlanPages(index + 1);
    else SelectFittingPlanPages(index + 1);
    SelectedKindPlanDataLoad();
    PageCountsLoad();
    PlanNumberApply(row, &counter);
  }
}

bool Unique(int32_t row) { return S().settings.isPlansUnique[row] != 0; }

// The keys of a kind row, numbered from 1: its three switches and its three texts.
using RowSwitch = int32_t (PlanNumberingSettings::*)[kPlanNumberRows];
const struct {
  const char* key;
  RowSwitch field;
} kRowSwitches[] = {
    {"IsPlansUnique-%i", &PlanNumberingSettings::isPlansUnique},
    {"IsPlansKind-%i", &PlanNumberingSettings::isPlansKind},
    {"IsPlansType-%i", &PlanNumberingSettings::isPlansType},
};
char* RowText(PlanNumberingSettings& s, int which, int row) {
  return which == 0 ? s.plansUnique[row] : (which == 1 ? s.plansKind[row] : s.plansType[row]);
}
const char* const kRowTextKeys[] = {"PlansUnique-%i", "PlansKind-%i", "PlansType-%i"};
const int kRowTextSizes[] = {9, 73, 73};

void RowKeysRead(int row) {
  PlanNumberingSettings& c = S().settings;
  PlanNumberingSettings& r = S().read;
  char key[32];
  for (const auto& f : kRowSwitches) {
    std::snprintf(key, sizeof key, f.key, row + 1);
    SettingIntRead(kSection, key, &(c.*f.field)[row], &(r.*f.field)[row], 0, 1);
  }
  for (int t = 0; t < 3; ++t) {
    std::snprintf(key, sizeof key, kRowTextKeys[t], row + 1);
    SettingTextRead(kSection, key, RowText(c, t, row), RowText(r, t, row), kRowTextSizes[t]);
  }
}

void RowKeysWrite(int row) {
  PlanNumberingSettings& c = S().settings;
  PlanNumberingSettings& r = S().read;
  char key[32];
  for (const auto& f : kRowSwitches) {
    std::snprintf(key, sizeof key, f.key, row + 1);
    SettingIntWrite(kSection, key, (r.*f.field)[row], (c.*f.field)[row]);
  }
  for (int t = 0; t < 3; ++t) {
    std::snprintf(key, sizeof key, kRowTextKeys[t], row + 1);
    SettingTextWrite(kSection, key, RowText(r, t, row), RowText(c, t, row));
  }
}

}  // namespace

PlanNumberingState& PlanNumbering() {
  static PlanNumberingState state;
  return state;
}

int32_t PlanNumberRowKind(int32_t row) { return row >= 0 && row < kPlanNumberRows ? kRows[row].kind : 0; }
const char* PlanNumberRowName(int32_t row) { return row >= 0 && row < kPlanNumberRows ? kRows[row].name : ""; }
int32_t PlanNumberRowCount() { return ExtendedCircuitOption() ? kPlanNumberRows : kPlanNumberRowsPlain; }

void PlanNumberingDefaults(PlanNumberingSettings* s) {
  std::memset(s, 0, sizeof *s);
  TextSet(s->commonNumber, "MINTA S ");
  TextSet(s->commonKod, "MINTA");
  TextSet(s->commonDate, "2006.11.04.");
  s->isCommonKind = 1;
  s->isCommonType = 1;
  TextSet(s->commonKind, "Típus terv"_cp);
  TextSet(s->commonType, "Minta terv"_cp);
  for (int i = 0; i < kPlanNumberRows; ++i) {
    s->isPlansUnique[i] = i < 8 ? 1 : 0;
    s->isPlansType[i] = (i == 4 || i == 7) ? 1 : 0;
    TextSet(s->plansUnique[i], kRows[i].unique);
  }
}

void PlanNumberingSettingsRead() {
  PlanNumberingState& st = S();
  if (st.loaded) return;
  st.loaded = true;
  PlanNumberingSettings& c = st.settings;
  PlanNumberingSettings& r = st.read;
  PlanNumberingDefaults(&c);
  r = c;
  SettingTextRead(kSection, "CommonNumber", c.commonNumber, r.commonNumber, sizeof c.commonNumber);
  SettingTextRead(kSection, "CommonKod", c.commonKod, r.commonKod, sizeof c.commonKod);
  SettingTextRead(kSection, "CommonDate", c.commonDate, r.commonDate, sizeof c.commonDate);
  SettingIntRead(kSection, "IsCommonKind", &c.isCommonKind, &r.isCommonKind, 0, 1);
  SettingIntRead(kSection, "IsCommonType", &c.isCommonType, &r.isCommonType, 0, 1);
  SettingTextRead(kSection, "CommonKind", c.commonKind, r.commonKind, sizeof c.commonKind);
  SettingTextRead(kSection, "CommonType", c.commonType, r.commonType, sizeof c.commonType);
  SettingIntRead(kSection, "DeleteAllChange", &c.deleteAllChange, &r.deleteAllChange, 0, 1);
  SettingIntRead(kSection, "DeleteLastChange", &c.deleteLastChange, &r.deleteLastChange, 0, 1);
  if (c.deleteAllChange) c.deleteLastChange = 0;
  for (int i = 0; i < PlanNumberRowCount(); ++i) RowKeysRead(i);
}

void PlanNumberingSettingsWrite() {
  PlanNumberingSettings& c = S().settings;
  PlanNumberingSettings& r = S().read;
  if (c.deleteAllChange) c.deleteLastChange = 0;
  SettingTextWrite(kSection, "CommonNumber", r.commonNumber, c.commonNumber);
  SettingTextWrite(kSection, "CommonKod", r.commonKod, c.commonKod);
  SettingTextWrite(kSection, "CommonDate", r.commonDate, c.commonDate);
  SettingIntWrite(kSection, "IsCommonKind", r.isCommonKind, c.isCommonKind);
  SettingIntWrite(kSection, "IsCommonType", r.isCommonType, c.isCommonType);
  SettingTextWrite(kSection, "CommonKind", r.commonKind, c.commonKind);
  SettingTextWrite(kSection, "CommonType", r.commonType, c.commonType);
  SettingIntWrite(kSection, "DeleteAllChange", r.deleteAllChange, c.deleteAllChange);
  SettingIntWrite(kSection, "DeleteLastChange", r.deleteLastChange, c.deleteLastChange);
  for (int i = 0; i < kPlanNumberRows; ++i) RowKeysWrite(i);
  r = c;
}

void PlanNumberBuild(char* out, const PlanNumberingSettings& s, int32_t row, int32_t counter) {
  if (!out) return;
  out[0] = 0;
  if (row < 0 || row >= kPlanNumberRows) return;
  if (!s.isPlansUnique[row]) {
    std::snprintf(out, kPlanNumberSize, " -");
    return;
  }
  std::string number(s.commonNumber, strnlen(s.commonNumber, sizeof s.commonNumber));
  const std::string unique(s.plansUnique[row], strnlen(s.plansUnique[row], sizeof s.plansUnique[row]));
  size_t first = 0;
  while (first < unique.size() && !std::isdigit(static_cast<unsigned char>(unique[first]))) ++first;
  size_t end = first;
  while (end < unique.size() && std::isdigit(static_cast<unsigned char>(unique[end]))) ++end;
  const long value = first < unique.size() ? std::strtol(unique.c_str() + first, nullptr, 10) : 0;
  if (counter <= 0 || first >= unique.size() || value < 1) {
    number += unique;
  } else {
    const std::string digits = std::to_string(value + counter - 1);
    const size_t width = end - first;
    number += unique.substr(0, first);
    if (digits.size() < width) number += unique.substr(first, width - digits.size());
    number += digits;
    number += unique.substr(end);
  }
  if (number.size() > kPlanNumberSize - 1) {
    number.resize(kPlanNumberSize - 1);
    number.back() = '*';
  }
  std::snprintf(out, kPlanNumberSize, "%s", number.c_str());
}

void PlanNumberApply(int32_t row, int32_t* counter) {
  PlanDataState& plan = PlanData();
  const PlanNumberingSettings& s = S().settings;
  if (PageList().currentCount <= 0) {
    // A store the field never wrote has no record to clear.
    int segments = 0;
    if (plan.address.unit > 0 && plan.address.element > 0 &&
        DataBaseGetSegmens(plan.address.unit, plan.address.level, plan.address.element, &segments, nullptr, 0) == 0 &&
        segments >= plan.address.segment) {
      ClearPlanDataList();
      SavePlanDataList();
    }
    return;
  }
  ++*counter;
  char number[kPlanNumberSize];
  PlanNumberBuild(number, s, row, *counter);
  ProgressText(kNumberItem, number);
  PlanDataRecord& record = plan.record;
  bool changed = FieldReplace(record.drawingNumber, number);
  changed |= FieldReplace(record.drawingCode, s.commonKod);
  changed |= FieldReplace(record.date, s.commonDate);
  if (s.isPlansKind[row]) changed |= FieldReplace(record.planKind, s.plansKind[row]);
  else if (s.isCommonKind) changed |= FieldReplace(record.planKind, s.commonKind);
  if (s.isPlansType[row]) changed |= FieldReplace(record.planType, s.plansType[row]);
  else if (s.isCommonType) changed |= FieldReplace(record.planType, s.commonType);
  changed |= ChangesRemove(record, s);
  if (changed) SavePlanDataList();
}

void PlanNumberingRun() {
  PlanNumberingState& st = S();
  PlanNumberingSettings& s = st.settings;
  const int field = DocumentProject().currentField;
  if (field == kCommonPart) s.isPlansUnique[2] = s.isPlansUnique[6] = s.isPlansUnique[7] = 0;
  bool opened = false;
  SegbaseGuard sequence;
  const bool fieldWork = Unique(0) || Unique(1) || Unique(2) || Unique(4) || Unique(5) || Unique(6) || Unique(7);
  if (st.openFlag && fieldWork) {
    if (FieldUnit().fieldOpen) FieldUnitClose();
    if (CurrentFieldOpen(st.progress, field) != 0) return;
    opened = true;
  }
  const auto row = [&](int32_t r, auto work) {
    if (Stopped() || !Unique(r)) return;
    ProgressText(kKindItem, PlanNumberRowName(r));
    work();
  };
  int32_t counter = 0;
  row(0, [&] { counter = 0; StoreNumber(0, &counter, SelectPlanRegisterPages); });
  row(1, [&] { counter = 0; StoreNumber(1, &counter, SelectSingleLinePlanPages); });
  row(2, [&] { CircuitNumber(2, kPlanKindCircuit); });
  if (ExtendedCircuitOption()) {
    row(8, [&] { CircuitNumber(8, kPlanKindCircuitThird); });
    row(9, [&] { CircuitNumber(9, kPlanKindCircuitFourth); });
  }
  row(3, [&] { GeneralPlansNumber(); });
  row(4, [&] { counter = 0; StoreNumber(4, &counter, SelectCablePlanPages); });
  row(5, [&] { counter = 0; StoreNumber(5, &counter, SelectMaterialListPlanPages); });
  if (!Stopped() && (Unique(6) || Unique(7))) {
    PlacesRead(CurrentFieldState().placeNumber, CurrentFieldState().placeMark);
    PlaceOrderIndexBuild();
  }
  row(6, [&] { PlacesNumber(6); });
  row(7, [&] { PlacesNumber(7); });
  if (opened) FieldUnitClose();
}

DWORD WINAPI PlanNumberingThread(LPVOID) {
  PlanNumberingRun();
  PlanNumberingState& st = S();
  st.busy = 0;
  st.stop = 1;
  if (st.progress) PostMessageA(st.progress, WM_COMMAND, 21002, 0);
  return 0;
}

}  // namespace docoutput
