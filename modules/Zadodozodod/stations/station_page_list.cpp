// The station page list and the jump to a chosen page.
#include "stations/station_page_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/dialog_controls.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "stations/deviation_list.h"
#include "base/document_dialog_places.h"
#include "dialog_place.h"
#include "docfiles/plan_kinds.h"
#include "frame/ell.h"
#include "projects/fields.h"
#include "packed_field.h"
#include "paths.h"
#include "frame/busy_animation.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "moduleentry/worker_start.h"
#include "panels/dialog_panels.h"
#include "base/manager_state.h"
#include "plandata/field_groups.h"
#include "plandata/plan_data.h"
#include "moduleframe/module_frame.h"
#include "segbase.h"
#include "plandata/technical_plan_database.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "volmarkmain_command_ids.h"
#include "win32_gdi_shell.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kTree = 8001;
constexpr int kList = 1651;
constexpr int kStatus = 1670;
constexpr int kGoTo = 7;
constexpr int kDeviationList = 1681;
constexpr int kAnimationPlace = 1680;
// Sent by the deviation list's worker to show or end the busy animation.
constexpr int kBusyShowCommand = 21020;
constexpr int kHelp = 2082;
constexpr int kGuideTopic = 203, kModuleTopic = 114;
constexpr char kPlaceSection[] = "FieldPlanList";
constexpr int kNoPlace = 255;
constexpr int kCommonIndex = 254;
// Tree nodes: the kinds of the item data's bits 16-20.
constexpr int kNodeField = 0, kNodeCircuitGroup = 12, kNodePlaceGroup = 13, kNodePlace = 14, kNodeTechnicalGroup = 15;
constexpr int kNodeRoot = 31;
constexpr uint32_t kNodeUncollected = 1u << 28;
constexpr int32_t kCommunicationOption = 0x400;
constexpr int kCommunicationCommand = IDM_VOLMARK_STATION_BUS;
constexpr int kCommunicationText = 1526;
constexpr int kFirstModuleCommand[11] = {32104, 32105, 32106, 32107, 32107, 32108, 32109, 32110, 32111, 32112, 32113};

const char* const kKindNames[11] = {"Tervjegyzék",      "Áramutas címlap",   "Áramutas tervlap",
                                    "Áramutas tervlap (3)", "Áramutas tervlap (4)", "Szekrényelrendezési tervlap",
                                    "Szerelési tervlap", "Egyvonalas tervlap", "Általános tervlap",
                                    "Kábellista",        "Anyaglista"};

struct DialogState {
  HWND dialog = nullptr;
  HWND animation = nullptr;
  int lazyField = -1;        // the field (index) the one-field collection takes
  DocumentDialogPlace place;
  std::vector<int> rows;
  int busy = 0;
};
DialogState g_dialog;

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }


// The title block and latest revision of the plan the selector points at, from its
// plan data.
void PlanTextsOfStore(StationPage& p) {
  const PageStoreSelector& selector = CurrentPageStoreSelector();
  PlanData().address = PlanDataAddress{selector.unit, selector.element, selector.level, selector.planDataSegment};
  LoadPlanDataList();
  const PlanDataRecord& plan = PlanData().record;
  p.drawingNumber = Field(plan.drawingNumber, sizeof plan.drawingNumber);
  p.drawingCode = Field(plan.drawingCode, sizeof plan.drawingCode);
  p.drawingDate = Field(plan.date, sizeof plan.date);
  if (plan.revisionCount < 1 || plan.revisionCount > kPlanRevisionMaximum) return;
  const PlanRevisionEntry& revision = plan.revisions[plan.revisionCount - 1];
  p.revisionMark = Field(revision.mark, sizeof revision.mark);
  p.revisionDate = Field(revision.date, sizeof revision.date);
  p.revisionText = Field(revision.content, sizeof revision.content);
}

// The pages of the plan the selector has just made current, with their titles.
void PagesTake(StationPageState& s, int fieldIndex, int group, int kind, int place, const std::string& placeName,
               const std::string& placeDescription = "") {
  PageCountsLoad();
  const int count = PageList().currentCount;
  if (count <= 0) return;
  StationPage plan;
  plan.placeName = placeName;
  plan.placeDescription = placeDescription;
  PlanTextsOfStore(plan);
  PageTitlesLoad();
  const bool differences = DifferencePagesScan() != 0;
  PageTitleNextEntry(0);
  for (int page = 1; page <= count && page <= kPageMaximum; ++page) {
    const int32_t start = PageTitleNextEntry(256);
    const std::vector<char>& titles = PageList().titles;
    std::string title;
    for (int32_t at = start; at < PageList().titleLength && titles[at] != '\n' && titles[at] != 0; ++at)
      if (titles[at] != '\r') title.push_back(titles[at]);
    StationPage p = plan;
    p.field = static_cast<uint16_t>(fieldIndex);
    p.group = static_cast<uint8_t>(group);
    p.kind = static_cast<uint8_t>(kind);
    p.place = static_cast<uint8_t>(place);
    p.page = static_cast<int16_t>(page);
    p.count = static_cast<int16_t>(count);
    p.deviation = differences && DifferencePageMarked(page) ? 1 : 0;
    p.stateBits = PageDifferenceFlagsOf(page - 1);
    p.title = title;
    if (p.deviation) {
      ++s.deviations;
      s.fieldDeviation[fieldIndex] = 1;
      // The manager's field lists mark the field too.
      Manager().deviation[fieldIndex] = 1;
    }
    s.pages.push_back(std::move(p));
  }
}

int g_walkGroup = 0;
int g_walkFull = 1;
int g_walkCurrent = 0;
StationPageState* g_walkInto = nullptr;
int WalkGroup(int groupIndex) {
  g_walkGroup = groupIndex + 1;
  return KeepRunning() ? 0 : 1;
}
int WalkField(int fieldIndex) {
  FieldPagesCollectShow(fieldIndex, *g_walkInto);
  return KeepRunning() ? 0 : 1;
}

// The first item whose data names the field (1-255) as a field node, depth first.
HTREEITEM FieldNodeFind(HWND tree, HTREEITEM from, int field) {
  for (HTREEITEM node = from; node; node = TreeView_GetNextItem(tree, node, TVGN_NEXT)) {
    TVITEMA item{};
    item.mask = TVIF_PARAM;
    item.hItem = node;
    if (SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) &&
        static_cast<int>(item.lParam & 0xFF) == field && ((item.lParam >> 16) & 0x1F) == kNodeField)
      return node;
    if (HTREEITEM found = FieldNodeFind(tree, TreeView_GetNextItem(tree, node, TVGN_CHILD), field)) return found;
  }
  return nullptr;
}

uint32_t NodeData(int field, int place, int kind, int group) {
  return (static_cast<uint32_t>(field) & 0xFF) | ((static_cast<uint32_t>(place) & 0xFF) << 8) |
         ((static_cast<uint32_t>(kind) & 0x1F) << 16) | ((static_cast<uint32_t>(group) & 0x7F) << 21);
}


// Whether a page of the node (field index, kind code or -1 any, place or -1 any) has
// deviation entries: its images are then the marked ones.
bool NodeDeviates(int fieldIndex, int kind, int place) {
  for (const StationPage& p : StationPages().pages)
    if (p.deviation && p.field == fieldIndex && (kind < 0 || p.kind == kind) && (place < 0 || p.place == place))
      return true;
  return false;
}

// The image of a node: its marked form (nine further on) when a page of it deviates.
int Image(int plain, bool deviates) { return deviates ? plain + 9 : plain; }

// The kind column of a page: the communication page is named as such.
std::string StationPageKindText(const StationPage& page) {
  if (!StationCommunicationPage(page)) return StationPageKindName(page.kind);
  char text[64] = "";
  ElSysString(kCommunicationText, text, sizeof text);
  const std::string name = text[0] ? text : "Kommunikációs tervlap............"_cp;
  return name.substr(0, 33);
}

// A group node: the group's identifier and description, or the fields of no group.
std::string GroupNodeText(int group) {
  if (group == kFieldsWithoutGroup) return "Mezők, amelyek nincsenek mezőcsoporthoz rendelve!!!"_cp.c_str();
  if (group < 1 || group > kFieldGroupCount) return "Mezőcsoport hiba!!!"_cp.c_str();
  const FieldGroupRecord record = FieldGroupGet(group - 1);
  char mark[8] = "";
  AppendFieldMarkChar(mark);
  return mark + Field(record.name, sizeof record.name) + " - " + Field(record.description, sizeof record.description);
}

// The tree of the collected pages: the project, its field groups, their fields, and
// the fields' plan kinds and places.
void TreeBuild(HWND dialog, int chosenField = 0) {
  HWND tree = GetDlgItem(dialog, kTree);
  TreeView_DeleteAllItems(tree);
  const StationPageState& s = StationPages();
  HTREEITEM root = TreeItemAdd(tree, TVI_ROOT, CurrentProjectName(), NodeData(0, 0, kNodeRoot, 0), 9, 9);
  HTREEITEM group = root, field = nullptr, circuit = nullptr, places = nullptr, technical = nullptr;
  int lastGroup = -1, lastField = -1, lastKind = -1, lastPlace = -1;
  std::vector<size_t> order;
  for (const auto& [fieldIndex, fieldGroup] : s.fields) {
    if (fieldIndex < 255 && !s.fieldCollected[fieldIndex]) {
      order.push_back(s.pages.size() + fieldIndex);   // a field node waiting to be collected
      continue;
    }
    for (size_t i = 0; i < s.pages.size(); ++i)
      if (s.pages[i].field == fieldIndex) order.push_back(i);
  }
  for (size_t at : order) {
    if (at >= s.pages.size()) {
      const int fieldIndex = static_cast<int>(at - s.pages.size());
      int fieldGroup = 0;
      for (const auto& f : s.fields)
        if (f.first == fieldIndex) fieldGroup = f.second;
      if (fieldGroup != 0 && fieldGroup != lastGroup) {
        group = TreeItemAdd(tree, root, GroupNodeText(fieldGroup), NodeData(0, 0, kNodeRoot, fieldGroup),
                            fieldGroup <= kFieldGroupCount ? 21 : 23, fieldGroup <= kFieldGroupCount ? 22 : 24);
        lastGroup = fieldGroup;
      }
      const std::string text =
          StationFieldDesignation(fieldIndex) + " " + Field(ProjectFieldTitles().title[fieldIndex], 37);
      const int image = s.fieldDeviation[fieldIndex] ? 20 : 18;
      TreeItemAdd(tree, group, text, NodeData(fieldIndex + 1, 0, kNodeField, fieldGroup) | kNodeUncollected, image,
                  image == 20 ? 20 : 19);
      lastField = fieldIndex;
      lastKind = lastPlace = -1;
      continue;
    }
    const StationPage& p = s.pages[at];
    const int number = p.field + 1;
    if (p.group != 0 && p.group != lastGroup) {
      group = TreeItemAdd(tree, root, GroupNodeText(p.group), NodeData(0, 0, kNodeRoot, p.group),
                          p.group <= kFieldGroupCount ? 21 : 23, p.group <= kFieldGroupCount ? 22 : 24);
      lastGroup = p.group;
    }
    if (p.field != lastField) {
      const std::string text = StationFieldDesignation(p.field) + " " + Field(ProjectFieldTitles().title[p.field], 37);
      const bool deviates = NodeDeviates(p.field, -1, -1);
      field = TreeItemAdd(tree, group, text, NodeData(number, 0, kNodeField, p.group), Image(1, deviates),
                          Image(2, deviates));
      circuit = places = technical = nullptr;
      lastField = p.field;
      lastKind = lastPlace = -1;
    }
    if (p.kind == lastKind && p.place == lastPlace) continue;
    lastKind = p.kind;
    lastPlace = p.place;
    const bool deviates = NodeDeviates(p.field, p.kind, p.place);
    if (p.kind >= 1 && p.kind <= 4) {
      if (!circuit)
        circuit = TreeItemAdd(tree, field, "Áramutas tervek"_cp.c_str(), NodeData(number, 0, kNodeCircuitGroup, p.group), 3, 4);
      TreeItemAdd(tree, circuit, StationPageKindName(p.kind), NodeData(number, 0, p.kind + 1, p.group),
                  Image(3, deviates), Image(4, deviates));
    } else if (p.kind == kStationLayout || p.kind == kStationFitting) {
      if (!places)
        places = TreeItemAdd(tree, field, "Szerelési helyek"_cp.c_str(), NodeData(number, 0, kNodePlaceGroup, p.group), 5, 6);
      TreeItemAdd(tree, places, p.placeName + " - " + StationPageKindName(p.kind),
                  NodeData(number, p.place + 1, p.kind + 1, p.group), Image(5, deviates), Image(6, deviates));
    } else if (p.kind == kStationTechnical) {
      if (!technical)
        technical = TreeItemAdd(tree, field, "Általános tervek"_cp.c_str(), NodeData(number, 0, kNodeTechnicalGroup, p.group), 7, 8);
      char text[64];
      std::snprintf(text, sizeof text, "%s %i.", StationPageKindName(p.kind).c_str(), p.place);
      TreeItemAdd(tree, technical, text, NodeData(number, p.place + 1, p.kind + 1, p.group), Image(7, deviates),
                  Image(8, deviates));
    } else {
      TreeItemAdd(tree, field, StationPageKindName(p.kind), NodeData(number, 0, p.kind + 1, p.group), Image(3, deviates),
                  Image(4, deviates));
    }
  }
  TreeView_Expand(tree, root, TVE_EXPAND);
  HTREEITEM chosen = chosenField > 0 ? FieldNodeFind(tree, root, chosenField) : nullptr;
  if (chosen) TreeView_Expand(tree, chosen, TVE_EXPAND);
  TreeView_SelectItem(tree, chosen ? chosen : root);
}

void ListFill(HWND dialog, const std::vector<int>& rows) {
  HWND list = GetDlgItem(dialog, kList);
  ListView_DeleteAllItems(list);
  g_dialog.rows = rows;
  const StationPageState& s = StationPages();
  int deviations = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    const StationPage& p = s.pages[static_cast<size_t>(rows[r])];
    deviations += p.deviation;
    char index[16], pages[24];
    std::snprintf(index, sizeof index, "(%i)", rows[r]);
    std::snprintf(pages, sizeof pages, "%i./%i.", p.page, p.count);
    const std::string cells[6] = {index, StationFieldDesignation(p.field), p.title, pages, StationPageKindText(p),
                                  p.placeName};
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(r);
    item.lParam = rows[r];
    item.pszText = const_cast<char*>(cells[0].c_str());
    ListView_InsertItem(list, &item);
    for (int c = 1; c < 6; ++c) {
      item.mask = LVIF_TEXT;
      item.iSubItem = c;
      item.pszText = const_cast<char*>(cells[c].c_str());
      ListView_SetItem(list, &item);
    }
  }
  char status[160];
  if (rows.empty()) std::snprintf(status, sizeof status, "%s", "Nincs tervlap."_cp.c_str());
  else std::snprintf(status, sizeof status, "%s %i   ---   %s %i", "Tervlapok:"_cp.c_str(), static_cast<int>(rows.size()),
                     "Eltéréssel:"_cp.c_str(), deviations);
  SetDlgItemTextA(dialog, kStatus, status);
}

void TreeChosen(HWND dialog, HTREEITEM item, uint32_t data) {
  if (data & kNodeUncollected) {
    EnableWindow(GetDlgItem(dialog, kGoTo), FALSE);
    ListView_DeleteAllItems(GetDlgItem(dialog, kList));
    g_dialog.rows.clear();
    if (FieldPlanListThreadStart(item) != 0) MessageBeep(0);
    return;
  }
  const int field = static_cast<int>(data & 0xFF), place = static_cast<int>((data >> 8) & 0xFF);
  const int node = static_cast<int>((data >> 16) & 0x1F);
  if (node == kNodeRoot) {
    const int group = static_cast<int>((data >> 21) & 0x7F);
    std::vector<int> rows = StationPageRows(-1, -1, 0);
    if (group != 0) std::erase_if(rows, [group](int r) { return StationPages().pages[static_cast<size_t>(r)].group != group; });
    ListFill(dialog, rows);
    return;
  }
  int kind = -1;
  if (node == kNodeCircuitGroup) kind = 12;
  else if (node == kNodePlaceGroup) kind = 13;
  else if (node == kNodeTechnicalGroup) kind = kStationTechnical;
  else if (node >= 1 && node <= 11) kind = node - 1;
  ListFill(dialog, StationPageRows(field - 1, kind, place));
}

// The dialog's place kept as it ends.
void DialogPlaceKeep(HWND dialog) {
  DocumentDialogPlaceKeep(dialog, g_dialog.place);
  DialogPlaceExchange(kPlaceSection, "", g_dialog.place, 0);
  TreeImagesRelease(dialog);
}

bool DifferenceDisplay() { return ProjectServices().isDifferent && ProjectServices().isDifferent(4) != 0; }

// The users' guide's topic of the differences while they are shown, else the module's own.
void HelpShow() {
  if (DifferenceDisplay()) {
    char guide[MAX_PATH] = "";
    SetSystemHelpName("UsersGuide", guide, sizeof guide);
    HtmlHelpA(GetDesktopWindow(), guide, HH_HELP_CONTEXT, kGuideTopic);
  } else {
    HtmlHelpA(GetDesktopWindow(), ModuleFrame().helpFile, HH_HELP_CONTEXT, kModuleTopic);
  }
}

// A row of the page list in the colours of its page, its state or deviation mark last.
void RowDraw(const DRAWITEMSTRUCT* item) {
  if (!item || item->itemID >= g_dialog.rows.size()) return;
  const size_t row = static_cast<size_t>(g_dialog.rows[item->itemID]);
  if (row >= StationPages().pages.size()) return;
  const StationPage& p = StationPages().pages[row];
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool differences = DifferenceDisplay();
  HBRUSH brush = CreateSolidBrush(selected ? 0x7F0000 : StationPageRowBackground(p, differences));
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(item->hDC, TRANSPARENT);
  SetTextColor(item->hDC, selected ? 0xFFFFFF : 0x000000);
  int x = item->rcItem.left;
  for (int c = 0; c < 7; ++c) {
    const int width = ListView_GetColumnWidth(item->hwndItem, c);
    if (width <= 0) break;
    RECT cell{x + 2, item->rcItem.top, x + width - 2, item->rcItem.bottom};
    if (c == 6) {
      if (differences && p.deviation) DifferenceMarkDraw(item->hDC, &cell);
      else if (p.stateBits) MarkedListStatusDraw(item->hDC, &cell, p.stateBits, 0);
    } else {
      char text[260] = "";
      ListView_GetItemText(item->hwndItem, static_cast<int>(item->itemID), c, text, sizeof text);
      DrawTextA(item->hDC, text, -1, &cell, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    x += width;
  }
}

void GoTo(HWND dialog) {
  HWND list = GetDlgItem(dialog, kList);
  const int row = ListView_GetNextItem(list, -1, LVNI_SELECTED);
  if (g_dialog.busy || row < 0 || row >= static_cast<int>(g_dialog.rows.size())) {
    MessageBeep(0);
    return;
  }
  StationPages().target = g_dialog.rows[static_cast<size_t>(row)];
  DialogPlaceKeep(dialog);
  EndDialog(dialog, IDOK);
}

DWORD WINAPI CollectThread(LPVOID) {
  StationPagesCollect(0);
  g_dialog.busy = 0;
  if (HWND dialog = Worker().progressDialog) PostMessageA(dialog, WM_COMMAND, kWorkerEndedCommand, 0);
  return 0;
}

// One field's pages, the field that was current made current again.
DWORD WINAPI OneFieldThread(LPVOID) {
  const int current = CurrentField();
  int group = 0;
  for (const auto& f : StationPages().fields)
    if (f.first == g_dialog.lazyField) group = f.second;
  FieldPagesCollect(g_dialog.lazyField, group);
  CurrentFieldSet(current);
  FieldHeaderRead(kProjectUnit);
  g_dialog.busy = 0;
  if (HWND dialog = Worker().progressDialog) PostMessageA(dialog, WM_COMMAND, kWorkerEndedCommand, 0);
  return 0;
}

void DialogInit(HWND dialog) {
  g_dialog.dialog = dialog;
  KeepRunningSet(1);
  SetNewHwnd(dialog);
  DialogBoxKozepre(GetParent(dialog), dialog);
  HWND list = GetDlgItem(dialog, kList);
  const char* const headings[7] = {"(Sorsz.)", "Mező", "Tervlap", "Lap", "Tervfajta", "Szerelési hely", "Állapot"};
  const int widths[7] = {50, 90, 200, 60, 120, 100, 110};
  ListColumnsAdd(list, headings, widths, 7);
  ShowWindow(GetDlgItem(dialog, kDeviationList), DifferenceDisplay() ? SW_SHOW : SW_HIDE);
  TreeImagesAttach(dialog);
  DialogPlaceExchange(kPlaceSection, "", g_dialog.place, 1);
  DocumentDialogLayoutTake(dialog, g_dialog.place, kList);
  LayoutDocumentListDlg(dialog, g_dialog.place.share);
  Worker().progressDialog = dialog;
  g_dialog.busy = 1;
  g_dialog.animation = BusyAnimationShow(dialog, kAnimationPlace);
  PostMessageA(dialog, WM_COMMAND, kWorkerStartCommand, 0);
}

void CollectionEnded(HWND dialog) {
  WorkerThreadRelease();
  BusyAnimationStop(g_dialog.animation, dialog, kAnimationPlace);
  g_dialog.animation = nullptr;
  const int lazy = g_dialog.lazyField;
  g_dialog.lazyField = -1;
  if (lazy < 0) StationPages().collected = 0;   // the other fields wait to be chosen
  TreeBuild(dialog, lazy >= 0 ? lazy + 1 : 0);
  if (lazy < 0) ListFill(dialog, StationPageRows(-1, -1, 0));
  EnableWindow(GetDlgItem(dialog, kGoTo), TRUE);
}

}  // namespace

std::string StationPageKindName(int kind) { return cp1250::FromUtf8(kKindNames[kind < 0 || kind > 10 ? 0 : kind]); }

std::string StationFieldDesignation(int fieldIndex) {
  char prefix[40] = "";
  AppendFieldPrefix(prefix);
  return prefix + Field(ProjectFieldNames().designation[fieldIndex], 17);
}

COLORREF StationPageRowBackground(const StationPage& page, bool differencesShown) {
  if (differencesShown && page.deviation) return 0xB4B4FF;
  if (page.stateBits & (1 | 4)) return 0xDCDCFF;
  if (page.stateBits & (2 | 8)) return 0xDCFFDC;
  if (page.stateBits) return 0xA8FFFF;
  return GetSysColor(COLOR_WINDOW);
}

StationPageState& StationPages() {
  static StationPageState state;
  return state;
}

int FieldPagesCollect(int fieldIndex, int group, StationPageState& s) {
  if (fieldIndex < 0 || fieldIndex > kCommonIndex || ProjectFieldTitles().flag[fieldIndex] != 2) return 0;
  const int field = fieldIndex + 1;
  // A field collected again takes its pages afresh.
  for (const StationPage& p : s.pages)
    if (p.field == fieldIndex && p.deviation) --s.deviations;
  std::erase_if(s.pages, [fieldIndex](const StationPage& p) { return p.field == fieldIndex; });
  s.fieldDeviation[fieldIndex] = 0;
  s.fieldCollected[fieldIndex] = 1;
  const int before = s.deviations;
  if (FieldIsOpen()) FieldClose(nullptr, 0);
  CurrentFieldSet(field);
  FieldHeaderRead(kProjectUnit);
  if (ReadFieldDataHeader(nullptr, field) != 0) return 0;
  SelectPlanRegisterPages();
  PagesTake(s, fieldIndex, group, kStationPlanRegister, kNoPlace, "");
  if (fieldIndex != kCommonIndex) {
    for (int kind = 1; kind <= (ExtendedCircuitOption() ? 4 : 2) && KeepRunning(); ++kind) {
      SelectCircuitPlanPages(kind);
      PagesTake(s, fieldIndex, group, kind, kNoPlace, "");
    }
    if (PlacesRead(0, 0) == 2) {
      PlaceOrderIndexBuild();
      PlaceStore& places = Places();
      for (int o = 0; o < kPlaceMaximum && KeepRunning(); ++o) {
        const int index = places.order[o];
        if (index < 0 || index >= places.count || places.records[static_cast<size_t>(index)].order <= 0) continue;
        const PlaceRecord& place = places.records[static_cast<size_t>(index)];
        char prefix[40] = "";
        AppendPlacePrefix(prefix);
        const std::string name = prefix + Field(place.name, sizeof place.name);
        const std::string description = Field(place.description, sizeof place.description);
        if (SelectLayoutPlanPages(index + 1) != 0)
          PagesTake(s, fieldIndex, group, kStationLayout, index, name, description);
        if (SelectFittingPlanPages(index + 1) != 0)
          PagesTake(s, fieldIndex, group, kStationFitting, index, name, description);
      }
    }
  }
  SelectSingleLinePlanPages();
  PagesTake(s, fieldIndex, group, kStationSingleLine, kNoPlace, "");
  if (KeepRunning() && GetFileAttributesA(TechnicalPlanDatabasePath(".Dat").c_str()) != INVALID_FILE_ATTRIBUTES &&
      OpenTechnicalPlanDatabase(nullptr, 0, 0) == 0) {
    ReadTechnicalPlanIndex(0);
    if (fieldIndex == kCommonIndex) {
      uint8_t tag[kPlanDatabaseTagSize] = {};
      ReadPlanDatabaseTag(kPlanDatabaseUnit, tag);
      s.communicationPlan = tag[0] ? PackedLoad<int32_t>(tag + 23) : -1;
      s.communicationPage = tag[0] ? PackedLoad<int32_t>(tag + 27) : -1;
    }
    const TechnicalPlanState& plans = TechnicalPlans();
    for (int i = 0; i < plans.count && i < kTechnicalPlanMaximum && KeepRunning(); ++i) {
      SelectGeneralPlanPages(plans.numbers[i]);
      PagesTake(s, fieldIndex, group, kStationTechnical, plans.numbers[i], "");
    }
    CloseTechnicalPlanDatabase();
  }
  SelectCablePlanPages();
  PagesTake(s, fieldIndex, group, kStationCablePlan, kNoPlace, "");
  SelectMaterialListPlanPages();
  PagesTake(s, fieldIndex, group, kStationMaterialList, kNoPlace, "");
  FieldClose(nullptr, 0);
  return s.deviations != before ? 1 : 0;
}

int FieldPagesCollectShow(int fieldIndex, StationPageState& s) {
  if (fieldIndex < 0 || fieldIndex > kCommonIndex || ProjectFieldTitles().flag[fieldIndex] != 2) return 0;
  s.fields.emplace_back(static_cast<uint16_t>(fieldIndex), static_cast<uint8_t>(g_walkGroup));
  if (g_dialog.dialog) {
    char number[16];
    std::snprintf(number, sizeof number, "%i.  ", fieldIndex + 1);
    const std::string text =
        number + StationFieldDesignation(fieldIndex) + " - " + Field(ProjectFieldTitles().title[fieldIndex], 37);
    SetDlgItemTextA(g_dialog.dialog, kStatus, text.c_str());
  }
  if (!g_walkFull && fieldIndex + 1 != g_walkCurrent) return 0;
  return FieldPagesCollect(fieldIndex, g_walkGroup, s);
}

void StationPagesCollect(int full, StationPageState& s) {
  s.pages.clear();
  s.fields.clear();
  s.deviations = 0;
  std::memset(s.fieldDeviation, 0, sizeof s.fieldDeviation);
  std::memset(s.fieldCollected, 0, sizeof s.fieldCollected);
  const int current = CurrentField();
  g_walkFull = full;
  g_walkCurrent = current;
  g_walkGroup = 0;
  g_walkInto = &s;
  FieldGroupTableBuild();
  ForEachFieldGroupAndField(FieldGroups().count > 0 ? WalkGroup : nullptr, WalkField, 0, 1);
  g_walkInto = nullptr;
  g_walkFull = 1;
  CurrentFieldSet(current);
  FieldHeaderRead(kProjectUnit);
}

bool StationCommunicationPage(const StationPage& page) {
  const StationPageState& s = StationPages();
  return page.field == kCommonIndex && page.kind == kStationTechnical && s.communicationPlan >= 0 &&
         page.place == s.communicationPlan && page.page == s.communicationPage;
}

int FieldPlanListThreadStart(HTREEITEM item) {
  HWND dialog = g_dialog.dialog;
  if (!dialog || g_dialog.busy || !item) return 1;
  TVITEMA node{};
  node.mask = TVIF_PARAM;
  node.hItem = item;
  if (!SendMessageA(GetDlgItem(dialog, kTree), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&node))) return 1;
  const int field = static_cast<int>(node.lParam & 0xFF);
  if (field < 1 || field > kCommonIndex + 1) return 1;
  g_dialog.lazyField = field - 1;
  g_dialog.busy = 1;
  g_dialog.animation = BusyAnimationShow(dialog, kAnimationPlace);
  Worker().progressDialog = dialog;
  Worker().entry = OneFieldThread;
  if (LoadSaveThreadStart() != 0) {
    g_dialog.busy = 0;
    CollectionEnded(dialog);
    return 1;
  }
  return 0;
}

std::vector<int> StationPageRows(int fieldIndex, int kind, int place) {
  std::vector<int> rows;
  const StationPageState& s = StationPages();
  for (size_t i = 0; i < s.pages.size(); ++i) {
    const StationPage& p = s.pages[i];
    if (fieldIndex >= 0 && p.field != fieldIndex) continue;
    if (kind == 12 && !(p.kind >= 1 && p.kind <= 4)) continue;
    if (kind == 13 && p.kind != kStationLayout && p.kind != kStationFitting) continue;
    if (kind >= 0 && kind <= 10 && p.kind != kind) continue;
    if (place > 0 && p.place + 1 != place) continue;
    rows.push_back(static_cast<int>(i));
  }
  // Fields collected when chosen come after the others in the records: the list keeps
  // the station's order.
  auto position = [&s](int row) {
    const int field = s.pages[static_cast<size_t>(row)].field;
    for (size_t f = 0; f < s.fields.size(); ++f)
      if (s.fields[f].first == field) return f;
    return s.fields.size();
  };
  std::stable_sort(rows.begin(), rows.end(), [&position](int a, int b) { return position(a) < position(b); });
  return rows;
}

int StationPageJump(const StationPage& page) {
  const int field = page.field + 1;
  if (page.field > kCommonIndex || ProjectFieldTitles().flag[page.field] != 2 || page.kind > 10 || page.page < 1 ||
      page.page > kPageMaximum || (page.kind == kStationLayout && page.place == kNoPlace))
    return 0;
  CurrentFieldSet(field);
  FieldHeaderRead(kProjectUnit);
  if (ReadFieldDataHeader(nullptr, field) != 0) return 0;
  ProjectState().fieldStateLoaded = 0;
  FieldStateRecord& state = CurrentFieldState();
  FieldStateLoad(state);
  // Where each plan kind keeps its page in the field's state.
  int16_t* const slots[11] = {&state.kept2[1], &state.kept[0], &state.kept[1], &state.kept[5], &state.kept[6],
                              &state.kept[3],  &state.kept[2], &state.kept[4], &state.kept2[0], &state.kept2[2],
                              &state.kept2[3]};
  PackedStore(slots[page.kind], static_cast<int16_t>(page.page));
  if (page.kind == 3 || page.kind == 4) state.option = page.kind;
  if (page.kind == kStationLayout || page.kind == kStationFitting) {
    state.placeNumber = static_cast<int16_t>(page.place + 1);
    state.placeMark = 0;
  }
  if (page.kind == kStationTechnical) {
    state.subNumber = page.place;
    state.placeMark = 0;
  }
  state.changed = 1;
  FieldStateSave(state);
  FieldClose(nullptr, 0);
  const ApplDllVezMu* host = ModuleHost();
  if (StationCommunicationPage(page) && host && (host->SystemOptionBits & kCommunicationOption))
    return kCommunicationCommand;
  return kFirstModuleCommand[page.kind];
}

INT_PTR CALLBACK FieldPlanListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: DialogInit(dialog); return TRUE;
    case WM_SIZE: LayoutDocumentListDlg(dialog, g_dialog.place.share); return TRUE;
    case WM_LBUTTONDOWN: case WM_MOUSEMOVE: case WM_LBUTTONUP:
      return DocumentSplitterMouse(dialog, message, lParam, g_dialog.place.share) ? TRUE : FALSE;
    case WM_DRAWITEM:
      if (wParam == kList) RowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header || g_dialog.busy) return TRUE;
      if (header->idFrom == kTree && header->code == TVN_SELCHANGEDA)
        TreeChosen(dialog, reinterpret_cast<const NMTREEVIEWA*>(lParam)->itemNew.hItem,
                   static_cast<uint32_t>(reinterpret_cast<const NMTREEVIEWA*>(lParam)->itemNew.lParam));
      else if (header->idFrom == kList && header->code == NM_DBLCLK)
        GoTo(dialog);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kWorkerStartCommand:
          Worker().entry = CollectThread;
          if (LoadSaveThreadStart() != 0) {
            g_dialog.busy = 0;
            CollectionEnded(dialog);
          }
          return TRUE;
        case kWorkerEndedCommand: CollectionEnded(dialog); return TRUE;
        case kGoTo: GoTo(dialog); return TRUE;
        case kBusyShowCommand:
          if (lParam) {
            ShowWindow(GetDlgItem(dialog, kStatus), SW_HIDE);
            g_dialog.animation = BusyAnimationShow(dialog, kAnimationPlace);
          } else {
            BusyAnimationStop(g_dialog.animation, dialog, kAnimationPlace);
            g_dialog.animation = nullptr;
            ShowWindow(GetDlgItem(dialog, kStatus), SW_SHOW);
          }
          return TRUE;
        case kDeviationList:
          if (g_dialog.busy) return TRUE;
          StationDeviationListOpen(dialog);
          // The deviation list collects the whole station anew: the tree and the list
          // show the records it left.
          TreeBuild(dialog);
          ListFill(dialog, StationPageRows(-1, -1, 0));
          return TRUE;
        case IDOK: case IDCANCEL:
          KeepRunningSet(0);
          if (g_dialog.busy) return TRUE;
          DialogPlaceKeep(dialog);
          EndDialog(dialog, 0);
          return TRUE;
        case kHelp: HelpShow(); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

void StationListBusyShow(bool on) {
  if (HWND dialog = g_dialog.dialog) SendMessageA(dialog, WM_COMMAND, kBusyShowCommand, on ? 1 : 0);
}

int ExternalListingCommand(HWND owner) {
  if (!ProjectIsOpen()) {
    MessageBeep(0);
    return 0;
  }
  const int current = CurrentField();
  if (FieldIsOpen()) FieldClose(owner, 1);
  StationPageState& s = StationPages();
  s.collected = 0;
  s.target = -1;
  g_dialog = DialogState{};
  const INT_PTR answer =
      DialogBoxParamA(ModuleResourceInstance(), "ExternalListingBox", owner, FieldPlanListDlgProc, 0);
  if (owner) SetNewHwnd(owner);
  KeepRunningSet(1);
  int command = 0;
  if (answer == IDOK && s.target >= 0 && s.target < static_cast<int>(s.pages.size())) {
    command = StationPageJump(s.pages[static_cast<size_t>(s.target)]);
    if (command != 0) return command;   // the page's field stays current for its module
  }
  CurrentFieldSet(current);
  FieldHeaderRead(kProjectUnit);
  ReadFieldDataHeader(owner, current);
  return 0;
}
