// The HTML form of the materials list: the list table with its caption, item and totals
// rows, the cell, table and separator blocks, and the document around the table (head,
// comments, title, project and grouping blocks, footer). Everything goes through the
// module's XML writer in raw mode, so texts and attributes stand as they are passed.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "docoutput/company_sign.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "frame/xml_file.h"
#include "materialsedit/materials_list_file.h"
#include "moduleframe/module_frame.h"
#include "materialsedit/specification/specification_lists.h"
#include "stores/field_database.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "materialsedit/tableexport/table_export.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace materialsedit {

namespace {

constexpr int32_t kBlockColour = 13560319;
constexpr int kNarrowest = 600;
constexpr int kHeaderColour = 12, kTotalColour = 13;

const MaterialsListFile& List() { return MaterialsList().list; }

// Every writer failure stops the run: the rest of the document is not written.
int Failed(TableExportRun& run) {
  WorkerKeepRunningSet(0);
  run.writeFailed = 1;
  return 1;
}

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...) {
  char text[1100];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// Red as the highest byte, without leading zeros.
std::string ColourDigits(int32_t windowsColour) {
  const uint32_t c = static_cast<uint32_t>(windowsColour);
  const uint32_t rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  return Printf("%x", rgb);
}

int32_t SlotWidth(int slot) { return List().htmlColumnWidth[slot - 1]; }

template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

int Cells(std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (xml::End(name, 1) != 0) return 1;
  return 0;
}

// A text on a new line, an element opened and closed around texts.
int Line(const std::string& text) { return xml::WriteStatment(text.c_str(), 1); }

int PlainCell(const char* attributes) { return xml::Begin("td", attributes) != 0 || xml::End("td", 1) != 0; }

int FontText(const char* cell, const char* size, const std::string& text, bool strong) {
  if (xml::Begin("td", cell) || xml::Begin("font", size)) return 1;
  if (strong && xml::Begin("strong", "")) return 1;
  if (Line(text)) return 1;
  if (strong && xml::End("strong", 1)) return 1;
  return Cells({"font", "td"});
}

std::string PlanText(int32_t id, const char* fallback) {
  char text[128];
  std::snprintf(text, sizeof text, "%s", fallback);
  PlanString(id, text, sizeof text);
  return text;
}

std::string Now(int32_t flags) {
  SYSTEMTIME now{};
  GetSystemTime(&now);
  char text[64] = "";
  DateString(text, now, flags);
  return text;
}

std::string DashWhenEmpty(const std::string& text) { return text.empty() ? " -" : text; }

int DataRow(const std::string& caption, const std::string& value) {
  return xml::Begin("tr", "") || FontText(" valign=\"middle\" align=\"left\" width=\"120\"", " size=\"2\"", caption, false) ||
         FontText(" valign=\"middle\" align=\"left\"", " size=\"2\"", value, false) || xml::End("tr", 1);
}

// The frame of the project data and time blocks: two empty cells, then a cell holding a
// 400-pixel table of data rows.
template <class Rows>
int DataBlock(TableExportRun& run, Rows rows) {
  if (HtmlTableRowBegin(run, run.tableWidth, kBlockColour) ||
      PlainCell(" valign=\"middle\" align=\"left\" width=\"20\"") ||
      PlainCell(" valign=\"middle\" align=\"left\" width=\"100\"") || xml::Begin("td", " valign=\"middle\" align=\"left\"") ||
      xml::Begin("table", " width=\"400\" cellspacing=\"1\" cellpadding=\"1\" bgcolor=\"#cee9ff\" border=\"1\""))
    return 1;
  if (rows()) return 1;
  return Cells({"table", "td", "tr", "table"});
}

// The maker block of the footer: the company sign's name and address, its mail and web
// links.
constexpr const char* kMakerMail =
    " href=\"mailto:info@tarvocad.hu?subject=TarvoCAD VOLMARK&body=Anyagkiírás\"";
constexpr const char* kMakerMailCaption = "info@tarvocad.hu";
constexpr const char* kMakerYears = "1994-2027";
constexpr const char* kMakerRights = "Minden jog fenntartva.";
constexpr const char* kMakerWeb = " href=\"http://www.tarvocad.hu\"";
constexpr const char* kMakerWebCaption = "www.tarvocad.hu";

}  // namespace

int HtmlListCommentsWrite(const std::string& time) {
  const ProjectHeaderRecord& header = ProjectHeader();
  const Ell* ell = ModuleEll();
  char version[256] = "";
  GetModuleVersionText(version, sizeof version);
  const std::string comments[] = {
      Printf("        Project: %s", FieldProject().projectName),
      Printf("           Name: %s, %s", Text(header.designation).c_str(), Text(header.title).c_str()),
      Printf("       Designer: %s", ell ? Text(ell->Identification.UserName).c_str() : ""),
      "      List time: " + time,
      Printf("  Modul version: %s", version),
  };
  for (const std::string& c : comments)
    if (xml::Comment(c.c_str())) return 1;
  return 0;
}

int HtmlDataRowWrite(const std::string& caption, const std::string& value) { return DataRow(caption, value); }

int HtmlProjectRowsWrite() {
  const ProjectHeaderRecord& header = ProjectHeader();
  const std::string texts[7] = {Text(header.text84),  Text(header.text126), Text(header.text157),
                                Text(header.text188), Text(header.text219),
                                std::string(reinterpret_cast<const char*>(header.rest), strnlen(reinterpret_cast<const char*>(header.rest), 31)),
                                std::string(reinterpret_cast<const char*>(header.rest) + 31,
                                            strnlen(reinterpret_cast<const char*>(header.rest) + 31, 31))};
  if (DataRow(PlanText(216, "Megnevezés:"_cp.c_str()), DashWhenEmpty(texts[0]))) return 1;
  const struct { int32_t id; int text; const char* colon; const char* fallback; } rows[] = {
      {240, 4, "", "Szerkesztő:"}, {241, 2, "", "Ellenőrizte:"}, {242, 1, "", "Tervező:"},
      {243, 3, "", "Vezető tervező:"}, {244, 5, ":", "Osztályvezető"}, {245, 6, ":", "Munkaszám"}};
  for (const auto& r : rows)
    if (!texts[r.text].empty() &&
        DataRow(PlanText(r.id, cp1250::FromUtf8(r.fallback).c_str()) + r.colon, texts[r.text]))
      return 1;
  return 0;
}

std::string HtmlListTime() { return Now(16); }

int HtmlMakerCellsWrite() {
  return xml::Begin("td", " valign=\"middle\" align=\"center\" width=\"200\"") || xml::Begin("font", " size=\"2\"") ||
         Line(PlanText(27, "Készült:........"_cp.c_str()) + " " + Now(4)) || Line("<br>") || Line("<br>") ||
         xml::Begin("strong", "") || Line("TarvoCAD VOLMARK V10.1") || Cells({"strong", "font", "td"}) ||
         PlainCell(" valign=\"middle\" align=\"center\"") ||
         xml::Begin("td", " valign=\"middle\" align=\"center\" width=\"200\"") || xml::Begin("font", " size=\"2\"") ||
         xml::Begin("strong", "") || Line(docoutput::CompanySignText(docoutput::CompanySign().name)) || xml::End("strong", 1) || Line("<br>") ||
         Line(docoutput::CompanySignText(docoutput::CompanySign().line1)) || Line("<br>") || Line(docoutput::CompanySignText(docoutput::CompanySign().line2)) ||
         Cells({"font", "td"});
}

int HtmlContactCellsWrite() {
  return xml::Begin("td", " valign=\"middle\" align=\"center\" width=\"200\"") ||
         xml::Begin("a", cp1250::FromUtf8(kMakerMail).c_str()) || xml::Begin("font", " size=\"2\"") || Line(kMakerMailCaption) ||
         Cells({"font", "a", "td"}) || xml::Begin("td", " valign=\"middle\" align=\"center\"") ||
         xml::Begin("font", " size=\"2\"") || xml::Begin("strong", "") || Line(docoutput::CompanySignText(docoutput::CompanySign().name) + "<br>") ||
         xml::End("strong", 1) || Line(std::string(kMakerYears) + "<br>") || Line(cp1250::FromUtf8(kMakerRights)) ||
         Cells({"font", "td"}) || xml::Begin("td", " valign=\"middle\" align=\"center\" width=\"200\"") ||
         xml::Begin("a", kMakerWeb) || xml::Begin("font", " size=\"2\"") || Line(kMakerWebCaption) || Cells({"font", "a", "td"});
}

void HtmlTableWidthCompute(TableExportRun& run) {
  int32_t width = 0, columns = 0;
  for (int slot = 1; slot <= kExportSlots; ++slot) {
    if (!SlotPresent(slot)) continue;
    const int n = slot == kSlotQuantities ? TableColumnCount() : 1;
    width += n * SlotWidth(slot);
    columns += n;
  }
  run.tableWidth = width < kNarrowest ? kNarrowest : width;
  run.columns = columns;
}

int HtmlCellWrite(TableExportRun& run, int32_t width, const char* align, int32_t colour, int bold, const char* text, int32_t span) {
  std::string attributes = Printf(" valign=\"middle\" align=\"%s\" width=\"%i\" bgcolor=\"#%s\"", align, width,
                                  ColourDigits(colour).c_str());
  if (span >= 1) attributes += Printf(" colspan=\"%i\"", span);
  if (xml::Begin("td", attributes.c_str()) || xml::Begin("p", bold ? " class=\"ex2\"" : " class=\"ex1\"") ||
      xml::WriteStatment(text, 0) || xml::End("p", 0) || xml::End("td", 1))
    return Failed(run);
  return 0;
}

int HtmlTableRowBegin(TableExportRun& run, int32_t width, int32_t colour) {
  const bool grid = colour == 0 && List().htmlGrid;
  const std::string text = Printf(" width=\"%i", width) +
                           (grid ? "\" align=\"center\" cellspacing=\"1\" cellpadding=\"1\" bgcolor=\"#"
                                 : "\" align=\"center\" cellspacing=\"0\" cellpadding=\"0\" bgcolor=\"#") +
                           Printf("%x", static_cast<uint32_t>(colour)) + "\"";
  if (xml::Begin("table", text.c_str()) || xml::Begin("tr", "")) return Failed(run);
  return 0;
}

void HtmlSeparatorBar(TableExportRun& run, int doubled) {
  auto bar = [&run] {
    const std::string attributes =
        Printf(" height=\"3\" width=\"%i\" align=\"center\" cellspacing=\"0\" cellpadding=\"0\" bgcolor=\"#000080\" "
               "border=\"0\"",
               run.tableWidth);
    return xml::Begin("table", attributes.c_str()) || xml::Begin("tr", "") || xml::Begin("td", "") || Cells({"td", "tr", "table"});
  };
  if (bar() || (doubled && (Line("<br>") || bar()))) Failed(run);
}

int HtmlHeaderRowWrite(TableExportRun& run) {
  const MaterialsListFile& list = List();
  HtmlSeparatorBar(run, list.htmlSwitch);
  if (!WorkerKeepRunning()) return 1;
  if (HtmlTableRowBegin(run, run.tableWidth, 0)) return 1;
  for (int slot = 1; slot <= kExportSlots; ++slot) {
    if (!SlotPresent(slot)) continue;
    if (slot != kSlotQuantities) {
      if (HtmlCellWrite(run, SlotWidth(slot), "center", list.htmlColour[kHeaderColour], 1, SlotCaption(slot).c_str(), 0))
        return 1;
      continue;
    }
    for (const SpecificationColumn& c : Specification().columns) {
      std::string caption = Text(c.caption1).substr(0, 37);
      if (GroupedByPlace()) caption += " " + Text(c.caption2).substr(0, 37);
      if (HtmlCellWrite(run, SlotWidth(slot), "center", list.htmlColour[kHeaderColour], 1, caption.c_str(), 0)) return 1;
    }
  }
  return xml::End("tr", 1) ? Failed(run) : 0;
}

int HtmlItemRowWrite(TableExportRun& run, const ExportRow& row) {
  const MaterialsListFile& list = List();
  if (xml::Begin("tr", "")) return Failed(run);
  const std::vector<double> quantities = ItemColumnQuantities(row);
  const double total = ItemRowTotal(quantities);
  const double unitPrice = row.cost->values[0], unitTime = row.cost->values[1];
  auto cell = [&](int slot, const char* align, const std::string& text) {
    return HtmlCellWrite(run, SlotWidth(slot), align, list.htmlColour[slot - 1], 0, text.c_str(), 0);
  };
  for (int slot = 1; slot <= kExportSlots; ++slot) {
    if (!SlotPresent(slot)) continue;
    int failed = 0;
    switch (slot) {
      case kSlotNumber: failed = cell(slot, "center", Printf("%i", run.rows)); break;
      case kSlotMaterialNumber: failed = cell(slot, "left", row.materialNumber); break;
      case kSlotName: failed = cell(slot, "left", row.name); break;
      case kSlotType: failed = cell(slot, "left", row.type); break;
      case kSlotMaker: failed = cell(slot, "left", Text(row.cost->text33)); break;
      case kSlotQuantities:
        for (int c = 0; c < TableColumnCount() && !failed; ++c)
          failed = cell(slot, "center",
                        ExportNumberText(quantities[static_cast<size_t>(c)]));
        break;
      case kSlotTotal: failed = cell(slot, "center", ExportNumberText(total)); break;
      case kSlotUnitPrice: failed = cell(slot, "center", ExportNumberText(unitPrice)); break;
      case kSlotPriceTotal:
        failed = cell(slot, "center", ExportNumberText(unitPrice * total));
        run.priceTotal += unitPrice * total;
        break;
      case kSlotUnitTime: failed = cell(slot, "center", ExportNumberText(unitTime)); break;
      case kSlotTimeTotal:
        failed = cell(slot, "center", ExportNumberText(unitTime * total));
        run.timeTotal += unitTime * total;
        break;
      default: failed = cell(slot, "left", ""); break;
    }
    if (failed) return 1;
  }
  return xml::End("tr", 1) ? Failed(run) : 0;
}

int HtmlTotalsRowWrite(TableExportRun& run, const char* caption) {
  const MaterialsListFile& list = List();
  const int32_t width = SlotWidth(kSlotNumber), colour = list.htmlColour[kTotalColour];
  if (xml::Begin("tr", "")) return Failed(run);
  if (SlotPresent(kSlotNumber) && HtmlCellWrite(run, width, "center", colour, 0, "", 0)) return 1;
  int32_t span = 2 + TableColumnCount();
  for (int slot : {kSlotMaterialNumber, kSlotMaker, kSlotTotal, kSlotUnitPrice}) span += SlotPresent(slot) ? 1 : 0;
  if (SlotPresent(kSlotPriceTotal)) {
    if (HtmlCellWrite(run, width, "left", colour, 1, caption, span) ||
        HtmlCellWrite(run, width, "center", colour, 1, ExportNumberText(run.priceTotal).c_str(), 0))
      return 1;
    span = 0;
  }
  if (SlotPresent(kSlotUnitTime)) {
    if (span != 0) ++span;
    else if (HtmlCellWrite(run, width, "center", colour, 0, " ", 0)) return 1;
  }
  if (SlotPresent(kSlotTimeTotal)) {
    if (span > 0 && HtmlCellWrite(run, width, "left", colour, 1, caption, span)) return 1;
    if (HtmlCellWrite(run, width, "center", colour, 1, ExportNumberText(run.timeTotal).c_str(), 0)) return 1;
  }
  if (SlotPresent(kSlotComment) && HtmlCellWrite(run, width, "center", colour, 1, " ", 0)) return 1;
  return xml::End("tr", 1) ? Failed(run) : 0;
}

int WriteMaterialsListHtml(TableExportRun& run) {
  const MaterialsListFile& list = List();
  const std::string font = Text(list.htmlFont);
  const std::string size = font.empty() || font[0] == '-' ? Printf("%ipx ", 12)
                                                            : Printf("%ipx ", list.htmlFontSize) + font;
  if (xml::Begin("html", "") || xml::Begin("head", "") || xml::Begin("title", "") ||
      xml::WriteStatment("TarvoCAD VOLMARK 'Materilas and expense list'", 0) || xml::End("title", 0) ||
      xml::Begin("meta", " http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\"") || xml::HTMLClose("meta") ||
      xml::Begin("meta", " content=\"TarvoCAD VOLMARK V10.0\" name=\"Materilas and expense table list\"") ||
      xml::HTMLClose("meta") || xml::Begin("style", "") || Line("p.ex1 { font: " + size + ", serif, sans-serif; }") ||
      Line("p.ex2 { font: bold " + size + ", serif, sans-serif; }") || xml::End("style", 1) || xml::End("head", 1) ||
      xml::Begin("body", " bgcolor=\"#275579\" text=\"#000000\""))
    return Failed(run);
  const ProjectHeaderRecord& header = ProjectHeader();
  const std::string title1 = Text(header.designation), title2 = Text(header.title);
  const std::string time = Now(16);
  if (HtmlListCommentsWrite(time)) return Failed(run);
  if (!list.htmlSwitch) return 0;

  HtmlSeparatorBar(run, 0);
  if (!WorkerKeepRunning() || HtmlTableRowBegin(run, run.tableWidth, kBlockColour)) return 1;
  const std::string header1 = Text(list.title).substr(0, 60), header2 = Text(list.title2).substr(0, 60);
  if (xml::Begin("td", " valign=\"middle\" align=\"center\"") || xml::Begin("font", " size=\"3\"") || xml::Begin("strong", "") ||
      Line(header1) || (!header2.empty() && (Line("<br>") || Line(header2))) ||
      Cells({"strong", "font", "td", "tr", "table"}))
    return Failed(run);

  if (HtmlTableRowBegin(run, run.tableWidth, kBlockColour)) return 1;
  if (PlainCell(" valign=\"middle\" align=\"left\" width=\"20\"") ||
      FontText(" valign=\"middle\" align=\"left\" width=\"100\"", " size=\"2\"",
               PlanText(88, "Létesítmény:........"_cp.c_str()), false) ||
      xml::Begin("td", " valign=\"middle\" align=\"left\"") || xml::Begin("font", " size=\"2\"") || xml::Begin("strong", "") ||
      Line(DashWhenEmpty(title1)) || (!title2.empty() && (Line("<br>") || Line(title2))) ||
      Cells({"strong", "font", "td", "tr", "table"}))
    return Failed(run);

  if (DataBlock(run, HtmlProjectRowsWrite)) return Failed(run);
  if (DataBlock(run, [&] { return DataRow(PlanText(246, "Lista készült:"_cp.c_str()), time); })) return Failed(run);
  HtmlSeparatorBar(run, 1);
  if (!WorkerKeepRunning() || HtmlTableRowBegin(run, run.tableWidth, kBlockColour)) return 1;
  const int32_t banner = list.CollectionMode == 2 ? 94 : list.CollectionMode == 1 ? 95 : 96;
  const char* fallback = banner == 94 ? "Szerelésihelyre gyűjtve........"_cp.c_str()
                         : banner == 95 ? "Mezőre gyűjtve........"_cp.c_str()
                                        : "Létesítményre gyűjtve........"_cp.c_str();
  if (xml::Begin("td", " valign=\"middle\" align=\"center\"") || xml::Begin("font", " size=\"3\"") || xml::Begin("strong", "") ||
      Line(PlanText(banner, fallback)) || Cells({"strong", "font", "td", "tr", "table"}))
    return Failed(run);
  return 0;
}

int HtmlListBegin(TableExportRun& run) {
  HtmlTableWidthCompute(run);
  if (WriteMaterialsListHtml(run) || HtmlHeaderRowWrite(run)) {
    WorkerKeepRunningSet(0);
    return 1;
  }
  return 0;
}

int HtmlListEnd(TableExportRun& run, const char* caption) {
  const MaterialsListFile& list = List();
  if (SlotPresent(kSlotPriceTotal) || SlotPresent(kSlotTimeTotal)) {
    if (HtmlTotalsRowWrite(run, caption) || !WorkerKeepRunning()) return 1;
  }
  if (xml::End("table", 1)) return Failed(run);
  HtmlSeparatorBar(run, 1);
  if (!WorkerKeepRunning()) return 1;
  if (list.htmlSwitch) {
    if (HtmlTableRowBegin(run, run.tableWidth, kBlockColour)) return 1;
    if (HtmlMakerCellsWrite() || Cells({"tr", "table"}))
      return Failed(run);
    HtmlSeparatorBar(run, 0);
    if (!WorkerKeepRunning()) return 1;
  }
  if (HtmlTableRowBegin(run, run.tableWidth, kBlockColour)) return 1;
  if (HtmlContactCellsWrite() || Cells({"tr", "table"}))
    return Failed(run);
  HtmlSeparatorBar(run, 0);
  if (!WorkerKeepRunning() || xml::End("body", 1) || xml::End("html", 1)) return Failed(run);
  return 0;
}

}  // namespace materialsedit
