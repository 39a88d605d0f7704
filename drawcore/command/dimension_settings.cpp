// The dimension settings dialog: the style's distances, decimals and switches edited
// on a copy, the six stored standards taken or filled, committed only on OK.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "attribute_dialogs.h"
#include "construction_common.h"
#include "dimension_blocks.h"
#include "message_box.h"
#include "packed_field.h"
#include "spin_buttons.h"
#include "symbol_dialogs.h"
#include "symbol_draw.h"
#include "toolbar_state.h"
#include "command.h"

using drawbase::Host;
using drawbase::State;
using namespace drawcmd;

namespace {

constexpr int32_t kToolbar = 311;
constexpr int32_t kAttribButtons[] = {32001, 32002, 32003, 32004};
constexpr int32_t kDecimalsEdit = 32008, kDecimalsUp = 32009, kDecimalsDown = 32010;
constexpr int32_t kFlag148 = 32021, kPaperMm = 32022, kKeepPoints = 32023, kFlag151 = 29033;
constexpr int32_t kStandardFirst = 2101, kStoreStandard = 2100;
constexpr int32_t kHelpTopic = 205;

// The four distance fields: edit, up, down, and the lowest value a down step reaches.
struct DistanceField {
  // The member pointer lets one code path serve all the distance fields. floor is in shown units
  // and binds only the down button; a typed value just has to be zero or more.
  int32_t edit, up, down;
  double DimensionStyle::*value;
  double floor;
};
constexpr DistanceField kFields[] = {
    {32005, 32006, 32007, &DimensionStyle::textDistance, 0.0},
    {32011, 32012, 32013, &DimensionStyle::rowSpacing, 0.5},
    {32014, 32015, 32016, &DimensionStyle::extensionOffset, 0.5},
    {32017, 32018, 32019, &DimensionStyle::overrun, 0.0},
};

// Set while the dialog runs, to refuse a second opening: the edited style and standards below
// exist only once.
int32_t g_Open = 0;
int32_t g_Restrict = 0;
// 0 while the code itself writes an edit field. The write raises EN_CHANGE, and without the guard
// the rounded text would be read back into the style: 1.234 would become 1.23.
int32_t g_Guard = 1;
DimensionStyle g_Style{};
DimensionStyle g_Standards[6]{};
// 1 to 6 is the standard equal to the style, a negative number the last one before the style was
// changed, 0 none.
int32_t g_Standard = 0;

std::string Unit(const DimensionStyle& s) { return s.paperMillimetres ? std::string("[mm]") : DrawingUnitText(); }

// Stored is the inverse; the style keeps paper millimetres whichever unit is displayed. At a scale
// of 0.01 a stored 2 shows as 200, and a typed 200 is stored as 2. A scale of zero or below leaves
// the number unchanged in both.
double Shown(double paperMm) {
  if (g_Style.paperMillimetres) return paperMm;
  const double scale = drawbase::Settings().DrawingScale;
  return scale > 0 ? paperMm / scale : paperMm;
}

double Stored(double shown) {
  if (g_Style.paperMillimetres) return shown;
  const double scale = drawbase::Settings().DrawingScale;
  return scale > 0 ? shown * scale : shown;
}

void ShowField(HWND d, const DistanceField& f) {
  char text[64];
  std::snprintf(text, sizeof text, "%6.2f %s", Shown(PackedGet(g_Style, f.value)), Unit(g_Style).c_str());
  g_Guard = 0;
  SetDlgItemTextA(d, f.edit, text);
  g_Guard = 1;
}

void ShowDecimals(HWND d) {
  char text[64];
  std::snprintf(text, sizeof text, "%2i %s", g_Style.decimals, drawbase::BaseString(55));
  g_Guard = 0;
  SetDlgItemTextA(d, kDecimalsEdit, text);
  g_Guard = 1;
}

void PreviewRefresh(HWND d);

// The number of the first standard equal to the style, else the old one negated.
void StandardRecompute(HWND d) {
  // The comparison covers the raw bytes, and the first equal slot wins, so of two identical slots
  // the lower is marked. Standard 3 after an edit gives -3, further edits keep -3, and undoing
  // them gives 3 again.
  int32_t found = 0;
  for (int32_t k = 0; k < 6 && !found; ++k)
    if (std::memcmp(&g_Standards[k], &g_Style, sizeof g_Style) == 0) found = k + 1;
  g_Standard = found ? found : -std::abs(g_Standard);
  PreviewRefresh(d);
  for (int32_t k = 0; k < 6; ++k)
    CheckDlgButton(d, kStandardFirst + k, found == k + 1 ? BST_CHECKED : BST_UNCHECKED);
}

void ShowAll(HWND d) {
  for (const DistanceField& f : kFields) ShowField(d, f);
  ShowDecimals(d);
  CheckDlgButton(d, kFlag148, g_Style.flag148 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, kPaperMm, g_Style.paperMillimetres ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, kKeepPoints, g_Style.keepMeasuredPoints ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, kFlag151, (g_Style.flags151 & 1) ? BST_CHECKED : BST_UNCHECKED);
  StandardRecompute(d);
}

void Init(HWND d) {
  const BaseState& s = State();
  g_Style = s.DimensionStyleSetting;
  std::memcpy(g_Standards, s.DimensionStandards, sizeof g_Standards);
  g_Standard = s.DimensionStandard;
  ShowAll(d);
  // Restricted use locks the row spacing and three switches; the other distances stay editable.
  if (g_Restrict) {
    for (int32_t id : {32011, 32012, 32013, kFlag148, kKeepPoints, kFlag151}) EnableWindow(GetDlgItem(d, id), FALSE);
  }
}

// Ends with the slot plus one, so that 0 stays free for cancel. The current standard is
// preselected, or the first when the style matches none.
INT_PTR CALLBACK StoreStandardProc(HWND d, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    CheckDlgButton(d, kStandardFirst + (g_Standard > 0 ? g_Standard - 1 : 0), BST_CHECKED);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int32_t id = LOWORD(wParam);
  if (id == IDOK) {
    int32_t slot = 0;
    for (int32_t k = 0; k < 6; ++k)
      if (IsDlgButtonChecked(d, kStandardFirst + k) == BST_CHECKED) slot = k;
    EndDialog(d, 1 + slot);
    return TRUE;
  }
  if (id == IDCANCEL) {
    EndDialog(d, 0);
    return TRUE;
  }
  return FALSE;
}

// The attributes in use and the unit text while the dialog runs: the attribute
// dialogs edit the style's attributes in their place and are put back at the end.
struct KeptAttributes {
  LineAttrib line{};
  SymbolAttrib symbol{};
  TextAttrib text{};
  char unit[3] = {};
};
KeptAttributes g_Kept;

void AttributesKeep() {
  const BaseState& s = State();
  g_Kept.line = s.LineAttribSetting;
  g_Kept.symbol = s.SymbolAttribSetting;
  g_Kept.text = s.TextAttribSetting;
  std::memcpy(g_Kept.unit, drawbase::Settings().UnitText, sizeof g_Kept.unit);
}

// Runs after each attribute edit and again when the dialog ends. The dimension style is not among
// the kept values, so what OK commits survives it.
void AttributesRestore() {
  BaseState& s = State();
  s.LineAttribSetting = g_Kept.line;
  s.SymbolAttribSetting = g_Kept.symbol;
  s.TextAttribSetting = g_Kept.text;
  std::memcpy(drawbase::Settings().UnitText, g_Kept.unit, sizeof g_Kept.unit);
}

// One of the style's attributes edited in the general attribute dialog of its kind.
void AttributeEdit(HWND d, int32_t id) {
  BaseState& s = State();
  switch (id) {
    // The attribute dialog works on the setting in use, so the style's line is lent to it and
    // taken back only on a result of 1.
    case 32001: case 32002: {
      LineAttrib& line = id == 32001 ? g_Style.dimensionLine : g_Style.extensionLine;
      s.LineAttribSetting = line;
      if (SetLineAttrib(d) == 1) line = s.LineAttribSetting;
      break;
    }
    case 32003: {
      // The arrow's sizes are paper millimetres; the dialog shows them in drawing units
      // unless the style shows millimetres, and then its unit text says so.
      SymbolAttrib arrow = g_Style.arrow;
      // Converted for display here and back again below; leaving out either half would rescale the
      // arrow at each accepted edit.
      arrow.sizeX = Shown(arrow.sizeX);
      arrow.sizeY = Shown(arrow.sizeY);
      s.SymbolAttribSetting = arrow;
      if (g_Style.paperMillimetres) std::memcpy(drawbase::Settings().UnitText, "mm", 3);
      if (SetAttribSimbol(d) == 1) {
        arrow = s.SymbolAttribSetting;
        arrow.sizeX = Stored(arrow.sizeX);
        arrow.sizeY = Stored(arrow.sizeY);
        g_Style.arrow = arrow;
      }
      std::memcpy(drawbase::Settings().UnitText, g_Kept.unit, sizeof g_Kept.unit);
      break;
    }
    default:
      s.TextAttribSetting = g_Style.text;
      if (SetTextAttrib(d) == 1) g_Style.text = s.TextAttribSetting;
      break;
  }
  AttributesRestore();
}

bool Command(HWND d, int32_t id, int32_t code) {
  for (const DistanceField& f : kFields) {
    if (id == f.edit) {
      if (code != EN_CHANGE || !g_Guard) return true;
      const double v = Stored(FieldNumber(d, id));
      // A negative number leaves the old value. The field is not rewritten here, as that would
      // move the caret during typing.
      if (v >= 0) PackedSet(g_Style, f.value, v);
      StandardRecompute(d);
      return true;
    }
    if (id == f.up || id == f.down) {
      // The step is half a shown unit: in drawing units at a scale of 0.01 it changes the stored
      // value by 0.005 millimetres. A down step that would pass the floor does nothing, so 0.7
      // with floor 0.5 stays 0.7.
      double v = Shown(g_Style.*f.value) + (id == f.up ? 0.5 : -0.5);
      if (id == f.down && v < f.floor) return true;
      g_Style.*f.value = Stored(v);
      ShowField(d, f);
      StandardRecompute(d);
      return true;
    }
  }
  for (int32_t button : kAttribButtons) {
    if (id == button) {
      AttributeEdit(d, id);
      StandardRecompute(d);
      return true;
    }
  }
  switch (id) {
    case kDecimalsEdit: {
      if (code != EN_CHANGE || !g_Guard) return true;
      // The fraction is cut off and a number outside 0 to 5 is ignored; ValueText prints no more
      // than five decimals.
      const int32_t v = static_cast<int32_t>(FieldNumber(d, id));
      if (v >= 0 && v <= 5) g_Style.decimals = v;
      StandardRecompute(d);
      return true;
    }
    case kDecimalsUp: case kDecimalsDown: {
      const int32_t v = g_Style.decimals + (id == kDecimalsUp ? 1 : -1);
      if (v >= 0 && v <= 5) g_Style.decimals = v;
      ShowDecimals(d);
      StandardRecompute(d);
      return true;
    }
    case kFlag148: g_Style.flag148 = !g_Style.flag148; StandardRecompute(d); return true;
    // The stored lengths stay paper millimetres; only their display changes, hence the refresh of
    // all fields.
    case kPaperMm: g_Style.paperMillimetres = !g_Style.paperMillimetres; ShowAll(d); return true;
    case kKeepPoints: g_Style.keepMeasuredPoints = !g_Style.keepMeasuredPoints; StandardRecompute(d); return true;
    case kFlag151: g_Style.flags151 ^= 1; StandardRecompute(d); return true;
    case kStoreStandard: {
      const INT_PTR slot = DialogBoxParamA(Host()->BaseResourceInstance, "SetStandard", d, StoreStandardProc, 0);
      // Fills the working copy only, so cancelling the settings dialog drops it. The range test
      // leaves out cancel and a dialog that failed to open.
      if (slot >= 1 && slot <= 6) g_Standards[slot - 1] = g_Style;
      StandardRecompute(d);
      return true;
    }
    case 2082: ConstructionHelp(kHelpTopic); return true;
    // Style, standards and number reach the shared state here and nowhere else in the dialog; a
    // negative number is stored as it is.
    case IDOK: {
      BaseState& s = State();
      s.DimensionStyleSetting = g_Style;
      std::memcpy(s.DimensionStandards, g_Standards, sizeof g_Standards);
      s.DimensionStandard = g_Standard;
      EndDialog(d, 1);
      return true;
    }
    case IDCANCEL: EndDialog(d, 0); return true;
    default:
      // Takes over a stored standard whole. ShowAll then compares again, so a slot with an
      // identical lower one ends up marked as the lower.
      if (id >= kStandardFirst && id < kStandardFirst + 6) {
        g_Style = g_Standards[id - kStandardFirst];
        g_Standard = id - kStandardFirst + 1;
        ShowAll(d);
        return true;
      }
      return false;
  }
}

// The preview at 4 pixels per millimetre: three sample rows, the first in the style's
// colours and the others grey.
constexpr double kPixelsPerMm = 4.0;
constexpr int32_t kMargin = 8;
constexpr int32_t kPreview = 32020;

// An index outside 0 to 31 falls back to the first colour, which keeps the read inside that range.
COLORREF StyleColour(int32_t index) {
  const BaseState& s = State();
  return index >= 0 && index < 32 ? s.ColorsInUse[index] : s.ColorsInUse[0];
}

// Works on the stored paper millimetres without the drawing scale: an overrun of 2 becomes 8
// pixels. The extension lines are set in by the overrun, so the dimension line juts out past them.
void PreviewRow(HDC dc, const RECT& r, int32_t y, bool first) {
  const COLORREF grey = 0x808080;
  const COLORREF lineColour = first ? StyleColour(g_Style.dimensionLine.color) : grey;
  const COLORREF extColour = first ? StyleColour(g_Style.extensionLine.color) : grey;
  const COLORREF textColour = first ? StyleColour(g_Style.text.color) : grey;
  const int32_t left = r.left + kMargin, right = r.right - kMargin;
  const int32_t over = static_cast<int32_t>(g_Style.overrun * kPixelsPerMm);
  const int32_t ext = static_cast<int32_t>(g_Style.extensionOffset * kPixelsPerMm);
  const int32_t arrow = std::max(2, static_cast<int32_t>(g_Style.arrow.sizeX * kPixelsPerMm));
  const int32_t x1 = left + over, x2 = right - over;
  HPEN pen = CreatePen(PS_SOLID, 1, lineColour);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  MoveToEx(dc, left, y, nullptr);
  LineTo(dc, right, y);
  HPEN extPen = CreatePen(PS_SOLID, 1, extColour);
  SelectObject(dc, extPen);
  for (int32_t x : {x1, x2}) {
    MoveToEx(dc, x, y - ext, nullptr);
    LineTo(dc, x, y + ext);
  }
  SelectObject(dc, pen);
  // The left arrow is the right one mirrored when the arrow symbol is the standard one.
  const bool mirrored = g_Style.arrow.number == 3;
  for (int32_t side = 0; side < 2; ++side) {
    const int32_t tip = side == 0 ? x1 : x2;
    // dir tells on which side of the tip the two strokes end: 1 to the right, -1 to the left. The
    // right arrow has -1; the left one gets 1 only when mirrored.
    const int32_t dir = side == 0 ? (mirrored ? 1 : -1) : -1;
    MoveToEx(dc, tip + dir * arrow, y - arrow / 3, nullptr);
    LineTo(dc, tip, y);
    LineTo(dc, tip + dir * arrow, y + arrow / 3);
  }
  // The pens must be out of the device context before they are deleted.
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  DeleteObject(extPen);
  std::string sample = "10.000000";
  // Keeps two digits, the point and the decimals: 3 decimals leave the 6 characters 10.000, and 0
  // leave 10.
  sample.resize(g_Style.decimals > 0 ? 3 + static_cast<size_t>(g_Style.decimals) : 2);
  SetTextColor(dc, textColour);
  SetBkMode(dc, TRANSPARENT);
  // The y given below is the text's bottom edge, so textDistance is the space between text and
  // line.
  SetTextAlign(dc, TA_CENTER | TA_BOTTOM);
  TextOutA(dc, (left + right) / 2, y - static_cast<int32_t>(g_Style.textDistance * kPixelsPerMm), sample.c_str(),
           static_cast<int>(sample.size()));
}

void PreviewPaint(const DRAWITEMSTRUCT* item) {
  HDC dc = item->hDC;
  const RECT r = item->rcItem;
  HBRUSH background = CreateSolidBrush(State().PreviewBackgroundColor);
  FillRect(dc, &r, background);
  DeleteObject(background);
  const int32_t middle = (r.top + r.bottom) / 2;
  const int32_t step = static_cast<int32_t>(g_Style.rowSpacing * kPixelsPerMm);
  PreviewRow(dc, r, middle, true);
  PreviewRow(dc, r, middle - step, false);
  PreviewRow(dc, r, middle + step, false);
}

// Only marks the preview as stale; the painting follows through WM_DRAWITEM, from g_Style as it is
// then.
void PreviewRefresh(HWND d) { InvalidateRect(GetDlgItem(d, kPreview), nullptr, TRUE); }

}  // namespace

TARVO_EXPORT INT_PTR CALLBACK BoxSetDimension(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static const int32_t up[] = {32006, 32012, 32015, 32018, kDecimalsUp};
  static const int32_t down[] = {32007, 32013, 32016, 32019, kDecimalsDown};
  if (PointDialogSpinMessage(dialog, message, lParam, up, 5, down, 5)) return TRUE;
  switch (message) {
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID != kPreview) return FALSE;
      PreviewPaint(item);
      return TRUE;
    }
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_HELP: ConstructionHelp(kHelpTopic); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

// Returns 1 only after OK; cancel, a second opening and a dialog that failed to open give 0. The
// attributes must be kept before the dialog starts, because AttributeEdit restores from g_Kept
// after each edit.
TARVO_EXPORT int32_t SetDimensioning(HWND owner, int32_t restrict) {
  if (g_Open) {
    BoxMessage(121);
    return 0;
  }
  g_Open = 1;
  g_Restrict = restrict;
  PressedToolBar(kToolbar);
  AttributesKeep();
  const INT_PTR result = DialogBoxParamA(Host()->BaseResourceInstance, "BoxSetDimension", owner, BoxSetDimension, 0);
  AttributesRestore();
  EnabledToolBarExact(kToolbar);
  g_Open = 0;
  return result > 0 ? static_cast<int32_t>(result) : 0;
}
