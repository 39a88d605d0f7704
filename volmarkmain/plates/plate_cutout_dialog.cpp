// The plate record of a cut-out plan: its defaults, the sample cut-outs of a plate that
// has none, and the dialog that edits it while a preview shows the plan.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "attribute_dialogs.h"
#include "base_state.h"
#include "base_utils.h"
#include "block_dialogs.h"
#include "dimension_blocks.h"
#include "drawing_settings_record.h"
#include "frame/edit_values.h"
#include "frame/frame_utils.h"
#include "host_base_state.h"
#include "output_targets.h"
#include "packed_field.h"
#include "paths.h"
#include "plate_cutout.h"
#include "spin_buttons.h"
#include "context/shell_context.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr int kPreview = 1673;
constexpr int kDefaults = 1120;
constexpr int kHelp = 2082;
constexpr int kHelpContext = 132;
constexpr int kFieldTextSize = 30;

// The order matters: kFields is indexed by it, the fill loops run from kTop to kRight and from
// kFirstRow to kGap, and FieldLocked compares against kRight.
enum FieldKind { kWidth, kHeight, kTop, kBottom, kLeft, kRight, kFirstRow, kRowDistance, kGap, kFieldCount };
struct FieldIds {
  int edit, up, down, text;
};
// One row per FieldKind, in the same order. The fourth id is the static text shown in place of a
// locked edit; 0 marks a field that has none.
constexpr FieldIds kFields[kFieldCount] = {
    {32105, 32205, 32305, 32405}, {32106, 32206, 32306, 32406}, {32101, 32201, 32301, 32401},
    {32102, 32202, 32302, 32402}, {32103, 32203, 32303, 32403}, {32104, 32204, 32304, 32404},
    {1828, 1849, 1850, 0},        {1109, 1844, 1845, 0},        {1851, 1853, 1852, 0}};

// A radio group of three choices over a mask of the placement word: none, then the
// first bit, then the second.
struct PlacementGroup {
  int ids[3];
  int32_t first, second;
};
// The masks do not overlap, so changing one group leaves the other five as they are.
constexpr PlacementGroup kPlacementGroups[] = {
    {{32107, 32108, 32109}, 0x10, 0x20},  {{32110, 32111, 32112}, 0x40, 0x80},
    {{32113, 32114, 32115}, 0x400, 0x800}, {{32116, 32117, 32118}, 0x100, 0x200},
    {{32119, 32120, 32121}, 0x1, 0x2},     {{32122, 32123, 32124}, 0x4, 0x8}};

struct OptionBox {
  int id;
  int32_t bit;
};
// Together these bits fill 0xff, the mask PlateDlgNumberingState tests to see whether there is a
// chain to number.
constexpr OptionBox kChainBoxes[] = {{32225, 0x1},  {32226, 0x2},  {32325, 0x4},  {32326, 0x8},
                                     {32227, 0x10}, {32228, 0x20}, {32327, 0x40}, {32328, 0x80}};

struct Picture {
  int id;
  const char* locked;
  const char* editable;
  int32_t lockBit;
};
// lockBit follows the rule of FieldLocked: 1 for the plate's size, 2 for its margins.
constexpr Picture kPictures[6] = {{1665, "PlateSetWidht", "PlateSetGreenWidht", 1},
                                  {1666, "PlateSetDeep", "PlateSetGreenDeep", 1},
                                  {20012, "PlateSetLeft", "PlateSetGreenLeft", 2},
                                  {20010, "PlateSetRight", "PlateSetGreenRight", 2},
                                  {20011, "PlateSetUp", "PlateSetGreenUp", 2},
                                  {20013, "PlateSetDown", "PlateSetGreenDown", 2}};

// The state of the one open dialog. work takes the edits, opened keeps the values at the start for
// the final comparison, and list is borrowed for the length of the dialog. The locked values let
// Defaults put back what the user may not change.
struct PlateDialog {
  PlateCutoutAttrib work;
  PlateCutoutAttrib opened;
  const PlateCutoutList* list = nullptr;
  HBITMAP pictures[6] = {};
  int32_t locks = 0;
  double lockedSize[2] = {};
  double lockedMargins[4] = {};
  bool attributeOpen = false;
};
PlateDialog g_plate;

// The field's address in the packed record: its value is copied by its bytes.
void* FieldValue(PlateCutoutAttrib& p, int field) {
  switch (field) {
    case kWidth: return &p.width;
    case kHeight: return &p.height;
    case kTop: return &p.top;
    case kBottom: return &p.bottom;
    case kLeft: return &p.left;
    case kRight: return &p.right;
    case kFirstRow: return &p.firstRowDistance;
    case kRowDistance: return &p.dimension.rowSpacing;
    default: return &p.gap;
  }
}

// The range a field may take with the other values of the plate.
void FieldRange(const PlateCutoutAttrib& p, int field, double* low, double* high) {
  // The gap counts on both sides, and at least 1 must remain between the margins. With height 300,
  // bottom 10 and gap 5, top may reach 300 - 10 - 10 - 1 = 279.
  const double g2 = 2 * p.gap;
  *low = 1.0;
  switch (field) {
    case kTop: *high = p.height - p.bottom - g2 - 1; break;
    case kBottom: *high = p.height - p.top - g2 - 1; break;
    case kLeft: *high = p.width - p.right - g2 - 1; break;
    case kRight: *high = p.width - p.left - g2 - 1; break;
    case kWidth: *low = p.left + p.right + g2 + 1, *high = 10000.0; break;
    case kHeight: *low = p.top + p.bottom + g2 + 1, *high = 10000.0; break;
    case kFirstRow:
    case kRowDistance: *low = 0.0, *high = 100.0; break;
    default: *high = 200.0; break;
  }
}

// While typing a value is kept within the field's own limits only.
void FieldStoreLimits(int field, double* low, double* high) {
  // The tighter FieldRange would disturb typing: on the way to a width of 500 the text is first
  // "5", which may be less than the margins need. FieldLeft applies the full range afterwards.
  if (field == kFirstRow || field == kRowDistance) *low = 0.0, *high = 100.0;
  else if (field == kGap) *low = 1.0, *high = 200.0;
  else *low = 1.0, *high = 10000.0;
}

bool FieldLocked(const PlateCutoutAttrib& p, int field) {
  if (field == kWidth || field == kHeight) return (p.locks & 1) != 0;
  // Width and height have returned above, so this comparison covers just the four margins.
  if (field <= kRight) return (p.locks & 2) != 0;
  return false;
}

void ShowValue(HWND dialog, int id, double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2fmm", value);
  SetDlgItemTextA(dialog, id, text);
}

void FieldSpins(HWND dialog, int field) {
  double low, high;
  FieldRange(g_plate.work, field, &low, &high);
  const double v = PackedLoad<double>(FieldValue(g_plate.work, field));
  const bool locked = FieldLocked(g_plate.work, field);
  // A button is disabled at its end of the range. The ranges depend on the other fields, so a
  // change to one field calls this for all of them.
  EnableWindow(GetDlgItem(dialog, kFields[field].up), !locked && v < high);
  EnableWindow(GetDlgItem(dialog, kFields[field].down), !locked && v > low);
}

void FillField(HWND dialog, int field) {
  const FieldIds& ids = kFields[field];
  const double v = PackedLoad<double>(FieldValue(g_plate.work, field));
  const bool locked = FieldLocked(g_plate.work, field);
  ShowValue(dialog, ids.edit, v);
  if (ids.text) ShowValue(dialog, ids.text, v);
  // A locked field hides its edit and buttons, and its static text appears in the same role.
  for (int id : {ids.edit, ids.up, ids.down}) {
    ShowWindow(GetDlgItem(dialog, id), locked ? SW_HIDE : SW_SHOW);
    EnableWindow(GetDlgItem(dialog, id), !locked);
  }
  if (ids.text) ShowWindow(GetDlgItem(dialog, ids.text), locked ? SW_SHOW : SW_HIDE);
  // Must follow the loop, which enables both buttons without regard to the range.
  FieldSpins(dialog, field);
}

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on); }

}  // namespace

void PlateCutoutSampleList(const PlateCutoutAttrib& p, PlateCutoutList* list) {
  // The usable area: the plate less its margins and one gap on each side.
  const double wu = p.width - p.left - p.right - 2 * p.gap;
  const double hu = p.height - p.top - p.bottom - 2 * p.gap;
  // A plate of 400 by 500 has an area of 200000 and gets 31 cut-outs; one of 600 by 400 is at the
  // limit and gets 28.
  int32_t count = p.width * p.height < 240000.0 ? 31 : 28;
  if (wu < 66) count = 1;
  // 66 is the largest outer diameter below. A low plate gets only as many as fit side by side: a
  // usable width of 400 with gap 5 gives 400 / 71, so 5. The lower bound of 1 keeps the list from
  // being empty when the width is short too.
  if (hu < 66) count = std::max(1, static_cast<int32_t>(wu / (p.gap + 66)));
  count = std::min(count, kPlateCutoutMaximum);
  std::memset(list, 0, sizeof *list);
  // Six bytes take the terminator along.
  std::memcpy(list->part.version, "V10.0", 6);
  list->part.count = static_cast<uint16_t>(count);
  for (int32_t k = 0; k < count; ++k) {
    PlateCutoutData& e = list->entries[k];
    e.index = k;
    // The diameters shrink as k grows, and each size has its own block of identifiers: 1 to 4, 55
    // to 57, 108 to 111, 212 to 217, then from 318 on. No identifier occurs twice.
    if (k < 4) e.identifier = k + 1, e.holeDiameter = 42, e.outerDiameter = 66;
    else if (k < 7) e.identifier = k + 51, e.holeDiameter = 32, e.outerDiameter = 56;
    else if (k < 11) e.identifier = k + 101, e.holeDiameter = 24, e.outerDiameter = 42;
    else if (k < 17) e.identifier = k + 201, e.holeDiameter = 16, e.outerDiameter = 28;
    else e.identifier = k + 301, e.holeDiameter = 8, e.outerDiameter = 14;
  }
}

void PlatePreviewPaint(HWND dialog, int control) {
  // Draws from the working copy, so the preview shows edits that the caller's record has not
  // received yet.
  LemezKivagasGraphfic(&g_plate.work, g_plate.list, 1, 1.0);
  BlokkExamplePaint(dialog, control, 1);
}

void PlateDlgFillSize(HWND dialog) {
  FillField(dialog, kWidth);
  FillField(dialog, kHeight);
}

void PlateDlgFillMargins(HWND dialog) {
  for (int field = kTop; field <= kRight; ++field) FillField(dialog, field);
}

void PlateDlgNumberingState(HWND dialog) {
  const int32_t o = g_plate.work.options;
  // Each level needs the one before it: a chain for the numbers, numbers for their frame, a frame
  // for the rounding. Only the display is masked; the bits stay in options, so a choice reappears
  // when its level is switched on again.
  const bool chains = (o & 0xff) != 0;
  const bool numbers = chains && (o & kPlateNumbers);
  const bool framed = numbers && (o & kPlateNumbersFramed);
  Check(dialog, 32132, numbers);
  Check(dialog, 32133, framed);
  Check(dialog, 32333, framed && (o & kPlateNumbersRounded));
  Check(dialog, 32134, numbers && !(o & kPlateNumbersSequence));
  Check(dialog, 32135, numbers && (o & kPlateNumbersSequence));
  Enable(dialog, 32132, chains);
  Enable(dialog, 32133, numbers);
  Enable(dialog, 32333, framed);
  // 32232 opens the label's text attributes, and 32233 below opens the line of its frame.
  for (int id : {32232, 32134, 32135}) Enable(dialog, id, numbers);
  Enable(dialog, 32233, framed);
}

void PlateDlgFillOptions(HWND dialog) {
  PlateCutoutAttrib& p = g_plate.work;
  for (int field = kFirstRow; field <= kGap; ++field) FillField(dialog, field);
  Check(dialog, 32425, p.centreCross != 0);
  for (const PlacementGroup& g : kPlacementGroups) {
    // Should both bits of a group be set, the first one wins.
    const int chosen = (p.placement & g.first) ? 1 : (p.placement & g.second) ? 2 : 0;
    for (int k = 0; k < 3; ++k) Check(dialog, g.ids[k], k == chosen);
  }
  // Only bits 2 and 8 are looked at, so a fill word of 0 shows the first choice of each pair.
  Check(dialog, 32125, !(p.fill & 2));
  Check(dialog, 32126, (p.fill & 2) != 0);
  Check(dialog, 32127, !(p.fill & 8));
  Check(dialog, 32128, (p.fill & 8) != 0);
  // A value outside 0 to 2 is shown as the first choice; the record itself is not changed.
  const int align = p.verticalAlign >= 0 && p.verticalAlign <= 2 ? p.verticalAlign : 0;
  for (int k = 0; k < 3; ++k) Check(dialog, 32129 + k, k == align);
  for (const OptionBox& b : kChainBoxes) Check(dialog, b.id, (p.options & b.bit) != 0);
  PlateDlgNumberingState(dialog);
}

namespace {

void FillAll(HWND dialog) {
  PlateDlgFillSize(dialog);
  PlateDlgFillMargins(dialog);
  PlateDlgFillOptions(dialog);
}

void Redraw(HWND dialog) { PlatePreviewPaint(dialog, kPreview); }

void FieldChanged(HWND dialog, int field) {
  char text[kFieldTextSize + 1] = {};
  GetDlgItemTextA(dialog, kFields[field].edit, text, sizeof text);
  // A leading minus leaves the stored value alone, so typing one does not alter the plan.
  if (text[0] == '-') return;
  void* value = FieldValue(g_plate.work, field);
  // Conversion stops at the "mm" that ShowValue appends. An empty field reads as 0 and is then
  // raised to the field's lower limit.
  const double typed = std::strtod(text, nullptr);
  // Writing the edit's text from code also raises EN_CHANGE. An unchanged value ends here, without
  // a needless repaint.
  if (typed == PackedLoad<double>(value)) return;
  double low, high;
  FieldStoreLimits(field, &low, &high);
  // The text is not rewritten to match a clamped value, as that would interfere with the typing;
  // FieldLeft brings the two together.
  PackedStore<double>(value, std::clamp(typed, low, high));
  // The new value shifts the ranges of other fields: a larger top margin, for example, lowers the
  // limit of the bottom one.
  for (int other = 0; other < kFieldCount; ++other) FieldSpins(dialog, other);
  Redraw(dialog);
}

void FieldLeft(HWND dialog, int field) {
  double low, high;
  // Unlike FieldChanged this uses the range that depends on the other fields, so a value accepted
  // while typing can still be corrected on leaving.
  FieldRange(g_plate.work, field, &low, &high);
  void* at = FieldValue(g_plate.work, field);
  const double value = PackedLoad<double>(at);
  if (value < low || value > high) {
    MessageBeep(0);
    PackedStore<double>(at, value < low ? low : high);
    ShowValue(dialog, kFields[field].edit, PackedLoad<double>(at));
    for (int other = 0; other < kFieldCount; ++other) FieldSpins(dialog, other);
    Redraw(dialog);
  } else {
    // Rewrites even a valid entry, so that "12" becomes "12.00mm".
    ShowValue(dialog, kFields[field].edit, value);
  }
}

void FieldStep(HWND dialog, int field, int count) {
  if (FieldLocked(g_plate.work, field)) {
    MessageBeep(0);
    return;
  }
  double low, high;
  FieldRange(g_plate.work, field, &low, &high);
  // A local copy that is not stored back here; the plate's record follows through FieldChanged
  // when the text of the edit changes.
  double value = PackedLoad<double>(FieldValue(g_plate.work, field));
  EditDoubleUnitValidate(dialog, kFields[field].edit, count, low, high, &value);
}

// An attribute of the plate edited in the base's own dialog, through its current one.
void EditAttribute(HWND dialog, int button) {
  // Only one attribute dialog at a time: a second one would overwrite the base's current setting
  // while the first still uses it.
  if (g_plate.attributeOpen) return;
  BaseState* state = HostBaseState(ShellHost());
  if (!state) return;
  PlateCutoutAttrib& p = g_plate.work;
  // Stays null for the text button 32232 and for 32428, which edits the dimension style.
  LineAttrib* line = nullptr;
  switch (button) {
    case 32233: line = &p.labelFrameLine; break;
    case 32421: line = &p.plateLine; break;
    case 32422: line = &p.usableLine; break;
    case 32423: line = &p.outerCircleLine; break;
    case 32424: line = &p.holeCircleLine; break;
    case 32426: line = &p.crossLine; break;
    case 32427: line = &p.overflowLine; break;
    default: break;
  }
  g_plate.attributeOpen = true;
  // Keeps the button drawn as pressed while its dialog is open.
  SendDlgItemMessageA(dialog, button, BM_SETSTATE, 1, 0);
  int32_t changed = 0;
  if (line) {
    // The base's dialog works on the current setting, so the plate's attribute is copied in,
    // edited there, and copied back only when a change is reported. SetPlateCutOutWiew restores
    // the setting that was current before.
    state->LineAttribSetting = *line;
    if ((changed = SetLineAttrib(dialog)) != 0) *line = state->LineAttribSetting;
  } else if (button == 32232) {
    state->TextAttribSetting = p.labelText;
    if ((changed = SetTextAttrib(dialog)) != 0) p.labelText = state->TextAttribSetting;
  } else {
    state->DimensionStyleSetting = p.dimension;
    if ((changed = SetDimensioning(dialog, 1)) != 0) p.dimension = state->DimensionStyleSetting;
  }
  SendDlgItemMessageA(dialog, button, BM_SETSTATE, 0, 0);
  g_plate.attributeOpen = false;
  if (changed) {
    // A full refill, because the dimension style also holds the row distance shown as a field.
    FillAll(dialog);
    Redraw(dialog);
  }
}

void Defaults(HWND dialog) {
  PlateCutoutAttrib& p = g_plate.work;
  PlateCutoutDefaults(&p);
  // The locks belong to the caller, so the defaults may not lift them, and locked sizes and
  // margins return to the values the dialog was opened with.
  p.locks = g_plate.locks;
  if (p.locks & 1) p.width = g_plate.lockedSize[0], p.height = g_plate.lockedSize[1];
  if (p.locks & 2) {
    p.top = g_plate.lockedMargins[0];
    p.bottom = g_plate.lockedMargins[1];
    p.left = g_plate.lockedMargins[2];
    p.right = g_plate.lockedMargins[3];
  }
  FillAll(dialog);
  Redraw(dialog);
}

void Help() {
  char file[MAX_PATH] = {};
  SetSystemHelpName("Settings", file, sizeof file);
  HtmlHelpA(GetDesktopWindow(), file, HH_HELP_CONTEXT, kHelpContext);
}

// Check boxes and radio buttons; true when the id was one of them.
bool OptionCommand(HWND dialog, int id) {
  PlateCutoutAttrib& p = g_plate.work;
  const bool on = IsDlgButtonChecked(dialog, id) == BST_CHECKED;
  if (id == 32425) {
    p.centreCross = on ? 1 : 0;
    return true;
  }
  for (const PlacementGroup& g : kPlacementGroups)
    for (int k = 0; k < 3; ++k)
      if (id == g.ids[k]) {
        // Clears both bits of the group before setting the chosen one: 0x25 with the first bit
        // 0x10 of the pair 0x10 and 0x20 becomes 0x15. The choice "none" leaves both clear.
        p.placement = (p.placement & ~(g.first | g.second)) | (k == 1 ? g.first : k == 2 ? g.second : 0);
        return true;
      }
  switch (id) {
    // The fill word holds two independent pairs, 1 or 2 and 4 or 8. A word of 5 becomes 6 with the
    // second choice of the lower pair, and the upper pair stays at 4.
    case 32125: p.fill = (p.fill & ~3) | 1; return true;
    case 32126: p.fill = (p.fill & ~3) | 2; return true;
    case 32127: p.fill = (p.fill & ~12) | 4; return true;
    case 32128: p.fill = (p.fill & ~12) | 8; return true;
    // Relies on the three ids being consecutive.
    case 32129: case 32130: case 32131: p.verticalAlign = id - 32129; return true;
    case 32132: p.options = on ? p.options | kPlateNumbers : p.options & ~kPlateNumbers; return true;
    case 32133: p.options = on ? p.options | kPlateNumbersFramed : p.options & ~kPlateNumbersFramed; return true;
    case 32333: p.options = on ? p.options | kPlateNumbersRounded : p.options & ~kPlateNumbersRounded; return true;
    case 32134: p.options &= ~kPlateNumbersSequence; return true;
    case 32135: p.options |= kPlateNumbersSequence; return true;
    default: break;
  }
  for (const OptionBox& b : kChainBoxes)
    if (id == b.id) {
      p.options = on ? p.options | b.bit : p.options & ~b.bit;
      return true;
    }
  return false;
}

void InitDialog(HWND dialog) {
  for (int k = 0; k < 6; ++k) {
    const Picture& pic = kPictures[k];
    const bool locked = (g_plate.work.locks & pic.lockBit) != 0;
    // Chosen once, at the start; the locks do not change while the dialog is open.
    g_plate.pictures[k] = LoadBitmapA(ShellResources(), locked ? pic.locked : pic.editable);
    if (g_plate.pictures[k]) {
      SetBmpBackColor(dialog, g_plate.pictures[k]);
      // The handle also stays in g_plate, since WM_DESTROY has to delete it.
      SendDlgItemMessageA(dialog, pic.id, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(g_plate.pictures[k]));
    }
  }
  // LoadIconA returns shared icons, so these two need no clean-up, unlike the bitmaps.
  SendDlgItemMessageA(dialog, 32232, BM_SETIMAGE, IMAGE_ICON,
                      reinterpret_cast<LPARAM>(LoadIconA(ShellResources(), "SetTextIco")));
  SendDlgItemMessageA(dialog, 32233, BM_SETIMAGE, IMAGE_ICON,
                      reinterpret_cast<LPARAM>(LoadIconA(ShellResources(), "SetLineIco")));
  // The same limit sizes the buffer in FieldChanged, which therefore holds the longest entry and
  // its terminator.
  for (const FieldIds& f : kFields) SendDlgItemMessageA(dialog, f.edit, EM_LIMITTEXT, kFieldTextSize, 0);
  FillAll(dialog);
}

}  // namespace
}  // namespace volmark

using namespace volmark;

TARVO_EXPORT INT_PTR CALLBACK PlateCutoutPlanDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(dialog);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (static_cast<int>(wParam) == kPreview) {
        // Changes of focus or selection alone do not repaint the plan.
        if (item->itemAction & ODA_DRAWENTIRE) PlatePreviewPaint(dialog, kPreview);
        return TRUE;
      }
      for (const FieldIds& f : kFields) {
        if (static_cast<int>(wParam) == f.up) CheckIncrementButton(item, 1, dialog);
        else if (static_cast<int>(wParam) == f.down) CheckIncrementButton(item, 2, dialog);
        else continue;
        return TRUE;
      }
      return FALSE;
    }
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_HELP:
      Help();
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      // The field controls are matched first; ids that belong to no field go on to the buttons and
      // then to OptionCommand.
      for (int field = 0; field < kFieldCount; ++field) {
        const FieldIds& f = kFields[field];
        if (id == f.edit) {
          // FillField also writes the edits of locked fields, and their notifications must not
          // reach FieldChanged and alter the record.
          if (FieldLocked(g_plate.work, field)) return TRUE;
          if (code == EN_CHANGE) FieldChanged(dialog, field);
          else if (code == EN_KILLFOCUS) FieldLeft(dialog, field);
          return TRUE;
        }
        if (id == f.up || id == f.down) {
          FieldStep(dialog, field, id == f.up ? 1 : -1);
          return TRUE;
        }
      }
      switch (id) {
        // Nothing is copied to the caller here; SetPlateCutOutWiew does that after the dialog has
        // closed, depending on this result.
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kDefaults: Defaults(dialog); return TRUE;
        case kHelp: Help(); return TRUE;
        case 32232: case 32233: case 32421: case 32422: case 32423: case 32424: case 32426: case 32427:
        case 32428:
          EditAttribute(dialog, id);
          return TRUE;
        default: break;
      }
      if (OptionCommand(dialog, id)) {
        // One option can enable or disable others, such as the numbering boxes, so the whole group
        // is refilled.
        PlateDlgFillOptions(dialog);
        Redraw(dialog);
        return TRUE;
      }
      return FALSE;
    }
    case WM_DESTROY:
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      for (HBITMAP& b : g_plate.pictures) {
        // Cleared as well as deleted, because g_plate outlives the dialog.
        if (b) DeleteObject(b);
        b = nullptr;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

TARVO_EXPORT int32_t SetPlateCutOutWiew(HWND parent, PlateCutoutAttrib* plate, const PlateCutoutList* list) {
  if (!plate) return 0;
  HGLOBAL sampleHandle = nullptr;
  PlateCutoutList* sample = nullptr;
  // Samples are needed only when the caller has no cut-outs. A failed allocation returns before
  // any shared setting has been touched.
  if (!list) {
    sample = static_cast<PlateCutoutList*>(TarvoMemLock(&sampleHandle, sizeof(PlateCutoutList)));
    if (!sample) return 0;
  }
  EditDoubleUnitSet(0.5, "mm");
  DrawingSettings* drawing = ShellHost() ? ShellHost()->DrawingSettingsRecord : nullptr;
  BaseState* state = HostBaseState(ShellHost());
  // Saved because the scale is shared with the drawing code: LineMeretHaloGeneralTransz, for one,
  // divides its paper sizes by it. The 0.2 holds only while the dialog runs.
  const double scale = drawing ? drawing->DrawingScale : 1.0;
  if (drawing) drawing->DrawingScale = 0.2;
  LineAttrib line{};
  TextAttrib text{};
  SymbolAttrib symbol{};
  BrushAttrib brush{};
  DimensionStyle dimension{};
  // EditAttribute passes the plate's attributes through these shared settings, so the caller's own
  // are kept here and put back at the end.
  if (state) {
    line = state->LineAttribSetting;
    text = state->TextAttribSetting;
    symbol = state->SymbolAttribSetting;
    brush = state->BrushAttribSetting;
    dimension = state->DimensionStyleSetting;
  }
  g_plate.work = g_plate.opened = *plate;
  g_plate.locks = plate->locks;
  g_plate.lockedSize[0] = plate->width;
  g_plate.lockedSize[1] = plate->height;
  // The order top, bottom, left, right is the one Defaults reads back.
  const double margins[4] = {plate->top, plate->bottom, plate->left, plate->right};
  std::memcpy(g_plate.lockedMargins, margins, sizeof margins);
  g_plate.attributeOpen = false;
  // Uses the caller's plate as it stands now; later changes of size in the dialog do not rebuild
  // the samples.
  if (sample) PlateCutoutSampleList(*plate, sample);
  g_plate.list = list ? list : sample;

  const INT_PTR result = DialogBoxParamA(ShellResources(), "Lemez_KivagasTerv_Box", parent, PlateCutoutPlanDlgProc, 0);

  // The pointer may refer to the sample list, so it is dropped before that memory is freed.
  g_plate.list = nullptr;
  if (sampleHandle) TarvoMemFree(&sampleHandle);
  if (drawing) drawing->DrawingScale = scale;
  if (state) {
    state->LineAttribSetting = line;
    state->TextAttribSetting = text;
    state->SymbolAttribSetting = symbol;
    state->BrushAttribSetting = brush;
    state->DimensionStyleSetting = dimension;
  }
  // 0 means Cancel and -1 that the dialog could not be created; both leave the caller's plate as
  // it was.
  if (result <= 0 || IsDifferenceInThis(&g_plate.work, &g_plate.opened, sizeof(PlateCutoutAttrib))) return 0;
  *plate = g_plate.work;
  return 1;
}
