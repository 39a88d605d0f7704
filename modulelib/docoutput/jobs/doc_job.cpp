// The documentation print job, the DXF export's job and the print list.
#include "docoutput/doc_job.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "cp1250.h"
#include "logical/document_texts.h"
#include "drawing_settings_record.h"
#include "docoutput/dxf_pages.h"
#include "frame/list_ctrl.h"
#include "moduleentry/module_entry.h"
#include "frame/module_root.h"
#include "frame/segbase_guard.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "message_box.h"
#include "moduleframe/module_frame.h"
#include "output_engine.h"
#include "docoutput/page_output.h"
#include "../dialogs/page_selection_dialogs.h"
#include "docfiles/plan_kinds.h"
#include "docoutput/plan_type_sort.h"
#include "plandata/field_groups.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "plans/stamp_variables.h"
#include "plans/technical_plans.h"
#include "docoutput/doc_output_state.h"
#include "segbase.h"
#include "docfiles/selected_pages.h"
#include "print_view.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_page_offsets.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "win32_print_output.h"

using namespace modulekit;
using namespace modulelib;

namespace docoutput {

namespace {

constexpr int kSymbolUnit = 4;
constexpr int kListId = 1651;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kSystemTitle[] = "TarvoCAD VOLMARK V10.1";
constexpr int32_t kShowWithoutRedraw = 0x10;
constexpr int32_t kMessageSymbolVersion = 70;

DocJobPageHook g_pageHook = nullptr;
bool g_documentStarted = false;
// The title block files of this job that could not be read: each is reported at its
// first page only, and the pages after it are output without it.
std::set<std::string> g_titleBlocksReported;

DocJobState& J() { return DocJob(); }
bool Cancelled() { return J().cancel.load() != 0; }
bool PrintOutput(int32_t output) { return output == 1 && !J().counting && !J().dxfMode; }

int32_t Scope() {
  const int32_t scope = DocumentationScopeWord();
  return scope < 0 || scope > 2 ? 0 : scope;
}

const char* FieldName(int field) {
  if (field < 1 || field > kFieldSlots) return "";
  return ProjectFieldNames().designation[field - 1];
}

int CurrentField() { return FieldUnit().currentField; }

std::string FieldLabel(int field) {
  char text[64] = "";
  AppendFieldPrefix(text);
  std::strncat(text, FieldName(field), 17);
  return text;
}

// The document named "TarvoCAD VOLMARK V10.1-<project>=<field>" (or without the field).
// Its PDF is named after the project and field alone, which is what the designer looks for.
void DocumentStart(bool withField) {
  char name[300];
  const char* fileTitle = name + std::strlen(kSystemTitle) + 1;
  if (withField)
    std::snprintf(name, sizeof name, "%s-%s=%s", kSystemTitle, FieldProject().projectName, FieldName(CurrentField()));
  else
    std::snprintf(name, sizeof name, "%s-%s", kSystemTitle, FieldProject().projectName);
  PrintJobFileTitle(OutputStateRecord.dc, fileTitle);
  // The PDF's title, which the customer reads: the project (and field).
  std::string holds = FieldProject().projectName;
  if (withField) holds += " " + FieldLabel(CurrentField());
  PrintReaderTitle(OutputStateRecord.dc, holds);
  g_documentStarted = PrintDocumentStart(J().progress, name);
}

void DocumentEnd() {
  // A job the user stopped before its first page leaves no empty document behind.
  if (g_documentStarted && Cancelled() && J().pagesDone == 0 && OutputStateRecord.dc) AbortDoc(OutputStateRecord.dc);
  else if (g_documentStarted) PrintDocumentEnd();
  g_documentStarted = false;
}

const PrintStateRecord& Switches() { return DocumentProject().print; }

int32_t Copies() {
  const int32_t c = PrintViewOf(ModuleHost())->copies;
  return c < 1 ? 1 : c;
}

// The field current with its technical plan database: 0 both open.
int FieldOpen(int field, bool* fieldOpened) {
  *fieldOpened = false;
  // The open of a field takes the module's one field unit: the field open before goes.
  if (FieldUnit().fieldOpen) FieldUnitClose();
  if (CurrentFieldOpen(J().progress, field) != 0) return 1;
  *fieldOpened = true;
  // A field without general plans has no plan database: its other pages still go out.
  char path[kFieldPathSize];
  FieldFilePathMake("Vuderav", ".Dat", path);
  if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return 0;
  if (OpenTechnicalPlanDatabase(J().progress, 0, 0) != 0) return 1;
  // The general plans' page stores lie on the unit the plan database was opened on.
  CurrentPageStoreSelector().technicalPlanUnit = kPlanDatabaseUnit;
  return 0;
}

void FieldClose(bool fieldOpened) {
  SegbaseGuard sequence;
  CloseTechnicalPlanDatabase();
  if (fieldOpened) FieldUnitClose();
}

// The field's data the walkers read: state, places, bus wires, terminal types, place
// order and the general plan index.
void FieldDataLoad() {
  if (Ell* ell = ModuleEll()) ell->PageFlags[1] = 0;
  // The plan database's open made the general plans current: the field's own state again.
  ProjectState().fieldStateLoaded = 0;
  FieldStateLoad(CurrentFieldState());
  PlacesRead(CurrentFieldState().placeNumber, CurrentFieldState().placeMark);
  BusWireDataRead();
  TerminalTypesRead();
  PlaceOrderIndexBuild();
  ReadTechnicalPlanIndex(0);
}

// The field opened with its data read and then what the caller reads of it: one Segbase
// sequence. 0 when the field opened.
template <class Read>
int FieldOpenAndLoad(int field, bool* fieldOpened, Read read) {
  SegbaseGuard sequence;
  if (FieldOpen(field, fieldOpened) != 0) return 1;
  FieldDataLoad();
  read();
  return 0;
}

void SelectionsClear() {
  SelectedPagesState& s = SelectedPages();
  for (PageSelectionSummary& summary : s.fieldSummary) summary = {};
  s.projectSummary = s.circuitSum = s.generalSum = {};
  for (PageSelectionSet& set : s.circuit) set = {};
  s.singleLine = s.planRegister = s.cablePlan = s.materialList = {};
  for (PageSelectionSet& set : s.layout) set = {};
  for (PageSelectionSet& set : s.fitting) set = {};
  for (PageSelectionSet& set : s.general) set = {};
}

void OnlyPageSelect(PageSelectionSet& set, int page) {
  if (page < 1 || page > 512) return;
  set.pageCount = page;
  SetPageSelected(page - 1, true, set);
  PageSelectionRecount(set);
}

// The current page as the only selected page of its kind.
void CurrentPageSelect() {
  SelectedPagesState& s = SelectedPages();
  const FieldStateRecord& state = CurrentFieldState();
  const int kind = state.pageKind;
  const int page = state.pageNumber;
  switch (kind) {
    case 1:
    case 2:
    case 3:
    case 4: OnlyPageSelect(s.circuit[kind - 1], page); break;
    case kPlanKindSingleLine: OnlyPageSelect(s.singleLine, page); break;
    case kPlanKindPlanRegister: OnlyPageSelect(s.planRegister, page); break;
    case kPlanKindCablePlan: OnlyPageSelect(s.cablePlan, page); break;
    case kPlanKindMaterialList: OnlyPageSelect(s.materialList, page); break;
    case kPlanKindFitting:
    case kPlanKindLayout: {
      const int place = state.placeNumber;
      if (place < 1 || place > Places().count || place > kSelectionPlaces) break;
      OnlyPageSelect(kind == kPlanKindLayout ? s.layout[place - 1] : s.fitting[place - 1], page);
      break;
    }
    case kPlanKindGeneral: {
      const int plan = state.subNumber;
      if (plan < 1 || plan > kSelectionGeneralPlans) break;
      int index = 0;
      for (int j = 0; j < s.generalCount; ++j)
        if (s.generalNumbers[j] == plan) {
          index = j;
          break;
        }
      if (s.generalCount < 1) s.generalCount = 1;
      if (s.generalNumbers[index] == 0) s.generalNumbers[index] = static_cast<int16_t>(plan);
      OnlyPageSelect(s.general[index], page);
      break;
    }
    default: break;
  }
}

void PlacesWalk(int32_t output, bool layoutFirst) {
  const PlaceStore& places = Places();
  for (int o = 0; o < kPlaceMaximum && !Cancelled(); ++o) {
    const int index = places.order[o];
    if (index < 0 || index >= places.count || index >= static_cast<int>(places.records.size())) continue;
    const PlaceRecord& record = places.records[static_cast<size_t>(index)];
    if (record.order <= 0 || record.planned == 0) continue;
    const int place = index + 1;
    if (place > kSelectionPlaces) continue;
    const bool together = PlanTypeSort().record.layoutWithFitting != 0;
    if (layoutFirst) {
      DocJobPlaceLayout(output, place);
      if (together && !Cancelled()) DocJobPlaceFitting(output, place);
    } else {
      DocJobPlaceFitting(output, place);
      if (together && !Cancelled()) DocJobPlaceLayout(output, place);
    }
  }
}

int SortPosition(int32_t code) {
  for (int p = 0; p < kPlanTypeCount; ++p)
    if (PlanTypeAt(p) == code) return p;
  return -1;
}

// The pages of one selection of the current kind, its selector made current.
void SelectionWalk(int32_t output, const PageSelectionSet& set, int32_t kind, const char* placeText,
                   int32_t numberOffset) {
  char text[32];
  DocJobKindText(kind, text, sizeof text);
  for (int i = 1; i <= set.pageCount && i <= kSelectionBits && !Cancelled(); ++i) {
    if (!IsPageSelected(i - 1, set)) continue;
    ++J().running;
    if (output) DocJobPage(i, text, placeText);
    else PrintListRowAdd(numberOffset + i, text, placeText);
  }
}

// A page store made current, with its plan data and page counts read: one Segbase
// sequence.
template <class Select>
void StoreSelect(Select select) {
  SegbaseGuard sequence;
  select();
  SelectedKindPlanDataLoad();
  PageCountsLoad();
}

// The page the designer is on, as the job found it: the job loads every page it puts
// out into the drawing and makes each plan kind current in turn, and the shell stores
// the drawing under the designer's page when it leaves it.
struct DesignerPage {
  int field = 0;
  FieldStateRecord state{};
};

DesignerPage DesignerPageTake() {
  DesignerPage page;
  page.field = DocumentProject().currentField;
  page.state = CurrentFieldState();
  return page;
}

// Reads the page into the drawing in the form its own plan kind keeps it: only layouts
// and general plans carry their drawing settings, whatever this module's own pages do. A
// page read against its form would sound the warning of a page saved in the other form
// and be marked as changed.
// The same holds for the page's title block, which brings the drawing settings (its
// layers among them) of a page that keeps none of its own: read against the page's
// form they would go into the title block's header and the page would be drawn with
// the layers of the last page loaded.
class PerPageSettingsOfKind {
 public:
  explicit PerPageSettingsOfKind(int kind) : kept_(Stamp().perPageSettings) {
    Stamp().perPageSettings = PlanKindKeepsPageSettings(kind) ? 1 : 0;
  }
  ~PerPageSettingsOfKind() { Stamp().perPageSettings = kept_; }
  PerPageSettingsOfKind(const PerPageSettingsOfKind&) = delete;
  PerPageSettingsOfKind& operator=(const PerPageSettingsOfKind&) = delete;

 private:
  int kept_;
};

void PageOfKindLoad(int kind, int page) {
  const PerPageSettingsOfKind form(kind);
  CurrentPageSet(page);
}

int PageTitleBlockLoad(int kind, int page, bool report) {
  const PerPageSettingsOfKind form(kind);
  return StampFileLoad(kind, page, 1, report);
}

// Makes the page's kind current in the page store; false for a kind without pages.
bool DesignerKindSelect(const FieldStateRecord& state) {
  const int kind = state.pageKind;
  switch (kind) {
    case kPlanKindCircuitCover:
    case kPlanKindCircuit:
    case kPlanKindCircuitThird:
    case kPlanKindCircuitFourth: SelectCircuitPlanPages(kind); return true;
    case kPlanKindSingleLine: SelectSingleLinePlanPages(); return true;
    case kPlanKindPlanRegister: SelectPlanRegisterPages(); return true;
    case kPlanKindCablePlan: SelectCablePlanPages(); return true;
    case kPlanKindMaterialList: SelectMaterialListPlanPages(); return true;
    case kPlanKindFitting: return SelectFittingPlanPages(state.placeNumber) != 0;
    case kPlanKindLayout: return SelectLayoutPlanPages(state.placeNumber) != 0;
    case kPlanKindGeneral: SelectGeneralPlanPages(state.subNumber); return true;
    default: return false;
  }
}

// The designer's page back in the drawing, its store, its title block and its logical
// page, read as they are stored: nothing of the pages put out stays behind to be stored
// under the designer's page.
void DesignerPageRestore(const DesignerPage& page) {
  if (page.field <= 0 || page.state.pageNumber < 1) return;
  SegbaseGuard sequence;
  bool opened = false;
  if (FieldOpen(page.field, &opened) == 0) {
    FieldDataLoad();
    FieldStateRecord& state = CurrentFieldState();
    state.pageKind = page.state.pageKind;
    state.placeNumber = page.state.placeNumber;
    state.placeMark = page.state.placeMark;
    state.subNumber = page.state.subNumber;
    if (DesignerKindSelect(page.state)) {
      SelectedKindPlanDataLoad();
      PageCountsLoad();
      state.pageNumber = page.state.pageNumber;
      PageTitleBlockLoad(state.pageKind, state.pageNumber, false);
      ApplDllVezMu* host = ModuleHost();
      if (host) host->SystemOptionBits |= kShowWithoutRedraw;
      PageOfKindLoad(state.pageKind, state.pageNumber);
      if (host) host->SystemOptionBits &= ~kShowWithoutRedraw;
    }
    state.pageNumber = page.state.pageNumber;
  }
  FieldClose(opened);
}

void KindWalk(int32_t output, const PageSelectionSet& set, int32_t kind, void (*select)()) {
  if (set.selectedCount <= 0 || Cancelled()) return;
  StoreSelect(select);
  SelectionWalk(output, set, kind, "", 0);
}

void ListColumnsText(int row, const char* const* texts, int count) {
  for (int column = 0; column < count; ++column) {
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = const_cast<char*>(texts[column]);
    SendMessageA(J().list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
}

ListControlDesc& PrintListRecord() {
  static ListControlDesc record = [] {
    ListControlDesc r{};
    std::snprintf(r.name, sizeof r.name, "%s", "PrintList");
    r.columnCount = 6;
    r.currentRow = -1;
    r.titleId = 20021;
    r.controlId = kListId;
    const int32_t widths[6] = {40, 90, 62, 76, 96, 146};
    for (int i = 0; i < 6; ++i) r.storedWidths[i] = r.currentWidths[i] = widths[i];
    return r;
  }();
  return record;
}
int32_t g_initialWidths[6] = {40, 90, 62, 76, 96, 146};

void ProgressShow(int32_t done) {
  if (!J().progress) return;
  const int32_t position = J().total > 0 ? done * 1000 / J().total : 1;
  SendDlgItemMessageA(J().progress, 2080, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

bool SymbolDatabaseOpen() {
  char path[300];
  std::snprintf(path, sizeof path, "%sTarvoWin32\\Data\\Rezevovo.Msf", ModuleInstallRoot());
  char name[65] = {};
  {
    SegbaseGuard sequence;
    if (DataBaseUnitOpen(kSymbolUnit, path, 0) < 0) return false;
    J().symbolUnitOpen = 1;
    if (DataBaseNameRead(kSymbolUnit, 0, 1, name, 64) < 0) return false;
  }
  static const char* const kAccepted[] = {"LogikalSymbolData for TarvoCAD VOLMARK V8.4",
                                          "LogikalSymbolData for TarvoCAD VOLMARK V8.0",
                                          "LogikalSymbolData for TarvoCAD VOLMARK V6.0"};
  for (const char* accepted : kAccepted)
    if (std::strcmp(name, accepted) == 0) return true;
  VolmarkBoxQuestion(J().progress, ModuleResourceInstance(), kMessageSymbolVersion, path, 16, 0);
  return false;
}

}  // namespace

DocJobState& DocJob() {
  static DocJobState state;
  return state;
}

void DocJobPageHookSet(DocJobPageHook hook) { g_pageHook = hook; }

void DocJobKindText(int32_t kind, char* out, int32_t size) {
  struct KindText {
    int32_t kind, id;
    const char* text;
  };
  static const KindText kTexts[] = {
      {1, 1111, "Áramutas borító"_cp}, {2, 1112, "Áramutas terv"_cp},   {3, 1113, "Áramutas (D)"_cp},
      {4, 1114, "Áramutas (C)"_cp},    {6, 1115, "Egyvonalas terv"_cp}, {12, 1116, "Általános terv"_cp},
      {10, 1117, "Szekrényelrendezés"_cp}, {8, 1118, "Szerelési terv"_cp},  {16, 1119, "Tervjegyzék"_cp},
      {18, 1120, "Kábellista"_cp},     {20, 1121, "Anyaglista"_cp}};
  out[0] = 0;
  for (const KindText& t : kTexts)
    if (t.kind == kind) {
      char text[64];
      ModuleStringCopy(t.id, text, sizeof text, t.text);
      std::snprintf(out, size_t(size), "%.22s", text);
      return;
    }
}

void DocJobPlaceText(int32_t place, char* out, int32_t size) {
  out[0] = 0;
  const PlaceStore& places = Places();
  if (place < 1 || place > places.count || place > static_cast<int>(places.records.size())) return;
  const PlaceRecord& record = places.records[static_cast<size_t>(place - 1)];
  const int field = record.field == 0 ? 1 : record.field;
  std::string text;
  if (field != CurrentField()) text = FieldLabel(field);
  char prefix[8] = "";
  AppendPlacePrefix(prefix);
  text += prefix;
  text += std::string(record.name, strnlen(record.name, 16));
  std::snprintf(out, size_t(size), "%s", text.c_str());
}

void DocJobPlanTypes(int32_t output) {
  if (output == 1 && !J().counting && J().dxfMode && DxfFieldFolderCreate() != 0) return;
  if (Cancelled()) return;
  for (int p = 0; p < kPlanTypeCount && !Cancelled(); ++p) {
    switch (PlanTypeAt(p)) {
      case kPlanTypeRegister: DocJobPlanRegister(output); break;
      case kPlanTypeCircuit: DocJobCircuit(output); break;
      case kPlanTypeLayout: DocJobLayoutFirst(output); break;
      case kPlanTypeFitting: DocJobFittingFirst(output); break;
      case kPlanTypeSingleLine: DocJobSingleLine(output); break;
      case kPlanTypeGeneral: DocJobGeneral(output); break;
      case kPlanTypeCable: DocJobCable(output); break;
      case kPlanTypeMaterial: DocJobMaterialList(output); break;
      default: break;
    }
  }
}

void DocJobPlanRegister(int32_t output) {
  KindWalk(output, SelectedPages().planRegister, kPlanKindPlanRegister, SelectPlanRegisterPages);
}

void DocJobCircuit(int32_t output) {
  SelectedPagesState& s = SelectedPages();
  for (int kind = 1; kind <= 4 && !Cancelled(); ++kind) {
    const PageSelectionSet& set = s.circuit[kind - 1];
    if (set.selectedCount <= 0) continue;
    StoreSelect([kind] { SelectCircuitPlanPages(kind); });
    // The page connectors into other fields name their target pages as those fields
    // number this kind's pages, after their earlier kinds.
    if (!J().counting) {
      SegbaseGuard sequence;
      FieldPageNumberOffsetsLoad();
    }
    SelectionWalk(output, set, kind, "", PageList().firstPage);
  }
}

void DocJobLayoutFirst(int32_t output) {
  const bool together = PlanTypeSort().record.layoutWithFitting != 0;
  if (together && SortPosition(kPlanTypeLayout) > SortPosition(kPlanTypeFitting)) return;
  if (together) PlacesWalk(output, true);
  else {
    for (int o = 0; o < kPlaceMaximum && !Cancelled(); ++o) {
      const int index = Places().order[o];
      if (index < 0 || index >= Places().count) continue;
      const PlaceRecord& r = Places().records[static_cast<size_t>(index)];
      if (r.order > 0 && r.planned != 0 && index < kSelectionPlaces) DocJobPlaceLayout(output, index + 1);
    }
  }
}

void DocJobFittingFirst(int32_t output) {
  const bool together = PlanTypeSort().record.layoutWithFitting != 0;
  if (together && SortPosition(kPlanTypeFitting) > SortPosition(kPlanTypeLayout)) return;
  if (together) PlacesWalk(output, false);
  else {
    for (int o = 0; o < kPlaceMaximum && !Cancelled(); ++o) {
      const int index = Places().order[o];
      if (index < 0 || index >= Places().count) continue;
      const PlaceRecord& r = Places().records[static_cast<size_t>(index)];
      if (r.order > 0 && r.planned != 0 && index < kSelectionPlaces) DocJobPlaceFitting(output, index + 1);
    }
  }
}

void DocJobPlaceLayout(int32_t output, int32_t place) {
  const PageSelectionSet& set = SelectedPages().layout[place - 1];
  if (set.selectedCount <= 0 || Cancelled()) return;
  StoreSelect([place] { SelectLayoutPlanPages(place); });
  char placeText[64];
  DocJobPlaceText(place, placeText, sizeof placeText);
  SelectionWalk(output, set, kPlanKindLayout, placeText, 0);
}

void DocJobPlaceFitting(int32_t output, int32_t place) {
  const PageSelectionSet& set = SelectedPages().fitting[place - 1];
  if (set.selectedCount <= 0 || Cancelled()) return;
  StoreSelect([place] { SelectFittingPlanPages(place); });
  char placeText[64];
  DocJobPlaceText(place, placeText, sizeof placeText);
  SelectionWalk(output, set, kPlanKindFitting, placeText, 0);
}

void DocJobSingleLine(int32_t output) {
  KindWalk(output, SelectedPages().singleLine, kPlanKindSingleLine, SelectSingleLinePlanPages);
}

void DocJobGeneral(int32_t output) {
  SelectedPagesState& s = SelectedPages();
  for (int j = 0; j < s.generalCount && j < kSelectionGeneralPlans && !Cancelled(); ++j) {
    const PageSelectionSet& set = s.general[j];
    if (set.selectedCount <= 0) continue;
    StoreSelect([plan = s.generalNumbers[j]] { SelectGeneralPlanPages(plan); });
    SelectionWalk(output, set, kPlanKindGeneral, "", 0);
  }
}

void DocJobCable(int32_t output) {
  KindWalk(output, SelectedPages().cablePlan, kPlanKindCablePlan, SelectCablePlanPages);
}

void DocJobMaterialList(int32_t output) {
  KindWalk(output, SelectedPages().materialList, kPlanKindMaterialList, SelectMaterialListPlanPages);
}

// A page larger than the printer's paper at the print settings' rates would be cut: the
// user is asked once per job whether to print so; no cancels the job.
namespace {

bool PageFitsOrPrintAnyway(const char* label) {
  DocJobState& j = J();
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* d = host ? host->DrawingSettingsRecord : nullptr;
  const PrintViewValues* v = PrintViewOf(ModuleHost());
  const OutputState& o = OutputStateRecord;
  if (j.sheetAsked || !d || o.horzSize <= 0 || o.vertSize <= 0 ||
      PrintSheetFits(d->PaperWidth, d->PaperHeight, o.horzSize, o.vertSize, v->rateX, v->rateY, v->paperX, v->paperY))
    return true;
  j.sheetAsked = 1;
  char format[400];
  char text[700];
  // A page the paper holds is cut by its offset alone: the question names the offset,
  // not sizes that read as equal. The offsets follow the sizes, which the other
  // question's text does not name.
  const bool pushed = PrintSheetFits(d->PaperWidth, d->PaperHeight, o.horzSize, o.vertSize, v->rateX, v->rateY, 0, 0);
  ModuleStringCopy(pushed ? 1280 : 1279, format, sizeof format,
                   pushed ? "A(z) %s lap nyomtatott mérete (%.0f x %.0f mm) nem nagyobb a papírnál (%i x %i mm), de "
                            "az eltolással (%i, %i mm) túlnyúlik a papír szélén: a lap egy része lemarad.\r\nA "
                            "Nyomtatási beállítások... ablakban az eltolást csökkentheti, vagy a lapot a papírra "
                            "igazíthatja.\r\n\r\nNyomtatja így is?"_cp.c_str()
                          : "A(z) %s lap nyomtatott mérete (%.0f x %.0f mm) nagyobb a papírnál (%i x %i mm): a lap egy "
                            "része lemarad.\r\nA Nyomtató beállítása... gombbal nagyobb papírt vagy más tájolást "
                            "választhat, vagy a Nyomtatási beállítások... ablakban a lapot a papírra igazíthatja.\r\n"
                            "\r\nNyomtatja így is?"_cp.c_str());
  std::snprintf(text, sizeof text, format, label, d->PaperWidth * v->rateX, d->PaperHeight * v->rateY,
                int(o.horzSize), int(o.vertSize), int(v->paperX), int(v->paperY));
  if (BaseMessageBox(j.progress, text, BASE_MESSAGE_CAPTION, 0x20 | 4) == IDYES) return true;
  j.cancel = 1;
  return false;
}

}  // namespace

void DocJobPage(int32_t page, const char* planType, const char* placeText) {
  if (g_pageHook) {
    g_pageHook(page, planType, placeText);
    return;
  }
  DocJobState& j = J();
  const int kind = CurrentFieldState().pageKind;
  char label[300];
  std::snprintf(label, sizeof label, "%i. %s %.24s %i. %s %s%s%s", j.running, FieldLabel(CurrentField()).c_str(),
                PlanData().record.drawingNumber, page, logical::DocumentModuleTextsGet().page, planType,
                placeText[0] ? " " : "", placeText);
  if (j.progress) SetDlgItemTextA(j.progress, 29071, label);
  if (j.counting) return;
  char document[340];
  std::snprintf(document, sizeof document, "%s: %s", kSystemTitle, label);
  PageOutput().generalPage = kind == kPlanKindGeneral || kind == kPlanKindLayout ? 1 : 0;
  // Into the title block's own buffer: the page's drawing is loaded next, into the
  // drawing buffer, and would replace the title block there.
  char titleBlock[40] = "";
  StampFileNameMake(kind, page, titleBlock, sizeof titleBlock);
  const bool reported = g_titleBlocksReported.count(titleBlock) != 0;
  if (!PageTitleBlockLoad(kind, page, !reported)) g_titleBlocksReported.insert(titleBlock);
  ApplDllVezMu* host = ModuleHost();
  const bool showPages = Switches().screenOutput != 0;
  if (host && !showPages) host->SystemOptionBits |= kShowWithoutRedraw;
  PageOfKindLoad(kind, page);
  if (host && !showPages) host->SystemOptionBits &= ~kShowWithoutRedraw;
  ViewSet();
  j.pageField = CurrentField();
  j.pagePlace = 1;
  if (kind == kPlanKindCircuit) {
    const int32_t place = logical::LogicalCellFieldNumber();
    if (place > 0 && place <= Places().count) {
      j.pagePlace = place;
      const int field = Places().records[static_cast<size_t>(place - 1)].field;
      j.pageField = field == 0 ? 1 : field;
    }
  } else if (kind == kPlanKindFitting || kind == kPlanKindLayout) {
    j.pagePlace = CurrentPlace().place;
    j.pageField = CurrentPlace().fieldIndex + 1;
  }
  if (showPages) FastWindowRedraw();
  else FillStampVariables();
  const int32_t copies = Copies();
  if (j.dxfMode) {
    DxfPageWrite(j.progress);
    j.pagesDone += copies;
    ProgressShow(j.pagesDone);
  } else if (PageFitsOrPrintAnyway(PlanData().record.drawingNumber)) {
    for (int32_t copy = 1; copy <= copies; ++copy) {
      char format[96];
      std::snprintf(format, sizeof format, "%s", "A(z) %i-ik példány nyomtatása folyamatban...."_cp.c_str());
      ElSysString(110, format, sizeof format);
      char status[128];
      std::snprintf(status, sizeof status, format, copy);
      if (j.progress) SetDlgItemTextA(j.progress, 29030, status);
      if (j.oneDocumentWalk) PrintPage();
      else {
        PrintJobFileTitle(OutputStateRecord.dc, label);
        PrintJobTitle(OutputStateRecord.dc, document);
        PrintPageDocument(j.progress, document);
      }
      ++j.pagesDone;
      ProgressShow(j.pagesDone);
    }
  }
  char number[16];
  std::snprintf(number, sizeof number, "%i.", j.running);
  if (j.progress) SetDlgItemTextA(j.progress, 1651, number);
}

void PrintListRowAdd(int32_t page, const char* planType, const char* placeText) {
  if (!J().list) return;
  ListControlDesc& record = PrintListRecord();
  const int row = record.rowCount;
  ListCtrlRowAppend(J().list, &record, row);
  char number[16], pageText[64];
  std::snprintf(number, sizeof number, "%i.", J().running);
  const std::string field = FieldLabel(CurrentField());
  std::snprintf(pageText, sizeof pageText, "%5i./%i %s", page, PageList().currentCount, logical::DocumentModuleTextsGet().page);
  char plan[32];
  std::snprintf(plan, sizeof plan, "%.24s", PlanData().record.drawingNumber);
  const char* texts[6] = {number, field.c_str(), plan, pageText, planType, placeText};
  ListColumnsText(row, texts, 6);
}

int DocJobFieldStep(int fieldIndex) {
  bool opened = false;
  if (FieldOpenAndLoad(fieldIndex + 1, &opened, [fieldIndex] {
        SelectedPages().fieldIndex = fieldIndex;
        SelectedPagesLoad(true);
      }) != 0) {
    FieldClose(opened);
    return Cancelled() ? 1 : 0;
  }
  const PrintStateRecord& sw = Switches();
  if (SelectedPages().fieldSummary[fieldIndex].state > 1) {
    if (PrintOutput(J().output) && sw.singleJob && sw.jobPerField) {
      if (J().documentOpen) DocumentEnd();
      DocumentStart(true);
    }
    DocJobPlanTypes(J().output);
    J().documentOpen = 1;
  }
  FieldClose(opened);
  return Cancelled() ? 1 : 0;
}

void DocJobRun(int32_t output) {
  DocJobState& j = J();
  j.running = 0;
  j.output = output;
  j.userField = DocumentProject().currentField;
  const bool userFieldOpen = FieldUnit().fieldOpen != 0;
  const PrintStateRecord& sw = Switches();
  const int32_t scope = Scope();
  j.oneDocumentWalk = sw.singleJob;
  if (scope == 0) {
    SelectionsClear();
    bool opened = false;
    if (FieldOpenAndLoad(j.userField, &opened, CurrentPageSelect) == 0) {
      j.oneDocumentWalk = 0;
      DocJobPlanTypes(output);
      j.oneDocumentWalk = sw.singleJob;
    }
    FieldClose(opened);
  } else if (scope == 1) {
    bool opened = false;
    if (FieldOpenAndLoad(j.userField, &opened, [&j] {
          SelectedPages().fieldIndex = j.userField - 1;
          SelectedPagesLoad(true);
        }) == 0) {
      if (SelectedPages().fieldSummary[std::clamp(j.userField - 1, 0, kSelectionFields - 1)].state > 1) {
        if (PrintOutput(output) && sw.singleJob) DocumentStart(true);
        DocJobPlanTypes(output);
      }
    }
    FieldClose(opened);
  } else {
    if (PrintOutput(output) && sw.singleJob && !sw.jobPerField) DocumentStart(false);
    j.documentOpen = 0;
    if (Ell* ell = ModuleEll()) ell->KeepRunning = 1;
    ForEachFieldInSelectedGroups(DocJobFieldStep, 0);
  }
  if (PrintOutput(output) && sw.singleJob && scope != 0) DocumentEnd();
  SegbaseGuard sequence;
  if (FieldUnit().fieldOpen) FieldUnitClose();
  if (j.userField > 0 && CurrentFieldOpen(j.progress, j.userField) == 0 && !userFieldOpen) FieldUnitClose();
}

DWORD WINAPI DocJobThread(LPVOID) {
  DocJobState& j = J();
  j.busy = 1;
  g_titleBlocksReported.clear();
  j.sheetAsked = 0;
  ApplDllVezMu* host = ModuleHost();
  SetOutputHostRecord(host);
  // The job's DXF files read the character map and the templates at the first of them.
  DxfJobReadsBegin();
  if (!Cancelled() && host && OpenPrintDevice() == 0) {
    PlanTypeSortLoad();
    if (!j.dxfMode) {
      if (j.progress) SetDlgItemTextA(j.progress, 2100, OutputStateRecord.printerName);
      char text[128];
      ModuleStringCopy(1110, text, sizeof text, "Nyomtatás előkészítése folyamatban...."_cp);
      if (j.progress) SetDlgItemTextA(j.progress, 29030, text);
    }
    const DesignerPage designerPage = DesignerPageTake();
    j.counting = 1;
    j.pagesDone = 0;
    DocJobRun(1);
    j.pageCount = j.running;
    if (!Cancelled() && SymbolDatabaseOpen()) {
      char count[16];
      std::snprintf(count, sizeof count, "%i", j.pageCount);
      if (j.progress) SetDlgItemTextA(j.progress, 29070, count);
      j.total = Copies() * j.pageCount;
      j.counting = 0;
      DocJobRun(1);
    }
    DesignerPageRestore(designerPage);
  }
  if (j.symbolUnitOpen) DataBaseUnitClose(kSymbolUnit);
  j.symbolUnitOpen = 0;
  DxfJobReadsEnd();
  if (OutputStateRecord.dc) {
    DeleteDC(OutputStateRecord.dc);
    OutputStateRecord.dc = nullptr;
    if (host) host->PrintDlg.hDC = nullptr;
  }
  j.busy = 0;
  DocumentProject().jobFlag = 0;
  ApplPageToolSet(-1, 0, 0);
  if (j.progress) PostMessageA(j.progress, WM_COMMAND, 21002, 0);
  return 0;
}

INT_PTR CALLBACK DocJobDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DocJobState& j = J();
  switch (message) {
    case WM_INITDIALOG: {
      j.progress = dialog;
      HWND main = ModuleFrame().mainDialog;
      if (main) ShowWindow(main, SW_HIDE);
      const PrintStateRecord& print = DocumentProject().print;
      HWND owner = ModuleHost() ? ModuleHost()->MainWindowHandle : nullptr;
      if (owner && (print.dialogX || print.dialogY)) {
        POINT p{print.dialogX, print.dialogY};
        ClientToScreen(owner, &p);
        RECT r{};
        GetWindowRect(dialog, &r);
        MoveWindow(dialog, p.x, p.y, r.right - r.left, r.bottom - r.top, TRUE);
      }
      SendDlgItemMessageA(dialog, 2080, PBM_SETRANGE, 0, MAKELPARAM(0, 1000));
      SendDlgItemMessageA(dialog, 2080, PBM_SETSTEP, 1, 0);
      j.cancel = 0;
      j.busy = 1;
      DocumentProject().jobFlag = 1;
      PostMessageA(dialog, WM_COMMAND, 21001, 0);
      return TRUE;
    }
    case WM_MOVE: {
      HWND owner = ModuleHost() ? ModuleHost()->MainWindowHandle : nullptr;
      RECT r{};
      GetWindowRect(dialog, &r);
      POINT p{r.left, r.top};
      if (owner) ScreenToClient(owner, &p);
      PrintStateRecord& print = DocumentProject().print;
      print.dialogX = p.x;
      print.dialogY = p.y;
      print.changed = 1;
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case 21001: {
          HANDLE thread = CreateThread(nullptr, 0, DocJobThread, nullptr, CREATE_SUSPENDED, nullptr);
          if (!thread) {
            MessageBeep(0);
            j.busy = 0;
            DocumentProject().jobFlag = 0;
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
          }
          SetThreadPriority(thread, THREAD_PRIORITY_BELOW_NORMAL);
          DocumentProject().jobThread = thread;
          ResumeThread(thread);
          return TRUE;
        }
        case 21002: PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); return TRUE;
        case IDOK:
        case IDCANCEL:
          j.cancel = 1;
          if (j.busy) return TRUE;
          if (HANDLE thread = DocumentProject().jobThread) {
            WorkerThreadWait(thread);
            CloseHandle(thread);
            DocumentProject().jobThread = nullptr;
          }
          if (HWND main = ModuleFrame().mainDialog) ShowWindow(main, SW_SHOW);
          j.progress = nullptr;
          EndDialog(dialog, 1);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

void DocJobDialogShow(const char* templateName) {
  HWND main = ModuleHost() ? ModuleHost()->MainWindowHandle : nullptr;
  DialogBoxParamA(ModuleResourceInstance(), templateName, main, DocJobDlgProc, 0);
}

void DocPrintCommand() {
  if (J().busy || DocumentProject().jobFlag) {
    MessageBeep(0);
    return;
  }
  J().dxfMode = 0;
  DocJobDialogShow("NyomtatasBox");
}

void PrintListCreate(HWND dialog) {
  J().list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &PrintListRecord(), kUserList);
  // No rows, and no placeholder row either: the job's rows are appended after it.
  if (J().list) SendMessageA(J().list, LVM_DELETEALLITEMS, 0, 0);
  PrintListRecord().rowCount = 0;
  PrintListRecord().currentRow = -1;
  J().cancel = 0;
}

INT_PTR CALLBACK PrintListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgSysMenu(dialog);
      PrintListCreate(dialog);
      J().counting = 0;
      PlanTypeSortLoad();
      DocJobRun(0);
      if (J().list) ListCtrlSelectionShow(J().list, &PrintListRecord());
      return TRUE;
    case WM_DRAWITEM:
      ListCtrlRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), J().list, &PrintListRecord(), 1);
      return TRUE;
    case WM_SYSCOMMAND:
      if (wParam == 1006) {
        ListCtrlColumnWidthsSet(J().list, g_initialWidths, 6);
        return TRUE;
      }
      return FALSE;
    case WM_HELP: HtmlHelpA(dialog, ModuleFrame().helpFile, HH_HELP_CONTEXT, 204); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
          ListCtrlColumnWidthsSave(&J().list, &PrintListRecord(), kUserList);
          EndDialog(dialog, LOWORD(wParam));
          return TRUE;
        case 2082: HtmlHelpA(dialog, ModuleFrame().helpFile, HH_HELP_CONTEXT, 204); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

void PrintListCommand(HWND parent) {
  DialogBoxParamA(ModuleResourceInstance(), "NyomtatasListaBox", parent, PrintListDlgProc, 0);
}

}  // namespace docoutput
