// The multi-part placing of the device being entered: the row of its selected parts on
// the logical raster, its conflict squares and fit check, the floating dialog and the
// store that places every part of the row.
#include "devices/multi_part_placing.h"

#include <algorithm>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "devices/device_data.h"
#include "devices/device_part_placing.h"
#include "devices/device_store.h"
#include "devices/multi_part_preview.h"
#include "devices/part_selection.h"
#include "devices/symbol_position.h"
#include "frame/module_shell.h"
#include "frame/frame_utils.h"
#include "moduleentry/module_entry.h"
#include "logical/logical_page.h"
#include "message_box.h"
#include "paste_buffer.h"
#include "plans/device_signs.h"
#include "plans/symbol_data.h"
#include "point_input.h"
#include "point_mouse.h"
#include "rubber_bands.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "symbols/symbol_position_box.h"
#include "toolbar_state.h"
#include "frame/user_settings.h"
#include "user_transform.h"
#include "view.h"
#include "record_render.h"
#include "window_redraw.h"
#include "work_area.h"
#include "markers.h"
#include "highlight.h"
#include "raster/wires/raster_symbols.h"
#include "templates/multi_part_settings.h"
#include "wirograph.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kNewDeviceCommand = IDM_WIROGRAPH_NEW_DEVICE;
constexpr int32_t kPrompt = 584;
constexpr int32_t kDoneMessage = 114;
constexpr int32_t kPointStatus = 1;
constexpr int32_t kBackToDialogStatus = 200;
constexpr int32_t kSymbolUnit = 4;
constexpr int32_t kNewDevice = -1000;
constexpr int32_t kPlacementRunning = 0x80;
constexpr int32_t kMultiPartRunning = 1 << 25;
constexpr uint32_t kPartPlacingBits = 0x10000 | 0x8000 | 0x4000 | 0x20000;

// The frame records of the selected parts, read once when the placing starts: the rubber
// band shows the row at every mouse move.
struct RowPart {
  int32_t slot;
  SymbolDataRecord record;
};
std::vector<RowPart> g_parts;

HostVoidHook g_previousRedraw = nullptr;

const RowPart* PartOf(int32_t slot) {
  for (const RowPart& p : g_parts)
    if (p.slot == slot) return &p;
  return nullptr;
}

// The row of the loaded parts in the rotation's order with their frames.
std::vector<MultiPartFrame> RowFrames(int32_t rotation) {
  std::vector<MultiPartFrame> row;
  for (const int32_t slot : MultiPartRowSlots(rotation)) {
    const RowPart* part = PartOf(slot);
    if (!part) break;
    const raster::RasterFrame f = raster::SymbolFrameAt(part->record, rotation, 0.0, 0.0);
    row.push_back({slot, f.x1, f.y1, f.x2, f.y2});
  }
  return row;
}

std::vector<MultiPartPlace> RowAt(int32_t rotation, double x, double y) {
  return MultiPartRowLayout(rotation, x, y, MultiPartRasterGet(), RowFrames(rotation));
}

bool SelectedSlotValid() {
  const DeviceEditState& d = DeviceEdit();
  return d.symbolRow >= 0 && d.symbolRow < kApparatusSymbols && (d.device > 0 || d.device == kNewDevice);
}

void HookOff() {
  SymbolPosition().hookMode = kPasteHookOff;
  if (ApplDllVezMu* host = ModuleHost(); host && host->PostRedrawHook == MultiPartPasteRedrawHook)
    host->PostRedrawHook = g_previousRedraw;
  g_previousRedraw = nullptr;
}

void PlacingEnd() {
  HookOff();
  SymbolPlacingEnd();
}

void OkEnable(HWND dialog) {
  SymbolPositionState& s = SymbolPosition();
  s.placeFree = MultiPartsFit(s.rotation, s.point[0], s.point[1], dialog) != 1 ? 1 : 0;
  EnableWindow(GetDlgItem(dialog, IDOK), s.placeFree ? TRUE : FALSE);
}

void RotationChoose(HWND dialog, int32_t rotation) {
  SymbolPositionState& s = SymbolPosition();
  s.rotation = rotation;
  s.angle = RotationPasteAngle(rotation);
  RotationButtonsPaint(dialog, rotation);
  PasteRubberReDraw(4);
  MultiPartPreviewRebuild();
  ShowMultiPartPaste(s.point[0], s.point[1], s.angle);
  OkEnable(dialog);
}

}  // namespace

std::vector<int32_t> MultiPartRowSlots(int32_t rotation) {
  const int32_t n = PartSelectionMax();
  const bool backwards = rotation == 1 || rotation == 2;
  std::vector<int32_t> slots;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t slot = PartSelectionRowOfRank(backwards ? n - i : i + 1);
    if (slot < 0) break;
    slots.push_back(slot);
  }
  return slots;
}

std::vector<MultiPartPlace> MultiPartRowLayout(int32_t rotation, double x, double y, int32_t gap,
                                               const std::vector<MultiPartFrame>& row) {
  std::vector<MultiPartPlace> places;
  const double space = gap * raster::kRasterStep;
  double end = 0.0;
  for (const MultiPartFrame& f : row) {
    double px = x, py = y;
    if (!places.empty()) {
      switch (rotation) {
        case 1: py = end + space - f.y1; break;
        case 2: px = end - space - f.x2; break;
        case 3: py = end - space - f.y2; break;
        default: px = end + space - f.x1; break;
      }
    }
    switch (rotation) {
      case 1: end = py + f.y2; break;
      case 2: end = px + f.x1; break;
      case 3: end = py + f.y1; break;
      default: end = px + f.x2; break;
    }
    places.push_back({f.slot, px, py});
  }
  return places;
}

void MultiPartRowLoad() {
  MultiPartRowClear();
  const ApparatusStore& store = Apparatus();
  const SymbolDataRecord kept = CurrentSymbolData();
  for (const int32_t slot : MultiPartRowSlots(0)) {
    if (slot < 0 || slot >= kApparatusSymbols) break;
    const int32_t symbol = store.symbols.symbol[slot].symbolNumber;
    // A part whose symbol has no frame record cannot be placed: the row ends before it.
    if (symbol <= 0 || SymbolFrameRecordLoad(kSymbolUnit, symbol) != 0) break;
    MultiPartRowAdd(slot, CurrentSymbolData());
  }
  CurrentSymbolData() = kept;
}

void MultiPartRowClear() { g_parts.clear(); }

void MultiPartRowAdd(int32_t slot, const SymbolDataRecord& record) { g_parts.push_back({slot, record}); }

void ShowMultiPartConflicts(int32_t rotation, double x, double y) {
  SymbolPositionState& s = SymbolPosition();
  for (const MultiPartPlace& p : RowAt(rotation, x, y)) {
    if (const RowPart* part = PartOf(p.slot)) {
      s.saved = part->record;
      ShowPlacementConflicts(rotation, p.x, p.y);
    }
  }
}

void ShowMultiPartPaste(double x, double y, double angle) { SymbolPasteShowWith(x, y, angle, ShowMultiPartConflicts); }

void MultiPartPasteRubber(int32_t flags) { SymbolPasteRubberWith(flags, "030.038", ShowMultiPartPaste); }

void MultiPartPasteRedrawHook() {
  if (g_previousRedraw) g_previousRedraw();
  SymbolPositionState& s = SymbolPosition();
  if (s.hookMode == kPasteHookOff) return;
  ApplDllVezMu* host = ModuleHost();
  if (host) host->PostRedrawHook = nullptr;
  ShowMultiPartPaste(s.point[0], s.point[1], s.angle);
  if (host) host->PostRedrawHook = MultiPartPasteRedrawHook;
}

int32_t MultiPartsFit(int32_t rotation, double x, double y, HWND owner) {
  if (PartSelectionMax() == 0) return 0;
  // A misfit only beeps: the dialog's OK shows the answer, a box at every rotation would
  // stand in the way.
  int& messages = ModuleMessagesOn();
  const int kept = messages;
  messages = 0;
  int32_t result = 0;
  for (const MultiPartPlace& p : RowAt(rotation, x, y)) {
    const RowPart* part = PartOf(p.slot);
    if (!part) continue;
    const raster::RasterFrame f = raster::SymbolFrameAt(part->record, rotation, p.x, p.y);
    // The grid cell of a point off the page would be an edge cell: the frame itself says
    // that it leaves the page.
    if (f.x1 < -0.01 || f.y1 < -0.01 || f.x2 > raster::kRasterWidth + 0.01 || f.y2 > raster::kRasterHeight + 0.01) {
      MessageBeep(0);
      result = 1;
      break;
    }
    int32_t column = 0, row = 0;
    PointToGridCell(p.x, p.y, &column, &row);
    raster::RasterErrorParentSet(owner);
    result = raster::RasterSymbolPlaceCheck(part->record, rotation, column, row);
    raster::RasterErrorParentSet(nullptr);
    if (result != 0) break;
  }
  messages = kept;
  return result;
}

void MultiPartPlacingStart() {
  if (!SelectedSlotValid()) return;
  SymbolPositionState& s = SymbolPosition();
  s.partPlacing = 1;
  if (g_parts.empty()) MultiPartRowLoad();
  ProcessClear();
  PressedToolBar(kNewDeviceCommand);
  raster::StartRasterPointInput(MultiPartPasteRubber, kPrompt, ModuleResourceInstance(), 1, 0);
  ProcessItem(MultiPartPlaceStep, nullptr, 0, nullptr, 0);
  ProcessParam(1);
  const double origin = 0.0, angle = -s.angle;
  SetTranszform(0, &origin, &origin, &angle);
  if (ApplDllVezMu* host = ModuleHost()) {
    host->CommandMenuBits = (host->CommandMenuBits & ~static_cast<int32_t>(kPartPlacingBits)) | kPlacementRunning |
                            kMultiPartRunning;
    host->CommandMenuId = kNewDeviceCommand;
  }
  CommandProcessing();
}

int32_t MultiPartPlaceStep() {
  SymbolPositionState& s = SymbolPosition();
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  MessageLine(kDoneMessage, ModuleResourceInstance());
  if (status != kPointStatus) {
    PlacingEnd();
    MultiPartRowClear();
    if (status == kBackToDialogStatus) NewDeviceDataBox();
    return 0;
  }
  PressedToolBar(kNewDeviceCommand);
  PlacementPointTake(history);
  ShowMultiPartPaste(s.point[0], s.point[1], s.angle);
  const int32_t first = PartSelectionRowOfRank(1);
  if (first >= 0) DevicePartSelect(first);
  int32_t frameBit = 0;
  s.place = logical::LogicalCellPlaceNumber(s.column, s.row, &frameBit, &s.rail);
  if (s.place < 1) s.place = 0;
  switch (DevicePartPlaceQuestions(ModuleMainWindow(), s.place, s.rail)) {
    case kPartPlaceAnotherPoint:
      HookOff();
      PasteRubberReDraw(4);
      MultiPartPlacingStart();
      return 0;
    case kPartPlaceCancel: PlacingEnd(); MultiPartRowClear(); return 0;
    case kPartPlaceBackToDialog: PlacingEnd(); MultiPartRowClear(); NewDeviceDataBox(); return 0;
    case kPartPlaceGoOn: break;
  }
  s.choice = kPositionSkip;
  s.hookMode = kPasteHookRedraw;
  const INT_PTR answer = DialogBoxParamA(ModuleResourceInstance(), "SzimbolPozicioBox", ModuleMainWindow(),
                                         MultiPartPositionDlgProc, 0);
  HookOff();
  if (answer == 0) {
    PlacingEnd();
    MultiPartRowClear();
    return 0;
  }
  if (s.choice != kPositionPart || !SelectedSlotValid() ||
      MultiPartsFit(s.rotation, s.point[0], s.point[1], ModuleMainWindow()) == 1) {
    PasteRubberReDraw(4);
    MultiPartPlacingStart();
    return 0;
  }
  PasteRubberReDraw(4);
  // The device is stored without a part; the row's parts follow, each written into the
  // device's symbol segment and marked in the grid.
  const DeviceEditState& d = DeviceEdit();
  if (d.symbolRow >= 0 && d.symbolRow < kApparatusSymbols) SymbolFrameRecordLoad(kSymbolUnit, Apparatus().symbols.symbol[d.symbolRow].symbolNumber);
  const bool stored = StoreDevice(s.column, s.row, 0, 0, 0) != 0;
  if (stored) {
    PlaceMultiDeviceParts(s.rotation, s.column, s.row);
    PageNumberRegister(CurrentFieldState().pageNumber);
  }
  PlacingEnd();
  MultiPartRowClear();
  PartSelectionClear();
  set_draw_maszk(1);
  WindowRedraw();
  return 0;
}

INT_PTR CALLBACK MultiPartPositionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG) return PartPositionDialogMessage(dialog, message, wParam, lParam, RotationChoose);
  SymbolPositionState& s = SymbolPosition();
  if (ApplDllVezMu* host = ModuleHost(); host && host->PostRedrawHook != MultiPartPasteRedrawHook) {
    g_previousRedraw = host->PostRedrawHook;
    host->PostRedrawHook = MultiPartPasteRedrawHook;
  }
  s.placeFree = MultiPartsFit(s.rotation, s.point[0], s.point[1], dialog) != 1 ? 1 : 0;
  PartPositionDialogLayout(dialog);
  OkEnable(dialog);
  return TRUE;
}
