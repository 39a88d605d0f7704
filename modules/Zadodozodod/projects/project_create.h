// Creating a project: its name asked and checked, the utility single-line handling of
// the project open before kept or not, and the progress dialog that makes the project
// folder, the project data file and the copies of the templates. The folder is made
// under a working name and takes its ".All" name only once everything is in it.
#pragma once

#include "win32.h"

void NewProjectCommand(HWND dialog);
extern "C" TARVO_EXPORT INT_PTR CALLBACK UjRizezerNameDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
extern "C" TARVO_EXPORT INT_PTR CALLBACK MadeRizezerDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// 0 valid; else the answer of the message shown (IDOK: edit again, IDCANCEL: give up).
int ProjectNameCheck(const char* name, HWND owner);
// Whether a character may stand in a project name: digits, letters (the Hungarian
// accented letters too), '_' and '-'.
bool ProjectNameCharValid(unsigned char c);
// 1 created, 0 not (nothing of it is left behind).
int CreateProjectFiles(HWND dialog, const char* name);
// The template files in the order they are copied, with whether a missing one asks.
struct TemplateFile {
  char name[24];
  bool asks;
};
int TemplateFileList(TemplateFile* files, int capacity);
