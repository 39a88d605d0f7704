// The bar between the document preview and the list of the documentation translation
// dialog: dragged with the left button it moves the preview's share of the width, while
// the list part keeps room enough to be read.
#include <algorithm>

#include "../base/base_messages.h"
#include "translation_layout.h"

namespace drawtext {
namespace {

constexpr char kClass[] = "TarvoSizeingWnd";
constexpr int32_t kPreview = 8001;
constexpr int32_t kList = 32015;

HWND g_Splitter = nullptr;
bool g_Dragging = false;
bool g_Registered = false;

// The class is the base's own, kept under the base's module: VolmarkMain's project tree
// has a sizing bar of the same class name with a procedure of its own, and each window
// must be made of its own module's class.
HINSTANCE OwnModule() {
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&SizeingWndProc), &module);
  return reinterpret_cast<HINSTANCE>(module);
}

bool Register() {
  if (g_Registered) return true;
  WNDCLASSA wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_SAVEBITS;
  wc.lpfnWndProc = SizeingWndProc;
  wc.hInstance = OwnModule();
  wc.hCursor = LoadCursorA(nullptr, IDC_SIZEWE);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(16));
  wc.lpszClassName = kClass;
  if (!RegisterClassA(&wc)) {
    UnregisterClassA(kClass, wc.hInstance);
    if (!RegisterClassA(&wc)) return false;
  }
  g_Registered = true;
  return true;
}

int32_t LeftOf(HWND dialog, int32_t id, int32_t* width) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  *width = r.right - r.left;
  return r.left;
}

}  // namespace

LRESULT CALLBACK SizeingWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      g_Dragging = true;
      return 0;
    case WM_LBUTTONUP:
      g_Dragging = false;
      return 0;
    case WM_MOUSEMOVE:
      if (!(wParam & MK_LBUTTON)) g_Dragging = false;
      return 0;
    case WM_DESTROY:
      if (window == g_Splitter) g_Splitter = nullptr;
      g_Dragging = false;
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

HWND TranslationSplitterCreate(HWND dialog) {
  if (!Register()) {
    drawbase::BaseBox(dialog, "Dlg ERROR!!!", "Create SizeIngWindow", MB_ICONERROR);
    return nullptr;
  }
  g_Dragging = false;
  g_Splitter = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 4, 10, dialog, nullptr, OwnModule(), nullptr);
  return g_Splitter;
}

HWND TranslationSplitterWindow() { return g_Splitter; }
bool TranslationSplitterDragging() { return g_Splitter && g_Dragging; }
void TranslationSplitterDragEnd() { g_Dragging = false; }

bool TranslationSplitterTrack(HWND dialog, int32_t* sizeProcent) {
  POINT cursor{};
  GetCursorPos(&cursor);
  int32_t previewWidth = 0, listWidth = 0;
  const int32_t left = LeftOf(dialog, kPreview, &previewWidth);
  LeftOf(dialog, kList, &listWidth);
  const int32_t combined = previewWidth + listWidth;
  if (combined <= 0) return false;
  int32_t position = static_cast<int32_t>(static_cast<int64_t>(cursor.x - left) * 100000 / combined);
  if (position <= 8999) {
    position = 10000;
    g_Dragging = false;
  } else if (position >= 91001) {
    position = 90000;
    g_Dragging = false;
  }
  position = std::clamp(position, 10000, 90000);
  // The list part keeps its least width: the dialog grows, up to the widest window the
  // screen allows, beyond which the preview gives way.
  RECT r{};
  GetWindowRect(dialog, &r);
  int32_t width = r.right - r.left;
  if (width - static_cast<int64_t>(width) * position / 100000 < kTranslationMinWidth) {
    width = static_cast<int32_t>(static_cast<int64_t>(kTranslationMinWidth) * 100000 / (100000 - position));
    const int32_t widest = GetSystemMetrics(SM_CXMAXTRACK);
    if (widest > kTranslationMinWidth && width > widest) {
      width = widest;
      position = static_cast<int32_t>(static_cast<int64_t>(width - kTranslationMinWidth) * 100000 / width);
    }
  }
  const bool changed = position != *sizeProcent;
  *sizeProcent = position;
  if (width != r.right - r.left) SetWindowPos(dialog, nullptr, 0, 0, width, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
  return changed;
}

}  // namespace drawtext
