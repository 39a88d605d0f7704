// The painters of the cable list editor's rows and of the cable number list.
#include "cablelist/cable_list_rows.h"

#include <cstdio>
#include <cstring>

#include "attribute_rows.h"
#include "cablelist/cable_changes.h"
#include "cablelist/cable_list_dialog.h"
#include "cables/cable_data.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "numeric_fields.h"
#include "optical_data.h"
#include "qualified_db.h"
#include "stores/cable_end_text.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"

using namespace modulekit;

namespace circuit {

namespace {

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

}  // namespace


namespace {

std::string FibreText(const CableRecord& r) {
  char nature[64] = "", size[64] = "", wave[64] = "";
  CableFibreTexts(r.optical, nature, sizeof nature, size, sizeof size, wave, sizeof wave);
  return std::string(nature) + " | " + size + "[µm]"_cp.c_str() + " | " + wave + "[nm]";
}

std::string JackText(const CableEndBlock& end) {
  int32_t code[3] = {};  // the end's 12-byte connector code
  std::memcpy(code, end.value0, sizeof code);
  char type[64] = "", nature[64] = "";
  GetOpticalJackTypeText(code[0], code[1], code[2], type, sizeof type, nature, sizeof nature);
  return std::string(type) + " " + nature;
}

struct LoadedTexts {
  std::string empty, notLoaded, header;
};
const LoadedTexts& Texts() {
  static LoadedTexts texts;
  static bool loaded = false;
  if (!loaded) {
    loaded = true;
    texts.empty = CableSharedText(142, "Nincs megjeleníthető elem!"_cp.c_str());
    texts.notLoaded = CableSharedText(251, "Az adatok nincsenek betöltve!!! (ESC!!!)...."_cp.c_str());
    texts.header = CableSharedText(
        253, "  --->  A(z) =%s [%i.] mezőhöz rendelt kábelek adatai következnek!!!...."_cp.c_str());
  }
  return texts;
}


}  // namespace

std::string CableStateListText(int32_t state) {
  static const int32_t ids[5] = {143, 144, 145, 256, 518};
  static const std::string defaults[5] = {"Új berendezés..."_cp.c_str(), "Meglévő berendezés..."_cp.c_str(),
                                          "Felhasznált berendezés..."_cp.c_str(), "Bontandó berendezés..."_cp.c_str(),
                                          "Cserélendő berendezés..."_cp.c_str()};
  if (state < 0 || state > 4) state = 0;
  return CableSharedText(ids[state], defaults[state].c_str());
}


void CableEditRowTexts(const CableEditEntry& e, const CableListFilter& filter, std::string t[kCableEditColumns]) {
  for (int32_t i = 0; i < kCableEditColumns; ++i) t[i].clear();
  const CableRecord& r = e.current;
  t[0] = std::to_string(CableEntryNumber(e)) + ".";
  if (e.listMark) t[1] = "R";
  t[2] = Text(r.fieldText, sizeof r.fieldText);
  const bool shown = CableShownSwapped(e, filter);
  const bool inverted = shown != (e.endsSwapped != 0);
  const int32_t field = FieldUnit().currentField;
  t[3] = CableEndSignText(r, field, inverted ? e.secondPlace : e.firstPlace,
                          inverted ? e.secondPosition : e.firstPosition, shown);
  t[4] = CableEndSignTextReversed(r, field, inverted ? e.firstPlace : e.secondPlace,
                                  inverted ? e.firstPosition : e.secondPosition, shown);
  if (e.sign >= 1) t[5] = CableSignLetter(e.sign, e.signFixed ? 1 : 0);
  CableRecordColumns(r, t);
  if (r.flags & 1) t[13] = FibreText(r);
  if (r.flags & 2) {
    const int first = shown ? 1 : 0;
    t[14] = JackText(r.end[first]) + "/" + JackText(r.end[1 - first]);
  }
  if (e.changeFlags & kCoreOrderChangedBit) t[16] = " * !!!";
}


uint32_t CableEditColumnMask(int32_t column, bool shownSwapped) {
  switch (column) {
    case 2: return 3;
    case 3: return shownSwapped ? 8 : 4;
    case 4: return shownSwapped ? 4 : 8;
    case 6: return 0x40000000u;
    case 7: return 16;
    case 8: return 96;
    case 9: return 128;
    case 10: return 256;
    case 11: return 512;
    case 12: return 1024;
    case 13: return 0xE000u;
    case 14: return 0x3EFD0000u;
    case 15: return 0x20000u;
    case 16: return 2048;
    default: return 0;
  }
}

CableRowColours CableEditRowColours(CableRowKind kind, bool selected, bool open, bool changed, bool disabled,
                                    COLORREF window) {
  if (disabled) return {open ? RGB(164, 164, 164) : RGB(127, 127, 127), RGB(0, 0, 0)};
  switch (kind) {
    case CableRowKind::NoData:
      return selected ? CableRowColours{RGB(0, 0, 127), RGB(255, 255, 255)}
                      : CableRowColours{RGB(192, 192, 192), RGB(255, 0, 0)};
    case CableRowKind::Header:
      return selected ? CableRowColours{RGB(44, 52, 56), RGB(255, 255, 255)}
                      : CableRowColours{RGB(198, 204, 254), RGB(255, 0, 0)};
    case CableRowKind::Current:
      if (selected) return {open ? RGB(0, 86, 14) : RGB(0, 0, 86), RGB(255, 255, 255)};
      break;
    case CableRowKind::Cable: break;
  }
  if (selected) return {open ? RGB(0, 127, 60) : RGB(0, 0, 127), RGB(255, 255, 255)};
  if (open) return {changed ? RGB(255, 200, 200) : RGB(180, 250, 180), RGB(0, 0, 0)};
  return {changed ? RGB(255, 230, 230) : window, RGB(0, 0, 0)};
}

void ChangeCornerMark(HDC dc, const RECT* cell, HBRUSH brush, uint32_t mask, int32_t index) {
  const CableEditTable& table = CableEdits();
  if (index < 0 || index >= static_cast<int32_t>(table.entries.size())) return;
  if ((table.entries[static_cast<size_t>(index)].changeFlags & mask & ~kComparisonOpenBit) == 0) return;
  FillRect(dc, cell, brush);
  MoveToEx(dc, cell->left + 1, cell->top + 1, nullptr);
  LineTo(dc, cell->left + 4, cell->top + 1);
  MoveToEx(dc, cell->left + 1, cell->top + 1, nullptr);
  LineTo(dc, cell->left + 1, cell->top + 4);
}

void CableEditRowPaint(const DRAWITEMSTRUCT* item, ListControlDesc* record) {
  if (item->CtlType != ODT_LISTVIEW || static_cast<int32_t>(item->CtlID) != record->controlId) return;
  ListColumnWidthsGet(item, record);
  const CableEditTable& table = CableEdits();
  const CableListDialogState& s = CableListDialog();
  const LPARAM data = static_cast<LPARAM>(item->itemData);
  const bool valid = table.loaded && data >= 0 && data < static_cast<LPARAM>(table.entries.size());
  const CableEditEntry* e = valid ? &table.entries[static_cast<size_t>(data)] : nullptr;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool disabled = item->hwndItem && !IsWindowEnabled(item->hwndItem);
  const bool open = e && (e->changeFlags & kComparisonOpenBit) != 0;
  const bool changed = e && (e->changeFlags & ~kComparisonOpenBit) != 0;
  CableRowKind kind = CableRowKind::NoData;
  if (e && e->entryState == kEntryHeader) kind = CableRowKind::Header;
  else if (e && e->entryState == kEntryCable) kind = data == s.current ? CableRowKind::Current : CableRowKind::Cable;
  const CableRowColours colours = CableEditRowColours(kind, selected, open, changed, disabled, GetSysColor(COLOR_WINDOW));
  HDC dc = item->hDC;
  HBRUSH back = CreateSolidBrush(colours.background);
  FillRect(dc, &item->rcItem, back);
  DeleteObject(back);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colours.text);
  const LoadedTexts& texts = Texts();
  if (!e) {
    CableRowCell(dc, texts.empty, item->rcItem, DT_LEFT);
    return;
  }
  if (e->entryState == kEntryEmpty) {
    CableRowCell(dc, texts.notLoaded, item->rcItem, DT_LEFT);
    return;
  }
  if (e->entryState == kEntryHeader) {
    char text[300];
    std::snprintf(text, sizeof text, texts.header.c_str(), CableFieldName(e->fieldIndex + 1).c_str(), e->fieldIndex + 1);
    CableRowCell(dc, text, item->rcItem, DT_LEFT);
    return;
  }
  std::string cells[kCableEditColumns];
  CableEditRowTexts(*e, s.filter, cells);
  const bool shown = CableShownSwapped(*e, s.filter);
  HBRUSH marker = nullptr;
  HPEN pen = nullptr;
  HGDIOBJ oldPen = nullptr;
  if (changed) {
    marker = CreateSolidBrush(open ? (selected ? RGB(0, 54, 24) : RGB(255, 160, 160))
                                   : (selected ? RGB(22, 22, 152) : RGB(255, 200, 200)));
    pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    oldPen = SelectObject(dc, pen);
  }
  const uint8_t lostOptical = static_cast<uint8_t>(e->asRead.flags & ~e->current.flags);
  int32_t left = item->rcItem.left;
  for (int32_t c = 0; c < record->columnCount && c < kCableEditColumns; ++c) {
    const int32_t width = record->currentWidths[c];
    RECT cell{left, item->rcItem.top, left + width, item->rcItem.bottom};
    left += width;
    if (width <= 0) continue;
    const uint32_t mask = CableEditColumnMask(c, shown);
    if (marker && mask) {
      // An optical part the edit removed shows only its corner mark.
      const bool lost = (c == 13 && (lostOptical & 1)) || (c == 14 && (lostOptical & 2)) || (c == 15 && (lostOptical & 8));
      ChangeCornerMark(dc, &cell, marker, lost ? (c == 13 ? 4096u : c == 14 ? 0x10000u : 0x20000u) : mask,
                       static_cast<int32_t>(data));
      if (lost) continue;
    }
    if (c == 15) {
      if (e->current.flags & 8) {
        const int32_t x = cell.left + (width - 14) / 2;
        DrawTextPozitionBMP(dc, x, cell.top, x + 14, cell.bottom, 607, 13, 1, 0, 0, 0, 0);
      }
      continue;
    }
    if (c == 16) {
      if (!cells[16].empty()) {
        const COLORREF kept = SetTextColor(dc, RGB(255, 0, 0));
        CableRowCell(dc, cells[16], cell, DT_CENTER);
        SetTextColor(dc, kept);
      }
      continue;
    }
    const UINT align = c == 11 ? DT_RIGHT : (c == 12 || c == 14) ? DT_CENTER : DT_LEFT;
    CableRowCell(dc, cells[c], cell, align);
  }
  if (pen) {
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  }
  if (marker) DeleteObject(marker);
}


}  // namespace circuit
