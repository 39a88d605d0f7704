// The plan register's HTML page. The tag writer runs in raw mode, so the markup stands
// as written and every text of the project is escaped before it is written.
#include "plan_register_html.h"

#include <cstdio>
#include <cstring>

#include "docoutput/collection_registry.h"
#include "cp1250.h"
#include "docoutput/fixed_text.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "frame/xml_file.h"
#include "docoutput/html_page_info.h"
#include "docoutput/html_markup.h"
#include "plan_register_files.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace docoutput {

namespace {

constexpr const char* kBand = "#cee9ff";
constexpr const char* kTitleRowColour = "#ffffcc";
constexpr const char* kSection = "PlansLists";

struct PageState {
  bool read = false;
  bool headerPending = true;
  bool pageBreakDone = true;
  int stripe = 0;
  int width = 500;
  HtmlPageInfo info;
};
PageState& P() {
  static PageState state;
  return state;
}

const PlanRegisterHtmlSettings& S() { return PlanRegisterHtmlOpt(); }

int CellWidth(int column) { return static_cast<int>(S().columnSize[column] * 4); }

bool TableOpen(const char* background) {
  HtmlAttributes a;
  a.Add("width", P().width).Add("align", "center").Add("bgcolor", background);
  return HtmlTag("table", a.text) && HtmlTag("tr");
}

bool TableShut() { return HtmlShut("tr") && HtmlShut("table"); }

// A cell of the project tables: an optional width, a font of size 2, the text.
bool BandCell(int width, const std::string& text, bool strong = false) {
  HtmlAttributes a;
  a.Add("valign", "middle").Add("align", "left");
  if (width > 0) a.Add("width", width);
  HtmlAttributes font;
  font.Add("size", 2);
  if (!HtmlTag("td", a.text)) return false;
  if (text.empty()) return HtmlShut("td");
  if (!HtmlTag("font", font.text)) return false;
  if (strong && (!HtmlTag("strong") || !HtmlSay(text, 0) || !HtmlShut("strong", 0))) return false;
  if (!strong && !HtmlSay(text, 1)) return false;
  return HtmlShut("font") && HtmlShut("td");
}

// The frame of the project data and date tables: two cells before an inner table.
bool PairTableOpen() {
  HtmlAttributes cell;
  cell.Add("valign", "middle").Add("align", "left");
  HtmlAttributes inner;
  inner.Add("width", 400).Add("cellspacing", 1).Add("cellpadding", 1).Add("bgcolor", kBand).Add("border", 1);
  return TableOpen(kBand) && BandCell(20, "") && BandCell(100, "") && HtmlTag("td", cell.text) &&
         HtmlTag("table", inner.text);
}

bool PairRow(const std::string& label, const std::string& value) {
  return HtmlTag("tr") && BandCell(120, label) && BandCell(0, value) && HtmlShut("tr");
}

bool PairTableShut() { return HtmlShut("table") && HtmlShut("td") && TableShut(); }

bool ProjectTables() {
  const HtmlPageInfo& info = P().info;
  if (!TableOpen(kBand) || !BandCell(20, "") || !BandCell(100, info.projectWord)) return false;
  HtmlAttributes cell;
  cell.Add("valign", "middle").Add("align", "left");
  HtmlAttributes font;
  font.Add("size", 2);
  if (!HtmlTag("td", cell.text) || !HtmlTag("font", font.text) || !HtmlTag("strong")) return false;
  if (!HtmlSay(info.title.empty() ? " -" : info.title, 0)) return false;
  if (!info.subtitle.empty() && (!HtmlMarkup("<br>") || !HtmlSay(info.subtitle, 0))) return false;
  if (!HtmlShut("strong", 0) || !HtmlShut("font") || !HtmlShut("td") || !TableShut()) return false;
  if (!PairTableOpen()) return false;
  for (int i = 0; i < 7; ++i) {
    if (i > 0 && info.headerTexts[i].empty()) continue;
    std::string label = info.labels[i];
    if (i >= 5) label += ':';
    if (!PairRow(label, info.headerTexts[i].empty() ? " -" : info.headerTexts[i])) return false;
  }
  return PairTableShut() && PairTableOpen() && PairRow(info.labels[7], info.listTime) && PairTableShut();
}

// The string table's text over a default that no key has changed.
void Refresh(std::string& value, const std::string& builtIn, int id, const char* prefix = "") {
  char text[80] = "";
  PlanString(id, text, sizeof text);
  if (text[0] && value == builtIn) value = std::string(prefix) + text;
}

void ReadKeys() {
  const char* file = SettingsFilePath();
  RegistryListSettingsRead(file);
  PlanRegisterHtmlSettings& s = PlanRegisterHtmlOpt();
  auto number = [&](const char* key, int32_t& value, int lo, int hi) {
    const int v = static_cast<int>(GetPrivateProfileIntA(kSection, key, value, file));
    if (v >= lo && v <= hi) value = v;
  };
  for (int i = 0; i < kRegisterColumns; ++i) {
    char key[32];
    std::snprintf(key, sizeof key, "ColumnIs%i", i + 1);
    number(key, s.columnIs[i], 0, 1);
    std::snprintf(key, sizeof key, "ColumnName%i", i + 1);
    char text[17];
    GetPrivateProfileStringA(kSection, key, s.columnName[i].c_str(), text, sizeof text, file);
    s.columnName[i] = text;
    std::snprintf(key, sizeof key, "ColumnSort%i", i + 1);
    number(key, s.columnSort[i], 0, kRegisterColumns - 1);
    std::snprintf(key, sizeof key, "ColumnSize%i", i + 1);
    char value[32], fallback[32];
    std::snprintf(fallback, sizeof fallback, "%g", s.columnSize[i]);
    GetPrivateProfileStringA(kSection, key, fallback, value, sizeof value, file);
    char* end = nullptr;
    const double size = std::strtod(value, &end);
    if (end != value && size >= 0 && size <= 200) s.columnSize[i] = size;
  }
  number("MindenMezoUjLap", s.MindenMezoUjLap, 0, 1);
  number("NexVolumeNewPage", s.NexVolumeNewPage, 0, 1);
}

// The heading row's table with its one cell.
void HeadingTable(const char* background, const char* align, const char* colour, int size, const char* text) {
  HtmlAttributes cell;
  cell.Add("valign", "middle").Add("align", align);
  HtmlAttributes font;
  if (colour) font.Add("color", colour);
  font.Add("size", size);
  if (TableOpen(background) && HtmlTag("td", cell.text) && HtmlTag("font", font.text) && HtmlTag("strong") &&
      HtmlSay(text ? text : "", 0) && HtmlShut("strong", 0) && HtmlShut("font") && HtmlShut("td"))
    TableShut();
}

void PendingColumnHeader() {
  if (!P().headerPending) return;
  RegisterHtmlColumnHeader();
  P().headerPending = false;
  P().pageBreakDone = false;
}

const char* StripeColour() {
  const char* colour = P().stripe == 1 ? "#ffffff" : "#ffffee";
  P().stripe = P().stripe == 1 ? 0 : 1;
  return colour;
}

// One column's cell (titles and data share the cell).
void ColumnCell(int column, const std::string& text) {
  HtmlAttributes cell;
  cell.Add("valign", "center").Add("align", "left").Add("width", CellWidth(column));
  HtmlAttributes font;
  font.Add("size", 2);
  if (HtmlTag("td", cell.text) && HtmlTag("font", font.text) && HtmlSay(text, 1) && HtmlShut("font"))
    HtmlShut("td");
}

template <typename Cell>
void ColumnsInOrder(Cell cell) {
  for (int i = 0; i < kRegisterColumns && WorkerKeepRunning(); ++i) {
    const int column = S().columnSort[i];
    if (column >= 0 && column < kRegisterColumns && S().columnIs[column]) cell(column);
  }
}

}  // namespace

PlanRegisterHtmlSettings PlanRegisterHtmlDefaults() {
  PlanRegisterHtmlSettings s;
  const char* const names[kRegisterColumns] = {
      "Szerelésihely"_cp, "Hely elnevezés"_cp, "Tervszám"_cp,    "Tervkód"_cp,     "Dátum"_cp,
      "Tervtípus"_cp,     "Tervfajta"_cp,      "Tervelnevezés"_cp, "Törés"_cp,     "Törés dátum"_cp,
      "Változás"_cp,      "Lapok száma"_cp,    "Lépték"_cp,      "Rajzlap"_cp,     "Rajztípus"_cp};
  const double sizes[kRegisterColumns] = {26, 44, 35, 35, 20, 25, 25, 40, 5, 20, 55, 18, 19, 35, 33};
  for (int i = 0; i < kRegisterColumns; ++i) {
    s.columnIs[i] = i < 14 ? 1 : 0;
    s.columnName[i] = names[i];
    s.columnSort[i] = i;
    s.columnSize[i] = sizes[i];
  }
  return s;
}

PlanRegisterHtmlSettings& PlanRegisterHtmlOpt() {
  static PlanRegisterHtmlSettings settings = PlanRegisterHtmlDefaults();
  return settings;
}

void BuildPlanRegister(int reload) {
  PageState& p = P();
  if (!p.read) {
    p.read = true;
    PlanRegisterHtmlOpt() = PlanRegisterHtmlDefaults();
    RegistryListSettings& r = RegistryListOpt();
    const RegistryListSettings defaults = RegistryListDefaults();
    r.HeadLine = defaults.HeadLine;
    r.FittingPlans = defaults.FittingPlans;
    for (int i = 0; i < 8; ++i) r.typeName[i] = defaults.typeName[i];
    ReadKeys();
    return;
  }
  if (reload) return;
  const PlanRegisterHtmlSettings columns = PlanRegisterHtmlDefaults();
  for (int i = 0; i < kRegisterColumns; ++i) Refresh(PlanRegisterHtmlOpt().columnName[i], columns.columnName[i], 168 + i);
  RegistryListSettings& r = RegistryListOpt();
  const RegistryListSettings defaults = RegistryListDefaults();
  for (int i = 0; i < 8; ++i) Refresh(r.typeName[i], defaults.typeName[i], 228 + i);
  Refresh(r.HeadLine, defaults.HeadLine, 226);
  Refresh(r.FittingPlans, defaults.FittingPlans, 227);
  Refresh(r.BreakPostText, defaults.BreakPostText, 282, ". - ");
  ReadKeys();
}

int RegisterHtmlWidthCompute() {
  int width = 0;
  for (int i = 0; i < kRegisterColumns; ++i)
    if (S().columnIs[i]) width += CellWidth(i);
  return width < 500 ? 500 : width;
}

void RegisterHtmlRunStart() {
  PageState& p = P();
  p.stripe = 0;
  p.headerPending = true;
  p.pageBreakDone = true;
  p.width = RegisterHtmlWidthCompute();
  p.info = ProjectHtmlPageInfo();
  // The footer says "made" with the register's own word, as the text pages do, not with
  // the function list's padded label.
  p.info.madeLabel = PlanRegisterDefaultTexts().madeLabel;
  // The register names the designer at work, the one the electrical record holds.
  if (const Ell* ell = ModuleEll())
    p.info.designer = FixedText(ell->Identification.UserName, sizeof ell->Identification.UserName);
}

bool WritePlanRegisterHtml() {
  const HtmlPageInfo& info = P().info;
  if (!HtmlTag("html") || !HtmlTag("head") || !HtmlTag("title")) return false;
  if (!HtmlSay("TarvoCAD VOLMARK 'Plan Registry list'", 0) || !HtmlShut("title", 0)) return false;
  HtmlAttributes type;
  type.Add("http-equiv", "Content-Type").Add("content", "text/html; charset=windows-1250");
  if (!HtmlTag("meta", type.text) || HtmlFailed(xml::HTMLClose("meta"))) return false;
  HtmlAttributes name;
  name.Add("content", "TarvoCAD VOLMARK V9.02").Add("name", "Plan Registry list");
  if (!HtmlTag("meta", name.text) || HtmlFailed(xml::HTMLClose("meta")) || !HtmlShut("head")) return false;
  HtmlAttributes body;
  body.Add("bgcolor", "#275579").Add("text", "#000000");
  if (!HtmlTag("body", body.text) || !HtmlHeadCommentsWrite(info)) return false;
  RegisterHtmlSeparator(false);
  HtmlAttributes cell;
  cell.Add("valign", "middle").Add("align", "center");
  HtmlAttributes font;
  font.Add("color", "#cc0000").Add("size", 3);
  if (!WorkerKeepRunning() || !TableOpen(kBand) || !HtmlTag("td", cell.text) || !HtmlTag("font", font.text) ||
      !HtmlTag("strong") || !HtmlSay(RegistryListOpt().HeadLine, 0) || !HtmlShut("strong", 0) || !HtmlShut("font") ||
      !HtmlShut("td") || !TableShut())
    return false;
  if (!ProjectTables()) return false;
  RegisterHtmlSeparator(true);
  return WorkerKeepRunning();
}

void RegisterHtmlBody() {
  WorkerKeepRunningSet(1);
  RegistryFieldTextsFromProject();
  if (CollectRegisterPages(0) == 0 && WorkerKeepRunning()) {
    const int volumes = BuildCollectionRegistryList(nullptr, nullptr, 0, 0, 1, 0);
    if (WorkerKeepRunning()) BuildCollectionRegistryList(nullptr, nullptr, volumes, 0, 1, 1);
  }
  if (!WorkerKeepRunning()) WorkerKeepRunningSet(1);
}

void RegisterHtmlHeadingRow(const char* text, int kind) {
  PageState& p = P();
  const char* background = kBand;
  if (kind == -1 || kind == 2050) {
    const bool breakOn = kind == -1 ? S().MindenMezoUjLap != 0 : S().NexVolumeNewPage != 0;
    if (breakOn && !p.pageBreakDone) {
      RegisterHtmlSeparator(true);
      p.pageBreakDone = true;
      p.headerPending = true;
    }
    p.stripe = 0;
  } else {
    PendingColumnHeader();
    background = p.stripe == 1 ? "#ffffff" : "#ffffee";
    p.stripe = p.stripe == 1 ? 0 : 1;
  }
  if (!WorkerKeepRunning()) return;
  if (kind == 2050) HeadingTable(background, "center", "#cc0000", 3, text);
  else if (kind == -1) HeadingTable(background, "center", nullptr, 3, text);
  else HeadingTable(background, "left", "#0000cc", 2, text);
}

void RegisterHtmlCellText(int column, std::string* out) {
  if (!out) return;
  out->clear();
  const RegisterPageEntry& e = CurrentRegisterPageEntry();
  if (column == kRegisterColumns - 1) *out = FixedText(e.typeName);
  else if (column >= 0 && column < kRegisterColumns - 1) *out = RegisterPageColumns(e, 0)[static_cast<size_t>(column)];
  if (out->empty()) *out = " ";
}

void RegisterHtmlDataRow() {
  PendingColumnHeader();
  if (!WorkerKeepRunning() || !TableOpen(StripeColour())) return;
  ColumnsInOrder([](int column) {
    std::string text;
    RegisterHtmlCellText(column, &text);
    ColumnCell(column, text);
  });
  if (WorkerKeepRunning()) TableShut();
}

void RegisterHtmlColumnHeader() {
  HtmlAttributes a;
  a.Add("width", P().width).Add("align", "center").Add("cellspacing", 1).Add("cellpadding", 1).Add("border", 1);
  a.Add("bgcolor", kTitleRowColour);
  if (!HtmlTag("table", a.text) || !HtmlTag("tr")) return;
  ColumnsInOrder([](int column) { ColumnCell(column, S().columnName[column]); });
  if (WorkerKeepRunning()) TableShut();
}

void RegisterHtmlSeparator(bool doubled) {
  for (int i = 0; i < (doubled ? 2 : 1) && WorkerKeepRunning(); ++i) {
    if (i == 1 && !HtmlMarkup("<br>")) return;
    HtmlAttributes a;
    a.Add("height", 3).Add("width", P().width).Add("align", "center").Add("cellspacing", 0).Add("cellpadding", 0);
    a.Add("bgcolor", "#000080").Add("border", 0);
    if (!HtmlTag("table", a.text) || !HtmlTag("tr") || !HtmlTag("td") || !HtmlShut("td") || !TableShut()) return;
  }
}

bool RegisterHtmlFooter() {
  const HtmlPageInfo& info = P().info;
  RegisterHtmlSeparator(true);
  if (!WorkerKeepRunning() || !TableOpen(kBand)) return false;
  HtmlAttributes side;
  side.Add("valign", "middle").Add("align", "center").Add("width", 200);
  HtmlAttributes middle;
  middle.Add("valign", "middle").Add("align", "center");
  HtmlAttributes font;
  font.Add("size", 2);
  if (!HtmlTag("td", side.text) || !HtmlTag("font", font.text) || !HtmlSay(info.madeLabel + " " + info.today, 1) ||
      !HtmlMarkup("<br>") || !HtmlMarkup("<br>") || !HtmlTag("strong") || !HtmlSay("TarvoCAD VOLMARK V10.1", 0) ||
      !HtmlShut("strong", 0) || !HtmlShut("font") || !HtmlShut("td"))
    return false;
  if (!HtmlTag("td", middle.text) || !HtmlShut("td")) return false;
  if (!HtmlTag("td", side.text) || !HtmlTag("font", font.text) || !HtmlTag("strong") || !HtmlSay(info.companyName, 0) ||
      !HtmlShut("strong", 0) || !HtmlMarkup("<br>") || !HtmlSay(info.companyLine1, 1) || !HtmlMarkup("<br>") ||
      !HtmlSay(info.companyLine2, 1) || !HtmlShut("font") || !HtmlShut("td") || !TableShut())
    return false;
  RegisterHtmlSeparator(false);
  return WorkerKeepRunning() && HtmlShut("body") && HtmlShut("html");
}

}  // namespace docoutput
