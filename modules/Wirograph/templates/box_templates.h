// The box device connection-point templates: a device's box terminals written into a
// template, a template read into the list and compared with the device, the counts shown
// in the file dialogs.
#pragma once

#include <cstdint>

#include "win32.h"

void BoxTemplateClear();
// The list from the working copies of the device's box terminals (names with their
// append, explanations).
void BoxTemplateFromDevice();
void BoxTemplateCounts(HWND dialog);
// Opens the library's folder and file for reading (0) or writing (1): 1 when it failed.
int32_t BoxTemplateFileOpen(int32_t write);
// Reads the library's file into the list and returns the comparison's answer.
int32_t BoxTemplateLoad(HWND dialog, int32_t withMessages);
// Writes the list and the description (taken from control 10204 when the dialog is
// given) into the library's file: 0 written, 1 not.
int32_t BoxTemplateSave(HWND dialog);
