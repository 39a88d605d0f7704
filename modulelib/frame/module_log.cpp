// The module's report sinks: the system log and the analysis error list, reached
// through hooks that module start points at the electrical shell.
#include "frame/module_log.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_shell.h"

namespace modulekit {

namespace {

void LogToStandardError(const char* text, const char* detail) {
  std::fprintf(stderr, "%s%s%s\n", cp1250::ToUtf8(text ? text : "").c_str(),
               detail && *detail ? " | " : "", cp1250::ToUtf8(detail ? detail : "").c_str());
}

// Without a list to add to, the line still reaches the log rather than vanishing.
void ErrorListToLog(int code, const char* text) {
  const std::string line =
      std::string(1, '[').append(std::to_string(code)).append("] ").append(text ? text : "");
  ModuleSystemLog(line.c_str(), "");
}

int g_unboundRunErrors = 0;
// Every error the counter was raised by, through all the resets of the runs' logs.
std::atomic<uint32_t> g_errorsCounted{0};

ModuleSystemLogHook g_systemLog = LogToStandardError;
ModuleErrorListHook g_errorList = ErrorListToLog;

}  // namespace

ModuleSystemLogHook ModuleSystemLogSet(ModuleSystemLogHook hook) {
  ModuleSystemLogHook previous = g_systemLog;
  g_systemLog = hook ? hook : LogToStandardError;
  return previous;
}

ModuleErrorListHook ModuleErrorListSet(ModuleErrorListHook hook) {
  ModuleErrorListHook previous = g_errorList;
  g_errorList = hook ? hook : ErrorListToLog;
  return previous;
}

void ModuleSystemLog(const char* text, const char* detail) { g_systemLog(text, detail); }

void ModuleErrorListAdd(int code, const char* text) { g_errorList(code, text); }

int ModuleRunErrors() {
  const Ell* ell = ModuleEll();
  return ell ? ell->RunErrorCount : g_unboundRunErrors;
}

void ModuleRunErrorsSet(int value) {
  const int before = ModuleRunErrors();
  if (value > before) g_errorsCounted += static_cast<uint32_t>(value - before);
  if (Ell* ell = ModuleEll())
    ell->RunErrorCount = value;
  else
    g_unboundRunErrors = value;
}

uint32_t ModuleErrorsCounted() { return g_errorsCounted.load(); }

}  // namespace modulekit
