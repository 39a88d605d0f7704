// The target column of the page append's lists.
#include "append/append_target_rows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "append/append_places.h"
#include "append/append_redirect.h"
#include "append/append_state.h"
#include "append/append_texts.h"
#include "cp1250.h"
#include "attribute_samples.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "moduleentry/place_list.h"
#include "plans/bus_wire_editing.h"
#include "qualified_db.h"
#include "settings/terminal_select.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr uint8_t kNewPlaceMark = 2;
constexpr int32_t kPlaceholderRow = 32000;

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

std::string Prefixed(void (*prefix)(char*), const std::string& text) {
  char out[64] = "";
  prefix(out);
  return out[0] ? MarkedName(out[0], text) : text;
}

// The source's records: its snapshots when it is another field or project, else the
// target's own.
const PlaceRecord* SourcePlace(int32_t p) {
  const PageAppendState& s = PageAppend();
  if (AppendSourceIsTarget()) return p >= 0 && p < Places().count ? &Places().records[p] : nullptr;
  return p >= 0 && p < s.sourcePlaceCount && p < static_cast<int32_t>(s.sourcePlaces.size()) ? &s.sourcePlaces[p]
                                                                                               : nullptr;
}
const PlaceRecord* TargetPlace(int32_t t) {
  return t >= 0 && t < Places().count && t < static_cast<int32_t>(Places().records.size()) ? &Places().records[t]
                                                                                           : nullptr;
}
const BusWireRecord& SourceBusWires() {
  return AppendSourceIsTarget() ? FieldRecords().busWires : PageAppend().sourceBusWires;
}

int32_t Redirect(const AppendResolution& r, int32_t i) {
  return i >= 0 && i < static_cast<int32_t>(r.redirect.size()) ? r.redirect[i] : 0;
}
int32_t Match(const AppendResolution& r, int32_t i) {
  return i >= 0 && i < static_cast<int32_t>(r.match.size()) ? r.match[i] : 0;
}

int32_t FieldOf(const PlaceRecord& place) { return place.field ? place.field : 1; }

// The pen and the symbol of a wire type entry.
constexpr size_t kWireSymbolAt = 57;
LineAttrib WireLine(const WireTypeEntry& e) {
  LineAttrib line{};
  std::memcpy(&line, e.lineAttribute, sizeof line);
  return line;
}
SymbolAttrib WireSymbol(const WireTypeEntry& e) {
  SymbolAttrib symbol{};
  std::memcpy(&symbol, reinterpret_cast<const uint8_t*>(&e) + kWireSymbolAt, sizeof symbol);
  return symbol;
}

// A wire type's line sample and, where the cell is wide enough, its symbol at the
// cell's right end.
void WireSampleDraw(HDC dc, RECT cell, const WireTypeEntry& e) {
  const int32_t height = cell.bottom - cell.top;
  RECT line = cell;
  if (cell.right - cell.left > height + 8) {
    line.right = cell.right - height - 2;
    SymbolSampleDraw(dc, RECT{line.right + 2, cell.top, cell.right, cell.bottom}, WireSymbol(e), 1, 0, 0);
  }
  LineSampleDraw(dc, line, WireLine(e), 1, 0);
}


}  // namespace

const AppendTargetWords& AppendTargetTexts() {
  static const AppendTargetWords words = [] {
    AppendTargetWords w;
    char text[64];
    std::string* slots[4] = {&w.newPlace, &w.newBusWire, &w.newTerminal, &w.newWireType};
    for (int32_t i = 0; i < 4; ++i)
      if (ModuleResourceInstance() && LoadStringA(ModuleResourceInstance(), 4907 + i, text, sizeof text) > 0)
        *slots[i] = text;
    return w;
  }();
  return words;
}

std::string PlaceTargetText(int32_t p) {
  const PageAppendState& s = PageAppend();
  if (const int32_t t = Redirect(s.places, p)) {
    const PlaceRecord* target = TargetPlace(t - 1);
    if (!target) return "";
    std::string text = "---> +" + std::string(PlaceIdentifier(Bounded(target->name, sizeof target->name).c_str()));
    const std::string name = Bounded(target->description, sizeof target->description);
    if (!name.empty()) text += " (" + name + ")";
    return text;
  }
  if (AppendSourceIsTarget()) return "";
  const int32_t t = Match(s.places, p);
  if (!t) return AppendTargetTexts().newPlace;
  const PlaceRecord* target = TargetPlace(t - 1);
  const PlaceRecord* source = SourcePlace(p);
  if (!target || !source) return "";
  const std::string targetName = Bounded(target->description, sizeof target->description);
  const bool sameField = FieldOf(*target) == FieldOf(*source) || FieldOf(*source) == s.sourceField;
  const bool sameName = targetName == Bounded(source->description, sizeof source->description);
  if (sameField && sameName) return "";
  std::string text = "!!! [";
  if (FieldOf(*target) != FieldOf(*source))
    text += Prefixed(AppendFieldPrefix, FieldDesignation(FieldOf(*target)));
  text += Prefixed(AppendPlacePrefix, PlaceIdentifier(Bounded(target->name, sizeof target->name).c_str()));
  if (!sameName) text += " (" + targetName + ")";
  return text + "]";
}

std::string CircuitWireTargetText(int32_t i) {
  const PageAppendState& s = PageAppend();
  const BusWireRecord& own = FieldRecords().busWires;
  const auto described = [&](int32_t t) {
    return Bounded(own.name[t], sizeof own.name[t]) + "  (" + Bounded(own.text[t], sizeof own.text[t]) + ")";
  };
  if (const int32_t t = Redirect(s.busWires, i)) return t - 1 < kBusWires ? "---> " + described(t - 1) : "";
  if (AppendSourceIsTarget()) return "";
  const int32_t t = Match(s.busWires, i);
  if (!t) return AppendTargetTexts().newBusWire;
  if (t - 1 >= kBusWires || i < 0 || i >= kBusWires) return "";
  const BusWireRecord& source = SourceBusWires();
  const std::string targetText = Bounded(own.text[t - 1], sizeof own.text[t - 1]);
  if (targetText == Bounded(source.text[i], sizeof source.text[i])) return "";
  return "!!! (" + targetText + ")";
}

std::string TerminalTypeTargetText(int32_t d) {
  const PageAppendState& s = PageAppend();
  const TerminalTypesRecord& own = FieldRecords().terminalTypes;
  if (const int32_t t = Redirect(s.terminalTypes, d)) {
    if (t - 1 >= kTerminalTypes) return "";
    const int32_t k = t - 1;
    std::string text = "---> " + settings::TerminalFunctionName(own.secondNumber[k]) + "  " + settings::TerminalManufacturerText(own, k) + "  ";
    text += settings::TerminalTypeNameText(own, k);
    if (own.catalogueId1[k] > 0 && own.catalogueId2[k] > 0)
      text += "   " + Bounded(own.article[k], sizeof own.article[k]);
    return text;
  }
  if (AppendSourceIsTarget() || Match(s.terminalTypes, d)) return "";
  return AppendTargetTexts().newTerminal;
}

std::string WireTypeTargetText(int32_t c) {
  const PageAppendState& s = PageAppend();
  const WireTypeList& own = FieldRecords().wireTypes;
  if (const int32_t t = Redirect(s.wireTypes, c)) {
    if (t - 1 >= own.count || t - 1 >= kWireTypesMaximum) return "";
    const WireTypeEntry& e = own.entry[t - 1];
    return "---> " + Bounded(e.name, sizeof e.name) + "  " + Bounded(e.crossText, sizeof e.crossText);
  }
  if (AppendSourceIsTarget() || Match(s.wireTypes, c)) return "";
  return AppendTargetTexts().newWireType;
}

int32_t PlaceTargetLookup(int32_t p) {
  const PageAppendState& s = PageAppend();
  if (p < 1) return 0;
  if (AppendSourceIsTarget()) {
    const int32_t target = s.places.Target(p - 1);
    return target ? target : p;
  }
  const TargetPlaceList& list = AppendTargetPlaces();
  for (int32_t k = 0; k < list.count && k < static_cast<int32_t>(list.records.size()); ++k) {
    const PlaceRecord& place = list.records[k];
    int32_t source = 0;
    std::memcpy(&source, place.block + 1, sizeof source);
    if (place.block[0] == kNewPlaceMark && source == p) return k + 1;
  }
  return s.places.Target(p - 1);
}

void PlaceTargetRowDraw(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t p) {
  const std::string text = PlaceTargetText(p);
  if (text.empty()) return;
  const COLORREF colour = text.rfind("!!!", 0) == 0 ? RGB(255, 0, 0) : text.rfind("--->", 0) == 0 ? RGB(0, 0, 255)
                                                                                                 : RGB(0, 128, 0);
  TargetRowText(dc, text, RECT{left, top, right, bottom}, colour);
}

void NewPlaceMarkDraw(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t p) {
  const TargetPlaceList& list = AppendTargetPlaces();
  if (p < 0 || p >= list.count || p >= static_cast<int32_t>(list.records.size())) return;
  if (list.records[p].block[0] != kNewPlaceMark) return;
  TargetRowText(dc, AppendTargetTexts().newPlace, RECT{left, top, right, bottom}, RGB(0, 0, 255));
}

void NewPlaceMarkDraw2(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t p) {
  NewPlaceMarkDraw(dc, left, top, right, bottom, p);
}

void PlaceListRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record) {
  if (!item || !record || item->CtlType != ODT_LISTVIEW || static_cast<int32_t>(item->CtlID) != record->controlId)
    return;
  ListColumnWidthsGet(item, record);
  HDC dc = item->hDC;
  const RECT& row = item->rcItem;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool placeholder = item->itemData == static_cast<ULONG_PTR>(kPlaceholderRow);
  const COLORREF back = selected ? RGB(0, 0, 127) : placeholder ? RGB(192, 192, 192) : GetSysColor(COLOR_WINDOW);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &row, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  const COLORREF ink = selected ? RGB(255, 255, 255) : placeholder ? RGB(255, 0, 0) : RGB(0, 0, 0);
  if (placeholder) {
    char text[128] = "";
    ListView_GetItemText(list, static_cast<int>(item->itemID), 0, text, sizeof text);
    TargetRowText(dc, text, row, ink);
    return;
  }
  const std::vector<int32_t>& used = PageAppend().places.list;
  const int32_t position = static_cast<int32_t>(item->itemData);
  if (position < 0 || position >= static_cast<int32_t>(used.size())) return;
  const int32_t p = used[position];
  const PlaceRecord* place = SourcePlace(p);
  int32_t x[4] = {row.left};
  for (int32_t i = 0; i < 3; ++i) x[i + 1] = x[i] + record->currentWidths[i];
  if (place) {
    TargetRowText(dc, Prefixed(AppendPlacePrefix, PlaceIdentifier(Bounded(place->name, sizeof place->name).c_str())),
              RECT{x[0] + 2, row.top, x[1], row.bottom}, ink);
    TargetRowText(dc, Bounded(place->description, sizeof place->description), RECT{x[1] + 2, row.top, x[2], row.bottom},
              ink);
  }
  const std::string target = PlaceTargetText(p);
  if (!target.empty()) TargetRowText(dc, target, RECT{x[2] + 2, row.top, x[3], row.bottom}, selected ? ink : RGB(0, 0, 255));
}

void AppendUsedListFill(HWND list, ListControlDesc* record, const std::vector<int32_t>& used, int32_t selected) {
  if (!list || !record) return;
  int32_t row = 0;
  for (size_t k = 0; k < used.size(); ++k)
    if (used[k] == selected) row = static_cast<int32_t>(k);
  ListCtrlRowsReset(list, record, static_cast<int32_t>(used.size()), used.empty() ? -1 : row);
  ListCtrlSelectionShow(list, record);
}

namespace {

int32_t UsedEntry(const std::vector<int32_t>& used, LPARAM position) {
  return position >= 0 && position < static_cast<LPARAM>(used.size()) ? used[static_cast<size_t>(position)] : -1;
}

}  // namespace

bool TerminalTypeFromSourceProject(int32_t d) {
  const PageAppendState& s = PageAppend();
  if (!s.otherProject || d < 0 || d >= kTerminalTypes) return false;
  return s.sourceTerminalTypes.catalogueId1[d] > 0 && s.sourceTerminalTypes.manufacturer[d][0] == 0;
}

void CircuitWireTargetRowDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record, LPARAM itemData) {
  if (!item || !record || item->CtlType != ODT_LISTVIEW || static_cast<int32_t>(item->CtlID) != record->controlId)
    return;
  const PageAppendState& s = PageAppend();
  const int32_t i = UsedEntry(s.busWires.list, itemData);
  const bool matched = i >= 0 && !AppendSourceIsTarget() && Match(s.busWires, i) != 0;
  COLORREF ink = 0;
  if (!TargetRowBegin(item, record, matched ? RGB(230, 255, 230) : GetSysColor(COLOR_WINDOW), &ink) || i < 0) return;
  const std::vector<RECT> cells = TargetRowCells(item, record);
  const BusWireRecord& source = SourceBusWires();
  const BusWireRecord& own = FieldRecords().busWires;
  const int32_t sourceGroup = i < kBusWires ? source.group[i] : 0;
  const bool sourceGrouped = sourceGroup >= 1 && sourceGroup <= kBusWireGroups;
  // The group shown: that of the circuit wire the row becomes (redirected, else
  // matched), else the target group the source's group matched, all groups of the
  // target; else the source's own group.
  const int32_t redirected = Redirect(s.busWires, i);
  const int32_t matchedTo = AppendSourceIsTarget() ? 0 : Match(s.busWires, i);
  const int32_t target = redirected ? redirected : matchedTo;
  bool targetGroup = true;
  int32_t group = 0;
  if (target > 0 && target - 1 < kBusWires) {
    group = own.group[target - 1];
  } else if (!AppendSourceIsTarget() && sourceGrouped && s.groupMatch[sourceGroup - 1] >= 1 &&
             s.groupMatch[sourceGroup - 1] <= kBusWireGroups) {
    group = s.groupMatch[sourceGroup - 1];
  } else {
    group = sourceGroup;
    targetGroup = false;
  }
  const BusWireRecord& groups = targetGroup ? own : source;
  const bool inRange = group >= 1 && group <= kBusWireGroups;
  TargetRowCell(item, cells, 0, inRange ? Bounded(groups.groupName[group - 1], 33) : std::string("-"), ink);
  const std::string sourceGroupText = sourceGrouped ? "[" + Bounded(source.groupName[sourceGroup - 1], 33) + "]"
                                                    : std::string("(Csoport nélkül)"_cp.c_str());
  if (inRange) {
    const uint8_t flags = groups.groupOptions[group - 1];
    for (int32_t bit = 0; bit < 2; ++bit) {
      if (!(flags & (1 << bit)) || static_cast<size_t>(1 + bit) >= cells.size()) continue;
      const RECT& cell = cells[static_cast<size_t>(1 + bit)];
      const int32_t side = cell.bottom - cell.top;
      PanelTypeBitmapDraw(item->hDC, cell.left + std::max<int32_t>(0, (cell.right - cell.left - side) / 2), cell.top,
                          cell.right, cell.bottom, 3);
    }
    if (cells.size() > 3) {
      const LineAttrib line = targetGroup || (flags & 1) ? groups.groupLine[group - 1] : BusWireGroupLineGet(0);
      LineSampleDraw(item->hDC, cells[3], line, 1, 0);
    }
    TargetRowCell(item, cells, 4,
                  targetGroup ? sourceGroupText + " ---> " + Bounded(own.groupName[group - 1], 33)
                              : std::string("Új körvezeték csoport!"_cp.c_str()),
                  ink);
  } else if (sourceGrouped) {
    TargetRowCell(item, cells, 4, sourceGroupText + " ---> " + std::string("(Csoport nélkül)"_cp.c_str()), ink);
  }
  TargetRowCell(item, cells, 5, Bounded(source.name[i], 11), ink);
  TargetRowCell(item, cells, 6, Bounded(source.text[i], 33), ink);
  TargetRowCell(item, cells, 7, CircuitWireTargetText(i), ink);
}

void TerminalTypeTargetRowDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record) {
  if (!item || !record || item->CtlType != ODT_LISTVIEW || static_cast<int32_t>(item->CtlID) != record->controlId)
    return;
  const PageAppendState& s = PageAppend();
  const int32_t d = UsedEntry(s.terminalTypes.list, static_cast<LPARAM>(item->itemData));
  COLORREF ink = 0;
  if (!TargetRowBegin(item, record, GetSysColor(COLOR_WINDOW), &ink) || d < 0 || d >= kTerminalTypes) return;
  const std::vector<RECT> cells = TargetRowCells(item, record);
  const TerminalTypesRecord& types = AppendSourceIsTarget() ? FieldRecords().terminalTypes : s.sourceTerminalTypes;
  TargetRowCell(item, cells, 0, settings::TerminalFunctionName(types.secondNumber[d]), ink);
  TargetRowCell(item, cells, 1, settings::TerminalManufacturerText(types, d), TerminalTypeFromSourceProject(d) ? RGB(255, 0, 0) : ink);
  TargetRowCell(item, cells, 2, settings::TerminalTypeNameText(types, d), ink);
  TargetRowCell(item, cells, 3,
       types.catalogueId1[d] < 1 || types.catalogueId2[d] < 1 ? std::string("Nincs...  ") : Bounded(types.article[d], 21),
       ink);
  TargetRowCell(item, cells, 4, TerminalTypeTargetText(d), ink);
}

void WireTypeTargetRowDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record) {
  if (!item || !record || item->CtlType != ODT_LISTVIEW || static_cast<int32_t>(item->CtlID) != record->controlId)
    return;
  const PageAppendState& s = PageAppend();
  const int32_t c = UsedEntry(s.wireTypes.list, static_cast<LPARAM>(item->itemData));
  COLORREF ink = 0;
  if (!TargetRowBegin(item, record, GetSysColor(COLOR_WINDOW), &ink) || c < 0 || c >= kWireTypesMaximum) return;
  const std::vector<RECT> cells = TargetRowCells(item, record);
  const WireTypeList& types = AppendSourceIsTarget() ? FieldRecords().wireTypes : s.sourceWireTypes;
  const WireTypeEntry& entry = types.entry[c];
  TargetRowCell(item, cells, 0, Bounded(entry.name, sizeof entry.name), ink);
  // Each picture stays inside the row.
  HRGN clip = CreateRectRgnIndirect(&item->rcItem);
  SelectClipRgn(item->hDC, clip);
  if (cells.size() > 1) WireSampleDraw(item->hDC, cells[1], entry);
  if (cells.size() > 2) TargetRowTextCentred(item->hDC, Bounded(entry.crossText, sizeof entry.crossText), cells[2], ink);
  const int32_t t = Redirect(s.wireTypes, c);
  const WireTypeList& own = FieldRecords().wireTypes;
  if (t > 0 && t - 1 < own.count && t - 1 < kWireTypesMaximum && cells.size() > 3) {
    // The target in three parts: its name, its line and symbol, its text.
    const WireTypeEntry& e = own.entry[t - 1];
    const RECT& cell = cells[3];
    const int32_t third = (cell.right - cell.left) / 3;
    TargetRowText(item->hDC, "---> " + Bounded(e.name, sizeof e.name), RECT{cell.left, cell.top, cell.left + third, cell.bottom},
                  ink);
    WireSampleDraw(item->hDC, RECT{cell.left + third, cell.top, cell.left + 2 * third, cell.bottom}, e);
    TargetRowTextCentred(item->hDC, Bounded(e.crossText, sizeof e.crossText),
                         RECT{cell.left + 2 * third, cell.top, cell.right, cell.bottom}, ink);
  } else {
    TargetRowCell(item, cells, 3, WireTypeTargetText(c), ink);
  }
  SelectClipRgn(item->hDC, nullptr);
  DeleteObject(clip);
}

void CircuitWireListFill(HWND list, ListControlDesc* record, int32_t selected) {
  AppendUsedListFill(list, record, PageAppend().busWires.list, selected);
}
void TerminalTypeListFill(HWND list, ListControlDesc* record, int32_t selected) {
  AppendUsedListFill(list, record, PageAppend().terminalTypes.list, selected);
}
void AppendWireTypeListFill(HWND list, ListControlDesc* record, int32_t selected) {
  AppendUsedListFill(list, record, PageAppend().wireTypes.list, selected);
}
