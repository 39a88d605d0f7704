#include "type_cell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cableentry/type_attribute_list.h"
#include "chart_generation.h"
#include "cp1250.h"
#include "materialsedit/device_data_list.h"
#include "wirochart_device_tables.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "plans/device_appended_types.h"
#include "qualified_db.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "text_measure.h"
#include "docfiles/unit_helpers.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;

namespace {

constexpr double kTop = 245, kX0 = 21.5, kCaptionX = kX0 + 50, kValueX = kX0 + 88;
constexpr double kDescriptionWidth = 121.7;
constexpr int kNamesAttrib = 2612, kTextsAttrib = 2664;
constexpr int kTypeGroupLevel = 2, kTypeLevel = 3, kNominalLevel = 4;
constexpr int kDistributorText = 189;

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

std::string ElementName(int unit, int level, int element, int length) {
  std::vector<char> name(static_cast<size_t>(length) + 1, 0);
  if (element < 1 || DataBaseNameRead(unit, level, element, name.data(), length) != 0) return {};
  return Bounded(name.data(), static_cast<size_t>(length));
}

int TypeGroup(int unit, int type) {
  int16_t group = 0;
  return SegmentRead(unit, kTypeLevel, type, 2, &group, sizeof group) >= static_cast<int>(sizeof group) ? group : 0;
}

// "=" and a value.
std::string Assigned(const char* value, size_t size) {
  std::string text(1, '=');
  text.append(value, strnlen(value, size));
  return text;
}

bool Unusable(const std::string& caption) { return caption.empty() || caption[0] == '?'; }

void Text(int attribOffset, double x, double y, const std::string& text) {
  TextAttrib attrib = ChartSettingBlock<TextAttrib>(attribOffset);
  TextRecordWrite(&attrib, x, y, 0.0, 0, text.c_str());
}

const char* NoType() { return "Nincs tipusa"; }

std::string DistributorCaption() {
  static std::string caption;
  if (caption.empty()) {
    char text[41] = "";
    PlanString(kDistributorText, text, sizeof text);
    caption = text[0] ? text : cp1250::FromUtf8("Gyártó/Forgalmazó:                      ");
  }
  return caption;
}

double Measure(TextAttrib attrib, const std::string& text) {
  if (attrib.height < 1.0 / (1 << 23)) attrib.height = 1.0;
  return TxtBefHosszUserKiszamol(&attrib, text.c_str(), static_cast<int32_t>(text.size()));
}

// A text of the data list measured with the block's attributes, its width at least 0.001
// and divided by the drawing scale when the graphic base's current text is sized on
// paper (the base state's element text attribute).
double DataListMeasure(TextAttrib attrib, const std::string& text) {
  attrib.width = std::max(attrib.width, 0.001);
  attrib.paperSize = ModuleBaseState() ? ModuleBaseState()->ElementTextAttrib.paperSize : 0;
  return Measure(attrib, text);
}

// The data list of the nominal below the line at y: its named values, the names right
// of the captions and the values at the value column, moved left as far as the widest
// value needs; the lowest line written.
double DataList(double y, int draw) {
  const cableentry::TypeAttributeTable& names = cableentry::TypeAttributeList();
  const materialsedit::DeviceDataTable& values = materialsedit::DeviceDataList();
  int last = -1;
  for (int i = 0; i < cableentry::kTypeAttributeSlots && names[i][0]; ++i)
    if (values[i][0]) last = i;
  if (last < 0) return y;
  const TextAttrib attrib = ChartSettingBlock<TextAttrib>(kTextsAttrib);
  double valueX = kValueX, nameX = kCaptionX;
  if (draw) {
    double wN = 5, wV = 5;
    for (int i = 0; i <= last; ++i) {
      if (!values[i][0]) continue;
      wN = std::max(wN, DataListMeasure(attrib, Bounded(names[i], cableentry::kTypeAttributeNameSize)));
      wV = std::max(wV, DataListMeasure(attrib, Assigned(values[i], materialsedit::kDeviceDataSlotSize)));
    }
    if (wV > 34) valueX -= wV - 34;
    if (wN > valueX - kX0 - 50 - 1) nameX = valueX - wN - 1;
    if (nameX < kX0) {
      valueX += kX0 - nameX;
      nameX = kX0;
    }
  }
  for (int i = 0; i <= last; ++i) {
    if (!values[i][0]) continue;
    y -= 3;
    if (draw) {
      Text(kTextsAttrib, nameX, y, Bounded(names[i], cableentry::kTypeAttributeNameSize));
      Text(kTextsAttrib, valueX, y, Assigned(values[i], materialsedit::kDeviceDataSlotSize));
    }
  }
  return y;
}

int ItemUnit(const uint8_t* manufacturer) {
  const std::string name = Bounded(reinterpret_cast<const char*>(manufacturer), 33);
  return name.empty() ? 2 : UnitNumber_From_ManufacturerName(nullptr, name.c_str(), -1, 5);
}

bool ItemUnitUsable(const uint8_t* manufacturer, int unit) {
  const std::string name = Bounded(reinterpret_cast<const char*>(manufacturer), 33);
  return name.empty() || (unit >= 17 && unit <= 127);
}

// The description block of a nominal with its distributor line, or its catalogue block
// when the description is off or empty; drawn, or only measured (the cursor moves the
// same either way).
void ItemTypeBlock(int t, int n, int showDistributor, int unit, int draw) {
  double& cursor = TypeCellCursor();
  const CostDataRecord& cost = CatalogueRecords().cost;
  if (t > 0 && n > 0 && CostDataRead(unit, kNominalLevel, n, 3) >= 0 && cost.flag != 1 && cost.text[0]) {
    cursor -= DrawCatalogueDescription(draw);
    if (showDistributor && cost.text33[0]) {
      cursor -= 3;
      if (draw) DrawManufacturerLine(kX0, kX0 + 50, cursor);
    }
    return;
  }
  DrawTypeCatalogueBlock(t, n, showDistributor, draw, unit);
}

// One accessory item's block at the cursor (its cost data from its own unit), measured
// as it is drawn.
void ItemBlock(int k, int draw) {
  const ApparatusRecord& r = Apparatus().record;
  const int unit = ItemUnit(r.groupManufacturer[k]);
  if (ChartSetting(3917)) {
    ItemTypeBlock(r.groupType[k], r.groupSecond[k], ChartSetting(3921), unit, draw);
    return;
  }
  CostDataRead(unit, kNominalLevel, r.groupSecond[k], 3);
  DrawTypeCatalogueBlock(r.groupType[k], r.groupSecond[k], ChartSetting(3921), draw, unit);
}

}  // namespace

double& TypeCellCursor() {
  static double cursor = 0;
  return cursor;
}

void DrawManufacturerLine(double x1, double x2, double y) {
  Text(kTextsAttrib, x1, y, DistributorCaption());
  const CostDataRecord& cost = CatalogueRecords().cost;
  Text(kTextsAttrib, x2, y, Bounded(cost.text33, sizeof cost.text33));
}

void DrawTypeCatalogueBlock(int t, int n, int showDistributor, int draw, int unit) {
  double& cursor = TypeCellCursor();
  const double y0 = cursor - 2.5;
  const double lines[3] = {cursor - 6, cursor - 9, cursor - 12};
  bool marked[3] = {};
  double lowest = y0;
  std::string group = NoType();
  const ApparatusRecord& r = Apparatus().record;
  if (t >= 1 && unit >= 1 && unit <= 127) {
    const int g = TypeGroup(unit, t);
    if (g > 0) {
      const std::string name = ElementName(unit, kTypeGroupLevel, g, 37);
      if (!name.empty()) group = name;
    }
    AttributeRecordRead(unit, g);
    const std::string type = ElementName(unit, kTypeLevel, t, 37);
    if (draw) Text(kNamesAttrib, kCaptionX, y0, type);
    const auto& captions = CatalogueRecords().attributes;
    for (int k = 0; k < 3; ++k) {
      const std::string caption = Bounded(captions[k], 21);
      if (Unusable(caption)) continue;
      marked[k] = true;
      lowest = lines[k];
      if (draw) Text(kTextsAttrib, kCaptionX, lines[k], caption);
    }
    if (n < 1) {
      for (int k = 0; k < 3; ++k)
        if (marked[k] && draw) Text(kTextsAttrib, kValueX, lines[k], "= ?");
    } else {
      char v[3][64] = {};
      TabTextSplit3(ElementName(unit, kNominalLevel, n, 63).c_str(), v[0], v[1], v[2]);
      for (int k = 0; k < 3; ++k)
        if (marked[k] && draw) Text(kTextsAttrib, kValueX, lines[k], Unusable(v[k]) ? "= -" : std::string("= ") + v[k]);
      if (g > 0 && cableentry::TypeAttributeListRead(unit, g) >= 0 && cableentry::TypeAttributeList()[0][0]) {
        materialsedit::DeviceDataListRead(unit, n);
        lowest = std::min(lowest, DataList(lowest, draw));
      }
    }
  } else if (t < 1) {
    const std::string own = Bounded(r.typeText, sizeof r.typeText);
    if (draw && own != cp1250::FromUtf8("Típus nélkül")) Text(kNamesAttrib, kCaptionX, y0, own);
    char v[3][64] = {};
    TabTextSplit3(Bounded(r.nominal, sizeof r.nominal).c_str(), v[0], v[1], v[2]);
    for (int k = 0; k < 3; ++k) {
      const std::string caption = Bounded(r.nominalFieldName[k], 21);
      if (Unusable(caption)) continue;
      marked[k] = true;
      lowest = lines[k];
      if (draw) {
        Text(kTextsAttrib, kCaptionX, lines[k], caption);
        Text(kTextsAttrib, kValueX, lines[k], Unusable(v[k]) ? "= -" : std::string("= ") + v[k]);
      }
    }
  }
  if (draw) Text(kNamesAttrib, kX0, y0, group);
  cursor = lowest;
  const CostDataRecord& cost = CatalogueRecords().cost;
  if (n > 0 && showDistributor && cost.text33[0]) {
    cursor -= 3;
    if (draw) DrawManufacturerLine(kX0, kX0 + 50, cursor);
  }
}

double DrawCatalogueDescription(int draw) {
  const double cursor = TypeCellCursor();
  const CostDataRecord& cost = CatalogueRecords().cost;
  const TextAttrib attrib = ChartSettingBlock<TextAttrib>(kTextsAttrib);
  const std::string text = Bounded(cost.text, sizeof cost.text);
  auto width = [&](const std::string& s) { return Measure(attrib, s); };
  double y = cursor - 2.5;
  auto left = [&](const std::string& line) {
    if (draw && !line.empty()) Text(kTextsAttrib, kX0, y, line);
    y -= 3;
  };
  // A line cut at a break: its words spread over the whole width.
  auto justified = [&](const std::string& line) {
    std::vector<std::string> words;
    size_t from = 0;
    while (from < line.size()) {
      size_t to = line.find(' ', from);
      if (to == std::string::npos) to = line.size();
      if (to > from) words.push_back(line.substr(from, to - from));
      from = to + 1;
    }
    if (words.size() < 2) {
      left(line);
      return;
    }
    double total = 0;
    for (const std::string& w : words) total += width(w);
    const double gap = (kDescriptionWidth - total) / static_cast<double>(words.size() - 1);
    double x = kX0;
    for (const std::string& w : words) {
      if (draw) Text(kTextsAttrib, x, y, w);
      x += width(w) + gap;
    }
    y -= 3;
  };
  std::string line;
  size_t candidate = std::string::npos;  // the line's length after its last break point
  for (size_t i = 0; i <= text.size();) {
    if (line.empty() && i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') {
      y -= 3;
      i += 2;
      continue;
    }
    const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
    if (c < 32) {
      left(line);
      line.clear();
      candidate = std::string::npos;
      if (c == 0) break;
      ++i;
      continue;
    }
    line += static_cast<char>(c);
    ++i;
    if (c == ' ' || std::strchr("-/=.:;?!", c)) candidate = line.size();
    const bool full = width(line) >= kDescriptionWidth || line.size() >= 255;
    if (full && candidate != std::string::npos && candidate < line.size()) {
      std::string head = line.substr(0, candidate);
      i -= line.size() - candidate;
      if (!head.empty() && head.back() == ' ') head.pop_back();
      justified(head);
      line.clear();
      candidate = std::string::npos;
    } else if (candidate == std::string::npos && (width(line + " ") >= kDescriptionWidth || line.size() >= 255)) {
      left(line + "-");
      line.clear();
    }
  }
  return cursor - y - 3;
}

void DrawItemTypeBlock(int t, int n, int showDistributor, int unit) { ItemTypeBlock(t, n, showDistributor, unit, 1); }

void DrawDeviceItems() {
  if (!ChartSetting(3913)) return;
  const ApparatusRecord& r = Apparatus().record;
  double& cursor = TypeCellCursor();
  DeviceTableState& t = DeviceTables();
  for (int k = 0; k < kApparatusGroups && r.groupType[k] > 0; ++k) {
    cursor -= 1;
    if (ChartSetting(3925)) {
      const LineAttrib line = ChartSettingBlock<LineAttrib>(2524);
      const double y = cursor - 0.75;
      for (const double x : {20.0, 140.0}) {
        const double points[4] = {x, y, x + 5, y};
        SetLine(&line, 2, points);
        record_write(2);
      }
    }
    const int unit = ItemUnit(r.groupManufacturer[k]);
    if (!ItemUnitUsable(r.groupManufacturer[k], unit)) {
      ManufacturerUnavailableReport(Bounded(reinterpret_cast<const char*>(r.groupManufacturer[k]), 33),
                                    Bounded(r.designation, sizeof r.designation), 562);
      continue;
    }
    const int h = MeasureItemBlockHeight(k, unit);
    if ((kTop - cursor) + h > t.bodyHeight && EnsureTableRoom(static_cast<int>(std::trunc(kTop - cursor)), 10) == 2) {
      cursor = kTop;
      t.pending = 50;
      DrawPlaceHeader(t.currentPlace, 0);
    }
    ItemBlock(k, 1);
  }
}

int MeasureItemBlockHeight(int k, int) {
  const ApparatusRecord& r = Apparatus().record;
  if (k < 0 || k >= kApparatusGroups || r.groupType[k] <= 0) return 0;
  double& cursor = TypeCellCursor();
  const double kept = cursor;
  const double c = kTop - DeviceTables().used;
  cursor = c - 1;
  ItemBlock(k, 0);
  const int height = static_cast<int>(std::trunc(c - (cursor - 3 + 2.5)));
  cursor = kept;
  return height;
}

int MeasureTypeBlockHeight(int unit) {
  const ApparatusStore& a = Apparatus();
  const ApparatusRecord& r = a.record;
  int m = 15;
  if (r.symbolCount > 0 || r.terminalCount > 0) {
    if (r.typeNumber > 0) {
      m = 50;
    } else {
      for (int i = 0; i < std::clamp<int>(r.symbolCount, 0, kApparatusSymbols) && m == 15; ++i)
        if (a.symbols.symbol[i].symbolNumber > 0) m = 50;
      for (int i = 0; i < std::clamp<int>(r.terminalCount, 0, kApparatusTerminals) && m == 15; ++i)
        if (a.terminals.point[i].placement > 0) m = 50;
    }
  }
  double& cursor = TypeCellCursor();
  const double kept = cursor;
  const double c = kTop - DeviceTables().used;
  cursor = c;
  const int type = r.typeNumber, nominal = r.secondNumber;
  const CostDataRecord& cost = CatalogueRecords().cost;
  if (type > 0 && nominal > 0) {
    if (unit < 1 || unit > 127) {
      cursor = kept;
      return m;
    }
    const bool read = CostDataRead(unit, kNominalLevel, nominal, 3) >= 0;
    if (ChartSetting(254) && read && cost.flag != 1 && cost.text[0]) {
      cursor -= DrawCatalogueDescription(0);
      if (ChartSetting(3909)) cursor -= 3;
    } else {
      DrawTypeCatalogueBlock(type, nominal, ChartSetting(3909), 0, unit);
    }
  } else {
    DrawTypeCatalogueBlock(type, nominal, ChartSetting(3909), 0, unit);
  }
  if (ChartSetting(3913))
    for (int k = 0; k < kApparatusGroups && r.groupType[k] > 0; ++k) {
      cursor -= 1;
      const int itemUnit = ItemUnit(r.groupManufacturer[k]);
      if (!ItemUnitUsable(r.groupManufacturer[k], itemUnit)) {
        ManufacturerUnavailableReport(Bounded(reinterpret_cast<const char*>(r.groupManufacturer[k]), 33),
                                      Bounded(r.designation, sizeof r.designation), 562);
        continue;
      }
      ItemBlock(k, 0);
    }
  const int o = static_cast<int>(std::trunc(c - (cursor - 3 + 2.5)));
  cursor = kept;
  return o > 50 ? o : m;
}
