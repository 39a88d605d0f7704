// Name search, number entry and the matrix position of the symbol matrix.
#include "symbol_modes.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "catpicker_frame.h"
#include "qualified_db.h"
#include "volmarkmain.h"

namespace catpicker {
namespace {

struct MatrixKeys {
  int32_t x = kWindowNotSet;
  int32_t y = kWindowNotSet;
};
MatrixKeys g_kept;  // as read, so that an unchanged position is not written again

const char* KeyX() { return Symbols().entry == kEntryNumbers ? "Matrix.X" : "Matrix-X"; }
const char* KeyY() { return Symbols().entry == kEntryNumbers ? "Matrix.Y" : "Matrix-Y"; }

}  // namespace

std::vector<SymbolIndexEntry> SymbolNameFilter(const std::vector<SymbolIndexEntry>& master, const char* search,
                                               bool ignoreCase) {
  char pattern[kSymbolNameSize + 1] = {};
  if (search) std::memcpy(pattern, search, strnlen(search, kSymbolNameSize));
  std::vector<SymbolIndexEntry> out;
  for (const SymbolIndexEntry& entry : master) {
    char name[kSymbolNameSize + 1] = {};
    std::memcpy(name, entry.name, strnlen(entry.name, kSymbolNameSize));
    if (IsTextInText(name, pattern, ignoreCase ? 0 : 1) == 0) out.push_back(entry);
  }
  return out;
}

int32_t LeadingNumber(const char* text) {
  if (!text) return -1;
  while (*text == ' ' || *text == '\t') ++text;
  if (!std::isdigit(static_cast<unsigned char>(*text))) return -1;
  int32_t number = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)) && number < 100000; ++text) number = number * 10 + (*text - '0');
  return number;
}

int32_t SymbolNumberStep(int32_t number, int32_t up) {
  if (up) return number >= 0 && number < kSymbolsMost ? number + 1 : -1;
  return number >= 2 && number <= kSymbolsMost ? number - 1 : -1;
}

void MatrixKeysLoad(HWND dialog) {
  SymbolRun& s = Symbols();
  if (!s.kind) return;
  const int32_t kind = s.kind->catalogueKind;
  g_kept = MatrixKeys{};
  int32_t x = kWindowNotSet, y = kWindowNotSet;
  LoadQualifiedDataBaseState_Property_Int(dialog, kind, KeyX(), &x, &g_kept.x, kWindowNotSet,
                                          GetSystemMetrics(SM_CXMAXTRACK));
  LoadQualifiedDataBaseState_Property_Int(dialog, kind, KeyY(), &y, &g_kept.y, kWindowNotSet,
                                          GetSystemMetrics(SM_CYMAXTRACK));
  s.state.windowX = x;
  s.state.windowY = y;
}

void MatrixKeysSave(HWND dialog) {
  const SymbolRun& s = Symbols();
  if (!s.kind) return;
  const int32_t kind = s.kind->catalogueKind;
  SaveQualifiedDataBaseState_Property_Int(dialog, kind, KeyX(), &g_kept.x, s.state.windowX);
  SaveQualifiedDataBaseState_Property_Int(dialog, kind, KeyY(), &g_kept.y, s.state.windowY);
}

}  // namespace catpicker
