// The pages of the property dialog of placed gates and boxes with named pins: the pin
// names, the pin counts with the name and the gate templates, the graphics and the
// defaults with the upkeep of the name histories.
#include <string>

#include "boolean/editor_state.h"
#include "boolean/gate_dialog.h"
#include "boolean/gate_templates.h"
#include "booleanmodify/element_preview.h"
#include "booleanmodify/boolean_modify_dialogs.h"
#include "booleanmodify/modify_state.h"
#include "frame/module_shell.h"
#include "moduleentry/dialog_tips.h"
#include "spin_buttons.h"
#include "volmarkmain.h"

namespace {

using namespace modifypage;

constexpr char kIni[] = "Boolean.ini";
constexpr char kInputsSection[] = "InputsName", kOutputsSection[] = "OutputsName",
               kDescriptionSection[] = "DescriptionName", kGateNamesSection[] = "GateNames";
constexpr int32_t kNameLimit = 15, kDescriptionLimit = 127;
constexpr int32_t kInputCombos = 12100, kOutputCombos = 12200, kDescriptionCombos = 12300;
// A copied element's graphic as read carries this bit so that OK stays open for it.
constexpr uint32_t kCopiedMark = 0x80000000u;

bool Box() { return BooleanModify().work.boolean.ElementType == kBooleanBox; }
// The kinds with a fixed number of inputs, and the two with a sign line.
bool FixedInputs(int32_t kind) { return kind == 2 || kind == 7 || kind == 8; }
bool SignKind() {
  const BooleanBlock& b = BooleanModify().work.boolean;
  return b.ElementType == kBooleanGate && (b.Kind == 7 || b.Kind == 8);
}

bool PreviewDraw(HWND page, const DRAWITEMSTRUCT* item) {
  if (item->CtlID != kBooleanPreviewControl) return false;
  BooleanElementPreviewPaint(page, kBooleanPreviewControl);
  return true;
}

// --- names ---

ToolTipList& NamesTips() {
  static ToolTipList tips;
  return tips;
}

void NamesFill(HWND page) {
  BooleanElementRecord& w = BooleanModify().work;
  const bool box = Box();
  for (int32_t i = 0; i < kBooleanMaxPins; ++i) {
    const bool input = i < w.boolean.InputCount, output = i < w.boolean.OutputCount;
    Show(page, kInputCombos + i, input);
    Enable(page, kInputCombos + i, box);
    if (input) SetDlgItemTextA(page, kInputCombos + i, Text(w.inputNames.names[i]).c_str());
    Show(page, kOutputCombos + i, output);
    Enable(page, kOutputCombos + i, box);
    if (output) SetDlgItemTextA(page, kOutputCombos + i, Text(w.outputNames.names[i]).c_str());
    Show(page, kDescriptionCombos + i, output);
    if (output) SetDlgItemTextA(page, kDescriptionCombos + i, Text(w.description.texts[i]).c_str());
  }
}

void NamesOpen(HWND page) {
  TipsCreate(&NamesTips(), page, nullptr, nullptr, nullptr);
  const BooleanElementRecord& w = BooleanModify().work;
  const bool box = Box();
  for (int32_t i = 0; i < kBooleanMaxPins; ++i) {
    if (box && i < w.boolean.InputCount) HistoryOpen(page, kInputCombos + i, kInputsSection, kIni, kNameLimit);
    else SendDlgItemMessageA(page, kInputCombos + i, CB_LIMITTEXT, kNameLimit, 0);
    if (box && i < w.boolean.OutputCount) HistoryOpen(page, kOutputCombos + i, kOutputsSection, kIni, kNameLimit);
    else SendDlgItemMessageA(page, kOutputCombos + i, CB_LIMITTEXT, kNameLimit, 0);
    if (i < w.boolean.OutputCount)
      HistoryOpen(page, kDescriptionCombos + i, kDescriptionSection, kIni, kDescriptionLimit);
  }
  NamesFill(page);
}

bool NamesCommand(HWND page, int32_t id, int32_t code) {
  BooleanElementRecord& w = BooleanModify().work;
  std::string text;
  bool stored = false;
  if (id >= kInputCombos && id < kInputCombos + w.boolean.InputCount) {
    if (Box() && ComboTextRead(page, id, code, kNameLimit, text))
      stored = TextStore(w.inputNames.names[id - kInputCombos], text);
  } else if (id >= kOutputCombos && id < kOutputCombos + w.boolean.OutputCount) {
    if (Box() && ComboTextRead(page, id, code, kNameLimit, text))
      stored = TextStore(w.outputNames.names[id - kOutputCombos], text);
  } else if (id >= kDescriptionCombos && id < kDescriptionCombos + w.boolean.OutputCount) {
    if (ComboTextRead(page, id, code, kDescriptionLimit, text))
      stored = TextStore(w.description.texts[id - kDescriptionCombos], text);
  } else {
    return false;
  }
  if (stored) Refresh(page);
  return true;
}

// A numeric field typed, left or stepped: true when the stored value changed.
template <typename T>
bool NumberCommand(HWND page, const Number& n, T& field, int32_t id, int32_t code) {
  double value = field;
  bool changed = false;
  if (id == n.edit && code == EN_CHANGE) changed = NumberTyped(page, n, value);
  else if (id == n.edit && code == EN_KILLFOCUS) NumberLeft(page, n, value);
  else if (id == n.up || id == n.down) changed = NumberStep(page, n, value, id == n.up);
  else return false;
  const T stored = static_cast<T>(value);
  changed = changed || stored != field;
  field = stored;
  return changed;
}

// --- pins ---

constexpr int32_t kInputCount = 32101, kOutputCount = 32102, kNameStatic = 32103, kNameCombo = 12300,
                  kNameAdd = 12320, kNameRemove = 12340, kLoadTemplate = 32111, kSaveTemplate = 32112;
constexpr Number kInputNumber{kInputCount, 32201, 32301, 2, kBooleanMaxPins, 1, true};
constexpr Number kOutputNumber{kOutputCount, 32202, 32302, 2, kBooleanMaxPins, 1, true};

ToolTipList& PinsTips() {
  static ToolTipList tips;
  return tips;
}

// A fixed count stays readable, only its field and buttons are disabled.
void CountShow(HWND page, const Number& n, int32_t count, bool free) {
  NumberShow(page, n, count, true);
  if (free) return;
  for (int32_t id : {n.edit, n.up, n.down}) Enable(page, id, false);
}

void PinsFill(HWND page) {
  const BooleanBlock& b = BooleanModify().work.boolean;
  const bool box = Box();
  const bool inputsFree = box || !FixedInputs(b.Kind);
  CountShow(page, kInputNumber, b.InputCount, inputsFree);
  CountShow(page, kOutputNumber, b.OutputCount, box);
  for (int32_t id : {kNameCombo, kNameAdd, kNameRemove, kLoadTemplate, kSaveTemplate}) Show(page, id, box);
  Show(page, kNameStatic, !box);
  SetDlgItemTextA(page, kNameStatic, Text(b.Name).c_str());
  SetDlgItemTextA(page, kNameCombo, Text(b.Name).c_str());
}

// A template's blocks replace the element's as read and as edited; the graphic as saved
// stays, so that OK opens only for what differs from it. The element keeps its number:
// links of other elements name it.
void TemplateLoad(HWND page) {
  if (!TemplateOpenDialog(page)) return;
  const BooleanSettings& s = BooleanEditor().settings;
  char path[MAX_PATH] = {};
  TemplatePathMake(s.ClcPath, s.ClcName, path);
  BooleanElementRecord& t = GateDialogTemplate();
  // A file that could not be read, or ended early, leaves the element as it is.
  if (TemplateRead(page, path, t) != 0 || t.boolean.ElementType != kBooleanBox) return;
  TemplatePreviewRender(t);
  if (BooleanEditor().open && BooleanEditor().dialog) TemplateButtonPaint(BooleanEditor().dialog, kGateTemplateButton);
  BooleanModifyWork& m = BooleanModify();
  for (BooleanElementRecord* r : {&m.read, &m.work}) {
    const int32_t number = r->boolean.ElementId;
    r->boolean = t.boolean;
    r->boolean.ElementId = number;
    r->inputNames = t.inputNames;
    r->outputNames = t.outputNames;
    r->description = t.description;
    r->graphic = t.graphic;
  }
  PinsFill(page);
  Refresh(page);
}

bool PinsCommand(HWND page, int32_t id, int32_t code) {
  BooleanModifyWork& m = BooleanModify();
  BooleanBlock& b = m.work.boolean;
  const bool box = Box();
  if (id == kInputCount || id == kInputNumber.up || id == kInputNumber.down) {
    if (box || !FixedInputs(b.Kind)) {
      int32_t count = b.InputCount;
      if (NumberCommand(page, kInputNumber, count, id, code)) {
        b.InputCount = count;
        Refresh(page);
      }
    }
    return true;
  }
  if (id == kOutputCount || id == kOutputNumber.up || id == kOutputNumber.down) {
    int32_t count = b.OutputCount;
    if (box && NumberCommand(page, kOutputNumber, count, id, code)) {
      b.OutputCount = count;
      Refresh(page);
    }
    return true;
  }
  if (!box) return false;
  std::string text;
  switch (id) {
    case kNameCombo:
      if (ComboTextRead(page, id, code, kNameLimit, text) && TextStore(b.Name, text)) Refresh(page);
      return true;
    case kNameAdd:
    case kNameRemove: HistoryButton(page, kNameCombo, kGateNamesSection, kIni, id == kNameAdd); return true;
    case kLoadTemplate: TemplateLoad(page); return true;
    case kSaveTemplate:
      BooleanElementPreviewPaint(page, kBooleanPreviewControl);
      TemplateSaveDialog(page, m.work);
      return true;
    default: return false;
  }
}

void PinsOpen(HWND page) {
  static constexpr int32_t adds[] = {kNameAdd, 0}, removes[] = {kNameRemove, 0};
  TipsCreate(&PinsTips(), page, adds, removes, nullptr);
  if (Box()) HistoryOpen(page, kNameCombo, kGateNamesSection, kIni, kNameLimit);
  PinsFill(page);
}

bool PinsDraw(HWND page, const DRAWITEMSTRUCT* item) {
  switch (item->CtlID) {
    case kInputNumber.up:
    case kOutputNumber.up: CheckIncrementButton(item, 1, page); return true;
    case kInputNumber.down:
    case kOutputNumber.down: CheckIncrementButton(item, 2, page); return true;
    default: return PreviewDraw(page, item);
  }
}

// --- graphic ---

constexpr int32_t kGrid = 32101, kWidthFixed = 32102, kWidth = 32103, kBodyFill = 32105, kInOutText = 32106,
                  kDescriptionText = 32107, kOutSide = 32109, kHeader = 32110, kHeaderHeight = 32111,
                  kHeaderFill = 32114, kSignLabel = 32116;
constexpr int32_t kBoardSample = 32204, kBodySample = 32205, kInputSample = 32206, kOutputSample = 32207,
                  kSLineSample = 32208, kHeaderLineSample = 32212, kHeaderTextSample = 32213,
                  kHeaderBrushSample = 32214, kSignSample = 32216;
// A sample's button lies 100 above it.
constexpr int32_t kButton = 100;
constexpr Number kGridNumber{kGrid, 32201, 32301, 0.5, 10, 0.5, false};
constexpr Number kWidthNumber{kWidth, 32203, 32303, 4, 50, 1, true};
constexpr Number kHeaderNumber{kHeaderHeight, 32211, 32311, 1, 10, 1, true};

ToolTipList& GraphicTips() {
  static ToolTipList tips;
  return tips;
}

bool On(uint32_t bit) { return (BooleanModify().work.graphic.Flags & bit) != 0; }

void GraphicFill(HWND page) {
  const GraphicBlock& g = BooleanModify().work.graphic;
  NumberShow(page, kGridNumber, g.Grid, true);
  Check(page, kWidthFixed, On(kFlagXSizeFixid));
  NumberShow(page, kWidthNumber, g.XSize, On(kFlagXSizeFixid));
  Check(page, kBodyFill, On(kFlagBodyFill));
  Enable(page, kBodySample + kButton, On(kFlagBodyFill));
  Check(page, kInOutText, On(kFlagInputOutput));
  Enable(page, kInputSample + kButton, On(kFlagInputOutput));
  Check(page, kDescriptionText, On(kFlagDescrition));
  Enable(page, kOutputSample + kButton, On(kFlagDescrition));
  Check(page, kOutSide, On(kFlagOutSideGate));
  const bool header = On(kFlagHeader);
  Check(page, kHeader, header);
  NumberShow(page, kHeaderNumber, g.HeaderY, header);
  Enable(page, kHeaderLineSample + kButton, header);
  Enable(page, kHeaderTextSample + kButton, header);
  Enable(page, kHeaderFill, header);
  Check(page, kHeaderFill, header && On(kFlagHeaderFill));
  Enable(page, kHeaderBrushSample + kButton, header && On(kFlagHeaderFill));
  const bool sign = SignKind();
  for (int32_t id : {kSignLabel, kSignSample, kSignSample + kButton}) Show(page, id, sign);
  for (int32_t id : {kBoardSample, kBodySample, kInputSample, kOutputSample, kSLineSample, kHeaderLineSample,
                     kHeaderTextSample, kHeaderBrushSample, kSignSample})
    InvalidateRect(GetDlgItem(page, id), nullptr, TRUE);
}

bool GraphicCommand(HWND page, int32_t id, int32_t code) {
  GraphicBlock& g = BooleanModify().work.graphic;
  for (const Number* n : {&kGridNumber, &kWidthNumber, &kHeaderNumber}) {
    if (id != n->edit && id != n->up && id != n->down) continue;
    bool changed = false;
    if (n == &kGridNumber) {
      double grid = g.Grid;
      changed = NumberCommand(page, *n, grid, id, code);
      g.Grid = grid;
    } else {
      const bool on = On(n == &kWidthNumber ? kFlagXSizeFixid : kFlagHeader);
      int32_t value = n == &kWidthNumber ? g.XSize : g.HeaderY;
      changed = on && NumberCommand(page, *n, value, id, code);
      if (!changed) return true;
      if (n == &kWidthNumber) g.XSize = value;
      else g.HeaderY = value;
    }
    if (changed) Refresh(page);
    return true;
  }
  const bool header = On(kFlagHeader);
  switch (id) {
    case kWidthFixed: g.Flags ^= kFlagXSizeFixid; break;
    case kBodyFill: g.Flags ^= kFlagBodyFill; break;
    case kInOutText: g.Flags ^= kFlagInputOutput; break;
    case kDescriptionText: g.Flags ^= kFlagDescrition; break;
    case kOutSide: g.Flags ^= kFlagOutSideGate; break;
    case kHeader: g.Flags ^= kFlagHeader; break;
    case kHeaderFill:
      if (!header) {
        MessageBeep(0);
        Check(page, kHeaderFill, false);
        return true;
      }
      g.Flags ^= kFlagHeaderFill;
      break;
    case kBoardSample + kButton:
      if (!LineEdit(page, g.BoardLine)) return true;
      break;
    case kSLineSample + kButton:
      if (!LineEdit(page, g.SLine)) return true;
      break;
    case kSignSample + kButton:
      if (!SignKind() || !LineEdit(page, g.SignLine)) return true;
      break;
    case kBodySample + kButton:
      if (!FillEdit(page, g.BodyBrush)) return true;
      break;
    case kInputSample + kButton:
      if (!TextEdit(page, g.InputText)) return true;
      break;
    case kOutputSample + kButton:
      if (!TextEdit(page, g.OutputText)) return true;
      break;
    case kHeaderLineSample + kButton:
      if (!header || !LineEdit(page, g.HeaderLine)) return true;
      break;
    case kHeaderTextSample + kButton:
      if (!header) {
        MessageBeep(0);
        return true;
      }
      if (!TextEdit(page, g.HeaderText)) return true;
      break;
    case kHeaderBrushSample + kButton:
      if (!header) {
        MessageBeep(0);
        return true;
      }
      if (!FillEdit(page, g.HeaderBrush)) return true;
      break;
    default: return false;
  }
  GraphicFill(page);
  Refresh(page);
  return true;
}

void GraphicOpen(HWND page) {
  TipsCreate(&GraphicTips(), page, nullptr, nullptr, nullptr);
  GraphicFill(page);
}

bool GraphicDraw(HWND page, const DRAWITEMSTRUCT* item) {
  const BooleanModifyWork& m = BooleanModify();
  const GraphicBlock& g = m.work.graphic;
  const int32_t id = static_cast<int32_t>(item->CtlID);
  for (const Number* n : {&kGridNumber, &kWidthNumber, &kHeaderNumber}) {
    if (id == n->up) CheckIncrementButton(item, 1, page);
    else if (id == n->down) CheckIncrementButton(item, 2, page);
    else continue;
    return true;
  }
  switch (id) {
    case kBoardSample: LineSample(page, item, g.BoardLine, true); return true;
    case kSLineSample: LineSample(page, item, g.SLine, true); return true;
    case kSignSample: LineSample(page, item, g.SignLine, SignKind()); return true;
    case kHeaderLineSample: LineSample(page, item, g.HeaderLine, true); return true;
    case kBodySample: FillSample(item, g.BodyBrush, On(kFlagBodyFill)); return true;
    case kHeaderBrushSample: FillSample(item, g.HeaderBrush, On(kFlagHeader) && On(kFlagHeaderFill)); return true;
    case kInputSample: TextSample(page, item, g.InputText, "Input/Output", On(kFlagInputOutput)); return true;
    case kOutputSample: TextSample(page, item, g.OutputText, "Description", On(kFlagDescrition)); return true;
    case kHeaderTextSample: TextSample(page, item, g.HeaderText, Text(m.work.boolean.Name).c_str(), true); return true;
    default: return PreviewDraw(page, item);
  }
}

// --- defaults ---

constexpr int32_t kOwnAttributes = 4004, kDefaultAttributes = 4005, kFactory = 32101, kToDefault = 32111,
                  kFromDefault = 32112;
// A history combo of the defaults page and its add and remove buttons (20 and 40 above).
struct History {
  int32_t combo;
  const char* section;
  int32_t limit;
};
constexpr History kHistories[] = {{12100, kInputsSection, kNameLimit},
                                  {12200, kOutputsSection, kNameLimit},
                                  {12300, kDescriptionSection, kDescriptionLimit}};

ToolTipList& DefaultTips() {
  static ToolTipList tips;
  return tips;
}

GraphicBlock& GateDefault() { return BooleanEditor().sets[kSetGate]; }

void DefaultOpen(HWND page) {
  for (const History& h : kHistories) {
    HistoryOpen(page, h.combo, h.section, kIni, h.limit);
    if (SendDlgItemMessageA(page, h.combo, CB_GETCOUNT, 0, 0) > 0) SendDlgItemMessageA(page, h.combo, CB_SETCURSEL, 0, 0);
  }
  static constexpr int32_t adds[] = {12120, 12220, 12320, 0}, removes[] = {12140, 12240, 12340, 0};
  TipsCreate(&DefaultTips(), page, adds, removes, nullptr);
  CheckRadioButton(page, kOwnAttributes, kDefaultAttributes, On(kFlagOwnAttrib) ? kOwnAttributes : kDefaultAttributes);
}

bool DefaultCommand(HWND page, int32_t id, int32_t) {
  BooleanModifyWork& m = BooleanModify();
  GraphicBlock& g = m.work.graphic;
  for (const History& h : kHistories) {
    if (id != h.combo + 20 && id != h.combo + 40) continue;
    HistoryButton(page, h.combo, h.section, kIni, id == h.combo + 20);
    return true;
  }
  switch (id) {
    case kOwnAttributes:
      g = m.savedGraphic;
      g.Flags = (g.Flags & ~kCopiedMark) | kFlagOwnAttrib;
      break;
    case kDefaultAttributes:
      g = GateDefault();
      g.Flags &= ~kFlagOwnAttrib;
      break;
    case kFactory:
    case kFromDefault: {
      if (id == kFactory) GateDefault() = BooleanGraphicFactory();
      const uint32_t own = g.Flags & kFlagOwnAttrib;
      g = GateDefault();
      g.Flags = (g.Flags & ~kFlagOwnAttrib) | own;
      break;
    }
    case kToDefault: GateDefault() = g; return true;
    default: return false;
  }
  Refresh(page);
  return true;
}

}  // namespace

INT_PTR CALLBACK BooleanGateNamesPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  static const PageHandlers kHandlers{&NamesTips(), NamesOpen, NamesCommand, nullptr};
  return PageMessage(page, message, wParam, lParam, kHandlers);
}

INT_PTR CALLBACK BooleanGatePinsPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  static const PageHandlers kHandlers{&PinsTips(), PinsOpen, PinsCommand, PinsDraw};
  return PageMessage(page, message, wParam, lParam, kHandlers);
}

INT_PTR CALLBACK BooleanGateGraphicPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  static const PageHandlers kHandlers{&GraphicTips(), GraphicOpen, GraphicCommand, GraphicDraw};
  return PageMessage(page, message, wParam, lParam, kHandlers);
}

INT_PTR CALLBACK BooleanGateDefaultPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  static const PageHandlers kHandlers{&DefaultTips(), DefaultOpen, DefaultCommand, PreviewDraw};
  return PageMessage(page, message, wParam, lParam, kHandlers);
}
