// The page order of the devices of a sign code and their renumbering in that order.
#include "typechange/plan_mark_renumber.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "ui/shared_window_routines.h"
#include "cp1250.h"
#include "devices/device_lists.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "plans/device_signs.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "symbols/symbol_graphics.h"
#include "templates/plan_mark_order.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int kProgressText = 1670, kRunPanel = 32121, kCloseButton = 7;
constexpr int32_t kCancelDuringRun = 481;

struct Occurrence {
  int16_t page, column, row;
  int32_t key;
  int16_t index;
  uint8_t kind;
};

// The exchange sort of the collection and the numbering: position i takes every later
// item whose key is strictly smaller.
template <typename T, typename Key>
void ExchangeSort(std::vector<T>& items, Key key) {
  for (size_t i = 0; i + 1 < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j)
      if (key(items[j]) < key(items[i])) std::swap(items[i], items[j]);
}

int Unit() { return FieldUnit().unit; }
bool Stopped() { return PlanMarkStopWord() != 0; }
std::string Stored(const char* text, size_t width) { return std::string(text, strnlen(text, width)); }

// "<field><place> -<designation>" of a number list entry, as the device dialogs show it.
std::string DeviceSign(const SignNumberEntry& e) {
  return DeviceFieldSign(e.place) + DevicePlaceSign(e.place, e.rail) + DeviceEdit().devicePrefix +
         Stored(e.designation, sizeof e.designation);
}

void Progress(HWND dialog, const char* lead, const SignNumberEntry& e) {
  if (dialog) SetDlgItemTextA(dialog, kProgressText, (std::string(lead) + DeviceSign(e)).c_str());
}

void EscapePoll(HWND dialog) {
  if (EscapePressedCheck(dialog)) PlanMarkStopWordSet(1);
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

// The dialog while a run goes on: its panel and progress line on, Cancel to stop it.
void RunBegin(HWND dialog) {
  PlanMarkStopWordSet(0);
  PlanMarkRunState& run = PlanMarkRun();
  run = PlanMarkRunState{};
  run.running = 1;
  if (!dialog) return;
  Enable(dialog, kRunPanel, true);
  Enable(dialog, kProgressText, true);
  char text[64] = {};
  ElSysString(kCancelDuringRun, text, sizeof text);
  SetDlgItemTextA(dialog, IDCANCEL, text[0] ? text : "Megszakítás"_cp.c_str());
  Enable(dialog, IDOK, false);
  Enable(dialog, kCloseButton, false);
}

int RunStopped(HWND dialog) {
  PlanMarkRun().running = 0;
  if (!dialog) return 0;
  SetDlgItemTextA(dialog, kProgressText, "A folyamatot a felhasználó megszakította!!!"_cp.c_str());
  Enable(dialog, kCloseButton, true);
  Enable(dialog, IDOK, true);
  SetDlgItemTextA(dialog, IDCANCEL, "Eldob");
  return 0;
}

void RunFinished(HWND dialog) {
  const PlanMarkRunState& run = PlanMarkRun();
  PlanMarkRun().running = 0;
  if (!dialog) return;
  Enable(dialog, kCloseButton, true);
  SetDlgItemTextA(dialog, IDCANCEL, "Eldob");
  Enable(dialog, IDCANCEL, false);
  char text[160];
  std::snprintf(text, sizeof text, " .... elvégezve. %i készülékből %i tervjel módosult."_cp.c_str(), run.processed,
                run.changed);
  std::string line = text;
  if (run.differing > 0) {
    std::snprintf(text, sizeof text, " (Eltért:%i.)"_cp.c_str(), run.differing);
    line += text;
  }
  SetDlgItemTextA(dialog, kProgressText, line.c_str());
}

// The entries that took no number (their place is not in the place order, or their
// record could not be read) keep their old slot contents after the numbered ones, so
// that the rebuilt list still holds every device.
void UnnumberedAppend(const std::vector<PlanMarkEntry>& entries, int32_t& changed) {
  LetterListStore& lists = LetterLists();
  PlanMarkRunState& run = PlanMarkRun();
  for (const PlanMarkEntry& e : entries) {
    if (e.number > 0 || run.listCount >= kSignEntries) continue;
    SignNumberEntry& slot = lists.numbers[run.listCount++];
    if (std::memcmp(&slot, &e.device, sizeof slot) != 0) changed = 1;
    slot = e.device;
  }
  lists.numberCount = run.listCount;
}

bool OnShownPage(int32_t page) { return page == CurrentFieldState().pageNumber; }

// The new designation into the device's record and the graphics of its placed parts;
// false when the record cannot be read.
bool DeviceRename(const PlanMarkEntry& e, const std::string& designation) {
  if (ApparatusRecordRead(Unit(), e.device.apparatus, 1, 1) < 0) return false;
  ApparatusStore& a = Apparatus();
  PlanMarkRunState& run = PlanMarkRun();
  if (Stored(a.record.designation, 16) != Stored(e.device.designation, 16)) ++run.differing;
  RecordTextSet(a.record.designation, designation.c_str());
  if (PlanMarkGraphicsRegenerate(e.device.apparatus)) run.redrawNeeded = 1;
  ApparatusRecordWrite(Unit(), e.device.apparatus, 1, 0, 0);
  return true;
}

// Numbers position i of the list after moving in every later entry of the same group
// with a strictly smaller key; false when the stop word ended it.
template <typename Same>
bool NumberInto(size_t i, const char* signCode, int32_t& number, int32_t& changed, Same same) {
  std::vector<PlanMarkEntry>& list = PlanMarkList();
  for (size_t j = i + 1; j < list.size(); ++j) {
    if (Stopped()) return false;
    if (same(list[j]) && list[j].sortKey < list[i].sortKey) std::swap(list[i], list[j]);
  }
  PlanMarkApply(signCode, number, static_cast<int32_t>(i), changed);
  return true;
}

}  // namespace

int32_t PlanMarkSortKey(int32_t direction, int32_t page, int32_t column, int32_t row) {
  return page * 10000 + (direction ? column * 100 + row : column + row * 100);
}

bool PlanMarkFirstOccurrence(const ApparatusStore& device, int32_t direction, bool force, PlanMarkEntry& entry) {
  const int32_t symbols = device.record.symbolCount;
  const ApparatusSymbolRecord& first = device.symbols.symbol[0];
  if (!force && symbols > 0 && first.symbolNumber > 0 && first.placed > 0) {
    entry.page = first.page;
    entry.column = first.column;
    entry.row = first.row;
    entry.kind = 0;
    entry.index = 0;
    return true;
  }
  std::vector<Occurrence> found;
  for (int32_t i = 0; i < symbols && i < kApparatusSymbols; ++i) {
    const ApparatusSymbolRecord& s = device.symbols.symbol[i];
    if (s.symbolNumber > 0 && s.placed > 0)
      found.push_back({s.page, s.column, s.row, PlanMarkSortKey(direction, s.page, s.column, s.row),
                       static_cast<int16_t>(i), 0});
  }
  for (int32_t i = 0; i < kApparatusSymbols; ++i) {
    const TerminalPlacementRecord& t = device.terminals.placement[i];
    if (t.state > 0)
      found.push_back({t.page, t.column, t.row, PlanMarkSortKey(direction, t.page, t.column, t.row),
                       static_cast<int16_t>(i), 1});
  }
  if (Stopped()) return false;
  entry.page = entry.column = entry.row = 0;
  entry.kind = 0;
  entry.index = 0;
  if (found.empty()) return true;
  ExchangeSort(found, [](const Occurrence& o) { return o.key; });
  entry.page = found[0].page;
  entry.column = found[0].column;
  entry.row = found[0].row;
  entry.kind = found[0].kind;
  entry.index = found[0].index;
  return true;
}

void PlanMarkSort(std::vector<PlanMarkEntry>& entries, int32_t direction) {
  for (PlanMarkEntry& e : entries) e.sortKey = PlanMarkSortKey(direction, e.page, e.column, e.row);
  ExchangeSort(entries, [](const PlanMarkEntry& e) { return e.sortKey; });
}

bool PlanMarkGraphicsRegenerate(int32_t apparatus) {
  const int field = FieldUnit().currentField;
  if (field < 1 || field > 254) return false;
  const ApparatusStore& a = Apparatus();
  bool shown = false;
  for (int32_t b = 0; b < a.record.symbolCount && b < kApparatusSymbols; ++b) {
    const ApparatusSymbolRecord& s = a.symbols.symbol[b];
    if (s.symbolNumber <= 0 || s.placed <= 0) continue;
    ApparatusSymbolDraw(apparatus, b);
    shown = shown || OnShownPage(s.page);
  }
  for (int32_t b = 0; b < kApparatusSymbols; ++b) {
    const TerminalPlacementRecord& t = a.terminals.placement[b];
    if (t.state < 1) continue;
    ApparatusSymbolGraphicsStore(apparatus, b);
    shown = shown || OnShownPage(t.page);
  }
  return shown;
}

namespace {

// The word of a run without the electrical record.
int32_t& OwnStopWord() {
  static int32_t own = 0;
  return own;
}

}  // namespace

// The word lies in the packed electrical record: read and written by name.

int32_t PlanMarkStopWord() {
  Ell* ell = ModuleEll();
  return ell ? ell->KeepRunning : OwnStopWord();
}

void PlanMarkStopWordSet(int32_t value) {
  if (Ell* ell = ModuleEll()) ell->KeepRunning = value;
  else OwnStopWord() = value;
}

PlanMarkRunState& PlanMarkRun() {
  static PlanMarkRunState state;
  return state;
}

void CollectPlanMarkDevices(HWND dialog, int32_t direction, int32_t force) {
  const LetterListStore& lists = LetterLists();
  const int32_t count = lists.numberCount < 0 ? 0 : (lists.numberCount > kSignEntries ? kSignEntries : lists.numberCount);
  for (int32_t slot = 0; slot < count && !Stopped(); ++slot) {
    const SignNumberEntry& e = lists.numbers[slot];
    if (e.apparatus < 1) continue;
    PlanMarkEntry entry{};
    entry.device = e;
    const bool readable = ApparatusRecordRead(Unit(), e.apparatus, 1, 1) >= 0;
    Progress(dialog, "Készülékek kigyűjtése: "_cp.c_str(), e);
    if (readable && !PlanMarkFirstOccurrence(Apparatus(), direction, force != 0, entry)) return;
    // An unreadable device is numbered with none: -1 keeps it out of the numbering.
    if (!readable) entry.number = -1;
    PlanMarkList().push_back(entry);
    EscapePoll(dialog);
  }
}

void PlanMarkApply(const char* signCode, int32_t& number, int32_t index, int32_t& changed) {
  std::vector<PlanMarkEntry>& list = PlanMarkList();
  PlanMarkRunState& run = PlanMarkRun();
  if (index < 0 || static_cast<size_t>(index) >= list.size() || run.listCount >= kSignEntries) return;
  PlanMarkEntry& e = list[static_cast<size_t>(index)];
  if (e.number < 0) return;
  const std::string designation = PlanSignCompose(PlanSignOrder(), signCode, number, e.page + PageList().firstPage);
  const std::string old = Stored(e.device.designation, 16);
  if (designation != old && !DeviceRename(e, designation)) {
    e.number = -1;  // its record stays as it is; the list keeps its old slot below
    return;
  }
  if (designation != old) {
    ++run.changed;
    changed = 1;
  }
  SignNumberEntry& slot = LetterLists().numbers[run.listCount];
  if (Stored(slot.designation, 16) != designation) changed = 1;
  e.number = static_cast<int16_t>(number);
  slot = e.device;
  std::memset(slot.designation, 0, sizeof slot.designation);
  RecordTextSet(slot.designation, designation.c_str());
  ++number;
  ++run.listCount;
  LetterLists().numberCount = run.listCount;
}

int SortDevices(HWND dialog, const char* signCode, int32_t wholeSign, int32_t direction) {
  std::vector<PlanMarkEntry>& list = PlanMarkList();
  LetterListStore& lists = LetterLists();
  int32_t changed = static_cast<int32_t>(list.size()) != lists.numberCount ? 1 : 0;
  for (PlanMarkEntry& e : list) e.sortKey = PlanMarkSortKey(direction, e.page, e.column, e.row);
  PlanMarkRun().listCount = 0;
  lists.numberCount = 0;
  const auto finish = [&]() {
    UnnumberedAppend(list, changed);
    return changed;
  };
  if (list.empty()) return finish();
  const char* lead = "Készülékek rendezése: "_cp.c_str();
  if (wholeSign) {
    int32_t number = 1;
    for (size_t i = 0; i + 1 < list.size(); ++i) {
      Progress(dialog, lead, list[i].device);
      if (!NumberInto(i, signCode, number, changed, [](const PlanMarkEntry&) { return true; })) return finish();
      EscapePoll(dialog);
      if (Stopped()) return finish();
    }
    PlanMarkApply(signCode, number, static_cast<int32_t>(list.size() - 1), changed);
    return finish();
  }
  PlaceOrderIndexBuild();
  const PlaceStore& places = Places();
  for (int o = 0; o < kPlaceMaximum; ++o) {
    const int32_t placeIndex = places.order[o];
    if (placeIndex < 0) continue;
    EscapePoll(dialog);
    if (Stopped()) return finish();
    const int32_t place = placeIndex + 1;
    const auto here = [place](const PlanMarkEntry& e) { return e.device.place == place; };
    int32_t number = 1;
    for (size_t i = 0; i + 1 < list.size(); ++i) {
      if (!here(list[i])) continue;
      Progress(dialog, lead, list[i].device);
      if (!NumberInto(i, signCode, number, changed, here)) return finish();
      if (Stopped()) return finish();
    }
    if (here(list.back())) PlanMarkApply(signCode, number, static_cast<int32_t>(list.size() - 1), changed);
  }
  return finish();
}

int ApplyPlanMarkChanges(HWND dialog, int32_t current, int32_t wholeSign, int32_t force, int32_t direction) {
  RunBegin(dialog);
  int result = 0;
  const LetterListStore& lists = LetterLists();
  const int32_t codes = lists.codeCount < 0 ? 0 : (lists.codeCount > 256 ? 256 : lists.codeCount);
  for (int32_t c = 0; c < codes; ++c) {
    const SignCodeEntry code = lists.codes[c];
    if (code.group < 1) continue;
    SignNumbersRead(Unit(), code.group);
    PlanMarkList().clear();
    CollectPlanMarkDevices(dialog, direction, force);
    if (Stopped()) {
      PlanMarkList().clear();
      SignNumbersRead(Unit(), current);
      return RunStopped(dialog);
    }
    const int32_t before = PlanMarkRun().changed;
    const std::string text = Stored(code.code, 3);
    if (SortDevices(dialog, text.c_str(), wholeSign, direction)) result = 1;
    PlanMarkRun().processed += static_cast<int32_t>(PlanMarkList().size());
    PlanMarkList().clear();
    // A stop within a sign leaves its renamed records; their list follows them.
    if (!Stopped() || PlanMarkRun().changed > before) SignNumbersWrite(Unit(), code.group);
    if (Stopped()) break;
  }
  // The loop left the last code's list loaded; the dialogs go on with the current one.
  if (codes > 0) SignNumbersRead(Unit(), current);
  if (Stopped()) return RunStopped(dialog);
  RunFinished(dialog);
  return result;
}

int ApplyPlanMarkChangesSign(HWND dialog, int32_t group, const char* signText, int32_t wholeSign, int32_t force,
                             int32_t direction) {
  RunBegin(dialog);
  PlanMarkList().clear();
  CollectPlanMarkDevices(dialog, direction, force);
  if (Stopped()) {
    PlanMarkList().clear();
    return RunStopped(dialog);
  }
  const int result = SortDevices(dialog, signText, wholeSign, direction);
  PlanMarkRun().processed = static_cast<int32_t>(PlanMarkList().size());
  PlanMarkList().clear();
  if (result && group > 0 && (!Stopped() || PlanMarkRun().changed > 0)) SignNumbersWrite(Unit(), group);
  if (Stopped()) return RunStopped(dialog);
  RunFinished(dialog);
  return result;
}

}  // namespace circuit
