// The start's hand-over to the features (shell_context.h).
#include "shell_context.h"

#include <atomic>
#include <cstdio>

namespace volmark {
namespace {

ApplDllVezMu* g_host = nullptr;
HWND g_mainWindow = nullptr;
// Set by the library's constructor, before any other code of the shell runs.
HINSTANCE g_resources = nullptr;
char g_helpDialogs[MAX_PATH] = {};
char g_helpSystem[MAX_PATH] = {};
// Written by the window thread at the selection's end, read by the start thread.
std::atomic<bool> g_userSelected{false};

void Copy(char (&to)[MAX_PATH], const char* from) { std::snprintf(to, sizeof to, "%s", from ? from : ""); }

}  // namespace

ApplDllVezMu* ShellHost() { return g_host; }
HWND ShellMainWindow() { return g_mainWindow; }
HINSTANCE ShellResources() { return g_resources; }
const char* HelpDialogsFile() { return g_helpDialogs; }
const char* HelpSystemFile() { return g_helpSystem; }
bool ShellUserSelected() { return g_userSelected; }

void ShellHostSet(ApplDllVezMu* host) { g_host = host; }
void ShellMainWindowSet(HWND window) { g_mainWindow = window; }
void ShellResourcesSet(HINSTANCE resources) { g_resources = resources; }
void HelpFilesSet(const char* dialogs, const char* system) {
  Copy(g_helpDialogs, dialogs);
  Copy(g_helpSystem, system);
}
void ShellUserSelectedSet(bool selected) { g_userSelected = selected; }

}  // namespace volmark
