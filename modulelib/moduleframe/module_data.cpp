// Module data open and close: the project open of the data stores with this library's
// plan pages, title block, window title and plan data in its services, so that the
// module's pages load and store their files and every redraw shows the title block.
#include "moduleframe/module_data.h"

#include "appl_dll_vez_mu.h"
#include "moduleentry/module_entry.h"
#include "plans/main_window_title.h"
#include "plandata/plan_data.h"
#include "plans/plan_pages.h"
#include "plandata/stamp.h"
#include "plans/stamp_variables.h"
#include "plans/technical_plans.h"
#include "record_api.h"
#include "stores/catalogue_records.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "moduleentry/project_open.h"
#include "stores/project_services.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace modulelib {

namespace {

// A bit of the second option word (the shell sets it at its start), cleared while a
// module's data are open.
constexpr int32_t kOptionNoModuleData = 2;

// The title block has a buffer of its own; without it a load would replace the page's
// drawing and a store would write the page as the title block. Every caller of the
// services means the title block's buffer, so it is always the one selected.
void StampLoad(int32_t kind, int32_t page, int32_t) {
  if (Stamp().allocated) StampFileLoad(kind, page, 1);
}
void StampSave(int32_t kind, int32_t page, int32_t) {
  if (Stamp().allocated) StampFileSave(kind, page, 1);
}
void StampFree() { StampMemoryFree(); }

// The title block's field texts come from the module's own project and field headers;
// the page's own sheet, which a project-level single-line title block is fitted to, and
// the drawing standard from the host.
constexpr int32_t kOptionGostStandard = 0x10000;

void StampSourcesBind() {
  StampSources& sources = StampSourcesGet();
  sources.project = &ProjectHeader();
  sources.field = &CurrentFieldHeader();
  if (const ApplDllVezMu* host = ModuleHost()) {
    sources.page = static_cast<const DrawingDataPage*>(host->DrawingDataPage);
    sources.gostStandard = (host->SystemOptionBits & kOptionGostStandard) ? 1 : 0;
  }
}

void ModuleCommonServices(ProjectServiceProcs& procs) {
  PlanPagesServices(procs);
  procs.setMainWindowTitle = SetMainWindowTitle;
  procs.stampFileLoad = StampLoad;
  procs.stampFileSave = StampSave;
  procs.stampMemoryFree = StampFree;
  procs.fillStampVariables = FillStampVariables;
  procs.stampFieldsDraw = ModuleStampFieldsDraw;
  procs.loadPlanDataList = LoadPlanDataList;
}

}  // namespace

void ModuleDataServicesInstall() {
  ShellServicesFromVolmarkMain();
  // The title blocks' imprint in a translated installation: VolmarkMain's plan text.
  char imprint[128] = {};
  PlanString(107, imprint, sizeof imprint);
  StampImprintTranslationSet(imprint);
  // The quantity unit a cost record starts with.
  char costUnit[11] = {};
  PlanString(81, costUnit, sizeof costUnit);
  CostDataUnitDefaultSet(costUnit);
  // The name of a list page's title block taken from the single-line one.
  char fallback[51] = {};
  ElSysString(241, fallback, sizeof fallback);
  StampFallbackTitleSet(fallback);
  StampSourcesBind();
  PlanDataHooksGet().revisionFieldsBind = StampRevisionFieldsBind;
  ProjectServicesDefaultsExtend(ModuleCommonServices);
}

void ModulePreRedraw(HDC dc) {
  const ApplDllVezMu* host = ModuleHost();
  if (host && (host->MouseModeBits & kOptionNoModuleData)) return;
  ProjectRedrawHook(dc);
}

void LogViewerJump(int kind) { ViewerPositionGo(kind); }

int ModuleDataOpen() {
  ModuleDataServicesInstall();
  if (ProjectOpen() != 0) return 1;
  if (ApplDllVezMu* host = ModuleHost()) {
    host->MouseModeBits &= ~kOptionNoModuleData;
    host->PreRedrawHook = ModulePreRedraw;
  }
  return 0;
}

void ModuleDataClose() {
  if (ApplDllVezMu* host = ModuleHost()) {
    host->MouseModeBits |= kOptionNoModuleData;
    if (host->PreRedrawHook == ModulePreRedraw) host->PreRedrawHook = nullptr;
  }
  ProjectClose();
  // The technical plan database, where the module opened it.
  CloseTechnicalPlanDatabase();
}

void ModuleDataCloseAndClear() {
  ModuleDataClose();
  StampMemoryFree();
  all_grafik_layers_clear();
  if (ApplDllVezMu* host = ModuleHost()) {
    if (RecordPosition* drawing = host->DrawingPositionRecord) drawing->changed = 0;
  }
}

}  // namespace modulelib
