// The calls of the project open and close, the field switch and the project settings
// into the graphic base, the electrical shell and the plan documentation dialogs. The
// defaults are the base's exports and the shell's installed services. The steps of the
// module library (page drawings, title blocks, window title, plan data, page toolbar,
// deviation overlay) have no default: they are empty until a module's start installs
// them. The kit's callers, and the library's where it runs without a module's start (its
// own tests), ask ProjectStepInstalled or call through ProjectStepCall, so that a step
// that never ran is never taken for one that did. Tests replace entries through the
// table.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulekit {

struct ProjectServiceProcs {
  // Graphic base: make the drawing buffer current, clear every layer, note the paste
  // buffer, check the fonts of the settings and restore the drawing colours.
  void (*drawingBufferCurrent)();
  void (*allLayersClear)();
  void (*pasteBufferNote)();
  void (*fontsCheck)(int32_t listFlag);
  void (*drawLightSet)();
  // Command loop: the floating designation cursor.
  void (*deleteFloatingDesignationCursor)();
  // Text services: the translation dictionary named in the drawing system's block.
  int32_t (*loadingDictionaryFile)(HWND owner, char* name, char* folder, int32_t readOnly);
  // Electrical shell (its installed services, frame/module_shell.h).
  int32_t (*singleLineProjectIndent)();
  void (*loadPlanNatureState)(int32_t projectFlag, uint8_t* planNature);
  void (*applPageToolSet)(int32_t pageCount, int32_t page, int32_t firstPage);
  void (*savePlanQualifiedVersions)(int32_t fieldUnit);
  int32_t (*isDifferent)(int32_t query);
  // Electrical shared services.
  void (*terminalTablesV910Close)();
  void (*loadFieldMarkeredPlanState)(int32_t fieldUnit);
  void (*saveFieldMarkeredPlanState)(int32_t fieldUnit);
  // Plan documentation dialogs.
  void (*releasePageLock)();
  void (*stampFileLoad)(int32_t pageKind, int32_t page, int32_t flag);
  void (*stampFileSave)(int32_t pageKind, int32_t page, int32_t flag);
  void (*stampMemoryFree)();
  void (*setMainWindowTitle)(int32_t mode);
  void (*loadPlanDataList)();
  // Page lists and page files, and the page drawings of the plan documentation.
  void (*clearProjectTreePagesState)(int32_t field);
  void (*loadPageDrawing)(int32_t page);
  int32_t (*savePageDrawing)(int32_t page);
  // The page store of the page jobs' saves: the field's pages, or a module's own pages
  // with a range of their own.
  int (*pageNumberRegister)(int page);
  // The log viewer, the view of the graphic base and the title block fields, for the
  // redraw hook of an open project and the jump to a position the viewer names.
  int32_t (*logViewerGetPosition)(int32_t* field, int32_t* sheet, int32_t* page);
  int32_t (*viewerAddSerchElem)(int32_t code, int32_t mode, int32_t field, int32_t sheet, int32_t page);
  void (*logViewerDrawLogElem)(HDC dc, int32_t field, int32_t sheet, int32_t page);
  void (*coverPagePreDraw)();
  void (*fillStampVariables)();
  void (*stampFieldsDraw)(HDC dc);
  void (*drawDifferenceOverlay)();
  int32_t (*setBaseCheckMouseSkip)(int32_t count);
  void (*setDrawingSize)();
  void (*viewSet)();
  void (*scrollBarsSet)();
  void (*setPageToolbarButtons)();
  void (*windowRedraw)();
  // The module's own page hook (each module supplies it).
  int32_t (*modulePageHook)(int32_t page);
  // The switch to another field that a jump of the log viewer makes: the library's field
  // change, or a module's own that also reads its field records.
  void (*currentFieldChange)(int32_t field, int32_t page);
};
ProjectServiceProcs& ProjectServices();
// Puts every entry back to its default.
void ProjectServicesReset();
// The plan pages install their entries here: the defaults, and every reset, take them.
void ProjectServicesDefaultsExtend(void (*extend)(ProjectServiceProcs& procs));

// Notes in the system log that a step of the module library was asked for while no
// module's start had installed it.
void ProjectStepNotInstalled(const char* step);
// Whether the entry of a step is installed; when it is not, the log names the step and
// the caller leaves it out (a step that gives a result counts as failed).
template <typename Entry>
bool ProjectStepInstalled(Entry* entry, const char* step) {
  if (entry != nullptr) return true;
  ProjectStepNotInstalled(step);
  return false;
}
// Calls a step where it is installed; where not, the log names it and a step that gives
// a result gives 0: nothing was done.
template <typename Result, typename... Parameters, typename... Arguments>
Result ProjectStepCall(Result (*entry)(Parameters...), const char* step, Arguments... arguments) {
  if (!ProjectStepInstalled(entry, step)) return Result();
  return entry(arguments...);
}
// Until a module gives its own page hook.
int32_t StoreModulePageHookNone(int32_t page);
// The cover page's pre-draw while no cover page module is running: nothing to prepare.
void StoreCoverPagePreDrawNone();

}  // namespace modulekit
