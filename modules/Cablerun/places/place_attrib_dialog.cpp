// The mounting-place attribute dialog and its pages.
#include "places/place_attrib_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "base/dialog_positions.h"
#include "base/cablerun_module_state.h"
#include "base/attribute_edit.h"
#include "dialog_place.h"
#include "drawing_settings.h"
#include "frame/edit_values.h"
#include "frame/list_routines.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "measurement.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/example_windows.h"
#include "moduleentry/preview_view.h"
#include "base/analysis_settings.h"
#include "base/state_files.h"
#include "base/place_graphics.h"
#include "places/place_standard_dialog.h"
#include "places/place_symbols.h"
#include "qualified_db.h"
#include "drawing_settings_record.h"
#include "record_api.h"
#include "paste_buffer.h"
#include "spin_buttons.h"
#include "symbols/symbol_position_box.h"
#include "toolbar_state.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kTab = 1651;
constexpr int kPickButton = 7;
constexpr int kHelp = 2082;
constexpr int kHelpTopic = 140;
constexpr int kPreview = 1670;
constexpr int kDrawButton = 13854;
constexpr COLORREF kStaticBackground = 15000804;  // 0xE4E4E4
constexpr COLORREF kGreyPen = 0x7F7F7F;

enum PageKind { kAttribPage, kHighPage, kTypePage, kRotationPage, kSavePage, kNoPage };

const char* const kTemplates[] = {"PlaceAttribBox", "PlaceHighBox", "PlaceTypeBox", "PlaceRotationBox",
                                  "PlaceAttribSaveBox"};

// Tab index to page, in each mode.
PageKind PageOf(int32_t tab, bool sample) {
  static const PageKind kNormal[] = {kAttribPage, kHighPage, kTypePage, kRotationPage, kSavePage};
  static const PageKind kSample[] = {kAttribPage, kHighPage, kRotationPage, kSavePage};
  if (sample) return tab >= 0 && tab < 4 ? kSample[tab] : kNoPage;
  return tab >= 0 && tab < 5 ? kNormal[tab] : kNoPage;
}

struct DialogRun {
  HWND dialog = nullptr;
  HWND page = nullptr;
  uint8_t guard = 1;
  ToolTipList tips{};
  HBRUSH staticBrush = nullptr;
};
DialogRun g;

ChanelPlanningSettings& Planning() { return ChannelPlanningSettingsRecord(); }
// The steps of the spin buttons: 1 badge diameter, 2 text position, 3 heights, 4 angle.
double Step(int n) { return Planning().spinSteps[n]; }
void StepSet(int n, double value) { Planning().spinSteps[n] = value; }

// The edit helpers through a local copy: a field of a packed record takes no pointer.
template <typename Set>
int ValidateInto(HWND page, WPARAM wParam, double minimum, double maximum, const char* format, int textSize,
                 double value, Set set) {
  double local = value;
  const int changed = EditDoubleValidate(page, wParam, minimum, maximum, &local, textSize, format, 1);
  if (changed) set(local);
  return changed;
}
template <typename Set>
void StepInto(HWND page, int control, int count, double step, double minimum, double maximum, const char* format,
              int textSize, double value, Set set) {
  double local = value;
  EditDoubleStep(page, control, count, step, minimum, maximum, format, textSize, &local);
  set(local);
}
constexpr double kDefaultSteps[5] = {0.5, 0.5, 5.0, 5.0, 0.5};

PlaceGraphics& Graphics() { return PlaceEdit().standard.graphics; }

void Enable(HWND page, int id, bool on) { EnableWindow(GetDlgItem(page, id), on ? TRUE : FALSE); }
void Show(HWND page, int id, bool on) { ShowWindow(GetDlgItem(page, id), on ? SW_SHOW : SW_HIDE); }
void Check(HWND page, int id, bool on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Repaint(HWND page, int id) {
  if (HWND item = GetDlgItem(page, id)) InvalidateRect(item, nullptr, TRUE);
}

void Format(HWND page, int id, const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  SetDlgItemTextA(page, id, text);
}

}  // namespace

namespace {

void HelpShow() { HtmlHelpA(GetDesktopWindow(), CablerunModule().helpFile, HH_HELP_CONTEXT, kHelpTopic); }

// ---- page 0: frame and texts ---------------------------------------------------------

constexpr uint8_t kFrameStyles[4] = {1, 2, 5, 6};
constexpr int kFrameStyleFirst = 32101;
constexpr int kReferenceField = 2050, kReferenceFirst = 2051, kReferenceCells = 9;
constexpr int kAnchorField = 2070, kAnchorFirst = 2071, kAnchorCells = 13;
constexpr int kTextX = 9001, kTextXUp = 9002, kTextXDown = 9003, kTextY = 9004, kTextYUp = 9005,
              kTextYDown = 9006;
constexpr int kDiameter = 32124, kDiameterUp = 32224, kDiameterDown = 32324, kLabelText = 32123;
constexpr const char* kPositionFormat = "%.2f [mm]";
constexpr const char* kDiameterFormat = "%.1f[mm]";

struct FlagCheck {
  int id;
  uint16_t flag;
};
constexpr FlagCheck kDesignationChecks[] = {{32110, kLabelDesignation}, {32111, kLabelWithInstallation},
                                            {32112, kLabelDescription}, {32113, kLabelLeader},
                                            {32117, kLabelRightAligned}};
constexpr int kDesignationControls[] = {32110, 32111, 32112, 32113, 32117, 32114, 32115, 32116};
constexpr int kBadgeControls[] = {32118, 1513, 32119, 32120, 32121, 32122, 32123, 32126, 32124, 32224, 32324, 32125};

bool Badge() { return Graphics().labelFlags & kLabelBadge; }
bool DesignationOn() { return Graphics().labelFlags & kLabelDesignation; }

bool AnchorChooserEnabled() {
  const uint16_t f = Graphics().labelFlags;
  if (!(f & kLabelLeader)) return false;
  return Badge() || (f & kLabelDesignation);
}

void AttribPageShow(HWND page) {
  MatchPlaceStandard();
  const PlaceGraphics& gr = Graphics();
  const bool badge = Badge();
  Check(page, 4004, !badge);
  Check(page, 4005, badge);
  for (int i = 0; i < 4; ++i) Check(page, kFrameStyleFirst + i, gr.frameStyle == kFrameStyles[i]);
  Enable(page, 312, gr.frameStyle & 0x04);
  for (int id : kDesignationControls) Show(page, id, !badge);
  for (int id : kBadgeControls) Show(page, id, badge);
  if (!badge) {
    const bool on = DesignationOn();
    for (const FlagCheck& c : kDesignationChecks) {
      if (c.flag == kLabelDesignation) continue;
      bool ticked = on && (gr.labelFlags & c.flag);
      if (c.flag == kLabelRightAligned) ticked = ticked && (gr.labelFlags & kLabelLeader);
      Check(page, c.id, ticked);
      Enable(page, c.id, on && (c.flag != kLabelRightAligned || (gr.labelFlags & kLabelLeader)));
    }
    Check(page, 32110, on);
    for (int id : {32114, 32115, 32116}) Enable(page, id, on);
  } else {
    Check(page, 32118, gr.labelFlags & kLabelBadgeOutline);
    Check(page, 1513, gr.labelFlags & kLabelBadgeFilled);
    Check(page, 32120, gr.labelFlags & kLabelNumeric);
    Check(page, 32121, gr.labelFlags & kLabelAlphabetic);
    const bool handWritten = !(gr.labelFlags & (kLabelNumeric | kLabelAlphabetic));
    Check(page, 32122, handWritten);
    char label[5] = "";
    std::memcpy(label, gr.labelText, 4);
    label[3] = '\0';
    SetDlgItemTextA(page, kLabelText, label);
    Enable(page, kLabelText, handWritten);
    const bool round = gr.labelFlags & (kLabelBadgeOutline | kLabelBadgeFilled);
    Format(page, kDiameter, kDiameterFormat, gr.badgeDiameter);
    for (int id : {kDiameter, kDiameterUp, kDiameterDown}) Enable(page, id, round);
    Enable(page, 32125, gr.labelFlags & kLabelBadgeOutline);
  }
  const bool position = badge || DesignationOn();
  for (int id : {kTextX, kTextXUp, kTextXDown, kTextY, kTextYUp, kTextYDown}) Enable(page, id, position);
  if (position) {
    Format(page, kTextX, kPositionFormat, gr.textX);
    Format(page, kTextY, kPositionFormat, gr.textY);
  } else {
    SetDlgItemTextA(page, kTextX, "-");
    SetDlgItemTextA(page, kTextY, "-");
  }
  const bool anchor = AnchorChooserEnabled();
  for (int i = 0; i < kAnchorCells; ++i) Enable(page, kAnchorFirst + i, anchor);
  // Each field repaints its cells after itself.
  Repaint(page, kReferenceField);
  Repaint(page, kAnchorField);
  Repaint(page, kPreview);
}

void ToggleFlag(uint16_t flag) { Graphics().labelFlags ^= flag; }

bool AttribPageCommand(HWND page, WPARAM wParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  PlaceGraphics& gr = Graphics();
  bool changed = true;
  if (id >= kFrameStyleFirst && id < kFrameStyleFirst + 4 && code == BN_CLICKED) {
    gr.frameStyle = kFrameStyles[id - kFrameStyleFirst];
  } else if (id >= kReferenceFirst && id < kReferenceFirst + kReferenceCells) {
    gr.referencePoint = static_cast<uint8_t>(id - kReferenceFirst);
  } else if (id >= kAnchorFirst && id < kAnchorFirst + kAnchorCells) {
    if (!AnchorChooserEnabled()) return true;
    gr.leaderAnchor = static_cast<uint8_t>(id - kAnchorFirst);
  } else {
    switch (id) {
      case 4004: gr.labelFlags &= static_cast<uint16_t>(~kLabelBadge); break;
      case 4005: gr.labelFlags |= kLabelBadge; break;
      case 301: changed = LineAttribEdit(&gr.frameLine, page, &g.guard, id) != 0; break;
      case 312: changed = BrushAttribEdit(&gr.frameFill, page, &g.guard, id) != 0; break;
      case 32114: changed = EditTextAttribByBox(&gr.designationText, page, &g.guard, id) != 0; break;
      case 32115: changed = EditTextAttribByBox(&gr.descriptionText, page, &g.guard, id) != 0; break;
      case 32116: changed = LineAttribEdit(&gr.leaderLine, page, &g.guard, id) != 0; break;
      case 32125: changed = LineAttribEdit(&gr.badgeLine, page, &g.guard, id) != 0; break;
      case 32118: ToggleFlag(kLabelBadgeOutline); break;
      case 1513: ToggleFlag(kLabelBadgeFilled); break;
      case 32120:
      case 32121:
      case 32122:
        gr.labelFlags &= static_cast<uint16_t>(~(kLabelNumeric | kLabelAlphabetic));
        if (id == 32120) gr.labelFlags |= kLabelNumeric;
        if (id == 32121) gr.labelFlags |= kLabelAlphabetic;
        FormatPlaceLabel(gr);
        break;
      case kLabelText: {
        if (code != EN_CHANGE) return true;
        char text[8] = "";
        GetDlgItemTextA(page, kLabelText, text, 4);
        std::memset(gr.labelText, 0, sizeof gr.labelText);
        std::memcpy(gr.labelText, text, std::min<size_t>(3, std::strlen(text)));
        MatchPlaceStandard();
        Repaint(page, kPreview);
        return true;
      }
      case kDiameter:
        if (code != EN_CHANGE && code != EN_KILLFOCUS) return true;
        if (ValidateInto(page, wParam, 2, 100, kDiameterFormat, 31, gr.badgeDiameter,
                         [&](double v) { gr.badgeDiameter = v; })) {
          MatchPlaceStandard();
          Repaint(page, kPreview);
        }
        return true;
      case kDiameterUp:
      case kDiameterDown:
        StepInto(page, kDiameter, id == kDiameterUp ? 1 : -1, Step(1), 2, 100, kDiameterFormat, 31, gr.badgeDiameter,
                 [&](double v) { gr.badgeDiameter = v; });
        break;
      case kTextX:
      case kTextY:
        if (code != EN_KILLFOCUS && code != EN_CHANGE) return true;
        if (ValidateInto(page, wParam, -10000, 10000, kPositionFormat, 31, id == kTextX ? gr.textX : gr.textY,
                         [&](double v) { (id == kTextX ? gr.textX : gr.textY) = v; }))
          Repaint(page, kPreview);
        return true;
      case kTextXUp:
      case kTextXDown:
        StepInto(page, kTextX, id == kTextXUp ? 1 : -1, Step(2), -10000, 10000, kPositionFormat, 31, gr.textX,
                 [&](double v) { gr.textX = v; });
        break;
      case kTextYUp:
      case kTextYDown:
        StepInto(page, kTextY, id == kTextYUp ? 1 : -1, Step(2), -10000, 10000, kPositionFormat, 31, gr.textY,
                 [&](double v) { gr.textY = v; });
        break;
      default: {
        const FlagCheck* hit = nullptr;
        for (const FlagCheck& c : kDesignationChecks)
          if (c.id == id) hit = &c;
        if (!hit) return false;
        ToggleFlag(hit->flag);
        // A designation switched off takes its parts with it.
        if (hit->flag == kLabelDesignation && !DesignationOn())
          gr.labelFlags &= static_cast<uint16_t>(~(kLabelWithInstallation | kLabelDescription | kLabelRightAligned));
        break;
      }
    }
  }
  if (changed) AttribPageShow(page);
  return true;
}

void ChooserDraw(HWND page, const DRAWITEMSTRUCT* item) {
  const int id = static_cast<int>(item->CtlID);
  const PlaceGraphics& gr = Graphics();
  if (id == kReferenceField || id == kAnchorField) {
    const bool enabled = id == kReferenceField || AnchorChooserEnabled();
    PaintChooserCell(page, item, WHITE_BRUSH, BLACK_PEN, enabled);
    // The cells lie on the field: they are drawn again over it.
    const int first = id == kReferenceField ? kReferenceFirst : kAnchorFirst;
    const int cells = id == kReferenceField ? kReferenceCells : kAnchorCells;
    for (int i = 0; i < cells; ++i) Repaint(page, first + i);
    return;
  }
  if (id >= kReferenceFirst && id < kReferenceFirst + kReferenceCells) {
    const bool selected = gr.referencePoint == id - kReferenceFirst;
    PaintChooserCell(page, item, selected ? BLACK_BRUSH : WHITE_BRUSH, BLACK_PEN, true);
    return;
  }
  const bool selected = gr.leaderAnchor == id - kAnchorFirst;
  PaintChooserCell(page, item, selected ? BLACK_BRUSH : WHITE_BRUSH, BLACK_PEN, AnchorChooserEnabled());
}

// ---- page 1: sizes and heights -------------------------------------------------------

constexpr int kHeight = 9035, kHeightUp = 9036, kHeightDown = 9037, kAllowance = 9038, kAllowanceUp = 9039,
              kAllowanceDown = 9040;
constexpr const char* kLengthFormat = "%.2f[mm]";
constexpr int kPlannedSymbol = 1615, kPickSymbol = 1616, kDataSheet = 4103, kLogo = 4104;

double AllowanceMaximum() { return std::max(0.0, 2 * PlaceEdit().place.data.sizeZ); }

void HighPageShow(HWND page) {
  PlaceData& d = PlaceEdit().place.data;
  const bool sample = PlaceEdit().sample;
  ShowPlaceSymbolStatus(page);
  const double sizeX = d.sizeX, sizeY = d.sizeY, sizeZ = d.sizeZ;
  const std::pair<int, double> sizes[] = {{32101, sizeY}, {32102, sizeZ}, {32103, sizeX}};
  for (const auto& size : sizes) {
    if (sample) SetDlgItemTextA(page, size.first, "<?>");
    else Format(page, size.first, kLengthFormat, size.second);
  }
  d.cableAllowance = std::clamp(d.cableAllowance, 0.0, AllowanceMaximum());
  Format(page, kHeight, kLengthFormat, d.mountingHeight);
  Format(page, kAllowance, kLengthFormat, d.cableAllowance);
}

ManufacturerReference ShownReference() {
  ManufacturerReference r{};
  std::memcpy(&r, PlaceEdit().place.data.makerShown, sizeof r);
  return r;
}

// The data sheet of the shown symbol's manufacturer database.
void DataSheetShow(HWND page) {
  if (PlaceEdit().sample) return;
  GetQualifiedDataBase_Property(page, ShownReference(), PlaceManufacturerKind(PlaceEdit().place.data), 4103);
}

bool HighPageCommand(HWND page, WPARAM wParam) {
  const int id = LOWORD(wParam);
  PlaceData& d = PlaceEdit().place.data;
  const auto height = [&](double v) { d.mountingHeight = v; };
  const auto allowance = [&](double v) { d.cableAllowance = v; };
  switch (id) {
    case kHeight: ValidateInto(page, wParam, -1000000, 1000000, kLengthFormat, 31, d.mountingHeight, height); return true;
    case kAllowance:
      ValidateInto(page, wParam, 0, AllowanceMaximum(), kLengthFormat, 31, d.cableAllowance, allowance);
      return true;
    case kHeightUp:
    case kHeightDown:
      StepInto(page, kHeight, id == kHeightUp ? 1 : -1, Step(3), -1000000, 1000000, kLengthFormat, 31,
               d.mountingHeight, height);
      return true;
    case kAllowanceUp:
    case kAllowanceDown:
      StepInto(page, kAllowance, id == kAllowanceUp ? 1 : -1, Step(3), 0, AllowanceMaximum(), kLengthFormat, 31,
               d.cableAllowance, allowance);
      return true;
    case kPlannedSymbol:
      ResetPlaceSymbolToPlanned();
      HighPageShow(page);
      return true;
    case kPickSymbol:
      if (SelectPlaceSymbol(page) == 1) HighPageShow(page);
      return true;
    case kDataSheet: DataSheetShow(page); return true;
    default: return false;
  }
}

// ---- page 2: the symbol --------------------------------------------------------------

// The symbol's drawing is shown at a drawing scale of 0.1 while the page is open.
struct TypePageView {
  double keptScale = 0;
  bool open = false;
};
TypePageView g_typeView;

DrawingSettings* DrawSettings() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->DrawingSettingsRecord : nullptr;
}

// The preview's view: the symbol's extent (at least -200..200) widened by 100 on every
// side.
void TypePreviewFit(BoxExampleRedrawProc) {
  DrawingDataAdress(0);
  double lower[2] = {-200, -200}, upper[2] = {200, 200};
  RajzHatarKeres(lower, upper, nullptr, 10);
  BoxExampleState& b = BoxExample();
  b.view[0] = lower[0] - 100, b.view[1] = lower[1] - 100, b.view[2] = upper[0] + 100, b.view[3] = upper[1] + 100;
}

// The preview draws the paste buffer, whichever buffer the page left current.
void TypePreviewRedraw() {
  DrawingDataAdress(0);
  WindowRedrawExt();
}

// The symbol's graphics in the paste buffer drawn anew into the preview, fitted.
void TypePreviewShow() {
  TypePreviewFit(nullptr);
  BoxExampleRepaint(0);
}

void TypePageOpen(HWND page) {
  if (DrawSettings() && !g_typeView.open) {
    g_typeView.keptScale = DrawSettings()->DrawingScale;
    DrawSettings()->DrawingScale = 0.1;
    g_typeView.open = true;
  }
  LoadPlaceSymbolGraphics();
  ShowPlaceSymbolStatus(page);
  // The box example window over item 1670 draws the paste buffer with its own zoom and
  // scroll keys; its view-reset key fits the symbol again.
  BoxExampleWindowCreate(page, kPreview, TypePreviewRedraw, TypePreviewFit);
}

void TypePageClose() {
  BoxExampleWindowClose();
  if (g_typeView.open && DrawSettings()) DrawSettings()->DrawingScale = g_typeView.keptScale;
  g_typeView.open = false;
  DrawingDataAdress(1);
}

bool TypePageCommand(HWND page, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case kPlannedSymbol:
      ResetPlaceSymbolToPlanned();
      LoadPlaceSymbolGraphics();
      break;
    case kPickSymbol:
      // A pick leaves its symbol in the paste buffer; after a cancelled one the place's
      // own drawing is read again.
      if (SelectPlaceSymbol(page) != 1) LoadPlaceSymbolGraphics();
      break;
    case kDataSheet: DataSheetShow(page); return true;
    default: return false;
  }
  ShowPlaceSymbolStatus(page);
  TypePreviewShow();
  Repaint(page, kLogo);
  return true;
}

// ---- the rotation page ---------------------------------------------------------------

constexpr int kAngleCombo = kPositionAngleCombo, kAngleDown = 10325, kAngleUp = 10326, kAngleMeasured = 10327;
constexpr int kRotationFirst = 20010;
constexpr double kRotationAngles[4] = {0, 270, 180, 90};

double Within360(double a) {
  while (a < 0) a += 360;
  while (a >= 360) a -= 360;
  return a;
}

void RotationPageInit(HWND page) {
  AngleUnitTextLoad();
  AngleComboFill(GetDlgItem(page, kAngleCombo));
  AngleTextShow(page, PlaceEdit().angle);
  for (int i = 0; i < 4; ++i) SetToolTipWindow(&g.tips, page, kRotationFirst + i, 4501 + i, 0);
  SetToolTipWindow(&g.tips, page, kAngleMeasured, 4505, 0);
}

bool RotationPageCommand(HWND page, WPARAM wParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  double& angle = PlaceEdit().angle;
  if (id >= kRotationFirst && id < kRotationFirst + 4) {
    angle = kRotationAngles[id - kRotationFirst];
  } else if (id == kAngleDown || id == kAngleUp) {
    angle = Within360(angle + (id == kAngleUp ? Step(4) : -Step(4)));
  } else if (id == kAngleMeasured) {
    double measured = 0;
    if (MeresBufferLekerdezes(page, 0, &measured, kAngleMeasured) != 1) return true;
    angle = Within360(-measured);
  } else if (id == kAngleCombo) {
    char text[48] = "";
    if (code == CBN_SELCHANGE) {
      const LRESULT at = SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0);
      if (at < 0) return true;
      SendDlgItemMessageA(page, id, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
    } else if (code == CBN_KILLFOCUS) {
      GetDlgItemTextA(page, id, text, sizeof text);
    } else {
      return true;
    }
    angle = AngleFromNumber(std::strtod(text, nullptr));
  } else {
    return false;
  }
  AngleTextShow(page, angle);
  return true;
}

// ---- the standards page --------------------------------------------------------------

constexpr int kUnlink = 4004, kLink = 4005, kLinkLetter = 2100, kChoose = 4006, kStore = 4007;
constexpr int kStepFirst = 32102, kStepUpFirst = 32202, kStepDownFirst = 32302;

void StepsShow(HWND page) {
  for (int n = 1; n <= 4; ++n) {
    SendDlgItemMessageA(page, kStepFirst + n - 1, EM_LIMITTEXT, 6, 0);
    Format(page, kStepFirst + n - 1, "%-.2f", Step(n));
  }
}

void SavePageShow(HWND page) {
  MatchPlaceStandard();
  PlaceStandardList& w = PlaceEdit().working;
  // What the list holds is a standard, not a place: no link and no label of its own.
  for (int32_t i = 0; i < w.count; ++i) {
    w.standards[i].graphics.standardLink = 0;
    w.standards[i].graphics.labelNumber = 0;
  }
  const uint8_t link = Graphics().standardLink;
  const bool linked = link & 0x80;
  Check(page, kUnlink, !linked);
  Check(page, kLink, linked);
  char letter[4] = "-";
  if (linked && (link & 0x1F) > 0) letter[0] = static_cast<char>('A' + (link & 0x1F) - 1);
  SetDlgItemTextA(page, kLinkLetter, letter);
  const bool stored = w.selected >= 0;
  Enable(page, kStore, !stored);
  Enable(page, kLink, stored);
}

double StepMaximum(int n) { return n == 4 ? 45 : 100; }

bool SavePageCommand(HWND page, WPARAM wParam) {
  const int id = LOWORD(wParam);
  PlaceAttribEditState& e = PlaceEdit();
  switch (id) {
    case kUnlink: e.standard.graphics.standardLink = 0; break;
    case kLink:
      MatchPlaceStandard();
      if (e.working.selected < 0) {
        MessageBeep(0);
        break;
      }
      e.standard.graphics.standardLink = static_cast<uint8_t>(0x80 | (e.working.selected + 1));
      break;
    case kChoose:
    case kStore: OpenPlaceStandardDialog(page, id == kChoose ? 1 : 0); break;
    case 32101:
      e.standard = PlaceBuiltInStandard();
      for (int n = 1; n <= 4; ++n) StepSet(n, kDefaultSteps[n]);
      StepsShow(page);
      break;
    case 32111: SavePlaceSettingsState(e.standard, page, 0, 1); return true;
    case 32112:
      e.standard = PlaceBuiltInStandard();
      LoadPlaceSettingsState(e.standard, 1);
      break;
    default: {
      for (int n = 1; n <= 4; ++n) {
        if (id == kStepFirst + n - 1) {
          ValidateInto(page, wParam, 0.5, StepMaximum(n), "%-.2f", 7, Step(n), [n](double v) { StepSet(n, v); });
          return true;
        }
        if (id == kStepUpFirst + n - 1 || id == kStepDownFirst + n - 1) {
          StepInto(page, kStepFirst + n - 1, id == kStepUpFirst + n - 1 ? 1 : -1, 0.5, 0.5, StepMaximum(n), "%-.2f",
                   7, Step(n), [n](double v) { StepSet(n, v); });
          return true;
        }
      }
      return false;
    }
  }
  SavePageShow(page);
  return true;
}

// ---- the pages' procedure ------------------------------------------------------------

PageKind PageKindOf(HWND page) { return static_cast<PageKind>(GetWindowLongPtrA(page, GWLP_USERDATA)); }

// The spin buttons' direction: the first of each pair steps up.
int SpinDirection(PageKind kind, int id) {
  switch (kind) {
    case kAttribPage: return (id == kDiameterUp || id == kTextXUp || id == kTextYUp) ? 1 : 2;
    case kHighPage: return (id == kHeightUp || id == kAllowanceUp) ? 1 : 2;
    case kRotationPage: return id == kAngleUp ? 1 : 2;
    default: return id >= kStepUpFirst && id < kStepUpFirst + 4 ? 1 : 2;
  }
}

bool IsChooserItem(int id) {
  return id == kReferenceField || id == kAnchorField ||
         (id >= kReferenceFirst && id < kReferenceFirst + kReferenceCells) ||
         (id >= kAnchorFirst && id < kAnchorFirst + kAnchorCells);
}

INT_PTR CALLBACK PlacePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g.tips, page, message, wParam, lParam)) return TRUE;
  const PageKind kind = message == WM_INITDIALOG ? static_cast<PageKind>(lParam) : PageKindOf(page);
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(page, GWLP_USERDATA, lParam);
      switch (kind) {
        case kAttribPage:
          SendDlgItemMessageA(page, kLabelText, EM_LIMITTEXT, 3, 0);
          AttribPageShow(page);
          break;
        case kHighPage: HighPageShow(page); break;
        case kTypePage: TypePageOpen(page); break;
        case kRotationPage: RotationPageInit(page); break;
        case kSavePage:
          for (const auto& [id, icon] : {std::pair{kChoose, "SaveSablonIco"}, std::pair{kStore, "LoadSablonIco"}})
            if (HICON picture = LoadIconA(ModuleResourceInstance(), icon))
              SendDlgItemMessageA(page, id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(picture));
          SetToolTipWindow(&g.tips, page, kChoose, 9213, 0);
          SetToolTipWindow(&g.tips, page, kStore, 9214, 0);
          StepsShow(page);
          SavePageShow(page);
          break;
        default: break;
      }
      return TRUE;
    case WM_COMMAND:
      switch (kind) {
        case kAttribPage: return AttribPageCommand(page, wParam) ? TRUE : FALSE;
        case kHighPage: return HighPageCommand(page, wParam) ? TRUE : FALSE;
        case kTypePage: return TypePageCommand(page, wParam) ? TRUE : FALSE;
        case kRotationPage: return RotationPageCommand(page, wParam) ? TRUE : FALSE;
        case kSavePage: return SavePageCommand(page, wParam) ? TRUE : FALSE;
        default: return FALSE;
      }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int id = static_cast<int>(item->CtlID);
      if (kind == kAttribPage && id == kPreview) {
        DrawPlacePreview(item->hDC, PreviewBackground(), item->rcItem, PlaceEdit().place, Graphics());
      } else if (kind == kAttribPage && IsChooserItem(id)) {
        ChooserDraw(page, item);
      } else if (kind == kTypePage && id == kPreview) {
        // The box example window covers the item and draws the symbol itself.
      } else if ((kind == kTypePage || kind == kHighPage) && id == kLogo) {
        DrawManufacturerLogoButton(page, kLogo, ShownReference(), PlaceManufacturerKind(PlaceEdit().place.data), 1);
      } else {
        CheckIncrementButton(item, SpinDirection(kind, id), page);
      }
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
      if (kind != kHighPage && kind != kTypePage) return FALSE;
      SetBkColor(reinterpret_cast<HDC>(wParam), kStaticBackground);
      if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == 32125) SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 0, 0));
      if (!g.staticBrush) g.staticBrush = CreateSolidBrush(kStaticBackground);
      return reinterpret_cast<INT_PTR>(g.staticBrush);
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, page);
      return TRUE;
    case WM_MOUSEMOVE:
      if (kind == kTypePage) SetWindowPos(page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      return FALSE;
    case WM_HELP: HelpShow(); return TRUE;
    case WM_DESTROY:
      KillTimer(page, INCREMENT_BUTTON_TIMER);
      if (kind == kTypePage) TypePageClose();
      return FALSE;
    default: return FALSE;
  }
}

HWND CreatePlacePage(HWND tabControl, int32_t tab) {
  const PageKind kind = PageOf(tab, PlaceEdit().sample);
  if (kind == kNoPage) return nullptr;
  HWND page = CreateDialogParamA(ModuleResourceInstance(), kTemplates[kind], tabControl, PlacePageProc, kind);
  TabPagePlace(tabControl, page);
  return page;
}

// ---- the dialog ----------------------------------------------------------------------

int32_t* KeptPosition() { return &Planning().dialogPositions2[2]; }

int32_t TabCount() { return PlaceEdit().sample ? 4 : 5; }

INT_PTR CALLBACK PozicionAttribDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  PlaceAttribEditState& e = PlaceEdit();
  switch (message) {
    case WM_INITDIALOG: {
      g.dialog = dialog;
      g.guard = 1;
      g.tips = ToolTipList{};
      e.ended = false;
      Show(dialog, kPickButton, e.commandRunning);
      DialogPlaceKept(dialog, KeptPosition());
      const int32_t first = e.sample ? 8805 : 8800;
      HWND tab = TabItemsInsert(dialog, ModuleResourceInstance(), kTab, TabCount(), first);
      if (e.page < 0 || e.page >= TabCount()) e.page = 0;
      SendMessageA(tab, TCM_SETCURSEL, static_cast<WPARAM>(e.page), 0);
      g.page = CreatePlacePage(tab, e.page);
      return TRUE;
    }
    case WM_NOTIFY:
      TabNotifyHandle(&g.page, ModuleResourceInstance(), kTab, reinterpret_cast<const NMHDR*>(lParam), &e.page,
                      CreatePlacePage, e.sample ? 9805 : 9800);
      return TRUE;
    case WM_MOVE: DialogPositionKeep(dialog, KeptPosition()); return FALSE;
    case WM_HELP: HelpShow(); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          // A field being edited gives its value up before the dialog ends.
          SetFocus(GetDlgItem(dialog, IDOK));
          e.ended = true;
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          e.ended = true;
          EndDialog(dialog, 0);
          return TRUE;
        case kPickButton: EndDialog(dialog, 0); return TRUE;
        case kHelp: HelpShow(); return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY:
      if (g.page) DestroyWindow(g.page);
      g.page = nullptr;
      DestroyToolTipWindow(&g.tips, dialog);
      if (g.staticBrush) DeleteObject(g.staticBrush);
      g.staticBrush = nullptr;
      g.dialog = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

PlaceAttribEditState& PlaceEdit() {
  static PlaceAttribEditState state;
  return state;
}

bool PlaceStandardEquals(const PlaceStandard& stored, const PlaceStandard& current) {
  PlaceStandard compared = stored;
  PlaceGraphics& c = compared.graphics;
  const PlaceGraphics& own = current.graphics;
  c.standardLink = own.standardLink;
  c.labelNumber = own.labelNumber;
  std::memcpy(c.labelText, own.labelText, sizeof c.labelText);
  c.textX = own.textX;
  c.textY = own.textY;
  return std::memcmp(&compared, &current, sizeof compared) == 0;
}

void MatchPlaceStandard() {
  PlaceAttribEditState& e = PlaceEdit();
  PlaceStandardList& list = e.working;
  list.count = std::clamp(list.count, 0, 16);
  list.selected = std::clamp(list.selected, -1, list.count - 1);
  list.selected = -1;
  for (int32_t i = 0; i < list.count; ++i)
    if (PlaceStandardEquals(list.standards[i], e.standard)) {
      list.selected = i;
      break;
    }
  uint8_t& link = e.standard.graphics.standardLink;
  if (link & 0x80) link = static_cast<uint8_t>(0x80 | (list.selected + 1));
  else link = 0;
}

void PlaceSampleFill(PlaceElementRecord& place, double height, double allowance) {
  std::memset(&place.data, 0, sizeof place.data);
  std::memcpy(place.data.version, "V10.0", 6);
  place.data.mountingHeight = height;
  place.data.cableAllowance = allowance;
  std::snprintf(place.data.installation, sizeof place.data.installation, "%s", "=AE01");
  std::snprintf(place.data.location, sizeof place.data.location, "%s", "+NE");
  std::snprintf(place.data.description, sizeof place.data.description, "%s", "Minta");
  std::snprintf(place.data.symbolName, sizeof place.data.symbolName, "%s", "<?>");
  place.data.sizeX = 800;
  place.data.sizeY = 500;
  place.data.sizeZ = 2700;
  place.data.deviceType = -2;
}

INT_PTR RunPozicionAttribBox(HWND owner) {
  return DialogBoxParamA(ModuleResourceInstance(), "PozicionAttribBox", owner, PozicionAttribDlgProc, 0);
}

void EditPlaceAttributes(HWND owner) {
  PlaceEntryArray& t = PlaceTable();
  if (t.selected < 0 || t.selected >= t.count) return;
  PlaceAttribEditState& e = PlaceEdit();
  e.commandRunning = false;
  e.sample = false;
  ApplyLinkedPlaceStandard(t.selected);
  NumberPlaceLabels();
  PlaceEntry& entry = t.entries[t.selected];
  e.working = PlaceStandards();
  e.standard.graphics = entry.data.graphics;
  e.standard.consign = entry.data.consign;
  e.place = entry.data;
  e.angle = -AngleToDisplay(entry.angle);
  if (RunPozicionAttribBox(owner) != 1) return;
  entry.angle = -AngleToDisplay(e.angle);
  e.place.graphics = e.standard.graphics;
  e.place.consign = e.standard.consign;
  entry.data = e.place;
  PlaceSettingsRecord() = e.standard;
  PlaceStandards() = e.working;
  NumberPlaceLabels();
  SavePlaceSettingsState(PlaceSettingsRecord(), owner, 0, 0);
  SavePlaceTemplatesState(PlaceStandards(), owner, 0, 0);
}

void PlaceAttributesDialog(HWND owner) {
  PressedToolBar(kDrawButton);
  PlaceAttribEditState& e = PlaceEdit();
  ChanelPlanningSettings& planning = Planning();
  e.sample = true;
  e.commandRunning = false;
  e.standard = PlaceSettingsRecord();
  e.working = PlaceStandards();
  e.angle = planning.NewPlaceAngle;
  PlaceSampleFill(e.place, planning.NewPlaceElevation, planning.NewPlaceEndAllowance);
  e.place.graphics = e.standard.graphics;
  e.place.consign = e.standard.consign;
  if (RunPozicionAttribBox(owner) == 1) {
    PlaceSettingsRecord() = e.standard;
    PlaceStandards() = e.working;
    planning.NewPlaceElevation = e.place.data.mountingHeight;
    planning.NewPlaceEndAllowance = e.place.data.cableAllowance;
    planning.NewPlaceAngle = e.angle;
    SavePlaceSettingsState(PlaceSettingsRecord(), owner, 0, 0);
    SavePlaceTemplatesState(PlaceStandards(), owner, 0, 0);
  }
  e.sample = false;
  EnabledToolBarAll();
}

void DrawPlacePreview(HDC dc, COLORREF background, const RECT& rect, const PlaceElementRecord& record,
                      const PlaceGraphics& graphics) {
  DrawingDataAdress(0);
  grafik_layers_clear();
  double box[4];
  DrawPlaceGraphics(record, graphics, box);
  double lower[2] = {-200, -200}, upper[2] = {200, 200};
  RajzHatarKeres(lower, upper, nullptr, 10);
  const double world[4] = {lower[0] - 100, lower[1] - 100, upper[0] + 100, upper[1] + 100};
  // The axes through the insertion point, across the window.
  const LineAttrib axis{3, 0, 0};
  const double horizontal[4] = {world[0], 0, world[2], 0};
  const double vertical[4] = {0, world[1], 0, world[3]};
  SetLine(&axis, 2, horizontal);
  record_write(REC_POLYLINE);
  SetLine(&axis, 2, vertical);
  record_write(REC_POLYLINE);
  PreviewPasteBufferDraw(dc, background, rect, world);
}

void PaintChooserCell(HWND, const DRAWITEMSTRUCT* item, int32_t stockBrush, int32_t stockPen, bool enabled) {
  if (!item || !item->hDC) return;
  HDC dc = item->hDC;
  const RECT r = item->rcItem;
  HPEN greyPen = nullptr;
  HGDIOBJ pen = GetStockObject(stockPen);
  HGDIOBJ brush = GetStockObject(stockBrush);
  if (!enabled && stockPen == BLACK_PEN) {
    greyPen = CreatePen(PS_SOLID, 1, kGreyPen);
    pen = greyPen;
    if (stockBrush == WHITE_BRUSH) brush = GetStockObject(LTGRAY_BRUSH);
    else if (stockBrush == BLACK_BRUSH) brush = GetStockObject(GRAY_BRUSH);
  }
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  const int id = static_cast<int>(item->CtlID);
  if (id == kReferenceField || id == kAnchorField) {
    // The frame of the place, with a dotted cross through its centre.
    SelectObject(dc, GetStockObject(enabled ? LTGRAY_BRUSH : WHITE_BRUSH));
    Rectangle(dc, r.left + 4, r.top + 4, r.right - 4, r.bottom - 4);
    HPEN dotted = CreatePen(PS_DOT, 1, enabled ? RGB(0, 0, 0) : kGreyPen);
    SelectObject(dc, dotted);
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    MoveToEx(dc, r.left + 4, cy, nullptr);
    LineTo(dc, r.right - 4, cy);
    MoveToEx(dc, cx, r.top + 4, nullptr);
    LineTo(dc, cx, r.bottom - 4);
    SelectObject(dc, pen);
    DeleteObject(dotted);
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  if (greyPen) DeleteObject(greyPen);
}
