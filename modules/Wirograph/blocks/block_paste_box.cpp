// The block paste settings box.
#include "cp1250.h"
#include "blocks/block_paste_box.h"

#include "blockfiles/block_file_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "block_layer_pairing.h"
#include "blocks/block_designations.h"
#include "blocks/block_devices.h"
#include "blockfiles/block_redirect.h"
#include "blocks/block_place_column.h"
#include "blocks/block_redirect_boxes.h"
#include "blocks/block_symbols.h"
#include "blocks/block_work.h"
#include "blocks/device_redirect_dialog.h"
#include "blocks/logical_block_file.h"
#include "blocks/symbol_redirect_dialog.h"
#include "devices/symbol_position.h"
#include "dialog_place.h"
#include "frame/dialog_pos.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/previews.h"
#include "segbase.h"
#include "view.h"
#include "volmarkmain.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr char kTemplate[] = "BlokkSetPasteBox";
constexpr int32_t kHelpTopic = 245;
constexpr int32_t kDefaultSize = 397;
constexpr int32_t kSymbolQuestion = 21112;

enum : int {
  kPositionBox = 21001,
  kName = 21002,
  kWidth = 21003,
  kHeight = 21004,
  kPreview = 21005,
  kDevicesOption = 21008,
  kFunction = 32101,
  kPartName = 32102,
  kRotationFirst = 20010,
  kDevices = 1106,
  kSymbols = 10323,
  kPlaces = 10014,
  kBusWires = 10034,
  kTerminals = 10041,
  kWires = 10550,
  kLayers = 1656,
  kHelp = 2082,
  kOptionColumn = 1702,
  kPreviewFrame = 1670,
};

struct BoxState {
  RECT opened{};          // the window rectangle at opening
  RECT previewMargins{};  // of the preview inside its frame, from the template
};
BoxState g_Box;

void CheckSet(HWND dialog, int id, int32_t on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

// A block file's name without its folder and extension; the logical clipboard's block
// has none.
std::string BlockShownName(const BlockWorkState& w) {
  if (w.description[0]) return std::string(w.description, strnlen(w.description, sizeof w.description));
  if (w.command == IDM_WIROGRAPH_LOGICAL_PASTE || w.command == IDM_WIROGRAPH_LOGICAL_PASTE_IDENTIFIED)
    return "";  // the logical clipboard's block
  std::string name(w.fileName);
  if (const size_t slash = name.find_last_of('\\'); slash != std::string::npos) name.erase(0, slash + 1);
  if (const size_t dot = name.find_last_of('.'); dot != std::string::npos) name.erase(dot);
  return name;
}

// The block's size and name, and the buttons by what the block carries.
void FieldsShow(HWND dialog) {
  const BlockWorkState& w = BlockWork();
  char text[64];
  std::snprintf(text, sizeof text, "%i [mm]", w.lastColumnIndex * 5);
  SetDlgItemTextA(dialog, kWidth, text);
  std::snprintf(text, sizeof text, "%i [mm]", w.lastRowIndex * 5);
  SetDlgItemTextA(dialog, kHeight, text);
  SetDlgItemTextA(dialog, kName, BlockShownName(w).c_str());
  EnableWindow(GetDlgItem(dialog, kSymbols), BlockHasSymbols());
  EnableWindow(GetDlgItem(dialog, kDevices), BlockHasDevices() && w.devices);
  const BlockRedirectState& b = BlockRedirect();
  EnableWindow(GetDlgItem(dialog, kPlaces), b.places && b.placeCount > 0);
  EnableWindow(GetDlgItem(dialog, kBusWires), b.busWires && b.busWireCount > 0);
  EnableWindow(GetDlgItem(dialog, kTerminals), b.terminalTypes && b.terminalTypeCount > 0);
  EnableWindow(GetDlgItem(dialog, kWires), b.wireTypes && b.wireTypeCount > 0);
}

void VerdictShow(HWND dialog) {
  BlockPasteSymbolCheck(dialog, nullptr, nullptr);
  InvalidateRect(GetDlgItem(dialog, kStatusIconItem), nullptr, TRUE);
}

void RotationButtonsCreate(HWND dialog) {
  HWND anchor = GetDlgItem(dialog, kPositionBox);
  RECT r{};
  GetWindowRect(anchor, &r);
  POINT below{r.right, r.bottom};
  ScreenToClient(dialog, &below);
  const int32_t w = GetSystemMetrics(SM_CXICON), h = GetSystemMetrics(SM_CYICON);
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t x = below.x - (4 - i) * w;
    HWND button = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, x, below.y + 2, w, h,
                                  dialog, reinterpret_cast<HMENU>(static_cast<intptr_t>(kRotationFirst + i)),
                                  ModuleInstance(), nullptr);
    (void)button;
  }
}

void RotationButtonsRedraw(HWND dialog) {
  for (int32_t i = 0; i < 4; ++i) InvalidateRect(GetDlgItem(dialog, kRotationFirst + i), nullptr, TRUE);
}

void PreviewRedraw(HWND dialog) { InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE); }

// The frame around the preview and the preview itself, the margins from the template.
void PreviewMarginsTake(HWND dialog) {
  RECT frame{}, preview{};
  GetWindowRect(GetDlgItem(dialog, kPreviewFrame), &frame);
  GetWindowRect(GetDlgItem(dialog, kPreview), &preview);
  g_Box.previewMargins = {preview.left - frame.left, preview.top - frame.top, frame.right - preview.right,
                          frame.bottom - preview.bottom};
}

void Reread(HWND dialog) {
  BlockWorkState& w = BlockWork();
  if (w.fileName[0]) ReadBlockFile(w.fileName, dialog, nullptr);
  PreviewRedraw(dialog);
  FieldsShow(dialog);
  VerdictShow(dialog);
}

void LayerPairing(HWND dialog) {
  const ApplDllVezMu* host = ModuleHost();
  if (!host) return;
  DialogBoxParamA(host->BaseResourceInstance, "BlokkRetegParosit", dialog, BlkRtgParositDlg, 0);
}

bool OkAccepted(HWND dialog) {
  if (!BlockPasteSymbolCheck(nullptr, nullptr, nullptr)) return true;
  return VolmarkBoxQuestion(dialog, ModuleResourceInstance(), BlockTextResource(kSymbolQuestion), nullptr, 16, 4) ==
         IDYES;
}

void SystemMenuExtend(HWND dialog) {
  HMENU menu = GetSystemMenu(dialog, FALSE);
  if (!menu) return;
  char text[64] = {};
  std::snprintf(text, sizeof text, "%s", static_cast<const char*>("Alapméret"_cp));
  ElSysString(1536, text, sizeof text);
  InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING, kDefaultSize, text);
  InsertMenuA(menu, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

void DefaultSize(HWND dialog) {
  BlockDialogPosition& p = BlockDialogPlaces().paste;
  BlockDialogPositionTake(dialog, p);
  BlockPasteBoxLayout(p);
  p.left = p.top = p.width = p.height = -16384;
}

INT_PTR Command(HWND dialog, int id) {
  BlockWorkState& w = BlockWork();
  switch (id) {
    case kPositionBox:
      w.positionBox = !w.positionBox;
      CheckSet(dialog, id, w.positionBox);
      return TRUE;
    case kDevicesOption:
      w.devices = !w.devices;
      CheckSet(dialog, id, w.devices);
      // The block's devices take the designations they would get in the field.
      AssignBlockDeviceDesignations(0);
      PreviewRedraw(dialog);
      FieldsShow(dialog);
      return TRUE;
    case kFunction:
    case kPartName: {
      int32_t& option = id == kFunction ? w.function : w.partName;
      option = !option;
      CheckSet(dialog, id, option);
      Reread(dialog);
      return TRUE;
    }
    case kRotationFirst:
    case kRotationFirst + 1:
    case kRotationFirst + 2:
    case kRotationFirst + 3:
      if (BlockPasteOrientationChoose(id - kRotationFirst)) {
        RotationButtonsRedraw(dialog);
        PreviewRedraw(dialog);
      } else {
        MessageBeep(0);
      }
      return TRUE;
    case kSymbols:
      if (ShowSymbolBlockControlBox(dialog) == 0) {
        PreviewRedraw(dialog);
        VerdictShow(dialog);
      }
      return TRUE;
    case kDevices:
      if (ShowDeviceBlockControlBox(dialog) == 0) PreviewRedraw(dialog);
      return TRUE;
    case kPlaces:
      ShowPlaceBlockControlBox(dialog);
      return TRUE;
    case kBusWires:
      ShowBusWireBlockControlBox(dialog);
      return TRUE;
    case kTerminals:
      ShowTerminalBlockControlBox(dialog);
      return TRUE;
    case kWires:
      ShowWireBlockControlBox(dialog);
      return TRUE;
    case kLayers:
      LayerPairing(dialog);
      return TRUE;
    case kHelp:
      LogicalHelpShow(dialog, kHelpTopic);
      return TRUE;
    case IDOK:
      if (OkAccepted(dialog)) EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL InitDialog(HWND dialog) {
  BlockWorkState& w = BlockWork();
  BlockDialogPosition& p = BlockDialogPlaces().paste;
  GetWindowRect(dialog, &g_Box.opened);
  PreviewMarginsTake(dialog);
  p.window = dialog;
  BlockPasteBoxLayout(p);
  SystemMenuExtend(dialog);
  SetNewHwnd(dialog);
  RotationButtonsCreate(dialog);
  CheckSet(dialog, kPositionBox, w.positionBox);
  CheckSet(dialog, kDevicesOption, w.devices);
  CheckSet(dialog, kFunction, w.function);
  CheckSet(dialog, kPartName, w.partName);
  VerdictShow(dialog);
  FieldsShow(dialog);
  return TRUE;
}


}  // namespace


int32_t BlockPasteOrientationChoose(int32_t state) {
  BlockWorkState& w = BlockWork();
  if (state < 0 || state > 3) return 0;
  if (!BlockRotationFits(state, w.lastColumnIndex, w.lastRowIndex)) return 0;
  w.rotation = state;
  return 1;
}

void BlockPasteBoxLayout(BlockDialogPosition& p) {
  HWND dialog = p.window;
  if (!dialog || p.width == -16384 || p.height == -16384) return;
  if (p.left == -16384 || p.top == -16384) {
    int32_t corner[2] = {-16384, -16384};
    WindowTopLeftGet(dialog, corner);
    if (p.left == -16384) p.left = corner[0];
    if (p.top == -16384) p.top = corner[1];
    if (p.left == -16384 || p.top == -16384) return;
  }
  int32_t placement[4] = {p.left, p.top, p.width, p.height};
  MoveDialogBoxToPoint_EX(placement);
  p.left = placement[0], p.top = placement[1], p.width = placement[2], p.height = placement[3];
  MoveWindow(dialog, p.left, p.top, p.width, p.height, FALSE);
  RECT client{};
  GetClientRect(dialog, &client);
  const int32_t fx = GetSystemMetrics(SM_CXDLGFRAME), fy = GetSystemMetrics(SM_CYDLGFRAME);
  auto size = [](HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  };
  HWND ok = GetDlgItem(dialog, IDOK), cancel = GetDlgItem(dialog, IDCANCEL), help = GetDlgItem(dialog, kHelp);
  const SIZE button = size(ok);
  const int32_t buttonTop = client.bottom - fy - button.cy;
  // OK at the right, Cancel to its left.
  MoveWindow(ok, client.right - fx - button.cx, buttonTop, button.cx, button.cy, TRUE);
  MoveWindow(cancel, client.right - 2 * fx - 2 * button.cx, buttonTop, button.cx, button.cy, TRUE);
  HWND column = GetDlgItem(dialog, kOptionColumn);
  const SIZE columnSize = size(column);
  const SIZE helpSize = size(help);
  MoveWindow(help, fx + columnSize.cx - helpSize.cx, buttonTop, helpSize.cx, helpSize.cy, TRUE);
  RECT columnRect{};
  GetWindowRect(column, &columnRect);
  POINT columnCorner{columnRect.left, columnRect.top};
  ScreenToClient(dialog, &columnCorner);
  const int32_t frameLeft = columnCorner.x + columnSize.cx + fx;
  const int32_t frameTop = columnCorner.y;
  const int32_t frameWidth = std::max<int32_t>(client.right - fx - frameLeft, 1);
  const int32_t frameHeight = std::max<int32_t>(buttonTop - fy - frameTop, 1);
  MoveWindow(GetDlgItem(dialog, kPreviewFrame), frameLeft, frameTop, frameWidth, frameHeight, TRUE);
  const RECT& m = g_Box.previewMargins;
  MoveWindow(GetDlgItem(dialog, kPreview), frameLeft + m.left, frameTop + m.top,
             std::max<int32_t>(frameWidth - m.left - m.right, 1), std::max<int32_t>(frameHeight - m.top - m.bottom, 1),
             TRUE);
  InvalidateRect(dialog, nullptr, TRUE);
}

INT_PTR CALLBACK BlockPasteBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static bool laying = false;
  switch (message) {
    case WM_INITDIALOG:
      return InitDialog(dialog);
    case WM_COMMAND:
      return Command(dialog, LOWORD(wParam));
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      if (item->CtlID == kPreview) {
        BlockPreviewPaint(dialog, kPreview);
      } else if (item->CtlID == static_cast<UINT>(kStatusIconItem)) {
        int32_t icon = 0;
        BlockPasteSymbolCheck(nullptr, nullptr, &icon);
        StatusIconDraw(dialog, icon);
      } else {
        RotationButtonDraw(dialog, static_cast<int32_t>(item->CtlID), item, BlockWork().rotation);
      }
      return TRUE;
    }
    case WM_MOVE:
    case WM_SIZE:
      if (!laying && IsWindowVisible(dialog)) {
        laying = true;
        BlockDialogPosition& p = BlockDialogPlaces().paste;
        BlockDialogPositionTake(dialog, p);
        BlockPasteBoxLayout(p);
        laying = false;
      }
      return FALSE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == (kDefaultSize & 0xFFF0) || wParam == static_cast<WPARAM>(kDefaultSize)) {
        laying = true;
        DefaultSize(dialog);
        laying = false;
        return TRUE;
      }
      return FALSE;
    case WM_HELP:
      LogicalHelpShow(dialog, kHelpTopic);
      return TRUE;
    case WM_DESTROY:
      BlockDialogPlaces().paste.window = nullptr;
      SetNewHwnd(ModuleMainWindow());
      return FALSE;
    default:
      return FALSE;
  }
}

int32_t ShowBlockPasteBox() {
  BlockWorkState& w = BlockWork();
  const BlockPlanesInPlace planes(w.planes);
  BaseState* base = ModuleBaseState();
  BaseState kept{};
  if (base) {
    kept = *base;
    base->XScale = base->YScale = 1.0;
  }
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), kTemplate, ModuleMainWindow(), BlockPasteBoxDlgProc, 0);
  if (base) {
    std::memcpy(base->ViewRect, kept.ViewRect, sizeof base->ViewRect);
    std::memcpy(base->DrawingExtent, kept.DrawingExtent, sizeof base->DrawingExtent);
    base->XScale = kept.XScale;
    base->YScale = kept.YScale;
    // The preview drew into the box: the view's screen rectangle is the drawing
    // window's again.
    std::memcpy(base->WindowRect, kept.WindowRect, sizeof base->WindowRect);
    ViewSet();
  }
  return result == IDOK ? IDOK : IDCANCEL;
}

}  // namespace circuit
