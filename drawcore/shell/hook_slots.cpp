// The one walk over every hook slot of the base's layers, so that a check can find a
// slot that no layer installs: each table lists its own slots beside their declarations,
// and a table whose list misses a slot is found by its size.
#include <cstdio>
#include <cstring>

#include "../base/base_hooks.h"
#include "../command/command_upper_hooks.h"
#include "../database/database_hooks.h"
#include "../render/render_hooks.h"
#include "shell_startup.h"

namespace {

// Appends "table.slot" and a blank to the names while they fit.
struct MissingSlots {
  char* names;
  int32_t size;
  int32_t count = 0;

  void Add(const char* table, const char* slot) {
    ++count;
    if (!names || size <= 0) return;
    const size_t used = std::strlen(names);
    std::snprintf(names + used, static_cast<size_t>(size) - used, "%s.%s ", table, slot);
  }
};

template <typename Table>
void Walk(const Table& table, const char* name, MissingSlots& missing) {
  int32_t listed = 0;
  table.ForEachSlot([&](const char* slot, bool installed) {
    ++listed;
    if (!installed) missing.Add(name, slot);
  });
  if (listed * sizeof(void (*)()) != sizeof(Table)) missing.Add(name, "(a slot its list leaves out)");
}

}  // namespace

TARVO_EXPORT int32_t HookSlotsMissing(char* names, int32_t size) {
  if (names && size > 0) names[0] = '\0';
  MissingSlots missing{names, size};
  Walk(drawbase::UpperHooks(), "base", missing);
  Walk(drawdb::UpperHooks(), "database", missing);
  Walk(drawrender::UpperHooks(), "render", missing);
  Walk(drawcmd::UpperHooks(), "command", missing);
  return missing.count;
}
