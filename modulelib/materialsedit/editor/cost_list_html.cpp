// The HTML member of the list writers: the list as one page of centred 800-pixel tables,
// written through the module's XML writer in raw mode (texts stand as they are, in code
// page 1250). The first failed write stops the operation and the run.
#include "cost_list_writers.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "cp1250.h"
#include "frame/worker.h"
#include "frame/xml_file.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/materials_work_data.h"
#include "stores/catalogue_records.h"
#include "stores/designations.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "materialsedit/tableexport/table_export.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace materialsedit {

namespace {

constexpr const char* kWide = " width=\"800\" align=\"center\" bgcolor=\"#cee9ff\"";
constexpr const char* kTotals = " width=\"800\" align=\"center\" bgcolor=\"#ffff99\"";
constexpr const char* kBar =
    " height=\"3\" width=\"800\" align=\"center\" cellspacing=\"0\" cellpadding=\"0\" bgcolor=\"#000080\" border=\"0\"";
constexpr const char* kDataTable = " width=\"400\" cellspacing=\"1\" cellpadding=\"1\" bgcolor=\"#cee9ff\" border=\"1\"";
constexpr const char* kCentre = " valign=\"middle\" align=\"center\"";
constexpr const char* kLeft = " valign=\"middle\" align=\"left\"";
constexpr const char* kTop100 = " valign=\"top\" align=\"left\" width=\"100\"";
constexpr const char* kSmall = " size=\"2\"";
constexpr const char* kLarge = " size=\"3\"";

struct HtmlList {
  bool headingWritten = false;
  bool finished = false;
  // The next item's background: false "#fffff", true "#fffee"; every bar resets it.
  bool rowSwitch = false;
};
HtmlList g_html;

ListOutputState& Out() { return ListOutput(); }

std::string Left(int width) { return std::string(kLeft) + " width=\"" + std::to_string(width) + "\""; }
std::string Right(int width) {
  return " valign=\"middle\" align=\"right\" width=\"" + std::to_string(width) + "\"";
}



std::string DashWhenEmpty(const std::string& text) { return text.empty() ? " -" : text; }

int Line(const std::string& text) { return xml::WriteStatment(text.c_str(), 1); }

int Ends(std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (xml::End(name, 1) != 0) return 1;
  return 0;
}

int Empty(const std::string& cell) { return xml::Begin("td", cell.c_str()) || xml::End("td", 1); }

// A cell of small text, strong when asked.
int Small(const std::string& cell, const std::string& text, bool strong = false) {
  if (xml::Begin("td", cell.c_str()) || xml::Begin("font", kSmall) || (strong && xml::Begin("strong", "")) || Line(text) ||
      (strong && xml::End("strong", 1)))
    return 1;
  return Ends({"font", "td"});
}

int Fail() {
  WorkerKeepRunningSet(0);
  return 1;
}

int Bar() { return xml::Begin("table", kBar) || xml::Begin("tr", "") || xml::Begin("td", "") || Ends({"td", "tr", "table"}); }

// The frame of the field and place tables: two narrow cells, the label, the name in
// strong and the texts beside it.
int GroupTable(const std::string& label, const std::string& name, const std::string& texts) {
  return xml::Begin("table", kWide) || xml::Begin("tr", "") || Empty(Left(20)) || Small(Left(100), DashWhenEmpty(label)) ||
         Small(Left(120), name, true) || Small(kLeft, texts) || Ends({"tr", "table"});
}

// A table whose third cell holds a data table of rows.
template <class Rows>
int DataFrame(Rows rows) {
  if (xml::Begin("table", kWide) || xml::Begin("tr", "") || Empty(Left(20)) || Empty(Left(100)) || xml::Begin("td", kLeft) ||
      xml::Begin("table", kDataTable) || rows())
    return 1;
  return Ends({"table", "td", "tr", "table"});
}

const char* GroupingCaption() {
  const int32_t mode = Out().collectionMode;
  return ListTextsOf().modeTexts[mode == 1 ? 1 : mode == 2 ? 2 : 0];
}

}  // namespace

bool CostHtmlFinished() { return g_html.finished; }

void CostHtmlReset() { g_html = HtmlList{}; }

void HtmlCostSeparator(int32_t doubled) {
  g_html.rowSwitch = false;
  if (Bar() || (doubled && (Line("<br>") || Bar()))) Fail();
}

int HtmlCostCaption(const char* text) {
  if (xml::Begin("table", kWide) || xml::Begin("tr", "") || xml::Begin("td", kCentre) || xml::Begin("font", kLarge) ||
      xml::Begin("strong", "") || Line(text) || Ends({"strong", "font", "td", "tr", "table"}))
    return Fail();
  return 0;
}

void HtmlCostListHeading() {
  g_html = HtmlList{};
  const MaterialsListFile& list = MaterialsList().list;
  const ListTexts& t = ListTextsOf();
  const ProjectHeaderRecord& project = ProjectHeader();
  if (xml::Begin("html", "") || xml::Begin("head", "") || xml::Begin("title", "") ||
      xml::WriteStatment("TarvoCAD VOLMARK 'Materilas and expense list'", 0) || xml::End("title", 0) ||
      xml::Begin("meta", " http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\"") || xml::HTMLClose("meta") ||
      xml::Begin("meta", " content=\"TarvoCAD VOLMARK V9.00\" name=\"Materilas and expense list\"") ||
      xml::HTMLClose("meta") || xml::End("head", 1) || xml::Begin("body", " bgcolor=\"#275579\" text=\"#000000\""))
    return void(Fail());
  const std::string time = HtmlListTime();
  if (HtmlListCommentsWrite(time)) return void(Fail());
  HtmlCostSeparator(0);
  if (!WorkerKeepRunning()) return;
  const std::string header1 = CostFieldText(list.title), header2 = CostFieldText(list.title2);
  if (xml::Begin("table", kWide) || xml::Begin("tr", "") || xml::Begin("td", kCentre) || xml::Begin("font", kLarge) ||
      xml::Begin("strong", "") || Line(header1) || (!header2.empty() && (Line("<br>") || Line(header2))) ||
      Ends({"strong", "font", "td", "tr", "table"}))
    return void(Fail());
  const std::string name1 = CostFieldText(project.designation), name2 = CostFieldText(project.title);
  if (xml::Begin("table", kWide) || xml::Begin("tr", "") || Empty(Left(20)) || Small(Left(100), t.facilityLabel) ||
      xml::Begin("td", kLeft) || xml::Begin("font", kSmall) || xml::Begin("strong", "") || Line(DashWhenEmpty(name1)) ||
      (!name2.empty() && (Line("<br>") || Line(name2))) || Ends({"strong", "font", "td", "tr", "table"}))
    return void(Fail());
  if (DataFrame(HtmlProjectRowsWrite)) return void(Fail());
  if (DataFrame([&] {
        char label[64];
        std::snprintf(label, sizeof label, "%s", "Lista készült:"_cp.c_str());
        PlanString(246, label, sizeof label);
        return HtmlDataRowWrite(label, time);
      }))
    return void(Fail());
  HtmlCostSeparator(1);
  if (!WorkerKeepRunning() || HtmlCostCaption(GroupingCaption())) return;
  g_html.headingWritten = true;
  Out().groupWritten = 1;
}

void HtmlCostGroupHeading(int32_t g) {
  const ListTexts& t = ListTextsOf();
  if (g != -2) {
    HtmlCostSeparator(1);
    if (!WorkerKeepRunning()) return;
    const int index = CostGroupFieldIndex(g);
    const FieldTitleTable& titles = ProjectFieldTitles();
    char prefix[4] = "";
    AppendFieldPrefix(prefix);
    if (GroupTable(t.databaseLabel, prefix + std::string(FieldDesignation(index + 1)),
                   CostFieldText(titles.title[index]) + ", " + CostFieldText(titles.title2[index])))
      return void(Fail());
  }
  const PlaceStore& places = Places();
  if (g >= 0 && g < static_cast<int32_t>(places.records.size())) {
    const PlaceRecord& place = places.records[static_cast<size_t>(g)];
    char prefix[4] = "";
    AppendPlacePrefix(prefix);
    if (GroupTable(t.placeLabel, prefix + CostFieldText(place.name), CostFieldText(place.description))) return void(Fail());
  }
  // The run sets the pending caption (the devices' heading) after this.
  Out().groupWritten = 0;
}

void HtmlCostCaptionBlock(const char* caption) {
  if (Out().groupWritten) HtmlCostSeparator(1);
  if (!WorkerKeepRunning() || HtmlCostCaption(caption)) return;
  HtmlCostSeparator(0);
}

void HtmlCostItemWrite(const char* number) {
  ListOutputState& o = Out();
  const ListItemState& item = ListItem();
  const CostDataRecord& cost = CatalogueRecords().cost;
  const ListTexts& t = ListTextsOf();
  const std::string table = std::string(" width=\"800\" align=\"center\" bgcolor=\"") +
                            (g_html.rowSwitch ? "#fffee" : "#fffff") + "\"";
  g_html.rowSwitch = !g_html.rowSwitch;
  const int lines = TextLinesWrap();
  if (xml::Begin("table", table.c_str()) || xml::Begin("tr", "") || Empty(Left(20)) ||
      Small(kTop100, std::string(number, strnlen(number, 15))) || xml::Begin("td", kLeft) || xml::Begin("font", kSmall))
    return void(Fail());
  for (int i = 0; i < lines; ++i) {
    const char* slot = CostLines().slots[i];
    if (slot[0] != 7 && Line(slot)) return void(Fail());
    if (i + 1 < lines && Line("<br>")) return void(Fail());
  }
  if (Ends({"font", "td"}) || Empty(Left(350)) || Ends({"tr", "table"})) return void(Fail());
  const std::string unit = CostFieldText(cost.unit);
  const double price = cost.values[0], unitTime = cost.values[1];
  if (o.showMaker && (xml::Begin("table", table.c_str()) || xml::Begin("tr", "") || Empty(Left(140)) ||
                      Small(kLeft, t.makerLabel + CostFieldText(cost.text33)) || Empty(Left(20)) || Ends({"tr", "table"})))
    return void(Fail());
  // The quantity and the fitting rows share their shape: label, amount, unit, then the
  // price per unit and the amount's price under a cost estimate.
  auto amounts = [&](const char* label, double amount, const char* priceLabel, double unitPrice) {
    return Small(Right(60), label) || Small(Right(50), CostWholeText(amount)) || Small(Left(40), unit) ||
           (o.costEstimate && (Small(Right(60), priceLabel) || Small(Right(60), CostAmountText("%14.2f", unitPrice)) ||
                               Small(Right(60), CostAmountText("%14.2f", unitPrice * amount))));
  };
  if (item.quantity != 0 &&
      (xml::Begin("table", table.c_str()) || xml::Begin("tr", "") || Empty(kLeft) ||
       amounts(t.quantityLabel, item.quantity, t.priceLabel, price) || Empty(Left(20)) || Ends({"tr", "table"})))
    return void(Fail());
  if (xml::Begin("table", table.c_str()) || xml::Begin("tr", "") || Empty(kLeft) ||
      (item.mounting != item.quantity && amounts(t.mountingLabel, item.mounting, t.mountingPriceLabel, unitTime)) ||
      Empty(Left(20)) || Ends({"tr", "table"}))
    return void(Fail());
  o.materialTotal += price * item.quantity;
  o.mountingTotal += unitTime * item.mounting;
}

void HtmlCostTotalsWrite() {
  ListOutputState& o = Out();
  if (o.costEstimate) {
    const ListTexts& t = ListTextsOf();
    HtmlCostSeparator(0);
    if (!WorkerKeepRunning()) return;
    if (xml::Begin("table", kTotals) || xml::Begin("tr", "") || Empty(Left(120)) ||
        Small(Left(100), DashWhenEmpty(t.totalLabel)) || Empty(kLeft) ||
        Small(Left(80), DashWhenEmpty(t.priceTotalLabel)) || Small(Right(60), CostAmountText("%14.2f -", o.materialTotal)) ||
        Small(Left(60), DashWhenEmpty(t.mountingTotalLabel)) ||
        Small(Right(60), CostAmountText("%14.2f -", o.mountingTotal)) || Empty(Left(20)) || Ends({"tr", "table"}))
      return void(Fail());
    o.groupWritten = 1;
  }
  o.materialTotal = o.mountingTotal = 0;
}

void HtmlCostListEnd() {
  if (!g_html.headingWritten) return;
  HtmlCostSeparator(1);
  if (!WorkerKeepRunning()) return;
  if (xml::Begin("table", kWide) || xml::Begin("tr", "") || HtmlMakerCellsWrite() || Ends({"tr", "table"}))
    return void(Fail());
  HtmlCostSeparator(0);
  if (!WorkerKeepRunning()) return;
  if (xml::Begin("table", kWide) || xml::Begin("tr", "") || HtmlContactCellsWrite() || Ends({"tr", "table"}))
    return void(Fail());
  HtmlCostSeparator(0);
  if (!WorkerKeepRunning() || Ends({"body", "html"})) return void(Fail());
  g_html.finished = true;
}

const ListFileWriter& CostHtmlWriter() {
  static const ListFileWriter writer{HtmlCostListHeading, HtmlCostListEnd, HtmlCostCaptionBlock, HtmlCostItemWrite, HtmlCostGroupHeading, HtmlCostTotalsWrite};
  return writer;
}

}  // namespace materialsedit
