// The registry: one tree of keys and values per process, backed by the text file
// C:\Windows\Registry.txt of the drive. Every change is written at once (temporary
// file and rename, under a lock on the folder), and every call first reloads the file
// when another process has replaced it. A file that does not parse leaves the store
// refusing every call with ERROR_BADDB; it is never overwritten.
//
// The file is UTF-8 text, one line each:
//   TarvoRegistry 1                      first line, the format and its version
//   ; text                               a comment (and blank lines) are ignored
//   [HKEY_LOCAL_MACHINE\Software\Tarvo]  a key: its root and path, '\' between names
//   @=sz:"text"                          the key's default (unnamed) value
//   "Name"=dword:0000002a                a named value
// Value data, by its type and shape:
//   sz:"text"  expand_sz:"text"          REG_SZ, REG_EXPAND_SZ ending in one NUL
//   multi_sz:"a","b"                     REG_MULTI_SZ: non-empty texts, each ended by a
//                                        NUL, and a final NUL
//   dword:0000002a                       REG_DWORD of four bytes (hexadecimal)
//   hex:01,ff                            REG_BINARY, any bytes
//   hex(b):01,02                         any other type (hexadecimal type number) or
//                                        shape, the bytes as stored
// Quoted texts escape '"' and '\' by '\', and control bytes by \xHH; the other bytes are
// code page 1250 characters written as UTF-8. Key names cannot hold '\' or control
// bytes, so a key line needs no escapes.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "cp1250.h"
#include "platform_file_replace.h"
#include "files.h"
#include "handles.h"
#include "le_bytes.h"
#include "win32_registry.h"

namespace {

constexpr const char* kStoreFile = "C:\\Windows\\Registry.txt";
constexpr std::string_view kMagic = "TarvoRegistry 1";
constexpr size_t kMaxKeyName = 255;
constexpr size_t kMaxValueName = 16383;
constexpr size_t kMaxDepth = 512;

constexpr const char* kMachine = "HKEY_LOCAL_MACHINE";
constexpr const char* kUser = "HKEY_CURRENT_USER";
constexpr const char* kUsers = "HKEY_USERS";

using KeyPath = std::vector<std::string>;

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(cp1250::ToUpper(static_cast<uint8_t>(c)));
  return out;
}

struct RegValue {
  std::string name;
  DWORD type = REG_NONE;
  std::string data;
};

struct RegKey {
  std::string name;
  std::vector<RegValue> values;  // in the order they were first set
  std::map<std::string, std::unique_ptr<RegKey>> subkeys;  // by upper-case name

  RegKey* Child(std::string_view childName) const {
    auto it = subkeys.find(UpperCase(childName));
    return it == subkeys.end() ? nullptr : it->second.get();
  }
  RegKey* AddChild(std::string_view childName) {
    auto child = std::make_unique<RegKey>();
    child->name = std::string(childName);
    RegKey* raw = child.get();
    subkeys[UpperCase(childName)] = std::move(child);
    return raw;
  }
  RegValue* Value(std::string_view valueName) {
    for (RegValue& v : values) {
      if (cp1250::EqualNoCase(v.name, valueName)) return &v;
    }
    return nullptr;
  }
};

void ResetTree(RegKey& top) {
  top.subkeys.clear();
  top.values.clear();
  for (const char* root : {kMachine, kUser, kUsers}) top.AddChild(root);
}

// ---- Text of the store file ----

constexpr char kHexDigits[] = "0123456789abcdef";

bool IsKeyNameByte(uint8_t c) { return c >= 0x20 && c != 0x7F && c != '\\'; }

bool NeedsEscape(uint8_t c) {
  // Controls, and the bytes the code page leaves undefined (they stand for C1 controls).
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0 && cp1250::kToUnicode[c] == c);
}

void AppendQuoted(std::string& out, std::string_view text) {
  out.push_back('"');
  for (char ch : text) {
    const uint8_t c = static_cast<uint8_t>(ch);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(ch);
    } else if (NeedsEscape(c)) {
      out += "\\x";
      out.push_back(kHexDigits[c >> 4]);
      out.push_back(kHexDigits[c & 15]);
    } else {
      cp1250::AppendUtf8(out, cp1250::kToUnicode[c]);
    }
  }
  out.push_back('"');
}

void AppendHexBytes(std::string& out, std::string_view bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t c = static_cast<uint8_t>(bytes[i]);
    if (i) out.push_back(',');
    out.push_back(kHexDigits[c >> 4]);
    out.push_back(kHexDigits[c & 15]);
  }
}

// The texts of a REG_MULTI_SZ in its one written shape, or false.
bool SplitMulti(std::string_view data, std::vector<std::string_view>& parts) {
  if (data.empty() || data.back() != '\0') return false;
  data.remove_suffix(1);
  while (!data.empty()) {
    const size_t nul = data.find('\0');
    if (nul == 0 || nul == std::string_view::npos) return false;
    parts.push_back(data.substr(0, nul));
    data.remove_prefix(nul + 1);
  }
  return true;
}

bool IsPlainText(std::string_view data) {
  return !data.empty() && data.back() == '\0' && data.find('\0') == data.size() - 1;
}

void AppendData(std::string& out, const RegValue& v) {
  std::vector<std::string_view> parts;
  if ((v.type == REG_SZ || v.type == REG_EXPAND_SZ) && IsPlainText(v.data)) {
    out += v.type == REG_SZ ? "sz:" : "expand_sz:";
    AppendQuoted(out, std::string_view(v.data).substr(0, v.data.size() - 1));
  } else if (v.type == REG_MULTI_SZ && SplitMulti(v.data, parts)) {
    out += "multi_sz:";
    for (size_t i = 0; i < parts.size(); ++i) {
      if (i) out.push_back(',');
      AppendQuoted(out, parts[i]);
    }
  } else if (v.type == REG_DWORD && v.data.size() == 4) {
    char text[16];
    std::snprintf(text, sizeof text, "dword:%08x", le::U32(v.data.data()));
    out += text;
  } else if (v.type == REG_BINARY) {
    out += "hex:";
    AppendHexBytes(out, v.data);
  } else {
    char text[24];
    std::snprintf(text, sizeof text, "hex(%x):", static_cast<unsigned>(v.type));
    out += text;
    AppendHexBytes(out, v.data);
  }
}

void AppendKey(std::string& out, const RegKey& key, std::string& path) {
  const size_t mark = path.size();
  if (!path.empty()) path.push_back('\\');
  path += key.name;
  out.append(1, '[').append(cp1250::ToUtf8(path)).append("]\n");
  for (const RegValue& v : key.values) {
    if (v.name.empty()) {
      out.push_back('@');
    } else {
      AppendQuoted(out, v.name);
    }
    out.push_back('=');
    AppendData(out, v);
    out.push_back('\n');
  }
  for (const auto& [upper, child] : key.subkeys) AppendKey(out, *child, path);
  path.resize(mark);
}

std::string Serialize(const RegKey& top) {
  std::string out(kMagic);
  out.push_back('\n');
  std::string path;
  for (const auto& [upper, root] : top.subkeys) AppendKey(out, *root, path);
  return out;
}

// Reads the file's text back; every check fails the whole parse, so that a damaged
// store is refused rather than half believed.
class StoreParser {
 public:
  explicit StoreParser(std::string_view text) : text_(text) {}

  bool Parse(RegKey& top) {
    ResetTree(top);
    RegKey* key = nullptr;
    bool first = true;
    while (pos_ < text_.size()) {
      size_t end = text_.find('\n', pos_);
      if (end == std::string_view::npos) end = text_.size();
      std::string_view line = text_.substr(pos_, end - pos_);
      pos_ = end + 1;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (first) {
        if (line != kMagic) return false;
        first = false;
        continue;
      }
      if (line.empty() || line.front() == ';') continue;
      if (line.front() == '[') {
        key = ParseKeyLine(top, line);
        if (!key) return false;
      } else if (!key || !ParseValueLine(*key, line)) {
        return false;
      }
    }
    return true;
  }

 private:
  // Code page 1250 text of UTF-8 bytes; false for bytes that are not UTF-8 or name a
  // character outside the code page.
  static bool FromUtf8(std::string_view utf8, std::string& out) {
    out.clear();
    for (size_t i = 0; i < utf8.size();) {
      const int b = cp1250::FromUnicode(cp1250::DecodeUtf8(utf8, i));
      if (b < 0) return false;
      out.push_back(static_cast<char>(b));
    }
    return true;
  }

  static RegKey* ParseKeyLine(RegKey& top, std::string_view line) {
    if (line.size() < 3 || line.back() != ']') return nullptr;
    std::string path;
    if (!FromUtf8(line.substr(1, line.size() - 2), path)) return nullptr;
    KeyPath names;
    size_t start = 0;
    for (;;) {
      const size_t slash = path.find('\\', start);
      names.push_back(path.substr(start, slash - start));
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    if (names.size() > kMaxDepth) return nullptr;
    if (cp1250::EqualNoCase(names[0], "HKEY_CLASSES_ROOT")) {
      names.erase(names.begin());
      names.insert(names.begin(), {kMachine, "Software", "Classes"});
    }
    RegKey* key = top.Child(names[0]);
    if (!key) return nullptr;
    for (size_t i = 1; i < names.size(); ++i) {
      const std::string& name = names[i];
      if (name.empty() || name.size() > kMaxKeyName) return nullptr;
      for (char c : name) {
        if (!IsKeyNameByte(static_cast<uint8_t>(c))) return nullptr;
      }
      RegKey* child = key->Child(name);
      key = child ? child : key->AddChild(name);
    }
    return key;
  }

  static bool ParseQuoted(std::string_view& s, std::string& out) {
    if (s.empty() || s.front() != '"') return false;
    std::string utf8;
    out.clear();
    size_t i = 1;
    auto flush = [&]() {
      std::string piece;
      if (!FromUtf8(utf8, piece)) return false;
      out += piece;
      utf8.clear();
      return true;
    };
    for (;; ++i) {
      if (i >= s.size()) return false;
      const char c = s[i];
      if (c == '"') break;
      if (c != '\\') {
        utf8.push_back(c);
        continue;
      }
      if (!flush() || ++i >= s.size()) return false;
      if (s[i] == '\\' || s[i] == '"') {
        out.push_back(s[i]);
      } else if (s[i] == 'x' && i + 2 < s.size()) {
        int value = 0;
        for (int k = 1; k <= 2; ++k) {
          const int digit = HexDigit(s[i + k]);
          if (digit < 0) return false;
          value = value * 16 + digit;
        }
        out.push_back(static_cast<char>(value));
        i += 2;
      } else {
        return false;
      }
    }
    if (!flush()) return false;
    s.remove_prefix(i + 1);
    return true;
  }

  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  static bool ParseHexNumber(std::string_view s, uint32_t& value) {
    if (s.empty() || s.size() > 8) return false;
    value = 0;
    for (char c : s) {
      const int digit = HexDigit(c);
      if (digit < 0) return false;
      value = value * 16 + static_cast<uint32_t>(digit);
    }
    return true;
  }

  static bool ParseHexBytes(std::string_view s, std::string& out) {
    out.clear();
    while (!s.empty()) {
      if (s.size() < 2) return false;
      const int hi = HexDigit(s[0]);
      const int lo = HexDigit(s[1]);
      if (hi < 0 || lo < 0) return false;
      out.push_back(static_cast<char>(hi * 16 + lo));
      s.remove_prefix(2);
      if (s.empty()) break;
      if (s.front() != ',' || s.size() == 1) return false;
      s.remove_prefix(1);
    }
    return true;
  }

  static bool ParseValueLine(RegKey& key, std::string_view line) {
    RegValue v;
    if (line.front() == '@') {
      line.remove_prefix(1);
    } else if (!ParseQuoted(line, v.name) || v.name.empty() || v.name.size() > kMaxValueName) {
      return false;
    }
    if (line.empty() || line.front() != '=') return false;
    line.remove_prefix(1);
    if (!ParseValueData(line, v)) return false;
    RegValue* existing = key.Value(v.name);
    if (existing) {
      *existing = std::move(v);
    } else {
      key.values.push_back(std::move(v));
    }
    return true;
  }

  static bool ParseValueData(std::string_view s, RegValue& v) {
    std::string text;
    for (const auto& [prefix, type] : {std::pair<std::string_view, DWORD>{"sz:", REG_SZ},
                                       {"expand_sz:", REG_EXPAND_SZ}}) {
      if (s.substr(0, prefix.size()) != prefix) continue;
      s.remove_prefix(prefix.size());
      if (!ParseQuoted(s, text) || !s.empty() || text.find('\0') != std::string::npos) return false;
      v.type = type;
      v.data = text + '\0';
      return true;
    }
    if (s.substr(0, 9) == "multi_sz:") {
      s.remove_prefix(9);
      v.type = REG_MULTI_SZ;
      v.data.clear();
      while (!s.empty()) {
        if (!ParseQuoted(s, text) || text.empty() || text.find('\0') != std::string::npos) {
          return false;
        }
        v.data += text + '\0';
        if (s.empty()) break;
        if (s.front() != ',' || s.size() == 1) return false;
        s.remove_prefix(1);
      }
      v.data.push_back('\0');
      return true;
    }
    if (s.substr(0, 6) == "dword:") {
      uint32_t number;
      if (s.size() != 14 || !ParseHexNumber(s.substr(6), number)) return false;
      v.type = REG_DWORD;
      v.data.assign(4, '\0');
      le::PutU32(v.data.data(), number);
      return true;
    }
    if (s.substr(0, 4) == "hex:") {
      v.type = REG_BINARY;
      return ParseHexBytes(s.substr(4), v.data);
    }
    if (s.substr(0, 4) == "hex(") {
      const size_t close = s.find("):");
      if (close == std::string_view::npos || !ParseHexNumber(s.substr(4, close - 4), v.type)) {
        return false;
      }
      return ParseHexBytes(s.substr(close + 2), v.data);
    }
    return false;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

// ---- The process's view of the store ----

struct Store {
  std::mutex lock;
  RegKey top;
  std::string linuxPath;       // the file the tree was loaded from
  platform::FileStamp stamp;  // its version then
  bool loaded = false;
  bool damaged = false;
};

Store& TheStore() {
  static Store* store = new Store;  // outlives the static destructors of its callers
  return *store;
}

// The Linux path of the store file on the current drive.
bool StorePath(std::string& linuxPath) { return platform::MapWindowsPath(kStoreFile, linuxPath); }

// Brings the tree up to the file on disk. Returns ERROR_SUCCESS, ERROR_BADDB for a
// file that does not parse, or the error of the path or the read.
LSTATUS Refresh(Store& s) {
  std::string linuxPath;
  if (!StorePath(linuxPath)) return static_cast<LSTATUS>(GetLastError());
  if (s.loaded && linuxPath == s.linuxPath && platform::FileStampOf(linuxPath) == s.stamp) {
    return s.damaged ? ERROR_BADDB : ERROR_SUCCESS;
  }
  std::string text;
  platform::FileStamp stamp;
  const DWORD error = platform::FileReadAll(linuxPath, text, &stamp);
  s.linuxPath = linuxPath;
  s.loaded = true;
  s.stamp = stamp;
  s.damaged = false;
  if (error == ERROR_FILE_NOT_FOUND) {
    ResetTree(s.top);
    return ERROR_SUCCESS;
  }
  if (error != ERROR_SUCCESS || (!text.empty() && !StoreParser(text).Parse(s.top))) {
    ResetTree(s.top);
    s.damaged = true;
    s.loaded = error == ERROR_SUCCESS;  // an unreadable file is tried again next time
    return ERROR_BADDB;
  }
  if (text.empty()) ResetTree(s.top);
  return ERROR_SUCCESS;
}

// Saves the tree; on failure the tree is read back from the file, so that memory never
// holds a change the file lacks.
LSTATUS Save(Store& s) {
  const DWORD error = platform::FileReplace(s.linuxPath, Serialize(s.top), platform::ReplaceFlush::Cached);
  if (error != ERROR_SUCCESS) {
    s.loaded = false;
    Refresh(s);
    return static_cast<LSTATUS>(error);
  }
  s.stamp = platform::FileStampOf(s.linuxPath);
  return ERROR_SUCCESS;
}

// ---- Handles and paths ----

struct RegKeyObject : platform::KernelObject {
  KeyPath path;  // root name first
};

bool PredefinedPath(HKEY key, KeyPath& path) {
  if (key == HKEY_LOCAL_MACHINE) {
    path = {kMachine};
  } else if (key == HKEY_CURRENT_USER) {
    path = {kUser};
  } else if (key == HKEY_USERS) {
    path = {kUsers};
  } else if (key == HKEY_CLASSES_ROOT) {
    path = {kMachine, "Software", "Classes"};
  } else {
    return false;
  }
  return true;
}

// The path behind a handle; predefined says whether it is one of the roots.
LSTATUS HandlePath(HKEY key, KeyPath& path, bool& predefined) {
  predefined = PredefinedPath(key, path);
  if (predefined) return ERROR_SUCCESS;
  const auto object = platform::HandleLookupAs<RegKeyObject>(reinterpret_cast<HANDLE>(key));
  if (!object) return ERROR_INVALID_HANDLE;
  path = object->path;
  return ERROR_SUCCESS;
}

// Splits a subkey path into names. A leading '\' is refused as Windows refuses it; an
// empty path names the key itself.
LSTATUS SplitSubKey(LPCSTR subKey, KeyPath& names) {
  names.clear();
  if (!subKey || !*subKey) return ERROR_SUCCESS;
  if (*subKey == '\\') return ERROR_BAD_PATHNAME;
  std::string_view rest(subKey);
  while (!rest.empty()) {
    const size_t slash = rest.find('\\');
    const std::string_view name = rest.substr(0, slash);
    if (!name.empty()) {
      if (name.size() > kMaxKeyName) return ERROR_INVALID_PARAMETER;
      for (char c : name) {
        if (!IsKeyNameByte(static_cast<uint8_t>(c))) return ERROR_INVALID_PARAMETER;
      }
      names.emplace_back(name);
    }
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return ERROR_SUCCESS;
}

RegKey* FindKey(RegKey& top, const KeyPath& path) {
  RegKey* key = &top;
  for (const std::string& name : path) {
    key = key->Child(name);
    if (!key) return nullptr;
  }
  return key;
}

// A key named by a handle and a subkey path below it.
struct KeyRef {
  KeyPath base;   // the handle's key, root name first
  KeyPath names;  // the subkey path below it (empty: the handle's key itself)
  bool predefined = false;

  KeyPath Full() const {
    KeyPath full = base;
    full.insert(full.end(), names.begin(), names.end());
    return full;
  }
};

LSTATUS ResolveKeyRef(HKEY handle, LPCSTR subKey, KeyRef& ref) {
  const LSTATUS status = HandlePath(handle, ref.base, ref.predefined);
  if (status != ERROR_SUCCESS) return status;
  return SplitSubKey(subKey, ref.names);
}

// The handle's key for a change: an open key must still exist, a root's own path
// (HKEY_CLASSES_ROOT on a fresh store) is made.
LSTATUS BaseKeyForChange(RegKey& top, const KeyRef& ref, RegKey*& key, bool& changed) {
  key = &top;
  for (const std::string& name : ref.base) {
    RegKey* child = key->Child(name);
    if (!child && !ref.predefined) return ERROR_KEY_DELETED;
    if (!child) changed = true;
    key = child ? child : key->AddChild(name);
  }
  return ERROR_SUCCESS;
}

// The key a handle stands for, for a call that reads or changes it. A root whose key
// is not there yet (HKEY_CLASSES_ROOT on a fresh store) reads as empty.
LSTATUS OpenedKey(Store& s, HKEY handle, RegKey*& key) {
  static RegKey empty;
  KeyPath path;
  bool predefined;
  LSTATUS status = HandlePath(handle, path, predefined);
  if (status != ERROR_SUCCESS) return status;
  key = FindKey(s.top, path);
  if (key) return ERROR_SUCCESS;
  if (!predefined) return ERROR_KEY_DELETED;
  empty.values.clear();
  empty.subkeys.clear();
  key = &empty;
  return ERROR_SUCCESS;
}

HKEY NewHandle(KeyPath path) {
  auto object = std::make_shared<RegKeyObject>();
  object->path = std::move(path);
  return reinterpret_cast<HKEY>(platform::HandleInsert(std::move(object)));
}

// Runs a change of the tree under the store lock and the folder lock, on the newest
// file, and saves it when the change says it changed something.
template <class Change>
LSTATUS Modify(Change change) {
  Store& s = TheStore();
  std::lock_guard<std::mutex> guard(s.lock);
  std::string linuxPath;
  if (!StorePath(linuxPath)) return static_cast<LSTATUS>(GetLastError());
  mkdir(linuxPath.substr(0, linuxPath.rfind('/')).c_str(), 0777);  // the Windows folder
  platform::FolderLock folderLock(linuxPath);
  LSTATUS status = Refresh(s);
  if (status != ERROR_SUCCESS) return status;
  bool changed = false;
  status = change(s.top, changed);
  if (status != ERROR_SUCCESS || !changed) return status;
  return Save(s);
}

template <class Read>
LSTATUS Query(Read read) {
  Store& s = TheStore();
  std::lock_guard<std::mutex> guard(s.lock);
  const LSTATUS status = Refresh(s);
  if (status != ERROR_SUCCESS) return status;
  return read(s);
}

// Copies a name with its NUL; ERROR_MORE_DATA when *size (with the NUL) is too small.
LSTATUS CopyName(const std::string& name, LPSTR buffer, LPDWORD size) {
  if (name.size() + 1 > *size) return ERROR_MORE_DATA;
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  *size = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

// Copies value data; a null buffer asks for the size, a small one gets ERROR_MORE_DATA
// and the size needed.
LSTATUS CopyData(const RegValue& v, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (type) *type = v.type;
  if (!size) return ERROR_SUCCESS;
  const DWORD needed = static_cast<DWORD>(v.data.size());
  if (data && *size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  if (data) std::memcpy(data, v.data.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

}  // namespace

TARVO_EXPORT LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, REGSAM, PHKEY phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  KeyRef ref;
  const LSTATUS status = ResolveKeyRef(hKey, lpSubKey, ref);
  if (status != ERROR_SUCCESS) return status;
  if (ref.names.empty() && ref.predefined) {
    *phkResult = hKey;
    return ERROR_SUCCESS;
  }
  return Query([&](Store& s) -> LSTATUS {
    if (!FindKey(s.top, ref.base)) return ref.predefined ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
    KeyPath full = ref.Full();
    if (!FindKey(s.top, full)) return ERROR_FILE_NOT_FOUND;
    *phkResult = NewHandle(std::move(full));
    return ERROR_SUCCESS;
  });
}

TARVO_EXPORT LSTATUS RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, LPSTR, DWORD, REGSAM,
                                     const SECURITY_ATTRIBUTES*, PHKEY phkResult,
                                     LPDWORD lpdwDisposition) {
  if (!phkResult || !lpSubKey) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  KeyRef ref;
  LSTATUS status = ResolveKeyRef(hKey, lpSubKey, ref);
  if (status != ERROR_SUCCESS) return status;
  if (ref.base.size() + ref.names.size() > kMaxDepth) return ERROR_INVALID_PARAMETER;
  if (ref.names.empty() && ref.predefined) {
    *phkResult = hKey;
    if (lpdwDisposition) *lpdwDisposition = REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
  }
  bool created = false;
  status = Modify([&](RegKey& top, bool& changed) -> LSTATUS {
    RegKey* key;
    const LSTATUS found = BaseKeyForChange(top, ref, key, changed);
    if (found != ERROR_SUCCESS) return found;
    for (const std::string& name : ref.names) {
      RegKey* child = key->Child(name);
      if (!child) {
        child = key->AddChild(name);
        created = true;
      }
      key = child;
    }
    changed = changed || created;
    return ERROR_SUCCESS;
  });
  if (status != ERROR_SUCCESS) return status;
  *phkResult = NewHandle(ref.Full());
  if (lpdwDisposition) *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

TARVO_EXPORT LSTATUS RegCloseKey(HKEY hKey) {
  KeyPath path;
  if (PredefinedPath(hKey, path)) return ERROR_SUCCESS;
  const HANDLE handle = reinterpret_cast<HANDLE>(hKey);
  if (!platform::HandleLookupAs<RegKeyObject>(handle)) return ERROR_INVALID_HANDLE;
  platform::HandleErase(handle);
  return ERROR_SUCCESS;
}

TARVO_EXPORT LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved,
                                      LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  if (lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
  const std::string_view name = lpValueName ? lpValueName : "";
  return Query([&](Store& s) -> LSTATUS {
    RegKey* key;
    const LSTATUS status = OpenedKey(s, hKey, key);
    if (status != ERROR_SUCCESS) return status;
    const RegValue* v = key->Value(name);
    if (!v) return ERROR_FILE_NOT_FOUND;
    return CopyData(*v, lpType, lpData, lpcbData);
  });
}

TARVO_EXPORT LSTATUS RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD, DWORD dwType,
                                    const BYTE* lpData, DWORD cbData) {
  if (!lpData && cbData) return ERROR_INVALID_PARAMETER;
  const std::string name = lpValueName ? lpValueName : "";
  if (name.size() > kMaxValueName) return ERROR_INVALID_PARAMETER;
  std::string data = lpData ? std::string(reinterpret_cast<const char*>(lpData), cbData) : "";
  KeyRef ref;
  const LSTATUS status = ResolveKeyRef(hKey, nullptr, ref);
  if (status != ERROR_SUCCESS) return status;
  return Modify([&](RegKey& top, bool& changed) -> LSTATUS {
    RegKey* key;
    const LSTATUS found = BaseKeyForChange(top, ref, key, changed);
    if (found != ERROR_SUCCESS) return found;
    RegValue* v = key->Value(name);
    if (!v) {
      key->values.push_back({name, dwType, std::move(data)});
    } else {
      v->type = dwType;
      v->data = std::move(data);
    }
    changed = true;
    return ERROR_SUCCESS;
  });
}

TARVO_EXPORT LSTATUS RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName,
                                   LPDWORD lpReserved, LPSTR lpClass, LPDWORD lpcchClass,
                                   PFILETIME lpftLastWriteTime) {
  if (!lpName || !lpcchName || lpReserved) return ERROR_INVALID_PARAMETER;
  return Query([&](Store& s) -> LSTATUS {
    RegKey* key;
    const LSTATUS status = OpenedKey(s, hKey, key);
    if (status != ERROR_SUCCESS) return status;
    if (dwIndex >= key->subkeys.size()) return ERROR_NO_MORE_ITEMS;
    auto it = key->subkeys.begin();
    std::advance(it, dwIndex);
    const LSTATUS copied = CopyName(it->second->name, lpName, lpcchName);
    if (copied != ERROR_SUCCESS) return copied;
    if (lpClass && lpcchClass && *lpcchClass > 0) lpClass[0] = 0;
    if (lpcchClass) *lpcchClass = 0;
    if (lpftLastWriteTime) *lpftLastWriteTime = FILETIME{0, 0};
    return ERROR_SUCCESS;
  });
}

TARVO_EXPORT LSTATUS RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName,
                                   LPDWORD lpcchValueName, LPDWORD lpReserved, LPDWORD lpType,
                                   LPBYTE lpData, LPDWORD lpcbData) {
  if (!lpValueName || !lpcchValueName || lpReserved || (lpData && !lpcbData)) {
    return ERROR_INVALID_PARAMETER;
  }
  return Query([&](Store& s) -> LSTATUS {
    RegKey* key;
    const LSTATUS status = OpenedKey(s, hKey, key);
    if (status != ERROR_SUCCESS) return status;
    if (dwIndex >= key->values.size()) return ERROR_NO_MORE_ITEMS;
    const RegValue& v = key->values[dwIndex];
    const LSTATUS copied = CopyName(v.name, lpValueName, lpcchValueName);
    if (copied != ERROR_SUCCESS) return copied;
    return CopyData(v, lpType, lpData, lpcbData);
  });
}

TARVO_EXPORT LSTATUS RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) {
  const std::string_view name = lpValueName ? lpValueName : "";
  KeyRef ref;
  const LSTATUS status = ResolveKeyRef(hKey, nullptr, ref);
  if (status != ERROR_SUCCESS) return status;
  return Modify([&](RegKey& top, bool& changed) -> LSTATUS {
    RegKey* key = FindKey(top, ref.base);
    if (!key) return ref.predefined ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
    for (auto it = key->values.begin(); it != key->values.end(); ++it) {
      if (cp1250::EqualNoCase(it->name, name)) {
        key->values.erase(it);
        changed = true;
        return ERROR_SUCCESS;
      }
    }
    return ERROR_FILE_NOT_FOUND;
  });
}

TARVO_EXPORT LSTATUS RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey) {
  if (!lpSubKey) return ERROR_INVALID_PARAMETER;
  KeyRef ref;
  const LSTATUS status = ResolveKeyRef(hKey, lpSubKey, ref);
  if (status != ERROR_SUCCESS) return status;
  if (ref.names.empty() && ref.predefined) return ERROR_ACCESS_DENIED;
  return Modify([&](RegKey& top, bool& changed) -> LSTATUS {
    if (!FindKey(top, ref.base)) return ref.predefined ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
    const KeyPath full = ref.Full();
    RegKey* key = FindKey(top, full);
    if (!key) return ERROR_FILE_NOT_FOUND;
    if (full.size() < 2 || !key->subkeys.empty()) return ERROR_ACCESS_DENIED;  // roots stay
    const KeyPath parentPath(full.begin(), full.end() - 1);
    FindKey(top, parentPath)->subkeys.erase(UpperCase(full.back()));
    changed = true;
    return ERROR_SUCCESS;
  });
}

TARVO_EXPORT LSTATUS RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass,
                                      LPDWORD lpReserved, LPDWORD lpcSubKeys,
                                      LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen,
                                      LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen,
                                      LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                                      PFILETIME lpftLastWriteTime) {
  if (lpReserved) return ERROR_INVALID_PARAMETER;
  return Query([&](Store& s) -> LSTATUS {
    RegKey* key;
    const LSTATUS status = OpenedKey(s, hKey, key);
    if (status != ERROR_SUCCESS) return status;
    DWORD maxSubKey = 0;
    for (const auto& [upper, child] : key->subkeys) {
      maxSubKey = std::max(maxSubKey, static_cast<DWORD>(child->name.size()));
    }
    DWORD maxName = 0;
    DWORD maxData = 0;
    for (const RegValue& v : key->values) {
      maxName = std::max(maxName, static_cast<DWORD>(v.name.size()));
      maxData = std::max(maxData, static_cast<DWORD>(v.data.size()));
    }
    if (lpClass && lpcchClass && *lpcchClass > 0) lpClass[0] = 0;
    if (lpcchClass) *lpcchClass = 0;
    if (lpcSubKeys) *lpcSubKeys = static_cast<DWORD>(key->subkeys.size());
    if (lpcbMaxSubKeyLen) *lpcbMaxSubKeyLen = maxSubKey;
    if (lpcbMaxClassLen) *lpcbMaxClassLen = 0;
    if (lpcValues) *lpcValues = static_cast<DWORD>(key->values.size());
    if (lpcbMaxValueNameLen) *lpcbMaxValueNameLen = maxName;
    if (lpcbMaxValueLen) *lpcbMaxValueLen = maxData;
    if (lpcbSecurityDescriptor) *lpcbSecurityDescriptor = 0;
    if (lpftLastWriteTime) *lpftLastWriteTime = FILETIME{0, 0};
    return ERROR_SUCCESS;
  });
}
