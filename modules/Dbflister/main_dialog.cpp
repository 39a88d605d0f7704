#include "dbflister_main_dialog.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "docoutput/dbase_text_convert.h"
#include "dbflister_state.h"
#include "frame/file_beside.h"
#include "frame/module_shell.h"
#include "dbflister_list_runs.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/project_open.h"
#include "moduleframe/module_data.h"
#include "moduleframe/module_frame.h"
#include "paths.h"
#include "qualified_db.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "packed_field.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kDeviceCheck = 11001, kCableCheck = 11003, kTerminalCheck = 11004;
constexpr int kDeviceEdit = 11006, kCableEdit = 11007, kTerminalEdit = 11008;
constexpr int kFieldFolders = 11009, kProjectFolder = 11010;
constexpr int kDevicePath = 1621, kCablePath = 11011, kTerminalPath = 11012;
constexpr int kWriteAll = 1651, kWriteDevices = 11002, kWriteCables = 1708, kWriteTerminals = 11005;
constexpr int kConvertButton = 1516, kConvertText = 1617, kConvertCheck = 1515;
constexpr UINT kModuleEnd = 21004, kHelpCommand = 21005, kAboutCommand = 21006;
constexpr int32_t kFinished = 21002;
constexpr int kToolbarButton = 32114;

struct ListControls {
  int kind, check, edit, path, write;
};
constexpr ListControls kControls[] = {{kDeviceList, kDeviceCheck, kDeviceEdit, kDevicePath, kWriteDevices},
                                      {kCableList, kCableCheck, kCableEdit, kCablePath, kWriteCables},
                                      {kTerminalList, kTerminalCheck, kTerminalEdit, kTerminalPath, kWriteTerminals}};

ToolTipList g_Tips;
bool g_Filling = false;

int32_t* OnWord(int kind) {
  DbflisterStateRecord& s = DbflisterState();
  return kind == kDeviceList ? &s.devicesOn : kind == kCableList ? &s.cablesOn : &s.terminalsOn;
}

char* NameOf(int kind) {
  DbflisterStateRecord& s = DbflisterState();
  return kind == kDeviceList ? s.deviceName : kind == kCableList ? s.cableName : s.terminalName;
}

HWND MainWindowOf(HWND dialog) {
  const ApplDllVezMu* host = ModuleHost();
  return host && host->MainWindowHandle ? host->MainWindowHandle : GetParent(dialog);
}

// A run can be served: a list is on, and the field (target 1) or the project is open.
bool TargetServed() {
  if (DbflisterState().target == 1) return FieldUnit().currentField > 0;
  return FieldProject().projectName[0] != 0;
}

void ControlsShow(HWND dialog) {
  g_Filling = true;
  const DbflisterStateRecord& s = DbflisterState();
  bool anyOn = false;
  for (const ListControls& c : kControls) {
    const bool on = PackedLoad(OnWord(c.kind)) != 0;
    anyOn |= on;
    CheckDlgButton(dialog, c.check, on ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemTextA(dialog, c.edit, NameOf(c.kind));
    // The place the list goes to on this computer, as the designer's file manager shows it.
    SetDlgItemTextA(dialog, c.path, on ? FilePlaceText(DbfListPath(s.target, c.kind)).c_str() : "");
    EnableWindow(GetDlgItem(dialog, c.write), on ? TRUE : FALSE);
  }
  CheckRadioButton(dialog, kFieldFolders, kProjectFolder, s.target == 1 ? kFieldFolders : kProjectFolder);
  EnableWindow(GetDlgItem(dialog, kWriteAll), anyOn && TargetServed() ? TRUE : FALSE);
  docoutput::ShowDbaseTextConvertState(dialog, kConvertText, kConvertCheck);
  g_Filling = false;
}

void InitDialog(HWND dialog) {
  CheckVOLMARKToolBar(kToolbarButton, 0);
  SetProjectPagesProhibid(1);
  for (const ListControls& c : kControls) SendDlgItemMessageA(dialog, c.edit, EM_LIMITTEXT, 20, 0);
  docoutput::DbaseTextConvertSettingsRead();
  SetModulRc(ModuleResourceInstance());
  g_Tips = ToolTipList{};
  SetToolTipWindow(&g_Tips, dialog, kConvertButton, 12001, 0);
  SetToolTipWindow(&g_Tips, dialog, kWriteDevices, 4501, 0);
  SetToolTipWindow(&g_Tips, dialog, kWriteCables, 4502, 0);
  SetToolTipWindow(&g_Tips, dialog, kWriteTerminals, 4503, 0);
  ControlsShow(dialog);
}

void MarkChanged() { DbflisterState().changed = 2; }

void Command(HWND dialog, int id, int notification) {
  // While a run is busy every command only says so.
  if (DbfRunBusy() && id != kModuleEnd) {
    VolmarkBoxQuestion(dialog, ModuleResourceInstance(), 2, nullptr, 48, 0);
    return;
  }
  for (const ListControls& c : kControls) {
    if (id == c.check) {
      PackedStore(OnWord(c.kind), IsDlgButtonChecked(dialog, c.check) == BST_CHECKED ? 1 : 0);
      MarkChanged();
      ControlsShow(dialog);
      return;
    }
    if (id == c.edit && notification == EN_CHANGE && !g_Filling) {
      char text[21] = "";
      GetDlgItemTextA(dialog, c.edit, text, sizeof text);
      if (std::strcmp(text, NameOf(c.kind)) != 0) {
        std::strcpy(NameOf(c.kind), text);
        MarkChanged();
        ControlsShow(dialog);
      }
      return;
    }
    if (id == c.write) {
      DbfListRunStart(dialog, c.kind);
      return;
    }
  }
  switch (id) {
    case kFieldFolders:
    case kProjectFolder:
      DbflisterState().target = id == kFieldFolders ? 1 : 0;
      MarkChanged();
      ControlsShow(dialog);
      return;
    case kWriteAll: DbfListRunStart(dialog, kAllLists); return;
    case kConvertButton: {
      int32_t changed = 0;
      docoutput::ShowDbaseTextConvertDialog(dialog, &changed, kConvertButton);
      docoutput::ShowDbaseTextConvertState(dialog, kConvertText, kConvertCheck);
      return;
    }
    case IDOK:
      DbflisterStateSave();
      [[fallthrough]];
    case IDCANCEL:
      docoutput::DbaseTextConvertSettingsWrite();
      EndDialog(dialog, IDOK);
      PostMessageA(MainWindowOf(dialog), WM_COMMAND, kModuleEnd, 0);
      SetPlansWiewCommand(kFinished);
      return;
    case kModuleEnd:
      EndDialog(dialog, 0);
      PostMessageA(MainWindowOf(dialog), WM_COMMAND, kModuleEnd, 0);
      return;
    case kHelpCommand: ModuleHelpShow(); return;
    case kAboutCommand: BoxAbout(dialog, ModuleResourceInstance(), 1, kDbflisterVersion); return;
    default: return;
  }
}

}  // namespace

int32_t DbflisterModuleStart() {
  // The project's close stores the page and its title block and frees them, and every
  // redraw of the open project draws the title block: the module library's steps.
  ModuleDataServicesInstall();
  // The default names from the resource library; the state file goes over them.
  DbflisterStateDefaults(ModuleResourceInstance());
  DbflisterStateLoad();
  char root[260] = "";
  InsertDriveName("\\TarvoWin32\\", root, sizeof root);
  const ApplDllVezMu* host = ModuleHost();
  if (DataBaseStart(ModuleMainWindow(), host ? host->RcLanguageSuffix : "", root) < 0) return 1;
  if (ProjectOpen() != 0) return 1;
  // The lists take the places, fields, bus wires and terminal types of the current field
  // from what its start reads: without them every device would stand at no place and no
  // cable would belong to a field.
  FieldTitlesRead(0);
  const FieldStateRecord& state = CurrentFieldState();
  if (PlacesRead(state.placeNumber, state.placeMark) < 0) return 1;
  PlaceOrderIndexBuild();
  BusWireDataRead();
  TerminalTypesRead();
  return 0;
}

void DbflisterModuleEnd() {
  DrawingDataAdress(1);
  CheckVOLMARKToolBar(kToolbarButton, 1);
  ProjectClose();
  // The shell keeps the manufacturers' databases the lists opened under their units;
  // the stop below closes every unit, and a later start would read closed ones.
  CloseAllQualifiedDataBase(ModuleMainWindow());
  DataBaseStop();
  SetProjectPagesProhibid(0);
}

void DbflisterDialogTemplateName(char* buffer) { std::strcpy(buffer, "ApplDialogBox"); }

extern "C" TARVO_EXPORT INT_PTR CALLBACK ApplDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g_Tips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_HELP: ModuleHelpShow(); return TRUE;
    case WM_COMMAND: Command(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    default: return FALSE;
  }
}
