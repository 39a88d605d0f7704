// The core mark area command and its dialog.
#include "cables/core_mark_area.h"

#include <cstring>
#include <string>

#include "cables/cable_data.h"
#include "cables/core_marks.h"
#include "command_sequencer.h"
#include "dialog_place.h"
#include "frame/module_shell.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "highlight.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "message_box.h"
#include "moduleentry/dialog_tips.h"
#include "plandata/field_groups.h"
#include "plans/field_group_dialogs.h"
#include "point_input.h"
#include "rubber_bands.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "work_area.h"
#include "raster/wires/raster_point_input.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int32_t kCommand = IDM_WIROGRAPH_CORE_MARK_AREA;
constexpr int32_t kPromptFirst = 35869, kPromptSecond = 35870, kHelpTopic = 185;
enum : int32_t { kFieldText = 10202, kFieldButton = 1616, kSignCombo = 22021, kSignCheck = 22022, kFieldCheck = 22023 };
constexpr int32_t kFieldTip = 4630;
constexpr int32_t kCursorGap[2] = {64, 64};
constexpr uint32_t kCableByHand = 1u << 0, kSignByHand = 1u << 1, kCoreByHand = 1u << 2;
constexpr uint32_t kSignBits = 0x3Fu << 3, kCoreBits = 0x3Fu << 9, kCableBits = 0x3FFu << 15, kFieldBits = 0x7Fu << 25;
constexpr uint32_t kHighCoreBit = 1u << 16, kHighFieldBit = 1u << 31;

template <typename F>
int32_t ForEachMark(int32_t c1, int32_t r1, int32_t c2, int32_t r2, F f) {
  int32_t count = 0;
  for (int32_t r = r1; r <= r2; ++r)
    for (int32_t c = c1; c <= c2; ++c)
      if (CellIsCoreMark(c, r)) {
        f(c, r);
        ++count;
      }
  return count;
}

void MarksDraw(int32_t c1, int32_t r1, int32_t c2, int32_t r2, bool highlighted) {
  const CoreMarkDrawing drawing = highlighted ? CoreMarkDrawing::Highlighted : CoreMarkDrawing::Normal;
  ForEachMark(c1, r1, c2, r2, [drawing](int32_t c, int32_t r) { CoreMarkCellDraw(c, r, drawing); });
}

void Rubber(int32_t flags) {
  if (!(flags & 4) && !(flags & 2)) {
    GumiModHiba("030.024");
    return;
  }
  rubber_rect(flags);
}

uint32_t& Fourth(int32_t c, int32_t r) { return *reinterpret_cast<uint32_t*>(logical::LogicalWordRef(4, c, r)); }
uint32_t& Second(int32_t c, int32_t r) { return *reinterpret_cast<uint32_t*>(logical::LogicalWordRef(2, c, r)); }

// Numbers not fixed by hand are given up, so that the marks are assigned anew.
void NumbersRelease(int32_t c, int32_t r) {
  logical::LogicalPageMarkChanged();
  if (!(Fourth(c, r) & kCableByHand)) Fourth(c, r) &= ~kCableBits;
  if (!(Fourth(c, r) & kCoreByHand)) {
    Fourth(c, r) &= ~kCoreBits;
    Second(c, r) &= ~kHighCoreBit;
  }
}

void Check(HWND dialog, int32_t id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

}  // namespace

CoreMarkAreaState& CoreMarkArea() {
  static CoreMarkAreaState state;
  return state;
}

void CoreMarkAreaApply(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  const CoreMarkAreaState& s = CoreMarkArea();
  ForEachMark(c1, r1, c2, r2, [&](int32_t c, int32_t r) {
    if (!logical::LogicalWordRef(4, c, r) || !logical::LogicalWordRef(2, c, r)) return;
    // The old marking goes from the screen before the mark says something else.
    CoreMarkCellDraw(c, r, CoreMarkDrawing::Erase);
    if (s.setSign) {
      Fourth(c, r) &= ~(kSignByHand | kSignBits);
      if (s.sign > 0) Fourth(c, r) |= kSignByHand | ((static_cast<uint32_t>(s.sign) << 3) & kSignBits);
      NumbersRelease(c, r);
    }
    if (s.setField) {
      const uint32_t field = static_cast<uint32_t>(s.cableField);
      Fourth(c, r) = (Fourth(c, r) & ~kFieldBits) | ((field & 0x7Fu) << 25);
      if (field >= 128) Second(c, r) |= kHighFieldBit;
      else Second(c, r) &= ~kHighFieldBit;
      NumbersRelease(c, r);
    }
  });
}

int32_t CoreMarkAreaModify(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  if (ForEachMark(c1, r1, c2, r2, [](int32_t, int32_t) {}) == 0) {
    MessageBeep(0);
    return 1;
  }
  MarksDraw(c1, r1, c2, r2, true);
  CoreMarkAreaState& s = CoreMarkArea();
  s.cableField = s.lastField > 0 ? s.lastField : FieldUnit().currentField;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "KabelTerModBox", ModuleMainWindow(), CoreMarkAreaDlgProc, 0);
  MarksDraw(c1, r1, c2, r2, false);
  if (result <= 0) return 0;
  s.lastField = s.cableField;
  if (s.setSign || s.setField) {
    CoreMarkAreaApply(c1, r1, c2, r2);
    MarksDraw(c1, r1, c2, r2, false);
  }
  return static_cast<int32_t>(result);
}

int32_t CoreMarkAreaStep() {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!raster::RasterAreaTaken(&x1, &y1, &x2, &y2)) return 0;
  if (CoreMarkAreaModify(x1, y1, x2, y2)) CoreMarkAreaCommand();
  else EnabledToolBarAll();
  return 0;
}

void CoreMarkAreaCommand() { raster::RasterAreaStart(kCommand, Rubber, kPromptFirst, kPromptSecond, CoreMarkAreaStep); }

void CoreMarkAreaDlgFill(HWND dialog) {
  const CoreMarkAreaState& s = CoreMarkArea();
  CoreMarkSignComboFill(dialog, kSignCombo);
  SendDlgItemMessageA(dialog, kSignCombo, CB_SETCURSEL, static_cast<WPARAM>(s.sign), 0);
  SetDlgItemTextA(dialog, kFieldText, CoreMarkFieldText(s.cableField).c_str());
  Check(dialog, kSignCheck, s.setSign);
  Check(dialog, kFieldCheck, s.setField);
}

INT_PTR CALLBACK CoreMarkAreaDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  CoreMarkAreaState& s = CoreMarkArea();
  static ToolTipList tips;
  if (message != WM_INITDIALOG && DialogToolTipMessage(&tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: {
      POINT cursor{};
      GetCursorPos(&cursor);
      DialogBoxPontMelleIgazit(dialog, &cursor, kCursorGap, nullptr);
      tips = ToolTipList{};
      SetModulRc(ModuleResourceInstance());
      SetToolTipWindow(&tips, dialog, kFieldButton, kFieldTip, 0);
      CoreMarkAreaDlgFill(dialog);
      return TRUE;
    }
    case WM_HELP: LogicalHelpShow(dialog, kHelpTopic); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kFieldButton: {
          const int field = FieldSelectDlg(dialog, 0, 0, s.cableField);
          if (field > 0) {
            s.cableField = field;
            s.setField = true;
            SetDlgItemTextA(dialog, kFieldText, CoreMarkFieldText(field).c_str());
            Check(dialog, kFieldCheck, true);
          }
          return TRUE;
        }
        case kSignCombo: {
          if (HIWORD(wParam) != CBN_SELCHANGE) return TRUE;
          const LRESULT sign = SendDlgItemMessageA(dialog, kSignCombo, CB_GETCURSEL, 0, 0);
          if (sign < 0 || sign > 63) {
            MessageBeep(0);
            return TRUE;
          }
          s.sign = static_cast<int32_t>(sign);
          s.setSign = true;
          Check(dialog, kSignCheck, true);
          return TRUE;
        }
        case kSignCheck: s.setSign = !s.setSign; Check(dialog, kSignCheck, s.setSign); return TRUE;
        case kFieldCheck: s.setField = !s.setField; Check(dialog, kFieldCheck, s.setField); return TRUE;
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case 2082: LogicalHelpShow(dialog, kHelpTopic); return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace circuit
