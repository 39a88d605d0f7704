// The position box of a block placement.
#include "blocks/block_position_box.h"

#include <algorithm>

#include "appl_dll_vez_mu.h"
#include "blockfiles/block_grid_rotation.h"
#include "blocks/block_paste_box.h"
#include "blocks/block_placement_preview.h"
#include "blocks/block_placement_routines.h"
#include "blocks/block_work.h"
#include "devices/symbol_position.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "symbols/symbol_position_box.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "win32_user.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int32_t kPickAgain = 1503, kBackToStart = 10323, kRotationFirst = 20010;
constexpr int32_t kHelpTopic = 244;

struct PositionBoxState {
  int32_t keptRotation = 0;
  int32_t placeFree = 0;
  POINT corner{};
};
PositionBoxState& Box() {
  static PositionBoxState state;
  return state;
}

void ButtonsLayout(HWND dialog) {
  const int32_t w = 4 * GetSystemMetrics(SM_CXICON), h = GetSystemMetrics(SM_CYICON);
  for (int32_t i = 0; i < 4; ++i)
    CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, i * GetSystemMetrics(SM_CXICON), 0,
                    GetSystemMetrics(SM_CXICON), h, dialog,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(kRotationFirst + i)), ModuleInstance(), nullptr);
  RECT item{};
  GetClientRect(GetDlgItem(dialog, IDOK), &item);
  const int32_t f = item.bottom - item.top > 0 ? item.bottom - item.top : 23;
  const int32_t dx = GetSystemMetrics(SM_CXDLGFRAME), dy = GetSystemMetrics(SM_CYDLGFRAME);
  const int32_t half = w / 2 - dx / 2;
  MoveWindow(GetDlgItem(dialog, kPickAgain), 0, h + dy, half, f, TRUE);
  MoveWindow(GetDlgItem(dialog, kBackToStart), w / 2 + dx / 2, h + dy, half, f, TRUE);
  MoveWindow(GetDlgItem(dialog, IDCANCEL), 0, h + f + 2 * dy, half, f, TRUE);
  MoveWindow(GetDlgItem(dialog, IDOK), w / 2 + dx / 2, h + f + 2 * dy, half, f, TRUE);
  const SIZE size{w + 2 * GetSystemMetrics(SM_CXFRAME),
                  h + 2 * dy + 2 * f + 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION)};
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (const ApplDllVezMu* host = ModuleHost(); host && host->WorkAreaScreenRect.right > host->WorkAreaScreenRect.left)
    work = host->WorkAreaScreenRect;
  const POINT corner = BlockPositionBoxCorner(BlockPositionBox().rubber, size, work);
  MoveWindow(dialog, corner.x, corner.y, size.cx, size.cy, TRUE);
  Box().corner = corner;
  RECT place{};
  GetWindowRect(GetDlgItem(dialog, IDOK), &place);
  SetCursorPos((place.left + place.right) / 2, (place.top + place.bottom) / 2);
}

void RubberRectangleSet(int32_t left, int32_t bottom);

void RotationChoose(HWND dialog, int32_t state) {
  BlockWorkState& w = BlockWork();
  if (state != 0 && !BlockRotationFits(state, w.lastColumnIndex, w.lastRowIndex)) {
    MessageBeep(0);
    return;
  }
  if (state == w.rotation) return;
  BlockPasteOrientationChoose(state);
  for (int32_t i = 0; i < 4; ++i) InvalidateRect(GetDlgItem(dialog, kRotationFirst + i), nullptr, TRUE);
  PasteRubberReDraw(2);
  RenderBlockPreview(0);
  // The turned block's frame has another extent.
  RubberRectangleSet(BlockPositionBox().left, BlockPositionBox().bottom);
  Box().placeFree = BlockPositionPlaceFree();
  EnableWindow(GetDlgItem(dialog, IDOK), Box().placeFree ? TRUE : FALSE);
}

INT_PTR Command(HWND dialog, int32_t id) {
  switch (id) {
    case IDOK: EndDialog(dialog, kPositionPlaceHere); return TRUE;
    case IDCANCEL:
      BlockWork().rotation = Box().keptRotation;
      EndDialog(dialog, 0);
      return TRUE;
    case kPickAgain: EndDialog(dialog, kPositionPickAgain); return TRUE;
    case kBackToStart: EndDialog(dialog, kPositionBackToStart); return TRUE;
    default:
      if (id >= kRotationFirst && id < kRotationFirst + 4) {
        RotationChoose(dialog, id - kRotationFirst);
        return TRUE;
      }
      return FALSE;
  }
}

}  // namespace

BlockPositionRequest& BlockPositionBox() {
  static BlockPositionRequest request;
  return request;
}

POINT BlockPositionBoxCorner(const RECT& rubber, SIZE box, const RECT& workArea) {
  POINT p{rubber.right, rubber.bottom};
  if (p.x + box.cx > workArea.right) p.x = rubber.left - box.cx;
  if (p.y + box.cy > workArea.bottom) p.y = rubber.top - box.cy;
  return p;
}

int32_t BlockPositionPlaceFree() {
  const BlockPositionRequest& r = BlockPositionBox();
  int32_t columns = 0, rows = 0;
  BlockPlacementExtent(&columns, &rows);
  const int32_t right = r.left + columns, top = r.bottom - rows;
  if (r.left < 0 || right > 79 || top < 0 || r.bottom > 49) return 0;
  return BlockAreaOccupied(r.left, r.bottom, right, top) ? 0 : 1;
}

bool BlockAskWhenOccupied() { return SystemPathsWord(kPathsConfirmQuestions) != 0; }

bool BlockOccupiedCancelled() {
  constexpr int32_t kOccupiedQuestion = 426, kStopIcon = 16, kOkCancel = 1;
  if (!BlockAskWhenOccupied()) {
    WindowRedraw();
    MessageBeep(0);
    return false;
  }
  const int32_t answer =
      VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kOccupiedQuestion, nullptr, kStopIcon, kOkCancel);
  WindowRedraw();
  return answer == IDCANCEL;
}

namespace {

// The screen rectangle of the block's frame at the picked cell, with the extent of the
// copy as it lands.
void RubberRectangleSet(int32_t left, int32_t bottom) {
  double point[2] = {};
  GridCellToPoint(left, bottom, &point[0], &point[1]);
  int32_t columns = 0, rows = 0;
  BlockPlacementExtent(&columns, &rows);
  double x1 = 0, y1 = 0;
  GridCellToPoint(left + columns, bottom - rows, &x1, &y1);
  int32_t px = 0, py = 0;
  DrawingToWindowPoint(point[0], point[1], &px, &py);
  POINT lower{px, py};
  DrawingToWindowPoint(x1, y1, &px, &py);
  POINT upper{px, py};
  HWND main = ModuleMainWindow();
  ClientToScreen(main, &lower);
  ClientToScreen(main, &upper);
  BlockPositionRequest& request = BlockPositionBox();
  request.rubber = RECT{std::min(lower.x, upper.x), std::min(lower.y, upper.y), std::max(lower.x, upper.x),
                        std::max(lower.y, upper.y)};
  request.left = left;
  request.bottom = bottom;
}

}  // namespace

int32_t BlockPositionAsk(int32_t left, int32_t bottom) {
  constexpr int32_t kOccupiedQuestion = 426, kStopIcon = 16;
  const BlockWorkState& w = BlockWork();
  PressedToolBar(w.command);
  double point[2] = {};
  GridCellToPoint(left, bottom, &point[0], &point[1]);
  DrawBlockFrameAtCursor(point);
  // The box stands beside the frame.
  RubberRectangleSet(left, bottom);
  HWND main = ModuleMainWindow();
  const int32_t placeFree = BlockPositionPlaceFree();
  int32_t result = 0;
  if (!placeFree && BlockAskWhenOccupied()) {
    const int32_t answer = VolmarkBoxQuestion(main, ModuleResourceInstance(), kOccupiedQuestion, nullptr, kStopIcon, 3);
    if (answer == IDCANCEL) result = 0;
    else if (answer == IDNO) result = kPositionPickAgain;
    else result = BlockPositionBoxRun(main, placeFree);
  } else {
    if (!placeFree) MessageBeep(0);
    result = BlockPositionBoxRun(main, placeFree);
  }
  PasteRubberReDraw(0);
  return result;
}

int32_t BlockPositionBoxRun(HWND owner, int32_t placeFree) {
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "BlocksPositionBox", owner, BlockPositionBoxProc,
                                         static_cast<LPARAM>(placeFree));
  return result < 0 ? 0 : static_cast<int32_t>(result);
}

INT_PTR CALLBACK BlockPositionBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  BlockWorkState& w = BlockWork();
  switch (message) {
    case WM_INITDIALOG:
      if (!BlockRotationFits(w.rotation, w.lastColumnIndex, w.lastRowIndex)) w.rotation = 0;
      if (w.command == IDM_WIROGRAPH_LOGICAL_PASTE || w.command == IDM_WIROGRAPH_LOGICAL_PASTE_IDENTIFIED)
        ShowWindow(GetDlgItem(dialog, kBackToStart), SW_HIDE);
      BlockFrameRedrawHookInstall();
      ButtonsLayout(dialog);
      Box().keptRotation = w.rotation;
      Box().placeFree = static_cast<int32_t>(lParam);
      EnableWindow(GetDlgItem(dialog, IDOK), Box().placeFree ? TRUE : FALSE);
      return TRUE;
    case WM_MOVE:
      Box().corner = POINT{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
      return FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlID < static_cast<UINT>(kRotationFirst) || item->CtlID >= static_cast<UINT>(kRotationFirst + 4))
        return FALSE;
      RotationButtonDraw(dialog, static_cast<int32_t>(item->CtlID), item, w.rotation);
      return TRUE;
    }
    case WM_HELP: LogicalHelpShow(dialog, kHelpTopic); return TRUE;
    case WM_DESTROY: BlockFrameRedrawHookRemove(); return FALSE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam));
    default: (void)wParam; return FALSE;
  }
}

}  // namespace circuit
