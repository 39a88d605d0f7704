// The link page of the input/output property dialog.
#include <string>

#include "booleanmodify/device_fields.h"
#include "booleanmodify/element_preview.h"
#include "booleanmodify/boolean_modify_dialogs.h"
#include "booleanmodify/modify_state.h"
#include "frame/frame_utils.h"
#include "spin_buttons.h"
#include "stores/designations.h"
#include "stores/field_page_offsets.h"
#include "stores/project_records.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

using namespace modifypage;

constexpr int32_t kNone = 32101, kHere = 32102, kOther = 32103, kDeviceOther = 32104;
constexpr int32_t kPlanStatic = 32106, kPlanCombo = 32107, kPlanRemove = 32207, kPlanAdd = 32307,
                  kDescriptionCombo = 32109, kDescriptionRemove = 32209, kDescriptionAdd = 32309;
constexpr int32_t kPosition = 32202, kFieldText = 32203;
constexpr int32_t kArrow = 32111, kArrowOwn = 32112, kArrowText = 32113, kArrowLink = 32213;
constexpr int32_t kNumberTextButton = 32108, kConnectTextButton = 32110;
constexpr int32_t kSLineSample = 32216, kSLineButton = 32316, kSignLineSample = 32220, kSignLineButton = 32320;
constexpr uint32_t kArrowAppear = 0x8000, kArrowOwnBit = 0x10000, kArrowTextBit = 0x20000, kArrowLinkBit = 0x40000;
constexpr Number kDistance{32115, 32215, 32315, 0, 20, 1, true};
constexpr Number kXSize{32118, 32218, 32318, 0.5, 20, 0.1, false};
constexpr Number kYSize{32119, 32219, 32319, 0.5, 20, 0.1, false};
constexpr char kIni[] = "Boolean.ini";

ToolTipList& Tips() {
  static ToolTipList tips;
  return tips;
}

}  // namespace

// The radio of a link state: bit 2 another field's partner, bit 1 this field's, bit 4 a
// device in another field, otherwise the device of this field.
int32_t BooleanLinkRadioOf(int32_t state) {
  return (state & 2) ? kOther : (state & 1) ? kHere : (state & 4) ? kDeviceOther : kNone;
}

void BooleanLinkPageFill(HWND page) {
  BooleanModifyWork& m = BooleanModify();
  const ConnectBlock& c = m.work.connect;
  const GraphicBlock& g = m.work.graphic;
  const int32_t s = c.LinkState;
  const bool linked = (s & 3) != 0, other = (s & 2) != 0, device = (s & 4) != 0;
  CheckRadioButton(page, kNone, kDeviceOther, BooleanLinkRadioOf(s));
  Enable(page, kHere, false);
  Enable(page, kOther, false);
  Enable(page, kNone, !linked);
  Enable(page, kDeviceOther, !linked);

  Show(page, kPosition, linked);
  Show(page, kFieldText, other);
  if (linked) {
    // A physical element's partner page is stored as its field's own number.
    int32_t shownPage = c.TargetPage;
    if (m.read.boolean.Kind == 0 && c.TargetField > 0 && c.TargetField < kFieldSlots && c.TargetPage > 0)
      shownPage += FieldPageNumberOffsets[c.TargetField];
    int32_t column = 0, row = 0;
    PointToGridCell(c.TargetX, c.TargetY, &column, &row);
    char reference[32] = {};
    PageGridRefFormat(shownPage, column, row, reference);
    SetDlgItemTextA(page, kPosition, reference);
  }
  if (other) SetDlgItemTextA(page, kFieldText, BooleanFieldText(c.TargetField).c_str());

  const bool named = other || device;
  Show(page, kPlanStatic, other);
  SetDlgItemTextA(page, kPlanStatic, named ? Text(c.PlanNumber).c_str() : "");
  Show(page, kPlanCombo, !other || device);
  Enable(page, kPlanCombo, named);
  SetDlgItemTextA(page, kPlanCombo, named ? Text(c.PlanNumber).c_str() : "");
  for (int32_t id : {kPlanRemove, kPlanAdd}) {
    Show(page, id, !other);
    Enable(page, id, named);
  }
  SetDlgItemTextA(page, kDescriptionCombo, named ? Text(c.ConnectionDescription).c_str() : "");
  for (int32_t id : {kDescriptionCombo, kDescriptionRemove, kDescriptionAdd}) Enable(page, id, named);

  const bool arrow = (g.Flags & kArrowAppear) != 0, own = arrow && (g.Flags & kArrowOwnBit);
  Check(page, kArrow, arrow);
  Check(page, kArrowOwn, arrow && !(g.Flags & kArrowOwnBit));
  Check(page, kArrowText, arrow && !(g.Flags & kArrowTextBit));
  Check(page, kArrowLink, arrow && (g.Flags & kArrowLinkBit));
  for (int32_t id : {kArrowOwn, kArrowText, kArrowLink}) Enable(page, id, arrow);
  NumberShow(page, kDistance, g.ArrowDistance, arrow);
  Enable(page, kSLineButton, arrow);
  NumberShow(page, kXSize, g.ArrowXSize, own);
  NumberShow(page, kYSize, g.ArrowYSize, own);
  Enable(page, kSignLineButton, own);
  Enable(page, kNumberTextButton, own && named);
  Enable(page, kConnectTextButton, own);
  InvalidateRect(GetDlgItem(page, kSLineSample), nullptr, TRUE);
  InvalidateRect(GetDlgItem(page, kSignLineSample), nullptr, TRUE);
}

INT_PTR CALLBACK BooleanLinkPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (Common(page, message, wParam, lParam, &Tips())) return TRUE;
  BooleanModifyWork& m = BooleanModify();
  ConnectBlock& c = m.work.connect;
  GraphicBlock& g = m.work.graphic;
  switch (message) {
    case WM_INITDIALOG: {
      HistoryOpen(page, kPlanCombo, "PlanNumber", kIni, 24);
      HistoryOpen(page, kDescriptionCombo, "ConnectDescription", kIni, 127);
      static constexpr int32_t adds[] = {kPlanAdd, kDescriptionAdd, 0}, removes[] = {kPlanRemove, kDescriptionRemove, 0};
      TipsCreate(&Tips(), page, adds, removes, nullptr);
      BooleanLinkPageFill(page);
      return TRUE;
    }
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam), code = HIWORD(wParam);
      const bool named = (c.LinkState & 6) != 0;
      std::string text;
      double value = 0;
      switch (id) {
        case kNone:
          if (c.LinkState & 3) return TRUE;
          c.LinkState = (c.LinkState & ~7) | 8;
          break;
        case kDeviceOther:
          if (c.LinkState & 3) return TRUE;
          c.LinkState = (c.LinkState & ~0xB) | 4;
          break;
        case kPlanCombo:
          if (named && ComboTextRead(page, id, code, 24, text) && TextStore(c.PlanNumber, text)) Refresh(page);
          return TRUE;
        case kDescriptionCombo:
          if (named && ComboTextRead(page, id, code, 127, text) && TextStore(c.ConnectionDescription, text))
            Refresh(page);
          return TRUE;
        case kPlanAdd:
        case kPlanRemove:
          if (named) HistoryButton(page, kPlanCombo, "PlanNumber", kIni, id == kPlanAdd);
          return TRUE;
        case kDescriptionAdd:
        case kDescriptionRemove:
          if (named) HistoryButton(page, kDescriptionCombo, "ConnectDescription", kIni, id == kDescriptionAdd);
          return TRUE;
        case kArrow: g.Flags ^= kArrowAppear; break;
        case kArrowOwn: g.Flags ^= kArrowOwnBit; break;
        case kArrowText: g.Flags ^= kArrowTextBit; break;
        case kArrowLink: g.Flags ^= kArrowLinkBit; break;
        case 32115:
          value = g.ArrowDistance;
          if (code == EN_CHANGE && NumberTyped(page, kDistance, value)) {
            g.ArrowDistance = static_cast<int32_t>(value);
            Refresh(page);
          } else if (code == EN_KILLFOCUS && (g.Flags & kArrowAppear)) {
            NumberLeft(page, kDistance, value);
            g.ArrowDistance = static_cast<int32_t>(value);
          }
          return TRUE;
        case 32215:
        case 32315:
          value = g.ArrowDistance;
          if (NumberStep(page, kDistance, value, id == 32215)) {
            g.ArrowDistance = static_cast<int32_t>(value);
            Refresh(page);
          }
          return TRUE;
        case 32118:
        case 32119: {
          const Number& n = id == 32118 ? kXSize : kYSize;
          double size = id == 32118 ? g.ArrowXSize : g.ArrowYSize;
          auto back = [&] { (id == 32118 ? g.ArrowXSize : g.ArrowYSize) = size; };
          if (code == EN_CHANGE && NumberTyped(page, n, size)) {
            back();
            Refresh(page);
          } else if (code == EN_KILLFOCUS && (g.Flags & kArrowAppear) && (g.Flags & kArrowOwnBit)) {
            NumberLeft(page, n, size);
            back();
          }
          return TRUE;
        }
        case 32218:
        case 32318:
        case 32219:
        case 32319: {
          const bool x = id == 32218 || id == 32318;
          double size = x ? g.ArrowXSize : g.ArrowYSize;
          if (NumberStep(page, x ? kXSize : kYSize, size, id == 32218 || id == 32219)) {
            (x ? g.ArrowXSize : g.ArrowYSize) = size;
            Refresh(page);
          }
          return TRUE;
        }
        case kSLineButton:
          if (!LineEdit(page, g.SLine)) return TRUE;
          break;
        case kSignLineButton:
          if (!LineEdit(page, g.SignLine)) return TRUE;
          break;
        case kNumberTextButton:
          if (!TextEdit(page, g.NumberText)) return TRUE;
          break;
        case kConnectTextButton:
          if (!TextEdit(page, g.ConnectText)) return TRUE;
          break;
        default: return FALSE;
      }
      BooleanLinkPageFill(page);
      Refresh(page);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      switch (item->CtlID) {
        case 32215:
        case 32218:
        case 32219: CheckIncrementButton(item, 1, page); return TRUE;
        case 32315:
        case 32318:
        case 32319: CheckIncrementButton(item, 2, page); return TRUE;
        case kSLineSample: LineSample(page, item, g.SLine, (g.Flags & kArrowAppear) != 0); return TRUE;
        case kSignLineSample:
          LineSample(page, item, g.SignLine, (g.Flags & kArrowAppear) && (g.Flags & kArrowOwnBit));
          return TRUE;
        case kBooleanPreviewControl: BooleanElementPreviewPaint(page, kBooleanPreviewControl); return TRUE;
        default: return FALSE;
      }
    }
    default: return FALSE;
  }
}
