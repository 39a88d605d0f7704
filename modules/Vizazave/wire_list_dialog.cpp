// The wire list settings sheet "GeneralasBeallitBox": five tab pages editing the live
// wire list settings in place. The sheet keeps a copy of the block so that Cancel undoes
// every page, also those no longer shown, and gives the graphic base its own text and
// line attributes back whichever way it ends.
#include "wire_list_dialog.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "docoutput/dbase_text_convert.h"
#include "fittingplans/fitting_plans.h"
#include "frame/dialog_pos.h"
#include "frame/edit_values.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "frame/step_buttons.h"
#include "moduleentry/dialog_tips.h"
#include "attribute_dialogs.h"
#include "vizazave_frame.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kTab = 10401, kPages = 5, kTitles = 1661, kTabTips = 800;
constexpr int kUp = 100, kDown = 200;
constexpr double kSpin = 0.5;
constexpr StepButtonIds kStepButtons{32200, 32299, 32300, 32399};

const char* const kTemplates[kPages] = {"LapBeallitBox", "WireSetBox", "DbaseSetBox", "DraftSetBox", "ListaSetBox"};

fittingplans::WireListSettings& S() { return fittingplans::CurrentWireListSettings(); }

struct Sheet {
  fittingplans::WireListSettings kept;
  TextAttrib hostText{};
  LineAttrib hostLine{};
  HWND page = nullptr;
  int tab = 0;           // the tab shown last, for the next opening in this run
  double valueDelta = 0.5;
};
Sheet g_sheet;

void Check(HWND page, int id, bool on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND page, int id, bool on) { EnableWindow(GetDlgItem(page, id), on ? TRUE : FALSE); }

// ---- the real-value edits of "DraftSetBox" ----

// A width's text offset is held at or below the width; `offset` names the other of the pair.
struct Real {
  int id;
  double fittingplans::WireListSettings::*value;
  double fittingplans::WireListSettings::*below = nullptr;  // the upper limit, else 100
  double fittingplans::WireListSettings::*above = nullptr;  // the lower limit, else 0.1
};
const Real kReals[] = {
    {32104, &fittingplans::WireListSettings::headerDist},
    {32106, &fittingplans::WireListSettings::dataDist},
    {32111, &fittingplans::WireListSettings::numberSize, nullptr, &fittingplans::WireListSettings::numberSizeX},
    {32112, &fittingplans::WireListSettings::numberSizeX, &fittingplans::WireListSettings::numberSize},
    {32114, &fittingplans::WireListSettings::separatorSize},
    {32115, &fittingplans::WireListSettings::signSize, nullptr, &fittingplans::WireListSettings::signSizeX},
    {32116, &fittingplans::WireListSettings::signSizeX, &fittingplans::WireListSettings::signSize},
    {32117, &fittingplans::WireListSettings::pointSize, nullptr, &fittingplans::WireListSettings::pointSizeX},
    {32118, &fittingplans::WireListSettings::pointSizeX, &fittingplans::WireListSettings::pointSize},
    {32119, &fittingplans::WireListSettings::foreignSize, nullptr, &fittingplans::WireListSettings::foreignSizeX},
    {32120, &fittingplans::WireListSettings::foreignSizeX, &fittingplans::WireListSettings::foreignSize},
    {32121, &fittingplans::WireListSettings::wireSignSize, nullptr, &fittingplans::WireListSettings::wireSignSizeX},
    {32122, &fittingplans::WireListSettings::wireSignSizeX, &fittingplans::WireListSettings::wireSignSize},
    {32124, &fittingplans::WireListSettings::costSize, nullptr, &fittingplans::WireListSettings::costSizeX},
    {32125, &fittingplans::WireListSettings::costSizeX, &fittingplans::WireListSettings::costSize},
};

double Low(const Real& r) { return r.above ? S().*r.above : 0.1; }
double High(const Real& r) { return r.below ? S().*r.below : 100.0; }

void RealShow(HWND page, int id, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  SetDlgItemTextA(page, id, text);
}

double RealTyped(HWND page, int id, double low, double high) {
  char text[16] = "";
  GetDlgItemTextA(page, id, text, sizeof text);
  return std::clamp(std::atof(text), low, high);
}

// The step buttons of an edit follow its limits (hundredths, so that 0.1 .. 100 is exact).
void RealSpinsEnable(HWND page, const Real& r) {
  SpinButtonsEnable(page, r.id + kUp, r.id + kDown, static_cast<int32_t>(Low(r) * 100 + 0.5),
                    static_cast<int32_t>(High(r) * 100 + 0.5), static_cast<int32_t>(S().*r.value * 100 + 0.5));
}

void RealsSpinsEnable(HWND page) {
  for (const Real& r : kReals)
    if (IsWindowEnabled(GetDlgItem(page, r.id))) RealSpinsEnable(page, r);
}

void RealTake(HWND page, const Real& r) {
  S().*r.value = RealTyped(page, r.id, Low(r), High(r));
  RealShow(page, r.id, S().*r.value);
}

struct Attribute {
  int id;
  TextAttrib fittingplans::WireListSettings::*text;
  LineAttrib fittingplans::WireListSettings::*line;
};
const Attribute kAttributes[] = {
    {32103, &fittingplans::WireListSettings::headerText, nullptr},  {32107, &fittingplans::WireListSettings::planText, nullptr},
    {32108, &fittingplans::WireListSettings::foreignText, nullptr}, {32110, &fittingplans::WireListSettings::numberText, nullptr},
    {32123, &fittingplans::WireListSettings::costCodeText, nullptr}, {32109, nullptr, &fittingplans::WireListSettings::frameLine},
    {32113, nullptr, &fittingplans::WireListSettings::signLine},    {32105, nullptr, &fittingplans::WireListSettings::separatorLine},
};

// A column switched off on "WireSetBox" takes its controls here out of use.
struct Column {
  int32_t fittingplans::WireListSettings::*on;
  std::vector<int> controls;  // with the step buttons of the edits among them
};
const Column kColumns[] = {
    {&fittingplans::WireListSettings::isNumbering, {32110, 32401, 32402, 32111, 32112}},
    {&fittingplans::WireListSettings::isWireSign, {32121, 32403, 32404, 32122}},
    {&fittingplans::WireListSettings::isCostCode, {32123, 32405, 32406, 32124, 32125}},
};

void DraftInit(HWND page) {
  for (const Real& r : kReals) {
    SendDlgItemMessageA(page, r.id, EM_LIMITTEXT, 7, 0);
    RealShow(page, r.id, S().*r.value);
  }
  RealsSpinsEnable(page);
  for (const Column& c : kColumns) {
    if (S().*c.on) continue;
    for (int id : c.controls) {
      Enable(page, id, false);
      Enable(page, id + kUp, false);
      Enable(page, id + kDown, false);
    }
  }
}

void DraftReadBack(HWND page) {
  for (const Real& r : kReals)
    if (IsWindowEnabled(GetDlgItem(page, r.id))) S().*r.value = RealTyped(page, r.id, Low(r), High(r));
}

bool DraftCommand(HWND page, int id, int notification) {
  for (const Real& r : kReals) {
    if (id == r.id && notification == EN_KILLFOCUS) {
      RealTake(page, r);
      RealsSpinsEnable(page);
      return true;
    }
    if (id == r.id + kUp || id == r.id + kDown) {
      const double typed = RealTyped(page, r.id, Low(r), High(r));
      S().*r.value = std::clamp(typed + (id == r.id + kUp ? kSpin : -kSpin), Low(r), High(r));
      RealShow(page, r.id, S().*r.value);
      RealsSpinsEnable(page);
      return true;
    }
  }
  for (const Attribute& a : kAttributes) {
    if (a.id != id) continue;
    if (a.text) {
      PutTextAttrib(&(S().*a.text));
      if (SetTextAttrib(page) == 1) GetTextAttrib(&(S().*a.text));
    } else {
      PutLineAttrib(&(S().*a.line));
      if (SetLineAttrib(page) == 1) GetLineAttrib(&(S().*a.line));
    }
    return true;
  }
  return false;
}

// ---- "LapBeallitBox" ----

void LayoutShow(HWND page) {
  const fittingplans::WireListSettings& s = S();
  Check(page, 32101, s.pageScape == 0);
  Check(page, 32102, s.pageScape != 0);
  Check(page, 32103, s.pageStep == 0);
  Check(page, 32104, s.pageStep != 0);
  Check(page, 32105, s.coulomn <= 1);
  Check(page, 32106, s.coulomn > 1);
  for (int id : {32103, 32104}) Enable(page, id, s.pageScape == 0);
}

bool ProjectWritable() {
  const Ell* ell = ModuleEll();
  return ell && ell->FieldDataWritable != 0;
}

bool LayoutCommand(HWND page, int id) {
  fittingplans::WireListSettings& s = S();
  switch (id) {
    case 32101: s.pageScape = 0; break;
    case 32102: s.pageScape = 1; break;
    case 32103: s.pageStep = 0; break;
    case 32104: s.pageStep = 1; break;
    case 32105: s.coulomn = 1; break;
    case 32106: s.coulomn = 2; break;
    default: return false;
  }
  LayoutShow(page);
  if (id == 32101 || id == 32102)
    for (int step : {32103, 32104}) Enable(page, step, s.pageScape == 0 && ProjectWritable());
  return true;
}

// ---- "WireSetBox" ----

struct Switch {
  int id;
  int32_t fittingplans::WireListSettings::*value;
};
const Switch kSwitches[] = {{32101, &fittingplans::WireListSettings::sajatKeszulek}, {32102, &fittingplans::WireListSettings::sajatSorkapocs},
                            {32103, &fittingplans::WireListSettings::onePage},       {32104, &fittingplans::WireListSettings::isNumbering},
                            {32105, &fittingplans::WireListSettings::isWireSign},    {32106, &fittingplans::WireListSettings::isCostCode}};

void SwitchesShow(HWND page) {
  for (const Switch& w : kSwitches) Check(page, w.id, S().*w.value != 0);
}

bool SwitchCommand(HWND page, int id) {
  for (const Switch& w : kSwitches) {
    if (w.id != id) continue;
    S().*w.value = S().*w.value ? 0 : 1;
    Check(page, id, S().*w.value != 0);
    return true;
  }
  return false;
}

// ---- "DbaseSetBox" ----

void DbasePathShow(HWND page) {
  const fittingplans::WireListSettings& s = S();
  Check(page, 32101, s.egyediDbase == 0);
  Check(page, 32102, s.egyediDbase != 0);
  Enable(page, 32103, s.egyediDbase != 0);
  Enable(page, 32108, s.egyediDbase == 0);
  Enable(page, 32109, s.egyediDbase == 0);
  Check(page, 32106, s.dbaseType == 0);
  Check(page, 32107, s.dbaseType != 0);
  Check(page, 32108, s.alfaName != 0);
  Check(page, 32109, s.alfaField != 0);
  char path[600] = "";
  fittingplans::WireListDbaseFileName(path, sizeof path);
  SetDlgItemTextA(page, 32104, path);
}

// The open-file dialog's filter: description and pattern pairs, each ended by a NUL.
std::string DbaseFilter() {
  std::string pairs = ModuleString(506, "dBASE fájlok (*.Dbf)|*.Dbf|Minden fájl (*.*)|*.*|", 61);
  for (char& c : pairs)
    if (c == '|') c = '\0';
  return pairs;
}

void DbaseFileChoose(HWND page) {
  fittingplans::WireListSettings& s = S();
  if (!s.egyediDbase) return;
  char name[260] = "", folder[260] = "";
  std::snprintf(name, sizeof name, "%s", s.dBaseName);
  std::snprintf(folder, sizeof folder, "%s", s.dBasePath);
  const std::string filter = DbaseFilter();
  const std::string title = ModuleString(507, "Vezeték lista dBASE file megadása:........", 44);
  char ok[18] = "Rendben.........";
  ElSysString(1832, ok, sizeof ok);
  if (!ok[0]) std::snprintf(ok, sizeof ok, "%s", "Rendben.........");
  if (OpenFileDialogShow(page, name, folder, sizeof name, filter.c_str(), 1, "Dbf", title.c_str(), ok) == 1) {
    std::snprintf(s.dBaseName, sizeof s.dBaseName, "%s", name);
    std::snprintf(s.dBasePath, sizeof s.dBasePath, "%s", folder);
  }
  DbasePathShow(page);
}

bool DbaseCommand(HWND page, int id) {
  fittingplans::WireListSettings& s = S();
  switch (id) {
    case 32101:
    case 32102: s.egyediDbase = id == 32102 ? 1 : 0; break;
    case 32103: DbaseFileChoose(page); return true;
    case 32106:
    case 32107: s.dbaseType = id == 32107 ? 1 : 0; break;
    case 32108:
      if (!s.egyediDbase) s.alfaName = s.alfaName ? 0 : 1;
      break;
    case 32109:
      if (!s.egyediDbase) s.alfaField = s.alfaField ? 0 : 1;
      break;
    case 1516: {
      int32_t changed = 0;
      docoutput::ShowDbaseTextConvertDialog(page, &changed, 1516);
      docoutput::ShowDbaseTextConvertState(page, 1617, 1515);
      return true;
    }
    default: return false;
  }
  DbasePathShow(page);
  return true;
}

// ---- "ListaSetBox" ----

void ValueDeltaShow(HWND page) { RealShow(page, 32102, g_sheet.valueDelta); }
void ValueDeltaTake(HWND page) { g_sheet.valueDelta = RealTyped(page, 32102, 0.1, 5); }

bool ListValueCommand(HWND page, int id, int notification) {
  switch (id) {
    case 32102:
      if (notification != EN_KILLFOCUS) return false;
      ValueDeltaTake(page);
      ValueDeltaShow(page);
      return true;
    case 32202:
    case 32302:
      ValueDeltaTake(page);
      g_sheet.valueDelta = std::clamp(g_sheet.valueDelta + (id == 32202 ? 0.5 : -0.5), 0.1, 5.0);
      ValueDeltaShow(page);
      return true;
    case 32101:
      S() = fittingplans::WireListSettingsDefaults();
      g_sheet.valueDelta = 0.5;
      ValueDeltaShow(page);
      return true;
    default: return false;
  }
}

// ---- the pages ----

ToolTipList g_pageTips;

// The pages share their message handling; each page's own part goes by its tab.
INT_PTR PageMessage(int tab, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g_pageTips, page, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      g_pageTips = ToolTipList{};
      switch (tab) {
        case 0: LayoutShow(page); break;
        case 1: SwitchesShow(page); break;
        case 2:
          DbasePathShow(page);
          docoutput::ShowDbaseTextConvertState(page, 1617, 1515);
          SetToolTipWindow(&g_pageTips, page, 1516, 12001, 1);
          break;
        case 3: DraftInit(page); break;
        case 4:
          SendDlgItemMessageA(page, 32102, EM_LIMITTEXT, 6, 0);
          ValueDeltaShow(page);
          break;
        default: break;
      }
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), notification = HIWORD(wParam);
      bool done = false;
      switch (tab) {
        case 0: done = LayoutCommand(page, id); break;
        case 1: done = SwitchCommand(page, id); break;
        case 2: done = DbaseCommand(page, id); break;
        case 3: done = DraftCommand(page, id, notification); break;
        case 4: done = ListValueCommand(page, id, notification); break;
        default: break;
      }
      return done ? TRUE : FALSE;
    }
    case WM_DESTROY:
      if (tab == 3) DraftReadBack(page);
      if (tab == 4) ValueDeltaTake(page);
      StepButtonsMessage(page, message, wParam, lParam, kStepButtons);
      return FALSE;
    default: return StepButtonsMessage(page, message, wParam, lParam, kStepButtons) ? TRUE : FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK PageLayoutPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return PageMessage(0, page, message, wParam, lParam);
}
INT_PTR CALLBACK WireOptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return PageMessage(1, page, message, wParam, lParam);
}
INT_PTR CALLBACK DbaseSettingsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return PageMessage(2, page, message, wParam, lParam);
}
INT_PTR CALLBACK DraftSettingsPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return PageMessage(3, page, message, wParam, lParam);
}
INT_PTR CALLBACK ListValuePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return PageMessage(4, page, message, wParam, lParam);
}

namespace {

const DLGPROC kPageProcs[kPages] = {PageLayoutPageProc, WireOptionsPageProc, DbaseSettingsPageProc,
                                    DraftSettingsPageDlgProc, ListValuePageProc};

HWND PageCreate(HWND tabControl, int32_t selection) {
  if (selection < 0 || selection >= kPages) return nullptr;
  g_sheet.tab = selection;
  HWND page = CreateDialogParamA(ModuleResourceInstance(), kTemplates[selection], GetParent(tabControl),
                                 kPageProcs[selection], 0);
  if (page) TabPagePlace(tabControl, page);
  return page;
}

void SheetHelp() {
  HtmlHelpA(GetDesktopWindow(), FittingModule().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(g_sheet.tab + 1));
}

void SheetEnd(HWND dialog, bool ok) {
  const int shown = g_sheet.tab;
  if (g_sheet.page) DestroyWindow(g_sheet.page);
  g_sheet.page = nullptr;
  g_sheet.tab = shown;
  if (ok) S().valueDelta = g_sheet.valueDelta;
  else S() = g_sheet.kept;
  PutTextAttrib(&g_sheet.hostText);
  PutLineAttrib(&g_sheet.hostLine);
  EndDialog(dialog, ok ? 1 : 0);
}

}  // namespace

INT_PTR CALLBACK WireListSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      g_sheet.kept = S();
      g_sheet.valueDelta = S().valueDelta;
      GetTextAttrib(&g_sheet.hostText);
      GetLineAttrib(&g_sheet.hostLine);
      TabItemsInsert(dialog, ModuleResourceInstance(), kTab, kPages, kTitles);
      SendDlgItemMessageA(dialog, kTab, TCM_SETCURSEL, static_cast<WPARAM>(g_sheet.tab), 0);
      g_sheet.page = PageCreate(GetDlgItem(dialog, kTab), g_sheet.tab);
      return TRUE;
    case WM_NOTIFY:
      return TabNotifyHandle(&g_sheet.page, ModuleResourceInstance(), kTab, reinterpret_cast<const NMHDR*>(lParam),
                             &g_sheet.tab, PageCreate, kTabTips)
                 ? TRUE
                 : FALSE;
    case WM_HELP: SheetHelp(); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case 2082: SheetHelp(); return TRUE;
        case IDOK: SheetEnd(dialog, true); return TRUE;
        case IDCANCEL: SheetEnd(dialog, false); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

INT_PTR ShowWireListSettingsDialog(HWND owner) {
  return DialogBoxParamA(ModuleResourceInstance(), "GeneralasBeallitBox", owner ? owner : ModuleMainWindow(),
                         WireListSettingsDlgProc, 0);
}
