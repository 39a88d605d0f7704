// The deviation list's dBASE and HTML writers and the helpers the text forms share.
#include "deviationlists/deviation_list_writers.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "docoutput/dbase_file.h"
#include "docoutput/dbase_text_convert.h"
#include "frame/ell.h"
#include "docoutput/fixed_text.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "frame/xml_file.h"
#include "docoutput/html_markup.h"
#include "moduleentry/module_entry.h"
#include "plans/error_log.h"
#include "stores/field_database.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace deviationlists {

namespace {

constexpr int kMessageNotCreated = 2101;
constexpr int kPlaceKindLayout = 5;
constexpr int kPlaceKindFitting = 6;
// The host's option word: footers dated in the English form.
constexpr int32_t kEnglishDateBit = 0x80000;
// The shell's date form with seconds.
constexpr int32_t kDateWithSeconds = 16;

}  // namespace

bool DeviationListPlaceKind(const DeviationPageRecord& r) {
  return r.kind == kPlaceKindLayout || r.kind == kPlaceKindFitting;
}

const DeviationListContext::Field& DeviationListField(const DeviationListContext& c, int index) {
  static const DeviationListContext::Field none;
  return index >= 0 && index < static_cast<int>(c.fields.size()) ? c.fields[static_cast<size_t>(index)] : none;
}

std::string DeviationListKindName(const DeviationListContext& c, int kind) {
  return c.kindName ? c.kindName(kind) : DeviationKindName(kind);
}

bool DeviationListNext(DeviationPageRecord& r) {
  if (!DeviationPageNext(r)) return false;
  PageProgressAdvance(1);
  return true;
}

void DeviationListNotCreated(const char* path) {
  HWND owner = Worker().progressDialog ? Worker().progressDialog : GetActiveWindow();
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), kMessageNotCreated, path, 16, 0);
  WorkerKeepRunningSet(0);
}

std::string DeviationListSentence(int pages) {
  if (pages == 0) return "Az állomás dokumentációjában nincs eltérés bejegyzés!!!"_cp.c_str();
  char text[128];
  std::snprintf(text, sizeof text, "Az állomás dokumentációjában összesen %i. tervlapon van eltérés bejegyzés!!!"_cp.c_str(),
                pages);
  return text;
}

std::string DeviationListProgressText(const DeviationListContext& c, const DeviationPageRecord& r) {
  std::string line = "=" + DeviationListField(c, r.fieldIndex).name;
  if (DeviationListPlaceKind(r)) line += "+" + docoutput::FixedText(r.placeText);
  for (const std::string& part : {docoutput::FixedText(r.drawingNumber), docoutput::FixedText(r.revisionMark), docoutput::FixedText(r.drawingDate),
                                  DeviationPageNumber(r), DeviationListKindName(c, r.kind)})
    line += " " + part;
  return line;
}

void DeviationListProgressLine(const DeviationListContext& c, const DeviationPageRecord& r) {
  ProgressStatusText(DeviationListProgressText(c, r).c_str());
}

// ---- dBASE ----

namespace {

const std::vector<docoutput::DbaseField>& DeviationDbfFields() {
  static const std::vector<docoutput::DbaseField> fields = {
      {"RIZEZER1", 37}, {"RIZEZER2", 37}, {"MEZO", 18},      {"MEZONEV1", 37},  {"MEZONEV2", 37}, {"SZERHELY", 35},
      {"SZERMAGY", 33}, {"RAJZSZAM", 25}, {"RAJZKOD", 25},   {"RAJZDATUM", 16}, {"TORES", 4},     {"VALTOZAS", 73},
      {"VALTDATUM", 16}, {"LAPSZAM", 10}, {"RAJZFAJTA", 33}, {"LEZARO", 2}};
  return fields;
}

constexpr size_t kPageNumberField = 13;

}  // namespace

bool DeviationDbfHeaderWrite(docoutput::DbaseWriter& file, int mode, const char* path) { return docoutput::WriteDbfHeader(file, mode, path); }

void DeviationDbfRecordWrite(docoutput::DbaseWriter& file, const DeviationListContext& c, const DeviationPageRecord& r) {
  const DeviationListContext::Field& f = DeviationListField(c, r.fieldIndex);
  const bool place = DeviationListPlaceKind(r);
  std::vector<std::string> values = {c.facility1,
                                     c.facility2,
                                     c.fieldPrefix + f.name,
                                     f.title1,
                                     f.title2,
                                     place ? docoutput::FixedText(r.placeText) : "",
                                     place ? docoutput::FixedText(r.placeDescription) : "",
                                     docoutput::FixedText(r.drawingNumber),
                                     docoutput::FixedText(r.drawingCode),
                                     docoutput::FixedText(r.drawingDate),
                                     docoutput::FixedText(r.revisionMark),
                                     docoutput::FixedText(r.revisionText),
                                     docoutput::FixedText(r.revisionDate),
                                     DeviationPageNumber(r),
                                     DeviationListKindName(c, r.kind),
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
  HibaNaplo(0, "   --- '.Dbf' formátumú lista készítése."_cp);
  docoutput::DbaseWriter file(DeviationDbfFields());
  if (!DeviationDbfHeaderWrite(file, -1, path)) {
    DeviationListNotCreated(path);
    return 1;
  }
  DeviationPageCount();
  DeviationPageRecord r;
  while (WorkerKeepRunning() && DeviationListNext(r)) {
    if (!r.deviation) continue;
    DeviationListProgressLine(c, r);
    DeviationDbfRecordWrite(file, c, r);
  }
  DeviationDbfHeaderWrite(file, 2, path);
  return 0;
}

// ---- HTML ----

namespace {

struct Attr {
  const char* name;
  const char* value;
};

std::string Attrs(std::initializer_list<Attr> list) {
  char buffer[512] = {};
  for (const Attr& a : list) xml::AddAttrib(buffer, a.name, a.value, sizeof buffer);
  return buffer;
}

// The writer stops at the first failure and keeps the keep-running word cleared: after it
// nothing more is written.
class HtmlList {
 public:
  bool ok = true;
  void Open(const char* name, const std::string& attributes = "") {
    if (ok) Check(xml::Begin(name, attributes.c_str()));
  }
  void Shut(const char* name, int lineBreak = 1) {
    if (ok) Check(xml::End(name, lineBreak));
  }
  // A data text: always escaped.
  void Say(const std::string& text, int lineBreak = 1) {
    if (ok) Check(xml::WriteStatment(docoutput::HtmlEscaped(text).c_str(), lineBreak));
  }
  void Note(const std::string& text) {
    if (ok) Check(xml::Comment(text.c_str()));
  }
  // An element closed without an end tag.
  void Unclosed(const char* name) {
    if (ok) Check(xml::HTMLClose(name));
  }
  void Break() {
    if (ok) Check(xml::Begin("br", ""));
    if (ok) Check(xml::HTMLClose("br"));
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
  const DeviationListContext::Field& f = DeviationListField(c, index);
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
    h.Cell(C(14), docoutput::FixedText(entries[i].name), false);
    h.Cell(C(15), when, false);
    h.Shut("tr");
  }
  h.Shut("table");
  h.Shut("td");
  h.Shut("tr");
  h.Shut("table");
}

void PlanRow(HtmlList& h, const DeviationListContext& c, const DeviationPageRecord& r, int key) {
  const bool place = DeviationListPlaceKind(r);
  h.Open("tr");
  h.Cell(C8(120), TextOrDash(DeviationListKindName(c, r.kind)), false);
  h.Cell(C8(120), TextOrDash(place ? docoutput::FixedText(r.placeText) : ""), true);
  h.Cell(C8(140), TextOrDash(place ? docoutput::FixedText(r.placeDescription) : ""), true);
  h.Cell(C8(140), TextOrDash(docoutput::FixedText(r.drawingNumber)), false);
  h.Cell(C8(120), TextOrDash(docoutput::FixedText(r.drawingCode)), false);
  h.Cell(C8(80), TextOrDash(docoutput::FixedText(r.drawingDate)), false);
  h.Cell(C(9), TextOrDash(docoutput::FixedText(r.revisionMark)), false);
  h.Cell(C(10), TextOrDash(docoutput::FixedText(r.revisionText)), true);
  h.Cell(C8(80), TextOrDash(docoutput::FixedText(r.revisionDate)), false);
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
  h.Say(DeviationListSentence(listed));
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
  if (xml::Open(path) != 0) {
    WorkerKeepRunningSet(0);
    return 1;
  }
  // Markup is written as it stands; every data text is escaped by the list itself.
  xml::XmlRawAttributesSet();
  HtmlList h;
  Head(h, c);
  int listed = 0;
  int lastField = -1, lastKind = 255, lastSub = -1;
  bool table = false, row = false;
  DeviationPageCount();
  DeviationPageRecord r;
  while (h.ok && WorkerKeepRunning() && DeviationListNext(r)) {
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
    PlanRow(h, c, r, DeviationPageCurrent());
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
  xml::Close();
  return h.ok ? 0 : 1;
}

int DeviationListDbfWrite(const char* path, DeviationListContext c) {
  // The table's texts go through the code page conversion the user chose.
  const bool converting = docoutput::DbaseConvertOpen();
  if (converting) c.convert = [](char* text) {
    docoutput::DbaseConvertText(text);
    return 0;
  };
  const int result = WriteDeviationListDbf(path, c);
  if (converting) docoutput::DbaseConvertClose();
  return result;
}

DeviationListContext DeviationListContextFromProject() {
  DeviationListContext c;
  const ProjectHeaderRecord& h = ProjectHeader();
  c.projectName = FieldProject().projectName;
  c.facility1 = docoutput::FixedText(h.title);
  c.facility2 = docoutput::FixedText(h.text84);
  c.designer = docoutput::FixedText(h.text126);
  // The header's title block names run designer, controller, first designer, editor,
  // boss, then the job number and the order (31 bytes each from offset 126).
  const char* rest = reinterpret_cast<const char*>(h.rest);
  const char* roles[6] = {rest, h.text188, h.text157, h.text219, rest + 31, rest + 62};
  for (int i = 0; i < 6; ++i) c.roles[i] = docoutput::FixedText(roles[i], 31);
  const FieldNameTable& names = ProjectFieldNames();
  const FieldTitleTable& titles = ProjectFieldTitles();
  c.fields.resize(kFieldSlots);
  for (int i = 0; i < kFieldSlots; ++i)
    c.fields[static_cast<size_t>(i)] = {docoutput::FixedText(names.designation[i]), docoutput::FixedText(titles.title[i]),
                                        docoutput::FixedText(titles.title2[i])};
  // The field sign of the designation settings; the text headings put it before a
  // field's name only while the place sign is set too.
  const ProjectSettingsRecord& settings = CurrentProjectSettings();
  if (settings.designationChars[0] != 0) c.fieldPrefix = std::string(1, settings.designationChars[0]);
  if (static_cast<unsigned char>(settings.designationChars[1]) > 32) c.designationChar = settings.designationChars[0];
  if (const Ell* ell = ModuleEll()) c.user = docoutput::FixedText(ell->Identification.UserName);
  const ApplDllVezMu* host = ModuleHost();
  c.englishDate = host && (host->SystemOptionBits & kEnglishDateBit) != 0;
  // The time of listing in the shell's form with seconds, as UTC.
  SYSTEMTIME now{};
  GetSystemTime(&now);
  char when[64] = "";
  DateString(when, now, kDateWithSeconds);
  c.listTime = when;
  return c;
}

}  // namespace deviationlists
