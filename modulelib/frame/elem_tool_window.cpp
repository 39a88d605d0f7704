#include "frame/elem_tool_window.h"

#include "appl_dll_vez_mu.h"
#include "element_tool.h"
#include "frame/module_shell.h"

namespace {

uint8_t g_PageKind = 0;
// Without a host record (a module not started by the base) the handle is kept here.
HWND g_ToolWindow = nullptr;
HWND g_PageWindow = nullptr;

}  // namespace

uint8_t ElemToolPageKind() { return g_PageKind; }
HWND& ElemToolWindowHandle() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->ElementToolWindow : g_ToolWindow;
}
HWND& ElemToolPageWindow() { return g_PageWindow; }

HWND CreateElemToolWindow(uint8_t pageKind, DLGPROC procedure, HINSTANCE resources) {
  g_PageKind = pageKind;
  HWND& slot = ElemToolWindowHandle();
  if (slot && IsWindow(slot)) DestroyWindow(slot);
  slot = nullptr;
  const ApplDllVezMu* host = ModuleHost();
  if (!host) return nullptr;
  HWND owner = host->ActiveWindowRef ? *host->ActiveWindowRef : host->MainWindowHandle;
  HINSTANCE templates = resources ? resources : static_cast<HINSTANCE>(host->BaseResourceInstance);
  HWND window = CreateDialogParamA(templates, "ElemToolDlg", owner, procedure ? procedure : ElemToolDlgProc, 0);
  // A window that closed itself while it was made has emptied the slot already.
  ElemToolWindowHandle() = window && IsWindow(window) ? window : nullptr;
  return ElemToolWindowHandle();
}

void CloseElemToolPage() {
  if (g_PageWindow && IsWindow(g_PageWindow)) DestroyWindow(g_PageWindow);
  g_PageWindow = nullptr;
}
