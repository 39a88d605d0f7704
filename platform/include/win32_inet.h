// WinINet, the part the web updater uses: a session handle, a connection to a server,
// files requested by their full URL over HTTPS or HTTP (directly or through a named
// proxy), their status and length, and their bytes. HTTPS checks the server's
// certificate and name against the trusted authorities (the system's, and the file
// PlatformInternetTrustFile or $TARVO_INTERNET_CA_FILE names): a server that does not
// verify gives no byte.
#pragma once
#include "win32_base.h"

typedef void* HINTERNET;
typedef WORD INTERNET_PORT;

#define INTERNET_OPEN_TYPE_PRECONFIG 0
#define INTERNET_OPEN_TYPE_DIRECT 1
#define INTERNET_OPEN_TYPE_PROXY 3
#define INTERNET_DEFAULT_HTTP_PORT 80
#define INTERNET_DEFAULT_HTTPS_PORT 443
#define INTERNET_SERVICE_HTTP 3

#define INTERNET_FLAG_RELOAD 0x80000000u
#define INTERNET_FLAG_NO_CACHE_WRITE 0x04000000u
#define INTERNET_FLAG_SECURE 0x00800000u
#define INTERNET_FLAG_NO_AUTH 0x00040000u
#define INTERNET_FLAG_TRANSFER_BINARY 0x00000002u

#define INTERNET_OPTION_PROXY_USERNAME 43
#define INTERNET_OPTION_PROXY_PASSWORD 44

#define HTTP_QUERY_CONTENT_LENGTH 5
#define HTTP_QUERY_STATUS_CODE 19
#define HTTP_QUERY_FLAG_NUMBER 0x20000000u

#define ERROR_INTERNET_TIMEOUT 12002L
#define ERROR_INTERNET_INVALID_URL 12005L
#define ERROR_INTERNET_NAME_NOT_RESOLVED 12007L
#define ERROR_INTERNET_INVALID_OPERATION 12016L
#define ERROR_INTERNET_CONNECTION_ABORTED 12030L
#define ERROR_INTERNET_CANNOT_CONNECT 12029L
#define ERROR_INTERNET_SEC_CERT_CN_INVALID 12038L
#define ERROR_INTERNET_INVALID_CA 12045L
#define ERROR_HTTP_HEADER_NOT_FOUND 12150L
#define ERROR_HTTP_INVALID_SERVER_RESPONSE 12152L

TARVO_EXPORT DWORD InternetAttemptConnect(DWORD dwReserved);
TARVO_EXPORT HINTERNET InternetOpenA(LPCSTR lpszAgent, DWORD dwAccessType, LPCSTR lpszProxy, LPCSTR lpszProxyBypass,
                                     DWORD dwFlags);
TARVO_EXPORT HINTERNET InternetConnectA(HINTERNET hInternet, LPCSTR lpszServerName, INTERNET_PORT nServerPort,
                                        LPCSTR lpszUserName, LPCSTR lpszPassword, DWORD dwService, DWORD dwFlags,
                                        DWORD_PTR dwContext);
TARVO_EXPORT BOOL InternetSetOptionA(HINTERNET hInternet, DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength);
// Sends the request and reads the answer's head; the body is then read as it comes.
TARVO_EXPORT HINTERNET InternetOpenUrlA(HINTERNET hInternet, LPCSTR lpszUrl, LPCSTR lpszHeaders,
                                        DWORD dwHeadersLength, DWORD dwFlags, DWORD_PTR dwContext);
TARVO_EXPORT BOOL HttpQueryInfoA(HINTERNET hRequest, DWORD dwInfoLevel, LPVOID lpBuffer, LPDWORD lpdwBufferLength,
                                 LPDWORD lpdwIndex);
// Blocks until dwNumberOfBytesToRead bytes came or the answer ended.
TARVO_EXPORT BOOL InternetReadFile(HINTERNET hFile, LPVOID lpBuffer, DWORD dwNumberOfBytesToRead,
                                   LPDWORD lpdwNumberOfBytesRead);
TARVO_EXPORT BOOL InternetCloseHandle(HINTERNET hInternet);
// The first line the server (or the proxy) answered with to this thread's last request
// that failed on its answer; empty when there was none. FALSE with
// ERROR_INSUFFICIENT_BUFFER and the size needed when the buffer is too small.
TARVO_EXPORT BOOL InternetGetLastResponseInfoA(LPDWORD lpdwError, LPSTR lpszBuffer, LPDWORD lpdwBufferLength);

// A PEM file of authorities trusted besides the system's (a Linux path; null: none).
TARVO_EXPORT void PlatformInternetTrustFile(const char* linuxPemPath);
