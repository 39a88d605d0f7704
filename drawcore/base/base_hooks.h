// What the bottom layer tells the layers above it: slots they install when the library
// loads, so that the bottom layer never calls up. The comment of a slot names the
// function installed in it.
#pragma once

#include <cstdint>

#include "hook.h"

namespace drawbase {

struct BaseHooks {
  // The toolbar state is renewed: the database answers with UndoStateAnswer whether its
  // undo buffer holds a command to undo and one to redo (until then nothing can be
  // undone).
  Hook<void()> undoStateWanted;  // Is_Undo_Command
  // The text blocks' own part of the user state is read (mode 0) or written (1); until
  // it is installed the text block keeps its defaults.
  Hook<void(int32_t)> textBlockStateSync;  // TextBlokkStateSave

  // Every slot with its name, for the check that each is installed.
  template <typename Visit>
  void ForEachSlot(Visit visit) const {
    visit("undoStateWanted", undoStateWanted.fn != nullptr);
    visit("textBlockStateSync", textBlockStateSync.fn != nullptr);
  }
};

BaseHooks& UpperHooks();

// The answer to undoStateWanted: non-zero when there is a command to undo, to redo.
void UndoStateAnswer(int32_t undo, int32_t redo);

}  // namespace drawbase
