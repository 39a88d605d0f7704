// The fitting plan module's library: its window procedure, start and end handed to the
// module entry when the library is loaded, and the two entries of total generation.
#include "vizazave_commands.h"
#include "fittingplans/fitting_plans.h"
#include "gen_main.h"
#include "moduleentry/module_entry.h"
#include "vizazave_frame.h"
#include "vizazave_generation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

[[gnu::constructor]] void VizazaveLoaded() {
  ModuleFrameProcs procs;
  procs.applWndProc = FittingWndProc;
  procs.start = FittingModuleResourcesLoad;
  procs.release = FittingModuleRelease;
  ModuleFrameSet(procs);
}

[[gnu::destructor]] void VizazaveUnloaded() { ModuleUnloadDetach(); }

}  // namespace

extern "C" TARVO_EXPORT VizazaveTotalGeneration TotalisGeneralasVegrehajtas;
extern "C" TARVO_EXPORT VizazavePlanNatureCollect PlanNature_Fields_Fitting_Collect;
extern "C" TARVO_EXPORT VizazavePlanNatureMade PlanNature_Fields_Fitting_Made;
extern "C" TARVO_EXPORT VizazaveCompareDataClear FittingPlace_Clear_Compare_Data;

extern "C" TARVO_EXPORT LRESULT ApplWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return FittingWndProc(window, message, wParam, lParam);
}

extern "C" TARVO_EXPORT int32_t VizazaveGenMain(int32_t start, ApplDllVezMu* host, Ell* ell, HWND analysisWindow,
                                                HWND progressWindow, HWND progressBar,
                                                const char* const*) {
  return FittingGenMain(start, host, ell, analysisWindow, progressWindow, progressBar);
}

extern "C" TARVO_EXPORT int32_t TotalisGeneralasVegrehajtas(const PlaceRecord* places, int32_t placeCount,
                                                            const uint8_t* fieldNames, const void* projectFields,
                                                            const uint8_t* planData) {
  fittingplans::FittingFieldGeneration(places, placeCount, fieldNames, projectFields, planData);
  return 0;
}

extern "C" TARVO_EXPORT int32_t PlanNature_Fields_Fitting_Collect(const PlaceRecord* places, int32_t placeCount,
                                                                  const uint8_t* fieldNames, const void* projectFields,
                                                                  const uint8_t* planData, void* listOut) {
  fittingplans::PlanNatureFieldsFittingCollect(places, placeCount, fieldNames, projectFields, planData, listOut);
  return 0;
}

extern "C" TARVO_EXPORT int32_t PlanNature_Fields_Fitting_Made(const PlaceRecord* places, int32_t placeCount,
                                                               const uint8_t* fieldNames, const void* projectFields,
                                                               const uint8_t* planData) {
  fittingplans::PlanNatureFieldsFittingMade(places, placeCount, fieldNames, projectFields, planData);
  return 0;
}

extern "C" TARVO_EXPORT int32_t FittingPlace_Clear_Compare_Data() {
  fittingplans::FittingPlaceClearCompareData();
  return 0;
}
