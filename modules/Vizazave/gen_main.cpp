// The fitting module's entry of total generation, called by the plan analysis.
#include "gen_main.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "data_load.h"
#include "frame/ell.h"
#include "fittingplans/fitting_plans.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "moduleentry/module_entry.h"
#include "moduleentry/project_open.h"
#include "moduleframe/module_data.h"
#include "paths.h"
#include "plandata/stamp.h"
#include "plans/error_log.h"
#include "record_api.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_database.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "terminalcatalogue/strip_list_build.h"
#include "vizazave_frame.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kCaption[] = "TarvoCAD VOLMARK V10.0 system ERROR:";
constexpr int32_t kHostLength = 10009;
constexpr int32_t kEllLength = 287375;
constexpr int32_t kStampQuiet = 0x10;

int32_t Refuse(HWND owner, const char* text, const char* caption) {
  BaseMessageBox(owner, text, caption, 16);
  return 1;
}

int32_t Prepare(ApplDllVezMu* host, Ell* ell, HWND analysisWindow, HWND progressWindow, HWND progressBar) {
  fittingplans::FittingGenerationState& g = fittingplans::FittingGeneration();
  g.ownerDialog = analysisWindow;
  g.progressDialog = progressWindow;
  g.progressBar = progressBar;
  if (!host || std::strncmp(host->VersionText, "V9.11", 6) != 0)
    return Refuse(progressWindow, "System Data version error! ('ApplDllVezMu' structura)", kCaption);
  if (host->RecordLength != kHostLength)
    return Refuse(progressWindow, "System Data long error! ('ApplDllVezMu' structura)", kCaption);
  if (!ell || std::strncmp(ell->VersionText, "V10.0", 6) != 0)
    return Refuse(progressWindow, "System Data version error! ('Ell' structura)", kCaption);
  if (ell->RecordLength != kEllLength)
    return Refuse(progressWindow, "System Data long error! ('Ell' structura)", kCaption);
  // The records are kept and the field's and project's words bound to them, as at a
  // module start: the analysis opened the field, and its write permission (none for a
  // read-only project) is the one the pages of this run are stored under.
  if (GenerationRecordsAccepted(host, ell, progressWindow) != 0) return 1;
  char path[260] = "";
  SetSystemRcName("\\TarvoWin32\\Volmark\\Vizazave", path, sizeof path);
  HINSTANCE resources = LoadLibraryA(path);
  if (reinterpret_cast<uintptr_t>(resources) < 32) return Refuse(progressWindow, path, "LoadLibrary ERROR");
  ModuleResourceInstance() = resources;
  // The module is not started for a total generation: the project, the age of its field
  // folders and the shell's and page services are taken here, so that the plans are
  // stored as pages of the field's own folder.
  ProjectFromSystemPaths();
  FieldProject().versionCode = ell->ProjectDataVersion;
  ModuleDataServicesInstall();
  fittingplans::FittingDatabaseStateLoad();
  if (LoadFittingTexts() != 0) return 1;
  if (FittingWorkBuffersTake() != 0) return 1;
  FieldStateRecord& state = CurrentFieldState();
  state.pageKind = fittingplans::kFittingPageKind;
  FittingPageStoreSelect();
  FieldUnit().fieldOpen = 1;
  FittingModule().started = 1;
  ProjectHeaderRead(0);
  FieldHeaderRead(FieldUnit().unit);
  FieldStatesRead(0);
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  ErrorLog().kind = CurrentProjectSettings().currentField;
  std::snprintf(ErrorLog().baseName, sizeof ErrorLog().baseName, "%s",
                CurrentProjectSettings().errorText2[0] ? CurrentProjectSettings().errorText2 : "Elemz\xe9sHiba");
  LoadErrorListOptions(nullptr, "FitGenSumm");
  host->ModuleOptionBits |= kStampQuiet;
  StampFileLoad(fittingplans::kFittingPageKind, 1, 1, false);
  host->ModuleOptionBits &= ~kStampQuiet;
  return ProjectSqlOpen() != 0 ? 1 : 0;
}

int32_t Release() {
  WriteErrorSummary();
  HINSTANCE& resources = ModuleResourceInstance();
  if (resources) FreeLibrary(resources);
  resources = nullptr;
  all_grafik_layers_clear();
  FittingWorkBuffersFree();
  FreeFittingBuffers();
  FittingModule().started = 0;
  terminalcatalogue::TerminalTypeSizesRelease();
  ProjectSqlClose();
  return 0;
}

}  // namespace

int32_t FittingGenMain(int32_t start, ApplDllVezMu* host, Ell* ell, HWND analysisWindow, HWND progressWindow,
                       HWND progressBar) {
  if (start == 0) return Release();
  return Prepare(host, ell, analysisWindow, progressWindow, progressBar);
}
