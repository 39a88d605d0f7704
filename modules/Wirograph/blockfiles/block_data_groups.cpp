// The field record groups of a logical block file's XML part.
#include "blockfiles/block_data_groups.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <numeric>
#include <type_traits>
#include <vector>

#include "cp1250.h"
#include "blockfiles/block_device_groups.h"
#include "blockfiles/block_xml_values.h"
#include "frame/xml_file.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"

using namespace modulekit;

namespace circuit {

using namespace blockxml;

namespace {

constexpr int kRails = kPlaceRails;
constexpr size_t kWireStyleOffset = 57;  // the symbol style record of a wire type
constexpr size_t kWireTextOffset = 93;   // its text attributes
static_assert(kWireStyleOffset + sizeof(StyleRecord) == kWireTextOffset);
static_assert(kWireTextOffset + sizeof(TextAttrib) <= sizeof(WireTypeEntry));

// ---- Writing

// Indices of `count` entries in the order their order bytes give (entries without one
// left out).
template <typename OrderOf>
std::vector<int32_t> InOrder(int32_t count, OrderOf orderOf) {
  std::vector<int32_t> indices;
  for (int32_t i = 0; i < count; ++i)
    if (orderOf(i) > 0) indices.push_back(i);
  std::stable_sort(indices.begin(), indices.end(), [&](int32_t a, int32_t b) { return orderOf(a) < orderOf(b); });
  return indices;
}

int32_t CellPlace(const BlockPlanes& planes, int32_t c, int32_t r) {
  const int32_t place = (planes.At(1, c, r) >> 2) & 0xFF;
  return place == 0 || place > Places().count ? 1 : place;
}

int32_t WriteBlockPlace(int32_t index) {
  const PlaceRecord& p = Places().records[static_cast<size_t>(index)];
  const BlockRedirectState& b = BlockRedirect();
  const bool base = index + 1 == b.basePlace;
  Attributes a;
  a.Int("I", index + 1);
  if (p.planned == 0) a.Text("D", "N");
  if (p.kind == 2 || p.kind == 3) a.Text("P", "Y");
  if (p.kind == 4 || p.kind == 5) a.Text("P", "y");
  a.Flag("B", base);
  if (xml::Begin("Place", a.text) != 0) return 1;
  if (TextElement("Indent", FieldText(p.name, sizeof p.name))) return 1;
  const std::string name = FieldText(p.description, sizeof p.description);
  if (!name.empty() && name != kUnnamedPlace && TextElement("Name", name)) return 1;
  if (p.field != 0 && p.field != FieldUnit().currentField && p.field <= kFieldSlots) {
    Attributes f;
    f.Int("N", p.field);
    const char* designation = ProjectFieldNames().designation[p.field - 1];
    if (TextElement("Field", f.text, FieldText(designation, 17))) return 1;
  }
  for (int j = 0; p.kind != 0 && j < kRails; ++j) {
    const std::string rail = FieldText(p.railName[j], 17);
    if (rail.empty() || rail[0] == '.') continue;
    Attributes r;
    r.Int("P", j);
    r.Flag("B", base && j + 1 == b.baseRail);
    if (TextElement("Panel", r.text, rail)) return 1;
  }
  for (int j = 0; j < kRails; ++j) {
    const std::string sign = FieldText(p.stripName[j], 17);
    char standard[8];
    std::snprintf(standard, sizeof standard, "X%i", j + 1);
    if (sign.empty() || sign == standard) continue;
    Attributes s;
    s.Int("P", j);
    if (TextElement("Sign", s.text, sign)) return 1;
  }
  for (int j = 0; j < kRails; ++j) {
    const int16_t number = p.railValue[j];
    if (number == 0) continue;
    Attributes t;
    t.Int("P", j);
    char text[8];
    std::snprintf(text, sizeof text, "%i", number);
    if (TextElement("Terminal", t.text, text)) return 1;
  }
  return xml::End("Place", 1) != 0 ? 1 : 0;
}

int32_t WriteBlockBusGroup(int32_t group) {
  const BusWireRecord& r = FieldRecords().busWires;
  Attributes a;
  a.Int("I", group + 1);
  if (xml::Begin("BusGroup", a.text) != 0) return 1;
  if (TextElement("Indent", FieldText(r.groupName[group], 33))) return 1;
  const uint8_t display = r.groupOptions[group];
  if (display & 1) {
    const LineAttrib line = r.groupLine[group];
    Attributes l;
    l.Int("C", line.color);
    l.Int("S", line.lineType);
    l.Int("W", line.width);
    if (display & 2) l.Text("Text", "Yes");
    if (xml::XmlEmptyElementWrite("Line", l.text) != 0) return 1;
  }
  return xml::End("BusGroup", 1) != 0 ? 1 : 0;
}

int32_t WriteBlockBusWire(int32_t wire, bool projectHasGroups) {
  const BusWireRecord& r = FieldRecords().busWires;
  Attributes a;
  a.Int("I", wire + 1);
  if (projectHasGroups && r.group[wire] != 0) a.Int("G", r.group[wire]);
  if (xml::Begin("BusWire", a.text) != 0) return 1;
  if (TextElement("Indent", FieldText(r.name[wire], 11))) return 1;
  const std::string name = FieldText(r.text[wire], 33);
  if (!name.empty() && TextElement("Name", name)) return 1;
  return xml::End("BusWire", 1) != 0 ? 1 : 0;
}

int32_t WriteBlockTerminal(int32_t type) {
  const TerminalTypesRecord& t = FieldRecords().terminalTypes;
  Attributes a;
  a.Int("I", type + 1);
  a.Int("F", t.secondNumber[type]);
  const int32_t catalogueType = t.catalogueId1[type], catalogueElement = t.catalogueId2[type];
  if (catalogueType > 0) a.Int("T", catalogueType);
  if (catalogueElement > 0) a.Int("C", catalogueElement);
  if (xml::Begin("Terminal", a.text) != 0) return 1;
  const auto first = static_cast<uint8_t>(t.manufacturer[type][0]);
  if (first >= 1 && first <= 127 && TextElement("Manufacturer", FieldText(t.manufacturer[type], 33))) return 1;
  const uint8_t* styles[2] = {t.block1[type], t.block2[type]};
  const char* names[2] = {"Symbol", "Sign"};
  for (int k = 0; k < 2; ++k) {
    StyleRecord s, normal;
    std::memcpy(&s, styles[k], sizeof s);
    if (StyleRecordMake(s.kind, s.index, s.values[0], s.values[1], s.values[2], s.size[0], s.size[1], normal) &&
        WriteStyleRecord(names[k], normal))
      return 1;
  }
  return xml::End("Terminal", 1) != 0 ? 1 : 0;
}

int32_t WriteBlockWire(int32_t index) {
  const WireTypeEntry& e = FieldRecords().wireTypes.entry[index];
  Attributes a;
  a.Int("I", index + 1);
  if (e.flag > 0) a.Int("M", e.flag);
  if (xml::Begin("Wire", a.text) != 0) return 1;
  if (TextElement("Indent", FieldText(e.name, sizeof e.name))) return 1;
  const std::string name = FieldText(e.crossText, 9);
  if (!name.empty() && TextElement("Name", name)) return 1;
  LineAttrib line;
  std::memcpy(&line, e.lineAttribute, sizeof line);
  if (line.color > 0 || line.lineType > 0 || line.width > 0) {
    Attributes l;
    if (line.color > 0) l.Int("C", line.color);
    if (line.lineType > 0) l.Int("S", line.lineType);
    if (line.width > 0) l.Int("W", line.width);
    if (xml::XmlEmptyElementWrite("Line", l.text) != 0) return 1;
  }
  StyleRecord style;
  std::memcpy(&style, reinterpret_cast<const uint8_t*>(&e) + kWireStyleOffset, sizeof style);
  Attributes s;
  s.Int("T", style.kind);
  s.Int("N", style.index);
  if (style.values[1] > 0) s.Int("C", style.values[1]);
  if (style.values[0] > 0) s.Int("S", style.values[0]);
  if (style.values[2] > 0) s.Int("W", style.values[2]);
  if (xml::XmlEmptyElementWrite("Symbol", s.text) != 0) return 1;
  TextAttrib text;
  std::memcpy(&text, reinterpret_cast<const uint8_t*>(&e) + kWireTextOffset, sizeof text);
  if (WriteTextStyle("Text", text)) return 1;
  return xml::End("Wire", 1) != 0 ? 1 : 0;
}

// ---- Reading

// The index + 1 of the first of `count` entries that is in use and has the name, 0
// when none has.
template <typename InUse, typename Name>
int32_t FirstNamed(int32_t count, const char* name, size_t width, InUse inUse, Name nameOf) {
  for (int32_t k = 0; k < count; ++k)
    if (inUse(k) && strncmp(nameOf(k), name, width) == 0) return k + 1;
  return 0;
}

// A value stored only when it lies within low..high.
int32_t Kept(const char* attributes, const char* name, int32_t parseLow, int32_t parseHigh, int32_t low,
             int32_t high, int32_t field) {
  int32_t v = 0;
  return Int(attributes, name, 0, parseLow, parseHigh, &v) && v >= low && v <= high ? v : field;
}

template <typename Buffer>
bool Ensure(Buffer*& buffer, size_t count) {
  if (buffer == nullptr) buffer = new (std::nothrow) Buffer[count]();
  return buffer != nullptr;
}

void PlaceWorkDefaults(PlaceRecord& p, int32_t count) {
  std::memset(&p, 0, sizeof p);
  for (int j = 0; j < kRails; ++j) {
    PlaceRailDefaultName(p.railName[j], j);
    std::snprintf(p.stripName[j], sizeof p.stripName[j], "X%i", j + 1);
  }
  p.field = static_cast<uint8_t>(FieldUnit().currentField);
  p.valueA = -1;
  p.planned = 1;
  p.order = count + 1;
  std::snprintf(p.description, sizeof p.description, "%s", kUnnamedPlace);
}

void PlaceTargetsMatch(BlockRedirectState& b) {
  const PlaceStore& project = Places();
  for (int32_t k = 0; k < b.placeCount; ++k) {
    const PlaceRecord& p = b.places[k];
    b.placeMatch[k] = 0;
    int32_t sameName = -1;
    for (int32_t i = 0; i < project.count && i < static_cast<int32_t>(project.records.size()); ++i) {
      const PlaceRecord& q = project.records[static_cast<size_t>(i)];
      if (q.order <= 0 || strncmp(q.name, p.name, sizeof p.name) != 0) continue;
      if (q.field == p.field) {
        b.placeMatch[k] = i + 1;
        break;
      }
      if (sameName < 0) sameName = i;
    }
    if (b.placeMatch[k] == 0 && sameName >= 0) b.placeMatch[k] = sameName + 1;
  }
}

}  // namespace

int32_t WriteStyleRecord(const char* name, const StyleRecord& style) {
  Attributes a;
  a.Int("T", style.kind);
  a.Int("N", style.index);
  a.Int("C", style.values[1]);
  a.Int("S", style.values[0]);
  a.Int("W", style.values[2]);
  return xml::XmlEmptyElementWrite(name, a.text) != 0 ? 1 : 0;
}

int32_t WriteTextStyle(const char* name, const TextAttrib& t) {
  Attributes a;
  if (t.color > 0) a.Int("C", t.color);
  a.Flag("I", t.italic);
  a.Flag("B", t.bold);
  a.Flag("U", t.underline);
  if (t.alignment > 0) a.Int("P", t.alignment);
  a.Flag("S", t.paperSize);
  a.Flag("T", t.opaque);
  a.Flag("R", t.keepUpsideDown);
  if (t.fontSlot != 0) a.Int("F", t.fontSlot);
  a.Flag("L", t.translation);
  a.Real("W", t.width);
  a.Real("H", t.height);
  if (t.angle != 0) a.Real("D", t.angle);
  return xml::XmlEmptyElementWrite(name, a.text) != 0 ? 1 : 0;
}

int32_t WriteBlockPlaces(const BlockPlanes& planes, int32_t w, int32_t h) {
  const PlaceStore& store = Places();
  const int32_t count = std::min<int32_t>(store.count, static_cast<int32_t>(store.records.size()));
  bool used[kPlaceMaximum + 1] = {};
  for (int32_t r = 0; r <= h; ++r)
    for (int32_t c = 0; c <= w; ++c) used[CellPlace(planes, c, r)] = true;
  bool begun = false;
  for (int32_t i : InOrder(count, [&](int32_t i) { return store.records[static_cast<size_t>(i)].order; })) {
    const PlaceRecord& p = store.records[static_cast<size_t>(i)];
    if (i > 254 || p.name[0] == 0 || !used[i + 1]) continue;
    if (!begun && xml::Begin("Places", "") != 0) return 1;
    begun = true;
    if (WriteBlockPlace(i)) return 1;
  }
  return begun && xml::End("Places", 1) != 0 ? 1 : 0;
}

int32_t WriteBlockBusWires(const BlockPlanes& planes, int32_t w, int32_t h) {
  const BusWireRecord& r = FieldRecords().busWires;
  bool wireMarked[kBusWires] = {}, groupMarked[kBusWireGroups] = {};
  bool any = false;
  for (int32_t row = 0; row <= h; ++row)
    for (int32_t c = 0; c <= w; ++c) {
      const int32_t links = planes.At(2, c, row);
      if (!(links & raster::kLinkRunOn)) continue;
      const int32_t wire = ((links >> 8) & 0xFF) - 1;
      if (wire < 0 || wire > 254 || r.order[wire] == 0 || r.name[wire][0] == 0) continue;
      wireMarked[wire] = any = true;
      if (r.group[wire] >= 1 && r.group[wire] <= kBusWireGroups) groupMarked[r.group[wire] - 1] = true;
    }
  if (!any) return 0;
  const std::vector<int32_t> groups = InOrder(kBusWireGroups, [&](int32_t g) { return r.groupOrder[g]; });
  const std::vector<int32_t> wires = InOrder(kBusWires, [&](int32_t k) { return r.order[k]; });
  const bool projectHasGroups = !groups.empty();
  if (std::any_of(groups.begin(), groups.end(), [&](int32_t g) { return groupMarked[g]; })) {
    if (xml::Begin("BusGroups", "") != 0) return 1;
    for (int32_t g : groups)
      if (groupMarked[g] && WriteBlockBusGroup(g)) return 1;
    if (xml::End("BusGroups", 1) != 0) return 1;
  }
  if (xml::Begin("BusWires", "") != 0) return 1;
  auto writeGroup = [&](int32_t group) {
    for (int32_t k : wires)
      if (wireMarked[k] && (!projectHasGroups || r.group[k] == group) && WriteBlockBusWire(k, projectHasGroups))
        return 1;
    return 0;
  };
  if (projectHasGroups) {
    for (int32_t g : groups)
      if (writeGroup(g + 1)) return 1;
  }
  if (writeGroup(0)) return 1;
  return xml::End("BusWires", 1) != 0 ? 1 : 0;
}

int32_t WriteBlockTerminals(const BlockPlanes& planes, int32_t w, int32_t h) {
  const TerminalTypesRecord& t = FieldRecords().terminalTypes;
  bool used[kTerminalTypes] = {};
  for (int32_t r = 0; r <= h; ++r)
    for (int32_t c = 0; c <= w; ++c) {
      const int32_t flags = planes.At(1, c, r);
      if ((flags & raster::kCellOccupied) || !(flags & raster::kCellStopMark)) continue;
      const int32_t type = ((planes.At(3, c, r) >> 3) & 0x1F) - 2;
      if (type >= 0 && type < kTerminalTypes) used[type] = true;
    }
  bool begun = false;
  for (int32_t k : InOrder(kTerminalTypes, [&](int32_t k) { return t.typeNumber[k]; })) {
    if (!used[k]) continue;
    if (!begun && xml::Begin("Terminals", "") != 0) return 1;
    begun = true;
    if (WriteBlockTerminal(k)) return 1;
  }
  return begun && xml::End("Terminals", 1) != 0 ? 1 : 0;
}

int32_t WriteBlockWires(const uint8_t* wireTypeUsed) {
  const WireTypeList& list = FieldRecords().wireTypes;
  const int32_t count = std::clamp<int32_t>(list.count, 0, kWireTypesMaximum);
  if (count == 0 || wireTypeUsed == nullptr) return 0;
  bool begun = false;
  for (int32_t k : InOrder(count, [&](int32_t k) { return list.entry[k].number; })) {
    if (!wireTypeUsed[k]) continue;
    if (!begun && xml::Begin("Wires", "") != 0) return 1;
    begun = true;
    if (WriteBlockWire(k)) return 1;
  }
  return begun && xml::End("Wires", 1) != 0 ? 1 : 0;
}

int32_t WriteBlockXmlData(const char* name, const BlockPlanes& planes, int32_t w, int32_t h,
                          const uint8_t* wireTypeUsed, std::string& out) {
  if (xml::OpenMemory(name, &out) != 0) return 1;
  const int32_t failed = WriteBlockRaster() || WriteBlockDevices() || WriteBlockSymbols() || WriteBlockPlaces(planes, w, h) ||
                         WriteBlockBusWires(planes, w, h) || WriteBlockTerminals(planes, w, h) ||
                         WriteBlockWires(wireTypeUsed);
  xml::Close();
  return failed ? 1 : 0;
}

// ---- Readers

void ReadLineStyle(const char* attributes, LineAttrib& line) {
  LineAttrib l{};
  l.color = static_cast<std::remove_reference_t<decltype(l.color)>>(Kept(attributes, "C", 0, 31, 1, 31, l.color));
  l.lineType = static_cast<std::remove_reference_t<decltype(l.lineType)>>(Kept(attributes, "S", 0, 256, 1, 255, l.lineType));
  l.width = static_cast<std::remove_reference_t<decltype(l.width)>>(Kept(attributes, "W", 0, 7, 1, 7, l.width));
  line = l;
}

void ReadStyleRecord(const char* attributes, StyleRecord& style) {
  StyleRecord s{};
  s.size[0] = s.size[1] = 5.0;
  s.kind = static_cast<std::remove_reference_t<decltype(s.kind)>>(Kept(attributes, "T", 0, 5, 1, 5, s.kind));
  s.index = static_cast<std::remove_reference_t<decltype(s.index)>>(Kept(attributes, "N", 0, 36, 1, 36, s.index));
  s.values[1] = static_cast<std::remove_reference_t<decltype(s.values[1])>>(Kept(attributes, "C", 0, 31, 1, 31, s.values[1]));
  s.values[0] = static_cast<std::remove_reference_t<decltype(s.values[0])>>(Kept(attributes, "S", 0, 256, 1, 255, s.values[0]));
  s.values[2] = static_cast<std::remove_reference_t<decltype(s.values[2])>>(Kept(attributes, "W", 0, 7, 1, 7, s.values[2]));
  style = s;
}

void ReadTextStyle(const char* attributes, TextAttrib& text) {
  TextAttrib t{};
  t.color = static_cast<std::remove_reference_t<decltype(t.color)>>(Kept(attributes, "C", 0, 31, 1, 31, t.color));
  t.italic = Yes(attributes, "I");
  t.bold = Yes(attributes, "B");
  t.underline = Yes(attributes, "U");
  t.alignment = static_cast<std::remove_reference_t<decltype(t.alignment)>>(Kept(attributes, "P", 0, 9, 1, 9, t.alignment));
  t.paperSize = Yes(attributes, "S");
  t.opaque = Yes(attributes, "T");
  t.keepUpsideDown = Yes(attributes, "R");
  t.fontSlot = static_cast<std::remove_reference_t<decltype(t.fontSlot)>>(Kept(attributes, "F", 0, 7, 1, 7, t.fontSlot));
  t.translation = Yes(attributes, "L");
  double v = 0;
  t.width = xml::AttribDoubleGet(attributes, "W", &v, 2.5, -1e9, 1e9) && v >= 0.2 && v <= 20 ? v : 2.5;
  t.height = xml::AttribDoubleGet(attributes, "H", &v, 5.0, -1e9, 1e9) && v >= 0.2 && v <= 20 ? v : 5.0;
  if (xml::AttribDoubleGet(attributes, "D", &v, 0, -90, 90)) t.angle = v;
  text = t;
}

int32_t ReadBlockPlaces() {
  BlockRedirectState& b = BlockRedirect();
  b.placeCount = 0;
  if (!Ensure(b.places, kBlockPlaces)) return 1;
  PlaceRecord work;
  PlaceWorkDefaults(work, 0);
  GroupRead("Places", [&](const Tag& t) {
    if (t.Start("Place")) {
      PlaceWorkDefaults(work, b.placeCount);
      int32_t v = 0;
      if (Int(t.attributes, "I", 1, 1, 255, &v)) work.valueA = v;
      char d[4] = {};
      if (xml::AttribTextGet(t.attributes, "D", d, sizeof d, "") && d[0] == 'N') work.planned = 0;
      char p[4] = {};
      if (xml::AttribTextGet(t.attributes, "P", p, sizeof p, "")) {
        if (p[0] == 'Y') work.kind = 2;
        if (p[0] == 'y') work.kind = 4;
      }
      if (Yes(t.attributes, "B")) {
        b.framingPlace = work.valueA;
        b.framingPlaceSet = 1;
      }
    } else if (t.Start("Indent")) {
      ReadText(work.name, sizeof work.name);
    } else if (t.Start("Name")) {
      ReadText(work.description, sizeof work.description);
    } else if (t.Start("Field")) {
      int32_t v = 0;
      if (Int(t.attributes, "N", 1, 1, 255, &v)) work.field = static_cast<uint8_t>(v);
      char name[17];
      ReadText(name, sizeof name);
      const FieldNameTable& fields = ProjectFieldNames();
      for (int k = 0; k < kFieldSlots; ++k)
        if (name[0] && strncmp(fields.designation[k], name, 17) == 0) {
          work.field = static_cast<uint8_t>(k + 1);
          break;
        }
    } else if (t.Start("Panel") || t.Start("Sign") || t.Start("Terminal")) {
      int32_t j = 0;
      Int(t.attributes, "P", 0, 0, 1 << 30, &j);
      char text[17];
      ReadText(text, sizeof text);
      if (j > kRails - 1) return;  // beyond the rails of a place
      if (t.Is("Panel")) {
        std::memcpy(work.railName[j], text, sizeof text);
        if (Yes(t.attributes, "B")) b.framingRail = j + 1;
      } else if (t.Is("Sign")) {
        std::memcpy(work.stripName[j], text, sizeof text);
      } else {
        const long number = std::strtol(text, nullptr, 10);
        if (number >= 1 && number <= 8975) work.railValue[j] = static_cast<int16_t>(number);
      }
    } else if (t.End("Place") && b.placeCount <= 254) {
      b.places[b.placeCount] = work;
      b.placeOrder[b.placeCount] = b.placeCount;
      ++b.placeCount;
    }
  });
  PlaceTargetsMatch(b);
  return 0;
}

int32_t ReadBlockBusGroups() {
  BlockRedirectState& b = BlockRedirect();
  b.busGroupCount = 0;
  if (!Ensure(b.busWires, 1)) return 1;
  BusWireRecord& r = *b.busWires;
  const BusWireRecord& project = FieldRecords().busWires;
  GroupRead("BusGroups", [&](const Tag& t) {
    const int32_t g = b.busGroupCount;
    if (g >= kBusWireGroups) return;  // a group beyond the record's 32
    if (t.Start("BusGroup")) {
      r.groupOrder[g] = static_cast<std::remove_reference_t<decltype(r.groupOrder[g])>>(Kept(t.attributes, "I", 0, 32, 1, 32, r.groupOrder[g]));
    } else if (t.Start("Indent")) {
      ReadText(r.groupName[g], 33);
      b.busGroupTarget[g] = FirstNamed(
          kBusWireGroups, r.groupName[g], 33, [&](int32_t k) { return project.groupOrder[k] != 0; },
          [&](int32_t k) { return project.groupName[k]; });
    } else if (t.End("Line") && t.HasAttributes()) {
      LineAttrib line = r.groupLine[g];
      ReadLineStyle(t.attributes, line);
      r.groupLine[g] = line;
      char text[4] = {};
      xml::AttribTextGet(t.attributes, "Text", text, sizeof text, "");
      r.groupOptions[g] = static_cast<uint8_t>(r.groupOptions[g] | 1 | (std::strcmp(text, "Yes") == 0 ? 2 : 0));
    } else if (t.End("BusGroup")) {
      ++b.busGroupCount;
    }
  });
  return 0;
}

int32_t ReadBlockBusWires() {
  BlockRedirectState& b = BlockRedirect();
  b.busWireCount = 0;
  if (!Ensure(b.busWires, 1)) return 1;
  BusWireRecord& r = *b.busWires;
  const BusWireRecord& project = FieldRecords().busWires;
  GroupRead("BusWires", [&](const Tag& t) {
    const int32_t k = b.busWireCount;
    if (k >= kBusWires) return;
    if (t.Start("BusWire")) {
      r.order[k] = static_cast<std::remove_reference_t<decltype(r.order[k])>>(Kept(t.attributes, "I", 0, 254, 1, 254, r.order[k]));
      int32_t group = 0;
      if (Int(t.attributes, "G", 0, 1, 32, &group)) {
        b.busWireGroup[k] = group;
        r.group[k] = static_cast<uint8_t>(group);
      }
    } else if (t.Start("Indent")) {
      ReadText(r.name[k], 11);
      b.busWireMatch[k] = FirstNamed(
          kBlockBusWires, r.name[k], 11, [&](int32_t p) { return project.order[p] != 0; },
          [&](int32_t p) { return project.name[p]; });
    } else if (t.Start("Name")) {
      ReadText(r.text[k], 33);
    } else if (t.End("BusWire") && k < kBlockBusWires) {
      ++b.busWireCount;
    }
  });
  return 0;
}

int32_t ReadBlockTerminals() {
  BlockRedirectState& b = BlockRedirect();
  b.terminalTypeCount = 0;
  if (!Ensure(b.terminalTypes, 1)) return 1;
  TerminalTypesRecord& r = *b.terminalTypes;
  GroupRead("Terminals", [&](const Tag& t) {
    const int32_t k = b.terminalTypeCount;
    if (k >= kTerminalTypes) return;  // a type beyond the record's 30
    if (t.Start("Terminal")) {
      std::snprintf(r.name[k], sizeof r.name[k], "%s", "Nincs tipusa");
      std::snprintf(r.article[k], sizeof r.article[k], "%s", "Nincs...  ");
      r.catalogueId1[k] = -1;
      r.catalogueId2[k] = -1;
      int32_t v = 0;
      if (Int(t.attributes, "I", 0, 1, 30, &v)) r.typeNumber[k] = static_cast<uint8_t>(v);
      if (Int(t.attributes, "F", 1, 1, 6, &v)) r.secondNumber[k] = static_cast<uint8_t>(v);
      if (Int(t.attributes, "T", 1, 1, 4096, &v)) r.catalogueId1[k] = v;
      if (Int(t.attributes, "C", 1, 1, 8192, &v)) r.catalogueId2[k] = v;
    } else if (t.Start("Manufacturer")) {
      char name[25];
      ReadText(name, sizeof name);
      std::memset(r.manufacturer[k], 0, sizeof r.manufacturer[k]);
      std::memcpy(r.manufacturer[k], name, sizeof name);
    } else if ((t.End("Symbol") || t.End("Sign")) && t.HasAttributes()) {
      StyleRecord s;
      ReadStyleRecord(t.attributes, s);
      std::memcpy(t.Is("Symbol") ? r.block1[k] : r.block2[k], &s, sizeof s);
    } else if (t.End("Terminal")) {
      ++b.terminalTypeCount;
    }
  });
  return 0;
}

int32_t ReadBlockWires() {
  BlockRedirectState& b = BlockRedirect();
  b.wireTypeCount = 0;
  if (!Ensure(b.wireTypes, kBlockWireTypes)) return 1;
  const WireTypeList& project = FieldRecords().wireTypes;
  const int32_t projectCount = std::clamp<int32_t>(project.count, 0, kWireTypesMaximum);
  WireTypeEntry work{};
  int32_t target = 0;
  GroupRead("Wires", [&](const Tag& t) {
    if (t.Start("Wire")) {
      std::memset(&work, 0, sizeof work);
      target = 0;
      int32_t v = 0;
      if (Int(t.attributes, "I", 0, 1, 128, &v)) work.number = static_cast<uint8_t>(v);
      if (Int(t.attributes, "M", 0, 0, 2, &v)) work.flag = static_cast<uint8_t>(v);
    } else if (t.Start("Indent")) {
      ReadText(work.name, sizeof work.name);
      target = FirstNamed(
          projectCount, work.name, sizeof work.name, [&](int32_t k) { return project.entry[k].number != 0; },
          [&](int32_t k) { return project.entry[k].name; });
    } else if (t.Start("Name")) {
      ReadText(work.crossText, 9);
    } else if (t.End("Line") && t.HasAttributes()) {
      LineAttrib line;
      ReadLineStyle(t.attributes, line);
      std::memcpy(work.lineAttribute, &line, sizeof line);
    } else if (t.End("Symbol") && t.HasAttributes()) {
      StyleRecord s;
      ReadStyleRecord(t.attributes, s);
      std::memcpy(reinterpret_cast<uint8_t*>(&work) + kWireStyleOffset, &s, sizeof s);
    } else if (t.End("Text") && t.HasAttributes()) {
      TextAttrib text;
      ReadTextStyle(t.attributes, text);
      std::memcpy(reinterpret_cast<uint8_t*>(&work) + kWireTextOffset, &text, sizeof text);
    } else if (t.End("Wire") && b.wireTypeCount <= kBlockWireTypes - 1) {
      b.wireTypes[b.wireTypeCount] = work;
      b.wireTypeMatch[b.wireTypeCount] = target;
      ++b.wireTypeCount;
    }
  });
  return 0;
}

int32_t ReadBlockXmlData(const char* name, const uint8_t* bytes, size_t size, int32_t lastColumn, int32_t lastRow) {
  if (xml::OpenReadMemory(name, bytes, size) != 0) return 1;
  int32_t failed = 0;
  Tag t;
  while (!failed && NextTag(t)) {
    if (t.closing) continue;
    if (t.Is("Raster")) failed = ReadBlockRaster(lastColumn, lastRow);
    else if (t.Is("Devices")) failed = ReadBlockDevices(lastColumn, lastRow);
    else if (t.Is("Symbols")) failed = ReadBlockSymbols();
    else if (t.Is("Places")) failed = ReadBlockPlaces();
    else if (t.Is("BusWires")) failed = ReadBlockBusWires();
    else if (t.Is("BusGroups")) failed = ReadBlockBusGroups();
    else if (t.Is("Wires")) failed = ReadBlockWires();
    else if (t.Is("Terminals")) failed = ReadBlockTerminals();
  }
  xml::Close();
  return failed;
}

}  // namespace circuit
