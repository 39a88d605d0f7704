// Defaults of the project services: the exports of the graphic base and the shell, and
// the stand-ins of the calls not built yet.
#include "stores/project_services.h"

#include "frame/module_log.h"
#include "drawing_size.h"
#include "highlight.h"
#include "record_api.h"
#include "text_draw.h"
#include "view.h"
#include "window_redraw.h"
#include "marked_plans.h"
#include "plan_nature.h"
#include "volmarkmain.h"

namespace {

void (*g_extend)(ProjectServiceProcs&) = nullptr;

void StandInLog(const char* what) { ModuleSystemLog("Project step not available", what); }

void DrawingBufferCurrent() { DrawingDataAdress(1); }
void PasteBufferNote() { GetPasteDataAdress(); }
int32_t SingleLineProjectIndent() { return GetSingleLineProjectIndent(); }
void PlanNatureLoad(int32_t which, uint8_t* record) {
  LoadPlanNatureState(which, reinterpret_cast<PlanNatureRecord*>(record));
}
// The module asks only for the field, sheet and page of the viewer's finding.
int32_t ViewerFindingPlace(int32_t* field, int32_t* sheet, int32_t* page) {
  int32_t kind = 0;
  double x = 0, y = 0;
  return LogViewerGetPosition(&kind, field, sheet, page, &x, &y);
}

ProjectServiceProcs DefaultProcs() {
  ProjectServiceProcs p{};
  p.drawingBufferCurrent = DrawingBufferCurrent;
  p.allLayersClear = all_grafik_layers_clear;
  p.pasteBufferNote = PasteBufferNote;
  p.fontsCheck = FontEllenorzes;
  p.drawLightSet = SetDrawLight;
  p.deleteFloatingDesignationCursor = StoreStandInDeleteFloatingDesignationCursor;
  p.loadingDictionaryFile = StoreStandInLoadingDictionaryFile;
  p.singleLineProjectIndent = SingleLineProjectIndent;
  p.loadPlanNatureState = PlanNatureLoad;
  p.applPageToolSet = ApplPageToolSet;
  p.savePlanQualifiedVersions = StoreStandInSavePlanQualifiedVersions;
  p.isDifferent = IsDiffrent;
  p.terminalTablesV910Close = StoreStandInTerminalTablesV910Close;
  p.loadFieldMarkeredPlanState = LoadFieldMarkeredPlanState;
  p.saveFieldMarkeredPlanState = SaveFieldMarkeredPlanState;
  p.releasePageLock = StoreStandInReleasePageLock;
  p.stampFileLoad = StoreStandInStampFileLoad;
  p.stampFileSave = StoreStandInStampFileSave;
  p.stampMemoryFree = StoreStandInStampMemoryFree;
  p.setMainWindowTitle = StoreStandInSetMainWindowTitle;
  p.loadPlanDataList = StoreStandInLoadPlanDataList;
  p.clearProjectTreePagesState = ClearProjectTreePagesState;
  p.loadPageDrawing = StoreStandInLoadPageDrawing;
  p.savePageDrawing = StoreStandInSavePageDrawing;
  p.logViewerGetPosition = ViewerFindingPlace;
  p.viewerAddSerchElem = ViewerAddSerchElem;
  p.logViewerDrawLogElem = LogViewerDrawLogElem;
  p.coverPagePreDraw = StoreStandInCoverPagePreDraw;
  p.fillStampVariables = StoreStandInFillStampVariables;
  p.stampFieldsDraw = StoreStandInStampFieldsDraw;
  p.drawDifferenceOverlay = StoreStandInDrawDifferenceOverlay;
  p.setBaseCheckMouseSkip = SetBaseCheckMouseSkip;
  p.setDrawingSize = SetDrawingSize;
  p.viewSet = ViewSet;
  p.scrollBarsSet = SetSrollButtom;
  p.setPageToolbarButtons = StoreStandInSetPageToolbarButtons;
  p.windowRedraw = WindowRedraw;
  p.modulePageHook = StoreModulePageHookNone;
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

void StoreStandInDeleteFloatingDesignationCursor() { StandInLog("DeleteFloatingDesignationCursor"); }
// Without the dictionary the texts stay untranslated.
int32_t StoreStandInLoadingDictionaryFile(HWND, const char*, void*, int32_t) {
  StandInLog("LoadingDictionaryFile");
  return 0;
}
// The plan-nature record keeps the defaults it was given.
void StoreStandInSavePlanQualifiedVersions(int32_t) { StandInLog("SavePlanQualifiedVersions"); }
void StoreStandInTerminalTablesV910Close() { StandInLog("GetTerminalManufacturerFrom_V910_Close"); }
void StoreStandInReleasePageLock() { StandInLog("ReleasePageLock"); }
void StoreStandInStampFileLoad(int32_t, int32_t, int32_t) { StandInLog("StampFileLoad"); }
void StoreStandInStampFileSave(int32_t, int32_t, int32_t) { StandInLog("StampFileSave"); }
void StoreStandInStampMemoryFree() { StandInLog("StampMemoryFree"); }
void StoreStandInSetMainWindowTitle(int32_t) { StandInLog("SetMainWindowTitle"); }
void StoreStandInLoadPlanDataList() { StandInLog("LoadPlanDataList"); }
// Without the page drawings the page shows nothing new and nothing is saved.
void StoreStandInLoadPageDrawing(int32_t) { StandInLog("LoadPageDrawing"); }
int32_t StoreStandInSavePageDrawing(int32_t) {
  StandInLog("SavePageDrawing");
  return 0;
}
// Without the viewer there is no position to go to, and nothing to mark.
void StoreStandInCoverPagePreDraw() { StandInLog("CoverPagePreDraw"); }
void StoreStandInFillStampVariables() { StandInLog("FillStampVariables"); }
void StoreStandInStampFieldsDraw(HDC) { StandInLog("StampFieldsDraw"); }
void StoreStandInDrawDifferenceOverlay() { StandInLog("DrawDifferenceOverlay"); }
void StoreStandInSetPageToolbarButtons() { StandInLog("SetPageToolbarButtons"); }
int32_t StoreModulePageHookNone(int32_t) { return -1; }
