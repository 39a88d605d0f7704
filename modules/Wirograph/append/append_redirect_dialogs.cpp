// The user's redirections of the page append: panels, choosers, undo, the context menu
// and the redirection dialogs of circuit wires, terminal types and wire types.
#include "append/append_redirect_dialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "append/append_state.h"
#include "append/append_target_rows.h"
#include "append/append_texts.h"
#include "appl_dll_vez_mu.h"
#include "attribute_samples.h"
#include "cp1250.h"
#include "raster/base/module_run.h"
#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "moduleentry/module_entry.h"
#include "frame/module_shell.h"
#include "plans/bus_wire_editing.h"
#include "plans/mounting_places.h"
#include "plans/place_dialogs.h"
#include "qualified_db.h"
#include "settings/terminal_select.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "volmarkmain.h"
#include "raster/wires/drawn_wires.h"
#include "wirecommands/wire_type_dialogs.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kList = 1801, kHelp = 2082, kDefaultWidths = 1006;
constexpr int32_t kUndoAll = 1513, kUndo = 1615, kChoose = 1616;
constexpr int32_t kWireTypeChooseHelp = 109;

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

bool Listed(const AppendResolution& r, int32_t i) { return std::find(r.list.begin(), r.list.end(), i) != r.list.end(); }

int32_t RedirectOf(const AppendResolution& r, int32_t i) {
  return i >= 0 && i < static_cast<int32_t>(r.redirect.size()) ? r.redirect[i] : 0;
}

// A text from the module's string table, else the default.

// Every text field of a panel says the same: "!!!" without source, "-" without object.
std::vector<AppendPanelField> Filled(const std::vector<int32_t>& controls, const char* text) {
  std::vector<AppendPanelField> fields;
  for (int32_t control : controls) fields.push_back({control, text});
  return fields;
}

const PlaceRecord* SourcePlaceOf(int32_t p) {
  const PageAppendState& s = PageAppend();
  if (AppendSourceIsTarget()) return p >= 0 && p < Places().count ? &Places().records[p] : nullptr;
  return p >= 0 && p < s.sourcePlaceCount && p < static_cast<int32_t>(s.sourcePlaces.size()) ? &s.sourcePlaces[p]
                                                                                             : nullptr;
}

std::vector<AppendPanelField> PlaceFields() {
  const std::vector<int32_t> texts = {10202, 1656, 10204, 10205, 10206, 13106, 10208};
  const PageAppendState& s = PageAppend();
  if (!s.sourceField) return Filled(texts, "!!!");
  const PlaceRecord* place = SourcePlaceOf(s.places.selected);
  if (s.places.list.empty() || !place) {
    std::vector<AppendPanelField> fields = Filled(texts, "-");
    if (s.places.list.empty()) fields[2].text = "Nincs elnevezve..."_cp.c_str();
    return fields;
  }
  const std::string name = Bounded(place->name, sizeof place->name);
  const int32_t panel = place->kind == 2 || place->kind == 3 ? 2 : place->kind == 4 || place->kind == 5 ? 1 : 0;
  char protection[64] = "";
  if (place->planned) IPTextSet(place->protection, protection, sizeof protection);
  return {{10202, MarkedName('=', FieldDesignation(place->field ? place->field : 1))},
          {1656, "+" + std::string(PlaceIdentifier(name.c_str()))},
          {10204, Bounded(place->description, sizeof place->description)},
          {10205, place->planned ? std::string("Tervezett.......") : std::string("Megjelenített"_cp.c_str())},
          {10206, panel == 2 ? std::string("Paneles....")
                  : panel    ? std::string("Kispaneles........")
                             : std::string()},
          {13106, protection},
          {10208, PlaceTargetText(s.places.selected)}};
}

// The group a source circuit wire will belong to in the target: 1-32 a target group, 0
// without group, -1 not resolved (a new group, or the source's own).
int32_t BusWireTargetGroup(int32_t i) {
  const PageAppendState& s = PageAppend();
  const BusWireRecord& own = FieldRecords().busWires;
  const int32_t target = s.busWires.Target(i);
  if (target > 0 && target <= kBusWires) return own.group[target - 1];
  if (AppendSourceIsTarget()) return own.group[i];
  const int32_t group = s.sourceBusWires.group[i];
  if (group >= 1 && group <= kBusWireGroups && s.groupMatch[group - 1] >= 1 &&
      s.groupMatch[group - 1] <= kBusWireGroups)
    return s.groupMatch[group - 1];
  return -1;
}

std::string GroupName(const BusWireRecord& record, int32_t group) {
  if (group < 1 || group > kBusWireGroups) return "(Csoport nélkül)"_cp.c_str();
  return Bounded(record.groupName[group - 1], sizeof record.groupName[group - 1]);
}

const BusWireRecord& SourceWires() {
  return AppendSourceIsTarget() ? FieldRecords().busWires : PageAppend().sourceBusWires;
}

std::string BusWireResolution(int32_t i) {
  const PageAppendState& s = PageAppend();
  const BusWireRecord& own = FieldRecords().busWires;
  if (const int32_t t = RedirectOf(s.busWires, i); t > 0 && t <= kBusWires)
    return "---> " + Bounded(own.name[t - 1], sizeof own.name[t - 1]) + " (" +
           Bounded(own.text[t - 1], sizeof own.text[t - 1]) + ")";
  return CircuitWireTargetText(i);
}

std::vector<AppendPanelField> BusWireFields() {
  const std::vector<int32_t> texts = {10033, 1617, 1516, 32110, 32114};
  const PageAppendState& s = PageAppend();
  if (!s.sourceField) return Filled(texts, "!!!");
  const int32_t i = s.busWires.selected;
  if (s.busWires.list.empty() || i < 0 || i >= kBusWires) return Filled(texts, "-");
  const BusWireRecord& source = SourceWires();
  const BusWireRecord& own = FieldRecords().busWires;
  std::vector<AppendPanelField> fields = {{10033, Bounded(source.name[i], sizeof source.name[i])},
                                          {1617, Bounded(source.text[i], sizeof source.text[i])},
                                          {1516, BusWireResolution(i)}};
  const int32_t group = BusWireTargetGroup(i);
  const int32_t sourceGroup = source.group[i];
  const bool resolved = group >= 0;
  const BusWireRecord& groups = resolved ? own : source;
  const int32_t shown = resolved ? group : sourceGroup;
  const uint8_t flags = shown >= 1 && shown <= kBusWireGroups ? groups.groupOptions[shown - 1] : 0;
  fields.push_back({32110, shown >= 1 && shown <= kBusWireGroups ? GroupName(groups, shown) : std::string("-")});
  fields.push_back({32111, "", flags & 1 ? 1 : 0});
  fields.push_back({32112, "", flags & 2 ? 1 : 0});
  const std::string from = sourceGroup >= 1 && sourceGroup <= kBusWireGroups
                               ? "[" + GroupName(source, sourceGroup) + "]"
                               : GroupName(source, 0);
  fields.push_back(
      {32114, resolved ? from + " ---> " + GroupName(own, group) : std::string("Új körvezeték csoport!"_cp.c_str())});
  return fields;
}

std::string ManufacturerText(const TerminalTypesRecord& types, int32_t d) {
  ManufacturerReference reference{};
  std::memcpy(&reference, types.manufacturer[d], sizeof reference);
  char text[64] = "";
  GetManufacturerNameText(reference, types.catalogueId1[d] > 0 ? 1 : 0, text, sizeof text);
  return text;
}

std::string TypeName(const TerminalTypesRecord& types, int32_t d) {
  return types.catalogueId1[d] < 1 || types.catalogueId2[d] < 1 ? std::string("Nincs tipusa")
                                                                : Bounded(types.name[d], sizeof types.name[d]);
}

std::string KindName(const TerminalTypesRecord& types, int32_t d) {
  return std::to_string(types.secondNumber[d]) + ".";
}

std::vector<AppendPanelField> TerminalFields() {
  const std::vector<int32_t> texts = {10304, 10317, 1690, 10305, 1516};
  const PageAppendState& s = PageAppend();
  if (!s.sourceField) return Filled(texts, "!!!");
  const int32_t d = s.terminalTypes.selected;
  if (s.terminalTypes.list.empty() || d < 0 || d >= kTerminalTypes) return Filled(texts, "-");
  const TerminalTypesRecord& types = AppendSourceIsTarget() ? FieldRecords().terminalTypes : s.sourceTerminalTypes;
  std::string resolution;
  if (const int32_t t = RedirectOf(s.terminalTypes, d); t > 0 && t <= kTerminalTypes) {
    const TerminalTypesRecord& own = FieldRecords().terminalTypes;
    const int32_t k = t - 1;
    resolution = "---> " + KindName(own, k) + "  " + ManufacturerText(own, k) + "  " + TypeName(own, k);
    if (own.catalogueId1[k] > 0 && own.catalogueId2[k] > 0)
      resolution += "   " + Bounded(own.article[k], sizeof own.article[k]);
  } else if (!AppendSourceIsTarget() && !s.terminalTypes.match[d]) {
    resolution = AppendTargetTexts().newTerminal;
  }
  return {
      {10304, KindName(types, d)},
      {10317, ManufacturerText(types, d)},
      {1690, types.catalogueId1[d] < 1 ? std::string("Nincs tipusa") : Bounded(types.name[d], sizeof types.name[d])},
      {10305, types.catalogueId1[d] < 1 || types.catalogueId2[d] < 1
                  ? std::string("Nincs...  ")
                  : Bounded(types.article[d], sizeof types.article[d])},
      {1516, resolution}};
}

const WireTypeList& SourceWireTypes() {
  return AppendSourceIsTarget() ? FieldRecords().wireTypes : PageAppend().sourceWireTypes;
}

std::vector<AppendPanelField> WireTypeFields() {
  const std::vector<int32_t> texts = {32101, 32103, 32104, 32106};
  const PageAppendState& s = PageAppend();
  if (!s.sourceField) return Filled(texts, "!!!");
  const int32_t c = s.wireTypes.selected;
  if (s.wireTypes.list.empty() || c < 0 || c >= kWireTypesMaximum) return Filled(texts, "-");
  const WireTypeEntry& entry = SourceWireTypes().entry[c];
  std::string resolution, targetText;
  const WireTypeList& own = FieldRecords().wireTypes;
  if (const int32_t t = RedirectOf(s.wireTypes, c); t > 0 && t <= std::min<int32_t>(own.count, kWireTypesMaximum)) {
    resolution = "---> " + Bounded(own.entry[t - 1].name, sizeof own.entry[t - 1].name);
    targetText = Bounded(own.entry[t - 1].crossText, sizeof own.entry[t - 1].crossText);
  } else if (!AppendSourceIsTarget() && !s.wireTypes.match[c]) {
    resolution = AppendTargetTexts().newWireType;
  }
  return {{32101, Bounded(entry.name, sizeof entry.name)},
          {32103, Bounded(entry.crossText, sizeof entry.crossText)},
          {32104, resolution},
          {32106, targetText}};
}

LineAttrib LineOf(const uint8_t (&bytes)[12]) {
  LineAttrib line{};
  std::memcpy(&line, bytes, sizeof line);
  return line;
}

// The line samples of a panel: the group's line of a circuit wire, the wire type's own
// and its target's.
void LineSamplesShow(HWND dialog, AppendKind kind) {
  const PageAppendState& s = PageAppend();
  if (kind == AppendKind::BusWire) {
    const int32_t i = s.busWires.selected;
    if (!s.sourceField || i < 0 || i >= kBusWires) return;
    const int32_t group = BusWireTargetGroup(i);
    const BusWireRecord& groups = group >= 0 ? FieldRecords().busWires : SourceWires();
    const int32_t shown = group >= 0 ? group : SourceWires().group[i];
    const bool inRange = shown >= 1 && shown <= kBusWireGroups;
    BusWireGroupLineSample(dialog, 32113, 1, inRange ? groups.groupLine[shown - 1] : LineAttrib{}, inRange ? shown : 0,
                           inRange ? groups.groupOptions[shown - 1] : 0);
    return;
  }
  if (kind != AppendKind::WireType) return;
  const int32_t c = s.wireTypes.selected;
  if (!s.sourceField || c < 0 || c >= kWireTypesMaximum) return;
  DlgItemLineSample(dialog, 32102, LineOf(SourceWireTypes().entry[c].lineAttribute), 0);
  const WireTypeList& own = FieldRecords().wireTypes;
  const int32_t t = RedirectOf(s.wireTypes, c);
  if (t > 0 && t <= std::min<int32_t>(own.count, kWireTypesMaximum)) {
    DlgItemLineSample(dialog, 32105, LineOf(own.entry[t - 1].lineAttribute), 0);
    return;
  }
  // Without a target the sample is only the dialog's face.
  HWND sample = GetDlgItem(dialog, 32105);
  if (!sample) return;
  RECT area{};
  GetClientRect(sample, &area);
  HDC dc = GetDC(sample);
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &area, face);
  DeleteObject(face);
  ReleaseDC(sample, dc);
}

// One chooser per kind; a second request while it is open is ignored.
bool g_choosing[4] = {};

// The chooser's result as a target index (0-based), kCancelled when it was cancelled.
constexpr int32_t kCancelled = -1000;

// The terminal selection of the circuit diagram settings over this field's list; only a
// terminal type is a target.
int32_t TerminalTypeChoose(HWND dialog) {
  settings::TerminalSelectState& s = settings::TerminalSelect();
  s.working = {settings::kTerminalTypeFirst + (s.current >= 0 ? s.current : 0), 0, 0};
  if (settings::TerminalSelectSettingsBox(dialog, 1) != IDOK || s.working.code < settings::kTerminalTypeFirst) return kCancelled;
  return s.working.code - settings::kTerminalTypeFirst;
}
int32_t ChooseTarget(HWND dialog, AppendKind kind) {
  switch (kind) {
    case AppendKind::Place: return SelectMountingPlaceBox(dialog) ? PlaceEditor().currentPlace - 1 : kCancelled;
    case AppendKind::BusWire: return BusWireSelectDlg(dialog) ? BusWireView().moduleBusWire : kCancelled;
    case AppendKind::TerminalType: return TerminalTypeChoose(dialog);
    // The circuit settings' wire type chooser, without its finish button and layer choice.
    default: return WireTypeSelect(dialog, kWireTypeChooseHelp, 1, 1) == 1 ? raster::DrawnWires().currentType : kCancelled;
  }
}

// The dialogs of the family: their kind, template, list and texts.
struct RedirectDialogKind {
  AppendKind kind;
  const char* templateName;
  ListControlDesc* record;
  int32_t helpTopic;
  int32_t chooseTip;
};

ListControlDesc& BusWireListRecord() {
  static const int32_t widths[8] = {90, 16, 16, 40, 160, 70, 140, 180};
  static ListControlDesc record = ListCtrlRecordMake("BusWireListAt", 8, 20881, kList, widths);
  return record;
}
ListControlDesc& TerminalListRecord() {
  static const int32_t widths[5] = {50, 110, 110, 110, 200};
  static ListControlDesc record = ListCtrlRecordMake("TerminalListAt", 5, 20889, kList, widths);
  return record;
}
ListControlDesc& WireListRecord() {
  static const int32_t widths[4] = {130, 70, 80, 200};
  static ListControlDesc record = ListCtrlRecordMake("SetWireListAt", 4, 20894, kList, widths);
  return record;
}

struct RedirectDialogState {
  const RedirectDialogKind* kind = nullptr;
  HWND list = nullptr;
  HWND opener = nullptr;
  HICON arrows = nullptr, undoIcon = nullptr;
  HBITMAP select = nullptr;
  ToolTipList tips{};
  // The list's default columns, kept the first time a dialog of the kind opens.
  int32_t defaults[3][LIST_CONTROL_MAX_COLUMNS] = {};
  bool defaultsKept[3] = {};
};
RedirectDialogState g_box;

int32_t KindSlot(AppendKind kind) { return static_cast<int32_t>(kind) - 1; }

void ListFill(HWND dialog) {
  const AppendKind kind = g_box.kind->kind;
  AppendUsedListsBuild();
  const int32_t selected = AppendResolutionOf(kind).selected;
  switch (kind) {
    case AppendKind::BusWire: CircuitWireListFill(g_box.list, g_box.kind->record, selected); break;
    case AppendKind::TerminalType: TerminalTypeListFill(g_box.list, g_box.kind->record, selected); break;
    default: AppendWireTypeListFill(g_box.list, g_box.kind->record, selected); break;
  }
  AppendPanelRefresh(dialog, kind);
}

void BoxInit(HWND dialog) {
  const RedirectDialogKind& kind = *g_box.kind;
  DialogAnchorControl() = g_box.opener;
  DialogPlaceBelowAnchor(dialog);
  const int32_t slot = KindSlot(kind.kind);
  if (!g_box.defaultsKept[slot]) {
    g_box.defaultsKept[slot] = true;
    std::memcpy(g_box.defaults[slot], kind.record->storedWidths, sizeof g_box.defaults[slot]);
  }
  SetDlgSysMenu(dialog);
  g_box.arrows = LoadIconA(ModuleResourceInstance(), "ArrowsIco");
  ApplDllVezMu* host = ModuleHost();
  g_box.undoIcon = LoadIconA(host ? host->BaseResourceInstance : nullptr, "SaveSablonIco");
  SendDlgItemMessageA(dialog, kChoose, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(g_box.arrows));
  if (g_box.undoIcon)
    SendDlgItemMessageA(dialog, kUndo, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(g_box.undoIcon));
  if (kind.kind == AppendKind::BusWire) g_box.select = LoadBitmapA(ModuleResourceInstance(), "Select");
  g_box.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), kind.record, kUserList);
  ListFill(dialog);
  if (kind.kind == AppendKind::WireType)
    for (int32_t id : {32101, 32103}) SetDlgItemTextA(dialog, id, "-");
  SetModulRc(ModuleResourceInstance());
  SetToolTipWindow(&g_box.tips, dialog, kChoose, kind.chooseTip, 0);
  SetToolTipWindow(&g_box.tips, dialog, kUndo, 4920, 0);
}

void BoxDestroy(HWND dialog) {
  DestroyToolTipWindow(&g_box.tips, dialog);
  ListCtrlColumnWidthsSave(&g_box.list, g_box.kind->record, kUserList);
  if (g_box.select) DeleteObject(g_box.select);
  g_box.select = nullptr;
}

void RowsRedraw() {
  if (g_box.list) ListCtrlRedrawVisible(g_box.list);
}

bool BoxCommand(HWND dialog, int32_t id) {
  const AppendKind kind = g_box.kind->kind;
  switch (id) {
    case IDOK: EndDialog(dialog, 1); return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kUndoAll:
      AppendRedirectUndoAll(kind);
      AppendPanelRefresh(dialog, kind);
      RowsRedraw();
      return true;
    case kUndo:
      AppendRedirectUndoSelected(kind);
      AppendPanelRefresh(dialog, kind);
      RowsRedraw();
      return true;
    case kChoose:
      AppendRedirectChoose(dialog, kind);
      RowsRedraw();
      return true;
    case kHelp:
      HtmlHelpA(GetDesktopWindow(), raster::CircuitRun().helpFile, HH_HELP_CONTEXT,
                static_cast<DWORD_PTR>(g_box.kind->helpTopic));
      return true;
  }
  return false;
}

void RowSelected(HWND dialog, const NMLISTVIEW* change) {
  if (!(change->uNewState & LVIS_SELECTED)) return;
  const AppendKind kind = g_box.kind->kind;
  AppendResolution& r = AppendResolutionOf(kind);
  if (change->iItem < 0 || change->iItem >= static_cast<int32_t>(r.list.size())) {
    MessageBeep(0);
    return;
  }
  const int32_t chosen = r.list[change->iItem];
  if (chosen == r.selected && kind != AppendKind::WireType) return;
  r.selected = chosen;
  AppendPanelRefresh(dialog, kind);
}

void BoxNotify(HWND dialog, const NMHDR* n) {
  if (n->idFrom != static_cast<UINT_PTR>(kList)) return;
  switch (n->code) {
    case LVN_ITEMCHANGED: RowSelected(dialog, reinterpret_cast<const NMLISTVIEW*>(n)); return;
    case NM_DBLCLK: PostMessageA(dialog, WM_COMMAND, kChoose, 0); return;
    case NM_RCLICK: AppendRedirectMenu(dialog, g_box.kind->kind); return;
    case LVN_KEYDOWN: {
      const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(n);
      if (key->wVKey == VK_DELETE) PostMessageA(dialog, WM_COMMAND, kUndo, 0);
      if (key->wVKey == VK_INSERT) PostMessageA(dialog, WM_COMMAND, kChoose, 0);
      return;
    }
  }
}

void RowDraw(const DRAWITEMSTRUCT* item) {
  switch (g_box.kind->kind) {
    case AppendKind::BusWire:
      CircuitWireTargetRowDraw(item, g_box.kind->record, static_cast<LPARAM>(item ? item->itemData : 0));
      break;
    case AppendKind::TerminalType: TerminalTypeTargetRowDraw(item, g_box.kind->record); break;
    default: WireTypeTargetRowDraw(item, g_box.kind->record); break;
  }
}

INT_PTR CALLBACK RedirectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: BoxInit(dialog); return TRUE;
    case WM_DRAWITEM: RowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_MEASUREITEM:
      if (g_box.kind->kind == AppendKind::WireType) reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight += 2;
      return TRUE;
    case WM_PAINT:
      // The line samples are painted over the controls once the dialog has painted.
      if (g_box.kind->kind != AppendKind::TerminalType) PostMessageA(dialog, WM_APP, 0, 0);
      return FALSE;
    case WM_APP: LineSamplesShow(dialog, g_box.kind->kind); return TRUE;
    case WM_NOTIFY: BoxNotify(dialog, reinterpret_cast<const NMHDR*>(lParam)); return TRUE;
    case WM_SETCURSOR: CallToolTipWindow(&g_box.tips, dialog, wParam, lParam); return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&g_box.tips, dialog); return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&g_box.tips, dialog);
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != kDefaultWidths) return FALSE;
      ListCtrlColumnWidthsSet(g_box.list, g_box.defaults[KindSlot(g_box.kind->kind)], g_box.kind->record->columnCount);
      return TRUE;
    case WM_DESTROY: BoxDestroy(dialog); return FALSE;
    case WM_COMMAND: return BoxCommand(dialog, LOWORD(wParam)) ? TRUE : FALSE;
  }
  return FALSE;
}

// The opener: the state as it was is put back when the dialog ends with Cancel.
void RedirectBoxRun(HWND owner, const RedirectDialogKind& kind, int32_t button) {
  const PageAppendState kept = PageAppend();
  g_box.kind = &kind;
  g_box.opener = GetDlgItem(owner, button);
  if (DialogBoxParamA(ModuleResourceInstance(), kind.templateName, owner, RedirectDlgProc, 0) == 0) PageAppend() = kept;
  g_box.kind = nullptr;
}

}  // namespace

std::vector<AppendPanelField> AppendPanelFields(AppendKind kind) {
  switch (kind) {
    case AppendKind::Place: return PlaceFields();
    case AppendKind::BusWire: return BusWireFields();
    case AppendKind::TerminalType: return TerminalFields();
    default: return WireTypeFields();
  }
}

int32_t AppendRedirectSelected(AppendKind kind) {
  const AppendResolution& r = AppendResolutionOf(kind);
  return Listed(r, r.selected) ? r.selected : -1;
}

void AppendPanelRefresh(HWND dialog, AppendKind kind) {
  for (const AppendPanelField& field : AppendPanelFields(kind)) {
    if (field.check >= 0)
      CheckDlgButton(dialog, field.control, field.check ? BST_CHECKED : BST_UNCHECKED);
    else
      SetDlgItemTextA(dialog, field.control, field.text.c_str());
  }
  const AppendResolution& r = AppendResolutionOf(kind);
  const int32_t selected = AppendRedirectSelected(kind);
  const bool any = PageAppend().sourceField && selected >= 0;
  EnableWindow(GetDlgItem(dialog, kChoose), any);
  if (kind != AppendKind::Place) EnableWindow(GetDlgItem(dialog, IDOK), any);
  EnableWindow(GetDlgItem(dialog, kUndo), any && RedirectOf(r, selected) != 0);
  LineSamplesShow(dialog, kind);
}

int32_t AppendRedirectChoose(HWND dialog, AppendKind kind) {
  bool& busy = g_choosing[static_cast<int32_t>(kind)];
  if (busy) return 0;
  busy = true;
  HWND button = GetDlgItem(dialog, kChoose);
  SendMessageA(button, BM_SETSTATE, TRUE, 0);
  const int32_t target = ChooseTarget(dialog, kind);
  SendMessageA(button, BM_SETSTATE, FALSE, 0);
  busy = false;
  if (target == kCancelled) return 0;
  // Without a selected object or with a target the field lacks, it only beeps.
  const int32_t result = AppendRedirectSet(kind, AppendRedirectSelected(kind), target);
  AppendPanelRefresh(dialog, kind);
  return result == 0 ? 1 : 0;
}

void AppendRedirectUndoSelected(AppendKind kind) { AppendRedirectUndo(kind, AppendRedirectSelected(kind)); }

void RedirectPopupMenu(HWND dialog, const char* label, int32_t undoEnabled, int32_t undoAllEnabled) {
  std::string twice = "Dupla...";
  char text[16] = "";
  ApplDllVezMu* host = ModuleHost();
  if (host && host->BaseResourceInstance && LoadStringA(host->BaseResourceInstance, 208, text, 9) > 0) twice = text;
  const std::string choose = std::string(label) + "\t  /Insert, " + twice;
  const std::string undo = ModuleString(4920, "Az átírányítás visszavonása!......."_cp.c_str()) + "\t  /Delete";
  const std::string undoAll = ModuleString(4919, "Minden átírányítás visszavonása!......."_cp.c_str());
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, kChoose, choose.c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING | (undoEnabled ? MF_ENABLED : MF_GRAYED), kUndo, undo.c_str());
  AppendMenuA(menu, MF_STRING | (undoAllEnabled ? MF_ENABLED : MF_GRAYED), kUndoAll, undoAll.c_str());
  POINT at{};
  GetCursorPos(&at);
  const int32_t command =
      TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
  if (command) PostMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

void AppendRedirectMenu(HWND dialog, AppendKind kind) {
  struct Label {
    int32_t id;
    const char* text;
  };
  static const Label labels[4] = {{4915, "Szereléshely átirányítása......."},
                                  {4916, "Körvezeték átirányítása......."},
                                  {4918, "Sorkapocs átirányítása......."},
                                  {4917, "Vezeték átirányítása......."}};
  const Label& label = labels[static_cast<int32_t>(kind)];
  const AppendResolution& r = AppendResolutionOf(kind);
  const int32_t selected = AppendRedirectSelected(kind);
  bool anyRedirect = false;
  for (int32_t i : r.list) anyRedirect |= RedirectOf(r, i) != 0;
  RedirectPopupMenu(dialog, ModuleString(label.id, cp1250::FromUtf8(label.text).c_str()).c_str(),
                    RedirectOf(r, selected) != 0, anyRedirect);
}

void BusWireRedirectBox(HWND owner) {
  static const RedirectDialogKind kind{AppendKind::BusWire, "KorvezetekAtiranyitBox", &BusWireListRecord(), 203, 4912};
  RedirectBoxRun(owner, kind, 10034);
}

void TerminalRedirectBox(HWND owner) {
  static const RedirectDialogKind kind{AppendKind::TerminalType, "SorkapocsAtiranyitBox", &TerminalListRecord(), 204,
                                       4913};
  RedirectBoxRun(owner, kind, 10041);
}

void WireRedirectBox(HWND owner) {
  static const RedirectDialogKind kind{AppendKind::WireType, "VezetekAtiranyitBox", &WireListRecord(), 205, 4914};
  RedirectBoxRun(owner, kind, 10550);
}

