// The one-part and one-after-the-other placing of the device being entered with the new
// device command: the part's paste on the logical raster, the questions before a part is
// placed, the floating dialog and the store that marks the part in the page's grid.
#include "devices/device_part_placing.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "devices/device_data.h"
#include "devices/device_edit_state.h"
#include "devices/part_selection.h"
#include "devices/symbol_position.h"
#include "raster/base/module_run.h"
#include "frame/module_shell.h"
#include "moduleentry/module_entry.h"
#include "frame/frame_utils.h"
#include "frame/geometry.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "message_box.h"
#include "paste_buffer.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "symbols/symbol_graphics.h"
#include "symbols/symbol_position_box.h"
#include "toolbar_state.h"
#include "user_transform.h"
#include "view.h"
#include "volmarkmain.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_symbols.h"
#include "wirograph.h"
#include "work_area.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kCommand = IDM_WIROGRAPH_NEW_DEVICE;
constexpr int32_t kPrompt = 584;
constexpr int32_t kDoneMessage = 114;
constexpr int32_t kPointStatus = 1;
constexpr int32_t kBackStatus = 200;
constexpr int32_t kRotationFirst = 20010;
constexpr int32_t kSkip = 1503;
constexpr int32_t kOtherSymbol = 10323;
constexpr int32_t kDeviceData = 1106;
constexpr int32_t kHelpTopic = 173;
constexpr int32_t kSymbolUnit = 4;
constexpr int32_t kReferenceLayer = 7;
// The page reference switch of the project settings.
constexpr size_t kPageReferenceSwitch = 4292;
constexpr int32_t kPlacementRunning = 0x80;
constexpr uint32_t kOptionDesignation = 0x10000, kOptionNoPageReference = 0x8000, kOptionTypeBlock = 0x4000;
constexpr uint32_t kPartsSelected = 0x20000;
constexpr uint32_t kMultiPartRunning = 1u << 25;
// The display options of the device dialogs that the designation and page reference
// options are.
constexpr int kDesignationOption = 8, kNoPageReferenceOption = 13;
// The floating dialog has not been answered yet.
constexpr int32_t kChoiceNone = 0;


bool SlotValid() {
  const DeviceEditState& d = DeviceEdit();
  return d.symbolRow >= 0 && d.symbolRow < kApparatusSymbols && (d.device > 0 || d.device == circuit::kNewDevice);
}

void HookOff() {
  SymbolPosition().hookMode = kPasteHookOff;
  if (ApplDllVezMu* host = ModuleHost(); host && host->PostRedrawHook == SymbolPasteRedrawHook)
    host->PostRedrawHook = SymbolPastePreviousRedraw();
  SymbolPastePreviousRedraw() = nullptr;
}

void Finish() {
  DevicePartPasteEnd();
  SymbolPlacingEnd();
}

void ChangeFlagsClear() {
  circuit::DeviceEditState& e = circuit::DeviceEdit();
  e.symbolsChanged = e.terminalsChanged = e.recordChanged = e.typesChanged = false;
}

void MarksClear() {
  circuit::DeviceEditState& e = circuit::DeviceEdit();
  std::memset(e.symbolMarks, 0, sizeof e.symbolMarks);
  std::memset(e.boxMarks, 0, sizeof e.boxMarks);
  e.symbolsChanged = e.terminalsChanged = false;
}

// The placement check at the point's cell with `owner` over its message: true when the
// part fits.
bool PartFits(HWND owner) {
  SymbolPositionState& s = SymbolPosition();
  raster::RasterErrorParentSet(owner);
  const bool fits = raster::RasterSymbolPlaceCheck(s.saved, s.rotation, s.column, s.row) == 0;
  raster::RasterErrorParentSet(nullptr);
  s.placeFree = fits ? 1 : 0;
  return fits;
}

// The part stored and marked at the cell: false when the store refused it.
bool PartStore() {
  SymbolPositionState& s = SymbolPosition();
  DeviceDataPlacing placing;
  placing.symbol = s.symbol;
  placing.rotation = s.rotation;
  placing.place = s.place;
  placing.rail = s.rail;
  placing.point[0] = s.point[0];
  placing.point[1] = s.point[1];
  DeviceDataResult device{};
  if (DevicePartStore(s.column, s.row, placing, &device) == 0) return false;
  raster::RasterSymbolOccupy(CurrentSymbolData(), device.number, device.slot + 1, s.rotation, s.column, s.row, 0);
  PageNumberRegister(CurrentFieldState().pageNumber);
  set_draw_maszk(1);
  logical::LogicalCellRedraw(3, s.column, s.row);
  return true;
}

int32_t PlaceStep(bool several) {
  SymbolPositionState& s = SymbolPosition();
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  MessageLine(kDoneMessage, ModuleResourceInstance());
  if (status != kPointStatus) {
    if (status == kBackStatus && several) {
      DevicePartPasteEnd();
      NextDevicePart();
      return 0;
    }
    Finish();
    if (status == kBackStatus) NewDeviceDataBox();
    return 0;
  }
  PressedToolBar(kCommand);
  PlacementPointTake(history);
  ShowSymbolPaste(s.point[0], s.point[1], s.angle);
  if (!PartFits(ModuleMainWindow())) {
    SymbolPosition().choice = kPositionSkip;
    if (several)
      HookOff();
    else
      DevicePartPasteEnd();
    DevicePartPlacingStart(0);
    return 0;
  }
  int32_t frameBit = 0;
  s.place = logical::LogicalCellPlaceNumber(s.column, s.row, &frameBit, &s.rail);
  if (s.place < 1) s.place = 0;
  switch (DevicePartPlaceQuestions(ModuleMainWindow(), s.place, s.rail)) {
    case kPartPlaceAnotherPoint:
      SymbolPosition().choice = kPositionSkip;
      DevicePartPasteEnd();
      DevicePartPlacingStart(0);
      return 0;
    case kPartPlaceCancel: Finish(); return 0;
    case kPartPlaceBackToDialog:
      SymbolPosition().choice = kChoiceNone;
      if (several) {
        EnabledToolBarAll();
        DevicePartPasteEnd();
        NextDevicePart();
      } else {
        Finish();
        NewDeviceDataBox();
      }
      return 0;
    case kPartPlaceGoOn: break;
  }
  MarksClear();
  SymbolPosition().choice = kChoiceNone;
  s.hookMode = kPasteHookRedraw;
  const INT_PTR answer = DialogBoxParamA(ModuleResourceInstance(), "SzimbolPozicioBox", ModuleMainWindow(),
                                         DevicePartPositionDlgProc, 0);
  if (answer == 0) {
    Finish();
    return 0;
  }
  if (s.choice == kPositionPart && SlotValid()) {
    const bool fits = PartFits(ModuleMainWindow());
    DevicePartPasteEnd();
    if (!fits) {
      DevicePartPlacingStart(0);
      return 0;
    }
    if (!PartStore()) {
      Finish();
      return 0;
    }
    if (several) {
      ChangeFlagsClear();
      NextDevicePart();
      return 0;
    }
    Finish();
    return 0;
  }
  if (s.choice == kPositionSkip) {
    DevicePartPasteEnd();
    DevicePartPlacingStart(0);
    return 0;
  }
  if (several) {
    EnabledToolBarAll();
    DevicePartPasteEnd();
    NextDevicePart();
    return 0;
  }
  Finish();
  return 0;
}

void RotationChoose(HWND dialog, int32_t rotation) {
  SymbolPositionState& s = SymbolPosition();
  s.rotation = rotation;
  s.angle = RotationPasteAngle(rotation);
  RotationButtonsPaint(dialog, rotation);
  PasteRubberReDraw(4);
  PrepareDevicePartPaste();
  ShowSymbolPaste(s.point[0], s.point[1], s.angle);
  EnableWindow(GetDlgItem(dialog, IDOK), PartFits(dialog) ? TRUE : FALSE);
}

}  // namespace

void DevicePartPasteEnd() {
  HookOff();
  PasteRubberReDraw(4);
}

void StartDevicePartPlacing(int32_t symbol) {
  SymbolPositionState& s = SymbolPosition();
  s.symbol = symbol;
  s.partPlacing = 1;
  PrepareDevicePartPaste();
  DevicePartPlacingStart(1);
}

void DevicePartPlacingStart(int32_t restart) {
  SymbolPositionState& s = SymbolPosition();
  s.partPlacing = 1;
  if (restart == 1) {
    ProcessClear();
    PressedToolBar(kCommand);
  }
  raster::StartRasterPointInput(SymbolPasteRubber, kPrompt, ModuleResourceInstance(), 1, 0);
  ProcessItem(DevicePartsInOrder() ? DevicePartsPlaceStep : DevicePartPlaceStep, nullptr, 0, nullptr, 0);
  ProcessParam(1);
  const double origin = 0.0, angle = -s.angle;
  SetTranszform(0, &origin, &origin, &angle);
  double point[2] = {};
  GetRubPoint(point);
  int32_t column = 0, row = 0;
  PointToGridCell(point[0], point[1], &column, &row);
  if (ApplDllVezMu* host = ModuleHost()) {
    if (BaseState* base = ModuleBaseState()) GridCellToPoint(column, row, &base->PointHistory[0],
                                               &ModuleBaseState()->PointHistory[1]);
    const DeviceEditState& d = DeviceEdit();
    uint32_t bits = kPlacementRunning;
    if (d.displayOptions[kDesignationOption]) bits |= kOptionDesignation;
    if (d.displayOptions[kNoPageReferenceOption]) bits |= kOptionNoPageReference;
    if (s.typeBlock & 1) bits |= kOptionTypeBlock;
    if (PartSelectionMax() > 0) bits |= kPartsSelected;
    host->CommandMenuBits =
        (host->CommandMenuBits & ~static_cast<int32_t>(kOptionDesignation | kOptionNoPageReference | kOptionTypeBlock |
                                                       kPartsSelected | kMultiPartRunning)) |
        static_cast<int32_t>(bits);
    host->CommandMenuId = kCommand;
  }
  CommandProcessing();
}

int32_t DevicePartPlaceStep() { return PlaceStep(false); }

int32_t DevicePartsPlaceStep() { return PlaceStep(true); }

void PrepareDevicePartPaste() {
  SymbolPositionState& s = SymbolPosition();
  SymbolFrameRecordLoad(kSymbolUnit, s.symbol);
  s.saved = CurrentSymbolData();
  DeviceEditState& d = DeviceEdit();
  d.orientation = s.rotation & 3;
  DevicePlacing& placing = DevicePlacingState();
  placing.symbolNumber = s.symbol;
  placing.symbolTerminals = s.saved.terminalCount;
  // The part is drawn as the placement would record it, but it is recorded only when
  // the part is placed: a part passed over or a placing given up stays as it was.
  const bool slotValid = d.symbolRow >= 0 && d.symbolRow < kApparatusSymbols;
  ApparatusSymbolRecord kept{};
  if (slotValid) kept = Apparatus().symbols.symbol[d.symbolRow];
  StoreDeviceSymbolPlacement(0, 0);
  DrawingDataAdress(0);
  Sort_grafik_layers_clear();
  ApparatusSymbolDraw(-1, d.symbolRow);
  PartReferenceTextWrite(d.symbolRow);
  DrawingDataAdress(1);
  if (slotValid) Apparatus().symbols.symbol[d.symbolRow] = kept;
}

void PartReferenceTextWrite(int32_t slot) {
  if (slot < 0 || slot >= kApparatusSymbols) return;
  if (SymbolSettingsGet<int32_t>(kPageReferenceSwitch) == 0) return;
  const ApparatusStore& store = Apparatus();
  if (store.record.referenceNumber > 0) return;
  const ApparatusSymbolRecord& part = store.symbols.symbol[slot];
  if (part.pageNumberMark != 0) return;
  const SymbolTextSettings& texts = SymbolTexts();
  double x = part.pageNumberText[0], y = part.pageNumberText[1];
  const double turn = RotationTextAngle(part.rotation & 3);
  PointRotateInPlace(x, y, 0.0, 0.0, turn);
  TextAttrib attrib = texts.pageNumber;
  attrib.alignment = part.pageNumberAlignment;
  char text[40];
  std::snprintf(text, sizeof text, "%s??%s", texts.pageNumberPrefix, texts.pageNumberSuffix);
  DrawingDataAdress(0);
  const int32_t layer = GetWriteLayer();
  SetWriteLayer(kReferenceLayer);
  TextRecordWrite(&attrib, x, y, part.pageNumberText[2] - turn, 0, text);
  SetWriteLayer(layer);
}

void PartPositionDialogLayout(HWND dialog) {
  POINT origin{0, 0};
  PositionButtonsCreate(dialog, &origin);
  RotationButtonsPlace();
  const int32_t w = 4 * GetSystemMetrics(SM_CXICON), h = GetSystemMetrics(SM_CYICON);
  RECT ok{};
  GetClientRect(GetDlgItem(dialog, IDOK), &ok);
  const int32_t f = ok.bottom - ok.top;
  const int32_t dx = GetSystemMetrics(SM_CXDLGFRAME), dy = GetSystemMetrics(SM_CYDLGFRAME);
  const int32_t half = w / 2 - dx / 2;
  MoveWindow(GetDlgItem(dialog, kSkip), 0, dy + h, half, f, TRUE);
  MoveWindow(GetDlgItem(dialog, IDCANCEL), w / 2 + dx / 2, dy + h, half, f, TRUE);
  MoveWindow(GetDlgItem(dialog, IDOK), 0, h + f + 2 * dy, w, f, TRUE);
  ShowWindow(GetDlgItem(dialog, kDeviceData), SW_HIDE);
  ShowWindow(GetDlgItem(dialog, kOtherSymbol), SW_HIDE);
  const int32_t fx = GetSystemMetrics(SM_CXFRAME), fy = GetSystemMetrics(SM_CYFRAME);
  const SIZE size{w + 4 * fx, h + 2 * (2 * fy + f + dy) + GetSystemMetrics(SM_CYCAPTION)};
  HWND main = ModuleMainWindow();
  RECT client{};
  GetClientRect(main, &client);
  const SymbolPositionState& s = SymbolPosition();
  POINT corner = FloatingDialogCorner(s.pixelsAbove, s.pixelsBelow, size, client);
  // Beside a point near the page's left or top edge the dialog would leave the window.
  if (corner.x < client.left) corner.x = client.left;
  if (corner.y < client.top) corner.y = client.top;
  ClientToScreen(main, &corner);
  MoveWindow(dialog, corner.x, corner.y, size.cx, size.cy, TRUE);
  SymbolPosition().dialogCorner = corner;
  RECT button{};
  GetWindowRect(GetDlgItem(dialog, IDOK), &button);
  SetCursorPos((button.left + button.right) / 2, (button.top + button.bottom) / 2);
}

INT_PTR PartPositionDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                                  void (*rotate)(HWND dialog, int32_t rotation)) {
  SymbolPositionState& s = SymbolPosition();
  switch (message) {
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      if (id == IDOK || id == kSkip) {
        s.choice = id == IDOK ? kPositionPart : kPositionSkip;
        EndDialog(dialog, IDOK);
      } else if (id == IDCANCEL) {
        EndDialog(dialog, 0);
      } else if (id >= kRotationFirst && id < kRotationFirst + 4) {
        rotate(dialog, id - kRotationFirst);
      } else {
        return FALSE;
      }
      return TRUE;
    }
    case WM_DRAWITEM:
      RotationButtonDraw(dialog, static_cast<int32_t>(wParam), reinterpret_cast<const DRAWITEMSTRUCT*>(lParam),
                         s.rotation);
      return TRUE;
    case WM_MOVE:
      s.dialogCorner = POINT{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
      return FALSE;
    case WM_HELP: HtmlHelpA(GetDesktopWindow(), raster::CircuitRun().helpFile, HH_HELP_CONTEXT, kHelpTopic); return TRUE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK DevicePartPositionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG) return PartPositionDialogMessage(dialog, message, wParam, lParam, RotationChoose);
  if (ApplDllVezMu* host = ModuleHost(); host && host->PostRedrawHook != SymbolPasteRedrawHook) {
    SymbolPastePreviousRedraw() = host->PostRedrawHook;
    host->PostRedrawHook = SymbolPasteRedrawHook;
  }
  PartPositionDialogLayout(dialog);
  EnableWindow(GetDlgItem(dialog, IDOK), SymbolPosition().placeFree ? TRUE : FALSE);
  return TRUE;
}
