// The rows of a page connector: the kind of the connection, the text written at it, its
// own identifier and its target (page and grid position with the partner's identifier,
// or the target field with the connector's two labels), and the target a raster cell
// stores for the wire rows.
#include <cstdio>

#include "attributes/wirograph_attribute_lists.h"
#include "attributes/cell_description.h"
#include "grafik_record.h"
#include "logical/logical_page.h"
#include "stores/designations.h"
#include "stores/field_page_offsets.h"
#include "stores/page_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "raster/wires/raster_point_labels.h"

using namespace modulekit;

namespace {

constexpr uint32_t kFieldAbove127 = 0x80000000u;
constexpr uint32_t kFieldConnector = 0x20000000u;
constexpr uint32_t kConnectorLabels = 0x40000000u;
constexpr uint32_t kStopMark = 0x10000u;
constexpr int32_t kRowNearestText = 0x812001;
constexpr int32_t kRowLabelText = 0x410000;

uint32_t Word(int plane, int32_t column, int32_t row) {
  return static_cast<uint32_t>(logical::LogicalWord(plane, column, row));
}

struct ConnectorCell {
  int32_t field = 0, page = 0, column = 0, row = 0, partner = 0, own = 0;
  bool fieldConnector = false, labels = false;
};

ConnectorCell Decode(int32_t column, int32_t row) {
  const uint32_t w2 = Word(2, column, row), w3 = Word(3, column, row), w4 = Word(4, column, row);
  ConnectorCell cell;
  cell.field = static_cast<int32_t>(w4 & 0x7f) + ((w2 & kFieldAbove127) ? 128 : 0);
  cell.page = static_cast<int32_t>((w4 >> 7) & 0x1ff);
  cell.column = static_cast<int32_t>((w4 >> 16) & 0xff);
  cell.row = static_cast<int32_t>((w4 >> 24) & 0xff);
  cell.partner = static_cast<int32_t>((w2 >> 17) & 0xfff);
  cell.own = static_cast<int32_t>((w3 >> 9) & 0xfff);
  cell.fieldConnector = (w2 & kFieldConnector) != 0;
  cell.labels = (w2 & kConnectorLabels) != 0;
  return cell;
}

std::string Identifier(int32_t value) {
  char text[32] = "";
  std::snprintf(text, sizeof text, "[ %i ]", value);
  return text;
}

std::string PageReference(int32_t page, int32_t column, int32_t row) {
  char text[64] = "";
  PageGridRefFormat(page, column, row, text);
  return text;
}

std::string TargetField(int32_t field) {
  char text[32] = "";
  std::snprintf(text, sizeof text, "(%i) =", field);
  return text + FieldNameText(field);
}

// The target reference in the field's page numbering and the partner's identifier.
void TargetRows(HWND list, ListControlDesc* record, const ConnectorCell& cell, int32_t pageOffset,
                int32_t referenceFlags) {
  AttributeRowAdd(list, record, ElectricalText(410), PageReference(cell.page + pageOffset, cell.column, cell.row),
                  referenceFlags);
  AttributeRowAdd(list, record, ElectricalText(411) + " ID:", Identifier(cell.partner),
                  cell.partner == 0 ? kRowValueRed : 0);
}

}  // namespace

void FillPageConnectorAttributeList(HWND list, ListControlDesc* record, int32_t column, int32_t row) {
  if (!list || !record || !logical::LogicalCellInside(column, row)) return;
  const ConnectorCell cell = Decode(column, row);
  const int32_t currentField = CurrentProjectSettings().currentField;
  char first[128] = "", second[128] = "", nearest[128] = "";
  raster::RasterPointLabels(column, row, first, second, 0, 0, 0, 0, 0);
  double dx = 0, dy = 0;
  int32_t layer = 0;
  TextAttrib attrib{};
  const bool textFound = raster::FindNearestTextAtRaster(column, row, nearest, &dx, &dy, &layer, &attrib, 0, 0, 0) != 0;
  const bool sameField = cell.field != 0 && cell.field == currentField;

  std::string kind;
  int32_t kindFlags = kRowRuleBelow;
  if (cell.fieldConnector) {
    kind = ElectricalText(cell.labels ? 399 : 400) + "!";
    kindFlags = kRowValueBlue | kRowRuleBelow;
  } else if (sameField) {
    kind = ElectricalText(402) + "!";
  } else if (cell.field != 0) {
    kind = ElectricalText(404) + "!";
  } else {
    kind = " - " + ElectricalText(403);
    kindFlags = kRowValueRed | kRowRuleBelow;
  }
  AttributeRowAdd(list, record, ElectricalText(408), kind, kindFlags);
  AttributeRowAdd(list, record, ElectricalText(363), textFound ? nearest : "",
                  textFound ? kRowNearestText : kRowRuleAbove);
  AttributeRowAdd(list, record, ElectricalText(354) + " ID:", Identifier(cell.own),
                  (cell.field != 0 ? kRowRuleBelow : 0) | (cell.own == 0 ? kRowValueRed : 0));

  if (!cell.fieldConnector && sameField) {
    TargetRows(list, record, cell, PageList().firstPage, kRowRuleAbove);
    return;
  }
  if (cell.field == 0 && (!cell.labels || !cell.fieldConnector)) return;
  if (cell.fieldConnector && !cell.labels) {
    AttributeRowAdd(list, record, ElectricalText(401), TargetField(cell.field), kRowRuleAbove);
    return;
  }
  AttributeRowAdd(list, record, ElectricalText(364) + ":", first,
                  first[0] ? kRowLabelText | kRowRuleAbove : kRowRuleAbove);
  AttributeRowAdd(list, record, ElectricalText(365) + ":", second,
                  second[0] ? kRowLabelText | kRowRuleBelow : kRowRuleBelow);
  const bool otherPage = !cell.fieldConnector && cell.field > 0;
  AttributeRowAdd(list, record, ElectricalText(otherPage ? 409 : 401), TargetField(cell.field), kRowRuleAbove);
  if (otherPage) TargetRows(list, record, cell, FieldPageNumberOffsetOf(cell.field), 0);
}

int32_t RasterCellPageTarget(int32_t column, int32_t row, int32_t* page, int32_t* targetColumn,
                             int32_t* targetRow) {
  if (!logical::LogicalCellInside(column, row)) return 0;
  const uint32_t w4 = Word(4, column, row);
  if ((Word(1, column, row) & kStopMark) || w4 == 0) return 0;
  if (page) *page = static_cast<int32_t>((w4 >> 7) & 0x1ff) + PageList().firstPage;
  if (targetColumn) *targetColumn = static_cast<int32_t>((w4 >> 16) & 0xff);
  if (targetRow) *targetRow = static_cast<int32_t>((w4 >> 24) & 0xff);
  return 1;
}
