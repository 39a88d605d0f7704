// The function list's HTML page. The tag writer runs in raw mode, so the markup stands
// as written and every text of the project is escaped here before it is written: a
// "<" or "&" in a function description must not break the page.
#include "function_list_html.h"

#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "frame/worker.h"
#include "frame/xml_file.h"
#include "docoutput/html_markup.h"

using namespace modulekit;

namespace {

constexpr uint32_t kBandColor = 0xffe9ce;   // #cee9ff


const FunctionListSettings& Settings() { return FunctionListOpt(); }
const HtmlTableSettings& Table() { return FunctionListOpt().HtmlTable; }
bool FontNamed() { return Table().HTMFontName[0] && Table().HTMFontName[0] != '-'; }

int DeviceWidth(int column) { return Table().device[column].width; }
int TerminalWidth(int column) { return Table().terminal[column].width; }

bool DataCell(int width, int rowSpan, bool bold, const std::string& text, const char* align = "left") {
  return HtmlCellWrite("middle", align, width, rowSpan, 0, Table().HTMDataColor, bold, 2, text);
}

bool BandCell(int width, const char* align, bool bold, const std::string& text) {
  return HtmlCellWrite("middle", align, width, 0, 0, kBandColor, bold, 2, text);
}

bool RowOpen() { return docoutput::HtmlTag("tr"); }
bool RowShut() { return docoutput::HtmlShut("tr"); }

// The cells of one device row after the device cell.
bool DeviceRowCells(const FunctionListRow& row) {
  if (Settings().IsSubDevice && !DataCell(DeviceWidth(3), 0, false, row.card, "center")) return false;
  return DataCell(DeviceWidth(4), 0, false, row.terminal) && DataCell(0, 0, false, row.function);
}

bool StripRowCells(const FunctionListRow& row) {
  return DataCell(TerminalWidth(3), 0, false, row.terminal) && DataCell(0, 0, false, row.function);
}

bool PlainRows(const FunctionListItem& item, bool firstOfField, bool device) {
  const int nameWidth = device ? DeviceWidth(2) : TerminalWidth(2);
  for (size_t i = 0; i < item.rows.size(); ++i) {
    if (firstOfField && i == 0) {
      if (!HtmlTableOpen(0)) return false;
    } else if (!RowOpen()) {
      return false;
    }
    if (!DataCell(device ? DeviceWidth(0) : TerminalWidth(0), 0, false, item.place)) return false;
    if (Settings().IsPlaceName &&
        !DataCell(device ? DeviceWidth(1) : TerminalWidth(1), 0, false, item.placeDescription))
      return false;
    if (!DataCell(nameWidth, 0, false, item.name)) return false;
    if (!(device ? DeviceRowCells(item.rows[i]) : StripRowCells(item.rows[i]))) return false;
    if (!RowShut()) return false;
  }
  return true;
}

bool MergedRows(const FunctionListItem& item, bool firstOfPlace, bool device) {
  if (!firstOfPlace && !RowOpen()) return false;
  if (!DataCell(device ? DeviceWidth(2) : TerminalWidth(2), static_cast<int>(item.rows.size()), true, item.name))
    return false;
  if (item.rows.empty()) return RowShut();
  for (size_t i = 0; i < item.rows.size(); ++i) {
    if (i > 0 && !RowOpen()) return false;
    if (!(device ? DeviceRowCells(item.rows[i]) : StripRowCells(item.rows[i]))) return false;
    if (!RowShut()) return false;
  }
  return true;
}

bool ColumnHeader(const char* title, const FunctionListColumn* columns, int count, bool device) {
  if (!HtmlTableOpen(0)) return false;
  if (!HtmlCellWrite("middle", "center", 0, 0, 6, Table().HTMHeaderColor, true, 2, title)) return false;
  if (!RowShut() || !RowOpen()) return false;
  for (int i = 0; i < count; ++i) {
    if (i == 1 && !Settings().IsPlaceName) continue;
    if (device && i == 3 && !Settings().IsSubDevice) continue;
    const int width = i == count - 1 ? 0 : columns[i].width;
    char name[34];
    std::snprintf(name, sizeof name, "%.33s", columns[i].name);
    if (!HtmlCellWrite("middle", "center", width, 0, 0, Table().HTMHeaderColor, false, 2, name)) return false;
  }
  return HtmlTableClose();
}

std::string TitleLine(const docoutput::HtmlPageInfo& info) {
  std::string line = info.title.empty() ? "-" : info.title;
  if (!info.subtitle.empty()) line += ", " + info.subtitle;
  return line;
}


bool TitleBlock(const docoutput::HtmlPageInfo& info) {
  const int width = FunctionListTableWidth(Settings());
  char title[128];
  std::snprintf(title, sizeof title, "%.127s", Table().HTMHeadLineName);
  FunctionListTitleBuild(title, sizeof title);
  return HtmlSeparatorWrite() && HtmlTableOpen(kBandColor) &&
         HtmlCellWrite("middle", "center", 0, 0, 0, Table().HTMFieldColor, true, 3, TitleLine(info)) && RowShut() &&
         RowOpen() && HtmlCellWrite("middle", "center", width, 0, 0, Table().HTMFieldColor, true, 3, title) &&
         HtmlTableClose() && HtmlSeparatorWrite() && docoutput::HtmlMarkup("<br>");
}

bool PairTableOpen() {
  docoutput::HtmlAttributes inner;
  inner.Add("width", 400).Add("cellspacing", 1).Add("cellpadding", 1).Add("bgcolor", "#cee9ff").Add("border", 1);
  docoutput::HtmlAttributes cell;
  cell.Add("valign", "middle").Add("align", "left");
  return HtmlTableOpen(kBandColor) && BandCell(120, "left", false, "") && docoutput::HtmlTag("td", cell.text) &&
         docoutput::HtmlTag("table", inner.text);
}

bool PairRow(const std::string& label, const std::string& value, bool first) {
  if (!first && !RowOpen()) return false;
  if (first && !RowOpen()) return false;
  return BandCell(120, "left", false, label) && BandCell(0, "left", false, value) && RowShut();
}

bool PairTableShut() { return docoutput::HtmlShut("table") && docoutput::HtmlShut("td") && HtmlTableClose(); }

bool ProjectBlock(const docoutput::HtmlPageInfo& info) {
  if (!HtmlSeparatorWrite() || !HtmlTableOpen(kBandColor)) return false;
  if (!BandCell(20, "left", false, "") || !BandCell(100, "left", false, info.projectWord) ||
      !BandCell(0, "left", true, TitleLine(info)) || !HtmlTableClose())
    return false;
  if (!PairTableOpen()) return false;
  for (int i = 0; i < 7; ++i) {
    if (i > 0 && info.headerTexts[i].empty()) continue;
    const std::string value = info.headerTexts[i].empty() ? "-" : info.headerTexts[i];
    if (!PairRow(info.labels[i], value, i == 0)) return false;
  }
  if (!PairTableShut() || !PairTableOpen() || !PairRow(info.labels[7], info.listTime, true) || !PairTableShut())
    return false;
  return HtmlSeparatorWrite() && docoutput::HtmlMarkup("<br>");
}

}  // namespace


int FunctionListTableWidth(const FunctionListSettings& s) {
  const HtmlTableSettings& t = s.HtmlTable;
  int device = 0, terminal = 0;
  for (int i = 0; i < 6; ++i) {
    if ((i == 1 && !s.IsPlaceName) || (i == 3 && !s.IsSubDevice)) continue;
    device += t.device[i].width;
  }
  for (int i = 0; i < 5; ++i) {
    if (i == 1 && !s.IsPlaceName) continue;
    terminal += t.terminal[i].width;
  }
  const int width = device > terminal ? device : terminal;
  return width < 600 ? 600 : width;
}

bool HtmlCellWrite(const char* valign, const char* align, int width, int rowSpan, int colSpan, uint32_t color,
                   bool bold, int size, const std::string& text) {
  return docoutput::HtmlCell(valign, align, width, rowSpan, colSpan, color, bold, size, text, FontNamed());
}

bool HtmlTableOpen(uint32_t color) {
  docoutput::HtmlAttributes a;
  a.Add("width", FunctionListTableWidth(Settings())).Add("align", "center");
  a.Add("cellspacing", color == 0 && Table().HTMGrid ? 1 : 0).Add("cellpadding", 0);
  a.Add("bgcolor", docoutput::HtmlColorText(color).c_str());
  return docoutput::HtmlTag("table", a.text) && RowOpen();
}

bool HtmlTableClose() { return RowShut() && docoutput::HtmlShut("table"); }

bool HtmlTableEnd() { return docoutput::HtmlShut("table"); }

bool HtmlSeparatorWrite() {
  docoutput::HtmlAttributes a;
  a.Add("height", 3).Add("width", FunctionListTableWidth(Settings())).Add("align", "center");
  a.Add("cellspacing", 0).Add("cellpadding", 0).Add("bgcolor", "#000080").Add("border", 0);
  return docoutput::HtmlTag("table", a.text) && RowOpen() && docoutput::HtmlTag("td") && docoutput::HtmlShut("td") && RowShut() && docoutput::HtmlShut("table");
}

bool WriteFunctionListHtml(const docoutput::HtmlPageInfo& info) {
  if (!docoutput::HtmlTag("html") || !docoutput::HtmlTag("head") || !docoutput::HtmlTag("title")) return false;
  if (!docoutput::HtmlSay("TarvoCAD VOLMARK 'Functions list'", 0) || !docoutput::HtmlShut("title", 0)) return false;
  docoutput::HtmlAttributes type;
  type.Add("http-equiv", "Content-Type").Add("content", "text/html; charset=windows-1250");
  if (!docoutput::HtmlTag("meta", type.text) || docoutput::HtmlFailed(xml::HTMLClose("meta"))) return false;
  docoutput::HtmlAttributes name;
  name.Add("content", "TarvoCAD VOLMARK V10.1").Add("name", "Functions list");
  if (!docoutput::HtmlTag("meta", name.text) || docoutput::HtmlFailed(xml::HTMLClose("meta"))) return false;
  if (!docoutput::HtmlTag("style")) return false;
  const bool named = FontNamed();
  const int size = named ? static_cast<uint8_t>(Table().HTMFontSize) : 14;
  char font[40];
  std::snprintf(font, sizeof font, "%.31s", named ? Table().HTMFontName : "Times New Roman");
  const struct {
    const char* prefix;
    int size;
  } rules[3] = {{"p.ex1 { font: ", size}, {"p.ex2 { font: bold ", size}, {"p.ex3 { font: bold ", named ? size + 2 : 16}};
  for (const auto& rule : rules) {
    char line[128];
    std::snprintf(line, sizeof line, "%s%ipx %s, serif, sans-serif; }", rule.prefix, rule.size, font);
    if (!docoutput::HtmlSay(line, 1)) return false;
  }
  if (!docoutput::HtmlShut("style") || !docoutput::HtmlShut("head")) return false;
  docoutput::HtmlAttributes body;
  body.Add("bgcolor", "#275579").Add("text", "#000000");
  if (!docoutput::HtmlTag("body", body.text) || !docoutput::HtmlHeadCommentsWrite(info)) return false;
  if (Table().HTMHeadLine && !TitleBlock(info)) return false;
  if (Table().HTMMerge && !ProjectBlock(info)) return false;
  return true;
}

bool HtmlFieldHeaderWrite(const std::string& heading) {
  return HtmlSeparatorWrite() && HtmlTableOpen(0) &&
         HtmlCellWrite("middle", "left", FunctionListTableWidth(Settings()), 0, 0, Table().HTMFieldColor, true, 3,
                       heading) &&
         HtmlTableClose();
}

bool HtmlDeviceHeaderWrite() { return ColumnHeader("Készülékek"_cp, Table().device, 6, true); }

bool HtmlTerminalHeaderWrite() { return ColumnHeader("Sorkapcsok", Table().terminal, 5, false); }

bool HtmlPlaceCellsWrite(const FunctionListItem& item, int rowSpan, bool device) {
  if (!HtmlTableOpen(0)) return false;
  if (!DataCell(device ? DeviceWidth(0) : TerminalWidth(0), rowSpan, true, item.place)) return false;
  return !Settings().IsPlaceName ||
         DataCell(device ? DeviceWidth(1) : TerminalWidth(1), rowSpan, false, item.placeDescription);
}

bool HtmlDeviceRowsMergedWrite(const FunctionListItem& item, bool firstOfPlace) {
  return MergedRows(item, firstOfPlace, true);
}

bool HtmlStripRowsMergedWrite(const FunctionListItem& item, bool firstOfPlace) {
  return MergedRows(item, firstOfPlace, false);
}

bool HtmlDeviceRowsWrite(const FunctionListItem& item, bool firstOfField) { return PlainRows(item, firstOfField, true); }

bool HtmlStripRowsWrite(const FunctionListItem& item, bool firstOfField) { return PlainRows(item, firstOfField, false); }

bool HtmlFooterWrite(const docoutput::HtmlPageInfo& info) {
  if (!HtmlSeparatorWrite() || !HtmlTableOpen(kBandColor)) return false;
  docoutput::HtmlAttributes made;
  made.Add("valign", "middle").Add("align", "center").Add("width", 200);
  docoutput::HtmlAttributes small;
  small.Add("size", 2);
  if (!docoutput::HtmlTag("td", made.text) || !docoutput::HtmlTag("font", small.text)) return false;
  if (!docoutput::HtmlSay(info.madeLabel.substr(0, 25) + " " + info.today, 1) || !docoutput::HtmlMarkup("<br>") || !docoutput::HtmlMarkup("<br>")) return false;
  if (!docoutput::HtmlTag("strong") || !docoutput::HtmlSay("TarvoCAD VOLMARK V10.1", 0) || !docoutput::HtmlShut("strong", 0)) return false;
  if (!docoutput::HtmlShut("font") || !docoutput::HtmlShut("td")) return false;
  if (!BandCell(0, "center", false, "")) return false;
  docoutput::HtmlAttributes company;
  company.Add("valign", "middle").Add("align", "center").Add("width", 200);
  if (!docoutput::HtmlTag("td", company.text) || !docoutput::HtmlTag("font", small.text) || !docoutput::HtmlTag("strong") || !docoutput::HtmlSay(info.companyName, 0) ||
      !docoutput::HtmlShut("strong", 0) || !docoutput::HtmlMarkup("<br>") || !docoutput::HtmlSay(info.companyLine1, 1) || !docoutput::HtmlMarkup("<br>") ||
      !docoutput::HtmlSay(info.companyLine2, 1) || !docoutput::HtmlShut("font") || !docoutput::HtmlShut("td") || !HtmlTableClose())
    return false;
  if (!HtmlSeparatorWrite() || !HtmlTableOpen(kBandColor)) return false;
  docoutput::HtmlAttributes link;
  link.Add("valign", "middle").Add("align", "center").Add("width", 200);
  docoutput::HtmlAttributes mail;
  mail.Add("href", "mailto:info@tarvocad.example");
  docoutput::HtmlAttributes web;
  web.Add("href", "https://www.tarvocad.example");
  docoutput::HtmlAttributes centre;
  centre.Add("valign", "middle").Add("align", "center");
  return docoutput::HtmlTag("td", link.text) && docoutput::HtmlTag("a", mail.text) && docoutput::HtmlSay("info@tarvocad.example", 0) && docoutput::HtmlShut("a", 0) &&
         docoutput::HtmlShut("td") && docoutput::HtmlTag("td", centre.text) && docoutput::HtmlTag("font", small.text) &&
         docoutput::HtmlSay("TarvoCAD Kft. - Minden jog fenntartva."_cp.c_str(), 1) && docoutput::HtmlShut("font") && docoutput::HtmlShut("td") && docoutput::HtmlTag("td", link.text) &&
         docoutput::HtmlTag("a", web.text) && docoutput::HtmlSay("www.tarvocad.example", 0) && docoutput::HtmlShut("a", 0) && docoutput::HtmlShut("td") && HtmlTableClose() &&
         HtmlSeparatorWrite() && docoutput::HtmlShut("body") && docoutput::HtmlShut("html");
}
