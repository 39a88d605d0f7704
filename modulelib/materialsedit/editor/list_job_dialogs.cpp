// The options dialogs of the materials list jobs and the starts of the jobs.
#include "list_job_dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "docoutput/dbase_text_convert.h"
#include "frame/ell.h"
#include "frame/edit_values.h"
#include "frame/file_beside.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "list_processing.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/materials_work_data.h"
#include "message_box.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/progress_dialogs.h"
#include "../place_list_generation.h"
#include "plans/error_log.h"
#include "spin_buttons.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "table_option_boxes.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace materialsedit {

namespace {

constexpr char kHelpName[] = "Material";
constexpr int32_t kProcessHelpTopic = 102, kGenerateHelpTopic = 101, kSettingsHelpTopic = 201;
constexpr int kTitle1 = 29554, kTitle2 = 29555;
constexpr int kGroupingRadio = 29011, kMakerOn = 29021, kMakerOff = 29022, kCostsOn = 29031, kCostsOff = 29032;
constexpr int kDatabasesOn = 29041, kDatabasesOff = 29042;
constexpr int kExistingIncluded = 32110, kDismantling = 32111;
constexpr int kGeneratedAccepted = 32101, kGeneratedAsDash = 32102, kMissingAllowed = 32103;
constexpr int kTextKindRadio = 32119, kTextOutput = 32122, kTableOutput = 32123, kTableFormatRadio = 32124;
constexpr int kTableOptionsFirst = 32323;
constexpr int kOutputName = 32113, kOpenOutput = 1625;
constexpr int kRowsEdit = 1851, kRowsDown = 1852, kRowsUp = 1853, kPageBreak = 1854, kRowsUnit = 1855;
constexpr int kLogNameEdit = 1815, kShowLog = 1816;
constexpr int kConvertButton = 1516, kConvertText = 1617, kConvertCheck = 1515;
constexpr int kGenerationModeRadio = 29001;
constexpr int32_t kRowsMin = 10, kRowsMax = 256;
constexpr int32_t kBusyMessage = 2;
constexpr int kTitleMost = 60;

bool Writable() {
  const Ell* ell = ModuleEll();
  return ell && ell->ProjectWritable != 0;
}
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

bool JobRunning() { return MaterialsBusy().load() != 0 || Worker().busy.load() != 0; }

// Every command of the options dialogs waits while a job runs.
bool RefusedWhileBusy(HWND dialog) {
  if (!JobRunning()) return false;
  // The text is the module's own.
  ApplBoxQuestion(dialog, ModuleResourceInstance(), kBusyMessage, "", MB_ICONSTOP);
  return true;
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// ---- the log controls the three dialogs share ----

// The log switches of the main settings behind 1810-1814.
int SwitchSlot(int id) { return id == 1810 ? 0 : id == 1811 ? 1 : id == 1812 ? 2 : id == 1813 ? 3 : 5; }

void LogControlsShow(HWND dialog) {
  const ProjectSettingsRecord& settings = CurrentProjectSettings();
  for (int id : {1811, 1812, 1813, 1814}) Check(dialog, id, settings.moduleSwitches[SwitchSlot(id)] != 0);
  SetDlgItemTextA(dialog, kLogNameEdit, Bounded(MaterialsList().state.logName, 21).c_str());
  const bool log = settings.moduleSwitches[3] != 0;
  for (int id : {1811, 1812, 1813}) Enable(dialog, id, Writable());
  Enable(dialog, kLogNameEdit, Writable() && log);
  Enable(dialog, 1814, Writable() && log);
  Enable(dialog, kShowLog, log);
  LoadErrorListOptions(dialog, "MaterialListSumm");
  EnableErrorListOptions(dialog);
}

bool LogCommand(HWND dialog, int id) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  switch (id) {
    case 1810:
    case 1811:
    case 1812:
    case 1813:
    case 1814: {
      const int slot = SwitchSlot(id);
      const int32_t value = settings.moduleSwitches[slot] ? 0 : 1;
      settings.moduleSwitches[slot] = value;
      settings.changed = 1;
      Check(dialog, id, value != 0);
      if (id == 1813) {
        for (int item : {kLogNameEdit, 1814}) Enable(dialog, item, Writable() && value != 0);
        Enable(dialog, kShowLog, value != 0);
        EnableErrorListOptions(dialog);
      }
      return true;
    }
    case kShowLog:
      ListLogNameTakeOver(dialog);
      OpenLogInEditor(dialog, 0, -1, MaterialsList().state.logName[0] ? MaterialsList().state.logName : "AnyagListaNaplo");
      return true;
    case 11801: ToggleErrorSummary(dialog); return true;
    case 11803: OpenErrorSumBox(dialog); return true;
    default: return false;
  }
}

void TipsSet(ToolTipList& tips, HWND dialog) {
  SetModulRc(ModuleResourceInstance());
  tips = ToolTipList{};
  SetToolTipWindow(&tips, dialog, 11801, 15006, 0);
  SetToolTipWindow(&tips, dialog, 11803, 15007, 0);
}

// ---- the list options the processing and settings dialogs edit ----

// The working copy of the list record; written back field by field on leaving.
MaterialsListFile g_work{};

void ContentsShow(HWND dialog) {
  const MaterialsListFile& w = g_work;
  SetDlgItemTextA(dialog, kTitle1, Bounded(w.title, sizeof w.title).c_str());
  SetDlgItemTextA(dialog, kTitle2, Bounded(w.title2, sizeof w.title2).c_str());
  const int32_t grouping = w.CollectionMode >= 0 && w.CollectionMode <= 2 ? w.CollectionMode : 0;
  CheckRadioButton(dialog, kGroupingRadio, kGroupingRadio + 2, kGroupingRadio + grouping);
  CheckRadioButton(dialog, kMakerOn, kMakerOff, w.showMaker ? kMakerOn : kMakerOff);
  CheckRadioButton(dialog, kCostsOn, kCostsOff, w.CostEstimate ? kCostsOn : kCostsOff);
  CheckRadioButton(dialog, kDatabasesOn, kDatabasesOff, w.CatalogueOrder ? kDatabasesOn : kDatabasesOff);
  const bool writable = Writable();
  for (int id : {kTitle1, kTitle2, kGroupingRadio, kGroupingRadio + 1, kGroupingRadio + 2, kMakerOn, kMakerOff, kCostsOn,
                 kCostsOff, kDatabasesOn, kDatabasesOff, kGeneratedAccepted, kGeneratedAsDash, kMissingAllowed})
    Enable(dialog, id, writable);
  // The status boxes count only without costs; costs leaves their stored bits alone.
  const bool costs = w.CostEstimate != 0;
  Check(dialog, kExistingIncluded, !costs && (w.processingBits & 1));
  Check(dialog, kDismantling, !costs && (w.processingBits & 2));
  Enable(dialog, kExistingIncluded, writable && !costs);
  Enable(dialog, kDismantling, writable && !costs);
  Check(dialog, kGeneratedAccepted, w.QuietUnknownNumbers != 0);
  Check(dialog, kGeneratedAsDash, w.UnknownNumbersAsDash != 0);
  Check(dialog, kMissingAllowed, w.MissingNumbersAsDash != 0);
}

void StatusBitToggle(HWND dialog, int id) {
  const int32_t bit = id == kExistingIncluded ? 1 : 2, other = bit == 1 ? 2 : 1;
  g_work.processingBits ^= bit;
  if (g_work.processingBits & bit) g_work.processingBits &= ~other;
  Check(dialog, kExistingIncluded, g_work.processingBits & 1);
  Check(dialog, kDismantling, g_work.processingBits & 2);
}

bool ContentsCommand(HWND dialog, int id) {
  MaterialsListFile& w = g_work;
  if (id >= kGroupingRadio && id <= kGroupingRadio + 2) {
    w.CollectionMode = id - kGroupingRadio;
    return true;
  }
  switch (id) {
    case kMakerOn:
    case kMakerOff: w.showMaker = id == kMakerOn; return true;
    case kCostsOn:
    case kCostsOff:
      w.CostEstimate = id == kCostsOn;
      ContentsShow(dialog);
      return true;
    case kDatabasesOn:
    case kDatabasesOff: w.CatalogueOrder = id == kDatabasesOn; return true;
    case kExistingIncluded:
    case kDismantling: StatusBitToggle(dialog, id); return true;
    case kGeneratedAccepted: w.QuietUnknownNumbers = Checked(dialog, id); return true;
    case kGeneratedAsDash: w.UnknownNumbersAsDash = Checked(dialog, id); return true;
    case kMissingAllowed: w.MissingNumbersAsDash = Checked(dialog, id); return true;
    default: return false;
  }
}

void TitlesRead(HWND dialog) {
  char text[kTitleMost + 1] = "";
  GetDlgItemTextA(dialog, kTitle1, text, sizeof text);
  BoundedStrCopy(g_work.title, text, sizeof g_work.title);
  text[0] = 0;
  GetDlgItemTextA(dialog, kTitle2, text, sizeof text);
  BoundedStrCopy(g_work.title2, text, sizeof g_work.title2);
}

// A field of the working copy back into the list, the list marked changed when it differs.
void Back(size_t offset, size_t size) {
  auto* stored = reinterpret_cast<uint8_t*>(&MaterialsList().list) + offset;
  const auto* edited = reinterpret_cast<const uint8_t*>(&g_work) + offset;
  if (std::memcmp(stored, edited, size) == 0) return;
  std::memcpy(stored, edited, size);
  MaterialsList().modified = 1;
}
#define LIST_FIELD(name) offsetof(MaterialsListFile, name), sizeof(MaterialsListFile::name)

void ContentsStore() {
  Back(LIST_FIELD(title));
  Back(LIST_FIELD(title2));
  Back(LIST_FIELD(CollectionMode));
  Back(LIST_FIELD(showMaker));
  Back(LIST_FIELD(CostEstimate));
  Back(LIST_FIELD(CatalogueOrder));
  Back(LIST_FIELD(processingBits));
  Back(LIST_FIELD(QuietUnknownNumbers));
  Back(LIST_FIELD(UnknownNumbersAsDash));
  Back(LIST_FIELD(MissingNumbersAsDash));
}

// A field separator other than tab, blank, "," or ";" becomes ";"; a text delimiter other
// than an escape or a double quote becomes a double quote.
void CsvSeparatorsNormalise(MaterialsListFile& list) {
  const char s = list.csvSeparator;
  if (s != 7 && s != ' ' && s != ',' && s != ';') list.csvSeparator = ';';
  if (list.csvQuote != 27 && list.csvQuote != '"') list.csvQuote = '"';
}

// The export settings (from the common texts to the end of the record).
void OutputStore() {
  CsvSeparatorsNormalise(g_work);
  const size_t from = offsetof(MaterialsListFile, commonText);
  Back(from, sizeof(MaterialsListFile) - from);
}

// ---- the processing dialog ----

ToolTipList g_processTips;
int32_t g_rows = 68, g_pageBreak = 1;

void OutputControlsUpdate(HWND dialog) {
  TextListKindControlsUpdate(dialog, g_work);
  OutputModeControlsUpdate(dialog, g_work);
  TableFormatControlsUpdate(dialog, g_work);
  if (Writable() && !g_work.spreadsheetOutput && g_work.textFormat == 0)
    SpinButtonsEnable(dialog, kRowsUp, kRowsDown, kRowsMin, kRowsMax, g_rows);
}

void RowsShow(HWND dialog) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", g_rows);
  SetDlgItemTextA(dialog, kRowsEdit, text);
  if (IsWindowEnabled(GetDlgItem(dialog, kRowsEdit))) SpinButtonsEnable(dialog, kRowsUp, kRowsDown, kRowsMin, kRowsMax, g_rows);
}

void RowsRead(HWND dialog, bool show) {
  char text[16] = "";
  GetDlgItemTextA(dialog, kRowsEdit, text, 9);
  int32_t value = std::atoi(text);
  const int32_t read = value;
  if (value < kRowsMin) value = kRowsMin;
  if (value > kRowsMax) value = kRowsMax;
  g_rows = value;
  if (show && read != value) {
    MessageBeep(0);
    RowsShow(dialog);
  }
}

void ProcessInit(HWND dialog) {
  SendDlgItemMessageA(dialog, kRowsEdit, EM_LIMITTEXT, 8, 0);
  SendDlgItemMessageA(dialog, kLogNameEdit, EM_LIMITTEXT, 20, 0);
  for (int id : {kTitle1, kTitle2}) SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, kTitleMost, 0);
  Enable(dialog, IDOK, Writable());
  Worker().owner = dialog;
  LogControlsShow(dialog);
  g_work = MaterialsList().list;
  CsvSeparatorsNormalise(g_work);
  docoutput::DbaseTextConvertSettingsRead();
  docoutput::ShowDbaseTextConvertState(dialog, kConvertText, kConvertCheck);
  const MaterialsListState& state = MaterialsList().state;
  g_rows = state.linesPerPage >= kRowsMin && state.linesPerPage <= kRowsMax ? state.linesPerPage : 68;
  g_pageBreak = state.option1854 ? 1 : 0;
  ContentsShow(dialog);
  SetDlgItemTextA(dialog, kRowsUnit, MaterialsWork().texts.rows[0] ? MaterialsWork().texts.rows : "sor..");
  Check(dialog, kPageBreak, g_pageBreak != 0);
  OutputControlsUpdate(dialog);
  RowsShow(dialog);
  TipsSet(g_processTips, dialog);
}

void ProcessStore(HWND dialog) {
  SaveErrorListOptions();
  ListLogNameTakeOver(dialog);
  RowsRead(dialog, false);
  MaterialsListState& state = MaterialsList().state;
  if (state.linesPerPage != g_rows || state.option1854 != g_pageBreak) {
    state.linesPerPage = g_rows;
    state.option1854 = g_pageBreak;
    state.changed = 2;
  }
  TitlesRead(dialog);
  ContentsStore();
  OutputStore();
  docoutput::DbaseTextConvertSettingsWrite();
}

void TableOptionsOpen(HWND dialog, int id) {
  // The table option boxes edit the working copy's export settings.
  TableOptionsBoxRun(dialog, id - kTableOptionsFirst, GetDlgItem(dialog, id), &g_work);
}

void ProcessCommand(HWND dialog, int id, int code) {
  if (id == kRowsEdit || id == kTitle1 || id == kTitle2) {
    // Typing waits for a running job as every command does; the focus that leaves an edit
    // as the job's progress dialog opens is no command of the user's.
    if (code == EN_CHANGE && RefusedWhileBusy(dialog)) return;
    if (id == kRowsEdit && (code == EN_KILLFOCUS || code == EN_CHANGE) && !JobRunning())
      RowsRead(dialog, code == EN_KILLFOCUS);
    return;
  }
  if (RefusedWhileBusy(dialog)) return;
  if (LogCommand(dialog, id) || ContentsCommand(dialog, id)) return;
  MaterialsListFile& w = g_work;
  if (id >= kTextKindRadio && id <= kTextKindRadio + 2) {
    w.textFormat = id - kTextKindRadio;
    OutputControlsUpdate(dialog);
    return;
  }
  if (id >= kTableFormatRadio && id <= kTableFormatRadio + 2) {
    w.spreadsheetFormat = id - kTableFormatRadio;
    OutputControlsUpdate(dialog);
    return;
  }
  if (id >= kTableOptionsFirst && id < kTableOptionsFirst + 4) {
    if (w.spreadsheetOutput) TableOptionsOpen(dialog, id);
    return;
  }
  switch (id) {
    case IDOK:
      ProcessStore(dialog);
      if (MaterialListProcessStart(dialog) != 1) EndDialog(dialog, 1);
      return;
    case IDCANCEL:
      ProcessStore(dialog);
      EndDialog(dialog, 1);
      return;
    case kTextOutput:
    case kTableOutput:
      w.spreadsheetOutput = id == kTableOutput;
      OutputControlsUpdate(dialog);
      return;
    case kRowsUp:
    case kRowsDown:
      g_rows += id == kRowsUp ? 1 : -1;
      if (g_rows < kRowsMin) g_rows = kRowsMin;
      if (g_rows > kRowsMax) g_rows = kRowsMax;
      RowsShow(dialog);
      return;
    case kPageBreak:
      g_pageBreak = g_pageBreak ? 0 : 1;
      Check(dialog, kPageBreak, g_pageBreak != 0);
      return;
    case kConvertButton: {
      int32_t changed = 0;
      docoutput::ShowDbaseTextConvertDialog(dialog, &changed, kConvertButton);
      docoutput::ShowDbaseTextConvertState(dialog, kConvertText, kConvertCheck);
      return;
    }
    case kOpenOutput: OpenGeneratedMaterialsList(dialog, 0); return;
    case 2082: SystemHelpShow(dialog, kHelpName, kProcessHelpTopic); return;
    default: return;
  }
}

// ---- the place list generation dialog ----

ToolTipList g_generateTips;

void GenerateInit(HWND dialog) {
  SendDlgItemMessageA(dialog, kRowsEdit, EM_LIMITTEXT, 8, 0);
  SendDlgItemMessageA(dialog, kLogNameEdit, EM_LIMITTEXT, 20, 0);
  Enable(dialog, IDOK, Writable());
  for (int i = 0; i < 3; ++i) Enable(dialog, kGenerationModeRadio + i, Writable());
  Worker().owner = dialog;
  LogControlsShow(dialog);
  int32_t& mode = PlaceListGenerationMode();
  mode = MaterialsList().list.generationScope;
  CheckRadioButton(dialog, kGenerationModeRadio, kGenerationModeRadio + 2,
                   kGenerationModeRadio + (mode >= 0 && mode <= 2 ? mode : 0));
  TipsSet(g_generateTips, dialog);
}

void GenerationModeStore(HWND dialog) {
  int32_t& mode = PlaceListGenerationMode();
  for (int32_t i = 0; i < 3; ++i)
    if (Checked(dialog, kGenerationModeRadio + i)) mode = i;
  MaterialsListFile& list = MaterialsList().list;
  if (list.generationScope == mode) return;
  list.generationScope = mode;
  MaterialsList().modified = 1;
}

void GenerateCommand(HWND dialog, int id) {
  if (RefusedWhileBusy(dialog)) return;
  if (LogCommand(dialog, id)) return;
  switch (id) {
    case IDOK:
      SaveErrorListOptions();
      ListLogNameTakeOver(dialog);
      GenerationModeStore(dialog);
      if (PlaceListsGenerateStart(dialog) != 1) EndDialog(dialog, 1);
      return;
    case IDCANCEL:
      SaveErrorListOptions();
      EndDialog(dialog, 0);
      return;
    case 2082: SystemHelpShow(dialog, kHelpName, kGenerateHelpTopic); return;
    default: return;
  }
}

// The job under its progress dialog, the show-progress and report-errors switches in
// force while it runs; a changed show-progress box is kept in the main settings.
int JobStart(HWND dialog, const char* templateName, LPTHREAD_START_ROUTINE worker) {
  if (JobRunning()) return 1;
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  ProgressOptionSet(kOptionShowTexts, settings.moduleSwitches[1]);
  ProgressOptionSet(kOptionMessageLine, settings.moduleSwitches[2]);
  Worker().savedPosition = POINT{kProgressUnset, kProgressUnset};
  ListJobs().options = dialog;
  PageJobRun(dialog, templateName, worker, PageProgressDlgProc);
  const int32_t shown = ProgressOption(kOptionShowTexts);
  if (shown != settings.moduleSwitches[1]) {
    settings.moduleSwitches[1] = shown;
    settings.changed = 1;
  }
  return ErrorLog().errorCount > 0 ? 1 : 0;
}

char g_script[LF_FACESIZE] = "";

}  // namespace

void ListLogNameTakeOver(HWND dialog) {
  char name[21] = {};
  GetDlgItemTextA(dialog, kLogNameEdit, name, sizeof name);
  MaterialsListState& state = MaterialsList().state;
  if (std::strncmp(name, state.logName, sizeof state.logName) == 0) return;
  BoundedStrCopy(state.logName, name, sizeof state.logName);
  state.changed = 2;
}


INT_PTR MaterialListProcessDlg(HWND owner) {
  ListJobs().editor = owner;
  return DialogBoxParamA(ModuleResourceInstance(), "AnyagListaFeldolgoz", owner, MaterialListProcessDlgProc, 0);
}

INT_PTR MaterialListGenerateDlg(HWND owner) {
  ListJobs().editor = owner;
  return DialogBoxParamA(ModuleResourceInstance(), "AnyagListaGeneral", owner, MaterialListGenerateDlgProc, 0);
}

INT_PTR CALLBACK MaterialListProcessDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_processTips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: ProcessInit(dialog); return TRUE;
    case WM_COMMAND: ProcessCommand(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_HELP: SystemHelpShow(dialog, kHelpName, kProcessHelpTopic); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      CheckIncrementButton(item, item->CtlID == kRowsUp ? 1 : 2, dialog);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_DESTROY:
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      return FALSE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK MaterialListGenerateDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_generateTips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: GenerateInit(dialog); return TRUE;
    case WM_COMMAND: GenerateCommand(dialog, LOWORD(wParam)); return TRUE;
    case WM_HELP: SystemHelpShow(dialog, kHelpName, kGenerateHelpTopic); return TRUE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK ListSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      for (int id : {kTitle1, kTitle2}) SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, kTitleMost, 0);
      g_work = MaterialsList().list;
      ContentsShow(dialog);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == kTitle1 || id == kTitle2) return TRUE;
      if (ContentsCommand(dialog, id)) return TRUE;
      if (id == IDOK) {
        TitlesRead(dialog);
        ContentsStore();
        EndDialog(dialog, 1);
      } else if (id == IDCANCEL) {
        EndDialog(dialog, 0);
      } else if (id == 2082) {
        SystemHelpShow(dialog, kHelpName, kSettingsHelpTopic);
      }
      return TRUE;
    }
    case WM_HELP: SystemHelpShow(dialog, kHelpName, kSettingsHelpTopic); return TRUE;
    default: return FALSE;
  }
}

int MaterialListProcessStart(HWND dialog) { return JobStart(dialog, "Feldolgozas", MaterialListProcessWorker); }

int PlaceListsGenerateStart(HWND dialog) { return JobStart(dialog, "Generalas", PlaceListsWorker); }

const char* OutputExtension(int32_t table, int32_t textKind, int32_t tableFormat) {
  static const char* const kText[] = {".Txt", ".Dbf", ".Html"};
  static const char* const kTable[] = {".Csv", ".Xls", ".Html"};
  if (table) return tableFormat >= 0 && tableFormat <= 2 ? kTable[tableFormat] : nullptr;
  // A text list kind out of range is the text kind.
  return kText[textKind >= 0 && textKind <= 2 ? textKind : 0];
}

void OutputFileNameShow(HWND dialog, int32_t reload) {
  if (reload) {
    const MaterialsListFile& l = MaterialsList().list;
    g_work.spreadsheetOutput = l.spreadsheetOutput;
    g_work.spreadsheetFormat = l.spreadsheetFormat;
    g_work.textFormat = l.textFormat;
  }
  const char* extension = OutputExtension(g_work.spreadsheetOutput, g_work.textFormat, g_work.spreadsheetFormat);
  if (!extension) {
    MessageBeep(0);
    SetDlgItemTextA(dialog, kOutputName, "-??" "?- !!!");
    return;
  }
  const char* name = MaterialsList().state.listName[0] ? MaterialsList().state.listName : "Anyagok";
  const std::string listName = Bounded(name, sizeof MaterialsList().state.listName);
  // The file the processing writes, named where the designer finds it on this computer.
  const std::string path = MaterialsDataPath(listName.c_str(), extension);
  SetDlgItemTextA(dialog, kOutputName, FilePlaceText(path).c_str());
  Enable(dialog, kOpenOutput, GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES);
}

void DirectionCheckSet(HWND dialog, int32_t ticked, int32_t enabled, int control) {
  char text[64] = "";
  if (enabled) {
    const bool vertical = ticked != 0;
    BoundedStrCopy(text, vertical ? "Függőleges irányú...."_cp.c_str() : "Vízszintes irányú...."_cp.c_str(), sizeof text);
    char shell[64] = "";
    ElSysString(vertical ? 239 : 238, shell, sizeof shell);
    if (shell[0]) BoundedStrCopy(text, shell, sizeof text);
  } else {
    ElSysString(318, text, sizeof text);
    ticked = 0;
  }
  SetDlgItemTextA(dialog, control, text);
  Check(dialog, control, ticked != 0);
  Enable(dialog, control, enabled != 0);
}

void RealEditGroupSet(HWND dialog, double value, int32_t enabled, int edit, int up, int down) {
  for (int id : {edit, up, down}) Enable(dialog, id, enabled != 0);
  char text[32];
  std::snprintf(text, sizeof text, "%-6.2f", value);
  SetDlgItemTextA(dialog, edit, text);
  if (!enabled) return;
  Enable(dialog, up, value < 200);
  Enable(dialog, down, value > 10);
}

void IntEditGroupSet(HWND dialog, int32_t value, int32_t enabled, int edit, int up, int down) {
  for (int id : {edit, up, down}) Enable(dialog, id, enabled != 0);
  char text[32];
  std::snprintf(text, sizeof text, "%i", value);
  SetDlgItemTextA(dialog, edit, text);
  if (!enabled) return;
  Enable(dialog, up, value < 500);
  Enable(dialog, down, value > 20);
}

int CALLBACK FontScriptEnumProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM) {
  const auto* extended = reinterpret_cast<const ENUMLOGFONTEXA*>(font);
  BoundedStrCopy(g_script, reinterpret_cast<const char*>(extended->elfScript), sizeof g_script);
  return 0;
}

const char* FontScriptName() { return g_script; }

}  // namespace materialsedit
