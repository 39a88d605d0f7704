#include "part_columns.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "chart_pages.h"
#include "wirochart_device_tables.h"
#include "frame/geometry.h"
#include "paste_buffer.h"
#include "plans/device_symbol_grid.h"
#include "plans/page_progress.h"
#include "record_api.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "stores/symbol_data_record.h"
#include "fittingplans/fitting_symbols.h"
#include "symbols/symbol_graphics.h"
#include "symbols/symbol_load.h"
#include "user_transform.h"
#include "wirochart_frame.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kSymbolUnit = 4;
constexpr int kCatalogueSymbols = 2048;
constexpr size_t kDesignationMost = 32, kTerminalTextMost = 9;

struct Extent {
  double left = 0, right = 0;
};
Extent g_extents[kChartParts];

int SymbolCount() { return std::clamp<int>(Apparatus().record.symbolCount, 0, kChartParts); }

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void SetTranszformIdentity() {
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
}

// The symbol layout's text attributes of the data folder's database state: the point
// labels (41) and the symbol designation (413), with defaults where the state has none.
TextAttrib StateAttrib(size_t offset, double height) {
  TextAttrib attrib{1, 0, 0, 0, 3, 1, 0, 0, 0, 0, 1.0, height, 0};
  TextAttrib stored{};
  std::memcpy(&stored, WirochartModule().databaseState + offset, sizeof stored);
  return stored.height > 0 ? stored : attrib;
}
TextAttrib SymbolLayoutTerminalAttrib() { return StateAttrib(41, 2.0); }
TextAttrib SymbolLayoutDesignationAttrib() { return StateAttrib(413, 2.5); }

// A terminal text joined with its item group's name when the part belongs to a named
// group.
std::string TerminalText(int part, int terminal) {
  const ApparatusSymbolRecord& s = Apparatus().symbols.symbol[part];
  const std::string text = Bounded(s.terminalText[terminal].text, sizeof s.terminalText[terminal].text);
  char group[8] = {};
  if (TerminalGroupNameGet(part, 0, group) == 0 || !group[0]) return text;
  char joined[16] = {};
  TerminalLabelJoin(joined, group, text.c_str());
  return Bounded(joined, sizeof joined);
}

}  // namespace

PartChartWork& PartChart() {
  static PartChartWork work;
  return work;
}

void MeasureSymbolExtent(double& left, double& right, int part) {
  SymbolFrameRecordLoad(kSymbolUnit, Apparatus().symbols.symbol[part].symbolNumber);
  const SymbolDataRecord frame = CurrentSymbolData();
  // The point circles of the measured drawing go through the user transformation: the
  // symbol is measured about its own origin, whatever placement an earlier drawing (the
  // previous group's header symbols, another module's paste) left behind.
  SetTranszformIdentity();
  fittingplans::MeasureSymbolFrame(left, right, frame, part, 0);
}

void LoadSymbolPartExtents() {
  ApparatusStore& a = Apparatus();
  if (a.record.typeNumber < 1) {
    int symbols = 0, boxes = 0;
    for (int i = 0; i < std::clamp<int>(a.record.symbolCount, 0, kApparatusSymbols); ++i)
      if (a.symbols.symbol[i].symbolNumber > 0) symbols = i + 1;
    for (int i = 0; i < std::clamp<int>(a.record.terminalCount, 0, kApparatusTerminals); ++i)
      if (a.terminals.point[i].placement > 0) boxes = i + 1;
    a.record.symbolCount = static_cast<int16_t>(symbols);
    a.record.terminalCount = static_cast<int16_t>(boxes);
  }
  const int count = SymbolCount();
  // Without the symbol database the parts keep the frames their records hold.
  const bool symbols = WirochartModule().symbolUnit == kSymbolUnit;
  for (int i = 0; i < count; ++i) {
    ApparatusSymbolRecord& s = a.symbols.symbol[i];
    g_extents[i] = Extent{};
    if (s.symbolNumber <= 0 || !symbols) continue;
    SymbolFrameRecordLoad(kSymbolUnit, s.symbolNumber);
    fittingplans::SymbolFrameTake(CurrentSymbolData(), s);
    Extent& e = g_extents[i];
    e.left = s.frame[0];
    e.right = s.frame[2];
    MeasureSymbolExtent(e.left, e.right, i);
  }
  if (!symbols) return;
  if (ChartSymbolSize() != 1) {
    // Single-terminal symbols alone take their span from their drawing.
    for (int i = 0; i < count; ++i) {
      ApparatusSymbolRecord& s = a.symbols.symbol[i];
      if (s.symbolNumber <= 0 || s.terminalTextCount > 1) continue;
      s.frame[0] = static_cast<float>(g_extents[i].left);
      s.frame[2] = static_cast<float>(g_extents[i].right);
    }
    return;
  }
  for (int i = 0; i < count; ++i) {
    ApparatusSymbolRecord& s = a.symbols.symbol[i];
    if (s.symbolNumber <= 0) continue;
    Extent& e = g_extents[i];
    if (i == 0)
      while (s.frame[0] > e.left) s.frame[0] -= 1;
    if (s.terminalTextCount == 0 && s.symbolNumber >= kCatalogueSymbols && i < count - 1 &&
        a.symbols.symbol[i + 1].terminalTextCount > 0) {
      ApparatusSymbolRecord& next = a.symbols.symbol[i + 1];
      Extent& n = g_extents[i + 1];
      e.right = std::trunc(e.right / 5) * 5;
      s.frame[2] = static_cast<float>(e.right);
      e.left = 0;
      const bool measuredRaised = n.left < 0, frameRaised = next.frame[0] < 0;
      if (measuredRaised) n.left = std::min(n.left + 5, 0.0);
      if (frameRaised) next.frame[0] = std::min(next.frame[0] + 5.0f, 0.0f);
      if (measuredRaised && frameRaised) {
        if (i > 0) {
          s.frame[0] -= 5;
          e.left = -5;
        }
        s.frame[2] -= 5;
        e.right -= 5;
        next.frame[0] -= 5;
        n.left -= 5;
      }
    }
    if (i > 0) {
      const ApparatusSymbolRecord& before = a.symbols.symbol[i - 1];
      const Extent& b = g_extents[i - 1];
      while ((b.right - before.frame[2]) - (e.left - s.frame[0]) > 0.01) s.frame[0] -= 1;
    }
    if (i == count - 1)
      while (s.frame[2] < e.right) s.frame[2] += 1;
  }
}

int MeasureSymbolParts(int first, int last) {
  const ApparatusStore& a = Apparatus();
  PartChartWork& work = PartChart();
  double sum = 0;
  for (int i = std::max(first, 1); i <= std::min(last, SymbolCount()); ++i) {
    const ApparatusSymbolRecord& s = a.symbols.symbol[i - 1];
    if (s.symbolNumber <= 0) continue;
    PartColumns& part = work.parts[i - 1];
    const double c = std::min(s.frame[0], s.frame[2]), d = std::max(s.frame[0], s.frame[2]);
    const int n = std::clamp<int>(s.terminalTextCount, 0, kPartTerminals);
    double w = d - c;
    if (n == 0 && d == 0) w += 5;
    for (int k = 0; k < std::max(n, 1); ++k) part.terminalX[k] = static_cast<int16_t>(std::trunc(sum + 5 + 5 * k));
    part.placement = sum - c + 2.5;
    const double width = std::max(5.0 * n, w);
    part.centre = sum + 2.5 + width / 2;
    sum += width;
  }
  const int result = sum <= 0 ? 2 : static_cast<int>(std::ceil(sum / 5)) + 1;
  work.columnCount = result + 2;
  return result;
}

int PreparePartColumns() {
  fittingplans::NumberSymbolPoints();
  PartChartWork& work = PartChart();
  work.partCount = SymbolCount();
  const int columns = std::max(MeasureSymbolParts(1, work.partCount), 2);
  work.columnCount = columns;
  return columns;
}

void DrawPartSymbols(int first, int last, double x, double bandBottom) {
  const ApparatusStore& a = Apparatus();
  const PartChartWork& work = PartChart();
  const double originY = bandBottom + 17;
  RecordBufferDesc* paste = GetPasteDataAdress();
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[CIRCUIT_SYMBOL_MOST_BYTES]());
  for (int i = std::max(first, 1); i <= std::min(last, SymbolCount()); ++i) {
    const ApparatusSymbolRecord& s = a.symbols.symbol[i - 1];
    if (s.symbolNumber <= 0) continue;
    double originX = x + work.parts[i - 1].placement, y = originY, angle = 0;
    const int read = WirochartModule().symbolUnit != kSymbolUnit
                         ? 0
                         : std::min(CircuitSymbolLoad(kSymbolUnit, s.symbolNumber, bytes.get()), CIRCUIT_SYMBOL_MOST_BYTES);
    if (read > 13 && paste && paste->data && paste->position && read <= paste->memoryCapacity) {
      std::memcpy(paste->data, bytes.get(), static_cast<size_t>(read));
      paste->position->end = read - 13;
      paste->position->current = 0;
      DrawingDataAdress(0);
      SetTranszform(0, &originX, &y, &angle);
      PastePlaceDraw(1, 1, 1);
      SetTranszformIdentity();
      DrawingDataAdress(1);
      originX = x + work.parts[i - 1].placement;
      y = originY;
    }
    const TextAttrib designationAttrib = SymbolLayoutDesignationAttrib();
    const std::string designation = Bounded(s.freeText, sizeof s.freeText);
    if (!designation.empty() && designation.size() <= kDesignationMost) {
      // The third float of a text place in the symbol record is the text's angle; the
      // height is the layout's.
      TextAttrib attrib = designationAttrib;
      attrib.alignment = s.freeTextAlignment;
      TextRecordWrite(&attrib, originX + s.freeTextPosition[0], originY + s.freeTextPosition[1],
                      s.freeTextPosition[2], 0, designation.c_str());
    }
    for (int k = 0; k < std::clamp<int>(s.terminalTextCount, 0, kPartTerminals); ++k) {
      const std::string text = TerminalText(i - 1, k);
      if (text.empty() || text.size() > kTerminalTextMost) continue;
      TextAttrib attrib = SymbolLayoutTerminalAttrib();
      const ApparatusTerminalText& t = s.terminalText[k];
      attrib.alignment = t.alignment;
      TextRecordWrite(&attrib, originX + t.textX, originY + t.textY, t.textAngle, 0, text.c_str());
    }
  }
}

void StoreDeviceSymbolGraphics(int apparatus, int start, int boxMode) {
  if ((boxMode == 0 && start != 1) || (boxMode != 0 && start != 0)) return;
  ApparatusStore& a = Apparatus();
  const int16_t page = CurrentFieldState().pageNumber;
  if (a.record.referenceNumber != page) {
    const int unit = FieldUnit().unit;
    if (ApparatusRecordRead(unit, apparatus, boxMode == 0 ? 1 : 0, boxMode == 0 ? 0 : 1) < 0) return;
    a.record.referenceNumber = page;
    ApparatusRecordWrite(unit, apparatus, 1, boxMode == 0 ? 1 : 0, boxMode == 0 ? 0 : 1);
  }
  if (boxMode == 0) {
    for (int i = 0; i < SymbolCount(); ++i)
      if (a.symbols.symbol[i].symbolNumber > 0 && a.symbols.symbol[i].placed > 0) ApparatusSymbolDraw(apparatus, i);
  } else {
    for (int i = 0; i < kApparatusSymbols; ++i)
      if (a.terminals.placement[i].state > 0) ApparatusSymbolGraphicsStore(apparatus, i);
  }
  SetWriteGrafikType(0);
  SetWriteLayer(3);
}

void ApparatusTypeTextsDraw(const NominalTextBlock& block, double x1, double y1, double x2, double y2,
                            int rotation) {
  NominalTextsDrawFrom(block, x1, y1, x2, y2, rotation, kDeviceCatalogueUnit);
}
