// The edits of a terminal strip list that its dialog and the terminal row drawing make:
// parts, automatic division and the toggled separators and part ends.
#include "terminalcatalogue/strip_list_model.h"

#include <algorithm>
#include <cstring>

#include "pointfiles/connection_kind.h"
#include "pointfiles/point_records.h"
#include "../model/terminal_catalogue_state.h"
#include "terminalcatalogue/terminal_strip_rows.h"

namespace terminalcatalogue {

namespace {

constexpr int32_t kRowLimitText = 500, kErrorIcon = 16;

int32_t RowCount(const connectionplace::TerminalStripRowList& list) { return std::clamp(list.count, 0, connectionplace::kStripRowListMost); }

bool WidthCounts(double width) { return width >= 0.0 && width < 999.9; }

void RowRemove(connectionplace::TerminalStripRowList& list, int32_t at) {
  const int32_t count = RowCount(list);
  if (at < 0 || at >= count) return;
  std::memmove(&list.rows[at], &list.rows[at + 1], static_cast<size_t>(count - at - 1) * sizeof(connectionplace::TerminalStripRow));
  list.rows[count - 1] = connectionplace::TerminalStripRow{};
  list.count = count - 1;
}

// A cleared row of `kind` put at `at`; the caller has checked the limit.
connectionplace::TerminalStripRow& RowInsert(connectionplace::TerminalStripRowList& list, int32_t at, char kind) {
  const int32_t count = RowCount(list);
  std::memmove(&list.rows[at + 1], &list.rows[at], static_cast<size_t>(count - at) * sizeof(connectionplace::TerminalStripRow));
  list.rows[at] = connectionplace::TerminalStripRow{};
  list.rows[at].kind = kind;
  list.count = count + 1;
  return list.rows[at];
}

void RowLimitTell(HWND owner) {
  const terminalcatalogue::CatalogueGlobals& g = terminalcatalogue::Globals();
  if (owner && g.box) g.box(owner, g.resources, kRowLimitText, "", kErrorIcon, 0);
}

}  // namespace


void TerminalStripPartsCompute(const connectionplace::TerminalStripRowList& list, TerminalStripParts& parts) {
  const int32_t count = RowCount(list);
  const int32_t selected = parts.selected;
  parts = TerminalStripParts{};
  parts.selected = selected;
  if (count == 0) {
    parts.selected = -1;
    return;
  }
  int32_t closed = 0;
  for (int32_t r = 0; r < count; ++r) {
    const connectionplace::TerminalStripRow& row = list.rows[r];
    TerminalStripPart& part = parts.parts[closed];
    part.height = std::max(part.height, row.height);
    if (row.kind == connectionplace::kRowPartEnd && closed < kStripPartsMost - 1) {
      part.length = row.position;
      part.lastRow = r;
      parts.parts[++closed].firstRow = r + 1;
    }
  }
  TerminalStripPart& last = parts.parts[closed];
  last.lastRow = count - 1;
  last.length = list.rows[count - 1].position;
  parts.count = closed + 1;
  for (int32_t p = 0; p < parts.count; ++p) {
    TerminalStripPart& part = parts.parts[p];
    part.firstTerminal = part.firstRow;
    part.lastTerminal = part.lastRow;
    for (int32_t r = part.firstRow; r < part.lastRow; ++r)
      if (list.rows[r].kind <= connectionplace::kRowDevice) {
        part.firstTerminal = r;
        break;
      }
    for (int32_t r = part.lastRow; r >= part.firstRow; --r)
      if (list.rows[r].kind <= connectionplace::kRowDevice) {
        part.lastTerminal = r;
        break;
      }
  }
  if (parts.selected < 0 || parts.selected >= parts.count) parts.selected = 0;
}

void TerminalStripAutoDivide(HWND owner, connectionplace::TerminalStripRowList& list, double railLength) {
  for (int32_t r = RowCount(list) - 1; r >= 0; --r)
    if (list.rows[r].kind == connectionplace::kRowPartEnd) RowRemove(list, r);
  double sum = 0.0;
  int32_t breakPoint = 0;
  for (int32_t r = 0; r < RowCount(list); ++r) {
    const connectionplace::TerminalStripRow& row = list.rows[r];
    if (r > 0 && (row.kind == connectionplace::kRowDevice || (row.kind == connectionplace::kRowTerminal && !RowContinuesNext(list.rows[r - 1]))))
      breakPoint = r;
    if (WidthCounts(row.width)) sum += row.width;
    if (sum <= railLength || sum <= 0.0 || breakPoint <= 0) continue;
    if (RowCount(list) >= connectionplace::kStripRowLimit) {
      RowLimitTell(owner);
      break;
    }
    RowInsert(list, breakPoint, connectionplace::kRowPartEnd);
    // The break-point row starts the new part and counts in it: a part that left it
    // out would run one row past the rail.
    r = breakPoint + 1;
    sum = WidthCounts(list.rows[r].width) ? list.rows[r].width : 0.0;
    breakPoint = 0;
  }
  TerminalStripRowsLayout(&list);
}

int32_t TerminalStripMarkToggle(HWND owner, connectionplace::TerminalStripRowList& list, int32_t selected, char kind, bool after,
                                double separatorWidth) {
  const int32_t count = RowCount(list);
  if (selected < 0 || selected >= count) return 1;
  if (list.rows[selected].kind == kind) {
    RowRemove(list, selected);
    TerminalStripRowsLayout(&list);
    return 0;
  }
  if (count >= connectionplace::kStripRowLimit) {
    RowLimitTell(owner);
    return 1;
  }
  const int32_t at = after ? selected + 1 : selected;
  bool refused = kind == connectionplace::kRowPartEnd && (at == 0 || at == count);
  if (after) refused = refused || (at < count && list.rows[at].kind == kind);
  else refused = refused || (at > 0 && list.rows[at - 1].kind == kind);
  if (at > 0 && at < count && list.rows[at].kind == connectionplace::kRowTerminal) refused = refused || RowContinuesNext(list.rows[at - 1]);
  if (refused) {
    MessageBeep(0);
    return 1;
  }
  connectionplace::TerminalStripRow& added = RowInsert(list, at, kind);
  if (kind == connectionplace::kRowSeparator) added.width = separatorWidth;
  TerminalStripRowsLayout(&list);
  return 0;
}

}  // namespace terminalcatalogue
