// The potential sign settings box.
#include "potential_sign_box.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "attribute_samples.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "frame/dialog_pos.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "logical/potential_sign_sample.h"
#include "record_api.h"
#include "settings/settings_box.h"
#include "spin_buttons.h"
#include "stores/project_state.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;

namespace settings {

namespace {

constexpr int32_t kHelpTopic = 126;
constexpr int kPreview = 1673;
constexpr int kFixedSize = 32108;
constexpr int kTextSize = 32109;
constexpr int kRounded = 32103;
constexpr int kDirectionFirst = 32501;  // 32501-32503 placement, 32504-32506 text direction
constexpr int kPlaceLeft = 32507;
constexpr int kPlaceRight = 32508;
constexpr int kPlaceAbove = 32509;
constexpr int kPlaceBelow = 32510;
// The preview: the sample number beside a short wire drawn with the plan graphics' wire
// line, in its example window.
constexpr const char* kSampleText = "A421";
constexpr int32_t kSampleWireLine = 446;
constexpr double kSampleWindow[4] = {-10, -10, 10, 10};
// The fill of a sign is painted in this slot of the graphic base's colour table, which
// the sign drawing holds at the sign's colour only while it outputs the fill.
constexpr int kSignFillSlot = 31;

struct FlagBox {
  int control;
  int32_t bit;
};
constexpr FlagBox kFlagBoxes[] = {{32102, kSignFrame},  {32105, kSignFilled}, {32106, kSignMarkedFill},
                                  {kRounded, kSignRounded}, {32118, kSignLeader}, {32119, kSignTick}};

enum class Counts { Always, Radius, FixedSize, Margins, Tick };
struct RealEdit {
  int edit, up, down;
  double PotentialSignRecord::*value;
  double minimum, maximum, step;
  Counts counts;
};
constexpr RealEdit kEdits[] = {
    {32107, 32207, 32307, &PotentialSignRecord::gap, 0, 10, 0.1, Counts::Always},
    {32104, 32204, 32304, &PotentialSignRecord::radius, 0, 5, 0.1, Counts::Radius},
    {32111, 32211, 32311, &PotentialSignRecord::fixedWidth, 5, 50, 0.5, Counts::FixedSize},
    {32113, 32213, 32313, &PotentialSignRecord::fixedHeight, 1, 10, 0.1, Counts::FixedSize},
    {32115, 32215, 32315, &PotentialSignRecord::marginX, 0, 5, 0.1, Counts::Margins},
    {32117, 32217, 32317, &PotentialSignRecord::marginY, -1, 5, 0.1, Counts::Margins},
    {32121, 32221, 32321, &PotentialSignRecord::tickHalf, 0, 5, 0.1, Counts::Tick},
};

enum class AttribKind { Text, Line, Colour };
struct AttribButton {
  int sample, button;
  int32_t bit;  // 0: always
  AttribKind kind;
  size_t offset;
};
constexpr AttribButton kAttribs[] = {
    {32201, 32301, 0, AttribKind::Text, offsetof(PotentialSignRecord, text)},
    {32202, 32302, kSignFrame, AttribKind::Line, offsetof(PotentialSignRecord, frame)},
    {32218, 32318, kSignLeader, AttribKind::Line, offsetof(PotentialSignRecord, leader)},
    {32219, 32319, kSignTick, AttribKind::Line, offsetof(PotentialSignRecord, tick)},
    {32205, 32305, kSignFilled, AttribKind::Colour, offsetof(PotentialSignRecord, fillColour)},
    {32206, 32306, kSignMarkedFill, AttribKind::Colour, offsetof(PotentialSignRecord, markedFillColour)},
};

struct BoxState {
  PotentialSignRecord opening{};
  PotentialSignRecord working{};
  SettingsAttribLoan loan;
  bool showing = false;
  bool painting = false;
};
BoxState g_box;

PotentialSignRecord& W() { return g_box.working; }
uint8_t* WorkingBytes() { return reinterpret_cast<uint8_t*>(&g_box.working); }

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

bool EditCounts(const PotentialSignRecord& r, Counts counts) {
  const bool body = PotentialSignHasBody(r);
  switch (counts) {
    case Counts::Always: return true;
    case Counts::Radius: return body && (r.flags & kSignRounded);
    case Counts::FixedSize: return body && (r.flags & kSignFixedSize);
    case Counts::Margins: return body && !(r.flags & kSignFixedSize);
    case Counts::Tick: return (r.flags & kSignTick) != 0;
  }
  return false;
}

// The record is packed: its doubles are copied, never read through a misaligned pointer.
double ValueOf(const RealEdit& x) {
  double v;
  std::memcpy(&v, &(W().*x.value), sizeof v);
  return v;
}
void ValueSet(const RealEdit& x, double v) { std::memcpy(&(W().*x.value), &v, sizeof v); }

void SpinsEnable(HWND dialog, const RealEdit& e) {
  const bool counts = EditCounts(W(), e.counts);
  const double v = ValueOf(e);
  Enable(dialog, e.up, counts && v < e.maximum);
  Enable(dialog, e.down, counts && v > e.minimum);
}

void EditShow(HWND dialog, const RealEdit& e) {
  g_box.showing = true;
  char text[32] = " ";
  if (EditCounts(W(), e.counts)) std::snprintf(text, sizeof text, "%.2f [mm]", ValueOf(e));
  SetDlgItemTextA(dialog, e.edit, text);
  Enable(dialog, e.edit, EditCounts(W(), e.counts));
  g_box.showing = false;
  SpinsEnable(dialog, e);
}

void OkEnable(HWND dialog) {
  Enable(dialog, IDOK, std::memcmp(&g_box.opening, &g_box.working, sizeof g_box.working) != 0);
}

void RadiosShow(HWND dialog) {
  const PotentialSignRecord& r = W();
  const bool body = PotentialSignHasBody(r);
  Enable(dialog, kFixedSize, body);
  Enable(dialog, kTextSize, body);
  Check(dialog, kFixedSize, body && (r.flags & kSignFixedSize));
  Check(dialog, kTextSize, body && !(r.flags & kSignFixedSize));
  const int placement = (r.directionCode & 0x8) ? 2 : (r.directionCode & 0x4) ? 1 : 0;
  const int direction = r.directionCode & 0x3;
  CheckRadioButton(dialog, kDirectionFirst, kDirectionFirst + 2, kDirectionFirst + placement);
  CheckRadioButton(dialog, kDirectionFirst + 3, kDirectionFirst + 5, kDirectionFirst + 3 + (direction > 2 ? 0 : direction));
  Enable(dialog, kDirectionFirst + 3, placement == 0);
  const bool sideways = placement != 2, upright = placement != 1;
  Enable(dialog, kPlaceLeft, sideways);
  Enable(dialog, kPlaceRight, sideways);
  Enable(dialog, kPlaceAbove, upright);
  Enable(dialog, kPlaceBelow, upright);
  Check(dialog, kPlaceLeft, (r.placeCode & 0x1) != 0);
  Check(dialog, kPlaceRight, (r.placeCode & 0x2) != 0);
  Check(dialog, kPlaceAbove, (r.placeCode & 0x4) != 0);
  Check(dialog, kPlaceBelow, (r.placeCode & 0x8) != 0);
}

void AllShow(HWND dialog) {
  for (const FlagBox& f : kFlagBoxes) Check(dialog, f.control, (W().flags & f.bit) != 0);
  for (const AttribButton& a : kAttribs) {
    const bool on = a.bit == 0 || (W().flags & a.bit);
    Enable(dialog, a.button, on);
    InvalidateRect(GetDlgItem(dialog, a.sample), nullptr, TRUE);
  }
  for (const RealEdit& e : kEdits) EditShow(dialog, e);
  RadiosShow(dialog);
  InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE);
  OkEnable(dialog);
}

// The sample sign with the working record, written into the emptied paste buffer beside
// its wire and painted into the preview; the open drawing is not touched.
void PreviewPaint(HWND dialog) {
  BaseState* state = ModuleBaseState();
  if (!state) {
    DlgItemAreaClear(dialog, kPreview, 0);
    return;
  }
  if (g_box.painting) return;
  g_box.painting = true;
  const PotentialSignRecord& r = W();
  const PotentialSignSampleSpot spot = PotentialSignSampleSpotOf(r);
  std::memcpy(state->PasteFrame, kSampleWindow, sizeof kSampleWindow);
  const double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
  PreviewRecordsBegin();
  const LineAttrib wire = SettingsRecordGet<LineAttrib>(kSampleWireLine);
  SetLine(&wire, 2, spot.wire);
  record_write(REC_POLYLINE);
  logical::PotentialSignSampleRecordsWrite(r, kSampleText, spot.x, spot.y, spot.marked, spot.angle, spot.alignment);
  // The records are painted after the drawing gave the slot back: it holds the sign's
  // fill colour again for the paint.
  const uint32_t slotColour = state->ColorsInUse[kSignFillSlot];
  state->ColorsInUse[kSignFillSlot] = static_cast<uint32_t>(spot.marked ? r.markedFillColour : r.fillColour);
  BlokkExamplePaint(dialog, kPreview, 0);
  state->ColorsInUse[kSignFillSlot] = slotColour;
  PreviewRecordsEnd();
  g_box.painting = false;
}

void SamplePaint(HWND dialog, const DRAWITEMSTRUCT* item) {
  const int id = static_cast<int>(item->CtlID);
  if (id == kPreview) {
    PreviewPaint(dialog);
    return;
  }
  for (const AttribButton& a : kAttribs) {
    if (a.sample != id) continue;
    const bool on = a.bit == 0 || (W().flags & a.bit);
    if (!on) {
      DlgItemAreaClear(dialog, id, 0);
      return;
    }
    if (a.kind == AttribKind::Text) {
      DlgItemTextSample(dialog, id, W().text, "A421", 0);
    } else if (a.kind == AttribKind::Line) {
      LineAttrib line;
      std::memcpy(&line, WorkingBytes() + a.offset, sizeof line);
      DlgItemLineSample(dialog, id, line, 0);
    } else {
      int32_t colour = 0;
      std::memcpy(&colour, WorkingBytes() + a.offset, sizeof colour);
      HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(colour));
      FillRect(item->hDC, &item->rcItem, brush);
      DeleteObject(brush);
    }
    return;
  }
  for (const RealEdit& e : kEdits) {
    if (id == e.up) CheckIncrementButton(item, 1, dialog);
    if (id == e.down) CheckIncrementButton(item, 2, dialog);
  }
}

void Changed(HWND dialog) {
  InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE);
  OkEnable(dialog);
}

void AttribEdit(HWND dialog, const AttribButton& a) {
  if (a.bit != 0 && !(W().flags & a.bit)) {
    MessageBeep(MB_OK);
    return;
  }
  uint8_t* at = WorkingBytes() + a.offset;
  if (a.kind == AttribKind::Colour) {
    int32_t colour = 0;
    std::memcpy(&colour, at, sizeof colour);
    if (SetColor(dialog, &colour, 0) != 0) return;
    std::memcpy(at, &colour, sizeof colour);
  } else if (!SettingsAttribEdit(g_box.loan, dialog, a.kind == AttribKind::Text ? kSettingsTextAttrib : kSettingsLineAttrib,
                                 at)) {
    return;
  }
  InvalidateRect(GetDlgItem(dialog, a.sample), nullptr, TRUE);
  Changed(dialog);
}

void EditChanged(HWND dialog, const RealEdit& e) {
  if (g_box.showing || !EditCounts(W(), e.counts)) return;
  char text[32] = "";
  GetDlgItemTextA(dialog, e.edit, text, sizeof text);
  if (std::strcmp(text, " ") == 0) return;
  const double value = std::atof(text);
  if (value != ValueOf(e)) {
    ValueSet(e, value);
    Changed(dialog);
  }
  SpinsEnable(dialog, e);
}

void EditLeft(HWND dialog, const RealEdit& e) {
  if (!EditCounts(W(), e.counts)) return;
  const double held = PotentialSignValueHeld(ValueOf(e), e.minimum, e.maximum);
  if (held == ValueOf(e)) return;
  MessageBeep(MB_OK);
  ValueSet(e, held);
  EditShow(dialog, e);
  Changed(dialog);
}

void Spin(HWND dialog, const RealEdit& e, int direction) {
  const double v = ValueOf(e);
  const double next = SettingsRealStep(v, e.step, e.minimum, e.maximum, direction);
  if (!EditCounts(W(), e.counts) || next == v) {
    MessageBeep(MB_OK);
    return;
  }
  ValueSet(e, std::round(next * 1000.0) / 1000.0);
  EditShow(dialog, e);
  Changed(dialog);
}

void FlagToggle(HWND dialog, int32_t bit) {
  if (bit == kSignRounded && !PotentialSignHasBody(W())) {
    MessageBeep(MB_OK);
    Check(dialog, kRounded, false);
    return;
  }
  W().flags ^= bit;
  AllShow(dialog);
}

void SizeChoose(HWND dialog, bool fixed) {
  if (!PotentialSignHasBody(W())) {
    MessageBeep(MB_OK);
    RadiosShow(dialog);
    return;
  }
  W().flags = fixed ? (W().flags | kSignFixedSize) : (W().flags & ~kSignFixedSize);
  AllShow(dialog);
}

bool Command(HWND dialog, int id, int code) {
  for (const FlagBox& f : kFlagBoxes)
    if (id == f.control) return FlagToggle(dialog, f.bit), true;
  for (const AttribButton& a : kAttribs)
    if (id == a.button || id == a.sample) return AttribEdit(dialog, a), true;
  for (const RealEdit& e : kEdits) {
    if (id == e.edit) {
      if (code == EN_CHANGE) EditChanged(dialog, e);
      if (code == EN_KILLFOCUS) EditLeft(dialog, e);
      return true;
    }
    if (id == e.up) return Spin(dialog, e, 1), true;
    if (id == e.down) return Spin(dialog, e, -1), true;
  }
  PotentialSignRecord& r = W();
  switch (id) {
    case IDOK: {
      // A value typed and confirmed without leaving its edit is held in its range here:
      // the project refuses the whole sign record at its next load otherwise.
      for (const RealEdit& e : kEdits) EditLeft(dialog, e);
      ProjectSettingsRecord& record = CurrentProjectSettings();
      std::memcpy(reinterpret_cast<uint8_t*>(&record) + kPotentialSignOffset, &r, sizeof r);
      SettingsRecordMark(record);
      EndDialog(dialog, IDOK);
      return true;
    }
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kFixedSize: SizeChoose(dialog, true); return true;
    case kTextSize: SizeChoose(dialog, false); return true;
    case kDirectionFirst:
    case kDirectionFirst + 1:
    case kDirectionFirst + 2:
      r.directionCode = static_cast<int16_t>((r.directionCode & 0x3) | ((id - kDirectionFirst) == 0 ? 0 : (id - kDirectionFirst) == 1 ? 4 : 8));
      if (id != kDirectionFirst && (r.directionCode & 0x3) == 0) r.directionCode |= 1;
      AllShow(dialog);
      return true;
    case kDirectionFirst + 3:
    case kDirectionFirst + 4:
    case kDirectionFirst + 5:
      r.directionCode = static_cast<int16_t>((r.directionCode & 0xc) | (id - kDirectionFirst - 3));
      AllShow(dialog);
      return true;
    case kPlaceLeft:
    case kPlaceRight:
      r.placeCode = static_cast<int16_t>((r.placeCode & 0xc) | (id == kPlaceLeft ? 1 : 2));
      AllShow(dialog);
      return true;
    case kPlaceAbove:
    case kPlaceBelow:
      r.placeCode = static_cast<int16_t>((r.placeCode & 0x3) | (id == kPlaceAbove ? 4 : 8));
      AllShow(dialog);
      return true;
    case kSettingsHelp: SettingsBoxHelp(kHelpTopic); return true;
    default: return false;
  }
}

void InitDialog(HWND dialog) {
  DialogPlaceRightOfAnchor(dialog);
  const ProjectSettingsRecord& record = CurrentProjectSettings();
  std::memcpy(&g_box.opening, reinterpret_cast<const uint8_t*>(&record) + kPotentialSignOffset, sizeof g_box.opening);
  g_box.working = g_box.opening;
  AllShow(dialog);
}

}  // namespace

bool PotentialSignHasBody(const PotentialSignRecord& record) {
  return (record.flags & (kSignFrame | kSignFilled | kSignMarkedFill)) != 0;
}

double PotentialSignValueHeld(double value, double minimum, double maximum) {
  return value < minimum ? minimum : value > maximum ? maximum : value;
}

PotentialSignSampleSpot PotentialSignSampleSpotOf(const PotentialSignRecord& record) {
  const int32_t d = record.directionCode, p = record.placeCode;
  PotentialSignSampleSpot spot{};
  // A fill in the marked colour alone shows the sign as a marked potential.
  spot.marked = (record.flags & kSignMarkedFill) && !(record.flags & kSignFilled);
  if (d & 0x8) {
    const double wire[4] = {-7, 0, 7, 0};
    std::memcpy(spot.wire, wire, sizeof wire);
    spot.alignment = (p & 0x8) ? 4 : 3;
    spot.angle = (d & 0x1) ? 0 : 90;
    return spot;
  }
  // Beside the wire, or placed automatically: the wire stands on the side away from the
  // sign.
  spot.x = (p & 0x2) ? -7 : 7;
  const double wire[4] = {spot.x, 10, spot.x, -10};
  std::memcpy(spot.wire, wire, sizeof wire);
  spot.alignment = (p & 0x2) ? 2 : 1;
  const bool turned = (d & 0x4) ? (d & 0x2) != 0 : (d == 0 || (d & 0x2));
  spot.angle = turned ? 90 : 0;
  return spot;
}

INT_PTR PotentialSignBoxOpen(HWND owner) {
  SettingsAttribLoanBegin(g_box.loan);
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "SetPotencialSignBox", owner, SetPotencialSignDlg, 0);
  SettingsAttribLoanEnd(g_box.loan);
  return result;
}

INT_PTR CALLBACK SetPotencialSignDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP: SettingsBoxHelp(kHelpTopic); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item) SamplePaint(dialog, item);
      return TRUE;
    }
    default: {
      INT_PTR result = FALSE;
      SettingsSpinMessage(dialog, message, wParam, result);
      return result;
    }
  }
}

}  // namespace settings
