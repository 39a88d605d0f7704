// The plan settings dialog of the materials list pages and its two small dialogs.
#include "material_plans_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "frame/ell.h"
#include "frame/combo_history.h"
#include "frame/dialog_pos.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "docfiles/list_markers.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/materials_plan_settings.h"
#include "moduleentry/dialog_tips.h"
#include "spin_buttons.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace materialsedit {

namespace {

using R = MaterialPlansRecord;

constexpr char kHelpName[] = "Material";
constexpr int kTabs = 1651, kHelpButton = 2082;
constexpr int32_t kTabTitles = 800, kTabTips = 810;
constexpr int kPages = 6;
constexpr const char* kPageTemplates[kPages] = {"MaterTableSetBox", "MaterHelyekBeallitBox", "MaterListaBeallitBox",
                                                "MaterListaBeallitBox_II", "MaterListaContextBox", "MaterListaSetBox"};
constexpr int32_t kRussianEditionBit = 0x10000;
constexpr int kUp = 100, kDown = 200;   // a real edit's buttons: its id plus these
constexpr char kHistoryFile[] = "TervNevLista.ini";
constexpr int kCommonNameMost = 17;

R& P() { return MaterialPlans().plans; }

bool Writable() {
  const Ell* ell = ModuleEll();
  return ell && ell->ProjectWritable != 0;
}
bool RussianEdition() {
  const ApplDllVezMu* host = ModuleHost();
  return host && (host->SystemOptionBits & kRussianEditionBit) != 0;
}
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

// One real-valued setting of a page: its edit, limits (the lower one may be another
// setting's value), display format and length.
struct RealEdit {
  int page, id;
  double R::*field;
  double minimum;
  double R::*minimumField;
  double maximum;
  const char* format;
  int length;
};
constexpr RealEdit kRealEdits[] = {
    {0, 32105, &R::NumberColumnX, 10, nullptr, 100, "%-6.2f", 7},
    {0, 32107, &R::dNameColumnX, 10, nullptr, 100, "%-6.2f", 7},
    {0, 32109, &R::TypeColumnX, 10, nullptr, 100, "%-6.2f", 7},
    {0, 32111, &R::ManufacColumnX, 10, nullptr, 100, "%-6.2f", 7},
    {0, 32113, &R::FieldColumnX, 10, nullptr, 100, "%-6.2f", 7},
    {0, 32115, &R::SummaColumnX, 10, nullptr, 100, "%-6.2f", 7},
    {0, 32117, &R::CommentColumnX, 10, nullptr, 100, "%-6.2f", 7},
    {0, 32119, &R::MatrerialNumberColumnX, 10, nullptr, 100, "%-6.2f", 7},
    {2, 32102, &R::Line1Dist, 0, nullptr, 100, "%-5.2f", 6},
    {2, 32104, &R::Line2Dist, 0, nullptr, 100, "%-5.2f", 6},
    {2, 32106, &R::TetelDist, 0, nullptr, 100, "%-5.2f", 6},
    {2, 32108, &R::TetelIn, 0, nullptr, 100, "%-6.2f", 7},
    {2, 32110, &R::QuantityIn, 0, &R::TetelIn, 250, "%-6.2f", 7},
    {2, 32112, &R::PieceIn, 0, nullptr, 100, "%-6.2f", 6},
    {2, 32113, &R::TetelSpace, 0, nullptr, 100, "%-5.2f", 6},
    {3, 32111, &R::OneIn, 0, &R::QuantityIn, 250, "%-6.2f", 7},
    {3, 32112, &R::AllIn, 0, &R::OneIn, 250, "%-6.2f", 7},
    {3, 32103, &R::SzumPriceIn, 0, nullptr, 250, "%-6.2f", 7},
    {3, 32104, &R::SzumPriceQIn, 0, &R::SzumPriceIn, 250, "%-6.2f", 7},
    {3, 32105, &R::SzumFitIn, 0, nullptr, 250, "%-6.2f", 7},
    {3, 32106, &R::SzumFitQIn, 0, &R::SzumFitIn, 250, "%-6.2f", 7},
    {5, 32102, &R::ValueDelta, 0.05, nullptr, 100, "%-5.2f", 6},
};

// One switch of a page and the check box that toggles it.
struct Switch {
  int page, id;
  int32_t R::*field;
};
constexpr Switch kSwitches[] = {
    {0, 32104, &R::NumberColumn},      {0, 32110, &R::ManufacColumn},   {0, 32114, &R::SummaColumn},
    {0, 32116, &R::CommentColumn},     {0, 32118, &R::MatrerialNumberColumn},
    {2, 32107, &R::TetelRow},          {2, 32109, &R::QuantityRow},     {2, 32111, &R::PieceRow},
    {3, 32101, &R::FitZero},           {3, 32102, &R::DoupleSzumma},    {3, 32120, &R::TerminalOut},
    {4, 32101, &R::ContextZiradad},    {4, 32102, &R::ContextRefresh},  {4, 32103, &R::ContextName},
};

double Minimum(const RealEdit& e) { return e.minimumField ? P().*e.minimumField : e.minimum; }
double Clamped(const RealEdit& e, double value) {
  const double low = Minimum(e);
  return value < low ? low : value > e.maximum ? e.maximum : value;
}

const RealEdit* RealOf(int page, int id) {
  for (const RealEdit& e : kRealEdits)
    if (e.page == page && e.id == id) return &e;
  return nullptr;
}

void RealShow(HWND page, const RealEdit& e) {
  char text[32];
  std::snprintf(text, sizeof text, e.format, P().*e.field);
  SetDlgItemTextA(page, e.id, text);
  const bool on = IsWindowEnabled(GetDlgItem(page, e.id)) != 0;
  Enable(page, e.id + kUp, on && P().*e.field < e.maximum);
  Enable(page, e.id + kDown, on && P().*e.field > Minimum(e));
}

void RealRead(HWND page, const RealEdit& e) {
  char text[16] = "";
  GetDlgItemTextA(page, e.id, text, e.length + 1);
  P().*e.field = Clamped(e, std::atof(text));
}

void RealStep(HWND page, const RealEdit& e, int direction) {
  RealRead(page, e);
  // The step value itself moves by a half, every other value by the step value.
  const double step = e.field == &R::ValueDelta ? 0.5 : P().ValueDelta;
  P().*e.field = Clamped(e, P().*e.field + direction * step);
  RealShow(page, e);
}

// ---- the working copies of the list's common data ----

ListCommonData g_common;
R g_backup;
TextAttrib g_textBackup{};
LineAttrib g_lineBackup{};
HWND g_page = nullptr;
int g_pageIndex = 0;

void TableUpdate(HWND page) {
  const R& p = P();
  const bool table = p.TableFormat == 1, on = table && Writable();
  CheckRadioButton(page, 32101, 32102, p.TableFormat ? 32102 : 32101);
  for (int id : {32120, 32121, 32220, 32104, 32110, 32114, 32116, 32118}) Enable(page, id, on);
  for (int id : {32106, 32108, 32112}) {
    Check(page, id, true);
    Enable(page, id, false);
  }
  for (const Switch& s : kSwitches)
    if (s.page == 0) Check(page, s.id, p.*s.field != 0);
  const struct {
    int edit;
    const int32_t R::*shown;
  } groups[] = {{32105, &R::NumberColumn}, {32107, nullptr}, {32109, nullptr}, {32111, &R::ManufacColumn},
                {32113, nullptr}, {32115, &R::SummaColumn}, {32117, &R::CommentColumn},
                {32119, &R::MatrerialNumberColumn}};
  for (const auto& g : groups) {
    const bool group = on && (!g.shown || p.*g.shown != 0);
    for (int id : {g.edit + 99, g.edit, g.edit + kUp, g.edit + kDown}) Enable(page, id, group);
    RealShow(page, *RealOf(0, g.edit));
  }
}

void LayoutUpdate(HWND page) {
  const R& p = P();
  const bool russian = RussianEdition(), writable = Writable() && !russian;
  const int32_t scape = russian ? 1 : p.PageScape, columns = russian ? 1 : p.Coulomn;
  CheckRadioButton(page, 32101, 32102, scape ? 32102 : 32101);
  CheckRadioButton(page, 32103, 32104, p.PageStep ? 32104 : 32103);
  CheckRadioButton(page, 32105, 32106, columns == 2 ? 32106 : 32105);
  Enable(page, 32101, writable);
  Enable(page, 32102, writable);
  for (int id : {32103, 32104}) Enable(page, id, writable && scape == 0);
  for (int id : {32105, 32106}) Enable(page, id, writable && scape == 1);
}

ToolTipList g_pageTips;

void PageTipsSet(HWND page, int index) {
  SetModulRc(ModuleResourceInstance());
  g_pageTips = ToolTipList{};
  const struct {
    int page, control;
    int32_t text;
  } tips[] = {{0, 32120, 770}, {0, 32121, 774}, {5, 32110, 22801}, {5, 32111, 22802}};
  for (const auto& t : tips)
    if (t.page == index) SetToolTipWindow(&g_pageTips, page, t.control, t.text, 0);
}

void PageFill(HWND page, int index) {
  for (const RealEdit& e : kRealEdits) {
    if (e.page != index) continue;
    SendDlgItemMessageA(page, e.id, EM_LIMITTEXT, static_cast<WPARAM>(e.length), 0);
  }
  for (const Switch& s : kSwitches)
    if (s.page == index) Check(page, s.id, P().*s.field != 0);
  if (index == 0) TableUpdate(page);
  if (index == 1) LayoutUpdate(page);
  if (index == 3) ShowWindow(GetDlgItem(page, 32120), RussianEdition() ? SW_SHOW : SW_HIDE);
  for (const RealEdit& e : kRealEdits)
    if (e.page == index && index != 0) RealShow(page, e);
}

// A page gives its values back to the settings when it goes (the table page already did
// on each edit's loss of the focus).
void PageStore(HWND page, int index) {
  if (index == 0) return;
  for (const RealEdit& e : kRealEdits)
    if (e.page == index) RealRead(page, e);
}

void TextAttribEdit(HWND page, TextAttrib R::*set) {
  BaseState* base = ModuleBaseState();
  if (!base) return;
  base->TextAttribSetting = P().*set;
  if (SetTextAttrib(page)) P().*set = base->TextAttribSetting;
}

void DefaultsTake() {
  const double delta = P().ValueDelta;
  P() = R{};
  P().ValueDelta = delta;
  std::snprintf(g_common.field, sizeof g_common.field, "-%.*s-", kCommonNameMost - 2, kCommonMark);
  const std::string list = ModuleString(755, "Anyagok");
  std::snprintf(g_common.place, sizeof g_common.place, "-%.*s-", kCommonNameMost - 2, list.c_str());
  g_common.mode = 0;
  g_common.changed = 1;
}

bool PageCommand(HWND page, int id, int code) {
  const int index = g_pageIndex;
  R& p = P();
  if (const RealEdit* e = RealOf(index, id)) {
    if (code == EN_KILLFOCUS && index == 0) {
      RealRead(page, *e);
      RealShow(page, *e);
    }
    return true;
  }
  for (int direction : {1, -1})
    if (const RealEdit* e = RealOf(index, id - (direction > 0 ? kUp : kDown))) {
      RealStep(page, *e, direction);
      return true;
    }
  for (const Switch& s : kSwitches)
    if (s.page == index && s.id == id) {
      p.*s.field = p.*s.field ? 0 : 1;
      Check(page, id, p.*s.field != 0);
      if (index == 0) TableUpdate(page);
      return true;
    }
  switch (index * 100000 + id) {
    case 32101: p.TableFormat = 0; TableUpdate(page); return true;
    case 32102: p.TableFormat = 1; TableUpdate(page); return true;
    case 32120:
      DialogAnchorControl() = GetDlgItem(page, 32120);
      DialogBoxParamA(ModuleResourceInstance(), "SetCommonDataBox", page, CommonDataDlgProc, reinterpret_cast<LPARAM>(&g_common));
      return true;
    case 32121:
      DialogAnchorControl() = GetDlgItem(page, 32121);
      DialogBoxParamA(ModuleResourceInstance(), "SetTypeDataSheetBox", page, TypeDataSheetDlgProc, 0);
      return true;
    case 132101: p.PageScape = 0; LayoutUpdate(page); return true;
    case 132102: p.PageScape = 1; LayoutUpdate(page); return true;
    case 132103: p.PageStep = 0; return true;
    case 132104: p.PageStep = 1; return true;
    case 132105: p.Coulomn = 1; return true;
    case 132106: p.Coulomn = 2; return true;
    case 232101: TextAttribEdit(page, &R::HeaderText); return true;
    case 232103: TextAttribEdit(page, &R::DataText); return true;
    case 232105: TextAttribEdit(page, &R::TetelText); return true;
    case 332113:
      if (BaseState* base = ModuleBaseState()) {
        base->LineAttribSetting = p.SeparatorLine;
        if (SetLineAttrib(page)) p.SeparatorLine = base->LineAttribSetting;
      }
      return true;
    case 532101:
      DefaultsTake();
      PageFill(page, index);
      return true;
    case 532110: MaterialPlansTemplateDlg(page, 1831); return true;
    case 532111:
      MaterialPlansTemplateDlg(page, 1830);
      PageFill(page, index);
      return true;
    default: return false;
  }
}

INT_PTR CALLBACK PageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_pageTips, page, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      PageFill(page, g_pageIndex);
      PageTipsSet(page, g_pageIndex);
      return TRUE;
    case WM_COMMAND: return PageCommand(page, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const bool up = RealOf(g_pageIndex, static_cast<int>(item->CtlID) - kUp) != nullptr;
      CheckIncrementButton(item, up ? 1 : 2, page);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, page);
      return TRUE;
    case WM_DESTROY:
      PageStore(page, g_pageIndex);
      KillTimer(page, INCREMENT_BUTTON_TIMER);
      return FALSE;
    default: return FALSE;
  }
}

HWND PageCreate(HWND tabs, int32_t selection) {
  if (selection < 0 || selection >= kPages) selection = 0;
  g_pageIndex = selection;
  MaterialPlansPage() = selection;
  HWND page = CreateDialogParamA(ModuleResourceInstance(), kPageTemplates[selection], GetParent(tabs), PageDlgProc, 0);
  TabPagePlace(tabs, page);
  return page;
}

void PageClose() {
  if (g_page) DestroyWindow(g_page);
  g_page = nullptr;
}

void AttributesBack() {
  if (BaseState* base = ModuleBaseState()) {
    base->TextAttribSetting = g_textBackup;
    base->LineAttribSetting = g_lineBackup;
  }
}

void MainInit(HWND dialog) {
  g_backup = P();
  if (BaseState* base = ModuleBaseState()) {
    g_textBackup = base->TextAttribSetting;
    g_lineBackup = base->LineAttribSetting;
  }
  const MaterialsListFile& list = MaterialsList().list;
  g_common.mode = list.textsSwitch;
  BoundedStrCopy(g_common.field, list.commonText, sizeof g_common.field);
  BoundedStrCopy(g_common.place, list.listNameText, sizeof g_common.place);
  g_common.changed = 0;
  HWND tabs = TabItemsInsert(dialog, ModuleResourceInstance(), kTabs, kPages, kTabTitles);
  TabCtrl_SetCurSel(tabs, MaterialPlansPage());
  g_page = PageCreate(tabs, MaterialPlansPage());
}

void MainEnd(HWND dialog, bool keep) {
  PageClose();
  if (!keep) {
    // The step value lives beside the settings: Cancel leaves it as the user last set it.
    const double delta = P().ValueDelta;
    P() = g_backup;
    P().ValueDelta = delta;
  }
  AttributesBack();
  if (keep && g_common.changed) {
    MaterialsListFile& list = MaterialsList().list;
    list.textsSwitch = g_common.mode;
    BoundedStrCopy(list.commonText, g_common.field, sizeof list.commonText);
    BoundedStrCopy(list.listNameText, g_common.place, sizeof list.listNameText);
    MaterialsList().modified = 1;
  }
  EndDialog(dialog, keep ? 1 : 0);
}

// The local copies of the small dialogs.
ListCommonData g_commonEdit;
ListCommonData* g_commonTarget = nullptr;
int32_t g_sheets[5] = {};

void NameTake(HWND dialog, int control, char* into) {
  char text[kCommonNameMost + 1] = "";
  GetDlgItemTextA(dialog, control, text, sizeof text);
  BoundedStrCopy(into, text, kCommonNameMost + 1);
}

}  // namespace

int& MaterialPlansPage() {
  static int page = 0;
  return page;
}

INT_PTR CALLBACK MaterialPlansDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: MainInit(dialog); return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      HWND made = g_page;
      if (TabNotifyHandle(&made, ModuleResourceInstance(), kTabs, n, nullptr, PageCreate, kTabTips)) g_page = made;
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: MainEnd(dialog, true); return TRUE;
        case IDCANCEL: MainEnd(dialog, false); return TRUE;
        case kHelpButton: SystemHelpShow(dialog, kHelpName, MaterialPlansPage() + 1); return TRUE;
        default: return FALSE;
      }
    case WM_HELP: SystemHelpShow(dialog, kHelpName, MaterialPlansPage() + 1); return TRUE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK CommonDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const std::string history = UserSettingsPath(kHistoryFile);
  switch (message) {
    case WM_INITDIALOG:
      g_commonTarget = reinterpret_cast<ListCommonData*>(lParam);
      if (!g_commonTarget) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      // Beside the button that opened it.
      DialogPlaceRightOfAnchor(dialog);
      g_commonEdit = *g_commonTarget;
      CheckRadioButton(dialog, 32101, 32102, g_commonEdit.mode ? 32101 : 32102);
      for (int id : {32103, 32104}) SendDlgItemMessageA(dialog, id, CB_LIMITTEXT, kCommonNameMost, 0);
      ComboHistoryLoad(dialog, 32103, "CommonTableField", history.c_str());
      ComboHistoryLoad(dialog, 32104, "CommonTablePlace", history.c_str());
      SetDlgItemTextA(dialog, 32103, g_commonEdit.field);
      SetDlgItemTextA(dialog, 32104, g_commonEdit.place);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      int changed = 0;
      switch (id) {
        case 32101:
        case 32102: g_commonEdit.mode = id == 32101; return TRUE;
        case 32203: ComboHistoryAddText(dialog, 32103, "CommonTableField", history.c_str(), kCommonNameMost, &changed); return TRUE;
        case 32204: ComboHistoryAddText(dialog, 32104, "CommonTablePlace", history.c_str(), kCommonNameMost, &changed); return TRUE;
        case 32303: ComboHistoryWrite(dialog, 32103, "CommonTableField", history.c_str(), kCommonNameMost, &changed); return TRUE;
        case 32304: ComboHistoryWrite(dialog, 32104, "CommonTablePlace", history.c_str(), kCommonNameMost, &changed); return TRUE;
        case IDOK:
          NameTake(dialog, 32103, g_commonEdit.field);
          NameTake(dialog, 32104, g_commonEdit.place);
          if (g_commonEdit.mode != g_commonTarget->mode || std::strcmp(g_commonEdit.field, g_commonTarget->field) != 0 ||
              std::strcmp(g_commonEdit.place, g_commonTarget->place) != 0) {
            *g_commonTarget = g_commonEdit;
            g_commonTarget->changed = 1;
          }
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelpButton: SystemHelpShow(dialog, kHelpName, 106); return TRUE;
        default: return FALSE;
      }
    }
    case WM_HELP: SystemHelpShow(dialog, kHelpName, 106); return TRUE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK TypeDataSheetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  int32_t R::*const fields[5] = {&R::TypeDataSheetDevice, &R::TypeDataSheetTerminal, &R::TypeDataSheetCable,
                                 &R::TypeDataSheetMaterial, &R::TypeDataSheetCabinet};
  switch (message) {
    case WM_INITDIALOG:
      DialogPlaceRightOfAnchor(dialog);
      for (int i = 0; i < 5; ++i) {
        g_sheets[i] = P().*fields[i];
        Check(dialog, 32101 + i, g_sheets[i] != 0);
      }
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id >= 32101 && id <= 32105) {
        g_sheets[id - 32101] = g_sheets[id - 32101] ? 0 : 1;
        Check(dialog, id, g_sheets[id - 32101] != 0);
      } else if (id == IDOK) {
        for (int i = 0; i < 5; ++i) P().*fields[i] = g_sheets[i];
        EndDialog(dialog, 1);
      } else if (id == IDCANCEL) {
        EndDialog(dialog, 0);
      } else if (id == kHelpButton) {
        SystemHelpShow(dialog, kHelpName, 111);
      }
      return TRUE;
    }
    case WM_HELP: SystemHelpShow(dialog, kHelpName, 111); return TRUE;
    default: return FALSE;
  }
}

}  // namespace materialsedit
