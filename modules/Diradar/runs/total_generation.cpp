// The total generation protocol and its three drivers.
#include "total_generation.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/analysis_state.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "dbflister_generation.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "moduleentry/progress_dialogs.h"
#include "pageprint/page_post_redraw.h"
#include "base/diradar_page_redraw.h"
#include "base/analysis_log_lines.h"
#include "phase_sequencer.h"
#include "docfiles/plan_kinds.h"
#include "plandata/plan_data.h"
#include "plans/error_log.h"
#include "plandata/stamp.h"
#include "stores/designations.h"
#include "stores/project_records.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "vizazave_generation.h"
#include "volmarkmain.h"
#include "wirochart_generation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kFieldText = 10202;
constexpr int32_t kLoadError = 1003;
constexpr int kLastField = 254;

enum class Callee { kCharts, kFitting, kDbase };

// The entries as the callees' faces declare them.
using ChartInit = decltype(&WirochartGenMain);
using ChartCall = WirochartTotalGeneration*;
using FittingInit = decltype(&VizazaveGenMain);
using FittingCall = VizazaveTotalGeneration*;
using DbaseInit = decltype(&DbflisterGenMain);
using DbaseCall = DbflisterTotalGeneration*;

std::string ShellText(int32_t id, const char* fallback) {
  char text[256] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? std::string(text) : cp1250::FromUtf8(fallback);
}

void LoadErrorLog(const std::string& what) { GenerationLoadError(what.c_str()); }

// A callee's start runs on the module's drawing store, whichever store the worker had
// current; the callee may make a store of its own current, so the module's drawing and
// the store current before are put back after it.
template <class Start>
int32_t OnModuleDrawingStore(Start start) {
  RecordBufferDesc* previous = DrawingDataAdress(1);
  RecordBufferDesc* own = DrawingDataAdressExt(nullptr, 0);
  DrawingDataAdressExt(own, 1);
  const int32_t refused = start();
  DrawingDataAdressExt(own, 1);
  if (previous && previous != own) DrawingDataAdressExt(previous, 0);
  return refused;
}

}  // namespace

void GenerationLoadError(const char* what) {
  char line[400];
  std::snprintf(line, sizeof line, ShellText(kLoadError, "%s nem tölthető be!").c_str(), what);
  HibaNaplo(-1, line);
}

int32_t FittingModuleStart(decltype(&VizazaveGenMain) start, HWND progressDialog) {
  return OnModuleDrawingStore([&] {
    StampFieldsPrepare();
    return start(1, ModuleHost(), ModuleEll(), ModuleMainWindow(), progressDialog,
                 GetDlgItem(progressDialog, kProgressBarItem), Stamp().slots);
  });
}

namespace {

struct Driver {
  Callee callee;
  const char* file;
  const char* initName;
  const char* initMissing;
  const char* callMissing;
};

int RunGeneration(const Driver& d) {
  HWND dialog = Worker().progressDialog;
  ApplDllVezMu* host = ModuleHost();
  Ell* ell = ModuleEll();
  if (ProgressOption(kOptionShowTexts)) {
    const std::string title = d.callee == Callee::kCharts ? AnalysisText(496, "Készülék/kábel táblák generálása")
                              : d.callee == Callee::kFitting ? ShellText(301, "Szerelési tervek generálása")
                                                             : AnalysisText(497, "dBase listák generálása");
    SetDlgItemTextA(dialog, kProgressInfoItem, title.c_str());
    SetDlgItemTextA(dialog, kProgressStatusItem, ShellText(303, "Generálás...").c_str());
  }
  SetDlgItemTextA(dialog, kProgressPageItem, "-");
  SetDlgItemTextA(dialog, kFieldText, "-");
  Worker().total = 0;
  Worker().count = 0;
  PageProgressAdvance(0);
  const std::string path = std::string(host ? host->InstallationRoot : "C:\\") + "TarvoWin32\\Volmark\\" + d.file;
  HMODULE library = LoadLibraryA(path.c_str());
  if (!library) {
    LoadErrorLog(path);
    return 1;
  }
  FARPROC init = GetProcAddress(library, d.initName);
  if (!init) {
    LoadErrorLog(d.initMissing);
    FreeLibrary(library);
    return 1;
  }
  FARPROC call = GetProcAddress(library, "TotalisGeneralasVegrehajtas");
  if (!call) {
    LoadErrorLog(cp1250::FromUtf8(d.callMissing));
    FreeLibrary(library);
    return 1;
  }
  HWND main = ModuleMainWindow();
  int32_t dbaseMode = 0;
  int32_t refused = 0;
  if (d.callee == Callee::kDbase) {
    refused = reinterpret_cast<DbaseInit>(init)(1, host, ell, dialog, &dbaseMode);
  } else if (d.callee == Callee::kCharts) {
    refused = OnModuleDrawingStore([&] { return reinterpret_cast<ChartInit>(init)(1, host, ell, main, dialog); });
  } else {
    refused = FittingModuleStart(reinterpret_cast<FittingInit>(init), dialog);
  }
  if (refused != 0) {
    FreeLibrary(library);
    return 1;
  }
  const uint8_t* marks = AnalysisFieldMarks();
  const FieldTitleTable& titles = ProjectFieldTitles();
  const FieldNameTable& names = ProjectFieldNames();
  int result = 0;
  for (int f = 1; f <= kLastField && result == 0; ++f) {
    if (titles.flag[f - 1] != 2 || !marks[f - 1]) continue;
    if (!WorkerKeepRunning()) {
      result = 1;
      break;
    }
    if (AnalysisFieldOpenAndLog(f, d.callee == Callee::kFitting ? 8 : 0) != 0) {
      result = 1;
      break;
    }
    const PlaceStore& places = Places();
    const int32_t n = places.count;
    const PlaceRecord* list = places.records.data();
    // The designation and title tables go whole, as bytes: field f's designation at
    // 6 + 17 (f - 1).
    const auto* designations = reinterpret_cast<const char*>(&names);
    const auto* titleBytes = reinterpret_cast<const uint8_t*>(&titles);
    const int32_t device = SettingsWord(246), cable = SettingsWord(250);
    if (n == 0) {
      AnalysisFieldWithoutPlaces(f);
      if (d.callee == Callee::kCharts) {
        if (device) ProgressAdvance(1);
        if (cable) ProgressAdvance(1);
      } else {
        ProgressAdvance(1);
      }
      continue;
    }
    auto after = [&result]() {
      if (!WorkerKeepRunning()) {
        result = 1;
        return false;
      }
      PageProgressAdvance(1);
      ProgressAdvance(1);
      return true;
    };
    switch (d.callee) {
      case Callee::kCharts: {
        Worker().total += (device ? 1 : 0) + (cable ? 1 : 0);
        LoadPlanDataList();
        const auto chart = reinterpret_cast<ChartCall>(call);
        if (device) {
          if (host) host->PostRedrawHook = nullptr;
          chart(1, 0, list, n, designations, titleBytes);
          if (host) host->PostRedrawHook = pageprint::PagePostRedraw;
          if (!after()) break;
        }
        if (cable) {
          if (host) host->PostRedrawHook = nullptr;
          chart(0, 1, list, n, designations, titleBytes);
          if (host) host->PostRedrawHook = pageprint::PagePostRedraw;
          after();
        }
        break;
      }
      case Callee::kFitting:
        Worker().total += 1;
        // The plans' data go with the field they belong to, as for the charts.
        LoadPlanDataList();
        if (host) host->PostRedrawHook = nullptr;
        reinterpret_cast<FittingCall>(call)(list, n, reinterpret_cast<const uint8_t*>(designations), &titles,
                                            reinterpret_cast<const uint8_t*>(&PlanData().record));
        if (host) {
          host->PostRedrawHook = pageprint::PagePostRedraw;
          host->PreRedrawHook = PagePreRedraw;
        }
        after();
        break;
      case Callee::kDbase:
        Worker().total += 1;
        reinterpret_cast<DbaseCall>(call)(list, n, designations, titleBytes);
        after();
        break;
    }
  }
  if (d.callee == Callee::kCharts)
    reinterpret_cast<ChartInit>(init)(0, nullptr, nullptr, nullptr, nullptr);
  else if (d.callee == Callee::kFitting)
    reinterpret_cast<FittingInit>(init)(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  else
    reinterpret_cast<DbaseInit>(init)(0, nullptr, nullptr, nullptr, &dbaseMode);
  FreeLibrary(library);
  return result;
}

}  // namespace

int RunChartGenerationForFields() {
  return RunGeneration({Callee::kCharts, "Wirochart.Dll", "WirochartGenMain", "WirochartGenMain",
                        "Készülék/kábel tábla:TotalisGeneralasVegrehajtas"});
}

int RunFittingGenerationForFields() {
  return RunGeneration({Callee::kFitting, "Vizazave.Dll", "VizazaveGenMain", "VizazaveGenMain",
                        "TotalisGeneralasVegrehajtas"});
}

int RunDbaseListGenerationForFields() {
  return RunGeneration({Callee::kDbase, "Dbflister.Dll", "DbflisterGenMain", "DbflisterGenMain",
                        "dBase:TotalisGeneralasVegrehajtas"});
}
