#include "attributes/cell_description.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "attributes/wirograph_attribute_lists.h"
#include "devices/device_data.h"
#include "logical/logical_page.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/field_page_offsets.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "terminals/terminal_cell_words.h"
#include "volmarkmain.h"
#include "raster/wires/raster_point_labels.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;

namespace {

constexpr uint32_t kOccupied = 1u;
constexpr uint32_t kOriginBit = 0x20000u;
constexpr uint32_t kFieldAbove127 = 0x80000000u;
constexpr uint32_t kFieldConnection = 0x20000000u;
constexpr uint32_t kHasLabels = 0x40000000u;
constexpr size_t kNoNumberTextOffset = 933;

uint32_t Word(int plane, int32_t column, int32_t row) {
  return static_cast<uint32_t>(logical::LogicalWord(plane, column, row));
}

std::string Text(int32_t id) {
  char buffer[kCellTextSize] = "";
  ElSysString(id, buffer, sizeof buffer);
  return buffer;
}

void Put(char* out, const std::string& text) { std::snprintf(out, kCellTextSize, "%s", text.c_str()); }

std::string FieldName(int32_t field) {
  const FieldNameTable& names = ProjectFieldNames();
  const int32_t index = field >= 1 && field <= 254 ? field - 1 : 0;
  return std::string(names.designation[index], strnlen(names.designation[index], sizeof names.designation[index]));
}

std::string PageReference(int32_t page, int32_t g1, int32_t g2) {
  char text[64] = "";
  PageGridRefFormat(page, g1, g2, text);
  return text;
}

// The place and rail designation, with the field's for a place of another field.
std::string PlaceDesignation(int32_t place, int32_t rail) {
  char text[128] = "";
  const PlaceStore& places = Places();
  const int32_t index = place - 1;
  const bool other = index >= 0 && index < static_cast<int32_t>(places.records.size()) &&
                     places.records[index].field > 1 &&
                     places.records[index].field != CurrentProjectSettings().currentField;
  if (other) PlaceFullSignText(1, place, rail, text);
  else PlaceSignText(1, place, rail, text);
  return text;
}

const PlaceRecord* PlaceOf(int32_t place) {
  const PlaceStore& places = Places();
  if (place < 1 || place > static_cast<int32_t>(places.records.size())) return nullptr;
  return &places.records[place - 1];
}

// The device's place and rail, its name: what a symbol part of it is described by; for a
// part of a box device the name of the box terminal at the cell after it.
std::string DeviceDesignation(int32_t device, bool box, int32_t part, int32_t originColumn, int32_t originRow,
                              int32_t column, int32_t row, int32_t* flag) {
  if (ApparatusRecordRead(FieldUnit().unit, device, 0, box ? 1 : 0) < 0) return "";
  const ApparatusRecord& record = Apparatus().record;
  char text[160] = "";
  std::snprintf(text, sizeof text, "%s", PlaceDesignation(record.place, record.rail).c_str());
  AppendDevicePrefix(text);
  std::string out = text;
  out += std::string(record.designation, strnlen(record.designation, sizeof record.designation));
  std::snprintf(text, sizeof text, "%s", out.c_str());
  AppendTerminalStripPrefix(text);
  out = text;
  if (box) {
    const int32_t terminal = raster::BoxTerminalIndexAtCell(part, originColumn, originRow, column, row);
    if (terminal >= 0) {
      const TerminalPointRecord& point = Apparatus().terminals.point[terminal];
      out += std::string(point.number, strnlen(point.number, sizeof point.number));
      *flag = 0;
    }
  }
  return out;
}

void PageConnector(int32_t column, int32_t row, char* label, char* description, int32_t* flag) {
  const uint32_t w2 = Word(2, column, row), w4 = Word(4, column, row);
  const int32_t t = static_cast<int32_t>(w4 & 0x7f) + ((w2 & kFieldAbove127) ? 128 : 0);
  const int32_t p = static_cast<int32_t>((w4 >> 7) & 0x1ff);
  const int32_t g1 = static_cast<int32_t>((w4 >> 16) & 0xff), g2 = static_cast<int32_t>((w4 >> 24) & 0xff);
  char text[kCellTextSize] = "";
  if ((w2 & kFieldConnection) && (w2 & kHasLabels)) {
    char first[128] = "", second[128] = "";
    raster::RasterPointLabels(column, row, first, second, 0, 0, 0, 0, 0);
    std::snprintf(text, sizeof text, "%s; %s", first, second);
    Put(description, text);
    Put(label, Text(399) + ":");
    *flag = kRowBlue;
  } else if (w2 & kFieldConnection) {
    std::snprintf(text, sizeof text, "(%i) =%s", t, FieldName(t).c_str());
    Put(description, text);
    Put(label, Text(400) + ":");
    *flag = kRowBlue;
  } else if (t == CurrentProjectSettings().currentField) {
    Put(description, PageReference(p + PageList().firstPage, g1, g2));
    Put(label, Text(402) + ":");
    *flag = 0;
  } else if (t == 0) {
    Put(label, Text(402) + ":");
    Put(description, " - " + Text(403));
  } else {
    std::snprintf(text, sizeof text, "(%i) =%s -> %s", t, FieldName(t).c_str(),
                  PageReference(p + FieldPageNumberOffsetOf(t), g1, g2).c_str());
    Put(description, text);
    Put(label, Text(404) + ":");
    *flag = 0;
  }
}

void Terminal(int32_t column, int32_t row, char* label, char* description, int32_t* flag) {
  const int32_t symbol = logical::LogicalCellTerminalSymbol(column, row);
  if (symbol == 0) {
    Put(description, " - " + Text(178));
    return;
  }
  if (symbol == 1) {
    if (logical::LogicalCellWireBit4(column, row) == 16) {
      const int32_t index = logical::LogicalCellBusWireIndex(logical::LogicalWordRef(2, column, row));
      if (index < 0 || index > 254) return;
      const char* name = FieldRecords().busWires.name[index];
      Put(description, std::string(name, strnlen(name, 11)) + "; - " + Text(179));
    } else {
      Put(description, " - " + Text(179));
    }
    return;
  }
  Put(label, Text(349) + ":");
  int32_t frame = 0, rail = 0;
  const int32_t place = logical::LogicalCellPlaceNumber(column, row, &frame, &rail);
  const int32_t strip = LogicalCellFieldPart(column, row);
  const int32_t offset = static_cast<int32_t>((Word(3, column, row) >> 8) & 0x3ff);
  const PlaceRecord* record = PlaceOf(place);
  const int32_t railIndex = strip >= 1 && strip <= kPlaceRails ? strip - 1 : 0;
  const int32_t number = (record ? record->railValue[railIndex] : 0) + offset;
  std::string text = PlaceDesignation(place, 0);
  char prefix[160] = "";
  std::snprintf(prefix, sizeof prefix, "%s", text.c_str());
  AppendDevicePrefix(prefix);
  text = prefix;
  if (record) text += std::string(record->railName[railIndex], strnlen(record->railName[railIndex], 17));
  std::snprintf(prefix, sizeof prefix, "%s", text.c_str());
  AppendTerminalStripPrefix(prefix);
  text = prefix;
  char cellLabel[8] = "";
  int32_t labelNumber = 0;
  logical::LogicalCellLabelRead(column, row, cellLabel, &labelNumber);
  char value[32] = "";
  if (cellLabel[0] && labelNumber <= 0) {
    text += cellLabel;
    *flag = kRowBlue;
  } else if (labelNumber > 0) {
    std::snprintf(value, sizeof value, "%-4i", labelNumber);
    text += value;
    *flag = kRowBlue;
  } else if (offset > 0) {
    std::snprintf(value, sizeof value, "%-4i", number);
    text += value;
    *flag = 0;
  } else {
    const char* kept = reinterpret_cast<const char*>(&CurrentProjectSettings()) + kNoNumberTextOffset;
    text += std::string(kept, strnlen(kept, 8));
  }
  if (RasterContentBit29(column, row)) {
    const bool doubled = logical::IsLogicalTerminalDouble(column, row) != 0;
    const bool turned = logical::IsLogicalCellReversed(column, row) != 0;
    text += "   (Dupla-" + Text(doubled != turned ? 405 : 406) + ")";
  }
  Put(description, text);
}

}  // namespace

int32_t RasterCellDescription(int32_t column, int32_t row, char* label, char* description, int32_t* rowFlag) {
  Put(label, Text(354));
  Put(description, " -" + Text(318));
  *rowFlag = kRowRed;
  if (!logical::LogicalPageReady() || !logical::LogicalCellInside(column, row)) return 0;
  const uint32_t w1 = Word(1, column, row);
  const int32_t part = logical::LogicalCellKind(column, row);
  if (w1 & kOccupied) {
    if ((w1 & kOriginBit) && part == logical::kKindPageConnector) {
      PageConnector(column, row, label, description, rowFlag);
      return 0;
    }
    if (logical::LogicalCellElementNumber(column, row) == 0 && (part == logical::kKindCableMark2 || part == logical::kKindCableMark1))
      return 0;
  }
  if (logical::IsLogicalCellTerminal(column, row) > 0) {
    Terminal(column, row, label, description, rowFlag);
    return 0;
  }
  int32_t oc = 0, orow = 0, box = 0, element = 0, symbolPart = 0;
  if (raster::RasterSymbolOrigin(column, row, &oc, &orow, &box, &element, &symbolPart, 0) != 0) return 0;
  char text[kCellTextSize] = "";
  if (symbolPart == 0 && !box) {
    std::snprintf(text, sizeof text, "%s:(%i) %s", Text(375).c_str(), element, SymbolNameOf(element).c_str());
    Put(description, text);
    *rowFlag = kRowBlue;
  } else if (symbolPart == 0) {
    Put(label, Text(351) + "!");
    *rowFlag = kRowBlue;
  } else {
    Put(label, Text(158) + ":");
    Put(description, DeviceDesignation(element, box != 0, symbolPart, oc, orow, column, row, rowFlag));
  }
  return 0;
}
