// The edits of a terminal strip list that its dialog and the terminal row drawing make:
// parts, automatic division and the toggled separators and part ends.
#include "terminalcatalogue/strip_list_model.h"

#include <algorithm>
#include <cstring>

#include "pointfiles/connection_kind.h"
#include "pointfiles/point_records.h"
#include "terminalcatalogue/terminal_strip_rows.h"

namespace terminalcatalogue {

namespace {


bool WidthCounts(double width) { return width >= 0.0 && width < 999.9; }

void RowRemove(connectionplace::TerminalStripRowList& list, int32_t at) {
  const int32_t count = StripRowCount(list);
  if (at < 0 || at >= count) return;
  std::memmove(&list.rows[at], &list.rows[at + 1], static_cast<size_t>(count - at - 1) * sizeof(connectionplace::TerminalStripRow));
  list.rows[count - 1] = connectionplace::TerminalStripRow{};
  list.count = count - 1;
}

// A cleared row of `kind` put at `at`; the caller has checked the limit.
connectionplace::TerminalStripRow& RowInsert(connectionplace::TerminalStripRowList& list, int32_t at, char kind) {
  const int32_t count = StripRowCount(list);
  std::memmove(&list.rows[at + 1], &list.rows[at], static_cast<size_t>(count - at) * sizeof(connectionplace::TerminalStripRow));
  list.rows[at] = connectionplace::TerminalStripRow{};
  list.rows[at].kind = kind;
  list.count = count + 1;
  return list.rows[at];
}

}  // namespace


void TerminalStripPartsCompute(const connectionplace::TerminalStripRowList& list, TerminalStripParts& parts) {
  const int32_t count = StripRowCount(list);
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

StripEditOutcome StripAutoDivide(connectionplace::TerminalStripRowList& list, double railLength) {
  StripEditOutcome outcome = StripEditOutcome::kDone;
  for (int32_t r = StripRowCount(list) - 1; r >= 0; --r)
    if (list.rows[r].kind == connectionplace::kRowPartEnd) RowRemove(list, r);
  double sum = 0.0;
  int32_t breakPoint = 0;
  for (int32_t r = 0; r < StripRowCount(list); ++r) {
    const connectionplace::TerminalStripRow& row = list.rows[r];
    if (r > 0 && (row.kind == connectionplace::kRowDevice || (row.kind == connectionplace::kRowTerminal && !RowContinuesNext(list.rows[r - 1]))))
      breakPoint = r;
    if (WidthCounts(row.width)) sum += row.width;
    if (sum <= railLength || sum <= 0.0 || breakPoint <= 0) continue;
    if (StripRowCount(list) >= connectionplace::kStripRowLimit) {
      outcome = StripEditOutcome::kRowLimit;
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
  return outcome;
}

StripEditOutcome StripMarkToggle(connectionplace::TerminalStripRowList& list, int32_t selected, char kind, bool after,
                                 double separatorWidth) {
  const int32_t count = StripRowCount(list);
  if (selected < 0 || selected >= count) return StripEditOutcome::kNoRow;
  if (list.rows[selected].kind == kind) {
    RowRemove(list, selected);
    TerminalStripRowsLayout(&list);
    return StripEditOutcome::kDone;
  }
  if (count >= connectionplace::kStripRowLimit) return StripEditOutcome::kRowLimit;
  const int32_t at = after ? selected + 1 : selected;
  if (kind == connectionplace::kRowPartEnd && (at == 0 || at == count)) return StripEditOutcome::kAtStripEnd;
  if (after ? at < count && list.rows[at].kind == kind : at > 0 && list.rows[at - 1].kind == kind)
    return StripEditOutcome::kBesideSameKind;
  if (at > 0 && at < count && list.rows[at].kind == connectionplace::kRowTerminal && RowContinuesNext(list.rows[at - 1]))
    return StripEditOutcome::kJoinedToBefore;
  connectionplace::TerminalStripRow& added = RowInsert(list, at, kind);
  if (kind == connectionplace::kRowSeparator) added.width = separatorWidth;
  TerminalStripRowsLayout(&list);
  return StripEditOutcome::kDone;
}

}  // namespace terminalcatalogue
