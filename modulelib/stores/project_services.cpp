// Defaults of the project services: the exports of the graphic base, the shell's
// services as installed (frame/module_shell.h) and the kit's own page and field calls.
// The module library's steps stay empty until a module's start installs them.
#include "stores/project_services.h"

#include "frame/ell.h"

#include "frame/module_log.h"
#include "frame/module_shell.h"
#include "designation.h"
#include "dictionary.h"
#include "drawing_size.h"
#include "highlight.h"
#include "record_api.h"
#include "stores/field_database.h"
#include "stores/page_lists.h"
#include "text_draw.h"
#include "view.h"
#include "window_redraw.h"

namespace modulekit {

namespace {

void (*g_extend)(ProjectServiceProcs&) = nullptr;

void DrawingBufferCurrent() { DrawingDataAdress(1); }
void PasteBufferNote() { GetPasteDataAdress(); }

// The shell's entries call the services installed at the time of the call.
void ShellEntries(ProjectServiceProcs& p) {
  using S = ShellServices;
  p.singleLineProjectIndent = [] {
    return ShellServiceCall(&S::singleLineProjectIndent, "GetSingleLineProjectIndent");
  };
  p.loadPlanNatureState = [](int32_t which, uint8_t* record) {
    ShellServiceCall(&S::loadPlanNatureState, "LoadPlanNatureState", which, record);
  };
  // The page tool shows the titles of the pages from the electrical record: they go there
  // as it is told of the pages.
  p.applPageToolSet = [](int32_t count, int32_t page, int32_t first) {
    PageTitlesToShell();
    ShellServiceCall(&S::applPageToolSet, "ApplPageToolSet", count, page, first);
  };
  p.isDifferent = [](int32_t query) { return ShellServiceCall(&S::isDifferent, "IsDiffrent", query); };
  p.loadFieldMarkeredPlanState = [](int32_t unit) {
    ShellServiceCall(&S::loadFieldMarkeredPlanState, "LoadFieldMarkeredPlanState", unit);
  };
  p.saveFieldMarkeredPlanState = [](int32_t unit) {
    ShellServiceCall(&S::saveFieldMarkeredPlanState, "SaveFieldMarkeredPlanState", unit);
  };
  p.clearProjectTreePagesState = [](int32_t field) {
    ShellServiceCall(&S::clearProjectTreePagesState, "ClearProjectTreePagesState", field);
  };
  p.logViewerGetPosition = [](int32_t* field, int32_t* sheet, int32_t* page) {
    return ShellServiceCall(&S::logViewerGetPosition, "LogViewerGetPosition", field, sheet, page);
  };
  p.viewerAddSerchElem = [](int32_t code, int32_t mode, int32_t field, int32_t sheet, int32_t page) {
    return ShellServiceCall(&S::viewerAddSerchElem, "ViewerAddSerchElem", code, mode, field, sheet, page);
  };
  p.logViewerDrawLogElem = [](HDC dc, int32_t field, int32_t sheet, int32_t page) {
    ShellServiceCall(&S::logViewerDrawLogElem, "LogViewerDrawLogElem", dc, field, sheet, page);
  };
  p.setBaseCheckMouseSkip = [](int32_t count) {
    return ShellServiceCall(&S::setBaseCheckMouseSkip, "SetBaseCheckMouseSkip", count);
  };
  p.terminalTablesV910Close = [] {
    ShellServiceCall(&S::terminalTablesV910Close, "GetTerminalManufacturerFrom_V910_Close");
  };
  p.savePlanQualifiedVersions = [](int32_t unit) {
    ShellServiceCall(&S::savePlanQualifiedVersions, "SavePlanQualifiedVersions", unit);
  };
}

ProjectServiceProcs DefaultProcs() {
  ProjectServiceProcs p{};
  p.drawingBufferCurrent = DrawingBufferCurrent;
  p.allLayersClear = all_grafik_layers_clear;
  p.pasteBufferNote = PasteBufferNote;
  p.fontsCheck = FontEllenorzes;
  p.drawLightSet = SetDrawLight;
  p.deleteFloatingDesignationCursor = DeleteFloatingDesignationCursor;
  p.loadingDictionaryFile = LoadingDictionaryFile;
  p.pageNumberRegister = PageNumberRegister;
  p.coverPagePreDraw = StoreCoverPagePreDrawNone;
  p.setDrawingSize = SetDrawingSize;
  p.viewSet = ViewSet;
  p.scrollBarsSet = SetSrollButtom;
  p.windowRedraw = WindowRedraw;
  p.modulePageHook = StoreModulePageHookNone;
  p.currentFieldChange = CurrentFieldChange;
  ShellEntries(p);
  if (g_extend) g_extend(p);
  return p;
}

}  // namespace

ProjectServiceProcs& ProjectServices() {
  static ProjectServiceProcs procs = DefaultProcs();
  return procs;
}

void ProjectServicesReset() { ProjectServices() = DefaultProcs(); }

void ProjectServicesDefaultsExtend(void (*extend)(ProjectServiceProcs& procs)) {
  g_extend = extend;
  if (extend) extend(ProjectServices());
}

void ProjectStepNotInstalled(const char* step) { ModuleSystemLog("Project step not installed", step); }
int32_t StoreModulePageHookNone(int32_t) { return -1; }
void StoreCoverPagePreDrawNone() {}

}  // namespace modulekit
