// Services of the shell that later work builds (the project tree, the page tool, the
// owner-drawn and floating menus, the qualified databases, the log viewer, the station
// explorer, the routewise link, the splash's about box) and the module library's
// project services that the shell compiles in. Each has one plain stand-in in
// volmark_standins.cpp that does what the shell does while the service is absent;
// the work that builds a service replaces its stand-in there.
#pragma once

#include <cstdint>

#include "win32.h"

namespace volmark {

// Project tree pages: the start step of the start thread, the close, a module's start
// (code 0) and end (code 1), and the commands it takes (non-zero: taken).
void ProjectTreeStartStep();
void ProjectTreeClose();
void ProjectTreeModuleNotify(int32_t code);
int32_t ProjectTreeCommand(int32_t commandId);

// The page tool window's callback in the host record (code 1 create, 2 place, 3 paint, 4 close).
void PageToolWindowHook(int32_t code, void* data);

// The floating menus.
void FloatingMenuHooksInstall();
void ModuleFloatingMenuHooksInstall();
void MadeDesignationMenus();
void DesignationWindowClear(int32_t mode);

// Readiness on the routewise channel, and a request handed to the running module.
void SendRoutewiseRedy();
void RoutewiseRequest(LPARAM request);

// The station explorer's dialogs (commands 15001 and 15002).
void ExplorerSetupBox(HWND owner);
void ExplorerAparatAtributeBox(HWND owner);

// Settings written at the save, and the marked plans' hooks.
void LogViewerClose();
void MarkerHooksClear();

// The once-per-start warning about newer data versions of the qualified databases.
void NewerDataVersionWarningReset();

// The user name field of the base's difference record.
void DifferenceUserNameSet(const char* name);

// The about box of the system: the version text under the title.
void BoxAbout(HWND owner, const char* title, const char* version);

}  // namespace volmark
