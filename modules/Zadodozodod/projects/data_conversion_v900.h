// The data conversion of a project older than V9.00 to the V9.00 layout, field by field
// on the worker of "DataKonversion_To_V900Box": each field's mounting places written
// back in the current form, its device records moved to the V9.00 segments and its
// circuit pages walked. A run that fails or is stopped keeps the dialog open, and the
// project keeps its old identification.
#pragma once

#include "win32.h"

// Runs the dialog for a project of version code `code`; 1 when every field was
// converted, else 0.
int ShowDataConversionV900Dlg(HWND owner, int code);
DWORD WINAPI DataConversionV900Thread(LPVOID);
// The circuit pages of the open field: 0 all walked, 1 stopped. Grids of the V9.00
// layout stay as they are; an older grid is upgraded and stored in that layout.
int ConvertPagesV900(HWND progress);
