// The file dialogs of the load-block and save-as-block commands with their hook
// templates: the load dialog previews the selected block and sets its scale, mirroring,
// angle and layer pairing; the save dialogs show the collected block, its text and how
// it is collected. The load dialog works on copies and hands them over only when its
// OK is accepted, so that Cancel leaves the block header and the paste factors as they
// were. Also the painters that draw the paste buffer into a dialog control.
#include "block_dialogs.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "../base/base.h"
#include "../base/base_messages.h"
#include "../base/context.h"
#include "../render/render.h"
#include "angle_buttons.h"
#include "dialog_angle.h"
#include "base_utils.h"
#include "block_commands.h"
#include "block_file.h"
#include "block_layer_pairing.h"
#include "command.h"
#include "coordinate_dialog.h"
#include "dialog_place.h"
#include "drawing_size.h"
#include "file_extension.h"
#include "layers.h"
#include "../database/database.h"
#include "coordinates.h"
#include "db_elem.h"
#include "markers.h"
#include "measurement.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "record_render.h"
#include "spin_buttons.h"
#include "user_transform.h"
#include "view.h"
#include "window_cut.h"

namespace drawcmd {
using drawbase::Host;
using drawbase::Settings;
using drawbase::State;

// One working record, g_B, serves the load dialog and both save dialogs. It is filled from the
// header in the base state when a dialog opens, edited by the fields and buttons, and copied back
// on OK: the save dialogs do so on CDN_FILEOK, the load dialog when it is destroyed. Scale and
// size are two views of one factor, so a change to either rewrites the other field, and fillGuard
// keeps such writes from being taken for typing. Previews borrow the global view and the window
// fields of the host, aim them at a dialog control and paint the paste buffer there.
void FitViewToPreview(const RECT& client, const double* extentField) {
  double extent[4];  // the extent may be a field of the packed base state
  std::memcpy(extent, extentField, sizeof extent);
  BaseState& s = State();
  // A margin of two pixels stays free on each side.
  const int32_t window[4] = {client.left + 2, client.top + 2, client.right - 2, client.bottom - 2};
  for (int i = 0; i < 4; ++i) s.WindowRect[i] = window[i];
  // A control too small to hold the margins still gives a span of 1, so the divisions below cannot
  // meet zero.
  const double spanX = std::fmax(1.0, window[2] - window[0] - 1.0);
  const double spanY = std::fmax(1.0, window[3] - window[1] - 1.0);
  const double width = extent[2] - extent[0], height = extent[3] - extent[1];
  // The larger ratio wins, so the whole extent fits in both directions. With spans of 100 and 50
  // pixels an extent of 200 by 50 gives ratios 2 and 1, scale 2, and a view of 200 by 100 centred
  // on the extent.
  double scale = std::fmax(width / spanX, height / spanY);
  // An empty or reversed extent, or one holding no real numbers, falls back to scale 1; the
  // negated test also catches NaN.
  if (!(scale > 0.0) || !std::isfinite(scale)) scale = 1.0;
  const double cx = (extent[0] + extent[2]) / 2, cy = (extent[1] + extent[3]) / 2;
  const double view[4] = {cx - scale * spanX / 2, cy - scale * spanY / 2, cx + scale * spanX / 2,
                          cy + scale * spanY / 2};
  for (int i = 0; i < 4; ++i) s.ViewRect[i] = view[i];
  s.YXScaleRatio = 1.0;
  s.XScale = s.YScale = scale;
}

// Brings a finite angle into 0 to 360 and turns a non-finite one into 0. 360 itself is kept; 725
// becomes 5 and -90 becomes 270.
double PlacementAngleNormalised(double angle) {
  if (!std::isfinite(angle)) return 0.0;
  if (angle >= 0.0 && angle <= 360.0) return angle;
  // One step, not a loop of turns: a huge typed angle would never come into range.
  angle = std::fmod(angle, 360.0);
  return angle < 0.0 ? angle + 360.0 : angle;
}

// Fetches the text for either kind of change and reports through typed which one it was. False
// means there is nothing to take over, and text is then not to be used.
bool PlacementAngleComboText(HWND dialog, int code, char* text, int size, bool* typed) {
  *typed = code == CBN_EDITCHANGE;
  // While CBN_SELCHANGE is handled the edit field still shows the old text, so the new one is read
  // from the list entry.
  if (code == CBN_SELCHANGE) {
    const LRESULT entry = SendDlgItemMessageA(dialog, 32026, CB_GETCURSEL, 0, 0);
    // CB_GETLBTEXT knows no buffer size. The length excludes the terminator, so it has to stay
    // below size.
    if (entry < 0 || SendDlgItemMessageA(dialog, 32026, CB_GETLBTEXTLEN, static_cast<WPARAM>(entry), 0) >= size)
      return false;
    SendDlgItemMessageA(dialog, 32026, CB_GETLBTEXT, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(text));
    return true;
  }
  if (code != CBN_EDITCHANGE) return false;
  GetDlgItemTextA(dialog, 32026, text, size);
  return true;
}

// Going down stops below 0.501, so a half step cannot reach zero or turn negative: 1.0 goes to
// 0.5, and the next step down is refused. Steps up have no limit.
bool PlacementScaleStep(double* factor, double step) {
  if (step < 0 && *factor < 0.501) return false;
  *factor += step;
  return true;
}

bool PlacementSizeSet(double* factor, double frame, double size) {
  if (size < 0.001 || frame < 0.0001) return false;
  *factor = size / frame;
  return true;
}

bool PlacementSizeStep(double* factor, double frame, double step) {
  return PlacementSizeSet(factor, frame, frame * *factor + step);
}

// Overwrites the main window handle and the work area of the host. The caller must save both
// beforehand, put them back and release the returned device context, as PreviewPaint does.
HDC PreviewTargetOpen(HWND control, RECT* client) {
  ApplDllVezMu* host = Host();
  GetClientRect(control, client);
  HDC dc = GetDC(control);
  host->MainWindowHandle = control;
  host->WorkAreaRect = RECT{client->left + 2, client->top + 2, client->right - 2, client->bottom - 2};
  WindowScreenON(dc);
  return dc;
}

namespace {

// The same span that HeaderReset clears, starting at BlockMarks; the offsets below locate single
// fields inside a byte copy of it.
constexpr int32_t kHeaderSize = 156;
constexpr size_t kFrameOffset = offsetof(BaseState, PasteFrame) - offsetof(BaseState, BlockMarks);
constexpr size_t kTextOffset = offsetof(BaseState, BlockText) - offsetof(BaseState, BlockMarks);
constexpr size_t kUnitOffset = offsetof(BaseState, BlockUnit) - offsetof(BaseState, BlockMarks);
constexpr int32_t kPathSize = 260;

// The state of the block dialogs (one set, shared by the three).
struct BlockDialogState {
  uint8_t header[kHeaderSize];
  // The block header and paste factors as the load dialog found them: the previews
  // load blocks over them, and Cancel gives them back.
  uint8_t openingHeader[kHeaderSize];
  double openingFactors[2];
  int32_t openingLayerCount;
  char openingLayers[BLOCK_LAYER_COUNT][BLOCK_LAYER_NAME_SIZE];
  // The x and y factors being edited; the host sees them only after an accepted OK.
  double scale[2];
  // Two independent bits, as in the low bits of BlockMirrorFlags.
  int32_t mirror;
  bool previewOn;
  // Once the user has opened the layer pairing, OK no longer asks the layer warning.
  bool pairingOpened;
  // Makes the centring happen once, although the notice that triggers it may come again.
  bool firstInit;
  bool accepted;         // the load dialog's OK went through
  // The path last tried, whether it loaded or not, so that one file is not read twice in a row.
  char lastFile[kPathSize];
  bool lastFailed;       // the file shown was refused: its message was given once
  int32_t fillGuard;     // 0 while the dialog writes its own fields
};
BlockDialogState g_B{};

uint8_t* StateHeader() { return reinterpret_cast<uint8_t*>(&State().BlockMarks); }
char* HeaderText() { return reinterpret_cast<char*>(g_B.header + kTextOffset); }

// The block dialogs' preview: the paste buffer under the working copy's frame.
void BlockDialogPreviewPaint(HWND dialog, int32_t controlId);

double FrameGet(int i) {
  double v = 0.0;
  // The header is a plain byte array, so its doubles are copied out and not read through a pointer
  // that might be misaligned.
  std::memcpy(&v, g_B.header + kFrameOffset + 8 * i, 8);
  return v;
}
void FrameSet(int i, double v) { std::memcpy(g_B.header + kFrameOffset + 8 * i, &v, 8); }

// Entries 0 and 1 hold the lower x and y, 2 and 3 the upper ones, so the opposite edge lies two
// places on.
double FrameSize(int axis) { return FrameGet(axis + 2) - FrameGet(axis); }

// Takes at most two characters, so the unit field needs no terminator of its own.
void DrawingUnit(char* out, size_t size) { std::snprintf(out, size, "%.2s", Settings().UnitText); }

void Show(HWND dialog, int id, const char* format, double value, const char* unit) {
  char text[96];
  std::snprintf(text, sizeof text, format, value);
  std::strncat(text, unit, sizeof text - std::strlen(text) - 1);
  // SetDlgItemTextA raises EN_CHANGE before it returns. The zero tells the handlers that the
  // program and not the user wrote the field.
  g_B.fillGuard = 0;
  SetDlgItemTextA(dialog, id, text);
  g_B.fillGuard = 1;
}

void ShowScale(HWND dialog, int axis) {
  Show(dialog, axis == 0 ? 1002 : 1005, "%-.5f", g_B.scale[axis], "");
}

void ShowSize(HWND dialog, int axis) {
  char unit[8];
  DrawingUnit(unit, sizeof unit);
  // The size shown is the unscaled frame times the factor; the frame in g_B stays unscaled until
  // LoadDestroy.
  Show(dialog, axis == 0 ? 1008 : 1012, "%-.2f ", FrameSize(axis) * g_B.scale[axis], unit);
}

void ShowAngle(HWND dialog, const char* format) {
  char unit[32] = {};
  drawrender::AngleUnitText(unit, sizeof unit);
  char text[96];
  std::snprintf(text, sizeof text, format, drawcmd::BlockDialogAngle());
  std::strncat(text, " ", sizeof text - std::strlen(text) - 1);
  std::strncat(text, unit, sizeof text - std::strlen(text) - 1);
  g_B.fillGuard = 0;
  SetDlgItemTextA(dialog, 32026, text);
  g_B.fillGuard = 1;
  // The quarter-turn buttons follow the angle, whichever control changed it.
  AngleButtonsShow(dialog, 0);
}


void ParentTitle(HWND dialog, int32_t stringId) {
  char folder[kPathSize] = {};
  // The hook dialog is a child of the file dialog, and the file dialog answers the CDM messages
  // and carries the title.
  SendMessageA(GetParent(dialog), CDM_GETFOLDERPATH, sizeof folder, reinterpret_cast<LPARAM>(folder));
  const size_t n = std::strlen(folder);
  // A drive root already ends in a backslash; other folders get one if there is room for it.
  if (n > 0 && n + 1 < sizeof folder && folder[n - 1] != '\\') std::strcat(folder, "\\");
  char title[kPathSize + 96];
  std::snprintf(title, sizeof title, "%s - %s", drawbase::BaseString(stringId), folder);
  SetWindowTextA(GetParent(dialog), title);
}

void HeaderFromState() { std::memcpy(g_B.header, StateHeader(), kHeaderSize); }

// The block chosen in the load dialog shown: its texts and pairing, after a load.
void LoadedShow(HWND dialog) {
  BlockSizeTextsShow(dialog, 1);
  BlokkReteg_ParositasIni(dialog);
}

// --- the load dialog --------------------------------------------------------------------

void LoadInit(HWND dialog) {
  const ApplDllVezMu* host = Host();
  const BaseState& s = State();
  g_B.previewOn = false;
  g_B.pairingOpened = false;
  g_B.accepted = false;
  g_B.lastFile[0] = 0;
  g_B.lastFailed = false;
  g_B.firstInit = true;
  g_B.fillGuard = 1;
  // 49 characters and a terminator fill the 50 bytes that are copied into the header text.
  SendDlgItemMessageA(dialog, 1020, EM_LIMITTEXT, 49, 0);
  AngleListFill(GetDlgItem(dialog, 32026));
  HeaderFromState();
  // The opening values have to be saved here, before LoadInitDone loads the first block over the
  // header.
  std::memcpy(g_B.openingHeader, g_B.header, kHeaderSize);
  g_B.openingFactors[0] = s.PasteFactors[0];
  g_B.openingFactors[1] = s.PasteFactors[1];
  g_B.openingLayerCount = host->BlockLayerTableCount;
  if (host->BlockLayerTableNames)
    std::memcpy(g_B.openingLayers, host->BlockLayerTableNames, sizeof g_B.openingLayers);
  g_B.scale[0] = s.PasteFactors[0];
  g_B.scale[1] = s.PasteFactors[1];
  // Only the two mirror bits are taken into the working copy; LoadFileOk puts them back beside the
  // other flags.
  g_B.mirror = host->BlockMirrorFlags & 3;
  ShowAngle(dialog, "%.1f");
  SetDlgItemTextA(GetParent(dialog), IDOK, drawbase::BaseString(159));
  ShowScale(dialog, 0);
  ShowScale(dialog, 1);
  // A stored mode outside 0 to 2 is shown as the first radio button. The button for manual pairing
  // is enabled in mode 0 only.
  const int32_t mode = host->BlockLayerPairingMode < 0 || host->BlockLayerPairingMode > 2 ? 0 : host->BlockLayerPairingMode;
  CheckRadioButton(dialog, 11027, 11029, 11027 + mode);
  EnableWindow(GetDlgItem(dialog, 11030), mode == 0);
}

// Sets the check boxes from the stored values. It runs at each WM_PAINT and after the mirror
// clicks, so the boxes show the state and not their own clicks.
void LoadChecks(HWND dialog) {
  const BaseState& s = State();
  CheckDlgButton(dialog, 11026, s.FullContentDrag ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 32030, drawbase::UserValues().BlokkPozSupport ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 10333, (g_B.mirror & 1) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 10332, (g_B.mirror & 2) ? BST_INDETERMINATE : BST_UNCHECKED);
}

// Runs when the file dialog has finished its layout. Besides the centring it loads the block last
// used, so that a preview is there before anything is selected.
void LoadInitDone(HWND dialog) {
  ApplDllVezMu* host = Host();
  if (g_B.firstInit) {
    g_B.firstInit = false;
    DialogBoxKozepre(host->MainWindowHandle, GetParent(dialog));
    BlockAngleButtonsCreate(dialog);
  }
  g_B.previewOn = true;
  const int n = std::snprintf(g_B.lastFile, sizeof g_B.lastFile, "%s%s", host->BlockFolder, host->BlockFileName);
  // A path that did not fit is dropped, not used truncated, and then counts as a failed load.
  if (n < 0 || n >= kPathSize) g_B.lastFile[0] = 0;
  // LoadBlokkData reports success with 0. The result is kept because BlokkLoadSelect answers from
  // it when the same path comes up again.
  g_B.lastFailed = !(g_B.lastFile[0] && LoadBlokkData(g_B.lastFile) == 0);
  if (!g_B.lastFailed) LoadedShow(dialog);
}

// The load dialog's OK: refused (non-zero) when no block is loaded or the pairing
// warning keeps it.
LRESULT LoadFileOk(HWND dialog, const void* notice) {
  if (!BlokkLoadSelect(dialog, notice, &g_B.fillGuard)) return 1;
  ApplDllVezMu* host = Host();
  // Replaces the low two bits and leaves the other flags alone.
  host->BlockMirrorFlags = (host->BlockMirrorFlags & ~3) | g_B.mirror;
  if (BlockLayerPairWarning(dialog, g_B.pairingOpened ? 1 : 0)) return 1;
  // LoadDestroy runs later and tells OK from Cancel by this flag alone.
  g_B.accepted = true;
  return 0;
}

// Only an accepted OK hands the scaled frame, the header and the factors over; after
// Cancel the header and factors are those the dialog found.
void LoadDestroy(HWND dialog) {
  KillTimer(dialog, INCREMENT_BUTTON_TIMER);
  BaseState& s = State();
  // Selecting files for preview has already loaded blocks over the header and the layer table, so
  // leaving without OK has to undo that.
  if (!g_B.accepted) {
    std::memcpy(StateHeader(), g_B.openingHeader, kHeaderSize);
    s.PasteFactors[0] = g_B.openingFactors[0];
    s.PasteFactors[1] = g_B.openingFactors[1];
    ApplDllVezMu* host = Host();
    host->BlockLayerTableCount = g_B.openingLayerCount;
    if (host->BlockLayerTableNames)
      std::memcpy(host->BlockLayerTableNames, g_B.openingLayers, sizeof g_B.openingLayers);
    SetBlokkRubberSize(s.PasteFrame[0], s.PasteFrame[1], s.PasteFrame[2], s.PasteFrame[3]);
    return;
  }
  // The frame is handed over in its scaled size: -4 to 6 at factor 2 becomes -8 to 12.
  FrameSet(0, FrameGet(0) * g_B.scale[0]);
  FrameSet(2, FrameGet(2) * g_B.scale[0]);
  FrameSet(1, FrameGet(1) * g_B.scale[1]);
  FrameSet(3, FrameGet(3) * g_B.scale[1]);
  // The header must be in the base state before the rubber frame is set, since that call reads the
  // scaled PasteFrame from there.
  std::memcpy(StateHeader(), g_B.header, kHeaderSize);
  s.PasteFactors[0] = g_B.scale[0];
  s.PasteFactors[1] = g_B.scale[1];
  SetBlokkRubberSize(s.PasteFrame[0], s.PasteFrame[1], s.PasteFrame[2], s.PasteFrame[3]);
}

void ScaleTyped(HWND dialog, int axis) {
  char text[64] = {};
  GetDlgItemTextA(dialog, axis == 0 ? 1002 : 1005, text, sizeof text);
  const double value = qv_atof(text);
  // Smaller values, such as a lone 0 at the start of typing, leave the last factor in force.
  if (value < 0.001) return;
  g_B.scale[axis] = value;
  // A typed size writes the scale field, whose EN_CHANGE arrives here; without the guard the size
  // would be rewritten while the user is still typing it.
  if (g_B.fillGuard == 1) ShowSize(dialog, axis);
}

void SizeTyped(HWND dialog, int axis) {
  if (g_B.fillGuard != 1) return;
  char text[64] = {};
  GetDlgItemTextA(dialog, axis == 0 ? 1008 : 1012, text, sizeof text);
  // Shows the scale but not the size, so the field being typed in is left alone.
  if (PlacementSizeSet(&g_B.scale[axis], FrameSize(axis), qv_atof(text))) ShowScale(dialog, axis);
}

void ScaleStep(HWND dialog, int axis, double step) {
  if (!PlacementScaleStep(&g_B.scale[axis], step)) return;
  ShowScale(dialog, axis);
  ShowSize(dialog, axis);
}

void SizeStep(HWND dialog, int axis, double step) {
  if (!PlacementSizeStep(&g_B.scale[axis], FrameSize(axis), step)) return;
  ShowScale(dialog, axis);
  // The size is shown again from the new factor, so both fields agree after the step.
  ShowSize(dialog, axis);
}

void AngleSet(HWND dialog, double angle, const char* format) {
  // BlockDialogAngle hands out a reference, so the assignment changes the stored angle itself.
  drawcmd::BlockDialogAngle() = angle;
  ShowAngle(dialog, format);
}

void AngleCombo(HWND dialog, int code) {
  if (g_B.fillGuard != 1) return;
  char text[64] = {};
  bool typed = false;
  if (!PlacementAngleComboText(dialog, code, text, sizeof text, &typed)) return;
  // A typed angle is brought into range, a list entry is taken as it stands. The field is not
  // rewritten, which would disturb the typing; only the buttons are refreshed.
  drawcmd::BlockDialogAngle() = typed ? PlacementAngleNormalised(qv_atof(text)) : qv_atof(text);
  AngleButtonsShow(dialog, 0);
}

// Of each pair of control numbers the first belongs to the x axis and the second to y. Scale
// buttons change the factor by 0.5, size buttons the finished size by 0.5 units.
void LoadCommand(HWND dialog, int id, int code) {
  ApplDllVezMu* host = Host();
  switch (id) {
    case 1002: case 1005: if (code == EN_CHANGE) ScaleTyped(dialog, id == 1002 ? 0 : 1); return;
    case 1008: case 1012: if (code == EN_CHANGE) SizeTyped(dialog, id == 1008 ? 0 : 1); return;
    case 1003: ScaleStep(dialog, 0, 0.5); return;
    case 1004: ScaleStep(dialog, 0, -0.5); return;
    case 1006: ScaleStep(dialog, 1, 0.5); return;
    case 1007: ScaleStep(dialog, 1, -0.5); return;
    case 1009: SizeStep(dialog, 0, 0.5); return;
    case 1010: SizeStep(dialog, 0, -0.5); return;
    case 1013: SizeStep(dialog, 1, 0.5); return;
    case 1014: SizeStep(dialog, 1, -0.5); return;
    case 1011: case 1015: {
      const int axis = id == 1011 ? 0 : 1;
      double value = 0.0;
      // The measured length is taken as the wanted size; if no value comes back or the size is
      // refused, the fields stay unchanged.
      if (MeresBufferLekerdezes(dialog, 1, &value, id) && PlacementSizeSet(&g_B.scale[axis], FrameSize(axis), value)) {
        ShowScale(dialog, axis);
        ShowSize(dialog, axis);
      }
      return;
    }
    case 1104: case 1107: {
      const int axis = id == 1104 ? 0 : 1;
      g_B.scale[axis] = 1.0;
      ShowScale(dialog, axis);
      ShowSize(dialog, axis);
      return;
    }
    case 1020:
      if (code == EN_CHANGE) {
        char text[50] = {};
        GetDlgItemTextA(dialog, 1020, text, sizeof text);
        // The whole zero-filled buffer is copied, so nothing of a longer earlier text remains
        // behind the new one.
        std::memcpy(HeaderText(), text, sizeof text);
      }
      return;
    // The click flips a bit in the working copy, and LoadChecks then shows the result.
    case 10333: g_B.mirror ^= 1; LoadChecks(dialog); return;
    case 10332: g_B.mirror ^= 2; LoadChecks(dialog); return;
    case 11026: State().FullContentDrag = State().FullContentDrag ? 0 : 1; return;
    case 11027: case 11028: case 11029:
      // The control numbers follow the modes, so 11029 gives mode 2.
      host->BlockLayerPairingMode = id - 11027;
      EnableWindow(GetDlgItem(dialog, 11030), id == 11027);
      return;
    case 11030:
      // Noted before the dialog runs; opening it is enough to skip the warning at OK, whatever is
      // changed inside.
      g_B.pairingOpened = true;
      DialogBoxParamA(host->BaseResourceInstance, "BlokkRetegParosit", dialog, BlkRtgParositDlg, 0);
      return;
    // The four buttons stand for quarter turns: 19003 gives 270.
    case 19000: case 19001: case 19002: case 19003: AngleSet(dialog, 90.0 * (id - 19000), "%.1f"); return;
    case 32026: AngleCombo(dialog, code); return;
    case 32139: AngleSet(dialog, drawcmd::BlockDialogAngle() + 0.5, "%7.1f"); return;
    case 32140: AngleSet(dialog, drawcmd::BlockDialogAngle() - 0.5, "%7.1f"); return;
    case 32141: {
      double value = 0.0;
      if (MeresBufferLekerdezes(dialog, 0, &value, id)) AngleSet(dialog, PlacementAngleNormalised(value), "%7.1f");
      return;
    }
    case 32030: drawbase::UserValues().BlokkPozSupport ^= 1; return;
    default: return;
  }
}

bool IsRaising(int id) { return id == 1003 || id == 1006 || id == 1009 || id == 1013 || id == 32139; }
bool IsLowering(int id) { return id == 1004 || id == 1007 || id == 1010 || id == 1014 || id == 32140; }

BOOL CommonDrawItem(HWND dialog, WPARAM wParam, LPARAM lParam) {
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  const int id = static_cast<int>(wParam);
  if (!item) return FALSE;
  if (id == 1001) {
    // Painting waits until a block may have been loaded, and focus or selection changes do not
    // repaint the preview.
    if (g_B.previewOn && (item->itemAction & ODA_DRAWENTIRE)) BlockDialogPreviewPaint(dialog, 1001);
    return TRUE;
  }
  if (IsRaising(id) || IsLowering(id)) {
    // Raising buttons get direction 1, lowering ones 2.
    CheckIncrementButton(item, IsRaising(id) ? 1 : 2, dialog);
    return TRUE;
  }
  if (id >= 19000 && id <= 19003) {
    AngleButtonDraw(dialog, id, item, 0);
    return TRUE;
  }
  return FALSE;
}

UINT_PTR Answer(HWND dialog, LRESULT result) {
  // A dialog procedure cannot return a notification result directly: it is stored in the window
  // and TRUE says that it is there. For CDN_FILEOK a non-zero result keeps the file dialog open.
  SetWindowLongPtrA(dialog, DWLP_MSGRESULT, result);
  return TRUE;
}

// --- the save dialogs -----------------------------------------------------------------

struct OptionGroup {
  int first, last;
  int32_t ApplDllVezMu::*word;
};
const OptionGroup kOptionGroups[5] = {
    {11024, 11025, &ApplDllVezMu::BlokkVagas},
    {11021, 11023, &ApplDllVezMu::BlokkFeliratBlokkba},
    {11031, 11033, &ApplDllVezMu::BlokkSzimbolBlokkba},
    {11034, 11036, &ApplDllVezMu::BlokkBmpBlokkba},
    {11037, 11039, &ApplDllVezMu::BlokkAdatbazisBlokkba},
};

void OptionGroupCheck(HWND dialog, const OptionGroup& g) {
  const int32_t index = Host()->*g.word;
  const int count = g.last - g.first + 1;
  // A stored value outside the run is shown as its first button, while the setting itself is not
  // changed.
  CheckRadioButton(dialog, g.first, g.last, g.first + (index < 0 || index >= count ? 0 : index));
}

void SaveInit(HWND dialog, bool withOptions) {
  BaseState& s = State();
  if (withOptions)
    for (const OptionGroup& g : kOptionGroups) OptionGroupCheck(dialog, g);
  EnableWindow(GetDlgItem(dialog, 1020), TRUE);
  SendDlgItemMessageA(dialog, 1020, EM_LIMITTEXT, 49, 0);
  SetDlgItemTextA(GetParent(dialog), IDOK, drawbase::BaseString(83));
  SetWindowTextA(GetParent(dialog), drawbase::BaseString(81));
  HeaderFromState();
  // The designation dialog passes no options and leaves the signs of the factors alone.
  if (withOptions) {
    // Mirroring is not saved with a block.
    s.PasteFactors[0] = std::fabs(s.PasteFactors[0]);
    s.PasteFactors[1] = std::fabs(s.PasteFactors[1]);
  }
  g_B.scale[0] = s.PasteFactors[0];
  g_B.scale[1] = s.PasteFactors[1];
  g_B.previewOn = true;
  g_B.firstInit = true;
  // The size fields are left out here; the header was already copied above.
  BlockSizeTextsShow(dialog, 0);
}

bool SaveOption(HWND dialog, int id) {
  for (const OptionGroup& g : kOptionGroups) {
    // The runs do not overlap, so the first match settles it.
    if (id < g.first || id > g.last) continue;
    Host()->*g.word = id - g.first;
    OptionGroupCheck(dialog, g);
    // The setting affects how the block is collected, so the block is refreshed before the preview
    // is told to repaint.
    BlockSaveWindowRefresh();
    InvalidateRect(GetDlgItem(dialog, 1001), nullptr, FALSE);
    return true;
  }
  return false;
}

// Shared by both save dialogs; withOptions marks the one that has the radio groups.
UINT_PTR SaveHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, bool withOptions,
                  int32_t helpTopic) {
  switch (message) {
    case WM_INITDIALOG: SaveInit(dialog, withOptions); return TRUE;
    case WM_PAINT:
      if (withOptions) {
        OptionGroupCheck(dialog, kOptionGroups[0]);
        OptionGroupCheck(dialog, kOptionGroups[1]);
      }
      return FALSE;
    case WM_DRAWITEM: return CommonDrawItem(dialog, wParam, lParam);
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (withOptions && SaveOption(dialog, id)) return TRUE;
      if (id == 1020 && HIWORD(wParam) == EN_CHANGE) {
        char text[50] = {};
        GetDlgItemTextA(dialog, 1020, text, sizeof text);
        std::memcpy(HeaderText(), text, sizeof text);
      }
      return TRUE;
    }
    case WM_HELP: drawbase::HelpTopicShow("ReveRozara", helpTopic); return TRUE;
    case WM_NOTIFY: {
      const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
      if (!notice) return FALSE;
      if (notice->code == CDN_FILEOK) {
        // The edited text reaches the base state here. Cancel never gets this far, so the header
        // stays as it was.
        std::memcpy(StateHeader(), g_B.header, kHeaderSize);
        return Answer(dialog, 0);
      }
      if (notice->code == CDN_FOLDERCHANGE) ParentTitle(dialog, 81);
      if (notice->code == CDN_INITDONE && g_B.firstInit) {
        g_B.firstInit = false;
        DialogBoxKozepre(Host()->MainWindowHandle, GetParent(dialog));
      }
      return FALSE;
    }
    default: return FALSE;
  }
}

// The file dialog of the block commands; the chosen path becomes the block folder,
// file name and path of the host record.
bool BlockFileDialog(HWND owner, bool save, const char* templateName, LPOFNHOOKPROC hook) {
  ApplDllVezMu* host = Host();
  char file[kPathSize] = {};
  char title[kPathSize] = {};
  // The copy is capped one below the buffer size, so the zero-filled buffer stays terminated.
  std::memcpy(file, host->BlockFileName, strnlen(host->BlockFileName, kPathSize - 1));
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.hInstance = host->BaseResourceInstance;
  ofn.lpstrFilter = save ? "*.BLK\0*.BLK\0" : "*.Blk;*.Dbl\0*.Blk;*.Dbl\0";
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = sizeof title;
  ofn.lpstrInitialDir = host->BlockFolder;
  ofn.lpstrTitle = drawbase::BaseString(save ? 81 : 136);
  ofn.lpstrDefExt = save ? "BLK" : "Blk";
  ofn.lpfnHook = hook;
  ofn.lpTemplateName = templateName;
  ofn.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
              (save ? 0 : OFN_FILEMUSTEXIST);
  const BOOL chosen = save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
  // Cancel or a failure returns before a host field is touched.
  if (!chosen) return false;
  if (save) {
    // Both strings get the extension, because the name is stored from one and the path from the
    // other.
    FajlKiterjesztesEll_Kieg(file, "BLK", nullptr);
    FajlKiterjesztesEll_Kieg(title, "BLK", nullptr);
  } else {
    // A loaded block carries no name into the groups its placement makes: the name
    // would tell the modules a group of their own kind.
    std::memset(State().BlockText, 0, sizeof State().BlockText);
  }
  const char* slash = std::strrchr(file, '\\');
  // The folder keeps its final backslash, so that LoadInitDone can join it directly with the file
  // name. A path without a backslash leaves the folder empty.
  const size_t folderLength = slash ? static_cast<size_t>(slash - file + 1) : 0;
  // Each field is cleared in full before the copy, which supplies the terminator and removes the
  // rest of a longer old name.
  std::memset(host->BlockFolder, 0, kPathSize);
  std::memcpy(host->BlockFolder, file, folderLength);
  std::memset(host->BlockFileName, 0, kPathSize);
  std::memcpy(host->BlockFileName, title, strnlen(title, kPathSize - 1));
  std::memset(host->BlockPath, 0, kPathSize);
  std::memcpy(host->BlockPath, file, strnlen(file, kPathSize - 1));
  return true;
}

}  // namespace
}  // namespace drawcmd

using namespace drawcmd;
using drawbase::Host;
using drawbase::State;

TARVO_EXPORT int32_t BlokkLoadBox(HWND owner) {
  return BlockFileDialog(owner, false, "BlokkLoad_Open", BlokkLoadOpen) ? 1 : 0;
}

TARVO_EXPORT int32_t BlokkSaveBox(HWND owner) {
  return BlockFileDialog(owner, true, "BlokkSave_Open", BlokkSaveOpen) ? 1 : 0;
}

// The result is the reverse of the other two boxes: 0 when a file was chosen, 1 when not.
TARVO_EXPORT int32_t BlokkSaveDesignationBox(HWND owner) {
  return BlockFileDialog(owner, true, "BlokkSaveDesignationOpen", BlokkSaveDesignationHook) ? 0 : 1;
}

TARVO_EXPORT UINT_PTR CALLBACK BlokkLoadOpen(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: LoadInit(dialog); return TRUE;
    // FALSE lets the dialog go on with its normal painting after the boxes have been set.
    case WM_PAINT: LoadChecks(dialog); return FALSE;
    case WM_DRAWITEM: return CommonDrawItem(dialog, wParam, lParam);
    case WM_TIMER:
      if (wParam != INCREMENT_BUTTON_TIMER) return FALSE;
      IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_COMMAND: LoadCommand(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_HELP: drawbase::HelpTopicShow("ReveRozara", 250); return TRUE;
    // Runs after OK and Cancel alike; LoadDestroy decides between handing over and giving back.
    case WM_DESTROY: LoadDestroy(dialog); return FALSE;
    case WM_NOTIFY: {
      const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
      if (!notice) return FALSE;
      switch (notice->code) {
        case CDN_INITDONE: LoadInitDone(dialog); return FALSE;
        case CDN_SELCHANGE:
          g_B.previewOn = true;
          BlokkLoadSelect(dialog, notice, &g_B.fillGuard);
          return FALSE;
        case CDN_FILEOK: return Answer(dialog, LoadFileOk(dialog, notice));
        case CDN_FOLDERCHANGE: ParentTitle(dialog, 159); return FALSE;
        default: return FALSE;
      }
    }
    default: return FALSE;
  }
}

TARVO_EXPORT UINT_PTR CALLBACK BlokkSaveOpen(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SaveHook(dialog, message, wParam, lParam, true, 249);
}

TARVO_EXPORT UINT_PTR CALLBACK BlokkSaveDesignationHook(HWND dialog, UINT message, WPARAM wParam,
                                                        LPARAM lParam) {
  return SaveHook(dialog, message, wParam, lParam, false, 294);
}

// Loads the file now selected in the file dialog and returns 1 if a block is there to use. Both
// the selection change and OK call it, so OK usually finds the block already loaded.
TARVO_EXPORT int32_t BlokkLoadSelect(HWND dialog, const void*, int32_t* fillGuard) {
  char path[kPathSize] = {};
  const LRESULT got = SendMessageA(GetParent(dialog), CDM_GETFILEPATH, sizeof path, reinterpret_cast<LPARAM>(path));
  if (got <= 0 || path[0] == 0) return 0;
  // The same path is answered from the last result, so a refused file is not tried, or complained
  // about, a second time.
  if (std::strcmp(path, g_B.lastFile) == 0) return g_B.lastFailed ? 0 : 1;
  std::memcpy(g_B.lastFile, path, sizeof path);
  // Held at zero while the load runs, so that field changes in the meantime are not taken for
  // typing. The caller may pass null.
  if (fillGuard) *fillGuard = 0;
  const bool loaded = LoadBlokkData(path) == 0;
  if (fillGuard) *fillGuard = 1;
  g_B.lastFailed = !loaded;
  if (!loaded) return 0;
  LoadedShow(dialog);
  return 1;
}

TARVO_EXPORT INT_PTR CALLBACK LayerPairWarningDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    DialogBoxKozepre(Host()->MainWindowHandle, dialog);
    return TRUE;
  }
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam);
    // Only these three answers close the box: 11048 goes on with the placement, 11047 leads to the
    // pairing dialog, and cancel returns to the load dialog.
    if (id == IDCANCEL || id == 11047 || id == 11048) EndDialog(dialog, id);
    return TRUE;
  }
  return FALSE;
}

// Returns 0 when the load may go on and 1 when the load dialog has to stay. It asks in pairing
// mode 0 only, and not once the user has opened the pairing.
TARVO_EXPORT int32_t BlockLayerPairWarning(HWND dialog, int32_t pairingDialogOpened) {
  ApplDllVezMu* host = Host();
  if (pairingDialogOpened || host->BlockLayerPairingMode != 0) return 0;
  const drawdb::BlockLayerPairing& pairing = drawdb::BlockPairing();
  if (pairing.drawingLayers <= 0) return 0;
  const int32_t active = ActiveLayerGet();
  const int32_t count = host->BlockLayerTableCount;
  // Block layers count from 1, and the loop is also held to the table size in case the count is
  // larger.
  for (int32_t b = 1; b <= count && b <= BLOCK_LAYER_COUNT; ++b) {
    const int32_t target = pairing.map[b];
    // Layers paired with the active layer, or with no existing drawing layer, give no cause for a
    // warning.
    if (target == active || target < 1 || target > pairing.drawingLayers) continue;
    const int32_t state = drawdb::LayerState(target);
    if (state == 1) continue;
    // The first layer in question brings up the box, and its answer holds for the rest, so there
    // is at most one question per OK.
    const INT_PTR answer = DialogBoxParamA(host->BaseResourceInstance, "RetegParFigyelmeztetDlgBox", dialog,
                                           LayerPairWarningDlgProc, 0);
    if (answer == 11048) return 0;
    // Posted and not called, so that the refusal of this OK is finished before the pairing dialog
    // opens. It arrives as a click on 11030, which also sets pairingOpened, so the next OK passes.
    if (answer == 11047) PostMessageA(dialog, WM_COMMAND, 11030, 0);
    return 1;
  }
  return 0;
}

// Shows the frame, text and unit of the working header. With withSize the header is first fetched
// again, as is needed after a load, and the scaled sizes are shown too.
TARVO_EXPORT void BlockSizeTextsShow(HWND dialog, int32_t withSize) {
  if (withSize) {
    HeaderFromState();
    ShowSize(dialog, 0);
    ShowSize(dialog, 1);
  }
  char unit[8];
  // The frame values carry the unit stored with the block, whereas ShowSize uses the unit of the
  // drawing.
  std::snprintf(unit, sizeof unit, "%.2s", reinterpret_cast<const char*>(g_B.header + kUnitOffset));
  // The controls are listed in the order of the frame entries: lower x, lower y, upper x, upper y.
  const int ids[4] = {1017, 1016, 1019, 1018};
  for (int i = 0; i < 4; ++i) Show(dialog, ids[i], " %-.2f ", FrameGet(i), unit);
  // One byte more than the text field, so a text that fills all 50 is still terminated.
  char text[51] = {};
  std::memcpy(text, HeaderText(), 50);
  g_B.fillGuard = 0;
  SetDlgItemTextA(dialog, 1020, text);
  g_B.fillGuard = 1;
  InvalidateRect(GetDlgItem(dialog, 1001), nullptr, FALSE);
}

namespace {

void FrameRectangleDraw(HDC dc, const double* extent) {
  double x0 = extent[0], y0 = extent[1], x1 = extent[2], y1 = extent[3];
  int32_t a[2] = {}, b[2] = {};
  PointFromUserToSreen(&x0, &y0, &a[0], &a[1]);
  PointFromUserToSreen(&x1, &y1, &b[0], &b[1]);
  // The hollow brush keeps the inside of the rectangle from being painted over.
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  // The corners are sorted again on the screen, where the y direction may be reversed. Rectangle
  // leaves out the right and bottom edge, hence the added pixel.
  Rectangle(dc, a[0] < b[0] ? a[0] : b[0], a[1] < b[1] ? a[1] : b[1], (a[0] > b[0] ? a[0] : b[0]) + 1,
            (a[1] > b[1] ? a[1] : b[1]) + 1);
  SelectObject(dc, oldBrush);
}

struct PaintSave {
  BaseState state;
  HWND mainWindow;
  RECT workArea;
};

// The view of the control set up and the paste buffer drawn into it; the caller
// restores the view.
void PreviewPaint(HWND dialog, int32_t controlId, const double* extent, bool frame, int32_t background) {
  HWND control = GetDlgItem(dialog, controlId);
  if (!control) return;
  BaseState& s = State();
  ApplDllVezMu* host = Host();
  const HWND mainWindow = host->MainWindowHandle;
  const RECT workArea = host->WorkAreaRect;
  RECT client{};
  HDC dc = PreviewTargetOpen(control, &client);
  if (background >= 0) {
    HBRUSH brush = background >= 1 && background <= 9 ? static_cast<HBRUSH>(GetStockObject(background))
                   : CreateSolidBrush(background >= 10 ? static_cast<COLORREF>(background) : s.PreviewBackgroundColor);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
    SelectObject(dc, oldBrush);
    // A created brush has to be deleted, a stock brush must not be. By now the old brush is
    // selected again, so the created one is free.
    if (!(background >= 1 && background <= 9)) DeleteObject(brush);
  }
  FitViewToPreview(client, extent);
  OrthoFrame o = OrthoOf(s);
  // The block is shown in its own axes, even if the drawing is working in an ortho frame.
  o.on = 0;
  SetOrtho(s, o);
  SetLineViewWidht();
  set_draw_maszk(1);
  if (background >= 0) {
    if (frame) FrameRectangleDraw(dc, extent);
    if (host->PreviewPrePaintHook) host->PreviewPrePaintHook();
    const double zero = 0.0;
    // Clears whatever shift and angle the last placement left on level 0, so the buffer appears
    // about its own origin.
    SetTranszform(0, &zero, &zero, &zero);
    DrawingDataAdress(0);
    // Draws without writing, so a preview leaves the records of the drawing alone.
    PastePlaceDraw(1, 2, 0);
    DrawingDataAdress(1);
    if (host->PreviewPostPaintHook) host->PreviewPostPaintHook();
    // The marker shows the reference point, the origin of the buffer, and is left out when that
    // lies outside the frame.
    if (frame && extent[0] <= 0.0 && extent[2] >= 0.0 && extent[1] <= 0.0 && extent[3] >= 0.0)
      DrawScreenPointMarker(dc, 0, 0, 0);
  }
  ReleaseDC(control, dc);
  // The window fields are given back here, but the view and the ortho setting are not.
  host->MainWindowHandle = mainWindow;
  host->WorkAreaRect = workArea;
}

}  // namespace

namespace drawcmd {
namespace {
// The preview painted with the view and the host's window fields given back after it.
void PreviewPaintKept(HWND dialog, int32_t controlId, const double* extent, bool frame) {
  ApplDllVezMu* host = Host();
  // The whole base state is copied because the view, scale, window and ortho fields all change
  // during the painting.
  auto save = std::make_unique<PaintSave>(PaintSave{State(), host->MainWindowHandle, host->WorkAreaRect});
  PreviewPaint(dialog, controlId, extent, frame, 0);
  State() = save->state;
  host->MainWindowHandle = save->mainWindow;
  host->WorkAreaRect = save->workArea;
  // Has to follow the restored state, so that the view is set from the old values and not from
  // those of the control.
  ViewSet();
}

void BlockDialogPreviewPaint(HWND dialog, int32_t controlId) {
  double extent[4];
  // Reads the working copy, so the preview follows the header held by the dialog, not the one in
  // the base state.
  for (int i = 0; i < 4; ++i) extent[i] = FrameGet(i);
  PreviewPaintKept(dialog, controlId, extent, true);
}
}  // namespace
}  // namespace drawcmd

// The paste buffer under the frame of its header: the header every caller fills, or,
// in the block dialogs, the working copy that becomes the header only on OK.
TARVO_EXPORT void BlokkExamplePaint(HWND dialog, int32_t controlId, int32_t withFrame) {
  const BaseState& s = State();
  const double extent[4] = {s.PasteFrame[0], s.PasteFrame[1], s.PasteFrame[2], s.PasteFrame[3]};
  PreviewPaintKept(dialog, controlId, extent, withFrame != 0);
}


TARVO_EXPORT void PasteFrameExamplePaint(HWND dialog, int32_t controlId) {
  const BaseState& s = State();
  // Copied out before the painting starts, since the preview changes the base state that these
  // values come from.
  const double extent[4] = {s.PasteFrame[0], s.PasteFrame[1], s.PasteFrame[2], s.PasteFrame[3]};
  PreviewPaintKept(dialog, controlId, extent, false);
}

// The modules fill the paste buffer and its header's frame, as for the block preview:
// the block dialogs' working copy of the header is no frame of theirs.
TARVO_EXPORT void ExamplePaint(HWND dialog, int32_t controlId, int32_t background) {
  const BaseState& s = State();
  const double extent[4] = {s.PasteFrame[0], s.PasteFrame[1], s.PasteFrame[2], s.PasteFrame[3]};
  // Calls the painter without the saving wrapper, so the view stays on the control and the caller
  // has to restore it. This is also the one entry point that passes a background of its own.
  PreviewPaint(dialog, controlId, extent, false, background);
}

