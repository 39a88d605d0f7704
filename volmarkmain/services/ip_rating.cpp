// Degrees of protection (IEC 60529) as the modules keep them: one packed 32-bit value
// with the two digits (each stored as digit + 1, 0 for "not given"), the additional and
// the supplementary letter; its text, the comparison of two ratings and the choice dialog.
#include <cstdio>
#include <cstring>

#include "dialog_place.h"
#include "paths.h"
#include "context/shell_context.h"
#include "volmarkmain.h"

namespace volmark {
namespace {

struct IpBytes {
  uint8_t first, second, additional, supplementary;
};

IpBytes Unpack(int32_t rating) {
  const uint32_t v = static_cast<uint32_t>(rating);
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}

int32_t Pack(const IpBytes& b) {
  return static_cast<int32_t>(b.first | (b.second << 8) | (b.additional << 16) |
                              (static_cast<uint32_t>(b.supplementary) << 24));
}

// "K" belongs to IP x6 and x9 only (bytes 7 and 10).
bool SupplementaryShown(const IpBytes& b) {
  if (!b.supplementary) return false;
  return b.supplementary != 'K' || (b.first == 7 && b.second == 10);
}

// The radio groups of "IPSetBox": first control, the byte each sets, and its values.
struct RadioGroup {
  int32_t firstControl;
  int32_t count;
  uint8_t IpBytes::*field;
  const uint8_t* values;
};
constexpr uint8_t kFirstDigits[] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr uint8_t kSecondDigits[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr uint8_t kAdditional[] = {0, 'A', 'B', 'C', 'D', 'F'};
constexpr uint8_t kSupplementary[] = {0, 'H', 'M', 'S', 'W', 'K'};
const RadioGroup kGroups[] = {{32101, 8, &IpBytes::first, kFirstDigits},
                              {32111, 11, &IpBytes::second, kSecondDigits},
                              {32201, 6, &IpBytes::additional, kAdditional},
                              {32211, 6, &IpBytes::supplementary, kSupplementary}};

constexpr int32_t kTextControl = 2102;
constexpr int32_t kHelpButton = 2082;
constexpr int32_t kHelpTopic = 143;

struct IpDialogState {
  int32_t rating = 0;      // the rating being edited
  HWND control = nullptr;  // the caller's control the dialog opens under
};
IpDialogState g_Ip;

void ShowText(HWND dialog) {
  char text[7] = {};
  IPTextSet(g_Ip.rating, text, sizeof text);
  SetDlgItemTextA(dialog, kTextControl, text);
}

// Sizes the dialog to its client area plus frames and puts it under the left-bottom
// corner of the caller's control, inside the screen.
void FitDialogFrameToClient(HWND dialog) {
  if (!g_Ip.control) return;
  RECT client{}, control{};
  if (!GetClientRect(dialog, &client) || !GetWindowRect(g_Ip.control, &control)) return;
  int32_t width = client.right - client.left +
                  2 * (GetSystemMetrics(SM_CXDLGFRAME) + GetSystemMetrics(SM_CXFRAME));
  int32_t height = client.bottom - client.top + GetSystemMetrics(SM_CYCAPTION) +
                   2 * (GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYFRAME));
  int32_t x = control.left;
  int32_t y = control.bottom;
  MoveDialogBoxToPoint(&x, &y, width, height);
  MoveWindow(dialog, x, y, width, height, TRUE);
}

void Help(HWND dialog) {
  char help[MAX_PATH] = {};
  SetSystemHelpName("Database", help, sizeof help);
  HtmlHelpA(dialog, help, HH_HELP_CONTEXT, kHelpTopic);
}

INT_PTR CALLBACK IpSetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      FitDialogFrameToClient(dialog);
      IpBytes b = Unpack(g_Ip.rating);
      for (const RadioGroup& g : kGroups) {
        int32_t checked = 0;  // a value outside the group checks its first button
        for (int32_t i = 0; i < g.count; ++i)
          if (g.values[i] == b.*g.field) checked = i;
        CheckRadioButton(dialog, g.firstControl, g.firstControl + g.count - 1, g.firstControl + checked);
      }
      ShowText(dialog);
      return TRUE;
    }
    case WM_HELP:
      Help(dialog);
      return TRUE;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      if (id == IDOK || id == IDCANCEL) {
        EndDialog(dialog, id == IDOK ? 1 : 0);
        return TRUE;
      }
      if (id == kHelpButton) {
        Help(dialog);
        return TRUE;
      }
      for (const RadioGroup& g : kGroups) {
        if (id < g.firstControl || id >= g.firstControl + g.count) continue;
        CheckRadioButton(dialog, g.firstControl, g.firstControl + g.count - 1, id);
        IpBytes b = Unpack(g_Ip.rating);
        b.*g.field = g.values[id - g.firstControl];
        g_Ip.rating = Pack(b);
        ShowText(dialog);
        return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

// -1 lower, 0 equal, 1 higher; a digit not given is below every digit.
int32_t DigitOrder(uint8_t a, uint8_t b) { return a == b ? 0 : a > b ? 1 : -1; }

}  // namespace
}  // namespace volmark

using namespace volmark;

TARVO_EXPORT int32_t IPTextSet(int32_t rating, char* buffer, int32_t size) {
  if (!buffer || size < 7) return 0;
  std::memset(buffer, 0, static_cast<size_t>(size));
  const IpBytes b = Unpack(rating);
  int32_t n = 0;
  buffer[n++] = 'I';
  buffer[n++] = 'P';
  buffer[n++] = b.first ? static_cast<char>(b.first + 47) : 'X';
  buffer[n++] = b.second ? static_cast<char>(b.second + 47) : 'X';
  if (b.additional) buffer[n++] = static_cast<char>(b.additional);
  if (!SupplementaryShown(b)) return 0;
  buffer[n] = static_cast<char>(b.supplementary);
  return b.supplementary;
}

TARVO_EXPORT int32_t IPCompare(int32_t first, int32_t second) {
  const IpBytes a = Unpack(first), b = Unpack(second);
  // Rows: the first digits' order; columns: the second digits' order.
  static const int32_t kTable[3][3] = {{1, 2, -3}, {3, 0, -3}, {-2, -2, -1}};
  return kTable[1 - DigitOrder(a.first, b.first)][1 - DigitOrder(a.second, b.second)];
}

TARVO_EXPORT int32_t IPSet(HWND parent, int32_t controlId, int32_t* rating) {
  if (!rating) return 0;
  g_Ip.rating = *rating;
  g_Ip.control = parent ? GetDlgItem(parent, controlId) : nullptr;
  const INT_PTR result = DialogBoxParamA(ShellResources(), "IPSetBox", parent, IpSetDlgProc, 0);
  g_Ip.control = nullptr;
  if (result == 1) *rating = g_Ip.rating;
  return static_cast<int32_t>(result);
}
