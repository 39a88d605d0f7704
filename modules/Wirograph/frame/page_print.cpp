// The page print call into Leafprint. The library takes the module's tables in a fixed
// order; the logical page goes as its five planes, so that the printed pages carry
// their raster contents beside their drawings and title blocks.
#include "frame/page_print.h"

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "moduleentry/module_entry.h"
#include "frame/module_shell.h"
#include "moduleentry/page_print_entry.h"
#include "plandata/field_groups.h"
#include "logical/logical_page.h"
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

using namespace modulekit;
using namespace modulelib;

namespace {
constexpr int32_t kLibraryMissing = 52;
}  // namespace

void CallPagePrint(int32_t mode) {
  char path[260] = "";
  InsertDriveName(kPagePrintLibrary, path, sizeof path);
  HMODULE library = LoadLibraryA(path);
  if (!library) {
    BoxQuestion(kLibraryMissing, kPagePrintLibrary, 0);
    return;
  }
  auto print = reinterpret_cast<LeafprintasMainProc>(GetProcAddress(library, kPagePrintEntry));
  if (!print) {
    BoxQuestion(kLibraryMissing, kPagePrintEntry, 0);
    FreeLibrary(library);
    return;
  }
  StampState& stamp = Stamp();
  logical::LogicalPageState& logical = logical::LogicalPage();
  PlaceStore& places = Places();
  ApplDllVezMu* host = ModuleHost();
  const int kind = CurrentFieldState().pageKind;
  // The symbol variants of a grid read from an older version lie at their older
  // segments: the library reads them where this module does.
  print(host, ModuleEll(), kind == 12 || kind == 10 ? 1 : 0, nullptr,
        host ? static_cast<DrawingDataPage*>(host->DrawingDataPage) : nullptr, stamp.buffer, stamp.slots,
        ModuleSettingsRecord(), ModulePageFieldRecord(), logical.plane[0], logical.plane[1], logical.plane[2],
        logical.plane[3], logical.plane[4], places.records.empty() ? nullptr : places.records.data(),
        &ProjectFieldNames(), &FieldGroups(), nullptr, nullptr, nullptr, PageList().currentCount, places.count,
        ProjectFieldStates().word, mode, logical.oldFormat, 0);
  FreeLibrary(library);
}
