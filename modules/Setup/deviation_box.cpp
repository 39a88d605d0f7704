// The deviation box.
#include "deviation_box.h"

#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "settings/folder_browse.h"
#include "settings/settings_box.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int kFolderEdit = 15101;
constexpr int kBrowseButton = 15111;
constexpr int kOnBox = 32101;
constexpr int kInFront = 32103;
constexpr int kBehind = 32104;
constexpr int kFirstOptionBox = 32306;
constexpr int kSecondOptionBox = 32308;
constexpr int kFirstColourButton = 32106;
constexpr int kSecondColourButton = 32108;
constexpr int kFirstColourChoose = 32206;
constexpr int kSecondColourChoose = 32208;
constexpr int kFolderTip = 419;
constexpr int kFolderSize = 64;
constexpr int kHelpTopic = 202;
constexpr int kShownWhileOn[] = {15111, 32102, 32103, 32104, 32105, 32106, 32206,
                                 32306, 32107, 32108, 32208, 32308};

struct Working {
  std::string folder;
  COLORREF colours[2] = {};
  int32_t word = 0;
};
Working g_working;
ToolTipList g_tips = {};

uint8_t* Block() {
  const Ell* ell = ModuleEll();
  return ell ? ell->DifferenceBlock : nullptr;
}

COLORREF ColourAt(const uint8_t* block, int at) {
  COLORREF colour = 0;
  std::memcpy(&colour, block + at, sizeof colour);
  return colour;
}

void ElteresControlsShow(HWND dialog) {
  const bool on = (g_working.word & kDeviationOn) != 0;
  CheckDlgButton(dialog, kOnBox, on ? BST_CHECKED : BST_UNCHECKED);
  for (int id : kShownWhileOn) EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

void InitDialog(HWND dialog) {
  g_working = Working{};
  if (const uint8_t* block = Block()) {
    const char* folder = reinterpret_cast<const char*>(block);
    g_working.folder.assign(folder, strnlen(folder, kFolderSize));
    g_working.colours[0] = ColourAt(block, kDeviationFirstColour);
    g_working.colours[1] = ColourAt(block, kDeviationSecondColour);
  }
  if (const ApplDllVezMu* host = ModuleHost()) g_working.word = host->ModuleOptionBits;
  SendDlgItemMessageA(dialog, kFolderEdit, EM_LIMITTEXT, kFolderSize - 1, 0);
  SetDlgItemTextA(dialog, kFolderEdit, g_working.folder.c_str());
  ElteresControlsShow(dialog);
  CheckDlgButton(dialog, kFirstOptionBox, (g_working.word & kDeviationFirstOption) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kSecondOptionBox, (g_working.word & kDeviationSecondOption) ? BST_CHECKED : BST_UNCHECKED);
  CheckRadioButton(dialog, kInFront, kBehind, (g_working.word & kDeviationInFront) ? kInFront : kBehind);
  SetModulRc(ModuleResourceInstance());
  g_tips = {};
  SetToolTipWindow(&g_tips, dialog, kBrowseButton, kFolderTip, 0);
}

// The working switches and folder go into the host and the block; turning deviation
// mode on or off rebuilds the menus and the project tree that show deviations.
void Confirm() {
  ApplDllVezMu* host = ModuleHost();
  uint8_t* block = Block();
  int32_t word = g_working.word;
  const int32_t before = host ? host->ModuleOptionBits : 0;
  if ((word ^ before) & kDeviationOn) {
    CloseVOLMARKOwnerDrawMenu();
    ClearProjectTreePagesState(-1);
    CloseProjectTreePages();
  }
  if (block) {
    const char* folder = reinterpret_cast<const char*>(block);
    if (g_working.folder != std::string(folder, strnlen(folder, kFolderSize))) {
      std::memset(block, 0, kFolderSize);
      std::memcpy(block, g_working.folder.data(), g_working.folder.size());
      WritePrivateProfileStringA("Diffrent", "Path", g_working.folder.c_str(), host ? host->MainIniPath : "");
      word = g_working.folder.empty() ? word & ~kDeviationFolderSet : word | kDeviationFolderSet;
    }
    std::memcpy(block + kDeviationFirstColour, &g_working.colours[0], sizeof g_working.colours[0]);
    std::memcpy(block + kDeviationSecondColour, &g_working.colours[1], sizeof g_working.colours[1]);
  }
  if (host) host->ModuleOptionBits = word;
}

// The colour of an owner-drawn colour button inside a 3-D border, grey while disabled.
void ColorButtonDraw(const DRAWITEMSTRUCT& item) {
  const bool enabled = !(item.itemState & ODS_DISABLED);
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const COLORREF colour = item.CtlID == kFirstColourButton ? g_working.colours[0] : g_working.colours[1];
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  RECT inner{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  HBRUSH fill = CreateSolidBrush(enabled ? colour : RGB(128, 128, 128));
  FillRect(dc, &inner, fill);
  DeleteObject(fill);
  const COLORREF shade = enabled ? RGB(128, 128, 128) : RGB(210, 210, 210);
  const COLORREF outerTopLeft = pressed ? RGB(0, 0, 0) : RGB(255, 255, 255);
  const COLORREF outerBottomRight = pressed ? RGB(255, 255, 255) : RGB(0, 0, 0);
  auto edge = [&](COLORREF topLeft, COLORREF bottomRight, int in) {
    const int left = r.left + in, top = r.top + in, right = r.right - 1 - in, bottom = r.bottom - 1 - in;
    HPEN pen = CreatePen(PS_SOLID, 1, topLeft);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, left, bottom, nullptr);
    LineTo(dc, left, top);
    LineTo(dc, right, top);
    SelectObject(dc, old);
    DeleteObject(pen);
    pen = CreatePen(PS_SOLID, 1, bottomRight);
    old = SelectObject(dc, pen);
    MoveToEx(dc, right, top, nullptr);
    LineTo(dc, right, bottom);
    LineTo(dc, left - 1, bottom);
    SelectObject(dc, old);
    DeleteObject(pen);
  };
  edge(outerTopLeft, outerBottomRight, 0);
  edge(pressed ? shade : RGB(255, 255, 255), pressed ? RGB(255, 255, 255) : shade, 1);
}

bool Command(HWND dialog, int id) {
  switch (id) {
    case kOnBox: g_working.word ^= kDeviationOn; ElteresControlsShow(dialog); return true;
    case kFirstOptionBox: g_working.word ^= kDeviationFirstOption; return true;
    case kSecondOptionBox: g_working.word ^= kDeviationSecondOption; return true;
    case kInFront: g_working.word |= kDeviationInFront; return true;
    case kBehind: g_working.word &= ~kDeviationInFront; return true;
    case kBrowseButton: settings::FolderBrowse(dialog, settings::kFolderBrowseDeviation, g_working.folder); return true;
    case kFirstColourButton:
    case kFirstColourChoose:
      if (ColorChoose(dialog, g_working.colours[0], g_working.colours[1]) == 0)
        InvalidateRect(GetDlgItem(dialog, kFirstColourButton), nullptr, TRUE);
      return true;
    case kSecondColourButton:
    case kSecondColourChoose:
      if (ColorChoose(dialog, g_working.colours[1], g_working.colours[0]) == 0)
        InvalidateRect(GetDlgItem(dialog, kSecondColourButton), nullptr, TRUE);
      return true;
    case settings::kSettingsHelp: HtmlHelpA(GetDesktopWindow(), "UsersGuide", HH_HELP_CONTEXT, kHelpTopic); return true;
    case IDOK: Confirm(); EndDialog(dialog, 1); return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    default: return false;
  }
}

}  // namespace

int ColorChoose(HWND owner, COLORREF& colour, COLORREF other) {
  COLORREF custom[16] = {colour, other};
  CHOOSECOLORA choose{};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = owner;
  choose.rgbResult = colour;
  choose.lpCustColors = custom;
  choose.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!ChooseColorA(&choose)) return 1;
  colour = choose.rgbResult;
  return 0;
}

INT_PTR ElteresBoxOpen(HWND owner) {
  const ApplDllVezMu* host = ModuleHost();
  if (!host || !(host->ModuleOptionBits & kDeviationAvailable)) {
    MessageBeep(0);
    return 0;
  }
  return DialogBoxParamA(ModuleResourceInstance(), "SetElteresBox", owner, SetElteresDlg, 0);
}

INT_PTR CALLBACK SetElteresDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || (item->CtlID != kFirstColourButton && item->CtlID != kSecondColourButton)) return FALSE;
      ColorButtonDraw(*item);
      return TRUE;
    }
    case WM_HELP: HtmlHelpA(GetDesktopWindow(), "UsersGuide", HH_HELP_CONTEXT, kHelpTopic); return TRUE;
    default: {
      INT_PTR result = FALSE;
      settings::SettingsTipMessage(g_tips, dialog, message, wParam, lParam, result);
      return result;
    }
  }
}
