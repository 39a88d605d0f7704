// The cables of a terminal strip page: each cable that reaches terminals of the page
// takes one 5-unit row of a text zone with its designation in the header column, and
// every terminal with a core of it shows the core number in that row; a page whose zones
// cannot take another cable ends before the terminal that needs it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "block_cables.h"
#include "change_marks.h"
#include "../model/core_connections.h"
#include "cp1250.h"
#include "fittingplans/fitting_plans.h"
#include "../model/fitting_settings.h"
#include "frame/geometry.h"
#include "frame/worker.h"
#include "panel_devices.h"
#include "plans/error_log.h"
#include "record_api.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "../model/strip_destinations.h"
#include "fittingplans/strip_pages.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int kCableRowSortByte = 213;
constexpr int kCoreText = 4172;
constexpr int kCoreLine = 1560;
constexpr int kWithinPlaceText = 1660;
constexpr int kFirstStripText = 4797;
constexpr int32_t kZoneFullMessage = 414;
constexpr int32_t kConnectionErrorText = 148;

bool Running() { return WorkerKeepRunning(); }

// A cable core slot of a terminal level, as the analysis stores the trace of a core mark:
// the mark's reference field (0 its own field), the target field (0 the current one),
// this end's place and the cable; the rail in the name text's first byte (10), the letter
// and the core in the point text's first two (27, 28).
struct Core {
  int32_t cableField, dataField, place, number, rail, letter, core;
};
Core CoreOf(const ConnectionReferenceGroup& g) {
  const uint8_t* raw = reinterpret_cast<const uint8_t*>(&g);
  const int32_t current = FieldUnit().currentField;
  const int32_t data = g.head[2] == 0 ? current : g.head[2];
  return {ReferencedField(g.head[1], data), data, g.values[0], g.values[1], raw[10], raw[27], raw[28]};
}

bool IsCore(const ConnectionReferenceGroup& g) { return static_cast<int8_t>(g.head[0]) == 1; }

int32_t Rows() { return std::min(Strip().H / 2, kStripCableRows); }

CableRowKey KeyOf(const Core& k) { return {k.number, k.dataField, k.cableField, k.place, k.rail, k.letter}; }

// The row of the core's cable for position j of terminal level (t, l); the second
// position of a side whose first holds a core of the same cable passes over the first
// row of that cable once.
bool FindRow(StripCableRowTable& rows, int32_t t, int32_t l, int32_t j, bool reserve, int32_t& zoneOut,
             int32_t& rowOut) {
  const Core k = CoreOf(StripSlot(t, l, StripSlotOfPosition(t, l, j)));
  bool skipOnce = false;
  if (j == 1 || j == 3) {
    const ConnectionReferenceGroup& other = StripSlot(t, l, StripSlotOfPosition(t, l, j - 1));
    if (IsCore(other)) {
      const Core o = CoreOf(other);
      skipOnce = o.number == k.number && o.cableField == k.cableField && o.dataField == k.dataField;
    }
  }
  return CableRowFind(rows, j <= 1, KeyOf(k), skipOnce, reserve, zoneOut, rowOut);
}

}  // namespace

bool CableRowFind(StripCableRowTable& rows, bool upper, const CableRowKey& k, bool skipFirst, bool reserve,
                  int32_t& zoneOut, int32_t& rowOut) {
  const int32_t zones[2] = {upper ? 1 : 3, upper ? 0 : 2};
  for (const int32_t z : zones)
    for (int32_t c = 0; c < Rows(); ++c) {
      BlockCableCell& cell = rows.row[z][c];
      if (cell.cableNumber == k.number && cell.dataField == k.dataField && cell.cableField == k.cableField) {
        if (skipFirst) {
          skipFirst = false;
          continue;
        }
        zoneOut = z;
        rowOut = c;
        return true;
      }
      if (cell.cableNumber == -1) {
        if (!reserve) continue;
        cell.cableNumber = k.number;
        cell.dataField = k.dataField;
        cell.cableField = k.cableField;
        cell.displayNumber = FittingCableNumberBase(k.cableField) + k.number - 1;
        cell.letterIndex = k.letter;
        ReadTerminalCableEnds(rows, z, c, k.place, k.rail);
        zoneOut = z;
        rowOut = c;
        return true;
      }
    }
  return false;
}

void DrawStripCableBoxes(StripCableRowTable& rows) {
  StripState& s = Strip();
  StripPageWindow& w = s.window;
  w.cutShort = 255;
  for (int32_t r = w.firstRow; r <= w.endRow && r <= kStripRows; ++r)
    for (int16_t& e : s.exchange[r]) e = -1;
  for (auto& zone : rows.row)
    for (BlockCableCell& c : zone) {
      std::memset(&c, 0, sizeof c);
      c.cableNumber = c.dataField = c.cableField = -1;
    }
  StripRowHeightsSet();
  ClearDesignationTexts();
  ReserveStripCableRows(rows);
  if (Running()) ReservePanelCableBoxes(rows);
  if (FittingSettingByte(kCableRowSortByte) != 0) SortCableRows(rows);
  if (Running()) DrawCableRowHeads(rows);
  if (Running()) DrawStripCableCores(rows);
}

void ReserveStripCableRows(StripCableRowTable& rows) {
  StripState& s = Strip();
  StripPageWindow& w = s.window;
  for (int32_t r = w.firstRow; r < w.endRow && Running(); ++r) {
    if (StripRowSilent(r)) continue;
    const int32_t t = s.rowTerminal[r], l = s.rowLevel[r];
    for (int32_t j = 0; j < 4; ++j) {
      const int32_t slot = StripSlotOfPosition(t, l, j);
      const ConnectionReferenceGroup& g = StripSlot(t, l, slot);
      if (!IsCore(g) || g.values[1] < 0) continue;
      int32_t z = 0, c = 0;
      if (!FindRow(rows, t, l, j, true, z, c)) {
        // No zone has a row left: the page ends before this terminal.
        w.cutShort = 2;
        w.endRow = r;
        return;
      }
    }
  }
}

void ReadTerminalCableEnds(StripCableRowTable& rows, int32_t zone, int32_t row, int32_t place, int32_t rail) {
  BlockCableCell& c = rows.row[zone][row];
  c.endPlace = place;
  c.endRail = rail;
  FillCableCellTexts(c);
}

void SortCableRows(StripCableRowTable& rows) {
  for (const int32_t upper : {1, 3}) {
    const int32_t zones[2] = {upper, upper == 1 ? 0 : 2};
    BlockCableCell* used[2 * kStripCableRows];
    int32_t n = 0;
    for (const int32_t z : zones)
      for (int32_t c = 0; c < Rows(); ++c)
        if (rows.row[z][c].cableNumber != -1) used[n++] = &rows.row[z][c];
    BlockCableCell sorted[2 * kStripCableRows];
    bool taken[2 * kStripCableRows] = {};
    for (int32_t i = 0; i < n; ++i) {
      int32_t best = -1;
      for (int32_t k = 0; k < n; ++k) {
        if (taken[k]) continue;
        if (best < 0 || used[k]->displayNumber < used[best]->displayNumber ||
            (used[k]->displayNumber == used[best]->displayNumber && used[k]->dataField < used[best]->dataField))
          best = k;
      }
      taken[best] = true;
      sorted[i] = *used[best];
    }
    for (int32_t i = 0; i < n; ++i) *used[i] = sorted[i];
  }
}

void DrawCableRowHeads(StripCableRowTable& rows) {
  StripState& s = Strip();
  SetWriteLayer(3);
  for (int32_t z = 0; z < 4 && Running(); ++z)
    for (int32_t c = 0; c < Rows(); ++c) {
      const BlockCableCell& cell = rows.row[z][c];
      if (cell.cableNumber == -1) continue;
      const int32_t separator = (c == 7 && (z == 0 || z == 2)) ? 0 : 1;
      MarkChangedCableRow(cell.dataField, cell.cableField, cell.cableNumber, s.x0, s.y[z] - (c + 0.5) * 5);
      DrawCableHeader(cell, separator, 95, s.y[z] - (c + 0.5) * 5, s.x0);
    }
}

void DrawStripCableCores(StripCableRowTable& rows) {
  StripState& s = Strip();
  StripPageWindow& w = s.window;
  SetWriteLayer(3);
  for (int32_t r = w.firstRow; r < w.endRow && Running(); ++r) {
    if (StripRowSilent(r)) continue;
    const int32_t t = s.rowTerminal[r], l = s.rowLevel[r];
    const double c = StripColumnCentre(r);
    for (int32_t j = 0; j < 4; ++j) {
      const int32_t slot = StripSlotOfPosition(t, l, j);
      const ConnectionReferenceGroup& g = StripSlot(t, l, slot);
      if (!IsCore(g)) continue;
      const Core k = CoreOf(g);
      if (k.number < 0) {
        TextAttrib attrib = FittingSettingText(kWithinPlaceText);
        char text[19] = "";
        std::snprintf(text, sizeof text, "%s", cp1250::FromUtf8("Kapcsolat hiba!...").c_str());
        PlanString(kConnectionErrorText, text, sizeof text);
        SetWriteGrafikType(1000 * j + 1010);
        TextRecordWrite(&attrib, c, s.y[j] - (s.H / 2) * 5.0 + FittingSettingDouble(kFirstStripText) + 2, 90, 0, text);
        SetWriteGrafikType(0);
        continue;
      }
      int32_t z = 0, row = 0;
      if (!FindRow(rows, t, l, j, false, z, row)) {
        ErrorListAddMessage(kZoneFullMessage, -1, -1, -1);
        w.cutShort = 2;
        w.endRow = r;
        return;
      }
      if (s.gost) {
        CoreLabelDraw(row, z, j, c, 2.5, k.dataField, k.cableField, k.number, k.core);
      } else {
        // The core is the terminal level's item of that slot.
        SelectTerminalLevelItem(t, l, slot, c, s.y[z] - 5.0 * row);
        DrawCableCore(row, z, j, k.core, c, 2.5);
      }
      s.exchange[r][z] = static_cast<int16_t>(j);
      char letter[8] = "";
      if (k.letter >= 1) NumberToLetterCode(k.letter - 1, 0, letter, sizeof letter);
      char second[16];
      std::snprintf(second, sizeof second, "/%i ,%s", k.core, letter);
      TerminalDestinationRecord(t, z, 0, rows.row[z][row].name, second, 0);
    }
  }
}

void DrawCableCore(int32_t row, int32_t zone, int32_t position, int32_t core, double x, double halfWidth) {
  const StripState& s = Strip();
  SetWriteGrafikType(1000 * position + 1010);
  TextAttrib attrib = FittingSettingText(kCoreText);
  attrib.alignment = 4;
  char text[8];
  std::snprintf(text, sizeof text, "%i", core);
  const double y = s.y[zone & 3] - 5.0 * row;
  TextRecordWrite(&attrib, x, y, 0, 0, text);
  const LineAttrib line = FittingSettingLine(kCoreLine);
  ListPageLineWrite(line, x - halfWidth, y - 2.5, x + halfWidth, y - 2.5);
  ListPageLineWrite(line, x - halfWidth, y + 2.5, x + halfWidth, y + 2.5);
  SetWriteGrafikType(0);
}

}  // namespace fittingplans
