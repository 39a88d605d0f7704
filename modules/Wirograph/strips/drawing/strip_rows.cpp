// The strip editors' row texts and their painter.
#include "strips/drawing/strip_rows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/previews.h"
#include "frame/ell.h"
#include "qualified_db.h"
#include "volmarkmain.h"
#include "settings/terminal_select.h"
#include "stores/field_records.h"
#include "stores/designations.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "strips/model/strip_entry_fields.h"
#include "strips/model/strip_plans.h"
#include "strips/model/strip_texts.h"
#include "terminals/terminal_search.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr COLORREF kSelected = RGB(0, 0, 127);
constexpr COLORREF kGrey = RGB(127, 127, 127);
constexpr COLORREF kLight = RGB(192, 192, 192);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWindow = RGB(255, 255, 255);

const PlaceRecord* CurrentPlace() { return CurrentPlaceRecord(); }

template <size_t N>
std::string Field(const char (&text)[N]) {
  return std::string(text, strnlen(text, N));
}

std::string StripName(int strip) {
  const PlaceRecord* place = CurrentPlace();
  return place && strip >= 0 && strip < kStripsPerPlace ? Field(place->stripName[strip]) : std::string();
}

int StripStart(int strip) {
  const PlaceRecord* place = CurrentPlace();
  return place && strip >= 0 && strip < kStripsPerPlace ? place->railValue[strip] : 0;
}

std::string Format(const char* format, const std::string& a, int n) {
  char text[160];
  std::snprintf(text, sizeof text, format, '-', a.c_str(), n);
  return text;
}

const std::string& PieceText() { return StripPieceWord(); }

}  // namespace

const std::string& StripPieceWord() {
  static const std::string text = [] {
    char word[9] = "";
    ElSysString(195, word, sizeof word);
    return std::string(word[0] ? word : "db......");
  }();
  return text;
}

namespace {
// Columns 4 and 5 of a type row: its logical and its fitting symbol, when it has them.
void TypeSymbols(StripRow& row, int t) {
  if (t < 0 || t >= kTerminalTypes) return;
  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  if (settings::TerminalSymbolPresent(types.block1[t])) row.cells[4].symbol = types.block1[t];
  if (settings::TerminalSymbolPresent(types.block2[t])) row.cells[5].symbol = types.block2[t];
}

const std::string& StripWord() {
  static const std::string text = "léc......."_cp.c_str();
  return text;
}

StripGlyph Glyph(int x, int width, StripGlyph::Place place = StripGlyph::kLeft, bool combine = false) {
  StripGlyph g;
  g.x = x;
  g.width = width;
  g.place = place;
  g.combine = combine;
  return g;
}
constexpr int kConflictMark = 359;

// The keep position of a fixed terminal: the lock, struck through when it is off, with
// the conflict mark beside it.
void KeepPositionGlyphs(StripRowCell& cell, bool keep, bool conflict) {
  cell.glyph = Glyph(333, 13);
  if (!keep) cell.overGlyph = Glyph(346, 13, StripGlyph::kLeft, true);
  if (keep && conflict) cell.endGlyph = Glyph(kConflictMark, 12);
}

StripRow Base(bool selected, bool focused, bool used) {
  StripRow row;
  row.cells.resize(kStripRowColumns);
  if (selected) {
    row.background = used ? kSelected : kGrey;
    row.text = RGB(255, 255, 255);
  } else if (focused) {
    row.background = kGrey;
    row.text = used ? RGB(0, 0, 0) : RGB(92, 92, 92);
  } else {
    row.background = kWindow;
    row.text = used ? RGB(0, 0, 0) : kGrey;
  }
  for (StripRowCell& cell : row.cells) cell.colour = row.text;
  return row;
}

constexpr COLORREF kPotentialText = RGB(0, 128, 255);

// Named terminals stand out from numbered ones by their colour, a lighter one on a
// selected row.
void NamedColour(StripRow& row, const ConnectionPointEntry& e, bool selected) {
  COLORREF colour;
  if (e.nameMode == 16) colour = RGB(0, 32, 164);
  else if (e.nameMode == 1) colour = RGB(0, 120, 220);
  else return;
  if (selected) colour = RGB(0, 164, 255);
  row.text = colour;
  for (StripRowCell& cell : row.cells) cell.colour = colour;
}

const char* WireTypeName(int index) {
  const WireTypeList& list = FieldRecords().wireTypes;
  return index >= 0 && index < list.count && index < kWireTypesMaximum ? list.entry[index].name : nullptr;
}

// Column 3: the wire type of level 0 or its potential text, then the other levels'.
void PotentialColumn(StripRowCell& cell, const ConnectionPointTable& table, int slot) {
  const ConnectionPointEntry& e = table.entries[slot];
  const COLORREF wireColour = e.wireColour == 3 ? RGB(255, 128, 0) : kRed;
  char text[80 + 4 * 74] = "";
  uint32_t colour = cell.colour;
  if (e.sub[0].potential >= 0) {
    const char* name = WireTypeName(e.sub[0].potential);
    std::snprintf(text, 12, "%s", name ? name : "");
    colour = wireColour;
    ConnectionPointPotentialText(table, slot, text, wireColour, kPotentialText, &colour, 1, 1, WireTypeName);
  } else if (e.sub[0].text[0] != 0) {
    std::snprintf(text, 73, "%.72s", e.sub[0].text);
    colour = kPotentialText;
    ConnectionPointPotentialText(table, slot, text, wireColour, kPotentialText, &colour, 0, 1, WireTypeName);
  } else if (!ConnectionPointPotentialText(table, slot, text, wireColour, kPotentialText, &colour, 0, 0,
                                           WireTypeName)) {
    return;
  }
  cell.text = text;
  cell.colour = colour;
}

int LevelCount(const ConnectionPointEntry& e) { return e.subPoints > 4 ? 4 : e.subPoints < 1 ? 1 : e.subPoints; }

}  // namespace

void StripTerminalColumns(StripRow& row, const ConnectionPointTable& table, int slot, bool selected) {
  const ConnectionPointEntry& e = table.entries[slot];
  if (StripSlotUsed(e)) NamedColour(row, e, selected);
  row.cells[1].text = StripTerminalDesignation(e, slot);
  if (!StripSlotUsed(e)) return;
  if (StripTerminalFixed(e)) row.cells[2].glyph = Glyph(220, 10);
  PotentialColumn(row.cells[3], table, slot);
  StripTypeTexts(ConnectionPointTypeIndex(e), &row.cells[4].text, &row.cells[5].text, &row.cells[6].text);
}

char StripLevelSeparator() {
  const char c = CurrentProjectSettings().designationChar1;
  return static_cast<uint8_t>(c) < 33 ? '/' : c;
}

char StripLevelLetter(int level) {
  const char c = CurrentProjectSettings().designationChar2;
  return static_cast<char>((static_cast<uint8_t>(c) < 33 ? 'a' : c) + level);
}

std::string StripTerminalDesignation(const ConnectionPointEntry& e, int slot) {
  const StripEditorState& editor = StripEditor();
  std::string text;
  if (StripTerminalNamed(e)) {
    char named[64];
    std::snprintf(named, sizeof named, "%c%s:%s", '-', editor.stripLabel, StripTerminalName(e).c_str());
    text = named;
  } else {
    text = Format("%c%s:%i", editor.stripLabel, editor.stripBaseNumber + slot + 1);
  }
  const int levels = e.subPoints > 4 ? 4 : e.subPoints;
  if (levels > 1) {
    text += StripLevelSeparator();
    for (int level = 0; level < levels; ++level)
      if (StripConnectionWord(e, level, 0) > 0) text += StripLevelLetter(level);
  }
  return text;
}

std::string StripTerminalReference(const ConnectionPointEntry& e) {
  const int levels = LevelCount(e);
  int level = 0;
  if (StripConnectionWord(e, 0, 0) <= 0 && levels > 1)
    for (int l = 1; l < levels; ++l)
      if (StripConnectionWord(e, l, 0) >= 1) {
        level = l;
        break;
      }
  std::string text;
  const int page = StripConnectionWord(e, level, 0);
  if (page > 0) {
    char reference[40] = "";
    PageGridRefFormat(page + PageList().firstPage, e.sub[level].values17[0], e.sub[level].values21[0], reference);
    text = reference;
  }
  if (levels > 1) {
    text += '[';
    for (int l = 0; l < levels; ++l) text += StripConnectionWord(e, l, 0) >= 1 ? StripLevelLetter(l) : '-';
    text += ']';
  }
  return text;
}

int StripConnectionCount(const ConnectionPointEntry& e) {
  const int levels = LevelCount(e);
  int connections = 0;
  for (int w = 0; w < 4; ++w) connections += StripConnectionWord(e, 0, w) > 0;
  for (int level = 1; level < levels; ++level) {
    if (StripConnectionWord(e, level, 0) <= 0) continue;
    ++connections;
    for (int w = 1; w < 4; ++w) connections += StripConnectionWord(e, level, w) > 0;
  }
  return connections;
}

StripGlyph StripConnectionBar(const ConnectionPointEntry& e) {
  const bool multiLevel = LevelCount(e) > 1;
  const int connections = std::min(StripConnectionCount(e), multiLevel ? 8 : 4);
  if (connections < 2) return {};
  return Glyph(multiLevel ? 783 : 230, 5 * connections, StripGlyph::kRightEnd);
}

std::string StripManufacturerText(int t) {
  return settings::TerminalManufacturerText(FieldRecords().terminalTypes, t);
}

void StripTypeTexts(int t, std::string* manufacturer, std::string* name, std::string* article) {
  *manufacturer = "-";
  *name = "Nincs tipusa";
  article->clear();
  if (t < 0 || t >= kTerminalTypes) return;
  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  if (types.catalogueId1[t] < 1) return;
  *manufacturer = StripManufacturerText(t);
  *name = Field(types.name[t]);
  if (types.catalogueId2[t] > 0) *article = Field(types.article[t]);
}

std::string StripRowTitle(int strip) {
  char text[80];
  std::snprintf(text, sizeof text, "%-2i.%s", strip + 1, StripWord().c_str());
  std::string title = text;
  const std::string name = StripName(strip);
  if (!name.empty()) title += "-" + name;
  return title;
}

StripRow StripPlaceholderRow() {
  StripRow row = Base(false, false, true);
  row.placeholder = true;
  row.background = kLight;
  row.cells[1].text = ModuleStringOr(158, "Nincsenek sorkapcsok....", 25);
  for (StripRowCell& cell : row.cells) cell.colour = kRed;
  row.cells[0].glyph = Glyph(0, 10);
  return row;
}

StripRow ExchangeTerminalRow(int slot, bool selected, bool focused) {
  const StripEditorState& editor = StripEditor();
  if (!editor.exchange) return StripPlaceholderRow();
  const StripExchangeRecord& r = editor.exchange[editor.currentStrip];
  if (slot < 0 || slot >= r.table.count) return StripPlaceholderRow();
  const ConnectionPointEntry& e = r.table.entries[slot];
  StripRow row = Base(selected, focused, StripSlotUsed(e));
  StripTerminalColumns(row, r.table, slot, selected);
  row.pictureTable = &r.table, row.pictureSlot = slot;
  const bool conflict = r.conflict[slot] || r.slotConflict[slot];
  if (const int g = r.targetStrip[slot]) {
    row.cells[7].glyph = Glyph(conflict ? 425 : g == editor.currentStrip + 1 ? 371 : 250, 18);
    if (conflict && r.targetSlot[slot] > kStripSlots - 1)
      row.cells[7].text = Format("%c%s:????", StripName(g - 1), 0);
    else
      row.cells[7].text = Format("%c%s: %i.", StripName(g - 1), r.targetSlot[slot] + StripStart(g - 1));
    if (conflict) {
      row.cells[7].colour = kRed;
      row.cells[7].endGlyph = Glyph(kConflictMark, 12, StripGlyph::kRightEnd);
    }
    if (StripTerminalFixed(e)) KeepPositionGlyphs(row.cells[8], r.keepPosition[slot] != 0, r.slotConflict[slot] != 0);
  }
  if (const int from = r.arrivalStrip[slot]) {
    const StripExchangeRecord& source = editor.exchange[from - 1];
    const int fromSlot = r.arrivalSlot[slot] - 1;
    const bool arrivingConflict =
        fromSlot >= 0 && (source.conflict[fromSlot] || source.slotConflict[fromSlot]);
    row.cells[9].glyph = Glyph(arrivingConflict ? 461 : from == editor.currentStrip + 1 ? 389 : 315, 18);
    row.cells[9].text = Format("%c%s: %i.", StripName(from - 1), r.arrivalSlot[slot] + StripStart(from - 1));
    if (arrivingConflict) {
      row.cells[9].colour = kRed;
      row.cells[9].endGlyph = Glyph(kConflictMark, 12, StripGlyph::kRightEnd);
    }
    if (fromSlot >= 0 && StripTerminalFixed(source.table.entries[fromSlot]))
      KeepPositionGlyphs(row.cells[10], source.keepPosition[fromSlot] != 0, source.slotConflict[fromSlot] != 0);
  }
  return row;
}

StripRow TypeChangeTerminalRow(int slot, bool selected, bool focused) {
  const StripEditorState& editor = StripEditor();
  if (!editor.typeChange) return StripPlaceholderRow();
  const StripTypeChangeRecord& r = editor.typeChange[editor.currentStrip];
  if (slot < 0 || slot >= r.table.count) return StripPlaceholderRow();
  const ConnectionPointEntry& e = r.table.entries[slot];
  StripRow row = Base(selected, focused, StripSlotUsed(e));
  StripTerminalColumns(row, r.table, slot, selected);
  row.pictureTable = &r.table, row.pictureSlot = slot;
  if (!StripSlotUsed(e)) return row;
  const int type = ConnectionPointTypeIndex(e);
  int shown = 0;
  bool own = false;
  if (r.newType[slot] >= 2 && r.newType[slot] != e.typeCode) {
    shown = r.newType[slot];
    own = true;
  } else if (type >= 0 && type < 30 && r.replacementType[type] >= 2 && r.replacementType[type] != e.typeCode) {
    shown = r.replacementType[type];
  }
  if (!shown) return row;
  const bool conflict = (r.state[slot] & kTypeConflicts) != 0;
  row.cells[7].glyph = Glyph(own ? (conflict ? 443 : 268) : (conflict ? 425 : 250), 18, StripGlyph::kCentred);
  StripTypeTexts(shown - 2, &row.cells[8].text, &row.cells[9].text, &row.cells[10].text);
  if (conflict)
    for (int c = 7; c <= 10; ++c) row.cells[c].colour = kRed;
  if (conflict && !row.cells[10].text.empty()) row.cells[10].endGlyph = Glyph(kConflictMark, 12, StripGlyph::kRightEnd);
  return row;
}

StripRow RenumberTerminalRow(int strip, int slot, bool selected, bool focused) {
  const StripEditorState& editor = StripEditor();
  if (!editor.renumber || strip < 0 || strip > kStripsPerPlace) return StripPlaceholderRow();
  const StripRenumberRecord& r = editor.renumber[strip];
  if (slot < 0 || slot >= r.table.count) return StripPlaceholderRow();
  const ConnectionPointEntry& e = r.table.entries[slot];
  StripRow row = Base(selected, focused, StripSlotUsed(e));
  if (selected && StripSlotUsed(e) && r.flag[slot]) {
    row.background = RGB(198, 198, 255);
    row.text = RGB(0, 0, 0);
    for (StripRowCell& cell : row.cells) cell.colour = row.text;
  }
  StripTerminalColumns(row, r.table, slot, selected);
  row.pictureTable = &r.table, row.pictureSlot = slot;
  if (StripSlotUsed(e)) {
    row.cells[7].text = StripTerminalReference(e);
    row.cells[8].endGlyph = StripConnectionBar(e);
  }
  const int position = r.newPosition[slot];
  if (position != 0 && position != slot + 1) {
    row.cells[9].glyph = Glyph(position < 0 ? 316 : 665, 18, StripGlyph::kCentred);
    if (position < 0) {
      row.cells[10].text = ModuleStringOr(20720, "Üres beszúrás...."_cp.c_str(), 18);
      row.cells[10].colour = kRed;
    } else {
      row.cells[10].text = Format("%c%s: %i.", editor.stripLabel, position + editor.stripBaseNumber);
    }
  }
  return row;
}

namespace {

StripRow StripBase(int strip, bool selected) {
  StripRow row;
  row.cells.resize(3);
  row.background = selected ? kSelected : kWindow;
  row.text = selected ? RGB(255, 255, 255) : RGB(0, 0, 0);
  for (StripRowCell& cell : row.cells) cell.colour = row.text;
  row.cells[0].text = StripRowTitle(strip);
  return row;
}

std::string Count(const char* format, int count) {
  char text[64];
  std::snprintf(text, sizeof text, format, count, PieceText().c_str());
  return text;
}

}  // namespace

StripRow ExchangeStripRow(int strip, bool selected, bool dimmed) {
  StripRow row = StripBase(strip, selected);
  const StripEditorState& editor = StripEditor();
  if (!editor.exchange || strip < 0 || strip >= kStripsPerPlace) return row;
  const StripExchangeRecord& r = editor.exchange[strip];
  if (r.table.count > r.loadedCount) {
    char text[64];
    std::snprintf(text, sizeof text, " [%i+%i %s.]", r.loadedCount, r.table.count - r.loadedCount,
                  PieceText().c_str());
    row.cells[0].text += text;
  } else {
    row.cells[0].text += Count(" (%i %s.)", r.table.count);
  }
  if (dimmed) {
    row.background = selected ? kGrey : kLight;
    for (StripRowCell& cell : row.cells) cell.colour = RGB(92, 92, 92);
    row.cells[1].glyph = Glyph(304, 11, StripGlyph::kCentred, true);
    return row;
  }
  static const int kMoves[4] = {-1, 250, 371, 407};
  if (kMoves[r.moveState & 3] >= 0) row.cells[1].glyph = Glyph(kMoves[r.moveState & 3], 18, StripGlyph::kCentred);
  if (r.receives) row.cells[2].glyph = Glyph(315, 18, StripGlyph::kCentred);
  return row;
}

StripRow TypeChangeStripRow(int strip, bool selected) {
  StripRow row = StripBase(strip, selected);
  const StripEditorState& editor = StripEditor();
  if (!editor.typeChange || strip < 0 || strip >= kStripsPerPlace) return row;
  const StripTypeChangeRecord& r = editor.typeChange[strip];
  row.cells[0].text += Count(" (%i %s.)", r.table.count);
  const int pending = r.replacementPending && r.newTypesPending ? 286 : r.replacementPending ? 250
                      : r.newTypesPending                        ? 268
                                                                 : -1;
  if (pending >= 0) row.cells[1].glyph = Glyph(pending, 18, StripGlyph::kCentred);
  return row;
}

StripRow RenumberStripRow(int strip, bool selected) {
  StripRow row = StripBase(strip, selected);
  const StripEditorState& editor = StripEditor();
  if (!editor.renumber || strip < 0 || strip >= kStripsPerPlace) return row;
  const StripRenumberRecord& r = editor.renumber[strip];
  row.cells[0].text += Count(" (%i %s.)", r.table.count);
  if (!RenumberStripPending(r)) return row;
  row.cells[1].glyph = Glyph(665, 18, StripGlyph::kCentred);
  if (r.table.count != r.loadedCount) {
    char text[64];
    const int change = r.table.count - r.loadedCount;
    std::snprintf(text, sizeof text, "(%s%i %s.)", change > 0 ? "+" : "", change, PieceText().c_str());
    row.cells[2].text = text;
    row.cells[2].colour = selected ? RGB(255, 220, 220) : kRed;
  }
  return row;
}

StripRow TypeListRow(int t, bool selected) {
  StripRow row;
  row.cells.resize(kStripRowColumns);
  const StripEditorState& editor = StripEditor();
  const StripTypeChangeRecord* r = editor.typeChange ? &editor.typeChange[editor.currentStrip] : nullptr;
  const bool present = r && t >= 0 && t < 30 && r->typePresent[t];
  row.background = selected ? (present ? kSelected : kGrey) : (present ? kWindow : kLight);
  row.text = selected && present ? RGB(255, 255, 255) : RGB(0, 0, 0);
  for (StripRowCell& cell : row.cells) cell.colour = row.text;
  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  if (t >= 0 && t < kTerminalTypes) row.cells[0].text = settings::TerminalFunctionName(types.secondNumber[t]);
  StripTypeTexts(t, &row.cells[1].text, &row.cells[2].text, &row.cells[3].text);
  TypeSymbols(row, t);
  if (!present) {
    row.cells[6].glyph = Glyph(304, 11, StripGlyph::kCentred, true);
    row.cells[7].text = ModuleStringOr(20669, "A lécen nincs ez a típus!!!...."_cp.c_str(), 32);
    return row;
  }
  const int replacement = r->replacementType[t];
  if (replacement >= 2) {
    row.cells[6].glyph = Glyph(250, 18, StripGlyph::kCentred);
    if (replacement - 2 < kTerminalTypes) row.cells[7].text = settings::TerminalFunctionName(types.secondNumber[replacement - 2]);
    StripTypeTexts(replacement - 2, &row.cells[8].text, &row.cells[9].text, &row.cells[10].text);
  }
  return row;
}

TerminalTypeChoiceState& TerminalTypeChoice() {
  static TerminalTypeChoiceState state;
  return state;
}

int32_t TerminalListColumnOrderBuild() {
  TerminalTypeChoiceState& choice = TerminalTypeChoice();
  choice.order.clear();
  settings::TerminalTypeOrderBuild();
  for (int32_t entry : settings::TerminalSelect().order)
    if (entry >= 0) choice.order.push_back(entry);
  return static_cast<int32_t>(choice.order.size());
}

StripRow TerminalTypeRow(int t, int mode, int presence, bool selected) {
  StripRow row;
  row.cells.resize(kStripRowColumns);
  row.background = selected ? kSelected : kWindow;
  row.text = selected ? RGB(255, 255, 255) : RGB(0, 0, 0);
  for (StripRowCell& cell : row.cells) cell.colour = row.text;
  if (t < 0 || t >= kTerminalTypes) return row;
  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  row.cells[0].text = settings::TerminalFunctionName(types.secondNumber[t]);
  row.cells[1].text = settings::TerminalManufacturerText(types, t);
  row.cells[2].text = settings::TerminalTypeNameText(types, t);
  if (types.catalogueId2[t] > 0) row.cells[3].text = Field(types.article[t]);
  else if (mode == 1) row.cells[3].text = "Nincs...  ";
  const int levels = types.values9[t][0];
  if (levels > 1) {
    char text[64];
    std::snprintf(text, sizeof text, "%i - %s", levels, settings::TerminalLevelWord().c_str());
    row.cells[6].text = text;
  }
  row.cells[7].text = settings::TerminalOpticalText(FieldRecords().terminalTypes, t);
  TypeSymbols(row, t);
  if (presence) row.cells[8].text = TerminalTypeChoice().used[t < 30 ? t : 0] ? "-> Van......" : "";
  return row;
}

void TerminalTypeListRowPaint(const DRAWITEMSTRUCT* item, const ListControlDesc* record, int mode) {
  if (!item) return;
  const std::vector<int>& order = TerminalTypeChoice().order;
  const int row = static_cast<int>(item->itemData);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  StripRowPaint(item, record,
                row >= 0 && row < static_cast<int>(order.size())
                    ? TerminalTypeRow(order[static_cast<size_t>(row)], mode, 0, selected)
                    : StripPlaceholderRow());
}

void FillTerminalTypeRows(HWND list, ListControlDesc* record, int mode, int) {
  if (!list || !record) return;
  TerminalTypeChoiceState& choice = TerminalTypeChoice();
  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  record->currentRow = 0;
  for (size_t i = 0; i < choice.order.size(); ++i) {
    const int t = choice.order[i];
    if (types.typeNumber[t] <= 0) continue;
    ListCtrlRowAppend(list, record, static_cast<LPARAM>(i));
    if (t == choice.currentType && (choice.currentCode > 1 || mode > 0)) record->currentRow = record->rowCount - 1;
  }
  ListCtrlSelectionShow(list, record);
}

namespace {

HBITMAP g_glyphs = nullptr;

// Copies the glyph into the cell: full row height, at the cell's left, centred or at its
// right end (the cell's left edge moves past a left glyph for the text).
void GlyphDraw(HDC dc, HDC glyphs, const StripGlyph& g, RECT* cell, int leftAt) {
  if (g.x < 0 || !glyphs || cell->right - cell->left <= 1) return;
  const int height = cell->bottom - cell->top;
  int x = leftAt;
  if (g.place == StripGlyph::kCentred) x = (cell->left + cell->right - g.width) / 2;
  else if (g.place == StripGlyph::kRightEnd) x = cell->right - g.width;
  BitBlt(dc, x, cell->top + (height - 16) / 2, g.width, 16, glyphs, g.x, 0, g.combine ? SRCAND : SRCCOPY);
}

}  // namespace

HBITMAP StripGlyphs() {
  if (!g_glyphs) g_glyphs = LoadBitmapA(ModuleResourceInstance(), "SorLec");
  return g_glyphs;
}

void StripGlyphsFree() {
  if (g_glyphs) DeleteObject(g_glyphs);
  g_glyphs = nullptr;
}

void StripRowPaint(const DRAWITEMSTRUCT* item, const ListControlDesc* record, const StripRow& row) {
  if (!item || !record || item->CtlType != ODT_LISTVIEW || static_cast<int>(item->CtlID) != record->controlId) return;
  HDC dc = item->hDC;
  RECT whole = item->rcItem;
  // A list the dialog has switched off shows its rows on grey.
  const bool disabled = item->hwndItem && !IsWindowEnabled(item->hwndItem);
  HBRUSH brush = CreateSolidBrush(disabled && row.background == kWindow ? kLight : row.background);
  FillRect(dc, &whole, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  int left = whole.left;
  const int columns = record->columnCount < static_cast<int>(row.cells.size()) ? record->columnCount
                                                                                : static_cast<int>(row.cells.size());
  for (int c = 0; c < columns; ++c) {
    const int width = record->currentWidths[c] & 0xFFFF;
    RECT cell = {left + 2, whole.top, left + width - 2, whole.bottom};
    left += width;
    const StripRowCell& shown = row.placeholder && c == 1 ? row.cells[1] : row.cells[static_cast<size_t>(c)];
    if (c == 0 && row.pictureTable && cell.right > cell.left) {
      HDC glyphs = CreateCompatibleDC(dc);
      if (glyphs) {
        HGDIOBJ old = SelectObject(glyphs, StripGlyphs());
        RECT picture = {cell.left - 2, cell.top, cell.right + 2, cell.bottom};
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, picture.left, picture.top, picture.right, picture.bottom);
        TerminalPictureCellPaint(*row.pictureTable, row.pictureSlot, picture, dc, glyphs);
        RestoreDC(dc, saved);
        SelectObject(glyphs, old);
        DeleteDC(glyphs);
      }
    }
    if (shown.glyph.x >= 0 || shown.endGlyph.x >= 0) {
      HDC glyphs = CreateCompatibleDC(dc);
      HGDIOBJ old = glyphs ? SelectObject(glyphs, StripGlyphs()) : nullptr;
      const int at = cell.left;
      GlyphDraw(dc, glyphs, shown.glyph, &cell, at);
      GlyphDraw(dc, glyphs, shown.overGlyph, &cell, at);
      GlyphDraw(dc, glyphs, shown.endGlyph, &cell, at + (shown.glyph.x >= 0 ? shown.glyph.width : 0));
      if (shown.glyph.x >= 0 && shown.glyph.place == StripGlyph::kLeft) cell.left += shown.glyph.width + 2;
      if (shown.endGlyph.x >= 0 && shown.endGlyph.place == StripGlyph::kRightEnd) cell.right -= shown.endGlyph.width;
      if (glyphs) {
        SelectObject(glyphs, old);
        DeleteDC(glyphs);
      }
    }
    if (shown.symbol && cell.right - cell.left > 2) {
      SymbolAttrib attrib;
      std::memcpy(&attrib, shown.symbol, sizeof attrib);
      RECT inner{cell.left, cell.top + 1, cell.right, cell.bottom - 1};
      PreviewSymbolIntoRect(dc, inner, attrib, 0.0);
      continue;
    }
    if (shown.text.empty() || cell.right <= cell.left) continue;
    std::vector<char> text(shown.text.begin(), shown.text.end());
    text.push_back(0);
    SetTextColor(dc, shown.colour);
    TextDrawFitted(dc, text.data(), static_cast<int32_t>(shown.text.size()), static_cast<int32_t>(text.size()), &cell,
                   (shown.centred ? DT_CENTER : DT_LEFT) | DT_VCENTER | DT_SINGLELINE);
  }
}
