// The settings sheet and its pages.
#include "settings_pages.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "attribute_dialogs.h"
#include "cableroll_frame.h"
#include "cp1250.h"
#include "frame/dialog_pos.h"
#include "frame/module_shell.h"
#include "frame/step_buttons.h"
#include "frame/user_settings.h"
#include "cableroll_generation.h"
#include "kabel_plans_settings.h"
#include "moduleentry/dialog_tips.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kUp = 100, kDown = 200;
// Every edit 321nn of a page has its step buttons 322nn (up) and 323nn (down).
constexpr StepButtonIds kStepButtons{32100 + kUp, 32199 + kUp, 32100 + kDown, 32199 + kDown};

enum Kind : uint8_t { kReal, kCheck, kRadio, kTextAttr, kLineAttr, kShownTicked, kAction };

// One control of a page. Reals and checks point into the block by offset; a real's
// upper limit is another real of the block where `limit` is not -1; a check enables the
// listed controls (with the step buttons of the edits among them).
struct Control {
  Kind kind;
  int id;
  ptrdiff_t offset;        // into the block, -1 none
  int32_t value = 0;       // a radio button's value
  ptrdiff_t limit = -1;
  std::vector<int> enables = {};
};

#define AT(member) static_cast<ptrdiff_t>(offsetof(KabelPlansSettings, member))
#define COL(table, c, part) \
  static_cast<ptrdiff_t>(offsetof(KabelPlansSettings, table) + (c) * sizeof(TableColumn) + offsetof(TableColumn, part))

std::vector<Control> Columns(const char*, int first, ptrdiff_t table, int from, int to) {
  std::vector<Control> out;
  for (int c = from; c <= to; ++c) {
    const int id = first + 3 * (c - from);
    const ptrdiff_t base = table + static_cast<ptrdiff_t>(c * sizeof(TableColumn));
    out.push_back({kCheck, id, base + static_cast<ptrdiff_t>(offsetof(TableColumn, van)), 0, -1, {id + 1, id + 2}});
    out.push_back({kReal, id + 1, base + static_cast<ptrdiff_t>(offsetof(TableColumn, x))});
    out.push_back({kReal, id + 2, base + static_cast<ptrdiff_t>(offsetof(TableColumn, fx))});
  }
  return out;
}

std::vector<Control> Summary(ptrdiff_t table, int headLine, ptrdiff_t headY, int dataLine, ptrdiff_t dataY,
                             ptrdiff_t own) {
  std::vector<Control> p = {{kLineAttr, 32101, headLine}, {kReal, 32102, headY}, {kLineAttr, 32103, dataLine},
                            {kReal, 32104, dataY},        {kShownTicked, 32105, -1}, {kShownTicked, 32108, -1},
                            {kShownTicked, 32111, -1},    {kCheck, 32114, own}};
  for (int c = 0; c < 3; ++c) {
    const ptrdiff_t base = table + static_cast<ptrdiff_t>(c * sizeof(TableColumn));
    p.push_back({kReal, 32106 + 3 * c, base + static_cast<ptrdiff_t>(offsetof(TableColumn, x))});
    p.push_back({kReal, 32107 + 3 * c, base + static_cast<ptrdiff_t>(offsetof(TableColumn, fx))});
  }
  return p;
}

std::vector<Control> PageControls(int page) {
  switch (page) {
    case 0:
      return {{kRadio, 32101, AT(pageScape), 0}, {kRadio, 32102, AT(pageScape), 1}, {kRadio, 32103, AT(pageStep), 0},
              {kRadio, 32104, AT(pageStep), 1},  {kRadio, 32105, AT(coulomn), 1},   {kRadio, 32106, AT(coulomn), 2}};
    case 1:
      return {{kCheck, 32101, AT(refresh)},      {kReal, 32103, AT(headerDist)}, {kTextAttr, 32102, kHeaderText},
              {kTextAttr, 32104, kMezoText},     {kTextAttr, 32105, kAzonText},  {kTextAttr, 32106, kNevText},
              {kTextAttr, 32107, kKabelText},    {kTextAttr, 32108, kSzamText},  {kTextAttr, 32109, kAdatText},
              {kLineAttr, 32110, kSeparatorLine}};
    case 2:
      return {{kLineAttr, 32101, kKorvLine},
              {kCheck, 32102, AT(helyVegMezo)},
              {kReal, 32103, AT(helyYDelta)},
              {kReal, 32104, AT(helyXSize)},
              {kReal, 32105, AT(helyYSize)},
              {kReal, 32106, AT(helyMezoX)},
              {kReal, 32107, AT(helyMezoY)},
              {kCheck, 32108, AT(helyAzonSor), 0, -1, {32106, 32107}},
              {kReal, 32109, AT(helyAzonX)},
              {kReal, 32110, AT(helyAzonY)},
              {kCheck, 32111, AT(helyNevVan), 0, -1, {32112, 32113}},
              {kReal, 32112, AT(helyNevX)},
              {kReal, 32113, AT(helyNevY)},
              {kLineAttr, 32114, kKapcsolatLine},
              {kReal, 32115, AT(helyVonal)},
              {kLineAttr, 32116, kKapcsNyilLine}};
    case 3: {
      std::vector<Control> p = {{kLineAttr, 32101, kKabelLine},
                                {kReal, 32102, AT(helySzamY)},
                                {kCheck, 32103, AT(helyKabelVan), 0, -1, {32104, 32105}},
                                {kReal, 32104, AT(helyKabSugX)},
                                {kReal, 32105, AT(helyKabSugY)},
                                {kCheck, 32106, COL(hely, kHelySzam, van), 0, -1, {32107, 32108}},
                                {kReal, 32107, COL(hely, kHelySzam, x)},
                                {kReal, 32108, COL(hely, kHelySzam, fx)},
                                {kLineAttr, 32109, kHelyAdatLine},
                                {kReal, 32110, AT(helyAdatY)}};
      for (const Control& c : Columns("Hely", 32111, AT(hely), kHelyTores, kHelyMagy)) p.push_back(c);
      return p;
    }
    case 4: {
      std::vector<Control> p = {{kLineAttr, 32101, kListHeadLine}, {kReal, 32102, AT(listHeadY)},
                                {kLineAttr, 32103, kListAdatLine}, {kReal, 32104, AT(listAdatY)}};
      for (const Control& c : Columns("List", 32105, AT(list), kListSor, kListSorsz)) p.push_back(c);
      const int fixed[3][3] = {{32111, 32112, kListSzam}, {32114, 32115, kListMezo}, {32117, 32118, kListHely}};
      for (const auto& f : fixed) {
        p.push_back({kShownTicked, f[0], -1});
        p.push_back({kReal, f[1], COL(list, f[2], x)});
        p.push_back({kReal, f[1] + 1, COL(list, f[2], fx)});
      }
      for (const Control& c : Columns("List", 32120, AT(list), kListHNev, kListHNev)) p.push_back(c);
      p.push_back({kCheck, 32123, AT(listHelyMezo)});
      return p;
    }
    case 5: {
      std::vector<Control> p = Columns("List", 32101, AT(list), kListTores, kListMagy);
      p.push_back({kCheck, 32116, AT(listFieldOne)});
      return p;
    }
    case 6: return Summary(AT(szum), kSzumHeadLine, AT(szumHeadY), kSzumAdatLine, AT(szumAdatY), AT(szumListOne));
    case 7: return Summary(AT(ends), kEndsHeadLine, AT(endsHeadY), kEndsAdatLine, AT(endsAdatY), AT(endsSzumOne));
    case 8:
      return {{kCheck, 32101, AT(onlyOpticalCable)},
              {kCheck, 32102, AT(opticalCable)},
              {kCheck, 32103, AT(patchCable), 0, -1, {32110, 32111, 32112, 32113, 32116, 32414}},
              {kReal, 32110, AT(deviceX)},
              {kReal, 32111, AT(deviceFX), 0, AT(deviceX)},
              {kReal, 32112, AT(steckerX)},
              {kReal, 32113, AT(steckerFX), 0, AT(steckerX)},
              {kCheck, 32414, AT(steckerDescription), 0, -1, {32114, 32115}},
              {kReal, 32114, AT(steckerDescriptionX)},
              {kReal, 32115, AT(steckerDescriptionFX), 0, AT(steckerDescriptionX)},
              {kReal, 32116, AT(rxTxX)}};
    case 9:
      return {{kCheck, 32101, AT(contextZiradad)}, {kCheck, 32102, AT(contextRefresh)}, {kCheck, 32103, AT(contextName)}};
    case 10: return {{kAction, 32101, -1}, {kReal, 32102, -2}, {kAction, 32110, -1}, {kAction, 32111, -1}};
    default: return {};
  }
}

#undef AT
#undef COL

const char* const kTemplates[kSettingsPageCount] = {
    "KabelLapBeallitBox",      "KabelKozosBeallitBox",    "CablerunekBeallitBox_I", "CablerunekBeallitBox_II",
    "KabelListaBeallitBox_I",  "KabelListaBeallitBox_II", "KabelSzummaBeallitBox",  "KabelVegBeallitBox",
    "OpticalCablesBox",        "KabelTartalomBox",        "KabelListaSetBox"};

struct Sheet {
  KabelPlansSettings kept;
  TextAttrib hostText{};
  LineAttrib hostLine{};
  HWND page = nullptr;
  int pageIndex = -1;
  std::vector<Control> controls;
};
Sheet g_sheet;

unsigned char* Block() { return reinterpret_cast<unsigned char*>(&KabelPlans()); }
int32_t& Int(ptrdiff_t offset) { return *reinterpret_cast<int32_t*>(Block() + offset); }
double& Real(const Control& c) {
  if (c.offset == -2) return KabelPlansValueDelta();
  return *reinterpret_cast<double*>(Block() + c.offset);
}
double Low(const Control& c) { return c.offset == -2 ? 0.05 : 0; }
double High(const Control& c) { return c.limit >= 0 ? *reinterpret_cast<double*>(Block() + c.limit) : 100; }
const char* Format() { return g_sheet.pageIndex == 8 ? "%.1f" : "%.2f"; }

void RealShow(HWND page, const Control& c, const char* format) {
  char text[32];
  std::snprintf(text, sizeof text, format, Real(c));
  SetDlgItemTextA(page, c.id, text);
}

double RealRead(HWND page, const Control& c) {
  char text[8] = "";
  GetDlgItemTextA(page, c.id, text, 7);
  return std::clamp(std::atof(text), Low(c), High(c));
}

void Enable(HWND page, int id, BOOL on) {
  EnableWindow(GetDlgItem(page, id), on);
  EnableWindow(GetDlgItem(page, id + kUp), on);
  EnableWindow(GetDlgItem(page, id + kDown), on);
}

void EnablesApply(HWND page) {
  const KabelPlansSettings& s = KabelPlans();
  for (const Control& c : g_sheet.controls) {
    if (c.kind != kCheck) continue;
    const BOOL on = Int(c.offset) ? TRUE : FALSE;
    for (int id : c.enables) Enable(page, id, on);
  }
  if (g_sheet.pageIndex == 8) {
    const BOOL patch = s.patchCable ? TRUE : FALSE;
    Enable(page, 32114, patch && s.steckerDescription);
    Enable(page, 32115, patch && s.steckerDescription);
    for (int id : {32410, 32412, 32416}) CheckDlgButton(page, id, s.patchCable ? BST_CHECKED : BST_UNCHECKED);
  }
  if (g_sheet.pageIndex == 0) {
    const bool project = ModuleEll() != nullptr;
    for (int id : {32103, 32104}) EnableWindow(GetDlgItem(page, id), project && s.pageScape == 0);
    for (int id : {32105, 32106}) EnableWindow(GetDlgItem(page, id), project && s.pageScape == 1);
  }
}

void PageFill(HWND page) {
  for (const Control& c : g_sheet.controls) {
    switch (c.kind) {
      case kReal:
        SendDlgItemMessageA(page, c.id, EM_LIMITTEXT, 6, 0);
        RealShow(page, c, g_sheet.pageIndex == 8 ? "%.1f" : "%-5.2f");
        break;
      case kCheck: CheckDlgButton(page, c.id, Int(c.offset) ? BST_CHECKED : BST_UNCHECKED); break;
      case kRadio: CheckDlgButton(page, c.id, Int(c.offset) == c.value ? BST_CHECKED : BST_UNCHECKED); break;
      case kShownTicked: CheckDlgButton(page, c.id, BST_CHECKED); break;
      default: break;
    }
  }
  EnablesApply(page);
}

void PageReadBack(HWND page) {
  for (const Control& c : g_sheet.controls)
    if (c.kind == kReal) Real(c) = RealRead(page, c);
}

// An X value lowered below its inset takes the inset down with it, with a beep.
void InsetFollow(HWND page, const Control& changed) {
  for (const Control& c : g_sheet.controls) {
    if (c.kind != kReal || c.limit != changed.offset) continue;
    if (Real(c) > Real(changed)) {
      Real(c) = Real(changed);
      RealShow(page, c, Format());
      MessageBeep(0);
    }
  }
}

void CheckToggle(HWND page, const Control& c) {
  KabelPlansSettings& s = KabelPlans();
  int32_t& v = Int(c.offset);
  v = v ? 0 : 1;
  CheckDlgButton(page, c.id, v ? BST_CHECKED : BST_UNCHECKED);
  // The serial ellipse and the designation cannot both be off.
  if (g_sheet.pageIndex == 3 && !v) {
    int32_t& other = c.id == 32103 ? s.hely[kHelySzam].van : s.helyKabelVan;
    if ((c.id == 32103 || c.id == 32106) && !other) {
      other = 1;
      CheckDlgButton(page, c.id == 32103 ? 32106 : 32103, BST_CHECKED);
    }
  }
  EnablesApply(page);
}

void AttributeEdit(HWND page, const Control& c) {
  KabelPlansSettings& s = KabelPlans();
  if (c.kind == kTextAttr) {
    PutTextAttrib(&s.texts[c.offset]);
    if (SetTextAttrib(page) == 1) GetTextAttrib(&s.texts[c.offset]);
  } else {
    PutLineAttrib(&s.lines[c.offset]);
    if (SetLineAttrib(page) == 1) GetLineAttrib(&s.lines[c.offset]);
  }
}

bool PageCommand(HWND page, int id) {
  for (const Control& c : g_sheet.controls) {
    if (c.kind == kReal && (id == c.id + kUp || id == c.id + kDown)) {
      const double step = c.offset == -2 ? 0.5 : KabelPlansValueDelta();
      Real(c) = SettingStep(RealRead(page, c), Low(c), High(c), id == c.id + kUp ? step : -step);
      RealShow(page, c, Format());
      InsetFollow(page, c);
      return true;
    }
    if (c.id != id) continue;
    switch (c.kind) {
      case kCheck: CheckToggle(page, c); return true;
      case kRadio:
        Int(c.offset) = c.value;
        PageFill(page);
        return true;
      case kTextAttr:
      case kLineAttr: AttributeEdit(page, c); return true;
      case kShownTicked: CheckDlgButton(page, c.id, BST_CHECKED); return true;
      case kAction:
        if (id == 32101) {
          const double delta = KabelPlansValueDelta();
          KabelPlans() = KabelPlansDefaults();
          KabelPlansValueDelta() = delta;
          PageFill(page);
        } else {
          CableListTemplateFile(page, id == 32110 ? 1831 : 1830);
          PageFill(page);
        }
        return true;
      default: return false;
    }
  }
  return false;
}

ToolTipList g_pageTips;

// Every control of a page has its tip: module string 820 + its id.
void PageTips(HWND page) {
  g_pageTips = ToolTipList{};
  for (const Control& c : g_sheet.controls)
    if (g_pageTips.Count < TOOLTIP_LIST_MAX) SetToolTipWindow(&g_pageTips, page, c.id, 820 + c.id, 0);
}

INT_PTR CALLBACK SettingsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g_pageTips, page, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      PageFill(page);
      PageTips(page);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // The optical page reads its edits on every change.
      if (g_sheet.pageIndex == 8 && HIWORD(wParam) == EN_KILLFOCUS) {
        for (const Control& c : g_sheet.controls)
          if (c.kind == kReal && c.id == id) {
            Real(c) = RealRead(page, c);
            InsetFollow(page, c);
          }
        return TRUE;
      }
      return PageCommand(page, id) ? TRUE : FALSE;
    }
    case WM_DESTROY:
      StepButtonsMessage(page, message, wParam, lParam, kStepButtons);
      PageReadBack(page);
      return FALSE;
    default: return StepButtonsMessage(page, message, wParam, lParam, kStepButtons) ? TRUE : FALSE;
  }
}

void PageShow(HWND sheet, int index) {
  if (g_sheet.page) DestroyWindow(g_sheet.page);
  g_sheet.page = CreateCableListPages(GetDlgItem(sheet, kSettingsTab), index);
}

void TabsFill(HWND sheet) {
  HWND tab = GetDlgItem(sheet, kSettingsTab);
  for (int i = 0; i < kSettingsPageCount; ++i) {
    const std::string title = ModuleString(800 + i);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(title.c_str());
    SendMessageA(tab, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
}

void SheetHelp(int index) {
  HtmlHelpA(GetDesktopWindow(), CablerollModule().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(index + 1));
}

}  // namespace

double SettingStep(double value, double low, double high, double step) {
  return std::clamp(std::clamp(value, low, high) + step, low, high);
}

HWND CreateCableListPages(HWND tab, int index) {
  if (index < 0 || index >= kSettingsPageCount) return nullptr;
  g_sheet.pageIndex = index;
  g_sheet.controls = PageControls(index);
  HWND parent = GetParent(tab);
  HWND page = CreateDialogParamA(ModuleResourceInstance(), kTemplates[index], parent, SettingsPageProc, 0);
  if (page) {
    RECT r;
    GetWindowRect(tab, &r);
    SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    POINT p{r.left, r.top};
    ScreenToClient(parent, &p);
    SetWindowPos(page, HWND_TOP, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  }
  return page;
}

INT_PTR CALLBACK CableListSettingsSheetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      g_sheet.kept = KabelPlans();
      GetTextAttrib(&g_sheet.hostText);
      GetLineAttrib(&g_sheet.hostLine);
      TabsFill(dialog);
      PageShow(dialog, 0);
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n && n->idFrom == kSettingsTab && n->code == TCN_SELCHANGE)
        PageShow(dialog, static_cast<int>(SendDlgItemMessageA(dialog, kSettingsTab, TCM_GETCURSEL, 0, 0)));
      return TRUE;
    }
    case WM_HELP: SheetHelp(g_sheet.pageIndex); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case 2082: SheetHelp(g_sheet.pageIndex); return TRUE;
        case IDOK:
        case IDCANCEL:
          if (g_sheet.page) DestroyWindow(g_sheet.page);
          g_sheet.page = nullptr;
          if (LOWORD(wParam) == IDCANCEL) KabelPlans() = g_sheet.kept;
          PutTextAttrib(&g_sheet.hostText);
          PutLineAttrib(&g_sheet.hostLine);
          EndDialog(dialog, LOWORD(wParam));
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

INT_PTR CableListSettingsSheet(HWND owner) {
  return DialogBoxParamA(ModuleResourceInstance(), "GeneralasBeallitBox", owner, CableListSettingsSheetDlgProc, 0);
}

void CableListTemplateFile(HWND owner, int32_t textId) {
  static char filter[80] = "";
  static char title[54] = "";
  if (!filter[0]) {
    std::snprintf(filter, sizeof filter, "%s", ModuleString(22803, cp1250::FromUtf8("Kábellista forma sablonok (*.Cable)").c_str()).c_str());
    std::snprintf(title, sizeof title, "%s",
                  ModuleString(22804, cp1250::FromUtf8("Kábellista forma sablon állomány kijelölése:").c_str()).c_str());
  }
  char ok[17] = "";
  ElSysString(textId, ok, sizeof ok);
  if (!ok[0]) std::snprintf(ok, sizeof ok, "Rendben");
  GenerationState& g = Generation();
  char name[260], folder[260];
  std::snprintf(name, sizeof name, "%s", g.templateName);
  std::snprintf(folder, sizeof folder, "%s", g.templatePath);
  // The filter lists the template files: its text, then the pattern.
  std::string filters = std::string(filter) + '\0' + "*.Cable" + '\0' + '\0';
  if (!OpenFileDialogShow(owner, name, folder, 260, filters.c_str(), 1, "Cable", title, ok)) return;
  std::snprintf(g.templatePath, sizeof g.templatePath, "%.255s", folder);
  std::snprintf(g.templateName, sizeof g.templateName, "%.255s", name);
  const std::string path = std::string(folder) + name;
  SettingsFileSet(path.c_str());
  SettingsForceWriteOn();
  if (textId == 1831)
    WriteKabelPlansSettings();
  else
    ReadKabelPlansSettings(0);
  SettingsFileSet("");
  SettingsForceWriteOff();
}
