// The device pass of a fitting plan: blocks of the place's devices off rails placed
// along the bands of the pages, each with its frame, header texts and arrows.
#include "device_blocks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "block_cables.h"
#include "change_marks.h"
#include "circuitshell/connection_names.h"
#include "../model/potencial_list.h"
#include "frame/ell.h"
#include "fittingplans/fitting_plans.h"
#include "../model/fitting_settings.h"
#include "fittingplans/fitting_symbols.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "frame/worker.h"
#include "moduleentry/progress_dialogs.h"
#include "line_draw.h"
#include "fittingplans/junction_chaining.h"
#include "fittingplans/junction_lists.h"
#include "junction_marks.h"
#include "marked_plans.h"
#include "plans/error_log.h"
#include "plans/page_progress.h"
#include "plans/page_titles.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "../model/symbol_frames.h"
#include "terminal_texts.h"
#include "text_measure.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int32_t kOrderCapacity = 2048;
constexpr int32_t kGostOption = 0x10000;
constexpr int32_t kFrameSet = 0x1;
constexpr int32_t kDesignationTypeBase = 2200000;
constexpr int32_t kProgressText = 155;
constexpr int32_t kDetailTitle = 721;
constexpr int32_t kNamesCutMessage = 907;
constexpr int32_t kNamesTwiceMessage = 908;

bool Running() { return WorkerKeepRunning(); }

bool DeviceRead(int32_t apparatus) {
  return ApparatusRecordRead(FieldUnit().unit, apparatus, 1, 1) >= 0 && Apparatus().number == apparatus;
}

int32_t LabelOptions() { return FittingSettingWord(kFitLabelColumnOptions); }

// A written line is shown on the screen too while the run shows its pages.
void ScreenLineDraw() {
  if (ProgressOption(kOptionShowPages)) LineDraw(3);
}

void Line(double x1, double y1, double x2, double y2, const LineAttrib& attrib) {
  WorkPolylineAddPoint(&attrib, x1, y1);
  WorkPolylineAddPoint(nullptr, x2, y2);
  WorkPolylineWrite(0, 0);
  ScreenLineDraw();
}

// The texts of a device header: the record's own texts end inside their fields.
std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

int32_t CurrentPage() { return CurrentFieldState().pageNumber; }

void NewPageLoad() {
  FieldStateRecord& state = CurrentFieldState();
  state.pageNumber = static_cast<int16_t>(state.pageNumber + 1);
  PageLoadWithProgress(state.pageNumber);
}

void PageFinish() {
  Order_Markered_Elems();
  PageSaveWithProgress(CurrentPage(), 1);
}

// The device name with the device prefix.
std::string PrefixedName() {
  const char prefix = static_cast<char>(FittingSettingByte(kFitDevicePrefixByte));
  std::string name;
  if (static_cast<uint8_t>(prefix) > ' ') name += prefix;
  name += Field(Apparatus().record.designation, sizeof Apparatus().record.designation);
  return name;
}

const char* LabelText(int symbol, int point) {
  return Apparatus().symbols.symbol[symbol].terminalLabel[point];
}

// The detail line of a device's name findings: module string 721, " -" and the name.
void DeviceDetailLine() {
  char title[261] = "";
  LoadStringA(ModuleResourceInstance(), kDetailTitle, title, sizeof title);
  const std::string line = std::string(title) + " -" + Field(Apparatus().record.designation, sizeof Apparatus().record.designation);
  HibaNaplo(kErrorPlainText, line.c_str());
}

void NameChecks() {
  if (Apparatus().record.groupType[0] > 0 && circuitshell::CheckPrefixedNameLengths(1, nullptr)) {
    ErrorListAddMessage(kNamesCutMessage, -1, -1, -1);
    DeviceDetailLine();
    circuitshell::CheckPrefixedNameLengths(0, HibaNaplo);
  }
  if (PointNameDuplicatesCheck(1, nullptr, 0)) {
    ErrorListAddMessage(kNamesTwiceMessage, -1, -1, -1);
    DeviceDetailLine();
    PointNameDuplicatesCheck(0, HibaNaplo, 0);
  }
}

// The progress status line of the current device: the device word and its name.
void DeviceStatusLine() {
  const ApparatusRecord& r = Apparatus().record;
  char status[80];
  std::snprintf(status, sizeof status, "%s=-%s", DeviceLabelText().c_str(),
                Field(r.designation, sizeof r.designation).c_str());
  ProgressStatusText(status);
}

// One device: its blocks, band after band.
void DrawOneDevice(const PlaceAparatEntry& entry, int32_t apparatus, const DeviceOrderEntry* order) {
  ApparatusStore& a = Apparatus();
  FittingPlacement& p = FittingPlacementState();
  const FittingPageGeometry& g = FittingGeometry();
  DeviceStatusLine();
  NameChecks();
  int32_t newPage = static_cast<int8_t>(entry.value7) > 0 ? 1 : 0;
  p.titlePending = 1;
  CurrentFieldState().placeMark = static_cast<uint8_t>(a.record.rail);
  SelectDevice(apparatus);
  if (!Running()) return;
  const int symbols = std::clamp<int>(a.record.symbolCount, 0, kApparatusSymbols);
  const int terminals = std::clamp<int>(a.record.terminalCount, 0, kApparatusTerminals);
  if (symbols > 0) {
    FitDeviceSymbolFrames(0);
    // The reader takes the counts of symbol groups and of terminal entries to load.
    ReadAparatPointData(apparatus, symbols, 0);
    ApplyChainWiresToDevicePoints(apparatus, 0);
    NumberSymbolPoints();
  }
  if (terminals > 0) {
    ReadAparatPointData(apparatus, 0, terminals);
    ApplyChainWiresToDevicePoints(apparatus, 1);
  }
  int sf = 0, sl = symbols;
  int tf = 0, tl = sl == symbols ? terminals : 0;
  bool first = true;
  const int32_t N = g.columns;
  BlockCableTable cables;
  while (true) {
    int32_t hasCables = 0, symbolWidth = 0, terminalWidth = 0, w = 0;
    auto measure = [&](bool firstPass) {
      hasCables = symbolWidth = terminalWidth = 0;
      BlockCableTableClear(cables);
      if (symbols > 0 && sf != sl) {
        // The collection runs whatever the cable flag: it reports the cores of a device
        // that is not cabled.
        CollectSymbolCables(apparatus, sf, sl, cables);
        hasCables = SymbolPointsHaveCables(sf + 1, sl);
        symbolWidth = SymbolSectionWidth(sf + 1, sl);
        if (firstPass && (sl < symbols || (terminals > 0 && symbolWidth + (hasCables ? 21 : 2) > N))) tf = tl = 0;
      }
      if (sl == symbols && terminals > 0 && tf != tl) {
        CollectTerminalCables(apparatus, tf, tl, cables);
        if (!hasCables) hasCables = TerminalsHaveCables(tf + 1, tl);
        terminalWidth = tl - tf;
      }
      w = terminalWidth + symbolWidth + 2;
      if (w < 3) w = 4;
      if (hasCables) w += 19;
    };
    measure(first);
    bool giveUp = false;
    while (w > N) {
      if (sl == symbols && terminals > 0 && tf < tl) {
        --tl;
      } else if (symbols == 0 || sl <= sf) {
        giveUp = true;
        break;
      } else {
        --sl;
      }
      measure(false);
    }
    if (giveUp) return;
    if (hasCables && FittingSettingByte(kFitCableSortingByte) != 0) SortCableTable(cables);
    int32_t labelMode = 0, labelWidth = 0;
    if (LabelOptions() & 1) {
      if (!(LabelOptions() & 0x10) || !order) {
        labelMode = HasLabelTexts(sf, sl, tf, tl);
        if (labelMode) LabelColumnWidth(sf, sl, tf, tl, labelWidth);
      } else if (order->labelled) {
        LabelColumnWidth(0, symbols, 0, terminals, labelWidth);
        labelMode = 1;
      }
    }
    PlaceDeviceBlock(p.band, p.column, newPage, w, p.titlePending, labelMode);
    double cableTops[2] = {0, 0};
    if (hasCables) DrawCableHeaders(cables, apparatus, p.band, p.column, cableTops);
    if ((LabelOptions() & 1) && (LabelOptions() & 8)) labelWidth = CurrentPage() == 1 ? 110 : 125;
    const std::string header1 = Field(entry.typeText, sizeof entry.typeText);
    const std::string header2 = Field(entry.nominalText, sizeof entry.nominalText);
    DrawDeviceBlockFrame(hasCables, w, p.band, p.column, header1.c_str(), header2.c_str(), apparatus, labelMode,
                         labelWidth);
    ++p.blocks;
    const int32_t cs = hasCables ? p.column + 19 : p.column;
    if (sf != sl) {
      if (hasCables) DrawSymbolCoreMarks(sf, sl, cables, cs, cableTops);
      DrawFittingSymbolTerminals(sf, sl, p.band, cs, 0, apparatus, labelMode, labelWidth);
    }
    if (!Running()) return;
    if (tf != tl) {
      if (hasCables) DrawTerminalCoreMarks(tf, tl, cables, cs + symbolWidth, cableTops);
      DrawFittingTerminals(tf, tl, p.band, cs + symbolWidth, apparatus, labelMode, labelWidth);
    }
    if (!Running()) return;
    if ((symbols > 0 && sl < symbols) || (terminals > 0 && tl < terminals))
      DrawBlockContinuationArrow(0, p.band, p.column, w);
    if (sf > 0 || tf > 0) DrawBlockContinuationArrow(180, p.band, p.column, w);
    p.column += w + 1;
    first = false;
    if (sl < symbols) {
      sf = sl;
      sl = symbols;
      if (terminals > 0 && tl != terminals) {
        tf = tl;
        tl = terminals;
      }
    } else if (tl < terminals) {
      tf = tl;
      tl = terminals;
      sf = sl;
    } else {
      return;
    }
  }
}

}  // namespace

FittingPageGeometry& FittingGeometry() {
  static FittingPageGeometry geometry;
  return geometry;
}

FittingPlacement& FittingPlacementState() {
  static FittingPlacement placement;
  return placement;
}

void FittingGeometrySet() {
  FittingPageGeometry& g = FittingGeometry();
  const ApplDllVezMu* host = ModuleHost();
  const bool gost = host && (host->SystemOptionBits & kGostOption) != 0;
  g.cablePlaces = gost ? 6 : 7;
  g.height = gost ? 22 : 24;
  g.bandOffset[0] = 19;
  g.bandOffset[1] = gost ? -4 : -6;
  // A page with the project frame lays its bands within the drawing limits beside the
  // frame's margin; the frame's sizes are the host's title-block area, whose following
  // pages' x is the margin left of the drawing.
  const StampAreaRecord* frame = host ? host->StampArea : nullptr;
  const BaseState* base = ModuleBaseState();
  if (frame && base && (frame->Flags & kFrameSet)) {
    double limits[4];
    std::memcpy(limits, base->DrawingExtent, sizeof limits);
    g.x0 = limits[0] + 10 + frame->FollowX;
    g.columns = static_cast<int32_t>(std::trunc((limits[2] - limits[0] - 20 - frame->FollowX) / 5));
    g.y0 = limits[3] - 10 - (g.height + 19) * 5.0;
    return;
  }
  g.columns = 79;
  g.x0 = 0;
  g.y0 = 35;
}

double BlockLeft(int32_t column) { return FittingGeometry().x0 + 5.0 * column; }
double BlockBase(int32_t band) {
  const FittingPageGeometry& g = FittingGeometry();
  return g.y0 + 5.0 * g.bandOffset[std::clamp(band, 0, 1)];
}

int32_t PlaceDeviceBlock(int32_t& band, int32_t& column, int32_t& newPage, int32_t width, int32_t& titlePending,
                         int32_t labelled) {
  FittingPlacement& p = FittingPlacementState();
  const int32_t N = FittingGeometry().columns;
  int32_t result = -1;
  bool fresh = false;
  if (band == -1) {
    NewPageLoad();
    band = 0;
    column = 0;
    fresh = true;
  }
  bool needPage = false;
  bool requestUsed = false;
  if (!fresh && labelled && !(band == 0 && column + width <= N)) {
    needPage = true;
    requestUsed = true;
  }
  if (!needPage) {
    if (newPage > 0) {
      needPage = true;
      requestUsed = true;
    } else if (column + width > N) {
      column = 0;
      band += CurrentPage() == 1 ? 2 : 1;
      if ((LabelOptions() & 1) && band == 1 && p.carryColumn > 0) {
        column = p.carryColumn;
        if (p.carryColumn + width > N) needPage = true;
      }
      if (band >= 2) needPage = true;
    }
  }
  if (needPage) {
    if (requestUsed) newPage = -1;
    column = 0;
    band = 0;
    if (!labelled) p.carryColumn = 0;
    PageFinish();
    NewPageLoad();
    titlePending = 1;
    result = 2;
  }
  if (labelled) p.carryColumn = column + 1 + width;
  if (titlePending) {
    AppendAutoTitleName(PrefixedName().c_str());
    titlePending = 0;
  }
  return result;
}

void DrawDeviceBlockFrame(int32_t hasCables, int32_t w, int32_t band, int32_t column, const char* header1,
                          const char* header2, int32_t apparatus, int32_t labelMode, int32_t labelWidth) {
  const FittingPageGeometry& g = FittingGeometry();
  if (!Running()) return;
  const double x0 = BlockLeft(column);
  const double y0 = BlockBase(band);
  const double H = 5.0 * g.height;
  const double Q = g.cablePlaces;
  const double y1 = y0 + 5 * Q;
  const double y2 = y0 + 10 * Q;
  const double e = labelMode ? labelWidth : 0;
  const double yb = y0 - e;
  const double x1 = x0 + 5.0 * w;
  MarkNewDeviceFrame(x0, y0, 5.0 * w, H);
  if (!Running()) return;
  const LineAttrib outline = FittingSettingLine(kFitOutlineLine);
  const LineAttrib inner = FittingSettingLine(kFitInnerLine);
  WorkPolylineRectangle(&outline, x0, yb, 5.0 * w, y0 + H - yb);
  WorkPolylineWrite(0, 0);
  ScreenLineDraw();
  if (labelMode) Line(x0, y0, x1, y0, inner);
  Line(x0, y0 + H - 5, x1, y0 + H - 5, inner);
  Line(x0 + 5, y0, x0 + 5, y0 + H - 5, inner);
  Line(x0 + 10, y0, x0 + 10, y0 + H - 5, inner);
  if (hasCables) Line(x0 + 105, y0, x0 + 105, y0 + H - 5, inner);
  const double xc = hasCables ? x0 + 105 : x0 + 10;
  Line(xc, y1, x1, y1, inner);
  Line(xc, y2, x1, y2, inner);
  Line(xc, y2 + 15, x1, y2 + 15, inner);
  if (labelMode) Line(xc, y0 - e, xc, y0, inner);
  const int32_t separators = hasCables ? w - 21 : w - 2;
  for (int32_t k = 1; k <= separators; ++k) Line(xc + 5 * k, yb, xc + 5 * k, y2 + 15, inner);
  if (hasCables) Line(x0 + 10, y2, x0 + 105, y2, inner);
  Line(x0 + 5, y0 + 5 * (Q + 1), x0 + 10, y0 + 5 * (Q + 1), inner);
  Line(x0 + 5, y0 + 10 * (Q + 1), x0 + 10, y0 + 10 * (Q + 1), inner);

  TextAttrib designation = FittingSettingText(kFitDesignationText);
  // The designation is a record of its own kind on layer 3.
  const int32_t layer = GetWriteLayer();
  SetWriteLayer(3);
  SetWriteGrafikType(kDesignationTypeBase + apparatus);
  const std::string name = PrefixedName().substr(0, 18);
  TextRecordWrite(&designation, x0 + 2, y0 + H - 2.5, 0, 0, name.c_str());
  SetWriteGrafikType(0);
  SetWriteLayer(layer);
  TextAttrib header = FittingSettingText(kFitHeaderText);
  TextRecordWrite(&header, x0 + 2.5, y0 + 2, 90, 0, header1);
  const std::string type = Field(Apparatus().record.comment, sizeof Apparatus().record.comment);
  if (!type.empty()) {
    TextAttrib typeAttrib = FittingSettingText(kFitTypeText);
    TextRecordWrite(&typeAttrib, x0 + 2.5, y0 + 5 * (g.height - 1.5), 90, 0, type.c_str());
  }
  char parts[3][21] = {};
  TabTextSplit3(header2, parts[0], parts[1], parts[2]);
  TextRecordWrite(&header, x0 + 7.5, y0 + 2, 90, 0, parts[0]);
  if (parts[1][0] != '?') TextRecordWrite(&header, x0 + 7.5, y0 + 5 * (Q + 1) + 2, 90, 0, parts[1]);
  if (parts[2][0] != '?') TextRecordWrite(&header, x0 + 7.5, y0 + 10 * (Q + 1) + 2, 90, 0, parts[2]);
}

void DrawBlockContinuationArrow(int32_t direction, int32_t band, int32_t column, int32_t w) {
  if (w < 7) return;
  const FittingPageGeometry& g = FittingGeometry();
  const double d = direction == 180 ? 20 : 5 * (w - 0.5);
  const double ax = BlockLeft(column) + d;
  const double ay = BlockBase(band) + 5.0 * g.height - 2.5;
  const double a = direction == 180 ? 4 : -4;
  const double b = direction == 180 ? 12 : -12;
  const double shape[8][2] = {{0, 0}, {a, 1.6}, {a, 0.5}, {b, 1.6}, {b, -1.6}, {a, -0.5}, {a, -1.6}, {0, 0}};
  const LineAttrib outline = FittingSettingLine(kFitOutlineLine);
  double points[16];
  for (int i = 0; i < 8; ++i) {
    points[2 * i] = ax + shape[i][0];
    points[2 * i + 1] = ay + shape[i][1];
  }
  WorkPolylineAddPoint(&outline, points[0], points[1]);
  for (int i = 1; i < 8; ++i) WorkPolylineAddPoint(nullptr, points[2 * i], points[2 * i + 1]);
  WorkPolylineWrite(0, 0);
  const BrushAttrib fill{0, FittingSettingWord(kFitArrowFill), 0, 0};
  SetLine(&outline, 8, points);
  SetBrush(&fill);
  record_write(REC_FILLED_POLYLINE);
}

int32_t PointNameDuplicatesCheck(int32_t mode, void (*report)(int32_t, const char*), int32_t) {
  if (Apparatus().record.kept14268 & kPointNamesUnchecked) return 0;
  return circuitshell::CheckDuplicateSymbolPointNames(mode, report);
}

int32_t SymbolPointsHaveCables(int32_t first, int32_t last) {
  const ApparatusStore& a = Apparatus();
  if (a.record.cablable == 0 || first > last) return 0;
  const AparatGroupTable& groups = AparatGroups();
  for (int32_t i = std::max(first, 1); i <= std::min(last, kApparatusSymbols); ++i) {
    if (a.symbols.symbol[i - 1].symbolNumber == -1) continue;
    for (int k = 0; k < kAparatGroupEntries; ++k) {
      const AparatPointEntry& e = groups.entries[(i - 1) * kAparatGroupEntries + k];
      if (e.connection[0] == 1 || e.connection[1] == 1) return 1;
    }
  }
  return 0;
}

int32_t TerminalsHaveCables(int32_t first, int32_t last) {
  const ApparatusStore& a = Apparatus();
  if (a.record.cablable == 0 || first > last) return 0;
  const AparatPointTable& points = AparatPoints();
  for (int32_t i = std::max(first, 1); i <= std::min(last, kAparatPointsMaximum); ++i) {
    const AparatPointEntry& e = points.entries[i - 1];
    if (e.connection[0] == 1 || e.connection[1] == 1) return 1;
  }
  return 0;
}

int32_t SymbolSectionWidth(int32_t first, int32_t last) {
  const ApparatusStore& a = Apparatus();
  const MeasuredExtent* extents = MeasuredExtents();
  PointLabelTable& labels = PointLabels();
  double sum = 0;
  const int32_t from = std::max(first, 1), to = std::min(last, kMeasuredSymbols);
  // The first and the last record handled (a record without symbol is passed over) take
  // the measured extents of their drawings.
  int32_t firstHandled = -1, lastHandled = -1;
  for (int32_t i = from; i <= to; ++i) {
    if (a.symbols.symbol[i - 1].symbolNumber < 0) continue;
    if (firstHandled < 0) firstHandled = i;
    lastHandled = i;
  }
  for (int32_t i = from; i <= to; ++i) {
    const ApparatusSymbolRecord& s = a.symbols.symbol[i - 1];
    if (s.symbolNumber < 0) {
      SymbolSectionOffsets()[i - 1] = {sum, sum, 0};
      continue;
    }
    double lo = s.frame[0];
    double hi = s.frame[2];
    if (i == firstHandled)
      while (lo > extents[i - 1].minimum) lo -= 5;
    if (i == lastHandled)
      while (hi < extents[i - 1].maximum) hi += 5;
    if (lo > hi) std::swap(lo, hi);
    double extent = hi - lo;
    const int points = std::clamp<int>(s.terminalTextCount, 0, 16);
    if (points == 0 && hi == 0) extent += 5;
    const double slot = std::max(5.0 * points, extent);
    SymbolSectionOffsets()[i - 1] = {sum, sum - lo, slot};
    if (i - 1 < kPointLabelRecords)
      for (int k = 0; k < points; ++k)
        labels.entry[i - 1].slot[k].column = static_cast<int16_t>(std::trunc(5 * k + 5 + sum));
    sum += slot;
  }
  int32_t result = 2;
  if (sum > 0) result = FittingSymbolSizeFlag() == 1 ? static_cast<int32_t>(std::trunc((sum + 1) / 5))
                                                  : static_cast<int32_t>(std::trunc(sum / 5)) + 1;
  labels.sectionWidth = static_cast<int16_t>(result);
  return result;
}

int32_t HasLabelTexts(int32_t firstSymbol, int32_t endSymbol, int32_t firstTerminal, int32_t endTerminal) {
  if (!(LabelOptions() & 1)) return 0;
  const ApparatusStore& a = Apparatus();
  for (int32_t i = std::max(firstSymbol, 0); i < std::min(endSymbol, kApparatusSymbols); ++i)
    for (int k = 0; k < std::clamp<int>(a.symbols.symbol[i].terminalTextCount, 0, 16); ++k)
      if (LabelText(i, k)[0] != 0) return 1;
  for (int32_t i = std::max(firstTerminal, 0); i < std::min(endTerminal, kApparatusTerminals); ++i)
    if (a.terminals.point[i].secondLabel[0] != 0) return 1;
  return 0;
}

void LabelColumnWidth(int32_t firstSymbol, int32_t endSymbol, int32_t firstTerminal, int32_t endTerminal,
                      int32_t& width) {
  const int32_t options = LabelOptions();
  if (!(options & 1)) return;
  if (options & 2) {
    width = FittingSettingWord(kFitLabelWidth);
    return;
  }
  if (options & 8) {
    width = CurrentPage() == 1 ? 110 : 125;
    return;
  }
  const ApparatusStore& a = Apparatus();
  TextAttrib attrib = FittingSettingText(kFitLabelColumnText);
  int32_t widest = 0;
  bool found = false;
  auto measure = [&](const char* text, size_t size) {
    const size_t length = strnlen(text, size);
    if (length == 0) return;
    found = true;
    const int32_t w = static_cast<int32_t>(std::trunc(TxtBefHosszUserKiszamol(&attrib, text, static_cast<int32_t>(length)) + 0.5)) + 1;
    widest = std::max(widest, w);
  };
  for (int32_t i = std::max(firstSymbol, 0); i < std::min(endSymbol, kApparatusSymbols); ++i)
    for (int k = 0; k < std::clamp<int>(a.symbols.symbol[i].terminalTextCount, 0, 16); ++k)
      measure(LabelText(i, k), sizeof a.symbols.symbol[i].terminalLabel[k]);
  for (int32_t i = std::max(firstTerminal, 0); i < std::min(endTerminal, kApparatusTerminals); ++i)
    measure(a.terminals.point[i].secondLabel, sizeof a.terminals.point[i].secondLabel);
  width = widest + (found ? 4 : 0);
}

int32_t OrderDevicesByLabels(DeviceOrderEntry* order, int32_t capacity) {
  const PlaceAparatTable& table = PlaceAparats();
  const int count = std::clamp<int>(table.count, 0, std::min(kPlaceAparatsMaximum, kOrderCapacity));
  std::vector<DeviceOrderEntry> work;
  for (int j = 1; j < count; ++j) {
    const PlaceAparatEntry& e = table.entries[j];
    if (e.railPosition >= 0) continue;
    if (!DeviceRead(e.deviceNumber)) continue;
    DeviceStatusLine();
    const int symbols = std::clamp<int>(Apparatus().record.symbolCount, 0, kApparatusSymbols);
    const int terminals = std::clamp<int>(Apparatus().record.terminalCount, 0, kApparatusTerminals);
    work.push_back({j, static_cast<int8_t>(HasLabelTexts(0, symbols, 0, terminals))});
  }
  int32_t n = 1;
  for (int pass = 1; pass >= 0; --pass)
    for (const DeviceOrderEntry& e : work)
      if (e.labelled == pass && n < capacity) order[n++] = e;
  return n;
}

void DrawFittingDevices() {
  FittingGenerationState& fg = FittingGeneration();
  if (fg.choice != kFitGenerateDevices &&
      !(fg.choice == kFitGenerateAll && FittingSettingWord(kFitDevicesOption) != 0))
    return;
  FittingSymbolSizeFlag() = LoadFittingSymbolSize();
  char text[260] = "";
  LoadStringA(ModuleResourceInstance(), kProgressText, text, sizeof text);
  ProgressInfoText(text);
  PotencialListDevicePass();
  JunctionDataPrepare();
  // The pass's end, taken on every stop: the chaining data released and the units that
  // were opened closed.
  struct PassEnd {
    bool placeAparats = false, aparatPoints = false, junctions = false;
    ~PassEnd() {
      if (junctions) ClearJunctionList();
      JunctionDataRelease();
      if (placeAparats) DataBaseUnitClose(kPlaceAparatsUnit);
      if (aparatPoints) DataBaseUnitClose(kAparatPointsUnit);
    }
  } end;
  if (!Running()) return;
  int error = OpenPlaceAparatsFile(0);
  if (error > 0) {
    ErrorListAddMessage(error, -1, -1, -1);
    return;
  }
  end.placeAparats = true;
  error = OpenAparatPointsFile(0);
  if (error > 0) {
    ErrorListAddMessage(error, -1, -1, -1);
    return;
  }
  end.aparatPoints = true;
  FittingPlacement& p = FittingPlacementState();
  p.blocks = 0;
  ReadFieldPlaceAparats(fg.currentPlace, 0, 1);
  const PlaceAparatTable& table = PlaceAparats();
  const int count = std::clamp<int>(table.count, 0, kPlaceAparatsMaximum);
  std::vector<DeviceOrderEntry> order;
  bool empty = count < 2;
  if (!empty) {
    const PlaceRecord* place = fg.currentPlace > 0 && fg.currentPlace <= static_cast<int>(Places().records.size())
                                   ? &Places().records[fg.currentPlace - 1]
                                   : nullptr;
    CurrentFieldState().placeMark = place && place->kind != 0 ? 1 : 0;
    FittingGeometrySet();
    if (FittingSettingWord(kFitJunctionMarksOption) != 0) {
      BuildJunctionList();
      end.junctions = true;
    }
    const bool ordered = (LabelOptions() & 0x11) == 0x11;
    if (ordered) {
      order.assign(kOrderCapacity, DeviceOrderEntry{});
      const int32_t n = OrderDevicesByLabels(order.data(), kOrderCapacity);
      order.resize(static_cast<size_t>(n));
    }
    p.band = -1;
    p.column = -1;
    const int last = ordered ? static_cast<int>(order.size()) : count;
    for (int k = 1; k < last && Running(); ++k) {
      const int i = ordered ? order[static_cast<size_t>(k)].record : k;
      const PlaceAparatEntry entry = table.entries[i];
      if (entry.railPosition >= 0) continue;
      if (!DeviceRead(entry.deviceNumber)) continue;
      DrawOneDevice(entry, entry.deviceNumber, ordered ? &order[static_cast<size_t>(k)] : nullptr);
    }
    empty = p.band == -1;
    if (!empty && Running()) PageFinish();
  }
  if (empty && Running()) {
    NewPageLoad();
    PageSaveWithProgress(CurrentPage(), 1);
  }
}

}  // namespace fittingplans
