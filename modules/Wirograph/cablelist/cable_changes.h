// What changed in the cable list editor: each cable's edited record compared with the
// record as read, one change bit per attribute group and one counter per group, and the
// summary of the counters that the confirmation dialogs paint before the save.
#pragma once

#include <cstdint>
#include <string>

#include "cables/cable_edit_table.h"
#include "cables/cable_rows.h"
#include "win32.h"

namespace circuit {

constexpr int32_t kCableChangeCounters = 31;

struct CableChangeCounters {
  int32_t byBit[kCableChangeCounters] = {};  // the counter fed by each change bit (5 and 6 share 5)
  int32_t examined = 0;
  int32_t Total() const;
};
CableChangeCounters& CableChanges();

// The change bits of one entry (bit 31 kept as it was).
uint32_t CableEntryChanges(const CableEditEntry& entry);
// Runs the detection over the table; with a dialog its OK button is enabled exactly when
// something changed. Whether anything changed.
bool CableChangesDetect(HWND dialog);
bool CableChangesDetectIn(CableEditTable& table);

// The summary's lines in order (label, count); the heading and totals are not included.
struct CableSummaryLine {
  std::string label;
  int32_t count;
};
int32_t CableSummaryLines(const CableChangeCounters& counters, CableSummaryLine* out, int32_t room);

// The label buffers the summary and the comparison window share (module strings 254,
// 255, 276, 277, 280, library string 171), loaded at the first use.
struct CableChangeLabels {
  char breakLabel[13];
  char coresLabel[14];
  char faulty[12];
  char endA[33];
  char endB[33];
  char coreOrder[28];
};
const CableChangeLabels& CableLabels();
// The text at `position` of the host's text table, or `fallback`.
std::string CableHostText(int32_t position, const char* fallback);

// Paints (paint 1) or measures the summary into control 32102 of the question dialog;
// the height it needs.
int32_t CableChangeSummaryPaint(HWND dialog, HFONT emphasis, int32_t paint);

}  // namespace circuit
