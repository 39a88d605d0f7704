// The bus-wire name dialog "KorvezetekNevBox": the designation and name of one bus
// wire, with the histories of the list dialog's fields.
#include <cstring>

#include "frame/combo_history.h"
#include "frame/module_shell.h"
#include "plans/bus_wire_editing.h"
#include "stores/record_text.h"
#include "win32_user.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kDesignationField = 10033;
constexpr int kNameField = 1617;
constexpr int kHistoryRemoveDesignation = 2074, kHistoryAddDesignation = 2073;
constexpr int kHistoryRemoveName = 2072, kHistoryAddName = 2071;
constexpr const char kHistoryFile[] = "TerminalsName.Ini";

struct NameDialogTexts {
  char* designation;
  char* name;
  bool changing;
  int historyChanged;
};

void HistoryButton(HWND dialog, int control, NameDialogTexts& t) {
  const bool designation = control == kHistoryRemoveDesignation || control == kHistoryAddDesignation;
  const int field = designation ? kDesignationField : kNameField;
  const char* section = designation ? "BusWire" : "BusWireName";
  const int size = designation ? 11 : 33;
  if (control == kHistoryRemoveDesignation || control == kHistoryRemoveName)
    ComboHistoryRemoveText(dialog, field, section, kHistoryFile, size, &t.historyChanged);
  else
    ComboHistoryWrite(dialog, field, section, kHistoryFile, size, &t.historyChanged);
}

INT_PTR CALLBACK KorvezetekNevDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* t = reinterpret_cast<NameDialogTexts*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      t = reinterpret_cast<NameDialogTexts*>(lParam);
      ComboHistoryLoad(dialog, kDesignationField, "BusWire", kHistoryFile);
      ComboHistoryLoad(dialog, kNameField, "BusWireName", kHistoryFile);
      SendDlgItemMessageA(dialog, kDesignationField, CB_LIMITTEXT, kBusWireDesignationChars, 0);
      SendDlgItemMessageA(dialog, kNameField, CB_LIMITTEXT, kBusWireNameChars, 0);
      SetDlgItemTextA(dialog, kDesignationField, t->designation);
      SetDlgItemTextA(dialog, kNameField, t->name);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          char designation[11] = {}, name[33] = {};
          GetDlgItemTextA(dialog, kDesignationField, designation, sizeof designation);
          if (BusWireDesignationCheck(dialog, designation, t->changing)) return TRUE;
          GetDlgItemTextA(dialog, kNameField, name, sizeof name);
          std::memcpy(t->designation, designation, sizeof designation);
          std::memcpy(t->name, name, sizeof name);
          EndDialog(dialog, 1);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case kHistoryRemoveDesignation:
        case kHistoryAddDesignation:
        case kHistoryRemoveName:
        case kHistoryAddName:
          HistoryButton(dialog, LOWORD(wParam), *t);
          return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

bool BusWireNameAsk(HWND owner, char (&designation)[11], char (&name)[33], bool changing) {
  NameDialogTexts texts{designation, name, changing, 0};
  return DialogBoxParamA(ModuleResourceInstance(), "KorvezetekNevBox", owner, KorvezetekNevDlg,
                         reinterpret_cast<LPARAM>(&texts)) == 1;
}

}  // namespace modulelib
