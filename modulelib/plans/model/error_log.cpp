// The analysis error list and its log file: header, error, continuation and location
// lines with the tail the log viewer reads, the summary of codes, the end block, the
// options and the opening of a log.
#include "plans/error_log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "moduleentry/module_entry.h"
#include "frame/frame_utils.h"
#include "frame/module_log.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "message_box.h"
#include "paths.h"
#include "plans/page_lock.h"
#include "numeric_fields.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kLineSize = 256;
constexpr char kTailMarker = 0x10;

constexpr int kSummaryCheck = 11801;
constexpr int kOptionsControl = 11802;
constexpr int kSummaryButton = 11803;
constexpr int kSinglCheck = 11804;
constexpr int kOnceCheck = 11805;
constexpr int kTextCheck = 11806;
constexpr int kUnsortedCheck = 11807;
constexpr int kHelpButton = 2082;
constexpr DWORD_PTR kSumBoxHelpContext = 104;

const char* const kOptionSections[kErrorOptions] = {"ErrorSumm", "ErrorSingl", "ErrorOnce",
                                                    "ErrorText", "ErrorSort"};

ErrorLogState& S() { return ErrorLog(); }
int32_t Option(ErrorListOption o) { return S().options[o].value; }

// The electrical shell's texts this list writes: the shell's own once it has given the
// module its electrical record, the system language's defaults below until then or
// where its table lacks one.
void BuiltInElectricalString(int32_t id, char* buffer, int32_t size) {
  buffer[0] = 0;
  if (ModuleEll()) ElSysString(id, buffer, size);
  if (buffer[0]) return;
  const char* text = "";
  switch (id) {
    case 105: text = "Projekt:"; break;
    case 111: text = "Megrendelő:"_cp; break;
    case 116: text = "Kezdés:"_cp; break;
    case 117: text = "Befejezés:"_cp; break;
    case 118: text = "Talált hibák száma:"_cp; break;
    case 119: text = "HIBA"; break;
    case 120: text = "Helye:"; break;
    case 304: text = "A(z) „%s” naplófájl nem található."_cp; break;
    default: break;
  }
  std::snprintf(buffer, static_cast<size_t>(size), "%s", text);
}

// The module's own strings; a text missing from its resource library falls back to
// the few the list itself holds.
void BuiltInModuleString(HINSTANCE source, int32_t id, char* buffer, int32_t size) {
  buffer[0] = 0;
  HINSTANCE from = source ? source : ModuleResourceInstance();
  if (from) LoadStringA(from, static_cast<UINT>(id), buffer, size);
  if (buffer[0]) return;
  const char* text = "";
  if (id == 71) text = "A(z) „%s” fájl nem nyitható meg."_cp;
  if (id == 11010) text = " Hibák összesítése "_cp;
  std::snprintf(buffer, static_cast<size_t>(size), "%s", text);
}

// The main window's message line of the graphic base.
void ShowInMessageLine(const char* text) {
  SetMessageText(text);
  if (ModuleMainWindow()) MessageLine(32000, nullptr);
}
void BuiltInMessageBox(HWND owner, const char* text) {
  MessageBoxA(owner, text, "TarvoCAD VOLMARK", MB_OK | MB_ICONSTOP);
}
// The shell's log viewer, once the shell has given the module its electrical record;
// before that the log goes to the editor.
int32_t ShellLogViewer(const char* path) {
  if (!ModuleEll()) return 0;
  int32_t shown = 0;
  return OpenLogFile(path, &shown) != 0 && shown ? 1 : 0;
}

// The place of a cell as the project's pages name it: page, column band and row letter.
void BuiltInGridRef(int32_t page, int32_t column, int32_t row, char* out, int32_t size) {
  char text[64] = {};
  PageGridRefFormat(page, column, row, text);
  std::snprintf(out, static_cast<size_t>(size), "%s", text);
}

std::string Electrical(int32_t id) {
  char text[kLineSize] = {};
  ErrorLogContextGet().electricalString(id, text, sizeof text);
  return text;
}
std::string Module(int32_t id, HINSTANCE source = nullptr) {
  char text[kLineSize] = {};
  ErrorLogContextGet().moduleString(source, id, text, sizeof text);
  return text;
}

// The log switches of the context's settings record, else of the module's own: a module
// that names no record writes its logs by its own settings.
int32_t SettingsWord(size_t offset) {
  const ProjectSettingsRecord* named = ErrorLogContextGet().settings;
  const uint8_t* settings = named ? reinterpret_cast<const uint8_t*>(named) : ModuleSettingsRecord();
  if (settings == nullptr) return 0;
  int32_t value;
  std::memcpy(&value, settings + offset, sizeof value);
  return value;
}
bool EchoOn() { return SettingsWord(62) != 0; }
bool LogEnabled() { return SettingsWord(66) != 0; }
bool FreshLog() { return SettingsWord(74) != 0; }

void LabelLoad() {
  if (S().labelLoaded) return;
  const std::string label = Electrical(119);
  for (int i = 0; i < 6; ++i) S().label[i] = i < static_cast<int>(label.size()) ? label[i] : ' ';
  S().label[6] = 0;
  S().labelLoaded = 1;
}

bool Write(HANDLE file, const std::string& bytes) {
  DWORD written = 0;
  return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}
// A line break, then the line: the form of every write after the first.
void WriteLine(HANDLE file, const std::string& line) { Write(file, "\r\n" + line); }

void FileClose() {
  if (S().file != INVALID_HANDLE_VALUE) CloseHandle(S().file);
  S().file = INVALID_HANDLE_VALUE;
}

std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

std::string CutLine(std::string line) {
  if (line.size() > kLineSize - 1) line.resize(kLineSize - 1);
  return line;
}

std::string ErrorLineStart(int32_t code) {
  if (code == kErrorPlainText || code == kErrorContinuation) return Blanks(15);
  char start[32];
  std::snprintf(start, sizeof start, "%s:[%4i]: ", S().label, code);
  return start;
}

// The tail the log viewer reads: run counter, new (+) or follow-up (-), code, fields.
std::string Tail(char sign, int32_t code, const std::string& fields = "") {
  char tail[64];
  std::snprintf(tail, sizeof tail, " %c%i;%c;%i", kTailMarker, static_cast<int32_t>(S().errorCount), sign, code);
  return tail + fields;
}
// The tail is added only when the whole line stays within the line buffer.
std::string WithTail(const std::string& line, const std::string& tail) {
  return line.size() + tail.size() < kLineSize ? line + tail : line;
}

void SummaryClear() {
  S().codeSources.clear();
  S().codeTexts.clear();
  S().codeTexts.shrink_to_fit();
  S().summary.clear();
  S().summary.shrink_to_fit();
  S().lowest = 32000;
  S().highest = 1;
}

// True when the code is in the summary (counted now or already at its cap). Only the
// module's message codes are summed.
bool SummaryCount(int32_t code) {
  if (!S().open || !Option(kErrorSumm) || code < 1 || code > kErrorSummaryCodes) return false;
  for (ErrorCountEntry& e : S().summary)
    if (e.code == code) {
      if (e.count < kErrorCountCap) ++e.count;
      return true;
    }
  if (S().summary.size() >= static_cast<size_t>(kErrorSummaryCodes)) return false;
  S().summary.push_back({static_cast<int16_t>(code), 1});
  S().lowest = std::min(S().lowest, code);
  S().highest = std::max(S().highest, code);
  return true;
}

void SummaryTextKeep(int32_t code, const std::string& text) {
  if (text.empty()) return;
  std::vector<ErrorCodeTexts>& all = S().codeTexts;
  auto at = std::find_if(all.begin(), all.end(), [code](const ErrorCodeTexts& t) { return t.code == code; });
  if (at == all.end()) {
    all.push_back({code, {}, {}});
    at = all.end() - 1;
  }
  if (at->texts.size() < static_cast<size_t>(kErrorCountCap) && at->seen.insert(text).second)
    at->texts.push_back(text);
}

const std::vector<std::string>* SummaryTexts(int32_t code) {
  for (const ErrorCodeTexts& t : S().codeTexts)
    if (t.code == code) return &t.texts;
  return nullptr;
}

// A message text that its callers fill in with values ("%s", "%i", ...; "%%" is none).
bool IsFormat(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (text[i + 1] != '%') return true;
    ++i;
  }
  return false;
}

// A message without values as its callers' printing shows it: "%%" is one '%'.
std::string PercentsPlain(const std::string& text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    plain += text[i];
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
  }
  return plain;
}

void Echo(const std::string& line) {
  MessageBeep(0xFFFFFFFF);
  ErrorLogContextGet().messageLine(line.c_str());
}

// The clock with seconds and milliseconds, in the date order the system is set to.
std::string TimeText() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char text[64] = {};
  DateString(text, now, 17);
  return text;
}

std::string HeaderText(const char* text, size_t width) {
  return text ? std::string(text, strnlen(text, width)) : std::string();
}

// The cell under a point of the logical page grid.
void PointCell(double x, double y, int32_t& column, int32_t& row) {
  PointToGridCell(x, y, &column, &row);
}

void LocationWrite(const std::string& place, const std::string& fields) {
  const std::string line =
      CutLine(Blanks(15) + Electrical(120) + " " + place);
  WriteLine(S().file, WithTail(line, Tail('-', S().lastCode, fields)));
}

std::string Fixed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

ErrorLogState& ErrorLog() {
  static ErrorLogState state;
  return state;
}

namespace {

ErrorLogContext& ContextStorage() {
  static ErrorLogContext context;
  return context;
}

void ContextDefaults(ErrorLogContext& c) {
  c = ErrorLogContext{};
  c.project = &ProjectHeader();
  c.field = &CurrentFieldHeader();
  c.electricalString = BuiltInElectricalString;
  c.moduleString = BuiltInModuleString;
  c.messageLine = ShowInMessageLine;
  c.messageBox = BuiltInMessageBox;
  c.logViewerOpen = ShellLogViewer;
  c.pageGridRef = BuiltInGridRef;
}

}  // namespace

ErrorLogContext& ErrorLogContextGet() {
  static const bool defaults = (ContextDefaults(ContextStorage()), true);
  (void)defaults;
  return ContextStorage();
}

void ErrorLogContextReset() { ContextDefaults(ErrorLogContextGet()); }

void ErrorLogPathBuild(const char* baseName, char* out, int32_t size) {
  const int32_t kind = S().kind;
  const std::string name = baseName ? baseName : "";
  std::string path;
  if (kind >= 0) {
    char field[kFieldPathSize];
    const int current = FieldUnit().currentField;
    FieldUnit().currentField = kind;
    FieldFilePathMake(name.c_str(), ".txt", field);
    FieldUnit().currentField = current;
    path = field;
  } else if (kind == kLogKindDeviation) {
    const char* folder = ErrorLogContextGet().deviationFolder;
    path = std::string(folder && folder[0] ? folder : DifferenceRoot()) + FieldProject().projectName +
           ".All\\" + name + ".txt";
  } else if (kind == kLogKindFullPath || kind == kLogKindFullPathBare) {
    path = name;
  } else {
    path = std::string(FieldProject().projectFolder) + FieldProject().projectName + ".All\\" +
           name + ".txt";
  }
  std::snprintf(out, static_cast<size_t>(size), "%s", path.c_str());
}

int32_t RunErrorCounter::Get() { return ModuleRunErrors(); }

void RunErrorCounter::Set(int32_t value) { ModuleRunErrorsSet(value); }

int WriteErrorLogHeader(HWND owner, int32_t kind, const char* baseName, const char* title) {
  ErrorLogState& s = S();
  FileClose();
  s.kind = kind;
  s.open = 0;
  s.errorCount = 0;
  if (!LogEnabled()) return 0;
  char path[kLineSize];
  ErrorLogPathBuild(baseName, path, sizeof path);
  const DWORD disposition = FreshLog() ? CREATE_ALWAYS : OPEN_ALWAYS;
  s.file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  if (s.file == INVALID_HANDLE_VALUE) {
    char text[2 * kLineSize];
    std::snprintf(text, sizeof text, Module(71).c_str(), path);
    ErrorLogContextGet().messageBox(owner, text);
    return 1;
  }
  SetFilePointer(s.file, 0, nullptr, FILE_END);
  s.lastCode = 0;
  SummaryClear();
  s.open = 1;
  std::snprintf(s.baseName, sizeof s.baseName, "%s", baseName ? baseName : "");
  const std::string banner(static_cast<const char*>("TarvoCAD VOLMARK V10.0 - hibanapló - 1994-2026."_cp));
  // An earlier run appended to ends with its line break, so the banner starts a line.
  Write(s.file, banner);
  WriteLine(s.file, title ? title : "");
  const ErrorLogContext& c = ErrorLogContextGet();
  if (kind != 0 && kind != -2 && kind != kLogKindFullPathBare) {
    const ProjectHeaderRecord* p = c.project;
    WriteLine(s.file, Blanks(15) + Electrical(111) + " " +
                          (p ? HeaderText(p->designation, sizeof p->designation) : ""));
    WriteLine(s.file, Blanks(11) + Electrical(105) + " " + FieldProject().projectName);
    WriteLine(s.file, Blanks(24) + (p ? HeaderText(p->title, sizeof p->title) : ""));
    WriteLine(s.file, Blanks(24) + (p ? HeaderText(p->text84, sizeof p->text84) : ""));
  }
  // Kind 0 is a log of no particular field: banner and title only.
  if (kind > 0) {
    const FieldHeaderRecord* f = c.field;
    char prefix[4] = {};
    AppendFieldPrefix(prefix);
    std::string designation = prefix;
    designation += f && f->designation[0] && FieldUnit().currentField > 0
                       ? HeaderText(f->designation, sizeof f->designation)
                       : "ME??";
    WriteLine(s.file, Blanks(18) + static_cast<const char*>("Mező:.."_cp) + " " + designation);
    WriteLine(s.file, Blanks(24) + (f ? HeaderText(f->title, sizeof f->title) : ""));
    WriteLine(s.file, Blanks(24) + (f ? HeaderText(f->title2, sizeof f->title2) : ""));
    WriteLine(s.file, Blanks(15) + Electrical(111) + " " +
                          (f ? HeaderText(f->text3, sizeof f->text3) : ""));
  }
  return 0;
}

void ErrorLogHeaderLine(const char* text) {
  if (S().open && S().file != INVALID_HANDLE_VALUE) WriteLine(S().file, text ? text : "");
}

void ErrorLogWriteStartTime() {
  if (!S().open || S().file == INVALID_HANDLE_VALUE) return;
  const std::string time = TimeText();
  S().startTick = GetTickCount();
  WriteLine(S().file, "");
  WriteLine(S().file, Blanks(4) + Electrical(116) + " " + time);
  Write(S().file, "\r\n");
  FileClose();
}

int ErrorLogOpenAppend() {
  char path[kLineSize];
  ErrorLogPathBuild(S().baseName, path, sizeof path);
  FileClose();
  S().file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (S().file == INVALID_HANDLE_VALUE) return 1;
  SetFilePointer(S().file, 0, nullptr, FILE_END);
  return 0;
}

void ErrorLogFileRelease() { FileClose(); }

void ErrorLogFollowAnalysis(const uint8_t* settings) {
  if (!settings) return;
  ErrorLogState& s = S();
  s.kind = settings[13];
  // The analysis log's name: the 21-byte field at 78, without what follows it.
  std::snprintf(s.baseName, sizeof s.baseName, "%.*s", 21, reinterpret_cast<const char*>(settings + 78));
  s.open = 1;
}

void HibaNaplo(int32_t code, const char* text) {
  ErrorLogState& s = S();
  LabelLoad();
  // A message code is counted and summed, an error without a code only counted. Any
  // other negative code (the database manager's own, handed here by its error mapping)
  // is a line of the log but neither an error of the run nor a summary entry.
  if (code > 0) {
    if (SummaryCount(code)) SummaryTextKeep(code, CutLine(text ? text : ""));
    ++s.errorCount;
  } else if (code == kErrorWithoutCode) {
    ++s.errorCount;
  }
  if (Option(kErrorSumm) && !Option(kErrorSingl)) return;
  const std::string line = CutLine(ErrorLineStart(code) + (text ? text : ""));
  if (EchoOn() && code > 0) Echo(line);
  if (!s.open || ErrorLogOpenAppend() != 0) return;
  std::string written = line;
  if (code == kErrorContinuation) {
    written = WithTail(line, Tail('-', s.lastCode));
  } else if (code > 0) {
    s.lastCode = code;
    written = WithTail(line, Tail('+', code));
  }
  WriteLine(s.file, written);
  FileClose();
}

namespace {

// The message of an id with its location line: a cell (kind 1) or a point (kind 2).
HINSTANCE CodeSource(int32_t code) {
  for (const auto& [c, source] : S().codeSources)
    if (c == code) return source;
  return S().summarySource;
}

void MessageAdd(int32_t id, int32_t page, bool point, int32_t column, int32_t row, double x,
                double y, HINSTANCE source = nullptr) {
  ErrorLogState& s = S();
  LabelLoad();
  char start[32];
  std::snprintf(start, sizeof start, "%s:[%4i]: ", s.label, id);
  const std::string line = CutLine(start + Module(id, source));
  if (source && CodeSource(id) != source) s.codeSources.emplace_back(id, source);
  if (EchoOn()) Echo(line);
  if (id < 1) {
    ++s.errorCount;
  } else {
    SummaryCount(id);
    ++s.errorCount;
    if (Option(kErrorSumm) && !Option(kErrorSingl)) return;
  }
  if (!s.open || ErrorLogOpenAppend() != 0) return;
  s.lastCode = id;
  WriteLine(s.file, WithTail(line, Tail('+', id)));
  if (page >= 0) {
    char place[kLineSize];
    if (point) {
      ErrorPointRefFormat(page, x, y, place, sizeof place);
      LocationWrite(place, ";2;" + std::to_string(s.kind) + ";0;" + std::to_string(page) + ";" +
                               Fixed("%.4f", x) + ";" + Fixed("%.4f", y));
    } else {
      // The reference names the page as the field numbers it, after the pages of the
      // kinds in front of the current one (for the circuit pages, the first kind's); the
      // tail keeps the page within its kind, as the viewer opens it.
      ErrorLogContextGet().pageGridRef(page + PageList().firstPage, column, row, place,
                                       sizeof place);
      double cx = 0, cy = 0;
      GridCellToPoint(column, row, &cx, &cy);
      LocationWrite(place, ";1;" + std::to_string(FieldUnit().currentField) + ";0;" +
                               std::to_string(page) + ";" + Fixed("%.2f", cx) + ";" +
                               Fixed("%.2f", cy));
    }
  }
  FileClose();
}

}  // namespace

void ErrorListAddMessage(int32_t id, int32_t page, int32_t column, int32_t row) {
  MessageAdd(id, page, false, column, row, 0, 0);
}

void ErrorListAddMessageFrom(HINSTANCE source, int32_t id, int32_t page, int32_t column, int32_t row) {
  MessageAdd(id, page, false, column, row, 0, 0, source);
}

void ErrorListAddPointMessage(int32_t id, int32_t page, double x, double y) {
  MessageAdd(id, page, true, 0, 0, x, y);
}

void ErrorListAddLocation(const char* text, int32_t kind, int32_t field, int32_t subValue,
                          int32_t page, double x, double y) {
  if (!S().open || ErrorLogOpenAppend() != 0) return;
  std::string fields;
  for (const std::string& value : {std::to_string(kind), std::to_string(field), std::to_string(subValue),
                                   std::to_string(page), Fixed("%.4f", x), Fixed("%.4f", y)})
    fields += ";" + value;
  LocationWrite(text ? text : "", fields);
  FileClose();
}

void ErrorListAddLocationPoint(const char* text, int32_t kind, int32_t field, int32_t page,
                               int32_t column, int32_t row) {
  double x = 0, y = 0;
  GridCellToPoint(column, row, &x, &y);
  ErrorListAddLocation(text, kind, field, 0, page, x, y);
}

void ErrorLogAppendText(const char* text) {
  if (!S().open || ErrorLogOpenAppend() != 0) return;
  WriteLine(S().file, text ? text : "");
  FileClose();
}

void ErrorPointRefFormat(int32_t page, double x, double y, char* out, int32_t size) {
  if (size > 0) out[0] = 0;
  if (page < 0) return;
  int32_t column = 0, row = 0;
  PointCell(x, y, column, row);
  char place[kLineSize];
  ErrorLogContextGet().pageGridRef(page, column, row, place, sizeof place);
  char xText[48] = {}, yText[48] = {};
  FormatNumberSafe(xText, " [X=%.2f,", x);
  FormatNumberSafe(yText, " Y=%.2f]", y);
  std::snprintf(out, static_cast<size_t>(size), "%s%s%s", place, xText, yText);
}

void WriteErrorSummary() {
  ErrorLogState& s = S();
  if (!s.open || !Option(kErrorSumm)) return;
  if (s.summary.empty() || ErrorLogOpenAppend() != 0) {
    SummaryClear();
    return;
  }
  std::vector<ErrorCountEntry> visit = s.summary;
  if (Option(kErrorSort))
    std::stable_sort(visit.begin(), visit.end(),
                     [](const ErrorCountEntry& a, const ErrorCountEntry& b) { return a.code < b.code; });
  bool headed = false;
  const bool withText = Option(kErrorText) || !Option(kErrorSingl);
  for (const ErrorCountEntry& e : visit) {
    if (e.count == 0) continue;
    if (e.count == 1 && Option(kErrorSingl) && !Option(kErrorOnce)) continue;
    if (!headed) {
      Write(s.file, Option(kErrorSingl) ? "\r\n\r\n" : "\r\n");
      Write(s.file, std::string(14, '-') + Module(11010) + std::string(14, '-') + "\r\n");
      headed = true;
    }
    char line[kLineSize];
    std::snprintf(line, sizeof line, "[%4i]: %-5i*:", e.code, e.count);
    const std::string counted = line;
    if (!withText) {
      WriteLine(s.file, counted);
      continue;
    }
    const std::string message = Module(e.code, CodeSource(e.code));
    const std::vector<std::string>* given = SummaryTexts(e.code);
    if (!given || given->empty() || !IsFormat(message)) {
      WriteLine(s.file, CutLine(counted + PercentsPlain(message)));
      continue;
    }
    // With single lines each text is in the log already: the count names the first.
    // Without them the texts stand one under the other, where the first begins.
    const size_t shown = Option(kErrorSingl) ? 1 : given->size();
    for (size_t i = 0; i < shown; ++i)
      WriteLine(s.file, CutLine((i == 0 ? counted : Blanks(static_cast<int>(counted.size()))) + (*given)[i]));
  }
  FileClose();
  SummaryClear();
}

std::string ErrorLogElapsedText(uint32_t ms) {
  char text[96];
  // The apostrophes are written as characters: a "%'" in a format is a flag.
  std::snprintf(text, sizeof text, "%s%2u:%2u:%2u%c:%3u%c%c", Blanks(36).c_str(), ms / 3600000,
                (ms % 3600000) / 60000, (ms % 60000) / 1000, '\'', ms % 1000, '\'', '\'');
  return text;
}

int32_t ErrorLogClose() {
  ErrorLogState& s = S();
  if (s.open) {
    WriteErrorSummary();
    if (ErrorLogOpenAppend() == 0) {
      const std::string time = TimeText();
      const uint32_t elapsed = GetTickCount() - s.startTick;
      WriteLine(s.file, "");
      WriteLine(s.file, Blanks(13) + Electrical(117) + " " + time);
      WriteLine(s.file, ErrorLogElapsedText(elapsed));
      char count[32];
      std::snprintf(count, sizeof count, " %i.", static_cast<int32_t>(s.errorCount));
      WriteLine(s.file, Blanks(3) + Electrical(118) + " " + count);
      Write(s.file, "\r\n");
      FileClose();
      s.kind = -1;
      s.open = 0;
    }
  }
  return s.errorCount;
}

void ErrorLogPathFix(int32_t kind) {
  char path[kLineSize];
  ErrorLogPathBuild(S().baseName, path, sizeof path);
  std::snprintf(S().baseName, sizeof S().baseName, "%s", path);
  S().kind = kind;
}

int ErrorLogExists(int32_t kind, const char* baseName) {
  S().kind = kind;
  char path[kLineSize];
  ErrorLogPathBuild(baseName, path, sizeof path);
  S().kind = -1;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  CloseHandle(file);
  return 1;
}

bool ErrorLogEditorStart(const char* mainIni, const char* logPath) {
  char editor[MAX_PATH] = {};
  GetPrivateProfileStringA("Editor", "Editor", "*", editor, sizeof editor, mainIni);
  char windows[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, sizeof windows);
  std::string program = editor;
  if (program.empty() || program == "*") {
    program = std::string(windows) + "\\NotePad.exe";
  } else if (const size_t at = program.find("%s"); at != std::string::npos) {
    program.replace(at, 2, windows);
  }
  // The program and the path are two quoted words: the path stays one argument of the
  // editor, whatever blanks or command characters it holds.
  std::string line = "\"" + program + "\" \"" + (logPath ? logPath : "") + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return false;
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return true;
}

void OpenLogInEditor(HWND owner, int32_t closeOwner, int32_t kind, const char* baseName) {
  S().kind = kind;
  char path[kLineSize];
  ErrorLogPathBuild(baseName, path, sizeof path);
  S().kind = -1;
  ErrorLogContext& c = ErrorLogContextGet();
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    char text[2 * kLineSize];
    std::snprintf(text, sizeof text, Electrical(304).c_str(), path);
    c.messageBox(owner, text);
    return;
  }
  CloseHandle(file);
  if (c.logViewerOpen(path)) {
    if (closeOwner && owner) SendMessageA(owner, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  const std::string mainIni = std::string(ModuleInstallRoot()) + "TarvoWin32\\Q_win.ini";
  const ApplDllVezMu* host = ModuleHost();
  if (!ErrorLogEditorStart(host ? host->MainIniPath : mainIni.c_str(), path)) {
    char text[2 * kLineSize];
    std::snprintf(text, sizeof text, Module(71).c_str(), path);
    c.messageBox(owner, text);
  }
}

void ErrorListSetLastCode(int32_t code) { S().lastCode = code; }

void ErrorListSetSummary(int32_t on, HINSTANCE source) {
  S().options[kErrorSumm].value = on ? 1 : 0;
  S().summarySource = source;
}

void LoadErrorListOptions(HWND dialog, const char* key) {
  ErrorLogState& s = S();
  const char* k = key && *key ? key : "IsSumm";
  if (std::strncmp(k, s.settingsKey, sizeof s.settingsKey - 1) != 0) s.reload = 1;
  if (s.reload) {
    std::snprintf(s.settingsKey, sizeof s.settingsKey, "%s", k);
    SettingsDefaultFile();
    for (int o = 0; o < kErrorOptions; ++o)
      SettingIntRead(kOptionSections[o], s.settingsKey, &s.options[o].value, &s.options[o].saved,
                     0, 1);
    s.reload = 0;
    if (!Option(kErrorSingl)) s.options[kErrorOnce].value = s.options[kErrorText].value = 1;
  }
  if (dialog) CheckDlgButton(dialog, kSummaryCheck, Option(kErrorSumm) ? BST_CHECKED : BST_UNCHECKED);
  SummaryClear();
}

void SaveErrorListOptions() {
  ErrorLogState& s = S();
  SettingsDefaultFile();
  for (int o = 0; o < kErrorOptions; ++o) {
    SettingIntWrite(kOptionSections[o], s.settingsKey, s.options[o].saved, s.options[o].value);
    s.options[o].saved = s.options[o].value;
  }
  SummaryClear();
}

void EnableErrorListOptions(HWND dialog) {
  const bool enabled = FieldUnit().fieldWritable && LogEnabled();
  EnableWindow(GetDlgItem(dialog, kSummaryCheck), enabled);
  EnableWindow(GetDlgItem(dialog, kOptionsControl), enabled);
  EnableWindow(GetDlgItem(dialog, kSummaryButton), enabled && Option(kErrorSumm));
  ShowWindow(GetDlgItem(dialog, kSummaryButton), enabled ? SW_SHOW : SW_HIDE);
}

void ToggleErrorSummary(HWND dialog) {
  ErrorLogState& s = S();
  s.options[kErrorSumm].value = !s.options[kErrorSumm].value;
  CheckDlgButton(dialog, kSummaryCheck, Option(kErrorSumm) ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, kSummaryButton), LogEnabled() && Option(kErrorSumm));
}

namespace {

void SumBoxRefresh(HWND dialog) {
  int32_t* c = S().dialogCopies;   // single lines, once, texts, unsorted
  if (!c[0]) c[1] = c[2] = 1;
  CheckDlgButton(dialog, kSinglCheck, c[0] ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kOnceCheck, c[1] ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kTextCheck, c[2] ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kUnsortedCheck, c[3] ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, kOnceCheck), c[0] != 0);
  EnableWindow(GetDlgItem(dialog, kTextCheck), c[0] != 0);
}

void SumBoxPlace(HWND dialog) {
  const RECT& a = S().anchor;
  RECT client{};
  GetClientRect(dialog, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  int left = a.left;
  int top = (a.top + a.bottom) / 2 - height / 2;
  const int screenWidth = GetSystemMetrics(SM_CXMAXTRACK);
  const int screenHeight = GetSystemMetrics(SM_CYMAXTRACK);
  left = std::max(GetSystemMetrics(SM_XVIRTUALSCREEN), std::min(left, screenWidth - width));
  top = std::max(GetSystemMetrics(SM_YVIRTUALSCREEN), std::min(top, screenHeight - height));
  SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER);
}

}  // namespace

INT_PTR CALLBACK ErrorSumBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  int32_t* c = S().dialogCopies;
  if (message == WM_HELP || (message == WM_COMMAND && LOWORD(wParam) == kHelpButton)) {
    char help[MAX_PATH];
    SetSystemHelpName("Analyze", help, sizeof help);
    HtmlHelpA(dialog, help, HH_HELP_CONTEXT, kSumBoxHelpContext);
    return TRUE;
  }
  switch (message) {
    case WM_INITDIALOG:
      SumBoxPlace(dialog);
      c[0] = Option(kErrorSingl);
      c[1] = Option(kErrorOnce);
      c[2] = Option(kErrorText);
      c[3] = !Option(kErrorSort);
      SumBoxRefresh(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kSinglCheck:
        case kOnceCheck:
        case kTextCheck:
        case kUnsortedCheck:
          c[LOWORD(wParam) - kSinglCheck] = !c[LOWORD(wParam) - kSinglCheck];
          SumBoxRefresh(dialog);
          return TRUE;
        case IDOK:
          S().options[kErrorSingl].value = c[0];
          S().options[kErrorOnce].value = c[1];
          S().options[kErrorText].value = c[2];
          S().options[kErrorSort].value = !c[3];
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

int OpenErrorSumBox(HWND dialog) {
  GetWindowRect(GetDlgItem(dialog, kSummaryButton), &S().anchor);
  HINSTANCE resources = ModuleResourceInstance();
  return static_cast<int>(DialogBoxParamA(resources, "ErrorSumBox", dialog, ErrorSumBoxProc, 0));
}

}  // namespace modulelib
