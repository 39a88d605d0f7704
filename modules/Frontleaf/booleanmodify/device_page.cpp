// The device designation page of both property dialogs.
#include <string>

#include "booleanmodify/device_fields.h"
#include "booleanmodify/element_preview.h"
#include "booleanmodify/boolean_modify_dialogs.h"
#include "booleanmodify/modify_state.h"
#include "frame/dialog_pos.h"
#include "booleanmodify/device_set_dialog.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

using namespace modifypage;

constexpr int32_t kSelect = 32101, kFieldLabel = 32102, kFieldText = 32103;
constexpr char kIni[] = "Boolean.ini";

// One designation row: its switch, mark, combo with history buttons, static, the flag
// that enables it and the field it edits.
struct Row {
  int32_t check, mark, combo, remove, add, shown;
  uint32_t flag;
  const char* section;
  int32_t limit;
  char* (*field)(BooleanBlock&);
  size_t size;
};
const Row kRows[] = {
    {32104, 32105, 32106, 32206, 32306, 10304, kFlagWiewFunction, "Functions", 30,
     [](BooleanBlock& b) { return b.Function; }, sizeof(BooleanBlock::Function)},
    {32107, 32108, 32109, 32209, 32309, 1690, kFlagWiewType, "Types", 36,
     [](BooleanBlock& b) { return b.Type; }, sizeof(BooleanBlock::Type)},
    {0, 32111, 32112, 32212, 32312, 10209, kFlagWiewSign, "FitingPlaces", 33,
     [](BooleanBlock& b) { return b.Place; }, sizeof(BooleanBlock::Place)},
    {32110, 32113, 32114, 32214, 32314, 1511, kFlagWiewSign, "PlanSigns", 16,
     [](BooleanBlock& b) { return b.PlanSign; }, sizeof(BooleanBlock::PlanSign)},
};
constexpr int32_t kFieldCheck = 32115, kPlaceCheck = 32116;
constexpr uint32_t kFlagWiewField = 0x8, kFlagWiewPlace = 0x10;

// The text attributes of a gate's designation rows: label, sample and button, enabled
// by the row's flag (inputs and outputs edit them on their graphic page).
struct AttributeRow {
  int32_t label, sample, button;
  uint32_t flag;
  TextAttrib GraphicBlock::*attribute;
};
constexpr AttributeRow kAttributeRows[] = {
    {32123, 32223, 32323, kFlagWiewFunction, &GraphicBlock::FunctionText},
    {32124, 32224, 32324, kFlagWiewType, &GraphicBlock::TypeText},
    {32125, 32225, 32325, kFlagWiewSign, &GraphicBlock::PlanSignText},
};

bool Gate(const BooleanBlock& b) { return b.ElementType == kBooleanGate || b.ElementType == kBooleanBox; }

std::string SampleText(const AttributeRow& r, const BooleanBlock& b) {
  switch (r.sample) {
    case 32223: return Text(b.Function);
    case 32224: return Text(b.Type);
    default: return ComposedDesignation(b);
  }
}

void SamplesRepaint(HWND page) {
  for (const AttributeRow& r : kAttributeRows) InvalidateRect(GetDlgItem(page, r.sample), nullptr, TRUE);
}

ToolTipList& Tips() {
  static ToolTipList tips;
  return tips;
}

bool Bound(const BooleanBlock& b) { return b.DeviceField > 0 && b.DeviceNumber > 0; }

// The place row is active only with both the sign and the place switched on.
bool RowOn(const Row& r, uint32_t flags) {
  if (!(flags & r.flag)) return false;
  if (r.combo == 32112) return (flags & kFlagWiewPlace) != 0;
  return true;
}

const char* Current(const Row& r) {
  BooleanDeviceTexts& d = BooleanModify().device;
  switch (r.combo) {
    case 32106: return d.Function;
    case 32109: return d.Type;
    case 32112: return d.Place;
    default: return d.PlanSign;
  }
}

}  // namespace

void BooleanDevicePageFill(HWND page) {
  BooleanModifyWork& m = BooleanModify();
  BooleanBlock& b = m.work.boolean;
  const uint32_t flags = m.work.graphic.Flags;
  const bool bound = Bound(b);
  for (const Row& r : kRows) {
    const std::string text = Text(r.field(b), r.size);
    SetDlgItemTextA(page, r.shown, text.c_str());
    SetDlgItemTextA(page, r.combo, text.c_str());
    for (int32_t id : {r.combo, r.remove, r.add}) {
      Show(page, id, !bound);
      Enable(page, id, RowOn(r, flags));
    }
    Show(page, r.shown, bound);
    Enable(page, r.shown, RowOn(r, flags));
    if (r.check) Check(page, r.check, (flags & r.flag) != 0);
    InvalidateRect(GetDlgItem(page, r.mark), nullptr, TRUE);
  }
  const bool field = b.DesignationField >= 1 && b.DesignationField <= 255;
  SetDlgItemTextA(page, kFieldText, BooleanFieldText(field ? b.DesignationField : 0).c_str());
  Enable(page, kFieldLabel, field);
  Check(page, kFieldCheck, (flags & kFlagWiewField) != 0);
  Enable(page, kFieldCheck, (flags & kFlagWiewSign) && field);
  Check(page, kPlaceCheck, (flags & kFlagWiewPlace) != 0);
  Enable(page, kPlaceCheck, (flags & kFlagWiewSign) != 0);
  const bool gate = Gate(b);
  for (const AttributeRow& r : kAttributeRows) {
    for (int32_t id : {r.label, r.sample, r.button}) Show(page, id, gate);
    // The sample stays a disabled owner-drawn button: it only shows.
    Enable(page, r.label, gate && (flags & r.flag) != 0);
    Enable(page, r.button, gate && (flags & r.flag) != 0);
  }
  SamplesRepaint(page);
}

void BooleanDeviceMarkDraw(HWND, const DRAWITEMSTRUCT* item) {
  BooleanModifyWork& m = BooleanModify();
  for (const Row& r : kRows) {
    if (static_cast<int32_t>(item->CtlID) != r.mark) continue;
    const bool bound = Bound(m.work.boolean);
    const std::string asRead = Text(r.field(m.read.boolean), r.size);
    const std::string now = Text(Current(r), r.size);
    MarkDraw(item, !bound ? kMarkUnbound : asRead == now ? kMarkEqual : kMarkDifferent);
  }
}

INT_PTR CALLBACK BooleanDevicePageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (Common(page, message, wParam, lParam, &Tips())) return TRUE;
  BooleanModifyWork& m = BooleanModify();
  switch (message) {
    case WM_INITDIALOG: {
      for (const Row& r : kRows) HistoryOpen(page, r.combo, r.section, kIni, r.limit);
      static constexpr int32_t adds[] = {32306, 32309, 32312, 32314, 0}, removes[] = {32206, 32209, 32212, 32214, 0},
                               marks[] = {32105, 32108, 32111, 32113, 0};
      TipsCreate(&Tips(), page, adds, removes, marks);
      BooleanDevicePageFill(page);
      return TRUE;
    }
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == kSelect) {
        DialogAnchorControl() = GetDlgItem(page, kSelect);
        if (BooleanDeviceSetDlg(page) == 1) {
          BooleanDevicePageFill(page);
          Refresh(page);
        }
        return TRUE;
      }
      for (const AttributeRow& r : kAttributeRows) {
        if (id != r.button) continue;
        if (Gate(m.work.boolean) && (m.work.graphic.Flags & r.flag) && TextEdit(page, m.work.graphic.*r.attribute)) {
          InvalidateRect(GetDlgItem(page, r.sample), nullptr, TRUE);
          Refresh(page);
        }
        return TRUE;
      }
      if (id == kFieldCheck || id == kPlaceCheck) {
        m.work.graphic.Flags ^= id == kFieldCheck ? kFlagWiewField : kFlagWiewPlace;
        BooleanDevicePageFill(page);
        Refresh(page);
        return TRUE;
      }
      for (const Row& r : kRows) {
        if (id == r.check) {
          m.work.graphic.Flags ^= r.flag;
          BooleanDevicePageFill(page);
          Refresh(page);
          return TRUE;
        }
        if (id == r.combo) {
          std::string text;
          if (RowOn(r, m.work.graphic.Flags) && ComboTextRead(page, id, code, r.limit, text) &&
              TextStore(r.field(m.work.boolean), r.size, text)) {
            SamplesRepaint(page);
            Refresh(page);
          }
          return TRUE;
        }
        if (id == r.add || id == r.remove) {
          if (RowOn(r, m.work.graphic.Flags)) HistoryButton(page, r.combo, r.section, kIni, id == r.add);
          return TRUE;
        }
      }
      return FALSE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == kBooleanPreviewControl) {
        BooleanElementPreviewPaint(page, kBooleanPreviewControl);
        return TRUE;
      }
      const GraphicBlock& g = m.work.graphic;
      for (const AttributeRow& r : kAttributeRows) {
        if (static_cast<int32_t>(item->CtlID) != r.sample) continue;
        TextSample(page, item, g.*r.attribute, SampleText(r, m.work.boolean).c_str(), (g.Flags & r.flag) != 0);
        return TRUE;
      }
      BooleanDeviceMarkDraw(page, item);
      return TRUE;
    }
    default: return FALSE;
  }
}
