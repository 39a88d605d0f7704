// The sample project's device catalogue: main groups, groups, devices with their
// characteristics and plan signs, types with their circuit symbols, connection points,
// terminal property, life cycle and structure drawing, and the nominal data rows with
// their material numbers; then the project's circuit symbol database.
#include "sample_catalogues.h"

#include "sample_pages.h"

#include <cstring>
#include <vector>

#include "circuit_symbols.h"
#include "cp1250.h"
#include "frame/name_lists.h"
#include "frame/segment_readers.h"
#include "iec/equipment_type_kinds.h"
#include "layout_symbols.h"
#include "sample_pages.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kDeviceIdentification[] = "AparatDataBase for TarvoCAD VOLMARK V9.3";
constexpr char kNameTag[] = "NameList_V10.0";
constexpr char kTypeTag[] = "TypeList_V10.0";
constexpr char kNominalTag[] = "NominalList_V10.0";
constexpr int kNameSize = sizeof(NameListEntry::name);
constexpr int kNominalTextSize = sizeof(NominalListEntry::text);
constexpr int kPointEntrySize = 123;
constexpr int kPointTextAt = 9;
constexpr int kSymbolEntrySize = 346;
constexpr int kSymbolNumberAt = 214;
constexpr int kLifeCycleSize = 58;
// Where the structure preview of the device dialogs looks (x 35-90, y 2-32).
constexpr double kStructureX = 62.5, kStructureY = 17.0;

struct Nominal {
  const char* values;    // up to three, tab-separated (CP1250)
  const char* material;  // the article number, at most 15 characters
  double price;          // the list price of one piece in forints
};
// The layout picture code of a type drawn with its own layout picture.
constexpr int16_t kOwnLayoutPicture = 5000;

struct Type {
  const char* name;
  int16_t symbol;
  const char* points;    // connection marks, separated by spaces
  int32_t lifeCycle;
  std::vector<Nominal> nominals;
  // Its layout picture: the installation's layout symbol of this number (0 none), or
  // its own picture drawn by `ownPicture`.
  int16_t layoutSymbol = 0;
  TypeLayoutPicture (*ownPicture)() = nullptr;
};
struct Device {
  const char* name;
  const char* sign;
  const char* characteristics[3];
  const char* pointText;  // what a connection point of the device is
  int16_t terminal;       // devices of its types behave as terminals
  std::vector<Type> types;
};
struct Group {
  const char* name;
  std::vector<Device> devices;
};
struct MainGroup {
  const char* name;
  std::vector<Group> groups;
};

// The kind of primary equipment (number of its code) that a device of the symbol is:
// its switching devices, transformers and instrument transformers; 0 for none.
int32_t EquipmentKindOf(int16_t symbol) {
  switch (symbol) {
    case kSymbolCircuitBreaker: return 1;    // CBR
    case kSymbolDisconnector:
    case kSymbolLoadSwitch:
    case kSymbolEarthingSwitch: return 2;    // DIS
    case kSymbolVoltageTransformer: return 3;   // VTR
    case kSymbolCurrentTransformer: return 4;   // CTR
    case kSymbolTransformer: return 5;       // PTW: a power transformer, with its windings
    default: return 0;
  }
}

const char* const kIn = "In";
const char* const kUn = "Un";

// The push buttons and lamps of the operating fronts, the auxiliary circuits' miniature
// circuit breakers and the transformer's thermometer.
MainGroup CircuitDeviceGroup() {
  return {"Segédáramköri készülékek"_cp,
       {{"Parancsadók"_cp,
         {{"Nyomógomb"_cp, "S", {"Szín"_cp, "Érintkezők"_cp, "?"}, "Érintkező kapocs"_cp, 0,
           {{"M22-D", kSymbolPushButton, "13 14", 0, {{"zöld\t1 záró"_cp, "M22-DG-X1", 2890}, {"piros\t1 záró"_cp, "M22-DR-X1", 2890}}},
            // Ordered by the heads' numbers: a material number starting with "X" marks
            // an item whose number is not known yet, which the materials lists report.
            {"XB5-AA", kSymbolPushButton, "13 14", 0, {{"zöld\t1 záró"_cp, "ZB5AA3", 3420}, {"piros\t1 záró"_cp, "ZB5AA4", 3420}}}}},
          {"Jelzőlámpa, egyenáramú"_cp, "H", {kUn, "Szín"_cp, "?"}, "Csatlakozó kapocs"_cp, 0,
           {{"CL-502 DC", kSymbolLamp, "X1 X2", 0,
             {{"110 V DC\tpiros"_cp, "CL-502R-110", 3680}, {"110 V DC\tzöld"_cp, "CL-502G-110", 3680}}}}}}},
        {"Segédáramköri kismegszakítók"_cp,
         {{"Kismegszakító, többpólusú"_cp, "F", {kIn, kUn, "Jelleg"}, "Csatlakozó kapocs"_cp, 0,
           {{"S203 C2", kSymbolFuse, "1 2 3 4 5 6", 0, {{"2 A\t400 V\tC", "S203-C2", 7450}}},
            {"S203 B6", kSymbolFuse, "1 2 3 4 5 6", 0, {{"6 A\t400 V\tB", "S203-B6", 7120}}}}},
          {"Motorvédő kismegszakító"_cp, "F", {kIn, kUn, "Jelleg"}, "Csatlakozó kapocs"_cp, 0,
           {{"S201 C6", kSymbolFuse, "1 2", 0, {{"6 A\t230 V\tC", "S201-C6", 2080}}}}}}},
        {"Hőmérők"_cp,
         {{"Olajhőmérő"_cp, "B", {"Határértékek"_cp, "Érintkezők"_cp, "?"}, "Jelző érintkező"_cp, 0,
           {{"MT-ST160", kSymbolMakeContact, "1 2 3 4", 0,
             {{"90/105 °C\t2 záró"_cp, "MTST160-2", 64500}}}}}}}}};
}

// The sample's catalogue; with `circuitDevices` the group of the circuit pages' own
// devices follows the others, so every other item keeps its element numbers.
const std::vector<MainGroup>& Catalogue(bool circuitDevices) {
  static const std::vector<MainGroup> catalogue = {
      {"Középfeszültségű kapcsolóberendezés"_cp,
       {{"Megszakítók 24 kV"_cp,
         {{"Vákuum megszakító"_cp, "Q", {kIn, kUn, "Ik"}, "Főáramköri csatlakozás"_cp, 0,
           {{"VD4 24.06.16", kSymbolCircuitBreaker, "1 2 3 4 5 6", 0,
             {{"630 A\t24 kV\t16 kA", "1VCF240616", 4850000}, {"630 A\t24 kV\t20 kA", "1VCF240620", 5120000}}},
            {"VD4 24.12.25", kSymbolCircuitBreaker, "1 2 3 4 5 6", 0, {{"1250 A\t24 kV\t25 kA", "1VCF241225", 6980000}}}}}}},
        {"Szakaszolók, földelőkapcsolók 24 kV"_cp,
         {{"Szakaszoló"_cp, "Q", {kIn, kUn, "Icw"}, "Főáramköri csatlakozás"_cp, 0,
           {{"NAL 24-06", kSymbolDisconnector, "1 2 3 4 5 6", 0, {{"630 A\t24 kV\t16 kA", "NAL2406", 1260000}}}}},
          {"Terheléskapcsoló"_cp, "Q", {kIn, kUn, "Icw"}, "Főáramköri csatlakozás"_cp, 0,
           {{"NALF 24-06", kSymbolLoadSwitch, "1 2 3 4 5 6", 0, {{"630 A\t24 kV\t16 kA", "NALF2406", 1580000}},
             kLayoutDisconnector}}},
          {"Földelőkapcsoló"_cp, "Q", {kUn, "Icw", "Ima"}, "Főáramköri csatlakozás"_cp, 0,
           {{"EK 24", kSymbolEarthingSwitch, "1 3 5", 0, {{"24 kV\t16 kA\t40 kA", "EK24-16", 640000}}}}}}},
        {"Mérőváltók 24 kV"_cp,
         {{"Áramváltó"_cp, "T", {"I1/I2", "Pontosság"_cp, "Teljesítmény"_cp}, "Szekunder kapocs"_cp, 0,
           {{"TPU 40.13", kSymbolCurrentTransformer, "S1 S2", 0,
             {{"100/5 A\t0,5S\t10 VA", "TPU4013-100", 285000},
              {"200/5 A\t0,5S\t10 VA", "TPU4013-200", 292000},
              {"400/5 A\t5P20\t15 VA", "TPU4013-400", 318000}},
             0, CurrentTransformerLayoutPicture}}},
          {"Feszültségváltó"_cp, "T", {"U1/U2", "Pontosság"_cp, "Teljesítmény"_cp}, "Szekunder kapocs"_cp, 0,
           {{"TJC 4", kSymbolVoltageTransformer, "a n", 0,
             {{"20000/100 V\t0,5\t30 VA", "TJC4-20", 412000}, {"22000/100 V\t0,5\t30 VA", "TJC4-22", 418000}}}}}}},
        {"Biztosítók 24 kV"_cp,
         {{"Nagyfeszültségű biztosító"_cp, "F", {kIn, kUn, "Ik"}, "Biztosító aljzat"_cp, 0,
           {{"CEF 24 kV", kSymbolFuse, "1 2", 0,
             {{"25 A\t24 kV\t31,5 kA", "CEF24-25", 38500}, {"40 A\t24 kV\t31,5 kA", "CEF24-40", 41200}}}}}}}}},
      {"Transzformátorok"_cp,
       {{"Elosztótranszformátorok"_cp,
         {{"Olajtranszformátor"_cp, "T", {"Sn", "U1/U2", "uk"}, "Tekercs kivezetés"_cp, 0,
           {{"ONAN 630 kVA Dyn5", kSymbolTransformer, "1U 1V 1W 2U 2V 2W 2N", 0,
             {{"630 kVA\t20/0,4 kV\t6 %", "ONAN630-20", 9850000}}},
            {"ONAN 400 kVA Dyn5", kSymbolTransformer, "1U 1V 1W 2U 2V 2W 2N", 0,
             {{"400 kVA\t20/0,4 kV\t4 %", "ONAN400-20", 7420000}}}}}}}}},
      {"Kisfeszültségű kapcsolókészülékek"_cp,
       {{"Megszakítók 0,4 kV"_cp,
         {{"Légmegszakító"_cp, "Q", {kIn, kUn, "Icu"}, "Főáramköri csatlakozás"_cp, 0,
           {{"Emax E2.2 1000", kSymbolCircuitBreaker, "1 2 3 4 5 6 N1 N2", 0,
             {{"1000 A\t400 V\t50 kA", "E22-1000", 2960000}}}}},
          {"Kompakt megszakító"_cp, "Q", {kIn, kUn, "Icu"}, "Főáramköri csatlakozás"_cp, 0,
           {{"Tmax T5 250", kSymbolCircuitBreaker, "1 2 3 4 5 6", 0,
             {{"250 A\t400 V\t36 kA", "T5N250", 684000}, {"160 A\t400 V\t36 kA", "T5N160", 612000}}},
            {"Tmax T3 160", kSymbolCircuitBreaker, "1 2 3 4 5 6", 2, {{"100 A\t400 V\t36 kA", "T3N160", 248000}}}}},
          {"Kismegszakító"_cp, "F", {kIn, kUn, "Jelleg"}, "Csatlakozó kapocs"_cp, 0,
           {{"S201 C16", kSymbolCircuitBreaker, "1 2", 0, {{"16 A\t230 V\tC", "S201-C16", 2150}}},
            {"S201 B10", kSymbolCircuitBreaker, "1 2", 0, {{"10 A\t230 V\tB", "S201-B10", 2080}}}}}}},
        {"Mágneskapcsolók"_cp,
         {{"Mágneskapcsoló"_cp, "K", {"Ie", "Uc", "Pmotor"}, "Tekercs és főérintkező"_cp, 0,
           {{"AF40-30-00", kSymbolContactorPole, "A1 A2 1 2 3 4 5 6", 0,
             {{"40 A\t230 V AC\t18,5 kW", "AF40-30-00-13", 48600}}},
            {"AF09-30-10", kSymbolContactorPole, "A1 A2 1 2 3 4 5 6 13 14", 0,
             {{"9 A\t230 V AC\t4 kW", "AF09-30-10-13", 14900}}}}}}},
        {"Biztosítók 0,4 kV"_cp,
         {{"Késes biztosító"_cp, "F", {kIn, kUn, "Méret"_cp}, "Biztosító aljzat"_cp, 0,
           {{"NH gG", kSymbolFuse, "1 2", 0,
             {{"63 A\t500 V\tNH00", "NH00-63", 2450}, {"100 A\t500 V\tNH00", "NH00-100", 2780}, {"250 A\t500 V\tNH1", "NH1-250", 6900}}}}}}}}},
      {"Védelmek és relék"_cp,
       {{"Védelmi relék"_cp,
         {{"Túláramvédelmi relé"_cp, "F", {kIn, "Usegéd"_cp, "Funkció"_cp}, "Relé kapocs"_cp, 0,
           {{"REF615", kSymbolOvercurrentRelay, "X120:1 X120:2 X120:3 X100:1 X100:2", 0,
             {{"1 A\t110 V DC\t50/51", "HBFHAEAGNCA1", 2380000}, {"5 A\t110 V DC\t50/51/51N", "HBFHAEAGNCA5", 2450000}}}}},
          {"Buchholz relé"_cp, "F", {"Érintkezők"_cp, kUn, "?"}, "Jelző érintkező"_cp, 0,
           {{"BF 80/Q", kSymbolMakeContact, "11 12 21 22", 0, {{"2 záró\t250 V"_cp, "BF80Q", 186000}}}}}}},
        {"Segédrelék"_cp,
         {{"Segédrelé"_cp, "K", {"Uc", "Érintkezők"_cp, "Ith"}, "Relé kapocs"_cp, 0,
           {{"RXMA 2", kSymbolCoil, "A1 A2 11 12 14 21 22 24", 0,
             {{"110 V DC\t2 váltó\t5 A"_cp, "RXMA2-110", 38400}, {"24 V DC\t2 váltó\t5 A"_cp, "RXMA2-24", 36900}}}}},
          {"Időrelé"_cp, "K", {"Uc", "Érintkezők"_cp, "Időtartomány"_cp}, "Relé kapocs"_cp, 0,
           {{"CT-ERS", kSymbolDelayedCoil, "A1 A2 15 16 18", 0,
             {{"24-240 V\t1 váltó\t0,05 s-100 h"_cp, "CT-ERS21", 27600}}}}}}}}},
      {"Sorkapcsok"_cp,
       {{"Csavaros sorkapcsok"_cp,
         {{"Átmenő sorkapocs"_cp, "X", {"Keresztmetszet", kUn, kIn}, "Bekötési pont"_cp, 1,
           {{"WDU 4", kSymbolTerminal, "1 2", 0, {{"4 mm2\t800 V\t32 A", "1020100000", 412}}},
            {"WDU 10", kSymbolTerminal, "1 2", 0, {{"10 mm2\t800 V\t57 A", "1020300000", 890}}}}},
          {"Szakaszolható sorkapocs"_cp, "X", {"Keresztmetszet", kUn, kIn}, "Bekötési pont"_cp, 1,
           {{"WTL 6", kSymbolDisconnectTerminal, "1 2", 0, {{"6 mm2\t400 V\t41 A", "1016700000", 1640}}}}},
          {"Védőföld sorkapocs"_cp, "X", {"Keresztmetszet", "?", "?"}, "Bekötési pont"_cp, 1,
           {{"WPE 4", kSymbolProtectiveEarth, "PE1 PE2", 0, {{"4 mm2", "1010100000", 1180}}}}}}}}},
      {"Jelzők és mérőműszerek"_cp,
       {{"Jelzőlámpák"_cp,
         {{"Jelzőlámpa"_cp, "H", {kUn, "Szín"_cp, "?"}, "Csatlakozó kapocs"_cp, 0,
           {{"CL-523", kSymbolLamp, "X1 X2", 0,
             {{"230 V AC\tzöld"_cp, "CL-523G", 3250}, {"230 V AC\tpiros"_cp, "CL-523R", 3250}, {"24 V DC\tsárga"_cp, "CL-523Y", 3480}}}}}}},
        {"Mérőműszerek"_cp,
         {{"Ampermérő"_cp, "P", {"Méréshatár"_cp, "Pontosság"_cp, "?"}, "Mérő bemenet"_cp, 0,
           {{"AM-72", kSymbolAmmeter, "1 2", 0, {{"0-600 A\t1,5", "AM72-600", 9800}}}}},
          {"Voltmérő"_cp, "P", {"Méréshatár"_cp, "Pontosság"_cp, "?"}, "Mérő bemenet"_cp, 0,
           {{"VM-72", kSymbolVoltmeter, "1 2", 0, {{"0-500 V\t1,5", "VM72-500", 9800}}}}}}}}},
  };
  // The devices of the control and measuring circuits, which the sample's circuit pages
  // draw as devices of their own when they are placed.
  static const std::vector<MainGroup> withCircuitDevices = [] {
    std::vector<MainGroup> all = catalogue;
    all.push_back(CircuitDeviceGroup());
    return all;
  }();
  return circuitDevices ? withCircuitDevices : catalogue;
}

class Writer {
 public:
  Writer(int unit, bool circuitDevices) : unit_(unit), circuitDevices_(circuitDevices) {}

  int Write(const char* folder, const int16_t* levels) {
    static const int16_t kSampleLevels[5] = {8, 32, 64, 128, 256};
    Catalogues().requestKind = kCatalogueApparatus;
    if (MsfDataBaseCreate(unit_, folder, "Keszulek", levels ? levels : kSampleLevels, kDeviceIdentification) != 0)
      return 1;
    std::vector<NameListEntry> mains;
    int16_t main = 1, group = 0, device = 0, type = 0, nominal = 0;
    for (const MainGroup& m : Catalogue(circuitDevices_)) {
      ++main;
      mains.push_back(Name(main, m.name));
      Element(0, main, m.name, 1, -1);
      std::vector<NameListEntry> groups;
      for (const Group& g : m.groups) {
        ++group;
        groups.push_back(Name(group, g.name));
        Element(1, group, g.name, 2, main);
        std::vector<NameListEntry> devices;
        for (const Device& d : g.devices) {
          ++device;
          devices.push_back(Name(device, d.name));
          DeviceWrite(device, group, d, &type, &nominal);
        }
        List(1, group, devices, kNameTag);
      }
      List(0, main, groups, kNameTag);
    }
    List(0, 1, mains, kNameTag);
    const int16_t signs = static_cast<int16_t>(signs_.size());
    Segment(0, 1, 2, &signs, sizeof signs);
    Segment(0, 1, 3, signs_.data(), signs_.size() * sizeof(PlanSignEntry));
    result_ |= DataBaseUnitClose(unit_);
    return result_ != 0;
  }

 private:
  static NameListEntry Name(int16_t element, const char* name) {
    NameListEntry e{element, {}};
    std::strncpy(e.name, name, kNameSize - 1);
    return e;
  }
  void Segment(int level, int element, int segment, const void* data, size_t length) {
    result_ |= DataBaseSegmensWrite(unit_, level, element, segment, data, static_cast<int>(length));
  }
  // An element with its name and, below level 0, its parent.
  void Element(int level, int element, const char* name, int segments, int16_t parent) {
    result_ |= DataBaseSetSegmens(unit_, level, element, segments);
    result_ |= DataBaseNameWrite(unit_, level, element, name);
    if (parent > 0) Segment(level, element, 2, &parent, sizeof parent);
  }
  // A child list: the version text, then the entries.
  template <typename Entry, size_t TagSize>
  void List(int level, int element, const std::vector<Entry>& entries, const char (&tag)[TagSize]) {
    std::vector<uint8_t> block(TagSize + entries.size() * sizeof(Entry));
    if (!entries.empty()) std::memcpy(block.data() + TagSize, entries.data(), entries.size() * sizeof(Entry));
    if (DataNameListKI_Version(unit_, level, sizeof(Entry), block.data(), element, static_cast<int>(entries.size()),
                               tag, TagSize) < 0)
      result_ = 1;
  }

  void DeviceWrite(int16_t device, int16_t group, const Device& d, int16_t* type, int16_t* nominal) {
    Element(2, device, d.name, 5, group);
    uint8_t header[79] = {};
    std::memcpy(header, "Attribute_V10.0", 16);
    for (int i = 0; i < 3; ++i) std::strncpy(reinterpret_cast<char*>(header) + 16 + 21 * i, d.characteristics[i], 20);
    Segment(2, device, 3, header, sizeof header);
    char code[4] = {};
    std::strncpy(code, d.sign, 3);
    Segment(2, device, 4, code, sizeof code);
    PlanSignEntry sign{device, {}};
    std::strncpy(sign.sign, d.sign, 3);
    signs_.push_back(sign);
    std::vector<TypeListEntry> types;
    for (const Type& t : d.types) {
      ++*type;
      TypeListEntry entry{*type, {}, t.lifeCycle};
      std::strncpy(entry.name, t.name, kNameSize - 1);
      types.push_back(entry);
      TypeWrite(*type, device, d, t, nominal);
    }
    List(2, device, types, kTypeTag);
    const int32_t kind = d.types.empty() ? 0 : EquipmentKindOf(d.types.front().symbol);
    if (kind > 0 && TypeKindCodeWrite(unit_, device, kind) != 0) result_ = 1;
  }

  // The type's layout picture code (segment 6); its own picture's drawing record
  // (segment 9) and drawing (segment 10) with it.
  void LayoutPictureWrite(int16_t type, const Type& t) {
    const int16_t code = t.ownPicture ? kOwnLayoutPicture : t.layoutSymbol;
    if (code == 0) return;
    Segment(3, type, 6, &code, sizeof code);
    if (!t.ownPicture) return;
    const TypeLayoutPicture picture = t.ownPicture();
    Segment(3, type, 9, &picture.record, sizeof picture.record);
    Segment(3, type, 10, picture.drawing.data(), picture.drawing.size());
  }

  void TypeWrite(int16_t type, int16_t device, const Device& d, const Type& t, int16_t* nominal) {
    Element(3, type, t.name, 11, device);
    // Connection points: an int16 count, "V10.0", then mark and explanation per point.
    std::vector<std::string> marks;
    for (const char* p = t.points; *p;) {
      const char* end = std::strchr(p, ' ');
      marks.emplace_back(p, end ? end : p + std::strlen(p));
      p = end ? end + 1 : p + std::strlen(p);
    }
    std::vector<uint8_t> points(8 + kPointEntrySize * marks.size(), 0);
    const int16_t pointCount = static_cast<int16_t>(marks.size());
    std::memcpy(points.data(), &pointCount, 2);
    std::memcpy(points.data() + 2, "V10.0", 6);
    for (size_t i = 0; i < marks.size(); ++i) {
      uint8_t* entry = points.data() + 8 + kPointEntrySize * i;
      std::strncpy(reinterpret_cast<char*>(entry), marks[i].c_str(), kPointTextAt - 1);
      std::strncpy(reinterpret_cast<char*>(entry) + kPointTextAt, d.pointText, 75);
    }
    Segment(3, type, 3, points.data(), points.size());
    // The circuit symbol of the type, named after it, with its connection marks.
    std::vector<uint8_t> symbols(10 + kSymbolEntrySize, 0);
    symbols[0] = 1;
    std::memcpy(symbols.data() + 4, "V9.00", 6);
    uint8_t* entry = symbols.data() + 10;
    std::strncpy(reinterpret_cast<char*>(entry), CircuitSymbolName(t.symbol), 35);
    const int16_t terminals = static_cast<int16_t>(marks.size() < 16 ? marks.size() : 16);
    for (int i = 0; i < terminals; ++i) std::strncpy(reinterpret_cast<char*>(entry) + 36 + 11 * i, marks[i].c_str(), 10);
    std::memcpy(entry + 212, &terminals, 2);
    std::memcpy(entry + kSymbolNumberAt, &t.symbol, 2);
    Segment(3, type, 4, symbols.data(), symbols.size());
    const std::vector<uint8_t> structure = CircuitSymbolDrawing(t.symbol, kStructureX, kStructureY);
    Segment(3, type, 7, structure.data(), structure.size());
    Segment(3, type, 8, &d.terminal, sizeof d.terminal);
    uint8_t life[kLifeCycleSize] = {};
    std::memcpy(life, "V10.0", 6);
    std::memcpy(life + 6, &t.lifeCycle, 4);
    Segment(3, type, 11, life, sizeof life);
    LayoutPictureWrite(type, t);
    std::vector<NominalListEntry> rows;
    for (const Nominal& n : t.nominals) {
      ++*nominal;
      NominalListEntry row{*nominal, {}, 0};
      std::strncpy(row.text, n.values, kNominalTextSize - 1);
      rows.push_back(row);
      Element(4, *nominal, n.values, 4, type);
      // The article number in its 15 bytes, and its cost record: the record a catalogue
      // entry starts with (its unit "db", the count) with the item's price.
      if (AnyagSzamKI(unit_, 4, *nominal, n.material) != 0) result_ = 1;
      if (CatalogueCostWrite(unit_, 4, *nominal, 3, n.price) != 0) result_ = 1;
    }
    List(3, type, rows, kNominalTag);
  }

  int unit_;
  bool circuitDevices_;
  int result_ = 0;
  std::vector<PlanSignEntry> signs_;
};

}  // namespace

int CatalogueCostWrite(int unit, int level, int element, int segment, double price, const char* quantityUnit) {
  CostDataRecord& cost = CatalogueRecords().cost;
  CostDataDefaults(cost);
  cost.values[0] = price;
  if (quantityUnit) {
    std::memset(cost.unit, 0, sizeof cost.unit);
    std::strncpy(cost.unit, quantityUnit, sizeof cost.unit - 1);
  }
  return CostDataWrite(unit, level, element, segment);
}

int SampleDeviceCatalogueWrite(int unit, const char* folder, const int16_t* levels) {
  return Writer(unit, SampleCircuitDevicesPlaced()).Write(folder, levels);
}

int FullDeviceCatalogueWrite(int unit, const char* folder, const int16_t* levels) {
  return Writer(unit, true).Write(folder, levels);
}

bool SampleCatalogueItemOf(const char* typeName, int row, SampleCatalogueItem& item) {
  // The writer numbers types and nominal rows in this order, each level from 1.
  int16_t type = 0, nominal = 0;
  for (const MainGroup& m : Catalogue(SampleCircuitDevicesPlaced()))
    for (const Group& g : m.groups)
      for (const Device& d : g.devices)
        for (const Type& t : d.types) {
          ++type;
          if (std::strcmp(t.name, typeName) == 0 && row >= 0 && row < static_cast<int>(t.nominals.size())) {
            item.type = type;
            item.nominal = static_cast<int16_t>(nominal + row + 1);
            item.typeName = t.name;
            item.nominalText = t.nominals[static_cast<size_t>(row)].values;
            return true;
          }
          nominal = static_cast<int16_t>(nominal + t.nominals.size());
        }
  return false;
}

int SampleCircuitCataloguesWrite(const std::string& all) {
  if (SampleDeviceCatalogueWrite(2, all.c_str()) != 0) return 1;
  return CircuitSymbolDatabaseWrite(4, all.c_str());
}
