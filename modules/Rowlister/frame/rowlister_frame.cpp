// The database lists module's frame.
#include "frame/rowlister_frame.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/rowlister_command_ids.h"
#include "pages/list_unit.h"
#include "moduleentry/module_entry.h"
#include "moduleframe/page_module.h"
#include "moduleframe/page_module_command_ids.h"
#include "paths.h"
#include "plandata/stamp.h"
#include "plans/plan_pages.h"
#include "qualified_db.h"
#include "datasources/data_sources.h"
#include "datasources/manufacturer_choice.h"
#include "segbase.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_draw_settings.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

const int32_t kRowlisterToolbarCommands[13] = {IDM_PAGE_SELECT,
                                               IDM_PAGE_PREVIOUS,
                                               IDM_PAGE_NEXT,
                                               IDM_PAGE_STORE,
                                               0,
                                               IDM_ROWLISTER_DATABASE_LISTS,
                                               IDM_ROWLISTER_DRAWN_LISTS_VIEW,
                                               IDM_ROWLISTER_LIST_PAGES_PRINT,
                                               IDM_ROWLISTER_TEXT_LISTS_VIEW,
                                               0,
                                               IDM_ALL_PAGES_TEXT_REPLACE,
                                               IDM_ALL_PAGES_TEXT_SEARCH,
                                               IDM_ALL_PAGES_TEXT_TRANSLATE};

namespace {

constexpr int32_t kMenuBar = 1001, kToolState = 7, kOwnerDrawMenu = 11;
// The host's difference display bit in its module option word.
constexpr int32_t kDifferenceDisplayBit = 0x4;

// The module's toolbar: the page work, the module's own commands and the texts of all
// pages, one gap between two.
constexpr int32_t kToolbarBitmaps[] = {301, 302, 303, 304, 0, 305, 306, 307, 308, 0, 309, 310, 311};
static_assert(sizeof kRowlisterToolbarCommands == sizeof kToolbarBitmaps);

void TextsLoad(RowlisterModuleState& m) {
  for (int k = 0; k < 3; ++k) ModuleStringCopy(109 + k, m.sourceNames[k], sizeof m.sourceNames[k], "");
  const struct {
    int32_t id;
    char* buffer;
    int32_t size;
    const char* text;
  } shell[] = {
      {121, m.noneText, sizeof m.noneText, "Nincs..."},
      {122, m.unnamedText, sizeof m.unnamedText, "Nincs elnevezve..."},
      {106, m.fieldLabel, sizeof m.fieldLabel, "Mező:.."},
  };
  for (const auto& t : shell) {
    std::snprintf(t.buffer, static_cast<size_t>(t.size), "%s", cp1250::FromUtf8(t.text).c_str());
    ElSysString(t.id, t.buffer, t.size);
  }
  for (int g = 0; g < kListGroups; ++g)
    ModuleStringCopy(301 + g, m.groupNames[g], sizeof m.groupNames[g], "");
}

bool NoProjectOpen() {
  const Ell* ell = ModuleEll();
  if (!ell || !ell->SystemPaths) return true;
  const char* name = reinterpret_cast<const char*>(ell->SystemPaths + kSystemPathsProjectName);
  return name[0] == '.';
}

void SourceKindSet(RowlisterModuleState& m, uint8_t kind) {
  if (m.source.sourceKind == kind) return;
  m.source.sourceKind = kind;
  m.source.changed = 1;
}

}  // namespace

void SourceKindDecide(RowlisterModuleState& m) {
  if (m.source.sourceKind > kSourceQualified) SourceKindSet(m, kSourceQualified);
  if (m.source.sourceKind == kSourceProject && NoProjectOpen()) SourceKindSet(m, kSourceWorkplace);
  datasources::DataHandleSettingsRead();
  const datasources::DataHandleSettings& switches = datasources::DataSources().settings;
  if (switches.isCenter == 0 && m.source.sourceKind == kSourceCentral) SourceKindSet(m, kSourceWorkplace);
  if (switches.isWork == 0 && m.source.sourceKind == kSourceWorkplace) SourceKindSet(m, kSourceCentral);
  ModuleStringCopy(501, m.qualifiedName, sizeof m.qualifiedName, "Qualified/Manufacturer...");
  // The qualified source is always offered: without a manufacturer it lists the symbols.
  datasources::ManufacturerListInit();
  const Ell* ell = ModuleEll();
  if (ell && ell->SingleLineProjectKind > 0) {
    SourceKindSet(m, kSourceCentral);
    datasources::DataSources().loadedSymbolSource = kSourceCentral;
  }
}

void SourceStatePath(char* path, size_t size) {
  InsertDriveName("\\TarvoWin32\\Volmark\\Segbase.Sta", path, static_cast<int32_t>(size));
}

void LoadRowlisterModule() {
  RowlisterModuleState& m = RowlisterModule();
  PageModuleStart("\\TarvoWin32\\Volmark\\Rowlister", "DataList", m.helpFile, sizeof m.helpFile, m.started,
                  RowlisterModuleStart);
}

int RowlisterModuleStart() {
  RowlisterModuleState& m = RowlisterModule();
  ApplDllVezMu* host = ModuleHost();
  CheckVOLMARKMenu(kMenuBar, 0, kToolState);
  SetProjectPagesProhibid(1);
  ChangeVOLMARKToolBar(1, 1);
  AddVOLMARKToolBar(ModuleResourceInstance(), kRowlisterToolbarCommands, kToolbarBitmaps,
                    static_cast<int32_t>(sizeof kRowlisterToolbarCommands / sizeof kRowlisterToolbarCommands[0]));
  InsertModuleMenu();
  GetVOLMARModulGrid(kRowlisterModuleGrid);
  InsertDriveName("\\TarvoWin32\\", m.installFolder, sizeof m.installFolder);
  if (DataBaseStart(ModuleMainWindow(), host ? host->RcLanguageSuffix : "", m.installFolder) < 0) return 1;
  TextsLoad(m);
  char statePath[260];
  SourceStatePath(statePath, sizeof statePath);
  m.source = ModuleSourceStateDefaults();
  LoadDataState(statePath, &m.source, sizeof m.source);
  if (IsDiffrent(4) && host && (host->ModuleOptionBits & kDifferenceDisplayBit)) {
    host->ModuleOptionBits &= ~kDifferenceDisplayBit;
    m.savedDifferenceBit = 1;
  }
  SourceKindDecide(m);
  if (m.source.sourceKind != kSourceProject) ProjectDrawSettingsClear();
  if (ListGraphicSetUp() != 0) return 1;
  m.pageDisplay = 1;
  if (StampMemoryAlloc(kListPageKind) == 0) return 1;
  if (ListUnitOpen() != 0) return 1;
  SetMainGrafikFunkction(reinterpret_cast<MainGrafikFunkction>(static_cast<intptr_t>(host ? host->EditAllowed : 0)));
  datasources::DataSourceSymbolTableLoad(m.source.sourceKind, 1);
  if (host) host->ApplicationHook = ListRedrawHook;
  return 0;
}

int32_t ListRedrawHook(int32_t, intptr_t, intptr_t, intptr_t) {
  // The list pages hold no elements of the module's own: every request of the graphic
  // base keeps its own handling.
  return 0;
}

void RowlisterModuleEnd() {
  RowlisterModuleState& m = RowlisterModule();
  ApplDllVezMu* host = ModuleHost();
  datasources::DataSourceSymbolTableLoad(m.source.sourceKind, 0);
  datasources::ManufacturerListSettingsWrite();
  CloseAllQualifiedDataBase(ModuleMainWindow());
  if (host && host->ApplicationHook == ListRedrawHook) host->ApplicationHook = nullptr;
  ListGraphicRestore();
  DataBaseStop();
  StampMemoryFree();
  ApplPageToolSet(-1, 0, 0);
  if (IsDiffrent(4) && m.savedDifferenceBit && host) host->ModuleOptionBits |= kDifferenceDisplayBit;
  m.savedDifferenceBit = 0;
  char statePath[260];
  SourceStatePath(statePath, sizeof statePath);
  SaveDataState(statePath, &m.source, sizeof m.source);
  ProjectSettingsApply(ProjectDrawSettingsBlock());
  PageModuleBarsRelease(kRowlisterModuleGrid);
  SetProjectPagesProhibid(0);
}

void InsertModuleMenu() {
  RowlisterModuleState& m = RowlisterModule();
  PageModuleMenuInsert("Adatbázis-&listák", m.menuTitle, sizeof m.menuTitle, kOwnerDrawMenu);
}

void RefreshModuleMenu(HWND) {
  HMENU menu = ModuleMenu();
  if (!menu) return;
  const ApplDllVezMu* host = ModuleHost();
  CheckRootModulMenu(menu, host ? host->EditAllowed : 0, CurrentFieldState().pageNumber, PageList().currentCount,
                     kRowlisterPageLimit);
}
