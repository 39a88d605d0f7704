// The updater's connection to the update server: the session over WinINet (HTTPS, or
// HTTP as the fallback, directly or through the proxy), the check that the server's
// update folder is genuine, and the two primitives that fetch a server file.
#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "win32.h"
#include "win32_inet.h"

// The base addresses of the two servers, each ending with "/"; set by the build, and
// for a test installation by $TARVO_UPDATE_HTTPS_BASE and $TARVO_UPDATE_HTTP_BASE.
std::string UpdateServerBase(bool secure);
// Base address + update folder ("Download/UpDate-V10.1" or "UpDate-V10.1") + "/".
std::string UpdateFolderUrl(bool secure);

// The run's choice: HTTPS (true) or HTTP; the URL builders read it.
extern bool g_UpdateSecure;
// Set by the user's cancel; the checks that see it fail.
extern std::atomic<bool> g_UpdateCancel;
// The texts of the messages (strings 650, 652, 675, 676).
extern HINSTANCE g_RefreshInstance;

// The message list of a run: "[code] text" lines, oldest first.
std::vector<std::string>& UpdateErrors();
void UpdateErrorAdd(const char* code, const std::string& text);

// Tells the session one proxy option (the user name or the password); a refusal adds
// string `refusedText` to the run's installation steps and the connection goes on.
void ProxyOptionSet(HINTERNET internet, DWORD option, const std::string& value, UINT refusedText);
// 0 on success, 1 on failure.
int InternetSessionOpen(bool secure, HINTERNET* internet, HINTERNET* connection, const char* serverName,
                        bool useProxy, const std::string& proxyServer, const std::string& portOrBypass,
                        const std::string& proxyUser, const std::string& proxyPassword);
// Closes and clears both; true when a close failed.
bool InternetSessionClose(HINTERNET* internet, HINTERNET* connection);
// True when the server's update folder holds a genuine "Update.ini".
bool DownloadUpdateList(HINTERNET internet);
// True on failure (then a message is in the list).
bool WebFileOpen(HINTERNET internet, HINTERNET* request, const std::string& url, DWORD* contentLength);
bool WebFileReadExact(HINTERNET request, const std::string& url, char* buffer, DWORD length);
