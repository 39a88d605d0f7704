// The project tree's loader: on a thread of its own it walks the open project's fields
// group by group, opens each field's data file read-only, asks every page store of the
// field for its pages and builds one tree branch per field and one page entry per page.
// Tree and list are changed through messages, so that they change on the window's
// thread; every run of Segbase calls on one unit is held as one sequence.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/worker.h"
#include "frame/module_globals.h"
#include "paths.h"
#include "docfiles/plan_kinds.h"
#include "plandata/field_groups.h"
#include "plandata/plan_data.h"
#include "plandata/technical_plan_database.h"
#include "projecttree_internal.h"
#include "records/records.h"
#include "context/shell_context.h"
#include "segbase.h"
#include "services/segbase_sequence.h"
#include "services/services.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr int32_t kProjectUnit = 0;
constexpr int32_t kCommonField = 255;
constexpr int32_t kStopIcon = 16;
constexpr int32_t kGostOption = 0x10000;
constexpr int32_t kDifferenceDisplay = 4;
constexpr int32_t kPageMarks = ELL_DIFFERENCE_PAGE_FLAGS;
constexpr int32_t kTagSize = 39;
constexpr int32_t kTreeLevels = 8;

// Tree images, by index.
enum TreeImage : int32_t {
  kImageProject = 0, kImageField = 1, kImageFieldOpen = 2, kImagePlan = 3, kImagePlanOpen = 4, kImagePlace = 5,
  kImagePlaceOpen = 6, kImageTechnical = 7, kImageTechnicalOpen = 8, kImageProjectFlagged = 9,
  kImageFieldFlagged = 10, kImageFieldOpenFlagged = 11, kImagePlanFlagged = 12, kImagePlanOpenFlagged = 13,
  kImagePlaceFlagged = 14, kImagePlaceOpenFlagged = 15, kImageTechnicalFlagged = 16,
  kImageTechnicalOpenFlagged = 17, kImageEmptyField = 18, kImageGroup = 21, kImageGroupOpen = 22,
  kImageNoGroup = 23, kImageNoGroupOpen = 24
};

constexpr const char* kImageNames[25] = {
    "TreeProject",   "TreeMezo",          "TreeMezoOpen",      "TreeTerv",        "TreeTervOpen",
    "TreeHely",      "TreeHelyOpen",      "TreeVuderav",       "TreeVuderavOpen", "TreeProjectCh",
    "TreeMezoCh",    "TreeMezoOpenCh",    "TreeTervCh",        "TreeTervOpenCh",  "TreeHelyCh",
    "TreeHelyOpenCh", "TreeVuderavCh",    "TreeVuderavOpenCh", "TreeEmptyMezo",   "TreeEmptyMezoQu",
    "TreeEmptyMezoQuCh", "TreeGroup",     "TreeGroupOpen",     "TreeNoGroup",     "TreeNoGroupO"};

// What one run of the loader keeps.
struct LoaderRun {
  HWND dialog = nullptr;
  HWND tree = nullptr;
  HWND list = nullptr;
  bool projectOpen = false;
  bool fieldOpen = false;
  bool technicalOpen = false;
  int32_t groupLevel = 0;
  bool rootFlagged = false;
  HTREEITEM levelItem[kTreeLevels] = {};
  HTREEITEM groupItem[kTreeGroups] = {};
  char planName[25] = {};
  // The field titles, states and names this run reads the project by; the window's tables
  // get copies on the window thread, which may change or draw from them meanwhile.
  FieldTitleTable titles{};
  FieldNameTable names{};
  std::vector<std::string> damage;   // what the run found damaged, said at its end
  std::set<std::string> damaged;     // the damaged segments already noted
};
LoaderRun r;
HANDLE g_thread = nullptr;

bool Stopping() { return ProjectTree().stopRequest; }

constexpr int32_t kDamageError = 70;
constexpr size_t kDamageLinesShown = 8;

void DamageNote(const std::string& line) { r.damage.push_back(line); }

// A store of the current field: its field and what the tree calls it. Stores that share
// a segment (the circuit kinds share their counts) are named once, by the first.
void StoreDamageNote(int32_t segment, const char* store, const char* what) {
  const PageStoreSelector& s = CurrentPageStoreSelector();
  const std::string key = std::to_string(FieldUnit().currentField) + ":" + std::to_string(s.level) + ":" +
                          std::to_string(s.element) + ":" + std::to_string(segment);
  if (!r.damaged.insert(key).second) return;
  DamageNote(std::string(FieldDesignation(FieldUnit().currentField)) + " - " + store + ": " + what);
}

// The records that were read damaged kept what they could; the tree shows that much, and
// says once, at the end of its load, which of them it could not show whole.
void DamageReport() {
  if (r.damage.empty() || Stopping()) return;
  std::string detail;
  for (size_t i = 0; i < r.damage.size() && i < kDamageLinesShown; ++i) detail += r.damage[i] + "\n";
  if (r.damage.size() > kDamageLinesShown) detail += "...\n";
  LogSystemError(kDamageError, r.dialog, "Projektfa"_cp.c_str(), "sérült projekt adatok, a fa nem teljes"_cp.c_str(),
                 detail.c_str());
}

void TableDamageNote() {
  const ProjectRecordDamage& d = ProjectRecordDamaged();
  if (d.names) DamageNote("A mezők névtáblája sérült: a mezők az alapértelmezett nevükkel láthatók."_cp.c_str());
  if (d.titles) DamageNote("A mezők címtáblája sérült: csak az olvasható mezők láthatók."_cp.c_str());
  for (const int field : d.badStates) {
    char line[160];
    std::snprintf(line, sizeof line, "A(z) %d. mező állapota érvénytelen: a mező nem látható."_cp.c_str(), field);
    DamageNote(line);
  }
}

// Inserts under the item inserted last one level up, after its last child.
HTREEITEM Insert(const char* text, int32_t level, int32_t image, int32_t selected, int32_t code) {
  if (level < 0 || level >= kTreeLevels) return nullptr;
  TVINSERTSTRUCTA insert{};
  insert.hParent = level == 0 ? TVI_ROOT : r.levelItem[level - 1];
  if (level > 0 && !insert.hParent) return nullptr;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
  insert.item.pszText = const_cast<char*>(text);
  insert.item.iImage = image;
  insert.item.iSelectedImage = selected;
  insert.item.lParam = code;
  HTREEITEM item = reinterpret_cast<HTREEITEM>(
      SendMessageA(r.tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
  r.levelItem[level] = item;
  return item;
}

void Images(HTREEITEM item, int32_t image, int32_t selected) {
  if (item) TreeItemImageSet(r.tree, item, image, selected);
}

void Expand(HTREEITEM item) {
  if (item) SendMessageA(r.tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
}

void Append(char* text, size_t size, const char* more) {
  const size_t used = std::strlen(text);
  if (used + 1 < size) std::snprintf(text + used, size - used, "%s", more);
}

// The plan name of the selected store's plan data list record (cleared when it cannot
// be read).
void PlanNameRead() {
  static PlanDataRecord record;
  PlanDataClear(record);
  const PageStoreSelector& s = CurrentPageStoreSelector();
  std::vector<uint8_t> image(kPlanDataSize + 16);
  int length = 0;
  if (s.unit > 0 && s.element > 0 &&
      DataBaseSegmensRead(s.unit, s.level, s.element, s.planDataSegment, image.data(), static_cast<int>(image.size()),
                          &length) == 0 &&
      length > 0 && length <= static_cast<int>(image.size()))
    PlanDataFromImage(record, image.data(), static_cast<size_t>(length));
  std::snprintf(r.planName, sizeof r.planName, "%.*s", static_cast<int>(sizeof r.planName) - 1, record.planName);
}

// The place designation of place index `place` of the current field: the field part
// only for a place of another field.
void PlaceDesignation(int32_t place, bool withOwnField, char* out, size_t size) {
  out[0] = 0;
  const PlaceStore& places = Places();
  if (place < 0 || static_cast<size_t>(place) >= places.records.size()) return;
  const PlaceRecord& p = places.records[static_cast<size_t>(place)];
  const int32_t field = p.field == 0 ? 1 : p.field;
  char text[128] = {};
  if (withOwnField || field != FieldUnit().currentField) {
    AppendFieldPrefix(text);
    Append(text, sizeof text, FieldDesignation(field));
  }
  AppendPlacePrefix(text);
  char name[sizeof p.name + 1] = {};
  std::memcpy(name, p.name, sizeof p.name);
  Append(text, sizeof text, name);
  std::snprintf(out, size, "%s", text);
}

// Adds the pages of the selected store to the field's page list and to the list; true
// when a page has marker bits or a difference.
bool PagesAdd(int32_t field, int32_t kind, int32_t store, const char* what) {
  PageTitlesLoad();
  if (PageList().titlesDamaged) StoreDamageNote(PageList().titleLengthSegment, what, "a lapcímek sérültek."_cp.c_str());
  DifferencePagesScan();
  const PageListState& pages = PageList();
  ProjectPageEntry entry{};
  entry.fieldIndex = static_cast<int16_t>(field);
  entry.kind = static_cast<uint8_t>(kind);
  entry.store = static_cast<uint8_t>(store);
  entry.total = static_cast<int16_t>(pages.total);
  entry.numberOffset = static_cast<int16_t>(pages.firstPage);
  std::memcpy(entry.planName, r.planName, sizeof entry.planName);
  if (kind == 5 || kind == 6) PlaceDesignation(store, false, entry.place, sizeof entry.place);
  const uint8_t* differences = EllRecord().DifferenceBlock;
  bool flagged = false;
  for (int32_t i = 0; i < pages.currentCount && i < kPageMaximum; ++i) {
    entry.page = static_cast<int16_t>(i + 1);
    std::memset(entry.title, 0, sizeof entry.title);
    const int32_t start = pages.titleStart[i];
    for (int32_t n = 0; start >= 0 && n < 251 && start + n < pages.titleLength; ++n) {
      const char c = pages.titles[static_cast<size_t>(start + n)];
      if (c == '\n' || c == 0) break;
      entry.title[n] = c;
    }
    entry.changed = differences && IsDiffrent(kDifferenceDisplay) ? differences[kPageMarks + i + 1] : 0;
    entry.markerWord = PageDifferenceFlagsOf(i);
    SendMessageA(r.dialog, kTreeListMessage, kTreeListPage, reinterpret_cast<LPARAM>(&entry));
    if (entry.changed || entry.markerWord) flagged = true;
  }
  return flagged;
}

// Reads the selected store's counts (and its plan name when asked); its page count.
int32_t StoreCount(bool planName, const char* what) {
  PageCountsLoad();
  if (PageList().countsDamaged)
    StoreDamageNote(PageList().countSegment, what, "a lapszámok sérültek, a lapok csak részben láthatók."_cp.c_str());
  const int32_t count = PageList().currentCount;
  if (count > 0 && planName) PlanNameRead();
  return count;
}

// One leaf under the field: the store's pages and their item; true when flagged.
bool Leaf(int32_t field, int32_t entryKind, int32_t store, int32_t level, const char* text, int32_t nodeKind,
          int32_t nodeStore) {
  const bool flagged = PagesAdd(field, entryKind, store, text);
  Insert(text, level, flagged ? kImagePlanFlagged : kImagePlan, flagged ? kImagePlanOpenFlagged : kImagePlanOpen,
         ProjectTreeNodeCodeMake(field + 1, nodeKind, nodeStore));
  return flagged;
}

struct FieldBuildState {
  int32_t field = 0;          // index
  int32_t level = 0;          // of the field item
  bool flagged = false;
  bool pages = false;
};

bool CircuitKinds(FieldBuildState& b) {
  HTREEITEM group = nullptr;
  bool flagged = false;
  const bool gost = ShellHost() && (ShellHost()->SystemOptionBits & kGostOption);
  for (int32_t kind = 1; kind <= 4 && !Stopping(); ++kind) {
    SegbaseSequence sequence;
    SelectCircuitPlanPages(kind);
    if (StoreCount(kind == 1 || (kind >= 3 && gost), TreeText(288 + kind)) <= 0) continue;
    b.pages = true;
    if (!group) group = Insert(TreeText(288), b.level + 1, kImagePlan, kImagePlanOpen,
                               ProjectTreeNodeCodeMake(b.field + 1, 12, 0));
    r.levelItem[b.level + 1] = group;
    flagged |= Leaf(b.field, kind, 0, b.level + 2, TreeText(288 + kind), kind + 1, 0);
  }
  if (flagged) Images(group, kImagePlanFlagged, kImagePlanOpenFlagged);
  return flagged;
}

bool MountingPlaces(FieldBuildState& b) {
  {
    SegbaseSequence sequence;
    PlacesRead(1, 0);
    PlaceOrderIndexBuild();
  }
  const PlaceStore& places = Places();
  HTREEITEM group = nullptr;
  bool groupFlagged = false;
  for (int32_t k = 0; k < kPlaceMaximum && !Stopping(); ++k) {
    const int32_t place = places.order[k];
    if (place < 0 || static_cast<size_t>(place) >= places.records.size()) continue;
    const PlaceRecord& p = places.records[static_cast<size_t>(place)];
    if (p.order <= 0 || p.planned == 0) continue;
    char text[160] = {};
    PlaceDesignation(place, true, text, sizeof text);
    char description[sizeof p.description + 1] = {};
    std::memcpy(description, p.description, sizeof p.description);
    Append(text, sizeof text, " ");
    Append(text, sizeof text, description);
    HTREEITEM item = nullptr;
    bool flagged = false;
    for (int32_t entryKind : {5, 6}) {
      SegbaseSequence sequence;
      if (entryKind == 5) SelectLayoutPlanPages(place + 1);
      else SelectFittingPlanPages(place + 1);
      const std::string store = std::string(text) + " " + TreeText(entryKind == 5 ? 294 : 295);
      if (StoreCount(false, store.c_str()) <= 0) continue;
      b.pages = true;
      if (!group) group = Insert(TreeText(293), b.level + 1, kImagePlace, kImagePlaceOpen,
                                 ProjectTreeNodeCodeMake(b.field + 1, 13, 0));
      r.levelItem[b.level + 1] = group;
      if (!item) item = Insert(text, b.level + 2, kImagePlace, kImagePlaceOpen,
                               ProjectTreeNodeCodeMake(b.field + 1, 14, place + 1));
      r.levelItem[b.level + 2] = item;
      PlanNameRead();
      flagged |= Leaf(b.field, entryKind, place, b.level + 3, TreeText(entryKind == 5 ? 294 : 295),
                      entryKind == 5 ? 6 : 7, place + 1);
    }
    if (flagged) Images(item, kImagePlaceFlagged, kImagePlaceOpenFlagged);
    groupFlagged |= flagged;
  }
  if (groupFlagged) Images(group, kImagePlaceFlagged, kImagePlaceOpenFlagged);
  return groupFlagged;
}

bool TechnicalPlans(FieldBuildState& b) {
  ProjectTreeState& g = ProjectTree();
  const int32_t unit = CurrentPageStoreSelector().technicalPlanUnit;
  int16_t count = 0;
  int16_t numbers[256] = {};
  {
    SegbaseSequence sequence;
    char path[kFieldPathSize] = {};
    FieldFilePathMake("Vuderav", ".Dat", path);
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return false;
    DataBaseSetNoError(1);
    if (DataBaseUnitOpen(unit, path, 0) < 0) return false;
    r.technicalOpen = true;
    int length = 0;
    if (DataBaseJellemzoRead(unit, 0, 1, &count, 1) < 0 ||
        DataBaseSegmensRead(unit, 0, 1, 1, numbers, sizeof numbers, &length) != 0)
      count = 0;
    const int32_t slots = length / static_cast<int32_t>(sizeof(int16_t));
    if (count > slots) count = static_cast<int16_t>(slots);
    if (b.field + 1 == kCommonField) {
      uint8_t tag[kTagSize] = {};
      ReadPlanDatabaseTag(unit, tag);
      int32_t plan = 0, page = 0;
      std::memcpy(&plan, tag + 23, 4);
      std::memcpy(&page, tag + 27, 4);
      g.communicationPlan = plan;
      g.communicationPage = page;
    }
  }
  HTREEITEM group = nullptr;
  bool groupFlagged = false;
  for (int32_t i = 0; i < count && i < 256 && !Stopping(); ++i) {
    const int32_t plan = numbers[i];
    if (plan < 1 || plan > 256) continue;
    SegbaseSequence sequence;
    SelectGeneralPlanPages(plan);
    const std::string store = std::string(TreeText(297)) + " " + std::to_string(plan);
    if (StoreCount(true, store.c_str()) <= 0) continue;
    b.pages = true;
    if (!group) group = Insert(TreeText(297), b.level + 1, kImageTechnical, kImageTechnicalOpen,
                               ProjectTreeNodeCodeMake(b.field + 1, 15, 0));
    r.levelItem[b.level + 1] = group;
    char text[80] = {};
    std::snprintf(text, sizeof text, "'%s' %s", r.planName, TreeText(300));
    groupFlagged |= Leaf(b.field, 8, plan, b.level + 2, text, 9, plan + 1);
  }
  if (groupFlagged) Images(group, kImageTechnicalFlagged, kImageTechnicalOpenFlagged);
  SegbaseSequence sequence;
  DataBaseUnitClose(unit);
  r.technicalOpen = false;
  return groupFlagged;
}

// One store under the field item: select, count, and with pages its leaf.
bool FieldStore(FieldBuildState& b, void (*select)(), int32_t entryKind, int32_t text, int32_t nodeKind) {
  if (Stopping()) return false;
  SegbaseSequence sequence;
  select();
  if (StoreCount(true, TreeText(text)) <= 0) return false;
  b.pages = true;
  return Leaf(b.field, entryKind, 0, b.level + 1, TreeText(text), nodeKind, 0);
}

// Builds the branch of field index f on its existing item (null: a new item).
bool ProjectTreeFieldBuild(int32_t f, HTREEITEM item) {
  ProjectTreeState& g = ProjectTree();
  const int32_t n = f + 1;
  FieldBuildState b;
  b.field = f;
  b.level = r.groupLevel + 1;
  char text[160] = {};
  AppendFieldPrefix(text);
  Append(text, sizeof text, FieldDesignation(n));
  Append(text, sizeof text, " ");
  if (g.titles) {
    char title[sizeof r.titles.title[0] + 1] = {};
    std::memcpy(title, r.titles.title[f], sizeof r.titles.title[0]);
    Append(text, sizeof text, title);
  }
  if (item) {
    SendMessageA(r.dialog, kTreeListMessage, kTreeListFieldClear, f);
    r.levelItem[b.level] = item;
  } else {
    item = Insert(text, b.level, kImageField, kImageFieldOpen, ProjectTreeNodeCodeMake(n, 0, 0));
    Expand(r.levelItem[b.level - 1]);
  }
  bool opened = false;
  {
    SegbaseSequence sequence;
    FieldUnit().currentField = n;
    CurrentProjectSettings().currentField = static_cast<uint8_t>(n);
    FieldHeaderRead(kProjectUnit);
    opened = TreeFieldDataFileOpen(1) == 0;
    EllRecord().PageFlags[1] = 0;
  }
  if (opened && !Stopping()) {
    b.flagged |= FieldStore(b, SelectPlanRegisterPages, 0, 287, 1);
    if (n != kCommonField) {
      b.flagged |= CircuitKinds(b);
      if (!Stopping()) b.flagged |= MountingPlaces(b);
    }
    b.flagged |= FieldStore(b, SelectSingleLinePlanPages, 7, 296, 8);
    if (!Stopping()) b.flagged |= TechnicalPlans(b);
    b.flagged |= FieldStore(b, SelectCablePlanPages, 9, 298, 10);
    b.flagged |= FieldStore(b, SelectMaterialListPlanPages, 10, 299, 11);
  }
  if (r.fieldOpen) {
    SegbaseSequence sequence;
    DataBaseUnitClose(FieldUnit().unit);
    r.fieldOpen = false;
  }
  if (b.flagged) Images(item, kImageFieldFlagged, kImageFieldOpenFlagged);
  else if (b.pages) Images(item, kImageField, kImageFieldOpen);
  else Images(item, kImageEmptyField, kImageEmptyField);
  g.fieldItem[f] = item;
  g.fieldLoaded[f] = true;
  return b.flagged;
}

int ProjectTreeGroupNode(int group) {
  ProjectTreeState& g = ProjectTree();
  if (Stopping() || !g.titles) return 1;
  const int32_t slot = group >= 0 && group < kTreeGroups ? group : kTreeGroups - 1;
  if (g.groupInserted[slot] && r.groupItem[slot]) {
    r.levelItem[1] = r.groupItem[slot];
    r.groupLevel = 1;
    return 0;
  }
  char text[160] = {};
  int32_t image = kImageGroup, selected = kImageGroupOpen;
  if (group >= 0 && group < kFieldGroupCount) {
    const FieldGroupRecord record = FieldGroupGet(group);
    AppendFieldMarkChar(text);
    char name[sizeof record.name + 1] = {}, description[sizeof record.description + 1] = {};
    std::memcpy(name, record.name, sizeof record.name);
    std::memcpy(description, record.description, sizeof record.description);
    Append(text, sizeof text, name);
    Append(text, sizeof text, " - ");
    Append(text, sizeof text, description);
  } else {
    std::snprintf(text, sizeof text, "%s",
                  group == kFieldGroupCount ? "Mezők, amelyek nincsenek mezőcsoporthoz rendelve!!!"_cp.c_str()
                                            : "Mezőcsoport hiba!!!"_cp.c_str());
    image = kImageNoGroup;
    selected = kImageNoGroupOpen;
  }
  HTREEITEM item = Insert(text, 1, image, selected, (group + 1) << 21);
  Expand(item);
  g.groupInserted[slot] = true;
  r.groupItem[slot] = item;
  r.groupLevel = 1;
  return Stopping() ? 1 : 0;
}

int ProjectTreeFieldNode(int f) {
  ProjectTreeState& g = ProjectTree();
  if (Stopping() || !g.titles) return 1;
  if (f < 0 || f >= kProjectFields || r.titles.flag[f] != 2 || g.fieldLoaded[f]) return 0;
  if (ProjectTreeFieldBuild(f, g.fieldItem[f])) r.rootFlagged = true;
  return Stopping() ? 1 : 0;
}

void RootInsertRed(const char* text) {
  TreeView_SetTextColor(r.tree, RGB(255, 0, 0));
  Insert(text, 0, kImageProject, kImageProject, 0);
}

// The running module's page title table, kept while the loader reads beside it.
struct SavedModuleState {
  bool titles = false;
  int32_t length = 0;
  std::vector<char> text;
  int32_t starts[ELL_PAGE_TITLES] = {};
  uint8_t pageField[55] = {};
  bool pageFieldSaved = false;
};

void ModuleStateSave(SavedModuleState& saved) {
  Ell& ell = EllRecord();
  const int32_t length = ell.PageTitleLength;
  if (length >= 0 && length <= ELL_PAGE_TITLE_POOL_SIZE) {
    saved.length = length;
    saved.text.assign(ell.PageTitleText, ell.PageTitleText + length);
    std::memcpy(saved.starts, ell.PageTitleStart, sizeof saved.starts);
    saved.titles = true;
  }
  if (ell.PageFieldRecord) {
    std::memcpy(saved.pageField, ell.PageFieldRecord, sizeof saved.pageField);
    saved.pageFieldSaved = true;
  }
}

void ModuleStateRestore(const SavedModuleState& saved) {
  Ell& ell = EllRecord();
  if (saved.titles) {
    ell.PageTitleLength = saved.length;
    if (!saved.text.empty()) std::memcpy(ell.PageTitleText, saved.text.data(), saved.text.size());
    std::memcpy(ell.PageTitleStart, saved.starts, sizeof saved.starts);
  }
  if (saved.pageFieldSaved && ell.PageFieldRecord) std::memcpy(ell.PageFieldRecord, saved.pageField, sizeof saved.pageField);
}

// The state-loaded byte of `Ell`: the explorer's project switch clears it on the window
// thread while a load may read it.
std::atomic_ref<uint8_t> SettingsLoaded() { return std::atomic_ref<uint8_t>(EllRecord().PageFlags[0]); }

bool VersionKnown(int32_t code) {
  for (int32_t known : {39, 6, 7, 8, 9, 13, 17, 21, 25, 29, 33})
    if (code == known) return true;
  return false;
}

// Steps of one load between the list's clearing and the status line.
void Load() {
  ProjectTreeState& g = ProjectTree();
  char name[kPathsLastProjectSize + 1] = {};
  std::memcpy(name, LastProjectName(), kPathsLastProjectSize);
  if (!ProjectNamed(name)) {
    RootInsertRed(TreeText(285));
    return;
  }
  FieldProjectSync();
  // The shell's start has bound them: they are written only when not, since the window
  // thread reads them while it draws the rows.
  ModuleGlobals& module = ModuleGlobalsRecord();
  if (module.host != ShellHost()) module.host = ShellHost();
  if (module.ell != &EllRecord()) module.ell = &EllRecord();
  const bool own = g.ownDatabaseStart != 0;
  bool managerStarted = false;
  SavedModuleState saved;
  {
    SegbaseSequence sequence;
    if (own) {
      char folder[MAX_PATH] = {};
      InsertDriveName("\\TarvoWin32\\", folder, sizeof folder);
      // The manager is stopped at the end only when this run started it: a manager that
      // someone else keeps running keeps its units.
      if (DataBaseStart(r.dialog, ShellHost() ? ShellHost()->RcLanguageSuffix : "", folder) != 0) return;
      managerStarted = true;
      char path[MAX_PATH] = {};
      ProjectFilePathMake(name, ".Let", path, sizeof path);
      DataBaseSetNoError(1);
      r.projectOpen = DataBaseUnitOpen(kProjectUnit, path, 0) >= 0;
    } else {
      ModuleStateSave(saved);
      r.projectOpen = false;
    }
  }
  const bool readable = own ? r.projectOpen : true;
  const int32_t remembered = FieldUnit().currentField;
  if (readable) {
    int32_t version = 0;
    {
      SegbaseSequence sequence;
      ProjectHeaderRead(kProjectUnit);
      version = ProjectDataVersionGet(kProjectUnit);
      EllRecord().ProjectDataVersion = version;
      FieldProject().versionCode = version;
    }
    if (!VersionKnown(version)) {
      SendMessageA(r.dialog, kTreeListMessage, kTreeListReset, 0);
      char text[128] = {};
      std::snprintf(text, sizeof text, "%s -%s!!!", name, TreeText(286));
      RootInsertRed(text);
    } else {
      TreeView_SetTextColor(r.tree, RGB(0, 0, 0));
      if (!g.treeComplete) Insert(name, 0, kImageProject, kImageProject, 0);
      else r.levelItem[0] = TreeView_GetRoot(r.tree);
      if (!g.loadedOnce) {
        g.loadedOnce = true;
        SettingsLoaded().store(0);
        if (version != kProjectDataVersionCurrent) EllRecord().ProjectWritable = 0;
      }
      SendMessageA(r.dialog, kTreeListMessage, kTreeListSettings, 0);
      int32_t current = 0;
      {
        SegbaseSequence sequence;
        FieldNamesRead(kProjectUnit);
        FieldTitlesRead(kProjectUnit);
        TableDamageNote();
        r.titles = ProjectFieldTitles();
        SendMessageA(r.dialog, kTreeListMessage, kTreeListTitles, reinterpret_cast<LPARAM>(&r.titles));
        r.names = ProjectFieldNames();
        SendMessageA(r.dialog, kTreeListMessage, kTreeListNames, reinterpret_cast<LPARAM>(&r.names));
        current = CurrentFieldNumber();
      }
      r.groupLevel = 0;
      r.rootFlagged = false;
      EllWordStore(&EllRecord().KeepRunning, 1);
      const int walked = ForEachFieldGroupAndField(ProjectTreeGroupNode, ProjectTreeFieldNode, 0, 1);
      if (walked == 0 && !Stopping()) {
        HTREEITEM root = TreeView_GetRoot(r.tree);
        if (r.rootFlagged) Images(root, kImageProjectFlagged, kImageProjectFlagged);
        if (g.titles && current >= 1 && current <= kProjectFields && r.titles.flag[current - 1] == 2 &&
            g.fieldItem[current - 1]) {
          TreeView_SelectItem(r.tree, g.fieldItem[current - 1]);
          Expand(g.fieldItem[current - 1]);
        } else {
          g.selectedNode = -1;
          TreeView_SelectItem(r.tree, root);
        }
        // The rows the load appended are every page it read, whichever node was selected,
        // and a selection that was already there sends no notification: the selected
        // node's own list is made again on the window thread, after the clicks it took.
        SendMessageA(r.dialog, kTreeListMessage, kTreeListSelectionList, 0);
        g.treeComplete = true;
        EnableWindow(GetDlgItem(r.dialog, kTreeRoutewiseButton), TRUE);
      }
      DamageReport();
    }
  }
  SegbaseSequence sequence;
  if (r.fieldOpen) DataBaseUnitClose(FieldUnit().unit);
  if (r.technicalOpen) DataBaseUnitClose(CurrentPageStoreSelector().technicalPlanUnit);
  r.fieldOpen = r.technicalOpen = false;
  FieldUnit().currentField = remembered;
  CurrentProjectSettings().currentField = static_cast<uint8_t>(remembered);
  if (own) {
    if (r.projectOpen) DataBaseUnitClose(kProjectUnit);
    r.projectOpen = false;
    if (managerStarted) DataBaseStop();
  } else {
    ModuleStateRestore(saved);
  }
}

DWORD WINAPI ProjectTreeLoader(LPVOID parameter) {
  ProjectTreeState& g = ProjectTree();
  r = LoaderRun{};
  r.dialog = static_cast<HWND>(parameter);
  r.tree = GetDlgItem(r.dialog, kTreeControl);
  r.list = GetDlgItem(r.dialog, kPageListControl);
  HWND status = GetDlgItem(r.dialog, kTreeStatusLine);
  HWND animation = GetDlgItem(r.dialog, kTreeAnimation);
  ShowWindow(status, SW_HIDE);
  if (animation) {
    Animate_OpenEx(animation, ShellResources(), MAKEINTRESOURCEA(kTreeAnimationClip));
    ShowWindow(animation, SW_SHOW);
    Animate_Play(animation, 0, 0xFFFF, static_cast<UINT>(-1));
  }
  EnableWindow(GetDlgItem(r.dialog, kTreeRoutewiseButton), FALSE);
  SendMessageA(r.dialog, kTreeListMessage, g.treeComplete ? kTreeListClear : kTreeListReset, 0);
  Load();
  g.busy = false;
  if (g.stopRequest) PostMessageA(r.dialog, WM_COMMAND, IDOK, 0);
  SendMessageA(r.dialog, kTreeListMessage, kTreeListStatus, 0);
  if (const int32_t deferred = g.deferredCommand.exchange(0))
    PostMessageA(TreeCommandWindow(), WM_COMMAND, static_cast<WPARAM>(deferred), 0);
  if (animation) {
    Animate_Stop(animation);
    ShowWindow(animation, SW_HIDE);
  }
  ShowWindow(status, SW_SHOW);
  return 0;
}

}  // namespace

void TreeSettingsReload() { SettingsLoaded().store(0); }

// The settings record as the project keeps it, read once per project (the state-loaded
// byte is cleared at the shell's first load and at a project switch): a later load keeps
// what the designer chose since, the field of the explorer or of a page opened among it.
// On the window thread, which reads the record.
void TreeSettingsLoad() { ProjectStateLoad(); }

void ProjectTreeImagesAttach(HWND dialog) {
  TreeImageTable table{};
  table.treeId = kTreeControl;
  table.count = 25;
  for (int32_t i = 0; i < 25; ++i) std::snprintf(table.names[i], sizeof table.names[i], "%s", kImageNames[i]);
  ImageListFromBitmaps(dialog, ShellResources(), &table);
}

void ProjectTreeLoaderStart(HWND dialog) {
  ProjectTreeState& g = ProjectTree();
  ProjectTreeLoaderEnd();
  g.busy = true;
  HANDLE thread = CreateThread(nullptr, 0, ProjectTreeLoader, dialog, CREATE_SUSPENDED, nullptr);
  if (!thread) {
    g.busy = false;
    MessageBeep(MB_OK);
    return;
  }
  SetThreadPriority(thread, THREAD_PRIORITY_BELOW_NORMAL);
  g_thread = thread;
  ResumeThread(thread);
}

void ProjectTreeLoaderEnd() {
  HANDLE thread = g_thread;
  if (!thread) return;
  if (ProjectTree().busy) {
    ProjectTree().stopRequest = true;
    EllWordStore(&EllRecord().KeepRunning, 0);
  }
  // The loader changes the tree through the window's thread: what it sends meanwhile
  // is answered while it is waited for.
  WorkerThreadWait(thread);
  CloseHandle(thread);
  g_thread = nullptr;
}

bool ProjectTreeLoadPending() {
  if (HANDLE thread = g_thread; thread && WaitForSingleObject(thread, 0) == WAIT_TIMEOUT) return true;
  // A prepared load starts at the first row drawing of the shown window.
  HWND window = ProjectTree().window;
  return window && IsWindowVisible(window) && (ProjectTree().progress & kTreeLoaderStarted) == 0;
}

int32_t TreeFieldDataFileOpen(int32_t messageFlag) {
  SegbaseSequence sequence;
  Ell& ell = EllRecord();
  ell.FieldDataWritable = 0;
  char path[kFieldPathSize] = {};
  FieldFilePathMake("Mezo", ".Dat", path);
  char name[65] = {};
  bool opened = false;
  DataBaseSetNoError(1);
  const int32_t result = SegbaseUnitOpenAndName(FieldUnit().unit, path, name, sizeof name, &opened);
  r.fieldOpen = opened;
  if (!opened) return 1;
  // The file is read through a read-only open: it never counts as writable here.
  if (IsDataBaseWrite(FieldUnit().unit) && ell.ProjectDataVersion == kProjectDataVersionCurrent)
    ell.FieldDataWritable = 1;
  if (result != 0) return 1;
  if (FieldDataIdentificationCheck(name) == 0) return 0;
  if (messageFlag) {
    const std::string argument = std::string(FieldProject().projectName) + " - :" +
                                 std::string(CurrentFieldHeader().designation,
                                             strnlen(CurrentFieldHeader().designation,
                                                     sizeof CurrentFieldHeader().designation));
    VolmarkBoxQuestion(r.dialog, ShellResources(), 51, argument.c_str(), kStopIcon, 0);
  }
  return 1;
}

}  // namespace volmark
