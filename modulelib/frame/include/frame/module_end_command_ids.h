// The commands with which a module's start or work tells that it is over: the module's
// frame ends the module on either, and the shell sends the second to a running module
// that it closes. Named in the kit, below the module frame and the shell, so that both
// take one name. The resource compiler reads this file too: it holds #define lines
// only, guarded by #ifndef, with no #pragma.
#ifndef FRAME_MODULE_END_COMMAND_IDS_H
#define FRAME_MODULE_END_COMMAND_IDS_H 1

#define IDM_MODULE_START_FAILED 21002
#define IDM_MODULE_WORK_ENDED 21004

#endif
