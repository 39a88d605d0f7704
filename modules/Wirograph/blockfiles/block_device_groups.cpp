// The Raster, Devices and Symbols groups of a logical block file.
#include "blockfiles/block_device_groups.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "blockfiles/block_xml_values.h"
#include "blocks/block_devices.h"
#include "blocks/block_symbols.h"
#include "blocks/block_work.h"
#include "blocks/redirect_catalogue.h"
#include "cp1250.h"
#include "frame/xml_file.h"
#include "logical/logical_page.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "symbols/symbol_graphics.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

using namespace blockxml;

namespace {

constexpr int32_t kPlaceMark = 252;
constexpr int32_t kDroppedMark = 251;
constexpr int32_t kReferenceMark = 253;
constexpr int32_t kBoxBit = 1 << 22;
constexpr int kNominalParts = 3;
constexpr int kNominalPartChars = 20;
constexpr int kFunctionChars = 73;
constexpr int kMaterials = 12;
constexpr int kSymbolFunctions = 16;


// The part display of a symbol part or a box: its name, text position, turn and flags
// (bit 0 shown, bit 1 type text, bit 2 values), kept in the part's nominal text block.
NominalTextBlock& PartDisplay(uint8_t (&block)[88]) { return *reinterpret_cast<NominalTextBlock*>(block); }
const NominalTextBlock& PartDisplay(const uint8_t (&block)[88]) {
  return *reinterpret_cast<const NominalTextBlock*>(block);
}

int32_t PointCount(const BlockDeviceTables& t) { return std::clamp(t.positionCount, 0, kBlockSymbolPositions); }
int32_t DeviceCount(const BlockDeviceTables& t) { return std::clamp(t.deviceCount, 0, kBlockDevices); }

BlockDeviceTables* TablesMade() {
  if (!BlockDevices() && AllocBlockDeviceTables() != 0) return nullptr;
  return BlockDevices();
}

// ---- Save preparation

void PlaceMarkPrepare(int32_t c, int32_t r) {
  int32_t& links = *logical::LogicalWordRef(2, c, r);
  int32_t& cable = *logical::LogicalWordRef(4, c, r);
  const uint32_t oldLinks = static_cast<uint32_t>(links), oldCable = static_cast<uint32_t>(cable);
  const uint32_t field = ((oldCable >> 25) & 0x7F) + ((oldLinks & 0x80000000u) ? 128 : 0);
  uint32_t newLinks = oldLinks & (0xFFu | 0x60000000u);
  if (field >= 128) newLinks |= 0x80000000u;
  uint32_t newCable = (field & 0x7F) << 25;
  if (oldCable & 0x2) newCable |= (oldCable & 0x1F8u) | 0x2u;
  if (oldCable & 0x4) {
    // The 7-bit reference value: bit 16 of the links word over bits 9-14 of the cable word.
    const uint32_t value = ((oldLinks >> 16) & 1u) << 6 | ((oldCable >> 9) & 0x3Fu);
    newCable |= 0x4u | (value & 0x3Fu) << 9;
    newLinks |= (value >> 6) << 16;
  }
  links = static_cast<int32_t>(newLinks);
  cable = static_cast<int32_t>(newCable);
}

void SymbolOriginPrepare(int32_t c, int32_t r) {
  int32_t& flags = *logical::LogicalWordRef(1, c, r);
  int32_t& content = *logical::LogicalWordRef(3, c, r);
  const int32_t part = logical::CellContentPart(content);
  if (part == kPlaceMark) {
    PlaceMarkPrepare(c, r);
    return;
  }
  if (part == kDroppedMark) {
    *logical::LogicalWordRef(4, c, r) = 0;
    flags &= ~(raster::kCellOccupied | 0x1F0000);
    content &= ~0x1FFFFE;
    return;
  }
  if (part == kReferenceMark) {
    *logical::LogicalWordRef(4, c, r) = 0;
    content &= ~0x1FFE00;
    *logical::LogicalWordRef(2, c, r) &= 0x1FFFF | 0x40000000;
    return;
  }
  const int32_t element = logical::CellContentElement(content);
  if (element == 0) return;
  const int32_t box = (content & kBoxBit) ? 1 : 0;
  if (part == 0) {
    AddBlockRasterPoint(c, r, element, 0, box);
    return;
  }
  int32_t drawing = 0;
  if (!box) {
    // A device whose record cannot be read stays as it stands.
    if (ApparatusRecordRead(FieldUnit().unit, element, 1, 0) < 0) return;
    if (part <= kApparatusSymbols) drawing = Apparatus().symbols.symbol[part - 1].symbolNumber;
  }
  AddBlockRasterPoint(c, r, element, part, box);
  // In the block a device symbol stands as a plain symbol of its drawing symbol and a
  // box as box cells without element and part; the raster point tells whose they are.
  raster::RasterSymbolReassign(c, r, element, part, box ? 0 : drawing, 0, box);
}

// ---- Writing helpers

std::string NominalPart(const char* nominal, size_t width, int index) {
  const std::string all = FieldText(nominal, width);
  size_t start = 0;
  for (int k = 0; k < index; ++k) {
    const size_t tab = all.find('\t', start);
    if (tab == std::string::npos) return "";
    start = tab + 1;
  }
  const size_t end = all.find('\t', start);
  return all.substr(start, std::min<size_t>(end == std::string::npos ? all.size() - start : end - start,
                                            kNominalPartChars));
}

int32_t WriteNominal(const char* nominal, size_t width) {
  for (int k = 0; k < kNominalParts; ++k) {
    const std::string part = NominalPart(nominal, width, k);
    if (part.empty() || part[0] == '?') break;
    Attributes a;
    a.Int("N", k + 1);
    if (TextElement("Nominal", a.text, part)) return 1;
  }
  return 0;
}

void Representation(Attributes& a, uint8_t bits) {
  if ((bits & 3) == 3) a.Text("Only", "Symbol");
  else if ((bits & 5) == 5 && !(bits & 2)) a.Text("Only", "Box");
}

// Manufacturer, type and nominal texts of a device or a sub-device.
int32_t WriteTypeTexts(int32_t type, int32_t element, const uint8_t* manufacturer, const char* typeText,
                       const char* nominal) {
  if (type <= 0) return 0;
  const std::string maker = FieldText(reinterpret_cast<const char*>(manufacturer), 33);
  if (!maker.empty() && TextElement("Manufacturer", maker)) return 1;
  if (TextElement("Type", FieldText(typeText, 37))) return 1;
  return element > 0 ? WriteNominal(nominal, 63) : 0;
}

// "PartSet" goes with any part display setting: the shown flag or a part name.
int32_t WritePartDisplay(const NominalTextBlock& part) {
  if (part.flags & 1 || part.text[0]) {
    Attributes a;
    a.Int("K", part.position);
    a.Flag("V", part.flags & 1);
    a.Flag("D", part.vertical > 0);
    if (part.flags & 2) {
      a.Text("T", "y");
      a.Flag("N", part.flags & 4);
    }
    if (xml::XmlEmptyElementWrite("PartSet", a.text) != 0) return 1;
  }
  const std::string name = FieldText(part.text, kFunctionChars);
  return !name.empty() && TextElement("PartName", name) ? 1 : 0;
}

bool HasPartDisplay(const NominalTextBlock& part) { return (part.flags & 1) || part.text[0]; }

void FlagBits(Attributes& a, uint8_t bits, const char* const* names, int count) {
  for (int k = 0; k < count; ++k) a.Flag(names[k], bits & (1 << k));
}

int32_t WriteSymbolParts(const BlockDeviceEntry& d, int32_t symbols) {
  static const char* const kFunctionFlags[] = {"V", "U", "C", "D"};
  for (int32_t j = 0; j < symbols; ++j) {
    const ApparatusSymbolRecord& s = d.storedSymbols.symbol[j];
    const NominalTextBlock& part = PartDisplay(s.nominalText);
    const int functions = std::clamp<int>(s.terminalTextCount, 0, kSymbolFunctions);
    bool anyFunction = false;
    for (int k = 0; k < functions; ++k) anyFunction |= s.terminalLabel[k][0] != 0;
    if (!HasPartDisplay(part) && !anyFunction) continue;
    Attributes a;
    a.Int("P", j);
    if (xml::Begin("Part", a.text) != 0) return 1;
    if (WritePartDisplay(part)) return 1;
    for (int k = 0; k < functions; ++k) {
      const std::string text = FieldText(s.terminalLabel[k], kFunctionChars);
      if (text.empty()) continue;
      Attributes f;
      f.Int("N", k);
      if (TextElement("Function", f.text, text)) return 1;
    }
    if (anyFunction && s.labelBits != 0) {
      Attributes f;
      FlagBits(f, s.labelBits, kFunctionFlags, 4);
      if (xml::XmlEmptyElementWrite("FunctionSet", f.text) != 0) return 1;
    }
    if (xml::End("Part", 1) != 0) return 1;
  }
  return 0;
}

int32_t WriteBox(const BlockDeviceEntry& d, int32_t j, int32_t terminals) {
  static const char* const kFunctionFlags[] = {"V", "T", "I", "O", "D"};
  const TerminalPlacementRecord& b = d.terminals.placement[j];
  Attributes a;
  a.Int("P", j);
  a.Int("H", b.height);
  a.Int("W", b.width);
  if (b.designationBits) a.Int("S", b.designationBits);
  if (b.pageNumberBits) a.Int("T", b.pageNumberBits);
  if (b.kept10) a.Int("D", b.kept10);
  if (xml::Begin("Box", a.text) != 0) return 1;
  bool anyFunction = false;
  for (int32_t k = 0; k < terminals; ++k) {
    const TerminalPointRecord& t = d.terminals.point[k];
    if (t.placement != j + 1) continue;
    anyFunction |= t.secondLabel[0] != 0;
    Attributes v;
    v.Int("B", k);
    if (t.y > 0) v.Int("H", t.y);
    v.Int("D", t.x);
    if (xml::XmlEmptyElementWrite("Value", v.text) != 0) return 1;
  }
  if (WritePartDisplay(PartDisplay(b.nominalText))) return 1;
  if (anyFunction && b.secondLabelBits != 0) {
    Attributes f;
    FlagBits(f, b.secondLabelBits, kFunctionFlags, 5);
    if (xml::XmlEmptyElementWrite("FunctionSet", f.text) != 0) return 1;
  }
  return xml::End("Box", 1) != 0 ? 1 : 0;
}

int32_t WriteDevice(const BlockDeviceTables& t, const BlockDeviceEntry& d) {
  const ApparatusRecord& r = d.stored;
  if (xml::Begin("Physical", "") != 0) return 1;
  Attributes a;
  a.Int("I", d.deviceId);
  a.Int("T", r.typeNumber);
  a.Int("N", r.secondNumber);
  const bool single = r.groupType[0] < 1;
  const int32_t symbols = single ? r.symbolCount : r.tableAStart;
  const int32_t terminals = single ? r.terminalCount : r.tableBStart;
  if (symbols > 0) a.Int("S", symbols);
  if (single ? terminals != 0 : terminals > 0) a.Int("B", terminals);
  a.Flag("C", r.cablable);
  if (r.terminalDevice) {
    a.Text("E", "y");
    a.Flag("Opposite", r.oppositeSide & 1);
  }
  a.Flag("F", r.mainTableFlag & 1);
  Representation(a, r.kindBits);
  if (xml::XmlEmptyElementWrite("Data", a.text) != 0) return 1;
  if (TextElement("Sign", FieldText(r.letterCode, sizeof r.letterCode))) return 1;
  if (WriteTypeTexts(r.typeNumber, r.secondNumber, r.manufacturer, r.typeText, r.nominal)) return 1;
  const std::string name = FieldText(r.comment, sizeof r.comment);
  if (!name.empty() && TextElement("Name", name)) return 1;
  for (int k = 0; k < kApparatusGroups && r.groupType[k] > 0; ++k) {
    Attributes p;
    p.Int("P", k);
    if (xml::Begin("Device", p.text) != 0) return 1;
    Attributes g;
    g.Int("T", r.groupType[k]);
    g.Int("N", r.groupSecond[k]);
    if (r.tableA[k] > 0) g.Int("S", r.tableA[k]);
    if (r.tableB[k] > 0) g.Int("B", r.tableB[k]);
    Representation(g, r.groupRepresentation[k]);
    if (xml::XmlEmptyElementWrite("Data", g.text) != 0) return 1;
    const std::string sign = FieldText(r.groupName[k], 7);
    if (!sign.empty() && TextElement("Sign", sign)) return 1;
    if (WriteTypeTexts(r.groupType[k], r.groupSecond[k], r.groupManufacturer[k], r.groupTypeText[k],
                       r.groupNominal[k]))
      return 1;
    if (xml::End("Device", 1) != 0) return 1;
  }
  for (int i = 0; i < kMaterials; ++i) {
    double quantity = 0;
    std::memcpy(&quantity, &r.extraValue[i], sizeof quantity);
    if (!(quantity > 0)) break;
    int32_t type = 0;
    std::memcpy(&type, &r.extraNumber[i], sizeof type);
    Attributes m;
    m.Int("P", i);
    m.Int("T", type);
    char q[32];
    std::snprintf(q, sizeof q, "%.3f", quantity);
    m.Text("Q", q);
    if (xml::XmlEmptyElementWrite("Material", m.text) != 0) return 1;
  }
  const int32_t total = std::clamp<int32_t>(r.symbolCount, 0, kApparatusSymbols);
  for (int32_t j = 0; j < total; ++j)
    for (int32_t i = 0; i < PointCount(t); ++i) {
      const BlockSymbolPosition& p = t.positions[i];
      if (p.device != d.deviceId || p.kind != 0 || p.index != j + 1) continue;
      const ApparatusSymbolRecord& s = d.storedSymbols.symbol[j];
      Attributes e;
      e.Int("P", j);
      if (s.designationMark) e.Int("S", static_cast<uint8_t>(s.designationMark));
      if (s.pageNumberMark) e.Int("T", s.pageNumberMark);
      if (xml::XmlEmptyElementWrite("Symbol", e.text) != 0) return 1;
    }
  if (WriteSymbolParts(d, total)) return 1;
  const int32_t points = std::clamp<int32_t>(r.terminalCount, 0, kApparatusTerminals);
  for (int32_t j = 0; j < kApparatusSymbols; ++j)
    for (int32_t i = 0; i < PointCount(t); ++i) {
      const BlockSymbolPosition& p = t.positions[i];
      if (p.device == d.deviceId && p.kind == 1 && p.index == j + 1 && WriteBox(d, j, points)) return 1;
    }
  bool begun = false;
  for (int32_t k = 0; k < points; ++k) {
    const std::string text = FieldText(d.terminals.point[k].secondLabel, kFunctionChars);
    if (text.empty()) continue;
    if (!begun && xml::Begin("Functions", "") != 0) return 1;
    begun = true;
    Attributes f;
    f.Int("N", k);
    if (TextElement("Function", f.text, text)) return 1;
  }
  if (begun && xml::End("Functions", 1) != 0) return 1;
  return xml::End("Physical", 1) != 0 ? 1 : 0;
}

// ---- Reading helpers

struct NominalParts {
  char part[kNominalParts][kNominalPartChars + 1] = {};
  void Clear() { std::memset(part, 0, sizeof part); }
  // The parts joined with tabs into the field; nothing without a first part.
  void JoinInto(char* field, size_t width) const {
    if (!part[0][0]) return;
    std::string joined = part[0];
    if (part[1][0]) joined += std::string("\t") + part[1];
    if (part[1][0] && part[2][0]) joined += std::string("\t") + part[2];
    std::memset(field, 0, width);
    std::memcpy(field, joined.data(), std::min(joined.size(), width - 1));
  }
};

int32_t Value(const char* attributes, const char* name, int32_t fallback, int32_t low, int32_t high, int32_t field) {
  int32_t v = 0;
  return Int(attributes, name, fallback, low, high, &v) ? v : field;
}

uint8_t Representation(const char* attributes, uint8_t field) {
  char only[8] = {};
  if (!xml::AttribTextGet(attributes, "Only", only, 7, "")) return field;
  if (std::strcmp(only, "Symbol") == 0) return 3;
  if (std::strcmp(only, "Box") == 0) return 5;
  return field;
}

void ReadPartSet(const char* attributes, NominalTextBlock& part) {
  part.position = static_cast<int16_t>(Value(attributes, "K", 20, 0, 24, part.position));
  if (Yes(attributes, "D")) part.vertical = 90;
  if (!Yes(attributes, "V")) return;
  part.flags |= 1;
  if (!Yes(attributes, "T")) return;
  part.flags |= 2;
  if (Yes(attributes, "N")) part.flags |= 4;
}

void ReadFlagBits(const char* attributes, uint8_t& bits, const char* const* names, int count) {
  for (int k = 0; k < count; ++k)
    if (Yes(attributes, names[k])) bits = static_cast<uint8_t>(bits | (1 << k));
}

// A text element's text into a field of `width` bytes, or read past when not taken.
void TakeText(char* field, size_t width, bool take) {
  if (take) {
    ReadText(field, width);
    return;
  }
  char discarded[kFunctionChars + 1];
  ReadText(discarded, sizeof discarded);
}

// The device being built in the module's device work area.
class DeviceReader {
 public:
  DeviceReader(BlockDeviceTables& tables, int32_t lastColumn, int32_t lastRow)
      : t_(tables), a_(Apparatus()), boxHeight_((lastRow + 1) * 5), boxWidth_((lastColumn + 1) * 5) {}

  // Up to the group's end tag, or to the end of the file, where the group simply stops.
  void Run() {
    const BlockWorkState& w = BlockWork();
    function_ = w.function != 0;
    partName_ = w.partName != 0;
    Tag tag;
    while (NextTag(tag)) {
      if (tag.End("Devices")) return;
      Handle(tag);
    }
  }

 private:
  enum class Inside { Physical, Device, Part, Box, Functions };

  void Handle(const Tag& tag) {
    switch (inside_) {
      case Inside::Device:
        if (tag.End("Device")) return DeviceEnd();
        if (DeviceTag(tag)) return;
        // Of the device's own tags only the flagged ones count inside a sub-device: a
        // stray start tag neither renames the device nor leaves the sub-device.
        if (!tag.closing) return;
        break;
      case Inside::Part:
        if (tag.End("Part")) inside_ = Inside::Physical;
        else PartTag(tag);
        return;
      case Inside::Box:
        if (tag.End("Box")) inside_ = Inside::Physical;
        else BoxTag(tag);
        return;
      case Inside::Functions:
        if (tag.End("Functions")) {
          inside_ = Inside::Physical;
        } else if (tag.Start("Function")) {
          const int32_t n = Value(tag.attributes, "N", 0, 0, kApparatusTerminals - 1, 0);
          TakeText(a_.terminals.point[n].secondLabel, kFunctionChars + 1, function_);
        }
        return;
      case Inside::Physical:
        break;
    }
    PhysicalTag(tag);
  }

  void PhysicalTag(const Tag& tag) {
    ApparatusRecord& r = a_.record;
    if (tag.Start("Physical")) return PhysicalStart();
    if (tag.End("Physical")) return PhysicalEnd();
    if (tag.Start("Sign")) {
      ReadText(r.letterCode, sizeof r.letterCode);
      std::snprintf(r.designation, sizeof r.designation, "%s-?", r.letterCode);
    } else if (tag.Start("Manufacturer")) {
      std::memset(r.manufacturer, 0, sizeof r.manufacturer);
      ReadText(reinterpret_cast<char*>(r.manufacturer), 24);
    } else if (tag.Start("Type")) {
      ReadText(r.typeText, sizeof r.typeText);
    } else if (tag.Start("Nominal")) {
      const int32_t n = Value(tag.attributes, "N", 0, 1, kNominalParts, 0);
      if (n >= 1) ReadText(nominal_.part[n - 1], sizeof nominal_.part[0]);
    } else if (tag.Start("Name")) {
      ReadText(r.comment, sizeof r.comment);
    } else if (tag.Start("Device")) {
      group_ = Value(tag.attributes, "P", 0, 0, kApparatusGroups - 1, 0);
      RecordText(r.groupTypeText[group_], 37, "Típus nélkül"_cp.c_str());
      subNominal_.Clear();
      inside_ = Inside::Device;
    } else if (tag.Start("Part")) {
      part_ = Value(tag.attributes, "P", 0, 0, kApparatusSymbols - 1, 0);
      inside_ = Inside::Part;
    } else if (tag.Start("Box")) {
      BoxStart(tag.attributes);
    } else if (tag.Start("Functions")) {
      inside_ = Inside::Functions;
    } else if (tag.End("Data") && tag.HasAttributes()) {
      PhysicalData(tag.attributes);
    } else if (tag.End("Symbol") && tag.HasAttributes()) {
      ApparatusSymbolRecord& s = a_.symbols.symbol[Value(tag.attributes, "P", 0, 0, kApparatusSymbols - 1, 0)];
      s.placed = 2;
      s.designationMark = static_cast<int8_t>(Value(tag.attributes, "S", 0, 0, 255, static_cast<uint8_t>(s.designationMark)));
      s.pageNumberMark = static_cast<uint8_t>(Value(tag.attributes, "T", 0, 0, 255, s.pageNumberMark));
    } else if (tag.End("Material") && tag.HasAttributes()) {
      int32_t i = 0;
      // A material beyond the record's twelve is passed over.
      if (!Int(tag.attributes, "P", 0, 0, 1 << 30, &i) || i >= kMaterials) return;
      int32_t type = 0;
      if (Int(tag.attributes, "T", 0, 1, 8192, &type)) std::memcpy(&r.extraNumber[i], &type, sizeof type);
      double quantity = 0;
      if (xml::AttribDoubleGet(tag.attributes, "Q", &quantity, 0, 0, 32000)) std::memcpy(&r.extraValue[i], &quantity, sizeof quantity);
    }
  }

  // 1 when the tag was a sub-device's own.
  bool DeviceTag(const Tag& tag) {
    ApparatusRecord& r = a_.record;
    const int k = group_;
    if (tag.Start("Sign")) {
      ReadText(r.groupName[k], 7);
    } else if (tag.Start("Manufacturer")) {
      std::memset(r.groupManufacturer[k], 0, 33);
      ReadText(reinterpret_cast<char*>(r.groupManufacturer[k]), 24);
    } else if (tag.Start("Type")) {
      ReadText(r.groupTypeText[k], 37);
    } else if (tag.Start("Nominal")) {
      int32_t n = 0;
      if (Int(tag.attributes, "N", 0, 0, 1 << 30, &n) && n >= 1 && n <= kNominalParts)
        ReadText(subNominal_.part[n - 1], sizeof subNominal_.part[0]);
    } else if (tag.End("Data") && tag.HasAttributes()) {
      const char* at = tag.attributes;
      r.groupType[k] = static_cast<int16_t>(Value(at, "T", 0, 1, 8192, r.groupType[k]));
      r.groupSecond[k] = static_cast<int16_t>(Value(at, "N", 0, 1, 16000, r.groupSecond[k]));
      int32_t v = 0;
      if (Int(at, "S", 0, 0, kApparatusSymbols, &v)) {
        r.tableA[k] = static_cast<int16_t>(v);
        r.symbolCount = static_cast<int16_t>(r.symbolCount + v);
      }
      if (Int(at, "B", 0, 0, kApparatusTerminals, &v)) {
        r.tableB[k] = static_cast<int16_t>(v);
        r.terminalCount = static_cast<int16_t>(r.terminalCount + v);
      }
      r.groupRepresentation[k] = Representation(at, r.groupRepresentation[k]);
    } else {
      return false;
    }
    return true;
  }

  void DeviceEnd() {
    subNominal_.JoinInto(a_.record.groupNominal[group_], 63);
    inside_ = Inside::Physical;
  }

  void PartTag(const Tag& tag) {
    static const char* const kFunctionFlags[] = {"V", "U", "C", "D"};
    ApparatusSymbolRecord& s = a_.symbols.symbol[part_];
    NominalTextBlock& display = PartDisplay(s.nominalText);
    if (tag.Start("PartName")) {
      TakeText(display.text, kFunctionChars + 1, partName_);
    } else if (tag.Start("Function")) {
      // A slot number beyond the sixteen is held to the last, as every value of the file.
      int32_t n = 0;
      const bool named = Int(tag.attributes, "N", 0, 0, kSymbolFunctions - 1, &n);
      TakeText(s.terminalLabel[n], kFunctionChars + 1, function_ && named);
    } else if (tag.End("PartSet") && partName_) {
      ReadPartSet(tag.attributes, display);
    } else if (tag.End("FunctionSet") && function_) {
      ReadFlagBits(tag.attributes, s.labelBits, kFunctionFlags, 4);
    }
  }

  void BoxStart(const char* at) {
    box_ = Value(at, "P", 0, 0, kApparatusSymbols - 1, 0);
    TerminalPlacementRecord& b = a_.terminals.placement[box_];
    b.height = static_cast<int16_t>(Value(at, "H", 0, 15, std::max(15, boxHeight_), b.height));
    b.width = static_cast<int16_t>(Value(at, "W", 0, 15, std::max(15, boxWidth_), b.width));
    b.designationBits = static_cast<uint8_t>(Value(at, "S", 0, 0, 255, b.designationBits));
    b.pageNumberBits = static_cast<uint8_t>(Value(at, "T", 0, 0, 255, b.pageNumberBits));
    b.kept10 = static_cast<uint8_t>(Value(at, "D", 0, 0, 255, b.kept10));
    inside_ = Inside::Box;
  }

  void BoxTag(const Tag& tag) {
    static const char* const kFunctionFlags[] = {"V", "T", "I", "O", "D"};
    TerminalPlacementRecord& b = a_.terminals.placement[box_];
    if (tag.Start("PartName")) {
      TakeText(PartDisplay(b.nominalText).text, kFunctionChars + 1, partName_);
    } else if (tag.End("Value") && tag.HasAttributes()) {
      int32_t k = 0;
      if (!Int(tag.attributes, "B", 0, 0, kApparatusTerminals - 1, &k)) return;
      b.state = 2;
      TerminalPointRecord& t = a_.terminals.point[k];
      t.y = static_cast<int16_t>(Value(tag.attributes, "H", 0, 0, boxHeight_, t.y));
      t.x = static_cast<int16_t>(Value(tag.attributes, "D", 0, -1, 32000, t.x));
      t.placement = static_cast<int16_t>(box_ + 1);
    } else if (tag.End("PartSet") && partName_) {
      ReadPartSet(tag.attributes, PartDisplay(b.nominalText));
    } else if (tag.End("FunctionSet") && function_) {
      ReadFlagBits(tag.attributes, b.secondLabelBits, kFunctionFlags, 5);
    }
  }

  void PhysicalStart() {
    std::memset(&a_.record, 0, sizeof a_.record);
    // The symbols and terminals of the device read before do not carry over.
    ApparatusRecordDefaults(1, 1, 1);
    RecordText(a_.record.typeText, sizeof a_.record.typeText, "Típus nélkül"_cp.c_str());
    a_.record.symbolCount = 0;
    a_.record.terminalCount = 0;
    nominal_.Clear();
    deviceId_ = 0;
    inside_ = Inside::Physical;
  }

  void PhysicalData(const char* at) {
    ApparatusRecord& r = a_.record;
    deviceId_ = Value(at, "I", 0, 1, 4090, deviceId_);
    r.typeNumber = static_cast<int16_t>(Value(at, "T", 0, -1, 8192, r.typeNumber));
    r.secondNumber = static_cast<int16_t>(Value(at, "N", 0, -1, 16000, r.secondNumber));
    int32_t v = 0;
    if (Int(at, "S", 0, 1, kApparatusSymbols, &v)) r.symbolCount = r.tableAStart = static_cast<int16_t>(v);
    if (Int(at, "B", 0, 1, kApparatusTerminals, &v)) r.terminalCount = r.tableBStart = static_cast<int16_t>(v);
    if (Yes(at, "C")) r.cablable = 1;
    if (Yes(at, "E")) {
      r.terminalDevice = 1;
      if (Yes(at, "Opposite")) r.oppositeSide = 1;
    }
    if (Yes(at, "F")) r.mainTableFlag = 1;
    r.kindBits = Representation(at, r.kindBits);
  }

  void PhysicalEnd() {
    // Also when met inside a sub-device: the device ends there, and so does the sub-device.
    inside_ = Inside::Physical;
    if (DeviceCount(t_) >= kBlockDevices) return;
    ApparatusRecord& r = a_.record;
    nominal_.JoinInto(r.nominal, sizeof r.nominal);
    const int32_t oldSymbols = std::clamp<int32_t>(r.symbolCount, 0, kApparatusSymbols);
    const int32_t oldTerminals = std::clamp<int32_t>(r.terminalCount, 0, kApparatusTerminals);
    int32_t symbols = oldSymbols, terminals = oldTerminals;
    if (oldSymbols > 0) {
      symbols = 0;
      for (int32_t j = 0; j < kApparatusSymbols; ++j)
        if (a_.symbols.symbol[j].placed > 0) symbols = j + 1;
      r.symbolCount = static_cast<int16_t>(symbols);
    }
    if (oldTerminals > 0) {
      terminals = 0;
      for (int32_t k = 0; k < kApparatusTerminals; ++k)
        if (a_.terminals.point[k].placement > 0) terminals = k + 1;
      r.terminalCount = static_cast<int16_t>(terminals);
    }
    BlockDeviceEntry& d = t_.devices[DeviceCount(t_)];
    std::memset(&d, 0, sizeof d);
    d.deviceId = deviceId_;
    d.stored = r;
    std::memcpy(d.storedSymbols.version, a_.symbols.version, sizeof d.storedSymbols.version);
    std::copy(a_.symbols.symbol, a_.symbols.symbol + symbols, d.storedSymbols.symbol);
    for (int32_t j = symbols; j < std::max(oldSymbols, symbols); ++j)
      for (int k = 0; k < kSymbolFunctions; ++k)
        if (a_.symbols.symbol[j].terminalLabel[k][0])
          std::memcpy(d.storedSymbols.symbol[j].terminalLabel[k], a_.symbols.symbol[j].terminalLabel[k], 105);
    std::memcpy(d.terminals.version, a_.terminals.version, sizeof d.terminals.version);
    std::copy(a_.terminals.placement, a_.terminals.placement + kApparatusSymbols, d.terminals.placement);
    std::copy(a_.terminals.point, a_.terminals.point + terminals, d.terminals.point);
    for (int32_t k = terminals; k < std::max(oldTerminals, terminals); ++k)
      if (a_.terminals.point[k].secondLabel[0])
        std::memcpy(d.terminals.point[k].secondLabel, a_.terminals.point[k].secondLabel, 105);
    // The paste works on a copy of what the file held.
    d.record = d.stored;
    d.symbols = d.storedSymbols;
    ++t_.deviceCount;
  }

  static void RecordText(char* field, size_t width, const char* text) {
    std::memset(field, 0, width);
    std::memcpy(field, text, std::min(std::strlen(text), width - 1));
  }

  BlockDeviceTables& t_;
  ApparatusStore& a_;
  const int32_t boxHeight_, boxWidth_;
  bool function_ = true, partName_ = true;
  Inside inside_ = Inside::Physical;
  // The device's own parts and a sub-device's apart: a sub-device read after the
  // device's nominal text must not empty it.
  NominalParts nominal_;
  NominalParts subNominal_;
  int32_t deviceId_ = 0;
  int group_ = 0;
  int32_t part_ = 0;
  int32_t box_ = 0;
};

}  // namespace

void PrepareBlockForSave() {
  BlockWorkState& w = BlockWork();
  if (!w.planes.Ready()) return;
  if (BlockDeviceTables* t = BlockDevices()) {
    t->positionCount = 0;
    t->deviceCount = 0;
  }
  const BlockPlanesInPlace inPlace(w.planes);
  for (int32_t r = 0; r <= std::min(w.lastRowIndex, logical::kLogicalRows - 1); ++r)
    for (int32_t c = 0; c <= std::min(w.lastColumnIndex, logical::kLogicalColumns - 1); ++c) {
      const int32_t flags = logical::LogicalWord(1, c, r);
      if ((flags & raster::kCellOccupied) && (flags & raster::kCellSymbolOrigin)) {
        SymbolOriginPrepare(c, r);
      } else if (!(flags & raster::kCellOccupied) && (flags & raster::kCellStopMark)) {
        *logical::LogicalWordRef(3, c, r) &= ~(0x1 | 0x2 | 0x3FF00);
      }
    }
}

void BlockBoxCellsRestore(BlockPlanes& planes, int32_t lastColumn, int32_t lastRow) {
  const BlockDeviceTables* t = BlockDevices();
  if (!t || !t->positions || !t->devices || !planes.Ready()) return;
  for (int32_t i = 0; i < PointCount(*t); ++i) {
    const BlockSymbolPosition& p = t->positions[i];
    if (p.kind != 1 || p.index < 1 || p.index > kApparatusSymbols) continue;
    if (p.column < 0 || p.column > lastColumn || p.row < 0 || p.row > lastRow) continue;
    const int32_t flags = planes.At(1, p.column, p.row), content = planes.At(3, p.column, p.row);
    if (!(flags & raster::kCellOccupied) || !(flags & raster::kCellSymbolOrigin) || (content & (kBoxBit | 0x1FFFFE))) continue;
    const BlockDeviceEntry* d = nullptr;
    for (int32_t k = 0; k < DeviceCount(*t) && !d; ++k)
      if (t->devices[k].deviceId == p.device) d = &t->devices[k];
    if (!d) continue;
    const TerminalPlacementRecord& box = d->terminals.placement[p.index - 1];
    if (box.width < 5 || box.height < 5) continue;
    const int32_t right = std::min(p.column + box.width / 5, lastColumn), top = std::max(p.row - box.height / 5, 0);
    for (int32_t r = top; r <= p.row; ++r)
      for (int32_t c = p.column; c <= right; ++c) {
        int32_t& cell = planes.At(3, c, r);
        if ((planes.At(1, c, r) & raster::kCellOccupied) && !(cell & 0x1FFFFE)) cell |= kBoxBit;
      }
  }
}

void PrepareBlockSpecialCells() {
  BlockWorkState& w = BlockWork();
  if (!w.planes.Ready()) return;
  const BlockPlanesInPlace inPlace(w.planes);
  for (int32_t r = 0; r <= std::min(w.lastRowIndex, logical::kLogicalRows - 1); ++r)
    for (int32_t c = 0; c <= std::min(w.lastColumnIndex, logical::kLogicalColumns - 1); ++c) {
      const int32_t flags = logical::LogicalWord(1, c, r);
      if ((flags & raster::kCellOccupied) && (flags & raster::kCellSymbolOrigin) && logical::CellContentPart(logical::LogicalWord(3, c, r)) == kPlaceMark)
        PlaceMarkPrepare(c, r);
    }
}

int32_t AddBlockRasterPoint(int32_t column, int32_t row, int32_t device, int32_t symbol, int32_t box) {
  BlockDeviceTables* t = TablesMade();
  if (!t) return 1;
  if (PointCount(*t) >= kBlockSymbolPositions) return 0;
  BlockSymbolPosition& p = t->positions[PointCount(*t)];
  std::memset(&p, 0, sizeof p);
  p.column = column;
  p.row = row;
  p.device = device;
  p.index = symbol;
  p.kept[0] = symbol;
  if (box) p.kind = 1;
  else if (symbol > 0 && symbol <= kApparatusSymbols) p.kept[1] = Apparatus().symbols.symbol[symbol - 1].symbolNumber;
  t->positionCount = PointCount(*t) + 1;
  if (symbol == 0) return 0;
  for (int32_t i = 0; i < DeviceCount(*t); ++i)
    if (t->devices[i].deviceId == device) return 0;
  if (DeviceCount(*t) >= kBlockDevices) return 0;
  const int unit = FieldUnit().unit;
  ApparatusStore& a = Apparatus();
  if (box && ApparatusRecordRead(unit, device, 1, 1) < 0) return 0;
  BlockDeviceEntry& d = t->devices[DeviceCount(*t)];
  std::memset(&d, 0, sizeof d);
  d.deviceId = device;
  d.recordPlace = a.record.place;
  std::memset(a.record.placement, 0, sizeof a.record.placement);
  d.stored = d.record = a.record;
  if (a.record.symbolCount > 0) {
    for (ApparatusSymbolRecord& s : a.symbols.symbol) {
      s.placed = 0;
      s.page = s.column = s.row = 0;
    }
    d.storedSymbols = d.symbols = a.symbols;
  }
  if (a.record.terminalCount > 0) {
    if (!box) ApparatusTerminalsRead(unit, device);
    for (TerminalPlacementRecord& b : a.terminals.placement) {
      b.state = 0;
      b.page = b.column = b.row = 0;
    }
    d.terminals = a.terminals;
  }
  t->deviceCount = DeviceCount(*t) + 1;
  return 0;
}

int32_t WriteBlockRaster() {
  const BlockDeviceTables* t = BlockDevices();
  if (!t || !t->positions || PointCount(*t) == 0) return 0;
  if (xml::Begin("Raster", "") != 0) return 1;
  for (int32_t i = 0; i < PointCount(*t); ++i) {
    const BlockSymbolPosition& p = t->positions[i];
    Attributes a;
    a.Int("X", p.column);
    a.Int("Y", p.row);
    a.Int("D", p.device);
    a.Int("P", p.index);
    a.Flag("B", p.kind == 1);
    if (xml::XmlEmptyElementWrite("Point", a.text) != 0) return 1;
  }
  return xml::End("Raster", 1) != 0 ? 1 : 0;
}

int32_t WriteBlockDevices() {
  const BlockDeviceTables* t = BlockDevices();
  if (!t || !t->positions || !t->devices || PointCount(*t) == 0 || DeviceCount(*t) < 1) return 0;
  if (xml::Begin("Devices", "") != 0) return 1;
  for (int32_t i = 0; i < DeviceCount(*t); ++i)
    if (WriteDevice(*t, t->devices[i])) return 1;
  return xml::End("Devices", 1) != 0 ? 1 : 0;
}

int32_t WriteBlockSymbols() {
  const BlockDeviceTables* t = BlockDevices();
  BlockSymbolRecord* table = BlockSymbolTable();
  const BlockWorkState& w = BlockWork();
  if (!t || !t->positions || !t->devices || !table || !w.planes.Ready()) return 0;
  for (int32_t j = 0; j < kBlockSymbols; ++j) {
    table[j].used = 0;
    std::memset(table[j].variant, 0, sizeof table[j].variant);
  }
  bool any = false;
  for (int32_t r = 0; r <= std::min(w.lastRowIndex, logical::kLogicalRows - 1); ++r)
    for (int32_t c = 0; c <= std::min(w.lastColumnIndex, logical::kLogicalColumns - 1); ++c) {
      const int32_t flags = w.planes.At(1, c, r), content = w.planes.At(3, c, r);
      if (!(flags & raster::kCellOccupied) || !(flags & raster::kCellSymbolOrigin)) continue;
      const int32_t number = logical::CellContentElement(content);
      if (number == 0 || logical::CellContentPart(content) != 0 || (content & kBoxBit)) continue;
      table[number - 1].used = 1;
      table[number - 1].variant[(flags & raster::kCellRotation) >> 18] = 1;
      any = true;
    }
  if (!any) return 0;
  if (xml::Begin("Symbols", "") != 0) return 1;
  for (int32_t j = 1; j <= kBlockSymbols; ++j) {
    const BlockSymbolRecord& s = table[j - 1];
    if (!s.used) continue;
    char name[36], frameName[36];
    int16_t frame = 0;
    SymbolDataRecord data{};
    SourceSymbolRead(j, name, &frame, frameName, &data);
    Attributes a;
    a.Int("N", j);
    if (xml::Begin("Symbol", a.text) != 0) return 1;
    if (TextElement("Name", FieldText(name, sizeof name))) return 1;
    if (frame > 0) {
      const int32_t points = std::clamp<int32_t>(data.terminalCount, 0, 16);
      Attributes f;
      f.Int("N", frame);
      f.Int("C", points);
      if (xml::Begin("Frame", f.text) != 0) return 1;
      if (TextElement("Name", FieldText(frameName, sizeof frameName))) return 1;
      for (int turn = 0; turn < 4; ++turn) {
        if (!s.variant[turn]) continue;
        Attributes d;
        d.Int("R", turn);
        d.Int("Xa", static_cast<int32_t>(data.x1[turn]));
        d.Int("Ya", static_cast<int32_t>(data.y1[turn]));
        d.Int("Xf", static_cast<int32_t>(data.x2[turn]));
        d.Int("Yf", static_cast<int32_t>(data.y2[turn]));
        if (xml::Begin("Data", d.text) != 0) return 1;
        for (int32_t k = 0; k < points; ++k) {
          Attributes v;
          v.Int("N", k);
          v.Int("X", static_cast<int32_t>(data.terminal[k].point[turn][0]));
          v.Int("Y", static_cast<int32_t>(data.terminal[k].point[turn][1]));
          if (xml::XmlEmptyElementWrite("Value", v.text) != 0) return 1;
        }
        if (xml::End("Data", 1) != 0) return 1;
      }
      if (xml::End("Frame", 1) != 0) return 1;
    }
    if (xml::End("Symbol", 1) != 0) return 1;
  }
  return xml::End("Symbols", 1) != 0 ? 1 : 0;
}

int32_t ReadBlockRaster(int32_t lastColumn, int32_t lastRow) {
  BlockDeviceTables* t = TablesMade();
  if (!t) return 1;
  if (!t->positions) return 0;
  t->positionCount = 0;
  GroupRead("Raster", [&](const Tag& tag) {
    if (!tag.End("Point") || t->positionCount > kBlockSymbolPositions - 1) return;
    BlockSymbolPosition& p = t->positions[t->positionCount++];
    const char* at = tag.attributes;
    int32_t v = 0;
    if (!tag.HasAttributes() || !Int(at, "X", 0, 0, lastColumn, &v)) return;
    p.column = v;
    if (!Int(at, "Y", 0, 0, lastRow, &v)) return;
    p.row = v;
    if (!Int(at, "D", 1, 1, 4090, &v)) return;
    p.device = v;
    if (!Int(at, "P", 1, 1, kApparatusSymbols, &v)) return;
    p.index = p.kept[0] = v;
    if (Yes(at, "B")) p.kind = 1;
  });
  return 0;
}

int32_t ReadBlockDevices(int32_t lastColumn, int32_t lastRow) {
  BlockDeviceTables* t = TablesMade();
  if (!t) return 1;
  if (!t->devices) return 0;
  t->deviceCount = 0;
  DeviceReader reader(*t, lastColumn, lastRow);
  reader.Run();
  return 0;
}

int32_t ReadBlockSymbols() {
  if (!TablesMade()) return 1;
  BlockSymbolRecord* table = BlockSymbolTable();
  if (!table) return 0;
  int32_t current = kBlockSymbols;  // none yet
  bool inFrame = false;
  int32_t turn = -1;
  GroupRead("Symbols", [&](const Tag& tag) {
    const char* at = tag.attributes;
    const bool defined = current < kBlockSymbols;
    if (tag.Start("Symbol") && tag.HasAttributes()) {
      current = Value(at, "N", 0, 1, kBlockSymbols, 0) - 1;
      if (current < 0) current = kBlockSymbols;
      inFrame = false;
      turn = -1;
      return;
    }
    if (!defined) return;
    BlockSymbolRecord& s = table[current];
    if (tag.Start("Frame")) {
      inFrame = true;
      if (tag.HasAttributes()) {
        s.dataPresence = static_cast<int16_t>(Value(at, "N", 0, 1, kBlockSymbols, s.dataPresence));
        s.data.terminalCount = static_cast<int16_t>(Value(at, "C", 0, 0, 16, s.data.terminalCount));
      }
    } else if (tag.End("Frame")) {
      inFrame = false;
    } else if (tag.Start("Name")) {
      if (inFrame) ReadText(s.dataName, sizeof s.dataName);
      else ReadText(s.name, sizeof s.name);
    } else if (inFrame && tag.Start("Data")) {
      turn = Value(at, "R", 0, 0, 3, 0);
      s.data.x1[turn] = static_cast<float>(Value(at, "Xa", 0, -80, 80, static_cast<int32_t>(s.data.x1[turn])));
      s.data.y1[turn] = static_cast<float>(Value(at, "Ya", 0, -80, 80, static_cast<int32_t>(s.data.y1[turn])));
      s.data.x2[turn] = static_cast<float>(Value(at, "Xf", 0, -80, 80, static_cast<int32_t>(s.data.x2[turn])));
      s.data.y2[turn] = static_cast<float>(Value(at, "Yf", 0, -80, 80, static_cast<int32_t>(s.data.y2[turn])));
      s.variant[turn] = 1;
    } else if (tag.End("Data")) {
      turn = -1;
    } else if (turn >= 0 && tag.End("Value") && tag.HasAttributes()) {
      const int32_t k = Value(at, "N", 0, 0, 15, 0);
      if (k >= s.data.terminalCount) return;
      float* point = s.data.terminal[k].point[turn];
      point[0] = static_cast<float>(Value(at, "X", 0, -80, 80, static_cast<int32_t>(point[0])));
      point[1] = static_cast<float>(Value(at, "Y", 0, -80, 80, static_cast<int32_t>(point[1])));
    } else if (tag.End("Symbol")) {
      s.used = 1;
      current = kBlockSymbols;
    }
  });
  return 0;
}

int32_t BlockSymbolWithoutFrame() {
  const BlockSymbolRecord* table = BlockSymbolTable();
  if (!table) return 0;
  for (int32_t j = 0; j < kBlockSymbols; ++j)
    if (table[j].used && table[j].dataPresence <= 0) return 1;
  return 0;
}

}  // namespace circuit
