// The Russian-standard (GOST) cable journal on the cable-table pages: its fixed header of
// Cyrillic captions, one row per cable of the current cable record (brand, type, from and
// to, cores, used cores and the core markings wrapped over as many lines as they need),
// the core markings' labels from the cores' potentials and the heading of the cables that
// arrive through a field connection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int kCoreLabelCount = 126;

#pragma pack(push, 1)
// The label of one core of the current cable: its text and whether none was found.
struct [[gnu::packed]] CoreLabel {
  char text[65];
  uint8_t missing;
};
#pragma pack(pop)
static_assert(sizeof(CoreLabel) == 66);
static_assert(offsetof(CoreLabel, missing) == 65);

// The labels of the current cable's cores, core 1 first.
CoreLabel* CoreLabels();
// The labels of the current cable record's connected cores from their potential names;
// a core without one is marked missing.
void CoreLabelsCollect();
// The labels cleared, and the current cable record's cores all taken as unconnected.
void CoreLabelsClear();

// A filled rectangle `height` high below `top` with the settings line style at
// lineOffset as its outline (a filled polyline record).
void ChartFilledRectangle(int lineOffset, const struct BrushAttrib& brush, double left, double top, double width,
                          double height);

void DrawCableTableHeader();
// The height of the current cable's journal row in 2-unit steps: 2 a line of core
// markings in the last column's room, at least 2.
int GostCoreLineCount();
// The journal row of the current cable record at the current row; the row counter rises
// by the rows it takes.
void DrawTableRows(int number, const std::string& fromText, const std::string& toText);
// The heading of the cables that arrive through a connection with field `fieldIndex`
// (from 0) on the half page in use; the row counter rises by 4.
void GostFieldCableHeading(const std::string& text, int fieldIndex);
