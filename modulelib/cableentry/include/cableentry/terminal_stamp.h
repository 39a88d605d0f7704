// The terminal stamp (command 13405 of the cabinet layout and the fitting plans): a table
// on the page listing the terminals of one rail, or of every rail of the mounting place,
// in runs of equal terminal type, with its settings dialog "SorkapocsBelyegBox" and a
// live preview; after OK the table follows the cursor and is placed at the point given.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "win32.h"

namespace cableentry {

#pragma pack(push, 1)
// The stamp's look as the project settings keep it (from offset 1392).
struct [[gnu::packed]] TerminalStampSettings {
  LineAttrib frame;
  LineAttrib inner;
  TextAttrib header;
  TextAttrib rows;
  double headerHeight;
  double rowHeight;
};
static_assert(sizeof(TerminalStampSettings) == 144);
#pragma pack(pop)
constexpr size_t kTerminalStampSettingsAt = 1392;

constexpr int kTerminalStampRowsMost = 65;
struct TerminalStampRow {
  int32_t rail = 0;  // 1..62
  int16_t first = 0, last = 0;
  int16_t type = 0;  // the terminal's type byte
  char firstText[5] = "", lastText[5] = "";
};
struct TerminalStampTable {
  TerminalStampRow rows[kTerminalStampRowsMost];
  int32_t count = 0;
};
TerminalStampTable& TerminalStampRows();

// The rows of rail `selection` (1..62) or of every rail (0) from the field's connection
// points (unit 13 open): the row count. Past 65 rows message 472 is shown.
int32_t TerminalStampRowsCollect(int32_t selection);
// The rows of rail `rail` (0..61) added: 1 when the table is full (message 472 told).
int32_t TerminalStampRailCollect(int32_t rail);
// The terminal counts of the place's rails, which the rail combo shows.
void RailTerminalCountsRead();
INT_PTR CALLBACK TerminalStampDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The table drawn into the paste buffer with `settings`.
void TerminalStampDraw(const TerminalStampSettings& settings);
// Command 13405 of the module whose help file and topic the dialog's help opens.
void TerminalStampCommand(const char* helpFile, int32_t helpTopic);

}  // namespace cableentry
