// The user and the computer: the Linux account (passwd entry) stands for the Windows
// account, the host name for the computer name. Names are CP1250 on the ANSI side and
// UTF-16 in the network management record.
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "platform_paths.h"
#include "win32_string.h"
#include "win32_system.h"

namespace {

// The passwd entry of a name, or of the effective user for null.
bool LookUpAccount(const char* name, passwd& entry, std::vector<char>& storage) {
  long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
  storage.resize(hint > 0 ? static_cast<size_t>(hint) : 4096);
  for (;;) {
    passwd* found = nullptr;
    const int rc = name ? getpwnam_r(name, &entry, storage.data(), storage.size(), &found)
                        : getpwuid_r(geteuid(), &entry, storage.data(), storage.size(), &found);
    if (rc == ERANGE && storage.size() < (1u << 20)) {
      storage.resize(storage.size() * 2);
      continue;
    }
    return rc == 0 && found != nullptr;
  }
}

// The account name in UTF-8; empty when there is none.
std::string AccountNameUtf8() {
  passwd entry;
  std::vector<char> storage;
  if (LookUpAccount(nullptr, entry, storage)) return entry.pw_name;
  const char* env = std::getenv("USER");  // an account without a passwd entry
  return env ? env : "";
}

// The NetBIOS form of the host name: its first label, upper case, 15 characters.
std::string ComputerName() {
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0) return "";
  std::string name = cp1250::FromUtf8(host);
  name = name.substr(0, name.find('.'));
  if (name.size() > MAX_COMPUTERNAME_LENGTH) name.resize(MAX_COMPUTERNAME_LENGTH);
  for (char& c : name) c = static_cast<char>(cp1250::ToUpper(static_cast<uint8_t>(c)));
  return name;
}

// Text in a code page (CP_UTF8 for Linux texts, CP_ACP for the system's) as UTF-16.
std::u16string ToWide(UINT codePage, const std::string& text) {
  const int n = MultiByteToWideChar(codePage, 0, text.c_str(), -1, nullptr, 0);
  if (n <= 1) return std::u16string();
  std::u16string wide(static_cast<size_t>(n), u'\0');
  MultiByteToWideChar(codePage, 0, text.c_str(), -1, wide.data(), n);
  wide.resize(static_cast<size_t>(n - 1));
  return wide;
}

std::string FromWide(UINT codePage, const char16_t* text) {
  const int n = WideCharToMultiByte(codePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return std::string();
  std::string narrow(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(codePage, 0, text, -1, narrow.data(), n, nullptr, nullptr);
  narrow.resize(static_cast<size_t>(n - 1));
  return narrow;
}

bool IsThisComputer(const char16_t* server) {
  if (!server || !*server) return true;
  std::string name = FromWide(CP_ACP, server);
  if (name.rfind("\\\\", 0) == 0) name.erase(0, 2);
  return cp1250::EqualNoCase(name, ComputerName());
}

// Hands out the strings of a record one after another from the block's tail.
class StringTail {
 public:
  explicit StringTail(char16_t* start) : cursor_(start) {}
  LPWSTR Put(const std::u16string& text) {
    LPWSTR at = cursor_;
    std::memcpy(at, text.c_str(), (text.size() + 1) * sizeof(char16_t));
    cursor_ += text.size() + 1;
    return at;
  }

 private:
  char16_t* cursor_;
};

}  // namespace

TARVO_EXPORT BOOL GetUserNameA(LPSTR lpBuffer, LPDWORD pcbBuffer) {
  if (!pcbBuffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string name = cp1250::FromUtf8(AccountNameUtf8());
  if (name.empty()) {
    SetLastError(ERROR_NONE_MAPPED);
    return FALSE;
  }
  const DWORD needed = static_cast<DWORD>(name.size() + 1);
  if (!lpBuffer || *pcbBuffer < needed) {
    *pcbBuffer = needed;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(lpBuffer, name.c_str(), needed);
  *pcbBuffer = needed;
  return TRUE;
}

TARVO_EXPORT BOOL GetComputerNameA(LPSTR lpBuffer, LPDWORD nSize) {
  if (!nSize) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string name = ComputerName();
  const DWORD length = static_cast<DWORD>(name.size());
  if (!lpBuffer || *nSize < length + 1) {
    *nSize = length + 1;
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return FALSE;
  }
  std::memcpy(lpBuffer, name.c_str(), length + 1);
  *nSize = length;
  return TRUE;
}

TARVO_EXPORT NET_API_STATUS NetUserGetInfo(LPCWSTR servername, LPCWSTR username, DWORD level,
                                           LPBYTE* bufptr) {
  if (level != 2) return ERROR_INVALID_LEVEL;
  if (!username || !bufptr) return ERROR_INVALID_PARAMETER;
  if (!IsThisComputer(servername)) return NERR_InvalidComputer;
  const std::string name = FromWide(CP_UTF8, username);
  passwd entry;
  std::vector<char> storage;
  if (name.empty() || !LookUpAccount(name.c_str(), entry, storage)) return NERR_UserNotFound;

  // The GECOS field is "full name,room,work phone,home phone,other".
  const std::string gecos = entry.pw_gecos ? entry.pw_gecos : "";
  const std::string fullName = gecos.substr(0, gecos.find(','));
  char homeWindows[MAX_PATH * 2] = {};
  if (!entry.pw_dir || !PlatformWindowsPath(entry.pw_dir, homeWindows, sizeof homeWindows))
    homeWindows[0] = 0;

  const std::u16string accountName = ToWide(CP_UTF8, entry.pw_name);
  const std::u16string fullNameW = ToWide(CP_UTF8, fullName);
  const std::u16string homeDir = ToWide(CP_ACP, homeWindows);
  const std::u16string empty;
  const std::u16string logonServer = u"\\\\*";
  // One block holds the record and its strings, so that NetApiBufferFree releases all.
  const size_t texts = accountName.size() + fullNameW.size() + homeDir.size() +
                       logonServer.size() + 10;  // ten strings, ten NULs
  auto* info = static_cast<USER_INFO_2*>(
      std::calloc(1, sizeof(USER_INFO_2) + texts * sizeof(char16_t)));
  if (!info) return ERROR_NOT_ENOUGH_MEMORY;
  StringTail tail(reinterpret_cast<char16_t*>(info + 1));
  info->usri2_name = tail.Put(accountName);
  info->usri2_password = tail.Put(empty);
  info->usri2_home_dir = tail.Put(homeDir);
  info->usri2_comment = tail.Put(empty);
  info->usri2_script_path = tail.Put(empty);
  info->usri2_full_name = tail.Put(fullNameW);
  info->usri2_usr_comment = tail.Put(empty);
  info->usri2_parms = tail.Put(empty);
  info->usri2_workstations = tail.Put(empty);
  info->usri2_logon_server = tail.Put(logonServer);
  info->usri2_priv = entry.pw_uid == 0 ? USER_PRIV_ADMIN : USER_PRIV_USER;
  info->usri2_flags = UF_SCRIPT | UF_NORMAL_ACCOUNT;
  info->usri2_acct_expires = TIMEQ_FOREVER;
  info->usri2_max_storage = USER_MAXSTORAGE_UNLIMITED;
  info->usri2_units_per_week = 168;  // logon hours are counted per hour of the week
  info->usri2_code_page = 1250;
  *bufptr = reinterpret_cast<LPBYTE>(info);
  return NERR_Success;
}

TARVO_EXPORT NET_API_STATUS NetApiBufferFree(LPVOID Buffer) {
  std::free(Buffer);
  return NERR_Success;
}
