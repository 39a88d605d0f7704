// The deviation register's walk: the pages of each field's plan kinds into the page
// table, and the people named in the stamp blocks of each difference drawing into the
// entry table.
#include "deviation_collect.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "cp1250.h"
#include "deviation_register.h"
#include "docfiles/plan_kinds.h"
#include "docoutput/fixed_text.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "packed_field.h"
#include "plandata/field_groups.h"
#include "plans/page_lock.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "plandata/technical_plan_database.h"
#include "base/project_work.h"
#include "record_api.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "win32_gdi_shell.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kCommonIndex = 254;
constexpr int kCommonNumber = 255;
constexpr int kGroupWithoutFields = 64;
constexpr int kStampSize = 90;
constexpr uint8_t kGroupEndRecord = 249;
constexpr uint8_t kAnyRecord = 254;
constexpr int kMaxTitle = 251;

// The pictures of the page trees, in the order of the image indexes their nodes carry.
constexpr const char* kTreeImageNames[] = {
    "TreeProject",   "TreeMezo",          "TreeMezoOpen",    "TreeTerv",          "TreeTervOpen",
    "TreeHely",      "TreeHelyOpen",      "TreeVuderav",     "TreeVuderavOpen",   "TreeProjectCh",
    "TreeMezoCh",    "TreeMezoOpenCh",    "TreeTervCh",      "TreeTervOpenCh",    "TreeHelyCh",
    "TreeHelyOpenCh", "TreeVuderavCh",    "TreeVuderavOpenCh", "TreeEmptyMezo",   "TreeEmptyMezoQu",
    "TreeEmptyMezoQuCh", "TreeGroup",     "TreeGroupOpen",   "TreeNoGroup",       "TreeNoGroupOpen"};
static_assert(std::size(kTreeImageNames) == 25);

// Tree codes of the group nodes.
constexpr int kCodeCircuitGroup = 12, kCodePlaceGroup = 13, kCodePlace = 14, kCodeTechnicalGroup = 15;

struct WalkState {
  HTREEITEM root = nullptr;
  HTREEITEM group = nullptr;
  HTREEITEM field = nullptr;
  int startField = 0;
  const char* placeText = "";
  const char* placeDescription = "";
};
WalkState g_walk;

std::string Prefixed(void (*append)(char*)) {
  char text[8] = "";
  append(text);
  return text;
}

HTREEITEM Node(HTREEITEM parent, const std::string& text, uint32_t code, int image, int selected) {
  return PageTreeNodeInsert(DeviationControls().tree, parent, text, code, image, selected);
}

void NodeImages(HTREEITEM node, int image, int selected) {
  HWND tree = DeviationControls().tree;
  if (!tree || !node) return;
  TVITEMA item{};
  item.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  item.hItem = node;
  item.iImage = image;
  item.iSelectedImage = selected;
  TreeView_SetItem(tree, &item);
}

void ListRow(int tableIndex) {
  HWND list = DeviationControls().list;
  if (!list) return;
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = ListView_GetItemCount(list);
  item.lParam = tableIndex;
  ListView_InsertItem(list, &item);
}

template <size_t N>
void Put(char (&cell)[N], const std::string& text) {
  std::snprintf(cell, N, "%s", text.c_str());
}

// The plan data of the store the selector points at.
void PlanDataOfStore() {
  const PageStoreSelector& selector = CurrentPageStoreSelector();
  PlanData().address = PlanDataAddress{selector.unit, selector.element, selector.level, selector.planDataSegment};
  LoadPlanDataList();
}

// The people of the loaded difference drawing, by its records' stamp blocks.
std::vector<deviationlists::DeviationEntry> DrawingEntries() {
  std::vector<std::vector<uint8_t>> blocks;
  // A group skip left set by a walk before would hide the records of the groups, and
  // with them the people who drew them.
  ApplDllVezMu* host = ModuleHost();
  const int32_t skip = host ? host->GroupSkipMode : 0;
  if (host) host->GroupSkipMode = 0;
  rewind_record();
  for (uint8_t type = next_record(kAnyRecord, 1); type != 0; type = next_record(kAnyRecord, 1)) {
    if (type == kGroupEndRecord) continue;
    std::vector<uint8_t> stamp(kStampSize);
    if (GetRecordOffset(type, stamp.data())) blocks.push_back(std::move(stamp));
  }
  if (host) host->GroupSkipMode = skip;
  std::vector<const uint8_t*> stamps;
  for (const std::vector<uint8_t>& b : blocks) stamps.push_back(b.data());
  return deviationlists::DeviationEntriesOfStamps(stamps);
}

// Loads the page's title block and difference drawing in front, so that the walk reads
// the difference records without the page's lock or its open log.
void EntriesOfPage(int position, int pageKey) {
  const int32_t word = DifferenceWord();
  DifferenceWordSet(DifferenceWord() | kDifferenceInFront | kDifferencePageWalk);
  FieldStateRecord& state = CurrentFieldState();
  state.pageNumber = static_cast<int16_t>(position + 1);
  StampFileLoad(state.pageKind, position + 1, 0, false);
  LoadDifferenceDrawing();
  DifferenceWordSet(word);
  for (deviationlists::DeviationEntry entry : DrawingEntries()) {
    entry.pageKey = pageKey;
    deviationlists::DeviationEntryAppend(entry);
  }
}

std::string FieldNodeText(int fieldIndex) {
  return Prefixed(AppendFieldPrefix) + docoutput::FixedText(ProjectFieldNames().designation[fieldIndex]) + " " +
         docoutput::FixedText(ProjectFieldTitles().title[fieldIndex]);
}

// A store of kind 0, 7, 9 or 10 under the field node.
void SimpleKind(void (*select)(), int kind, const char* label) {
  if (!WorkerKeepRunning()) return;
  select();
  PageCountsLoad();
  if (PageList().currentCount <= 0) return;
  PlanDataOfStore();
  const int found = CollectStorePages(kind, 0);
  Node(g_walk.field, label, PageTreeItemCode(FieldUnit().currentField, kind + 1, 0), found ? 12 : 3, found ? 13 : 4);
}

int CircuitKinds(bool extended) {
  static const char* const kLabels[4] = {"Áramutas borító"_cp, "Áramutas tervlapok"_cp, "Áramutas (D)"_cp,
                                         "Áramutas (C)"_cp};
  HTREEITEM group = nullptr;
  int any = 0;
  for (int kind = 1; kind <= 4 && WorkerKeepRunning(); ++kind) {
    SelectCircuitPlanPages(kind);
    PageCountsLoad();
    const bool pages = PageList().currentCount > 0;
    if (kind == 1 || (pages && kind >= 3 && extended)) PlanDataOfStore();
    if (!pages) continue;
    if (!group) group = Node(g_walk.field, "Áramutas tervek"_cp.c_str(), PageTreeItemCode(FieldUnit().currentField, kCodeCircuitGroup, 0), 3, 4);
    const int found = CollectStorePages(kind, 0);
    any |= found;
    Node(group, kLabels[kind - 1], PageTreeItemCode(FieldUnit().currentField, kind + 1, 0), found ? 12 : 3, found ? 13 : 4);
  }
  if (any) NodeImages(group, 12, 13);
  return any;
}

int PlaceKinds(int fieldIndex) {
  PlaceStore& places = Places();
  if (PlacesRead(places.currentPlace, places.selectionMark) != 2) return 0;
  PlaceOrderIndexBuild();
  HTREEITEM group = nullptr;
  int any = 0;
  for (int o = 0; o < kPlaceMaximum && WorkerKeepRunning(); ++o) {
    const int index = places.order[o];
    if (index < 0 || index >= static_cast<int>(places.records.size())) continue;
    const PlaceRecord place = places.records[static_cast<size_t>(index)];
    if (place.order <= 0) continue;
    const int placeField = (place.field == 0 ? 1 : place.field) - 1;
    std::string text;
    if (placeField != fieldIndex && placeField >= 0 && placeField < kFieldSlots)
      text = Prefixed(AppendFieldPrefix) + docoutput::FixedText(ProjectFieldNames().designation[placeField]);
    text += Prefixed(AppendPlacePrefix) + docoutput::FixedText(place.name);
    const std::string description = docoutput::FixedText(place.description);
    HTREEITEM node = nullptr;
    int placeFound = 0;
    for (int kind = 5; kind <= 6; ++kind) {
      if (kind == 5) SelectLayoutPlanPages(index + 1);
      else SelectFittingPlanPages(index + 1);
      PageCountsLoad();
      if (PageList().currentCount <= 0) continue;
      if (!group) group = Node(g_walk.field, "Szerelési helyek"_cp.c_str(), PageTreeItemCode(FieldUnit().currentField, kCodePlaceGroup, 0), 5, 6);
      if (!node)
        node = Node(group, text + " " + description, PageTreeItemCode(FieldUnit().currentField, kCodePlace, index + 1), 5, 6);
      PlanDataOfStore();
      g_walk.placeText = text.c_str();
      g_walk.placeDescription = description.c_str();
      const int found = CollectStorePages(kind, index);
      g_walk.placeText = g_walk.placeDescription = "";
      placeFound |= found;
      Node(node, kind == 5 ? "Szekrényelrendezés"_cp : "Szerelési terv"_cp,
           PageTreeItemCode(FieldUnit().currentField, kind + 1, index + 1), found ? 12 : 3, found ? 13 : 4);
    }
    if (placeFound) NodeImages(node, 14, 15);
    any |= placeFound;
  }
  if (any) NodeImages(group, 14, 15);
  return any;
}

int TechnicalKind() {
  if (!WorkerKeepRunning() || OpenTechnicalPlanDatabase(nullptr, 0, 0) != 0) return 0;
  ReadTechnicalPlanIndex(0);
  if (FieldUnit().currentField == kFieldSlots) {
    uint8_t tag[kPlanDatabaseTagSize] = {};
    ReadPlanDatabaseTag(kPlanDatabaseUnit, tag);
    DeviationCommunicationPage& communication = DeviationCommunication();
    communication.plan = tag[0] ? PackedLoad<int32_t>(tag + 23) : -1;
    communication.position = tag[0] ? PackedLoad<int32_t>(tag + 27) : -1;
  }
  const TechnicalPlanState plans = TechnicalPlans();
  HTREEITEM group = nullptr;
  int any = 0;
  for (int i = 0; i < plans.count && i < kTechnicalPlanMaximum && WorkerKeepRunning(); ++i) {
    const int number = plans.numbers[i];
    SelectGeneralPlanPages(number);
    PageCountsLoad();
    if (PageList().currentCount <= 0) continue;
    if (!group)
      group = Node(g_walk.field, "Általános tervek"_cp.c_str(), PageTreeItemCode(FieldUnit().currentField, kCodeTechnicalGroup, 0), 7, 8);
    PlanDataOfStore();
    const int found = CollectStorePages(8, number);
    any |= found;
    Node(group, "'" + docoutput::FixedText(PlanData().record.drawingNumber) + "' " + "rajzszámú terv"_cp.c_str(),
         PageTreeItemCode(FieldUnit().currentField, 9, number + 1), found ? 12 : 3, found ? 13 : 4);
  }
  if (any) NodeImages(group, 16, 17);
  CloseTechnicalPlanDatabase();
  return any;
}

int WalkGroup(int groupIndex) {
  DeviationWalkGroup() = groupIndex + 1;
  const std::string text = FieldGroupNodeText(groupIndex);
  const bool plain = groupIndex < kGroupWithoutFields;
  g_walk.group = Node(g_walk.root, text, PageTreeItemCode(0, 0, 0), plain ? 21 : 23, plain ? 22 : 24);
  if (DeviationControls().tree && g_walk.group) TreeView_Expand(DeviationControls().tree, g_walk.group, TVE_EXPAND);
  return WorkerKeepRunning() ? 0 : 1;
}

int WalkField(int fieldIndex) {
  if (fieldIndex >= 0 && fieldIndex < kFieldSlots && ProjectFieldTitles().flag[fieldIndex] == 2 &&
      CollectFieldPages(fieldIndex))
    DeviationCounts().anyDeviation = 1;
  return WorkerKeepRunning() ? 0 : 1;
}

}  // namespace

std::string FieldGroupNodeText(int groupIndex) {
  if (groupIndex == kGroupWithoutFields) return "Mezők, amelyek nincsenek mezőcsoporthoz rendelve!!!"_cp.c_str();
  if (groupIndex > kGroupWithoutFields || groupIndex < 0) return "Mezőcsoport hiba!!!"_cp.c_str();
  const FieldGroupRecord record = FieldGroupGet(groupIndex);
  return Prefixed(AppendFieldMarkChar) + docoutput::FixedText(record.name) + " - " + docoutput::FixedText(record.description);
}

void PageTreeImagesAttach(HWND dialog, int treeId, HIMAGELIST& owned) {
  HWND tree = dialog ? GetDlgItem(dialog, treeId) : nullptr;
  if (!tree) return;
  TreeImageTable table{};
  table.treeId = treeId;
  table.count = static_cast<int32_t>(std::size(kTreeImageNames));
  for (int32_t i = 0; i < table.count; ++i)
    std::memcpy(table.names[i], kTreeImageNames[i], std::strlen(kTreeImageNames[i]));
  HIMAGELIST before = TreeView_GetImageList(tree, TVSIL_NORMAL);
  if (!ImageListFromBitmaps(dialog, ModuleResourceInstance(), &table)) return;
  if (before && before == owned) ImageList_Destroy(before);
  owned = TreeView_GetImageList(tree, TVSIL_NORMAL);
}

void PageTreeImagesRelease(HIMAGELIST& owned) {
  if (owned) ImageList_Destroy(owned);
  owned = nullptr;
}

HTREEITEM PageTreeNodeInsert(HWND tree, HTREEITEM parent, const std::string& text, uint32_t code, int image,
                             int selected) {
  if (!tree) return nullptr;
  TVINSERTSTRUCTA insert{};
  insert.hParent = parent ? parent : TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  insert.item.pszText = const_cast<char*>(text.c_str());
  insert.item.lParam = static_cast<LPARAM>(code);
  insert.item.iImage = image;
  insert.item.iSelectedImage = selected;
  return TreeView_InsertItem(tree, &insert);
}

DeviationWalkCounts& DeviationCounts() {
  static DeviationWalkCounts counts;
  return counts;
}

DeviationCommunicationPage& DeviationCommunication() {
  static DeviationCommunicationPage page;
  return page;
}

DeviationWalkControls& DeviationControls() {
  static DeviationWalkControls controls;
  return controls;
}

int CollectStorePages(int kind, int sub) {
  const bool differences = DifferencePagesScan() != 0;
  PageTitlesLoad();
  const PageListState& store = PageList();
  const PlanDataRecord& plan = PlanData().record;
  deviationlists::DeviationPageRecord record{};
  record.fieldGroup = static_cast<uint8_t>(DeviationWalkGroup());
  record.fieldIndex = static_cast<uint16_t>(FieldUnit().currentField - 1);
  record.kind = static_cast<uint8_t>(kind);
  record.sub = static_cast<uint8_t>(sub);
  record.pageTotal = static_cast<uint16_t>(store.currentCount);
  record.offset = static_cast<uint16_t>(store.firstPage);
  Put(record.drawingNumber, docoutput::FixedText(plan.drawingNumber));
  Put(record.drawingCode, docoutput::FixedText(plan.drawingCode));
  Put(record.drawingDate, docoutput::FixedText(plan.date));
  if (plan.revisionCount >= 1 && plan.revisionCount <= kPlanRevisionMaximum) {
    const PlanRevisionEntry& revision = plan.revisions[plan.revisionCount - 1];
    Put(record.revisionMark, docoutput::FixedText(revision.mark));
    Put(record.revisionDate, docoutput::FixedText(revision.date));
    Put(record.revisionText, docoutput::FixedText(revision.content));
  }
  if (kind == 5 || kind == 6) {
    Put(record.placeText, g_walk.placeText);
    Put(record.placeDescription, g_walk.placeDescription);
  }
  int found = 0;
  PageTitleNextEntry(0);
  for (int p = 1; p <= store.currentCount && p <= kPageMaximum; ++p) {
    const int32_t start = PageTitleNextEntry(256);
    std::memset(record.pageTitle, 0, sizeof record.pageTitle);
    for (int32_t at = start, n = 0; at >= 0 && at < store.titleLength && n < kMaxTitle; ++at, ++n) {
      const char c = store.titles[static_cast<size_t>(at)];
      if (c == '\n' || c == 0) break;
      record.pageTitle[n] = c;
    }
    record.position = static_cast<uint16_t>(p);
    record.deviation = differences && DifferencePageMarked(p) ? 1 : 0;
    record.changeState = PageDifferenceFlagsOf(p - 1);
    const int index = deviationlists::DeviationPageCount();
    deviationlists::DeviationPageAppend(record);
    ListRow(index);
    ++DeviationCounts().rows;
    if (record.deviation) {
      ++DeviationCounts().deviationPages;
      found = 1;
      EntriesOfPage(p - 1, index + 1);
    }
  }
  return found;
}

int CollectFieldPages(int fieldIndex) {
  const int number = fieldIndex + 1;
  g_walk.field = Node(g_walk.group ? g_walk.group : g_walk.root, FieldNodeText(fieldIndex),
                      PageTreeItemCode(number, 0, 0), 1, 2);
  docoutput::FieldUnitClose();
  if (CurrentFieldOpen(nullptr, number) != 0 || !WorkerKeepRunning()) {
    NodeImages(g_walk.field, 18, 18);
    return 0;
  }
  const int rowsBefore = DeviationCounts().rows;
  const int deviationsBefore = DeviationCounts().deviationPages;
  SimpleKind(SelectPlanRegisterPages, 0, "Tervjegyzék"_cp);
  if (number != kCommonNumber) {
    CircuitKinds(ExtendedCircuitOption());
    if (WorkerKeepRunning()) PlaceKinds(fieldIndex);
  }
  SimpleKind(SelectSingleLinePlanPages, 7, "Egyvonalas tervek"_cp);
  TechnicalKind();
  SimpleKind(SelectCablePlanPages, 9, "Kábellista"_cp);
  SimpleKind(SelectMaterialListPlanPages, 10, "Anyaglista"_cp);
  const bool deviates = DeviationCounts().deviationPages != deviationsBefore;
  if (deviates) NodeImages(g_walk.field, 10, 11);
  else if (DeviationCounts().rows == rowsBefore) NodeImages(g_walk.field, 18, 18);
  if (number == g_walk.startField && DeviationControls().tree && g_walk.field) {
    TreeView_SelectItem(DeviationControls().tree, g_walk.field);
    TreeView_Expand(DeviationControls().tree, g_walk.field, TVE_EXPAND);
  }
  return deviates ? 1 : 0;
}

int DeviationCollect(HWND owner) {
  g_walk = WalkState{};
  g_walk.startField = FieldUnit().currentField;
  deviationlists::DeviationTablesClear();
  DeviationCounts() = DeviationWalkCounts{};
  DeviationCommunication() = DeviationCommunicationPage{};
  DeviationWalkGroup() = 0;
  if (DeviationControls().list) ListView_DeleteAllItems(DeviationControls().list);
  if (DeviationControls().tree) TreeView_DeleteAllItems(DeviationControls().tree);
  g_walk.root = Node(nullptr, docoutput::FixedText(ProjectHeader().designation), PageTreeItemCode(0, 0, 0), 0, 0);
  FieldGroupTableBuild();
  ForEachFieldGroupAndField(FieldGroups().count > 0 ? WalkGroup : nullptr, WalkField, 0, 1);
  const bool stopped = !WorkerKeepRunning();
  if (!stopped && DeviationCounts().anyDeviation) NodeImages(g_walk.root, 9, 9);
  docoutput::FieldUnitClose();
  if (g_walk.startField >= 1 && g_walk.startField <= kFieldSlots) CurrentFieldOpen(owner, g_walk.startField);
  return stopped ? 1 : 0;
}
