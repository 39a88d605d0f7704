// The accessory assignments of terminal types and rails: the saved copy from the makers'
// terminal data state files, the working copy the strip settings dialog edits, and the
// routines of its assignment fields and its list of terminal types.
#include "strip_assignments.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <algorithm>

#include "../model/catalogue_browser.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "segbase.h"
#include "settings/terminal_select.h"
#include "stores/field_records.h"
#include "terminalcatalogue/strip_check.h"
#include "../drawing/strip_content_list.h"
#include "terminalcatalogue/strip_editor.h"
#include "terminalcatalogue/strip_editor_settings.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace terminalcatalogue {

namespace {

constexpr COLORREF kGrey = RGB(160, 160, 160), kUnassigned = RGB(240, 238, 228);
constexpr COLORREF kAssignedText = RGB(166, 20, 10), kAssignedSelected = RGB(255, 200, 200);
constexpr int32_t kFirstMaker = 1, kLastRailMaker = 3, kMinCatalogueUnit = 9, kMinStateUnit = 9;
constexpr int32_t kCostButton = 1220;
constexpr int32_t kNameSize = 21;
// The shell's names of the terminal functions 2 to 6 (its 174 and 175 are menu texts).
constexpr int32_t kKindNames[5] = {1281, 1282, 1283, 1284, 1285};

struct Saved {
  AssignmentSavedBlock block{};
  bool loaded = false;
};
Saved& SavedState() {
  static Saved saved;
  return saved;
}
// The working copy in a global block, as the dialog's other blocks are.
struct WorkCopy {
  HGLOBAL handle = nullptr;
  AssignmentWorkBlock* block = nullptr;
};
WorkCopy& Work() {
  static WorkCopy work;
  return work;
}

AssignmentDialogState& D() { return AssignmentDialog(); }
const AssignmentType& Type(int32_t t) { return D().types[t]; }
bool Valid(int32_t t) { return t >= 0 && t < kAssignmentTypes; }
bool HasCatalogue(int32_t t) { return Valid(t) && Type(t).typeElement > 0 && Type(t).itemElement > 0; }
bool HasItem(int32_t t) { return Valid(t) && Type(t).itemElement > 0; }
bool MakerCurrent() { return D().currentMaker >= kFirstMaker && D().currentMaker < kAssignmentMakers; }
int32_t MakerUnit(int32_t m) { return m >= 0 && m < kStripMakers ? StripTables().makers[m].catalogueUnit : -1; }
int16_t RailElement(const RailChoiceRecord& r, int32_t k) { return k == 0 ? r.rail32 : r.rail35; }
void RailElementSet(RailChoiceRecord& r, int32_t k, int16_t v) { (k == 0 ? r.rail32 : r.rail35) = v; }

template <size_t N>
void Put(char (&to)[N], const char* from) {
  std::memset(to, 0, N);
  std::memcpy(to, from, strnlen(from, N - 1));
}

void NameRead(int32_t unit, int32_t level, int32_t element, char* out) {
  std::memset(out, 0, kNameSize);
  if (DataBaseNameRead(unit, level, element, out, kNameSize) < 0) out[0] = 0;
  out[kNameSize - 1] = 0;
}

void NominalRead(int32_t unit, int32_t element, NominalDataRecord* out) {
  std::memset(out, 0, sizeof *out);
  if (element > 0) NominalDataRead(unit, element, reinterpret_cast<uint8_t*>(out));
}

// A single reference's texts: type and item names and the item's data record.
void SingleTextsBuild(AssignmentSingleTexts& texts, int32_t unit, const AccessoryRef& ref, bool sameWithoutItem) {
  std::memset(&texts, 0, sizeof texts);
  if (unit < kMinCatalogueUnit) return;
  const StripContentTexts& defaults = StripListTexts();
  if (ref.type < 1) Put(texts.typeName, defaults.automatic);
  else NameRead(unit, 2, ref.type, texts.typeName);
  if (ref.item < 1) {
    Put(texts.itemName, "<...>");
    if (sameWithoutItem) {
      Put(texts.nominal.colour, defaults.same);
      Put(texts.nominal.material, defaults.same);
    }
  } else {
    NameRead(unit, 3, ref.item, texts.itemName);
    NominalRead(unit, ref.item, &texts.nominal);
  }
}

bool SetDiffers(const AccessoryRef (&a)[3], const AccessoryRef (&b)[3]) {
  for (int r = 0; r < 3; ++r)
    if (a[r].item != b[r].item) return true;
  return false;
}
bool RefDiffers(const AccessoryRef& a, const AccessoryRef& b) { return a.type != b.type || a.item != b.item; }

void Text(HWND dialog, int32_t id, const char* text, size_t most) {
  char buffer[64] = {};
  std::memcpy(buffer, text, strnlen(text, std::min(most, sizeof buffer - 1)));
  SetDlgItemTextA(dialog, id, buffer);
}
void Enable(HWND dialog, int32_t id, bool on) {
  if (HWND item = GetDlgItem(dialog, id)) EnableWindow(item, on ? TRUE : FALSE);
}

void CurrentRowRedraw() {
  if (D().listWindow) ListCtrlRedrawVisible(D().listWindow);
}

// The maker reference of a type's maker entry, when that has a name.
ManufacturerReference TypeMakerReference(int32_t t) {
  ManufacturerReference ref{};
  if (Type(t).database.Name[0] != 0) ref = Type(t).database;
  return ref;
}

// Opens the browser on `slot` + 2 for the current maker and the given references;
// true with the picked ones in the slot.
bool Pick(HWND dialog, int32_t maker, int32_t slot, const AccessoryRef* refs, int32_t count) {
  CatalogueBrowserState& browser = CatalogueBrowser();
  browser.editorMaker = maker;
  if (maker >= 0 && maker < kStripMakers)
    std::memcpy(browser.editorMakerDatabase, StripTables().makers[maker].database.Name,
                sizeof browser.editorMakerDatabase);
  FunctionSlot& s = browser.slots[slot];
  s = FunctionSlot{};
  s.entry = -1;
  for (int r = 0; r < count; ++r) {
    s.groups[r] = refs[r].group;
    s.types[r] = refs[r].type;
    s.items[r] = refs[r].item;
  }
  const int32_t result = TerminalCatalogOpen(dialog, 0, slot + 2);
  return result == 1 && s.groups[0] >= 1 && s.types[0] >= 1 && s.items[0] >= 1;
}

// The browser's terminal selection from a type's catalogue elements.
void SelectionFromType(int32_t t) {
  const AssignmentType& type = Type(t);
  int16_t group = 1;
  uint8_t segment[64] = {};
  int length = 0;
  if (DataBaseSegmensRead(type.catalogueUnit, 2, type.typeElement, 2, segment, sizeof segment, &length) >= 0 &&
      length >= 2)
    std::memcpy(&group, segment, sizeof group);
  if (group < 1) group = 1;
  TerminalSelectionLoad(group, type.typeElement, type.itemElement);
}

void Unit(int32_t unit) { CatalogueSource().unit = unit; }

// A type's pick: its maker's catalogue current, the selection from the type, the strip
// filter reset.
bool TypePick(HWND dialog, int32_t t, int32_t slot, const AccessoryRef* refs, int32_t count) {
  Unit(Type(t).catalogueUnit);
  SelectionFromType(t);
  CatalogStripFilterSet(0, 1, 0);
  return Pick(dialog, Type(t).maker, slot, refs, count);
}

// A maker's state file opened when needed; its unit kept in the maker table and with
// every type of that maker, so the next opening finds it.
int32_t StateUnitOf(int32_t maker, int32_t known) {
  if (known > 8) return known;
  const int32_t unit = D().makerStateOpen ? D().makerStateOpen(maker) : -1;
  if (unit <= 8 || maker < 0 || maker >= kStripMakers) return unit;
  StripTables().makers[maker].stateUnit = unit;
  for (int32_t t = 0; t < kAssignmentTypes; ++t) {
    if (StripTables().catalogues[t].maker == maker) StripTables().catalogues[t].stateUnit = unit;
    if (D().types[t].maker == maker) D().types[t].stateUnit = unit;
  }
  return unit;
}

// The file of a type whose manufacturer is none of the known ones: its own, made when
// missing and shared with the other types of that name.
int32_t OtherMakerStateUnit(int32_t type, int32_t known) {
  if (known > 8) return known;
  TerminalTypeFileOpen(type);
  const int32_t unit = StripTables().catalogues[type].stateUnit;
  return unit > 8 ? unit : -1;
}

}  // namespace

AssignmentDialogState& AssignmentDialog() {
  static AssignmentDialogState state;
  return state;
}
AssignmentSavedBlock& AssignmentSaved() { return SavedState().block; }
AssignmentWorkBlock* AssignmentWork() { return Work().block; }
bool AssignmentWorkAllocate() {
  AssignmentWorkFree();
  // Zero-filled; a full memory shows the allocation error and the dialog does not open.
  Work().block = static_cast<AssignmentWorkBlock*>(TarvoMemLock(&Work().handle, sizeof(AssignmentWorkBlock)));
  return Work().block != nullptr;
}
void AssignmentWorkFree() {
  TarvoMemFree(&Work().handle);
  Work().block = nullptr;
}
void AssignmentsSavedForget() { SavedState() = Saved{}; }

void AssignmentTypesLoad() {
  const TerminalTypesRecord& field = FieldRecords().terminalTypes;
  AssignmentDialogState& d = D();
  static_assert(kAssignmentTypes == kTerminalTypes);
  settings::TerminalTypeOrderBuild();
  std::copy(std::begin(settings::TerminalSelect().order), std::end(settings::TerminalSelect().order), std::begin(d.order));
  d.orderCount = 0;
  for (int32_t row = 0; row < kAssignmentTypes; ++row)
    if (d.order[row] >= 0) d.orderCount = row + 1;
  for (int32_t t = 0; t < kAssignmentTypes; ++t) {
    AssignmentType& type = d.types[t];
    const StripCatalogueEntry& table = StripTables().catalogues[t];
    type = AssignmentType{};
    type.used = field.typeNumber[t];
    type.kind = field.secondNumber[t];
    std::memcpy(&type.typeElement, &field.catalogueId1[t], sizeof type.typeElement);
    std::memcpy(&type.itemElement, &field.catalogueId2[t], sizeof type.itemElement);
    std::memcpy(type.itemText, field.article[t], sizeof type.itemText - 1);
    type.maker = table.maker;
    type.database = table.database;
    type.catalogueUnit = table.catalogueUnit;
    type.stateUnit = table.stateUnit;
  }
}

void AssignmentsSavedLoad() {
  AssignmentTypesLoad();
  Saved& saved = SavedState();
  if (saved.loaded) return;
  saved.loaded = true;
  for (int32_t t = 0; t < kAssignmentTypes; ++t) {
    const AssignmentType& type = Type(t);
    if (type.used <= 0 || type.stateUnit <= 8) continue;
    AccessoryRecordRead(type.stateUnit, type.itemElement, 3, &saved.block.types[t], sizeof(TerminalAccessoryRecord));
  }
  for (int32_t m = kFirstMaker; m <= kLastRailMaker; ++m) {
    const int32_t unit = StripTables().makers[m].stateUnit;
    const RailChoiceRecord& choice = StripTables().railChoice[m];
    for (int32_t k = 0; k < kRailKinds && unit > 16; ++k)
      if (RailElement(choice, k) > 0)
        AccessoryRecordRead(unit, RailElement(choice, k), 2, &saved.block.rails[m][k], sizeof(RailAccessoryRecord));
    D().chosenRailKind[m] = choice.kind;
  }
}

void AccessoryGroupTextsBuild(int32_t t, int32_t set) {
  AssignmentWorkBlock* w = AssignmentWork();
  if (!w || !Valid(t)) return;
  AssignmentSetTexts& texts = w->texts[t].sets[set];
  std::memset(&texts, 0, sizeof texts);
  const int32_t unit = Type(t).catalogueUnit;
  if (!HasCatalogue(t) || unit < kMinCatalogueUnit) return;
  const AccessoryRef(&refs)[3] = w->types[t].groups[set];
  const StripContentTexts& defaults = StripListTexts();
  if (refs[0].type < 1) Put(texts.name, defaults.automatic);
  else NameRead(unit, 1, refs[0].group, texts.name);
  const int32_t item = refs[2].item > 0 ? refs[2].item : refs[0].item;
  if (item > 0) {
    NominalDataRecord nominal;
    NominalRead(unit, item, &nominal);
    Put(texts.nominal, nominal.colour);
  } else {
    Put(texts.nominal, defaults.same);
  }
}

void AccessorySingleTextsBuild(int32_t t, int32_t part) {
  AssignmentWorkBlock* w = AssignmentWork();
  if (!w || !Valid(t)) return;
  AssignmentSingleTexts& texts = w->texts[t].singles[part];
  std::memset(&texts, 0, sizeof texts);
  if (!HasCatalogue(t)) return;
  SingleTextsBuild(texts, Type(t).catalogueUnit, w->types[t].singles[part], true);
}

void RailAccessoryTextsBuild(int32_t m, int32_t k, int32_t r) {
  AssignmentWorkBlock* w = AssignmentWork();
  if (!w || m < 0 || m >= kAssignmentMakers) return;
  const RailAccessoryRecord& rail = w->rails[m][k];
  SingleTextsBuild(w->railTexts[m][k][r], MakerUnit(m), r == 0 ? rail.rail : rail.accessory, false);
}

void AssignmentWorkLoad() {
  AssignmentWorkBlock* w = AssignmentWork();
  if (!w) return;
  const AssignmentSavedBlock& saved = AssignmentSaved();
  for (int32_t t = 0; t < kAssignmentTypes; ++t) {
    if (Type(t).used <= 0) continue;
    w->types[t] = saved.types[t];
    for (int32_t i = 0; i < 3; ++i) {
      AccessoryGroupTextsBuild(t, i);
      AccessorySingleTextsBuild(t, i);
    }
  }
  for (int32_t m = kFirstMaker; m <= kLastRailMaker; ++m)
    for (int32_t k = 0; k < kRailKinds; ++k) {
      w->rails[m][k] = saved.rails[m][k];
      for (int32_t r = 0; r < 2; ++r) RailAccessoryTextsBuild(m, k, r);
    }
}

void AccessoryGroupShow(HWND dialog, int32_t t, int32_t set, int32_t base) {
  AssignmentWorkBlock* w = AssignmentWork();
  if (!w || !Valid(t)) return;
  const AccessoryRef(&refs)[3] = w->types[t].groups[set];
  const AccessoryRef(&kept)[3] = AssignmentSaved().types[t].groups[set];
  Enable(dialog, base + 5, HasCatalogue(t) && MakerCurrent());
  Enable(dialog, base + 4, AccessoryRefSet(refs[0]) && MakerCurrent());
  Text(dialog, base + 1, w->texts[t].sets[set].name, 20);
  Text(dialog, base + 2, w->texts[t].sets[set].nominal, 23);
  SetDlgItemTextA(dialog, base + 3, SetDiffers(refs, kept) ? "*" : "");
}

namespace {
void SingleShow(HWND dialog, const AccessoryRef& ref, const AccessoryRef& kept, const AssignmentSingleTexts& texts,
                int32_t unit, int32_t base, bool choose) {
  Enable(dialog, base + 8, choose);
  const bool set = AccessoryRefSet(ref) && MakerCurrent();
  Enable(dialog, base + 7, set);
  Enable(dialog, base + 9, set);
  Enable(dialog, base + 100, set && CatalogPictureMissing(unit, ref.item) == 0);
  Text(dialog, base + 1, texts.typeName, 20);
  Text(dialog, base + 2, texts.itemName, 20);
  Text(dialog, base + 3, texts.nominal.colour, 23);
  Text(dialog, base + 4, texts.nominal.material, 23);
  Text(dialog, base + 5, texts.nominal.size, 23);
  SetDlgItemTextA(dialog, base + 6, RefDiffers(ref, kept) ? "*" : "");
}
}  // namespace

void AccessorySingleShow(HWND dialog, int32_t t, int32_t part, int32_t base) {
  AssignmentWorkBlock* w = AssignmentWork();
  if (!w || !Valid(t)) return;
  SingleShow(dialog, w->types[t].singles[part], AssignmentSaved().types[t].singles[part], w->texts[t].singles[part],
             Type(t).catalogueUnit, base, HasCatalogue(t) && MakerCurrent());
}

void RailAccessoryShow(HWND dialog, int32_t k, int32_t r, int32_t base) {
  AssignmentWorkBlock* w = AssignmentWork();
  const int32_t m = D().currentMaker;
  if (!w || m < 0 || m >= kAssignmentMakers) return;
  const RailAccessoryRecord& rail = w->rails[m][k];
  const RailAccessoryRecord& kept = AssignmentSaved().rails[m][k];
  const bool choose = r == 0 ? MakerCurrent() : MakerCurrent() && AccessoryRefSet(rail.rail);
  SingleShow(dialog, r == 0 ? rail.rail : rail.accessory, r == 0 ? kept.rail : kept.accessory,
             w->railTexts[m][k][r], MakerUnit(m), base, choose);
}

void AccessoryGroupClear(HWND dialog, int32_t t, int32_t set, int32_t base) {
  AssignmentWorkBlock* w = AssignmentWork();
  if (!w || !Valid(t)) return;
  std::memset(w->types[t].groups[set], 0, sizeof w->types[t].groups[set]);
  AccessoryGroupTextsBuild(t, set);
  AccessoryGroupShow(dialog, t, set, base);
  CurrentRowRedraw();
  AssignmentsChangedTest(dialog);
}

void AccessorySingleClear(HWND dialog, int32_t t, int32_t part, int32_t base) {
  AssignmentWorkBlock* w = AssignmentWork();
  if (!w || !Valid(t)) return;
  std::memset(&w->types[t].singles[part], 0, sizeof(AccessoryRef));
  AccessorySingleTextsBuild(t, part);
  AccessorySingleShow(dialog, t, part, base);
  CurrentRowRedraw();
  AssignmentsChangedTest(dialog);
}

void RailAccessoryClear(HWND dialog, int32_t k, int32_t r, int32_t base) {
  AssignmentWorkBlock* w = AssignmentWork();
  const int32_t m = D().currentMaker;
  if (!w || m < 0 || m >= kAssignmentMakers) return;
  RailAccessoryRecord& rail = w->rails[m][k];
  std::memset(r == 0 ? &rail.rail : &rail.accessory, 0, sizeof(AccessoryRef));
  if (r == 0) std::memset(&rail.accessory, 0, sizeof(AccessoryRef));
  for (int32_t i = 0; i < 2; ++i) RailAccessoryTextsBuild(m, k, i);
  RailAccessoryShow(dialog, k, r, base);
  if (r == 0) RailAccessoryShow(dialog, k, 1, 70);
  AssignmentsChangedTest(dialog);
}

void AccessoryGroupChoose(HWND dialog, int32_t t, int32_t set, int32_t base, int32_t slot) {
  AssignmentWorkBlock* w = AssignmentWork();
  if (!w || !HasCatalogue(t)) return;
  AccessoryRef(&refs)[3] = w->types[t].groups[set];
  if (TypePick(dialog, t, slot, refs, 3)) {
    const FunctionSlot& s = CatalogueBrowser().slots[slot];
    const bool same = s.groups[0] == refs[0].group && s.types[0] == refs[0].type && s.items[0] == refs[0].item &&
                      s.items[1] == refs[1].item && s.items[2] == refs[2].item;
    if (!same) {
      for (int r = 0; r < 3; ++r) {
        refs[r] = AccessoryRef{s.groups[r], s.types[r], s.items[r], TypeMakerReference(t)};
      }
      AccessoryGroupTextsBuild(t, set);
      AccessoryGroupShow(dialog, t, set, base);
      CurrentRowRedraw();
      AssignmentsChangedTest(dialog);
    }
  }
  Unit(-1);
}

void AccessorySingleChoose(HWND dialog, int32_t t, int32_t part, int32_t base, int32_t slot) {
  AssignmentWorkBlock* w = AssignmentWork();
  if (!w || !HasCatalogue(t)) return;
  AccessoryRef& ref = w->types[t].singles[part];
  if (TypePick(dialog, t, slot, &ref, 1)) {
    const FunctionSlot& s = CatalogueBrowser().slots[slot];
    if (s.groups[0] != ref.group || s.types[0] != ref.type || s.items[0] != ref.item) {
      ref = AccessoryRef{s.groups[0], s.types[0], s.items[0], TypeMakerReference(t)};
      AccessorySingleTextsBuild(t, part);
      AccessorySingleShow(dialog, t, part, base);
      CurrentRowRedraw();
      AssignmentsChangedTest(dialog);
    }
  }
  Unit(-1);
}

void RailAccessoryChoose(HWND dialog, int32_t k, int32_t r, int32_t base, int32_t slot) {
  AssignmentWorkBlock* w = AssignmentWork();
  const int32_t t = D().currentType, m = D().currentMaker;
  if (!w || !HasCatalogue(t) || m < 0 || m >= kAssignmentMakers) return;
  Unit(MakerUnit(m));
  SelectionFromType(t);
  CatalogStripFilterSet(k + 1, 0, 0);
  RailAccessoryRecord& rail = w->rails[m][k];
  AccessoryRef& ref = r == 0 ? rail.rail : rail.accessory;
  if (Pick(dialog, m, slot, &ref, 1)) {
    const FunctionSlot& s = CatalogueBrowser().slots[slot];
    if (s.groups[0] != ref.group || s.types[0] != ref.type || s.items[0] != ref.item)
      ref = AccessoryRef{s.groups[0], s.types[0], s.items[0], TypeMakerReference(t)};
  }
  RailAccessoryTextsBuild(m, k, r);
  RailAccessoryShow(dialog, k, r, base);
  AssignmentsChangedTest(dialog);
  if (r == 0) RailAccessoryShow(dialog, k, 1, 70);
  Unit(-1);
}

namespace {
HBRUSH Brush(HDC dc, COLORREF back, COLORREF text, bool assigned) {
  static HBRUSH brushes[3] = {};
  static COLORREF made[3] = {};
  const int i = back == kGrey ? 0 : back == kUnassigned ? 1 : 2;
  if (!brushes[i] || made[i] != back) {
    if (brushes[i]) DeleteObject(brushes[i]);
    brushes[i] = CreateSolidBrush(back);
    made[i] = back;
  }
  SetBkColor(dc, back);
  if (assigned) SetTextColor(dc, text);
  return brushes[i];
}
COLORREF Assigned() { return static_cast<COLORREF>(TerminalState().current.backColor); }
}  // namespace

HBRUSH AccessoryGroupColour(HDC dc, int32_t t, int32_t set, COLORREF text) {
  AssignmentWorkBlock* w = AssignmentWork();
  if (!HasItem(t) || !w) return Brush(dc, kGrey, text, false);
  if (!AccessoryRefSet(w->types[t].groups[set][0])) return Brush(dc, kUnassigned, text, false);
  return Brush(dc, Assigned(), text, true);
}

HBRUSH AccessorySingleColour(HDC dc, int32_t t, int32_t part, COLORREF text) {
  AssignmentWorkBlock* w = AssignmentWork();
  if (!HasItem(t) || !w) return Brush(dc, kGrey, text, false);
  if (!AccessoryRefSet(w->types[t].singles[part])) return Brush(dc, kUnassigned, text, false);
  return Brush(dc, Assigned(), text, true);
}

HBRUSH RailAccessoryColour(HDC dc, int32_t k, int32_t r, COLORREF text) {
  AssignmentWorkBlock* w = AssignmentWork();
  const int32_t m = D().currentMaker;
  if (!w || !MakerCurrent()) return Brush(dc, kGrey, text, false);
  const RailAccessoryRecord& rail = w->rails[m][k];
  if (r == 1 && !AccessoryRefSet(rail.rail)) return Brush(dc, kGrey, text, false);
  if (!AccessoryRefSet(r == 0 ? rail.rail : rail.accessory)) return Brush(dc, kUnassigned, text, false);
  return Brush(dc, Assigned(), text, true);
}

int32_t AssignmentsChangedTest(HWND dialog) {
  AssignmentWorkBlock* w = AssignmentWork();
  int32_t changed = 0;
  if (w) {
    const AssignmentSavedBlock& saved = AssignmentSaved();
    for (int32_t t = 0; t < kAssignmentTypes && !changed; ++t) {
      if (Type(t).used <= 0) continue;
      for (int32_t i = 0; i < 3 && !changed; ++i)
        changed = SetDiffers(w->types[t].groups[i], saved.types[t].groups[i]) ||
                  RefDiffers(w->types[t].singles[i], saved.types[t].singles[i]);
    }
    for (int32_t m = kFirstMaker; m <= kLastRailMaker && !changed; ++m)
      for (int32_t k = 0; k < kRailKinds && !changed; ++k)
        changed = RefDiffers(w->rails[m][k].rail, saved.rails[m][k].rail) ||
                  RefDiffers(w->rails[m][k].accessory, saved.rails[m][k].accessory);
  }
  if (!changed && D().storedOptions) changed = std::memcmp(D().options, D().storedOptions, sizeof D().options) != 0;
  if (dialog) Enable(dialog, IDOK, changed != 0);
  return changed;
}

void AssignmentsWriteBack() {
  AssignmentWorkBlock* w = AssignmentWork();
  if (!w) return;
  AssignmentSavedBlock& saved = AssignmentSaved();
  for (int32_t t = 0; t < kAssignmentTypes; ++t) {
    const AssignmentType& type = Type(t);
    if (type.used <= 0) continue;
    bool changed = false;
    for (int32_t i = 0; i < 3; ++i) {
      if (SetDiffers(w->types[t].groups[i], saved.types[t].groups[i])) {
        std::memcpy(saved.types[t].groups[i], w->types[t].groups[i], sizeof saved.types[t].groups[i]);
        changed = true;
      }
      if (RefDiffers(w->types[t].singles[i], saved.types[t].singles[i])) {
        saved.types[t].singles[i] = w->types[t].singles[i];
        changed = true;
      }
    }
    if (!changed) continue;
    const int32_t unit = type.maker == 0 ? OtherMakerStateUnit(t, type.stateUnit) : StateUnitOf(type.maker, type.stateUnit);
    D().types[t].stateUnit = unit;
    if (unit > 8) AccessoryRecordWrite(unit, type.itemElement, 3, &saved.types[t], sizeof(TerminalAccessoryRecord));
  }
  for (int32_t m = kFirstMaker; m <= kLastRailMaker; ++m) {
    RailChoiceRecord& choice = StripTables().railChoice[m];
    if (choice.kind != D().chosenRailKind[m]) {
      choice.kind = D().chosenRailKind[m];
      choice.changed = 1;
    }
    for (int32_t k = 0; k < kRailKinds; ++k) {
      RailAccessoryRecord& kept = saved.rails[m][k];
      const RailAccessoryRecord& now = w->rails[m][k];
      bool changed = false;
      if (RefDiffers(now.rail, kept.rail)) kept.rail = now.rail, changed = true;
      if (RefDiffers(now.accessory, kept.accessory)) kept.accessory = now.accessory, changed = true;
      if (RailElement(choice, k) != now.rail.type) {
        RailElementSet(choice, k, now.rail.type);
        choice.changed = 1;
      }
      if (!changed) continue;
      const int32_t unit = StateUnitOf(m, StripTables().makers[m].stateUnit);
      StripTables().makers[m].stateUnit = unit;
      if (unit > 8) AccessoryRecordWrite(unit, RailElement(choice, k), 2, &kept, sizeof kept);
    }
  }
}

namespace {

std::string KindName(uint8_t kind) {
  static char names[5][21] = {};
  static bool loaded = false;
  if (!loaded) {
    loaded = true;
    for (int i = 0; i < 5; ++i) ElSysString(kKindNames[i], names[i], sizeof names[i]);
  }
  if (kind >= 2 && kind <= 6) return names[kind - 2];
  return "";
}

std::string Cell(int32_t t, int32_t column) {
  const AssignmentType& type = Type(t);
  char text[64] = {};
  switch (column) {
    case 0: return KindName(type.kind);
    case 1:
      if (type.typeElement <= 0) return "-";
      GetManufacturerNameText(type.database, 2, text, sizeof text);
      return text;
    case 2:
      if (type.typeElement <= 0) return "Nincs tipusa";
      NameRead(type.catalogueUnit, 2, type.typeElement, text);
      return text;
    case 3: return type.itemElement > 0 ? std::string(type.itemText, strnlen(type.itemText, 20)) : "";
    case 4:
    case 5: {
      if (type.itemElement <= 0) return "";
      TerminalDataRecord data{};
      if (TerminalDataRead(type.catalogueUnit, type.itemElement, reinterpret_cast<uint8_t*>(&data)) != 0) return "";
      const char* value = column == 4 ? data.colour : data.material;
      return std::string(value, strnlen(value, 23));
    }
    case 6: return type.typeElement > 0 ? "-->" : "";
    default: return "";
  }
}

void RowText(HDC dc, const char* text, RECT cell, COLORREF colour, UINT align) {
  char buffer[64] = {};
  std::memcpy(buffer, text, strnlen(text, sizeof buffer - 1));
  cell.left += 2;
  cell.right -= 2;
  if (cell.right <= cell.left) return;
  SetTextColor(dc, colour);
  TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &cell,
                 align | DT_SINGLELINE | DT_VCENTER);
}

}  // namespace

void AssignmentListFill(HWND list, ListControlDesc* desc) {
  if (!list || !desc) return;
  ListView_DeleteAllItems(list);
  desc->rowCount = 0;
  desc->currentRow = -1;
  for (int32_t row = 0; row < D().orderCount && row < kAssignmentTypes; ++row) {
    const int32_t t = D().order[row];
    if (!Valid(t) || Type(t).used <= 0) continue;
    std::string first = Cell(t, 0);
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = desc->rowCount;
    item.pszText = first.data();
    item.lParam = row;
    const int at = ListView_InsertItem(list, &item);
    if (at < 0) continue;
    for (int32_t column = 1; column < 7; ++column) {
      std::string text = Cell(t, column);
      ListView_SetItemText(list, at, column, text.data());
    }
    if (t == D().currentType) desc->currentRow = at;
    ++desc->rowCount;
  }
  ListCtrlSelectionShow(list, desc);
}

void AssignmentListItemDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* desc, int32_t) {
  if (!item || !desc || item->CtlType != ODT_LISTVIEW || static_cast<int32_t>(item->CtlID) != desc->controlId) return;
  ListColumnWidthsGet(item, desc);
  const bool placeholder = item->itemData == static_cast<ULONG_PTR>(LIST_MODULE_PLACEHOLDER_ROW);
  const bool selected = item->itemState & ODS_SELECTED;
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = RGB(0, 0, 0);
  if (selected) back = RGB(0, 0, 127), fore = RGB(255, 255, 255);
  else if (item->itemState & ODS_FOCUS) back = RGB(127, 127, 127);
  else if (placeholder) back = RGB(192, 192, 192), fore = RGB(255, 0, 0);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  const int oldMode = SetBkMode(item->hDC, TRANSPARENT);
  const int index = static_cast<int>(item->itemID);
  char text[64] = {};
  if (placeholder) {
    ListView_GetItemText(list, index, 0, text, sizeof text);
    RowText(item->hDC, text, item->rcItem, fore, DT_LEFT);
    SetBkMode(item->hDC, oldMode);
    return;
  }
  const int32_t row = static_cast<int32_t>(item->itemData);
  const int32_t t = row >= 0 && row < kAssignmentTypes ? D().order[row] : -1;
  int left = item->rcItem.left;
  const auto cell = [&](int column) {
    const int width = desc->currentWidths[column] & 0xFFFF;
    RECT r{left, item->rcItem.top, left + width, item->rcItem.bottom};
    left += width;
    return r;
  };
  for (int column = 0; column < 7; ++column) {
    const RECT r = cell(column);
    ListView_GetItemText(list, index, column, text, sizeof text);
    const int32_t a = desc->alignment[column];
    RowText(item->hDC, text, r, fore, a == 0 ? DT_LEFT : a == 1 ? DT_CENTER : DT_RIGHT);
  }
  AssignmentWorkBlock* w = AssignmentWork();
  if (!Valid(t) || !HasItem(t) || !w || desc->columnCount < 13) {
    SetBkMode(item->hDC, oldMode);
    return;
  }
  const bool ownMaker = Type(t).maker >= kFirstMaker && Type(t).maker <= kLastRailMaker;
  const COLORREF assigned = selected ? kAssignedSelected : kAssignedText;
  for (int column = 7; column < 13; ++column) {
    const RECT r = cell(column);
    if (!ownMaker) {
      RowText(item->hDC, "---", r, RGB(255, 0, 0), DT_CENTER);
      continue;
    }
    const bool set = column < 10 ? AccessoryRefSet(w->types[t].groups[column - 7][0])
                                 : AccessoryRefSet(w->types[t].singles[column - 10]);
    const char* name = column < 10 ? w->texts[t].sets[column - 7].name : w->texts[t].singles[column - 10].typeName;
    RowText(item->hDC, name, r, set ? assigned : fore, DT_LEFT);
  }
  SetBkMode(item->hDC, oldMode);
}

void AssignmentListSelect(HWND dialog, int32_t row) {
  ListControlDesc& desc = D().list;
  if (row < 0 || row >= desc.rowCount) {
    MessageBeep(0);
    return;
  }
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (D().listWindow && ListView_GetItem(D().listWindow, &item) && item.lParam >= 0 && item.lParam < kAssignmentTypes)
    D().currentType = D().order[item.lParam];
  desc.currentRow = row;
  const int32_t t = D().currentType;
  if (D().makerSwitch) D().makerSwitch(dialog, t, 0);
  else D().currentMaker = Valid(t) ? Type(t).maker : 0;
  if (D().infoFill && Valid(t)) {
    const int32_t kept = CatalogueSource().unit;
    Unit(Type(t).catalogueUnit);
    D().infoFill(dialog, Type(t).typeElement, Type(t).itemElement);
    Unit(kept);
  }
  Enable(dialog, kCostButton, HasItem(t));
  for (int32_t i = 0; i < 3; ++i) {
    AccessoryGroupShow(dialog, t, i, 10 + 10 * i);
    AccessorySingleShow(dialog, t, i, 40 + 10 * i);
  }
}

void AssignmentListDoubleClick(HWND dialog) {
  HWND list = D().listWindow;
  ListControlDesc& desc = D().list;
  if (!list || desc.currentRow < 0) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(list, &cursor);
  RECT row{};
  if (!ListView_GetItemRect(list, desc.currentRow, &row, LVIR_BOUNDS)) return;
  if (cursor.y < row.top || cursor.y >= row.bottom) return;
  int left = row.left;
  for (int column = 0; column < 13 && column < desc.columnCount; ++column) {
    const int width = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
    if (cursor.x >= left && cursor.x < left + width) {
      const int32_t t = D().currentType;
      if (column >= 7 && column <= 9) AccessoryGroupChoose(dialog, t, column - 7, 10 + 10 * (column - 7), column - 7);
      else if (column >= 10) AccessorySingleChoose(dialog, t, column - 10, 40 + 10 * (column - 10), column - 7);
      return;
    }
    left += width;
  }
}

}  // namespace terminalcatalogue
