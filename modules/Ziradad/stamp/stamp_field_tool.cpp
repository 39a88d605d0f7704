// The element tool window of a stamp field.
#include "stamp/stamp_field_tool.h"

#include <array>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "attribute_lists.h"
#include "frame/element_hooks.h"
#include "frame/elem_tool_window.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "stamp/stamp_fields.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kAttributeList = 14001, kGeometryList = 14011;
constexpr int32_t kNoticeHovered = 9, kNoticeSelected = 10;
// The tool window's mode of a stamp field's text.
constexpr uint8_t kStampFieldToolMode = 5;
// The base's checks accept one type past the last field's; no field has code 105.
constexpr int32_t kLastToolType = kStampFieldTypeBase + 105;

struct StampFieldTool {
  int32_t refresh = 0;
  int32_t graphicType = 0;
  HBRUSH brush = nullptr;
  ListControlDesc attributes =
      ListCtrlRecordMake("AttributsTools", 2, 14001, kAttributeList, std::array<int32_t, 2>{130, 170}.data());
  ListControlDesc geometry =
      ListCtrlRecordMake("GeometriaTools", 2, 14011, kGeometryList, std::array<int32_t, 2>{130, 170}.data());
  HWND attributeList = nullptr;
  HWND geometryList = nullptr;
};
StampFieldTool& Tool() {
  static StampFieldTool tool;
  return tool;
}

void DialogInit(HWND dialog) {
  StampFieldTool& t = Tool();
  const ApplDllVezMu* host = ModuleHost();
  t.brush = CreateSolidBrush(host ? host->FindToolBrush : 0xFFFFFF);
  const std::string label = StampFieldToolLabel();
  SetWindowTextA(dialog, label.c_str());
  t.attributeList = ElemToolListCreate(dialog, &t.attributes);
  if (t.attributeList) {
    SendMessageA(t.attributeList, LVM_DELETEALLITEMS, 0, 0);
    t.attributes.rowCount = 0;
    for (const ElemToolRow& row : StampFieldToolRows(t.graphicType))
      AttribListRowAdd(t.attributeList, &t.attributes, row.label.c_str(), row.value.c_str(), 0);
    ElemToolTextAttributeRows(t.attributeList, &t.attributes);
  }
  t.geometryList = ElemToolListCreate(dialog, &t.geometry);
  if (t.geometryList) SetTextReferenciaListItems(t.geometryList, &t.geometry);
  ElemToolWindowShowAtCursor(dialog, t.attributeList, &t.attributes, t.geometryList, &t.geometry);
}

}  // namespace

int StampFieldOfGraphicType(int32_t graphicType) {
  for (int i = 0; i < kStampFields; ++i)
    if (kStampFieldTypeBase + StampFieldTable().fields[i].code == graphicType) return i;
  return -1;
}

std::string StampFieldToolLabel() {
  const char* label = StampFieldTable().toolLabel;
  size_t length = strnlen(label, sizeof StampFieldTable().toolLabel);
  while (length > 0 && label[length - 1] == '.') --length;
  return std::string(label, length);
}

std::vector<ElemToolRow> StampFieldToolRows(int32_t graphicType) {
  const int field = StampFieldOfGraphicType(graphicType);
  const char* name = field >= 0 ? StampFieldTable().fields[field].name : " -";
  std::vector<ElemToolRow> rows;
  rows.push_back({StampFieldToolLabel(), std::string(name, strnlen(name, kStampFieldNameSize))});
  rows.push_back(ElemToolLayerRow(ElemToolElementRead(REC_TEXT)));
  return rows;
}

int32_t StampFieldToolCheck(int32_t type, int32_t refresh) {
  StampFieldTool& t = Tool();
  t.refresh = refresh;
  ApplDllVezMu* host = ModuleHost();
  if (!refresh && host) host->ElementToolSearchState = 0;
  if (type != REC_TEXT) return 0;
  const int32_t graphicType = GetGrafikType();
  if (graphicType < kStampFieldTypeBase || graphicType > kLastToolType) return 0;
  t.graphicType = graphicType;
  return CreateElemToolWindow(kStampFieldToolMode, StampFieldToolDlgProc, ModuleResourceInstance()) ? 1 : 0;
}

int32_t StampFieldToolHook(int32_t notice, intptr_t type, intptr_t, intptr_t) {
  switch (notice) {
    case kNoticeHovered: return StampFieldToolCheck(static_cast<int32_t>(type), 1);
    case kNoticeSelected: return StampFieldToolCheck(static_cast<int32_t>(type), 0);
    default: return 0;
  }
}

INT_PTR CALLBACK StampFieldToolDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  StampFieldTool& t = Tool();
  switch (message) {
    case WM_INITDIALOG: DialogInit(dialog); return TRUE;
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
    case WM_CTLCOLORDLG: {
      INT_PTR result = FALSE;
      ElemToolWindowPaintMessage(message, lParam, t.brush, t.attributeList, &t.attributes, t.geometryList,
                                 &t.geometry, &result);
      return result;
    }
    case WM_KEYDOWN:
    case WM_COMMAND:
    case WM_NOTIFY: return ElemToolWindowCloseMessage(dialog, message, wParam, lParam) ? TRUE : FALSE;
    case WM_DESTROY:
      ElemToolWindowDestroyed(t.brush, &t.attributeList, &t.attributes, &t.geometryList, &t.geometry,
                              t.refresh != 0, false);
      return FALSE;
    default: return FALSE;
  }
}

void StampFieldToolHookInstall() {
  const ApplDllVezMu* host = ModuleHost();
  if (!host) return;
  // Only the element tool hook is the module's: the floating menu and the delete hook
  // stay whose they are.
  ModuleElementHooks hooks;
  hooks.elementEvent = StampFieldToolHook;
  hooks.floatingMenu = host->FloatingMenuHook;
  hooks.elementDelete = host->AttribCommandHook;
  ModuleElementHooksInstall(hooks);
}

void StampFieldToolHookRemove() { ModuleElementHooksRemove(); }
