// The placement dialog of a clipboard paste ("CopyClipboardData"): scale by factor or
// by target size, rotation, mirroring, layer pairing and the live preview. It works on
// copies and hands them to the placement only on OK; Cancel keeps everything.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "../base/base.h"
#include "../base/base_messages.h"
#include "../base/context.h"
#include "../render/render.h"
#include "dialog_angle.h"
#include "angle_buttons.h"
#include "base_utils.h"
#include "block_commands.h"
#include "block_dialogs.h"
#include "block_file.h"
#include "block_layer_pairing.h"
#include "clipboard.h"
#include "command.h"
#include "coordinate_dialog.h"
#include "dialog_place.h"
#include "measurement.h"
#include "spin_buttons.h"

namespace {

using drawcmd::PlacementScaleStep;
using drawcmd::PlacementSizeSet;
using drawcmd::PlacementSizeStep;

constexpr int32_t kHelpTopic = 293;

// The working copy Init fills and Ok writes back. The factors stay positive here; mirroring
// travels separately in mirror, whose bit 1 makes ClipboardPlaceCommand negate the X factor and
// bit 2 the Y factor.
struct ClipDialog {
  double factor[2];
  double angle;         // shown; placing turns by minus it
  int32_t mirror;
  // 0 to 2, the offset of the chosen radio button from 11027; ShowPairing and the radio buttons in
  // Command rely on that order.
  int32_t pairing;
  // Set while the code itself writes a field. SetDlgItemTextA makes an edit send EN_CHANGE before
  // it returns, and without this guard FactorTyped would read the rounded text back: a factor of
  // 1/3 would become 0.33333.
  bool filling;
};
ClipDialog g_D{};

const int kFactorField[2] = {1002, 1005};
const int kSizeField[2] = {1008, 1012};

// The unscaled size, as PasteFrame holds x min, y min, x max, y max: a frame of 10, 20, 110, 70
// gives 100 for axis 0 and 50 for axis 1. Ok scales the frame itself, so this must not be
// multiplied by the factor after that.
double FrameSize(int axis) {
  const BaseState& s = drawbase::State();
  return axis == 0 ? s.PasteFrame[2] - s.PasteFrame[0] : s.PasteFrame[3] - s.PasteFrame[1];
}

// Takes at most two characters of the unit, so out needs three bytes to hold it whole.
void UnitText(char* out, size_t size) {
  const DrawingSettings& d = drawbase::Settings();
  std::snprintf(out, size, "%.2s", d.UnitText);
}

void ShowFactor(HWND dialog, int axis) {
  char text[64];
  std::snprintf(text, sizeof text, "%-.5f", g_D.factor[axis]);
  g_D.filling = true;
  SetDlgItemTextA(dialog, kFactorField[axis], text);
  g_D.filling = false;
}

// The size is never stored, only derived: a frame 100 wide with factor 1.5 shows 150.00. Whoever
// changes a factor must therefore call this again.
void ShowSize(HWND dialog, int axis) {
  char unit[8], text[64];
  UnitText(unit, sizeof unit);
  std::snprintf(text, sizeof text, "%-.2f %s", FrameSize(axis) * g_D.factor[axis], unit);
  g_D.filling = true;
  SetDlgItemTextA(dialog, kSizeField[axis], text);
  g_D.filling = false;
}

// Besides the text, the preview and the four quarter-turn buttons are invalidated, because both
// are drawn from the angle in WM_DRAWITEM.
void ShowAngle(HWND dialog) {
  char unit[32] = {}, text[64];
  drawrender::AngleUnitText(unit, sizeof unit);
  std::snprintf(text, sizeof text, "%.1f %s", g_D.angle, unit);
  g_D.filling = true;
  SetDlgItemTextA(dialog, 32026, text);
  g_D.filling = false;
  InvalidateRect(GetDlgItem(dialog, 1001), nullptr, FALSE);
  for (int id = 19000; id <= 19003; ++id) InvalidateRect(GetDlgItem(dialog, id), nullptr, FALSE);
}

void ShowPairing(HWND dialog) {
  CheckRadioButton(dialog, 11027, 11029, 11027 + g_D.pairing);
  EnableWindow(GetDlgItem(dialog, 11030), g_D.pairing == 0);
}


// Starts from a cleared g_D, so nothing of an earlier run of the dialog remains. The factors are
// taken without sign, since the mirror bits carry it, and a stored pairing mode outside 0 to 2
// falls back to 0.
void Init(HWND dialog) {
  const ApplDllVezMu* host = drawbase::Host();
  const BaseState& s = drawbase::State();
  g_D = ClipDialog{};
  g_D.factor[0] = std::fabs(s.PasteFactors[0]);
  g_D.factor[1] = std::fabs(s.PasteFactors[1]);
  g_D.angle = -drawbase::UserValues().BlokkRotation;
  g_D.mirror = host->BlockMirrorFlags & 3;
  g_D.pairing = host->BlockLayerPairingMode < 0 || host->BlockLayerPairingMode > 2 ? 0 : host->BlockLayerPairingMode;
  DialogBoxKozepre(host->MainWindowHandle, dialog);
  AngleListFill(GetDlgItem(dialog, 32026));
  ShowAngle(dialog);
  for (int axis = 0; axis < 2; ++axis) {
    ShowFactor(dialog, axis);
    ShowSize(dialog, axis);
  }
  const double corners[4] = {s.PasteFrame[0], s.PasteFrame[1], s.PasteFrame[2], s.PasteFrame[3]};
  // In step with corners: 1017 and 1016 take x min and y min, 1019 and 1018 take x max and y max,
  // all before scaling.
  const int ids[4] = {1017, 1016, 1019, 1018};
  for (int i = 0; i < 4; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, " %-.2f ", corners[i]);
    SetDlgItemTextA(dialog, ids[i], text);
  }
  CheckDlgButton(dialog, 10333, (g_D.mirror & 1) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 10332, (g_D.mirror & 2) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 32030, drawbase::UserValues().BlokkPozSupport ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 11026, s.FullContentDrag ? BST_CHECKED : BST_UNCHECKED);
  ShowPairing(dialog);
}

// Runs at each keystroke, so it refreshes only the size and leaves the field being typed in alone.
// A value under 0.001, such as the 0 on the way to 0.5, is passed over and the last accepted
// factor stays.
void FactorTyped(HWND dialog, int axis) {
  if (g_D.filling) return;
  char text[64] = {};
  GetDlgItemTextA(dialog, kFactorField[axis], text, sizeof text);
  const double value = qv_atof(text);
  if (value < 0.001) return;
  g_D.factor[axis] = value;
  ShowSize(dialog, axis);
  InvalidateRect(GetDlgItem(dialog, 1001), nullptr, FALSE);
}

// The reverse of FactorTyped: the typed size sets the factor, so 250 for a frame 100 wide gives
// 2.5. When PlacementSizeSet refuses, the factor and its field stay as they were.
void SizeTyped(HWND dialog, int axis) {
  if (g_D.filling) return;
  char text[64] = {};
  GetDlgItemTextA(dialog, kSizeField[axis], text, sizeof text);
  if (PlacementSizeSet(&g_D.factor[axis], FrameSize(axis), qv_atof(text))) ShowFactor(dialog, axis);
}

// Both fields are rewritten, as neither is being typed in. Lowering stops early: 1.0 goes to 0.5,
// and the next step down is refused because it needs at least 0.501.
void FactorStep(HWND dialog, int axis, double step) {
  if (!PlacementScaleStep(&g_D.factor[axis], step)) return;
  ShowFactor(dialog, axis);
  ShowSize(dialog, axis);
}

void SizeStep(HWND dialog, int axis, double step) {
  if (!PlacementSizeStep(&g_D.factor[axis], FrameSize(axis), step)) return;
  ShowFactor(dialog, axis);
  ShowSize(dialog, axis);
}

// The size is set only when the measurement delivered a value; otherwise the short circuit leaves
// the factor untouched.
void SizeMeasured(HWND dialog, int axis, int button) {
  double value = 0.0;
  if (!MeresBufferLekerdezes(dialog, 1, &value, button) || !PlacementSizeSet(&g_D.factor[axis], FrameSize(axis), value))
    return;
  ShowFactor(dialog, axis);
  ShowSize(dialog, axis);
}

// Repeats the invalidation of ShowAngle instead of calling it, because ShowAngle would overwrite
// the combo's text during typing. The angle is brought into the full turn, so 370 counts as 10.
void AngleCombo(HWND dialog, int code) {
  if (g_D.filling) return;
  char text[64] = {};
  bool typed = false;
  if (!drawcmd::PlacementAngleComboText(dialog, code, text, sizeof text, &typed)) return;
  g_D.angle = drawcmd::PlacementAngleNormalised(qv_atof(text));
  InvalidateRect(GetDlgItem(dialog, 1001), nullptr, FALSE);
  for (int id = 19000; id <= 19003; ++id) InvalidateRect(GetDlgItem(dialog, id), nullptr, FALSE);
}

// Everything must be in place before the dialog ends: on IDOK CopyDataFromClipboard reads the
// mirror flags at once and may start the placement.
void Ok(HWND dialog) {
  ApplDllVezMu* host = drawbase::Host();
  BaseState& s = drawbase::State();
  drawbase::UserValues().BlokkRotation = -g_D.angle;
  // Only the two mirror bits are replaced; the other bits of the flags are kept.
  host->BlockMirrorFlags = (host->BlockMirrorFlags & ~3) | g_D.mirror;
  host->BlockLayerPairingMode = g_D.pairing;
  s.PasteFactors[0] = g_D.factor[0];
  s.PasteFactors[1] = g_D.factor[1];
  // Both corners are scaled from the origin, not from the frame's own corner: x from 10 to 110
  // with factor 2 becomes 20 to 220. The rubber size below needs these scaled values.
  s.PasteFrame[0] *= g_D.factor[0];
  s.PasteFrame[2] *= g_D.factor[0];
  s.PasteFrame[1] *= g_D.factor[1];
  s.PasteFrame[3] *= g_D.factor[1];
  SetBlokkRubberSize(s.PasteFrame[0], s.PasteFrame[1], s.PasteFrame[2], s.PasteFrame[3]);
  EndDialog(dialog, IDOK);
}

void Command(HWND dialog, int id, int code) {
  switch (id) {
    // Edits also notify about focus and other events, so only EN_CHANGE counts as typing.
    case 1002: case 1005: if (code == EN_CHANGE) FactorTyped(dialog, id == 1002 ? 0 : 1); return;
    case 1008: case 1012: if (code == EN_CHANGE) SizeTyped(dialog, id == 1008 ? 0 : 1); return;
    case 1003: FactorStep(dialog, 0, 0.5); return;
    case 1004: FactorStep(dialog, 0, -0.5); return;
    case 1006: FactorStep(dialog, 1, 0.5); return;
    case 1007: FactorStep(dialog, 1, -0.5); return;
    case 1104: case 1107: {
      const int axis = id == 1104 ? 0 : 1;
      g_D.factor[axis] = 1.0;
      ShowFactor(dialog, axis);
      ShowSize(dialog, axis);
      return;
    }
    case 1009: SizeStep(dialog, 0, 0.5); return;
    case 1010: SizeStep(dialog, 0, -0.5); return;
    case 1013: SizeStep(dialog, 1, 0.5); return;
    case 1014: SizeStep(dialog, 1, -0.5); return;
    case 1011: SizeMeasured(dialog, 0, id); return;
    case 1015: SizeMeasured(dialog, 1, id); return;
    case 32026: AngleCombo(dialog, code); return;
    case 19000: case 19001: case 19002: case 19003:
      // The control number gives the quarter turn: 19002 is 180 degrees.
      g_D.angle = 90.0 * (id - 19000);
      ShowAngle(dialog);
      return;
    case 32139: g_D.angle += 0.5; ShowAngle(dialog); return;
    case 32140: g_D.angle -= 0.5; ShowAngle(dialog); return;
    case 32141: {
      double value = 0.0;
      if (MeresBufferLekerdezes(dialog, 0, &value, id)) {
        g_D.angle = drawcmd::PlacementAngleNormalised(value);
        ShowAngle(dialog);
      }
      return;
    }
    // Flips the copy's bit without asking the check box, so the two agree only because Init set
    // the mark from the same bit.
    case 10333: g_D.mirror ^= 1; return;
    case 10332: g_D.mirror ^= 2; return;
    case 32030: drawbase::UserValues().BlokkPozSupport ^= 1; return;
    case 11026:
      drawbase::State().FullContentDrag = drawbase::State().FullContentDrag ? 0 : 1;
      InvalidateRect(GetDlgItem(dialog, 1001), nullptr, FALSE);
      return;
    case 11027: case 11028: case 11029:
      g_D.pairing = id - 11027;
      ShowPairing(dialog);
      return;
    case 11030:
      DialogBoxParamA(drawbase::Host()->BaseResourceInstance, "BlokkRetegParosit", dialog, BlkRtgParositDlg, 0);
      return;
    case 2082: drawbase::HelpTopicShow("ReveRozara", kHelpTopic); return;
    case IDOK: Ok(dialog); return;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return;
    default: return;
  }
}

// These two lists choose the arrow drawn on a spin button and must match the sign of the step
// Command gives the same number.
bool IsRaising(int id) { return id == 1003 || id == 1006 || id == 1009 || id == 1013 || id == 32139; }
bool IsLowering(int id) { return id == 1004 || id == 1007 || id == 1010 || id == 1014 || id == 32140; }

}  // namespace

TARVO_EXPORT INT_PTR CALLBACK CopyClipboardDataDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_COMMAND: Command(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int id = static_cast<int>(wParam);
      if (!item) return FALSE;
      if (id == 1001) {
        BlokkExamplePaint(dialog, 1001, 1);
        return TRUE;
      }
      if (IsRaising(id) || IsLowering(id)) {
        CheckIncrementButton(item, IsRaising(id) ? 1 : 2, dialog);
        return TRUE;
      }
      // The button drawing gets no angle as an argument, so the shared dialog angle is set from
      // the copy before each draw.
      if (id >= 19000 && id <= 19003) {
        // The button of the angle shown is drawn marked.
        drawcmd::BlockDialogAngle() = g_D.angle;
        AngleButtonDraw(dialog, id, item, 1);
        return TRUE;
      }
      return FALSE;
    }
    case WM_TIMER:
      if (wParam != INCREMENT_BUTTON_TIMER) return FALSE;
      IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_HELP: drawbase::HelpTopicShow("ReveRozara", kHelpTopic); return TRUE;
    // Stops the repeat timer even if the dialog closes while it is running.
    case WM_DESTROY: KillTimer(dialog, INCREMENT_BUTTON_TIMER); return FALSE;
    default: return FALSE;
  }
}
