// The switches of a page job with an error log, its options page and its run.
#include "plans/log_job_options.h"

#include <cstdio>
#include <cstring>

#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/error_log.h"
#include "stores/field_unit.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kGraphicsBox = 1810, kMessageBox = 1811, kErrorBox = 1812, kWriteMapBox = 1813, kNewMapBox = 1814;
constexpr int kLogName = 1815, kLogOpen = 1816, kWindowCloseBox = 1817;
constexpr int kSummaryBox = 11801, kSummaryOptions = 11803;
// The settings record's error-list options: show errors, write the log, a new log.
constexpr size_t kErrorListOptions[3] = {62, 66, 74};
// The electrical record's word of the Error flag, beside the Message flag (show texts).
constexpr ProgressOptionKind kErrorsOption = kOptionMessageLine;

void Check(HWND page, int id, int32_t on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }

uint8_t* SettingsBytes() { return reinterpret_cast<uint8_t*>(&CurrentProjectSettings()); }

int32_t SettingsWord(size_t offset) {
  int32_t value = 0;
  std::memcpy(&value, SettingsBytes() + offset, sizeof value);
  return value;
}

void SettingsWordSet(size_t offset, int32_t value) { std::memcpy(SettingsBytes() + offset, &value, sizeof value); }

}  // namespace

void LogJobOptionsExchange(const char* file, const char* section, const LogJobOptions& fallback,
                           LogJobOptions& o, int read) {
  IniFlagExchange(file, section, "Message", fallback.message, &o.message, read);
  IniFlagExchange(file, section, "Error", fallback.error, &o.error, read);
  IniFlagExchange(file, section, "WriteErrorMap", fallback.writeErrorMap, &o.writeErrorMap, read);
  IniFlagExchange(file, section, "NewErrorMap", fallback.newErrorMap, &o.newErrorMap, read);
  IniFlagExchange(file, section, "Graphics", fallback.graphics, &o.graphics, read);
  IniFlagExchange(file, section, "WindowClose", fallback.windowClose, &o.windowClose, read);
  IniTextExchange(file, section, "ErrorFile", fallback.errorFile, o.errorFile, sizeof o.errorFile, read);
  if (!o.errorFile[0]) std::snprintf(o.errorFile, sizeof o.errorFile, "%s", fallback.errorFile);
}

void LogJobPageState(HWND page, const LogJobOptions& o, bool errorListControls) {
  EnableWindow(GetDlgItem(page, kNewMapBox), o.writeErrorMap ? TRUE : FALSE);
  EnableWindow(GetDlgItem(page, kLogName), o.writeErrorMap ? TRUE : FALSE);
  const bool log = o.writeErrorMap && ErrorLogExists(FieldUnit().currentField, o.errorFile) == 1;
  EnableWindow(GetDlgItem(page, kLogOpen), log ? TRUE : FALSE);
  // The error summary belongs to a log of an open project.
  const bool summary = o.writeErrorMap && ProjectState().projectOpen;
  EnableWindow(GetDlgItem(page, kSummaryBox), summary ? TRUE : FALSE);
  EnableWindow(GetDlgItem(page, kSummaryOptions), summary ? TRUE : FALSE);
  if (!errorListControls) return;
  // The error-list option controls follow the job's "WriteErrorMap", not the settings'.
  const int32_t kept = SettingsWord(kErrorListOptions[1]);
  SettingsWordSet(kErrorListOptions[1], o.writeErrorMap);
  EnableErrorListOptions(page);
  SettingsWordSet(kErrorListOptions[1], kept);
}

void LogJobPageShow(HWND page, const LogJobOptions& o, bool errorListControls) {
  Check(page, kMessageBox, o.message);
  Check(page, kErrorBox, o.error);
  Check(page, kWriteMapBox, o.writeErrorMap);
  Check(page, kNewMapBox, o.newErrorMap);
  Check(page, kGraphicsBox, o.graphics);
  Check(page, kWindowCloseBox, o.windowClose);
  SendDlgItemMessageA(page, kLogName, EM_LIMITTEXT, 20, 0);
  SetDlgItemTextA(page, kLogName, o.errorFile);
  LogJobPageState(page, o, errorListControls);
}

bool LogJobPageCommand(HWND page, LogJobOptions& o, WPARAM wParam, bool errorListControls) {
  const int id = LOWORD(wParam);
  int32_t* flag = id == kMessageBox       ? &o.message
                  : id == kErrorBox       ? &o.error
                  : id == kWriteMapBox    ? &o.writeErrorMap
                  : id == kNewMapBox      ? &o.newErrorMap
                  : id == kGraphicsBox    ? &o.graphics
                  : id == kWindowCloseBox ? &o.windowClose
                                          : nullptr;
  if (flag) {
    *flag = IsDlgButtonChecked(page, id) == BST_CHECKED ? 1 : 0;
    LogJobPageState(page, o, errorListControls);
    return true;
  }
  switch (id) {
    case kLogName: {
      if (HIWORD(wParam) != EN_CHANGE) return false;
      char name[64] = "";
      GetDlgItemTextA(page, kLogName, name, sizeof name);
      name[20] = 0;
      if (name[0] && std::strcmp(name, o.errorFile) != 0) std::snprintf(o.errorFile, sizeof o.errorFile, "%s", name);
      LogJobPageState(page, o, errorListControls);
      return true;
    }
    case kLogOpen: OpenLogInEditor(page, 0, FieldUnit().currentField, o.errorFile); return true;
    case kSummaryBox: ToggleErrorSummary(page); return true;
    case kSummaryOptions: OpenErrorSumBox(page); return true;
    default: return false;
  }
}

void LogJobRun(HWND page, LogJobOptions& o, POINT& position, const char* templateName,
               LPTHREAD_START_ROUTINE entry) {
  HWND box = page ? GetParent(page) : nullptr;
  const bool hide = o.windowClose != 0 && box;
  if (hide) {
    // Brought to the front once, so that the main window takes over cleanly from it.
    SetWindowPos(box, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(box, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ShowWindow(box, SW_HIDE);
    SetFocus(ModuleMainWindow());
  }
  // The job's error-list options are the settings' while it runs.
  int32_t kept[3];
  const int32_t own[3] = {o.error, o.writeErrorMap, o.newErrorMap};
  for (int i = 0; i < 3; ++i) {
    kept[i] = SettingsWord(kErrorListOptions[i]);
    SettingsWordSet(kErrorListOptions[i], own[i]);
  }
  // The Message, Error and Graphics flags are the electrical record's job flags while it
  // runs; the progress window may change them, and the page shows what they became.
  ProgressOptionSet(kOptionShowTexts, o.message);
  ProgressOptionSet(kErrorsOption, o.error);
  const int32_t pagesShown = ProgressOption(kOptionShowPages);
  ProgressOptionSet(kOptionShowPages, o.graphics);
  WorkerState& worker = Worker();
  worker.savedPosition = POINT{position.x >= 0 ? position.x : kProgressUnset, position.y >= 0 ? position.y : kProgressUnset};
  PageJobRun(ModuleMainWindow(), templateName, entry, PageProgressDlgProc);
  if (worker.savedPosition.x != kProgressUnset) position = worker.savedPosition;
  o.message = ProgressOption(kOptionShowTexts) ? 1 : 0;
  o.error = ProgressOption(kErrorsOption) ? 1 : 0;
  o.graphics = ProgressOption(kOptionShowPages) ? 1 : 0;
  ProgressOptionSet(kOptionShowPages, pagesShown);
  if (page) {
    Check(page, kMessageBox, o.message);
    Check(page, kErrorBox, o.error);
    Check(page, kGraphicsBox, o.graphics);
  }
  for (int i = 0; i < 3; ++i) SettingsWordSet(kErrorListOptions[i], kept[i]);
  if (hide) ShowWindow(box, SW_SHOW);
}

}  // namespace modulelib
