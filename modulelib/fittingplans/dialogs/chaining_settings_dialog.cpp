// The chaining-list settings dialog ("AtkotesGeneralasBeallitBox"): the page orientation,
// the sizes and attributes of the tables, and the value step, on three tab pages; Cancel
// puts back every value edited on any page.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "frame/ell.h"
#include "fittingplans/fitting_plans.h"
#include "frame/frame_tools.h"
#include "frame/module_shell.h"
#include "fittingplans/junction_lists.h"
#include "spin_buttons.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"

using namespace modulekit;

namespace fittingplans {

namespace {

constexpr int kTab = 10401, kPageArea = 10402, kDefaults = 10403, kHelp = 2082;
constexpr int kUpright = 32101, kTurned = 32102, kDirectionOne = 32103, kDirectionZero = 32104;
constexpr int kStepEdit = 32201, kStepUp = 32202, kStepDown = 32203;
constexpr int kFirstEdit = 32211, kFirstUp = 32231, kFirstDown = 32251, kFirstAttrib = 32271;
constexpr int kTitles = 1651, kHelpBase = 11;
constexpr int kElectricalOption = 194;

const char* const kPages[3] = {"AtkotesLapBeallitBox", "AtkotesDraftSetBox", "AtkotesListaSetBox"};

struct Box {
  HWND dialog = nullptr;
  HWND page = nullptr;
  int pageIndex = 0;
  ChainingListSettings kept;
  double step = 0.5;
  LineAttrib hostLine{};
  TextAttrib hostText{};
};
Box& B() {
  static Box box;
  return box;
}
int& LastPage() {
  static int page = 0;
  return page;
}
ChainingListSettings& S() { return CurrentChainingListSettings(); }

// The reals of page 1, edit by edit: the value, its lower limit (another value when a
// column width may not fall below its text offset) and its upper limit.
struct RealField {
  double* value;
  double (*lo)();
  double (*hi)();
};
double Lo() { return 0.1; }
double Hi() { return 100; }
double NameLo() { return S().nameOffset; }
double NameOffsetHi() { return S().nameWidth; }
double SecondLo() { return S().secondOffset; }
double SecondOffsetHi() { return S().secondWidth; }
RealField Field(int i) {
  ChainingListSettings& s = S();
  const RealField fields[9] = {
      {&s.headerDistance, Lo, Hi}, {&s.rowDistance, Lo, Hi},       {&s.titleLabelOffset, Lo, Hi},
      {&s.titleNameOffset, Lo, Hi}, {&s.nameWidth, NameLo, Hi},    {&s.nameOffset, Lo, NameOffsetHi},
      {&s.secondWidth, SecondLo, Hi}, {&s.secondOffset, Lo, SecondOffsetHi}, {&s.wireSymbolWidth, Lo, Hi},
  };
  return fields[i];
}
constexpr int kRealFields = 9;

void Show(HWND page, int id, double value, const char* format) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  SetDlgItemTextA(page, id, text);
}

void FieldShow(HWND page, int i, const char* format) {
  const RealField f = Field(i);
  Show(page, kFirstEdit + i, *f.value, format);
  EnableWindow(GetDlgItem(page, kFirstUp + i), *f.value < f.hi() ? TRUE : FALSE);
  EnableWindow(GetDlgItem(page, kFirstDown + i), *f.value > f.lo() ? TRUE : FALSE);
}

void FieldClamp(HWND page, int i) {
  const RealField f = Field(i);
  char text[16] = "";
  GetDlgItemTextA(page, kFirstEdit + i, text, sizeof text);
  *f.value = std::clamp(std::atof(text), f.lo(), f.hi());
  FieldShow(page, i, "%.2f");
}

void FieldStep(HWND page, int i, int direction) {
  const RealField f = Field(i);
  *f.value = std::clamp(*f.value + direction * B().step, f.lo(), f.hi());
  FieldShow(page, i, "%.2f");
}

void DirectionEnable(HWND page) {
  const Ell* ell = ModuleEll();
  const bool option = !ell || reinterpret_cast<const uint8_t*>(ell)[kElectricalOption] != 0;
  const bool on = S().pageUpright == 0 && option;
  EnableWindow(GetDlgItem(page, kDirectionOne), on ? TRUE : FALSE);
  EnableWindow(GetDlgItem(page, kDirectionZero), on ? TRUE : FALSE);
}

// The eight attribute buttons: six texts and two lines, edited on a copy in the graphic
// base's current attributes and taken back when the attribute dialog says so.
void AttribEdit(HWND page, int i) {
  BaseState* base = ModuleBaseState();
  if (!base) return;
  ChainingListSettings& s = S();
  TextAttrib* texts[6] = {&s.headerText, &s.tableText, &s.nameText, &s.pointText, &s.deletedText, &s.newText};
  LineAttrib* lines[2] = {&s.frameLine, &s.wireLine};
  if (i < 6) {
    base->TextAttribSetting = *texts[i];
    if (SetTextAttrib(page)) *texts[i] = base->TextAttribSetting;
  } else {
    base->LineAttribSetting = *lines[i - 6];
    if (SetLineAttrib(page)) *lines[i - 6] = base->LineAttribSetting;
  }
}

INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    if (B().pageIndex == 0) {
      CheckRadioButton(page, kUpright, kTurned, S().pageUpright ? kUpright : kTurned);
      CheckRadioButton(page, kDirectionOne, kDirectionZero, S().pageDirection ? kDirectionOne : kDirectionZero);
      const bool on = S().pageUpright == 0;
      EnableWindow(GetDlgItem(page, kDirectionOne), on ? TRUE : FALSE);
      EnableWindow(GetDlgItem(page, kDirectionZero), on ? TRUE : FALSE);
    } else if (B().pageIndex == 1) {
      for (int i = 0; i < kRealFields; ++i) {
        SendDlgItemMessageA(page, kFirstEdit + i, EM_LIMITTEXT, 7, 0);
        FieldShow(page, i, "%-6.2f");
      }
    } else {
      SendDlgItemMessageA(page, kStepEdit, EM_LIMITTEXT, 6, 0);
      Show(page, kStepEdit, B().step, "%.2f");
    }
    return TRUE;
  }
  if (message == WM_DRAWITEM) {
    // The up and down buttons of the sizes repeat while they are held.
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (!item) return FALSE;
    const int control = static_cast<int>(item->CtlID);
    if (control >= kFirstUp && control < kFirstUp + kRealFields) CheckIncrementButton(item, 1, page);
    else if (control >= kFirstDown && control < kFirstDown + kRealFields) CheckIncrementButton(item, 2, page);
    else return FALSE;
    return TRUE;
  }
  if (message == WM_TIMER) {
    if (wParam != INCREMENT_BUTTON_TIMER) return FALSE;
    IncrementButtonTimer(nullptr, page);
    return TRUE;
  }
  if (message == WM_DESTROY) {
    KillTimer(page, INCREMENT_BUTTON_TIMER);
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  switch (id) {
    case kUpright: case kTurned:
      S().pageUpright = id == kUpright ? 1 : 0;
      DirectionEnable(page);
      return TRUE;
    case kDirectionOne: case kDirectionZero:
      S().pageDirection = id == kDirectionOne ? 1 : 0;
      return TRUE;
    case kStepEdit:
      if (code == EN_KILLFOCUS) {
        char text[16] = "";
        GetDlgItemTextA(page, kStepEdit, text, sizeof text);
        B().step = std::clamp(std::atof(text), 0.1, 5.0);
        Show(page, kStepEdit, B().step, "%.2f");
      }
      return TRUE;
    case kStepUp: case kStepDown:
      B().step = std::clamp(B().step + (id == kStepUp ? 0.5 : -0.5), 0.1, 5.0);
      Show(page, kStepEdit, B().step, "%.2f");
      return TRUE;
    case kDefaults:
      S() = ChainingListSettingsDefaults();
      B().step = 0.5;
      Show(page, kStepEdit, B().step, "%.2f");
      return TRUE;
    default: break;
  }
  if (id >= kFirstEdit && id < kFirstEdit + kRealFields && code == EN_KILLFOCUS) FieldClamp(page, id - kFirstEdit);
  else if (id >= kFirstUp && id < kFirstUp + kRealFields) FieldStep(page, id - kFirstUp, 1);
  else if (id >= kFirstDown && id < kFirstDown + kRealFields) FieldStep(page, id - kFirstDown, -1);
  else if (id >= kFirstAttrib && id < kFirstAttrib + 8) AttribEdit(page, id - kFirstAttrib);
  else return FALSE;
  return TRUE;
}

void PageOpen(HWND dialog, int index) {
  Box& b = B();
  if (b.page) DestroyWindow(b.page);
  b.pageIndex = index;
  b.page = CreateDialogParamA(ModuleResourceInstance(), kPages[index], dialog, PageProc, 0);
  RECT area{};
  GetWindowRect(GetDlgItem(dialog, kPageArea), &area);
  POINT corner{area.left, area.top};
  ScreenToClient(dialog, &corner);
  if (b.page) {
    SetWindowPos(b.page, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(b.page, SW_SHOW);
  }
  LastPage() = index;
}

void Restore() {
  if (BaseState* base = ModuleBaseState()) {
    base->LineAttribSetting = B().hostLine;
    base->TextAttribSetting = B().hostText;
  }
}

INT_PTR CALLBACK SettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Box& b = B();
  switch (message) {
    case WM_INITDIALOG: {
      b.dialog = dialog;
      b.kept = S();
      b.step = S().valueStep;
      if (BaseState* base = ModuleBaseState()) {
        b.hostLine = base->LineAttribSetting;
        b.hostText = base->TextAttribSetting;
      }
      HWND tab = GetDlgItem(dialog, kTab);
      for (int i = 0; i < 3; ++i) {
        char title[64] = "";
        LoadStringA(ModuleResourceInstance(), static_cast<UINT>(kTitles + i), title, sizeof title);
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = title;
        SendMessageA(tab, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      }
      SendMessageA(tab, TCM_SETCURSEL, static_cast<WPARAM>(LastPage()), 0);
      PageOpen(dialog, LastPage());
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || n->idFrom != kTab || n->code != TCN_SELCHANGE) return FALSE;
      PageOpen(dialog, static_cast<int>(SendDlgItemMessageA(dialog, kTab, TCM_GETCURSEL, 0, 0)));
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          Restore();
          S().valueStep = b.step;
          if (b.page) DestroyWindow(b.page);
          b.page = nullptr;
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          Restore();
          S() = b.kept;
          if (b.page) DestroyWindow(b.page);
          b.page = nullptr;
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case kHelp:
          LogicalHelpShow(dialog, kHelpBase + b.pageIndex);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

INT_PTR JunctionGenerationSettingsBox(HWND owner) {
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "AtkotesGeneralasBeallitBox", owner, SettingsProc, 0);
  B() = Box{};
  return result;
}

}  // namespace fittingplans
