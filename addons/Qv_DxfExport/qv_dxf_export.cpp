// Qv_DxfExport: the graphic base's application module that writes the current drawing
// as a DXF file through the export dialog and the DXF writer of the output engine,
// both compiled into it.
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "message_box.h"
#include "output_engine.h"
#include "tarvo_export.h"
#include "win32.h"

// 1 after the dialog closed (the base then unloads the module); 0 for a record of
// another length word or version, after the system's message.
TARVO_EXPORT int32_t ApplMain(ApplDllVezMu* host) {
  if (!AcceptAddonHostRecord(host, "ApplMain")) return 0;
  SetOutputHostRecord(host);
  RunDxfExportDialog();
  SetOutputHostRecord(nullptr);
  return 1;
}

// The module handles no message of the host's window.
TARVO_EXPORT LRESULT ApplWndProc(HWND, UINT, WPARAM, LPARAM) { return 0; }
