// The terminal catalogue's services the shell uses, kept to what its data sheet dialogs
// and the reading of older projects' terminal data need.
#include "volmarkmain_terminal_catalogue.h"

#include <cstring>
#include <new>

#include "data_sheet_dialogs.h"
#include "segbase.h"
#include "context/shell_context.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr int32_t kBufferCount = 6;
constexpr size_t kBufferSizes[kBufferCount] = {5911, 5911, 1721, 5911, 5911, 1721};
uint8_t* g_buffers[kBufferCount] = {};

int32_t SegmentRead(int32_t unit, int32_t level, int32_t element, int32_t segment, uint8_t* buffer,
                    int32_t size) {
  if (!buffer) return 1;
  std::memset(buffer, 0, static_cast<size_t>(size));
  if (element < 1 || unit <= 8) return 1;
  int got = 0;
  return DataBaseSegmensRead(unit, level, element, segment, buffer, size, &got) == 0 ? 0 : 1;
}

}  // namespace

int32_t TerminalListBuffersAlloc() {
  for (int32_t i = 0; i < kBufferCount; ++i) {
    if (g_buffers[i]) continue;
    g_buffers[i] = new (std::nothrow) uint8_t[kBufferSizes[i]]();
    if (!g_buffers[i]) {
      TerminalListBuffersFree();
      return 1;
    }
  }
  return 0;
}

void TerminalListBuffersFree() {
  for (uint8_t*& buffer : g_buffers) {
    delete[] buffer;
    buffer = nullptr;
  }
}

uint8_t* TerminalListBuffer(int32_t index) {
  return index >= 0 && index < kBufferCount ? g_buffers[index] : nullptr;
}

int32_t NominalDataRead(int32_t unit, int32_t codeNumber, uint8_t* buffer) {
  return SegmentRead(unit, 3, codeNumber, 4, buffer, TERMINAL_NOMINAL_DATA_SIZE);
}

int32_t TerminalTypeDataRead(int32_t unit, int32_t typeNumber, uint8_t* buffer) {
  return SegmentRead(unit, 2, typeNumber, 3, buffer, TERMINAL_TYPE_DATA_SIZE);
}

void QualifiedVersionsBoxShow(HWND dialog, int32_t itemId) {
  VersionListAnchorSet(GetDlgItem(dialog, itemId));
  DialogBoxParamA(ShellResources(), "QualifiedDataBaseVersionsBox", dialog, VersionListDlgProc, 0);
}

}  // namespace volmark
