// The specification table on plan pages.
#include "plan_table.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "materialsedit/pages/list_output.h"
#include "../pages/list_pages.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/materials_plan_settings.h"
#include "plandata/field_groups.h"
#include "plans/error_log.h"
#include "description_text.h"
#include "materialsedit/specification/specification_columns.h"
#include "materialsedit/specification/specification_lists.h"
#include "stores/catalogue_records.h"
#include "materialsedit/tableexport/table_export.h"

using namespace modulekit;
using namespace modulelib;

namespace materialsedit {

namespace {

constexpr int32_t kCentred = 4;
constexpr int32_t kLeftMiddle = 3;
constexpr int32_t kNoColumnFits = 762;
constexpr int32_t kOwnSizes = 0x1;
constexpr int32_t kProgressReserve = 512;
constexpr int32_t kProgressSteps = 522;

const MaterialPlansRecord& S() { return MaterialPlans().plans; }
SpecificationTableRun& R() { return SpecificationTable(); }

template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

bool LastColumnPage() { return !R().morePages; }
bool TableTerminalsLeftOut() { return ListGostForm() && S().TerminalOut; }
int32_t ColumnCount() { return static_cast<int32_t>(Specification().columns.size()); }

// The left edges of the columns of the current column page.
struct ColumnEdges {
  double number, materialNumber, name, type, maker, quantities;  // each left edge
  double comment, total;        // left edges on the last column page (X0 + W when not shown)
  double right;                 // the boundary right of the quantity columns
};

ColumnEdges Edges() {
  const MaterialPlansRecord& s = S();
  const SpecificationTableRun& r = R();
  ColumnEdges e{};
  double x = r.X0;
  e.number = x;
  if (s.NumberColumn) x += s.NumberColumnX;
  e.materialNumber = x;
  if (s.MatrerialNumberColumn) x += s.MatrerialNumberColumnX;
  e.name = x;
  x += s.dNameColumnX;
  e.type = x;
  x += s.TypeColumnX;
  e.maker = x;
  if (s.ManufacColumn) x += s.ManufacColumnX;
  e.quantities = x;
  const double right = r.X0 + r.W;
  e.comment = right - (s.CommentColumn ? s.CommentColumnX : 0);
  e.total = e.comment - (s.SummaColumn ? s.SummaColumnX : 0);
  e.right = LastColumnPage() ? e.total : right;
  return e;
}

double QuantityLeft(const ColumnEdges& e, int32_t column) {
  return e.quantities + (column - R().first) * S().FieldColumnX;
}

void Line(const LineAttrib& attrib, double x, double y, double height) {
  TableLineWrite(attrib, x, y, x, y + height);
}

// The next page of the run: the current one saved, the next loaded with its text
// attributes set again, its bottom limit.
void NextPage() {
  ListPageGeometry& g = ListPage();
  ListPageSave(g.page, S().ContextZiradad);
  ++g.page;
  ListPageLoad(g.page);
  ListPageLayoutSet();
  SpecificationPageBottom();
}

// A caption of one or two lines centred on (x, f), turned by 90 degrees when flagged.
void CaptionDraw(const TextAttrib& attrib, double x, double f, int32_t turned, const std::string& line1,
                 const std::string& line2, bool twoLines) {
  const double l = 0.85 * attrib.height * 0.5;
  const double angle = turned ? 90 : 0;
  if (!twoLines) {
    TableTextWrite(attrib, kCentred, x, f, line1.c_str(), angle);
    return;
  }
  if (turned) {
    TableTextWrite(attrib, kCentred, x - l, f, line1.c_str(), angle);
    TableTextWrite(attrib, kCentred, x + l, f, line2.c_str(), angle);
  } else {
    TableTextWrite(attrib, kCentred, x, f + l, line1.c_str(), angle);
    TableTextWrite(attrib, kCentred, x, f - l, line2.c_str(), angle);
  }
}

// The row's cost data copy and material number by its kind and index in its list.
const CostDataRecord* ItemCost(int32_t kind, int32_t index, std::string& materialNumber,
                               ManufacturerReference& reference) {
  SpecificationLists& s = Specification();
  const auto take = [&](const auto& list) -> const CostDataRecord* {
    if (index < 0 || index >= static_cast<int32_t>(list.size())) return nullptr;
    const auto& item = list[static_cast<size_t>(index)];
    materialNumber = Text(item.materialNumber);
    reference = item.reference;
    return &item.cost;
  };
  switch (kind) {
    case kSpecDevice: return take(s.devices);
    case kSpecTerminal: return take(s.terminals);
    case kSpecCabinet: return take(s.cabinets);
    case kSpecMaterial: return take(s.materials);
    case kSpecCable: return take(s.cables);
    default: materialNumber = "---"; return nullptr;
  }
}

int32_t DataSheetSwitch(int32_t kind) {
  const MaterialPlansRecord& s = S();
  switch (kind) {
    case kSpecDevice: return s.TypeDataSheetDevice;
    case kSpecTerminal: return s.TypeDataSheetTerminal;
    case kSpecCable: return s.TypeDataSheetCable;
    case kSpecMaterial: return s.TypeDataSheetMaterial;
    case kSpecCabinet: return s.TypeDataSheetCabinet;
    default: return 0;
  }
}

int32_t RowCount() {
  const SpecificationLists& s = Specification();
  size_t rows = s.devices.size() + s.materials.size() + s.cabinets.size();
  if (!ListGostForm()) rows += s.terminals.size();
  if (CablesTakePart()) rows += s.cables.size();
  return static_cast<int32_t>(rows);
}

}  // namespace

SpecificationTableRun& SpecificationTable() {
  static SpecificationTableRun run;
  return run;
}

void SpecificationPageBottom() {
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* page = host ? host->DrawingSettingsRecord : nullptr;
  const StampAreaRecord* stamp = host ? host->StampArea : nullptr;
  const bool own = stamp && (stamp->Flags & kOwnSizes);
  double height;
  if (ListPage().page <= 1) height = own ? stamp->FirstY : 55;
  else height = own ? stamp->FollowY : 20;
  R().bottom = (page ? page->OriginY : 0) + 5 + 5 + height;
}

void SpecificationColumnCapacity() {
  const MaterialPlansRecord& s = S();
  SpecificationTableRun& r = R();
  const double left = Edges().quantities;
  const double right = r.X0 + r.W - (s.CommentColumn ? s.CommentColumnX : 0) - (s.SummaColumn ? s.SummaColumnX : 0);
  r.perPage = s.FieldColumnX > 0 ? static_cast<int32_t>(std::floor((r.X0 + r.W - left) / s.FieldColumnX)) : 0;
  if (s.FieldColumnX <= 0 || s.FieldColumnX > right - left) {
    r.perLastPage = 0;
    ErrorListAddMessage(kNoColumnFits, -1, -1, -1);
    return;
  }
  r.perLastPage = static_cast<int32_t>(std::floor((right - left) / s.FieldColumnX));
  if (r.perLastPage <= 0) ErrorListAddMessage(kNoColumnFits, -1, -1, -1);
}

void SpecificationColumnPageTake(int32_t count) {
  SpecificationTableRun& r = R();
  if (r.first + r.perPage < count) {
    r.end = r.first + r.perPage;
    r.morePages = 1;
  } else if (r.first + r.perLastPage < count) {
    r.end = r.first + r.perLastPage;
    r.morePages = 1;
  } else {
    r.end = count;
    r.morePages = 0;
  }
}

void SpecificationPageBreak(double height) {
  SpecificationTableRun& r = R();
  if (r.bottom < r.y - height) return;
  NextPage();
  r.y = r.Y0;
  r.y = SpecificationHeaderDraw(r.Y0);
}

double SpecificationHeaderDraw(double y) {
  const MaterialPlansRecord& s = S();
  const SpecificationTableRun& r = R();
  const SpecificationHeader& header = HeaderMeasures();
  const SpecificationCaptions& c = Captions();
  const double O = header.height;
  const double f = y - O / 2;
  TextAttrib attrib = s.HeaderText;
  attrib.alignment = kCentred;
  const ColumnEdges e = Edges();
  if (s.NumberColumn)
    CaptionDraw(attrib, e.number + s.NumberColumnX / 2, f, header.turned[kNumberCaption], c.number, "", false);
  if (s.MatrerialNumberColumn)
    CaptionDraw(attrib, e.materialNumber + s.MatrerialNumberColumnX / 2, f, header.turned[kMaterialNumberCaption],
                c.materialNumber, "", false);
  CaptionDraw(attrib, e.name + s.dNameColumnX / 2, f, header.turned[kNameCaption], c.name, "", false);
  CaptionDraw(attrib, e.type + s.TypeColumnX / 2, f, header.turned[kTypeCaption], c.type[0], c.type[1], true);
  if (s.ManufacColumn)
    CaptionDraw(attrib, e.maker + s.ManufacColumnX / 2, f, header.turned[kMakerCaption], c.maker[0], c.maker[1],
                c.maker[1][0] != 0);
  if (LastColumnPage()) {
    if (s.CommentColumn)
      CaptionDraw(attrib, e.comment + s.CommentColumnX / 2, f, header.turned[kCommentCaption], c.comment, "", false);
    if (s.SummaColumn)
      CaptionDraw(attrib, e.total + s.SummaColumnX / 2, f, header.turned[kTotalCaption], c.total, "", false);
  }
  const bool perPlace = MaterialsList().list.CollectionMode == 2;
  const std::vector<SpecificationColumn>& columns = Specification().columns;
  for (int32_t q = r.first; q < r.end && q < ColumnCount(); ++q) {
    const SpecificationColumn& column = columns[static_cast<size_t>(q)];
    CaptionDraw(attrib, QuantityLeft(e, q) + s.FieldColumnX / 2, f, header.quantityTurned, Text(column.caption1),
                Text(column.caption2), perPlace);
  }
  SpecificationRowLines(s.SeparatorLine, r.X0, y - O, r.W, O, 0);
  return r.Y0 - O;
}

void SpecificationRowLines(const LineAttrib& attrib, double x, double y, double width, double height,
                           int horizontalOnly) {
  const MaterialPlansRecord& s = S();
  const SpecificationTableRun& r = R();
  TableLineWrite(attrib, x, y, x + width, y);
  if (horizontalOnly) return;
  const ColumnEdges e = Edges();
  if (s.NumberColumn) Line(attrib, e.materialNumber, y, height);
  if (s.MatrerialNumberColumn) Line(attrib, e.name, y, height);
  Line(attrib, e.type, y, height);
  Line(attrib, e.maker, y, height);
  if (s.ManufacColumn) Line(attrib, e.quantities, y, height);
  if (LastColumnPage()) {
    if (s.CommentColumn) Line(attrib, e.comment, y, height);
    if (s.SummaColumn) Line(attrib, e.total, y, height);
  }
  for (int32_t q = r.first + 1; q < r.end; ++q) Line(attrib, QuantityLeft(e, q), y, height);
  // The quantity columns' right edge only when the right-hand boundary is not right there.
  if (r.end > r.first) {
    const double after = QuantityLeft(e, r.end);
    if (after < e.right - s.TetelDist) Line(attrib, after, y, height);
  }
}

void SpecificationRowDraw(int32_t kind, int32_t type, int32_t element, const char* name, const char* typeText,
                          const char* nominal1, const char* nominal2, const char* nominal3, const char* maker,
                          int32_t index) {
  const MaterialPlansRecord& s = S();
  SpecificationTableRun& r = R();
  TextAttrib attrib = s.TetelText;
  attrib.alignment = kLeftMiddle;
  const double d = 0.85 * attrib.height;
  std::string materialNumber;
  ManufacturerReference reference{};
  const CostDataRecord* cost = ItemCost(kind, index, materialNumber, reference);

  double h = s.TetelDist;
  const bool dataSheet = DataSheetSwitch(kind) && cost && cost->flag != 1 && cost->text[0] != 0;
  struct Flowed {
    const char* text;
    double x, below;
  };
  std::vector<Flowed> flowed;
  if (dataSheet) {
    CatalogueRecords().cost = *cost;
    h += DescriptionTextWrap(attrib, 0, 0, 0, s.TypeColumnX - 2, d);
  } else if (kind == kSpecDevice && nominal1 && nominal1[0]) {
    // The nominal texts flow on beside the type name, on new lines when they do not fit.
    double cursor = TableTextLength(attrib, typeText) + 2, below = 0;
    for (const char* nominal : {nominal1, nominal2, nominal3}) {
      if (!nominal || !nominal[0]) break;
      const double length = TableTextLength(attrib, nominal);
      double at = cursor;
      if (cursor + length + 1 > s.TypeColumnX) {
        below += d;
        h += d;
        at = 1;
      }
      flowed.push_back({nominal, at, below});
      cursor = at + length + 1;
    }
  }

  SpecificationPageBreak(h);
  ++r.row;
  const double yMid = r.y - h / 2, yTop = r.y - s.TetelDist / 2;
  const ColumnEdges e = Edges();
  if (s.NumberColumn) {
    char number[16];
    std::snprintf(number, sizeof number, "%i", r.row);
    TableTextWrite(attrib, kCentred, e.number + s.NumberColumnX / 2, yMid, number);
  }
  if (s.MatrerialNumberColumn) TableTextWrite(attrib, kLeftMiddle, e.materialNumber + 1, yMid, materialNumber.c_str());
  TableTextWrite(attrib, kLeftMiddle, e.name + 1, yMid, name);
  if (dataSheet) {
    DescriptionTextWrap(attrib, 1, e.type + 1, yTop, s.TypeColumnX - 2, d);
  } else {
    TableTextWrite(attrib, kLeftMiddle, e.type + 1, yTop, typeText);
    for (const Flowed& f : flowed) TableTextWrite(attrib, kLeftMiddle, e.type + f.x, yTop - f.below, f.text);
  }
  if (s.ManufacColumn && maker && maker[0]) TableTextWrite(attrib, kLeftMiddle, e.maker + 1, yMid, maker);

  ExportRow row{};
  row.kind = kind;
  row.first = kind == kSpecDevice ? type : 0;
  row.second = element;
  row.reference = reference;
  const std::vector<double> quantities = ItemColumnQuantities(row);
  if (LastColumnPage() && s.SummaColumn)
    TableTextWrite(attrib, kCentred, e.total + s.SummaColumnX / 2, yMid,
                   TableNumberText(ItemRowTotal(quantities)).c_str());
  for (int32_t q = r.first; q < r.end && q < static_cast<int32_t>(quantities.size()); ++q) {
    const double quantity = quantities[static_cast<size_t>(q)];
    if (quantity > 0)
      TableTextWrite(attrib, kCentred, QuantityLeft(e, q) + s.FieldColumnX / 2, yMid, TableNumberText(quantity).c_str());
  }
  r.y -= h;
  SpecificationRowLines(s.SeparatorLine, r.X0, r.y, r.W, h, 0);
}

void DeviceRowsDraw() {
  const std::vector<DeviceItem>& items = Specification().devices;
  for (size_t i = 0; i < items.size(); ++i) {
    const DeviceItem& item = items[i];
    SpecificationRowDraw(kSpecDevice, item.type, item.nominal, Text(item.deviceName).c_str(),
                         Text(item.typeName).c_str(), Text(item.nominalText[0]).c_str(),
                         Text(item.nominalText[1]).c_str(), Text(item.nominalText[2]).c_str(),
                         Text(item.maker).c_str(), static_cast<int32_t>(i));
    PageProgressAdvance(1);
  }
}

void TerminalRowsDraw() {
  const std::vector<TerminalItem>& items = Specification().terminals;
  for (size_t i = 0; i < items.size(); ++i) {
    const TerminalItem& item = items[i];
    SpecificationRowDraw(kSpecTerminal, 0, item.type, Text(item.family).c_str(), Text(item.typeName).c_str(), "", "",
                         "", Text(item.maker).c_str(), static_cast<int32_t>(i));
    PageProgressAdvance(1);
  }
}

void CabinetRowsDraw() {
  const std::vector<CabinetItem>& items = Specification().cabinets;
  for (size_t i = 0; i < items.size(); ++i) {
    const CabinetItem& item = items[i];
    SpecificationRowDraw(kSpecCabinet, 0, item.cabinet, "Szekrény"_cp.c_str(), Text(item.name).c_str(), "", "", "",
                         Text(item.maker).c_str(), static_cast<int32_t>(i));
    PageProgressAdvance(1);
  }
}

void MaterialRowsDraw() {
  const std::vector<MaterialItem>& items = Specification().materials;
  for (size_t i = 0; i < items.size(); ++i) {
    const MaterialItem& item = items[i];
    SpecificationRowDraw(kSpecMaterial, 0, item.element, Text(item.subGroup).c_str(), Text(item.name).c_str(), "", "",
                         "", Text(item.maker).c_str(), static_cast<int32_t>(i));
    PageProgressAdvance(1);
  }
}

void CableRowsDraw() {
  const std::vector<CableItem>& items = Specification().cables;
  for (size_t i = 0; i < items.size(); ++i) {
    const CableItem& item = items[i];
    SpecificationRowDraw(kSpecCable, 0, item.construction, Text(item.cableType).c_str(),
                         Text(item.constructionName).c_str(), "", "", "", Text(item.maker).c_str(),
                         static_cast<int32_t>(i));
    PageProgressAdvance(1);
  }
}

int SpecificationTableGenerate() {
  const MaterialPlansRecord& s = S();
  SpecificationTableRun& r = R();
  r = SpecificationTableRun{};
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* page = host ? host->DrawingSettingsRecord : nullptr;
  const double binding = host && host->StampArea ? host->StampArea->FollowX : 0;
  const double paperWidth = page ? page->PaperWidth : 420, paperHeight = page ? page->PaperHeight : 297;
  const double originX = page ? page->OriginX : 0, originY = page ? page->OriginY : 0;
  r.X0 = originX + 5 + binding;
  r.W = paperWidth - 5 - 5 - binding;
  r.Y0 = paperHeight + originY - 5;
  r.y = r.Y0;
  SpecificationHeaderReset();
  const bool cables = CablesTakePart();
  WorkerState& worker = Worker();
  worker.total += kProgressSteps + (cables ? 1 : 0) + SelectedGroupFieldCount(0);

  SpecificationLists& lists = Specification();
  lists.materialNumbers = s.MatrerialNumberColumn;
  lists.deviceDataSheets = s.TypeDataSheetDevice;
  int result = 1;
  if (SpecificationItemsCollect() == 0 && WorkerKeepRunning()) {
    worker.total += RowCount() - kProgressReserve;
    SpecificationCaptionsFit();
    PageProgressAdvance(1);
    SpecificationColumnCapacity();
    PageProgressAdvance(1);
    if (r.perLastPage >= 1) {
      SpecificationPageBottom();
      PageProgressAdvance(1);
      const int32_t c = ColumnCount();
      r.first = 0;
      result = 0;
      for (;;) {
        SpecificationColumnPageTake(c);
        r.y = SpecificationHeaderDraw(r.y);
        PageProgressAdvance(1);
        void (*const kinds[])() = {DeviceRowsDraw, TerminalRowsDraw, CabinetRowsDraw, MaterialRowsDraw,
                                   CableRowsDraw};
        for (void (*kind)() : kinds) {
          if (kind == TerminalRowsDraw && TableTerminalsLeftOut()) continue;
          if (kind == CableRowsDraw && !cables) continue;
          kind();
          if (!WorkerKeepRunning()) break;
        }
        if (!WorkerKeepRunning()) {
          result = 1;
          break;
        }
        if (!r.morePages) break;
        NextPage();
        r.y = r.Y0;
        r.first = r.end;
        r.row = 0;
        worker.total += 1 + RowCount();
      }
    }
  }
  SpecificationListsRelease();
  return result;
}

}  // namespace materialsedit
