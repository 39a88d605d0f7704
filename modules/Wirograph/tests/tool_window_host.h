// Test support for the element tool windows: a host record whose main window owns them,
// lent to the module for one test, with the windows closed and the host given back after.
#pragma once

#include "appl_dll_vez_mu.h"
#include "attributes/tool_windows.h"
#include "frame/elem_tool_window.h"
#include "frame/module_globals.h"
#include "win32.h"

class ToolWindowHost {
 public:
  explicit ToolWindowHost(HWND owner) : previous_(modulekit::ModuleGlobalsRecord().host) {
    host_.MainWindowHandle = owner;
    host_.WorkAreaRect = RECT{0, 0, 800, 600};
    modulekit::ModuleGlobalsRecord().host = &host_;
    ToolListRecordsReset();
  }
  ~ToolWindowHost() {
    if (HWND tool = modulekit::ElemToolWindowHandle(); tool && IsWindow(tool)) DestroyWindow(tool);
    ToolSubWindowClose();
    modulekit::ModuleGlobalsRecord().host = previous_;
    ToolListRecordsReset();
  }
  ToolWindowHost(const ToolWindowHost&) = delete;
  ToolWindowHost& operator=(const ToolWindowHost&) = delete;
  ApplDllVezMu& host() { return host_; }

 private:
  ApplDllVezMu host_{};
  ApplDllVezMu* previous_;
};
