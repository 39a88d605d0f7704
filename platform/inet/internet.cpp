// WinINet over POSIX sockets and OpenSSL. Every request is one HTTP/1.0 exchange on a
// connection of its own ("Connection: close"), so that the body ends where the
// connection does and no chunked form is needed.
#include <netdb.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "win32_inet.h"

namespace {

constexpr int kTimeoutSeconds = 30;

enum class Kind { kSession, kConnection, kRequest };

struct Handle {
  explicit Handle(Kind k) : kind(k) {}
  Kind kind;
  // Session.
  std::string agent;
  bool proxy = false;
  std::string proxyHost;
  int proxyPort = 80;
  std::string proxyUser, proxyPassword;
  // Request.
  int fd = -1;
  SSL* ssl = nullptr;
  SSL_CTX* context = nullptr;
  std::string pending;  // body bytes read with the head
  bool ended = false;
  DWORD status = 0;
  bool hasLength = false;
  unsigned long long length = 0;
  unsigned long long received = 0;  // body bytes handed out
  std::string answer;               // the first line the server answered with
};

std::mutex g_Lock;
std::set<Handle*> g_Handles;
std::string g_TrustFile;
// What the server last answered to a request of this thread that failed on its answer.
thread_local std::string t_LastResponse;
constexpr size_t kAnswerMost = 255;

Handle* Find(HINTERNET h, Kind kind) {
  std::lock_guard<std::mutex> lock(g_Lock);
  auto* handle = static_cast<Handle*>(h);
  if (!g_Handles.count(handle) || handle->kind != kind) return nullptr;
  return handle;
}

HINTERNET Add(Handle* handle) {
  std::lock_guard<std::mutex> lock(g_Lock);
  g_Handles.insert(handle);
  return handle;
}

void Fail(DWORD error) { SetLastError(error); }

struct Url {
  bool secure = false;
  std::string host;
  int port = 0;
  std::string path;
};

bool ParseUrl(const std::string& text, Url* url) {
  size_t rest;
  if (text.compare(0, 8, "https://") == 0) {
    url->secure = true;
    rest = 8;
  } else if (text.compare(0, 7, "http://") == 0) {
    rest = 7;
  } else {
    return false;
  }
  const size_t slash = text.find('/', rest);
  std::string authority = text.substr(rest, slash == std::string::npos ? std::string::npos : slash - rest);
  url->path = slash == std::string::npos ? "/" : text.substr(slash);
  url->port = url->secure ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT;
  const size_t colon = authority.rfind(':');
  if (colon != std::string::npos) {
    char* end = nullptr;
    const long port = std::strtol(authority.c_str() + colon + 1, &end, 10);
    if (*end || port <= 0 || port > 65535) return false;
    url->port = static_cast<int>(port);
    authority.erase(colon);
  }
  url->host = authority;
  // Nothing of the URL may break the request line or the header.
  for (char c : text)
    if (static_cast<unsigned char>(c) <= ' ') return false;
  return !url->host.empty();
}

int Connect(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
    Fail(ERROR_INTERNET_NAME_NOT_RESOLVED);
    return -1;
  }
  int fd = -1;
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    timeval timeout{kTimeoutSeconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    if (connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
      close(fd);
      fd = -1;
    }
  }
  freeaddrinfo(found);
  if (fd < 0) Fail(ERROR_INTERNET_CANNOT_CONNECT);
  return fd;
}

bool SendAll(Handle* r, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    const long n = r->ssl ? SSL_write(r->ssl, data.data() + sent, static_cast<int>(data.size() - sent))
                          : ::send(r->fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// Up to `size` bytes; 0 at the end, -1 on a failure.
long Receive(Handle* r, char* buffer, size_t size) {
  if (r->ssl) {
    const int n = SSL_read(r->ssl, buffer, static_cast<int>(size));
    if (n > 0) return n;
    const int error = SSL_get_error(r->ssl, n);
    return error == SSL_ERROR_ZERO_RETURN ? 0 : -1;
  }
  return ::recv(r->fd, buffer, size, 0);
}

// The TLS layer over the open socket, with the server's certificate and name checked.
bool SecureStart(Handle* r, const std::string& host) {
  r->context = SSL_CTX_new(TLS_client_method());
  if (!r->context) return false;
  SSL_CTX_set_min_proto_version(r->context, TLS1_2_VERSION);
  SSL_CTX_set_default_verify_paths(r->context);
  std::string trust;
  {
    std::lock_guard<std::mutex> lock(g_Lock);
    trust = g_TrustFile;
  }
  if (trust.empty())
    if (const char* variable = std::getenv("TARVO_INTERNET_CA_FILE")) trust = variable;
  if (!trust.empty()) SSL_CTX_load_verify_locations(r->context, trust.c_str(), nullptr);
  SSL_CTX_set_verify(r->context, SSL_VERIFY_PEER, nullptr);
  r->ssl = SSL_new(r->context);
  if (!r->ssl) return false;
  SSL_set_tlsext_host_name(r->ssl, host.c_str());
  X509_VERIFY_PARAM* param = SSL_get0_param(r->ssl);
  X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
  if (!X509_VERIFY_PARAM_set1_host(param, host.c_str(), 0)) return false;
  SSL_set_fd(r->ssl, r->fd);
  if (SSL_connect(r->ssl) != 1 || SSL_get_verify_result(r->ssl) != X509_V_OK) {
    const long result = SSL_get_verify_result(r->ssl);
    Fail(result == X509_V_ERR_HOSTNAME_MISMATCH ? ERROR_INTERNET_SEC_CERT_CN_INVALID : ERROR_INTERNET_INVALID_CA);
    return false;
  }
  return true;
}

void RequestClose(Handle* r) {
  if (r->ssl) {
    SSL_shutdown(r->ssl);
    SSL_free(r->ssl);
  }
  if (r->context) SSL_CTX_free(r->context);
  if (r->fd >= 0) close(r->fd);
  r->ssl = nullptr;
  r->context = nullptr;
  r->fd = -1;
}

// Reads the answer's head: status line and headers; what follows stays pending.
bool HeadRead(Handle* r) {
  std::string head;
  char buffer[4096];
  size_t end;
  auto keepAnswer = [&] { r->answer = head.substr(0, std::min(head.find_first_of("\r\n"), kAnswerMost)); };
  while ((end = head.find("\r\n\r\n")) == std::string::npos) {
    if (head.size() > 65536) {
      keepAnswer();
      return false;
    }
    const long n = Receive(r, buffer, sizeof buffer);
    if (n <= 0) {
      keepAnswer();
      return false;
    }
    head.append(buffer, static_cast<size_t>(n));
  }
  keepAnswer();
  r->pending = head.substr(end + 4);
  head.resize(end + 2);
  if (head.compare(0, 5, "HTTP/") != 0) return false;
  const size_t space = head.find(' ');
  if (space == std::string::npos) return false;
  r->status = static_cast<DWORD>(std::strtoul(head.c_str() + space + 1, nullptr, 10));
  for (size_t at = head.find("\r\n"); at != std::string::npos && at + 2 < head.size();) {
    const size_t next = head.find("\r\n", at + 2);
    const std::string line = head.substr(at + 2, next - at - 2);
    if (line.size() > 15 && strncasecmp(line.c_str(), "Content-Length:", 15) == 0) {
      r->hasLength = true;
      r->length = std::strtoull(line.c_str() + 15, nullptr, 10);
    }
    at = next;
  }
  return r->status >= 100 && r->status <= 999;
}

std::string Base64(const std::string& text) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < text.size(); i += 3) {
    unsigned v = static_cast<unsigned char>(text[i]) << 16;
    if (i + 1 < text.size()) v |= static_cast<unsigned char>(text[i + 1]) << 8;
    if (i + 2 < text.size()) v |= static_cast<unsigned char>(text[i + 2]);
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < text.size() ? kDigits[(v >> 6) & 63] : '=';
    out += i + 2 < text.size() ? kDigits[v & 63] : '=';
  }
  return out;
}

std::string ProxyAuthorization(const Handle* session) {
  if (session->proxyUser.empty()) return "";
  return "Proxy-Authorization: Basic " + Base64(session->proxyUser + ":" + session->proxyPassword) + "\r\n";
}

// "https=https://host:port", "http=http://host" or a bare "host[:port]".
void ProxyParse(Handle* session, std::string text) {
  const size_t scheme = text.find("://");
  if (scheme != std::string::npos) text.erase(0, scheme + 3);
  const size_t slash = text.find('/');
  if (slash != std::string::npos) text.erase(slash);
  const size_t colon = text.rfind(':');
  if (colon != std::string::npos) {
    session->proxyPort = std::atoi(text.c_str() + colon + 1);
    text.erase(colon);
  }
  session->proxyHost = text;
  if (session->proxyPort <= 0 || session->proxyPort > 65535) session->proxyPort = 80;
}

HINTERNET Open(Handle* session, const Url& url) {
  t_LastResponse.clear();
  auto* r = new Handle(Kind::kRequest);
  const bool viaProxy = session->proxy && !session->proxyHost.empty();
  r->fd = viaProxy ? Connect(session->proxyHost, session->proxyPort) : Connect(url.host, url.port);
  if (r->fd < 0) {
    delete r;
    return nullptr;
  }
  const std::string hostLine = "Host: " + url.host + ":" + std::to_string(url.port) + "\r\n";
  bool ok = true;
  if (viaProxy && url.secure) {
    // A tunnel through the proxy, the TLS layer inside it.
    Handle tunnel{Kind::kRequest};
    tunnel.fd = r->fd;
    ok = SendAll(r, "CONNECT " + url.host + ":" + std::to_string(url.port) + " HTTP/1.0\r\n" + hostLine +
                        ProxyAuthorization(session) + "\r\n") &&
         HeadRead(&tunnel) && tunnel.status == 200;
    tunnel.fd = -1;
    if (!ok) {
      t_LastResponse = tunnel.answer;
      Fail(ERROR_INTERNET_CANNOT_CONNECT);
    }
  }
  if (ok && url.secure) ok = SecureStart(r, url.host);
  if (ok) {
    const std::string target =
        viaProxy && !url.secure ? "http://" + url.host + ":" + std::to_string(url.port) + url.path : url.path;
    const std::string request = "GET " + target + " HTTP/1.0\r\n" + hostLine + "User-Agent: " + session->agent +
                                "\r\nCache-Control: no-cache\r\nPragma: no-cache\r\nConnection: close\r\n" +
                                (viaProxy && !url.secure ? ProxyAuthorization(session) : std::string()) + "\r\n";
    ok = SendAll(r, request);
    if (ok && !HeadRead(r)) {
      t_LastResponse = r->answer;
      Fail(ERROR_HTTP_INVALID_SERVER_RESPONSE);
      ok = false;
    }
  }
  if (!ok) {
    RequestClose(r);
    delete r;
    return nullptr;
  }
  return Add(r);
}

}  // namespace

TARVO_EXPORT DWORD InternetAttemptConnect(DWORD) { return 0; }

TARVO_EXPORT HINTERNET InternetOpenA(LPCSTR lpszAgent, DWORD dwAccessType, LPCSTR lpszProxy, LPCSTR, DWORD) {
  auto* session = new Handle(Kind::kSession);
  session->agent = lpszAgent ? lpszAgent : "";
  for (char& c : session->agent)
    if (c == '\r' || c == '\n') c = ' ';
  if (dwAccessType == INTERNET_OPEN_TYPE_PROXY && lpszProxy && *lpszProxy) {
    session->proxy = true;
    ProxyParse(session, lpszProxy);
  }
  return Add(session);
}

TARVO_EXPORT HINTERNET InternetConnectA(HINTERNET hInternet, LPCSTR lpszServerName, INTERNET_PORT, LPCSTR, LPCSTR,
                                        DWORD, DWORD, DWORD_PTR) {
  if (!Find(hInternet, Kind::kSession) || !lpszServerName || !*lpszServerName) {
    Fail(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Every file is requested by its URL on the session: the connection only stands.
  return Add(new Handle(Kind::kConnection));
}

TARVO_EXPORT BOOL InternetSetOptionA(HINTERNET hInternet, DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength) {
  Handle* session = Find(hInternet, Kind::kSession);
  if (!session || !lpBuffer) {
    Fail(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const std::string value(static_cast<const char*>(lpBuffer), strnlen(static_cast<const char*>(lpBuffer), dwBufferLength));
  if (dwOption == INTERNET_OPTION_PROXY_USERNAME) {
    session->proxyUser = value;
    return TRUE;
  }
  if (dwOption == INTERNET_OPTION_PROXY_PASSWORD) {
    session->proxyPassword = value;
    return TRUE;
  }
  Fail(ERROR_INTERNET_INVALID_OPERATION);
  return FALSE;
}

TARVO_EXPORT HINTERNET InternetOpenUrlA(HINTERNET hInternet, LPCSTR lpszUrl, LPCSTR, DWORD, DWORD, DWORD_PTR) {
  Handle* session = Find(hInternet, Kind::kSession);
  if (!session) {
    Fail(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  Url url;
  if (!lpszUrl || !ParseUrl(lpszUrl, &url)) {
    Fail(ERROR_INTERNET_INVALID_URL);
    return nullptr;
  }
  return Open(session, url);
}

TARVO_EXPORT BOOL HttpQueryInfoA(HINTERNET hRequest, DWORD dwInfoLevel, LPVOID lpBuffer, LPDWORD lpdwBufferLength,
                                 LPDWORD) {
  Handle* r = Find(hRequest, Kind::kRequest);
  if (!r || !lpBuffer || !lpdwBufferLength) {
    Fail(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const DWORD level = dwInfoLevel & 0xFFFF;
  unsigned long long value;
  if (level == HTTP_QUERY_STATUS_CODE) {
    value = r->status;
  } else if (level == HTTP_QUERY_CONTENT_LENGTH && r->hasLength) {
    value = r->length;
  } else {
    Fail(ERROR_HTTP_HEADER_NOT_FOUND);
    return FALSE;
  }
  if (dwInfoLevel & HTTP_QUERY_FLAG_NUMBER) {
    if (*lpdwBufferLength < sizeof(DWORD)) {
      Fail(ERROR_INSUFFICIENT_BUFFER);
      return FALSE;
    }
    const DWORD number = static_cast<DWORD>(value);
    std::memcpy(lpBuffer, &number, sizeof number);
    *lpdwBufferLength = sizeof number;
    return TRUE;
  }
  const std::string text = std::to_string(value);
  if (*lpdwBufferLength < text.size() + 1) {
    *lpdwBufferLength = static_cast<DWORD>(text.size() + 1);
    Fail(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(lpBuffer, text.c_str(), text.size() + 1);
  *lpdwBufferLength = static_cast<DWORD>(text.size());
  return TRUE;
}

TARVO_EXPORT BOOL InternetReadFile(HINTERNET hFile, LPVOID lpBuffer, DWORD dwNumberOfBytesToRead,
                                   LPDWORD lpdwNumberOfBytesRead) {
  Handle* r = Find(hFile, Kind::kRequest);
  if (!r || !lpdwNumberOfBytesRead || (!lpBuffer && dwNumberOfBytesToRead)) {
    Fail(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  auto* out = static_cast<char*>(lpBuffer);
  DWORD done = 0;
  // A body of known length ends with its last byte: the server's closing of the
  // connection is not waited for (a TLS server may end it without its closing alert).
  if (r->hasLength) {
    const unsigned long long left = r->length - std::min(r->received, r->length);
    if (left < dwNumberOfBytesToRead) dwNumberOfBytesToRead = static_cast<DWORD>(left);
    if (left == 0) r->ended = true;
  }
  const size_t first = std::min<size_t>(r->pending.size(), dwNumberOfBytesToRead);
  std::memcpy(out, r->pending.data(), first);
  r->pending.erase(0, first);
  done = static_cast<DWORD>(first);
  while (done < dwNumberOfBytesToRead && !r->ended) {
    const long n = Receive(r, out + done, dwNumberOfBytesToRead - done);
    if (n < 0) {
      r->received += done;
      *lpdwNumberOfBytesRead = done;
      Fail(ERROR_INTERNET_CONNECTION_ABORTED);
      return FALSE;
    }
    if (n == 0) r->ended = true;
    done += static_cast<DWORD>(n);
  }
  r->received += done;
  *lpdwNumberOfBytesRead = done;
  return TRUE;
}

TARVO_EXPORT BOOL InternetCloseHandle(HINTERNET hInternet) {
  Handle* handle;
  {
    std::lock_guard<std::mutex> lock(g_Lock);
    handle = static_cast<Handle*>(hInternet);
    if (!g_Handles.erase(handle)) {
      Fail(ERROR_INVALID_HANDLE);
      return FALSE;
    }
  }
  RequestClose(handle);
  delete handle;
  return TRUE;
}

TARVO_EXPORT BOOL InternetGetLastResponseInfoA(LPDWORD lpdwError, LPSTR lpszBuffer, LPDWORD lpdwBufferLength) {
  if (!lpdwError || !lpdwBufferLength) {
    Fail(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lpdwError = 0;
  const std::string& text = t_LastResponse;
  if (!lpszBuffer || *lpdwBufferLength < text.size() + 1) {
    *lpdwBufferLength = static_cast<DWORD>(text.size() + 1);
    Fail(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(lpszBuffer, text.c_str(), text.size() + 1);
  *lpdwBufferLength = static_cast<DWORD>(text.size());
  return TRUE;
}

TARVO_EXPORT void PlatformInternetTrustFile(const char* linuxPemPath) {
  std::lock_guard<std::mutex> lock(g_Lock);
  g_TrustFile = linuxPemPath ? linuxPemPath : "";
}
