// The read-only attribute box of a communication device generated from the circuit
// diagrams: the device as its box's "TinyApparat" item keeps it, and its functions as the
// project database holds them.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "baydevices/station_bus_run.h"
#include "db_elem_group.h"
#include "baydevices/communication_elements.h"
#include "baydevices/tiny_apparat.h"
#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "iec/device_functions.h"
#include "iec/iec61850_entities.h"
#include "plans/device_edit.h"
#include "plans/device_nominal.h"
#include "plans/device_signs.h"
#include "stores/apparatus.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace baydevices {

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kFunctionList = 1616, kHeaderLine = 10409, kStateLine = 10410, kItemHeader = 10504;
constexpr int32_t kHelpButton = 2082, kHelpTopic = 206;
constexpr int32_t kColumns = 1, kTitles = 2090;
constexpr int32_t kWidths[kColumns] = {380};
constexpr int kNominalLabels[3] = {1628, 1629, 1630};
const COLORREF kBackground = RGB(224, 234, 220), kHeaderBack = RGB(235, 246, 241), kHeaderText = RGB(128, 0, 0);

struct FunctionRow {
  std::string lines[3];
};

struct BoxState {
  int32_t address = 0;
  std::vector<FunctionRow> rows;
  HBRUSH background = nullptr;
  HBRUSH headerBack = nullptr;
};
BoxState& Box() {
  static BoxState state;
  return state;
}

ListControlDesc& ListRecord() {
  static ListControlDesc record = ListCtrlRecordMake("FunctionsWiew", kColumns, kTitles, kFunctionList, kWidths);
  return record;
}

// The shell's default texts of the states 1-3 and of a new device.
const char* StateText(uint8_t state) {
  switch (state) {
    case 1: return BaylogicDefaultText(144);
    case 2: return BaylogicDefaultText(145);
    case 3: return BaylogicDefaultText(256);
    default: return BaylogicDefaultText(143);
  }
}

// The device record of the item: its texts and values over a cleared record.
void DeviceFromItem(const TinyApparatItem& item) {
  ApparatusRecordFromTinyApparat(item, Apparatus().record);
  DeviceEditState& d = DeviceEdit();
  std::snprintf(d.deviceName, sizeof d.deviceName, "%.16s", item.deviceName);
  std::snprintf(d.naming, sizeof d.naming, "%.30s", item.firstLine);
}

// The device's functions in the project database, three lines each: the ANSI code with
// its text, the function's description, the logical node's class and name.
std::vector<FunctionRow> FunctionRowsOf(int32_t field, int32_t apparatus) {
  std::vector<FunctionRow> rows;
  if (apparatus <= 0) return rows;
  try {
    PhysicalDevice device;
    device.LoadByFieldApparat(field, apparatus);
    if (device.ID <= 0) return rows;
    for (const DeviceFunction& f : DeviceFunction().QueryOfDevice(device.ID)) {
      FunctionRow row;
      row.lines[0] = f.GetAnsiCode() + "  " + f.GetAnsiDesc();
      row.lines[1] = f.DESCRIPTION;
      if (f.LNID > 0) {
        LogicalNode node;
        node.Select("ID=?", {SqlValue::Of(f.LNID)});
        if (node.ID > 0) row.lines[2] = node.LN_GRP_TYPE + "  " + node.NAME;
      }
      rows.push_back(row);
    }
  } catch (const std::string&) {
    rows.clear();
  }
  return rows;
}

void RowDraw(const DRAWITEMSTRUCT* item) {
  const BoxState& s = Box();
  const int32_t row = static_cast<int32_t>(item->itemData);
  if (row < 0 || row >= static_cast<int32_t>(s.rows.size())) return;
  HDC dc = item->hDC;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const int saved = SaveDC(dc);
  HBRUSH brush = CreateSolidBrush(selected ? RGB(0, 0, 127) : GetSysColor(COLOR_WINDOW));
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  const int32_t height = (item->rcItem.bottom - item->rcItem.top) / 3;
  for (int line = 0; line < 3; ++line) {
    SetTextColor(dc, selected ? RGB(255, 255, 255) : line == 0 ? RGB(0, 0, 128) : RGB(0, 0, 0));
    RECT cell{item->rcItem.left + 4, item->rcItem.top + line * height, item->rcItem.right - 2,
              item->rcItem.top + (line + 1) * height};
    char text[160] = {};
    std::snprintf(text, sizeof text, "%s", s.rows[static_cast<size_t>(row)].lines[line].c_str());
    TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &cell,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  RestoreDC(dc, saved);
}

void BoxInit(HWND dialog) {
  BoxState& s = Box();
  s.background = CreateSolidBrush(kBackground);
  s.headerBack = CreateSolidBrush(kHeaderBack);
  POINT cursor{};
  GetCursorPos(&cursor);
  DialogPlaceNearPoint(dialog, 4, 4, cursor.x, cursor.y, 30, 20);
  TinyApparatItem item{};
  CommunicationGroupData data{};
  if (DbElemReadAt(s.address) == 1) {
    TinyApparatRead(item);
    JellOlvAdat_Nev(kCommunicationGroupDataName, reinterpret_cast<uint8_t*>(&data), sizeof data);
  }
  DeviceFromItem(item);
  s.rows = FunctionRowsOf(data.field, data.apparatus);
  HWND list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &ListRecord(), kUserList);
  ListCtrlRowsReset(list, &ListRecord(), 0, -1);
  for (size_t i = 0; i < s.rows.size(); ++i) ListCtrlRowAppend(list, &ListRecord(), static_cast<LPARAM>(i));
  ListCtrlSelectionShow(list, &ListRecord());
  const ApparatusRecord& r = Apparatus().record;
  char names[3][21] = {};
  for (int i = 0; i < 3; ++i) std::memcpy(names[i], r.nominalFieldName[i], sizeof names[i]);
  SetNominalDataLabels(dialog, names, kNominalLabels);
  ShowNominalDataValues(dialog, r.typeNumber, r.nominal);
  ShowDeviceHeader(dialog);
  SetDlgItemTextA(dialog, kStateLine, StateText(r.state));
  char header[70] = {};
  std::snprintf(header, sizeof header, "%.68s", item.designation);
  SetDlgItemTextA(dialog, kItemHeader, header);
}

void BoxEnd(HWND dialog, INT_PTR result) {
  HWND list = GetDlgItem(dialog, kFunctionList);
  ListCtrlColumnWidthsSave(&list, &ListRecord(), kUserList);
  EndDialog(dialog, result);
}

void HelpShow() {
  HtmlHelpA(GetDesktopWindow(), StationBusRun().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(kHelpTopic));
}

}  // namespace

INT_PTR CALLBACK FunctionsWiewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  BoxState& s = Box();
  switch (message) {
    case WM_INITDIALOG: BoxInit(dialog); return TRUE;
    case WM_CTLCOLORDLG: return reinterpret_cast<INT_PTR>(s.background);
    case WM_CTLCOLORSTATIC:
      if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == kHeaderLine) {
        SetTextColor(reinterpret_cast<HDC>(wParam), kHeaderText);
        SetBkColor(reinterpret_cast<HDC>(wParam), kHeaderBack);
        return reinterpret_cast<INT_PTR>(s.headerBack);
      }
      SetBkColor(reinterpret_cast<HDC>(wParam), kBackground);
      return reinterpret_cast<INT_PTR>(s.background);
    case WM_MEASUREITEM:
      if (static_cast<int32_t>(wParam) != kFunctionList) return FALSE;
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 3 * reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight + 2;
      return TRUE;
    case WM_DRAWITEM:
      if (static_cast<int32_t>(wParam) != kFunctionList) return FALSE;
      RowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_HELP: HelpShow(); return TRUE;
    case WM_DESTROY:
      if (s.background) DeleteObject(s.background);
      if (s.headerBack) DeleteObject(s.headerBack);
      s.background = s.headerBack = nullptr;
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: BoxEnd(dialog, IDOK); return TRUE;
        case IDCANCEL: BoxEnd(dialog, IDCANCEL); return TRUE;
        case kHelpButton: HelpShow(); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

void PlanwiseAttributeBoxRun(HWND parent, int32_t recordAddress) {
  Box().address = recordAddress;
  Box().rows.clear();
  DialogBoxParamA(ModuleResourceInstance(), "IEC_61850_Planwise_Atribute_Box", parent, FunctionsWiewDlgProc, 0);
  Box().rows.clear();
}

}  // namespace baydevices
