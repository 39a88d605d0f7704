// The controls shared by the single-line device dialogs.
#include "devices/device_dialog_controls.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "attribute_dialogs.h"
#include "base_state.h"
#include "devices/belix_device_data.h"
#include "cp1250.h"
#include "device_kinds.h"
#include "frame/combo_history.h"
#include "moduleentry/dialog_tips.h"
#include "base/monoline_module_state.h"
#include "plans/device_data_dialog.h"
#include "plans/inscription_table_dialog.h"
#include "plans/linked_materials.h"
#include "plans/device_nominal.h"
#include "plans/device_placement.h"
#include "plans/place_dialogs.h"
#include "qualified_db.h"
#include "plans/device_signs.h"
#include "plans/device_edit.h"
#include "plans/device_type.h"
#include "frame/module_shell.h"
#include "stores/designations.h"
#include "stores/apparatus.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "symbols/symbol_position_box.h"
#include "stores/record_text.h"
#include "devices/device_enter.h"
#include "singleline/element_dialog_controls.h"
#include "singleline/element_entry_dialog.h"
#include "singleline/element_edit_state.h"
#include "iec/voltage_levels.h"
#include "checks/device_check.h"
#include "checks/device_panels.h"
#include "checks/device_field_locate.h"
#include "devices/iec_panel.h"
#include "elements/iec_layers.h"
#include "spin_buttons.h"
#include "single_line_stamp.h"
#include "single_line_templates.h"
#include "devices/symbol_choice.h"
#include "devices/symbol_choose.h"
#include "record_api.h"
#include "symbols/symbol_place.h"
#include "devices/utility_device_panel.h"
#include "editing/device_utility_edit.h"
#include "base/variants.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kStateCombo = 10410, kTypeText = 1636, kTypeButton = 1635, kWithoutType = 10205;
constexpr int kDirection = 353, kOffsetX = 12041, kOffsetY = 12016;
// The steps of the offsets: X up and down, Y up and down, half a unit each.
constexpr int kOffsetXUp = 12042, kOffsetXDown = 12043, kOffsetYUp = 12017, kOffsetYDown = 12018;
constexpr double kOffsetStep = 0.5;
// The modify dialog's half-degree steps of the angle.
constexpr int kAngleDown = 10325, kAngleUp = 10326;
constexpr int kMirrorY = 10332, kMirrorX = 10333, kOwnLine = 10329;
constexpr int kPlaceText = 1656, kTextAttribute = 302, kLineColour = 10330, kLineExample = 10328;
constexpr int kHistoryAdd = 2071, kHistoryRemove = 2072;
constexpr int kExampleRotate = 1501;
constexpr int kMakerSheet = 4103, kMakerLogo = 4104;
constexpr int32_t kMakerSheetKind = 5;
constexpr int kOtherSymbol = 10323;
constexpr int kPhaseBoxes[4] = {32111, 32112, 32113, 32114};
constexpr int kSecondSideButton = 32122, kThirdSideButton = 32125, kOperating = 1631;
constexpr int kExtendedDataButton = 1237, kOperatingDataButton = 1819;
constexpr int kMemberSwitch = 32128;
constexpr int32_t kEnclosureMember = 3;
constexpr const char* kHistoryFile = "TerminalsName.Ini";
constexpr const char* kHistorySection = "AparatNames";

// A step button is usable while the offset has not reached the limit on its side; a
// step that would pass the limit beeps.
void OffsetStepsEnable(HWND dialog) {
  const SingleLineEditState& e = SingleLineEdit();
  const struct {
    int id;
    bool usable;
  } steps[] = {{kOffsetXUp, e.offsetX < kSingleLineOffsetLimit}, {kOffsetXDown, e.offsetX > -kSingleLineOffsetLimit},
               {kOffsetYUp, e.offsetY < kSingleLineOffsetLimit}, {kOffsetYDown, e.offsetY > -kSingleLineOffsetLimit}};
  for (const auto& step : steps)
    if (HWND button = GetDlgItem(dialog, step.id)) EnableWindow(button, step.usable ? TRUE : FALSE);
}

void ShowOffsets(HWND dialog) {
  const SingleLineEditState& e = SingleLineEdit();
  const char* unit = singleline::ElementUnitText();
  char text[48];
  std::snprintf(text, sizeof text, "%.2f%s", e.offsetX, unit);
  SetDlgItemTextA(dialog, kOffsetX, text);
  std::snprintf(text, sizeof text, "%.2f%s", e.offsetY, unit);
  SetDlgItemTextA(dialog, kOffsetY, text);
  OffsetStepsEnable(dialog);
}

// A template's row in the template list: the template's offsets and text attribute on
// the device's symbol, drawn by the single-line elements' example with the module's
// extras (the phases) at the template's place; under a voltage-level colour the text
// keeps the level's colour, as the device's designation does.
void TemplateRowPaint(HDC dc, COLORREF background, const RECT& rect, const singleline::LabelSettings& settings) {
  SingleLineEditState& e = SingleLineEdit();
  singleline::LabelSettings shown = settings;
  if (SingleLineVoltageColourInForce()) shown.text.color = e.text.color;
  const double keptX = e.offsetX, keptY = e.offsetY;
  const TextAttrib keptText = e.text;
  e.offsetX = shown.offsetX;
  e.offsetY = shown.offsetY;
  e.text = shown.text;
  singleline::PaintLabelTemplatePreview(dc, background, rect, shown);
  e.offsetX = keptX;
  e.offsetY = keptY;
  e.text = keptText;
}

// The edit state's designation text settings as the templates compare them; under a
// voltage-level colour the text's colour is not the designer's and never makes them
// differ from a template.
SingleLineTemplateEdit TemplateEditOf(const SingleLineEditState& e) {
  SingleLineTemplateEdit t;
  t.offsetX = e.offsetX;
  t.offsetY = e.offsetY;
  t.text = e.text;
  t.templateLetter = e.templateLetter;
  t.voltageColour = SingleLineVoltageColourInForce();
  // The template list previews each template on the device's symbol with the
  // single-line elements' example, which takes the symbol and the designation from
  // the elements' edit state.
  singleline::SingleLineElementEdit& example = singleline::SingleLineElement();
  example.symbol = e.symbol;
  example.workingAngle = e.angleShown;
  singleline::SymbolExampleLabelSet(SingleLineDesignationText());
  t.preview = TemplateRowPaint;
  const SingleLineModuleState& m = SingleLineModule();
  t.helpFile = SingleLineVariantNow() != SingleLineVariant::kBase ? m.helpFile1 : m.helpFile2;
  return t;
}

void TemplateStateShow(HWND dialog) {
  SingleLineEditState& e = SingleLineEdit();
  SingleLineTemplateEdit t = TemplateEditOf(e);
  SingleLineTemplateStateShow(dialog, t);
  e.templateLetter = t.templateLetter;
}

void ShowDirection(HWND dialog) {
  const bool horizontal = SingleLineEdit().text.angle == 0;
  SetDlgItemTextA(dialog, kDirection, SingleLineDefaultText(horizontal ? 238 : 239));
  CheckDlgButton(dialog, kDirection, horizontal ? BST_UNCHECKED : BST_CHECKED);
}

void OffsetTake(HWND dialog, int id, double& value) {
  const std::string text = SingleLineItemText(dialog, id, 31);
  char* end = nullptr;
  const double typed = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return;
  if (typed < -kSingleLineOffsetLimit || typed > kSingleLineOffsetLimit) {
    MessageBeep(MB_OK);
    return;
  }
  if (typed != value) {
    value = typed;
    SingleLineEdit().textChanged = 1;
    SingleLineExampleFollow(dialog);
    TemplateStateShow(dialog);
  }
  OffsetStepsEnable(dialog);
}

// Half a unit up or down while the offset stays within the limit; else a beep.
void OffsetStep(HWND dialog, double& value, double step) {
  const double next = value + step;
  if (next < -kSingleLineOffsetLimit || next > kSingleLineOffsetLimit) {
    MessageBeep(MB_OK);
    return;
  }
  value = next;
  SingleLineEdit().textChanged = 1;
  ShowOffsets(dialog);
  SingleLineExampleFollow(dialog);
  TemplateStateShow(dialog);
}

// The designation's text attribute in the base's text attribute dialog, over the
// drawing's attribute loaded with it; the drawing's own comes back.
void TextAttributeChoose(HWND dialog) {
  BaseState* state = ModuleBaseState();
  if (!state) return;
  SingleLineEditState& e = SingleLineEdit();
  const TextAttrib kept = state->TextAttribSetting;
  state->TextAttribSetting = e.text;
  if (SetTextAttrib(dialog)) {
    e.text = state->TextAttribSetting;
    // Under a voltage-level colour the text keeps the level's colour.
    if (SingleLineVoltageColourInForce())
      e.text.color = SingleLineFieldVoltageColour(PlaceFieldIndex(DeviceEdit().place - 1));
    e.textChanged = 1;
    ShowDirection(dialog);
    SingleLineExampleFollow(dialog);
    singleline::PaintPositionChooser(dialog);
    TemplateStateShow(dialog);
  }
  state->TextAttribSetting = kept;
}

// The symbol's own line colour in the base's line attribute dialog: the colour is taken,
// drawn in the plain line of width index 4, and the own colour switched on.
bool LineColourChoose(HWND dialog) {
  BaseState* state = ModuleBaseState();
  if (!state) return false;
  SingleLineEditState& e = SingleLineEdit();
  const LineAttrib kept = state->LineAttribSetting;
  state->LineAttribSetting = LineAttrib{e.lineType, e.lineColour, e.lineWidth};
  const bool chosen = SetLineAttrib(dialog) != 0;
  if (chosen) {
    e.lineColour = static_cast<uint8_t>(state->LineAttribSetting.color);
    e.lineType = 0;
    e.lineWidth = 4;
    e.ownLine = 1;
    CheckDlgButton(dialog, kOwnLine, BST_CHECKED);
  }
  state->LineAttribSetting = kept;
  return chosen;
}

// The tooltips of the dialog open: control and text of the module's texts (source 0) or
// of the electrical shell's (source 1).
ToolTipList g_tips;
// The own line colour or its switch was changed in the dialog open.
int32_t g_lineChanged = 0;
struct Tip {
  int control, text, source;
};
constexpr Tip kSharedTips[] = {{kHistoryRemove, 15002, 1}, {kHistoryAdd, 15001, 1}, {kOwnLine, 4506, 0},
                               {kLineExample, 4507, 0},     {kLineColour, 4507, 0},  {10209, 4601, 0},
                               {kTextAttribute, 4701, 0},   {kMirrorY, 4508, 0},     {kMirrorX, 4509, 0},
                               {4007, 597, 0},              {4006, 598, 0},          {kMakerSheet, 1673, 1}};
constexpr Tip kModifyTips[] = {{20010, 4501, 0}, {20011, 4502, 0},  {20012, 4503, 0},  {20013, 4504, 0},
                               {10327, 4505, 0}, {10404, 4663, 0},  {23001, 4702, 0},  {kTypeButton, 15011, 1},
                               {1516, 15012, 1}};
// The membership switch of the utility variants.
constexpr Tip kUtilityTip = {32128, 2197, 0};
constexpr Tip kEnterTips[] = {{1511, 4602, 0}, {10404, 4603, 0}};

// The label as the elements' shared controls (anchor chooser, track bars) left it,
// back in the module's edit state, with the offsets and the template state shown.
void ExampleLabelTaken(HWND dialog) {
  SingleLineEditState& e = SingleLineEdit();
  const singleline::SingleLineElementEdit& shared = singleline::SingleLineElement();
  e.offsetX = shared.offsetX;
  e.offsetY = shared.offsetY;
  e.text = shared.text;
  e.textChanged = 1;
  ShowOffsets(dialog);
  TemplateStateShow(dialog);
}

// The phases of a device of the QXV and IEC variants beside its designation in the
// example, and in the QXV variant the current of its voltage followed by "A": the texts
// a placed symbol has below it, placed as there.
void ExamplePhasesDraw(double turn) {
  const SingleLineVariant variant = SingleLineVariantNow();
  if (variant != SingleLineVariant::kQxv && variant != SingleLineVariant::kIec) return;
  const SingleLineEditState& e = SingleLineEdit();
  std::vector<std::string> texts;
  const std::string phases = SingleLinePhasesText(e.phases);
  if (!phases.empty()) texts.push_back(phases);
  if (variant == SingleLineVariant::kQxv && e.voltage != 0) {
    const std::string current = VoltageCurrentText(e.voltage, DeviceEdit().nominal);
    if (!current.empty()) texts.push_back(current + "A");
  }
  const double from[2] = {e.offsetX, e.offsetY};
  const bool upright = SingleLineTextUpright(e.text.angle);
  for (size_t i = 0; i < texts.size(); ++i) {
    double at[2];
    SingleLineExtraTextPlace(SingleLineAngleNormalised(e.angle), upright, static_cast<int>(i), from, at);
    singleline::SymbolExampleTextDraw(turn, at[0], at[1], e.text, texts[i].c_str());
  }
}

}  // namespace

int32_t& SingleLineLineChanged() { return g_lineChanged; }

bool SingleLineDeviceHasExtras() {
  // The device the dialog shows: the enter dialog names a stored one before OK.
  return SingleLineEdit().device > 0 && DeviceHasExtraEntries() != 0;
}

void SingleLineExampleStatePut() {
  const SingleLineEditState& e = SingleLineEdit();
  singleline::SingleLineElementEdit& shared = singleline::SingleLineElement();
  shared.device = e.device;
  shared.symbol = e.symbol;
  shared.x = e.x;
  shared.y = e.y;
  shared.angle = e.angle;
  shared.workingAngle = e.angleShown;
  shared.offsetX = e.offsetX;
  shared.offsetY = e.offsetY;
  shared.text = e.text;
  shared.mirror = e.mirror;
  shared.lineSet = e.ownLine;
  shared.line = LineAttrib{e.lineType, e.lineColour, e.lineWidth};
  // In the QXV variant the operating designation stands for the designation once given.
  const bool operating = SingleLineVariantNow() == SingleLineVariant::kQxv && e.operatingDesignation[0] != 0;
  singleline::SymbolExampleLabelSet(operating ? e.operatingDesignation : SingleLineDesignationText());
  singleline::SingleLineTexts().labelChanged = ExampleLabelTaken;
  singleline::SingleLineTexts().exampleExtras = ExamplePhasesDraw;
}

void SingleLineExampleFollow(HWND dialog) {
  SingleLineExampleStatePut();
  singleline::TextOffsetTrackbarsSet();
  if (singleline::SingleLineElement().exampleReady) singleline::PaintSymbolExample(dialog, singleline::kElementExample);
}

void SingleLineExampleCreate(HWND dialog) {
  singleline::SingleLineElementEdit& shared = singleline::SingleLineElement();
  shared.exampleReady = 0;
  shared.exampleRotate = 0;
  shared.trackX = shared.trackY = nullptr;
  CheckDlgButton(dialog, kExampleRotate, BST_UNCHECKED);
  SingleLineExampleStatePut();
  singleline::CreateLabelOffsetTrackbars(dialog);
  singleline::TextOffsetTrackbarsSet();
}

void SingleLineExampleEnable(HWND dialog, bool editing) {
  const singleline::SingleLineElementEdit& shared = singleline::SingleLineElement();
  for (int id = singleline::kPositionChooser; id <= singleline::kPositionLast; ++id)
    if (HWND square = GetDlgItem(dialog, id)) EnableWindow(square, editing ? TRUE : FALSE);
  for (HWND bar : {shared.trackX, shared.trackY})
    if (bar) EnableWindow(bar, editing ? TRUE : FALSE);
}

bool SingleLineExampleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return false;
      const int id = static_cast<int>(item->CtlID);
      if (id == singleline::kElementExample) {
        // Repaints are asked for once the example itself has been painted.
        singleline::SingleLineElement().exampleReady = 1;
        SingleLineExampleStatePut();
        singleline::PaintSymbolExample(dialog, id);
        return true;
      }
      if (id >= singleline::kPositionFirst && id <= singleline::kPositionLast) {
        SingleLineExampleStatePut();
        singleline::PaintPositionChooser(dialog);
        return true;
      }
      if (id >= kPositionRotationFirst && id < kPositionRotationFirst + kRotationButtons) {
        // The highlighted rotation button is the shown angle's.
        SymbolPlaceState& s = SymbolPlace();
        const int32_t kept = s.rotationCode;
        s.rotationCode = singleline::AngleButtonState(SingleLineEdit().angleShown);
        PositionButtonsDraw(dialog, id, item);
        s.rotationCode = kept;
        return true;
      }
      if (id == kLineExample || id == kMakerLogo) {
        // The elements' drawing of the line sample and the maker's logo.
        SingleLineExampleStatePut();
        return singleline::SingleLineElementDrawItem(dialog, item);
      }
      return false;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      SingleLineExampleStatePut();
      return singleline::LabelOffsetTrackbarScroll(dialog, wParam, lParam);
    case WM_DESTROY: {
      singleline::SingleLineElementEdit& shared = singleline::SingleLineElement();
      shared.trackX = shared.trackY = nullptr;
      singleline::SingleLineTexts().labelChanged = nullptr;
      singleline::SingleLineTexts().exampleExtras = nullptr;
      return false;
    }
    default: return false;
  }
}

bool SingleLineEditSymbolBuild() {
  const SingleLineEditState& e = SingleLineEdit();
  SymbolPlaceState& s = SymbolPlace();
  // The placement's own symbol settings stay the user's for the next placement.
  const int32_t keptKind = s.kind, keptNumber = s.number, keptLineSet = s.lineSet;
  const LineAttrib keptLine = s.line;
  s.kind = kSymbolSingleLine;
  s.number = e.symbol;
  s.lineSet = e.ownLine;
  s.line = LineAttrib{e.lineType, e.lineColour, e.lineWidth};
  const bool read = PlaceFieldSymbolDataRead();
  if (read) SingleLineSymbolGroupBuild(e.mirror);
  s.kind = keptKind;
  s.number = keptNumber;
  s.lineSet = keptLineSet;
  s.line = keptLine;
  return read;
}

void SingleLineDialogSymbolRebuild(HWND dialog) {
  SingleLineEditSymbolBuild();
  SingleLineExampleFollow(dialog);
}

void SingleLineDialogTipsInstall(HWND dialog, bool modify) {
  // The module's own texts come from the resources the tooltips are told of.
  SetModulRc(ModuleResourceInstance());
  g_tips = ToolTipList{};
  for (const Tip& tip : kSharedTips) SetToolTipWindow(&g_tips, dialog, tip.control, tip.text, tip.source);
  if (modify) {
    for (const Tip& tip : kModifyTips) SetToolTipWindow(&g_tips, dialog, tip.control, tip.text, tip.source);
  } else {
    for (const Tip& tip : kEnterTips) SetToolTipWindow(&g_tips, dialog, tip.control, tip.text, tip.source);
  }
  const SingleLineVariant variant = SingleLineVariantNow();
  if (variant == SingleLineVariant::kBelix || variant == SingleLineVariant::kQxv)
    SetToolTipWindow(&g_tips, dialog, kUtilityTip.control, kUtilityTip.text, kUtilityTip.source);
}

bool SingleLineDialogTipMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return DialogToolTipMessage(&g_tips, dialog, message, wParam, lParam);
}

bool SingleLineStepButtonMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return false;
      const int id = static_cast<int>(item->CtlID);
      // The upper button of each pair is drawn pointing up.
      if (id == kOffsetXUp || id == kOffsetYUp || id == kAngleDown) CheckIncrementButton(item, 1, dialog);
      else if (id == kOffsetXDown || id == kOffsetYDown || id == kAngleUp) CheckIncrementButton(item, 2, dialog);
      else return false;
      return true;
    }
    case WM_TIMER:
      if (wParam != INCREMENT_BUTTON_TIMER) return false;
      IncrementButtonTimer(nullptr, dialog);
      return true;
    case WM_DESTROY: KillTimer(dialog, INCREMENT_BUTTON_TIMER); return false;
    default: return false;
  }
}

std::string SingleLineItemText(HWND dialog, int id, int size) {
  std::string text(static_cast<size_t>(size) + 1, '\0');
  GetDlgItemTextA(dialog, id, text.data(), size + 1);
  text.resize(std::strlen(text.c_str()));
  return text;
}

void SingleLineTypeShow(HWND dialog) {
  const DeviceEditState& d = DeviceEdit();
  // A device without type may have a type text of its own; else the label says so.
  SetDlgItemTextA(dialog, kTypeText, d.typeNumber > 0 || d.typeText[0] ? d.typeText : SingleLineDefaultText(139));
  ShowNominalDataValues(dialog, d.typeNumber, d.nominal);
  SingleLineDeviceTypeButtonShow(dialog, 1);
  SingleLineUtilityPanelShow(dialog);
}

void SingleLineUtilityPanelShow(HWND dialog) {
  const SingleLineVariant variant = SingleLineVariantNow();
  if (variant == SingleLineVariant::kBase) return;
  const SingleLineEditState& e = SingleLineEdit();
  const DeviceEditState& d = DeviceEdit();
  // The panel shows the edit state's phases and the places of the further sides.
  DeviceFieldState& f = DeviceField();
  f.phases = e.phases;
  const int16_t sides[2] = {e.secondPlace, e.thirdPlace};
  for (int i = 0; i < 2; ++i) {
    f.otherPlace[i] = sides[i];
    if (sides[i] > 0) f.field[i + 1] = PlaceFieldIndex(sides[i] - 1);
  }
  const int32_t enable = SingleLineDeviceLocked() ? 0 : 1;
  if (variant == SingleLineVariant::kBelix)
    DevicePanelBelix(dialog, e.voltage, d.typeNumber, d.construct, d.typeText, d.nominal, enable);
  else if (variant == SingleLineVariant::kQxv)
    DevicePanelPelo(dialog, e.voltage, d.typeNumber, d.construct, d.typeText, d.nominal, enable);
  else
    DevicePanelIec(dialog, d.typeNumber, 0, d.construct, d.typeText, d.nominal, enable);
}

uint16_t SingleLineUtilityPhaseToggle(uint16_t phases, int box) {
  constexpr uint16_t kSingle = 1 | 2 | 4, kNeutral = 8;
  phases = static_cast<uint16_t>(phases ^ (1u << box));
  if (box < 3) {
    if (phases & kSingle) phases = static_cast<uint16_t>(phases & ~kNeutral);
    else phases = static_cast<uint16_t>(phases | kNeutral);
  } else if (phases & kNeutral) {
    phases = static_cast<uint16_t>(phases & ~kSingle);
  } else if (!(phases & kSingle)) {
    phases = static_cast<uint16_t>(phases | kSingle);
  }
  return phases;
}

bool SingleLineUtilityDeviceAccepted(HWND dialog, int32_t cancel) {
  const SingleLineVariant variant = SingleLineVariantNow();
  if (variant != SingleLineVariant::kBelix && variant != SingleLineVariant::kQxv) return true;
  const SingleLineEditState& e = SingleLineEdit();
  const DeviceEditState& d = DeviceEdit();
  const auto check = variant == SingleLineVariant::kBelix ? DeviceCheckBelix : DeviceCheckPelo;
  return check(dialog, e.voltage, d.typeNumber, d.typeText, e.symbol, e.phases, d.place, 1, 1, 1, cancel, 0) == 0;
}

bool SingleLineUtilityPanelCommand(HWND dialog, int id, int code) {
  const SingleLineVariant variant = SingleLineVariantNow();
  if (variant != SingleLineVariant::kBelix && variant != SingleLineVariant::kQxv) return false;
  SingleLineEditState& e = SingleLineEdit();
  for (int i = 0; i < 4; ++i)
    if (id == kPhaseBoxes[i]) {
      e.phases = SingleLineUtilityPhaseToggle(e.phases, i);
      for (int box = 0; box < 4; ++box)
        CheckDlgButton(dialog, kPhaseBoxes[box], (e.phases & (1u << box)) ? BST_CHECKED : BST_UNCHECKED);
      // A new device's phases become the next new device's.
      if (e.device == kNewSingleLineDevice) SingleLineUtilityDefault().phases = e.phases;
      InvalidateRect(GetDlgItem(dialog, 1616), nullptr, FALSE);
      return true;
    }
  // A member of an enclosed device may speak for itself or through the enclosing one.
  if (id == kMemberSwitch && variant == SingleLineVariant::kBelix) {
    BelixEnclosureView& enclosure = BelixEnclosure();
    if (enclosure.state != kEnclosureMember) {
      MessageBeep(MB_OK);
      return true;
    }
    enclosure.membership = enclosure.membership ? 0 : 1;
    SingleLineUtilityPanelShow(dialog);
    return true;
  }
  // The QXV-PELO panel's identifier and data buttons; BELIX shows its data elsewhere.
  if (variant == SingleLineVariant::kQxv &&
      UtilityDevicePanelCommand(dialog, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)), 1))
    return true;
  // BELIX keeps no operating data: its button does nothing.
  if (id == kExtendedDataButton || id == kOperatingDataButton) {
    if (id == kExtendedDataButton) ShowBelixExtendedData(dialog);
    return true;
  }
  if (id != kSecondSideButton && id != kThirdSideButton) return false;
  int16_t& side = id == kSecondSideButton ? e.secondPlace : e.thirdPlace;
  const int32_t fieldBefore = side > 0 ? PlaceFieldIndex(side - 1) : -1;
  if (!SingleLineSidePlaceChoose(dialog, side)) return true;
  // A new device's sides become the next new device's, which the entry keeps at OK.
  if (e.device == kNewSingleLineDevice)
    (id == kSecondSideButton ? SingleLineUtilityDefault().secondPlace : SingleLineUtilityDefault().thirdPlace) = side;
  // A side in another field takes that field's data: its field, place and voltage class,
  // which colour the side's records in the symbol example, built again from the symbol.
  const int32_t fieldNow = PlaceFieldIndex(side - 1);
  if (fieldNow != fieldBefore) {
    DeviceFieldState& f = DeviceField();
    const int k = id == kSecondSideButton ? 1 : 2;
    f.field[k] = fieldNow;
    f.otherPlace[k - 1] = side;
    f.voltageClass[k] = fieldNow >= 0 ? FieldVoltageClass(fieldNow, -1) : -1;
  }
  SingleLineUtilityPanelShow(dialog);
  if (fieldNow != fieldBefore) SingleLineDialogSymbolRebuild(dialog);
  return true;
}

bool SingleLineDeviceLocked() {
  // A device still to be made has nothing placed; the store may hold another's record.
  if (SingleLineEdit().device == kNewSingleLineDevice) return false;
  return DeviceHasPlacedSymbols() || DeviceHasExtraEntries();
}

void SingleLineDeviceTypeButtonShow(HWND dialog, int enable) {
  const bool typed = DeviceEdit().typeNumber > 0;
  const SingleLineVariant variant = SingleLineVariantNow();
  const bool utility = variant == SingleLineVariant::kBelix || variant == SingleLineVariant::kQxv;
  HWND button = GetDlgItem(dialog, kWithoutType);
  SetWindowTextA(button, typed ? SingleLineDefaultText(139) : (std::string(SingleLineDefaultText(139)) + " >>>").c_str());
  EnableWindow(button, enable && !SingleLineDeviceLocked() && (typed || !utility) ? TRUE : FALSE);
}

namespace {

int32_t FieldOfPlace(int32_t place) { return place >= 1 ? PlaceFieldIndex(place - 1) : -1; }

// The device moved into another field: under a voltage-level colour its designation and
// its line take the new field's colour; the symbol is read again and rebuilt with its
// mirror flags, and the example repainted.
void PlaceFieldTake(HWND dialog) {
  SingleLineVoltageColoursTake(dialog);
  SingleLineDialogSymbolRebuild(dialog);
  TemplateStateShow(dialog);
}

}  // namespace

void SingleLineVoltageColoursTake(HWND dialog) {
  SingleLineEditState& e = SingleLineEdit();
  if (SingleLineVoltageColourInForce()) {
    e.text.color = SingleLineFieldVoltageColour(FieldOfPlace(DeviceEdit().place));
    SingleLineVoltageLineLock(dialog);
  } else {
    for (int id : {kOwnLine, kLineExample, kLineColour}) EnableWindow(GetDlgItem(dialog, id), TRUE);
  }
}

namespace {

}  // namespace

bool SingleLinePlaceChoose(HWND dialog) {
  DeviceEditState& d = DeviceEdit();
  const int32_t fieldBefore = FieldOfPlace(d.place);
  PlaceStore& places = Places();
  const int32_t keptPlace = places.currentPlace;
  const int keptMark = places.selectionMark;
  if (d.place > 0) {
    places.currentPlace = d.place;
    places.selectionMark = d.rail;
  }
  if (SelectMountingPlaceBox(dialog) == 0) {
    places.currentPlace = keptPlace;
    places.selectionMark = keptMark;
    return false;
  }
  const int32_t keptDevicePlace = d.place, keptRail = d.rail;
  d.place = places.currentPlace;
  d.rail = places.selectionMark;
  // The utility check may refuse the device at the new place: it stays where it was.
  if (!SingleLineUtilityDeviceAccepted(dialog)) {
    d.place = keptDevicePlace;
    d.rail = keptRail;
    places.currentPlace = keptPlace;
    places.selectionMark = keptMark;
    return false;
  }
  SingleLinePlaceShow(dialog);
  // The device's field is the new place's: the symbol goes on that field's layer.
  if (FieldOfPlace(d.place) != fieldBefore) {
    DeviceField().field[0] = FieldOfPlace(d.place);
    if (SingleLineVariantNow() != SingleLineVariant::kBase) PlaceFieldTake(dialog);
  }
  return true;
}

void SingleLineSharedControlsShow(HWND dialog) {
  const SingleLineEditState& e = SingleLineEdit();
  HWND states = GetDlgItem(dialog, kStateCombo);
  for (int s = 0; s < 5; ++s)
    SendMessageA(states, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(cp1250::FromUtf8(EquipmentStateText(s)).c_str()));
  SendMessageA(states, CB_SETCURSEL, e.state, 0);
  ComboHistoryLoad(dialog, kSingleLineDescriptionCombo, kHistorySection, kHistoryFile);
  SendDlgItemMessageA(dialog, kSingleLineDescriptionCombo, CB_LIMITTEXT, 30, 0);
  SetDlgItemTextA(dialog, kSingleLineDescriptionCombo, e.description);
  SingleLineTypeShow(dialog);
  ShowDirection(dialog);
  ShowOffsets(dialog);
  CheckDlgButton(dialog, kMirrorY, (e.mirror & 2) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kMirrorX, (e.mirror & 1) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kOwnLine, e.ownLine ? BST_CHECKED : BST_UNCHECKED);
  SingleLineVoltageLineLock(dialog);
  if (SingleLineVariantNow() == SingleLineVariant::kIec) IecPanelShow(dialog);
  // The templates as the file has them now: another running copy may have changed it.
  LoadSingleLineTemplates();
  SingleLineTemplateButtonsSet(dialog, nullptr);
  TemplateStateShow(dialog);
}

int SingleLineTemplateCommand(HWND dialog, int id) {
  SingleLineEditState& e = SingleLineEdit();
  SingleLineTemplateEdit t = TemplateEditOf(e);
  if (id == kTemplateNoneRadio || id == kTemplateSetRadio) {
    SingleLineTemplateRadio(dialog, id, t);
    e.templateLetter = t.templateLetter;
    return 0;
  }
  const int applied = SingleLineTemplateDlg(dialog, id == kTemplateApplyButton ? 1 : 0, t);
  e.templateLetter = t.templateLetter;
  if (!applied) return 0;
  e.offsetX = t.offsetX;
  e.offsetY = t.offsetY;
  e.text = t.text;
  e.textChanged = 1;
  ShowOffsets(dialog);
  ShowDirection(dialog);
  SingleLineExampleFollow(dialog);
  singleline::PaintPositionChooser(dialog);
  return 1;
}

void SingleLineOffsetsTake(HWND dialog) {
  SingleLineEditState& e = SingleLineEdit();
  OffsetTake(dialog, kOffsetX, e.offsetX);
  OffsetTake(dialog, kOffsetY, e.offsetY);
}

namespace {

// The type chosen or removed in the dialog is the record's at once: the nominal data
// choice and the panels read the type from the record.
void TypeIntoRecord() {
  const DeviceEditState& d = DeviceEdit();
  ApparatusRecord& r = Apparatus().record;
  // The type text and the nominal text are one area of the record.
  static_assert(offsetof(ApparatusRecord, nominal) == offsetof(ApparatusRecord, typeText) + sizeof r.typeText);
  std::memset(r.typeText, 0, sizeof r.typeText + sizeof r.nominal);
  std::memcpy(r.typeText, d.typeText, strnlen(d.typeText, sizeof r.typeText));
  std::memcpy(r.nominal, d.nominal, strnlen(d.nominal, sizeof r.nominal));
  r.typeNumber = static_cast<int16_t>(d.typeNumber);
  r.secondNumber = static_cast<int16_t>(d.construct);
  std::memcpy(r.manufacturer, d.manufacturer, sizeof r.manufacturer);
}

}  // namespace

void SingleLineNominalLabelsShow(HWND dialog, const char (*names)[21]) {
  static constexpr int kLabels[3] = {1628, 1629, 1630};
  static const char kNone[3][21] = {};
  SetNominalDataLabels(dialog, names ? names : kNone, kLabels);
}

namespace {

// The type as the record now has it: the type text and nominal data, their labels, the
// header's type and manufacturer, and the data sheet, which only a manufacturer has.
void TypeChangeShow(HWND dialog) {
  SingleLineTypeShow(dialog);
  SingleLineNominalLabelsShow(dialog, Apparatus().record.nominalFieldName);
  ShowTypeAndManufacturer(dialog);
  EnableWindow(GetDlgItem(dialog, kMakerSheet), DeviceEdit().manufacturer[0] != 0 ? TRUE : FALSE);
}

}  // namespace

bool SingleLineSharedCommand(HWND dialog, int id, int code, bool& changed) {
  SingleLineEditState& e = SingleLineEdit();
  switch (id) {
    case kStateCombo:
      if (code == CBN_SELCHANGE) {
        const LRESULT state = SendDlgItemMessageA(dialog, kStateCombo, CB_GETCURSEL, 0, 0);
        if (state >= 0 && state <= 4) {
          e.state = static_cast<uint8_t>(state);
          changed = true;
        } else {
          MessageBeep(MB_OK);
        }
      }
      return true;
    case kTypeButton:
      if (SingleLineDeviceTypeChoose(dialog)) {
        // The check of the new type only advises.
        SingleLineUtilityDeviceAccepted(dialog, 0);
        TypeIntoRecord();
        TypeChangeShow(dialog);
        changed = true;
      }
      return true;
    case kWithoutType: {
      // A device with extra entries keeps its type.
      if (SingleLineDeviceHasExtras()) {
        MessageBeep(MB_OK);
        return true;
      }
      // The removal works on the record, which holds the type the dialog shows; a device
      // without type gets the box of its own type text and nominal data instead.
      TypeIntoRecord();
      ApparatusRecord& r = Apparatus().record;
      const bool typeless = DeviceEdit().typeNumber <= 0;
      const ApparatusRecord before = r;
      if (RemoveDeviceType(dialog) != 0) {
        // Cancelled, or the typeless box: only what the box changed is a change.
        if (!typeless || std::memcmp(&before, &r, sizeof r) == 0) {
          TypeChangeShow(dialog);
          return true;
        }
        DeviceEditState& d = DeviceEdit();
        RecordTextSet(d.typeText, std::string(r.typeText, strnlen(r.typeText, sizeof r.typeText)).c_str());
        std::memcpy(d.nominal, r.nominal, sizeof d.nominal);
        TypeChangeShow(dialog);
        changed = true;
        return true;
      }
      // The edit buffers take what the removal left in the record: its type text
      // ("without type") and nominal data.
      DeviceEditState& d = DeviceEdit();
      std::memcpy(d.nominal, r.nominal, sizeof d.nominal);
      d.typeNumber = 0;
      d.construct = 0;
      RecordTextSet(d.typeText, std::string(r.typeText, strnlen(r.typeText, sizeof r.typeText)).c_str());
      std::memset(d.manufacturer, 0, sizeof d.manufacturer);
      e.voltage = 0;
      r.singleLineDataValue = 0;
      TypeIntoRecord();
      TypeChangeShow(dialog);
      changed = true;
      return true;
    }
    case kDirection:
      e.text.angle = e.text.angle == 0 ? 90 : 0;
      e.textChanged = 1;
      ShowDirection(dialog);
      SingleLineExampleFollow(dialog);
      TemplateStateShow(dialog);
      return true;
    case kOffsetXUp: OffsetStep(dialog, e.offsetX, kOffsetStep); return true;
    case kOffsetXDown: OffsetStep(dialog, e.offsetX, -kOffsetStep); return true;
    case kOffsetYUp: OffsetStep(dialog, e.offsetY, kOffsetStep); return true;
    case kOffsetYDown: OffsetStep(dialog, e.offsetY, -kOffsetStep); return true;
    case kTemplateNoneRadio:
    case kTemplateSetRadio:
    case kTemplateStoreButton:
    case kTemplateApplyButton:
      SingleLineTemplateCommand(dialog, id);
      return true;
    case kOffsetX:
      if (code == EN_CHANGE) OffsetTake(dialog, kOffsetX, e.offsetX);
      return true;
    case kOffsetY:
      if (code == EN_CHANGE) OffsetTake(dialog, kOffsetY, e.offsetY);
      return true;
    case kMirrorY:
      e.mirror ^= 2;
      changed = true;
      SingleLineDialogSymbolRebuild(dialog);
      return true;
    case kMirrorX:
      e.mirror ^= 1;
      changed = true;
      SingleLineDialogSymbolRebuild(dialog);
      return true;
    case kOwnLine:
      e.ownLine = e.ownLine ? 0 : 1;
      changed = true;
      g_lineChanged = 1;
      InvalidateRect(GetDlgItem(dialog, kLineExample), nullptr, TRUE);
      SingleLineDialogSymbolRebuild(dialog);
      return true;
    case kHistoryAdd:
    case kHistoryRemove:
      // A device with extra entries keeps its description.
      if (!SingleLineDeviceHasExtras()) DeviceNamingHistoryCommand(dialog, id);
      return true;
    case kMakerSheet: {
      ManufacturerReference reference{};
      std::memcpy(&reference, DeviceEdit().manufacturer, sizeof reference);
      GetQualifiedDataBase_Property(dialog, reference, kMakerSheetKind, kMakerSheet);
      return true;
    }
    case kTextAttribute:
      TextAttributeChoose(dialog);
      return true;
    case kOtherSymbol: {
      // The utility check may refuse the symbol chosen: the device keeps its own.
      const SymbolPlaceState keptPlace = SymbolPlace();
      const int32_t keptSymbol = e.symbol;
      char keptName[sizeof e.symbolName];
      std::memcpy(keptName, e.symbolName, sizeof keptName);
      if (SingleLineSymbolChoose(dialog, DeviceEdit().typeNumber) == 0) {
        if (!SingleLineUtilityDeviceAccepted(dialog)) {
          SymbolPlace() = keptPlace;
          e.symbol = keptSymbol;
          std::memcpy(e.symbolName, keptName, sizeof keptName);
          return true;
        }
        changed = true;
        // The new symbol's graphics, and the voltage systems they draw, are the ones
        // the colours and the panel follow now.
        DrawingDataAdress(0);
        PlaceFieldSymbolDataRead();
        PageVoltageSystemsCount();
        DrawingDataAdress(1);
        // The designation and the line take the voltage colour again over the new symbol.
        if (SingleLineVoltageColourInForce()) SingleLineVoltageColoursTake(dialog);
        SingleLineDialogSymbolRebuild(dialog);
        SingleLineUtilityPanelShow(dialog);
      }
      return true;
    }
    case kLineColour:
    case kLineExample:
      if (LineColourChoose(dialog)) {
        changed = true;
        g_lineChanged = 1;
        InvalidateRect(GetDlgItem(dialog, kLineExample), nullptr, TRUE);
        SingleLineDialogSymbolRebuild(dialog);
      }
      return true;
    case kExampleRotate:
      SingleLineExampleStatePut();
      singleline::SingleLineLabelCommand(dialog, id, code);
      return true;
    default:
      if (id >= singleline::kPositionFirst && id <= singleline::kPositionLast) {
        // The anchor goes through the elements' chooser, which gives the label back.
        SingleLineExampleStatePut();
        return singleline::SingleLineLabelCommand(dialog, id, code);
      }
      if (SingleLineVariantNow() == SingleLineVariant::kIec && IecPanelCommand(dialog, id, 0)) {
        changed = true;
        return true;
      }
      if (SingleLineUtilityPanelCommand(dialog, id, code)) {
        changed = true;
        return true;
      }
      return false;
  }
}

namespace {

const uint8_t* RecordMaterials(const ApparatusRecord& r) {
  return reinterpret_cast<const uint8_t*>(&r) + kApparatusMaterialOffset;
}

}  // namespace

void SingleLineDeviceBlocksLoad(const ApparatusRecord& r) {
  DeviceEditState& d = DeviceEdit();
  std::memcpy(d.inscription, r.inscription, sizeof d.inscription);
  std::memcpy(d.materials, RecordMaterials(r), sizeof d.materials);
}

bool SingleLineDeviceBlocksDiffer(const ApparatusRecord& r) {
  const DeviceEditState& d = DeviceEdit();
  return std::memcmp(r.inscription, d.inscription, sizeof d.inscription) != 0 ||
         std::memcmp(RecordMaterials(r), d.materials, sizeof d.materials) != 0;
}

void SingleLineDeviceBlocksStore(ApparatusRecord& r) {
  const DeviceEditState& d = DeviceEdit();
  std::memcpy(r.inscription, d.inscription, sizeof d.inscription);
  std::memcpy(reinterpret_cast<uint8_t*>(&r) + kApparatusMaterialOffset, d.materials, sizeof d.materials);
}

void SingleLineInscriptionTableOpen(HWND dialog) {
  // The table names the device by its description as it stands in the dialog.
  SingleLineEditState& e = SingleLineEdit();
  RecordTextSet(e.description, SingleLineItemText(dialog, kSingleLineDescriptionCombo, 30).c_str());
  RecordTextSet(DeviceEdit().naming, e.description);
  ApparatTableBox(dialog);
}

void SingleLineVariantValuesRead(HWND dialog) {
  SingleLineEditState& e = SingleLineEdit();
  // The IEC panel keeps its values in the edit state as they change.
  if (SingleLineVariantNow() == SingleLineVariant::kBase || SingleLineVariantNow() == SingleLineVariant::kIec) return;
  // The utility code comes with the catalogue type and the further sides' places with
  // their choice; the phases are the panel's boxes while they are shown.
  const bool shown = (GetWindowLongA(GetDlgItem(dialog, kPhaseBoxes[0]), GWL_STYLE) & WS_VISIBLE) != 0;
  uint16_t phases = 0;
  for (int i = 0; i < 4; ++i)
    if (IsDlgButtonChecked(dialog, kPhaseBoxes[i])) phases = static_cast<uint16_t>(phases | (1u << i));
  if (shown) e.phases = phases;
  RecordTextSet(e.operatingDesignation, SingleLineItemText(dialog, kOperating, 13).c_str());
}

void SingleLineVoltageLineLock(HWND dialog) {
  if (!SingleLineVoltageColourInForce()) return;
  SingleLineEditState& e = SingleLineEdit();
  const int32_t place = DeviceEdit().place;
  e.ownLine = 1;
  e.lineColour = static_cast<uint8_t>(SingleLineFieldVoltageColour(PlaceFieldIndex(place - 1)));
  CheckDlgButton(dialog, kOwnLine, BST_CHECKED);
  for (int id : {kOwnLine, kLineExample, kLineColour}) EnableWindow(GetDlgItem(dialog, id), FALSE);
}

void SingleLinePlaceShow(HWND dialog) {
  const DeviceEditState& d = DeviceEdit();
  char place[128] = "";
  PlaceFullSignText(1, d.place, d.rail, place);
  SetDlgItemTextA(dialog, kPlaceText, place[0] ? place : SingleLineDefaultText(121));
}

void SingleLineDialogCentre(HWND dialog) {
  const ApplDllVezMu* host = ModuleHost();
  RECT main{}, own{};
  GetWindowRect(host ? host->MainWindowHandle : nullptr, &main);
  GetWindowRect(dialog, &own);
  const int w = own.right - own.left, h = own.bottom - own.top;
  MoveWindow(dialog, (main.left + main.right - w) / 2, (main.top + main.bottom - h) / 2, w, h, TRUE);
}

// The page texts are the module's own: the electrical shell's strings of these numbers
// are the graphic base's drawing switches.
const char* SingleLinePageKindText(int kind) {
  static const std::string cover = cp1250::FromUtf8(" -Fedőlap- ....");
  static const std::string singleLine = cp1250::FromUtf8(" -Egyvonalas- ....");
  return kind == 1 ? cover.c_str() : singleLine.c_str();
}

const char* SingleLinePageWord() { return "lap.."; }

void SingleLinePositionShow(HWND dialog, double angle) {
  constexpr int kPositionPage = 22053, kPositionPoint = 22054, kShowOnPage = 10414;
  const ApparatusRecord& r = Apparatus().record;
  HWND show = GetDlgItem(dialog, kShowOnPage);
  if (r.singleLinePage < 1) {
    SetDlgItemTextA(dialog, kPositionPage, "Nincs elhelyezve!...");
    SetDlgItemTextA(dialog, kPositionPoint, "-");
    if (show) EnableWindow(show, FALSE);
    return;
  }
  char text[160];
  std::snprintf(text, sizeof text, "%s :%i.%s ", SingleLinePageKindText(r.singleLinePageKind), +r.singleLinePage,
                SingleLinePageWord());
  SetDlgItemTextA(dialog, kPositionPage, text);
  std::snprintf(text, sizeof text, "X= %.1f, Y= %.1f mm Fi=%.1f %s", +r.singleLineX, +r.singleLineY,
                SingleLineAngleNormalised(-angle), AngleUnitText());
  SetDlgItemTextA(dialog, kPositionPoint, text);
  const bool here = r.singleLinePageKind == static_cast<uint8_t>(CurrentFieldState().pageKind);
  if (show) EnableWindow(show, here ? TRUE : FALSE);
}
