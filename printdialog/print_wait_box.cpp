// The wait box shown while the printer is asked for its settings: the printer clip of
// the resource library, played without end in an animation control of its own.
#include "print_dialog.h"

#include "win32_commctrl.h"

namespace {

constexpr int kAnimationId = 201;
constexpr int kAnimationClip = 1001;
HINSTANCE g_WaitResources = nullptr;

INT_PTR CALLBACK WaitBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      PrintClipPlay(dialog, g_WaitResources, 50, 8);
      return TRUE;
    case WM_DESTROY:
      PrintClipStop(dialog);
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == kAnimationId) return FALSE;
      EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void PrintClipPlay(HWND dialog, HINSTANCE resources, int32_t x, int32_t y) {
  HWND clip = CreateWindowExA(0, ANIMATE_CLASSA, "", WS_CHILD | WS_VISIBLE | ACS_CENTER | ACS_TRANSPARENT, x, y,
                              140, 36, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kAnimationId)),
                              resources, nullptr);
  if (clip && Animate_OpenEx(clip, resources, MAKEINTRESOURCEA(kAnimationClip)))
    Animate_Play(clip, 0, 0xFFFF, static_cast<UINT>(-1));
}

void PrintClipStop(HWND dialog) {
  if (HWND clip = GetDlgItem(dialog, kAnimationId)) Animate_Stop(clip);
}

HWND PrintWaitBoxOpen(HINSTANCE resources, HWND owner) {
  g_WaitResources = resources;
  HWND box = CreateDialogParamA(resources, "AnimateDlgBox", owner, WaitBoxProc, 0);
  if (box) {
    ShowWindow(box, SW_SHOW);
    UpdateWindow(box);
  }
  return box;
}

void PrintWaitBoxClose(HWND box) {
  if (box) DestroyWindow(box);
}
