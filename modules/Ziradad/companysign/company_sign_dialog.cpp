// The company sign dialog.
#include "companysign/company_sign_dialog.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "docoutput/company_sign.h"
#include "dialog_place.h"
#include "frame/file_beside.h"
#include "frame/module_shell.h"
#include "ziradad_frame.h"

using namespace modulekit;

namespace {

constexpr int kNameField = 19501, kLine1Field = 19502, kLine2Field = 19503;
constexpr int kSignText = 20;
RECT g_button{};

bool Take(char (&buffer)[21], const char* text) {
  if (std::strncmp(buffer, text, sizeof buffer) == 0) return false;
  std::memset(buffer, 0, sizeof buffer);
  std::strncpy(buffer, text, kSignText);
  return true;
}

void Init(HWND dialog) {
  RECT client{};
  GetClientRect(dialog, &client);
  int32_t width = client.right + 4 * GetSystemMetrics(SM_CXFRAME);
  int32_t height = client.bottom + GetSystemMetrics(SM_CYCAPTION) + 4 * GetSystemMetrics(SM_CYFRAME);
  int32_t x = g_button.right, y = g_button.top;
  MoveDialogBoxToPoint(&x, &y, width, height);
  SetWindowPos(dialog, nullptr, x, y, width, height, SWP_NOZORDER);
  const docoutput::CompanySignRecord& sign = docoutput::CompanySign();
  const int ids[3] = {kNameField, kLine1Field, kLine2Field};
  const char (*texts[3])[21] = {&sign.name, &sign.line1, &sign.line2};
  const ApplDllVezMu* host = ModuleHost();
  const BOOL editable = host && host->EditAllowed ? TRUE : FALSE;
  for (int i = 0; i < 3; ++i) {
    SendDlgItemMessageA(dialog, ids[i], EM_LIMITTEXT, kSignText, 0);
    SetDlgItemTextA(dialog, ids[i], docoutput::CompanySignText(*texts[i]).c_str());
    EnableWindow(GetDlgItem(dialog, ids[i]), editable);
  }
  EnableWindow(GetDlgItem(dialog, IDOK), editable);
}

void Confirm(HWND dialog) {
  char texts[3][kSignText + 1] = {};
  const int ids[3] = {kNameField, kLine1Field, kLine2Field};
  for (int i = 0; i < 3; ++i) GetDlgItemTextA(dialog, ids[i], texts[i], sizeof texts[i]);
  // A sign that cannot be written is told by the writer, naming its file.
  if (CompanySignTextsTake(texts[0], texts[1], texts[2])) docoutput::WriteCompanySign();
  EndDialog(dialog, 1);
}

}  // namespace

bool CompanySignTextsTake(const char* name, const char* line1, const char* line2) {
  docoutput::CompanySignRecord& sign = docoutput::CompanySign();
  bool changed = Take(sign.name, name);
  changed = Take(sign.line1, line1) || changed;
  changed = Take(sign.line2, line2) || changed;
  return changed;
}

INT_PTR CALLBACK CompanySignDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_HELP: ZiradadHelpTopic(101); return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) Confirm(dialog);
      else if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 0);
      return TRUE;
    default: return FALSE;
  }
}

INT_PTR CompanySignDialog(HWND owner, const RECT& button) {
  g_button = button;
  docoutput::ReadCompanySign();
  return DialogBoxParamA(ModuleResourceInstance(), "CegjelDialogBox", owner, CompanySignDlgProc, 0);
}
