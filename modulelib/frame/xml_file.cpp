// The XML writer and reader of the module library.
#include "frame/xml_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "cp1250.h"
#include "frame/file_beside.h"
#include "frame/module_log.h"
#include "platform_paths.h"
#include "win32_user.h"

namespace modulekit {

namespace xml {

namespace {

// An attribute value's double quote, kept apart from the quotes that delimit the
// values until the line is escaped (bytes 1-31 never occur in texts read back).
constexpr char kValueQuote = '\x01';

struct XmlState {
  int fd = -1;
  char fileName[256] = {};
  HWND errorWindow = nullptr;
  int raw = 0;
  uint8_t open = 0;
  char names[kXmlMaxOpen][32] = {};
  char readBuffer[4096];
  int left = 0;
  int position = 0;
  int last = -1;   // the last character handed out, for XmlCharUnread
  bool unread = false;
  bool ended = false;  // the end of the file or a NUL byte: nothing more is read
  // A document kept in memory instead of a file (the XML part of a block file).
  std::string* sink = nullptr;
  // The lines not yet written to the file: each line at once, or a block at a time for
  // a document whose writer asked for it (and checks Close).
  std::string pending;
  bool blocks = false;
  const uint8_t* source = nullptr;
  size_t sourceSize = 0;
  size_t sourcePosition = 0;
  // A document written to a file: beside it until Close puts it in place.
  std::unique_ptr<FileBeside> out;
  DWORD writeError = 0;
};
// The descriptors that stand for a document in memory and for one written to a file.
constexpr int kMemoryDocument = 0x7fffffff;
constexpr int kFileDocument = 0x7ffffffe;
XmlState g;

struct Entity {
  char character;
  const char* text;
};
constexpr Entity kWrite[] = {{'>', "&gt;"}, {'<', "&lt;"}, {'&', "&amp;"}, {'\'', "&apos;"},
                             {kValueQuote, "&quot;"}};
// Longest first, so that "&apos;" wins over the older "&apos".
constexpr Entity kRead[] = {{'>', "&gt;"},   {'<', "&lt;"},   {'&', "&amp;"},
                            {'\'', "&apos;"}, {'\'', "&apos"}, {'"', "&quot;"}};

void Report(const char* text) {
  const std::string line = std::string("--- XML error: File=") + g.fileName + " :" + text;
  ModuleSystemLog(line.c_str(), "");
  if (g.errorWindow != nullptr)
    MessageBoxA(g.errorWindow, line.c_str(), "TarvoCAD VOLMARK", MB_OK | MB_ICONSTOP);
  else
    ModuleErrorListAdd(-256000, line.c_str());
}

constexpr size_t kPendingBlock = 64 * 1024;

// A failed write's report: the writer's operation and the designer's text of the file.
void WriteFailed(const char* failure, DWORD error) {
  g.writeError = error;
  Report((std::string(failure) + "\n" + FileWriteFailureText(g.fileName, error)).c_str());
}

void CloseFile() {
  g.pending.clear();
  if (g.out) {
    g.out->Abandon();
    g.out.reset();
  } else if (g.fd >= 0 && g.fd != kMemoryDocument) {
    ::close(g.fd);
  }
  g.sink = nullptr;
  g.source = nullptr;
  g.fd = -1;
  g.left = g.position = 0;
  g.unread = false;
}

// Writes the lines kept back; a short write closes the file and reports `failure`.
int Flush(const char* failure) {
  bool written = false;
  try {
    written = g.out && g.out->Write(g.pending);
  } catch (const std::bad_alloc&) {
    CloseFile();  // the next document opens afresh
    throw;
  }
  if (!written) {
    WriteFailed(failure, g.out ? g.out->Error() : ERROR_INVALID_HANDLE);
    CloseFile();
    return 1;
  }
  g.pending.clear();
  return 0;
}

// Writes a whole line (to the file a block at a time); a failing write closes the file
// and reports `failure`.
int WriteLine(const std::string& line, const char* failure) {
  if (g.fd == kMemoryDocument && g.sink != nullptr) {
    g.sink->append(line);
    return 0;
  }
  g.pending.append(line);
  return g.blocks && g.pending.size() < kPendingBlock ? 0 : Flush(failure);
}

int WriteChecked(const std::string& line, const char* invalid, const char* failure) {
  if (g.fd < 0) {
    Report(invalid);
    return 1;
  }
  return WriteLine(line, failure);
}

// The entity replacement of a text appended to `out`, at most `limit` characters of it
// (an attribute text holds 1023).
void EscapedAppend(std::string& out, const char* text, size_t limit = 1023) {
  size_t written = 0;
  for (const char* p = text ? text : ""; *p; ++p) {
    const char* replacement = nullptr;
    char single[2] = {*p, 0};
    if (g.raw) {
      if (*p == kValueQuote) single[0] = '"';
    } else {
      for (const Entity& e : kWrite)
        if (e.character == *p) replacement = e.text;
    }
    const char* piece = replacement ? replacement : single;
    const size_t n = replacement ? std::strlen(piece) : 1;
    if (written + n > limit) {
      Report("Too long attributum! [SetAttributumChars]");
      break;
    }
    out.append(piece, n);
    written += n;
  }
}

// A line into the file (a block at a time) or the memory document; the failure text
// names the operation.
int LineOut(const std::string& line, const char* op) {
  if (g.fd == kMemoryDocument && g.sink != nullptr) {
    g.sink->append(line);
    return 0;
  }
  g.pending.append(line);
  if (g.blocks && g.pending.size() < kPendingBlock) return 0;
  return Flush((std::string("XML File Write Error! [") + op + "]").c_str());
}

// The line being made, begun with its line break and indentation.
std::string& LineBuffer(int depth) {
  static std::string line;
  line.assign("\r\n");
  line.append(static_cast<size_t>(depth), '\t');
  return line;
}

int ElementLine(const char* name, const char* attributes, const char* ending, const char* op) {
  if (g.open >= kXmlMaxOpen) {
    Report((std::string("Too Many XML Label! [") + op + "]").c_str());
    return 1;  // nothing was written: a failure, not a success
  }
  if (g.fd < 0) {
    Report((std::string("Invalid XML File Handle! [") + op + "]").c_str());
    return 1;
  }
  if (name == nullptr || std::strlen(name) > 31) {
    Report((std::string("Too long label name! [") + op + "]").c_str());
    return 1;
  }
  std::string& line = LineBuffer(g.open);
  line += '<';
  line += name;
  if (attributes && *attributes) EscapedAppend(line, attributes);
  line += ending;
  return LineOut(line, op);
}

// Replaces the entities of `text`; `quoteAsMarker` keeps a decoded &quot; apart from the
// quotes that delimit attribute values.
int Unescape(const char* text, char* buffer, int capacity, bool quoteAsMarker) {
  if (capacity <= 0) return 0;
  int o = 0;
  for (const char* p = text; *p;) {
    char c = *p;
    size_t used = 1;
    if (c == '&')
      for (const Entity& e : kRead) {
        const size_t n = std::strlen(e.text);
        if (std::strncmp(p, e.text, n) == 0) {
          c = e.character == '"' && quoteAsMarker ? kValueQuote : e.character;
          used = n;
          break;
        }
      }
    if (o >= capacity - 1) {
      Report("Túl hosszú attribútum átalakítás! [GetAttributumChars]"_cp);
      break;
    }
    buffer[o++] = c;
    p += used;
  }
  buffer[o] = 0;
  return o;
}

// The value of `name="..."` in an attribute text, or null.
const char* AttribValue(const char* attributes, const char* name) {
  if (attributes == nullptr || name == nullptr || *name == 0) return nullptr;
  const char* at = std::strstr(attributes, name);
  if (at == nullptr) return nullptr;
  at += std::strlen(name);
  return at[0] == '=' && at[1] == '"' ? at + 2 : nullptr;
}

int ReadTag(char* buffer, int* closing, int capacity, bool attributesApart, char* attributes,
            int attributeCapacity);

}  // namespace

void XmlErrorWindowSet(HWND window) { g.errorWindow = window; }
int XmlOpenCount() { return g.open; }
int XmlDocumentOpen() { return g.fd >= 0 ? 1 : 0; }

// ---- Writer

int SetAttributumChars(const char* text, char* buffer, int capacity) {
  if (capacity <= 0) return 0;
  std::string out;
  EscapedAppend(out, text, static_cast<size_t>(capacity - 1));
  std::memcpy(buffer, out.data(), out.size());
  buffer[out.size()] = 0;
  return static_cast<int>(out.size());
}

namespace {

// The writer's start on a new document; false while another one is open.
bool WriteStart(const char* name) {
  if (g.fd >= 0) {
    Report("Open Error! Már van megnyitott! [Open]"_cp);
    return false;
  }
  std::snprintf(g.fileName, sizeof g.fileName, "%s", name ? name : "");
  g.open = 0;
  std::memset(g.names, 0, sizeof g.names);
  g.raw = 0;
  g.blocks = false;
  g.writeError = 0;
  return true;
}

}  // namespace

int Open(const char* path) {
  if (!WriteStart(path)) return 1;
  bool opened = false;
  try {
    g.out = std::make_unique<FileBeside>(g.fileName);
    opened = g.out->Open();
  } catch (const std::bad_alloc&) {
    g.out.reset();
    throw;
  }
  if (!opened) {
    WriteFailed("XML File Open Error! [Open]", g.out->Error());
    g.out.reset();
    return 1;
  }
  g.fd = kFileDocument;
  return 0;
}

int OpenMemory(const char* name, std::string* sink) {
  if (!WriteStart(name)) return 1;
  if (sink == nullptr) {
    Report("XML File Open Error! [Open]");
    return 1;
  }
  g.sink = sink;
  g.fd = kMemoryDocument;
  return 0;
}

int Header() {
  return WriteChecked("<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\" ?>",
                      "Invalid XML File Handle! [Header]", "XML Header Write Error! [Header]");
}

int HeaderCyrillic() {
  return WriteChecked("<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\" ?>",
                      "Invalid XML File Handle! [Header]", "XML Header Write Error! [Header]");
}

int DTD(const char* name) {
  return WriteChecked(std::string("\r\n<!DOCTYPE bookstore SYSTEM \"") + name + ".Dtd\">",
                      "Invalid XML File Handle! [DTD]", "XML File Write Error! [DTD]");
}

int StyleSheet(const char* name) {
  return WriteChecked(
      std::string("\r\n<?xml-stylesheet type=\"text/css\" href=\"") + name + ".Css\"?>",
      "Invalid XML File Handle! [StyleSheet]", "XML File Write Error! [StyleSheet]");
}

int Comment(const char* text) {
  return WriteChecked(std::string("\r\n<!-- ") + text + " -->",
                      "Invalid XML File Handle! [Comment]", "XML File Write Error! [Comment]");
}

int EmptyLine() {
  return WriteChecked("\r\n", "Invalid XML File Handle! [EmptyLine]",
                      "XML File Write Error! [EmptyLine]");
}

int AddAttrib(char* buffer, const char* name, const char* value, int capacity) {
  if (name == nullptr || *name == 0) {
    if (capacity > 0) std::memset(buffer, 0, static_cast<size_t>(capacity));
    return 0;
  }
  const size_t have = std::strlen(buffer);
  const std::string v = value ? value : "";
  if (static_cast<int>(have + std::strlen(name) + v.size() + 4) >= capacity) {
    Report("Too long attributum! [AddAttrib]");
    return 1;
  }
  std::string piece = std::string(" ") + name + "=\"";
  for (char c : v) piece.push_back(c == '"' ? kValueQuote : c);
  piece += "\"";
  std::memcpy(buffer + have, piece.c_str(), piece.size() + 1);
  return 0;
}

int Begin(const char* name, const char* attributes) {
  const bool stackFull = g.open >= kXmlMaxOpen;
  const int result = ElementLine(name, attributes, ">", "Begin");
  if (stackFull || g.open >= kXmlMaxOpen || name == nullptr || std::strlen(name) > 31) return result;
  std::snprintf(g.names[g.open], 32, "%s", name);
  ++g.open;
  return result;
}

int XmlEmptyElementWrite(const char* name, const char* attributes) {
  return ElementLine(name, attributes, "/>", "Begin");
}

int WriteStatment(const char* text, int lineBreak) {
  if (g.fd < 0) {
    Report("Invalid XML File Handle! [WriteStatment]");
    return 1;
  }
  std::string& line = LineBuffer(g.open);
  if (!lineBreak) line.clear();
  EscapedAppend(line, text);
  return LineOut(line, "WriteStatment");
}

namespace {

// The checks of an end tag; 0 when `name` is the innermost open element.
int EndCheck(const char* name, const char* op) {
  if (g.open == 0) {
    Report((std::string("There may not be this label! [") + op + "]").c_str());
    return 1;
  }
  if (name == nullptr || std::strcmp(name, g.names[g.open - 1]) != 0) {
    Report((std::string("Closing Label Name Error! [") + op + "]").c_str());
    return 1;
  }
  if (g.fd < 0) {
    Report((std::string("Invalid XML File Handle! [") + op + "]").c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int End(const char* name, int lineBreak) {
  if (EndCheck(name, "End") != 0) return 1;
  --g.open;
  std::memset(g.names[g.open], 0, 32);
  std::string& line = LineBuffer(g.open);
  if (!lineBreak) line.clear();
  line += "</";
  line += name;
  line += '>';
  return LineOut(line, "End");
}

int HTMLClose(const char* name) {
  if (EndCheck(name, "HTMLClose") != 0) return 1;
  --g.open;
  std::memset(g.names[g.open], 0, 32);
  return 0;
}

int Close() {
  if (g.fd < 0) {
    Report("XML File Close Error! [Close]");
    return 1;
  }
  if (g.fd == kFileDocument && Flush("XML File Write Error! [Close]") != 0) return 1;
  int result = 0;
  if (g.fd == kFileDocument) {
    bool committed = false;
    try {
      committed = g.out->Commit();
    } catch (const std::bad_alloc&) {
      CloseFile();
      throw;
    }
    if (!committed) {
      WriteFailed("XML File Close Error! [Close]", g.out->Error());
      result = 1;
    }
    g.out.reset();
  } else if (g.fd != kMemoryDocument && ::close(g.fd) != 0) {
    Report("XML File Close Error! [Close]");
    result = 1;
  }
  g.sink = nullptr;
  g.source = nullptr;
  g.fd = -1;
  g.left = g.position = 0;
  return result;
}

void XmlDiscard() {
  if (g.fd == kFileDocument) CloseFile();
}

DWORD XmlWriteError() { return g.writeError; }

void XmlRawAttributesSet() { g.raw = 1; }
void XmlWriteInBlocks() { g.blocks = true; }

int XmlLineAttribWrite(const char* name, const LineAttrib& a) {
  char attrs[260] = {};
  char v[32];
  std::snprintf(v, sizeof v, "%i", a.color);
  AddAttrib(attrs, "Color", v, sizeof attrs);
  std::snprintf(v, sizeof v, "%i", a.lineType);
  AddAttrib(attrs, "Style", v, sizeof attrs);
  std::snprintf(v, sizeof v, "%i", a.width);
  AddAttrib(attrs, "Widht", v, sizeof attrs);
  return XmlEmptyElementWrite(name, attrs);
}

int XmlBrushAttribWrite(const char* name, const BrushAttrib& a) {
  char attrs[260] = {};
  char v[32];
  const int32_t values[4] = {a.color, a.kind, a.pattern, a.arcFillMode};
  const char* names[4] = {"Color", "Style", "Type", "Pie"};
  for (int i = 0; i < 4; ++i) {
    std::snprintf(v, sizeof v, "%i", values[i]);
    AddAttrib(attrs, names[i], v, sizeof attrs);
  }
  return XmlEmptyElementWrite(name, attrs);
}

int XmlTextAttribWrite(const char* name, const TextAttrib& a) {
  char attrs[260] = {};
  char v[32];
  std::snprintf(v, sizeof v, "%i", a.color);
  AddAttrib(attrs, "Color", v, sizeof attrs);
  std::snprintf(v, sizeof v, "%i", a.alignment);
  AddAttrib(attrs, "Position", v, sizeof attrs);
  const struct { const char* name; int on; } flags[] = {
      {"Italic", a.italic},    {"Bold", a.bold},          {"Underline", a.underline},
      {"Size", a.paperSize},   {"Transparent", a.opaque}, {"SlewRound", a.keepUpsideDown}};
  for (const auto& f : flags)
    if (f.on) AddAttrib(attrs, f.name, "On", sizeof attrs);
  if (a.fontSlot) {
    std::snprintf(v, sizeof v, "%i", a.fontSlot);
    AddAttrib(attrs, "FontType", v, sizeof attrs);
  }
  if (a.translation) {
    std::snprintf(v, sizeof v, "%i", a.translation);
    AddAttrib(attrs, "Translation", v, sizeof attrs);
  }
  std::snprintf(v, sizeof v, "%.2f", a.width);
  AddAttrib(attrs, "Widht", v, sizeof attrs);
  std::snprintf(v, sizeof v, "%.2f", a.height);
  AddAttrib(attrs, "Heigth", v, sizeof attrs);
  if (a.angle != 0) {
    std::snprintf(v, sizeof v, "%.2f", a.angle);
    AddAttrib(attrs, "Direction", v, sizeof attrs);
  }
  return XmlEmptyElementWrite(name, attrs);
}

void FileNameCharsReplace(char* text) {
  for (char* p = text; p && *p; ++p)
    if (std::strchr("<>:\"/\\|?*#", *p)) *p = '_';
}

// ---- Reader

namespace {

// The reader's start on a new document; false while another one is open.
bool ReadStart(const char* name) {
  if (g.fd >= 0) {
    Report("Megnyitási hiba! Már van megnyitott! [OpenRead]"_cp);
    return false;
  }
  std::snprintf(g.fileName, sizeof g.fileName, "%s", name ? name : "");
  g.left = g.position = 0;
  g.unread = false;
  g.ended = false;
  return true;
}

}  // namespace

int OpenRead(const char* path, int* writable) {
  if (!ReadStart(path)) return 1;
  const std::string linux = PlatformMapPathStr(g.fileName);
  int write = writable ? *writable : 0;
  if (!linux.empty() && write) {
    if (::access(linux.c_str(), F_OK) != 0) {
      const int fd = ::open(linux.c_str(), O_WRONLY | O_CREAT, 0644);
      if (fd >= 0) ::close(fd);
    } else {
      // A read-only file stays unwritten for every user, as the file system's read-only
      // attribute holds even for an administrator.
      struct stat st {};
      if (::access(linux.c_str(), W_OK) != 0 || (::stat(linux.c_str(), &st) == 0 && !(st.st_mode & S_IWUSR)))
        write = 0;
    }
  }
  g.fd = linux.empty() ? -1 : ::open(linux.c_str(), write ? O_RDWR : O_RDONLY);
  if (g.fd < 0 && write) {
    write = 0;
    g.fd = ::open(linux.c_str(), O_RDONLY | O_CREAT, 0644);
  }
  if (writable) *writable = write;
  if (g.fd < 0) {
    Report("XML fájl megnyitási hiba! [OpenRead]"_cp);
    return 1;
  }
  return 0;
}

int OpenReadMemory(const char* name, const uint8_t* bytes, size_t size) {
  if (!ReadStart(name)) return 1;
  g.source = bytes;
  g.sourceSize = bytes ? size : 0;
  g.sourcePosition = 0;
  g.fd = kMemoryDocument;
  return 0;
}

int GetChar() {
  if (g.fd < 0) {
    Report("Érvénytelen XML file handle! [GetChar]"_cp);
    return 0;
  }
  if (g.unread) {
    g.unread = false;
    return g.last;
  }
  if (g.ended) return g.last = 0;
  for (;;) {
    if (g.left == 0) {
      ssize_t n = 0;
      if (g.fd == kMemoryDocument) {
        n = static_cast<ssize_t>(std::min(sizeof g.readBuffer, g.sourceSize - g.sourcePosition));
        if (n > 0) std::memcpy(g.readBuffer, g.source + g.sourcePosition, static_cast<size_t>(n));
        g.sourcePosition += static_cast<size_t>(n);
      } else {
        n = ::read(g.fd, g.readBuffer, sizeof g.readBuffer);
      }
      if (n <= 0) {
        g.ended = true;
        return g.last = 0;
      }
      g.left = static_cast<int>(n);
      g.position = 0;
    }
    const uint8_t c = static_cast<uint8_t>(g.readBuffer[g.position++]);
    --g.left;
    if (c >= 1 && c <= 31) continue;  // line breaks and control bytes never reach the parser
    if (c == 0) g.ended = true;
    return g.last = c;
  }
}

void XmlCharUnread() {
  if (g.last > 0) g.unread = true;
}

int RewindFile() {
  if (g.fd < 0) {
    Report("Érvénytelen XML file handle! [RewindFile]"_cp);
    return 1;
  }
  g.left = g.position = 0;
  g.unread = false;
  g.ended = false;
  if (g.fd == kMemoryDocument) {
    g.sourcePosition = 0;
    return 0;
  }
  return ::lseek(g.fd, 0, SEEK_SET) == 0 ? 0 : 1;
}

namespace {

int ReadTag(char* buffer, int* closing, int capacity, bool attributesApart, char* attributes,
            int attributeCapacity) {
  if (capacity > 0) buffer[0] = 0;
  if (attributes && attributeCapacity > 0) attributes[0] = 0;
  *closing = 0;
  for (;;) {
    int c;
    while ((c = GetChar()) != 0 && c != '<') {
    }
    if (c == 0) return 1;
    c = GetChar();
    if (c == '!' || c == '?') {
      while ((c = GetChar()) != 0 && c != '>') {
      }
      if (c == 0) return 1;
      continue;
    }
    if (c == '/') {
      *closing = 1;
      c = GetChar();
    }
    std::string name, rest;
    bool inName = true, quoted = false;
    for (; c != 0 && !(c == '>' && !quoted); c = GetChar()) {
      if (attributesApart) {
        if (inName && c == ' ') { inName = false; continue; }
        if (!inName && c == '<' && !quoted) { XmlCharUnread(); break; }
        if (!inName && c == '"') quoted = !quoted;
        if (c == '/' && !quoted) { *closing = 1; continue; }
        (inName ? name : rest).push_back(static_cast<char>(c));
      } else {
        name.push_back(static_cast<char>(c));
      }
    }
    // Texts longer than the caller's room are cut, never written past it.
    if (capacity > 0) {
      const size_t n = std::min(name.size(), static_cast<size_t>(capacity - 1));
      std::memcpy(buffer, name.data(), n);
      buffer[n] = 0;
    }
    if (attributesApart && attributes) Unescape(rest.c_str(), attributes, attributeCapacity, true);
    return c == 0 ? 1 : 0;
  }
}

}  // namespace

int TagNameRead(char* buffer, int* closing, int capacity) {
  return ReadTag(buffer, closing, capacity, false, nullptr, 0);
}

int GetTagName(const char* name) {
  if (g.fd < 0) {
    Report("Érvénytelen XML file handle! [GetTagName]"_cp);
    return 1;
  }
  char tag[1024];
  int closing = 0;
  if (TagNameRead(tag, &closing, sizeof tag) != 0) return 1;
  return !closing && std::strcmp(tag, name) == 0 ? 0 : 1;
}

int GetTagWithAttributes(char* name, int* closing, int nameCapacity, char* attributes,
                         int attributeCapacity) {
  return ReadTag(name, closing, nameCapacity, true, attributes, attributeCapacity);
}

int TagTextRead(char* buffer, int* found, int capacity) {
  std::string text;
  int c;
  while ((c = GetChar()) != 0 && c != '<') {
    if (text.size() < 1023) text.push_back(static_cast<char>(c));
  }
  if (c == '<') XmlCharUnread();
  *found = text.empty() ? 0 : 1;
  Unescape(text.c_str(), buffer, capacity, false);
  return 0;
}

int GetAttributumChars(const char* text, char* buffer, int capacity) {
  Unescape(text ? text : "", buffer, capacity, false);
  return 0;
}

int GetTag(XmlTagQuery& query) {
  if (g.fd < 0) {
    Report("Érvénytelen XML file handle! [GetTag]"_cp);
    return 1;
  }
  for (int i = 0; i < 6 && query.child[i][0]; ++i) {
    const int capacity = std::clamp(query.capacity[i], 0, 256);
    std::memset(query.value[i], 0, static_cast<size_t>(capacity));
  }
  if (GetTagName(query.element) != 0) return 1;
  int result = 1;
  // Children the query does not name are skipped whole, their end tags with them: an
  // unknown child must not end the element early, or every element after it is lost.
  int skipped = 0;
  for (;;) {
    char tag[1024];
    int closing = 0;
    if (TagNameRead(tag, &closing, sizeof tag) != 0) return result;
    if (closing) {
      if (std::strcmp(tag, query.element) == 0) return 0;
      if (skipped > 0) {
        --skipped;
        continue;
      }
      return result;
    }
    bool named = false;
    for (int i = 0; i < 6 && query.child[i][0]; ++i) named = named || std::strcmp(tag, query.child[i]) == 0;
    if (!named) {
      const size_t length = std::strlen(tag);
      if (length == 0 || tag[length - 1] != '/') ++skipped;
      continue;
    }
    for (int i = 0; i < 6 && query.child[i][0]; ++i) {
      if (std::strcmp(tag, query.child[i]) != 0) continue;
      char text[1024];
      int found = 0;
      TagTextRead(text, &found, sizeof text);
      const int capacity = std::clamp(query.capacity[i], 1, 256);
      if (found) {
        const size_t n = std::min(std::strlen(text), static_cast<size_t>(capacity - 1));
        std::memcpy(query.value[i], text, n);
        query.value[i][n] = 0;
      }
      if (TagNameRead(tag, &closing, sizeof tag) != 0) return result;
      result = 0;
      break;
    }
  }
}

int AttribIntGet(const char* attributes, const char* name, int32_t* value, int32_t fallback,
                 int32_t minimum, int32_t maximum) {
  *value = fallback;
  int found = 0;
  if (const char* v = AttribValue(attributes, name)) {
    *value = static_cast<int32_t>(std::strtol(v, nullptr, 10));
    found = 1;
  }
  *value = std::clamp(*value, minimum, maximum);
  return found;
}

int AttribByteGet(const char* attributes, const char* name, int8_t* value, int8_t fallback,
                  int8_t minimum, int8_t maximum) {
  int32_t wide = 0;
  const int found = AttribIntGet(attributes, name, &wide, fallback, minimum, maximum);
  *value = static_cast<int8_t>(wide);
  return found;
}

int AttribDoubleGet(const char* attributes, const char* name, double* value, double fallback,
                    double minimum, double maximum) {
  *value = fallback;
  int found = 0;
  if (const char* v = AttribValue(attributes, name)) {
    *value = std::strtod(v, nullptr);
    found = 1;
  }
  if (!(*value >= minimum)) *value = minimum;  // also a value that is not a number
  if (*value > maximum) *value = maximum;
  return found;
}

int AttribTextGet(const char* attributes, const char* name, char* buffer, int capacity,
                  const char* fallback) {
  if (capacity <= 0) return 0;
  std::snprintf(buffer, static_cast<size_t>(capacity), "%s", fallback ? fallback : "");
  const char* v = AttribValue(attributes, name);
  if (v == nullptr) return 0;
  int o = 0;
  for (; v[o] && v[o] != '"' && o < capacity - 1; ++o)
    buffer[o] = v[o] == kValueQuote ? '"' : v[o];
  buffer[o] = 0;
  return 1;
}

// The attribute blocks are packed: values are read into locals, never through pointers
// to their fields.
void XmlLineAttribRead(const char* attributes, LineAttrib& a) {
  int32_t style = a.lineType, color = a.color, width = a.width;
  AttribIntGet(attributes, "Style", &style, style, 0, 255);
  AttribIntGet(attributes, "Color", &color, color, 0, 31);
  AttribIntGet(attributes, "Widht", &width, width, 0, 7);
  a.lineType = style;
  a.color = color;
  a.width = width;
}

void XmlBrushAttribRead(const char* attributes, BrushAttrib& a) {
  int32_t style = a.kind, color = a.color, type = a.pattern, pie = a.arcFillMode;
  AttribIntGet(attributes, "Style", &style, style, 0, 3);
  AttribIntGet(attributes, "Color", &color, color, 0, 31);
  AttribIntGet(attributes, "Type", &type, type, 0, 112);
  AttribIntGet(attributes, "Pie", &pie, pie, 0, 1);
  a.kind = style;
  a.color = color;
  a.pattern = type;
  a.arcFillMode = pie;
}

void XmlTextAttribRead(const char* attributes, TextAttrib& a) {
  int32_t color = a.color, position = a.alignment;
  AttribIntGet(attributes, "Color", &color, color, 0, 31);
  AttribIntGet(attributes, "Position", &position, position, 0, 9);
  a.color = color;
  a.alignment = position;
  auto on = [attributes](const char* name) {
    char text[4];
    AttribTextGet(attributes, name, text, sizeof text, "Off");
    return std::strcmp(text, "On") == 0 ? 1 : 0;
  };
  a.italic = on("Italic");
  a.bold = on("Bold");
  a.underline = on("Underline");
  a.paperSize = on("Size");
  a.opaque = static_cast<uint8_t>(on("Transparent"));
  a.keepUpsideDown = static_cast<uint8_t>(on("SlewRound"));
  // The writer's name; files of the older reader's name read the same.
  int32_t font = 0;
  if (!AttribIntGet(attributes, "ucFontType", &font, 0, 0, 8))
    AttribIntGet(attributes, "FontType", &font, 0, 0, 8);
  a.fontSlot = static_cast<uint8_t>(font);
  a.translation = 0;
  double width = a.width, height = a.height, direction = 0;
  AttribDoubleGet(attributes, "Widht", &width, width, 0.01, 100);
  AttribDoubleGet(attributes, "Heigth", &height, height, 0.01, 100);
  AttribDoubleGet(attributes, "Direction", &direction, 0, -360, 360);
  a.width = width;
  a.height = height;
  a.angle = direction;
}

int FileExists(const char* path) {
  const std::string linux = PlatformMapPathStr(path);
  return !linux.empty() && ::access(linux.c_str(), R_OK) == 0 ? 1 : 0;
}

}  // namespace xml

}  // namespace modulekit
