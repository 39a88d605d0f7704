// The main apparatus table of one group drawn from the apparatus list and the working
// state, wrapped as one database element, and the placement, refresh and removal of
// the groups' tables on the field's pages.
#include "singleline/main_apparatus_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "moduleentry/example_windows.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "plans/contents_table.h"
#include "plans/plan_pages.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "singleline/table_drawing.h"
#include "text_measure.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace singleline {

namespace {

constexpr int32_t kPlacePrompt = 371;
constexpr int32_t kCommandEnded = 114;
constexpr int32_t kMessageText = 32000;
constexpr int32_t kTableGraphicType = 0;
// Caps both ways of choosing the number of blocks in MainAparatTableBuild; the rows per block grow
// instead.
constexpr int kMostBlocks = 10;

// Reads a fixed-size field that may fill its whole array without a terminator: strnlen never looks
// past size.
std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// An empty name and a lone "?" both count as no name. Attribute values follow another rule: they
// are left out when their first character is '?'.
bool Named(const char* text, size_t size) {
  const std::string t = Bounded(text, size);
  return !t.empty() && t != "?";
}

// What the place column of an entry shows: one line, or the field above the place.
struct PlaceLines {
  std::string first, second;
  bool twoLines = false;
};

// fieldNameIs 0 shows the field for every entry, 1 only for entries of a field other than the
// current one, and any other value hides it. ColumnsOf and BlockDraw both ask here, so the
// measured width fits the text drawn.
PlaceLines PlaceColumn(const MainAparatTableState& w, const MainAparatEntry& e) {
  const bool fieldShown = w.fieldNameIs == 0 || (w.fieldNameIs == 1 && e.field != FieldUnit().currentField);
  const std::string field = Bounded(e.fieldText, sizeof e.fieldText), place = Bounded(e.placeText, sizeof e.placeText);
  PlaceLines p;
  // Two lines need the tall row, which MainAparatTableBuild gives only when dataIs and
  // dataOneColumn are both set.
  if (fieldShown && w.fieldNameMod && w.dataOneColumn && w.dataIs) {
    p.first = field;
    p.second = place;
    p.twoLines = true;
  } else {
    p.first = fieldShown ? field + place : place;
  }
  return p;
}

// The widths of one block's columns.
struct BlockColumns {
  // Widths are in drawing units, already divided by the scale. They are filled for hidden columns
  // too; only width leaves those out. With dataOneColumn just slot 0 of the two arrays is used.
  double place = 0, sign = 0, name = 0, type = 0, text = 0;
  double attrName[3] = {}, attrValue[3] = {};
  double width = 0;
};

// Called once per block with that block's rows, so with automatic widths neighbouring blocks can
// differ in width.
BlockColumns ColumnsOf(const MainAparatTableState& w, const std::vector<const MainAparatEntry*>& rows, double s) {
  BlockColumns c;
  const int pairs = w.dataOneColumn ? 1 : 3;
  if (!w.autoColumnWidth) {
    c.place = w.placeWidth / s;
    c.sign = w.signWidth / s;
    c.name = w.nameWidth / s;
    c.type = w.typeWidth / s;
    c.text = w.textWidth / s;
    for (int k = 0; k < pairs; ++k) {
      c.attrName[k] = w.attrWidth / s;
      c.attrValue[k] = w.dataWidth / s;
    }
  } else {
    // Half a data height is added to the measured text. BlockDraw starts its texts a quarter in,
    // which leaves a quarter on the right: with dataHeight 8 and scale 1 the margin is 4 and the
    // inset 2.
    const double margin = w.dataHeight * 0.5 / s;
    const double equals = w.attrIs && w.attrSeparator ? TableTextLength(w.attrText, "=") : 0.0;
    for (const MainAparatEntry* e : rows) {
      const PlaceLines p = PlaceColumn(w, *e);
      c.place = std::max({c.place, TableTextLength(w.dataText, p.first), TableTextLength(w.dataText, p.second)});
      c.sign = std::max(c.sign, TableTextLength(w.dataText, Bounded(e->deviceText, sizeof e->deviceText)));
      c.name = std::max(c.name, TableTextLength(w.dataText, Bounded(e->catalogueName, sizeof e->catalogueName)));
      c.type = std::max(c.type, TableTextLength(w.dataText, Bounded(e->typeText, sizeof e->typeText)));
      c.text = std::max(c.text, TableTextLength(w.dataText, Bounded(e->text, sizeof e->text)));
      for (int k = 0; k < 3; ++k) {
        // In one-column mode the three attributes stand under each other and share slot 0, so the
        // widest of them sets the width.
        const int slot = w.dataOneColumn ? 0 : k;
        if (Named(e->attrName[k], sizeof e->attrName[k]))
          c.attrName[slot] = std::max(c.attrName[slot], TableTextLength(w.attrText, Bounded(e->attrName[k], 21)) + equals);
        if (e->attrValue[k][0] != '?')
          c.attrValue[slot] = std::max(c.attrValue[slot], TableTextLength(w.attrText, Bounded(e->attrValue[k], 21)));
      }
    }
    for (double* width : {&c.place, &c.sign, &c.name, &c.type, &c.text}) *width += margin;
    for (int k = 0; k < pairs; ++k) {
      c.attrName[k] += margin;
      c.attrValue[k] += margin;
    }
  }
  // Sign and type have no switch and always count. BlockDraw must advance over the same columns,
  // or its separators would miss the block's right edge.
  c.width = c.sign + c.type + (w.placeIs ? c.place : 0) + (w.nameIs ? c.name : 0) + (w.textIs ? c.text : 0);
  if (w.dataIs)
    for (int k = 0; k < pairs; ++k) c.width += (w.attrIs ? c.attrName[k] : 0) + c.attrValue[k];
  return c;
}

// Draws one block between yHeader and bottom. Rows run downwards from yHeader, so y falls as r
// grows; x0 is the sum of the widths of the blocks to the left.
void BlockDraw(const MainAparatTableState& w, const std::vector<const MainAparatEntry*>& rows, int rowsPerBlock,
               const BlockColumns& c, double x0, int block, double yHeader, double bottom, double h, double s) {
  // The first block needs no left line, since the table's outer rectangle already draws it.
  if (block > 0) TableLineWrite(w.frameLine, x0, yHeader, x0, bottom);
  // Copies, so that the alignment set below does not change the working state, which is stored
  // with the table.
  TextAttrib row = w.dataText, attr = w.attrText;
  row.alignment = attr.alignment = 3;
  const double inset = w.dataHeight * 0.25 / s;
  const int pairs = w.dataOneColumn ? 1 : 3;
  // The left edges of the columns; a shown column ends at its separator line.
  double x = x0;
  // Returns the column's left edge and moves x on as a side effect, so the calls below must stand
  // in the order of the columns on the drawing. A hidden column leaves x where it is.
  const auto column = [&](bool shown, double width, bool separator) {
    const double left = x;
    if (shown) {
      x += width;
      if (separator) TableLineWrite(w.separatorLine, x, yHeader, x, bottom);
    }
    return left;
  };
  const double place = column(w.placeIs, c.place, w.placeSeparator);
  const double sign = column(true, c.sign, w.signSeparator);
  const double name = column(w.nameIs, c.name, w.nameSeparator);
  const double type = column(true, c.type, w.typeSeparator);
  const double text = column(w.textIs, c.text, w.textSeparator);
  double attrLeft[3] = {}, valueLeft[3] = {};
  if (w.dataIs)
    for (int k = 0; k < pairs; ++k) {
      attrLeft[k] = x;
      if (w.attrIs) x += c.attrName[k];
      valueLeft[k] = x;
      x += c.attrValue[k];
      // No line after the third pair: the next block's left line or the outer frame closes it.
      if (!w.dataOneColumn && w.dataSeparator && k < 2) TableLineWrite(w.separatorLine, x, yHeader, x, bottom);
    }
  const double equalsWidth = TableTextLength(attr, "=");
  const double q = w.dataHeight * 0.85 / s;
  for (size_t r = 0; r < rows.size(); ++r) {
    const MainAparatEntry& e = *rows[r];
    // With yHeader -10, h 8 and scale 1, row 2 has its top at -26 and its centre at -30.
    const double top = yHeader - static_cast<double>(r) * h / s, centre = top - h / (2 * s);
    // Row 0 is skipped because the line under the header is already there.
    if (r > 0) TableLineWrite(w.separatorLine, x0, top, c.width + x0, top);
    if (w.placeIs) {
      const PlaceLines p = PlaceColumn(w, e);
      if (p.twoLines) {
        const double spread = 0.25 * h * 0.85 / s;
        TableTextWrite(row, place + inset, centre + spread, p.first);
        TableTextWrite(row, place + inset, centre - spread, p.second);
      } else {
        TableTextWrite(row, place + inset, centre, p.first);
      }
    }
    TableTextWrite(row, sign + inset, centre, Bounded(e.deviceText, sizeof e.deviceText));
    if (w.nameIs) TableTextWrite(row, name + inset, centre, Bounded(e.catalogueName, sizeof e.catalogueName));
    TableTextWrite(row, type + inset, centre, Bounded(e.typeText, sizeof e.typeText));
    if (w.textIs) TableTextWrite(row, text + inset, centre, Bounded(e.text, sizeof e.text));
    if (!w.dataIs) continue;
    // Each named second or third attribute lifts the first line by q / 2, which centres the group
    // in the row. With three names the lines stand at centre + q, centre and centre - q; with only
    // the first name it stays at centre.
    double y = centre;
    if (w.dataOneColumn)
      for (int k = 1; k < 3; ++k)
        if (Named(e.attrName[k], sizeof e.attrName[k])) y += q / 2;
    for (int k = 0; k < 3; ++k) {
      const int slot = w.dataOneColumn ? 0 : k;
      const double line = w.dataOneColumn ? y - k * q : centre;
      if (w.attrIs && Named(e.attrName[k], sizeof e.attrName[k])) {
        TableTextWrite(attr, attrLeft[slot] + inset, line, Bounded(e.attrName[k], sizeof e.attrName[k]));
        // Set back from the column's right edge by its own width, so the equals signs line up
        // whatever the length of the names.
        if (w.attrSeparator) TableTextWrite(attr, attrLeft[slot] + c.attrName[slot] - equalsWidth, line, "=");
      }
      if (e.attrValue[k][0] != '?')
        TableTextWrite(attr, valueLeft[slot] + inset, line, Bounded(e.attrValue[k], sizeof e.attrValue[k]));
    }
  }
  // A block with fewer rows than the table is high gets a closing line under its last row; a full
  // block ends at the frame. With 3 rows of height 8, scale 1 and yHeader -10 the line lies at
  // -34.
  if (static_cast<int>(rows.size()) < rowsPerBlock) {
    const double closing = yHeader - static_cast<double>(rows.size()) * h / s;
    TableLineWrite(w.separatorLine, x0, closing, x0 + c.width, closing);
  }
  (void)block;
}

// The records of the live table group of `group` on the page shown, through its end.
std::vector<int32_t> TableRecords(int32_t group, int32_t* start) {
  std::vector<int32_t> records;
  *start = 0;
  DrawingDataAdress(1);
  ApplDllVezMu* host = ModuleHost();
  // The skip mode is put to 0 for the walks and restored before the return. An early return added
  // between would leave it changed.
  const int32_t skip = host ? host->GroupSkipMode : 0;
  if (host) host->GroupSkipMode = 0;
  char code[16];
  std::snprintf(code, sizeof code, "%i", group);
  std::vector<int32_t> starts;
  // The start addresses are collected first and the elements read afterwards, so reading an
  // element cannot disturb this walk.
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
    if (t == REC_GROUP_START) starts.push_back(get_record_adress(1002));
  for (int32_t address : starts) {
    if (!DbElemReadAt(address)) continue;
    char name[51] = {}, stored[51] = {};
    DbElemNamesGet(name, stored, nullptr);
    // The second name must equal the group index as MainAparatTableWrap writes it, "%i" of the
    // zero-based number. The first match wins; without one the result is empty and *start stays 0.
    if (std::strcmp(name, kMainAparatTableName) != 0 || std::strcmp(stored, code) != 0) continue;
    *start = address;
    break;
  }
  if (*start) {
    // Walked from the beginning, so that the walk knows the groups it is in.
    int depth = 0;
    bool inside = false;
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      const int32_t at = get_record_adress(1002);
      // Records before the start are passed over. The start itself raises depth to 1, a nested
      // group raises it to 2 and its end lowers it again, so only the table's own end brings 0 and
      // stops the walk.
      if (!inside && at != *start) continue;
      inside = true;
      records.push_back(at);
      if (t == REC_GROUP_START) ++depth;
      if (t == REC_GROUP_END && --depth == 0) break;
    }
  }
  if (host) host->GroupSkipMode = skip;
  return records;
}

// Registers the page still shown before leaving it, so the two calls must keep this order. Callers
// that have to come back remember the starting page themselves.
void PageSwitch(int page) {
  PageNumberRegister(CurrentFieldState().pageNumber);
  CurrentPageSet(page);
}

// The group's table drawn into the paste buffer, the group made the current one.
void GroupDraw(int32_t group) {
  MainAparatData& d = MainAparat();
  // The group's state must be selected before the build, which reads d.work and currentGroup. The
  // data address is left at 0; MainAparatTableWrap sets it back to 1.
  MainAparatStateSelect(group);
  d.currentGroup = group;
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  MainAparatTableBuild();
}

// The size is read after GroupDraw because MainAparatTableBuild computes it there.
void GroupDrawWrapped(int32_t group) {
  GroupDraw(group);
  MainAparatTableWrap(MainAparat().tableWidth, MainAparat().tableHeight, group);
}

int32_t SearchStep();

int32_t EndStep() {
  MainAparatTableEnd();
  return 0;
}

// Deletes a table of the page shown that is placed anew, so that ending without the
// placement brings it back.
void TableTakenForPlacement(MainAparatGroup& g, int32_t group) {
  MainAparatData& d = MainAparat();
  if (g.page == CurrentFieldState().pageNumber) {
    CommandTypeChange();
    MainAparatTableRemove(group, 1);
    // Tells MainAparatPlaceStep that a command has already begun, and MainAparatTableEnd that
    // there is a deletion to undo.
    d.removedTable = 1;
    double point[2] = {g.reference[0], g.reference[1]};
    SetPointInputFirstCurPos(point);
  } else if (g.page > 0) {
    // A table on another page stays where it is until the new point is given; MainAparatPlaceStep
    // removes it then.
    d.otherPage = g.page;
  }
}

void PlacementRun() {
  // Queued last, so the lists are freed after the placement steps.
  ProcessItem(EndStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

// Handles one group per pass and queues itself behind that group's placement, so the command goes
// from group to group until none is found.
int32_t SearchStep() {
  MainAparatData& d = MainAparat();
  d.removedTable = 0;
  d.otherPage = 0;
  if (!d.groups) {
    MainAparatTableEnd();
    return 0;
  }
  const int action = d.placeMod;
  int found = -1;
  for (int g = 0; g < kMainAparatGroups && found < 0; ++g) {
    const MainAparatGroup& group = d.groups[g];
    if ((action == 0 || action == 3) && group.apparatusCount > 0 && group.page == 0) found = g;
    // A table just placed has recordPosition 0, so action 1 does not pick it again on the next
    // pass.
    if (action == 1 && group.page > 0 && group.recordPosition > 0) found = g;
  }
  if (found < 0) {
    MainAparatTableEnd();
    return 0;
  }
  if (action == 1) TableTakenForPlacement(d.groups[found], found);
  // Both values are held across the redraw and ProcessClear and put back, since the place step
  // depends on them.
  const int32_t otherPage = d.otherPage, removed = d.removedTable;
  GroupDraw(found);
  ProcessClear();
  d.otherPage = otherPage;
  d.removedTable = removed;
  PressedToolBar(kMainAparatCommand);
  MainAparatPlaceStart();
  // MainAparatPlaceStart has queued the point and the place step, so the search for the next group
  // comes third and EndStep last.
  ProcessItem(SearchStep, nullptr, 0, nullptr, 0);
  PlacementRun();
  return 0;
}

}  // namespace

void MainAparatTableBuild() {
  MainAparatData& d = MainAparat();
  MainAparatTableState& w = d.work;
  const double s = TableDrawingScale();
  // One-column mode puts three attribute lines into a row, so the row is three data heights tall.
  const double h = w.dataIs && w.dataOneColumn ? w.dataHeight * 3 : w.dataHeight;
  std::vector<const MainAparatEntry*> entries;
  // The entries count groups from 1 and currentGroup from 0. A null list gives a table without
  // entries.
  for (int i = 0; d.list && i < d.count; ++i)
    if (d.list[i].group == d.currentGroup + 1) entries.push_back(&d.list[i]);
  const int count = static_cast<int>(entries.size());
  int blocks = 1, rows = 1;
  if (w.autoColumnCount) {
    rows = std::max(1, TableRowsFit(w.headerHeight, h));
    // Division rounded up: 25 entries at 8 rows a block need (25 + 7) / 8 = 4 blocks.
    blocks = std::max(1, (count + rows - 1) / rows);
    if (blocks > kMostBlocks) {
      blocks = kMostBlocks;
      // Past the cap the rows are recomputed so that every entry finds a place: 25 entries at 2
      // rows would need 13 blocks, so 10 blocks get (25 + 9) / 10 = 3 rows, more than TableRowsFit
      // allowed.
      rows = (count + kMostBlocks - 1) / kMostBlocks;
    }
  } else {
    blocks = std::clamp<int>(w.columnCount, 1, kMostBlocks);
    rows = (count + blocks - 1) / blocks;
  }
  // Blocks fill one after another and the last may stay empty: 5 entries in 4 fixed blocks give 2
  // rows, spread as 2, 2, 1 and 0.
  std::vector<std::vector<const MainAparatEntry*>> blockRows(static_cast<size_t>(blocks));
  for (int k = 0; k < blocks; ++k)
    for (int i = k * rows; i < std::min(k * rows + rows, count); ++i) blockRows[k].push_back(entries[i]);
  std::vector<BlockColumns> columns;
  for (const auto& b : blockRows) columns.push_back(ColumnsOf(w, b, s));
  TextAttrib head = w.headerText;
  head.alignment = 4;
  const std::string headLine = Bounded(w.headLine, kMainAparatHeadLineBytes);
  // Only a single block is widened to hold the heading; with several blocks the width comes from
  // the columns alone.
  if (blocks == 1) {
    const double needed = TableTextLength(head, headLine) + w.headerHeight / 2 / s;
    if (needed > columns[0].width) columns[0].width = needed;
  }
  double width = 0;
  for (const BlockColumns& c : columns) width += c.width;
  // Negative, because the origin is the table's top left corner and the table hangs down from it.
  const double height = -(rows * h + w.headerHeight) / s;
  d.tableWidth = width;
  d.tableHeight = height;
  if (BaseState* st = ModuleBaseState()) {
    // The order is left, bottom, right, top; the bottom is the negative height.
    st->PasteFrame[0] = 0.0;
    st->PasteFrame[1] = height;
    st->PasteFrame[2] = width;
    st->PasteFrame[3] = 0.0;
  }
  const double rectangle[10] = {0, 0, width, 0, width, height, 0, height, 0, 0};
  SetLine(&w.frameLine, 5, rectangle);
  record_write(REC_POLYLINE);
  const double yHeader = -w.headerHeight / s;
  TableLineWrite(w.frameLine, 0, yHeader, width, yHeader);
  TableTextWrite(head, width / 2, yHeader / 2, headLine);
  double x0 = 0;
  for (int k = 0; k < blocks; ++k) {
    BlockDraw(w, blockRows[k], rows, columns[k], x0, k, yHeader, height, h, s);
    x0 += columns[k].width;
  }
}

// Expects the finished drawing in the paste buffer and turns it into one database element. The
// data address is back at 1 on return.
void MainAparatTableWrap(double width, double height, int32_t group) {
  MainAparatData& d = MainAparat();
  if (d.groups && group >= 0 && group < kMainAparatGroups) {
    // Copied before the state is appended below, so the stored element carries the group's own
    // count and settings flag.
    d.work.apparatusCount = d.groups[group].apparatusCount;
    d.work.ownSettings = d.groups[group].ownSettings;
  }
  DrawingDataAdress(0);
  DbElemHeaderReset();
  char code[16];
  std::snprintf(code, sizeof code, "%i", group);
  DbElemNamesSet(kMainAparatTableName, code, "");
  // The state is stored as raw bytes, so the layout of MainAparatTableState is part of the data in
  // the drawing.
  JellDataAppend(kMainAparatTableStateName, reinterpret_cast<const uint8_t*>(&d.work), sizeof d.work);
  const double frame[4] = {0, 0, width, height};
  const double reference[3] = {0, 0, 0};
  DbElemFrameSet(frame, reference);
  RecordsToDbElem(kTableGraphicType);
  DrawingDataAdress(1);
}

void MainAparatTablePaste(double x, double y, int32_t screen, int32_t layer) {
  MainAparatData& d = MainAparat();
  // A table of another page is written without showing it over the page shown.
  PastePlaceAtPoint(layer, x, y, screen);
  // Once the table is pasted there is nothing left to bring back, so MainAparatTableEnd will not
  // undo.
  d.removedTable = 0;
  d.otherPage = 0;
}

void MainAparatTableRemove(int32_t group, int32_t erase) {
  MainAparatData& d = MainAparat();
  int32_t start = 0;
  const std::vector<int32_t> records = TableRecords(group, &start);
  // Without a table on the page shown, the group's page and recordPosition stay as they were.
  if (!start) return;
  // With erase the element is deleted as a whole with the screen on; without it the records are
  // marked one by one and the screen is not touched, as needed for a page that is only visited.
  if (erase) {
    set_draw_maszk(1);
    ScreenON();
    DbElemDeleteAt(start);
    ScreenOFF();
  } else {
    for (int32_t address : records) set_record_sign(0, address);
    set_command_arrow();
  }
  DrawingDataAdress(1);
  if (d.groups && group >= 0 && group < kMainAparatGroups) {
    // Callers that paste again must note the page beforehand or set it anew afterwards.
    d.groups[group].page = 0;
    d.groups[group].recordPosition = 0;
  }
}

void MainAparatTableUpdate() {
  MainAparatData& d = MainAparat();
  if (!d.groups) return;
  const int action = d.placeMod;
  const int start = CurrentFieldState().pageNumber;
  bool switched = false;
  if (action == 0 || action == 2) {
    bool undoBegun = false;
    for (int g = 0; g < kMainAparatGroups; ++g) {
      MainAparatGroup& group = d.groups[g];
      if (group.page != start || group.recordPosition <= 0) continue;
      // One command is begun for all the tables of the page shown, and none when there is no table
      // to refresh.
      if (!undoBegun) CommandTypeChange();
      undoBegun = true;
      const double x = group.reference[0], y = group.reference[1];
      const int32_t layer = group.layer;
      MainAparatTableRemove(g, 1);
      GroupDrawWrapped(g);
      // A group that lost its devices keeps no table.
      group.page = static_cast<int16_t>(group.apparatusCount > 0 ? start : 0);
      if (group.apparatusCount > 0) MainAparatTablePaste(x, y, 1, layer);
    }
    const int pages = PageList().currentCount;
    if (!(pages == 1 && start == 1)) {
      for (int page = 1; page <= pages; ++page) {
        if (page == start) continue;
        for (int g = 0; g < kMainAparatGroups; ++g) {
          MainAparatGroup& group = d.groups[g];
          if (group.page != page) continue;
          // The page changes only when a group has its table there, and the outer loop runs over
          // pages, so a page with several tables is opened once.
          if (CurrentFieldState().pageNumber != page) PageSwitch(page);
          switched = true;
          const double x = group.reference[0], y = group.reference[1];
          const int32_t layer = group.layer;
          MainAparatTableRemove(g, 0);
          GroupDrawWrapped(g);
          group.page = static_cast<int16_t>(group.apparatusCount > 0 ? page : 0);
          if (group.apparatusCount > 0) MainAparatTablePaste(x, y, 0, layer);
        }
      }
    }
  } else if (action == 5) {
    const int g = d.currentGroup;
    if (g < 0 || g >= kMainAparatGroups) return;
    MainAparatGroup& group = d.groups[g];
    if (group.page <= 0) return;
    const int page = group.page;
    const double x = group.reference[0], y = group.reference[1];
    const int32_t layer = group.layer;
    // Unlike the other refreshes this one does not draw the group: it wraps what the paste buffer
    // already holds, so the table must have been built for this group before.
    MainAparatTableWrap(d.tableWidth, d.tableHeight, g);
    if (page == start) {
      CommandTypeChange();
      MainAparatTableRemove(g, 1);
      // The removal has just zeroed the page, so it is set again.
      group.page = static_cast<int16_t>(page);
      if (group.apparatusCount > 0) MainAparatTablePaste(x, y, 1, layer);
      else group.page = 0;
    } else {
      PageSwitch(page);
      switched = true;
      MainAparatTableRemove(g, 0);
      group.page = static_cast<int16_t>(page);
      if (group.apparatusCount > 0) MainAparatTablePaste(x, y, 0, layer);
      else group.page = 0;
    }
  }
  if (switched) {
    PageSwitch(start);
    SetPageToolbarButtons();
  }
}

// The caller must have built the table and cleared the queue; this wraps the drawing and queues
// the point, then the step that uses it.
void MainAparatPlaceStart() {
  MainAparatData& d = MainAparat();
  MainAparatTableWrap(d.tableWidth, d.tableHeight, d.currentGroup);
  // Loaded on the first call and kept for later ones. The text must take a character and then a
  // string, in the order of the arguments below.
  static const std::string format = ModuleString(kPlacePrompt, "", 260);
  char text[260] = {};
  const std::string head = Bounded(d.work.headLine, kMainAparatHeadLineBytes);
  // Group 0 shows as A and group 2 as C.
  const char letter = static_cast<char>('A' + std::clamp(d.currentGroup, 0, kMainAparatGroups - 1));
  if (!format.empty()) std::snprintf(text, sizeof text, format.c_str(), letter, head.c_str());
  SetMessageText(text);
  ProcessItem(Point, rubber_paste, kMessageText, nullptr, 0);
  ProcessItem(MainAparatPlaceStep, nullptr, 0, nullptr, 0);
}

int32_t MainAparatPlaceStep() {
  MainAparatData& d = MainAparat();
  double point[8] = {};
  // Without a point the command ends here, and MainAparatTableEnd brings back a table deleted for
  // the move.
  if (GetPoint(point) != 1 || !d.groups) {
    MainAparatTableEnd();
    return 0;
  }
  const int g = std::clamp(d.currentGroup, 0, kMainAparatGroups - 1);
  MainAparatGroup& group = d.groups[g];
  const int start = CurrentFieldState().pageNumber;
  if (d.otherPage > 0) {
    const int page = d.otherPage;
    PageSwitch(page);
    MainAparatTableRemove(g, 0);
    PageSwitch(start);
    SetPageToolbarButtons();
    d.otherPage = 0;
  }
  // When the old table was deleted on this page, the command began there; deletion and paste then
  // belong to one command.
  if (!d.removedTable) CommandTypeChange();
  MainAparatTablePaste(point[0], point[1], 1, ActiveLayerGet());
  group.page = static_cast<int16_t>(start);
  group.recordPosition = 0;
  group.reference[0] = point[0];
  group.reference[1] = point[1];
  // The height is negative, so the opposite corner lies below: a point at y 100 with height -40
  // gives 60.
  group.opposite[0] = point[0] + d.tableWidth;
  group.opposite[1] = point[1] + d.tableHeight;
  // The steps that follow may free the groups through MainAparatTableEnd, so the group reference
  // must not be used after this call.
  CommandProcessing();
  return 1;
}

void MainAparatTableEnd() {
  MainAparatData& d = MainAparat();
  MainAparatGroupsFree();
  MainAparatListFree();
  ProcessClear();
  const ApplDllVezMu* host = ModuleHost();
  if (host) MessageLine(kCommandEnded, host->BaseResourceInstance);
  // Still set only when a table was deleted and no paste followed, because MainAparatTablePaste
  // clears it.
  if (d.removedTable) CommandUndo(1);
  d.removedTable = 0;
  d.otherPage = 0;
}

void MainAparatTableRun() {
  MainAparatData& d = MainAparat();
  d.removedTable = 0;
  d.otherPage = 0;
  const int action = d.placeMod;
  // These actions look for their groups themselves. Actions 4 and 6 place the current group, and
  // other values just end the command.
  if (action == 0 || action == 1 || action == 3) {
    SearchStep();
    return;
  }
  if (action != 4 && action != 6) {
    MainAparatTableEnd();
    return;
  }
  if (!d.groups || d.currentGroup < 0 || d.currentGroup >= kMainAparatGroups) {
    MainAparatTableEnd();
    return;
  }
  if (action == 4) TableTakenForPlacement(d.groups[d.currentGroup], d.currentGroup);
  const int32_t otherPage = d.otherPage, removed = d.removedTable;
  ProcessClear();
  d.otherPage = otherPage;
  d.removedTable = removed;
  PressedToolBar(kMainAparatCommand);
  // Actions 4 and 6 place the table as last built, with no redraw such as SearchStep makes.
  MainAparatPlaceStart();
  PlacementRun();
}

void MainAparatPreview(HWND dialog, int32_t control, int32_t full) {
  if (control != kMainAparatPreviewControl) return;
  MainAparatData& d = MainAparat();
  // The size before the rebuild, needed below to tell whether the view framed the old table.
  const double width = d.tableWidth, height = d.tableHeight;
  all_grafik_layers_clear();
  if (d.list) {
    SetWriteLayer(ActiveLayerGet());
    MainAparatTableBuild();
  }
  BoxExampleState& b = BoxExample();
  // A view that framed the whole table follows its new size, while a view zoomed or moved
  // elsewhere is kept unless full is set. A view of 0, -40, 120, 0 on a table of that size widens
  // with it to 150.
  const bool framed = b.view[0] == 0 && b.view[1] == height && b.view[2] == width && b.view[3] == 0;
  if (full || framed) MainAparatPreviewFrame();
  if (b.window) InvalidateRect(b.window, nullptr, TRUE);
  (void)dialog;
}

void MainAparatPreviewFrame() {
  const MainAparatData& d = MainAparat();
  BoxExampleState& b = BoxExample();
  b.view[0] = 0;
  b.view[1] = d.tableHeight;
  b.view[2] = d.tableWidth;
  b.view[3] = 0;
}

bool MainAparatActionAllowed(int32_t action) {
  const MainAparatData& d = MainAparat();
  if (!d.groups) return false;
  bool placed = false, unplacedWithApparatus = false;
  for (int g = 0; g < kMainAparatGroups; ++g) {
    placed |= d.groups[g].page > 0;
    unplacedWithApparatus |= d.groups[g].page == 0 && d.groups[g].apparatusCount > 0;
  }
  // Clamped so that an index out of range still reads a valid group.
  const int c = std::clamp(d.currentGroup, 0, kMainAparatGroups - 1);
  const bool currentPlaced = d.groups[c].page > 0, currentHas = d.groups[c].apparatusCount > 0;
  switch (action) {
    case 0:
    case 1: return placed || unplacedWithApparatus;
    case 2: return placed;
    case 3: return unplacedWithApparatus;
    case 4: return currentPlaced && currentHas;
    case 5: return currentPlaced;
    case 6: return !currentPlaced && currentHas;
  }
  return false;
}

void MainAparatTablesScan(HWND status) {
  DrawingDataAdress(1);
  const int start = CurrentFieldState().pageNumber;
  const int pages = PageList().currentCount;
  // A page count of 0 is treated as one page, so with page 1 shown it is read without switching.
  if (pages <= 1 && start == std::max(pages, 1)) {
    MainAparatPageTablesRead(status);
    return;
  }
  for (int page = 1; page <= pages; ++page) {
    if (CurrentFieldState().pageNumber != page) PageSwitch(page);
    MainAparatPageTablesRead(status);
  }
  // Returns to the starting page unless the loop already ended on it.
  if (CurrentFieldState().pageNumber != start) PageSwitch(start);
  DrawingDataAdress(1);
}

}  // namespace singleline
