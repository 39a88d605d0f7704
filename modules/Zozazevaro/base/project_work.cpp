// Opening and closing the project for the documentation module, and its redraw hooks.
#include "project_work.h"

#include <cstdio>
#include <cstring>

#include "moduleentry/module_entry.h"
#include "frame/module_log.h"
#include "frame/worker.h"
#include "docoutput/bus_wire_names.h"
#include "logical/logical_output.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "logical/logical_page_store.h"
#include "page_store.h"
#include "paths.h"
#include "moduleframe/module_data.h"
#include "plans/page_lock.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "record_render.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "moduleentry/project_open.h"
#include "stores/project_records.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "docoutput/title_block_draw.h"
#include "volmarkmain.h"
#include "volmarkmain_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kDocumentModuleCommand = IDM_VOLMARK_DOCUMENTATION;
constexpr int32_t kDifferencePages = 0x80;
constexpr int32_t kDifferenceTarget = 0x20;
constexpr int32_t kCircuitKind = 2;
constexpr int32_t kLayoutKind = 10;
constexpr int32_t kGeneralKind = 12;

ApplDllVezMu* Host() { return ModuleHost(); }

bool DifferenceMarks() { return ProjectServices().isDifferent(4) != 0; }

int32_t Fail(HWND mainDialog) {
  PostMessageA(mainDialog, WM_COMMAND, IDCANCEL, 0);
  return 1;
}

void RecordView(int32_t type) { record_wiew(type); }

}  // namespace

int32_t DocumentPageHook(int32_t page) { return logical::LogicalPageRead(page); }

int32_t DocumentProjectOpen(HWND mainDialog) {
  docoutput::DocumentProjectState& state = docoutput::DocumentProject();
  state.mainDialog = mainDialog;
  CheckVOLMARKToolBar(kDocumentModuleCommand, 0);
  SetProjectPagesProhibid(1);
  ApplDllVezMu* host = Host();
  char folder[MAX_PATH] = "";
  InsertDriveName("\\TarvoWin32\\", folder, sizeof folder);
  if (DataBaseStart(mainDialog, host ? host->RcLanguageSuffix : "", folder) < 0) return Fail(mainDialog);
  docoutput::PrintStateLoad();
  if (!logical::LogicalPageAllocate()) return Fail(mainDialog);
  state.projectOpen = 0;
  state.currentField = 0;
  // The shared project opening: the project named in the system paths (message 52
  // without one), its data file by its version code, the settings, the current field
  // and the project database.
  if (ModuleDataOpen() != 0) return Fail(mainDialog);
  state.projectOpen = 1;
  state.currentField = FieldUnit().currentField;
  state.openedField = state.currentField;
  // The module's list and data files go where the shared open put the project's data.
  std::snprintf(state.dataFolder, sizeof state.dataFolder, "%s", FieldProject().dataDirectory);
  ProjectServices().modulePageHook = DocumentPageHook;
  DocumentPageServicesInstall(true);
  BusWireDataRead();
  if (host) {
    host->PreRedrawHook = DocumentPreRedrawHook;
    host->PostRedrawHook = DocumentPostRedrawHook;
  }
  if (!StampMemoryAlloc(12)) return Fail(mainDialog);
  if (host && DifferenceMarks()) host->ModuleOptionBits |= kDifferencePages;
  ProjectServices().setMainWindowTitle(0);
  return 0;
}

namespace {

// A job still running is told to stop and waited for, so that nothing it uses is
// released under it.
void JobStop() {
  docoutput::DocumentProjectState& state = docoutput::DocumentProject();
  if (!state.jobThread) return;
  if (Ell* ell = ModuleEll()) ell->KeepRunning = 0;
  WorkerThreadWait(state.jobThread);
  CloseHandle(state.jobThread);
  state.jobThread = nullptr;
  state.jobFlag = 0;
}

}  // namespace

void DocumentProjectClose() {
  docoutput::DocumentProjectState& state = docoutput::DocumentProject();
  JobStop();
  CheckVOLMARKToolBar(kDocumentModuleCommand, 1);
  docoutput::PrintStateSave();
  ApplDllVezMu* host = Host();
  if (host && DifferenceMarks()) host->ModuleOptionBits &= ~kDifferencePages;
  if (host) {
    if (host->PreRedrawHook == DocumentPreRedrawHook) host->PreRedrawHook = nullptr;
    if (host->PostRedrawHook == DocumentPostRedrawHook) host->PostRedrawHook = nullptr;
  }
  if (state.projectOpen) {
    ProjectSettingsRecord& settings = CurrentProjectSettings();
    // The stored settings still name the field the module opened with: a field made
    // current since (a page opened in its own field) is written even where the record
    // in memory already names it.
    if (settings.currentField != state.currentField || state.currentField != state.openedField) {
      settings.currentField = static_cast<uint8_t>(state.currentField);
      settings.changed = 1;
    }
    ProjectStateSave(settings);
    ModuleDataClose();
  }
  state.projectOpen = 0;
  DocumentPageServicesInstall(false);
  logical::LogicalPageFree();
  StampMemoryFree();
  DataBaseStop();
  SetProjectPagesProhibid(0);
}

void DocumentPreRedrawHook(HDC) {
  if (!docoutput::DocumentProject().started) return;
  SetBaseCheckMouseSkip(20);
  ProjectServiceProcs& services = ProjectServices();
  services.fillStampVariables();
  const int kind = CurrentFieldState().pageKind;
  ApplDllVezMu* host = Host();
  DrawingDataPage* page = host ? static_cast<DrawingDataPage*>(host->DrawingDataPage) : nullptr;
  docoutput::TitleBlockDraw(kind == kGeneralKind || kind == kLayoutKind ? 1 : 0, nullptr, page, RecordView);
  services.drawDifferenceOverlay();
}

void DocumentPostRedrawHook() {
  const int kind = CurrentFieldState().pageKind;
  if (kind == kCircuitKind) {
    logical::LogicalPageRedrawScreen();
    return;
  }
  if (kind != 1 && kind != 6) return;
  ApplDllVezMu* host = Host();
  const bool fromDifference = host && DifferenceMarks() && (host->ModuleOptionBits & kDifferenceTarget);
  // The names of a difference drawing are those of the drawing the overlay shows.
  RecordBufferDesc* previous = nullptr;
  RecordBufferDesc* difference = PageDifference().buffer;
  if (fromDifference && difference) previous = DrawingDataAdressExt(difference, 1);
  else DrawingDataAdress(1);
  logical::LogicalOutputScreenInstall();
  docoutput::DrawBusWireNames();
  if (previous) DrawingDataAdressExt(previous, 1);
}
