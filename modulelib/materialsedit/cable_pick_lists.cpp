// The cable type dialog's pick lists.
#include "materialsedit/cable_pick_lists.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "materialsedit/device_data_list.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "optical_data.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace materialsedit {

namespace {

constexpr int32_t kNoTypeText = 109;
constexpr int kNoTypeTextMost = 13;
constexpr int kOpticalOffset = 146;
constexpr int kTypeDataSegment = 3;
constexpr int kTypeDataMarkOffset = 6;
constexpr char kNoCrossSection[] = "(48x?.?mm2)";

CablePickLists& P() { return CablePicks(); }

bool EditingAllowed() {
  const ApplDllVezMu* host = ModuleHost();
  return host && host->EditAllowed != 0;
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

struct RowLook {
  COLORREF background, text;
};

// The colours of a row: selected, disabled or focused, beyond the table, marked, plain.
RowLook Look(const DRAWITEMSTRUCT* item, bool beyond, bool marked) {
  if (beyond) return {RGB(192, 192, 192), RGB(255, 0, 0)};
  if (item->itemState & ODS_SELECTED) return {RGB(0, 120, 215), RGB(255, 255, 255)};
  if (item->itemState & (ODS_DISABLED | ODS_FOCUS)) return {RGB(192, 192, 192), RGB(0, 0, 0)};
  if (marked) return {RGB(255, 212, 168), RGB(0, 0, 0)};
  return {GetSysColor(COLOR_WINDOW), RGB(0, 0, 0)};
}

void RowPaint(const DRAWITEMSTRUCT* item, const RowLook& look, std::string text) {
  HDC dc = item->hDC;
  RECT r = item->rcItem;
  HBRUSH brush = CreateSolidBrush(look.background);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetBkColor(dc, look.background);
  SetTextColor(dc, look.text);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
  TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &r,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

// An empty list still gets one row, which paints as the list's red "none" text.
void NoneRowAdd(HWND list, int32_t count) {
  if (count == 0) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
}

void ManufacturerShow(HWND dialog, int id, const ManufacturerReference& reference) {
  char text[64] = "";
  GetManufacturerNameText(reference, 1, text, sizeof text);
  SetDlgItemTextA(dialog, id, text);
}

int32_t TypeDataMark(int32_t element) {
  uint8_t record[58] = {};
  if (TypeDataRecordRead(P().unit, 1, element, kTypeDataSegment, record) < 0) return 0;
  int32_t mark = 0;
  std::memcpy(&mark, record + kTypeDataMarkOffset, sizeof mark);
  return mark;
}

void NoTypeTextLoad() {
  CablePickLists& p = P();
  if (p.noTypeTextLoaded) return;
  p.noTypeTextLoaded = 1;
  char text[kNoTypeTextMost + 1] = "";
  ElSysString(kNoTypeText, text, sizeof text);
  if (text[0]) std::snprintf(p.current.typeName, sizeof p.current.typeName, "%s", text);
}

}  // namespace

CablePickLists& CablePicks() {
  static CablePickLists lists;
  return lists;
}

void TypeRowDraw(const DRAWITEMSTRUCT* item) {
  if (!item || item->CtlType != ODT_LISTBOX || item->CtlID != static_cast<UINT>(kCablePickTypeList)) return;
  const CablePickLists& p = P();
  const int32_t row = static_cast<int32_t>(item->itemID);
  const bool beyond = row < 0 || row >= p.typeCount;
  if (beyond) {
    RowPaint(item, Look(item, true, false), "Nincsenek típusok!!!"_cp.c_str());
    return;
  }
  const CablePickType& type = p.types[row];
  // Every type whose own life-cycle word is set is marked, the current one also by the
  // mark of its data record.
  const bool marked = type.lifeCycle != 0 || (type.element == p.current.type && p.typeMark != 0);
  RowPaint(item, Look(item, false, marked), Text(type.name, sizeof type.name));
  if (p.optical[row]) {
    RECT r = item->rcItem;
    r.left += kOpticalOffset;
    char text[] = "'Optikai'";
    TextDrawFitted(item->hDC, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &r,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
}

void ConstructionRowDraw(const DRAWITEMSTRUCT* item) {
  if (!item || item->CtlType != ODT_LISTBOX || item->CtlID != static_cast<UINT>(kCablePickConstructionList)) return;
  const CablePickLists& p = P();
  const int32_t row = static_cast<int32_t>(item->itemID);
  if (row < 0 || row >= p.constructionCount) {
    RowPaint(item, Look(item, true, false), "Nincsenek szerkezetek!!!");
    return;
  }
  const CablePickConstruction& c = p.constructions[row];
  RowPaint(item, Look(item, false, c.lifeCycle != 0 || p.typeMark != 0), Text(c.name, sizeof c.name));
}

void CableFieldsShow(HWND dialog, int32_t shortForm) {
  const CablePickLists& p = P();
  char text[64];
  std::snprintf(text, sizeof text, "%i", p.edited.coreCount);
  SetDlgItemTextA(dialog, kCablePickCoreCount, text);
  SetDlgItemTextA(dialog, kCablePickTypeText, Text(p.edited.text[0], sizeof p.edited.text[0]).c_str());
  if (shortForm) return;
  SetDlgItemTextA(dialog, kCablePickText1, Text(p.edited.text[1], sizeof p.edited.text[1]).c_str());
  SetDlgItemTextA(dialog, kCablePickText2, Text(p.edited.text[2], sizeof p.edited.text[2]).c_str());
  std::snprintf(text, sizeof text, "%.1f [mm]", p.edited.value62);
  SetDlgItemTextA(dialog, kCablePickDiameter, text);
  ManufacturerShow(dialog, kCablePickMaker1, p.references[0]);
  ManufacturerShow(dialog, kCablePickMaker2, p.references[1]);
  // A text of a type taken from a manufacturer's catalogue stays the catalogue's.
  const bool editable = p.typeCount > 0 && EditingAllowed();
  Enable(dialog, kCablePickText1, editable && p.references[0].Name[0] == 0);
  Enable(dialog, kCablePickText2, editable && p.references[1].Name[0] == 0);
}

void ConstructionListFill(HWND dialog, int32_t shortForm) {
  CablePickLists& p = P();
  HWND list = GetDlgItem(dialog, kCablePickConstructionList);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  p.constructionMark = 0;
  int32_t chosen = -1;
  for (int32_t i = 0; i < p.constructionCount && i < kCablePickMost; ++i) {
    const CablePickConstruction& c = p.constructions[i];
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text(c.name, sizeof c.name).c_str()));
    if (c.element == p.current.construction && chosen < 0) {
      chosen = i;
      p.constructionMark = c.lifeCycle;
    }
  }
  NoneRowAdd(list, p.constructionCount);
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
  SetDlgItemTextA(dialog, kCablePickCrossSection, Text(p.current.crossSection, sizeof p.current.crossSection).c_str());
  const bool some = p.constructionCount > 0;
  Enable(dialog, kCablePickConstructionTake, some);
  if (shortForm) return;
  const bool editing = EditingAllowed();
  for (int id : {1216, 1218, 1222, 1221, 1225, 1226, 1828, 1849, 1850, 1853, 1852, 32101})
    Enable(dialog, id, some && editing);
  Enable(dialog, 1217, p.constructionCount >= 2 && editing);
  Enable(dialog, 1215, p.constructionCount < kCablePickMost && p.typeCount > 0 && editing);
}

void TypeListFill(HWND dialog, int32_t shortForm) {
  CablePickLists& p = P();
  HWND list = GetDlgItem(dialog, kCablePickTypeList);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  std::memset(p.optical, 0, sizeof p.optical);
  int32_t chosen = -1;
  for (int32_t i = 0; i < p.typeCount && i < kCablePickMost; ++i) {
    const CablePickType& type = p.types[i];
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text(type.name, sizeof type.name).c_str()));
    CableOpticalRecord optical{};
    if (LoadCableOpticalData(p.unit, type.element, &optical) == 0 &&
        IsThisCableOptical(optical.FiberCode, optical.WaveCode))
      p.optical[i] = 1;
    if (type.element == p.current.type && chosen < 0) chosen = i;
  }
  NoneRowAdd(list, p.typeCount);
  SetDlgItemTextA(dialog, kCablePickOptical, chosen >= 0 && p.optical[chosen] ? "'Optikai'" : "-");
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
  SetDlgItemTextA(dialog, kCablePickTypeName, Text(p.current.typeName, sizeof p.current.typeName).c_str());
  p.typeMark = p.current.type >= 1 ? TypeDataMark(p.current.type) : 0;
  p.constructionMark = 0;
  if (shortForm) return;
  const bool editing = EditingAllowed();
  for (int id : {1212, 1214, 1215}) Enable(dialog, id, p.typeCount >= 1 && editing);
  Enable(dialog, 1213, p.typeCount >= 2 && editing);
  Enable(dialog, 1211, p.typeCount < kCablePickMost && editing);
}

void CableSelectionReset() {
  CablePickLists& p = P();
  const int32_t unit = p.unit;
  const int32_t loaded = p.noTypeTextLoaded;
  const CablePickSelection kept = p.current;
  p = CablePickLists{};
  p.unit = unit;
  p.noTypeTextLoaded = loaded;
  if (loaded) std::memcpy(p.current.typeName, kept.typeName, sizeof p.current.typeName);
  NoTypeTextLoad();
  p.current.state = 255;
  p.current.type = p.current.construction = -1;
  std::snprintf(p.current.crossSection, sizeof p.current.crossSection, "%s", kNoCrossSection);
  CableTypeRecordDefaults(p.edited);
}

}  // namespace materialsedit
