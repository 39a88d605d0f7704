// What the other features of the shell ask of the project tree pages: the start step of
// the start thread (its settings, the explorer), a module's start (0) and end (1), the
// close, the window's requests 8802-8804 (non-zero: taken), and whether its loader
// still works.
#pragma once

#include <cstdint>

namespace volmark {

// The start step: the settings, texts and explorer settings once, then the explorer and
// the window when it is set to open at the start.
void ProjectTreeStartInit();
void ProjectTreeStartOpen();
void ProjectTreeStartStep();
// Said before the start thread begins (true) or when it could not (false): until the
// step has ended, the tree's settings and texts are not all there, and a request waits.
void ProjectTreeStartStepExpect(bool expected);
void ProjectTreeModuleEnd(int32_t flag);
void ProjectTreeShellClose();
int32_t ProjectTreeCommand(int32_t commandId);
// True while the loader thread runs, or a load was prepared and waits for the shown
// window's first row drawing.
bool ProjectTreeLoadPending();

}  // namespace volmark
