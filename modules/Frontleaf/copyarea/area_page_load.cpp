// The copy dialog's pages in memory.
#include "copyarea/area_page_load.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "copyarea/area_pages.h"
#include "copyarea/area_redraw.h"
#include "copyarea/area_settings.h"
#include "copyarea/area_table.h"
#include "docfiles/plan_kinds.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/difference_word.h"
#include "frame/module_shell.h"
#include "frame/state_records.h"
#include "highlight.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "plans/page_memory.h"
#include "plan_page_file.h"
#include "plans/plan_pages.h"
#include "record_api.h"
#include "segbase.h"
#include "status_line.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// Bits of the host while a page is loaded into its block: no screen, no tool bar, and
// the settings of the page taken as they stand.
constexpr int32_t kLoadSystemBits = 0x10 | 0x2000;
// The single-line plan is the common part's: the copy needs it in use.
constexpr uint8_t kFieldInUse = 2;
constexpr int32_t kNoSingleLinePlanMessage = 601;
constexpr size_t kSystemPathsProjectName = 848, kProjectNameSize = 64;
constexpr uint8_t kFieldStateChanged = 2;
constexpr uint8_t kFieldStateSaved = 255;
// The common part's database is read (and written) beside the current field's.
constexpr int kPlanUnit = 127;
// The shell's switches of the difference display, one of which shows it on the pages.
constexpr int32_t kDifferenceShownBits = 0x18;
constexpr int32_t kDifferenceQuery = 4;

// The difference display in force: the pages are loaded and shown for it.
bool DifferenceShown() {
  const ProjectServiceProcs& services = ProjectServices();
  return services.isDifferent && services.isDifferent(kDifferenceQuery) != 0 &&
         (DifferenceWord() & kDifferenceShownBits) != 0;
}

// The difference word's bit a page loaded into memory takes: the page walk, while the
// difference display is on.
int32_t LoadDifferenceBits() { return DifferenceShown() ? kDifferencePageWalk : 0; }

// The single-line plan, the common part's field, made the current field for the time of
// a read or a store of its pages: its database open as the plan's unit (for writing when
// asked), its page kind selected on that unit; the field and its unit are back
// afterwards (the page list and kind are the caller's to give back). Where the common
// part is the current field already, its own unit serves.
class SingleLinePlanField {
 public:
  enum class Data { None, Read, Write };
  explicit SingleLinePlanField(Data data) : field_(FieldUnit().currentField), unit_(FieldUnit().unit) {
    if (field_ != kCommonPart && data != Data::None) {
      DataBaseSetNoError(10);
      opened_ = FieldDataUnitOpenAs(kCommonPart, kPlanUnit, data == Data::Write ? 1 : 0) == 0;
      if (opened_) FieldUnit().unit = kPlanUnit;
    }
    FieldUnit().currentField = kCommonPart;
    if (data == Data::None) return;
    SelectSingleLinePlanPages();
    // Without the plan's database nothing of its page list is read or written, least of
    // all into the current field's.
    if (!Readable()) CurrentPageStoreSelector().unit = 0;
  }
  ~SingleLinePlanField() {
    if (opened_) DataBaseUnitClose(kPlanUnit);
    FieldUnit().unit = unit_;
    FieldUnit().currentField = field_;
  }
  SingleLinePlanField(const SingleLinePlanField&) = delete;
  SingleLinePlanField& operator=(const SingleLinePlanField&) = delete;
  // The plan's data can be read: its own database, or the current field's when that is it.
  bool Readable() const { return opened_ || field_ == kCommonPart; }

 private:
  int field_, unit_;
  bool opened_ = false;
};

// The single-line plan's field state ("Mezo.Sta" in its folder), read once a module run
// for the project open then (a project opened since has its own): its page is where the
// copy dialogs open the plan.
struct PlanFieldState {
  bool loaded = false;
  uint32_t projectOpened = 0;
  FieldStateRecord record{};
};
PlanFieldState g_planState;

// The plan's state file, and its copy in the temporary folder that a read-only project
// keeps instead; the plan's field must be current.
std::string PlanStateFile() {
  char path[kFieldPathSize];
  FieldFilePathMake("Mezo", ".Sta", path);
  return path;
}
std::string PlanStateTempCopy() {
  char name[kFieldPathSize];
  FieldFolderNameMake(name, 1, 0);
  return ProjectTempFolder() + name + ".Sta";
}

void PlanFieldStateLoad() {
  if (g_planState.loaded && g_planState.projectOpened == ProjectState().openTick) return;
  const SingleLinePlanField plan(SingleLinePlanField::Data::None);
  g_planState.projectOpened = ProjectState().openTick;
  FieldStateDefaults(g_planState.record);
  StateRecordLoad(PlanStateFile().c_str(), &g_planState.record, sizeof g_planState.record);
  if (!FieldUnit().fieldWritable)
    StateRecordLoad(PlanStateTempCopy().c_str(), &g_planState.record, sizeof g_planState.record);
  g_planState.loaded = true;
}

// The single-line page shown last stored as the plan's page; a state file that cannot be
// written is named to the designer (the one written before stays).
void PlanFieldStateSave(int32_t page, HWND owner) {
  FieldStateRecord& state = g_planState.record;
  state.pageNumber = static_cast<int16_t>(page);
  state.changed = kFieldStateChanged;
  const SingleLinePlanField plan(SingleLinePlanField::Data::None);
  FieldStateSave(state);
  if (state.changed == kFieldStateSaved) return;
  const std::string path = FieldUnit().fieldWritable ? PlanStateFile() : PlanStateTempCopy();
  const std::string format =
      cp1250::FromUtf8("A(z) %s állapotfájl nem írható: az egyvonalas terv utoljára mutatott lapja nem tárolódott, "
                       "a fájl a korábbi állapotában maradt.");
  char text[1024];
  std::snprintf(text, sizeof text, format.c_str(), path.c_str());
  MessageBoxA(owner ? owner : ModuleMainWindow(), text, "TarvoCAD VOLMARK", MB_OK | MB_ICONSTOP);
}

// The title blocks the dialogs show their pages with, each read once at the load: the
// cover pages' first and further one, the single-line pages' first and further one. The
// one a shown page needs lies in the title block's buffer, the others wait here with the
// settings their files brought; a page switch moves buffers, it reads no file.
enum TitleBlockSetIndex { kCoverFirstSet, kCoverFurtherSet, kSingleLineFirstSet, kSingleLineFurtherSet, kTitleSets };
struct TitleBlockSet {
  RecordBufferDesc buffer{};  // the drawing, while the set is not in the title block's buffer
  char name[sizeof StampState::heldName] = {};
  int16_t loadedPaper[2] = {};
  std::unique_ptr<DrawingSettings> settings;
  bool read = false;  // the file was read (else the set is an empty title block)
};

// What the load leaves to come back to.
struct CoverPageKept {
  bool loaded = false;
  RecordBufferDesc* coverBuffer = nullptr;
  std::unique_ptr<PageListState> list;
  uint8_t pageKind = 0;
  int16_t pageNumber = 0;
  DrawingSettings coverSettings{};
  std::vector<DrawingSettings> pageSettings;  // of each single-line page as loaded
  std::vector<DrawingSettings> coverPageSettings;  // of the other cover pages (refresh dialog)
  int32_t singleLineCount = 0;
  int32_t coverCount = 0;
  int32_t shown = 0;  // the page current now: 0 a cover page, else the single-line page
  int32_t shownCover = 0;  // the cover page current while `shown` is 0
  int32_t lastSingle = 1;  // the single-line page shown last
  int32_t firstSingle = 1;  // the one the load started at
  std::unique_ptr<BusWireRecord> busWires;
  // The single-line title blocks (page 1's and the other pages') whose settings the
  // pages were given: only a title block read can be written back.
  bool singleLineTitleRead[2] = {false, false};
  // The single-line plan's page list and kind as the load found them, swapped in while
  // a row of its pages is painted.
  std::unique_ptr<PageListState> singleLineList;
  uint8_t singleLineKind = 0;
  // The view (corners and scales) and the plan data of the cover page as the load found
  // them: the single-line plan's data are read over them.
  std::unique_ptr<ViewStateKept> view;
  std::unique_ptr<PlanDataState> planData;
  // The point mode the load found, which the dialogs' point input in the preview changes.
  uint8_t pointMode = 0;
  TitleBlockSet titleSets[kTitleSets];
  // The set in the title block's buffer; -1 while the title block is not held in sets.
  int heldSet = -1;
  // The set of the edited cover page, whose buffer is the module's own title block buffer.
  int ownSet = kCoverFirstSet;
  // The module's state given back at the dialog's end while the pages wait for the placement.
  bool stateRestored = false;
};
CoverPageKept g_kept;

DrawingSettings* Settings() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->DrawingSettingsRecord : nullptr;
}

int32_t TitleVariant(int32_t page) { return page < 2 ? 0 : 1; }

void Log(HWND dialog, const char* format, int32_t page) {
  char line[96];
  std::snprintf(line, sizeof line, format, static_cast<int>(page));
  EditAppendLine(dialog, 1, line);
}

// Without the single-line plan in use there is nothing to copy from: message 601 names
// the project.
bool SingleLinePlanInUse(HWND dialog) {
  if (ProjectFieldTitles().flag[kCommonPart - 1] == kFieldInUse) return true;
  char project[kProjectNameSize + 1] = "";
  const Ell* ell = ModuleEll();
  if (ell && ell->SystemPaths)
    std::snprintf(project, sizeof project, "%.*s",
                  static_cast<int>(strnlen(reinterpret_cast<const char*>(ell->SystemPaths + kSystemPathsProjectName),
                                           kProjectNameSize)),
                  reinterpret_cast<const char*>(ell->SystemPaths + kSystemPathsProjectName));
  VolmarkBoxQuestion(dialog ? dialog : ModuleMainWindow(), ModuleResourceInstance(), kNoSingleLinePlanMessage, project,
                     16, 0);
  return false;
}

// The host's drawing-page record of a page shown from memory: its defaults, then what the
// page's block kept of it at the load. A single-line page's settings follow its sheet and
// scale as the page's own load brings them.
void DrawingPageRecordTake(const AreaPageBlock& block, bool sheetFollows) {
  ApplDllVezMu* host = ModuleHost();
  auto* record = host ? static_cast<DrawingDataPage*>(host->DrawingDataPage) : nullptr;
  if (!record) return;
  SetOriginalDrawingVOLMARKDataPage(record);
  if (!block.page.PageDataFlag) return;
  *record = block.page;
  DrawingSettings* settings = host->DrawingSettingsRecord;
  if (!sheetFollows || !settings || settings->DrawingScale == record->DrawingScale) return;
  settings->PaperWidth = record->PaperWidth;
  settings->PaperHeight = record->PaperHeight;
  settings->DrawingScale = record->DrawingScale;
  settings->ScaleFactor = record->ScaleFactor;
  settings->OriginX = record->OriginX;
  settings->OriginY = record->OriginY;
  std::memcpy(settings->ScaleText, record->ScaleText, sizeof record->ScaleText);
}

int TitleBlockSetOf(int32_t kind, int32_t page) {
  const int variant = TitleVariant(page);
  return kind == g_kept.pageKind ? kCoverFirstSet + variant : kSingleLineFirstSet + variant;
}

// A record buffer's descriptor moved to another place: its cursor goes with it, and the
// place it leaves holds no buffer.
void BufferDescriptorMove(RecordBufferDesc& to, RecordBufferDesc& from) {
  const bool ownCursor = from.position == &from.cursor;
  to = from;
  if (ownCursor) to.position = &to.cursor;
  from = RecordBufferDesc{};
  from.spillHandle = INVALID_HANDLE_VALUE;
}

// Set `index` put into the title block's buffer, the one there before parked in its set.
void TitleBlockSetHold(int index) {
  StampState& stamp = Stamp();
  if (g_kept.heldSet < 0 || !stamp.allocated || index == g_kept.heldSet || index < 0 || index >= kTitleSets) return;
  TitleBlockSet& parked = g_kept.titleSets[g_kept.heldSet];
  BufferDescriptorMove(parked.buffer, stamp.buffer);
  std::memcpy(parked.name, stamp.heldName, sizeof parked.name);
  std::memcpy(parked.loadedPaper, stamp.loadedPaper, sizeof parked.loadedPaper);
  TitleBlockSet& held = g_kept.titleSets[index];
  BufferDescriptorMove(stamp.buffer, held.buffer);
  std::memcpy(stamp.heldName, held.name, sizeof stamp.heldName);
  std::memcpy(stamp.loadedPaper, held.loadedPaper, sizeof stamp.loadedPaper);
  g_kept.heldSet = index;
}

// The title block the load found in the title block's buffer is the edited cover page's
// set; without one loaded no set is held and the pages are shown without switching it.
void TitleBlockSetsBegin(int32_t coverPage) {
  const StampState& stamp = Stamp();
  const DrawingSettings* settings = Settings();
  if (!settings || !stamp.allocated || !stamp.loaded) return;
  g_kept.ownSet = TitleBlockSetOf(g_kept.pageKind, coverPage);
  TitleBlockSet& own = g_kept.titleSets[g_kept.ownSet];
  if (stamp.heldName[0]) std::memcpy(own.name, stamp.heldName, sizeof own.name);
  else StampFileNameMake(g_kept.pageKind, coverPage, own.name, sizeof own.name);
  own.settings = std::make_unique<DrawingSettings>(*settings);
  own.read = true;
  g_kept.heldSet = g_kept.ownSet;
}

// Set `index` filled from the title block file of page `page` of plan kind `kind`: 1 read,
// 0 when the file could not be read (the set then holds an empty title block, as the page
// would be opened with), -1 when its memory could not be had. The settings and the view
// shown stay; the edited cover page's title block is in the title block's buffer again.
int TitleBlockSetFill(int index, int32_t kind, int32_t page) {
  DrawingSettings* settings = Settings();
  if (g_kept.heldSet < 0 || !settings || index == g_kept.ownSet) return 0;
  TitleBlockSet& set = g_kept.titleSets[index];
  if (set.settings) return set.read ? 1 : 0;
  const bool single = index >= kSingleLineFirstSet;
  if (LockPageMemoryAll(&set.buffer, single ? "SinglPageEmb" : "FirstPageEmb", TitleVariant(page) + 1, kAreaPageBytes,
                        0) != 0)
    return -1;
  const DrawingSettings shown = *settings;
  // A title block's load fits the view to its sheet: the designer's view stays.
  const ViewStateKept view;
  const int planKind = StampSourcesGet().planKind;
  TitleBlockSetHold(index);
  set.read = StampFileLoad(kind, page, 1, false) != 0;
  set.settings = std::make_unique<DrawingSettings>(*settings);
  set.settings->Modified = 0;
  TitleBlockSetHold(g_kept.ownSet);
  StampSourcesGet().planKind = planKind;
  StampFieldsPrepare();
  *settings = shown;
  view.Restore();
  return set.read ? 1 : 0;
}

// The title block of page `page` of plan kind `kind` made the one the page is shown with;
// the field texts follow the plan kind of a title block taken in; the settings and the view
// shown stay.
void TitleBlockHold(int32_t kind, int32_t page) {
  if (g_kept.heldSet < 0) return;
  const int index = TitleBlockSetOf(kind, page);
  if (index == g_kept.heldSet || (index != g_kept.ownSet && !g_kept.titleSets[index].settings)) return;
  TitleBlockSetHold(index);
  StampSourcesGet().planKind = kind;
  StampFieldsPrepare();
}

// What a page shown from memory takes besides its drawing and settings: the title block
// of its kind and place, and while the difference display is on its colours as the
// difference drawing's.
void ShownPageTake(int32_t kind, int32_t page) {
  TitleBlockHold(kind, page);
  if (DifferenceShown()) StampDifferenceColoursTake();
}

// The title block of page `page` of plan kind `kind` held in the title block's buffer
// while `use` runs on the host's settings record with the settings of that title block
// (the record as it stands when the page's title block is the one held); what `use`
// leaves in the record is the set's afterwards, the edited cover page's title block is
// held again and the settings shown are back. The page settings of these plans live in
// their title block files, not in the pages'. False when the title block was not read.
template <class Use>
bool WithTitleBlockOf(int32_t kind, int32_t page, Use use) {
  DrawingSettings* settings = Settings();
  if (!settings || g_kept.heldSet < 0) return false;
  const int index = TitleBlockSetOf(kind, page);
  TitleBlockSet& set = g_kept.titleSets[index];
  if (!set.read || !set.settings) return false;
  const DrawingSettings shown = *settings;
  const ViewStateKept view;
  const int before = g_kept.heldSet;
  if (index != before) *settings = *set.settings;
  TitleBlockSetHold(index);
  const bool done = use(*settings);
  if (index != g_kept.ownSet) *set.settings = *settings;
  TitleBlockSetHold(before);
  *settings = shown;
  view.Restore();
  return done;
}

// Every set back: the edited cover page's title block in the title block's buffer, the
// others' memory given back (all of it where the title block's buffer was given back
// before).
void TitleBlockSetsRelease() {
  TitleBlockSetHold(g_kept.ownSet);
  for (TitleBlockSet& set : g_kept.titleSets)
    if (set.buffer.memoryHandle) UnLockPageMemoryAll(&set.buffer);
  g_kept.heldSet = -1;
}

// The settings `held` of a page written into its title block when the copy changed them;
// a failure names the file to the designer, keeps them marked changed and gives the
// file's path (empty when written or nothing to write).
std::string TitleBlockSettingsWrite(HWND owner, int32_t kind, int32_t page, DrawingSettings& held) {
  if (!held.Modified) return "";
  // `held` may be the host's record, which the title block's read fills.
  const DrawingSettings wanted = held;
  bool tried = false;
  const bool written = WithTitleBlockOf(kind, page, [&](DrawingSettings& settings) {
    settings = wanted;
    settings.Modified = 1;
    tried = true;
    return StampFileSave(kind, page, 1) == 0;
  });
  if (written) {
    held.Modified = 0;
    return "";
  }
  if (!tried) return "";
  char name[40] = "";
  StampFileNameMake(kind, page, name, sizeof name);
  const std::string format =
      cp1250::FromUtf8("A(z) %s%s pecsétfájl nem írható: a lap másolt területeinek színei és rétegei nem "
                       "tárolódtak, a fájl a korábbi állapotában maradt.");
  char text[1024];
  std::snprintf(text, sizeof text, format.c_str(), Stamp().folder, name);
  MessageBoxA(owner ? owner : ModuleMainWindow(), text, "TarvoCAD VOLMARK", MB_OK | MB_ICONSTOP);
  return std::string(Stamp().folder) + name;
}

// The page registered under the page kind now current: 1 stored, 0 nothing to store, -1
// when its file could not be written (the writer named it to the designer and kept the
// file stored before); then `notWritten` gets the file's path.
int32_t PageOfKindStore(int32_t page, std::string* notWritten) {
  PageStoreFailureTake();
  const int32_t stored = PageNumberRegister(page);
  // A project opened read-only stores nothing, and the register has said why.
  if (!PageStoreFailureTake() && FieldUnit().fieldWritable) return stored;
  if (notWritten) {
    char folder[kFieldPathSize] = "", name[kFieldPathSize] = "";
    PageFileNameMake(page, folder, name);
    *notWritten = std::string(folder) + name;
  }
  return -1;
}

// The single-line title blocks read into their sets, once each; the pages take their
// settings (the second one's only where the plan has a second page). False when a set's
// memory could not be had.
bool SingleLineTitleSetsRead(DrawingSettings titles[2]) {
  const int32_t kind = CurrentFieldState().pageKind;
  for (int32_t variant = 0; variant < 2; ++variant) {
    const int read = TitleBlockSetFill(kSingleLineFirstSet + variant, kind, variant + 1);
    if (read < 0) return false;
    if (variant >= std::min(g_kept.singleLineCount, 2)) continue;
    g_kept.singleLineTitleRead[variant] = read > 0;
    if (read > 0) titles[variant] = *g_kept.titleSets[kSingleLineFirstSet + variant].settings;
  }
  return true;
}

// The settings of the page being left kept with it: the copy appends layers and takes
// colours on the page it writes on.
void ShownSettingsKeep() {
  const DrawingSettings* settings = Settings();
  if (!settings) return;
  if (g_kept.shown == 0 && g_kept.shownCover != AreaPages().currentCoverPage) {
    if (g_kept.shownCover >= 1 && g_kept.shownCover <= static_cast<int32_t>(g_kept.coverPageSettings.size()))
      g_kept.coverPageSettings[static_cast<size_t>(g_kept.shownCover - 1)] = *settings;
  } else if (g_kept.shown == 0) g_kept.coverSettings = *settings;
  else if (g_kept.shown <= static_cast<int32_t>(g_kept.pageSettings.size()))
    g_kept.pageSettings[static_cast<size_t>(g_kept.shown - 1)] = *settings;
}

// The cover page's page list again, its titles in the electrical record as well (the
// plan's were put there while it was read).
void CoverKindBack() {
  if (g_kept.list) {
    PageList() = *g_kept.list;
    PageTitlesToShell();
  }
  CurrentFieldState().pageKind = g_kept.pageKind;
  CurrentFieldState().pageNumber = g_kept.pageNumber;
}

// The refresh dialog's other cover pages of the field, each in a block of its own with
// its settings as loaded; 0 when a block could not be had.
int32_t CoverPagesLoad(HWND dialog) {
  ApplDllVezMu* host = ModuleHost();
  DrawingSettings* settings = Settings();
  CopyAreaPages& pages = AreaPages();
  g_kept.coverCount = std::clamp(PageList().currentCount, 0, kAreaPages);
  if (pages.currentCoverPage > g_kept.coverCount) g_kept.coverCount = std::min(pages.currentCoverPage, kAreaPages);
  g_kept.coverPageSettings.assign(static_cast<size_t>(g_kept.coverCount), g_kept.coverSettings);
  // Where the title blocks hold the pages' settings, a page shows those of its own title
  // block: the edited page's for the pages of its variant, the other variant's file's for
  // the rest, as opening the page would bring them.
  const int32_t ownVariant = TitleVariant(pages.currentCoverPage);
  DrawingSettings otherVariant = g_kept.coverSettings;
  const bool titleSettings = !Stamp().perPageSettings;
  const int otherSet = ownVariant == 0 ? kCoverFurtherSet : kCoverFirstSet;
  const int read = TitleBlockSetFill(otherSet, g_kept.pageKind, ownVariant == 0 ? 2 : 1);
  if (read < 0) return 0;
  const bool otherRead = titleSettings && read > 0;
  if (otherRead) otherVariant = *g_kept.titleSets[otherSet].settings;
  for (int32_t page = 1; page <= g_kept.coverCount; ++page) {
    if (page == pages.currentCoverPage) continue;
    Log(dialog, "Loading %i. Firstpages Plan Page...", page);
    AreaPageBlock& block = pages.cover[page - 1];
    if (AllocPageMemoryBlock(&block, "FirstPage", page, kAreaPageBytes) != 0) return 0;
    DrawingDataAdressExt(&block.buffer, 1);
    all_grafik_layers_clear();
    PageLoadWithOptionBits(page, kLoadSystemBits, LoadDifferenceBits());
    if (const auto* view = static_cast<const DrawingDataPage*>(host->DrawingDataPage)) block.page = *view;
    DrawingSettings& held = g_kept.coverPageSettings[static_cast<size_t>(page - 1)];
    if (titleSettings && TitleVariant(page) == ownVariant) held = g_kept.coverSettings;
    else if (otherRead && TitleVariant(page) != ownVariant) held = otherVariant;
    else held = *settings;
    CountAreaBlocksOnCoverPage(page - 1);
    *settings = g_kept.coverSettings;
  }
  DrawingDataAdressExt(g_kept.coverBuffer, 1);
  CurrentFieldState().pageNumber = g_kept.pageNumber;
  return 1;
}

}  // namespace

int32_t CopyAreaPagesLoad(HWND dialog) {
  ApplDllVezMu* host = ModuleHost();
  DrawingSettings* settings = Settings();
  if (!host || !settings) return 0;
  if (g_kept.loaded) return 1;
  if (!SingleLinePlanInUse(dialog)) return 0;
  // The loads and the clips fill both sort-layer tables from empty.
  DrawingDataAdress(0);
  Sort_grafik_layers_clear();
  DrawingDataAdress(1);
  Sort_grafik_layers_clear();
  CopyAreaSettingsLoad();
  CopyAreaPages& pages = AreaPages();
  pages.currentField = FieldUnit().currentField;
  pages.currentCoverPage = CurrentFieldState().pageNumber;
  pages.refreshDialog = CopyAreaSettingsRecord().refreshMode ? 1 : 0;
  g_kept.loaded = true;
  g_kept.shownCover = pages.currentCoverPage;
  g_kept.list = std::make_unique<PageListState>(PageList());
  g_kept.pageKind = CurrentFieldState().pageKind;
  g_kept.pageNumber = CurrentFieldState().pageNumber;
  g_kept.coverSettings = *settings;
  g_kept.view = std::make_unique<ViewStateKept>();
  if (BaseState* base = ModuleBaseState()) g_kept.pointMode = base->PointMod;
  g_kept.planData = std::make_unique<PlanDataState>(PlanData());
  CopyAreaSettingsRecord().highestIdentifier = 0;
  CopyAreaSettingsRecord().tableCapacity = 0;
  EditAppendLine(dialog, 1, "Inicial Memory Blocks...");
  CountAreaBlocksOnCoverPage(std::clamp(pages.currentCoverPage, 1, kAreaPages) - 1);
  DrawingDataAdress(1);
  g_kept.coverBuffer = DrawingDataAdressExt(nullptr, 0);
  TitleBlockSetsBegin(pages.currentCoverPage);
  int32_t result = 1;
  if (pages.refreshDialog) result = CoverPagesLoad(dialog);

  // The single-line plan is the common part's: its pages, titles, counts and bus wires
  // are read from its own database, its pages from its folder.
  EditAppendLine(dialog, 1, "Inicial Singleline Plan Pages...");
  const auto fieldBusWires = std::make_unique<BusWireRecord>(FieldRecords().busWires);
  {
    const SingleLinePlanField plan(SingleLinePlanField::Data::Read);
    EditAppendLine(dialog, 1, "Loading Singleline Plan Data...");
    if (plan.Readable()) {
      LoadPlanDataList();
      PageTitlesLoad();
      PageCountsLoad();
      BusWireDataRead();
    } else {
      PageList().currentCount = 0;
    }
    g_kept.singleLineList = std::make_unique<PageListState>(PageList());
    g_kept.singleLineKind = CurrentFieldState().pageKind;
    g_kept.busWires = std::make_unique<BusWireRecord>(FieldRecords().busWires);
    pages.busWires = g_kept.busWires.get();
    g_kept.singleLineCount = plan.Readable() ? std::clamp(PageList().currentCount, 0, kAreaPages) : 0;
    const int32_t blocks = std::max(g_kept.singleLineCount, 1);
    g_kept.pageSettings.assign(static_cast<size_t>(blocks), g_kept.coverSettings);
    DrawingSettings singleLineTitles[2];
    if (result && !SingleLineTitleSetsRead(singleLineTitles)) result = 0;
    for (int32_t page = 1; page <= blocks && result; ++page) {
      Log(dialog, "Loading %i. Singleline Plan Page...", page);
      AreaPageBlock& block = pages.singleLine[page - 1];
      if (AllocPageMemoryBlock(&block, "SinglPage", page, kAreaPageBytes) != 0) {
        result = 0;
        break;
      }
      DrawingDataAdressExt(&block.buffer, 1);
      all_grafik_layers_clear();
      if (page <= g_kept.singleLineCount) PageLoadWithOptionBits(page, kLoadSystemBits, LoadDifferenceBits());
      if (const auto* view = static_cast<const DrawingDataPage*>(host->DrawingDataPage)) block.page = *view;
      // The page's colours and layers are those of its title block.
      const int32_t variant = TitleVariant(page);
      g_kept.pageSettings[static_cast<size_t>(page - 1)] =
          g_kept.singleLineTitleRead[variant] ? singleLineTitles[variant] : *settings;
      CountAreaMarkersOnSingleLinePage(page - 1);
      *settings = g_kept.coverSettings;
    }
  }
  // The cover page's bus wires and plan data again; the plan's are held for its pages.
  FieldRecords().busWires = *fieldBusWires;
  PlanData() = *g_kept.planData;
  PlanFieldStateLoad();
  g_kept.firstSingle = std::clamp<int32_t>(g_planState.record.pageNumber, 1, std::max(g_kept.singleLineCount, 1));
  g_kept.lastSingle = g_kept.firstSingle;
  CoverKindBack();
  ShowCurrentCoverPage();
  if (result && pages.refreshDialog) {
    AreaTableAllocate(CopyAreaSettingsRecord().tableCapacity);
    AnalyseCopyAreas(dialog);
    if (CopyAreaSettingsRecord().previewShowsCover) ShowCurrentCoverPage();
    else ShowSingleLinePageFromMemory(g_kept.lastSingle);
  }
  if (!result) return 0;
  StampFieldsPrepare();
  // The pages' loads left the colours in use of the last page read: those of the page
  // shown again.
  SetDrawLight();
  CopyAreaRedrawHooksInstall();
  EditAppendLine(dialog, 1, "All operation is succesfull...");
  return 1;
}

int32_t CopyAreaCoverPageCount() { return g_kept.coverCount ? g_kept.coverCount : AreaPages().currentCoverPage; }

bool ShowCoverPageFromMemory(int32_t page) {
  DrawingSettings* settings = Settings();
  CopyAreaPages& pages = AreaPages();
  if (!g_kept.loaded || !g_kept.coverBuffer || !settings) return false;
  if (page == pages.currentCoverPage) {
    ShowCurrentCoverPage();
    return true;
  }
  if (page < 1 || page > static_cast<int32_t>(g_kept.coverPageSettings.size())) return false;
  AreaPageBlock& block = pages.cover[page - 1];
  if (!block.buffer.memoryHandle) return false;
  ShownSettingsKeep();
  DrawingDataAdressExt(&block.buffer, 1);
  *settings = g_kept.coverPageSettings[static_cast<size_t>(page - 1)];
  CurrentFieldState().pageNumber = static_cast<int16_t>(page);
  DrawingPageRecordTake(block, false);
  ShownPageTake(g_kept.pageKind, page);
  g_kept.shown = 0;
  g_kept.shownCover = page;
  return true;
}

int32_t ShownCoverPage() { return g_kept.shown == 0 ? g_kept.shownCover : 0; }
int32_t CurrentSingleLinePage() { return g_kept.loaded ? g_kept.shown : 0; }
int32_t CoverPageShownLast() { return g_kept.loaded ? g_kept.shownCover : 0; }
int32_t ShownSingleLinePage() { return g_kept.lastSingle; }
void ShownSingleLinePageSet(int32_t page) {
  if (page >= 1) g_kept.lastSingle = page;
}

const DrawingSettings* SingleLinePageSettings(int32_t page) {
  if (page < 1 || page > static_cast<int32_t>(g_kept.pageSettings.size())) return nullptr;
  if (g_kept.shown == page && Settings()) return Settings();
  return &g_kept.pageSettings[static_cast<size_t>(page - 1)];
}

int32_t CoverPageStore(int32_t page, HWND owner, std::string* notWritten) {
  if (!ShowCoverPageFromMemory(page)) return 0;
  CoverKindBack();
  CurrentFieldState().pageNumber = static_cast<int16_t>(page);
  int32_t stored = PageOfKindStore(page, notWritten);
  if (DrawingSettings* settings = Settings()) {
    const std::string title = TitleBlockSettingsWrite(owner, g_kept.pageKind, page, *settings);
    if (!title.empty() && stored >= 0) {
      stored = -1;
      if (notWritten) *notWritten = title;
    }
    if (page == AreaPages().currentCoverPage) g_kept.coverSettings = *settings;
    else g_kept.coverPageSettings[static_cast<size_t>(page - 1)] = *settings;
  }
  CoverKindBack();
  ShowCurrentCoverPage();
  return stored;
}

int32_t CopyAreaSingleLinePageCount() { return g_kept.singleLineCount; }

bool ShowSingleLinePageFromMemory(int32_t page) {
  DrawingSettings* settings = Settings();
  if (!g_kept.loaded || page < 1 || page > static_cast<int32_t>(g_kept.pageSettings.size()) || !settings) return false;
  AreaPageBlock& block = AreaPages().singleLine[page - 1];
  if (!block.buffer.memoryHandle) return false;
  ShownSettingsKeep();
  DrawingDataAdressExt(&block.buffer, 1);
  *settings = g_kept.pageSettings[static_cast<size_t>(page - 1)];
  CurrentFieldState().pageNumber = static_cast<int16_t>(page);
  DrawingPageRecordTake(block, true);
  ShownPageTake(g_kept.singleLineKind, page);
  g_kept.shown = page;
  g_kept.lastSingle = page;
  return true;
}

void ShowCurrentCoverPage() {
  DrawingSettings* settings = Settings();
  if (!g_kept.loaded || !g_kept.coverBuffer) return;
  ShownSettingsKeep();
  DrawingDataAdressExt(g_kept.coverBuffer, 1);
  if (settings) *settings = g_kept.coverSettings;
  CurrentFieldState().pageNumber = g_kept.pageNumber;
  ShownPageTake(g_kept.pageKind, g_kept.pageNumber);
  g_kept.shown = 0;
  g_kept.shownCover = AreaPages().currentCoverPage;
}

int32_t SingleLinePageStore(int32_t page, HWND owner, std::string* notWritten) {
  DrawingSettings* settings = Settings();
  if (!settings) return 0;
  if (!ShowSingleLinePageFromMemory(page)) {
    ShowCurrentCoverPage();
    return 0;
  }
  int32_t stored = 0;
  {
    // Into the plan's folder and, when its page count grows, its database.
    const SingleLinePlanField plan(SingleLinePlanField::Data::Write);
    if (plan.Readable()) PageCountsLoad();
    CurrentFieldState().pageNumber = static_cast<int16_t>(page);
    stored = PageOfKindStore(page, notWritten);
    // A layer the marker appended belongs to the page's title block, written back into
    // the plan's title block folder it was read from.
    if (g_kept.singleLineTitleRead[TitleVariant(page)]) {
      const std::string title = TitleBlockSettingsWrite(owner, g_kept.singleLineKind, page, *settings);
      if (!title.empty() && stored >= 0) {
        stored = -1;
        if (notWritten) *notWritten = title;
      }
    }
  }
  g_kept.pageSettings[static_cast<size_t>(page - 1)] = *settings;
  if (page > g_kept.singleLineCount && stored > 0) g_kept.singleLineCount = page;
  CoverKindBack();
  ShowCurrentCoverPage();
  return stored;
}

void CurrentCoverPageTitleBlockStore(HWND owner) {
  DrawingSettings* settings = Settings();
  if (!g_kept.loaded || !settings) return;
  ShowCurrentCoverPage();
  TitleBlockSettingsWrite(owner, g_kept.pageKind, AreaPages().currentCoverPage, *settings);
  g_kept.coverSettings = *settings;
}

SingleLinePageData::SingleLinePageData() : swapped_(g_kept.loaded && g_kept.singleLineList) {
  if (!swapped_) return;
  FieldStateRecord& state = CurrentFieldState();
  kind_ = state.pageKind;
  number_ = state.pageNumber;
  std::swap(PageList(), *g_kept.singleLineList);
  state.pageKind = g_kept.singleLineKind;
  state.pageNumber = static_cast<int16_t>(g_kept.lastSingle);
}

SingleLinePageData::~SingleLinePageData() {
  if (!swapped_ || !g_kept.singleLineList) return;
  std::swap(PageList(), *g_kept.singleLineList);
  CurrentFieldState().pageKind = kind_;
  CurrentFieldState().pageNumber = number_;
}

void CopyAreaPagesStateRestore() {
  if (!g_kept.loaded || g_kept.stateRestored) return;
  CopyAreaRedrawHooksRemove();
  ShowCurrentCoverPage();
  CoverKindBack();
  // The single-line page shown last is where the plan is opened next.
  if (g_kept.lastSingle != g_kept.firstSingle) PlanFieldStateSave(g_kept.lastSingle, nullptr);
  g_kept.firstSingle = g_kept.lastSingle;
  if (g_kept.planData) PlanData() = *g_kept.planData;
  if (g_kept.view) {
    g_kept.view->Restore();
    if (ModuleBaseState()) {
      ModuleBaseState()->PointMod = g_kept.pointMode;
      PointInputModEcho(g_kept.pointMode);
    }
  }
  g_kept.stateRestored = true;
}

void CopyAreaPagesRelease() {
  if (!g_kept.loaded) return;
  // After a placement the designer's view of the point input stays: the dialog's end gave
  // the view back before it.
  if (g_kept.stateRestored) {
    ShowCurrentCoverPage();
    CoverKindBack();
    if (g_kept.lastSingle != g_kept.firstSingle) PlanFieldStateSave(g_kept.lastSingle, nullptr);
  } else {
    CopyAreaPagesStateRestore();
  }
  CopyAreaPages& pages = AreaPages();
  AreaTableRelease();
  for (AreaPageBlock& block : pages.singleLine) AreaPageBlockFree(&block);
  for (AreaPageBlock& block : pages.cover) AreaPageBlockFree(&block);
  TitleBlockSetsRelease();
  pages.busWires = nullptr;
  CoverKindBack();
  g_kept = CoverPageKept{};
}
