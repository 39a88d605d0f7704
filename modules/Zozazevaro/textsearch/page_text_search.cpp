// The documentation module's side of the graphic base's translation dialog: the texts
// of every selected page of the scope are collected on a worker, walked in the order and
// with the selections of the print job, and written back page by page on a worker.
#include "page_text_search.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "deviations/deviation_collect.h"
#include "deviations/deviation_register.h"
#include "deviations/deviation_window.h"
#include "docoutput/doc_job.h"
#include "drawing_settings_record.h"
#include "docoutput/fixed_text.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "moduleentry/progress_dialogs.h"
#include "frame/segbase_guard.h"
#include "frame/worker.h"
#include "docoutput/doc_output_state.h"
#include "plandata/field_groups.h"
#include "grafik_record.h"
#include "message_box.h"
#include "docfiles/plan_kinds.h"
#include "docoutput/plan_type_sort.h"
#include "plans/all_page_text.h"
#include "plandata/plan_data.h"
#include "plans/plan_pages.h"
#include "plandata/stamp.h"
#include "base/project_work.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "translation.h"
#include "volmarkmain.h"
#include "win32_gdi_shell.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kCollectMode = 3;
constexpr int32_t kTextRecord = 5;
constexpr int32_t kAnyLiveRecord = 254;
constexpr int32_t kPageWalkBit = 0x10;
constexpr int kTree = 8001;
constexpr int kSuffixString = 1203, kPreparingString = 1110, kListFullString = 298;
constexpr int kMostPage = 512;
constexpr char kListFullCaption[] = "TarvoCAD VOLMARK V10.1";

// The tree code of a kind is its kind index + 1: the translation dialog's filter shows
// the texts of that kind index under the node.
struct KindRow {
  int32_t planKind, stringId, treeCode, command;
  const char* name;
};
// Kind index order of the name table the graphic base shows.
const KindRow kKinds[TEXT_POINTER_PAGE_KINDS] = {
    {16, 1119, 1, 32104, "Tervjegyzék"_cp},         {1, 1111, 2, 32105, "Áramutas borító"_cp},
    {2, 1112, 3, 32106, "Áramutas terv"_cp},        {3, 1113, 4, 32107, "Áramutas (D)"_cp},
    {4, 1114, 5, 32107, "Áramutas (C)"_cp},         {10, 1117, 6, 32108, "Szekrényelrendezés"_cp},
    {8, 1118, 7, 32109, "Szerelési terv"_cp},       {6, 1115, 8, 32110, "Egyvonalas terv"_cp},
    {12, 1116, 9, 32111, "Általános terv"_cp},      {18, 1120, 10, 32112, "Kábellista"_cp},
    {20, 1121, 11, 32113, "Anyaglista"_cp}};

TextPointer g_table{};
// The image list this module gave the result tree; the tree does not own it.
HIMAGELIST g_treeImages = nullptr;
char g_suffix[18] = "";
bool g_counting = false;
int32_t g_total = 0;
// The tree nodes of the walk: one node per field group, field, parent (the circuit plans,
// a mounting place, the general drawings) and page store, each made when the first page
// below it is collected.
constexpr int kCircuitParentCode = 12, kPlaceCode = 14, kGeneralParentCode = 15;
constexpr int kGroupWithoutFields = 64;
struct TreeWalk {
  HWND tree = nullptr;
  HTREEITEM root = nullptr, group = nullptr, field = nullptr;
  int groupValue = -1, fieldNumber = -1;
  std::map<uint32_t, HTREEITEM> nodes;  // the parents and stores of the current field by code
};
TreeWalk g_tree;

void OptionBit(bool on) {
  ApplDllVezMu* host = ModuleHost();
  if (!host) return;
  if (on) host->SystemOptionBits |= kPageWalkBit;
  else host->SystemOptionBits &= ~kPageWalkBit;
}

std::string FieldLabel(int fieldNumber) {
  char prefix[8] = "";
  AppendFieldPrefix(prefix);
  if (fieldNumber < 1 || fieldNumber > kFieldSlots) return prefix;
  return prefix + docoutput::FixedText(ProjectFieldNames().designation[fieldNumber - 1]);
}

// The place index (fitting and layout drawings) or plan group (general drawings) of the
// current store, 0 for the other kinds.
int CurrentSub(int kindIndex) {
  if (kindIndex == 5 || kindIndex == 6) return std::max(0, CurrentFieldState().placeNumber - 1);
  if (kindIndex == 8) return CurrentFieldState().subNumber;
  return 0;
}

HTREEITEM Node(HTREEITEM parent, const std::string& text, uint32_t code, int image, int selected) {
  return PageTreeNodeInsert(g_tree.tree, parent, text, code, image, selected);
}

// The field group node of a field, over the whole project of a project with field
// groups; the walk's group number (group index + 1) goes into every code and text below.
void GroupNodeFor(int field) {
  if (docoutput::DocumentationScopeWord() != 2 || FieldGroups().count <= 0 || field < 1 || field > kFieldSlots) {
    DeviationWalkGroup() = 0;
    return;
  }
  const int group = FieldGroupOf(field - 1);
  const int index = group >= 1 && group <= kFieldGroupCount ? group - 1 : kGroupWithoutFields;
  DeviationWalkGroup() = index + 1;
  if (index + 1 == g_tree.groupValue) return;
  g_tree.groupValue = index + 1;
  g_tree.fieldNumber = -1;
  const bool plain = index < kGroupWithoutFields;
  g_tree.group = Node(g_tree.root, FieldGroupNodeText(index), PageTreeItemCode(0, 0, 0), plain ? 21 : 23, plain ? 22 : 24);
}

// The node of a code below `parent`, made with the text and pictures given when it is
// not there yet.
HTREEITEM NodeOnce(HTREEITEM parent, const std::string& text, uint32_t code, int image) {
  const auto found = g_tree.nodes.find(code);
  if (found != g_tree.nodes.end()) return found->second;
  return g_tree.nodes[code] = Node(parent, text, code, image, image + 1);
}

void TreeNodesFor(int kindIndex, const char* kindName, const char* extraText) {
  const int field = FieldUnit().currentField;
  GroupNodeFor(field);
  if (field != g_tree.fieldNumber) {
    g_tree.fieldNumber = field;
    g_tree.nodes.clear();
    const std::string title = field >= 1 && field <= kFieldSlots ? docoutput::FixedText(ProjectFieldTitles().title[field - 1]) : "";
    g_tree.field = Node(g_tree.group ? g_tree.group : g_tree.root, FieldLabel(field) + " " + title,
                        PageTreeItemCode(field, 0, 0), 1, 2);
  }
  const int sub = CurrentSub(kindIndex);
  const bool place = kindIndex == 5 || kindIndex == 6, general = kindIndex == 8;
  HTREEITEM parent = g_tree.field;
  if (kindIndex >= 1 && kindIndex <= 4)
    parent = NodeOnce(g_tree.field, "Áramutas tervek"_cp.c_str(), PageTreeItemCode(field, kCircuitParentCode, 0), 3);
  else if (place)
    parent = NodeOnce(g_tree.field, extraText ? extraText : "", PageTreeItemCode(field, kPlaceCode, sub + 1), 5);
  else if (general)
    parent = NodeOnce(g_tree.field, "Általános tervek"_cp.c_str(), PageTreeItemCode(field, kGeneralParentCode, 0), 7);
  std::string text = kindName;
  if (general) text = "'" + docoutput::FixedText(PlanData().record.drawingNumber) + "' " + kindName;
  else if (!place && extraText && extraText[0]) text += std::string(" ") + extraText;
  const int image = kindIndex == 0 ? 2 : 3;  // the plan register is drawn as an opened field
  NodeOnce(parent, text, PageTreeItemCode(field, kKinds[kindIndex].treeCode, place || general ? sub + 1 : 0), image);
}

// The unit the page's positions are given in ("mm", "cm" or "m "), as the list shows it
// beside x and y.
void PageUnitTake(char (&code)[3]) {
  std::memset(code, 0, sizeof code);
  const ApplDllVezMu* host = ModuleHost();
  if (!host || !host->DrawingSettingsRecord) return;
  const char* unit = host->DrawingSettingsRecord->UnitText;
  for (size_t i = 0; i < sizeof code - 1 && unit[i]; ++i) code[i] = unit[i];
}

void ListFullTell() {
  char text[256];
  ModuleStringCopy(kListFullString, text, sizeof text, "A lista elérte a legnagyobb méretét (256000 bejegyzés)!"_cp);
  BaseMessageBox(Worker().progressDialog, text, kListFullCaption, 0x10);
}

// The print job's walk hands each selected page here: counted first, collected then.
void WalkPage(int32_t page, const char* kindName, const char* extraText) {
  if (!WorkerKeepRunning()) {
    docoutput::DocJob().cancel = 1;
    return;
  }
  if (g_counting) {
    ++g_total;
    return;
  }
  if (!PageTextCollect(page, kindName, extraText)) docoutput::DocJob().cancel = 1;
}

// The print job's walk over the scope with this module's page action.
void ScopeWalk() {
  docoutput::DocJobState& job = docoutput::DocJob();
  job.cancel = 0;
  job.counting = 1;
  job.running = 0;
  docoutput::DocJobPageHookSet(WalkPage);
  docoutput::DocJobRun(1);
  docoutput::DocJobPageHookSet(nullptr);
  job.counting = 0;
}

std::string LayerName(uint8_t layer) {
  const ApplDllVezMu* host = ModuleHost();
  // Layer n is the table's n-th name; 0 is no layer.
  if (!host || !host->DrawingSettingsRecord || layer < 1) return "";
  const char* name = host->DrawingSettingsRecord->Layers.Names[layer - 1];
  return std::string(name, strnlen(name, LAYER_NAME_SIZE));
}

// The store of an element made current; false for a kind index outside the table.
bool StoreOfElement(const TranslateElem& e) {
  const int kind = e.SortKey2;
  switch (kind) {
    case 0: SelectPlanRegisterPages(); break;
    case 1:
    case 2:
    case 3:
    case 4: SelectCircuitPlanPages(kind); break;
    case 5: SelectLayoutPlanPages(e.SortKey3 + 1); break;
    case 6: SelectFittingPlanPages(e.SortKey3 + 1); break;
    case 7: SelectSingleLinePlanPages(); break;
    case 8: SelectGeneralPlanPages(e.SortKey3); break;
    case 9: SelectCablePlanPages(); break;
    case 10: SelectMaterialListPlanPages(); break;
    default: return false;
  }
  PageCountsLoad();
  return true;
}

bool ElementAt(int32_t index, TranslateElem& out) {
  return SetNextTranslateElem(index) != 0 && GetNextTranslateElem(&out) != 0;
}

// The elements whose changes are to be written, grouped by their page (field, kind,
// place or plan group, page number) in the order the pages first come in the list;
// elements that point outside the valid ranges are left out.
std::vector<std::vector<int32_t>> PagesToWrite() {
  std::vector<std::vector<int32_t>> pages;
  std::map<uint64_t, size_t> pageOf;
  const int32_t count = GetTranslateElemNumber();
  TranslateElem e{};
  for (int32_t i = 0; i < count; ++i) {
    if (!ElementAt(i, e) || !TextSearchElemToWrite(e)) continue;
    if (e.FieldIndex >= kFieldSlots || e.SortKey2 >= TEXT_POINTER_PAGE_KINDS || e.PageNumber < 1 ||
        e.PageNumber > kMostPage)
      continue;
    const uint64_t key = (uint64_t{e.FieldIndex} << 32) | (uint64_t{e.SortKey2} << 24) | (uint64_t{e.SortKey3} << 16) |
                         static_cast<uint16_t>(e.PageNumber);
    const auto [at, added] = pageOf.try_emplace(key, pages.size());
    if (added) pages.emplace_back();
    pages[at->second].push_back(i);
  }
  return pages;
}

void StatusShow(const char* text) {
  if (WorkerShowTexts()) ProgressStatusText(text);
}

}  // namespace

TextSearchState& TextSearch() {
  static TextSearchState state;
  return state;
}

int32_t TextSearchKindIndex(int32_t planKind) {
  for (int32_t i = 0; i < TEXT_POINTER_PAGE_KINDS; ++i)
    if (kKinds[i].planKind == planKind) return i;
  return -1;
}

int32_t TextSearchPlanKind(int32_t kindIndex) {
  return kindIndex >= 0 && kindIndex < TEXT_POINTER_PAGE_KINDS ? kKinds[kindIndex].planKind : 0;
}

int32_t TextSearchModuleCommand(int32_t kindIndex) {
  return kindIndex >= 0 && kindIndex < TEXT_POINTER_PAGE_KINDS ? kKinds[kindIndex].command : 0;
}

uint8_t TextSearchCollectFlags(bool translated, bool translationFont) {
  const uint8_t state = translated ? (TRANSLATE_FLAG_ON_AT_START | TRANSLATE_FLAG_TRANSLATE) : TRANSLATE_FLAG_OFF_AT_START;
  return translationFont ? state | TRANSLATE_FLAG_TRANSLATION_FONT : state;
}

bool TextSearchElemToWrite(const TranslateElem& e) {
  const bool on = e.Flags & TRANSLATE_FLAG_ON_AT_START, off = e.Flags & TRANSLATE_FLAG_OFF_AT_START;
  const bool translate = e.Flags & TRANSLATE_FLAG_TRANSLATE;
  return (on && !translate) || (off && translate) || (translate && e.Translated[0]);
}

void TextSearchTableFill(TextPointer& table) {
  std::memset(&table, 0, sizeof table);
  for (int i = 0; i < TEXT_POINTER_PAGE_KINDS; ++i)
    ModuleStringCopy(kKinds[i].stringId, table.PageKindNames[i], TEXT_POINTER_PAGE_KIND_SIZE, kKinds[i].name);
  for (int f = 0; f < TEXT_POINTER_FIELDS; ++f)
    std::memcpy(table.FieldNames[f], ProjectFieldNames().designation[f], TEXT_POINTER_FIELD_SIZE - 1);
}

void TextSearchStart(HWND mainDialog) {
  SetVOLMARKFunctionPointer(TextSearchJobStart, TextSearchSelect);
  TextSearchTableFill(g_table);
  SetVOLMARKTextPointer(reinterpret_cast<const char*>(&g_table));
  TextSearch().selected = -1;
  DrawTranslation(mainDialog, 2);
  PageTreeImagesRelease(g_treeImages);
  SetVOLMARKTextPointer(nullptr);
  if (TextSearch().selected >= 0) GoToFoundText(mainDialog);
}

int32_t TextSearchJobStart(HWND dialog, int32_t mode) {
  TextSearchState& s = TextSearch();
  s.result = 0;
  if (s.jobRunning) {
    MessageBeep(MB_OK);
    return 0;
  }
  Worker().savedPosition = POINT{kProgressUnset, kProgressUnset};
  const int32_t showTexts = ProgressSettingsWord(kProgressSettingsShowTexts);
  ProgressOptionSet(kOptionShowTexts, showTexts);
  SetNewHwnd(dialog);
  PageJobRun(dialog, "AllPageTextResearch", mode == kCollectMode ? TextCollectWorker : TextWriteBackWorker,
             TextSearchProgressDlgProc);
  const ApplDllVezMu* host = ModuleHost();
  SetNewHwnd(host ? host->MainWindowHandle : nullptr);
  if (ProgressOption(kOptionShowTexts) != showTexts)
    ProgressSettingsWordSet(kProgressSettingsShowTexts, ProgressOption(kOptionShowTexts));
  return s.result;
}

void TextSearchSelect(int32_t index, int32_t) { TextSearch().selected = index; }

DWORD WINAPI TextCollectWorker(LPVOID) {
  TextSearchState& s = TextSearch();
  WorkerState& worker = Worker();
  worker.busy = 1;
  ModuleStringCopy(kSuffixString, g_suffix, sizeof g_suffix, "lapon keres.....");
  s.jobRunning = 1;
  s.collected = 0;
  worker.count = 0;
  worker.total = 0;
  g_total = 0;
  g_tree = TreeWalk{};
  g_tree.tree = worker.owner ? GetDlgItem(worker.owner, kTree) : nullptr;
  PageTreeImagesAttach(worker.owner, kTree, g_treeImages);
  DeviationWalkGroup() = 0;
  if (g_tree.tree) {
    TreeView_DeleteAllItems(g_tree.tree);
    g_tree.root = Node(nullptr, docoutput::FixedText(ProjectHeader().designation), PageTreeItemCode(0, 0, 0), 0, 0);
  }
  OptionBit(true);
  char preparing[128];
  ModuleStringCopy(kPreparingString, preparing, sizeof preparing, "Lapok összeszámolása folyamatban...."_cp);
  ProgressInfoText(preparing);
  docoutput::PlanTypeSortLoad();
  g_counting = true;
  ScopeWalk();
  g_counting = false;
  if (WorkerKeepRunning() && !docoutput::DocJob().cancel) {
    worker.total = g_total;
    char total[16];
    std::snprintf(total, sizeof total, "%i", g_total);
    SetDlgItemTextA(worker.progressDialog, kProgressPageItem, total);
    ScopeWalk();
    if (WorkerKeepRunning() && !docoutput::DocJob().cancel) {
      if (g_tree.tree && g_tree.root) TreeView_Expand(g_tree.tree, g_tree.root, TVE_EXPAND);
      ApplPageToolSet(-1, 0, 0);
      s.result = 1;
    }
  }
  s.jobRunning = 0;
  OptionBit(false);
  WorkerFinish(kWorkerEndedCommand);
  return 0;
}

bool PageTextCollect(int32_t page, const char* kindName, const char* extraText) {
  TextSearchState& s = TextSearch();
  const int kind = CurrentFieldState().pageKind;
  const int kindIndex = TextSearchKindIndex(kind);
  if (kindIndex < 0 || page < 1 || page > kMostPage) return true;
  const std::string drawing = docoutput::FixedText(PlanData().record.drawingNumber);
  const std::string info = FieldLabel(FieldUnit().currentField) + " " + drawing + ": " + kindName;
  ProgressInfoText(info.c_str());
  char status[160];
  std::snprintf(status, sizeof status, "%i. /%5i. %s %s.", Worker().count.load() + 1, page, extraText, g_suffix);
  StatusShow(status);
  TreeNodesFor(kindIndex, kindName, extraText);
  if (kind != kPlanKindGeneral && kind != kPlanKindLayout && page == 1) StampFileLoad(kind, page, 1, false);
  CurrentFieldState().pageNumber = static_cast<int16_t>(page);
  LoadPageDrawing(page);
  const int field = FieldUnit().currentField;
  const int sub = CurrentSub(kindIndex);
  char unit[3];
  PageUnitTake(unit);
  rewind_record();
  for (uint8_t type = next_record(kAnyLiveRecord, 1); type != 0; type = next_record(kAnyLiveRecord, 1)) {
    if (type != kTextRecord) continue;
    if (s.collected >= s.mostTexts) {
      ListFullTell();
      WorkerKeepRunningSet(0);
      return false;
    }
    const int32_t address = get_record_adress(1002);
    const uint8_t layer = get_record_layer();
    const TextRead r = CurrentTextRead();
    TranslateElem e{};
    e.Address = address;
    std::snprintf(e.Text, sizeof e.Text, "%s", r.chars);
    e.Layer = layer;
    e.FontSlot = r.a.fontSlot;
    e.Angle = r.a.angle;
    e.Color = static_cast<uint8_t>(r.a.color);
    e.FieldIndex = static_cast<uint16_t>(field - 1);
    e.SortKey2 = static_cast<uint8_t>(kindIndex);
    e.SortKey3 = static_cast<uint8_t>(sub);
    std::snprintf(e.PageName, sizeof e.PageName, "%s", drawing.c_str());
    std::snprintf(e.LayerName, sizeof e.LayerName, "%s", LayerName(layer).c_str());
    e.PageNumber = static_cast<int16_t>(page);
    std::memcpy(e.Code, unit, sizeof e.Code);
    e.Position[0] = r.pos[0];
    e.Position[1] = r.pos[1];
    e.Flags = TextSearchCollectFlags(r.a.translation != 0, false);
    e.Byte626 = static_cast<uint8_t>(DeviationWalkGroup());
    TranslateElemListaAdd(e);
    ++s.collected;
  }
  PageProgressAdvance(1);
  return WorkerKeepRunning();
}

DWORD WINAPI TextWriteBackWorker(LPVOID) {
  TextSearchState& s = TextSearch();
  WorkerState& worker = Worker();
  worker.busy = 1;
  ModuleStringCopy(kSuffixString, g_suffix, sizeof g_suffix, "lapon keres.....");
  const int startField = docoutput::DocumentProject().currentField;
  s.jobRunning = 1;
  // The texts to write, page by page in the order the pages first come in the list. A
  // sorted list may hold the texts of one page apart; saving a page moves its records, so
  // every text of a page is written while the page is loaded once.
  const std::vector<std::vector<int32_t>> pages = PagesToWrite();
  int32_t toWrite = 0;
  for (const std::vector<int32_t>& page : pages) toWrite += static_cast<int32_t>(page.size());
  worker.count = 0;
  worker.total = toWrite;
  OptionBit(true);
  TranslateElem e{};
  for (const std::vector<int32_t>& page : pages) {
    if (!WorkerKeepRunning()) break;
    if (!ElementAt(page.front(), e)) continue;
    const TranslateElem first = e;
    {
      SegbaseGuard sequence;
      if (FieldUnit().currentField != first.FieldIndex + 1) {
        if (FieldUnit().fieldOpen) docoutput::FieldUnitClose();
        if (CurrentFieldOpen(worker.progressDialog, first.FieldIndex + 1) != 0) continue;
      }
      if (!StoreOfElement(first)) continue;
    }
    char number[16];
    std::snprintf(number, sizeof number, "%3i.", first.PageNumber);
    SetDlgItemTextA(worker.progressDialog, kProgressPageItem, number);
    char status[64];
    std::snprintf(status, sizeof status, "%3i. %s", worker.count.load() + 1, g_suffix);
    StatusShow(status);
    const std::string location = FieldLabel(first.FieldIndex + 1) + ": " +
                                 std::string(g_table.PageKindNames[first.SortKey2],
                                             strnlen(g_table.PageKindNames[first.SortKey2], TEXT_POINTER_PAGE_KIND_SIZE));
    ProgressInfoText(location.c_str());
    CurrentFieldState().pageNumber = first.PageNumber;
    LoadPageDrawing(first.PageNumber);
    for (int32_t index : page) {
      if (!WorkerKeepRunning()) break;
      if (!ElementAt(index, e)) continue;
      TranslatedTextWrite(e);
      PageProgressAdvance(1);
      SetNextTranslateElem(index);
      SetTranslateElemChange("", e.Flags);
    }
    SavePageDrawing(first.PageNumber);
  }
  {
    SegbaseGuard sequence;
    if (FieldUnit().currentField != startField && startField >= 1 && startField <= kFieldSlots) {
      if (FieldUnit().fieldOpen) docoutput::FieldUnitClose();
      if (CurrentFieldOpen(worker.progressDialog, startField) == 0) FieldStateLoad(CurrentFieldState());
    }
  }
  if (WorkerKeepRunning()) s.result = 1;
  s.jobRunning = 0;
  OptionBit(false);
  WorkerFinish(kWorkerEndedCommand);
  return 0;
}

void GoToFoundText(HWND mainDialog) {
  TranslateElem e{};
  const bool found = ElementAt(TextSearch().selected, e);
  TranslateElemListaReset();
  if (!found) return;
  deviationlists::DeviationPageRecord page{};
  page.fieldIndex = e.FieldIndex;
  page.kind = e.SortKey2;
  page.sub = e.SortKey3;
  page.position = static_cast<uint16_t>(std::max<int16_t>(e.PageNumber, 0));
  const int command = PageMadeCurrentInItsField(mainDialog, page);
  if (command == 0) return;
  PageModuleStart(mainDialog, command, static_cast<LPARAM>(e.Address));
}
