// The data amputation command: its options dialog, the question, and the worker that
// marks what the project's fields and lists use and then purges the catalogues.
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "dialog_place.h"
#include "frame/combo_history.h"
#include "stores/field_database.h"
#include "fieldcopy/data_amputation.h"
#include "projects/fields.h"
#include "frame/module_shell.h"
#include "moduleentry/progress_dialogs.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "docfiles/list_markers.h"
#include "panels/dialog_panels.h"
#include "base/manager_state.h"
#include "plans/error_log.h"
#include "moduleframe/module_frame.h"
#include "paths.h"
#include "segbase.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kSection[] = "DataAmputation";
constexpr int kCircuitItem = 1102;
constexpr int kSingleLineItem = 1103;
constexpr int kPlaceItem = 1104;
constexpr int kCabinetItem = 1105;
constexpr int kDevicesItem = 1106;
constexpr int kCablesItem = 1107;
constexpr int kTerminalsItem = 1108;
constexpr int kMaterialsItem = 1109;
constexpr int kAboutItem = 21006;
constexpr int kHelpItem = 21005;
constexpr int kHelpTopic = 102;
constexpr int kQuestion = 1701;
constexpr int kDeletedText = 1711;
constexpr int kFailedMessage = 1712;
constexpr char kVersion[] = "V10.1.230316";

struct AmputationRun {
  AmputationOptions options;
  char deleted[19] = "";
  int result = 0;
  std::vector<std::string> log;
};
AmputationRun g_run;

void Check(HWND dialog, int id, bool on, bool enabled = true) {
  CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
  if (HWND item = GetDlgItem(dialog, id)) EnableWindow(item, enabled ? TRUE : FALSE);
}

void Refresh(HWND dialog) {
  const AmputationOptions& o = g_run.options;
  Check(dialog, kDevicesItem, o.devices);
  Check(dialog, kCircuitItem, o.Circuit(), o.devices);
  Check(dialog, kSingleLineItem, o.SingleLine(), o.devices);
  Check(dialog, kPlaceItem, o.Place(), o.devices);
  Check(dialog, kCabinetItem, o.cabinetSymbols);
  Check(dialog, kCablesItem, o.cables);
  Check(dialog, kTerminalsItem, o.terminals);
  Check(dialog, kMaterialsItem, o.Materials(), o.devices && o.cables && o.terminals);
}

int32_t* OptionOf(int id) {
  AmputationOptions& o = g_run.options;
  switch (id) {
    case kCircuitItem: return &o.circuitSymbols;
    case kSingleLineItem: return &o.singleLineSymbols;
    case kPlaceItem: return &o.placeSymbols;
    case kCabinetItem: return &o.cabinetSymbols;
    case kDevicesItem: return &o.devices;
    case kCablesItem: return &o.cables;
    case kTerminalsItem: return &o.terminals;
    case kMaterialsItem: return &o.materials;
    default: return nullptr;
  }
}

void Start(HWND dialog) {
  if (!g_run.options.Any()) {
    MessageBeep(MB_OK);
    return;
  }
  if (ManagerMessage(kQuestion, "", 32, 1) != IDOK) return;
  ProgressOptionSet(kOptionShowTexts, g_run.options.messages);
  ProgressOptionSet(kOptionMessageLine, g_run.options.errors);
  PageJobRun(dialog, "ThreadBox", DataAmputationThread, PageProgressDlgProc);
  g_run.options.messages = ProgressOption(kOptionShowTexts);
  g_run.options.errors = ProgressOption(kOptionMessageLine);
  EndDialog(dialog, 1);
}

void RoutedError(int, const char* message) { HibaNaplo(kErrorWithoutCode, message ? message : ""); }

// Every field with data: opened, its places read and its marks taken.
void DataAmputationFieldsMark(HWND progress, AmputationMarks& marks) {
  const AmputationOptions& options = g_run.options;
  if (!options.Any()) return;
  DataAmputationInfo(1702, "A projekt használt adatainak gyűjtése");
  for (int field = 1; field <= 255; ++field) {
    if (!WorkerKeepRunning()) return;
    if (ProjectFieldTitles().flag[field - 1] != 2) continue;
    FieldClose(progress, 0);
    CurrentFieldSet(field);
    FieldHeaderRead(kProjectUnit);
    if (ReadFieldDataHeader(progress, field) != 0) continue;
    PlacesRead(1, 0);
    DataAmputationFieldMarks(options, kOtherMaterialMark, marks);
  }
  FieldClose(progress, 0);
}

// The amputation is told about in the project help, not in the module's.
void AmputationHelpShow() {
  char file[MAX_PATH] = "";
  SetSystemHelpName("Project", file, sizeof file);
  HtmlHelpA(GetDesktopWindow(), file, HH_HELP_CONTEXT, kHelpTopic);
}

}  // namespace

void DataAmputationSettings(AmputationOptions& o, int read) {
  const std::string ini = UserSettingsPath("User.ini");
  const struct {
    const char* key;
    int32_t* value;
  } keys[] = {{"Aparats", &o.devices},      {"Circuit", &o.circuitSymbols}, {"Single", &o.singleLineSymbols},
              {"Dispozit", &o.placeSymbols}, {"Units", &o.cabinetSymbols},  {"Kabels", &o.cables},
              {"Terminals", &o.terminals},   {"Materilas", &o.materials},   {"Message", &o.messages},
              {"Error", &o.errors}};
  for (const auto& k : keys) IniIntExchange(ini.c_str(), kSection, k.key, 1, k.value, 0, 1, read);
}

int DataAmputationSteps(const AmputationOptions& o, int fields) {
  if (!o.Any()) return 0;
  int perField = 0;
  if (o.devices) perField += o.Circuit() ? 2 : 1;
  if (o.cables) perField += 1;
  if (o.terminals) perField += 1;
  if (o.Place() || o.cabinetSymbols) perField += 1;
  if (o.devices || o.terminals) perField += 1;
  int steps = perField * fields;
  if (o.cables) steps += 1;
  if (o.devices) steps += o.Circuit() ? 5 : 3;
  if (o.SingleLine()) steps += 2;
  if (o.Place()) steps += 2;
  if (o.cabinetSymbols) steps += 2;
  if (o.cables) steps += 2;
  if (o.terminals) steps += 2;
  if (o.Materials()) steps += 2;
  return steps;
}

DWORD WINAPI DataAmputationThread(LPVOID) {
  HWND progress = Worker().progressDialog;
  const int startField = CurrentField();
  const bool fieldWasOpen = FieldIsOpen();
  const DataBaseErrorMapping routed = DataBaseSetErrorMapping(RoutedError);
  const std::string folder = std::string(FieldProject().projectFolder) + FieldProject().projectName + ".All\\";
  int fields = 0;
  for (int f = 0; f < 255; ++f) fields += ProjectFieldTitles().flag[f] == 2 ? 1 : 0;
  Worker().count = 0;
  const int steps = DataAmputationSteps(g_run.options, fields);
  Worker().total = steps > 0 ? steps : 1;
  g_run.log.clear();
  g_run.result = 0;

  AmputationMarks marks;
  DataAmputationFieldsMark(progress, marks);
  if (g_run.options.cables && WorkerKeepRunning()) {
    MarkCableListFiles(folder, kOtherMaterialMark, marks);
    PageProgressAdvance(1);
  }
  if (g_run.options.devices && WorkerKeepRunning()) MarkDeviceListFiles(folder, kOtherMaterialMark, marks);
  CurrentFieldSet(startField);
  if (startField > 0) {
    FieldHeaderRead(kProjectUnit);
    if (fieldWasOpen) ReadFieldDataHeader(progress, startField);
  }

  if (WorkerKeepRunning() && g_run.options.Any()) {
    // The field's data file is closed while the catalogues change under it.
    g_run.result = DataAmputationPurge(folder, g_run.options, marks, g_run.deleted, &g_run.log);
  }
  DataBaseSetErrorMapping(routed);
  WorkerFinish(kWorkerEndedCommand);
  return 0;
}

INT_PTR CALLBACK DataAmputationDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      DialogBoxKozepre(GetParent(dialog), dialog);
      Refresh(dialog);
      return TRUE;
    case WM_HELP:
      AmputationHelpShow();
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (int32_t* option = OptionOf(id)) {
        *option = *option ? 0 : 1;
        Refresh(dialog);
        return TRUE;
      }
      switch (id) {
        case IDOK: Start(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kAboutItem: BoxAbout(dialog, ModuleResourceInstance(), 1, kVersion); return TRUE;
        case kHelpItem:
          AmputationHelpShow();
          return TRUE;
        default: return FALSE;
      }
    }
    default: return FALSE;
  }
}

int RunDataAmputation(HWND owner) {
  ManagerString(kDeletedText, g_run.deleted, sizeof g_run.deleted, " ---> Törölve!..."_cp.c_str());
  DataAmputationSettings(g_run.options, 1);
  const INT_PTR ran = DialogBoxParamA(ModuleResourceInstance(), "AmputationBox", owner, DataAmputationDlgProc, 0);
  if (ran != 1) return 0;
  DataAmputationSettings(g_run.options, 0);
  if (g_run.result < 0) ManagerMessage(kFailedMessage, "", 16, 0);
  return 1;
}
