// The deviation list writers: text, dBASE and HTML.
#include "deviation_lists.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "fixed_text.h"
#include "dbase_file.h"
#include "dbase_text_convert.h"
#include "ell.h"
#include "deviation_register.h"
#include "moduleentry/module_entry.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "frame/xml_file.h"
#include "html_markup.h"
#include "plans/error_log.h"
#include "stores/field_database.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32_file.h"

namespace {

constexpr int kMessageNotCreated = 2101;
constexpr int kCommonField = 254;
constexpr int kPlaceKindLayout = 5;
constexpr int kPlaceKindFitting = 6;


bool PlaceKind(const DeviationPageRecord& r) { return r.kind == kPlaceKindLayout || r.kind == kPlaceKindFitting; }

const DeviationListContext::Field& FieldOf(const DeviationListContext& c, int index) {
  static const DeviationListContext::Field none;
  return index >= 0 && index < static_cast<int>(c.fields.size()) ? c.fields[static_cast<size_t>(index)] : none;
}

// The next record for a writer, counted in the run's progress.
bool ListNext(DeviationPageRecord& r) {
  if (!DeviationPageNext(r)) return false;
  PageProgressAdvance(1);
  return true;
}

void NotCreated(const char* path) {
  HWND owner = Worker().progressDialog ? Worker().progressDialog : GetActiveWindow();
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), kMessageNotCreated, path, 16, 0);
  WorkerKeepRunningSet(0);
}

std::string Sentence(int pages) {
  if (pages == 0) return "Az állomás dokumentációjában nincs eltérés bejegyzés!!!"_cp.c_str();
  char text[128];
  std::snprintf(text, sizeof text, "Az állomás dokumentációjában összesen %i. tervlapon van eltérés bejegyzés!!!"_cp.c_str(),
                pages);
  return text;
}

// ---- Text ----

const char* const kMonths[12] = {"január..."_cp,  "február..."_cp,  "március..."_cp,    "április..."_cp,
                                 "május..."_cp,   "június..."_cp,   "július..."_cp,     "augusztus..."_cp,
                                 "szeptember..."_cp, "október..."_cp, "november..."_cp, "december..."_cp};

class TextList {
 public:
  TextList(HANDLE file, const DeviationListContext& c) : file_(file), c_(c) {
    for (int m = 0; m < 12; ++m) {
      char text[14] = {};
      PlanString(69 + m, text, sizeof text);
      months_[m] = text[0] ? text : kMonths[m];
    }
  }

  void Line(const std::string& text, int needed) {
    if (needed > 0 && lines_ + needed > c_.linePage - 4) {
      Footer();
      Header();
    }
    Put("\r\n" + (text.empty() ? std::string() : "    " + text));
    ++lines_;
  }

  void Header() {
    if (pages_ >= 1 && c_.pageFeed) Put("\x0C");
    lines_ = 0;
    Line("", 0);
    Line(std::string(52, ' ') + "Tervlap eltérések jegyzéke"_cp.c_str(), 0);
    Line(std::string(131, '_'), 0);
    ++pages_;
  }

  void Footer() {
    if (lines_ == 0) return;
    while (lines_ < c_.linePage - 4) Line("", 0);
    Line(std::string(131, '_'), 0);
    SYSTEMTIME now{};
    GetSystemTime(&now);
    char date[96];
    const char* month = months_[(now.wMonth + 11) % 12].c_str();
    if (c_.englishDate)
      std::snprintf(date, sizeof date, "Created: %i. %s %i.", now.wDay, month, now.wYear);
    else
      std::snprintf(date, sizeof date, "Készült: %i. %s %i."_cp.c_str(), now.wYear, month, now.wDay);
    Line(date, 0);
    const std::string number = "-" + std::to_string(pages_) + ".-";
    Line(std::string(static_cast<size_t>(std::max<int>(0, 65 - static_cast<int>(number.size()) / 2)), ' ') + number, 0);
    Line(std::string(109, ' ') + "TarvoCAD VOLMARK V10.1", 0);
  }

  void FieldHeading(const DeviationPageRecord& r) {
    if (first_) {
      Line(std::string("Létesítmény neve:   "_cp.c_str()) + c_.facility1, 1);
      Line(std::string(20, ' ') + c_.facility2, 1);
    } else if (c_.pageField) {
      Footer();
      Header();
    }
    first_ = false;
    const DeviationListContext::Field& f = FieldOf(c_, r.fieldIndex);
    std::string text = "Mező neve       :   "_cp.c_str();
    if (static_cast<unsigned char>(c_.designationChar) > 32) text += c_.designationChar;
    text += f.name;
    char tail[64];
    if (r.fieldIndex == kCommonField)
      std::snprintf(tail, sizeof tail, "  (%s)", "létesítmény közös tervek"_cp.c_str());
    else
      std::snprintf(tail, sizeof tail, "  (%2i. %s)", r.fieldIndex + 1, "mező"_cp.c_str());
    Line(text + tail, 6);
    Line(std::string(20, ' ') + f.title1, 1);
    Line(std::string(20, ' ') + f.title2, 1);
    Line("", 1);
  }

  static void At(std::string& line, size_t column, const std::string& text) {
    if (line.size() < column) line.append(column - line.size(), ' ');
    line += text;
  }

  static std::string PageColumn(std::string line, const DeviationPageRecord& r) {
    const std::string number = DeviationPageNumber(r);
    At(line, 131 > number.size() ? 131 - number.size() : 0, number);
    return line;
  }

  void FullRow(const DeviationPageRecord& r) {
    std::string line;
    At(line, 0, PlaceKind(r) ? FixedText(r.placeText) : "");
    At(line, 35, FixedText(r.drawingNumber));
    At(line, 60, FixedText(r.drawingCode));
    At(line, 85, FixedText(r.drawingDate));
    At(line, 101, FixedText(r.revisionMark));
    At(line, 105, FixedText(r.revisionDate));
    Line(PageColumn(line, r), 1);
  }

  void PageRow(const DeviationPageRecord& r) { Line(PageColumn("", r), 1); }

  void Closing(int listed) {
    const std::string sentence = Sentence(listed);
    if (lines_ >= c_.linePage - 5) {
      Footer();
      lines_ = 0;
    }
    while (lines_ < c_.linePage - 6) Line("", 0);
    const int indent = 65 - static_cast<int>(sentence.size()) / 2;
    Line(std::string(static_cast<size_t>(std::max(0, indent)), ' ') + sentence, 0);
    Footer();
  }

 private:
  void Put(const std::string& bytes) {
    DWORD written = 0;
    WriteFile(file_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }
  HANDLE file_;
  const DeviationListContext& c_;
  std::string months_[12];
  int lines_ = -1;
  int pages_ = 0;
  bool first_ = true;
};

HANDLE Create(const char* path) {
  return CreateFileA(path, GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::string DeviationListProgressText(const DeviationListContext& c, const DeviationPageRecord& r) {
  std::string line = "=" + FieldOf(c, r.fieldIndex).name;
  if (PlaceKind(r)) line += "+" + FixedText(r.placeText);
  for (const std::string& part : {FixedText(r.drawingNumber), FixedText(r.revisionMark), FixedText(r.drawingDate),
                                  DeviationPageNumber(r), DeviationKindName(r.kind)})
    line += " " + part;
  return line;
}

void DeviationListProgressLine(const DeviationListContext& c, const DeviationPageRecord& r) {
  ProgressStatusText(DeviationListProgressText(c, r).c_str());
}

int WriteDeviationListTxt(const char* path, const DeviationListContext& c) {
  HANDLE file = Create(path);
  if (file == INVALID_HANDLE_VALUE) {
    NotCreated(path);
    return 1;
  }
  TextList list(file, c);
  list.Header();
  int listed = 0;
  int lastField = -1, lastKind = 255, lastSub = -1, kindRows = -1;
  DeviationPageCount();
  DeviationPageRecord r;
  while (ListNext(r)) {
    if (!WorkerKeepRunning()) {
      CloseHandle(file);
      return 0;
    }
    if (!r.deviation) continue;
    DeviationListProgressLine(c, r);
    ++listed;
    if (r.fieldIndex != lastField) {
      lastField = r.fieldIndex;
      lastKind = 255;
      lastSub = -1;
      kindRows = -1;
      list.FieldHeading(r);
    }
    if (r.kind != lastKind) {
      lastKind = r.kind;
      list.Line(DeviationKindName(r.kind) + ":", 2);
      list.FullRow(r);
      kindRows = 0;
      lastSub = r.sub;
    } else if (kindRows == -1 || r.sub != lastSub) {
      list.FullRow(r);
      ++kindRows;
      lastSub = r.sub;
    } else {
      list.PageRow(r);
    }
  }
  list.Closing(listed);
  CloseHandle(file);
  return 0;
}

// ---- dBASE ----

namespace {

const std::vector<DbaseField>& DeviationDbfFields() {
  static const std::vector<DbaseField> fields = {
      {"RIZEZER1", 37}, {"RIZEZER2", 37}, {"MEZO", 18},      {"MEZONEV1", 37},  {"MEZONEV2", 37}, {"SZERHELY", 35},
      {"SZERMAGY", 33}, {"RAJZSZAM", 25}, {"RAJZKOD", 25},   {"RAJZDATUM", 16}, {"TORES", 4},     {"VALTOZAS", 73},
      {"VALTDATUM", 16}, {"LAPSZAM", 10}, {"RAJZFAJTA", 33}, {"LEZARO", 2}};
  return fields;
}

constexpr size_t kPageNumberField = 13;

}  // namespace

bool DeviationDbfHeaderWrite(DbaseWriter& file, int mode, const char* path) { return WriteDbfHeader(file, mode, path); }

void DeviationDbfRecordWrite(DbaseWriter& file, const DeviationListContext& c, const DeviationPageRecord& r) {
  const DeviationListContext::Field& f = FieldOf(c, r.fieldIndex);
  const bool place = PlaceKind(r);
  std::vector<std::string> values = {c.facility1,
                                     c.facility2,
                                     c.fieldPrefix + f.name,
                                     f.title1,
                                     f.title2,
                                     place ? FixedText(r.placeText) : "",
                                     place ? FixedText(r.placeDescription) : "",
                                     FixedText(r.drawingNumber),
                                     FixedText(r.drawingCode),
                                     FixedText(r.drawingDate),
                                     FixedText(r.revisionMark),
                                     FixedText(r.revisionText),
                                     FixedText(r.revisionDate),
                                     DeviationPageNumber(r),
                                     DeviationKindName(r.kind),
                                     ""};
  if (c.convert)
    for (size_t i = 0; i < values.size(); ++i) {
      if (i == kPageNumberField) continue;
      char text[128] = {};
      std::snprintf(text, sizeof text, "%s", values[i].c_str());
      c.convert(text);
      values[i] = text;
    }
  file.Append(values);
}

int WriteDeviationListDbf(const char* path, const DeviationListContext& c) {
  DbaseWriter file(DeviationDbfFields());
  if (!DeviationDbfHeaderWrite(file, -1, path)) {
    NotCreated(path);
    return 1;
  }
  DeviationPageCount();
  DeviationPageRecord r;
  while (WorkerKeepRunning() && ListNext(r)) {
    if (!r.deviation) continue;
    DeviationListProgressLine(c, r);
    DeviationDbfRecordWrite(file, c, r);
  }
  DeviationDbfHeaderWrite(file, 2, path);
  return 0;
}

// ---- HTML ----

namespace {
// The shell's date form with seconds.
constexpr int32_t kDateWithSeconds = 16;
}  // namespace

namespace {

struct Attr {
  const char* name;
  const char* value;
};

std::string Attrs(std::initializer_list<Attr> list) {
  char buffer[512] = {};
  for (const Attr& a : list) AddAttrib(buffer, a.name, a.value, sizeof buffer);
  return buffer;
}

// The writer stops at the first failure and keeps the keep-running word cleared: after it
// nothing more is written.
class HtmlList {
 public:
  bool ok = true;
  void Open(const char* name, const std::string& attributes = "") {
    if (ok) Check(Begin(name, attributes.c_str()));
  }
  void Shut(const char* name, int lineBreak = 1) {
    if (ok) Check(End(name, lineBreak));
  }
  // A data text: always escaped.
  void Say(const std::string& text, int lineBreak = 1) {
    if (ok) Check(WriteStatment(HtmlEscaped(text).c_str(), lineBreak));
  }
  void Note(const std::string& text) {
    if (ok) Check(Comment(text.c_str()));
  }
  // An element closed without an end tag.
  void Unclosed(const char* name) {
    if (ok) Check(HTMLClose(name));
  }
  void Break() {
    if (ok) Check(Begin("br", ""));
    if (ok) Check(HTMLClose("br"));
  }
  void Rule() {
    Open("table", Attrs({{"height", "3"}, {"width", "100%"}, {"cellspacing", "0"}, {"cellpadding", "0"},
                         {"bgcolor", "#000080"}, {"border", "0"}}));
    Open("tr");
    Open("td");
    Shut("td");
    Shut("tr");
    Shut("table");
  }
  void BandOpen() {
    Open("table", Attrs({{"width", "100%"}, {"bgcolor", "#cee9ff"}}));
    Open("tr");
  }
  void BandClose() {
    Shut("tr");
    Shut("table");
  }
  void Cell(const std::string& attributes, const std::string& text, bool strong) {
    Open("td", attributes);
    Open("font", Attrs({{"size", "2"}}));
    if (strong) Open("strong");
    Say(text);
    if (strong) Shut("strong");
    Shut("font");
    Shut("td");
  }
  void Empty(const std::string& attributes) {
    Open("td", attributes);
    Shut("td");
  }

 private:
  void Check(int result) {
    if (result != 0 && ok) {
      ok = false;
      WorkerKeepRunningSet(0);
    }
  }
};

const std::string& C(int n) {
  static const std::string sets[] = {
      "",
      Attrs({{"valign", "middle"}, {"align", "center"}}),
      Attrs({{"valign", "middle"}, {"align", "left"}, {"width", "20"}}),
      Attrs({{"valign", "middle"}, {"align", "left"}, {"width", "100"}}),
      Attrs({{"valign", "middle"}, {"align", "left"}}),
      Attrs({{"valign", "middle"}, {"align", "left"}, {"width", "120"}}),
      Attrs({{"valign", "middle"}, {"align", "center"}, {"width", "120"}, {"bgcolor", "#ffffff"}}),
      Attrs({{"valign", "middle"}, {"align", "left"}, {"bgcolor", "#e0ffff"}}),
      "",
      Attrs({{"valign", "top"}, {"align", "center"}, {"width", "30"}, {"bgcolor", "#ffffff"}}),
      Attrs({{"valign", "top"}, {"align", "left"}, {"bgcolor", "#ffffff"}}),
      Attrs({{"valign", "top"}, {"align", "right"}, {"width", "280"}, {"bgcolor", "#ffffff"}}),
      Attrs({{"valign", "top"}, {"align", "center"}, {"width", "60"}, {"bgcolor", "#ffffff"}}),
      Attrs({{"width", "220"}, {"valign", "top"}, {"align", "left"}, {"bgcolor", "#ffffff"}}),
      Attrs({{"valign", "middle"}, {"align", "left"}, {"bgcolor", "#ffffff"}}),
      Attrs({{"valign", "middle"}, {"align", "left"}, {"width", "100"}, {"bgcolor", "#ffffff"}}),
      Attrs({{"valign", "middle"}, {"align", "center"}, {"width", "200"}})};
  return sets[n];
}

std::string C8(int width) {
  return Attrs({{"valign", "top"}, {"align", "left"}, {"width", std::to_string(width).c_str()}, {"bgcolor", "#ffffff"}});
}

std::string TableD() {
  return Attrs({{"width", "100%"}, {"cellspacing", "1"}, {"cellpadding", "1"}, {"bgcolor", "#e0ffff"}, {"border", "1"}});
}

void PeopleTable(HtmlList& h, const std::vector<std::pair<std::string, std::string>>& rows) {
  h.BandOpen();
  h.Empty(C(2));
  h.Empty(C(3));
  h.Open("td", C(4));
  h.Open("table", Attrs({{"width", "400"}, {"cellspacing", "1"}, {"cellpadding", "1"}, {"bgcolor", "#cee9ff"},
                         {"border", "1"}}));
  for (const auto& [label, value] : rows) {
    h.Open("tr");
    h.Cell(C(5), label, false);
    h.Cell(C(4), value, false);
    h.Shut("tr");
  }
  h.Shut("table");
  h.Shut("td");
  h.BandClose();
}

void Head(HtmlList& h, const DeviationListContext& c) {
  h.Open("html");
  h.Open("head");
  h.Open("title");
  h.Say("TarvoCAD VOLMARK 'Eltérés bejegyzések listája'"_cp.c_str(), 0);
  h.Shut("title", 0);
  h.Open("meta", Attrs({{"http-equiv", "Content-Type"}, {"content", "text/html; charset=windows-1250"}}));
  h.Unclosed("meta");
  h.Open("meta", Attrs({{"content", "TarvoCAD VOLMARK V8.30"}, {"name", "SORAN állomások szekunder dokumentációi"_cp}}));
  h.Unclosed("meta");
  h.Shut("head");
  h.Open("body", Attrs({{"bgcolor", "#275579"}, {"text", "#000000"}}));
  // A "--" of a name would end the comment early.
  auto comment = [&h](std::string text) {
    for (size_t at; (at = text.find("--")) != std::string::npos;) text[at + 1] = ' ';
    h.Note(text);
  };
  comment("   Létesítmény: "_cp.c_str() + c.projectName);
  comment("     Alállomás: "_cp.c_str() + c.facility1 + ", " + c.facility2);
  comment("       Tervező: "_cp.c_str() + c.user);
  comment("   Lista készítés időpontja: "_cp.c_str() + c.listTime);
  comment("   Modul verziója: V10.1.220410"_cp.c_str());
  h.Rule();
  h.BandOpen();
  h.Open("td", C(1));
  h.Open("font", Attrs({{"size", "3"}}));
  h.Open("strong");
  h.Say("Állomás dokumentáció eltérések listája"_cp.c_str());
  h.Shut("strong");
  h.Shut("font");
  h.Shut("td");
  h.BandClose();
  h.BandOpen();
  h.Empty(C(2));
  h.Cell(C(3), "Alállomás:"_cp.c_str(), false);
  h.Open("td", C(4));
  h.Open("font", Attrs({{"size", "2"}}));
  h.Open("strong");
  h.Say(TextOrDash(c.facility1));
  if (!c.facility2.empty()) {
    h.Break();
    h.Say(c.facility2);
  }
  h.Shut("strong");
  h.Shut("font");
  h.Shut("td");
  h.BandClose();
  std::vector<std::pair<std::string, std::string>> people = {{"Tervező:"_cp.c_str(), TextOrDash(c.designer)}};
  const char* const kRoles[6] = {"Osztályvezető:"_cp, "Vezető tervező:"_cp, "Ellenőr:"_cp,
                                 "Szerkesztő:"_cp,    "Munkaszám:"_cp,      "Megrendelés:"_cp};
  for (int i = 0; i < 6; ++i)
    if (!c.roles[i].empty()) people.push_back({kRoles[i], c.roles[i]});
  PeopleTable(h, people);
  PeopleTable(h, {{"Listázási időpont:"_cp.c_str(), TextOrDash(c.listTime)}});
  h.Rule();
}

void FieldHeading(HtmlList& h, const DeviationListContext& c, int index) {
  const DeviationListContext::Field& f = FieldOf(c, index);
  h.Break();
  h.Open("table", TableD());
  h.Open("tr");
  h.Cell(C(6), "=" + f.name, true);
  std::string titles = f.title1;
  if (!f.title2.empty()) titles += ", " + f.title2;
  h.Cell(C(7), titles.empty() ? "-" : titles, false);
  h.Shut("tr");
  h.Shut("table");
}

void PageBlock(HtmlList& h, const DeviationPageRecord& r, int key) {
  h.Open("table", Attrs({{"width", "280"}, {"cellspacing", "0"}, {"cellpadding", "0"}, {"bgcolor", "#ffffff"},
                         {"border", "0"}}));
  h.Open("tr");
  h.Cell(C(12), DeviationPageNumber(r), false);
  h.Open("td", C(13));
  h.Open("table", Attrs({{"width", "100%"}, {"cellspacing", "0"}, {"cellpadding", "0"}, {"bgcolor", "#ffffff"},
                         {"border", "0"}}));
  DeviationEntry entries[kDeviationEntriesPerPage];
  const int n = GetPageDeviationEntries(entries, key);
  for (int i = 0; i < n; ++i) {
    FILETIME local{};
    SYSTEMTIME t{};
    FileTimeToLocalFileTime(&entries[i].earliest, &local);
    FileTimeToSystemTime(&local, &t);
    char when[64] = "";
    DateString(when, t, kDateWithSeconds);
    h.Open("tr");
    h.Cell(C(14), FixedText(entries[i].name), false);
    h.Cell(C(15), when, false);
    h.Shut("tr");
  }
  h.Shut("table");
  h.Shut("td");
  h.Shut("tr");
  h.Shut("table");
}

void PlanRow(HtmlList& h, const DeviationPageRecord& r, int key) {
  const bool place = PlaceKind(r);
  h.Open("tr");
  h.Cell(C8(120), TextOrDash(DeviationKindName(r.kind)), false);
  h.Cell(C8(120), TextOrDash(place ? FixedText(r.placeText) : ""), true);
  h.Cell(C8(140), TextOrDash(place ? FixedText(r.placeDescription) : ""), true);
  h.Cell(C8(140), TextOrDash(FixedText(r.drawingNumber)), false);
  h.Cell(C8(120), TextOrDash(FixedText(r.drawingCode)), false);
  h.Cell(C8(80), TextOrDash(FixedText(r.drawingDate)), false);
  h.Cell(C(9), TextOrDash(FixedText(r.revisionMark)), false);
  h.Cell(C(10), TextOrDash(FixedText(r.revisionText)), true);
  h.Cell(C8(80), TextOrDash(FixedText(r.revisionDate)), false);
  h.Open("td", C(11));
  PageBlock(h, r, key);
}

void Summary(HtmlList& h, int listed) {
  h.Break();
  h.Rule();
  h.BandOpen();
  h.Empty(C(1));
  h.BandClose();
  h.BandOpen();
  h.Empty(C(2));
  h.Empty(C(3));
  h.Cell(C(4), "Eltérés lapok összegzése:"_cp.c_str(), true);
  h.BandClose();
  h.BandOpen();
  h.Open("td", C(1));
  h.Open("font", Attrs({{"size", "3"}, {"color", "#ff0000"}}));
  h.Open("strong");
  h.Say(Sentence(listed));
  h.Shut("strong");
  h.Shut("font");
  h.Shut("td");
  h.BandClose();
  h.Rule();
}

void Footer(HtmlList& h) {
  h.Break();
  h.Rule();
  h.BandOpen();
  h.Open("td", C(16));
  h.Open("a", Attrs({{"href", "mailto:info@tarvocad.example"}}));
  h.Say("info@tarvocad.example");
  h.Shut("a");
  h.Shut("td");
  h.Open("td", C(1));
  h.Open("font", Attrs({{"size", "2"}}));
  h.Say("TarvoCAD Kft. - Minden jog fenntartva."_cp.c_str());
  h.Shut("font");
  h.Shut("td");
  h.Open("td", C(16));
  h.Open("a", Attrs({{"href", "https://www.tarvocad.example"}}));
  h.Say("www.tarvocad.example");
  h.Shut("a");
  h.Shut("td");
  h.BandClose();
  h.Rule();
  h.Shut("body");
  h.Shut("html");
}

}  // namespace

int WriteDeviationListHtml(const char* path, const DeviationListContext& c) {
  HibaNaplo(0, "   --- '.Html' formátumú lista készítése."_cp);
  if (Open(path) != 0) {
    WorkerKeepRunningSet(0);
    return 1;
  }
  // Markup is written as it stands; every data text is escaped by the list itself.
  XmlRawAttributesSet();
  HtmlList h;
  Head(h, c);
  int listed = 0;
  int lastField = -1, lastKind = 255, lastSub = -1;
  bool table = false, row = false;
  DeviationPageCount();
  DeviationPageRecord r;
  while (h.ok && WorkerKeepRunning() && ListNext(r)) {
    if (!r.deviation) continue;
    DeviationListProgressLine(c, r);
    const bool sameGroup = row && r.fieldIndex == lastField && r.kind == lastKind && r.sub == lastSub;
    if (sameGroup) {
      PageBlock(h, r, DeviationPageCurrent());
      ++listed;
      continue;
    }
    if (row) {
      h.Shut("td");
      h.Shut("tr");
      row = false;
    }
    if (r.fieldIndex != lastField) {
      if (table) h.Shut("table");
      table = false;
      FieldHeading(h, c, r.fieldIndex);
      lastField = r.fieldIndex;
      lastKind = 255;
      lastSub = -1;
    }
    lastKind = r.kind;
    lastSub = r.sub;
    if (!table) {
      h.Open("table", TableD());
      table = true;
    }
    PlanRow(h, r, DeviationPageCurrent());
    row = true;
    ++listed;
  }
  if (row) {
    h.Shut("td");
    h.Shut("tr");
  }
  if (table) h.Shut("table");
  Summary(h, listed);
  Footer(h);
  Close();
  return h.ok ? 0 : 1;
}

// ---- Settings and the output ----

namespace {

// The host's option word: footers dated in the English form.
constexpr int32_t kEnglishDateBit = 0x80000;

constexpr char kSection[] = "DocModDiffrentLists";

DeviationListSettings Defaults() {
  DeviationListSettings s;
  std::snprintf(s.FileName, sizeof s.FileName, "%s", "Éltérések listája"_cp.c_str());
  std::snprintf(s.ErrorMap, sizeof s.ErrorMap, "%s", "EltérésHibaNapló"_cp.c_str());
  return s;
}

DeviationListSettings& Saved() {
  static DeviationListSettings saved = Defaults();
  return saved;
}

struct IntKey {
  const char* key;
  int32_t DeviationListSettings::*value;
  int32_t minimum, maximum;
};
const IntKey kIntKeys[] = {
    {"PathSet", &DeviationListSettings::PathSet, 0, 1},
    {"NameSet", &DeviationListSettings::NameSet, 0, 1},
    {"TypeSet", &DeviationListSettings::TypeSet, 0, 2},
    {"Messages", &DeviationListSettings::Messages, 0, 1},
    {"Errors", &DeviationListSettings::Errors, 0, 1},
    {"WriteErrorMap", &DeviationListSettings::WriteErrorMap, 0, 1},
    {"NewErrorMap", &DeviationListSettings::NewErrorMap, 0, 1},
    {"MainDlgPoint.X", &DeviationListSettings::MainDlgPointX, 0, 32767},
    {"MainDlgPoint.Y", &DeviationListSettings::MainDlgPointY, 0, 32767},
    {"GenDlgPoint.X", &DeviationListSettings::GenDlgPointX, 0, 32767},
    {"GenDlgPoint.Y", &DeviationListSettings::GenDlgPointY, 0, 32767},
    {"PageFeed", &DeviationListSettings::PageFeed, 0, 1},
    {"LinePage", &DeviationListSettings::LinePage, 10, 1024},
    {"PageField", &DeviationListSettings::PageField, 0, 1},
};

}  // namespace

DeviationListSettings& DeviationListOpt() {
  static DeviationListSettings settings = Defaults();
  return settings;
}

void DeviationListSettingsRead() {
  DeviationListSettings& s = DeviationListOpt();
  s = Defaults();
  Saved() = s;
  for (const IntKey& k : kIntKeys) SettingIntRead(kSection, k.key, &(s.*k.value), &(Saved().*k.value), k.minimum, k.maximum);
  SettingTextRead(kSection, "Path", s.Path, Saved().Path, sizeof s.Path);
  SettingTextRead(kSection, "FileName", s.FileName, Saved().FileName, sizeof s.FileName);
  SettingTextRead(kSection, "ErrorMap", s.ErrorMap, Saved().ErrorMap, sizeof s.ErrorMap);
}

void DeviationListSettingsWrite() {
  const DeviationListSettings& s = DeviationListOpt();
  for (const IntKey& k : kIntKeys) SettingIntWrite(kSection, k.key, Saved().*k.value, s.*k.value);
  SettingTextWrite(kSection, "Path", Saved().Path, s.Path);
  SettingTextWrite(kSection, "FileName", Saved().FileName, s.FileName);
  SettingTextWrite(kSection, "ErrorMap", Saved().ErrorMap, s.ErrorMap);
}

std::string DeviationListFileName(const DeviationListSettings& s, const char* projectFolder, const char* projectName) {
  static const char* const kExtensions[3] = {".Txt", ".Dbf", ".Html"};
  std::string folder;
  if (s.PathSet == 1) {
    folder = s.Path[0] ? s.Path : std::string(ModuleInstallRoot()) + "TarvoWin32\\Tmp\\";
    if (folder.back() != '\\') folder += '\\';
  } else {
    folder = std::string(projectFolder) + projectName + ".All\\";
  }
  const std::string name = s.NameSet == 1 ? std::string(s.FileName) : std::string(projectName);
  std::string path = folder + name + kExtensions[s.TypeSet >= 0 && s.TypeSet <= 2 ? s.TypeSet : 2];
  if (path.size() > 319) path.resize(319);
  return path;
}

DeviationListContext DeviationListContextFromProject() {
  DeviationListContext c;
  const ProjectHeaderRecord& h = ProjectHeader();
  c.projectName = FieldProject().projectName;
  c.facility1 = FixedText(h.title);
  c.facility2 = FixedText(h.text84);
  c.designer = FixedText(h.text126);
  // The header's title block names run designer, controller, first designer, editor,
  // boss, then the job number and the order (31 bytes each from offset 126).
  const char* rest = reinterpret_cast<const char*>(h.rest);
  const char* roles[6] = {rest, h.text188, h.text157, h.text219, rest + 31, rest + 62};
  for (int i = 0; i < 6; ++i) c.roles[i] = FixedText(roles[i], 31);
  const FieldNameTable& names = ProjectFieldNames();
  const FieldTitleTable& titles = ProjectFieldTitles();
  c.fields.resize(kFieldSlots);
  for (int i = 0; i < kFieldSlots; ++i)
    c.fields[static_cast<size_t>(i)] = {FixedText(names.designation[i]), FixedText(titles.title[i]),
                                        FixedText(titles.title2[i])};
  // The field sign of the designation settings; the text headings put it before a
  // field's name only while the place sign is set too.
  const ProjectSettingsRecord& settings = CurrentProjectSettings();
  if (settings.designationChars[0] != 0) c.fieldPrefix = std::string(1, settings.designationChars[0]);
  if (static_cast<unsigned char>(settings.designationChars[1]) > 32) c.designationChar = settings.designationChars[0];
  if (const Ell* ell = ModuleEll()) c.user = FixedText(ell->Identification.UserName);
  const ApplDllVezMu* host = ModuleHost();
  c.englishDate = host && (host->SystemOptionBits & kEnglishDateBit) != 0;
  const DeviationListSettings& s = DeviationListOpt();
  c.linePage = s.LinePage;
  c.pageFeed = s.PageFeed;
  c.pageField = s.PageField;
  // The time of listing in the shell's form with seconds, as UTC.
  SYSTEMTIME now{};
  GetSystemTime(&now);
  char when[64] = "";
  DateString(when, now, kDateWithSeconds);
  c.listTime = when;
  return c;
}

int DeviationListWrite(const DeviationListSettings& s, const std::string& path) {
  DeviationListContext c = DeviationListContextFromProject();
  if (s.TypeSet == 0) return WriteDeviationListTxt(path.c_str(), c);
  if (s.TypeSet != 1) return WriteDeviationListHtml(path.c_str(), c);
  // The table's texts go through the code page conversion the user chose.
  const bool converting = DbaseConvertOpen();
  if (converting) c.convert = [](char* text) {
    DbaseConvertText(text);
    return 0;
  };
  const int result = WriteDeviationListDbf(path.c_str(), c);
  if (converting) DbaseConvertClose();
  return result;
}
