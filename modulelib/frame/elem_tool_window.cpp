#include "frame/elem_tool_window.h"

#include "appl_dll_vez_mu.h"
#include "element_tool.h"
#include "frame/module_shell.h"

namespace {

uint8_t g_PageKind = 0;
HWND g_ToolWindow = nullptr;
HWND g_PageWindow = nullptr;

}  // namespace

uint8_t ElemToolPageKind() { return g_PageKind; }
HWND& ElemToolWindowHandle() { return g_ToolWindow; }
HWND& ElemToolPageWindow() { return g_PageWindow; }

HWND CreateElemToolWindow(uint8_t pageKind, DLGPROC procedure, HINSTANCE resources) {
  g_PageKind = pageKind;
  if (g_ToolWindow && IsWindow(g_ToolWindow)) DestroyWindow(g_ToolWindow);
  g_ToolWindow = nullptr;
  const ApplDllVezMu* host = ModuleHost();
  if (!host) return nullptr;
  HWND owner = host->ActiveWindowRef ? *host->ActiveWindowRef : host->MainWindowHandle;
  HINSTANCE templates = resources ? resources : static_cast<HINSTANCE>(host->BaseResourceInstance);
  g_ToolWindow = CreateDialogParamA(templates, "ElemToolDlg", owner,
                                    procedure ? procedure : ElemToolDlgProc, 0);
  return g_ToolWindow;
}

void CloseElemToolPage() {
  if (g_PageWindow && IsWindow(g_PageWindow)) DestroyWindow(g_PageWindow);
  g_PageWindow = nullptr;
}
