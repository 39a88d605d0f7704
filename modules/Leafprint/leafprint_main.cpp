// Leafprint, the page print library of the electrical modules: loaded by path for every
// print or page DXF export of the page in memory and freed after it. Its one export
// takes over the caller's page context and runs the direct print, the one-page print or
// the page DXF export.
#include <type_traits>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "moduleentry/page_print_entry.h"
#include "one_page_print.h"
#include "output_engine.h"
#include "leafprint_page_context.h"
#include "page_dxf_export.h"
#include "page_print_run.h"
#include "stores/project_database.h"
#include "tarvo_export.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kFirstSqlVersion = 25;

// Leaves the library as a fresh load has it, whatever the flow did.
struct CallScope {
  ~CallScope() {
    SetOutputHostRecord(nullptr);
    LeafContextRelease();
  }
};

}  // namespace

extern "C" TARVO_EXPORT void LeafprintasMain(ApplDllVezMu* host, Ell* ell, int32_t titleBlockSwitch,
                                             DrawingDataPage* titleBlockSheet, DrawingDataPage* pageSheet,
                                             RecordBufferDesc titleBlockMemory, const char* const* titleBlockTexts,
                                             uint8_t* settings, uint8_t* pageField, int32_t* plane1,
                                             int32_t* plane2, int32_t* plane3, int32_t* plane4, int32_t* plane5,
                                             void* places, void* fieldNames, void* fieldGroups,
                                             void* terminalTypes, void* busWires, void* symbolBuffer,
                                             int32_t pageCount, int32_t placeCount, const int16_t* fieldStates,
                                             int32_t mode, int32_t variantSwitch, int32_t) {
  if (!LeafRecordsAccepted(host, ell)) return;
  CallScope scope;
  int32_t* const planes[5] = {plane1, plane2, plane3, plane4, plane5};
  LeafContextTake(host, ell, titleBlockSwitch, titleBlockSheet, pageSheet, titleBlockMemory, titleBlockTexts,
                  settings, pageField, planes, places, fieldNames, fieldGroups, terminalTypes, busWires,
                  symbolBuffer, pageCount, placeCount, fieldStates, mode, variantSwitch);
  SetOutputHostRecord(host);
  const bool onePage = LeafOnePageCondition();
  if (mode != 0 && onePage && OnePageDialogFlow() == 0) return;
  if (ProjectSqlOpen() != 0) {
    // The one-page choices were made: they stay with the printer, the base gets its own.
    if (mode != 0 && onePage) OnePageSettingsWrite();
    return;
  }
  if (mode != 0) {
    PagePrintWithAbort();
    if (onePage) OnePageSettingsWrite();
  } else {
    RunPageDxfExport();
  }
  if (ell->ProjectDataVersion >= kFirstSqlVersion) ProjectSqlClose();
}

// The entry's type is the one the callers load it by.
static_assert(std::is_same_v<decltype(&LeafprintasMain), LeafprintasMainProc>);
