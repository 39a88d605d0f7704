// The collection of the register entries: the fields of the register's scope, and in
// each the page stores of the plan types in their configured order.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "docoutput/attached_documents.h"
#include "docoutput/collection_registry.h"
#include "cp1250.h"
#include "docfiles/plan_kinds.h"
#include "docfiles/selected_pages.h"
#include "drawing_settings_record.h"
#include "docoutput/fixed_text.h"
#include "frame/module_shell.h"
#include "moduleentry/progress_dialogs.h"
#include "frame/worker.h"
#include "docoutput/plan_register.h"
#include "plandata/field_groups.h"
#include "moduleframe/module_frame.h"
#include "plandata/plan_data.h"
#include "plandata/technical_plan_database.h"
#include "docoutput/doc_output_state.h"
#include "docoutput/register_field_selection.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32_file.h"

using namespace modulekit;

namespace docoutput {

namespace {

constexpr int kCommonField = 255;

// The last complete collection and what it was made with.
struct Validity {
  bool valid = false;
  int32_t fittingTogether = 0, pageByPage = 0;
  bool detail = false;
  int32_t enabled[8] = {}, sort[8] = {};
  std::string names[8];
};
Validity& V() {
  static Validity v;
  return v;
}

struct Collection {
  PlanRegisterSettings settings;
  bool detail = false;
  bool planNature = false;
  int startField = 0;
};
Collection g_c;

bool Stopped() { return !WorkerKeepRunning(); }

int CurrentField() { return FieldUnit().currentField; }

// The counts of plan-nature mode from the store's page selection.
void NatureCounts(const PageSelectionSet* selection, int pages, RegisterPageSource& source) {
  source.planNature = g_c.planNature;
  source.storePages = pages;
  if (!g_c.planNature) return;
  if (!selection || selection->state == kSelectionAll) {
    source.includedCount = pages;
    source.included = true;
  } else if (selection->state == kSelectionSome) {
    int n = 0;
    for (int p = 0; p < pages; ++p) n += IsPageSelected(p, *selection) ? 1 : 0;
    source.includedCount = n;
    source.included = IsPageSelected(0, *selection);
  } else if (selection->state == kSelectionNone) {
    source.includedCount = 0;
    source.included = false;
  } else {
    source.includedCount = 1;
    source.included = true;
  }
}

// The plan data and page counts of the page store selected last.
void SelectedStoreLoad() {
  const PageStoreSelector& selector = CurrentPageStoreSelector();
  PlanData().address = PlanDataAddress{selector.unit, selector.element, selector.level, selector.planDataSegment};
  LoadPlanDataList();
  PageCountsLoad();
}

// The common step of the collectors: the store's title data and page counts.
int StoreBegin(RegisterPageSource& source, const PageSelectionSet* selection) {
  SelectedStoreLoad();
  const int n = PageList().currentCount;
  source.plan = &PlanData().record;
  source.pageCount = n;
  NatureCounts(selection, n, source);
  return n;
}

// The page made current, its scale and size texts taken.
void PageTexts(int page, RegisterPageSource& source) {
  ApplDllVezMu* host = ModuleHost();
  const bool differences = host && IsDiffrent(4) != 0;
  if (differences) host->ModuleOptionBits |= 0x80;
  CurrentPageSet(page);
  if (differences) host->ModuleOptionBits &= ~0x80;
  source.scale = host && host->DrawingSettingsRecord ? FixedText(host->DrawingSettingsRecord->ScaleText) : "";
  char size[14] = "";
  WriteDrawigSizeText(size, sizeof size);
  source.size = FixedText(size);
}

// The heading stays in the options while the entry takes its copy.
const char* TypeName(int type) {
  const int index = type >= 11 ? 1 : type;
  return index >= 0 && index < 8 ? RegistryListOpt().typeName[index].c_str() : "";
}

void Append(int type, int sequence, const RegisterPageSource& source, int page, const PlaceRecord* place = nullptr) {
  RegisterPageSource s = source;
  s.place = place;
  const int field = CurrentField();
  RegisterPageEntryAppend(field, type, sequence, s, page, RegistryListOpt().scaleColumn != 0,
                          RegistryListOpt().sizeColumn != 0, g_c.detail, TypeName(type));
}

// Further pages of a set, each as an entry of its own.
void FurtherPages(int type, int sequence, RegisterPageSource& source, const PlaceRecord* place) {
  if (!g_c.detail || !RegistryListOpt().LeptekLapMeret) return;
  for (int p = 2; p <= source.pageCount && p <= kPageMaximum && !Stopped(); ++p) {
    PageTexts(p, source);
    Append(type, sequence, source, p, place);
  }
}

void PlanRegisterType() {
  SelectPlanRegisterPages();
  RegisterPageSource source;
  const int n = StoreBegin(source, &SelectedPages().planRegister);
  if (n >= 1 || CurrentField() == g_c.startField) Append(0, 0, source, 0);
}

void CircuitType() {
  if (CurrentField() == kCommonField) return;
  const bool gost = ModuleHost() && (ModuleHost()->SystemOptionBits & 0x10000) != 0;
  const int kinds[3] = {2, 3, 4}, types[3] = {1, 11, 12};
  for (int k = 0; k < 3 && !Stopped(); ++k) {
    if (k > 0 && !gost) break;
    SelectCircuitPlanPages(kinds[k]);
    RegisterPageSource source;
    const int n = StoreBegin(source, &SelectedPages().circuit[kinds[k] - 1]);
    if (CircuitPlanListed(n, *source.plan)) Append(types[k], 0, source, 0);
  }
}

void SingleLineType() {
  SelectSingleLinePlanPages();
  RegisterPageSource source;
  const int n = StoreBegin(source, &SelectedPages().singleLine);
  if (CurrentField() != kCommonField) {
    Append(4, 0, source, 0);
    return;
  }
  if (n < 1) return;
  if (g_c.detail) PageTexts(1, source);
  Append(4, 0, source, 1);
  FurtherPages(4, 0, source, nullptr);
}

// Layout (2) and fitting (3) drawings per mounting place; together when both are
// enabled and "DuvezidoSzerel" is on.
void PlaceTypes(int type, bool& placesDone) {
  const RegistryListSettings& s = RegistryListOpt();
  const bool together = s.DuvezidoSzerel && s.typeEnabled[2] && s.typeEnabled[3];
  if (together && placesDone) return;
  if (CurrentField() == kCommonField) return;
  PlaceStore& places = Places();
  if (PlacesRead(places.currentPlace, places.selectionMark) != 2) return;
  PlaceOrderIndexBuild();
  placesDone = true;
  for (int o = 0; o < kPlaceMaximum && !Stopped(); ++o) {
    const int index = places.order[o];
    if (index < 0 || index >= static_cast<int>(places.records.size())) continue;
    const PlaceRecord place = places.records[static_cast<size_t>(index)];
    if (place.order <= 0 || place.planned == 0) continue;
    for (int t = 2; t <= 3; ++t) {
      if (!(together ? true : t == type)) continue;
      RegisterPageSource source;
      int n = 0;
      if (t == 2) {
        SelectLayoutPlanPages(index + 1);
        n = StoreBegin(source, index < kSelectionPlaces ? &SelectedPages().layout[index] : nullptr);
        if (n < 1) continue;
        if (g_c.detail) PageTexts(1, source);
        Append(2, o, source, 1, &place);
        FurtherPages(2, o, source, &place);
      } else {
        SelectFittingPlanPages(index + 1);
        n = StoreBegin(source, index < kSelectionPlaces ? &SelectedPages().fitting[index] : nullptr);
        if (n >= 1) Append(3, o, source, 1, &place);
      }
    }
  }
}

void GeneralType() {
  // A field without its plan database has no general plans: the index left from the
  // field before is not this field's.
  if (!TechnicalPlans().databaseOpen) return;
  const TechnicalPlanState plans = TechnicalPlans();
  for (int i = 0; i < plans.count && i < kTechnicalPlanMaximum && !Stopped(); ++i) {
    const int number = plans.numbers[i];
    SelectGeneralPlanPages(number);
    RegisterPageSource source;
    // The selections follow the plans' order in the index, not their numbers.
    const PageSelectionSet* selection = i < kSelectionGeneralPlans ? &SelectedPages().general[i] : nullptr;
    if (StoreBegin(source, selection) < 1) continue;
    if (g_c.detail) PageTexts(1, source);
    Append(5, i, source, 1);
    FurtherPages(5, i, source, nullptr);
  }
}

void SimpleType(void (*select)(), int type, const PageSelectionSet& selection) {
  select();
  RegisterPageSource source;
  if (StoreBegin(source, &selection) >= 1) Append(type, 0, source, 0);
}

void FieldStatus(int field) {
  char line[160];
  const int index = field - 1;
  std::string name = field >= 1 && field <= kFieldSlots ? FixedText(ProjectFieldNames().designation[index]) : "";
  std::string title = field >= 1 && field <= kFieldSlots ? FixedText(ProjectFieldTitles().title[index]) : "";
  char prefix[4] = "";
  AppendFieldPrefix(prefix);
  std::snprintf(line, sizeof line, "%i.  %s%s  -  :%s", field, prefix, name.c_str(), title.c_str());
  ProgressStatusText(line);
}

int CollectField(int index) {
  if (Stopped()) return 1;
  if (index < 0 || index >= kFieldSlots || FieldState(index) != 2) return 0;
  if (g_c.settings.scope == 1 && !IsRegisterFieldSelected(index)) return 0;
  FieldUnitClose();
  if (CurrentFieldOpen(nullptr, index + 1) != 0) return 1;
  if (OpenTechnicalPlanDatabase(nullptr, 0, 0) == 0) ReadTechnicalPlanIndex(0);
  CollectFieldPlans(g_c.detail);
  CloseTechnicalPlanDatabase();
  return Stopped() ? 1 : 0;
}

// The walk makes each plan kind's page store current in turn; the caller's page store
// (the register's, whose pages are written next) is current again after it.
class PageStoreKept {
 public:
  PageStoreKept()
      : selector_(CurrentPageStoreSelector()), kindIndex_(PageList().kindIndex), place_(CurrentPlace()) {
    const FieldStateRecord& state = CurrentFieldState();
    kind_ = state.pageKind;
    page_ = state.pageNumber;
    placeNumber_ = state.placeNumber;
    subNumber_ = state.subNumber;
  }
  ~PageStoreKept() {
    FieldStateRecord& state = CurrentFieldState();
    state.pageKind = kind_;
    state.pageNumber = page_;
    state.placeNumber = placeNumber_;
    state.subNumber = subNumber_;
    CurrentPageStoreSelector() = selector_;
    PageList().kindIndex = kindIndex_;
    CurrentPlace() = place_;
    if (FieldUnit().fieldOpen) PageCountsLoad();
  }
  PageStoreKept(const PageStoreKept&) = delete;
  PageStoreKept& operator=(const PageStoreKept&) = delete;

 private:
  PageStoreSelector selector_;
  int kindIndex_;
  CurrentPlaceSelection place_;
  decltype(FieldStateRecord::pageKind) kind_;
  decltype(FieldStateRecord::pageNumber) page_;
  decltype(FieldStateRecord::placeNumber) placeNumber_;
  decltype(FieldStateRecord::subNumber) subNumber_;
};

}  // namespace

// A circuit kind counts one page even before anything is drawn on it, so a single page
// whose plan number is unset is either the field's untouched first page or a page the
// designer has drawn without numbering the plan yet: only the drawn page has its file.
bool CircuitPlanListed(int pageCount, const PlanDataRecord& plan) {
  if (pageCount != 1) return pageCount > 1;
  if (plan.drawingNumber[0] != '?') return true;
  char folder[kFieldPathSize] = "", name[kFieldPathSize] = "";
  if (!PageFileNameMake(1, folder, name)) return false;
  const std::string path = std::string(folder) + name;
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void CollectFieldPlans(bool detail) {
  g_c.detail = detail;
  FieldStatus(CurrentField());
  if (g_c.planNature) {
    SelectedPages().fieldIndex = CurrentField() - 1;
    SelectedPagesLoad(true);
  }
  const RegistryListSettings& s = RegistryListOpt();
  bool placesDone = false;
  // The documents of group 0 come first, or right after the plan register's own pages
  // when those are listed first.
  const std::vector<int> order = RegistryTypeOrder();
  const bool registerFirst = !order.empty() && order[0] == 0 && s.typeEnabled[0];
  if (!registerFirst) RegisterAttachedDocuments(0);
  for (int type : order) {
    if (Stopped()) return;
    if (!s.typeEnabled[type]) continue;
    switch (type) {
      case 0:
        PlanRegisterType();
        if (registerFirst) RegisterAttachedDocuments(0);
        break;
      case 1: CircuitType(); break;
      case 2: case 3: PlaceTypes(type, placesDone); break;
      case 4: SingleLineType(); break;
      case 5: GeneralType(); break;
      case 6: SimpleType(SelectCablePlanPages, 6, SelectedPages().cablePlan); break;
      case 7: SimpleType(SelectMaterialListPlanPages, 7, SelectedPages().materialList); break;
      default: break;
    }
  }
  if (!Stopped()) RegisterAttachedDocuments(1);
}

int CollectRegisterPages(int mode) {
  const RegistryListSettings& s = RegistryListOpt();
  const bool detail = s.scaleColumn || s.sizeColumn;
  Validity& v = V();
  bool same = v.valid && !RegisterCollectionInvalidated() && v.fittingTogether == s.DuvezidoSzerel &&
              !(s.LeptekLapMeret && !v.pageByPage && detail) && !(detail && !v.detail);
  for (int i = 0; same && i < 8; ++i)
    same = v.enabled[i] == s.typeEnabled[i] && v.sort[i] == s.typeSort[i] && v.names[i] == s.typeName[i];
  if (same) return 0;
  const PageStoreKept pageStore;
  g_c.settings = PlanRegisterSettingsRead();
  g_c.planNature = (g_c.settings.selectedPages & 1) != 0;
  g_c.detail = detail;
  const int current = CurrentField();
  g_c.startField = current;
  char info[128] = "";
  LoadStringA(ModuleResourceInstance(), 202, info, sizeof info);
  ProgressInfoText(info);
  RegisterPageClear();
  ApplDllVezMu* host = ModuleHost();
  if (host) host->SystemOptionBits |= 0x10;
  if (g_c.settings.scope == 1 || g_c.settings.scope == 2) {
    FieldGroupTableBuild();
    ForEachFieldInSelectedGroups(CollectField, 0);
  } else if (current > 0) {
    if (mode == 0) {
      FieldUnitClose();
      CurrentFieldOpen(nullptr, current);
    }
    if (OpenTechnicalPlanDatabase(nullptr, 0, 0) == 0) ReadTechnicalPlanIndex(0);
    CollectFieldPlans(detail);
    CloseTechnicalPlanDatabase();
  }
  CloseTechnicalPlanDatabase();
  if (g_c.settings.scope != 0 || mode == 0) FieldUnitClose();
  if (mode == 1 && current > 0 && FieldUnit().currentField != current) CurrentFieldOpen(nullptr, current);
  // The register's own pages become current again with their own plan data: the walk
  // left the last collected plan's data in place, which the register pages' title blocks
  // would show.
  if (mode == 1) {
    PlanRegisterPagesSelect();
    SelectedStoreLoad();
  }
  if (WorkerKeepRunning()) {
    v.valid = true;
    RegisterCollectionInvalidated() = false;
    v.fittingTogether = s.DuvezidoSzerel;
    v.pageByPage = s.LeptekLapMeret;
    v.detail = detail;
    for (int i = 0; i < 8; ++i) {
      v.enabled[i] = s.typeEnabled[i];
      v.sort[i] = s.typeSort[i];
      v.names[i] = s.typeName[i];
    }
  }
  if (host) host->SystemOptionBits &= ~0x10;
  return 0;
}

namespace {

struct KeptState {
  int16_t placeNumber = 0, subNumber = 0;
};
KeptState& Kept() {
  static KeptState kept;
  return kept;
}

}  // namespace

void RegisterKindTextsLoad() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  RegistryListSettings& s = RegistryListOpt();
  for (int i = 0; i < 8; ++i) {
    char text[18] = "";
    std::snprintf(text, sizeof text, "%-17s", RegisterKindLabel(i));
    PlanString(128 + i, text, sizeof text);
    RegisterKindLabels()[i] = text;
  }
  char field[9] = "";
  std::snprintf(field, sizeof field, "%s", s.fieldLabel.c_str());
  PlanString(112, field, sizeof field);
  s.fieldLabel = field;
}

int CollectionRegistryInit() {
  FieldTitlesRead(0);  // the project unit
  const FieldStateRecord& state = CurrentFieldState();
  Kept().placeNumber = state.placeNumber;
  Kept().subNumber = state.subNumber;
  PlanRegisterPagesSelect();
  Ell* ell = ModuleEll();
  if (ell && !ell->ProjectWritable)
    if (ApplDllVezMu* host = ModuleHost()) host->EditAllowed = 0;
  return 0;
}

void PlanRegisterPagesSelect() {
  FieldStateRecord& state = CurrentFieldState();
  int16_t registerPage = state.kept2[1];
  if (registerPage < 1) registerPage = 1;
  state.kept2[1] = registerPage;
  if (registerPage != state.pageNumber || state.pageKind != 16) state.changed = 1;
  state.pageNumber = registerPage;
  state.pageKind = 16;
  state.placeNumber = Kept().placeNumber;
  state.subNumber = Kept().subNumber;
  SelectPlanRegisterPages();
}

namespace {

std::string FieldPrefixed(int field) {
  if (field < 1 || field > kFieldSlots) return std::to_string(field);
  char text[64] = "";
  AppendFieldPrefix(text);
  std::strncat(text, FixedText(ProjectFieldNames().designation[field - 1]).c_str(), sizeof text - 2);
  return text;
}

std::string FieldHeadingText(int field) {
  std::string text = FieldPrefixed(field);
  if (field < 1 || field > kFieldSlots) return text;
  const FieldTitleTable& titles = ProjectFieldTitles();
  text += ", " + FixedText(titles.title[field - 1]);
  const std::string second = FixedText(titles.title2[field - 1]);
  if (!second.empty()) text += ", " + second;
  return text;
}

}  // namespace

void RegistryFieldTextsFromProject() {
  RegistryFieldTexts& t = RegistryFieldTextsOpt();
  t.fieldHeading = FieldHeadingText;
  t.fieldName = FieldPrefixed;
  char place[8] = "";
  AppendPlacePrefix(place);
  t.placePrefix = place;
}

}  // namespace docoutput
