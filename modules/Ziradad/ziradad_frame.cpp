// The stamp editor's frame.
#include "ziradad_frame.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_command_ids.h"
#include "cp1250.h"
#include "datasources/manufacturer_choice.h"
#include "docoutput/doc_output_state.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "moduleentry/module_entry.h"
#include "moduleentry/project_open.h"
#include "moduleframe/page_module.h"
#include "moduleframe/page_module_command_ids.h"
#include "paths.h"
#include "qualified_db.h"
#include "record_api.h"
#include "segbase.h"
#include "stamp/stamp_dialog.h"
#include "stamp/stamp_field_tool.h"
#include "stamp/stamp_reference_cross.h"
#include "stamp/stamp_fields.h"
#include "stores/field_database.h"
#include "stores/project_data.h"
#include "stores/project_draw_settings.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "ziradad_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kMenuBar = 1001, kToolState = 8, kOwnerDrawMenu = 12;
constexpr int32_t kModuleOptionRedraw = 0x2;
constexpr int32_t kUniformBits = 0x80 | 0x100 | 0x200;
// Replace, search and translate the texts of all pages.
constexpr int32_t kAllPagesTextCommands[] = {IDM_ALL_PAGES_TEXT_REPLACE, IDM_ALL_PAGES_TEXT_SEARCH,
                                             IDM_ALL_PAGES_TEXT_TRANSLATE};

// The stamp bar, then the texts bar.
constexpr ZiradadToolButton kToolbar[] = {
    {IDM_ZIRADAD_STAMP_SAVE, 301},
    {IDM_PAGE_PRINT, 302},
    {0, 0},
    {IDM_BASE_TRANSLATION_DRAW, 303},
    {IDM_ALL_PAGES_TEXT_REPLACE, 304},
    {IDM_ALL_PAGES_TEXT_SEARCH, 305},
    {IDM_ALL_PAGES_TEXT_TRANSLATE, 306},
};

std::string VolmarkStatePath(const char* name) {
  char path[MAX_PATH] = {};
  InsertDriveName((std::string("\\TarvoWin32\\Volmark\\") + name).c_str(), path, sizeof path);
  return path;
}

std::string SysStatePath() { return VolmarkStatePath("ZiradadSys.Sta"); }

// The kind names of the kind list and the title are the plan kind names of the electrical
// text block: 21-byte slots, the one of plan kind 1 first, as the stamp kinds are numbered.
constexpr int kKindNamesAt = 5061, kKindNameSlot = 21;

}  // namespace

ZiradadModuleState& ZiradadModule() {
  static ZiradadModuleState state;
  return state;
}

int ZiradadSource() { return ZiradadModule().source.sourceKind; }

int ZiradadKind() {
  const int kind = ZiradadModule().source.stampKind;
  return kind >= 1 && kind <= kStampKinds ? kind : 1;
}

void ZiradadSourceSet(int source) {
  ZiradadModuleState& m = ZiradadModule();
  if (m.source.sourceKind == source) return;
  m.source.sourceKind = static_cast<uint8_t>(source);
  ZiradadStateChanged();
}

void ZiradadStateChanged() { ZiradadModule().source.changed = 1; }
void ZiradadSysChanged() { ZiradadModule().sys.changed = 1; }

const char* StampKindName(int kind) {
  static char names[kStampKinds][kKindNameSlot];
  if (kind < 1 || kind > kStampKinds) return "";
  char* name = names[kind - 1];
  std::snprintf(name, kKindNameSlot, "%s", ElectricalBlockText(kKindNamesAt + kKindNameSlot * (kind - 1)).c_str());
  return name;
}

void ZiradadHelpShow() { HtmlHelpA(GetDesktopWindow(), ZiradadModule().helpFile, HH_DISPLAY_TOPIC, 0); }

void ZiradadHelpTopic(int32_t topic) {
  HtmlHelpA(GetDesktopWindow(), ZiradadModule().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

void ZiradadStampFolderSet() {
  const int source = ZiradadSource();
  datasources::DataSourceStampFolderSet(source, source == datasources::kDataSourceQualified ? datasources::ManufacturerChosenName() : nullptr);
  const char* folder = datasources::DataSources().stampFolder;
  // The title blocks and the company sign are read from and written to this folder.
  std::snprintf(FieldProject().dataDirectory, sizeof FieldProject().dataDirectory, "%s", folder);
  std::snprintf(docoutput::DocumentProject().dataFolder, sizeof docoutput::DocumentProject().dataFolder, "%s", folder);
}

std::span<const ZiradadToolButton> ZiradadToolbarButtons() { return kToolbar; }

void ZiradadToolbarsAdd() {
  int32_t commands[std::size(kToolbar)], bitmaps[std::size(kToolbar)];
  for (size_t i = 0; i < std::size(kToolbar); ++i) {
    commands[i] = kToolbar[i].command;
    bitmaps[i] = kToolbar[i].bitmap;
  }
  AddVOLMARKToolBar(ModuleResourceInstance(), commands, bitmaps, static_cast<int32_t>(std::size(kToolbar)));
}

void ZiradadLibraryStart() {
  ZiradadModuleState& m = ZiradadModule();
  PageModuleStart("\\TarvoWin32\\Volmark\\Ziradad", "Stamp", m.helpFile, sizeof m.helpFile, m.started, ZiradadStart);
}

int ZiradadStart() {
  ZiradadModuleState& m = ZiradadModule();
  ApplDllVezMu* host = ModuleHost();
  Ell* ell = ModuleEll();
  m.titleBefore[0] = '\0';
  if (host && host->MainWindowHandle) GetWindowTextA(host->MainWindowHandle, m.titleBefore, sizeof m.titleBefore);
  if (host) std::snprintf(m.drawingNameBefore, sizeof m.drawingNameBefore, "%s", host->DrawingFileName);
  m.source = datasources::DataSourceStateDefaults();
  LoadDataState(datasources::DataSourceStatePath().c_str(), &m.source, sizeof m.source);
  if (ell) ell->ProjectWritable = ell->FieldDataWritable = ell->ReservedWord = 1;
  datasources::DataHandleSettingsRead();
  CheckVOLMARKMenu(kMenuBar, 0, kToolState);
  SetProjectPagesProhibid(1);
  ChangeVOLMARKToolBar(1, 1);
  ZiradadToolbarsAdd();
  ZiradadMenuInsert();
  GetVOLMARModulGrid(kZiradadModuleGrid);
  SetMainGrafikFunkction(reinterpret_cast<MainGrafikFunkction>(static_cast<intptr_t>(1)));
  m.sys = {255, 0, 0, 0, 40, 40};
  LoadDataState(SysStatePath().c_str(), &m.sys, sizeof m.sys);
  InsertDriveName("\\TarvoWin32\\", m.installFolder, sizeof m.installFolder);
  if (DataBaseStart(ModuleMainWindow(), host ? host->RcLanguageSuffix : "", m.installFolder) < 0) return 1;
  ModuleStringCopy(302, m.qualifiedName, sizeof m.qualifiedName, "Minősített szimbólumok"_cp);
  datasources::ManufacturerListInit();
  if (m.source.sourceKind > datasources::kDataSourceQualified) ZiradadSourceSet(datasources::kDataSourceQualified);
  if (ell && ell->SingleLineProjectKind > 0) {
    ZiradadSourceSet(datasources::kDataSourceCentral);
    datasources::DataSources().loadedSymbolSource = datasources::kDataSourceCentral;
  } else if (m.source.sourceKind == datasources::kDataSourceProject && !datasources::DataSourceProjectOpen()) {
    ZiradadSourceSet(datasources::kDataSourceWorkplace);
  }
  ZiradadStampFolderSet();
  if (ZiradadSource() == datasources::kDataSourceQualified) {
    datasources::QualifiedFolderPrepare(datasources::DataSources().stampFolder);
    if (m.source.stampKind != 13 && m.source.stampKind != 14) {
      m.source.stampKind = 13;
      ZiradadStateChanged();
    }
  }
  datasources::DataSourceEditFlagSet(ZiradadSource(), nullptr);
  datasources::DataSourceWriteWordsSet(1);
  datasources::ProjectDataLoad();
  if (host) {
    host->MouseModeBits &= ~kModuleOptionRedraw;
    host->SystemOptionBits &= ~kUniformBits;
  }
  CheckModulRootBars(0);
  StampReferenceCrossInstall();
  LoadStampFieldTexts();
  StampKindSelect(ZiradadKind());
  ZiradadToolbarStatesSet();
  datasources::DataSourceSymbolTableLoad(ZiradadSource(), 1);
  if (m.sys.dialogWasOpen) StampDialogOpen();
  StampFieldToolHookInstall();
  return 0;
}

void ZiradadToolbarStatesSet() {
  const ApplDllVezMu* host = ModuleHost();
  CheckModulRootBars(host && host->EditAllowed == 0 ? 1 : 0);
  EnabledToolBarAll();
  DisabledToolBar(IDM_BASE_TRANSLATION_DRAW, PageModuleTranslationOff());
  // The texts of all pages have no pages here: greyed as their menu entries are.
  for (const int32_t id : kAllPagesTextCommands) DisabledToolBar(id, 1);
}

void ZiradadDialogEnd() {
  ZiradadModuleState& m = ZiradadModule();
  const int32_t open = m.dialog ? 1 : 0;
  if (m.sys.dialogWasOpen != open) {
    m.sys.dialogWasOpen = open;
    ZiradadSysChanged();
  }
  StampDialogClose();
}

void ZiradadClose() {
  ZiradadModuleState& m = ZiradadModule();
  if (m.started) {
    m.started = 0;
    ZiradadStop();
    RemoveModuleMenu();
  }
  SetVOLMARModulGrid(kZiradadModuleGrid);
}

void ZiradadStop() {
  ZiradadModuleState& m = ZiradadModule();
  ApplDllVezMu* host = ModuleHost();
  StampFieldToolHookRemove();
  StampReferenceCrossRemove();
  CloseAllQualifiedDataBase(ModuleMainWindow());
  datasources::ManufacturerListSettingsWrite();
  // The stamp is saved while the database manager still runs: the title block file is
  // a drawing of the graphic base, the question is the user's.
  StampSaveIfChanged(ModuleMainWindow(), 1, true);
  DataBaseStop();
  datasources::DataSourceSymbolTableLoad(ZiradadSource(), 0);
  if (ZiradadSource() == datasources::kDataSourceProject && datasources::DataSourceProjectOpen()) {
    ProjectSettingsApply(ProjectDrawSettingsBlock());
  } else if (host) {
    const ProjectDrawSettings& uniform = ProjectDrawSettingsBlock();
    const int32_t bits[3] = {kOptionProjectFonts, kOptionProjectPens, kOptionProjectWidths};
    for (int i = 0; i < 3; ++i)
      host->SystemOptionBits = uniform.switches[i] ? host->SystemOptionBits | bits[i] : host->SystemOptionBits & ~bits[i];
  }
  if (host) host->MouseModeBits |= kModuleOptionRedraw;
  ApplPageToolSet(-1, 0, 0);
  // A file that cannot be written keeps its record marked changed and is told by the shell.
  SaveDataState(datasources::DataSourceStatePath().c_str(), &m.source, sizeof m.source);
  SaveDataState(SysStatePath().c_str(), &m.sys, sizeof m.sys);
  // The title without a stamp kind names nothing: the project (or the program alone)
  // that was open before the editor is still open, and the title names it again.
  if (m.titleBefore[0] && host && host->MainWindowHandle)
    SetWindowTextA(host->MainWindowHandle, m.titleBefore);
  else
    ZiradadTitleSet(0);
  // The stamp leaves the drawing window with the module, and with it its name and its
  // changes, which were the stamp's to save.
  DrawingEmpty();
  if (host) std::snprintf(host->DrawingFileName, sizeof host->DrawingFileName, "%s", m.drawingNameBefore);
  WindowRedraw();
  ChangeVOLMARKToolBar(0, 0);
  CheckVOLMARKMenu(0, 1, -1);
  SetMainGrafikFunkction(nullptr);
  SetProjectPagesProhibid(0);
}

void ZiradadMenuInsert() {
  ZiradadModuleState& m = ZiradadModule();
  PageModuleMenuInsert("&Embléma", m.menuTitle, sizeof m.menuTitle, kOwnerDrawMenu);
}

void ZiradadMenuStates(HWND) {
  HMENU menu = ModuleMenu();
  if (!menu) return;
  const ApplDllVezMu* host = ModuleHost();
  CheckRootModulMenu(menu, host ? host->EditAllowed : 0, CurrentFieldState().pageNumber, 1, 512);
}

void ZiradadMenuGreys() {
  HMENU bar = ModuleHostMenuBar();
  if (!bar) {
    const ApplDllVezMu* host = ModuleHost();
    bar = host && host->MainWindowHandle ? GetMenu(host->MainWindowHandle) : nullptr;
  }
  if (!bar) return;
  // A command may stand in more than one pull-down of the bar (the drawing settings in the
  // host's and in the module's): each one is set.
  const auto set = [bar](UINT id, bool enabled) {
    const int count = GetMenuItemCount(bar);
    for (int i = 0; i < count; ++i)
      if (HMENU popup = GetSubMenu(bar, i)) EnableMenuItem(popup, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  };
  // The stamp dialog edits what the drawing and coordinate settings would change.
  const bool dialogOpen = ZiradadModule().dialog != nullptr;
  for (const UINT id : {IDM_BASE_DRAWING_SETTINGS, IDM_BASE_COORDINATE_SYSTEM}) set(id, !dialogOpen);
  for (const int32_t id : kAllPagesTextCommands) set(static_cast<UINT>(id), false);
}

void ZiradadTitleSet(int kind) {
  ZiradadModuleState& m = ZiradadModule();
  if (!m.titleWord[0]) ModuleStringCopy(404, m.titleWord, sizeof m.titleWord, "Embléma szerkesztés:...."_cp);
  std::string title = "TarvoCAD VOLMARK V10.1 - ";
  if (kind >= 1 && kind <= kStampKinds) {
    const char* name = StampKindName(kind);
    title += std::string(m.titleWord) + " - " + name;
    StampDrawingNameSet(name);
  } else {
    title += " - - - ";
  }
  if (const ApplDllVezMu* host = ModuleHost(); host && host->MainWindowHandle)
    SetWindowTextA(host->MainWindowHandle, title.c_str());
}
