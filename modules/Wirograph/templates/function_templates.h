// The device function templates: the function texts of a device's symbol and box
// terminals written into a template, a template read into the list, its match maps
// cleared and compared with the device, the counts shown in the file dialogs.
#pragma once

#include <cstdint>

#include "win32.h"

void FunctionTemplateClear();
// The list from the device: symbol terminals (flag 1) from the parts' working copies,
// then box terminals (flag 2); terminals without a function text only with the
// library's "EmptyFunctionWrite" on.
void FunctionTemplateFromDevice();
void FunctionTemplateCounts(HWND dialog);
int32_t FunctionTemplateFileOpen(int32_t write);
int32_t FunctionTemplateLoad(HWND dialog, int32_t withMessages);
int32_t FunctionTemplateSave(HWND dialog);
