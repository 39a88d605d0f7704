// The BELIX export dialog, its job starts and the one-page preview with its tool bar.
#include "belix/belix_dialog.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "belix/belix_export.h"
#include "belix/belix_page_compile.h"
#include "base/belix_settings.h"
#include "belix/belix_worker.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "drawing_settings_dialog.h"
#include "drawing_settings_record.h"
#include "drawing_size.h"
#include "devices/monoline_element_tools.h"
#include "frame/dialog_pos.h"
#include "frame/frame_tools.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/previews.h"
#include "frame/worker.h"
#include "highlight.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/progress_dialogs.h"
#include "base/monoline_module_state.h"
#include "pages/page_marker.h"
#include "pages/one_page_view.h"
#include "plans/plan_preview.h"
#include "pages/page_buffers.h"
#include "plandata/stamp.h"
#include "plans/error_log.h"
#include "record_api.h"
#include "single_line_stamp.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "window_redraw.h"
#include "base_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kGraphicsBox = 1810, kMessageBox = 1811, kErrorBox = 1812, kWriteMapBox = 1813, kNewMapBox = 1814;
constexpr int kLogName = 1815, kLogOpen = 1816, kWindowCloseBox = 1817;
constexpr int kSummaryBox = 11801, kSummaryOptions = 11803, kSummaryTip = 15006, kSummaryOptionsTip = 15007;
constexpr int kHelpButton = 2082, kAboutCommand = 21006;
constexpr int kStartAll = 32101, kStartCheck = 32301, kStartCompile = 32302, kStartExport = 32303;
constexpr int kPathRadioFirst = 32102, kPathRadioLast = 32104, kFolderButton = 32105, kPathText = 32106;
constexpr int kPlanCheckBox = 32201, kOnePageBox = 32202, kWriteXmlBox = 32203;
constexpr int kPreviewArea = 1670;
constexpr int kHelpContext = 301;
constexpr int32_t kAboutTitle = 3101;
constexpr char kErrorListKey[] = "BELIX-XML-Errror_Summ";
constexpr int kToolbarHeight = 28;
constexpr int32_t kSingleLinePageKind = 6, kOnePageKind = 12;
constexpr int32_t kStampBytes = 2048000;
constexpr int32_t kNoTooltip = 2201;
// Of the host's system option word: a module's modal dialog is open over the drawing.
constexpr int32_t kModuleDialogOpenBit = 0x20000;

struct BelixDialogState {
  HWND dialog = nullptr;
  bool previewPending = false;
  // From a job's start until its progress dialog has closed: the drawing context then
  // belongs to the worker, and nothing of the dialog makes the one page current.
  bool jobOpen = false;
  OnePageContext* onePage = nullptr;   // while the preview shows the one page
  HGLOBAL stampSettingsHandles[2] = {};
  ExamplePreviewProcs keptPreviewProcs{};
  PreviewViewHooks keptToolbarHooks{};
};
BelixDialogState g_state;
ToolTipList g_tips;

void Check(HWND dialog, int id, int32_t on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void LogOpenEnable(HWND dialog) {
  const BelixXmlSettings& s = BelixSettings();
  Enable(dialog, kLogOpen, s.WriteErrorMap && ErrorLogExists(FieldUnit().currentField, s.XmlErrorFile) == 1);
}

void Help() { SingleLineDialogHelp(g_state.dialog, kHelpContext); }

// Where the dialog opens: at its kept point when that lies in the drawing window, centred
// over the main window when the point is unset.
void DialogPlace(HWND dialog) {
  const BelixXmlSettings& s = BelixSettings();
  HWND main = ModuleMainWindow();
  if (s.MainDlgX < 1 || s.MainDlgY < 1) {
    DialogBoxKozepre(main, dialog);
    return;
  }
  POINT at{s.MainDlgX, s.MainDlgY};
  ClientToScreen(main, &at);
  RECT area{};
  GetWindowRect(main, &area);
  if (const BaseState* state = ModuleBaseState()) {
    POINT corner{state->WindowRect[0], state->WindowRect[1]};
    POINT far{state->WindowRect[2], state->WindowRect[3]};
    ClientToScreen(main, &corner);
    ClientToScreen(main, &far);
    if (far.x > corner.x && far.y > corner.y) area = RECT{corner.x, corner.y, far.x, far.y};
  }
  if (at.x >= area.left && at.x <= area.right - 50 && at.y >= area.top && at.y <= area.bottom - 20) {
    int32_t x = at.x, y = at.y;
    RECT r{};
    GetWindowRect(dialog, &r);
    MoveDialogBoxToPoint(&x, &y, r.right - r.left, r.bottom - r.top);
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
}

void FolderChoose(HWND dialog) {
  BelixXmlSettings& s = BelixSettings();
  if (!s.XmlPath[0]) std::snprintf(s.XmlPath, sizeof s.XmlPath, "%sTarvoWin32\\Tmp\\", ModuleInstallRoot());
  // The file dialog gives back a folder of up to MAX_PATH bytes; the setting holds fewer.
  char folder[MAX_PATH] = {};
  std::snprintf(folder, sizeof folder, "%s", s.XmlPath);
  char fileName[sizeof s.XmlPath] = {};
  std::snprintf(fileName, sizeof fileName, "%s", "XML export fájl könyvtára"_cp.c_str());
  std::string filter = "XML fájlok (*.Xml)"_cp.c_str();
  filter.push_back('\0');
  filter += "*.Xml";
  filter.push_back('\0');
  filter.push_back('\0');
  if (OpenFileDialogShow(dialog, fileName, folder, sizeof fileName, filter.c_str(), -1, "Xml",
                         "XML export fáj könyvtárának kijelölése:"_cp, "Rendben") != 1)
    return;
  if (std::strlen(folder) >= sizeof s.XmlPath) {
    char text[160];
    std::snprintf(text, sizeof text, "Az XML export könyvtárának neve legfeljebb %i karakter lehet!"_cp,
                  static_cast<int>(sizeof s.XmlPath - 1));
    MessageBoxA(dialog, text, "TarvoCAD VOLMARK", MB_OK | MB_ICONSTOP);
    return;
  }
  std::snprintf(s.XmlPath, sizeof s.XmlPath, "%s", folder);
  ShowBelixXmlPath(dialog);
}

void Toggle(HWND dialog, int id, int32_t* flag) {
  *flag = *flag ? 0 : 1;
  Check(dialog, id, *flag);
}

bool PreviewWanted() { return BelixSettings().MadeOnePage || BelixSettings().WriteXML; }

// The title block shown now copied into `to` (a buffer of its own): false when it cannot
// be, as while it has spilled to its file.
bool StampDrawingCopy(const StampState& stamp, RecordBufferDesc* to) {
  const RecordBufferDesc& from = stamp.buffer;
  if (!stamp.allocated || from.data == nullptr || to->data == nullptr || from.spillOpen) return false;
  const RecordPosition at = from.position != nullptr ? *from.position : from.cursor;
  const int32_t bytes = from.memoryCapacity < to->memoryCapacity ? from.memoryCapacity : to->memoryCapacity;
  if (at.end < 0 || at.end >= bytes) return false;
  std::memcpy(to->data, from.data, static_cast<size_t>(bytes));
  to->cursor = at;
  to->cursor.changed = 0;
  to->position = &to->cursor;
  return true;
}

// The title block buffers and settings blocks of the single-line plan, the first
// page's and the following pages'. The kind of the page shown takes the drawing's own
// title block and settings as they stand (changes not yet stored included); the other
// kind is read from its file. The run's first-page and following-page settings are
// these two.
bool PlanStampsMake() {
  SingleLinePageBufferState& s = SingleLinePageBuffers();
  OnePageViewState& view = OnePageView();
  const char* names[2] = {"SinglPageEmb1", "SinglPageEmb2"};
  StampState& stamp = Stamp();
  ApplDllVezMu* host = ModuleHost();
  DrawingSettings* live = host ? host->DrawingSettingsRecord : nullptr;
  const int shown = CurrentFieldState().pageNumber > 1 ? 1 : 0;
  for (int i = 0; i < 2; ++i) {
    if (LockPageMemoryAll(&s.pageStamps[i], names[i], i + 1, kStampBytes, 0) != 0) return false;
    if (LockDrawMemory(&g_state.stampSettingsHandles[i], &s.pageStampSettings[i]) != 0) return false;
    auto* settings = static_cast<DrawingSettings*>(s.pageStampSettings[i]);
    if (i == shown && live != nullptr) *settings = *live;
    if (i != shown || !StampDrawingCopy(stamp, &s.pageStamps[i])) {
      const RecordBufferDesc keptBuffer = stamp.buffer;
      const int keptAllocated = stamp.allocated;
      DrawingSettings* keptHeader = stamp.header;
      // Without settings of its own a title block's load writes the drawing's record.
      std::unique_ptr<DrawingSettings> keptLive;
      if (live && !stamp.perPageSettings) keptLive = std::make_unique<DrawingSettings>(*live);
      stamp.buffer = s.pageStamps[i];
      stamp.allocated = 1;
      stamp.header = settings;
      SingleLineStampFileLoad(kSingleLinePageKind, i + 1, 1);
      // The loan's position still points at this buffer's own cursor, which the load moved.
      const RecordPosition cursor = stamp.buffer.position != nullptr ? *stamp.buffer.position : stamp.buffer.cursor;
      s.pageStamps[i] = stamp.buffer;
      s.pageStamps[i].cursor = cursor;
      s.pageStamps[i].position = &s.pageStamps[i].cursor;
      stamp.buffer = keptBuffer;
      stamp.allocated = keptAllocated;
      stamp.header = keptHeader;
      if (keptLive) {
        if (i != shown) *settings = *live;
        *live = *keptLive;
      }
    }
    view.savedSettings[i] = *settings;
  }
  return true;
}

void PlanStampsFree() {
  SingleLinePageBufferState& s = SingleLinePageBuffers();
  for (int i = 0; i < 2; ++i) {
    if (s.pageStamps[i].memoryHandle) UnLockPageMemoryAll(&s.pageStamps[i]);
    s.pageStamps[i] = RecordBufferDesc{};
    if (s.pageStampSettings[i]) UnLockDrawMemory(&g_state.stampSettingsHandles[i], &s.pageStampSettings[i]);
    s.pageStampSettings[i] = nullptr;
  }
}

// What the dialog run changes and gives back: the working drawing, the view, the page.
void SingleLineContextKeep() {
  OnePageViewState& view = OnePageView();
  view.savedDrawing = DrawingDataAdressExt(nullptr, 0);
  view.singleLinePage = CurrentFieldState().pageNumber;
  if (const BaseState* state = ModuleBaseState()) {
    std::memcpy(view.savedView, state->ViewRect, sizeof view.savedView);
    std::memcpy(SingleLinePageBuffers().dialogView, state->ViewRect, sizeof view.savedView);
  }
}

// The preview drawn in its own view: for the tool bar's steps, a key over the preview
// and every repaint of the example window; nothing while a job has the drawing.
void PreviewShow() {
  if (g_state.jobOpen || BelixJobRunning() || g_state.onePage == nullptr) return;
  ApplyPreviewView();
  // Drawn and copied at once onto the example window, whose device context the drawing
  // output has while the preview is open.
  WindowRedrawExt();
}

void PreviewProcsInstall() {
  ExamplePreviewProcs& procs = ExamplePreview();
  g_state.keptPreviewProcs = procs;
  procs.show = PreviewShow;
  procs.viewStep = ZoomPanPreviewView;
  procs.command = nullptr;
}

}  // namespace

bool OnePagePreviewShown() { return OnePageView().viewWindow != nullptr; }

void ShowBelixJobOptions(HWND dialog) {
  const BelixXmlSettings& s = BelixSettings();
  Check(dialog, kPlanCheckBox, s.PlanCheck);
  Check(dialog, kOnePageBox, s.MadeOnePage);
  Check(dialog, kWriteXmlBox, s.WriteXML);
  Check(dialog, kGraphicsBox, s.Graphics);
  Check(dialog, kMessageBox, s.Message);
  Check(dialog, kErrorBox, s.Error);
  Check(dialog, kWindowCloseBox, s.WindowClose);
  Check(dialog, kWriteMapBox, s.WriteErrorMap);
  Check(dialog, kNewMapBox, s.NewErrorMap);
  SetDlgItemTextA(dialog, kLogName, s.XmlErrorFile);
  Enable(dialog, kNewMapBox, s.WriteErrorMap != 0);
  Enable(dialog, kLogName, s.WriteErrorMap != 0);
  Enable(dialog, kLogOpen, s.WriteErrorMap != 0);
}

void ShowBelixXmlPath(HWND dialog) {
  const BelixXmlSettings& s = BelixSettings();
  CheckRadioButton(dialog, kPathRadioFirst, kPathRadioLast, kPathRadioFirst + s.PathMod);
  Enable(dialog, kFolderButton, s.PathMod == 2);
  char path[260] = "";
  BelixXmlFileName(path);
  SetDlgItemTextA(dialog, kPathText, path);
}

void OpenOnePagePreview(HWND dialog) {
  if (OnePagePreviewShown() || g_state.jobOpen || BelixJobRunning()) return;
  SingleLineElementToolClose();
  RECT area{};
  GetWindowRect(GetDlgItem(dialog, kPreviewArea), &area);
  POINT corner{area.left, area.top};
  ScreenToClient(dialog, &corner);
  const int fx = GetSystemMetrics(SM_CXDLGFRAME), fy = GetSystemMetrics(SM_CYDLGFRAME);
  const int top = corner.y + fy;
  const int width = (area.right - area.left) - 2 * fx;
  const int bottom = corner.y + (area.bottom - area.top) - fy;
  const int height = bottom - kToolbarHeight - top;
  OnePageViewState& view = OnePageView();
  view.viewWindow = ExampleWindowCreate(dialog, corner.x + fx, top, width, height > 0 ? height : 0);
  // The shared dialog tool bar window, filled with this preview's buttons and answered
  // by this preview's procedure while the preview is open.
  PreviewViewHooks& hooks = PreviewHooks();
  g_state.keptToolbarHooks = hooks;
  hooks.toolbarFill = ViewToolbarCreate;
  hooks.toolbarProc = belix::PreviewToolBarWndProc;
  view.toolWindow = CreateDialogToolbarWindow(dialog, corner.x + fx, top + (height > 0 ? height : 0), width,
                                              kToolbarHeight);
  g_state.previewPending = false;
  if (view.viewWindow == nullptr) return;
  // The one page with its settings copied into the drawing's settings record, so that
  // closing the view puts the single-line page's back.
  static OnePageContext context;
  context = OnePageContext();
  ApplDllVezMu* host = ModuleHost();
  SingleLinePageBufferState& s = SingleLinePageBuffers();
  DrawingSettings* settings = host ? host->DrawingSettingsRecord : nullptr;
  if (context.Enter()) {
    if (host) host->DrawingSettingsRecord = settings;
    if (settings && s.onePageSettings) std::memcpy(settings, s.onePageSettings, sizeof(DrawingSettings));
    g_state.onePage = &context;
    view.onePageFlags[0] = 1;
  }
  CurrentFieldState().pageKind = kOnePageKind;
  StampFieldsPrepare();
  DrawingSizeApply();
  PreviewProcsInstall();
  PreviewShow();
}

namespace {

// The shared dialog tool bar's hooks given back while this preview's are installed:
// the preview may have failed to make either of its windows.
void ToolbarHooksGiveBack() {
  PreviewViewHooks& hooks = PreviewHooks();
  if (hooks.toolbarFill == ViewToolbarCreate && hooks.toolbarProc == belix::PreviewToolBarWndProc)
    hooks = g_state.keptToolbarHooks;
}

}  // namespace

void CloseOnePagePreview() {
  OnePageViewState& view = OnePageView();
  if (view.viewWindow == nullptr) {
    if (view.toolWindow) ViewToolbarWindowDestroy();
    ToolbarHooksGiveBack();
    return;
  }
  ApplDllVezMu* host = ModuleHost();
  SingleLinePageBufferState& s = SingleLinePageBuffers();
  // What the preview's settings dialog changed stays with the one page.
  if (g_state.onePage && host && host->DrawingSettingsRecord && s.onePageSettings)
    std::memcpy(s.onePageSettings, host->DrawingSettingsRecord, sizeof(DrawingSettings));
  if (g_state.onePage) {
    DrawingSettings* settings = host ? host->DrawingSettingsRecord : nullptr;
    g_state.onePage->Leave(view.singleLinePage);
    if (host) host->DrawingSettingsRecord = settings;
    g_state.onePage = nullptr;
  }
  ExamplePreview() = g_state.keptPreviewProcs;
  OnePageViewClose();
  ToolbarHooksGiveBack();
}

namespace belix {

void PreviewToolTipText(NMHDR* notification) {
  if (notification == nullptr || notification->code != TTN_NEEDTEXT) return;
  auto* info = reinterpret_cast<NMTTDISPINFOA*>(notification);
  static char text[144];
  int32_t id = kNoTooltip;
  const ViewToolbarButton* buttons = ViewToolbarButtons();
  for (int i = 0; i < kViewToolbarButtons; ++i)
    if (buttons[i].command != 0 && static_cast<UINT_PTR>(buttons[i].command) == notification->idFrom)
      id = buttons[i].bitmap;
  text[0] = 0;
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text);
  info->lpszText = text;
}

LRESULT CALLBACK PreviewToolBarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NOTIFY:
      belix::PreviewToolTipText(reinterpret_cast<NMHDR*>(lParam));
      return 0;
    case WM_DESTROY:
      ViewToolbarDestroy();
      return 0;
    case WM_COMMAND: {
      const int32_t command = LOWORD(wParam);
      HWND toolbar = OnePageView().toolbar;
      DialogToolbarButtonHeld(toolbar, command, true);
      if (command == IDM_BASE_DRAWING_SETTINGS) {
        HWND preview = OnePageView().viewWindow;
        if (preview) EnableWindow(preview, FALSE);
        SetDrawing(g_state.dialog, 0);
        if (preview) EnableWindow(preview, TRUE);
        DrawingSizeApply();
      } else if (command == IDM_VIEW_WHOLE_PAGE) {
        DrawingSizeApply();
      } else {
        ZoomPanPreviewView(command);
      }
      PreviewShow();
      DialogToolbarButtonHeld(toolbar, command, false);
      return 0;
    }
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace belix

void StartBelixJob(HWND dialog, char job) {
  if (BelixJobRunning() || Worker().busy) {
    MessageBeep(MB_OK);
    return;
  }
  BelixXmlSettings& s = BelixSettings();
  CloseOnePagePreview();
  // The job's end opens the preview again; a repaint meanwhile must not.
  g_state.previewPending = false;
  g_state.jobOpen = true;
  HWND main = ModuleMainWindow();
  if (s.WindowClose && dialog) {
    ShowWindow(dialog, SW_HIDE);
    SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
    SetFocus(main);
  }
  BelixJobLetter() = job;
  ListJobSwitches switches;
  switches.messages = s.Message;
  switches.errors = s.Error;
  switches.echoLog = s.Error;
  switches.writeLog = s.WriteErrorMap;
  switches.newLog = s.NewErrorMap;
  switches.position = POINT{s.GenDlgX, s.GenDlgY};
  ListJobRun(dialog ? dialog : main, "BelixXMLExport", BelixExportWorker, TextSearchProgressDlgProc, switches);
  g_state.jobOpen = false;
  // Made again below when it is wanted, else by the next tick that wants it.
  g_state.previewPending = true;
  s.Message = switches.messages ? 1 : 0;
  s.Error = switches.errors ? 1 : 0;
  if (dialog) {
    Check(dialog, kMessageBox, s.Message);
    Check(dialog, kErrorBox, s.Error);
  }
  if (switches.position.x != kProgressUnset) {
    s.GenDlgX = switches.position.x;
    s.GenDlgY = switches.position.y;
  }
  if (s.WindowClose && dialog) ShowWindow(dialog, SW_SHOWNORMAL);
  if (dialog && PreviewWanted()) OpenOnePagePreview(dialog);
}

INT_PTR CALLBACK BelixBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  BelixXmlSettings& s = BelixSettings();
  if (DialogToolTipMessage(&g_tips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      g_state.dialog = dialog;
      SendDlgItemMessageA(dialog, kLogName, EM_LIMITTEXT, 20, 0);
      LoadBelixXmlSettings();
      DialogPlace(dialog);
      LoadErrorListOptions(dialog, kErrorListKey);
      EnableErrorListOptions(dialog);
      ShowBelixXmlPath(dialog);
      ShowBelixJobOptions(dialog);
      LogOpenEnable(dialog);
      SetModulRc(ModuleResourceInstance());
      SetToolTipWindow(&g_tips, dialog, kSummaryBox, kSummaryTip, 0);
      SetToolTipWindow(&g_tips, dialog, kSummaryOptions, kSummaryOptionsTip, 0);
      g_state.previewPending = true;
      return TRUE;
    case WM_MOVE: {
      const POINT at = DialogCornerInMainClient(dialog);
      s.MainDlgX = at.x;
      s.MainDlgY = at.y;
      return FALSE;
    }
    case WM_PAINT:
      if (g_state.previewPending && PreviewWanted() && !g_state.jobOpen) OpenOnePagePreview(dialog);
      return FALSE;
    case WM_HELP: Help(); return TRUE;
    case WM_MOUSEMOVE: {
      HWND preview = OnePageView().viewWindow;
      if (preview && GetFocus() == preview) SetFocus(dialog);
      return FALSE;
    }
    case WM_DESTROY:
      CloseOnePagePreview();
      g_state.dialog = nullptr;
      return FALSE;
    case WM_COMMAND: break;
    default: return FALSE;
  }
  const int id = LOWORD(wParam);
  switch (id) {
    case IDOK:
      CloseOnePagePreview();
      SaveBelixXmlSettings();
      SaveErrorListOptions();
      EndDialog(dialog, 1);
      return TRUE;
    case IDCANCEL:
      CloseOnePagePreview();
      EndDialog(dialog, 0);
      return TRUE;
    case kGraphicsBox: Toggle(dialog, id, &s.Graphics); return TRUE;
    case kMessageBox: Toggle(dialog, id, &s.Message); return TRUE;
    case kErrorBox: Toggle(dialog, id, &s.Error); return TRUE;
    case kWindowCloseBox: Toggle(dialog, id, &s.WindowClose); return TRUE;
    case kWriteMapBox:
      Toggle(dialog, id, &s.WriteErrorMap);
      Enable(dialog, kLogName, s.WriteErrorMap != 0);
      Enable(dialog, kNewMapBox, s.WriteErrorMap != 0);
      EnableErrorListOptions(dialog);
      LogOpenEnable(dialog);
      return TRUE;
    case kNewMapBox: Toggle(dialog, id, &s.NewErrorMap); return TRUE;
    case kLogName: {
      if (HIWORD(wParam) != EN_CHANGE) return FALSE;
      char name[64] = "";
      GetDlgItemTextA(dialog, kLogName, name, sizeof name);
      name[20] = 0;
      if (name[0] && std::strcmp(name, s.XmlErrorFile) != 0) std::snprintf(s.XmlErrorFile, sizeof s.XmlErrorFile, "%s", name);
      LogOpenEnable(dialog);
      return TRUE;
    }
    case kLogOpen: OpenLogInEditor(dialog, 1, FieldUnit().currentField, s.XmlErrorFile); return TRUE;
    case kSummaryBox: ToggleErrorSummary(dialog); return TRUE;
    case kSummaryOptions: OpenErrorSumBox(dialog); return TRUE;
    case kAboutCommand: BoxAbout(dialog, ModuleResourceInstance(), kAboutTitle, kBelixModuleVersion); return TRUE;
    case kHelpButton: Help(); return TRUE;
    case kStartAll:
      SaveErrorListOptions();
      StartBelixJob(dialog, kBelixAllJobs);
      LogOpenEnable(dialog);
      return TRUE;
    case kStartCheck:
    case kStartCompile:
    case kStartExport: {
      const char letters[3] = {kBelixCheckJob, kBelixCompileJob, kBelixExportJob};
      StartBelixJob(dialog, letters[id - kStartCheck]);
      LogOpenEnable(dialog);
      return TRUE;
    }
    case kFolderButton: FolderChoose(dialog); return TRUE;
    case kPlanCheckBox: Toggle(dialog, id, &s.PlanCheck); return TRUE;
    case kOnePageBox:
    case kWriteXmlBox:
      Toggle(dialog, id, id == kOnePageBox ? &s.MadeOnePage : &s.WriteXML);
      if (PreviewWanted() && g_state.previewPending) OpenOnePagePreview(dialog);
      else if (!PreviewWanted() && OnePagePreviewShown()) {
        CloseOnePagePreview();
        g_state.previewPending = true;
      }
      return TRUE;
    default:
      if (id >= kPathRadioFirst && id <= kPathRadioLast) {
        s.PathMod = id - kPathRadioFirst;
        ShowBelixXmlPath(dialog);
        return TRUE;
      }
      return FALSE;
  }
}

void OpenBelixBox(HWND mainWindow) {
  OnePageViewState& view = OnePageView();
  SingleLineContextKeep();
  ApplDllVezMu* host = ModuleHost();
  BaseState* state = ModuleBaseState();
  double pasteFactors[2] = {1.0, 1.0};
  if (state) std::memcpy(pasteFactors, state->PasteFactors, sizeof pasteFactors);
  const bool made = PlanStampsMake() && CreateOnePageBuffers() == 0;
  if (made && OnePageTitleBlockLoad(mainWindow) == 0) {
    HostDcHook redrawHook = host ? host->PreRedrawHook : nullptr;
    const int32_t keptOptions = host ? host->SystemOptionBits : 0;
    if (host) {
      host->SystemOptionBits |= kModuleDialogOpenBit;
      host->PreRedrawHook = nullptr;
    }
    DialogBoxParamA(ModuleResourceInstance(), "BelixBox", mainWindow, BelixBoxDlgProc, 0);
    if (host) {
      host->PreRedrawHook = redrawHook;
      host->SystemOptionBits = (host->SystemOptionBits & ~kModuleDialogOpenBit) | (keptOptions & kModuleDialogOpenBit);
    }
  }
  // Everything the run made is given back and the page is shown as it was.
  CloseOnePagePreview();
  PageMemoriesFree();
  PageTableClear();
  ExportPagesMemoryRelease();
  PlanStampsFree();
  if (state) {
    std::memcpy(state->PasteFactors, pasteFactors, sizeof pasteFactors);
    std::memcpy(state->ViewRect, view.savedView, sizeof view.savedView);
  }
  if (view.savedDrawing != nullptr) DrawingDataAdressExt(view.savedDrawing, 1);
  view.savedDrawing = nullptr;
  ViewSet();
  SetSrollButtom();
  if (mainWindow) InvalidateRect(mainWindow, nullptr, TRUE);
  WindowRedraw();
}
