// The switches of a module's page job that writes an error log (the IEC single-line
// check, the refresh of the communication plan page): their exchange with the module's
// settings file, the options page that edits them (check boxes 1810-1814 and 1817, the
// log name 1815, the log open button 1816, the error summary 11801 and its options
// 11803) and the run of the job with them in force.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulelib {

struct LogJobOptions {
  int32_t message = 1;        // "Message": the status lines shown during the job
  int32_t error = 1;          // "Error": errors shown
  int32_t writeErrorMap = 1;  // "WriteErrorMap": the log file written
  int32_t newErrorMap = 1;    // "NewErrorMap": a new log file each run
  int32_t graphics = 1;       // "Graphics": the pages drawn while the job runs
  int32_t windowClose = 1;    // "WindowClose": the job's dialog hidden while it runs
  char errorFile[21] = "";    // "ErrorFile": the log's name
  bool operator==(const LogJobOptions&) const = default;
};

// The six switches and the log name under `section` of the ini file: read (`read` 1)
// with the fallback's values for missing keys and for an empty name, or written where a
// value differs from the file's (a missing key compared with the fallback).
void LogJobOptionsExchange(const char* file, const char* section, const LogJobOptions& fallback,
                           LogJobOptions& options, int read);

// The options page: its controls from the options, and the enabling that follows
// "WriteErrorMap" (the new-log box, the name, the open button while the field's log
// exists, the summary while a project is open). `errorListControls` also enables the
// error-list option controls of the page by "WriteErrorMap".
void LogJobPageShow(HWND page, const LogJobOptions& options, bool errorListControls);
void LogJobPageState(HWND page, const LogJobOptions& options, bool errorListControls);
// The page's WM_COMMAND of an option control, the log name, the open button or the
// summary controls: true when it was one of them.
bool LogJobPageCommand(HWND page, LogJobOptions& options, WPARAM wParam, bool errorListControls);

// Runs the job's progress dialog (the page progress dialog) with the options in force:
// the job's dialog (the page's parent) hidden when "WindowClose" asks for it, the
// error-list words of the project settings, the show-texts, errors and show-pages
// options of the electrical record, and the dialog at `position`. Afterwards
// `position` is where the user left the dialog, "Message", "Error" and "Graphics" what
// the progress dialog left them (their page boxes follow), and the rest as it was.
void LogJobRun(HWND page, LogJobOptions& options, POINT& position, const char* templateName,
               LPTHREAD_START_ROUTINE entry);

}  // namespace modulelib
