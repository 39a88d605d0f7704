#include "refresh_connection.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "update_state.h"

bool g_UpdateSecure = true;
std::atomic<bool> g_UpdateCancel{false};
HINSTANCE g_RefreshInstance;

namespace {

constexpr char kAgent[] = "TarvoCAD UpDate";
constexpr char kIdentification[] = "TarvoCAD WEB update system: V10.1";  // 33 characters
constexpr char kMakerLine[] = "Publisher: TarvoCAD Group";           // 25 characters
constexpr DWORD kRequestFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_AUTH;

std::string Text(UINT id) {
  char text[256] = "";
  LoadStringA(g_RefreshInstance, id, text, sizeof text);
  return text;
}

std::string Formatted(UINT id, const std::string& argument) {
  char text[1024];
  std::snprintf(text, sizeof text, Text(id).c_str(), argument.c_str());
  return text;
}

}  // namespace

std::string UpdateServerBase(bool secure) {
  if (const char* base = std::getenv(secure ? "TARVO_UPDATE_HTTPS_BASE" : "TARVO_UPDATE_HTTP_BASE"))
    if (*base) return base;
  return secure ? TARVO_UPDATE_HTTPS_BASE : TARVO_UPDATE_HTTP_BASE;
}

std::string UpdateFolderUrl(bool secure) {
  return UpdateServerBase(secure) + (secure ? "Download/UpDate-V10.1" : "UpDate-V10.1") + "/";
}

std::vector<std::string>& UpdateErrors() {
  static std::vector<std::string> errors;
  return errors;
}

void UpdateErrorAdd(const char* code, const std::string& text) {
  UpdateErrors().push_back(std::string(code) + " " + text);
  UpdateMessageAdd(0, UpdateMessageCompose(code, 0, text.c_str()));
}

void ProxyOptionSet(HINTERNET internet, DWORD option, const std::string& value, UINT refusedText) {
  std::string text = value;
  if (!InternetSetOptionA(internet, option, text.data(), static_cast<DWORD>(text.size() + 1)))
    UpdateMessageAdd(4, Text(refusedText));
}

int InternetSessionOpen(bool secure, HINTERNET* internet, HINTERNET* connection, const char* serverName,
                        bool useProxy, const std::string& proxyServer, const std::string& portOrBypass,
                        const std::string& proxyUser, const std::string& proxyPassword) {
  if (InternetAttemptConnect(0) != 0) return 1;
  if (useProxy) {
    const std::string proxy = std::string(secure ? "https=https://" : "http=http://") + proxyServer;
    *internet = InternetOpenA(kAgent, INTERNET_OPEN_TYPE_PROXY, proxy.c_str(), portOrBypass.c_str(), 0);
    if (*internet && !proxyUser.empty()) {
      if (proxyUser.size() < 64) ProxyOptionSet(*internet, INTERNET_OPTION_PROXY_USERNAME, proxyUser, 675);
      if (proxyPassword.size() < 16) ProxyOptionSet(*internet, INTERNET_OPTION_PROXY_PASSWORD, proxyPassword, 676);
    }
  } else {
    *internet = InternetOpenA(kAgent, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  }
  if (!*internet) return 1;
  *connection = InternetConnectA(*internet, serverName,
                                 secure ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT, nullptr, nullptr,
                                 INTERNET_SERVICE_HTTP, INTERNET_FLAG_TRANSFER_BINARY, 0);
  if (!*connection) {
    InternetCloseHandle(*internet);
    *internet = nullptr;
    return 1;
  }
  return 0;
}

bool InternetSessionClose(HINTERNET* internet, HINTERNET* connection) {
  bool failed = false;
  if (*connection) failed |= !InternetCloseHandle(*connection);
  if (*internet) failed |= !InternetCloseHandle(*internet);
  *connection = nullptr;
  *internet = nullptr;
  return failed;
}

namespace {

// The request and its content length (0 when the answer has none), told to nobody.
HINTERNET UrlOpen(HINTERNET internet, const std::string& url, DWORD* contentLength) {
  HINTERNET request = InternetOpenUrlA(internet, url.c_str(), nullptr, 0, kRequestFlags, 0);
  DWORD length = 0, size = sizeof length;
  if (request && !HttpQueryInfoA(request, HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &length, &size, nullptr))
    length = 0;
  *contentLength = length;
  return request;
}

enum class ReadResult { kWhole, kFailed, kShort };

ReadResult UrlReadExact(HINTERNET request, char* buffer, DWORD length) {
  DWORD read = 0;
  if (!InternetReadFile(request, buffer, length, &read)) return ReadResult::kFailed;
  return read < length ? ReadResult::kShort : ReadResult::kWhole;
}

}  // namespace

bool WebFileOpen(HINTERNET internet, HINTERNET* request, const std::string& url, DWORD* contentLength) {
  *request = UrlOpen(internet, url, contentLength);
  if (!*request) {
    UpdateErrorAdd("[RP028]", Formatted(650, url));
    return true;
  }
  return false;
}

bool WebFileReadExact(HINTERNET request, const std::string& url, char* buffer, DWORD length) {
  switch (UrlReadExact(request, buffer, length)) {
    case ReadResult::kWhole: return false;
    case ReadResult::kFailed: UpdateErrorAdd("[RP033]", Formatted(652, url)); return true;
    case ReadResult::kShort: UpdateErrorAdd("[RP034]", Formatted(652, url)); return true;
  }
  return true;
}

bool DownloadUpdateList(HINTERNET internet) {
  const std::string url = UpdateFolderUrl(g_UpdateSecure) + "Update.ini";
  DWORD length = 0;
  // A folder that is not the genuine one is the run's to tell ("Nincs engedélyezett
  // olvasás..."), so the check itself adds nothing to the message list.
  HINTERNET request = UrlOpen(internet, url, &length);
  if (!request) return false;
  DWORD status = 0, size = sizeof status;
  bool ok = HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr) &&
            status == 200 && length > 0 && !g_UpdateCancel;
  std::string data;
  if (ok) {
    data.resize(length);
    ok = UrlReadExact(request, data.data(), length) == ReadResult::kWhole;
  }
  if (!InternetCloseHandle(request)) ok = false;
  if (!ok) return false;
  // Only lines closed by CR LF count.
  bool identified = false;
  for (size_t at = 0, end; (end = data.find("\r\n", at)) != std::string::npos; at = end + 2) {
    const std::string line = data.substr(at, end - at);
    if (!identified) {
      identified = line.compare(0, sizeof kIdentification - 1, kIdentification) == 0;
    } else if (line.compare(0, sizeof kMakerLine - 1, kMakerLine) == 0) {
      return true;
    }
  }
  return false;
}
