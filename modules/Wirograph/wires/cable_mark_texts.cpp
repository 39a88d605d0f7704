// The layout of cable mark texts on the raster.
#include "wires/cable_mark_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "logical_page.h"
#include "stores/designations.h"
#include "text_measure.h"
#include "wires/raster_trace.h"

namespace {

// These bits are tested in the settings word and choose the parts of a label: the core and the
// cable each by number or by name, and the type texts. Length estimates, digit counts and the side
// decision all read them, so a changed bit shifts every fit result as well as the widths.
constexpr int32_t kDesignation = 0x1, kCableNumber = 0x2, kCoreName = 0x4, kCoreNumber = 0x8, kTypeTexts = 0x10;
constexpr int32_t kOnlyFlagged = 0x4000;
// Read from word 1 of the cell, unlike 0x4000 above, which is a bit of the settings word.
constexpr int32_t kFlaggedMark = 0x100000;
// Origin bit of word 1. The constant below has the same value but belongs to word 2, so the two
// must not be swapped.
constexpr int32_t kOrigin = 1 << 17;
constexpr int32_t kStoredBefore = 1 << 17;
// Size of each run buffer in the side decision, counting the entry that closes the run.
constexpr int32_t kWalkLimit = 80;

CableMarkLabelSettings& S() { return CableMarkLabels(); }
bool Has(int32_t bits) { return (S().word & bits) != 0; }

// Counts decimal digits up to a cap: 250 with a cap of 3 gives 3, and 1234 also gives 3. Zero and
// negative values count as one digit.
int32_t Digits(int32_t value, int32_t most) {
  int32_t digits = 1;
  for (int32_t limit = 10; digits < most && value >= limit; limit *= 10) ++digits;
  return digits;
}

// The settings' own measuring function takes precedence. The fallback takes a non-const attribute
// pointer, so it gets a copy and the caller's attributes stay unchanged.
double Measure(const TextAttrib& attrib, const char* text) {
  if (S().measure) return S().measure(attrib, text);
  TextAttrib copy = attrib;
  return TxtBefHosszUserKiszamol(&copy, text, static_cast<int32_t>(std::strlen(text)));
}

// A cable mark's origin cell: part code 252 (under the flagged-only rule) or 251.
bool MarkOrigin(int32_t column, int32_t row, int32_t* partCode252) {
  const int32_t flags = LogicalWord(1, column, row);
  if (!(flags & 1) || !(flags & kOrigin)) return false;
  const int32_t part = LogicalCellKind(column, row);
  // Under the flagged-only rule an unflagged 252 cell fails this test and the one for 251. It
  // still stops a walk as an occupied cell, but contributes no text extents.
  if (part == kKindCableMark2 && (!Has(kOnlyFlagged) || (flags & kFlaggedMark))) {
    *partCode252 = 1;
    return true;
  }
  *partCode252 = 0;
  return part == kKindCableMark1;
}

struct Walk {
  int32_t dc = 0, dr = 0;
};
// The direction of a side: not turned along the row, turned along the column (with
// angle 90 the before side lies below).
Walk SideWalk(int32_t side, int32_t turned, int32_t angle90) {
  // With a turned mark and no angle 90 the before side is up (-1). With angle 90 both sides swap,
  // so before is down (+1).
  if (!turned) return {side == kCableMarkBefore ? -1 : 1, 0};
  const bool down = (side == kCableMarkBefore) == (angle90 != 0);
  return {0, down ? 1 : -1};
}

// Walks from the mark to the first cell that stops it and turns the distance into free length, at
// 5 units a cell. The returned count includes the stopping cell. If the first cell is already off
// the page the room is 0, or 9 when walking down.
int32_t Room(int32_t side, int32_t column, int32_t row, int32_t field, int32_t cable, int32_t turned, int32_t angle90,
             double* room, int32_t* same) {
  const Walk w = SideWalk(side, turned, angle90);
  const bool bottom = w.dr > 0;
  *room = 0;
  if (same) *same = 0;
  int32_t c = column + w.dc, r = row + w.dr;
  if (!LogicalCellInside(c, r)) {
    if (bottom) *room = 9;
    return 0;
  }
  const double d = S().distance;
  int32_t count = 0;
  for (; LogicalCellInside(c, r); c += w.dc, r += w.dr) {
    double reach[2] = {}, second[2] = {};
    int32_t sameCable = 0;
    if (!CableMarkNeighbour(c, r, field, cable, &count, reach, second, &sameCable, turned ? 1 : 2)) continue;
    if (same) *same = sameCable;
    // The before side loses what the neighbour's text covers, but never falls below the distance
    // setting. With count 3, distance 2 and reach 9 the room is 15 + 2 - 9 = 8, while the after
    // side would give 15 + 4 = 19.
    if (side == kCableMarkBefore) *room = std::max(count * 5 + d - reach[1], std::fabs(d));
    else *room = count * 5 + 2 * d;
    return count;
  }
  *room = bottom ? (count + 1) * 5 + 4 : count * 5;
  return count;
}

// Collects the marks of the same cable in one direction and closes the list with one more entry:
// the first foreign stop, or the cell where the walk ended, with extent 0. The result is therefore
// at least 1, and the caller treats the last entry as a border, not as a mark.
int32_t Run(bool low, int32_t column, int32_t row, int32_t field, int32_t cable, int32_t turned, int32_t angle90,
            CableMarkRunEntry* entries) {
  const int32_t dc = turned ? 0 : (low ? -1 : 1), dr = turned ? (low ? -1 : 1) : 0;
  int32_t n = 0, count = 0;
  int32_t c = column + dc, r = row + dr;
  // Stopping at 79 entries keeps the last slot of the buffer free for the closing entry.
  for (; LogicalCellInside(c, r) && n < kWalkLimit - 1; c += dc, r += dr) {
    double reach[2] = {}, second[2] = {};
    int32_t same = 0;
    if (!CableMarkNeighbour(c, r, field, cable, &count, reach, second, &same, turned ? 1 : 2)) continue;
    CableMarkRunEntry& e = entries[n++];
    e = CableMarkRunEntry{};
    e.column = c, e.row = r;
    // Marks of the same cable do not end the run. They are candidates to carry the label, so their
    // core number is kept for the name lookup.
    if (same) {
      e.core = LogicalCellCoreNumber(c, r);
      e.extent = second[1] + 1;
      continue;
    }
    e.extent = (low && turned && angle90) ? reach[0] - 1 : reach[1] + 1;
    return n;
  }
  CableMarkRunEntry& e = entries[n++];
  e = CableMarkRunEntry{};
  e.column = c, e.row = r;
  return n;
}

// Position in drawing units, growing with the index in both orientations: column 3 is at 15, row
// 49 at 0 and row 47 at -10.
double Along(const CableMarkRunEntry& e, int32_t turned) { return turned ? -5.0 * (49 - e.row) : 5.0 * e.column; }

}  // namespace

CableMarkLabelSettings& CableMarkLabels() {
  static CableMarkLabelSettings settings;
  return settings;
}

// Length of the label along the wire on one side. The widths nC, mC, nK and mK come in with 1
// added, which is taken off here; core and cable texts share the length, so the longer one counts.
// The result is cut to a whole number.
int32_t CableMarkLabelLength(int32_t side, int32_t designationOut, int32_t coreOut, int32_t typeOut, double nC,
                             double mC, double nK, double mK, double t) {
  const bool after = side == kCableMarkAfter;
  double corePart = nC - 1;
  // A name replaces the number, except on the after side with both bits set, where they stand in a
  // row with a gap of 1. With nC 4 and mC 7 that is 3 + 1 + 6 = 10 after the mark, but 6 before
  // it.
  if (Has(kCoreName) && !coreOut)
    corePart = after && Has(kCoreNumber) ? (nC - 1) + (nC - 1 > 0 ? 1 : 0) + (mC - 1) : mC - 1;
  if (corePart > 0) corePart += S().coreAlong;
  // Without the designation only the cable number counts, and the return comes before the type
  // texts are added, so typeOut has no effect here.
  if (designationOut) {
    double r = std::max(corePart, nK - 1);
    if (r > 0) r += S().designationAlong;
    return static_cast<int32_t>(r);
  }
  double cablePart = nK - 1;
  if (Has(kDesignation))
    cablePart = after && Has(kCableNumber) ? (nK - 1) + (nK - 1 > 0 ? 1 : 0) + (mK - 1) : mK - 1;
  if (cablePart > 0) cablePart += S().designationAlong;
  double r = std::max(corePart, cablePart);
  if (Has(kTypeTexts) && !typeOut) r += t + 1;
  return static_cast<int32_t>(r);
}

// Returns 1 when the whole label fits, 2 when it fits only without type texts, 0 when neither
// does. Room of 0 or less counts as fitting. The comparison is strict: room 20 does not hold a
// label of 20, whereas the side decision accepts equality.
int32_t CableMarkLabelFits(int32_t side, double room, int32_t designationOut, int32_t coreOut, int32_t typeOut,
                           double nC, double mC, double nK, double mK, double t) {
  if (room <= 0 || room > CableMarkLabelLength(side, designationOut, coreOut, typeOut, nC, mC, nK, mK, t)) return 1;
  if (Has(kTypeTexts) && !typeOut && room > CableMarkLabelLength(side, designationOut, coreOut, 1, nC, mC, nK, mK, t))
    return 2;
  return 0;
}

// Estimates the space a mark's texts take from digit counts and character widths, without
// measuring any text. All four results stay 0 when the cell has no number word, or when the cable
// is unset and placeholders are hidden.
void CableMarkLabelExtent(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t partCode252,
                          double* reach, double* second) {
  (void)field, (void)cable;
  reach[0] = reach[1] = second[0] = second[1] = 0;
  const int32_t* number = LogicalWordRef(4, column, row);
  if (!number) return;
  const CableMarkLabelSettings& s = S();
  const int32_t markCable = LogicalCellCableIndex(number);
  const int32_t markField = LogicalCellReferenceField(column, row);
  int32_t cableDigits = 0;
  if (markCable > 0) {
    if (!(Has(kDesignation) && !Has(kCableNumber))) {
      // The cable index counts from the field's first number: first number 101 and index 3 give
      // 103, so three digits.
      const int32_t first = s.firstCableNumber ? s.firstCableNumber(markField) : 1;
      cableDigits = Digits(first + markCable - 1, 4);
    }
  } else if (*number & 2) {
    char letters[8] = {};
    cableDigits = NumberToLetterCode(((*number >> 3) & 0x3F) - 1, 1, letters, sizeof letters);
  } else {
    if (!s.placeholderShown) return;
    cableDigits = static_cast<int32_t>(strnlen(s.cablePlaceholder, 3));
  }
  const int32_t core = LogicalCellCoreNumber(column, row);
  int32_t coreDigits = core == 0 ? static_cast<int32_t>(strnlen(s.corePlaceholder, 2)) : Digits(core, 3);
  if (Has(kCoreName) && !Has(kCoreNumber) && core != 0) coreDigits = 0;
  // Chooses the width set: 0 for a 252 mark of the current field, 1 for all others.
  const int32_t pair = partCode252 && markField == s.currentField ? 0 : 1;
  const double lc = std::max(coreDigits * s.core[pair].width, cableDigits * s.designation[pair].width) +
                    s.designationAlong;
  const int32_t links = LogicalWord(2, column, row);
  // Bits 18 to 28 hold a stored text length, 0 meaning none, and bit 17 tells its side. A stored
  // 12 before the mark gives a reach of -12 to lc, after it d to 12. The second pair ignores the
  // stored length.
  const double stored = (links >> 18) & 0x7FF;
  const double d = s.distance;
  if (stored > 0 && (links & kStoredBefore)) reach[0] = -stored, reach[1] = lc;
  else if (stored > 0) reach[0] = d, reach[1] = stored;
  else reach[0] = d, reach[1] = lc;
  second[0] = d, second[1] = lc;
}

// Tests one cell of a walk: 1 stops it, 0 lets it go on. The count rises on either result, so
// callers can turn it into a distance. Extents are filled only for a mark's origin; other stops
// leave them 0.
int32_t CableMarkNeighbour(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t* count, double* reach,
                           double* second, int32_t* sameCable, int32_t kind) {
  ++*count;
  reach[0] = reach[1] = second[0] = second[1] = 0;
  *sameCable = 0;
  const int32_t flags = LogicalWord(1, column, row);
  // An unoccupied cell stops the walk if it is a terminal or has link bit 4 or 8, or the link bit
  // of the tested kind: 2 for turned marks, 1 for the others.
  if (!(flags & 1)) {
    const int32_t links = LogicalWord(2, column, row);
    if (IsLogicalCellTerminal(column, row) || (links & (4 | 8))) return 1;
    return (kind == 1 && (links & 2)) || (kind == 2 && (links & 1)) ? 1 : 0;
  }
  int32_t is252 = 0;
  if (MarkOrigin(column, row, &is252)) {
    CableMarkLabelExtent(column, row, field, cable, is252, reach, second);
    const int32_t* number = LogicalWordRef(4, column, row);
    *sameCable = LogicalCellReferenceField(column, row) == field && number && LogicalCellCableIndex(number) == cable;
  }
  return 1;
}

int32_t CableMarkRoomBefore(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t turned,
                            int32_t angle90, double* room, int32_t* sameCable) {
  return Room(kCableMarkBefore, column, row, field, cable, turned, angle90, room, sameCable);
}

int32_t CableMarkRoomAfter(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t turned,
                           int32_t angle90, double* room, int32_t* sameCable) {
  return Room(kCableMarkAfter, column, row, field, cable, turned, angle90, room, sameCable);
}

int32_t CableMarkRunUpLeft(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t turned,
                           int32_t angle90, CableMarkRunEntry* entries) {
  return Run(true, column, row, field, cable, turned, angle90, entries);
}

int32_t CableMarkRunDownRight(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t turned,
                              int32_t angle90, CableMarkRunEntry* entries) {
  return Run(false, column, row, field, cable, turned, angle90, entries);
}

// Decides which mark in a run of the same cable has room for the label, and on which side. It
// returns 8 if this mark is chosen and 0 if another one is. If none fits, side and typeOut stay as
// they were and the result has 2 for type texts and 4 for the designation, as far as those are
// switched on.
int32_t CableMarkSideDecision(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t core,
                              int32_t turned, int32_t angle90, const TextAttrib& coreAttrib, int32_t* side,
                              int32_t* typeOut, int32_t designationOut, double nC, double mC, double nK, double mK,
                              double t) {
  (void)designationOut;
  CableMarkRunEntry low[kWalkLimit], high[kWalkLimit];
  const int32_t nl = CableMarkRunUpLeft(column, row, field, cable, turned, angle90, low);
  const int32_t nh = CableMarkRunDownRight(column, row, field, cable, turned, angle90, high);
  CableMarkRunEntry run[kCableMarkRunEntries];
  int32_t n = 0;
  // The low run was collected outwards, so it is reversed to put the whole run in rising position.
  // Its first and last entries are the borders, which is why the later loops go from 1 to n - 2.
  // The array must hold up to 80 + 1 + 80 entries.
  for (int32_t i = nl - 1; i >= 0; --i) run[n++] = low[i];
  const int32_t self = n;
  {
    CableMarkRunEntry& m = run[n++];
    m = CableMarkRunEntry{};
    m.column = column, m.row = row, m.core = core;
    double reach[2] = {}, second[2] = {};
    CableMarkLabelExtent(column, row, field, cable, 1, reach, second);
    m.extent = second[1] + 1;
    m.coreWidth = mC;
  }
  for (int32_t i = 0; i < nh; ++i) run[n++] = high[i];

  const CableMarkLabelSettings& s = S();
  if (Has(kCoreName))
    for (int32_t k = 1; k + 1 < n; ++k) {
      // The mark itself already has the caller's measured width.
      if (k == self) continue;
      const char* name = s.coreName ? s.coreName(run[k].core) : "";
      char text[24] = {};
      if (name && *name) std::snprintf(text, sizeof text, "%.16s", name);
      else if (Has(kCoreNumber)) run[k].coreLeftOut = 1;
      else std::snprintf(text, sizeof text, "%i.", run[k].core);
      // The added 1 matches the 1 that the length calculation takes off.
      run[k].coreWidth = run[k].coreLeftOut ? 0 : Measure(coreAttrib, text) + 1;
    }

  // The low side is before unless the mark is turned with angle 90.
  const bool lowBefore = !(turned && angle90);
  const int32_t lowSide = lowBefore ? kCableMarkBefore : kCableMarkAfter;
  const int32_t highSide = lowBefore ? kCableMarkAfter : kCableMarkBefore;
  const double d = s.distance;
  for (int32_t k = 1; k + 1 < n; ++k) {
    CableMarkRunEntry& e = run[k];
    const double p = Along(e, turned), pl = Along(run[k - 1], turned), ph = Along(run[k + 1], turned);
    // Example with low as before: a mark at column 10 (50) whose low neighbour is at column 4 (20)
    // with extent 8 has 50 - 28 = 22 free. On the high side the distance is added only if the
    // neighbour has an extent.
    if (lowBefore) {
      e.roomLow = std::fabs(p - (pl + run[k - 1].extent));
      e.roomHigh = std::fabs(ph + (run[k + 1].extent != 0 ? d : 0) - p);
    } else {
      e.roomHigh = std::fabs(ph - run[k + 1].extent - p);
      e.roomLow = std::fabs(p - pl + (k == 1 ? run[0].extent : d));
    }
    const int32_t coreOut = e.coreLeftOut;
    e.needLowWith = CableMarkLabelLength(lowSide, 0, coreOut, *typeOut, nC, e.coreWidth, nK, mK, t);
    e.needLowWithout = CableMarkLabelLength(lowSide, 0, coreOut, 1, nC, e.coreWidth, nK, mK, t);
    e.needHighWith = CableMarkLabelLength(highSide, 0, coreOut, *typeOut, nC, e.coreWidth, nK, mK, t);
    e.needHighWithout = CableMarkLabelLength(highSide, 0, coreOut, 1, nC, e.coreWidth, nK, mK, t);
    // Gives 1 for room with type texts, 2 for room only without them, 0 for neither. If typeOut is
    // already set both needs are equal, so 2 cannot occur.
    const auto fit = [](double room, double with, double without) -> uint8_t {
      if (room >= with) return 1;
      return Has(kTypeTexts) && room >= without ? 2 : 0;
    };
    e.fitLow = fit(e.roomLow, e.needLowWith, e.needLowWithout);
    e.fitHigh = fit(e.roomHigh, e.needHighWith, e.needHighWithout);
  }

  struct Test {
    bool lowSideTest;
    uint8_t fit;
  };
  // The preferred side comes first, but keeping the type texts outranks it: with before preferred,
  // a low fit of 2 and a high fit of 1, the second test picks the high side.
  const Test beforeFirst[] = {{true, 1}, {false, 1}, {true, 2}, {false, 2}};
  const Test afterFirst[] = {{false, 1}, {true, 1}, {false, 2}, {true, 2}};
  const Test* tests = *side == kCableMarkBefore ? beforeFirst : afterFirst;
  for (int32_t i = 0; i < 4; ++i) {
    const Test& test = tests[i];
    for (int32_t j = 1; j + 1 < n; ++j) {
      // Low tests search from the low end and high tests from the high end, so the outermost
      // fitting mark wins.
      const int32_t k = test.lowSideTest ? j : n - 1 - j;
      const CableMarkRunEntry& e = run[k];
      if (e.core <= 0 || (test.lowSideTest ? e.fitLow : e.fitHigh) != test.fit) continue;
      *side = test.lowSideTest ? lowSide : highSide;
      if (test.fit == 2) *typeOut = 1;
      return k == self ? 8 : 0;
    }
  }
  return (Has(kTypeTexts) ? 2 : 0) | (Has(kDesignation) ? 4 : 0);
}
