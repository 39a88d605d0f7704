// Ini files with the Windows profile rules. A file is read whole and parsed into its
// lines; a write changes only the lines it must (untouched lines keep their text, order
// and line ends) and replaces the file atomically.
//
// Parsing, as Windows does it: leading blanks are ignored; ';' starts a comment line;
// '[' starts a section whose name runs to the first ']' (or the line end), text after
// the ']' is ignored; other lines inside a section are entries "key=value" (a line
// without '=' is a key without a value); lines before the first section belong to
// none. Names match without regard to case (code page 1250); the first section and
// the first key of a name win.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "cp1250.h"
#include "platform_file_replace.h"
#include "files.h"
#include "platform_profiles.h"
#include "win32_ini.h"

namespace {

constexpr const char* kWindowsFolder = "C:\\Windows";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\r'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Names passed by callers lose surrounding spaces only; tabs stay part of the name.
std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// A line break inside a written name or value would start new lines (even sections)
// in the file; Windows would read back only the part before it, so only that is kept.
std::string_view FirstLine(std::string_view s) { return s.substr(0, s.find_first_of("\r\n")); }

enum class LineKind { kBlank, kComment, kSection, kEntry };

struct IniLine {
  std::string text;  // without the line end
  std::string eol;   // "\r\n", "\n" or "" (a last line without one)
  LineKind kind = LineKind::kBlank;
  std::string name;  // section name or key
  std::string value;
  bool hasValue = false;
};

void Classify(IniLine& line) {
  const std::string_view s = TrimBlanks(line.text);
  line.name.clear();
  line.value.clear();
  line.hasValue = false;
  if (s.empty()) {
    line.kind = LineKind::kBlank;
  } else if (s.front() == ';') {
    line.kind = LineKind::kComment;
  } else if (s.front() == '[') {
    line.kind = LineKind::kSection;
    const std::string_view inner = s.substr(1);
    line.name = std::string(TrimBlanks(inner.substr(0, inner.find(']'))));
  } else {
    line.kind = LineKind::kEntry;
    const size_t eq = s.find('=');
    line.name = std::string(TrimBlanks(s.substr(0, eq)));
    if (eq != std::string_view::npos) {
      line.hasValue = true;
      line.value = std::string(TrimBlanks(s.substr(eq + 1)));
    }
  }
}

struct IniFile {
  std::vector<IniLine> lines;
  std::string newline = "\r\n";  // for lines we add: the file's own line end
  bool existed = false;

  void Parse(const std::string& content) {
    lines.clear();
    bool newlineSeen = false;
    size_t pos = 0;
    while (pos < content.size()) {
      size_t end = content.find('\n', pos);
      IniLine line;
      if (end == std::string::npos) {
        line.text = content.substr(pos);
        pos = content.size();
      } else {
        const bool crlf = end > pos && content[end - 1] == '\r';
        line.text = content.substr(pos, end - pos - (crlf ? 1 : 0));
        line.eol = crlf ? "\r\n" : "\n";
        if (!newlineSeen) newline = line.eol;
        newlineSeen = true;
        pos = end + 1;
      }
      Classify(line);
      lines.push_back(std::move(line));
    }
  }

  std::string Serialize() const {
    std::string out;
    for (const IniLine& line : lines) out += line.text + line.eol;
    return out;
  }

  // Index of the first section header of that name, or -1.
  long FindSection(std::string_view name) const {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].kind == LineKind::kSection && cp1250::EqualNoCase(lines[i].name, name)) {
        return static_cast<long>(i);
      }
    }
    return -1;
  }

  // One past the last line of the section whose header is at index header.
  size_t SectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < lines.size() && lines[i].kind != LineKind::kSection) ++i;
    return i;
  }

  const IniLine* FindEntry(std::string_view section, std::string_view key) const {
    const long header = FindSection(section);
    if (header < 0) return nullptr;
    const size_t end = SectionEnd(static_cast<size_t>(header));
    for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i) {
      if (lines[i].kind == LineKind::kEntry && cp1250::EqualNoCase(lines[i].name, key)) {
        return &lines[i];
      }
    }
    return nullptr;
  }

  IniLine MakeLine(std::string text) const {
    IniLine line;
    line.text = std::move(text);
    line.eol = newline;
    Classify(line);
    return line;
  }

  // Where a new entry of the section goes: after its last line that is not blank, so
  // that a blank line before the next section stays where it is.
  size_t InsertionPoint(size_t header) const {
    size_t at = header + 1;
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
      if (lines[i].kind != LineKind::kBlank) at = i + 1;
    }
    return at;
  }

  void AppendLine(std::string text) {
    if (!lines.empty() && lines.back().eol.empty()) lines.back().eol = newline;
    lines.push_back(MakeLine(std::move(text)));
  }

  void DeleteSections(std::string_view section) {
    for (long header = FindSection(section); header >= 0; header = FindSection(section)) {
      const size_t end = SectionEnd(static_cast<size_t>(header));
      lines.erase(lines.begin() + header, lines.begin() + static_cast<long>(end));
    }
  }

  void DeleteKey(std::string_view section, std::string_view key) {
    const long header = FindSection(section);
    if (header < 0) return;
    size_t end = SectionEnd(static_cast<size_t>(header));
    for (size_t i = static_cast<size_t>(header) + 1; i < end;) {
      if (lines[i].kind == LineKind::kEntry && cp1250::EqualNoCase(lines[i].name, key)) {
        lines.erase(lines.begin() + static_cast<long>(i));
        --end;
      } else {
        ++i;
      }
    }
  }

  void SetValue(std::string_view section, std::string_view key, std::string_view value) {
    const long header = FindSection(section);
    if (header < 0) {
      AppendLine(std::string(1, '[').append(section).append(1, ']'));
      AppendLine(std::string(key) + "=" + std::string(value));
      return;
    }
    const size_t end = SectionEnd(static_cast<size_t>(header));
    for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i) {
      IniLine& line = lines[i];
      if (line.kind == LineKind::kEntry && cp1250::EqualNoCase(line.name, key)) {
        line.text = line.name + "=" + std::string(value);  // the key keeps its spelling
        Classify(line);
        return;
      }
    }
    const size_t at = InsertionPoint(static_cast<size_t>(header));
    if (at == lines.size()) {
      AppendLine(std::string(key) + "=" + std::string(value));
    } else {
      lines.insert(lines.begin() + static_cast<long>(at),
                   MakeLine(std::string(key) + "=" + std::string(value)));
    }
  }

  // Replaces the entries of the section by the given lines; its comments stay.
  void ReplaceSection(std::string_view section, const std::vector<std::string>& entries) {
    const long header = FindSection(section);
    if (header < 0) {
      AppendLine(std::string(1, '[').append(section).append(1, ']'));
      for (const std::string& e : entries) AppendLine(e);
      return;
    }
    size_t end = SectionEnd(static_cast<size_t>(header));
    size_t at = 0;
    for (size_t i = static_cast<size_t>(header) + 1; i < end;) {
      if (lines[i].kind == LineKind::kEntry) {
        if (at == 0) at = i;
        lines.erase(lines.begin() + static_cast<long>(i));
        --end;
      } else {
        ++i;
      }
    }
    if (at == 0) at = InsertionPoint(static_cast<size_t>(header));
    if (at == lines.size() && !lines.empty() && lines.back().eol.empty()) {
      lines.back().eol = newline;
    }
    std::vector<IniLine> added;
    for (const std::string& e : entries) added.push_back(MakeLine(e));
    lines.insert(lines.begin() + static_cast<long>(at), added.begin(), added.end());
  }
};

// The Windows path of an ini file: a bare name lies in the Windows folder.
std::string IniWindowsPath(LPCSTR fileName) {
  const std::string name = fileName ? fileName : "win.ini";
  if (name.find_first_of("\\/:") == std::string::npos) return std::string(kWindowsFolder) + "\\" + name;
  return name;
}

// Maps the file name; false (with the error set) when it cannot name a file.
bool IniLinuxPath(LPCSTR fileName, std::string& linuxPath, bool& inWindowsFolder) {
  const std::string windowsPath = IniWindowsPath(fileName);
  inWindowsFolder = fileName == nullptr || std::strpbrk(fileName, "\\/:") == nullptr;
  return platform::MapWindowsPath(windowsPath.c_str(), linuxPath);
}

using IniChange = std::function<void(IniFile&)>;

// The writes of this thread's open batch, file by file in the order they were first
// written, each file's in the order they came.
struct PendingFile {
  std::string fileName;  // as the writer named it
  std::string linuxPath;
  std::vector<IniChange> changes;
};
struct ProfileBatch {
  int depth = 0;
  std::vector<PendingFile> files;
};
thread_local ProfileBatch t_batch;

PendingFile* PendingOf(const std::string& linuxPath) {
  for (PendingFile& f : t_batch.files)
    if (f.linuxPath == linuxPath) return &f;
  return nullptr;
}

// The files read last, parsed. A read whose bytes are those of a kept file takes its
// lines instead of parsing them again (a system reads its settings key by key, each key
// a read of the whole file); the bytes are compared whole, so a change is never missed
// however soon it follows the read before.
class ParsedFiles {
 public:
  std::shared_ptr<const IniFile> Of(const std::string& linuxPath, std::string&& content) {
    {
      const std::lock_guard<std::mutex> guard(lock_);
      for (size_t i = 0; i < kept_.size(); ++i) {
        if (kept_[i].linuxPath != linuxPath || kept_[i].content != content) continue;
        std::rotate(kept_.begin(), kept_.begin() + static_cast<long>(i), kept_.begin() + static_cast<long>(i) + 1);
        return kept_.front().ini;
      }
    }
    auto ini = std::make_shared<IniFile>();
    ini->existed = true;
    ini->Parse(content);
    Kept entry{linuxPath, std::move(content), ini};
    const std::lock_guard<std::mutex> guard(lock_);
    const auto same = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.linuxPath == linuxPath; });
    if (same != kept_.end()) kept_.erase(same);
    else if (kept_.size() >= kFiles) kept_.pop_back();
    kept_.insert(kept_.begin(), std::move(entry));
    return ini;
  }

 private:
  static constexpr size_t kFiles = 16;
  struct Kept {
    std::string linuxPath;
    std::string content;
    std::shared_ptr<const IniFile> ini;
  };
  std::mutex lock_;
  std::vector<Kept> kept_;  // the last read first
};

ParsedFiles& Parsed() {
  static ParsedFiles* parsed = new ParsedFiles;
  return *parsed;
}

// Loads the file for reading: a missing or unreadable file reads as empty, with
// ERROR_FILE_NOT_FOUND as Windows reports it. Inside a batch the thread reads what it
// has written.
std::shared_ptr<const IniFile> IniLoad(LPCSTR fileName) {
  std::string linuxPath;
  bool inWindowsFolder;
  // Memory that ran out in the path or the read goes on to the reader's own handling,
  // so that the caller learns why nothing was read.
  if (!IniLinuxPath(fileName, linuxPath, inWindowsFolder)) {
    if (GetLastError() == ERROR_NOT_ENOUGH_MEMORY) throw std::bad_alloc();
    return std::make_shared<IniFile>();
  }
  std::string content;
  const DWORD error = platform::FileReadAll(linuxPath, content);
  if (error == ERROR_NOT_ENOUGH_MEMORY) throw std::bad_alloc();
  const PendingFile* pending = t_batch.depth > 0 ? PendingOf(linuxPath) : nullptr;
  if (error != ERROR_SUCCESS && !pending) {
    SetLastError(error == ERROR_ACCESS_DENIED ? error : ERROR_FILE_NOT_FOUND);
    return std::make_shared<IniFile>();
  }
  if (!pending) return Parsed().Of(linuxPath, std::move(content));
  auto ini = std::make_shared<IniFile>();
  ini->existed = error == ERROR_SUCCESS;
  ini->Parse(content);
  for (const IniChange& change : pending->changes) change(*ini);
  return ini;
}

// Copies one text; a text that does not fit is cut to nSize - 1 characters.
DWORD CopyText(std::string_view text, LPSTR buffer, DWORD nSize) {
  if (text.size() < nSize) {
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = 0;
    return static_cast<DWORD>(text.size());
  }
  std::memcpy(buffer, text.data(), nSize - 1);
  buffer[nSize - 1] = 0;
  SetLastError(ERROR_MORE_DATA);
  return nSize - 1;
}

// Copies texts each followed by a NUL, with a second NUL after the last; a list that
// does not fit is cut to nSize - 2 characters and still ends in two NULs.
DWORD CopyList(const std::vector<std::string>& items, LPSTR buffer, DWORD nSize) {
  std::string all;
  for (const std::string& item : items) {
    all += item;
    all.push_back('\0');
  }
  if (all.size() + 1 <= nSize) {
    std::memcpy(buffer, all.data(), all.size());
    buffer[all.size()] = 0;
    if (all.empty() && nSize > 1) buffer[1] = 0;
    return static_cast<DWORD>(all.size());
  }
  SetLastError(ERROR_MORE_DATA);
  if (nSize < 2) {
    buffer[0] = 0;
    return 0;
  }
  std::memcpy(buffer, all.data(), nSize - 2);
  buffer[nSize - 2] = 0;
  buffer[nSize - 1] = 0;
  return nSize - 2;
}

std::string Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

// The value of a key as GetPrivateProfileString returns it; false when it is missing.
bool IniLookup(const IniFile& ini, LPCSTR section, LPCSTR key, std::string& value) {
  const IniLine* entry = ini.FindEntry(TrimSpaces(section), TrimSpaces(key));
  if (!entry) return false;
  value = Unquote(entry->value);
  return true;
}

// Reads, changes and atomically rewrites a file under the folder lock. A change that
// leaves the file as it was writes nothing (and creates no file). Inside a batch the
// change is kept for the batch's end.
BOOL IniModify(LPCSTR fileName, const IniChange& change) {
  std::string linuxPath;
  bool inWindowsFolder;
  if (!IniLinuxPath(fileName, linuxPath, inWindowsFolder)) return FALSE;
  if (t_batch.depth > 0) {
    PendingFile* pending = PendingOf(linuxPath);
    if (!pending) {
      t_batch.files.push_back({fileName ? fileName : "", linuxPath, {}});
      pending = &t_batch.files.back();
    }
    pending->changes.push_back(change);
    return TRUE;
  }
  if (inWindowsFolder) {
    // The Windows folder always exists on Windows; here the drive may lack it.
    const std::string folder = linuxPath.substr(0, linuxPath.rfind('/'));
    mkdir(folder.c_str(), 0777);
  }
  platform::FolderLock lock(linuxPath);
  std::string content;
  const DWORD readError = platform::FileReadAll(linuxPath, content);
  if (readError != ERROR_SUCCESS && readError != ERROR_FILE_NOT_FOUND) {
    SetLastError(readError);
    return FALSE;
  }
  IniFile ini;
  ini.existed = readError == ERROR_SUCCESS;
  ini.Parse(content);
  change(ini);
  const std::string updated = ini.Serialize();
  if (ini.existed ? updated == content : updated.empty()) return TRUE;
  const DWORD writeError = platform::FileReplace(linuxPath, updated, platform::ReplaceFlush::Cached);
  if (writeError != ERROR_SUCCESS) {
    SetLastError(writeError == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : writeError);
    return FALSE;
  }
  if (!ini.existed) SetLastError(ERROR_FILE_NOT_FOUND);  // as Windows reports a new file
  return TRUE;
}

}  // namespace

static DWORD ProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                           DWORD nSize, LPCSTR lpFileName) {
  if (!lpReturnedString || nSize == 0) return 0;
  const std::shared_ptr<const IniFile> loaded = IniLoad(lpFileName);
  const IniFile& ini = *loaded;
  if (!lpAppName) {
    std::vector<std::string> names;
    for (const IniLine& line : ini.lines) {
      if (line.kind == LineKind::kSection) names.push_back(line.name);
    }
    return CopyList(names, lpReturnedString, nSize);
  }
  if (!lpKeyName) {
    std::vector<std::string> keys;
    const long header = ini.FindSection(TrimSpaces(lpAppName));
    if (header >= 0) {
      const size_t end = ini.SectionEnd(static_cast<size_t>(header));
      for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i) {
        if (ini.lines[i].kind == LineKind::kEntry) keys.push_back(ini.lines[i].name);
      }
    }
    return CopyList(keys, lpReturnedString, nSize);
  }
  std::string value;
  if (IniLookup(ini, lpAppName, lpKeyName, value)) return CopyText(value, lpReturnedString, nSize);
  SetLastError(ERROR_FILE_NOT_FOUND);
  std::string_view fallback = lpDefault ? lpDefault : "";
  while (!fallback.empty() && fallback.back() == ' ') fallback.remove_suffix(1);
  return CopyText(fallback, lpReturnedString, nSize);
}

static UINT ProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName) {
  if (!lpAppName || !lpKeyName) return static_cast<UINT>(nDefault);
  std::string value;
  if (!IniLookup(*IniLoad(lpFileName), lpAppName, lpKeyName, value)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return static_cast<UINT>(nDefault);
  }
  if (value.empty()) return static_cast<UINT>(nDefault);
  // Leading digits count, with an optional sign and a "0x" prefix for hexadecimal; a
  // value that starts with anything else is 0. Overflow wraps, as the 32-bit
  // arithmetic of Windows does.
  size_t i = 0;
  bool negative = false;
  if (value[i] == '+' || value[i] == '-') negative = value[i++] == '-';
  uint32_t base = 10;
  if (i + 1 < value.size() && value[i] == '0' && (value[i + 1] == 'x' || value[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  uint32_t result = 0;
  for (; i < value.size(); ++i) {
    const char c = value[i];
    uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    } else {
      break;
    }
    result = result * base + digit;
  }
  return negative ? 0u - result : result;
}

static DWORD ProfileSection(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName) {
  if (!lpReturnedString || nSize == 0) return 0;
  if (!lpAppName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return CopyList({}, lpReturnedString, nSize);
  }
  const std::shared_ptr<const IniFile> loaded = IniLoad(lpFileName);
  const IniFile& ini = *loaded;
  std::vector<std::string> entries;
  const long header = ini.FindSection(TrimSpaces(lpAppName));
  if (header >= 0) {
    const size_t end = ini.SectionEnd(static_cast<size_t>(header));
    for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i) {
      const IniLine& line = ini.lines[i];
      if (line.kind != LineKind::kEntry) continue;
      entries.push_back(line.hasValue ? line.name + "=" + line.value : line.name);
    }
  }
  return CopyList(entries, lpReturnedString, nSize);
}

TARVO_EXPORT DWORD GetPrivateProfileSectionNamesA(LPSTR lpszReturnBuffer, DWORD nSize,
                                                  LPCSTR lpFileName) {
  return GetPrivateProfileStringA(nullptr, nullptr, nullptr, lpszReturnBuffer, nSize, lpFileName);
}

static BOOL ProfileStringWrite(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName) {
  if (!lpAppName) {
    // All null asks to flush a cache that does not exist here; Windows answers 0.
    if (lpKeyName || lpString) SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string section(FirstLine(TrimSpaces(lpAppName)));
  if (!lpKeyName) return IniModify(lpFileName, [section](IniFile& ini) { ini.DeleteSections(section); });
  const std::string key(FirstLine(TrimSpaces(lpKeyName)));
  if (!lpString) return IniModify(lpFileName, [section, key](IniFile& ini) { ini.DeleteKey(section, key); });
  const std::string value(FirstLine(lpString));
  return IniModify(lpFileName, [section, key, value](IniFile& ini) { ini.SetValue(section, key, value); });
}

static BOOL ProfileSectionWrite(LPCSTR lpAppName, LPCSTR lpString, LPCSTR lpFileName) {
  if (!lpAppName) {
    if (lpString) SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string section(FirstLine(TrimSpaces(lpAppName)));
  if (!lpString) return IniModify(lpFileName, [section](IniFile& ini) { ini.DeleteSections(section); });
  std::vector<std::string> entries;
  for (const char* p = lpString; *p; p += std::strlen(p) + 1) {
    entries.emplace_back(FirstLine(p));
  }
  return IniModify(lpFileName, [section, entries](IniFile& ini) { ini.ReplaceSection(section, entries); });
}

TARVO_EXPORT DWORD GetProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                     LPSTR lpReturnedString, DWORD nSize) {
  return GetPrivateProfileStringA(lpAppName, lpKeyName, lpDefault, lpReturnedString, nSize,
                                  nullptr);
}

TARVO_EXPORT UINT GetProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault) {
  return GetPrivateProfileIntA(lpAppName, lpKeyName, nDefault, nullptr);
}

TARVO_EXPORT DWORD GetProfileSectionA(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize) {
  return GetPrivateProfileSectionA(lpAppName, lpReturnedString, nSize, nullptr);
}

TARVO_EXPORT BOOL WriteProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString) {
  return WritePrivateProfileStringA(lpAppName, lpKeyName, lpString, nullptr);
}

TARVO_EXPORT BOOL WriteProfileSectionA(LPCSTR lpAppName, LPCSTR lpString) {
  return WritePrivateProfileSectionA(lpAppName, lpString, nullptr);
}

// ---- Memory that runs out: a read gives what a missing file gives, a write fails ----

namespace {

// Nothing could be read: the default (its trailing blanks dropped) for a key, else an
// empty list, as for a file that is not there; ERROR_NOT_ENOUGH_MEMORY tells why.
DWORD ProfileStringUnread(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                          DWORD nSize) {
  if (!lpReturnedString || nSize == 0) return 0;
  if (!lpAppName || !lpKeyName) return CopyList({}, lpReturnedString, nSize);
  std::string_view fallback = lpDefault ? lpDefault : "";
  while (!fallback.empty() && fallback.back() == ' ') fallback.remove_suffix(1);
  return CopyText(fallback, lpReturnedString, nSize);
}

}  // namespace

TARVO_EXPORT DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                            LPSTR lpReturnedString, DWORD nSize,
                                            LPCSTR lpFileName) {
  try {
    return ProfileString(lpAppName, lpKeyName, lpDefault, lpReturnedString, nSize, lpFileName);
  } catch (const std::bad_alloc&) {
    const DWORD copied = ProfileStringUnread(lpAppName, lpKeyName, lpDefault, lpReturnedString, nSize);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return copied;
  }
}

TARVO_EXPORT UINT GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault,
                                        LPCSTR lpFileName) {
  return platform::MemoryGuarded(static_cast<UINT>(nDefault),
                                 [&] { return ProfileInt(lpAppName, lpKeyName, nDefault, lpFileName); });
}

TARVO_EXPORT DWORD GetPrivateProfileSectionA(LPCSTR lpAppName, LPSTR lpReturnedString,
                                             DWORD nSize, LPCSTR lpFileName) {
  try {
    return ProfileSection(lpAppName, lpReturnedString, nSize, lpFileName);
  } catch (const std::bad_alloc&) {
    const DWORD copied = ProfileStringUnread(nullptr, nullptr, nullptr, lpReturnedString, nSize);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return copied;
  }
}

TARVO_EXPORT BOOL WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                             LPCSTR lpFileName) {
  return platform::MemoryGuarded(FALSE, [&] { return ProfileStringWrite(lpAppName, lpKeyName, lpString, lpFileName); });
}

TARVO_EXPORT BOOL WritePrivateProfileSectionA(LPCSTR lpAppName, LPCSTR lpString,
                                              LPCSTR lpFileName) {
  return platform::MemoryGuarded(FALSE, [&] { return ProfileSectionWrite(lpAppName, lpString, lpFileName); });
}

// ---- Batches ----

TARVO_EXPORT void PlatformProfileBatchBegin(void) { ++t_batch.depth; }

TARVO_EXPORT BOOL PlatformProfileBatchEnd(void) {
  if (t_batch.depth == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (--t_batch.depth > 0) return TRUE;
  std::vector<PendingFile> files;
  files.swap(t_batch.files);
  BOOL all = TRUE;
  DWORD firstError = ERROR_SUCCESS;
  for (const PendingFile& file : files) {
    // The file as it is now, with every change made in its order: what the writes one
    // by one would have left, in one replacement.
    const BOOL written = platform::MemoryGuarded(FALSE, [&] {
      return IniModify(file.fileName.empty() ? nullptr : file.fileName.c_str(), [&](IniFile& ini) {
        for (const IniChange& change : file.changes) change(ini);
      });
    });
    if (!written && all) {
      all = FALSE;
      firstError = GetLastError();
    }
  }
  if (!all) SetLastError(firstError);
  return all;
}
