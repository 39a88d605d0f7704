// The table entries the page walk collects from the "KabelTable" elements of the pages,
// and the layout block those elements carry.
#include "base/place_tables.h"

#include <cstdlib>
#include <cstring>

#include "db_elem_group.h"
#include "base/place_graphics.h"
#include "frame/worker.h"

using namespace modulekit;

TableEntryArray& TableEntries() {
  static TableEntryArray table;
  return table;
}

TableEntry* TableEntryAppend() {
  TableEntryArray& t = TableEntries();
  if (t.count >= t.capacity) {
    const int32_t capacity = t.capacity + 2;
    void* grown = std::realloc(t.entries, sizeof(TableEntry) * static_cast<size_t>(capacity));
    if (!grown) {
      WorkerKeepRunningSet(0);
      return nullptr;
    }
    t.entries = static_cast<TableEntry*>(grown);
    t.capacity = capacity;
  }
  TableEntry* e = &t.entries[t.count++];
  std::memset(static_cast<void*>(e), 0, sizeof *e);
  return e;
}

void TableEntriesFree() {
  TableEntryArray& t = TableEntries();
  std::free(t.entries);
  t = TableEntryArray{};
}

void TableGrafikDefaults(TableGrafikRecord& out) {
  std::memset(&out, 0, sizeof out);
  out.layoutFlags = 0x82;
  out.columnFlags = 0x07FF;
  out.groupCount = 1;
  out.titleRowHeight = 6.0;
  out.rowHeight = 5.0;
  const double widths[7] = {10, 20, 25, 40, 10, 35, 30};
  std::memcpy(out.columnWidths, widths, sizeof widths);
  out.titleText = PaperText(2, 4, 2.25, 6.0);
  out.titleText.bold = 1;
  out.cellText = PaperText(0, 3, 1.5, 5.0);
  out.frameLine = LineAttrib{0, 0, 4};
  out.rowLine = LineAttrib{0, 7, 1};
}

TableGrafikRecord& DefaultTableGrafik() {
  static TableGrafikRecord layout = [] {
    TableGrafikRecord r;
    TableGrafikDefaults(r);
    return r;
  }();
  return layout;
}

int32_t TableGrafikBlockRead(TableGrafikRecord& out) {
  uint8_t block[kTableBlockSize] = {};
  std::memset(&out, 0, sizeof out);
  if (JellOlvAdat_Nev(kTableBlockName, block, sizeof block) < 0) return 0;
  if (std::strncmp(reinterpret_cast<const char*>(block), kTableBlockVersion, sizeof kTableBlockVersion) != 0) return 0;
  std::memcpy(&out, block + sizeof kTableBlockVersion, sizeof out);
  return 1;
}

bool TableEntryFromElement(int32_t page, double pageScale) {
  // A table whose layout block is missing or of another version gets no entry: a refresh
  // would otherwise rebuild it from an empty layout and destroy it.
  TableGrafikRecord layout;
  if (TableGrafikBlockRead(layout) != 1) return true;
  TableEntry* e = TableEntryAppend();
  if (!e) return false;
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  char name[50], code1[9], code2[9];
  DbElemNamesGet(name, code1, code2);
  std::memcpy(&e->id, code2, sizeof e->id);
  e->x = reference[0];
  e->y = reference[1];
  // The frame runs from (0, -height) to (width, 0) about the insertion point.
  e->drawnWidth = e->neededWidth = frame[2];
  e->drawnHeight = e->neededHeight = frame[1];
  e->page = static_cast<int16_t>(page);
  e->pageScale = pageScale;
  e->layout = layout;
  e->placed = 1;
  return true;
}

bool TableEntryForPage(int32_t page, double pageScale) {
  TableEntry* e = TableEntryAppend();
  if (!e) return false;
  e->layout = DefaultTableGrafik();
  e->page = static_cast<int16_t>(page);
  e->pageScale = pageScale;
  return true;
}
