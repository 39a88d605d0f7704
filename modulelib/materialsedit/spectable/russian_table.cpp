// The Russian specification table on the materials list pages.
#include "russian_table.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "../pages/list_databases.h"
#include "materialsedit/pages/list_output.h"
#include "../pages/list_pages.h"
#include "materialsedit/materials_plan_settings.h"
#include "segbase.h"
#include "description_text.h"
#include "../specification/cyrillic_text.h"
#include "stores/catalogue_records.h"

using namespace modulekit;

namespace materialsedit {

namespace {

constexpr int32_t kCentred = 4;
constexpr int32_t kLeftMiddle = 3;
constexpr double kRow = 8;
constexpr double kHeader = 45;
constexpr double kCellWidth = 128;
constexpr double kCellStep = 4;
constexpr double kNameWidth = 130;
constexpr int kCostSegment = 3;
constexpr double kSeparators[] = {20, 150, 210, 245, 290, 310, 330, 355};

const MaterialPlansRecord& S() { return MaterialPlans().plans; }
RussianSpecificationState& T() { return RussianSpecification(); }

struct PageFrame {
  double paperWidth = 420, paperHeight = 297;
  double originX = 0, originY = 0;
  double binding = 0, firstStamp = 0, followStamp = 0;
};

PageFrame Frame() {
  PageFrame f;
  const ApplDllVezMu* host = ModuleHost();
  if (!host) return f;
  if (const DrawingSettings* page = host->DrawingSettingsRecord) {
    f.paperWidth = page->PaperWidth;
    f.paperHeight = page->PaperHeight;
    f.originX = page->OriginX;
    f.originY = page->OriginY;
  }
  if (const StampAreaRecord* stamp = host->StampArea) {
    f.binding = stamp->FollowX;
    f.firstStamp = stamp->FirstY;
    f.followStamp = stamp->FollowY;
  }
  return f;
}

std::string Name(int unit, int level, int element, int size, const char* unreadable = "") {
  char buffer[128] = {};
  if (element < 1 || size > static_cast<int>(sizeof buffer) ||
      DataBaseNameRead(unit, level, element, buffer, size) != 0)
    return unreadable;
  buffer[size - 1] = 0;
  return buffer;
}

TextAttrib RowAttrib() {
  TextAttrib a = S().TetelText;
  a.alignment = kCentred;
  return a;
}

bool DataSheetInUse() {
  const CostDataRecord& cost = CatalogueRecords().cost;
  return cost.flag != 1 && cost.text[0] != 0;
}

double DataSheetWrap(double x, double y) {
  return DescriptionTextWrap(RowAttrib(), 1, x + 1, y, kCellWidth, kCellStep);
}

void TypeCell(double x, double y, const std::string& text) {
  TableTextWrite(RowAttrib(), kCentred, x + 160, y, text.c_str());
}

// A name cell with its catalogue name, or the data sheet text in its place; the type cell.
double NameAndTypeCells(double x, double y, const std::string& name, const std::string& type) {
  double extra = 0;
  if (DataSheetInUse()) extra = DataSheetWrap(x, y);
  else TableTextWrite(RowAttrib(), kLeftMiddle, x + 1, y, name.c_str());
  TypeCell(x, y, type);
  return extra;
}

void Text(double x, double y, const char* text) { TableTextWrite(RowAttrib(), kCentred, x, y, text); }

// The lists' writer: the output engine's calls mapped onto the table.
void WriterSetup() { SpecificationTableStart(); }
void WriterPageBreak(int32_t) { SpecificationPageBreakCheck(); }
// Field, place and group titles: the caller's heading flag asks for a new page once the
// page has rows, its separator flag rules the title off below.
void WriterTextLine(const char* text, int32_t heading, int32_t separator) {
  SpecificationPageBreakCheck();
  SpecificationTitleRowWrite(S().DataText, heading, separator, text);
}
void WriterItem(const char*, int32_t) {
  const CurrentListItem& item = CurrentItem();
  SpecificationRowSourceSet(item.kind, item.unit, item.group, item.element);
  SpecificationPageBreakCheck();
  SpecificationRowWrite(item.materialNumber, ListItem().quantity);
}

}  // namespace

RussianSpecificationState& RussianSpecification() {
  static RussianSpecificationState state;
  return state;
}

const ListSpecificationWriter& RussianSpecificationWriter() {
  static const ListSpecificationWriter writer{WriterSetup, WriterPageBreak, WriterTextLine, WriterItem};
  return writer;
}

void SpecificationRowFrame(const LineAttrib& attrib, double x, double y, double width, double height,
                           int32_t linesOnly) {
  TableLineWrite(attrib, x, y, x + width, y);
  if (linesOnly) return;
  for (double at : kSeparators) TableLineWrite(attrib, x + at, y, x + at, y + height);
}

double DrawRussianSpecificationTable(double x0, double top, double width) {
  TextAttrib a = S().HeaderText;
  a.alignment = kCentred;
  const double d = 0.85 * a.height, f = d / 2, yc = top + 27.5;
  const auto at = [&](double x, double y, const char* text) { TableTextWrite(a, kCentred, x0 + x, y, text); };
  const double last = 355 + (width - 355) / 2;
  at(10, yc, "Позиция"_cp1251);
  at(85, yc, "Наименование и техническая характеристика"_cp1251);
  at(180, yc + f, "Тип, марка, обозначение"_cp1251);
  at(180, yc - f, "документа, опросного листа"_cp1251);
  at(227.5, yc + f + d, "Код"_cp1251);
  at(227.5, yc + f, "оборудования,"_cp1251);
  at(227.5, yc - f, "изделия,"_cp1251);
  at(227.5, yc - f - d, "материала"_cp1251);
  at(267.5, yc, "Завод-изготовитель"_cp1251);
  at(300, yc + d, "Единица"_cp1251);
  at(300, yc, "измерени"_cp1251);
  at(300, yc - d, "я"_cp1251);
  at(320, yc + f, "Количес"_cp1251);
  at(320, yc - f, "тво"_cp1251);
  at(342.5, yc + f, "Масса"_cp1251);
  at(342.5, yc - f, "единицы кг"_cp1251);
  at(last, yc, "Примечания"_cp1251);
  const double centres[] = {10, 85, 180, 227.5, 267.5, 300, 320, 342.5, last};
  for (int i = 0; i < 9; ++i) {
    char number[4];
    std::snprintf(number, sizeof number, "%i", i + 1);
    at(centres[i], top + 5, number);
  }
  const LineAttrib& line = S().SeparatorLine;
  TableLineWrite(line, x0, top + 10, x0 + width, top + 10);
  SpecificationRowFrame(line, x0, top, width, kHeader, 0);
  const PageFrame frame = Frame();
  return frame.originY + 5 + 5 + 8 +
         (ListPage().page <= 1 ? frame.firstStamp : frame.followStamp);
}

void SpecificationTableStart() {
  RussianSpecificationState& t = T();
  const PageFrame f = Frame();
  t.x0 = f.originX + 5 + f.binding;
  t.y0 = f.paperHeight + f.originY - 5 - kHeader;
  t.width = f.paperWidth - 5 - 5 - f.binding;
  t.bottom = DrawRussianSpecificationTable(t.x0, t.y0, t.width);
  t.y = t.y0;
  t.position = 0;
}

void SpecificationPageBreakCheck() {
  RussianSpecificationState& t = T();
  if (t.bottom < t.y) return;
  ListPageGeometry& g = ListPage();
  ListPageSave(g.page, S().ContextZiradad);
  ++g.page;
  ListPageLoad(g.page);
  ListPageLayoutSet();
  t.bottom = DrawRussianSpecificationTable(t.x0, t.y0, t.width);
  t.y = t.y0;
}

void SpecificationTitleRowWrite(TextAttrib attrib, int32_t newPage, int32_t line, const char* text) {
  RussianSpecificationState& t = T();
  // A title that asks for a new page gets one only when the page already has rows.
  if (newPage ? t.y < t.y0 : t.bottom >= t.y - kRow) {
    t.y = t.bottom - kRow;
    SpecificationPageBreakCheck();
  }
  TableTextWrite(attrib, kCentred, t.x0 + t.width / 2, t.y - 4, text);
  if (line) SpecificationRowFrame(S().SeparatorLine, t.x0, t.y - kRow, t.width, kRow, 1);
  t.y -= kRow;
}

void SpecificationRowSourceSet(int32_t kind, int32_t unit, int32_t first, int32_t second) {
  RussianSpecificationState& t = T();
  t.kind = kind;
  t.unit = unit;
  t.first = first;
  t.second = second;
}

void SpecificationRowWrite(const char* code, double quantity) {
  RussianSpecificationState& t = T();
  const double y = t.y - 4;
  char text[64];
  std::snprintf(text, sizeof text, "%i", ++t.position);
  Text(t.x0 + 10, y, text);
  double height = kRow;
  const double x = t.x0 + 20;
  switch (t.kind) {
    case 2: height += SpecDeviceNameCells(t.unit, x, y, t.first, t.second); break;
    case 8: height += SpecCableNameCells(t.unit, x, y, t.first, t.second); break;
    case 9: height += SpecTerminalNameCells(t.unit, x, y, t.first, t.second); break;
    case 10: height += SpecMaterialNameCells(t.unit, x, y, t.first, t.second); break;
    default: break;
  }
  if (code && code[0] && code[0] != '?') Text(t.x0 + 227.5, y, code);
  const CostDataRecord& cost = CatalogueRecords().cost;
  const std::string maker(cost.text33, strnlen(cost.text33, sizeof cost.text33));
  const std::string unit(cost.unit, strnlen(cost.unit, sizeof cost.unit));
  Text(t.x0 + 267.5, y, maker.c_str());
  Text(t.x0 + 300, y, unit.c_str());
  Text(t.x0 + 320, y, TableNumberText(quantity).c_str());
  if (cost.value > 0) std::snprintf(text, sizeof text, "%.2f", cost.value);
  else std::snprintf(text, sizeof text, "-");
  Text(t.x0 + 342.5, y, text);
  t.y -= height;
  SpecificationRowFrame(S().SeparatorLine, t.x0, t.y, t.width, height, 0);
}

// The names come from the item's own catalogue: a manufacturer's device keeps its names.
double SpecDeviceNameCells(int32_t unit, double x, double y, int32_t type, int32_t nominal) {
  CostDataRead(unit, 4, nominal, kCostSegment);
  double extra = 0;
  if (DataSheetInUse()) {
    extra = DataSheetWrap(x, y);
  } else {
    int16_t group = 0;
    int length = 0;
    if (DataBaseSegmensRead(unit, 3, type, 2, &group, sizeof group, &length) != 0 || length < 2) group = 0;
    const std::string groupName = group >= 1 ? Name(unit, 2, group, 37) : "";
    AttributeRecordClear();
    if (group >= 1) AttributeRecordRead(unit, group);
    char values[3][21] = {};
    if (nominal > 0) {
      const std::string text = Name(unit, 4, nominal, 63);
      TabTextSplit3(text.c_str(), values[0], values[1], values[2]);
    }
    const TextAttrib a = RowAttrib();
    TableTextWrite(a, kLeftMiddle, x + 1, y, groupName.c_str());
    double end = x + 1 + (groupName.empty() ? 0 : TableTextLength(a, groupName.c_str()));
    double lineY = y;
    const auto& labels = CatalogueRecords().attributes;
    for (int i = 0; i < 3; ++i) {
      const std::string label(labels[i], strnlen(labels[i], sizeof labels[i]));
      if (label.empty() || label[0] == '?') continue;
      std::string text = label + "=";
      if (values[i][0] == 0 || values[i][0] == '?') text += nominal < 1 ? " ?" : " -";
      else text += values[i];
      const double length = TableTextLength(a, text.c_str());
      double start = end + 1;
      if (start + length > x + kNameWidth) {
        start = x + 1;
        lineY -= kCellStep;
        extra += kCellStep;
      }
      TableTextWrite(a, kLeftMiddle, start, lineY, text.c_str());
      end = start + length;
    }
  }
  TypeCell(x, y, Name(unit, 3, type, 37));
  return extra;
}

double SpecCableNameCells(int32_t unit, double x, double y, int32_t cableType, int32_t construction) {
  CostDataRead(unit, 2, construction, kCostSegment);
  const std::string type = Name(unit, 1, cableType, 25, "- ??? -");
  const std::string name = Name(unit, 2, construction, 25);
  if (DataSheetInUse()) {
    const double extra = DataSheetWrap(x, y);
    TypeCell(x, y, type + " " + name);
    return extra;
  }
  return NameAndTypeCells(x, y, type, name);
}

double SpecMaterialNameCells(int32_t unit, double x, double y, int32_t group, int32_t material) {
  CostDataRead(unit, 3, material, kCostSegment);
  return NameAndTypeCells(x, y, Name(unit, 2, group, 41, "- ??? -"), Name(unit, 3, material, 41));
}

double SpecTerminalNameCells(int32_t unit, double x, double y, int32_t group, int32_t terminal) {
  TableTextWrite(RowAttrib(), kLeftMiddle, x + 1, y, Name(unit, 2, group, 21, "- ??? -").c_str());
  TypeCell(x, y, Name(unit, 3, terminal, 21));
  return 0;
}

}  // namespace materialsedit
