// What the shell offers the layers above it inside the base beyond its
// exports. The exported face of each unit is in include/, beside this.
#pragma once

#include <cstdint>

#include "base_commands.h"
#include "shell_startup.h"
#include "subsystem_binding.h"
#include "work_area_window.h"

namespace drawshell {

// The base command that a root icon button stands for; any other id unchanged.
int32_t RootButtonCommand(int32_t id);

// Commands 650 and 651 switch the line drawing mode of a running line command: they
// act on the host's command flags (bits 0x200, 0x400, 0x800; 0x1 and 0x4 follow the
// mode), the drawing mode word (bits 0x2, 0x4) and the running command's parameter
// (bits 0x1, 0x2).
struct LineDrawMode {
  int32_t commandFlags;
  int32_t modeWord;
  int32_t parameter;
};
void LineDrawModeSwitch(int32_t id, LineDrawMode& mode);

}  // namespace drawshell

namespace drawshell {
// Creates the instance's temporary folder once per run: false after box 140.
bool TmpFolderCreate();
// Removes the folder and its files when it was created; box 141 when it stays.
void TmpFolderRemove();
}  // namespace drawshell

namespace drawshell {
// A start is pending from the load until the second paint has finished it.
bool SubSystemStartPending();
// A library name is a file name in the installation folder, never a path elsewhere.
bool LibraryNameAcceptable(const char* name);
// Empties every hook of the host record that points into a library no longer loaded;
// run after each unload of a library that may have left hooks there.
void DanglingHooksClear();
}  // namespace drawshell

namespace drawshell {

// View commands and scroll messages: mouse messages stop going to the point input
// until the next paint, which ends the scrolling.
void WorkAreaScrollingBegin();
// True between WM_ENTERMENULOOP and WM_EXITMENULOOP: command repeat is refused.
bool MenuLoopActive();
// True while the layer combo box has the focus.
bool WorkAreaComboFocus();
// F1 and the help command: unless the sub-system shows its own help, the base help
// file over the desktop, at context 323 when elements are selected, else at its
// default topic.
void BaseHelpShow();

}  // namespace drawshell

namespace drawshell {
// Stops a running search of the element tool and waits for its thread (at shutdown).
void ElemToolSearchEnd();
}  // namespace drawshell
