// The cable rows of the assignment dialogs, the assignment texts, the command states
// that follow every selection, and the popup menu of the assignment commands.
#include <cstdio>
#include <cstring>
#include <string>

#include "cablelists/cable_list_output.h"
#include "cablelists/cable_ways.h"
#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "numeric_fields.h"
#include "qualified_db.h"
#include "stores/designations.h"

using namespace modulekit;

namespace cablelists::cableways {

namespace {

constexpr int32_t kCableListControl = 1651;

bool Valid(int32_t i) { return i >= 0 && i < CableListCount(); }

template <size_t N>
void Put(char (&buffer)[N], const char* text) {
  size_t n = 0;
  for (; n + 1 < N && text[n]; ++n) buffer[n] = text[n];
  buffer[n] = 0;
}

AssignmentTexts DefaultTexts() {
  AssignmentTexts t{};
  Put(t.byIdentifier, "Azonosító szerint..............."_cp);
  Put(t.first, "1. rekeszben............."_cp);
  Put(t.second, "2. rekeszben............."_cp);
  Put(t.third, "3. rekeszben............."_cp);
  Put(t.last, "Utolsó rekeszben..........."_cp);
  Put(t.lastForbidden, "Utolsó tíltott!.........."_cp);
  Put(t.assignSelected, "Kijelölt kábel hozzárendelése a csatorna útvonalhoz:        "_cp);
  Put(t.assignAll, "Összes kábel hozzárendelése a csatorna útvonalhoz:         "_cp);
  Put(t.placeSelected, "Kijelölt kábel elhelyezése a csatorna rekeszben:         "_cp);
  Put(t.placeAll, "Összes kábel elhelyezése a csatorna rekeszben:          "_cp);
  Put(t.pathItem, "%s. útvonal: Hossza= %s[m], Iránytörések: %s[fok]"_cp);
  Put(t.bySetting, "Beállítás szerint:............"_cp);
  Put(t.pathHeader, "Szereléshelyek közötti %s.számú csatorna útvonal: Hossza= %s[m], Iránytörések: %s[fok]      "_cp);
  return t;
}

bool& TextsToLoad() {
  static bool toLoad = true;
  return toLoad;
}

struct Pictures {
  HBITMAP select = nullptr, follow = nullptr;
};
Pictures& RowPictures() {
  static Pictures p;
  return p;
}

bool OffPath(const CableListRecord& r) {
  const CableWaysData& w = CableWays();
  if (w.pairs.empty() || w.currentPair < 0 || w.currentPair >= static_cast<int32_t>(w.pairs.size())) return false;
  return r.pathIndex != w.pairs[static_cast<size_t>(w.currentPair)].current;
}

void CellText(HDC dc, const RECT& cell, const std::string& text, UINT align) {
  char buffer[260];
  std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
  RECT r = cell;
  r.left += 2, r.right -= 2;
  TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &r,
                 align | DT_VCENTER | DT_SINGLELINE);
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

std::string Blit(HDC dc, HBITMAP picture, int32_t x, int32_t y, int32_t sourceX, int32_t width, int32_t height) {
  if (!picture) return "";
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, picture);
  BitBlt(dc, x, y, width, height, memory, sourceX, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  return "";
}

int32_t PictureHeight(HBITMAP picture) {
  BITMAP info{};
  if (!picture || !GetObjectA(picture, sizeof info, &info)) return 16;
  return info.bmHeight;
}

}  // namespace

AssignmentTexts& Texts() {
  static AssignmentTexts texts = DefaultTexts();
  return texts;
}

void LoadAssignmentTexts() {
  if (!TextsToLoad()) return;
  AssignmentTexts& t = Texts();
  struct Entry {
    int32_t id;
    char* buffer;
    int32_t size;
  } entries[] = {{9288, t.byIdentifier, sizeof t.byIdentifier}, {9289, t.first, sizeof t.first},
                 {9290, t.second, sizeof t.second},             {9291, t.third, sizeof t.third},
                 {9292, t.last, sizeof t.last},                 {9293, t.lastForbidden, sizeof t.lastForbidden},
                 {9294, t.assignSelected, sizeof t.assignSelected}, {9295, t.assignAll, sizeof t.assignAll},
                 {9296, t.placeSelected, sizeof t.placeSelected},   {9297, t.placeAll, sizeof t.placeAll},
                 {9298, t.pathItem, sizeof t.pathItem},             {9299, t.bySetting, sizeof t.bySetting},
                 {437, t.pathHeader, sizeof t.pathHeader}};
  for (const Entry& e : entries) {
    char text[256] = "";
    if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(e.id), text, sizeof text) > 0)
      std::snprintf(e.buffer, static_cast<size_t>(e.size), "%s", text);
  }
  TextsToLoad() = false;
}

ListControlDesc CableRowLayoutMake(const char* section, int32_t controlId) {
  static const int32_t widths[15] = {0, 36, 70, 90, 90, 30, 70, 70, 70, 90, 60, 60, 30, 90, 90};
  return ListCtrlRecordMake(section, 15, 22240, controlId, widths);
}

void CableRowPicturesSet(HBITMAP select, HBITMAP follow) { RowPictures() = {select, follow}; }

AssignmentStates& States() {
  static AssignmentStates states{};
  return states;
}

void UpdateAssignmentCommands(HWND dialog, bool waysMode) {
  AssignmentStates& s = States();
  s = {};
  const CableWaysData& w = CableWays();
  const bool writable = FieldWritable();
  const uint8_t setting = CompartmentSetting();
  HWND list = GetDlgItem(dialog, kCableListControl);
  const bool paths = waysMode && !w.pairs.empty();
  auto consider = [&](const CableListRecord& r, bool all) {
    if (all) {
      if (paths && OffPath(r)) s.AllOffPath = 1;
      if (r.compartment != setting) s.AllOffSetting = 1;
      for (int k = 0; k < 7; ++k)
        if (r.compartment != kCompartmentCodes[k]) s.AllDifferFromCode[k] = 1;
      return;
    }
    if (paths && OffPath(r)) s.SelectedOffPath = 1;
    if (r.compartment != setting) s.SelectedOffSetting = 1;
    for (int k = 0; k < 7; ++k)
      if (r.compartment != kCompartmentCodes[k]) s.SelectedDifferFromCode[k] = 1;
  };
  const std::vector<int32_t> selected = SelectedCables(list);
  if (writable) {
    if (Valid(w.currentCable)) consider(CableListRow(w.currentCable), false);
    const bool skip = waysMode && (w.pairs.empty() || (Valid(w.currentCable) && OffPath(CableListRow(w.currentCable))));
    if (!skip)
      for (int32_t k : selected) consider(CableListRow(k), false);
    for (int32_t k = 0; k < CableListCount(); ++k)
      if (!waysMode || CableRunsOnCurrentPair(k)) consider(CableListRow(k), true);
    if (Valid(w.currentCable)) {
      s.CurrentMarked = (CableListRow(w.currentCable).routeMarks & 0x01) ? 1 : 0;
      s.CurrentFollows = (CableListRow(w.currentCable).routeMarks & 0x04) ? 1 : 0;
    }
    for (int32_t k : selected) {
      ++s.SelectedCount;
      const uint8_t marks = CableListRow(k).routeMarks;
      if (marks & 0x01) s.AnySelectedMarked = 1;
      else s.AnySelectedUnmarked = 1;
      if (marks & 0x04) s.AnySelectedFollows = 1;
    }
  }
  auto enable = [&](int32_t id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); };
  enable(32217, writable && s.AnySelectedUnmarked);
  enable(32317, writable && s.AnySelectedMarked);
  enable(32219, writable && CableListCount() > 0);
  enable(32319, writable && s.AnySelectedFollows);
  if (waysMode) {
    enable(1614, s.SelectedOffPath);
    enable(2061, s.AllOffPath);
  }
  enable(32101, s.SelectedOffSetting);
  enable(32102, s.AllOffSetting);
  EnableSaveWhenChanged(dialog, waysMode);
}

void DrawCableRow(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* layout, int32_t mode) {
  if (!item || !layout || item->CtlType != ODT_LISTVIEW || static_cast<int32_t>(item->CtlID) != layout->controlId)
    return;
  ListColumnWidthsGet(item, layout);
  const CableWaysData& w = CableWays();
  const LPARAM data = static_cast<LPARAM>(item->itemData);
  const bool placeholder = data == kPlaceholderItem;
  const int32_t row = placeholder ? -1 : static_cast<int32_t>(data);
  if (!placeholder && !Valid(row)) return;
  const CableListRecord* r = placeholder ? nullptr : &CableListRow(row);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool focused = (item->itemState & ODS_FOCUS) != 0;
  const bool current = row == w.currentCable;
  const bool enabled = list && IsWindowEnabled(list);
  COLORREF back = GetSysColor(COLOR_WINDOW), text = 0;
  if (placeholder) {
    back = 0xC0C0C0, text = 0x0000FF;
  } else if (selected) {
    text = 0xFFFFFF;
    if (mode == 0) {
      const bool off = OffPath(*r) || r->compartment != CompartmentSetting();
      back = off ? (current ? 0x7F0000 : 0xBB0000) : (current ? 0xB63A3A : 0xCC6060);
    } else if (mode == 1 && r->pickMark) {
      back = current ? 0x0000FF : 0x5D5DA2;
    } else {
      back = 0x7F0000;
    }
  } else if (focused) {
    back = 0x7F7F7F;
  } else if (!enabled) {
    back = 0xC0C0C0;
  } else if (mode != 0 && r->pickMark) {
    back = current ? 0xB8B88E : 0xC6C6A4;
  } else if (r->origin == 0) {
    back = 0xD6FFD6;
  }
  HDC dc = item->hDC;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  if (placeholder) {
    char caption[260] = "";
    ListView_GetItemText(list, item->itemID, 0, caption, sizeof caption);
    CellText(dc, item->rcItem, caption, DT_LEFT);
    return;
  }
  if (IsOtherMaterialRow(*r) || IsErrorRow(*r)) return;
  RECT cells[15];
  int32_t x = item->rcItem.left;
  for (int c = 1; c <= 14; ++c) {
    const int32_t width = layout->currentWidths[c];
    cells[c] = {x, item->rcItem.top, x + width, item->rcItem.bottom};
    x += width;
  }
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%i.", r->serial);
  CellText(dc, cells[1], buffer, DT_LEFT);
  CellText(dc, cells[2], Bounded(r->designation, sizeof r->designation), DT_LEFT);
  CellText(dc, cells[3], CableEndPlaceText(r->endA), DT_LEFT);
  CellText(dc, cells[4], CableEndPlaceText(r->endB), DT_LEFT);
  char sign[8] = "";
  if (r->signCode > 0) NumberToLetterCode(r->signCode - 1, 1, sign, sizeof sign);
  CellText(dc, cells[5], sign, DT_LEFT);
  char maker[64] = "";
  GetManufacturerNameText(r->catalogue, 1, maker, sizeof maker);
  CellText(dc, cells[6], maker, DT_LEFT);
  CellText(dc, cells[7], Bounded(r->type, sizeof r->type), DT_LEFT);
  CellText(dc, cells[8], Bounded(r->construction, sizeof r->construction), DT_LEFT);
  CellText(dc, cells[9], Bounded(r->name, sizeof r->name), DT_LEFT);
  const CableListDocumentTexts& doc = CableListTexts();
  CellText(dc, cells[10], r->costCode >= 1 && r->costCode <= 4 ? Bounded(doc.cost[r->costCode - 1], 19) : "", DT_LEFT);
  const bool pathLength = (r->lengthFlags & 0x01) != 0;
  char number[64] = "";
  FormatNumberSafe(number, "%.2f", pathLength ? r->pathLength : r->length);
  if (pathLength) SetTextColor(dc, 0x008000);
  CellText(dc, cells[11], std::string(number) + " " + Bounded(r->unit, sizeof r->unit), DT_RIGHT);
  std::snprintf(buffer, sizeof buffer, "%i.", r->pathIndex + 1);
  CellText(dc, cells[12], buffer, DT_CENTER);
  SetTextColor(dc, text);
  if (r->compartment != 0) {
    char compartment[80] = "";
    CompartmentText(r->compartment, false, compartment, sizeof compartment);
    CellText(dc, cells[13], compartment, DT_LEFT);
  }
  if (r->routeMarks == 0) return;
  const Pictures& pictures = RowPictures();
  const int32_t side = PictureHeight(pictures.select);
  const RECT& cell = cells[14];
  const int32_t top = cell.top + (cell.bottom - cell.top - side) / 2;
  Blit(dc, pictures.select, cell.left + 2, top, ((r->routeMarks & 0x02) ? 4 : 2) * side, side, side);
  if (!(r->routeMarks & 0x04)) return;
  Blit(dc, pictures.follow, cell.left + side + 4, top, 268, 18, PictureHeight(pictures.follow));
  std::string followed = "-";
  for (int32_t k = 0; k < CableListCount(); ++k)
    if (k != row && CableKey(CableListRow(k)) == LinkKey(*r)) {
      followed = Bounded(CableListRow(k).designation, sizeof r->designation);
      break;
    }
  SetTextColor(dc, 0x0000FF);
  RECT label = cell;
  label.left += side + 22;
  CellText(dc, label, followed, DT_LEFT);
}

std::vector<PopupItem> ChannelWayPopupItems() {
  const AssignmentTexts& t = Texts();
  const AssignmentStates& s = States();
  const CableWaysData& w = CableWays();
  const bool writable = FieldWritable();
  const std::string joiner = "\t ";
  std::vector<PopupItem> items;
  auto add = [&](const std::string& text, int32_t command, bool enabled) {
    PopupItem item{};
    std::snprintf(item.text, sizeof item.text, "%s", text.c_str());
    item.command = command;
    item.flags = MF_STRING | (enabled ? MF_ENABLED : (MF_CHECKED | MF_GRAYED));
    items.push_back(item);
  };
  auto separator = [&]() {
    PopupItem item{};
    item.command = 0;
    item.flags = MF_SEPARATOR;
    items.push_back(item);
  };
  auto underline = [&]() {
    PopupItem item{};
    std::snprintf(item.text, sizeof item.text, " %s_______________________", joiner.c_str());
    item.command = -1;
    item.flags = MF_STRING | MF_GRAYED;
    items.push_back(item);
  };
  char code[80] = "";
  CompartmentText(CompartmentSetting(), true, code, sizeof code);
  const std::string setting = std::string(t.bySetting) + "  " + code;
  if (!w.pairs.empty()) {
    char path[160] = "", n[16] = "-", length[64] = "-", turns[64] = "-";
    if (const ChanelPath* p = CurrentPath()) {
      std::snprintf(n, sizeof n, "%i", w.pairs[static_cast<size_t>(w.currentPair)].current + 1);
      FormatNumberSafe(length, "%.2f", p->Length);
      FormatNumberSafe(turns, "%.0f", p->DirectionChange);
    }
    std::snprintf(path, sizeof path, t.pathItem, n, length, turns);
    add(t.assignSelected + joiner + path, 1614, s.SelectedOffPath);
    add(t.assignAll + joiner + path, 2061, s.AllOffPath);
    separator();
  }
  add(t.placeSelected + joiner + setting, 32101, s.SelectedOffSetting);
  underline();
  for (int k = 0; k < 7; ++k) {
    CompartmentText(kCompartmentCodes[k], true, code, sizeof code);
    add(" " + joiner + code, 32210 + k, s.SelectedDifferFromCode[k]);
  }
  separator();
  add(t.placeAll + joiner + setting, 32102, s.AllOffSetting);
  underline();
  for (int k = 0; k < 7; ++k) {
    CompartmentText(kCompartmentCodes[k], true, code, sizeof code);
    add(" " + joiner + code, 32310 + k, s.AllDifferFromCode[k]);
  }
  separator();
  const bool one = s.SelectedCount < 2;
  auto markItem = [&](const std::string& text, int32_t command, bool on) {
    add(text, command, on && writable);
    if (!writable) items.back().flags = MF_STRING | MF_GRAYED | (on ? 0 : MF_CHECKED);
  };
  if (one) {
    markItem(std::string("Kijelölt kábel megjelölése 'kábel nyomvonal' generálására"_cp) + joiner + " /Insert", 32218,
             !s.CurrentMarked);
    markItem(std::string("Kijelölt kábel 'kábel nyomvonal' generálás megjelölés visszavonása"_cp) + joiner + " /Delete", 32318,
             s.CurrentMarked);
  } else {
    markItem(std::string("Kijelölt kábelek megjelölése 'kábel nyomvonal' generálására"_cp) + joiner + " /Insert", 32217,
             s.AnySelectedUnmarked);
    markItem(std::string("Kijelölt kábelek 'kábel nyomvonal' generálás megjelölés visszavonása"_cp) + joiner + " /Delete", 32317,
             s.AnySelectedMarked);
  }
  separator();
  add(std::string("           + Hozzárendelés másik kábel útvonalához"_cp), one ? 32220 : 32219, true);
  if (!writable) items.back().flags = MF_STRING | MF_GRAYED;
  markItem(std::string("           - Másik kábel útvonalához hozzárendelés visszavonása"_cp), one ? 32320 : 32319,
           one ? s.CurrentFollows : s.AnySelectedFollows);
  return items;
}

void ChannelWayPopupMenu(HWND dialog) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  UINT position = 0;
  for (const PopupItem& item : ChannelWayPopupItems())
    InsertMenuA(menu, position++, MF_BYPOSITION | item.flags, static_cast<UINT_PTR>(item.command),
                (item.flags & MF_SEPARATOR) ? nullptr : item.text);
  POINT cursor{};
  GetCursorPos(&cursor);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

}  // namespace cablelists::cableways
