#include "assistant.h"

#include <cstdio>
#include <string>

#include "platform_paths.h"
#include "win32_commctrl.h"

namespace {

constexpr UINT kTimer = 32000;
constexpr int kAnimation = 201;
constexpr COLORREF kBackground = RGB(231, 231, 215);

struct AssistantState {
  HINSTANCE resources = nullptr;
  HBRUSH brush = nullptr;
  HWND animation = nullptr;
  std::string folder;
};
AssistantState g_Assistant;

std::string Text(UINT id) {
  char text[100] = "";
  LoadStringA(g_Assistant.resources, id, text, sizeof text);
  return text;
}

// The updater is named by its place on this computer, where the designer's file manager
// finds it.
void Fail(HWND owner, UINT lineId, const char* path) {
  char text[1024];
  std::snprintf(text, sizeof text, Text(lineId).c_str(), PlatformShownPlace(path).c_str(), Text(106).c_str());
  MessageBoxA(owner, text, Text(103).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace

void AssistantReplace(HWND owner, const char* source, const char* target) {
  HANDLE probe = CreateFileA(source, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
  if (probe == INVALID_HANDLE_VALUE) return;
  CloseHandle(probe);
  // One step that renames over the old file: when it fails the old updater is still
  // there, never a folder without any (a deletion followed by a failed renaming would
  // leave none until the next update).
  if (MoveFileExA(source, target, MOVEFILE_REPLACE_EXISTING)) return;
  const DWORD error = GetLastError();
  const bool held = GetFileAttributesA(target) != INVALID_FILE_ATTRIBUTES &&
                    (error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION);
  Fail(owner, held ? 104 : 105, target);
}

LRESULT CALLBACK AssistantWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      RECT client{};
      GetClientRect(window, &client);
      g_Assistant.animation =
          CreateWindowExA(0, ANIMATE_CLASSA, "", WS_CHILD | ACS_TRANSPARENT, (client.right - client.left) / 2 - 135, 10,
                          270, 100, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kAnimation)),
                          g_Assistant.resources, nullptr);
      if (g_Assistant.animation) {
        Animate_Open(g_Assistant.animation, MAKEINTRESOURCEA(1001));
        ShowWindow(g_Assistant.animation, SW_SHOW);
        Animate_Play(g_Assistant.animation, 0, -1, -1);
      }
      SetTimer(window, kTimer, 2000, nullptr);
      return 0;
    }
    case WM_TIMER:
      if (wParam != kTimer) break;
      KillTimer(window, kTimer);
      AssistantReplace(window, (g_Assistant.folder + "Netrefresh.eee").c_str(),
                       (g_Assistant.folder + "Netrefresh.exe").c_str());
      if (g_Assistant.animation) Animate_Close(g_Assistant.animation);
      PostMessageA(window, WM_DESTROY, 0, 0);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) {
        DestroyWindow(window);
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC:
      SetBkColor(reinterpret_cast<HDC>(wParam), kBackground);
      return reinterpret_cast<LRESULT>(g_Assistant.brush);
    case WM_DESTROY:
      if (g_Assistant.animation) Animate_Close(g_Assistant.animation);
      PostQuitMessage(0);
      return 0;
    default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

int AssistantWinMain(HINSTANCE resources, const char* ownFolder, int show) {
  g_Assistant = AssistantState{};
  g_Assistant.resources = resources;
  g_Assistant.folder = ownFolder ? ownFolder : "";
  const std::string className = Text(101), title = Text(102);
  g_Assistant.brush = CreateSolidBrush(kBackground);
  WNDCLASSA windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = AssistantWndProc;
  windowClass.hInstance = resources;
  windowClass.hIcon = LoadIconA(resources, MAKEINTRESOURCEA(101));
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = g_Assistant.brush;
  windowClass.lpszClassName = className.c_str();
  RegisterClassA(&windowClass);
  const int width = 430 + 2 * GetSystemMetrics(SM_CXDLGFRAME);
  const int height = 120 + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME);
  HWND window = CreateWindowExA(0, className.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW,
                                (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
                                width, height, nullptr, nullptr, resources, nullptr);
  int result = 1;
  if (window) {
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    result = static_cast<int>(msg.wParam);
    if (IsWindow(window)) DestroyWindow(window);
  }
  UnregisterClassA(className.c_str(), resources);
  DeleteObject(g_Assistant.brush);
  g_Assistant.brush = nullptr;
  return result;
}
