// The base's texts by string id: the base resource library first, the default texts
// of the code next, so that the base speaks with or without its resource library; the
// base text table that other parts read by slot offset.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "base_messages.h"
#include "base_text_table.h"
#include "context.h"
#include "paths.h"

namespace drawbase {
namespace {

const char* DefaultTextOf(int32_t id) {
  for (const auto& d : kDefaultTexts)
    if (d.id == id) return d.text;
  return "";
}

uint8_t g_BaseTextTable[BASE_TEXT_TABLE_SIZE] = {};

}  // namespace

int32_t BaseStringLoad(int32_t id, char* buffer, int32_t size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  HINSTANCE library = Host()->BaseResourceInstance;
  if (library && id > 0) {
    const int n = LoadStringA(library, static_cast<UINT>(id), buffer, size);
    if (n > 0) return n;
  }
  std::snprintf(buffer, static_cast<size_t>(size), "%s", DefaultTextOf(id));
  return static_cast<int32_t>(std::strlen(buffer));
}

void* BaseTextTableLoad() {
  std::memset(g_BaseTextTable, 0, sizeof g_BaseTextTable);
  for (const TextSlot& slot : kTextSlots)
    BaseStringLoad(slot.id, reinterpret_cast<char*>(g_BaseTextTable) + slot.offset, slot.size);
  return g_BaseTextTable;
}

void DialogButtonIconSet(HWND dialog, int id, const char* icon) {
  if (HICON loaded = LoadIconA(Host()->BaseResourceInstance, icon))
    SendDlgItemMessageA(dialog, id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(loaded));
}

}  // namespace drawbase

namespace drawbase {

// The database's boxes and texts go through the shell's string lookup. A text is
// kept per id so that the pointer stays valid for the caller.
const char* BaseString(int32_t id) {
  static std::map<int32_t, std::string> cache;
  static HINSTANCE cachedLibrary = nullptr;
  if (cachedLibrary != drawbase::Host()->BaseResourceInstance) {
    cache.clear();
    cachedLibrary = drawbase::Host()->BaseResourceInstance;
  }
  auto found = cache.find(id);
  if (found != cache.end()) return found->second.c_str();
  char text[1024];
  drawbase::BaseStringLoad(id, text, sizeof text);
  return cache.emplace(id, text).first->second.c_str();
}

}  // namespace drawbase
