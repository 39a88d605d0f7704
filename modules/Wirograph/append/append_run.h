// The page append run: each selected source page in ascending order is loaded, its
// places, circuit wires, terminals, wires, cable marks, page connectors and devices
// are moved onto the target field's objects (those the target lacks are made), and it
// is stored under a new page number of the target field. A run that stops keeps what it
// wrote: the pages stored before with the objects, places, numbers and cable cores they
// rely on; the page it stopped on is not stored.
// With the insert before the current page, the target's pages from the current one on
// first move up by the number of appended pages, their device parts and page connectors
// following and each shown in the progress dialog, and the appended pages go into the
// room that leaves; the page list's own insert, with its questions, takes no part.
#pragma once

#include <cstdint>

#include "win32.h"

// The run itself: 0 every selected page appended, 1 stopped (by a failure or the
// keep-running word).
int32_t PageAppendExecute(HWND owner);
// The worker's body behind the progress dialog "PagesCopyGeneralasBox": the run, then the
// worker's end posted to the dialog.
DWORD WINAPI PageAppendRun(LPVOID);

// The passes over the loaded page, in the run's order.
void AppendPlacesPass();
void AppendCircuitWiresPass(HWND owner);
void AppendTerminalsPass(HWND owner);
void AppendWiresPass(HWND owner);
void AppendCableMarksPass(int32_t previousNewPage, const uint8_t* placeFields);
void AppendPageConnectorsPass(int32_t basePage);
void RemoveGeneratedTexts();

// New objects of the target from source objects: the circuit wire's index + 1 (1-254)
// or -1, the terminal type's slot + 1 (1-30) or -1, the wire type's slot + 1 or 0.
int32_t CircuitWireCreateFromSource(HWND owner, int32_t sourceWire);
int32_t TerminalTypeCreateFromSource(HWND owner, int32_t sourceType);
int32_t WireTypeCreateFromSource(HWND owner, int32_t sourceType);
