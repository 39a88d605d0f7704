// The drawing settings dialog ("BoxSetDrawing"): paper size, origin and its type, unit
// and scale, title, the extent button and the layer list, edited in working values and
// written to the drawing settings record on OK; its up and down buttons repeat while
// held.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base_utils.h"
#include "../database/database.h"
#include "dialog_place.h"
#include "drawing_settings.h"
#include "drawing_size.h"
#include "layers.h"
#include "layer_editing_internal.h"
#include "layer_lists.h"
#include "spin_buttons.h"
#include "toolbar_state.h"
#include "../base/base_messages.h"
#include "../base/context.h"
#include "base_state.h"
#include "view.h"
#include "window_redraw.h"
#include "record_api.h"
#include "layer_dialogs.h"

using drawdb::LayerDlgWriteBack;
using drawdb::ScaleTableFactor;
using drawdb::ScaleTableText;
using drawdb::WorkingUnitFactor;

using drawbase::BaseBox;
using drawbase::BaseString;
using drawbase::DrawingMode;
using drawbase::HelpTopicShow;
using drawbase::Host;
using drawbase::Settings;
using drawbase::State;

namespace drawcmd {
namespace {

// The numeric order matters: Enable walks whole id ranges and IsIncrementButton tests one. Width
// to origin Y down must stay contiguous from 32001 to 32012, and the unit must directly precede
// the scale.
enum : int {
  kPaperWidth = 32001,
  kPaperHeight = 32002,
  kWidthUp = 32003,
  kWidthDown = 32004,
  kHeightUp = 32005,
  kHeightDown = 32006,
  kOriginX = 32007,
  kOriginY = 32008,
  kOriginXUp = 32009,
  kOriginXDown = 32010,
  kOriginYUp = 32011,
  kOriginYDown = 32012,
  kUnit = 32013,
  kScale = 32014,
  kTitle = 32016,
  kPaper = 32021,
  kOriginOnPaper = 32023,
  kOriginInUnits = 32024,
  kExtent = 32028,
  kLayerListLoad = 32030,
  kLayerName = 32039,
  kHelp = 2082,
};

constexpr int32_t kToolbarButton = 1007;

// Limits in millimetres for stepped and typed sizes. The paper list and the extent button set the
// size without them.
constexpr int32_t kPaperMin = 110;
constexpr int32_t kPaperMax = 32000;
// Millimetres left free on each side of the drawing's extent, so the extent button adds 10 to both
// paper dimensions.
constexpr double kMargin = 5.0;

struct PaperEntry {
  const char* text;
  int32_t width, height;
};
// The list box shows these rows in this order and its selection index is used directly as an index
// here. The blank last row, index 10, stands for a size that matches none of the others.
const PaperEntry kPapers[11] = {
    {"A4  297x210mm", 297, 210},  {"A4  210x297mm", 210, 297},   {"A3  420x297mm", 420, 297},
    {"A3  297x420mm", 297, 420},  {"A2  594x420mm", 594, 420},   {"A2  420x594mm", 420, 594},
    {"A1  594x840mm", 594, 840},  {"A1  840x594mm", 840, 594},   {"A0 1188x840mm", 1188, 840},
    {"A0  840x1188mm", 840, 1188}, {"            ", 0, 0},
};
const char* const kUnits[3] = {"mm", "cm", "m "};

// Loaded from the settings record by SetDrawing, changed by the controls and copied back by Apply,
// so Cancel simply drops it. The origin is in drawing units and the offset is the same point in
// millimetres on the paper; originType 2 means the offset is the one shown and edited.
struct Working {
  char title[50];
  double originX, originY;
  double offsetX, offsetY;
  int32_t width, height;
  char unit[3];
  char scaleText[9];
  double scaleFactor;
  int16_t originType;
  // Set while the dialog itself writes the origin fields. OriginEdited then ignores the change
  // notifications, which would otherwise replace exact values with their three-decimal texts.
  bool guard;
  bool sizeChanged;
  bool busy;
};
Working g_W{};

// The layer list of the dialog and its pictures.
LayerListWindow g_Layers = LayerListWindowMake("DrawLayer");

// --- up and down buttons --------------------------------------------------------------

bool IsRaising(int id) {
  return id == kWidthUp || id == kHeightUp || id == kOriginXUp || id == kOriginYUp;
}
// The range 32003 to 32012 also contains the two origin edit fields, 32007 and 32008, which are
// therefore taken out again.
bool IsIncrementButton(int id) {
  return id >= kWidthUp && id <= kOriginYDown && id != kOriginX && id != kOriginY;
}

// --- the rest of the dialog -------------------------------------------------------------

double Factor() { return g_W.scaleFactor * WorkingUnitFactor(); }

// The unit suffix does no harm on reading back: ReadSize stops at the first character that is not
// a digit, so "420 [mm]" gives 420.
void ShowSize(HWND dialog, int id, int32_t value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%i [mm]", value);
  SetDlgItemTextA(dialog, id, text);
}

void ShowNumber(HWND dialog, int id, double value) {
  char text[64];
  std::snprintf(text, sizeof(text), "%12.3f", value);
  SetDlgItemTextA(dialog, id, text);
}

// Returns a reference, so the same pair of functions serves for showing, typing and stepping, and
// a write lands in whichever of origin or offset the current type shows.
double& ShownX() { return g_W.originType == 2 ? g_W.offsetX : g_W.originX; }
double& ShownY() { return g_W.originType == 2 ? g_W.offsetY : g_W.originY; }

void ShowOrigin(HWND dialog) {
  ShowNumber(dialog, kOriginX, ShownX());
  ShowNumber(dialog, kOriginY, ShownY());
}

// Both dimensions must match, so 297 by 210 selects row 0 and 210 by 297 row 1. Setting the
// selection by message raises no selection change, so the size is not written a second time.
void PaperSizeComboSelect(HWND dialog) {
  int entry = 10;
  for (int i = 0; i < 10; ++i) {
    if (kPapers[i].width == g_W.width && kPapers[i].height == g_W.height) {
      entry = i;
      break;
    }
  }
  SendDlgItemMessageA(dialog, kPaper, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
}

// An empty or non-numeric field gives 0, which the range test in SizeEdited then catches when the
// field loses focus.
int32_t ReadSize(HWND dialog, int id) {
  char text[32] = {};
  GetDlgItemTextA(dialog, id, text, sizeof(text));
  return static_cast<int32_t>(std::strtol(text, nullptr, 10));
}

void Enable(HWND dialog, int first, int last, bool on) {
  for (int id = first; id <= last; ++id) EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

// The loop index is used as the list index, which holds as long as the combo box does not sort its
// entries. With no match nothing is selected; with a compared length of 0 the first entry matches.
void ComboFill(HWND dialog, int id, const char* const* texts, int count, const char* current,
               size_t compared) {
  SendDlgItemMessageA(dialog, id, CB_RESETCONTENT, 0, 0);
  int selected = -1;
  for (int i = 0; i < count; ++i) {
    SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts[i]));
    if (selected < 0 && std::strncmp(texts[i], current, compared) == 0) selected = i;
  }
  if (selected >= 0) SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// Controls for the drawing mode are only switched on here, never off, so they otherwise keep the
// state the dialog template gives them. The layer controls work the other way round and are
// switched off when editing is not allowed.
void InitDialog(HWND dialog) {
  const int32_t mode = DrawingMode();
  const bool pageOpen = Host()->EditAllowed != 0;
  LatszikBufBeallit();
  IniUresRtgFl();
  SetLayerDlgList(&g_Layers.desc, pageOpen ? 1 : 0);
  g_W.guard = true;
  if (pageOpen) {
    if (mode <= 2 || mode == 5 || mode == 6) Enable(dialog, kTitle, kTitle, true);
    if (mode <= 2) {
      Enable(dialog, kPaperWidth, kOriginYDown, true);
      Enable(dialog, kPaper, kPaper, true);
      Enable(dialog, kExtent, kExtent, true);
    }
    if (mode <= 3) Enable(dialog, kUnit, kScale, true);
    // This mode may change paper size and scale but not the origin: the range ends at the height
    // down button, 32006, just before the origin fields.
    if (mode == 8) {
      Enable(dialog, kPaperWidth, kHeightDown, true);
      Enable(dialog, kPaper, kPaper, true);
      Enable(dialog, kScale, kScale, true);
    }
  } else {
    Enable(dialog, kLayerListLoad, kLayerListLoad, false);
    Enable(dialog, kLayerName, kLayerName, false);
  }
  // Leaves room for the terminating zero in the 50-byte title.
  SendDlgItemMessageA(dialog, kTitle, EM_LIMITTEXT, 49, 0);
  SendDlgItemMessageA(dialog, kLayerName, EM_LIMITTEXT, 31, 0);
  ShowSize(dialog, kPaperWidth, g_W.width);
  ShowSize(dialog, kPaperHeight, g_W.height);
  // The record holds the origin in drawing units whatever its type, so the paper offset has to be
  // derived before it can be shown. With a factor of 0.1 an origin of -200 becomes an offset of 20
  // mm; Apply does the reverse.
  if (g_W.originType == 2) {
    g_W.offsetX = -g_W.originX * Factor();
    g_W.offsetY = -g_W.originY * Factor();
    CheckRadioButton(dialog, kOriginOnPaper, kOriginInUnits, kOriginOnPaper);
  } else {
    CheckRadioButton(dialog, kOriginOnPaper, kOriginInUnits, kOriginInUnits);
  }
  ShowOrigin(dialog);
  // The working unit is three bytes with no guaranteed terminator, so it is copied into a zeroed
  // buffer one byte longer before being used as text.
  char unit[4] = {};
  std::memcpy(unit, g_W.unit, 3);
  SetDlgItemTextA(dialog, kUnit, unit);
  SetDlgItemTextA(dialog, kTitle, g_W.title);
  ComboFill(dialog, kUnit, kUnits, 3, unit, 2);
  const char* scales[23];
  for (int i = 0; i < 23; ++i) scales[i] = ScaleTableText(i);
  ComboFill(dialog, kScale, scales, 23, g_W.scaleText, 8);
  const char* papers[11];
  for (int i = 0; i < 11; ++i) papers[i] = kPapers[i].text;
  // The empty comparison selects row 0 for the moment; the next call puts the selection on the row
  // that fits the working size.
  ComboFill(dialog, kPaper, papers, 11, "", 0);
  PaperSizeComboSelect(dialog);
  LayerListWindowOpen(dialog, g_Layers);
  LayerEditingAttach(dialog, &g_Layers);
  g_W.guard = false;
  DialogBoxKozepre(Host()->MainWindowHandle, dialog);
}

void Help() {
  if (DrawingMode() < 2) HelpTopicShow("ReveRozara", 113);
  else HelpTopicShow("Register", 304);
}

// Undoes the set-up of InitDialog in reverse: layer editing is detached before the list window it
// was given is closed. Stopping the timer ends a repeat still running for a held button.
void Destroy(HWND dialog) {
  KillTimer(dialog, INCREMENT_BUTTON_TIMER);
  LayerEditingDetach();
  LayerListWindowClose(g_Layers);
}

// The value is a reference into the working values. From a size of 0, as the blank paper row
// leaves it, one step up gives 1 and is raised to 110.
void SizeStep(HWND dialog, int id, int32_t& value, int32_t step) {
  value += step;
  if (value > kPaperMax) value = kPaperMax;
  if (value < kPaperMin) value = kPaperMin;
  ShowSize(dialog, id, value);
  PaperSizeComboSelect(dialog);
}

// While the user types, the value is taken unchecked, because entering 420 passes through 4 and
// 42. The focus test keeps texts written by the dialog from being read back. Limits are enforced
// on leaving the field: 50 brings a message and becomes 110.
void SizeEdited(HWND dialog, int id, int code, int32_t& value) {
  if (code == EN_CHANGE && GetFocus() == GetDlgItem(dialog, id)) {
    value = ReadSize(dialog, id);
  } else if (code == EN_KILLFOCUS) {
    value = ReadSize(dialog, id);
    if (value < kPaperMin || value > kPaperMax) {
      BaseBox(dialog, BaseString(122), "TarvoCAD V10.1", MB_ICONSTOP);
      value = value < kPaperMin ? kPaperMin : kPaperMax;
      ShowSize(dialog, id, value);
    }
    PaperSizeComboSelect(dialog);
  }
}

void OriginEdited(HWND dialog, int id, int code) {
  if (code != EN_CHANGE || g_W.guard) return;
  char text[64] = {};
  GetDlgItemTextA(dialog, id, text, sizeof(text));
  (id == kOriginX ? ShownX() : ShownY()) = qv_atof(text);
}

// The step is one millimetre or one drawing unit, depending on which pair is shown. With the guard
// set, 12.34567 becomes 13.34567 although the field shows 13.346.
void OriginStep(HWND dialog, double& value, double step) {
  g_W.guard = true;
  value += step;
  ShowOrigin(dialog);
  g_W.guard = false;
}

void ExtentButton(HWND dialog) {
  double mn[2], mx[2];
  // With no extent found, origin and size both stay as they were.
  if (RajzHatarKeres(mn, mx, dialog, 0) == 0) return;
  const double f = Factor();
  // The fields' change notifications take these texts as the working values.
  if (g_W.originType == 2) {
    // Puts the lower corner 5 mm inside the paper edge. For a minimum of 100 and a factor of 0.1
    // the offset is 5 - 10 = -5; the other branch gives an origin of 100 - 50 = 50, which is the
    // same place.
    ShowNumber(dialog, kOriginX, kMargin - mn[0] * f);
    ShowNumber(dialog, kOriginY, kMargin - mn[1] * f);
  } else {
    ShowNumber(dialog, kOriginX, mn[0] - kMargin / f);
    ShowNumber(dialog, kOriginY, mn[1] - kMargin / f);
  }
  auto size = [&](double span) {
    // The span is rounded to whole millimetres before the margins are added: 1234 units at 0.1
    // give 123.4, then 123, then 133.
    const double v = std::floor(span * f + 0.5) + 2 * kMargin;
    // A NaN is unequal to itself. It must be caught here because converting it to an integer is
    // undefined; other values are held to the 16-bit range of the record's size fields.
    if (!(v == v)) return int32_t{0};
    return static_cast<int32_t>(std::fmax(-32768.0, std::fmin(32767.0, v)));
  };
  g_W.width = size(mx[0] - mn[0]);
  g_W.height = size(mx[1] - mn[1]);
  ShowSize(dialog, kPaperWidth, g_W.width);
  ShowSize(dialog, kPaperHeight, g_W.height);
  PaperSizeComboSelect(dialog);
}

void Apply(HWND dialog) {
  // A name typed into the field and confirmed with OK is the user's last edit: it is
  // committed and applied with the rest, not left in a dialog that then stays open.
  const int32_t committed = LayerNameCommitFromOk();
  // This answer closes the dialog as if cancelled, before anything below has touched the settings
  // record.
  if (committed == 2) {
    EndDialog(dialog, 0);
    return;
  }
  DrawingSettings& d = Settings();
  d.Modified = 1;
  char title[50] = {};
  GetDlgItemTextA(dialog, kTitle, title, sizeof(title));
  // The buffer was zeroed, so copying its full length also clears what remained of a longer old
  // title.
  if (std::strcmp(title, d.Title) != 0) std::memcpy(d.Title, title, sizeof(title));
  char unit[4] = {};
  std::memcpy(unit, g_W.unit, 2);
  SetDrawingUnit(unit);
  std::memcpy(d.ScaleText, g_W.scaleText, sizeof(d.ScaleText));
  // Read after SetDrawingUnit, so that a factor changed by that call is the one compared and
  // stored below.
  const double unitFactor = WorkingUnitFactor();
  // The comparison is exact and has to come before the record is overwritten. SetDrawing
  // recalculates size and view only when the flag is set; a new title or layer setting alone just
  // redraws.
  if (unitFactor != d.UnitFactor || g_W.scaleFactor != d.ScaleFactor ||
      g_W.width != d.PaperWidth || g_W.height != d.PaperHeight)
    g_W.sizeChanged = true;
  double ox = g_W.originX, oy = g_W.originY;
  // A record without a scale keeps its origin rather than taking infinities.
  if (g_W.originType == 2 && g_W.scaleFactor * unitFactor != 0.0) {
    // Inverse of the conversion in InitDialog: an offset of 20 mm at a factor of 0.1 gives an
    // origin of -200.
    ox = -g_W.offsetX / (g_W.scaleFactor * unitFactor);
    oy = -g_W.offsetY / (g_W.scaleFactor * unitFactor);
  }
  if (ox != d.OriginX || oy != d.OriginY) g_W.sizeChanged = true;
  d.OriginType = g_W.originType;
  d.OriginX = ox;
  d.OriginY = oy;
  // Saturates instead of wrapping round: 40000 is stored as 32767.
  auto field = [](int32_t v) { return static_cast<int16_t>(v < -32768 ? -32768 : (v > 32767 ? 32767 : v)); };
  d.PaperWidth = field(g_W.width);
  d.PaperHeight = field(g_W.height);
  d.UnitFactor = unitFactor;
  d.ScaleFactor = g_W.scaleFactor;
  d.DrawingScale = g_W.scaleFactor * unitFactor;
  // Comes before the coordinate layer's origin and angle are read, so that values it writes there
  // reach the frame set below.
  LayerDlgWriteBack();
  // An index at or beyond the layer count falls back to layer 0.
  const int32_t system = d.CoordinateLayer < LAYER_COUNT ? d.CoordinateLayer : 0;
  // The frame is read, changed in three fields and set again, which keeps its other fields.
  OrthoFrame o = OrthoOf(State());
  o.originX = d.Layers.OriginX[system];
  o.originY = d.Layers.OriginY[system];
  o.angle = d.Layers.Angle[system];
  SetOrtho(State(), o);
  EndDialog(dialog, 1);
}

// The target is zero-filled and cut to size - 1 characters, so it ends up terminated. Without a
// selection it is left untouched.
void ComboChoice(HWND dialog, int id, char* out, size_t size) {
  const LRESULT entry = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
  if (entry < 0) return;
  char text[64] = {};
  SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(entry),
                      reinterpret_cast<LPARAM>(text));
  std::memset(out, 0, size);
  std::memcpy(out, text, strnlen(text, size - 1));
}

void Command(HWND dialog, int id, int code) {
  switch (id) {
    case kPaperWidth: SizeEdited(dialog, id, code, g_W.width); break;
    case kPaperHeight: SizeEdited(dialog, id, code, g_W.height); break;
    case kWidthUp: SizeStep(dialog, kPaperWidth, g_W.width, 1); break;
    case kWidthDown: SizeStep(dialog, kPaperWidth, g_W.width, -1); break;
    case kHeightUp: SizeStep(dialog, kPaperHeight, g_W.height, 1); break;
    case kHeightDown: SizeStep(dialog, kPaperHeight, g_W.height, -1); break;
    case kOriginX:
    case kOriginY: OriginEdited(dialog, id, code); break;
    case kOriginXUp: OriginStep(dialog, ShownX(), 1); break;
    case kOriginXDown: OriginStep(dialog, ShownX(), -1); break;
    case kOriginYUp: OriginStep(dialog, ShownY(), 1); break;
    case kOriginYDown: OriginStep(dialog, ShownY(), -1); break;
    case kUnit:
      if (code == CBN_SELCHANGE) {
        char text[3];
        ComboChoice(dialog, kUnit, text, sizeof(text));
        // Only the text is kept here; the unit itself is set by Apply on OK.
        std::memcpy(g_W.unit, text, 2);
      }
      break;
    case kScale:
      if (code == CBN_SELCHANGE) {
        ComboChoice(dialog, kScale, g_W.scaleText, sizeof(g_W.scaleText));
        if (std::strncmp(g_W.scaleText, Settings().ScaleText, 9) != 0) {
          const double factor = ScaleTableFactor(g_W.scaleText);
          // A text without a positive factor leaves the previous factor in force, since the origin
          // conversions divide by it.
          if (factor > 0.0) g_W.scaleFactor = factor;
        }
      }
      break;
    case kPaper:
      if (code == CBN_SELCHANGE) {
        const LRESULT entry = SendDlgItemMessageA(dialog, kPaper, CB_GETCURSEL, 0, 0);
        // The index fits the table because the rows were added in table order. The blank row sets
        // both dimensions to 0.
        if (entry >= 0 && entry < 11) {
          g_W.width = kPapers[entry].width;
          g_W.height = kPapers[entry].height;
          ShowSize(dialog, kPaperWidth, g_W.width);
          ShowSize(dialog, kPaperHeight, g_W.height);
        }
      }
      break;
    case kOriginOnPaper:
      // The same point is re-expressed in the other measure rather than reset. The type has to
      // change before ShowOrigin, which picks the pair to display by it.
      if (g_W.originType != 2 && !g_W.guard) {
        g_W.offsetX = -g_W.originX * Factor();
        g_W.offsetY = -g_W.originY * Factor();
        g_W.originType = 2;
        g_W.guard = true;
        ShowOrigin(dialog);
        g_W.guard = false;
      }
      break;
    case kOriginInUnits:
      if (g_W.originType != 1) {
        // Without a scale the conversion would divide by zero, so the earlier origin stays.
        if (Factor() != 0.0) {
          g_W.originX = -g_W.offsetX / Factor();
          g_W.originY = -g_W.offsetY / Factor();
        }
        g_W.originType = 1;
        g_W.guard = true;
        ShowOrigin(dialog);
        g_W.guard = false;
      }
      break;
    case kExtent: ExtentButton(dialog); break;
    case kHelp: Help(); break;
    case IDOK: Apply(dialog); break;
    case IDCANCEL: EndDialog(dialog, 0); break;
    default: LayerEditingCommand(dialog, id, code); break;
  }
}

}  // namespace
}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT INT_PTR CALLBACK BoxSetDrawing(HWND dialog, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      Command(dialog, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int id = static_cast<int>(wParam);
      // The layer list gets the first chance to draw the item; what it does not claim is tested
      // for being an up or down button.
      if (LayerListWindowDraw(wParam, lParam, g_Layers)) return TRUE;
      if (!item || !IsIncrementButton(id)) return FALSE;
      CheckIncrementButton(item, IsRaising(id) ? 1 : 2, dialog);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam != INCREMENT_BUTTON_TIMER) return FALSE;
      IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_NOTIFY:
      LayerEditingNotify(dialog, reinterpret_cast<const NMHDR*>(lParam));
      return FALSE;
    case WM_HELP:
      Help();
      return TRUE;
    case WM_DESTROY:
      Destroy(dialog);
      return FALSE;
    default:
      return FALSE;
  }
}

// Returns 1 when the dialog was closed with OK. Cancel, a dialog that could not be opened and a
// call while it is already open give 0.
TARVO_EXPORT int32_t SetDrawing(HWND owner, int32_t mode) {
  if (g_W.busy) {
    BaseBox(owner, BaseString(121), "TarvoCAD V10.1", MB_ICONSTOP);
    return 0;
  }
  // Clears the flags of the previous run along with the values. The busy flag is cleared too and
  // so has to be set afterwards.
  g_W = Working{};
  g_W.busy = true;
  DrawingMode() = mode;
  const DrawingSettings& d = Settings();
  std::memcpy(g_W.title, d.Title, sizeof(g_W.title));
  g_W.title[49] = 0;
  g_W.originX = d.OriginX;
  g_W.originY = d.OriginY;
  g_W.width = d.PaperWidth;
  g_W.height = d.PaperHeight;
  std::memcpy(g_W.unit, d.UnitText, 3);
  // This factor lives outside the working values but enters the dialog's conversions, so it is
  // reloaded here on each opening.
  WorkingUnitFactor() = d.UnitFactor;
  std::memcpy(g_W.scaleText, d.ScaleText, sizeof(g_W.scaleText));
  g_W.scaleFactor = d.ScaleFactor;
  // Stored types other than 2 count as an origin in drawing units.
  g_W.originType = d.OriginType == 2 ? 2 : 1;
  PressedToolBar(kToolbarButton);
  const INT_PTR result =
      DialogBoxParamA(Host()->BaseResourceInstance, "BoxSetDrawing", owner, BoxSetDrawing, 0);
  if (result == 1) {
    if (g_W.sizeChanged) {
      SetDrawingSize();
      ViewSet();
      SetSrollButtom();
    }
    SetAktivLayerText();
    WindowRedraw();
  }
  // Reached after OK, Cancel and a failed opening alike, so neither the toolbar button nor the
  // busy flag stays set.
  EnabledToolBarExact(kToolbarButton);
  g_W.busy = false;
  return result == 1 ? 1 : 0;
}
