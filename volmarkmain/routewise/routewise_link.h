// The Routewise request link of the shell (internal parts).
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

namespace volmark {

constexpr int32_t kRoutewiseRequestSize = 260;
constexpr size_t kRoutewiseProjectNameMax = 32;

// The project name at the head of a request (up to the first blank), copied bounded: 0
// when it is empty, longer than a project name, or would lead out of the projects
// folder (a separator, "..", or a leading dot).
int32_t RoutewiseProjectName(const char* text, char* name, int32_t size);
// The request arrived from the Routewise program (WM_COMMAND 2048): shown, the main
// window brought up, and passed on as 2049 when it may run.
void RoutewiseRequestAccept(const char* text);
// 0 to go on (the circuit diagram module started on the project when needed), 1 refused.
int32_t RoutewiseProjectCheck(const char* text);
// The test dialog's request: the project and each non-empty one of field, place, device
// and connection with its mark (" =", " +", " -", " :").
void RoutewiseRequestCompose(const char* project, const char* const fields[4], char* out, int32_t size);
INT_PTR RoutewiseTestBox(HWND owner);
// The project tree forgets the pages it loaded when a request switches the project: it
// installs the call that is told so. Nothing until then.
void RoutewiseProjectSwitchedHookSet(void (*switched)());

}  // namespace volmark
