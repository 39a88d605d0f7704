// Where the module library's reports go: the system log of the electrical shell
// (a line and its detail) and the module's analysis error list (a code and a line).
// Module start connects the log to the shell's "System.Map"; until then a log line goes
// to standard error. An error-list line goes to the log until a module installs its
// analysis list.
#pragma once

#include <cstdint>

namespace modulekit {

typedef void (*ModuleSystemLogHook)(const char* text, const char* detail);
typedef void (*ModuleErrorListHook)(int code, const char* text);

// Installs the receivers (null restores the default) and returns the previous one.
ModuleSystemLogHook ModuleSystemLogSet(ModuleSystemLogHook hook);
ModuleErrorListHook ModuleErrorListSet(ModuleErrorListHook hook);

// One line of the system log; texts are CP1250.
void ModuleSystemLog(const char* text, const char* detail);
// One line of the analysis error list (code 301 for SQL failures of the layer, 100
// for those of the entities).
void ModuleErrorListAdd(int code, const char* text);

// The run's error counter: the word of the electrical record that every module of the
// run shares (a word of the module's own while no electrical record is bound). The error
// log clears it at the start of a run and reports it at the end; every counted error of
// the module kit raises it.
int ModuleRunErrors();
void ModuleRunErrorsSet(int value);
// How many errors the counter has been raised by since the module started, whatever
// the logs cleared it to between: a job compares it before and after to learn whether
// it counted one.
uint32_t ModuleErrorsCounted();

}  // namespace modulekit
