// The cable list document as one HTML page: the table widths of the HTML settings, the
// page head with the project's data, the title block and separator bar of every list,
// and the page foot. The XML writer the job opened writes the markup as it stands; the
// project's texts are escaped by the text cells.
#include "cable_list_formats.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "cablelists/cable_list_output.h"
#include "cablelists/cable_list_settings.h"
#include "cp1250.h"
#include "frame/worker.h"
#include "frame/xml_file.h"
#include "docoutput/html_markup.h"
#include "docoutput/html_page_info.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace cablelists {

namespace {

constexpr uint32_t kProjectTableColour = 16771534;   // #cee9ff

const CableListSettings& S() { return CableListSet(); }
CableListColumnGroup C() { return HtmlColumnGroup(); }
bool FontNamed() { return S().htmlFontName[0] && S().htmlFontName[0] != '-'; }

bool Cell(const char* align, int32_t width, uint32_t colour, bool bold, int size, const std::string& text) {
  return docoutput::HtmlCell("middle", align, width, 0, 0, colour, bold, size, text, FontNamed());
}

// A band table of the page width in the project tables' colour, never with grid lines.
bool BandOpen() {
  docoutput::HtmlAttributes a;
  a.Add("width", CableListHtmlTableWidths().page).Add("align", "center").Add("cellspacing", 0).Add("cellpadding", 0);
  a.Add("bgcolor", docoutput::HtmlColorText(kProjectTableColour).c_str());
  return docoutput::HtmlTag("table", a.text) && docoutput::HtmlTag("tr");
}

bool FontOpen() {
  docoutput::HtmlAttributes f;
  f.Add("size", 2);
  return docoutput::HtmlTag("font", f.text);
}

bool TdOpen(const char* align, int32_t width) {
  docoutput::HtmlAttributes a;
  a.Add("valign", "middle").Add("align", align);
  if (width > 0) a.Add("width", width);
  return docoutput::HtmlTag("td", a.text);
}

bool EmptyTd(int32_t width) { return TdOpen("left", width) && docoutput::HtmlShut("td"); }

std::string OrDash(const std::string& text) { return text.empty() ? "   -" : text; }

// One label and value row of the inner project table.
bool ProjectRow(const std::string& label, const std::string& value) {
  return docoutput::HtmlTag("tr") && TdOpen("left", 120) && FontOpen() && docoutput::HtmlSay(label, 1) && docoutput::HtmlShut("font") &&
         docoutput::HtmlShut("td") && TdOpen("left", 0) && FontOpen() && docoutput::HtmlSay(value, 1) && docoutput::HtmlShut("font") &&
         docoutput::HtmlShut("td") && docoutput::HtmlShut("tr");
}

bool InnerTableOpen() {
  return docoutput::HtmlTag("table", " width=\"400\" cellspacing=\"1\" cellpadding=\"1\" bgcolor=\"#cee9ff\" border=\"1\"");
}

bool ProjectTables(const docoutput::HtmlPageInfo& info) {
  const int32_t page = CableListHtmlTableWidths().page;
  if (!docoutput::HtmlMarkup("<br>") || !HtmlSeparatorBar(page)) return false;
  // The facility.
  if (!BandOpen() || !EmptyTd(20) || !TdOpen("left", 100) || !FontOpen() || !docoutput::HtmlSay(info.projectWord, 1) ||
      !docoutput::HtmlShut("font") || !docoutput::HtmlShut("td") || !TdOpen("left", 0) || !FontOpen() || !docoutput::HtmlTag("strong") ||
      !docoutput::HtmlSay(OrDash(info.title), 0))
    return false;
  if (!info.subtitle.empty() && (!docoutput::HtmlMarkup("<br>") || !docoutput::HtmlSay(info.subtitle, 0))) return false;
  if (!docoutput::HtmlShut("strong", 0) || !docoutput::HtmlShut("font") || !docoutput::HtmlShut("td") || !docoutput::HtmlShut("tr") || !docoutput::HtmlShut("table"))
    return false;
  // The project's texts: the third always, the others where they are given.
  if (!BandOpen() || !EmptyTd(20) || !EmptyTd(100) || !TdOpen("left", 0) || !InnerTableOpen() ||
      !ProjectRow(info.labels[0], OrDash(info.headerTexts[0])))
    return false;
  const struct {
    int label, text;
    bool colon;
  } rows[] = {{1, 4, false}, {2, 2, false}, {3, 1, false}, {4, 3, false}, {5, 5, true}, {6, 6, true}};
  for (const auto& r : rows) {
    if (info.headerTexts[r.text].empty()) continue;
    if (!ProjectRow(info.labels[r.label] + (r.colon ? ":" : ""), info.headerTexts[r.text])) return false;
  }
  if (!docoutput::HtmlShut("table") || !docoutput::HtmlShut("td") || !docoutput::HtmlShut("tr") || !docoutput::HtmlShut("table")) return false;
  // The time of listing.
  if (!BandOpen() || !EmptyTd(20) || !EmptyTd(100) || !TdOpen("left", 0) || !InnerTableOpen() ||
      !ProjectRow(info.labels[7], info.listTime) || !docoutput::HtmlShut("table") || !docoutput::HtmlShut("td") || !docoutput::HtmlShut("tr") ||
      !docoutput::HtmlShut("table"))
    return false;
  return HtmlSeparatorBar(page);
}

std::string StyleLine(const char* head, int32_t size, int32_t fallbackSize) {
  char text[128];
  if (FontNamed())
    std::snprintf(text, sizeof text, "%s%ipx %s, serif, sans-serif; }", head, size, S().htmlFontName);
  else
    std::snprintf(text, sizeof text, "%s%ipx , serif, sans-serif; }", head, fallbackSize);
  return text;
}

}  // namespace

CableListHtmlWidths& CableListHtmlTableWidths() {
  static CableListHtmlWidths widths;
  return widths;
}

void HtmlTableWidthsCompute() {
  CableListHtmlWidths& w = CableListHtmlTableWidths();
  const CableListSettings& s = S();
  // A table whose list is not written takes no width.
  w = CableListHtmlWidths{};
  if (s.PlaceCables) {
    // Copies of the packed record's arrays, read by their bytes.
    int32_t on[sizeof s.placeSwitch / sizeof s.placeSwitch[0]], width[sizeof s.placeWidth / sizeof s.placeWidth[0]];
    std::memcpy(on, s.placeSwitch, sizeof on);
    std::memcpy(width, s.placeWidth, sizeof width);
    w.place = 2 * (width[2] + width[3]);
    if (on[kPlacePalceComment]) w.place += 2 * width[4];
    const struct {
      int switchIndex, widthIndex;
    } columns[] = {{kPlaceCableNumber, 0}, {kPlaceCableIndent, 1}, {kPlaceCableABC, 5}, {kPlaceCableType, 6},
                   {kPlaceCableConstruct, 7}, {kPlaceCableLonge, 8}, {kPlaceCableComment, 9}};
    for (const auto& c : columns)
      if (on[c.switchIndex]) w.place += width[c.widthIndex];
  }
  const CableListSummaryWidths& summary = s.htmlSummary;
  if (s.ListCables) {
    int32_t list = C().Width(kWidthCableIndent) + 2 * (C().Width(kWidthCableField) + C().Width(kWidthCablePlace));
    if (C().On(kSwitchList)) list += C().Width(kWidthList);
    if (C().On(kSwitchCableNumber)) list += C().Width(kWidthCableNumber);
    if (C().On(kSwitchPalceComment)) list += 2 * C().Width(kWidthPalceComment);
    for (const CableListTrailingColumn& t : kTrailingColumns)
      if (C().On(t.column)) list += C().Width(t.width);
    w.list = list;
    if (s.OpticalPatchSeparetly) {
      w.optical = list + summary.optical[0] + summary.optical[1] + summary.optical[3];
      if (summary.steckerDescription) w.optical += summary.optical[2];
    }
  }
  if (s.SummaCables) w.quantity = summary.quantity[0] + summary.quantity[1] + summary.quantity[2];
  if (s.CableEnds) w.ends = summary.ends[0] + summary.ends[1] + summary.ends[2];
  w.page = std::max({w.list, w.optical, w.quantity, w.ends, w.place, int32_t{600}});
}

bool HtmlTableOpen(int32_t width, uint32_t colour, bool withRow) {
  docoutput::HtmlAttributes a;
  a.Add("width", width).Add("align", "center");
  const int spacing = colour == 0 && S().htmlGrid ? 1 : 0;
  a.Add("cellspacing", spacing).Add("cellpadding", spacing);
  a.Add("bgcolor", docoutput::HtmlColorText(colour).c_str());
  if (!docoutput::HtmlTag("table", a.text)) return false;
  return !withRow || docoutput::HtmlTag("tr");
}

bool HtmlTableShut() { return docoutput::HtmlShut("table"); }

bool HtmlSeparatorBar(int32_t width) {
  docoutput::HtmlAttributes a;
  a.Add("height", 3).Add("width", width).Add("align", "center").Add("cellspacing", 0).Add("cellpadding", 0);
  a.Add("bgcolor", "#000080").Add("border", 0);
  return docoutput::HtmlTag("table", a.text) && docoutput::HtmlTag("tr") && docoutput::HtmlTag("td") && docoutput::HtmlShut("td") && docoutput::HtmlShut("tr") &&
         docoutput::HtmlShut("table");
}

bool WriteCableListHtml() {
  const docoutput::HtmlPageInfo info = docoutput::ProjectHtmlPageInfoWith(CableListFormatTextsGet().moduleVersion);
  if (!docoutput::HtmlTag("html") || !docoutput::HtmlTag("head") || !docoutput::HtmlTag("title")) return false;
  if (!docoutput::HtmlSay("TarvoCAD VOLMARK 'Cable list'", 0) || !docoutput::HtmlShut("title", 0)) return false;
  if (!docoutput::HtmlTag("meta", " http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\"") ||
      docoutput::HtmlFailed(xml::HTMLClose("meta")))
    return false;
  if (!docoutput::HtmlTag("meta", " content=\"TarvoCAD VOLMARK V10.0\" name=\"Cables table list\"") ||
      docoutput::HtmlFailed(xml::HTMLClose("meta")))
    return false;
  const int32_t size = S().htmlFontSize;
  if (!docoutput::HtmlTag("style") || !docoutput::HtmlMarkup(StyleLine("p.ex1 { font: ", size, 12).c_str()) ||
      !docoutput::HtmlMarkup(StyleLine("p.ex2 { font: bold ", size, 12).c_str()) ||
      !docoutput::HtmlMarkup(StyleLine("p.ex3 { font: bold ", size + 2, 16).c_str()) || !docoutput::HtmlShut("style") ||
      !docoutput::HtmlShut("head"))
    return false;
  if (!docoutput::HtmlTag("body", " bgcolor=\"#275579\" text=\"#000000\"") || !docoutput::HtmlHeadCommentsWrite(info)) return false;
  const int32_t page = CableListHtmlTableWidths().page;
  const uint32_t head = S().htmlHeadLineColor;
  std::string facility = OrDash(info.title);
  if (!info.subtitle.empty()) facility += ", " + info.subtitle;
  if (!HtmlSeparatorBar(page) || !HtmlTableOpen(page, head, true) || !Cell("center", 0, head, true, 3, facility) ||
      !docoutput::HtmlShut("tr") || !docoutput::HtmlTag("tr") || !Cell("center", page, head, true, 3, "Kábelterv"_cp.c_str()) ||
      !docoutput::HtmlShut("tr") || !HtmlTableShut() || !HtmlSeparatorBar(page))
    return false;
  return !S().htmlTableHeader || ProjectTables(info);
}

bool HtmlPageBegin() {
  HtmlTableWidthsCompute();
  return WriteCableListHtml();
}

bool HtmlListTitle(const char* title, int32_t width) {
  return docoutput::HtmlMarkup("<br>") && HtmlSeparatorBar(width) && HtmlTableOpen(width, 0, true) &&
         Cell("center", 0, S().htmlHeadLineColor, true, 3, title) && docoutput::HtmlShut("tr") && HtmlTableShut() &&
         HtmlSeparatorBar(width) && docoutput::HtmlMarkup("<br>");
}

bool HtmlPageEnd() {
  const int32_t page = CableListHtmlTableWidths().page;
  const CableListDocumentTexts& t = CableListTexts();
  if (!docoutput::HtmlMarkup("<br>") || !HtmlSeparatorBar(page)) return false;
  if (S().htmlTableHeader) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char date[64] = {};
    DateString(date, now, 4);
    char made[128];
    std::snprintf(made, sizeof made, "%s %s", t.made, date);
    if (!BandOpen() || !TdOpen("center", 200) || !FontOpen() || !docoutput::HtmlSay(made, 1) || !docoutput::HtmlMarkup("<br>") ||
        !docoutput::HtmlMarkup("<br>") || !docoutput::HtmlTag("strong") || !docoutput::HtmlSay("TarvoCAD VOLMARK V10.1", 0) ||
        !docoutput::HtmlShut("strong", 0) || !docoutput::HtmlShut("font") || !docoutput::HtmlShut("td"))
      return false;
    if (!TdOpen("center", 0) || !docoutput::HtmlShut("td")) return false;
    if (!TdOpen("center", 200) || !FontOpen() || !docoutput::HtmlTag("strong") || !docoutput::HtmlSay(t.maker[0], 0) ||
        !docoutput::HtmlShut("strong", 0) || !docoutput::HtmlMarkup("<br>") || !docoutput::HtmlSay(t.maker[1], 1) || !docoutput::HtmlMarkup("<br>") ||
        !docoutput::HtmlSay(t.maker[2], 1) || !docoutput::HtmlShut("font") || !docoutput::HtmlShut("td") || !docoutput::HtmlShut("tr") || !docoutput::HtmlShut("table") ||
        !HtmlSeparatorBar(page))
      return false;
  }
  const std::string rights = std::string(t.maker[0]) + " " + "Minden jog fenntartva."_cp.c_str();
  if (!BandOpen() || !TdOpen("center", 200) || !FontOpen() ||
      !docoutput::HtmlMarkup("<a href=\"mailto:info@tarvocad.hu\">info@tarvocad.hu</a>") || !docoutput::HtmlShut("font") ||
      !docoutput::HtmlShut("td") || !TdOpen("center", 0) || !FontOpen() || !docoutput::HtmlSay(rights, 1) || !docoutput::HtmlShut("font") ||
      !docoutput::HtmlShut("td") || !TdOpen("center", 200) || !FontOpen() ||
      !docoutput::HtmlMarkup("<a href=\"http://www.tarvocad.hu\">www.tarvocad.hu</a>") || !docoutput::HtmlShut("font") ||
      !docoutput::HtmlShut("td") || !docoutput::HtmlShut("tr") || !docoutput::HtmlShut("table") || !HtmlSeparatorBar(page))
    return false;
  return docoutput::HtmlShut("body") && docoutput::HtmlShut("html");
}

}  // namespace cablelists
