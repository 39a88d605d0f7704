// The picture of a multi-part row and its placing. The row is laid out in page
// orientation (each part's frame for the direction, the gap between them) and the paste
// takes every part at that place turned back into the paste's own orientation, so the
// row under the cursor is exactly the row the placing puts on the page.
#include "devices/multi_part_preview.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "devices/device_edit_state.h"
#include "devices/device_part_placing.h"
#include "devices/multi_part_placing.h"
#include "devices/part_selection.h"
#include "devices/symbol_position.h"
#include "drawing_settings.h"
#include "frame/frame_utils.h"
#include "frame/geometry.h"
#include "moduleentry/example_windows.h"
#include "moduleentry/module_entry.h"
#include "line_draw.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "record_api.h"
#include "record_buffer_layout.h"
#include "record_render.h"
#include "stores/field_unit.h"
#include "symbols/symbol_graphics.h"
#include "symbols/symbol_position_box.h"
#include "templates/multi_part_settings.h"
#include "templates/part_label_sync.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "raster/wires/raster_symbols.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kSymbolUnit = 4;
constexpr int32_t kFrameType = 10501, kMechanicLineType = 10502;
constexpr int kDesignationOption = 8, kNoPageReferenceOption = 13;
constexpr int32_t kComposeBytes = 0x80000;

MultiPartPreviewState g_preview;

bool PlaceTogether() { return MultiDeviceParts().PlaceMode == 1; }

// The paste's own orientation of a page offset: the paste is shown turned by the
// negated paste angle, so an offset goes back through the paste angle.
void PageToPaste(double angle, double& x, double& y) {
  const double zero = 0.0;
  UserPointTransz(&x, &y, &zero, &zero, &angle);
}

struct RowPart {
  int32_t slot;
  double x, y;  // its origin relative to the first part's
  raster::RasterFrame frame;
};

// The selected parts in placing order with their places for the direction; the loop
// stops at a rank without a part or at a part whose symbol has no frame record.
std::vector<RowPart> RowOf(int32_t direction) {
  std::vector<MultiPartFrame> frames;
  const ApparatusStore& store = Apparatus();
  const SymbolDataRecord kept = CurrentSymbolData();
  for (const int32_t slot : MultiPartRowSlots(direction)) {
    if (slot < 0 || slot >= kApparatusSymbols) break;
    const int32_t symbol = store.symbols.symbol[slot].symbolNumber;
    if (symbol <= 0 || SymbolFrameRecordLoad(kSymbolUnit, symbol) != 0) break;
    const raster::RasterFrame f = raster::SymbolFrameAt(CurrentSymbolData(), direction, 0.0, 0.0);
    frames.push_back({slot, f.x1, f.y1, f.x2, f.y2});
  }
  CurrentSymbolData() = kept;
  const std::vector<MultiPartPlace> places = MultiPartRowLayout(direction, 0.0, 0.0, MultiPartRasterGet(), frames);
  std::vector<RowPart> row;
  for (size_t i = 0; i < places.size(); ++i)
    row.push_back({places[i].slot, places[i].x, places[i].y,
                   raster::RasterFrame{frames[i].x1, frames[i].y1, frames[i].x2, frames[i].y2}});
  return row;
}

// The extent of the row, the frame around it and the mechanic line's length.
void GeometryOf(const std::vector<RowPart>& row) {
  MultiPartPreviewState& g = g_preview;
  if (row.empty()) {
    const double none[4] = {-10.0, -10.0, 10.0, 10.0};
    std::memcpy(g.extent, none, sizeof none);
    std::memset(g.frame, 0, sizeof g.frame);
    g.lineLength = 0.0;
    return;
  }
  double e[4] = {row[0].x + row[0].frame.x1, row[0].y + row[0].frame.y1, row[0].x + row[0].frame.x2,
                 row[0].y + row[0].frame.y2};
  for (const RowPart& p : row) {
    e[0] = std::min(e[0], p.x + p.frame.x1);
    e[1] = std::min(e[1], p.y + p.frame.y1);
    e[2] = std::max(e[2], p.x + p.frame.x2);
    e[3] = std::max(e[3], p.y + p.frame.y2);
  }
  std::memcpy(g.extent, e, sizeof e);
  const MultiDevicePartSettings& s = MultiDeviceParts();
  g.frame[0] = e[0] - s.LeftSide;
  g.frame[1] = e[1] - s.DownSide;
  g.frame[2] = (e[2] - e[0]) + s.LeftSide + s.RightSide;
  g.frame[3] = (e[3] - e[1]) + s.DownSide + s.UpSide;
  const RowPart& last = row.back();
  g.lineLength = std::max(std::abs(last.x), std::abs(last.y)) + s.LeftLine + s.RightLine;
}

// The mechanic line's two ends relative to the first part's origin.
void MechanicLineEnds(int32_t direction, double ends[4]) {
  const MultiDevicePartSettings& s = MultiDeviceParts();
  const double l = g_preview.lineLength;
  switch (direction & 3) {
    case 1: ends[0] = -s.UpLine; ends[1] = -s.LeftLine; ends[2] = ends[0]; ends[3] = ends[1] + l; break;
    case 2: ends[0] = s.LeftLine; ends[1] = -s.UpLine; ends[2] = ends[0] - l; ends[3] = ends[1]; break;
    case 3: ends[0] = s.UpLine; ends[1] = s.LeftLine; ends[2] = ends[0]; ends[3] = ends[1] - l; break;
    default: ends[0] = -s.LeftLine; ends[1] = s.UpLine; ends[2] = ends[0] + l; ends[3] = ends[1]; break;
  }
}

// A polyline of page offsets written into the current record buffer at (x, y), each
// point turned through `angle` first (0 on the page itself).
void PolylineWrite(const LineAttrib& attrib, const double* offsets, int32_t count, double x, double y, double angle,
                   int32_t graphicType) {
  std::vector<double> points(static_cast<size_t>(2 * count));
  for (int32_t i = 0; i < count; ++i) {
    double px = offsets[2 * i], py = offsets[2 * i + 1];
    if (angle != 0.0) PageToPaste(angle, px, py);
    points[2 * i] = x + px;
    points[2 * i + 1] = y + py;
  }
  const int32_t kept = GetWriteLayer();
  if (MultiPartLayer().number > 0) SetWriteLayer(MultiPartLayer().number);
  SetWriteGrafikType(graphicType);
  SetLine(&attrib, count, points.data());
  record_write(2);
  SetWriteGrafikType(0);
  SetWriteLayer(kept);
}

void FrameAndLineWrite(int32_t direction, double x, double y, double angle, bool draw) {
  const MultiDevicePartSettings& s = MultiDeviceParts();
  if (!PlaceTogether()) return;
  if (s.Set & 1) {
    const double* f = g_preview.frame;
    const double corners[10] = {f[0], f[1], f[0] + f[2], f[1], f[0] + f[2], f[1] + f[3], f[0], f[1] + f[3], f[0], f[1]};
    PolylineWrite(s.TogetherLine, corners, 5, x, y, angle, kFrameType);
    if (draw) LineDraw(3);
  }
  if (s.Set & 2) {
    double ends[4];
    MechanicLineEnds(direction, ends);
    PolylineWrite(s.MechanicLine, ends, 2, x, y, angle, kMechanicLineType);
    if (draw) LineDraw(3);
  }
}

// The default selection of a preview: the current part when nothing is selected and it
// is not placed yet.
void SelectionDefault() {
  if (PartSelectionMax() > 0) return;
  const DeviceEditState& d = DeviceEdit();
  if (d.symbolRow < 0 || d.symbolRow >= kApparatusSymbols) return;
  if (Apparatus().symbols.symbol[d.symbolRow].placed >= 1) return;
  PartSelectionUpdate(false, false, d.symbolRow, d.symbolRow, kApparatusSymbols, [](int32_t) { return true; });
}

void Copy(RecordBufferDesc& into) {
  RecordBufferDesc* keptPaste = PasteDataAdressExt(&into, 1);
  RecordBufferDesc* keptDrawing = DrawingDataAdressExt(keptPaste, 1);
  grafik_layers_clear();
  Sort_grafik_layers_clear();
  const double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
  ScreenOFF();
  PastePlaceDraw(1, 2, 1);
  DrawingDataAdressExt(keptDrawing, 1);
  PasteDataAdressExt(keptPaste, 1);
}

}  // namespace

MultiPartPreviewState& MultiPartPreview() { return g_preview; }

namespace {

// The placing dialog's designation and page reference choices and its type block byte.
void PlacingDialogChoicesTake(ApparatusSymbolRecord& record) {
  const DeviceEditState& d = DeviceEdit();
  record.designationMark = static_cast<int8_t>(d.displayOptions[kDesignationOption] ? 1 : 0);
  record.pageNumberMark = static_cast<uint8_t>(d.displayOptions[kNoPageReferenceOption] ? 1 : 0);
  record.labelBits = SymbolPosition().typeBlock;
}

}  // namespace

void StorePartSymbolGeometryWork(ApparatusSymbolRecord& record, int32_t direction) {
  const SymbolDataRecord& data = CurrentSymbolData();
  record.rotation = static_cast<int16_t>(direction & 3);
  record.terminalTextCount = static_cast<int16_t>(std::clamp<int32_t>(data.terminalCount, 0, 16));
  FrameGeometryTake(record, data, direction & 3);
  PlacingDialogChoicesTake(record);
}

ApparatusSymbolRecord MultiPartPreviewRecord(int32_t slot, int32_t i, int32_t n, int32_t direction) {
  ApparatusSymbolRecord record{};
  if (slot < 0 || slot >= kApparatusSymbols) return record;
  record = Apparatus().symbols.symbol[slot];
  record.page = record.column = record.row = 0;
  record.rotation = static_cast<int16_t>(direction & 3);
  // Every part shows the label the placing dialog holds now; placed together, each
  // takes its preset over it.
  static_assert(sizeof record.nominalText == sizeof(circuit::PartLabelBlock));
  std::memcpy(record.nominalText, &circuit::DeviceEdit().label, sizeof record.nominalText);
  PlacingDialogChoicesTake(record);
  if (PlaceTogether()) PartLabelPresetApply(record, PartLabelPresetOf(i, n, direction), direction & 3);
  return record;
}

void StorePartSymbolGeometry(int32_t part, int32_t direction) {
  if (part < 0 || part >= kApparatusSymbols) return;
  StorePartSymbolGeometryWork(Apparatus().symbols.symbol[part], direction);
}

int32_t PartLabelPresetOf(int32_t i, int32_t n, int32_t direction) {
  const bool reversed = n > 1 && (direction == 1 || direction == 2);
  if (i == 0) return reversed ? 2 : 0;
  if (i == n - 1) return reversed ? 0 : 2;
  return 1;
}

void PartLabelPresetApply(ApparatusSymbolRecord& record, int32_t preset, int32_t direction) {
  const PartLabelSet& set = MultiDeviceParts().LabelSets[std::clamp(preset, 0, 2)];
  record.designationMark = static_cast<int8_t>(set.Set & 1);
  record.pageNumberMark = static_cast<uint8_t>(1 - ((set.Set >> 1) & 1));
  NominalTextBlock label{};
  std::memcpy(&label, record.nominalText, sizeof label);
  label.flags = set.From;
  label.position = preset == 1 ? set.Poz : MirroredLabelPosition(set.Poz, direction);
  label.vertical = set.Rotate ? 90.0f : 0.0f;
  std::memset(label.text, 0, sizeof label.text);
  std::memcpy(label.text, set.PartName, strnlen(set.PartName, sizeof set.PartName - 1));
  std::memcpy(record.nominalText, &label, sizeof label);
}

void DrawPartPreview(ApparatusSymbolRecord record, int32_t part) {
  if (record.symbolNumber <= 0 || part < 0 || part >= kApparatusSymbols) return;
  // The part is drawn from the store's slot: the prepared record stands in it meanwhile.
  ApparatusSymbolRecord& slot = Apparatus().symbols.symbol[part];
  const ApparatusSymbolRecord kept = slot;
  slot = record;
  DrawingDataAdress(0);
  Sort_grafik_layers_clear();
  ApparatusSymbolDraw(-1, part);
  PartReferenceTextWrite(part);
  slot = kept;
}

void BuildMultiPartPreview(int32_t direction, int32_t recentre) {
  direction &= 3;
  MultiPartPreviewState& g = g_preview;
  std::memset(g.extent, 0, sizeof g.extent);
  SelectionDefault();
  const std::vector<RowPart> row = PartSelectionMax() > 0 ? RowOf(direction) : std::vector<RowPart>{};
  GeometryOf(row);
  RecordBufferDesc compose{};
  if (LockPageMemoryAll(&compose, "Mlt", 1, kComposeBytes, 0) != 0) {
    UnLockPageMemoryAll(&compose);
    return;
  }
  BaseState* state = ModuleBaseState();
  double factors[2] = {1.0, 1.0};
  if (state) {
    std::memcpy(factors, state->PasteFactors, sizeof factors);
    // The parts are composed unmirrored.
    const double one[2] = {1.0, 1.0};
    std::memcpy(state->PasteFactors, one, sizeof one);
  }
  DrawingDataAdress(1);
  RecordBufferDesc* drawing = DrawingDataAdressExt(&compose, 1);
  grafik_layers_clear();
  Sort_grafik_layers_clear();
  const double angle = RotationPasteAngle(direction);
  const int32_t n = static_cast<int32_t>(row.size());
  for (int32_t i = 0; i < n; ++i) {
    DrawPartPreview(MultiPartPreviewRecord(row[i].slot, i, n, direction), row[i].slot);
    double x = row[i].x, y = row[i].y;
    PageToPaste(angle, x, y);
    DrawingDataAdressExt(&compose, 1);
    const double upright = 0.0;
    SetTranszform(0, &x, &y, &upright);
    ScreenOFF();
    PastePlaceDraw(1, 2, 1);
  }
  const double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
  DrawingDataAdressExt(&compose, 1);
  if (n > 0) FrameAndLineWrite(direction, 0.0, 0.0, angle, false);
  if (recentre) {
    double lower[2] = {}, upper[2] = {};
    RajzHatarKeres(lower, upper, nullptr, 10);
    double e[4] = {std::min(lower[0], upper[0]), std::min(lower[1], upper[1]), std::max(lower[0], upper[0]),
                   std::max(lower[1], upper[1])};
    if (e[0] > -15.0 && e[1] > -15.0 && e[2] < 15.0 && e[3] < 15.0) e[0] = e[1] = -15.0, e[2] = e[3] = 15.0;
    std::memcpy(g.extent, e, sizeof e);
  }
  DrawingDataAdressExt(drawing, 1);
  Copy(compose);
  if (state) std::memcpy(state->PasteFactors, factors, sizeof factors);
  DrawingDataAdress(1);
  UnLockPageMemoryAll(&compose);
}

void MultiPartPreviewRebuild() {
  const int32_t direction = SymbolPosition().rotation & 3;
  // The parts take their geometry for the direction in the device itself: the placing
  // stores them so.
  const std::vector<int32_t> slots = MultiPartRowSlots(direction);
  const SymbolDataRecord kept = CurrentSymbolData();
  for (const int32_t slot : slots) {
    if (slot < 0 || slot >= kApparatusSymbols) break;
    const int32_t symbol = Apparatus().symbols.symbol[slot].symbolNumber;
    if (symbol <= 0 || SymbolFrameRecordLoad(kSymbolUnit, symbol) != 0) continue;
    StorePartSymbolGeometry(slot, direction);
  }
  CurrentSymbolData() = kept;
  BuildMultiPartPreview(direction, 0);
}

void StorePreviewExtent() {
  std::memcpy(BoxExample().view, g_preview.extent, sizeof g_preview.extent);
  // The graphic system's view is the preview's only while its window lives (it keeps
  // the drawing's and gives it back); without one it stays the drawing's.
  if (!BoxExample().window) return;
  BaseState* state = ModuleBaseState();
  if (state) std::memcpy(state->ViewRect, g_preview.extent, sizeof g_preview.extent);
}

void RefreshMultiPartPreview(HWND window, int32_t extent) {
  BuildMultiPartPreview(0, 1);
  if (extent) StorePreviewExtent();
  if (window) PostMessageA(window, WM_PAINT, 0, 0);
}

// The composed group lies in the paste buffer: the preview window draws that one.
void PreviewWindowRedraw() {
  DrawingDataAdress(0);
  WindowRedrawExt();
  DrawingDataAdress(1);
}

void PlaceMultiDeviceParts(int32_t direction, int32_t column, int32_t row) {
  direction &= 3;
  set_draw_maszk(1);
  if (PartSelectionMax() == 0) return;
  double x = 0.0, y = 0.0;
  GridCellToPoint(column, row, &x, &y);
  const std::vector<RowPart> parts = RowOf(direction);
  GeometryOf(parts);
  FrameAndLineWrite(direction, x, y, 0.0, true);
  DeviceEditState& d = DeviceEdit();
  ApparatusStore& store = Apparatus();
  const int32_t n = static_cast<int32_t>(parts.size());
  for (int32_t i = 0; i < n; ++i) {
    const RowPart& p = parts[i];
    const int32_t symbol = store.symbols.symbol[p.slot].symbolNumber;
    if (SymbolFrameRecordLoad(kSymbolUnit, symbol) != 0) break;
    int32_t cellColumn = 0, cellRow = 0;
    PointToGridCell(x + p.x, y + p.y, &cellColumn, &cellRow);
    double at[2] = {};
    GridCellToPoint(cellColumn, cellRow, &at[0], &at[1]);
    int32_t frameBit = 0, rail = 0;
    const int32_t place = logical::LogicalCellPlaceNumber(cellColumn, cellRow, &frameBit, &rail);
    d.symbolRow = p.slot;
    d.orientation = direction;
    d.place = place < 1 ? 0 : place;
    d.rail = rail;
    DevicePlacing& placing = DevicePlacingState();
    placing.symbolNumber = symbol;
    placing.symbolTerminals = CurrentSymbolData().terminalCount;
    placing.x = at[0];
    placing.y = at[1];
    StoreDeviceSymbolPlacement(cellColumn, cellRow);
    PartLabelPresetApply(store.symbols.symbol[p.slot], PartLabelPresetOf(i, n, direction), direction);
    // The part is kept as its graphics segment only: the cell drawn below shows it from
    // there, so a copy written into the page would print its texts twice.
    ApparatusSymbolDraw(d.device, p.slot);
    raster::RasterSymbolOccupy(CurrentSymbolData(), d.device, p.slot + 1, direction, cellColumn, cellRow, 1);
    set_draw_maszk(1);
    logical::LogicalCellRedraw(3, cellColumn, cellRow);
  }
  ApparatusRecordWrite(FieldUnit().unit, d.device, 0, 1, 0);
}
