// The new-device and modify dialogs of a placed communication device: state, type text
// with its history, mounting place, catalogue type, designation and the list of its
// logical nodes; and what OK stores of them.
#include "baydevices/communication_device_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "logicalnodes/apparatus_function_table.h"
#include "logicalnodes/apparatus_functions.h"
#include "baydevices/station_bus_run.h"
#include "frame/combo_history.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "logicalnodes/lnode_classes.h"
#include "moduleentry/dialog_tips.h"
#include "plans/device_designation_dialogs.h"
#include "plans/device_nominal.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "plans/place_dialogs.h"
#include "plans/device_type.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/record_text.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace baydevices {

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kTypeHistoryFile[] = "PlanwiseFunctions.Ini";
constexpr char kTypeHistorySection[] = "KommunikType";
constexpr int32_t kStateCombo = 10410, kTypeCombo = 10409, kPlaceText = 1656, kPlaceChoose = 10209;
constexpr int32_t kTypeRemove = 10205, kTypeChoose = 1635, kTypeNominal = 1516, kTypeName = 1690;
constexpr int32_t kLetterButton = 1511, kNumberButton = 10404, kLetterList = 10402, kDeviceList = 10408;
constexpr int32_t kNodeList = 1616, kNodeAdd = 1614, kNodeInsert = 1636, kNodeReplace = 1639, kNodeDelete = 1615;
constexpr int32_t kHistoryAdd = 2071, kHistoryRemove = 2072, kHelpButton = 2082, kGoOn = 7;
constexpr int32_t kHelpTopic = 223;
constexpr int32_t kNodeColumns = 2, kNodeTitles = 2091;
constexpr int32_t kNodeWidths[kNodeColumns] = {60, 260};
constexpr int32_t kStateTextIds[5] = {143, 144, 145, 256, 518};
constexpr int32_t kMenuAdd = 2068, kMenuReplace = 2069, kMenuDelete = 2070, kMenuInsert = 2071;
constexpr int32_t kTipAdd = 15001, kTipRemove = 15002;
constexpr size_t kTypeLength = 30;
constexpr int32_t kDeviceTypeKind = 34;
constexpr UINT kHostAccelerators = 208;

ToolTipList g_tips;

CommunicationDeviceEdit& Edit() {
  static CommunicationDeviceEdit edit;
  return edit;
}

// The record of the device being edited, kept apart while the dialog runs: the device
// list of the letter reads every listed device into the shared record, which gets this
// one back after each fill; what the dialog changes of the record goes into both.
ApparatusRecord* g_edited = nullptr;
std::vector<logicalnodes::FunctionTypeEntry> g_newNodes;  // the new device's nodes while a stored one is chosen
bool g_listFilling = false;

void SharedRecordBack() {
  if (g_edited) Apparatus().record = *g_edited;
}

void SharedRecordKeep() {
  if (g_edited) *g_edited = Apparatus().record;
}

ListControlDesc& NodeRecord() {
  static ListControlDesc record =
      ListCtrlRecordMake("KommuniklNodeTypes", kNodeColumns, kNodeTitles, kNodeList, kNodeWidths);
  return record;
}

std::string ModuleText(int32_t id) {
  char text[256] = {};
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text);
  return text;
}

// A host text, its built-in default while the host has none.
std::string HostText(UINT id) {
  char text[9] = "Dupla...";
  const ApplDllVezMu* host = ModuleHost();
  char loaded[sizeof text] = {};
  if (host && host->BaseResourceInstance && LoadStringA(host->BaseResourceInstance, id, loaded, sizeof loaded) > 0)
    std::memcpy(text, loaded, sizeof text);
  return text;
}

std::string NodeClass(const logicalnodes::FunctionTypeEntry& entry) {
  return std::string(entry.IEClNode, strnlen(entry.IEClNode, sizeof entry.IEClNode));
}

std::string ItemText(HWND dialog, int32_t id, size_t limit) {
  char text[256] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return std::string(text, std::min(std::strlen(text), limit));
}

HWND NodeList(HWND dialog) { return GetDlgItem(dialog, kNodeList); }

int32_t FocusedRow(HWND dialog) {
  return static_cast<int32_t>(SendMessageA(NodeList(dialog), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

bool NodesEditable() {
  const CommunicationDeviceEdit& e = Edit();
  return !e.newDialog || e.apparatus == kNewCommunicationDevice;
}

bool SameNodes(const std::vector<logicalnodes::FunctionTypeEntry>& a, const std::vector<logicalnodes::FunctionTypeEntry>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (NodeClass(a[i]) != NodeClass(b[i])) return false;
  return true;
}

// The changes the modify dialog's OK waits for.
bool Changed(HWND dialog) {
  const CommunicationDeviceEdit& e = Edit();
  const CommunicationDeviceStored& s = e.stored;
  const DeviceEditState& d = DeviceEdit();
  // A catalogue type removed or chosen is a change too: the box and the record show it.
  return e.place != s.place || e.rail != s.rail || e.state != s.state || e.catalogueType != s.catalogueType ||
         ItemText(dialog, kTypeCombo, kTypeLength) != s.typeText || std::string(d.deviceName) != s.name ||
         !SameNodes(e.nodes, s.nodes) || e.x != s.x || e.y != s.y || e.page != s.page;
}

// A new device needs a logical node; a stored one a logical node and a change.
bool OkAllowed(HWND dialog) {
  const CommunicationDeviceEdit& e = Edit();
  const bool any = !e.nodes.empty();
  return e.newDialog ? any : any && Changed(dialog);
}

void ButtonsEnable(HWND dialog) {
  const CommunicationDeviceEdit& e = Edit();
  const bool editable = NodesEditable();
  const bool any = !e.nodes.empty();
  const bool room = e.nodes.size() < static_cast<size_t>(logicalnodes::kFunctionListLimit);
  EnableWindow(GetDlgItem(dialog, kNodeAdd), editable && room);
  EnableWindow(GetDlgItem(dialog, kNodeInsert), editable && room && any);
  EnableWindow(GetDlgItem(dialog, kNodeReplace), editable && any);
  EnableWindow(GetDlgItem(dialog, kNodeDelete), editable && any);
  for (int32_t id : {kTypeCombo, kTypeRemove, kTypeChoose}) EnableWindow(GetDlgItem(dialog, id), editable);
  EnableWindow(GetDlgItem(dialog, kTypeNominal), editable && e.catalogueType > 0);
  EnableWindow(GetDlgItem(dialog, IDOK), OkAllowed(dialog));
}

void NodesShow(HWND dialog, int32_t focus) {
  const CommunicationDeviceEdit& e = Edit();
  HWND list = NodeList(dialog);
  const int32_t count = static_cast<int32_t>(e.nodes.size());
  ListCtrlRowsReset(list, &NodeRecord(), count, focus >= 0 && focus < count ? focus : -1);
  ListCtrlSelectionShow(list, &NodeRecord());
  ButtonsEnable(dialog);
}

void NodeRowDraw(const DRAWITEMSTRUCT* item) {
  const CommunicationDeviceEdit& e = Edit();
  const int32_t row = static_cast<int32_t>(item->itemData);
  if (row < 0 || row >= static_cast<int32_t>(e.nodes.size())) return;
  const std::string name = NodeClass(e.nodes[static_cast<size_t>(row)]);
  std::string description;
  logicalnodes::LNodeClassCheck(name.c_str(), &description);
  HDC dc = item->hDC;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const int saved = SaveDC(dc);
  HBRUSH brush = CreateSolidBrush(selected ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_WINDOW));
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT));
  const int32_t split = item->rcItem.left + static_cast<int32_t>(SendMessageA(item->hwndItem, LVM_GETCOLUMNWIDTH, 0, 0));
  const std::string cells[2] = {name, description};
  const RECT rects[2] = {{item->rcItem.left + 4, item->rcItem.top, split - 2, item->rcItem.bottom},
                         {split + 4, item->rcItem.top, item->rcItem.right - 2, item->rcItem.bottom}};
  for (int c = 0; c < 2; ++c) {
    char text[128] = {};
    std::snprintf(text, sizeof text, "%s", cells[c].c_str());
    RECT rect = rects[c];
    TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &rect,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  RestoreDC(dc, saved);
}

// The class dialog on an empty working list: the class it gave, "" on Cancel.
bool ClassAsk(HWND dialog, const std::string& start, std::string* chosen) {
  logicalnodes::FunctionWorkingList& list = logicalnodes::PlanwiseFunctions().list;
  list.count = 0;
  list.capacity = logicalnodes::kFunctionListCapacity;
  std::memset(&list.entries[0], 0, sizeof list.entries[0]);
  logicalnodes::LNodeTypeEditSet(start.c_str());
  if (logicalnodes::LNodeTypeBox(dialog, true, false, StationBusRun().helpFile) != 1 || list.count < 1) return false;
  *chosen = NodeClass(list.entries[0]);
  list.count = 0;
  return true;
}

void NodeAdd(HWND dialog, bool insert) {
  CommunicationDeviceEdit& e = Edit();
  if (!NodesEditable() || e.nodes.size() >= static_cast<size_t>(logicalnodes::kFunctionListLimit) || (insert && e.nodes.empty())) {
    MessageBeep(MB_OK);
    return;
  }
  std::string name;
  if (!ClassAsk(dialog, "", &name)) return;
  logicalnodes::FunctionTypeEntry entry{};
  std::memcpy(entry.IEClNode, name.data(), std::min(name.size(), sizeof entry.IEClNode - 1));
  int32_t at = static_cast<int32_t>(e.nodes.size());
  if (insert) at = std::clamp(FocusedRow(dialog) + 1, 0, static_cast<int32_t>(e.nodes.size()));
  e.nodes.insert(e.nodes.begin() + at, entry);
  NodesShow(dialog, at);
}

void NodeReplace(HWND dialog) {
  CommunicationDeviceEdit& e = Edit();
  const int32_t row = FocusedRow(dialog);
  if (!NodesEditable() || row < 0 || row >= static_cast<int32_t>(e.nodes.size())) {
    MessageBeep(MB_OK);
    return;
  }
  logicalnodes::FunctionTypeEntry& entry = e.nodes[static_cast<size_t>(row)];
  std::string name;
  if (!ClassAsk(dialog, NodeClass(entry), &name)) return;
  std::memset(entry.IEClNode, 0, sizeof entry.IEClNode);
  std::memcpy(entry.IEClNode, name.data(), std::min(name.size(), sizeof entry.IEClNode - 1));
  NodesShow(dialog, row);
}

std::vector<int32_t> SelectedRows(HWND list, size_t count) {
  std::vector<int32_t> rows;
  for (int32_t row = static_cast<int32_t>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
       row >= 0; row = static_cast<int32_t>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED)))
    if (row < static_cast<int32_t>(count)) rows.push_back(row);
  return rows;
}

void NodesDelete(HWND dialog) {
  CommunicationDeviceEdit& e = Edit();
  const std::vector<int32_t> rows = SelectedRows(NodeList(dialog), e.nodes.size());
  if (!NodesEditable() || rows.empty()) {
    MessageBeep(MB_OK);
    return;
  }
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) e.nodes.erase(e.nodes.begin() + *it);
  NodesShow(dialog, std::min(rows.front(), static_cast<int32_t>(e.nodes.size()) - 1));
}

void NodeMenu(HWND dialog, int x, int y) {
  const CommunicationDeviceEdit& e = Edit();
  const bool editable = NodesEditable();
  const bool room = e.nodes.size() < static_cast<size_t>(logicalnodes::kFunctionListLimit);
  const bool any = !e.nodes.empty();
  HMENU menu = CreatePopupMenu();
  auto add = [&](int32_t id, const std::string& text, bool on) {
    AppendMenuA(menu, MF_STRING | (on ? MF_ENABLED : MF_GRAYED), static_cast<UINT_PTR>(id), text.c_str());
  };
  add(kNodeAdd, ModuleText(kMenuAdd), editable && room);
  add(kNodeInsert, ModuleText(kMenuInsert) + " /Insert", editable && room && any);
  add(kNodeReplace, ModuleText(kMenuReplace) + " /" + HostText(kHostAccelerators), editable && any);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  add(kNodeDelete, ModuleText(kMenuDelete) + " /Delete", editable && any);
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

void PlaceShow(HWND dialog) {
  const CommunicationDeviceEdit& e = Edit();
  char text[128] = {};
  PlaceFullSignText(1, e.place, e.rail, text);
  SetDlgItemTextA(dialog, kPlaceText, text);
}

void DesignationShow(HWND dialog) {
  const DeviceEditState& d = DeviceEdit();
  SetDlgItemTextA(dialog, kLetterButton, std::string(d.signCode, strnlen(d.signCode, sizeof d.signCode)).c_str());
  SetDlgItemTextA(dialog, kNumberButton, d.numberText);
}

void PlaceChoose(HWND dialog) {
  CommunicationDeviceEdit& e = Edit();
  if (e.apparatus > 0 && DeviceHasPlacedSymbols()) {
    MessageBeep(MB_OK);
    return;
  }
  if (SelectMountingPlaceBox(dialog) == 0) return;
  e.place = static_cast<int16_t>(Places().currentPlace);
  e.rail = static_cast<int16_t>(Places().selectionMark);
  DeviceEdit().place = e.place;
  DeviceEdit().rail = e.rail;
  PlaceShow(dialog);
  ButtonsEnable(dialog);
}

// The stored functions of a device as logical nodes; the shared record is the edited
// device's again afterwards.
std::vector<logicalnodes::FunctionTypeEntry> StoredNodes(int32_t apparatus) {
  std::vector<logicalnodes::FunctionTypeEntry> nodes;
  logicalnodes::PlanwiseFunctionState& functions = logicalnodes::PlanwiseFunctions();
  if (ApparatusRecordRead(FieldUnit().unit, apparatus, 1, 1) >= 0) {
    functions.record = Apparatus().record;
    std::memset(&functions.device, 0, sizeof functions.device);
    logicalnodes::DeviceFunctionCount(functions.record) = 0;
    if (logicalnodes::LoadApparatusFunctionTable(FieldUnit().currentField, apparatus) != 0)
      for (int i = 0; i < logicalnodes::DeviceFunctionCount(functions.record) && i < logicalnodes::kFunctionListLimit; ++i)
        nodes.push_back(functions.device.entries[i]);
  }
  SharedRecordBack();
  return nodes;
}

// A device of the letter chosen in the new-device dialog is stored in place of a new
// one: its functions become the list, which it keeps; back on a new entry the new
// device's own nodes return.
void DesignationChosen(HWND dialog) {
  CommunicationDeviceEdit& e = Edit();
  SharedRecordBack();
  DesignationShow(dialog);
  if (e.newDialog) {
    const int32_t chosen = DeviceEdit().device > 0 ? DeviceEdit().device : kNewCommunicationDevice;
    if (chosen != e.apparatus) {
      if (e.apparatus == kNewCommunicationDevice) g_newNodes = e.nodes;
      e.nodes = chosen == kNewCommunicationDevice ? g_newNodes : StoredNodes(chosen);
      e.apparatus = chosen;
      NodesShow(dialog, 0);
    }
  }
  ButtonsEnable(dialog);
}

// The current field's codes and the numbers of the device's code, as the dialog lists
// them: a refresh leaves the lists of the field it collected last.
void FieldLettersLoad() {
  DeviceEditState& d = DeviceEdit();
  LetterListStore& lists = LetterLists();
  lists.codeCount = 0;
  lists.numberCount = 0;
  SignCodesRead(FieldUnit().unit);
  d.group = FindSignLetterGroup(d.signCode, &d.codeIndex);
  if (d.group > 0) SignNumbersRead(FieldUnit().unit, d.group);
  d.entryIndex = d.device > 0 ? FindDeviceListIndex(d.device) : -1;
}

void DeviceListFill(HWND dialog) {
  g_listFilling = true;
  FillDeviceListView(GetDlgItem(dialog, kDeviceList));
  g_listFilling = false;
  SharedRecordBack();
}

void Init(HWND dialog) {
  CommunicationDeviceEdit& e = Edit();
  for (int32_t id : kStateTextIds)
    SendDlgItemMessageA(dialog, kStateCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(BaylogicDefaultText(id)));
  SendDlgItemMessageA(dialog, kStateCombo, CB_SETCURSEL, e.state, 0);
  ComboHistoryLoad(dialog, kTypeCombo, kTypeHistorySection, kTypeHistoryFile);
  SendDlgItemMessageA(dialog, kTypeCombo, CB_LIMITTEXT, kTypeLength, 0);
  SetDlgItemTextA(dialog, kTypeCombo, e.typeText);
  SetDlgItemTextA(dialog, kTypeName, e.catalogueName);
  PlaceShow(dialog);
  FieldLettersLoad();
  FillSignLetterList(dialog);
  SelectSignLetterInList(dialog);
  DeviceListViewUse(GetDlgItem(dialog, kDeviceList), DeviceListFill);
  DeviceListFill(dialog);
  DesignationShow(dialog);
  ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &NodeRecord(), kUserList);
  SetToolTipWindow(&g_tips, dialog, kHistoryAdd, kTipAdd, 0);
  SetToolTipWindow(&g_tips, dialog, kHistoryRemove, kTipRemove, 0);
  NodesShow(dialog, 0);
}

void End(HWND dialog, INT_PTR result) {
  DestroyToolTipWindow(&g_tips, dialog);
  HWND list = NodeList(dialog);
  ListCtrlColumnWidthsSave(&list, &NodeRecord(), kUserList);
  EndDialog(dialog, result);
}

void Ok(HWND dialog) {
  CommunicationDeviceEdit& e = Edit();
  if (!OkAllowed(dialog)) {
    MessageBeep(MB_OK);
    return;
  }
  const std::string type = ItemText(dialog, kTypeCombo, kTypeLength);
  std::snprintf(e.typeText, sizeof e.typeText, "%s", type.c_str());
  int changed = 0;
  if (!type.empty())
    ComboHistoryAddText(dialog, kTypeCombo, kTypeHistorySection, kTypeHistoryFile, static_cast<int>(kTypeLength),
                        &changed);
  End(dialog, IDOK);
}

// The catalogue type out of the record with the texts it brought.
void TypeRemove() {
  SharedRecordBack();
  ApparatusRecord& r = Apparatus().record;
  r.typeNumber = 0;
  r.secondNumber = 0;
  std::memset(r.typeText, 0, sizeof r.typeText);
  std::memset(r.nominal, 0, sizeof r.nominal);
  std::memset(r.manufacturer, 0, sizeof r.manufacturer);
  SharedRecordKeep();
}

// A catalogue type: its name shown and put into the box, its type text taken over.
void TypeChoose(HWND dialog) {
  CommunicationDeviceEdit& e = Edit();
  if (!NodesEditable()) {
    MessageBeep(MB_OK);
    return;
  }
  DeviceTypeChoice choice;
  choice.type = e.catalogueType;
  if (!SelectDeviceTypeFromCatalogue(dialog, DeviceEdit().signCode, -1, &choice.type, &choice.construct,
                                     &choice.option, kDeviceTypeKind, choice.manufacturer) ||
      choice.type <= 0 || !DeviceTypeChoiceRead(dialog, choice))
    return;
  e.catalogueType = choice.type;
  RecordTextSet(e.catalogueName, choice.typeName);
  SharedRecordBack();
  ApparatusRecord& r = Apparatus().record;
  r.typeNumber = choice.type;
  r.secondNumber = static_cast<int16_t>(choice.construct);
  RecordTextSet(r.typeText, choice.typeName);
  RecordTextSet(r.nominal, choice.nominal);
  std::memcpy(r.manufacturer, choice.manufacturer, sizeof choice.manufacturer);
  SharedRecordKeep();
  SetDlgItemTextA(dialog, kTypeName, e.catalogueName);
  if (ItemText(dialog, kTypeCombo, kTypeLength).empty()) SetDlgItemTextA(dialog, kTypeCombo, e.catalogueName);
  ButtonsEnable(dialog);
}

void HelpShow() {
  HtmlHelpA(GetDesktopWindow(), StationBusRun().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(kHelpTopic));
}

bool Command(HWND dialog, int32_t id, int32_t code) {
  CommunicationDeviceEdit& e = Edit();
  switch (id) {
    case IDOK: Ok(dialog); return true;
    case IDCANCEL: End(dialog, IDCANCEL); return true;
    case kGoOn: End(dialog, kGoOn); return true;
    case kHelpButton: HelpShow(); return true;
    case kStateCombo:
      if (code == CBN_SELCHANGE) {
        const LRESULT state = SendDlgItemMessageA(dialog, kStateCombo, CB_GETCURSEL, 0, 0);
        if (state < 0 || state > 4) MessageBeep(MB_OK);
        else e.state = static_cast<uint8_t>(state);
        ButtonsEnable(dialog);
      }
      return true;
    case kTypeCombo:
      if (code == CBN_EDITCHANGE || code == CBN_SELCHANGE) PostMessageA(dialog, WM_APP, 0, 0);
      return true;
    case kHistoryAdd:
    case kHistoryRemove: {
      int changed = 0;
      if (id == kHistoryAdd)
        ComboHistoryAddText(dialog, kTypeCombo, kTypeHistorySection, kTypeHistoryFile, static_cast<int>(kTypeLength),
                            &changed);
      else
        ComboHistoryRemoveText(dialog, kTypeCombo, kTypeHistorySection, kTypeHistoryFile,
                               static_cast<int>(kTypeLength), &changed);
      return true;
    }
    case kPlaceChoose: PlaceChoose(dialog); return true;
    case kTypeRemove:
      if (!NodesEditable() || e.catalogueType <= 0) {
        MessageBeep(MB_OK);
        return true;
      }
      e.catalogueType = 0;
      e.catalogueName[0] = 0;
      TypeRemove();
      SetDlgItemTextA(dialog, kTypeName, "");
      ButtonsEnable(dialog);
      return true;
    case kTypeChoose: TypeChoose(dialog); return true;
    case kTypeNominal:
      if (!NodesEditable() || e.catalogueType <= 0) MessageBeep(MB_OK);
      else {
        SharedRecordBack();
        SelectDeviceNominalData(dialog);
        SharedRecordKeep();
      }
      return true;
    case kLetterButton:
    case kNumberButton:
      if ((id == kLetterButton ? EnterSignLetterBox(dialog, id) : EnterSignNumberBox(dialog, id)) == 1)
        DesignationChosen(dialog);
      else SharedRecordBack();
      return true;
    case kLetterList:
      if (code == LBN_SELCHANGE) {
        if (SignLetterListChosen(dialog)) DesignationChosen(dialog);
        else MessageBeep(MB_OK);
      }
      return true;
    case kNodeAdd: NodeAdd(dialog, false); return true;
    case kNodeInsert: NodeAdd(dialog, true); return true;
    case kNodeReplace: NodeReplace(dialog); return true;
    case kNodeDelete: NodesDelete(dialog); return true;
    default: return false;
  }
}

// Rows dragged within the list: the selected nodes move before the row they are dropped
// on (after the last row below the list's end).
bool g_dragging = false;

void NodesDrop(HWND dialog, POINT screen) {
  CommunicationDeviceEdit& e = Edit();
  HWND list = NodeList(dialog);
  const std::vector<int32_t> rows = SelectedRows(list, e.nodes.size());
  if (!NodesEditable() || rows.empty()) return;
  LVHITTESTINFO hit{};
  hit.pt = screen;
  ScreenToClient(list, &hit.pt);
  int32_t target = static_cast<int32_t>(SendMessageA(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  if (target < 0 || target > static_cast<int32_t>(e.nodes.size())) target = static_cast<int32_t>(e.nodes.size());
  std::vector<logicalnodes::FunctionTypeEntry> moved, rest;
  int32_t before = 0;
  for (size_t i = 0; i < e.nodes.size(); ++i) {
    const bool selected = std::find(rows.begin(), rows.end(), static_cast<int32_t>(i)) != rows.end();
    (selected ? moved : rest).push_back(e.nodes[i]);
    if (!selected && static_cast<int32_t>(i) < target) ++before;
  }
  rest.insert(rest.begin() + before, moved.begin(), moved.end());
  e.nodes = rest;
  NodesShow(dialog, before);
}

// A row of the letter's device list chosen: in the new-device dialog that device, or a
// new one on a free entry.
bool DeviceListNotify(HWND dialog, const NMHDR* header) {
  if (g_listFilling || header->code != LVN_ITEMCHANGED) return true;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  if ((change->uNewState & LVIS_SELECTED) == 0 || (change->uOldState & LVIS_SELECTED) != 0) return true;
  if (!Edit().newDialog) return true;
  SelectDeviceListRow(dialog);
  DesignationChosen(dialog);
  return true;
}

bool Notify(HWND dialog, const NMHDR* header) {
  if (header->idFrom == static_cast<UINT_PTR>(kDeviceList)) return DeviceListNotify(dialog, header);
  if (header->idFrom != static_cast<UINT_PTR>(kNodeList)) return false;
  if (header->code == LVN_BEGINDRAG) {
    if (!NodesEditable()) return true;
    g_dragging = true;
    SetCapture(dialog);
    return true;
  }
  if (header->code == LVN_KEYDOWN) {
    const WORD key = reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey;
    if (key == VK_DELETE) NodesDelete(dialog);
    else if (key == VK_INSERT) NodeAdd(dialog, true);
    return true;
  }
  if (header->code == NM_DBLCLK) {
    NodeReplace(dialog);
    return true;
  }
  return false;
}

}  // namespace

CommunicationDeviceEdit& CommunicationDeviceEditing() { return Edit(); }

INT_PTR CALLBACK CommunicationNodeTypesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_APP: ButtonsEnable(dialog); return TRUE;
    case WM_MEASUREITEM: return FALSE;
    case WM_DRAWITEM:
      if (static_cast<int32_t>(wParam) != kNodeList) return FALSE;
      NodeRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_CONTEXTMENU:
      if (reinterpret_cast<HWND>(wParam) != NodeList(dialog)) return FALSE;
      NodeMenu(dialog, static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)));
      return TRUE;
    case WM_NOTIFY: return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam)) ? TRUE : FALSE;
    case WM_LBUTTONUP:
      if (!g_dragging) return FALSE;
      g_dragging = false;
      ReleaseCapture();
      {
        POINT point{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
        ClientToScreen(dialog, &point);
        NodesDrop(dialog, point);
      }
      return TRUE;
    case WM_HELP: HelpShow(); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

INT_PTR CommunicationDeviceDialogRun(HWND parent, bool newDevice) {
  Edit().newDialog = newDevice;
  g_newNodes.clear();
  const auto kept = std::make_unique<ApparatusRecord>(Apparatus().record);
  g_edited = kept.get();
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(),
                                         newDevice ? "IEC_61850_Kommunik_Made_Box" : "IEC_61850_Kommunik_Modify_Box",
                                         parent, CommunicationNodeTypesDlgProc, 0);
  g_edited = nullptr;
  Apparatus().record = *kept;
  DeviceListViewUse(nullptr, nullptr);
  return result;
}

}  // namespace baydevices
