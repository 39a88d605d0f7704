// The symbol position command of the circuit diagram module: the catalogue choice, the
// paste on the logical raster with its conflict squares, the floating position dialog
// and the marking of the placed symbol in the page's logical grid.
#include "devices/symbol_position.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "catpicker.h"
#include "devices/device_data.h"
#include "devices/device_part_placing.h"
#include "devices/multi_part_placing.h"
#include "devices/part_selection.h"
#include "devices/symbol_part_draw.h"
#include "raster/base/module_run.h"
#include "frame/module_shell.h"
#include "frame/frame_utils.h"
#include "frame/geometry.h"
#include "moduleentry/module_entry.h"
#include "frame/segment_readers.h"
#include "highlight.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "message_box.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "paths.h"
#include "plans/device_signs.h"
#include "point_input.h"
#include "point_mouse.h"
#include "markers.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "line_draw.h"
#include "shape_draw.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "symbols/symbol_load.h"
#include "symbols/symbol_position_box.h"
#include "toolbar_state.h"
#include "user_transform.h"
#include "view.h"
#include "drawing_size.h"
#include "drawing_settings_record.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "raster/wires/raster_symbols.h"
#include "wirograph.h"
#include "work_area.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kCommand = IDM_WIROGRAPH_SYMBOL_PLACE;
constexpr int32_t kPrompt = 584;
constexpr int32_t kDoneMessage = 114;
constexpr int32_t kCatpickerMessage = 11;
constexpr int32_t kPlacementRunning = 0x80;
// The part placing's label options and selection as the floating menu shows them.
constexpr uint32_t kOptionDesignation = 0x10000, kOptionNoPageReference = 0x8000, kOptionTypeBlock = 0x4000;
constexpr uint32_t kPartsSelected = 0x20000;
// The multi-part placing runs: the floating menu offers no label options then.
constexpr uint32_t kMultiPartRunning = 1u << 25;
constexpr uint32_t kPartPlacingBits = kOptionDesignation | kOptionNoPageReference | kOptionTypeBlock | kPartsSelected;
// The display options of the device dialogs that the designation and page reference
// options are.
constexpr int kDesignationOption = 8, kNoPageReferenceOption = 13;
constexpr int32_t kDeviceNew = -1000;
constexpr int32_t kRotationFirst = 20010;
constexpr int32_t kSkip = 1503;
constexpr int32_t kOtherSymbol = 10323;
constexpr int32_t kDeviceData = 1106;
constexpr int32_t kHelpTopic = 172;
constexpr int32_t kPointStatus = 1;
constexpr int32_t kOtherSymbolStatus = 200;
constexpr double kDialogDistance = 15.0;
// The texts and connection dots of a symbol's paste: 19 texts and 32 arcs at most.
constexpr int32_t kPasteTextRoom = 16384;

using SetTorzsMainProc = decltype(&SetTorzsMain);
using SetAramSzimbolProc = decltype(&SetAramSzimbol);

// The rotation buttons from left to right: normal and marked icons of the library.
struct RotationButton {
  const char* icon;
  const char* marked;
  int32_t drawn;
  HICON normal;
  HICON markedIcon;
  POINT at;
};
RotationButton g_rotation[4] = {{"Qvinjob", "QvinjobM", 0, nullptr, nullptr, {}},
                                {"Qvinfel", "QvinfelM", 0, nullptr, nullptr, {}},
                                {"Qvinbal", "QvinbalM", 0, nullptr, nullptr, {}},
                                {"Qvinle", "QvinleM", 0, nullptr, nullptr, {}}};

ApplDllVezMu* Host() { return ModuleHost(); }

// The post-redraw hook the dialogs of the command stand in front of (the raster's).
HostVoidHook g_previousRedraw = nullptr;

// The page's view while the catalogue picker draws its previews through the graphic
// base's view, given back when the picker returns.
struct PageViewKept {
  int32_t window[4] = {};
  double view[4] = {};
  double scale = 0;
  int32_t orthoOn = 0;
  bool kept = false;
};

PageViewKept PageViewKeep() {
  PageViewKept kept;
  ApplDllVezMu* host = Host();
  if (!ModuleBaseState() || !host->DrawingSettingsRecord) return kept;
  const BaseState& state = *ModuleBaseState();
  std::memcpy(kept.window, state.WindowRect, sizeof kept.window);
  std::memcpy(kept.view, state.ViewRect, sizeof kept.view);
  std::memcpy(&kept.scale, &host->DrawingSettingsRecord->DrawingScale, sizeof kept.scale);
  kept.orthoOn = state.OrthoOn;
  kept.kept = true;
  return kept;
}

void PageViewGiveBack(const PageViewKept& kept) {
  if (!kept.kept) return;
  SetViewGeometry(kept.window[0], kept.window[1], kept.window[2], kept.window[3], kept.view[0], kept.view[1],
                  kept.view[2], kept.view[3], kept.scale, kept.orthoOn);
  ViewSet();
}

void CatpickerMissing(HWND owner, const char* what) {
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), kCatpickerMessage, what, MB_ICONHAND, MB_OK);
}

void ErasePaste() { PasteRubberReDraw(4); }

// The paste preview places the symbol through the user transformation; once the command
// no longer shows it, the drawing's own coordinates hold again, or every later drawing
// and print of the pages would be shifted and turned by the last preview.
void TransformReset() {
  const double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
}

void PlacementEnd() { SymbolPlacingEnd(); }

void ButtonsEnable(HWND dialog) {
  const BOOL on = SymbolPosition().placeFree ? TRUE : FALSE;
  EnableWindow(GetDlgItem(dialog, IDOK), on);
  EnableWindow(GetDlgItem(dialog, kDeviceData), on);
}

// The placement check at the point's cell with the dialog as the owner of its message.
void PlacementCheck(HWND owner) {
  SymbolPositionState& s = SymbolPosition();
  raster::RasterErrorParentSet(owner);
  s.placeFree = raster::RasterSymbolPlaceCheck(CurrentSymbolData(), s.rotation, s.column, s.row) == 0 ? 1 : 0;
  raster::RasterErrorParentSet(nullptr);
}

void PasteShowAgain() {
  SymbolPositionState& s = SymbolPosition();
  PrepareSymbolPaste();
  ShowSymbolPaste(s.point[0], s.point[1], s.angle);
}

void RotationChoose(HWND dialog, int32_t rotation) {
  SymbolPositionState& s = SymbolPosition();
  s.rotation = rotation;
  s.angle = RotationPasteAngle(rotation);
  RotationButtonsPaint(dialog, rotation);
  ErasePaste();
  PasteShowAgain();
  PlacementCheck(dialog);
  ButtonsEnable(dialog);
}

}  // namespace

void RotationButtonsPlace() {
  for (int32_t i = 0; i < 4; ++i) g_rotation[i].at = POINT{i * GetSystemMetrics(SM_CXICON), 0};
}

void PlacementPointTake(const double entered[2]) {
  SymbolPositionState& s = SymbolPosition();
  PointToGridCell(entered[0], entered[1], &s.column, &s.row);
  GridCellToPoint(s.column, s.row, &s.point[0], &s.point[1]);
  int32_t px = 0, py = 0;
  DrawingToWindowPoint(s.point[0] + kDialogDistance, s.point[1] + kDialogDistance, &px, &py);
  s.pixelsAbove = POINT{px, py};
  DrawingToWindowPoint(s.point[0] - kDialogDistance, s.point[1] - kDialogDistance, &px, &py);
  s.pixelsBelow = POINT{px, py};
  if (BaseState* state = ModuleBaseState()) {
    state->PointHistory[0] = s.point[0];
    state->PointHistory[1] = s.point[1];
  }
}

void PositionDialogLayout(HWND dialog) {
  POINT row{0, 0};
  PositionButtonsCreate(dialog, &row);
  const int32_t w = 4 * GetSystemMetrics(SM_CXICON), h = GetSystemMetrics(SM_CYICON);
  RotationButtonsPlace();
  RECT item{};
  GetClientRect(GetDlgItem(dialog, kDeviceData), &item);
  const int32_t f = item.bottom - item.top;
  const int32_t dx = GetSystemMetrics(SM_CXDLGFRAME), dy = GetSystemMetrics(SM_CYDLGFRAME);
  const int32_t half = w / 2 - dx / 2;
  MoveWindow(GetDlgItem(dialog, kSkip), 0, dy + h, half, f, TRUE);
  MoveWindow(GetDlgItem(dialog, kOtherSymbol), w / 2 + dx / 2, dy + h, half, f, TRUE);
  MoveWindow(GetDlgItem(dialog, IDCANCEL), 0, h + f + 2 * dy, half, f, TRUE);
  MoveWindow(GetDlgItem(dialog, IDOK), w / 2 + dx / 2, h + f + 2 * dy, half, f, TRUE);
  MoveWindow(GetDlgItem(dialog, kDeviceData), 0, h + 3 * dy + 2 * f, w, f, TRUE);
  const SIZE size{w + 4 * GetSystemMetrics(SM_CXFRAME),
                  h + 3 * dy + 3 * f + 4 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION)};
  HWND main = ModuleMainWindow();
  RECT client{};
  GetClientRect(main, &client);
  const SymbolPositionState& s = SymbolPosition();
  POINT corner = FloatingDialogCorner(s.pixelsAbove, s.pixelsBelow, size, client);
  ClientToScreen(main, &corner);
  MoveWindow(dialog, corner.x, corner.y, size.cx, size.cy, TRUE);
  SymbolPosition().dialogCorner = corner;
  RECT device{};
  GetWindowRect(GetDlgItem(dialog, kDeviceData), &device);
  SetCursorPos((device.left + device.right) / 2, (device.top + device.bottom) / 2);
  ButtonsEnable(dialog);
}

namespace {

INT_PTR DialogCommand(HWND dialog, int32_t id) {
  SymbolPositionState& s = SymbolPosition();
  switch (id) {
    case IDOK: s.choice = kPositionBare; EndDialog(dialog, IDOK); return TRUE;
    case kDeviceData: s.choice = kPositionDevice; EndDialog(dialog, IDOK); return TRUE;
    case kSkip: s.choice = kPositionSkip; EndDialog(dialog, IDOK); return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case kOtherSymbol:
      ErasePaste();
      if (!PickCircuitSymbolViaCatpicker(dialog)) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      RotationChoose(dialog, s.rotation);
      return TRUE;
    default:
      if (id >= kRotationFirst && id < kRotationFirst + 4) {
        RotationChoose(dialog, id - kRotationFirst);
        return TRUE;
      }
      return FALSE;
  }
}

// The step's work after the dialog: what the choice writes into the logical grid.
// False ends the command.
bool PlacementStore() {
  SymbolPositionState& s = SymbolPosition();
  int32_t frameBit = 0;
  s.place = logical::LogicalCellPlaceNumber(s.column, s.row, &frameBit, &s.rail);
  if (s.choice == kPositionBare) {
    raster::RasterSymbolOccupy(CurrentSymbolData(), s.symbol, 0, s.rotation, s.column, s.row, 0);
    return true;
  }
  if (s.choice != kPositionDevice) return true;
  DeviceDataResult device{};
  DeviceDataPlacing placing;
  placing.symbol = s.symbol;
  placing.rotation = s.rotation;
  placing.place = s.place;
  placing.rail = s.rail;
  placing.point[0] = s.point[0];
  placing.point[1] = s.point[1];
  s.hookMode = kPasteHookReload;
  const int32_t result = DeviceDataBox(s.column, s.row, placing, &device);
  s.hookMode = kPasteHookOff;
  if (result == 0) {
    PlacementEnd();
    return false;
  }
  if (device.slot >= 0 && (device.number > 0 || device.number == kDeviceNew)) {
    raster::RasterSymbolOccupy(CurrentSymbolData(), device.number, device.slot + 1, s.rotation, s.column, s.row, 0);
    PageNumberRegister(CurrentFieldState().pageNumber);
  } else {
    ErasePaste();
  }
  return true;
}

}  // namespace

void SymbolPlacingEnd() {
  ErasePaste();
  TransformReset();
  EnabledToolBarAll();
  SymbolPosition().partPlacing = 0;
}

namespace {

// Offsets of the database state record: the text attributes and the sample texts of the
// designation, the page reference (with the texts around its number), the type text and
// the connection labels, which the placed device's texts take too.
constexpr size_t kConnectionAttrib = 41, kDesignationAttrib = 98, kReferenceAttrib = 312, kTypeAttrib = 413;
constexpr size_t kDesignationSample = 150, kDesignationSampleRoom = 17;
constexpr size_t kReferencePrefix = 364, kReferenceSuffix = 373, kReferenceTextRoom = 9;
constexpr size_t kConnectionSample = 404, kConnectionSampleRoom = 5;
constexpr size_t kTypeSample = 465, kTypeSampleRoom = 16;

std::string StateText(size_t offset, size_t room) {
  const char* text = reinterpret_cast<const char*>(DatabaseStateRecord() + offset);
  return std::string(text, strnlen(text, room));
}

TextAttrib StateAttrib(size_t offset) {
  TextAttrib attrib;
  std::memcpy(&attrib, DatabaseStateRecord() + offset, sizeof attrib);
  return attrib;
}

void PasteText(size_t attribOffset, const SymbolTextPlace& place, double turn, const std::string& text) {
  double x = place.x, y = place.y;
  PointRotateInPlace(x, y, 0.0, 0.0, turn);
  TextAttrib attrib = StateAttrib(attribOffset);
  attrib.angle = place.angle - turn;
  attrib.alignment = place.alignment;
  const double position[2] = {x, y};
  SetText(&attrib, static_cast<int32_t>(text.size()), position, text.c_str());
  record_write(5);
}

}  // namespace

HostVoidHook& SymbolPastePreviousRedraw() { return g_previousRedraw; }

SymbolPositionState& SymbolPosition() {
  static SymbolPositionState state;
  return state;
}

double RotationPasteAngle(int32_t rotation) {
  static constexpr double kAngles[4] = {0.0, 270.0, 180.0, 90.0};
  return rotation >= 0 && rotation < 4 ? kAngles[rotation] : 0.0;
}

double RotationTextAngle(int32_t rotation) { return rotation >= 0 && rotation < 4 ? 90.0 * rotation : 0.0; }

void QuarterTurnRotate(int32_t kind, double x, double y, double* outX, double* outY) {
  switch (kind) {
    case 1: *outX = -y; *outY = x; break;
    case 2: *outX = -x; *outY = -y; break;
    case 3: *outX = y; *outY = -x; break;
    default: *outX = x; *outY = y; break;
  }
}

POINT FloatingDialogCorner(POINT above, POINT below, SIZE dialog, RECT client) {
  // (x + 15, y + 15) lies right of and above the point on the screen, (x - 15, y - 15)
  // left of and below it.
  POINT corner{};
  corner.x = above.x + dialog.cx <= client.right ? above.x : below.x - dialog.cx;
  corner.y = below.y + dialog.cy <= client.bottom ? below.y : above.y - dialog.cy;
  return corner;
}

void StartSymbolPlaceCommand() {
  SymbolPosition().partPlacing = 0;
  PressedToolBar(kCommand);
  if (PickCircuitSymbolViaCatpicker(ModuleMainWindow()))
    SymbolPlaceCommandRestart();
  else
    EnabledToolBarAll();
}

int32_t SymbolChooseDlg(HWND owner, int32_t* symbol) {
  if (!symbol) return 0;
  char path[260];
  InsertDriveName("\\TarvoWin32\\Volmark\\Catpicker.dll", path, sizeof path);
  HMODULE library = LoadLibraryA(path);
  if (!library) {
    CatpickerMissing(owner, "Catpicker.Dll");
    return 0;
  }
  int32_t result = 0;
  auto start = reinterpret_cast<SetTorzsMainProc>(GetProcAddress(library, "SetTorzsMain"));
  auto choose = reinterpret_cast<SetAramSzimbolProc>(GetProcAddress(library, "SetAramSzimbol"));
  if (!start) {
    CatpickerMissing(owner, "Proc: SetTorzsMain");
  } else if (start(Host(), ModuleEll()) != 0) {
    if (!choose) {
      CatpickerMissing(owner, "Proc: SetAramSzimbol");
    } else {
      int32_t chosen = *symbol;
      const PageViewKept view = PageViewKeep();
      const int32_t picked = choose(owner, &chosen);
      PageViewGiveBack(view);
      if (picked != 0 && chosen > 0) {
        *symbol = chosen;
        result = 1;
      }
    }
  }
  FreeLibrary(library);
  return result;
}

int32_t PickCircuitSymbolViaCatpicker(HWND owner) {
  if (!SymbolChooseDlg(owner, &SymbolPosition().symbol)) return 0;
  SymbolPosition().catalogueChosen = 1;
  return 1;
}

void SymbolPlaceCommandRestart() {
  SymbolPositionState& s = SymbolPosition();
  PrepareSymbolPaste();
  ProcessClear();
  raster::StartRasterPointInput(SymbolPasteRubber, kPrompt, ModuleResourceInstance(), 1, 0);
  ProcessItem(SzimbolPozicioRogzit, nullptr, 0, nullptr, 0);
  ProcessParam(1);
  const double origin = 0.0, angle = -s.angle;
  SetTranszform(0, &origin, &origin, &angle);
  PressedToolBar(kCommand);
  if (ApplDllVezMu* host = Host()) {
    host->CommandMenuBits =
        (host->CommandMenuBits & ~static_cast<int32_t>(kPartPlacingBits | kMultiPartRunning)) | kPlacementRunning;
    host->CommandMenuId = kCommand;
  }
  CommandProcessing();
}

void SymbolPlacementOption(int32_t index) {
  SymbolPositionState& s = SymbolPosition();
  if (!s.partPlacing || index < 0 || index > 7) {
    MessageBeep(0);
    return;
  }
  DevicePartPasteEnd();
  if (const ApplDllVezMu* host = Host(); host && (static_cast<uint32_t>(host->CommandMenuBits) & kMultiPartRunning)) {
    // The row of parts keeps its options: the placing goes on as it was.
    MultiPartPlacingStart();
    return;
  }
  DeviceEditState& d = DeviceEdit();
  switch (index) {
    case 0: NextDevicePart(); return;
    case 1:
    case 2: d.displayOptions[kDesignationOption] = index == 2 ? 1 : 0; break;
    case 3:
    case 4: d.displayOptions[kNoPageReferenceOption] = index == 4 ? 1 : 0; break;
    case 5:
    case 6: s.typeBlock = static_cast<uint8_t>((s.typeBlock & ~1) | (index == 6 ? 1 : 0)); break;
    default: break;
  }
  PrepareDevicePartPaste();
  DevicePartPlacingStart(1);
}

void PrepareSymbolPaste() {
  SymbolPositionState& s = SymbolPosition();
  DrawingDataAdress(0);
  Sort_grafik_layers_clear();
  RecordBufferDesc* paste = DrawingDataAdressExt(nullptr, 0);
  if (paste && paste->data && paste->position) {
    // The drawing is read apart and taken only when it leaves the paste buffer room for
    // the texts and connection dots written after it.
    std::vector<uint8_t> drawing(CIRCUIT_SYMBOL_MOST_BYTES);
    const int length = CircuitSymbolLoad(4, s.symbol, drawing.data());
    if (length > GRAFIK_RECORD_OVERHEAD && length <= paste->memoryLimit - kPasteTextRoom) {
      std::memcpy(paste->data, drawing.data(), static_cast<size_t>(length));
      paste->position->end = length - GRAFIK_RECORD_OVERHEAD;
      paste->position->current = 0;
      paste->position->changed = 1;
      rewind_record();
    }
  }
  SymbolFrameRecordLoad(4, s.symbol);
  s.saved = CurrentSymbolData();
  PasteSymbolTextsWrite();
  DrawingDataAdress(1);
}

void PasteSymbolTextsWrite() {
  const SymbolPositionState& s = SymbolPosition();
  const SymbolDataRecord& record = s.saved;
  const int32_t r = s.rotation;
  const double turn = RotationTextAngle(r);
  PasteText(kDesignationAttrib, record.designation[r], turn, StateText(kDesignationSample, kDesignationSampleRoom));
  PasteText(kReferenceAttrib, record.reference[r], turn,
            StateText(kReferencePrefix, kReferenceTextRoom) + "24" + StateText(kReferenceSuffix, kReferenceTextRoom));
  PasteText(kTypeAttrib, record.typeText[r], turn, StateText(kTypeSample, kTypeSampleRoom));
  const int32_t points = record.terminalCount < 0 ? 0 : record.terminalCount > 16 ? 16 : record.terminalCount;
  const std::string connection = StateText(kConnectionSample, kConnectionSampleRoom);
  for (int32_t i = 0; i < points; ++i)
    PasteText(kConnectionAttrib, record.terminal[i].label[r], turn, ":" + std::to_string(i + 1) + connection);
  const double radius = logical::LogicalDotRadius();
  const LineAttrib line{0, 0, 1};
  const BrushAttrib brush{3, 0, 0, 0};
  for (int32_t i = 0; i < points; ++i) {
    double x = record.terminal[i].point[r][0], y = record.terminal[i].point[r][1];
    PointRotateInPlace(x, y, 0.0, 0.0, turn);
    const double arc[8] = {x - radius, y - radius, x + radius, y + radius, x + radius, y, x + radius, y};
    SetBrush(&brush);
    SetArc(&line, arc);
    record_write(7);
    SetArc(&line, arc);
    record_write(3);
  }
}

void SymbolPasteRubber(int32_t flags) { SymbolPasteRubberWith(flags, "030.037", ShowSymbolPaste); }

void SymbolPasteRubberWith(int32_t flags, const char* errorCode, void (*show)(double x, double y, double angle)) {
  if (!(flags & 4) && !(flags & 2)) {
    GumiModHiba(errorCode);
    return;
  }
  if (flags & 4) {
    RajzFrissitVirtKeprol();
    if (!(flags & 2)) return;
    DrawPreviousCursor();
  }
  rubber_no(flags);
  double point[2] = {};
  GetRubPoint(point);
  show(point[0], point[1], SymbolPosition().angle);
}

void ShowSymbolPaste(double x, double y, double angle) { SymbolPasteShowWith(x, y, angle, ShowPlacementConflicts); }

void SymbolPasteShowWith(double x, double y, double angle, void (*conflicts)(int32_t rotation, double x, double y)) {
  const double turned = -angle;
  SetTranszform(0, &x, &y, &turned);
  DrawingDataAdress(0);
  set_draw_maszk(1);
  SetNewHighLightColor();
  conflicts(SymbolPosition().rotation, x, y);
  ScreenON();
  PasteRedraw(1, 0, 252);
  ScreenOFF();
  SetDrawLight();
  DrawingDataAdress(1);
}

int32_t PlacementConflictKind(double u, double v, int32_t place) {
  int32_t column = 0, row = 0;
  PointToGridCell(u, v, &column, &row);
  double cx = 0, cy = 0;
  GridCellToPoint(column, row, &cx, &cy);
  if (std::fabs(cx - u) > 0.1 || std::fabs(cy - v) > 0.1) return 0;
  const uint32_t flags = static_cast<uint32_t>(logical::LogicalWord(1, column, row));
  if (flags & (raster::kCellOccupied | raster::kCellStopMark)) return 3;
  if (static_cast<int32_t>((flags & raster::kCellPlaceMask) >> raster::kCellPlaceShift) != place) return 1;
  if (flags & raster::kCellFlagged) return 2;
  return -1;
}

void ShowPlacementConflicts(int32_t rotation, double x, double y) {
  SymbolPositionState& s = SymbolPosition();
  CurrentSymbolData() = s.saved;
  const raster::RasterFrame frame = raster::SymbolFrameAt(s.saved, rotation, x, y);
  int32_t column = 0, row = 0;
  PointToGridCell(x, y, &column, &row);
  const int32_t place = static_cast<int32_t>((static_cast<uint32_t>(logical::LogicalWord(1, column, row)) & raster::kCellPlaceMask) >>
                                             raster::kCellPlaceShift);
  for (double u = frame.x1; u <= frame.x2 + 0.01; u += raster::kRasterStep)
    for (double v = frame.y1; v <= frame.y2 + 0.01; v += raster::kRasterStep) {
      const int32_t kind = PlacementConflictKind(u, v, place);
      if (kind >= 0) FillCellSquare(u - 2.5, v - 2.5, u + 2.5, v + 2.5, kind);
    }
}

void FillCellSquare(double x1, double y1, double x2, double y2, int32_t kind) {
  static constexpr COLORREF kColours[4] = {RGB(234, 186, 172), RGB(248, 200, 98), RGB(234, 186, 172),
                                           RGB(253, 128, 90)};
  SetOldColor(kColours[kind >= 0 && kind < 4 ? kind : 0]);
  const double points[10] = {x1, y1, x2, y1, x2, y2, x1, y2, x1, y1};
  const LineAttrib line{0, 0, 0};
  const BrushAttrib brush{2, 0, 10, 0};
  SetBrush(&brush);
  SetLine(&line, 5, points);
  FillLineDraw(1);
}

void DrawCellCross(double x, double y) {
  SetOldColor(RGB(255, 0, 0));
  const LineAttrib line{0, 0, 5};
  const double first[4] = {x - 0.75, y - 0.75, x + 0.75, y + 0.75};
  const double second[4] = {x - 0.75, y + 0.75, x + 0.75, y - 0.75};
  SetLine(&line, 2, first);
  LineDraw(1);
  SetLine(&line, 2, second);
  LineDraw(1);
}

void SymbolPasteRedrawHook() {
  if (g_previousRedraw) g_previousRedraw();
  SymbolPositionState& s = SymbolPosition();
  if (s.hookMode == kPasteHookOff) return;
  if (s.hookMode == kPasteHookReload) PrepareSymbolPaste();
  ApplDllVezMu* host = Host();
  if (host) host->PostRedrawHook = nullptr;
  ShowSymbolPaste(s.point[0], s.point[1], s.angle);
  if (host) host->PostRedrawHook = SymbolPasteRedrawHook;
}

void RotationButtonsPaint(HWND dialog, int32_t rotation) {
  const int32_t w = GetSystemMetrics(SM_CXICON), h = GetSystemMetrics(SM_CYICON);
  for (int32_t i = 0; i < 4; ++i) {
    RotationButton& b = g_rotation[i];
    HWND button = GetDlgItem(dialog, kRotationFirst + i);
    if (!button) continue;
    MoveWindow(button, b.at.x, b.at.y, w, h, TRUE);
    if (!b.normal) b.normal = LoadIconA(ModuleResourceInstance(), b.icon);
    if (!b.markedIcon) b.markedIcon = LoadIconA(ModuleResourceInstance(), b.marked);
    HDC dc = GetDC(button);
    DrawIcon(dc, 0, 0, i == rotation ? b.markedIcon : b.normal);
    ReleaseDC(button, dc);
    b.drawn = 1;
  }
}

void RotationButtonDraw(HWND dialog, int32_t controlId, const DRAWITEMSTRUCT* item, int32_t rotation) {
  (void)dialog;
  const int32_t i = controlId - kRotationFirst;
  if (!item || i < 0 || i >= 4) return;
  RotationButton& b = g_rotation[i];
  if (!b.normal) b.normal = LoadIconA(ModuleResourceInstance(), b.icon);
  if (!b.markedIcon) b.markedIcon = LoadIconA(ModuleResourceInstance(), b.marked);
  HDC dc = item->hDC;
  const RECT r = item->rcItem;
  if ((item->itemState & ODS_SELECTED) && b.drawn) {
    // Pressed: a grey edge along the left and top, the picture sunk by two pixels.
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(128, 128, 128));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, r.left + 1, r.bottom - 1, nullptr);
    LineTo(dc, r.left + 1, r.top + 1);
    LineTo(dc, r.right - 1, r.top + 1);
    SelectObject(dc, old);
    DeleteObject(pen);
    DrawIcon(dc, r.left + 2, r.top + 2, i == rotation ? b.markedIcon : b.normal);
    b.drawn = 0;
    return;
  }
  DrawIcon(dc, r.left, r.top, i == rotation ? b.markedIcon : b.normal);
  b.drawn = 1;
}

extern "C" TARVO_EXPORT int32_t SzimbolPozicioRogzit(void) {
  SymbolPositionState& s = SymbolPosition();
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  MessageLine(kDoneMessage, ModuleResourceInstance());
  if (status == kOtherSymbolStatus) {
    PressedToolBar(kCommand);
    if (PickCircuitSymbolViaCatpicker(ModuleMainWindow()))
      SymbolPlaceCommandRestart();
    else
      EnabledToolBarAll();
    return 0;
  }
  if (status != kPointStatus) {
    TransformReset();
    return 0;
  }
  PressedToolBar(kCommand);
  PlacementPointTake(history);
  ShowSymbolPaste(s.point[0], s.point[1], s.angle);
  PlacementCheck(ModuleMainWindow());
  s.choice = kPositionBare;
  s.hookMode = kPasteHookRedraw;
  const INT_PTR answer =
      DialogBoxParamA(ModuleResourceInstance(), "SzimbolPozicioBox", ModuleMainWindow(), SzimbolPozicioDlg, 0);
  s.hookMode = kPasteHookOff;
  if (answer == 0) {
    PlacementEnd();
    return 0;
  }
  if (!PlacementStore()) return 0;
  // The cell drawn again shows what the choice left there: a device's part is drawn from
  // its stored graphics, with its designation and terminal numbers.
  set_draw_maszk(1);
  logical::LogicalCellRedraw(3, s.column, s.row);
  WindowRedraw();
  SymbolPlaceCommandRestart();
  return 0;
}

extern "C" TARVO_EXPORT INT_PTR CALLBACK SzimbolPozicioDlg(HWND dialog, UINT message, WPARAM wParam,
                                                          LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      if (ApplDllVezMu* host = Host(); host && host->PostRedrawHook != SymbolPasteRedrawHook) {
        g_previousRedraw = host->PostRedrawHook;
        host->PostRedrawHook = SymbolPasteRedrawHook;
      }
      PositionDialogLayout(dialog);
      return TRUE;
    case WM_COMMAND: return DialogCommand(dialog, LOWORD(wParam));
    case WM_DRAWITEM:
      RotationButtonDraw(dialog, static_cast<int32_t>(wParam), reinterpret_cast<const DRAWITEMSTRUCT*>(lParam),
                         SymbolPosition().rotation);
      return TRUE;
    case WM_MOVE:
      SymbolPosition().dialogCorner = POINT{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
      return FALSE;
    case WM_HELP: HtmlHelpA(GetDesktopWindow(), raster::CircuitRun().helpFile, HH_HELP_CONTEXT, kHelpTopic); return TRUE;
    case WM_DESTROY:
      if (ApplDllVezMu* host = Host(); host && host->PostRedrawHook == SymbolPasteRedrawHook)
        host->PostRedrawHook = g_previousRedraw;
      g_previousRedraw = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

namespace {

// The paste buffer drawn highlighted on the screen at the rubber point (the point comes
// from the rubber band itself), the drawing buffer current again afterwards.
void PasteBufferHighlightedShow(double, double, double) {
  DrawingDataAdress(0);
  ScreenON();
  RubberPasteRedraw();
  ScreenOFF();
  SetDrawLight();
  DrawingDataAdress(1);
}

}  // namespace

void circuit::RubberBandStep(int32_t mode) { SymbolPasteRubberWith(mode, "PLANWISE.001", PasteBufferHighlightedShow); }
