// Fuzzes the reader of the logical clipboard "Tarvo Volmark Logical V9.03": the bytes
// are what the clipboard holds under the format, as another instance may have put them
// there, and the paste command (8003) takes them onto the graphic base with their layer
// table, drawing records and block file. Whatever the bytes, the parts found lie inside
// what arrived, the layer names and the block file's name end inside their fields, and
// the paste buffer's records walk to its end.
#include <cstdint>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "blocks/block_work.h"
#include "blocks/redirect_catalogue.h"
#include "clipboard/logical_clipboard.h"
#include "frame/module_globals.h"
#include "logical/logical_page.h"
#include "module_fuzz_base.h"
#include "record_api.h"
#include "title_blocks.h"

using namespace modulekit;

namespace {

void ClipboardPut(const uint8_t* data, size_t size) {
  const UINT format = RegisterClipboardFormatA(circuit::kLogicalClipboardFormat);
  if (!OpenClipboard(nullptr) || !EmptyClipboard()) abort();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
  if (!memory) abort();
  if (size) std::memcpy(GlobalLock(memory), data, size), GlobalUnlock(memory);
  if (!SetClipboardData(format, memory) || !CloseClipboard()) abort();
}

// Every record of the paste buffer, read to its end.
void WalkPasteBuffer() {
  RecordBufferDesc* d = DrawingDataAdress(0);
  if (d && d->position) {
    const int32_t end = d->position->end;
    int32_t steps = 0;
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      FUZZ_CHECK(get_record_adress(1002) <= end && ++steps <= end);
      if (t != REC_EMPTY) record_data_read(t);
    }
  }
  DrawingDataAdress(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace module_fuzz;
  using namespace circuit;
  static uint8_t settings[15423];
  static const bool ready = [] {
    ProjectOpenWithFieldOne();
    if (TitleBlockBaseStart() != 0 || !logical::LogicalPageAllocate()) return false;
    ModuleGlobalsRecord().host = TitleBlockHost();
    ModuleGlobalsRecord().settings = settings;
    std::strcpy(ModuleHost()->WorkFolderPrefix, "C:\\TarvoWin32\\Tmp\\");
    CurrentFieldState().pageNumber = 2;
    // No catalogue on the drive: the paste finds the redirections loaded.
    RedirectCache().loaded = true;
    return true;
  }();
  if (!ready) abort();
  Started();
  logical::ClearLogicalPage();
  LogicalClipboard view;
  if (LogicalClipboardParse(data, size, &view)) {
    const uint8_t* end = data + size;
    FUZZ_CHECK(view.layers + int64_t{kBlockLayerEntry} * view.N <= end && view.graphics + view.G <= end &&
               view.blockFile + view.F <= end);
  }
  ClipboardPut(data, size);
  ReadLogicalClipboard(0);
  const ApplDllVezMu* host = ModuleHost();
  FUZZ_CHECK(host->BlockLayerTableCount >= 0 && host->BlockLayerTableCount <= kBlockLayerMax);
  if (host->BlockLayerTableNames)
    for (int32_t i = 0; i < host->BlockLayerTableCount; ++i) FUZZ_CHECK(Ended(host->BlockLayerTableNames[i]));
  FUZZ_CHECK(Ended(BlockWork().fileName));
  WalkPasteBuffer();
  FreeBlockBuffers();
  BlockWorkFree();
  return 0;
}
