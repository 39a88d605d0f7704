// The chart module's frame.
#include "wirochart_frame.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "docfiles/plan_kinds.h"
#include "frame/ell.h"
#include "frame/element_hooks.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "moduleentry/module_entry.h"
#include "moduleframe/module_data.h"
#include "moduleframe/page_module.h"
#include "moduleframe/page_module_command_ids.h"
#include "moduleentry/project_open.h"
#include "paths.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "plans/element_info_window.h"
#include "plans/page_lock.h"
#include "plans/plan_pages.h"
#include "marked_plans.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "symbols/symbol_graphics.h"
#include "toolbar_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "wirochart_command_ids.h"

using namespace modulekit;
using namespace modulelib;

const int32_t kWirochartToolbarCommands[7] = {IDM_PAGE_SELECT,
                                              IDM_PAGE_PREVIOUS,
                                              IDM_PAGE_NEXT,
                                              IDM_PAGE_STORE,
                                              0,
                                              IDM_WIROCHART_SETTINGS_AND_GENERATION,
                                              IDM_WIROCHART_PAGE_KIND_TOGGLE};

namespace {

constexpr int32_t kModuleGrid = 3;
constexpr int32_t kMenuNumber = 3;
constexpr const char* kVersion = "V10.1.231121";
constexpr int32_t kPageLimit = 512;
constexpr int32_t kToolbarBitmaps[] = {301, 302, 303, 304, 0, 305, 306};
static_assert(sizeof kWirochartToolbarCommands == sizeof kToolbarBitmaps);
constexpr int kDeviceRadio = 22001, kCableRadio = 22002, kKindText = 1811;

int32_t g_ChosenKind = kDeviceTablePages;

void ShowCurrentKindPage() {
  FieldStateRecord& page = CurrentFieldState();
  StampFileLoad(page.pageKind, page.pageNumber, 1);
  PageCountsLoad();
  LoadPlanDataList();
  PageTitlesLoad();
  CurrentPageSet(page.pageNumber);
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  SetPageToolbarButtons();
  page.changed = 1;
}

void KindTextShow(HWND dialog) {
  char text[42] = "";
  if (g_ChosenKind == kDeviceTablePages) {
    DefaultTextCopy(text, 42, "Készülék táblázatok kezelése beállítva..."_cp);
    LoadStringA(ModuleResourceInstance(), 160, text, 42);
  } else {
    DefaultTextCopy(text, 39, "Kábel táblázatok kezelése beállítva..."_cp);
    LoadStringA(ModuleResourceInstance(), 161, text, 39);
  }
  SetDlgItemTextA(dialog, kKindText, text);
}

}  // namespace

void DefaultTextCopy(char* buffer, int32_t size, const char* text) {
  const size_t n = strnlen(text, static_cast<size_t>(size - 1));
  std::memcpy(buffer, text, n);
  buffer[n] = 0;
}

WirochartModuleState& WirochartModule() {
  static WirochartModuleState state;
  return state;
}

int16_t ChartSavedPage(int32_t kind) {
  const FieldStateRecord& page = CurrentFieldState();
  return kind == kDeviceTablePages ? page.kept[5] : page.kept[6];
}

void ChartSavedPageSet(int32_t kind, int32_t value) {
  FieldStateRecord& page = CurrentFieldState();
  if (kind == kDeviceTablePages) page.kept[5] = static_cast<int16_t>(value);
  else page.kept[6] = static_cast<int16_t>(value);
}

void ChartHelpShow() { HtmlHelpA(GetDesktopWindow(), WirochartModule().helpFile, HH_DISPLAY_TOPIC, 0); }

void ChartDefaultTextsLoad() {
  WirochartModuleState& m = WirochartModule();
  const struct {
    bool plan;
    int32_t id;
    char* buffer;
    int32_t size;
    const char* text;
  } texts[] = {
      {false, 121, m.noneText, sizeof m.noneText, "Nincs...  "},
      {false, 122, m.unnamedText, sizeof m.unnamedText, "Nincs elnevezve..."},
      {false, 109, m.noTypeText, sizeof m.noTypeText, "Nincs tipusa"},
      {false, 139, m.typelessText, sizeof m.typelessText, "Típus nélkül"_cp},
      {false, 161, m.cableText, sizeof m.cableText, "Kábel.."_cp},
      {true, 124, m.fieldWordText, sizeof m.fieldWordText, "mező.."_cp},
      {false, 106, m.fieldText, sizeof m.fieldText, "Mező:.."_cp},
      {true, 164, m.planCableText, sizeof m.planCableText, "Kábel.."_cp},
  };
  for (const auto& t : texts) {
    DefaultTextCopy(t.buffer, t.size, t.text);
    if (t.plan) PlanString(t.id, t.buffer, t.size);
    else ElSysString(t.id, t.buffer, t.size);
  }
}

void LoadChartModuleResources() {
  WirochartModuleState& m = WirochartModule();
  PageModuleStart("\\TarvoWin32\\Volmark\\Wirochart", "CircuitTable", m.helpFile, sizeof m.helpFile, m.started,
                  ChartModuleStart);
}

int ChartModuleStart() {
  WirochartModuleState& m = WirochartModule();
  ApplDllVezMu* host = ModuleHost();
  HWND main = ModuleMainWindow();
  CheckVOLMARKMenu(1001, 0, 2);
  ChangeVOLMARKToolBar(1, 1);
  AddVOLMARKToolBar(ModuleResourceInstance(), kWirochartToolbarCommands, kToolbarBitmaps,
                    static_cast<int32_t>(sizeof kWirochartToolbarCommands / sizeof kWirochartToolbarCommands[0]));
  AnalysisSysStateLoad(m.analysisState);
  ChartDefaultTextsLoad();
  InsertDriveName("\\TarvoWin32\\", m.installFolder, sizeof m.installFolder);
  if (DataBaseStart(main, host ? host->RcLanguageSuffix : "", m.installFolder) < 0) return 1;
  m.fieldTitles.assign(27036, 0);
  LoadChartModuleMenu();
  GetVOLMARModulGrid(kModuleGrid);
  if (ModuleDataOpen() != 0) return 1;
  m.projectOpen = 1;
  m.showOnLoad = 0;
  if (StampMemoryAlloc(1) == 0) return 1;
  if (ChartDatabasesOpen() != 0) return 1;
  FieldStateRecord& page = CurrentFieldState();
  m.showOnLoad = 1;
  StampFileLoad(page.pageKind, page.pageNumber, 1);
  PageCountsLoad();
  LoadPlanDataList();
  if (IsDiffrent(4)) {
    if (host && (host->ModuleOptionBits & 0x20)) host->EditAllowed = 0;
    DifferencePagesScan();
  }
  SetMainGrafikFunkction(reinterpret_cast<MainGrafikFunkction>(static_cast<intptr_t>(host ? host->EditAllowed : 0)));
  PageTitlesLoad();
  CurrentPageSet(page.pageNumber);
  PageModuleCurrentFieldNameSet();
  ChartToolbarsUpdate();
  EnabledToolBarAll();
  PageModuleTranslationButtonsSet();
  ModuleElementHooks hooks;
  hooks.elementEvent = DesignationCallback;
  ModuleElementHooksInstall(hooks);
  ViewSet();
  SetSrollButtom();
  // The field state words are the project file's (unit 0), not the field data's.
  FieldStatesRead(0);
  WindowRedraw();
  // Newer symbol databases used at design time are told about.
  QualifiedVersionsRecord versions{};
  CheckPlanQualifiedVersions(main, 0, -1, -1, FieldUnit().unit, &versions);
  return 0;
}

void LoadChartModuleMenu() {
  WirochartModuleState& m = WirochartModule();
  PageModuleMenuInsert("&Táblázatok", m.menuTitle, sizeof m.menuTitle, kMenuNumber);
  // The toggle of the page kinds is a tool button only.
  DeleteMenu(ModuleMenu(), IDM_WIROCHART_PAGE_KIND_TOGGLE, MF_BYCOMMAND);
  DrawMenuBar(ModuleMainWindow());
}

void ChartToolbarsUpdate() {
  const ApplDllVezMu* host = ModuleHost();
  const int32_t off = host && host->EditAllowed == 0 ? 1 : 0;
  DisabledVOLMARKToolBar(IDM_WIROCHART_SETTINGS_AND_GENERATION, off);
  CheckModulRootBars(off);
  SetPageToolbarButtons();
  MarkeredDisabledVOLMARKToolBar(0, 0);
}

int ChartDatabasesOpen() {
  WirochartModuleState& m = WirochartModule();
  FieldTitlesRead(0);
  if (PlacesRead(CurrentFieldState().placeNumber, CurrentFieldState().placeMark) == -1) return 1;
  // The data folder's database state gives the part chart's symbol texts their layout,
  // and the devices' stored symbol graphics, which the tables draw anew, their texts.
  LoadDataBaseState(FieldProject().dataDirectory, m.databaseState);
  SymbolTextSettingsTake(m.databaseState);
  if (OpenQualifiedDataBase_Symbol(ModuleMainWindow(), 0) < 0) return 1;
  // The circuit symbol database of the project's data folder, unit 4; another
  // identification text is refused with message 70 and its path.
  m.symbolUnit = MsfDataBaseOpen(4, FieldProject().dataDirectory, kCatalogueCircuitSymbols, "Rezevovo",
                                 "LogikalSymbolData for TarvoCAD VOLMARK V8.4", 0) < 0 ? -1 : 4;
  if (m.symbolUnit < 0) return 1;
  SetChartPageKind(CurrentFieldState().option == kCableTablePages ? kCableTablePages : kDeviceTablePages);
  return 0;
}

void ChartModuleEnd() {
  WirochartModuleState& m = WirochartModule();
  ModuleElementHooksRemove();
  FieldStateRecord& page = CurrentFieldState();
  ChartSavedPageSet(page.option, page.pageNumber);
  CloseAllQualifiedDataBase(ModuleMainWindow());
  if (m.symbolUnit == 4) DataBaseUnitCloseQuiet(4);
  m.symbolUnit = -1;
  if (m.projectOpen) {
    m.projectOpen = 0;
    // The table switches the settings dialog changed are the project's: written while
    // the project is still open, so the next module (the analysis's total generation)
    // finds them.
    if (CurrentProjectSettings().changed) ProjectStateSave(CurrentProjectSettings());
    ModuleDataCloseAndClear();
  } else {
    StampMemoryFree();
  }
  DataBaseStop();
  AnalysisSysStateSave(m.analysisState);
  RemoveModuleMenu();
  SetVOLMARModulGrid(kModuleGrid);
  m.fieldTitles.clear();
  ChangeVOLMARKToolBar(0, 0);
  CheckVOLMARKMenu(0, 1, -1);
  SetMainGrafikFunkction(nullptr);
}

void ChartMenuUpdate(HWND) {
  HMENU menu = ModuleMenu();
  const ApplDllVezMu* host = ModuleHost();
  if (!menu) return;
  const int32_t edit = host ? host->EditAllowed : 0;
  CheckRootModulMenu(menu, edit, CurrentFieldState().pageNumber, PageList().currentCount, kPageLimit);
  EnableMenuItem(menu, IDM_WIROCHART_SETTINGS_AND_GENERATION, MF_BYCOMMAND | (edit ? MF_ENABLED : MF_GRAYED));
  if (IsDiffrent(4)) EnableDifferenceMenuItems(menu);
  CheckMarkeredModulMenu(menu);
}

INT_PTR ChartAboutBox(HWND owner) { return BoxAbout(owner, ModuleResourceInstance(), 1, kVersion); }

void SetChartPageKind(int32_t kind) {
  if (kind != kDeviceTablePages) kind = kCableTablePages;
  FieldStateRecord& page = CurrentFieldState();
  page.option = static_cast<uint8_t>(kind);
  if (ChartSavedPage(kind) < 1) ChartSavedPageSet(kind, 1);
  const int16_t saved = ChartSavedPage(kind);
  if (page.pageNumber != saved || page.pageKind != kind) page.changed = 1;
  page.pageNumber = saved;
  // The chart pages keep their page files where the circuit kinds 3 and 4 keep theirs.
  SelectCircuitPlanPages(kind);
  page.changed = 1;
}

void ChartPageKindCommand(int32_t choose) {
  FieldStateRecord& page = CurrentFieldState();
  const int32_t current = page.option == kDeviceTablePages ? kDeviceTablePages : kCableTablePages;
  int32_t wanted = current == kDeviceTablePages ? kCableTablePages : kDeviceTablePages;
  if (choose) {
    g_ChosenKind = current;
    if (DialogBoxParamA(ModuleResourceInstance(), "WirochartKijelolBox", ModuleMainWindow(), ChartPageKindDlgProc, 0) != 1)
      return;
    wanted = g_ChosenKind;
  }
  if (wanted == current) return;
  // The other kind's page comes with its own title block; a page that cannot be stored
  // stays shown with its changes.
  if (!PageLeaveStored(page.pageNumber, PageList().firstPage + page.pageNumber, true, PageNumberRegister)) return;
  ChartSavedPageSet(current, page.pageNumber);
  SetChartPageKind(wanted);
  ShowCurrentKindPage();
}

void ChartPageJump(LPARAM lParam) {
  FieldStateRecord& page = CurrentFieldState();
  const int32_t kind = LOWORD(lParam), target = HIWORD(lParam);
  // Page 1 has its own title block; a jump between it and a later page loads the other.
  const auto variantChanges = [&] { return (page.pageNumber == 1 && target >= 2) || (page.pageNumber > 1 && target == 1); };
  // A page that cannot be stored stays shown with its changes, of its own kind.
  if (!PageLeaveStored(page.pageNumber, PageList().firstPage + page.pageNumber, kind != 0 || variantChanges(),
                       PageNumberRegister))
    return;
  if (kind != 0) {
    ChartSavedPageSet(page.option, page.pageNumber);
    SetChartPageKind(kind);
  }
  if (variantChanges()) StampFileLoad(page.pageKind, target, 1);
  CurrentPageSet(target);
  page.changed = 1;
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  SetPageToolbarButtons();
}

INT_PTR CALLBACK ChartPageKindDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CheckRadioButton(dialog, kDeviceRadio, kCableRadio, g_ChosenKind == kDeviceTablePages ? kDeviceRadio : kCableRadio);
      KindTextShow(dialog);
      return TRUE;
    case WM_HELP:
      HtmlHelpA(GetDesktopWindow(), WirochartModule().helpFile, HH_HELP_CONTEXT, 102);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kDeviceRadio:
        case kCableRadio:
          g_ChosenKind = LOWORD(wParam) == kDeviceRadio ? kDeviceTablePages : kCableTablePages;
          KindTextShow(dialog);
          return TRUE;
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default:
      return FALSE;
  }
}
