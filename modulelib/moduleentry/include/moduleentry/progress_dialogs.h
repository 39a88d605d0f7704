// The two page progress dialogs that page-walking jobs of the module library run under:
// the page progress dialog (mark and IEC 61850 block refresh, mark delete) and the text
// job dialog (all-page text search, replace and translation), with the job options of
// the electrical record that they show and change.
#pragma once

#include <cstdint>

#include "frame/worker.h"
#include "win32.h"

namespace modulelib {

// Items of both dialogs beyond those of the worker protocol.
constexpr int kProgressShowPagesItem = 1810;
constexpr int kProgressShowTextsItem = 1811;
constexpr int kProgressMessageLineItem = 1812;
// The tool button shown pressed while a job runs.
constexpr int kProgressToolButton = 128001;
// The module's message shown in the message line when a job's dialog ends.
constexpr int kProgressEndedMessage = 114;

// The message line's error note of a job that shows its errors there: cleared when the
// job's dialog opens, as the errors of the run come in the line, and once the dialog is
// gone electrical text 28 ("A naplóban nincs hiba.") when the run counted no error. The
// note is never shown before the errors it speaks of were counted.
void JobErrorNoteOpen(bool shown);
void JobErrorNoteClose();

// The job options of the electrical record (values of the module's own until a module
// runs): show the pages, show the texts, the message-line note, and whether the pages
// are being shown now.
enum ProgressOptionKind {
  kOptionShowPages = 0,
  kOptionShowTexts = 1,
  kOptionMessageLine = 2,
  kOptionPagesShown = 3
};
int32_t ProgressOption(ProgressOptionKind kind);
// The words of the project settings record that keep the text job dialog's options
// between runs; a change sets the record's changed flag.
constexpr int kProgressSettingsShowTexts = 58;
constexpr int kProgressSettingsMessageLine = 62;
int32_t ProgressSettingsWord(int offset);
void ProgressSettingsWordSet(int offset, int32_t value);
void ProgressOptionSet(ProgressOptionKind kind, int32_t value);

// The dialog procedures: "IEC_61850_Blokk_Refresh_process_Box", "MarkerGeneralDeleteBox"
// and "MarkerGeneralRefreshBox" run under the first, "AllPageTextResearch" under the
// second.
INT_PTR CALLBACK PageProgressDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TextSearchProgressDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Opens a page progress dialog for the worker entry on the owner window; a job asked
// for while another one runs is refused with a beep (0). The dialog's result otherwise.
INT_PTR PageJobRun(HWND owner, const char* templateName, LPTHREAD_START_ROUTINE entry, DLGPROC procedure);

// The switches of a list job that its own settings dialog keeps (Messages and Errors,
// write log and new log): while the job runs under the text job dialog they are in force
// as the electrical record's two job options (its check boxes 1811 and 1812) and as the
// settings record's log words (62 the errors echoed, 66 the log written, 74 a new log;
// -1 leaves a word as it is), with the dialog at `position`. Afterwards the options and
// the position come back as the user left them and the settings words as they were.
struct ListJobSwitches {
  int32_t messages = 0, errors = 0;
  int32_t echoLog = -1, writeLog = -1, newLog = -1;
  POINT position{modulekit::kProgressUnset, modulekit::kProgressUnset};
};
INT_PTR ListJobRun(HWND owner, const char* templateName, LPTHREAD_START_ROUTINE entry, DLGPROC procedure,
                   ListJobSwitches& switches);

}  // namespace modulelib
