// The device copy of the page append: each source device with a part on a copied page
// gets one new device in the target field, with a designation that fits the target's
// designation lists, the place and rail of its cell, and its parts on the copied pages
// renumbered to the new pages.
#pragma once

#include <cstdint>

#include "win32.h"

// Walks the loaded page: the first part of a source device makes its copy, later ones
// point to it. `previousNewPage` is the page before the page being stored.
void AppendDevicesPass(HWND owner, int32_t sourceUnit, int32_t previousNewPage);
// 0 copied, 1 the run stops (the keep-running word is cleared).
int32_t DeviceCopyFromSource(HWND owner, int32_t sourceUnit, int32_t device, int32_t column, int32_t row,
                             int32_t previousNewPage);
// Points the symbol at the cell to the copy already made of the source device.
void DeviceReferenceReassign(int32_t device, int32_t column, int32_t row);
// Rewrites the device number of the symbol whose origin is the cell.
void RasterSymbolReassign(int32_t column, int32_t row, int32_t device);
// Clears the state fields of the device record in the work store before it is written
// as a copy; `otherProject` also drops what the other project's own catalogue gave.
void DeviceRecordCopyReset(bool otherProject);
// The next letters to try when a letter group is full (up to three characters); false
// when there is none left.
bool DesignationLettersAdvance(char* letters);
