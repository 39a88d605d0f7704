// The list unit of a data source.
#include "pages/list_unit.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "designation.h"
#include "drawing_size.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "pages/list_page_store.h"
#include "pages/rowlister_list_pages.h"
#include "base/list_settings.h"
#include "moduleentry/project_open.h"
#include "moduleframe/page_module.h"
#include "paths.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "plans/main_window_title.h"
#include "plans/plan_pages.h"
#include "plans/stamp_variables.h"
#include "record_api.h"
#include "base/rowlister_module_state.h"
#include "datasources/data_sources.h"
#include "datasources/manufacturer_choice.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kForeignUnitMessage = 93, kForeignUnitText = 194, kStopIcon = 16;
constexpr int16_t kListUnitLevels[5] = {1, 6, 0, 0, 0};
constexpr int kGroupSegments = 5;
constexpr int kDrawnListGroups = 6;

std::string StatePath() { return ListFolder(ListUnit().dataFolder) + "\\DataList.Sta"; }

// The drawing buffer emptied for the list pages, and not marked changed by it.
void DrawingClear() {
  RecordBufferDesc* drawing = DrawingDataAdress(1);
  all_grafik_layers_clear();
  if (drawing && drawing->position) drawing->position->changed = 0;
}

// Before the unit is opened nothing of the source may be written.
void WriteWordsClear() {
  if (Ell* ell = ModuleEll()) {
    ell->FieldDataWritable = 0;
    ell->ReservedWord = 0;
  }
  if (ApplDllVezMu* host = ModuleHost()) host->EditAllowed = 0;
}

// Each missing folder of the path, from the drive down.
void FoldersCreate(const std::string& folder) {
  for (size_t at = folder.find('\\', 3); at != std::string::npos; at = folder.find('\\', at + 1))
    CreateDirectoryA(folder.substr(0, at).c_str(), nullptr);
  CreateDirectoryA(folder.c_str(), nullptr);
}

int UnitCreate(const std::string& path) {
  FoldersCreate(ListFolder(ListUnit().dataFolder));
  if (DataBaseUnitNewOpen(kListUnit, path.c_str(), kListUnitLevels) < 0) return 1;
  if (DataBaseNameWrite(kListUnit, 0, 1, kListUnitIdentification) < 0) return 1;
  for (int group = 1; group <= kDrawnListGroups; ++group)
    if (DataBaseSetSegmens(kListUnit, 1, group, kGroupSegments) < 0) return 1;
  return 0;
}

// 0 with the unit's identification checked, 1 on a failure, 2 to show the pages
// without the unit's data.
int UnitOpen() {
  ListUnitState& u = ListUnit();
  const std::string path = ListFolder(u.dataFolder) + "\\DataList.Dat";
  DataBaseSetNoError(10);
  u.writable = datasources::DataSourceEditFlagSet(RowlisterModule().source.sourceKind, nullptr);
  const int opened = DataBaseUnitOpen(kListUnit, path.c_str(), u.writable);
  if (opened < 0 && !u.writable) return 2;
  if (opened < 0 && UnitCreate(path) != 0) return 1;
  if (opened == 200) {
    u.unitPresent = 1;
  } else if (opened > 0) {
    return 2;
  } else {
    if (!u.writable) return 2;
    datasources::DataSourceWriteWordsSet(1);
    u.unitPresent = 1;
  }
  char name[64] = "";
  if (DataBaseNameRead(kListUnit, 0, 1, name, sizeof name) < 0) return 1;
  if (std::strcmp(name, kListUnitIdentification) != 0) {
    const std::string text = ModuleString(kForeignUnitText);
    VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kForeignUnitMessage, text.c_str(), kStopIcon, 0);
    return 1;
  }
  u.pageDataUnit = kListUnit;
  return 0;
}

}  // namespace

void ListPagesShow() {
  FieldStateRecord& page = CurrentFieldState();
  rowlister::PageStoreSelect();
  ProjectStepCall(ProjectServices().stampFileLoad, "StampFileLoad", page.pageKind, page.pageNumber, 1);
  ListTitleText();
  rowlister::PageCountsLoad();
  LoadPlanDataList();
  PageTitlesLoad();
  CurrentPageSet(page.pageNumber);
  SetDrawingSize();
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
}

void ListViewCallback(HDC dc) {
  FillStampVariables();
  ModuleStampFieldsDraw(dc);
  SetBaseCheckMouseSkip(20);
}

ListUnitState& ListUnit() {
  static ListUnitState state;
  return state;
}

std::string ListDataFolder(int kind, const char* manufacturer) { return datasources::DataSourceFolder(kind, manufacturer); }

std::string ListFolder(const std::string& dataFolder) { return dataFolder + "List"; }

namespace {

// A settings file from elsewhere may name a list group or a page no list has: the page
// record takes one that exists, the file's image stays as it was read.
int16_t ShownGroup(const ListSettingsRecord& r) {
  return static_cast<int16_t>(r.shownDrawnList >= 1 && r.shownDrawnList <= 6 ? r.shownDrawnList : 1);
}
int16_t ShownPage(const ListSettingsRecord& r) {
  return static_cast<int16_t>(r.shownPage >= 1 && r.shownPage <= kListPageLast ? r.shownPage : 1);
}

}  // namespace

void rowlister::ListStateLoad() {
  ListSettingsRecord& r = ListSettings();
  ModuleStringCopy(221, r.errorListName, sizeof r.errorListName, "DataListError");
  LoadDataState(StatePath().c_str(), &r, sizeof r);
  FieldStateRecord& page = CurrentFieldState();
  page.subNumber = ShownGroup(r);
  page.pageNumber = ShownPage(r);
  page.pageKind = kListPageKind;
  r.changed = kListSettingsUnchanged;
}

void rowlister::ListStateSave() {
  ListSettingsRecord& r = ListSettings();
  const int16_t page = CurrentFieldState().pageNumber;
  if (page != r.shownPage) {
    r.shownPage = page;
    r.changed = kListSettingsChanged;
  }
  SaveDataState(StatePath().c_str(), &r, sizeof r);
}

int ListUnitOpen() {
  ListUnitState& u = ListUnit();
  u.unitPresent = 0;
  u.pageDataUnit = -1;
  WriteWordsClear();
  const int kind = RowlisterModule().source.sourceKind;
  u.dataFolder = ListDataFolder(kind, datasources::ManufacturerChosenName());
  if (kind == kSourceQualified) datasources::QualifiedFolderPrepare(u.dataFolder.c_str());
  // The qualified databases keep their state under the standard's name.
  const std::string statePrefix =
      kind == kSourceQualified ? datasources::QualifiedRootFolder() + "Tarvo-Standard-" : u.dataFolder;
  LoadDataBaseState(statePrefix.c_str(), u.databaseState);
  ListStateLoad();
  const int opened = UnitOpen();
  if (opened != 1) ListPagesShow();
  datasources::DataSourceWriteWordsSet(0);
  RefreshRootBars();
  UpdatePageToolbarButtons();
  EnabledToolBarAll();
  PageModuleTranslationButtonsSet();
  return opened == 1 ? 1 : 0;
}

void ListUnitClose() {
  FieldStateRecord& page = CurrentFieldState();
  if (ListUnit().pageDataUnit == kListUnit) {
    rowlister::PageNumberRegister(page.pageNumber);
    ProjectStepCall(ProjectServices().stampFileSave, "StampFileSave", page.pageKind, page.pageNumber, 1);
  }
  DataBaseUnitCloseQuiet(kListUnit);
  ListUnit().pageDataUnit = -1;
  ListStateSave();
}

int ListGraphicSetUp() {
  ListUnitState& u = ListUnit();
  FieldStateRecord& page = CurrentFieldState();
  u.savedGroup = page.subNumber;
  u.savedKind = page.pageKind;
  u.savedPage = page.pageNumber;
  page.subNumber = ListSettings().shownDrawnList;
  page.pageKind = kListPageKind;
  page.pageNumber = 1;
  rowlister::PageShellReset();
  // The settings record is the project's again, but the field it stands on and its view
  // option stay as the shell left them.
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  const uint8_t field = settings.currentField, view = settings.viewOption;
  ProjectStateLoad();
  settings.currentField = field;
  settings.viewOption = view;
  rowlister::ListPagesInstall();
  DrawingClear();
  if (ApplDllVezMu* host = ModuleHost()) {
    host->PreRedrawHook = ListViewCallback;
    host->MouseModeBits &= ~0x2;
  }
  return 0;
}

void ListGraphicRestore() {
  DeleteFloatingDesignationCursor();
  if (ApplDllVezMu* host = ModuleHost()) host->MouseModeBits |= 0x2;
  ListUnitClose();
  ListUnitState& u = ListUnit();
  FieldStateRecord& page = CurrentFieldState();
  page.subNumber = u.savedGroup;
  page.pageKind = u.savedKind;
  page.pageNumber = u.savedPage;
  if (ApplDllVezMu* host = ModuleHost()) {
    if (host->PreRedrawHook == ListViewCallback) host->PreRedrawHook = nullptr;
    host->PostRedrawHook = nullptr;
  }
  if (ApplDllVezMu* host = ModuleHost(); host && host->MainWindowHandle)
    SetWindowTextA(host->MainWindowHandle, (std::string("TarvoCAD VOLMARK V10.1") + " - " + " - - - ").c_str());
  DrawingClear();
}

void ListTitleText() {
  const RowlisterModuleState& m = RowlisterModule();
  std::string title;
  if (m.source.sourceKind < kSourceQualified) {
    title = m.sourceNames[m.source.sourceKind];
  } else {
    title = cp1250::FromUtf8("Minősített ");
    const char* maker = datasources::ManufacturerChosenName();
    title += maker ? cp1250::FromUtf8("'Gyártó':") + maker : cp1250::FromUtf8("Szimbólumok");
  }
  title += ": ";
  const int group = CurrentFieldState().subNumber;
  if (group >= 1 && group <= kDrawnListGroups) title += m.groupNames[group - 1];
  std::snprintf(ListUnit().title, sizeof ListUnit().title, "%s", title.c_str());
}

int ListSourceKind() { return RowlisterModule().source.sourceKind; }
