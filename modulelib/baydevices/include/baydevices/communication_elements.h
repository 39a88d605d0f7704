// The communication elements of a communication plan page as the graphic base meets
// them (delete refusal, context menu, double-click and selection commands, the read-only
// attribute box of a generated device), and the collection of the project's devices into
// the SSD element list with the write-back of their designations after the export.
#pragma once

#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "win32.h"

namespace baydevices {

// The group name of a communication device placed by the user (the generated ones are
// "PlanwiseElem", devices/tiny_apparat.h).
inline constexpr char kCommunicateElemName[] = "CommunicateElem";

// The graphic base's delete commands (367, 643) on a database-element group (record
// type 248): 0 not a communication element, 1 handled and go on, 2 handled and end.
int32_t CommunicationElementDeleteHook(int32_t command, int32_t recordType);
// Adds the floating-menu entries of the first selected element, then the graphic base's.
int32_t CommunicationContextMenuHook(HMENU menu);
// The element under the cursor of the tool window: -1 handled (a placed device stored
// with a new box, so the base lets its selection go), 0 not ours, 1 handled with the
// element unchanged or refused.
int32_t CommunicationElementOpen(int32_t recordKind, int32_t recordAddress);
// Commands 1101, 8008, 14623 and 14624 on one selected 642000 group: 1 handled, 0 beeped.
int32_t CommunicationSelectionCommand(int32_t command, int32_t recordAddress);

// The read-only attribute box "IEC_61850_Planwise_Atribute_Box" of the generated
// device's group at `recordAddress`.
INT_PTR CALLBACK FunctionsWiewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void PlanwiseAttributeBoxRun(HWND parent, int32_t recordAddress);

// A selection command of the graphic base (1101, 8008) or of the floating menu (14623,
// 14624) in mode 1 (one element selected) on a selected 642000 group: the result of
// CommunicationSelectionCommand; 0 for every other command, mode or element.
int32_t SelectCommunicationDevice(int32_t command, int32_t mode);
// The module's element hooks into the host record and `Ell`, with the module's
// application hook; null takes them out.
void CommunicationElementHooksInstall(HostApplicationHook applicationHook);

// The SSD worker's device step before and around the single-line evaluation: clears the
// element and node lists, collects the devices of the current field, runs the
// evaluation of its single-line pages, then collects the communication devices of the
// other fields in state 2. A failing catalogue open logs 2001 and clears the
// keep-running word of `Ell`; every loop stops when that word is 0. 1 when the
// collection ran, 0 when it stopped.
int32_t SsdElementCollect(HWND parent);
// The SSD worker's step after the export: builds "=field+place-name" for every collected
// element and stores it in the device records (or reports a stored one that differs,
// 2048); elements the export did not take are reported with 2047.
void SsdDesignationWriteBack();

}  // namespace baydevices
