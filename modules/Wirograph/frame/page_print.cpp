// The page print call into Leafprint. The library takes the module's tables in a fixed
// order; the logical page goes as its five planes, so that the printed pages carry
// their raster contents beside their drawings and title blocks.
#include "frame/page_print.h"

#include "appl_dll_vez_mu.h"
#include "ell.h"
#include "moduleentry/module_entry.h"
#include "frame/module_shell.h"
#include "logical_page.h"
#include "message_box.h"
#include "paths.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "win32.h"

namespace {

constexpr int32_t kLibraryMissing = 52;
constexpr char kLibrary[] = "\\TarvoWin32\\Volmark\\Leafprint.dll";
constexpr char kEntry[] = "LeafprintasMain";

typedef void (*LeafprintasMainProc)(ApplDllVezMu* host, Ell* ell, int32_t stampAllocated, int32_t stampPerPage,
                                    int32_t stampLoaded, RecordBufferDesc stampBuffer, void* pageList,
                                    uint8_t* settings, uint8_t* pageField, int32_t* plane1, int32_t* plane2,
                                    int32_t* plane3, int32_t* plane4, int32_t* plane5, void* places,
                                    FieldNameTable* fieldNames, FieldTitleTable* fieldTitles, void* fieldState,
                                    void* placeOrder, RecordBufferDesc* paste, int32_t pageCount, int32_t pageState,
                                    void* printState, int32_t mode, int32_t printOption, int32_t zero);

// What the module keeps for the print library between prints.
struct CircuitPrintState {
  int32_t option = 0;
  uint8_t record[64] = {};
};
CircuitPrintState g_print;

}  // namespace

void CallPagePrint(int32_t mode) {
  char path[260] = "";
  InsertDriveName(kLibrary, path, sizeof path);
  HMODULE library = LoadLibraryA(path);
  if (!library) {
    BoxQuestion(kLibraryMissing, kLibrary, 0);
    return;
  }
  auto print = reinterpret_cast<LeafprintasMainProc>(GetProcAddress(library, kEntry));
  if (!print) {
    BoxQuestion(kLibraryMissing, kEntry, 0);
    FreeLibrary(library);
    return;
  }
  const StampState& stamp = Stamp();
  LogicalPageState& logical = LogicalPage();
  PlaceStore& places = Places();
  PageListState& pages = PageList();
  print(ModuleHost(), ModuleEll(), stamp.allocated, stamp.perPageSettings, stamp.loaded, stamp.buffer, &pages,
        ModuleSettingsRecord(), ModulePageFieldRecord(), logical.plane[0], logical.plane[1], logical.plane[2],
        logical.plane[3], logical.plane[4], places.records.empty() ? nullptr : places.records.data(),
        &ProjectFieldNames(), &ProjectFieldTitles(), &CurrentFieldState(), places.order, GetPasteDataAdress(),
        pages.currentCount, CurrentFieldState().pageNumber, g_print.record, mode, g_print.option, 0);
  FreeLibrary(library);
}
