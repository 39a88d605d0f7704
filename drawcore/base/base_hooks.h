// What the bottom layer tells the layers above it: slots they install when the library
// loads, so that the bottom layer never calls up. The comment of a slot names the
// function installed in it.
#pragma once

#include <cstdint>

#include "hook.h"

namespace drawbase {

struct BaseHooks {
  // The text blocks' own part of the user state is read (mode 0) or written (1); until
  // it is installed the text block keeps its defaults.
  Hook<void(int32_t)> textBlockStateSync;  // TextBlokkStateSave

  // Every slot with its name, for the check that each is installed.
  template <typename Visit>
  void ForEachSlot(Visit visit) const {
    visit("textBlockStateSync", textBlockStateSync.fn != nullptr);
  }
};

BaseHooks& UpperHooks();

}  // namespace drawbase
