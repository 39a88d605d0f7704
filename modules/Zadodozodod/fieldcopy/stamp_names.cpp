// The role name dialogs of the project and of the field.
#include "fieldcopy/stamp_names.h"

#include <cstring>
#include <string>

#include "dialog_place.h"
#include "fieldcopy/field_stamp_source.h"
#include "frame/combo_history.h"
#include "frame/module_shell.h"
#include "base/manager_state.h"
#include "moduleentry/dialog_tips.h"
#include "moduleframe/module_frame.h"
#include "base/zadodozodod_project_records.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kOwnerBox = 2051;
constexpr int kCopyProjectNames = 32109;
constexpr int kPanel = 32110;
constexpr int kRemoveOwnStamps = 32111;
constexpr int kOtherFieldsStamps = 32112;
constexpr int kMakeOwnStamps = 32113;
constexpr int kFieldStampHelp = 2082;
constexpr int kFieldStampHelpTopic = 107;
constexpr char kHistoryFile[] = "PlansName.Ini";

struct Role {
  int box, removeButton, addButton;
  const char* section;
  size_t projectAt, fieldAt;   // offsets of the 31-byte slots in the two headers
};
constexpr Role kRoles[kStampRoleCount] = {
    {2052, 32201, 32301, "Boss", 219, 237},          {2053, 32202, 32302, "FirstDesigner", 157, 175},
    {2054, 32203, 32303, "Controller", 126, 144},    {2055, 32204, 32304, "Editor", 188, 206},
    {32105, 32205, 32305, "Project_5", 250, 268},    {32106, 32206, 32306, "Project_6", 281, 299},
    {32107, 32207, 32307, "Project_7", 312, 330},    {32108, 32208, 32308, "Project_8", 343, 361},
};
static_assert(sizeof(ProjectHeaderRecord) >= 343 + 31);
static_assert(sizeof(FieldHeaderRecord) >= 361 + 31);
constexpr size_t kProjectOwnerAt = 84;
constexpr size_t kFieldOwnerAt = 102;

struct DialogKind {
  char* (*role)(int);
  const char* owner;
  bool withCopy;
};
int g_changed = 0;
ToolTipList g_projectTips;
ToolTipList g_fieldTips;

// The history buttons: 15002 removes the typed name, 15001 adds it.
void HistoryTipsAttach(ToolTipList* tips, HWND dialog) {
  SetModulRc(ModuleResourceInstance());
  for (const Role& r : kRoles) {
    SetToolTipWindow(tips, dialog, r.removeButton, 15002, 0);
    SetToolTipWindow(tips, dialog, r.addButton, 15001, 0);
  }
}

std::string Slot(const char* slot) { return std::string(slot, strnlen(slot, 31)); }

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void NamesShow(HWND dialog, char* (*role)(int)) {
  for (int r = 0; r < kStampRoleCount; ++r) SetDlgItemTextA(dialog, kRoles[r].box, Slot(role(r)).c_str());
}

void NamesInit(HWND dialog, const DialogKind& kind) {
  DialogBoxKozepre(GetParent(dialog), dialog);
  const bool editable = ProjectEditable();
  SendDlgItemMessageA(dialog, kOwnerBox, CB_LIMITTEXT, kStampRoleMax, 0);
  for (const Role& r : kRoles) {
    SendDlgItemMessageA(dialog, r.box, CB_LIMITTEXT, kStampRoleMax, 0);
    ComboHistoryLoad(dialog, r.box, r.section, kHistoryFile);
    for (int id : {r.box, r.removeButton, r.addButton}) Enable(dialog, id, editable);
  }
  Enable(dialog, IDOK, editable);
  if (kind.withCopy) Enable(dialog, kCopyProjectNames, editable);
  SetDlgItemTextA(dialog, kOwnerBox, Slot(kind.owner).c_str());
  NamesShow(dialog, kind.role);
}

bool HistoryButton(HWND dialog, int id) {
  for (const Role& r : kRoles) {
    int changed = 0;
    if (id == r.addButton) ComboHistoryWrite(dialog, r.box, r.section, kHistoryFile, kStampRoleMax + 1, &changed);
    else if (id == r.removeButton) ComboHistoryRemoveText(dialog, r.box, r.section, kHistoryFile, kStampRoleMax + 1, &changed);
    else continue;
    return true;
  }
  return false;
}

void NamesStore(HWND dialog, char* (*role)(int)) {
  for (int r = 0; r < kStampRoleCount; ++r) {
    char text[kStampRoleMax + 1] = "";
    GetDlgItemTextA(dialog, kRoles[r].box, text, sizeof text);
    if (RoleNameStore(role(r), text)) g_changed = 1;
  }
}

BOOL NamesCommand(HWND dialog, int id, char* (*role)(int)) {
  if (HistoryButton(dialog, id)) return TRUE;
  switch (id) {
    case IDOK:
      NamesStore(dialog, role);
      EndDialog(dialog, 1);
      return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

char* ProjectRoleName(int role) {
  return reinterpret_cast<char*>(&ProjectHeader()) + kRoles[role].projectAt;
}

char* FieldRoleName(int role) {
  return reinterpret_cast<char*>(&CurrentFieldHeader()) + kRoles[role].fieldAt;
}

bool RoleNameStore(char* slot, const char* text) {
  if (Slot(slot) == std::string(text, strnlen(text, kStampRoleMax))) return false;
  std::memset(slot, 0, 31);
  std::memcpy(slot, text, strnlen(text, kStampRoleMax));
  return true;
}

INT_PTR CALLBACK ProjectStampNamesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_projectTips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      NamesInit(dialog, {ProjectRoleName, reinterpret_cast<char*>(&ProjectHeader()) + kProjectOwnerAt, false});
      HistoryTipsAttach(&g_projectTips, dialog);
      return TRUE;
    case WM_COMMAND: return NamesCommand(dialog, LOWORD(wParam), ProjectRoleName);
    case WM_HELP: ModuleHelpTopicShow(dialog, 101); return TRUE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK FieldStampDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // The panel's tip says where the field's stamps come from now.
  if (message == WM_TIMER)
    SetToolTipWindowTextId(&g_fieldTips, GetDlgItem(dialog, kPanel), StampSourceTipText());
  if (DialogToolTipMessage(&g_fieldTips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      NamesInit(dialog, {FieldRoleName, reinterpret_cast<char*>(&CurrentFieldHeader()) + kFieldOwnerAt, true});
      StampSourcePanelDraw(dialog, false);
      HistoryTipsAttach(&g_fieldTips, dialog);
      StampSourceTipsAttach(&g_fieldTips, dialog);
      return TRUE;
    case WM_PAINT: StampSourcePanelDraw(dialog, false); return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kCopyProjectNames: NamesShow(dialog, ProjectRoleName); return TRUE;
        case kRemoveOwnStamps: FieldOwnStampsRemove(dialog); return TRUE;
        case kOtherFieldsStamps: FieldZiradadDlgShow(dialog); return TRUE;
        case kMakeOwnStamps: FieldStampRefreshCommand(dialog); return TRUE;
        case kFieldStampHelp: ModuleHelpTopicShow(dialog, kFieldStampHelpTopic); return TRUE;
        default: return NamesCommand(dialog, LOWORD(wParam), FieldRoleName);
      }
    case WM_HELP: ModuleHelpTopicShow(dialog, kFieldStampHelpTopic); return TRUE;
    default: return FALSE;
  }
}

void ProjectStampNamesDlgShow(HWND dialog) {
  g_changed = 0;
  if (DialogBoxParamA(ModuleResourceInstance(), "PecsetDialogBox", dialog, ProjectStampNamesDlgProc, 0) > 0 && g_changed)
    ProjectHeaderWrite(kProjectUnit);
}

void FieldStampCommand(HWND dialog) {
  const int field = CurrentFieldOrBeep();
  if (!field) return;
  g_changed = 0;
  StampSource().field = field;
  StampSource().listed = field;
  StampSource().fromList = 0;
  StampSourcesTake();
  const INT_PTR answer = DialogBoxParamA(ModuleResourceInstance(), "MezoPecsetDialogBox", dialog, FieldStampDlgProc, 0);
  // The stamp sources chosen are kept even when the names are cancelled.
  if (StampSourcesPutBack() && FieldNamesWrite(kProjectUnit) == 0) Manager().namesChanged = 0;
  if (answer <= 0 || !g_changed) return;
  FieldHeaderWrite(kProjectUnit);
  if (FieldIsOpen()) FieldHeaderCopyWrite(kFieldUnit);
}
