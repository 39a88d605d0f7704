// The process-wide state of the web updater shared by its window thread and the worker
// of a run, and the message list of a run that goes to the history log.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

enum UpdateWork : int { kWorkSearch = 1, kWorkDownload = 2, kWorkInstall = 4, kWorkEnd = 8 };

struct UpdateMessage {
  int32_t kind;  // 0 text or error, 2 download step, 4 installation step
  char text[256];
  FILETIME time;  // never filled by this program
};

struct UpdaterState {
  std::string programFolder;  // with its final backslash
  std::string settingsFile;
  bool startDownload = false;
  std::atomic<bool> assistantPending{false};
  std::atomic<int> workerRunning{0};
  std::atomic<int> interactionBusy{0};
  std::atomic<int> requestedWork{0};
  std::atomic<int> doneWork{0};
  HWND mainWindow = nullptr;
  HWND searchDialog = nullptr;
  HWND progressBar = nullptr;
  HWND animation = nullptr;
  // Counters of a run.
  int64_t bytesDownloaded = 0;
  int filesDownloaded = 0;
  int filesInstalled = 0;
  int64_t expectedProgress = 0;
  int64_t progressDone = 0;
  bool noInternet = false;
};
extern UpdaterState g_Updater;

std::vector<UpdateMessage>& UpdateMessages();
void UpdateMessageAdd(int kind, const std::string& text);
// "- Hiba: <tag> :" + the text of the string (formatted with the argument when given),
// or the argument alone when the id is 0.
std::string UpdateMessageCompose(const char* tag, UINT id, const char* argument);
// The text of a string of the updater's resources, and one formatted with one text.
std::string RefreshText(UINT id);
std::string RefreshTextFormatted(UINT id, const std::string& argument);
// Adds to the progress of the run (a negative amount winds it back) and shows it.
void UpdateProgressAdvance(int64_t amount);
// Sets the status: the main window title and the tray tip.
void UpdateStatusSet(const char* text);
void SearchDialogTextSet(const char* text);
// Writes the run's message list to a new log in <program folder><store>\History.
void WriteUpdateHistory(const char* programFolder, const char* store, int kind);

// The search dialog's frame of a run (called by the worker).
void SearchDialogWorkBegin();
void SearchDialogWorkEnd();
// The information balloon of the tray icon at the end of an unattended run.
void UpdateBalloonShow();
INT_PTR CALLBACK RunSystemDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
