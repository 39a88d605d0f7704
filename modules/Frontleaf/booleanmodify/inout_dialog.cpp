// The property dialog of placed input and output elements: its frame with the five tab
// pages, the OK rule both property dialogs share, and the physical, in-board, graphic
// and defaults pages.
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "coordinates.h"
#include "boolean/editor_state.h"
#include "booleanmodify/connect_point_dialog.h"
#include "booleanmodify/device_fields.h"
#include "booleanmodify/element_preview.h"
#include "booleanmodify/boolean_modify_dialogs.h"
#include "booleanmodify/modify_state.h"
#include "frame/dialog_pos.h"
#include "frame/module_shell.h"
#include "moduleentry/dialog_tips.h"
#include "spin_buttons.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace modifypage;

constexpr int32_t kTab = 1651, kHelpButton = 2082;
constexpr int32_t kTitleString = 4005, kInputTabs = 4121, kInputTabTips = 4131, kOutputTabs = 4141,
                  kOutputTabTips = 4151;
constexpr int32_t kGateTabs = 4101, kGateTabTips = 4111;
constexpr int32_t kHelpTopic = 511, kGateHelpTopic = 504, kBoxTopicOffset = 5;
constexpr int32_t kTabCount = 5;
constexpr char kIni[] = "Boolean.ini";

template <typename T>
bool Differs(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) != 0;
}

struct FrameState {
  HWND page = nullptr;
  ToolTipList tips{};
  LineAttrib line{};
  TextAttrib text{};
  BrushAttrib brush{};
};
FrameState& Frame() {
  static FrameState f;
  return f;
}

bool Input() { return BooleanModify().work.boolean.ElementType == kBooleanInput; }

// What tells the two property dialogs' frames apart.
struct FrameKind {
  int32_t tabs, tips;                   // the first tab label and tooltip strings
  int32_t BooleanModifyWork::*tab;      // the last tab, remembered per dialog
  HWND (*create)(HWND, int32_t);        // the page factory
  int32_t (*topic)();                   // the help topic of the current tab
};
const FrameKind*& Kind() {
  static const FrameKind* kind = nullptr;
  return kind;
}

void PageCreate(HWND dialog, int32_t index) {
  FrameState& f = Frame();
  if (f.page) DestroyWindow(f.page);
  f.page = nullptr;
  const FrameKind& k = *Kind();
  BooleanModify().*k.tab = index;
  HWND tab = GetDlgItem(dialog, kTab);
  f.page = k.create(dialog, index);
  if (!f.page || !tab) return;
  RECT r;
  GetWindowRect(tab, &r);
  SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  POINT p{r.left, r.top};
  ScreenToClient(dialog, &p);
  SetWindowPos(f.page, HWND_TOP, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  SetToolTipWindowTextId(&f.tips, tab, k.tips + index);
}

void FrameOpen(HWND dialog) {
  BooleanModifyWork& m = BooleanModify();
  FrameState& f = Frame();
  const FrameKind& k = *Kind();
  f = FrameState{};
  m.frame = dialog;
  if (BaseState* s = ModuleBaseState()) {
    f.line = s->LineAttribSetting;
    f.text = s->TextAttribSetting;
    f.brush = s->BrushAttribSetting;
  }
  // Beside the element, clear of it.
  const double nearX = m.placement.x, nearY = m.placement.y;
  int32_t px = 0, py = 0;
  PointFromUserToSreen(&nearX, &nearY, &px, &py);
  DialogPlaceNearPoint(dialog, 4, 4, px, py, m.placement.width > 0 ? m.placement.width : 20.0, 20.0);
  const std::string title = ModuleString(kTitleString) + ": " + Text(m.read.boolean.Name);
  SetWindowTextA(dialog, title.c_str());
  HWND tab = GetDlgItem(dialog, kTab);
  for (int32_t i = 0; i < kTabCount; ++i) {
    const std::string label = ModuleString(k.tabs + i);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(label.c_str());
    SendMessageA(tab, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  int32_t& last = m.*k.tab;
  if (last < 0 || last >= kTabCount) last = 0;
  SetToolTipWindow(&f.tips, dialog, kTab, k.tips + last, 0);
  SendMessageA(tab, TCM_SETCURSEL, static_cast<WPARAM>(last), 0);
  PageCreate(dialog, last);
  BooleanModifyOkUpdate(dialog);
}

void FrameClose() {
  FrameState& f = Frame();
  if (BaseState* s = ModuleBaseState()) {
    s->LineAttribSetting = f.line;
    s->TextAttribSetting = f.text;
    s->BrushAttribSetting = f.brush;
  }
  BooleanModify().frame = nullptr;
}

int32_t InOutTopic() {
  const BooleanModifyWork& m = BooleanModify();
  int32_t topic = kHelpTopic + m.inOutTab;
  if (m.inOutTab == 0) {
    const int32_t kind = m.read.boolean.Kind;
    const int32_t extra = kind == 0 ? 0 : kind == 1 ? 1 : 2;
    if (Input()) topic += extra == 0 ? 0 : extra + 4;
    else topic += extra + 7;
  }
  return topic;
}

// Gates and boxes: the names and pins tabs of a box have topics of their own.
int32_t GateTopic() {
  const BooleanModifyWork& m = BooleanModify();
  int32_t topic = kGateHelpTopic + m.gateTab;
  if (m.gateTab < 2 && m.work.boolean.ElementType == kBooleanBox) topic += kBoxTopicOffset;
  return topic;
}

HWND InOutPages(HWND parent, int32_t position) { return CreateBooleanModifyInOutPages(parent, position); }

constexpr FrameKind kInputFrame{kInputTabs, kInputTabTips, &BooleanModifyWork::inOutTab, InOutPages, InOutTopic};
constexpr FrameKind kOutputFrame{kOutputTabs, kOutputTabTips, &BooleanModifyWork::inOutTab, InOutPages, InOutTopic};
constexpr FrameKind kGateFrame{kGateTabs, kGateTabTips, &BooleanModifyWork::gateTab, CreateBooleanModifyGatePages,
                               GateTopic};

INT_PTR FrameMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&Frame().tips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG: FrameOpen(dialog); return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n && n->idFrom == kTab && n->code == TCN_SELCHANGE)
        PageCreate(dialog, static_cast<int32_t>(SendDlgItemMessageA(dialog, kTab, TCM_GETCURSEL, 0, 0)));
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelpButton: Help(dialog, Kind()->topic()); return TRUE;
        default: return FALSE;
      }
    case WM_HELP: Help(dialog, Kind()->topic()); return TRUE;
    case WM_DESTROY:
      if (Frame().page) DestroyWindow(Frame().page);
      Frame().page = nullptr;
      FrameClose();
      return FALSE;
    default: return FALSE;
  }
}

// The texts of the first page of physical and in-board elements.
struct SignalPage {
  int32_t nameCombo, descriptionCombo;
  const char* nameSection;
  const char* descriptionSection;
  int32_t nameLimit, descriptionLimit;
};
constexpr int32_t kSelect = 32101, kNameStatic = 32107, kNameMark = 32108, kNameCombo = 32109,
                  kDescriptionCheck = 32110, kDescriptionMark = 32111, kDescriptionCombo = 32112,
                  kDescriptionStatic = 32310, kNameRemove = 32209, kNameAdd = 32309, kDescriptionRemove = 32212,
                  kDescriptionAdd = 32312, kNameSample = 32224, kNameButton = 32324, kDescriptionSample = 32225,
                  kDescriptionButton = 32325;
constexpr SignalPage kPhysical{kNameCombo, kDescriptionCombo, "Phisycal-Connect", "Phisycal-Description", 8, 31};
constexpr SignalPage kInBoard{kNameCombo, kDescriptionCombo, "OutputsName", "DescriptionName", 15, 127};

ToolTipList& PageTips() {
  static ToolTipList tips;
  return tips;
}

void SignalPageOpen(HWND page, const SignalPage& s) {
  HistoryOpen(page, s.nameCombo, s.nameSection, kIni, s.nameLimit);
  HistoryOpen(page, s.descriptionCombo, s.descriptionSection, kIni, s.descriptionLimit);
  static constexpr int32_t adds[] = {kNameAdd, kDescriptionAdd, 0}, removes[] = {kNameRemove, kDescriptionRemove, 0},
                           marks[] = {kNameMark, kDescriptionMark, 0};
  TipsCreate(&PageTips(), page, adds, removes, marks);
}

// The name and description statics or combos, the description switch and the samples.
void SignalControlsShow(HWND page, bool editable, const char* name, const char* description) {
  const BooleanModifyWork& m = BooleanModify();
  const bool described = (m.work.graphic.Flags & kFlagDescrition) != 0;
  for (int32_t id : {kNameCombo, kNameRemove, kNameAdd, kDescriptionCombo, kDescriptionRemove, kDescriptionAdd})
    Show(page, id, editable);
  SetDlgItemTextA(page, kNameStatic, name);
  SetDlgItemTextA(page, kDescriptionStatic, description);
  SetDlgItemTextA(page, kNameCombo, name);
  SetDlgItemTextA(page, kDescriptionCombo, description);
  Check(page, kDescriptionCheck, described);
  for (int32_t id : {kDescriptionCombo, kDescriptionRemove, kDescriptionAdd, kDescriptionMark, kDescriptionSample,
                     kDescriptionButton, kDescriptionStatic})
    Enable(page, id, described);
  InvalidateRect(GetDlgItem(page, kNameSample), nullptr, TRUE);
  InvalidateRect(GetDlgItem(page, kDescriptionSample), nullptr, TRUE);
}

// The commands both signal pages share: true when handled.
bool SignalCommand(HWND page, int32_t id, int32_t code, const SignalPage& s, char* name, size_t nameSize,
                   char* description, size_t descriptionSize, void (*fill)(HWND)) {
  BooleanModifyWork& m = BooleanModify();
  GraphicBlock& g = m.work.graphic;
  std::string text;
  switch (id) {
    case kNameCombo:
      if (ComboTextRead(page, id, code, s.nameLimit, text) && TextStore(name, nameSize, text)) Refresh(page);
      return true;
    case kDescriptionCombo:
      if (!(g.Flags & kFlagDescrition)) return true;
      if (ComboTextRead(page, id, code, s.descriptionLimit, text) && TextStore(description, descriptionSize, text))
        Refresh(page);
      return true;
    case kNameAdd:
    case kNameRemove: HistoryButton(page, kNameCombo, s.nameSection, kIni, id == kNameAdd); return true;
    case kDescriptionAdd:
    case kDescriptionRemove:
      if (g.Flags & kFlagDescrition) HistoryButton(page, kDescriptionCombo, s.descriptionSection, kIni, id == kDescriptionAdd);
      return true;
    case kDescriptionCheck:
      g.Flags ^= kFlagDescrition;
      fill(page);
      Refresh(page);
      return true;
    case kNameButton:
      if (TextEdit(page, g.HeaderText)) {
        InvalidateRect(GetDlgItem(page, kNameSample), nullptr, TRUE);
        Refresh(page);
      }
      return true;
    case kDescriptionButton:
      if (TextEdit(page, g.OutputText)) {
        InvalidateRect(GetDlgItem(page, kDescriptionSample), nullptr, TRUE);
        Refresh(page);
      }
      return true;
    default: return false;
  }
}

bool SignalDraw(HWND page, const DRAWITEMSTRUCT* item, const char* name, const char* description) {
  const GraphicBlock& g = BooleanModify().work.graphic;
  switch (item->CtlID) {
    case kNameSample: TextSample(page, item, g.HeaderText, name, true); return true;
    case kDescriptionSample: TextSample(page, item, g.OutputText, description, (g.Flags & kFlagDescrition) != 0); return true;
    case kBooleanPreviewControl: BooleanElementPreviewPaint(page, kBooleanPreviewControl); return true;
    default: return false;
  }
}

}  // namespace

int32_t BooleanModifyUnchanged(const BooleanElementRecord& read, const BooleanElementRecord& work,
                               const GraphicBlock& savedGraphic) {
  int32_t unchanged = !Differs(read.boolean, work.boolean) && !Differs(savedGraphic, work.graphic);
  const int32_t type = work.boolean.ElementType;
  if ((type == kBooleanGate || type == kBooleanBox) && unchanged) {
    if (type == kBooleanBox)
      unchanged = !Differs(read.inputNames, work.inputNames) && !Differs(read.outputNames, work.outputNames);
    if (unchanged) unchanged = !Differs(read.description, work.description);
  }
  if ((type == kBooleanInput || type == kBooleanOutput) && unchanged) {
    const int32_t kind = work.boolean.Kind;
    if (kind == 2 && Differs(read.inBoard, work.inBoard)) return 0;
    if (kind == 0 && Differs(read.physical, work.physical)) return 0;
    if (Differs(read.connect, work.connect)) return 0;
    if (kind == 1) {
      const GooseBlock& g = work.goose;
      unchanged = !Differs(read.goose, g);
      if (!g.data.name[0] || !g.attribute.name[0] || strnlen(g.controlBlock.name, sizeof g.controlBlock.name) < 2)
        unchanged = 1;
      if (strnlen(g.logicalDevice.name, sizeof g.logicalDevice.name) < 3) return 1;
    }
  }
  return unchanged;
}

int32_t BooleanModifyOkUpdate(HWND dialog) {
  const BooleanModifyWork& m = BooleanModify();
  const int32_t unchanged = BooleanModifyUnchanged(m.read, m.work, m.savedGraphic);
  EnableWindow(GetDlgItem(dialog, IDOK), unchanged ? FALSE : TRUE);
  return unchanged;
}

INT_PTR CALLBACK BooleanInOutModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) Kind() = Input() ? &kInputFrame : &kOutputFrame;
  return Kind() ? FrameMessage(dialog, message, wParam, lParam) : FALSE;
}

INT_PTR CALLBACK BooleanGateModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) Kind() = &kGateFrame;
  return Kind() ? FrameMessage(dialog, message, wParam, lParam) : FALSE;
}

// The physical page.
void BooleanPhysicalPageFill(HWND page) {
  BooleanModifyWork& m = BooleanModify();
  const bool bound = m.work.boolean.DeviceField > 0 && m.work.boolean.DeviceNumber > 0 && m.work.physical.ConnectPoint > 0;
  SignalControlsShow(page, !bound, Text(m.work.physical.TerminalName).c_str(),
                     Text(m.work.physical.TerminalDescription).c_str());
  Show(page, kNameStatic, bound);
  Show(page, kDescriptionStatic, bound);
  Show(page, kNameMark, bound);
  Show(page, kDescriptionMark, bound);
  InvalidateRect(GetDlgItem(page, kNameMark), nullptr, TRUE);
  InvalidateRect(GetDlgItem(page, kDescriptionMark), nullptr, TRUE);
}

void BooleanPhysicalMarkDraw(HWND, const DRAWITEMSTRUCT* item) {
  const BooleanModifyWork& m = BooleanModify();
  const bool bound = m.work.boolean.DeviceField > 0 && m.work.boolean.DeviceNumber > 0 && m.work.physical.ConnectPoint > 0;
  const int32_t cell = item->CtlID == kNameMark
                           ? MarkOf(bound, m.read.physical.TerminalName, m.device.TerminalName)
                           : MarkOf(bound, m.read.physical.TerminalDescription, m.device.TerminalDescription);
  MarkDraw(item, cell);
}

INT_PTR CALLBACK BooleanPhysicalPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (Common(page, message, wParam, lParam, &PageTips())) return TRUE;
  BooleanModifyWork& m = BooleanModify();
  PhysicalBlock& p = m.work.physical;
  switch (message) {
    case WM_INITDIALOG:
      SignalPageOpen(page, kPhysical);
      BooleanPhysicalPageFill(page);
      return TRUE;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == kSelect) {
        if (!PhysicalConnectPointChoose(page)) {
          BooleanPhysicalPageFill(page);
          Refresh(page);
        }
        return TRUE;
      }
      return SignalCommand(page, id, code, kPhysical, p.TerminalName, sizeof p.TerminalName, p.TerminalDescription,
                           sizeof p.TerminalDescription, BooleanPhysicalPageFill)
                 ? TRUE
                 : FALSE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == kNameMark || item->CtlID == kDescriptionMark) {
        BooleanPhysicalMarkDraw(page, item);
        return TRUE;
      }
      return SignalDraw(page, item, Text(p.TerminalName).c_str(), Text(p.TerminalDescription).c_str()) ? TRUE : FALSE;
    }
    default: return FALSE;
  }
}

// The in-board page.
void BooleanInBoardPageFill(HWND page) {
  const BooleanModifyWork& m = BooleanModify();
  const bool linked = m.work.connect.TargetField > 0 && m.work.connect.TargetElementId > 0;
  SignalControlsShow(page, !linked, Text(m.work.inBoard.SignalName).c_str(),
                     Text(m.work.inBoard.SignalDescription).c_str());
  Show(page, kNameStatic, true);
  Show(page, kDescriptionStatic, true);
}

INT_PTR CALLBACK BooleanInBoardPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (Common(page, message, wParam, lParam, &PageTips())) return TRUE;
  BooleanModifyWork& m = BooleanModify();
  InBoardBlock& b = m.work.inBoard;
  switch (message) {
    case WM_INITDIALOG:
      SignalPageOpen(page, kInBoard);
      BooleanInBoardPageFill(page);
      return TRUE;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == kSelect) {
        if (BoardInputFieldChoose(page) == 0 && m.frame)
          EndDialog(m.frame, BooleanModifyOkUpdate(m.frame) ? IDOK : IDCANCEL);
        return TRUE;
      }
      return SignalCommand(page, id, code, kInBoard, b.SignalName, sizeof b.SignalName, b.SignalDescription,
                           sizeof b.SignalDescription, BooleanInBoardPageFill)
                 ? TRUE
                 : FALSE;
    }
    case WM_DRAWITEM:
      return SignalDraw(page, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), Text(b.SignalName).c_str(),
                        Text(b.SignalDescription).c_str())
                 ? TRUE
                 : FALSE;
    default: return FALSE;
  }
}

// The graphic page.
namespace {

constexpr int32_t kGrid = 32101, kGridUp = 32201, kGridDown = 32301, kWidthFixed = 32102, kWidth = 32103,
                  kWidthUp = 32203, kWidthDown = 32303, kBodyFill = 32105, kBodySample = 32205,
                  kBodyButton = 32305, kHeaderFill = 32114, kHeaderSample = 32214, kHeaderButton = 32314,
                  kBoardSample = 32204, kBoardButton = 32304, kHeaderLineSample = 32212, kHeaderLineButton = 32312,
                  kFunctionSample = 32223, kFunctionButton = 32323, kTypeSample = 32224, kTypeButton = 32324,
                  kSignSample = 32225, kSignButton = 32325;
constexpr Number kGridNumber{kGrid, kGridUp, kGridDown, 0.5, 10, 0.5, false};
constexpr Number kWidthNumber{kWidth, kWidthUp, kWidthDown, 4, 50, 1, true};

ToolTipList& GraphicTips() {
  static ToolTipList tips;
  return tips;
}

void GraphicFill(HWND page);
void GraphicOpen(HWND page) {
  TipsCreate(&GraphicTips(), page, nullptr, nullptr, nullptr);
  GraphicFill(page);
}

void GraphicFill(HWND page) {
  const GraphicBlock& g = BooleanModify().work.graphic;
  NumberShow(page, kGridNumber, g.Grid, true);
  const bool fixed = (g.Flags & kFlagXSizeFixid) != 0;
  Check(page, kWidthFixed, fixed);
  NumberShow(page, kWidthNumber, g.XSize, fixed);
  Check(page, kBodyFill, (g.Flags & kFlagBodyFill) != 0);
  Enable(page, kBodyButton, (g.Flags & kFlagBodyFill) != 0);
  Check(page, kHeaderFill, (g.Flags & kFlagHeaderFill) != 0);
  Enable(page, kHeaderButton, (g.Flags & kFlagHeaderFill) != 0);
  Enable(page, kFunctionButton, (g.Flags & kFlagWiewFunction) != 0);
  Enable(page, kTypeButton, (g.Flags & kFlagWiewType) != 0);
  Enable(page, kSignButton, (g.Flags & kFlagWiewSign) != 0);
  for (int32_t id : {kBodySample, kHeaderSample, kFunctionSample, kTypeSample, kSignSample})
    InvalidateRect(GetDlgItem(page, id), nullptr, TRUE);
}

bool GraphicDraw(HWND page, const DRAWITEMSTRUCT* item) {
  const BooleanModifyWork& m = BooleanModify();
  const GraphicBlock& g = m.work.graphic;
  switch (item->CtlID) {
    case kGridUp:
    case kWidthUp: CheckIncrementButton(item, 1, page); return true;
    case kGridDown:
    case kWidthDown: CheckIncrementButton(item, 2, page); return true;
    case kBodySample: FillSample(item, g.BodyBrush, (g.Flags & kFlagBodyFill) != 0); return true;
    case kHeaderSample: FillSample(item, g.HeaderBrush, (g.Flags & kFlagHeaderFill) != 0); return true;
    case kBoardSample: LineSample(page, item, g.BoardLine, true); return true;
    case kHeaderLineSample: LineSample(page, item, g.HeaderLine, true); return true;
    case kFunctionSample:
      TextSample(page, item, g.FunctionText, Text(m.work.boolean.Function).c_str(), (g.Flags & kFlagWiewFunction) != 0);
      return true;
    case kTypeSample:
      TextSample(page, item, g.TypeText, Text(m.work.boolean.Type).c_str(), (g.Flags & kFlagWiewType) != 0);
      return true;
    case kSignSample:
      TextSample(page, item, g.PlanSignText, ComposedDesignation(m.work.boolean).c_str(), (g.Flags & kFlagWiewSign) != 0);
      return true;
    case kBooleanPreviewControl: BooleanElementPreviewPaint(page, kBooleanPreviewControl); return true;
    default: return false;
  }
}

bool GraphicCommand(HWND page, int32_t id, int32_t code) {
  GraphicBlock& g = BooleanModify().work.graphic;
  double width = g.XSize;
  auto widthBack = [&] { g.XSize = static_cast<int32_t>(width); };
  switch (id) {
    case kGrid: {
      double grid = g.Grid;
      if (code == EN_CHANGE && NumberTyped(page, kGridNumber, grid)) {
        g.Grid = grid;
        Refresh(page);
      } else if (code == EN_KILLFOCUS) {
        NumberLeft(page, kGridNumber, grid);
        g.Grid = grid;
      }
      return true;
    }
    case kGridUp:
    case kGridDown: {
      double grid = g.Grid;
      if (NumberStep(page, kGridNumber, grid, id == kGridUp)) {
        g.Grid = grid;
        Refresh(page);
      }
      return true;
    }
    case kWidth:
      if (!(g.Flags & kFlagXSizeFixid)) return true;
      if (code == EN_CHANGE && NumberTyped(page, kWidthNumber, width)) {
        widthBack();
        Refresh(page);
      } else if (code == EN_KILLFOCUS) {
        NumberLeft(page, kWidthNumber, width);
        widthBack();
      }
      return true;
    case kWidthUp:
    case kWidthDown:
      if (NumberStep(page, kWidthNumber, width, id == kWidthUp)) {
        widthBack();
        Refresh(page);
      }
      return true;
    case kWidthFixed: g.Flags ^= kFlagXSizeFixid; break;
    case kBodyFill: g.Flags ^= kFlagBodyFill; break;
    case kHeaderFill: g.Flags ^= kFlagHeaderFill; break;
    case kBodyButton:
      if (!FillEdit(page, g.BodyBrush)) return true;
      break;
    case kHeaderButton:
      if (!FillEdit(page, g.HeaderBrush)) return true;
      break;
    case kBoardButton:
      if (!LineEdit(page, g.BoardLine)) return true;
      InvalidateRect(GetDlgItem(page, kBoardSample), nullptr, TRUE);
      break;
    case kHeaderLineButton:
      if (!LineEdit(page, g.HeaderLine)) return true;
      InvalidateRect(GetDlgItem(page, kHeaderLineSample), nullptr, TRUE);
      break;
    case kFunctionButton:
      if (!TextEdit(page, g.FunctionText)) return true;
      break;
    case kTypeButton:
      if (!TextEdit(page, g.TypeText)) return true;
      break;
    case kSignButton:
      if (!TextEdit(page, g.PlanSignText)) return true;
      break;
    default: return false;
  }
  GraphicFill(page);
  Refresh(page);
  return true;
}

}  // namespace

INT_PTR CALLBACK BooleanInOutGraphicPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  static const PageHandlers kHandlers{&GraphicTips(), GraphicOpen, GraphicCommand, GraphicDraw};
  return PageMessage(page, message, wParam, lParam, kHandlers);
}

// The defaults page.
namespace {

constexpr int32_t kOwnAttributes = 4004, kDefaultAttributes = 4005, kFactory = 32101, kFromDefault = 32112,
                  kToDefault = 32111;

GraphicBlock& FamilyDefault() {
  const BooleanModifyWork& m = BooleanModify();
  const int32_t kind = m.read.boolean.Kind;
  return BooleanEditor().sets[kind == 0 ? kSetPhysical : kind == 1 ? kSetGoose : kSetInBoard];
}

}  // namespace

INT_PTR CALLBACK BooleanInOutDefaultPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  GraphicBlock& g = BooleanModify().work.graphic;
  switch (message) {
    case WM_INITDIALOG:
      CheckRadioButton(page, kOwnAttributes, kDefaultAttributes,
                       (g.Flags & kFlagOwnAttrib) ? kOwnAttributes : kDefaultAttributes);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kOwnAttributes: g.Flags |= kFlagOwnAttrib; break;
        case kDefaultAttributes: g.Flags &= ~kFlagOwnAttrib; break;
        case kFactory: {
          const uint32_t own = g.Flags & kFlagOwnAttrib;
          FamilyDefault() = BooleanGraphicFactory();
          g = FamilyDefault();
          g.Flags = (g.Flags & ~kFlagOwnAttrib) | own;
          BooleanElementPreviewPaint(page, kBooleanPreviewControl);
          break;
        }
        case kFromDefault: {
          const uint32_t own = g.Flags & kFlagOwnAttrib;
          g = FamilyDefault();
          g.Flags = (g.Flags & ~kFlagOwnAttrib) | own;
          BooleanElementPreviewPaint(page, kBooleanPreviewControl);
          break;
        }
        case kToDefault: FamilyDefault() = g; return TRUE;
        default: return FALSE;
      }
      Refresh(page);
      return TRUE;
    case WM_DRAWITEM:
      if (reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->CtlID == kBooleanPreviewControl) {
        BooleanElementPreviewPaint(page, kBooleanPreviewControl);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}
