// One update run of the web updater on its worker thread: search, summary, download of
// the new versions into the update store and their installation into the program
// folder, with the rollback of a version whose installation failed.
#pragma once
#include <cstdint>

#include "win32.h"

DWORD WINAPI UpdateWorkerThread(LPVOID);
// Runs a run on the calling thread (the thread routine without its ExitThread).
void UpdateRun();
// True on failure or cancel.
bool DownloadVersions(const char* serverFolder);
bool InstallVersions(const char* serverFolder);
bool DownloadDisc(const char* serverFolder, int versionIndex);
bool InstallVersion(int version, const char* serverFolder);
bool InstallDisc(int version, int disc);
void RestoreDisc(int version, int disc);
bool WebFileDownload(int version, const char* serverFolder, const char* subfolder, const char* fileName,
                     bool withoutVersion, bool progress);
bool UpdateFileCopy(bool reportMissing, const char* source, const char* destination, int factor);
// The folder path ends with a backslash.
void FolderTreeDelete(const char* folder);
// The system runs while a window of its main window's class "TarvoWin" exists, in
// any program of the designer on this installation.
bool CadRunning();
// The system runs while its system library (program folder + "TarvoSystem.Dll") cannot
// be opened sharing only writing, which a system that has it loaded refuses, and while
// its main window exists. A missing library counts as a running system.
bool CadSystemRunning();
// Creates the worker suspended, below normal priority, and resumes it.
void UpdateWorkerStart();
