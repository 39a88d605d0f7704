// The mounting-place tables of a plan as the page walk finds them: the layout every table
// element carries, one entry per table found (or per page without one), and the module's
// current default layout.
#pragma once

#include <cstddef>
#include <cstdint>

#include "grafik_record.h"

// The layout of one table, byte for byte as the element block, the state file and the
// standards carry it.
struct [[gnu::packed]] TableGrafikRecord {
  uint8_t standardLink;     // bit 7 linked, bits 0-4 the standard's number
  uint8_t layoutFlags;      // bit 0 automatic group count, bit 1 automatic widths, bits 2-3 places listed, bit 7 filled
  uint16_t columnFlags;     // columns shown and separator lines
  uint8_t groupCount;       // 1..10
  double titleRowHeight;    // paper mm
  double rowHeight;         // paper mm
  double columnWidths[7];   // paper mm
  TextAttrib titleText;
  TextAttrib cellText;
  LineAttrib frameLine;
  LineAttrib rowLine;
  uint8_t reserved[31];
  uint8_t reservedByte;
};
static_assert(sizeof(TableGrafikRecord) == 237);
static_assert(offsetof(TableGrafikRecord, columnFlags) == 2);
static_assert(offsetof(TableGrafikRecord, groupCount) == 4);
static_assert(offsetof(TableGrafikRecord, titleRowHeight) == 5);
static_assert(offsetof(TableGrafikRecord, rowHeight) == 13);
static_assert(offsetof(TableGrafikRecord, columnWidths) == 21);
static_assert(offsetof(TableGrafikRecord, titleText) == 77);
static_assert(offsetof(TableGrafikRecord, cellText) == 129);
static_assert(offsetof(TableGrafikRecord, frameLine) == 181);
static_assert(offsetof(TableGrafikRecord, rowLine) == 193);
static_assert(offsetof(TableGrafikRecord, reserved) == 205);
static_assert(offsetof(TableGrafikRecord, reservedByte) == 236);

constexpr char kTableElementName[] = "KabelTable";
constexpr char kTableBlockName[] = "KabelTableGrafikAttributum";
constexpr char kTableBlockVersion[] = "V8.10";
constexpr int32_t kTableBlockSize = 243;

// One table of a plan.
struct [[gnu::packed]] TableEntry {
  TableGrafikRecord layout;
  uint8_t placed;           // 1 an element exists on the drawing
  int16_t page;
  int32_t id;               // 0 while never placed
  double pageScale;         // drawing scale of the page when the entry was made
  double x, y;
  double drawnWidth, drawnHeight;     // height negative, as drawn
  double neededWidth, neededHeight;
};

// The module-wide table entries; grows by 2 entries at a time.
struct TableEntryArray {
  TableEntry* entries = nullptr;
  int32_t capacity = 0;
  int32_t count = 0;
  int32_t selected = -1;
};
TableEntryArray& TableEntries();
// A new zeroed entry counted at the end; null when memory ran out (the keep-running word
// of the module's worker is then cleared).
TableEntry* TableEntryAppend();
void TableEntriesFree();

// The built-in layout and the module's current default layout (the built-in one until
// the state files give another).
void TableGrafikDefaults(TableGrafikRecord& out);
TableGrafikRecord& DefaultTableGrafik();

// The layout block of the group whose header was read just before: 1 read ("V8.10"),
// 0 missing or another version (the record zeroed).
int32_t TableGrafikBlockRead(TableGrafikRecord& out);
// An entry for the table element whose header was read just before, on the current page;
// none when its layout block is missing or of another version. False when memory ran out.
bool TableEntryFromElement(int32_t page, double pageScale);
// An unplaced entry with the default layout for a page that holds no table.
bool TableEntryForPage(int32_t page, double pageScale);
