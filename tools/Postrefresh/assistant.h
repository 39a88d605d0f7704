// Postrefresh, the update assistant: after the web updater has ended it puts the new
// updater program file "Netrefresh.eee" in the place of "Netrefresh.exe" in its own folder.
#pragma once
#include "win32.h"

// Runs the assistant's window; ownFolder is the folder of its program file with its
// final backslash. The exit code.
int AssistantWinMain(HINSTANCE resources, const char* ownFolder, int show);
LRESULT CALLBACK AssistantWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Puts source in the place of target, keeping target whole when that cannot be done;
// a failure is told in a box. Nothing happens without a source.
void AssistantReplace(HWND owner, const char* source, const char* target);
