// The key counter list of the summaries: catalogue database names counted and sorted.
#include "cablelists/key_counter_list.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "cp1250.h"
#include "frame/list_routines.h"
#include "plans/error_log.h"
#include "text_table_sort.h"

using namespace modulekit;
using namespace modulelib;

namespace cablelists {

namespace {

constexpr int32_t kListFull = 775;

struct SortWork {
  char keys[kKeyCounterEntries][25];
  int32_t index[kKeyCounterEntries];
};

int32_t CompareKeys(void* context, int32_t a, int32_t b) {
  auto* w = static_cast<SortWork*>(context);
  return NaturalTextCompare(reinterpret_cast<const uint8_t*>(w->keys[w->index[a]]),
                            reinterpret_cast<const uint8_t*>(w->keys[w->index[b]]), 24);
}

void SwapIndexes(void* context, int32_t a, int32_t b) {
  auto* w = static_cast<SortWork*>(context);
  std::swap(w->index[a], w->index[b]);
}

}  // namespace

const char* KeyCounterCatalogueTitle() { return "Katalógus"_cp.c_str(); }

int KeyCounterListAdd(KeyCounterList* list, ManufacturerReference reference, const char* kindText) {
  char name[25] = {};
  std::memcpy(name, reference.Name, 24);
  const int32_t count = list->count < 0 ? 0 : (list->count > kKeyCounterEntries ? kKeyCounterEntries : list->count);
  for (int32_t i = 0; i < count; ++i) {
    char key[25] = {};
    std::memcpy(key, list->entry[i].key, 24);
    if (std::strcmp(key, name) == 0) {
      ++list->entry[i].count;
      return 0;
    }
  }
  if (count < kKeyCounterEntries) {
    std::memset(list->entry[count].key, 0, 24);
    std::memcpy(list->entry[count].key, name, std::strlen(name));
    ++list->entry[count].count;
    list->count = count + 1;
    return 0;
  }
  ErrorListAddMessage(kListFull, -1, -1, -1);
  char line[260];
  std::snprintf(line, sizeof line, "%s%s -%s: [%s]", "Adatbázis jelleg: "_cp.c_str(), kindText ? kindText : "",
                KeyCounterCatalogueTitle(), name);
  HibaNaplo(kErrorPlainText, line);
  return 1;
}

void KeyCounterListSort(KeyCounterList* list) {
  const int32_t count = list->count > kKeyCounterEntries ? kKeyCounterEntries : list->count;
  if (count < 2) return;
  SortWork work{};
  for (int32_t i = 0; i < count; ++i) {
    std::memcpy(work.keys[i], list->entry[i].key, 24);
    work.index[i] = i;
  }
  IndexBubbleSort(&work, count, 1, CompareKeys, SwapIndexes);
  bool moved = false;
  for (int32_t i = 0; i < count; ++i) moved = moved || work.index[i] != i;
  if (!moved) return;
  const KeyCounterList old = *list;
  for (int32_t i = 0; i < count; ++i) list->entry[i] = old.entry[work.index[i]];
}

}  // namespace cablelists
