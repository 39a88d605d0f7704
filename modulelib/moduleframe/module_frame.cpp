// The shared module frame: start, window procedure, end.
#include "moduleframe/module_frame.h"

#include <cstdio>
#include <cstring>

#include "dialog_place.h"
#include "frame/frame_utils.h"
#include "frame/worker.h"
#include "moduleentry/module_entry.h"
#include "message_box.h"
#include "paths.h"
#include "volmarkmain.h"
#include "frame/module_shell.h"
#include "moduleframe/page_module_command_ids.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr UINT kStartDialog = 21001;
constexpr UINT kFinished = 21002;
constexpr UINT kModuleEnd = 21004;
constexpr int32_t kLockedCommands[] = {301, 302, 621, 312, 306, 300, 311, 1011, 32135, 397};
constexpr uint32_t kStopIcon = 16;
// Of the host's option word: no module run is active. A document module clears it once
// its start is accepted and sets it again at its end. The shell does not read it for a
// module's end (a running module may set it while it shows a window of its own): its own
// word of the end makes an ended module chosen again from the menu open its dialog again.
constexpr int32_t kNoModuleRunBit = 0x100;

bool Locked(uint32_t command) {
  for (int32_t c : kLockedCommands)
    if (static_cast<uint32_t>(c) == command) return true;
  return false;
}

LRESULT ModuleEnd() {
  StopDocumentModule();
  if (ApplDllVezMu* host = ModuleHost()) host->MouseModeBits |= kNoModuleRunBit;
  ModuleClose();
  return 0;
}

}  // namespace

void StartDocumentModule() {
  ModuleFrameState& frame = ModuleFrame();
  char path[260];
  SetSystemRcName(ModuleFrameTableGet()->resourcePath, path, sizeof path);
  HINSTANCE resources = LoadLibraryA(path);
  HWND main = ModuleMainWindow();
  if (!resources) {
    ModuleShell().messageBox(main, path, "LoadLibrary ERROR", kStopIcon);
    PostMessageA(main, WM_COMMAND, kModuleEnd, 0);
    return;
  }
  ModuleResourceInstance() = resources;
  // The shell's shared dialogs and tooltips take the module's texts from it.
  SetModulRc(resources);
  SetSystemHelpName(ModuleFrameTableGet()->helpName, frame.helpFile, sizeof frame.helpFile);
  if (Ell* ell = ModuleEll()) {
    ell->ProjectWritable = 0;
    ell->FieldDataWritable = 0;
    ell->ReservedWord = 0;
  }
  if (ApplDllVezMu* host = ModuleHost()) host->EditAllowed = 0;
  frame.started = 1;
  const int32_t refused = ModuleFrameTableGet()->startCheck ? ModuleFrameTableGet()->startCheck() : 0;
  if (!refused)
    if (ApplDllVezMu* host = ModuleHost()) host->MouseModeBits &= ~kNoModuleRunBit;
  PostMessageA(main, WM_COMMAND, refused ? kModuleEnd : kStartDialog, 0);
}

void StopDocumentModule() {
  ModuleFrameState& frame = ModuleFrame();
  // As the module entry's shutdown: no worker left behind in the module's code.
  WorkerThreadsAllRelease();
  if (frame.started) {
    frame.started = 0;
    if (ModuleFrameTableGet()->endRoutine) ModuleFrameTableGet()->endRoutine();
  }
  HINSTANCE& resources = ModuleResourceInstance();
  if (resources) {
    SetModulRc(nullptr);
    FreeLibrary(resources);
    resources = nullptr;
  }
}

void SetModuleToolbarDisabled(int32_t disable) {
  ModuleFrame().passThrough = disable == 0 ? 1 : 0;
  for (int32_t command : kLockedCommands) DisabledVOLMARKToolBar(command, disable);
}

void MainDialogTemplateName(char* buffer) { ModuleFrameTableGet()->templateName(buffer); }

void DialogTemplateScreenSuffix(char* name, int32_t flag) {
  if (!flag) return;
  std::strcat(name, GetSystemMetrics(SM_CYMAXTRACK) <= 800 ? "768" : "1024");
}

void FitDialogFrameToClient(HWND dialog) { FitDialogFrameToAnchor(dialog, ModuleFrame().toolWindow); }

LRESULT DocumentModuleWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_F1) {
        ModuleHelpShow();
        return 0;
      }
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE) return ModuleEnd();
      break;
    case WM_COMMAND: {
      const uint32_t command = static_cast<uint32_t>(wParam);
      if (command == IDM_MODULE_END || command == kFinished) return 0;
      if (command == IDM_MODULE_HELP) {
        ModuleHelpShow();
        return 0;
      }
      if (Locked(command)) {
        if (ModuleFrame().passThrough) break;
        return 0;
      }
      if (command == kStartDialog) {
        char name[32] = "";
        MainDialogTemplateName(name);
        DialogBoxParamA(ModuleResourceInstance(), name, window, ModuleFrameTableGet()->dialogProc, 0);
        return 0;
      }
      if (command == kModuleEnd) return ModuleEnd();
      if (command >= 32100 && command <= 32120) {
        ApplDllVezMu* host = ModuleHost();
        if (host && static_cast<int32_t>(command & 0xFFFF) == host->ApplFunctionId) return 0;
        ModuleEnd();
        return 0;
      }
      break;
    }
    default: break;
  }
  return CallPreviousWndProc(window, message, wParam, lParam);
}

}  // namespace modulelib
