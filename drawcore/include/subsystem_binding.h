// The sub-system library: the one library that the main ini file names ("DefModul" of
// the group "subsystem") and that makes the base a product. The base loads it from the
// installation's "TarvoWin32" folder, lets it veto commands, and starts, saves, closes
// and switches it through its exported entry points.
#pragma once

#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "tarvo_export.h"
#include "win32.h"

#define SUBSYSTEM_LIST_SIZE 8
#define SUBSYSTEM_FIRST_COMMAND 32000
#define SUBSYSTEM_FUNCTION_FIRST 32100
#define SUBSYSTEM_FUNCTION_LAST 32129

// One sub-system of the main menu's list (70 bytes in the original record).
struct SubSystemListEntry {
  char MenuText[30];
  char LibraryName[40];
};
static_assert(sizeof(SubSystemListEntry) == 70);

// The entry points a sub-system library exports, by their call shape.
typedef int32_t (*SubSystemMainProc)(ApplDllVezMu* host);
typedef void (*SubSystemVoidProc)(void);
typedef int32_t (*SubSystemSaveProc)(int32_t ask);
typedef void (*SubSystemFukctionProc)(int32_t commandId);
typedef int32_t (*SubsSystemOkProc)(WPARAM commandId, LPARAM lParam);
typedef int32_t (*SubsSystemHelpProc)(void);
typedef int32_t (*LogViewerMessageProc)(WPARAM commandId, LPARAM lParam);

// Loads "<root>TarvoWin32\<name>.dll" and calls its SubSystemMain: 1 accepted, 0 not.
TARVO_EXPORT int32_t SubSystemLoad(const char* name);
// Window creation: the sub-system list and menu, then the default library's load.
TARVO_EXPORT int32_t SubSystemStart(const char* defaultName);
// The list of the main ini's "Modul1" to "Modul8" keys whose library files exist.
TARVO_EXPORT void SubSystemListIni(const char* defaultName);
// Appends the list to the third popup of the main menu; check marks the current one.
TARVO_EXPORT int32_t SubSysMenuModific(int32_t check);
// Commands 32000-32007: the current sub-system is saved, closed and replaced; the main
// ini names the new one as the default once its start has finished.
TARVO_EXPORT void SubSystemSwitch(int32_t commandId);
TARVO_EXPORT void SubSystemUnload(void);

// The forwarders: each calls its entry when a library is loaded, and shows box 52
// with the entry's name when the library lacks it.
TARVO_EXPORT void SubSystemStartLoadCall(void);
// 0 go on, non-zero: the library keeps the program running.
TARVO_EXPORT int32_t SubSystemSaveCall(int32_t ask);
TARVO_EXPORT void SubSystemCloseCall(void);
// A session that ends by force (a log-off that cannot be refused): the library's
// optional entry "SubSystemSessionEnd" ends what it runs in front of the base (its
// modules) as their own end ends them, so their work is stored before the base saves
// its drawing's recovery and shuts down; nothing without the entry (no box).
TARVO_EXPORT void SubSystemSessionEndCall(void);
TARVO_EXPORT void SubSystemFukctionCall(int32_t commandId);
// 0 the base may run the command, non-zero: the sub-system took or refused it.
TARVO_EXPORT int32_t SubsSystemOkCall(WPARAM commandId, LPARAM lParam);
// Non-zero: the base shows its own help.
TARVO_EXPORT int32_t SubsSystemHelpCall(void);
TARVO_EXPORT int32_t SubSystemLogViewerMessage(WPARAM commandId, LPARAM lParam);
// Called at the end of each paint while a start is pending: the second call finishes it.
TARVO_EXPORT void SubSystemDestroyCall(void);
