// The growable lists of the base grow by one entry at a time; when memory runs out the
// base's memory box names the list and the entry is not added.
#pragma once

#include <new>
#include <vector>

#include "../base/base_messages.h"
#include "../base/context.h"

namespace drawcmd {

template <class T>
bool ListAppend(std::vector<T>& list, const T& entry, const char* tag) {
  try {
    list.push_back(entry);
    return true;
  } catch (const std::bad_alloc&) {
    drawbase::MemoryErrorBox(tag);
    return false;
  }
}

}  // namespace drawcmd
