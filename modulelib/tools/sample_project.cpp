// The sample project: every record made in code and written by the library's writers.
#include "sample_project.h"

#include "catalogue_templates.h"
#include "central_catalogue.h"
#include "maker_terminal_catalogue.h"
#include "layout_symbols.h"
#include "circuit_symbols.h"
#include "sample_catalogues.h"
#include "sample_pages.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/name_lists.h"
#include "frame/segment_readers.h"
#include "frame/sql_access.h"
#include "frame/state_records.h"
#include "grafik_record.h"
#include "iec/device_functions.h"
#include "iec/iec61850_entities.h"
#include "iec/voltage_levels.h"
#include "plans/plan_sign_lists.h"
#include "pointfiles/field_settings.h"
#include "pointfiles/point_records.h"
#include "platform_paths.h"
#include "logical/potential.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/cable_file.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/fitting_settings_defaults.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "terminalcatalogue/strip_list_build.h"
#include "terminalcatalogue/strip_list_model.h"
#include "terminalcatalogue/terminal_strip_rows.h"
#include "win32.h"

using namespace modulekit;
using namespace modulelib;

namespace {

struct SampleDevice {
  const char* designation;
  const char* letter;
  // What the device is, kept as the record's comment.
  const char* description;
  // The name of its type in the project's device catalogue, whose name and nominal data
  // the record carries.
  const char* catalogueType;
  int place;
  int terminals;
  int symbol;  // its circuit symbol in the project's symbol database
  // The function of each of its first terminals, as the function list shows them.
  std::vector<const char*> functions = {};
  // It talks on the station bus: its device functions (the project database) name
  // logical nodes, and the station-bus module's refresh draws it on the communication plan.
  bool communication = false;
  // Its nominal data row among its type's (0 the first).
  int nominalRow = 0;
  // It stands in the substation already and stays; every other device is to be built,
  // so the cost estimate counts it and leaves this one out.
  bool existing = false;
};

// The field's and the place's names are stored without their prefix characters ('=', '+'),
// which every view puts before them.
struct SampleField {
  const char* designation;
  const char* title;
  const char* title2;
  const char* place;
  const char* placeText;
  SampleDevice devices[5];
  int deviceCount;
};

// The level J (20 kV) of the substation model's twelve, 0-based.
constexpr int kTransformerFieldLevel = 7;

const SampleField kFields[3] = {
    {"J01", "20 kV betáp"_cp.c_str(), "Kábeles betáplálás"_cp.c_str(), "J01", "20 kV cella",
     {{"Q1", "Q", "Megszakító 630 A"_cp.c_str(), "VD4 24.06.16", 1, 6, kSymbolCircuitBreaker},
      {"Q2", "Q", "Szakaszoló 630 A"_cp.c_str(), "NAL 24-06", 1, 4, kSymbolDisconnector},
      {"F1", "F", "Védelmi készülék"_cp.c_str(), "REF615", 1, 12, kSymbolOvercurrentRelay,
       {"Áramváltó L1 (S1)"_cp, "Áramváltó L2 (S1)"_cp, "Áramváltó L3 (S1)"_cp, "Áramváltók közös pontja (S2)"_cp,
        "Segédtáp +110 V DC"_cp, "Segédtáp -110 V DC"_cp, "Q1 kioldás"_cp, "Q1 kioldás közös"_cp},
       true},
      // The incoming cable's current transformers (their first core the relay's) and the
      // cable's earthing switch, which the single-line page draws and the substation model
      // takes as the bay's equipment.
      {"T11", "T", "Áramváltó 400/5 A"_cp.c_str(), "TPU 40.13", 1, 2, kSymbolCurrentTransformer, {}, false, 2},
      {"Q8", "Q", "Földelőkapcsoló"_cp.c_str(), "EK 24", 1, 3, kSymbolEarthingSwitch}},
     5},
    {"T01", "Transzformátor"_cp.c_str(), "20/0,4 kV 630 kVA", "T01", "Transzformátor fülke"_cp.c_str(),
     {{"T1", "T", "Olajtranszformátor 630 kVA"_cp.c_str(), "ONAN 630 kVA Dyn5", 1, 4, kSymbolTransformer, {}, false, 0,
       true},
      {"F2", "F", "Buchholz relé"_cp.c_str(), "BF 80/Q", 1, 4, kSymbolMakeContact,
       {"Gázjelzés"_cp, "Gázjelzés közös"_cp, "Kioldás"_cp, "Kioldás közös"_cp}}},
     2},
    {"N01", "0,4 kV elosztó"_cp.c_str(), "Főelosztó"_cp.c_str(), "N01", "0,4 kV szekrény"_cp.c_str(),
     {{"Q10", "Q", "Megszakító 1000 A"_cp.c_str(), "Emax E2.2 1000", 1, 6, kSymbolCircuitBreaker},
      {"P1", "P", "Multiméter"_cp.c_str(), "AM-72", 1, 8, kSymbolAmmeter},
      {"Q11", "Q", "Leágazó megszakító 250 A"_cp.c_str(), "Tmax T5 250", 1, 6, kSymbolCircuitBreaker}},
     3},
};

// The devices that only the field's circuit diagram pages draw (push buttons, signal
// lamps, fuses of the auxiliary circuits, the instrument transformers' other phases): they
// follow the field's own devices, each of its own catalogue item, with the circuit symbol
// its first part is drawn with. A three-phase set (the voltage transformers, a
// three-pole circuit breaker) is one device whose parts are its phases.
const std::vector<SampleDevice> kCircuitDevices[3] = {
    {{"S1", "S", "Bekapcsoló nyomógomb"_cp.c_str(), "M22-D", 1, 2, kSymbolPushButton},
     {"S2", "S", "Kikapcsoló nyomógomb"_cp.c_str(), "M22-D", 1, 2, kSymbolPushButton, {}, false, 1},
     {"H1", "H", "Jelzőlámpa, BE állás"_cp.c_str(), "CL-502 DC", 1, 2, kSymbolLamp},
     {"H2", "H", "Jelzőlámpa, KI állás"_cp.c_str(), "CL-502 DC", 1, 2, kSymbolLamp, {}, false, 1},
     {"T15", "T", "Feszültségváltók, fázis-föld"_cp.c_str(), "TJC 4", 1, 6, kSymbolVoltageTransformer},
     {"F15", "F", "Fesz.váltó-körök kismegszakító"_cp.c_str(), "S203 B6", 1, 6, kSymbolFuse}},
    {{"B1", "B", "Olajhőmérő két határérintkező"_cp.c_str(), "MT-ST160", 1, 4, kSymbolMakeContact}},
    {{"F31", "F", "Rugófelhúzó motor kismegsz."_cp.c_str(), "S201 C6", 1, 2, kSymbolFuse},
     {"S10", "S", "Bekapcsoló nyomógomb"_cp.c_str(), "XB5-AA", 1, 2, kSymbolPushButton},
     {"S11", "S", "Kikapcsoló nyomógomb"_cp.c_str(), "XB5-AA", 1, 2, kSymbolPushButton, {}, false, 1},
     {"H10", "H", "Jelzőlámpa, BE állás"_cp.c_str(), "CL-523", 1, 2, kSymbolLamp, {}, false, 1},
     {"F11", "F", "Mérőkörök kismegszakítója"_cp.c_str(), "S203 C2", 1, 6, kSymbolFuse}},
};

SampleVariant g_variant = SampleVariant::kOrdinary;
bool Pelo() { return g_variant == SampleVariant::kPelo; }

// The utility variant names its fields by their voltage letters (J 20 kV, N 0,4 kV); the
// transformer's field is named by the voltages of its title.
const char* const kPeloFieldNames[3] = {"J01", "T01", "N01"};
// The BELIX registry reads a field's voltage from the first letter of its name, among
// its own letters: J 20 kV for the incomer and the transformer, N 0,4 kV.
const char* const kBelixFieldNames[3] = {"J01", "J02", "N01"};
const char* FieldDesignation(int index) {
  if (Pelo()) return kPeloFieldNames[index];
  return g_variant == SampleVariant::kBelix ? kBelixFieldNames[index] : kFields[index].designation;
}
const char* FieldTitle(int index) {
  return Pelo() && index == 1 ? "Transzformátor 20/0,4 kV"_cp.c_str() : kFields[index].title;
}
// The utility identifiers of the devices that the asset data lists (null: none, as for
// protection relays, meters, instrument transformers and earthing switches, which it
// does not hold).
const char* const kPeloIdentifiers[3][5] = {{"MSZ1", "SZK2", nullptr, nullptr, nullptr}, {"TR1", nullptr}, {"MSZ10", nullptr, "MSZ11"}};
constexpr uint8_t kSingleLinePageKind = 6;
// The bus bars as the asset data names them: the 20 kV bars of the incomer and of the
// transformer; the 0,4 kV bar is not in the asset data.
const char* BusBarName(int f) {
  // The incomer's and the distribution's bars carry their voltage, from which the
  // substation model takes their level (the name holds 11 characters at most).
  if (!Pelo()) return f == 3 ? "L123 0.4kV" : f == 1 ? "A-B-C 20kV" : "A-B-C";
  return f == 2 ? "20B" : f == 3 ? "L1-L2-L3" : "20A";
}

// Writes one segment of an element of the project data file (unit 0).
int Segment(int unit, int level, int element, int segment, const void* data, int length) {
  int have = 0;
  int lengths[16];
  if (DataBaseGetSegmens(unit, level, element, &have, lengths, 16) != 0 || have < segment) {
    const int wanted = segment < 8 && level == 1 ? 8 : segment;
    if (DataBaseSetSegmens(unit, level, element, wanted) != 0) return -1;
  }
  return DataBaseSegmensWrite(unit, level, element, segment, data, length);
}

// The field's own title block names after the header's texts, 31 bytes each: designer,
// controller, first designer, editor, boss, job number, order and two captions.
void FieldTitleBlockNames(FieldHeaderRecord& field, int f) {
  constexpr size_t kNamesAt = 144 - offsetof(FieldHeaderRecord, rest);
  constexpr size_t kNameSize = 31;
  char job[32];
  std::snprintf(job, sizeof job, "MP-2024-01/%s", FieldDesignation(f - 1));
  const std::string names[9] = {"Nagy Anna", cp1250::FromUtf8("Szabó Gábor"), cp1250::FromUtf8("Tóth István"),
                                cp1250::FromUtf8("Kiss Éva"), cp1250::FromUtf8("Horváth László"), job,
                                "R-118/2024", FieldTitle(f - 1), std::string("+") + kFields[f - 1].place};
  for (size_t i = 0; i < 9; ++i) {
    char* slot = reinterpret_cast<char*>(field.rest) + kNamesAt + kNameSize * i;
    std::memset(slot, 0, kNameSize);
    std::memcpy(slot, names[i].data(), std::min(names[i].size(), kNameSize - 1));
  }
}

// The field header of field f (1-255) as the project data file holds it; a field with
// data keeps the same header as its copy in its own data file.
FieldHeaderRecord SampleFieldHeader(int f) {
  FieldHeaderRecord field;
  CurrentFieldTextSet(field, f);
  if (f <= 3 || f == kCommonPart) field.state = 2;
  if (f <= 3) {
    RecordTextSet(field.designation, FieldDesignation(f - 1));
    RecordTextSet(field.title, FieldTitle(f - 1));
    RecordTextSet(field.title2, kFields[f - 1].title2);
    FieldTitleBlockNames(field, f);
  }
  return field;
}

int ProjectDataFileWrite(const std::string& all) {
  // Sized as the project manager makes a new project's file: level 1 has, after the
  // header's element, the elements that the project-wide settings records are kept in.
  const int16_t levels[5] = {1, 8, 255, 0, 0};
  const std::string path = all + kSampleProjectName + ".Let";
  if (DataBaseUnitNewOpen(0, path.c_str(), levels) != 0) return 1;
  int r = DataBaseNameWrite(0, 0, 1, kProjectDataIdentification);
  if (Pelo()) {
    // The mark of a project made for the utility's single-line data, as the project
    // manager writes it into a new project of that kind.
    int16_t mark[12] = {};
    std::memcpy(mark, kSamplePeloProjectMark, sizeof kSamplePeloProjectMark);
    r |= DataBaseJellemzoWrite(0, 0, 1, mark, 12);
  }
  ProjectHeaderRecord header;
  ProjectHeaderDefault(header);
  RecordTextSet(header.designation, "MP-2024-01");
  RecordTextSet(header.title, "Minta alállomás 20/0,4 kV"_cp);
  // The project's owner, its responsible designer.
  RecordTextSet(header.text84, "Kovács Péter"_cp);
  r |= Segment(0, 1, 1, 1, &header, sizeof header);
  static FieldNameTable names;
  FieldNamesDefault(names);
  static FieldTitleTable titles;
  FieldTitlesDefault(titles);
  // The common part is designed: its single-line page shows the whole substation.
  titles.flag[kCommonPart - 1] = 2;
  for (int f = 0; f < 3; ++f) {
    RecordTextSet(names.designation[f], FieldDesignation(f));
    titles.flag[f] = 2;
    RecordTextSet(titles.title[f], FieldTitle(f));
    RecordTextSet(titles.title2[f], kFields[f].title2);
  }
  r |= Segment(0, 1, 1, 3, &names, sizeof names);
  r |= Segment(0, 1, 1, 4, &titles, sizeof titles);
  FieldStateWords words;
  FieldStateWordsDefault(words);
  r |= Segment(0, 1, 1, 5, &words, sizeof words);
  if (!Pelo()) {
    // The transformer's field, whose identifier and name name no voltage, is assigned the
    // 20 kV level of its primary side, as the station-bus module's field list stores it.
    static IecBayTable bays;
    std::memset(&bays, 0, sizeof bays);
    std::memcpy(bays.id, "IEC Bay V8.50", sizeof bays.id);
    bays.bay[1].levelNumber = kTransformerFieldLevel + 1;
    r |= Segment(0, 1, 3, 1, &bays, sizeof bays);
  }
  for (int f = 1; f <= 255; f = f == 3 ? 255 : f + 1) {
    const FieldHeaderRecord field = SampleFieldHeader(f);
    r |= Segment(0, 2, f, 1, &field, sizeof field);
    if (f == 255) break;
  }
  r |= DataBaseUnitClose(0);
  return r != 0;
}

// The device record's status: to be built, or standing already.
constexpr uint8_t kStatusNew = 0, kStatusExisting = 1;
// Every sample device sits on the first rail of its place.
constexpr int kDeviceRail = 1;
// The device record's flag of a device that takes part in the station-bus communication.
constexpr uint8_t kCommunicationDeviceBit = 0x20;

// `placedAs`: the device's number in its own field, whose single-line page (page
// `singleLinePage` of the common part) holds its group; 0: `number`.
int DeviceWrite(int unit, int field, int number, const SampleDevice& d, const char* utilityId,
                int singleLinePage = 1, int placedAs = 0) {
  ApparatusStore& a = Apparatus();
  std::memset(&a.record, 0, sizeof a.record);
  ApparatusRecordDefaults(0, 1, 1);
  RecordTextSet(a.record.version, "V10.0");
  RecordTextSet(a.record.designation, d.designation);
  RecordTextSet(a.record.letterCode, d.letter);
  // The type and nominal data of its catalogue item, as the device dialog's type choice
  // writes them.
  SampleCatalogueItem item;
  if (!SampleCatalogueItemOf(d.catalogueType, d.nominalRow, item)) return 1;
  RecordTextSet(a.record.typeText, item.typeName.c_str());
  RecordTextSet(a.record.nominal, item.nominalText.c_str());
  RecordTextSet(a.record.comment, d.description);
  RecordTextSet(a.record.nominalFieldName[0], "Névleges érték"_cp);
  a.record.symbolCount = 1;
  a.record.terminalCount = static_cast<int16_t>(d.terminals);
  a.record.place = static_cast<int16_t>(d.place);
  a.record.rail = kDeviceRail;
  a.record.typeNumber = item.type;
  a.record.secondNumber = item.nominal;
  a.record.state = d.existing ? kStatusExisting : kStatusNew;
  a.record.cablable = 1;
  a.record.railPosition = -1;
  a.symbols.symbol[0].symbolNumber = static_cast<int16_t>(d.symbol);
  // The utility's device carries the identifier the asset data knows.
  if (Pelo() && utilityId) RecordTextSet(a.record.transformerCatalogue, utilityId);
  if (const SingleLineDevicePlace* at =
          SampleSingleLinePagesEvaluable()
              ? placedAs ? SingleLineDevicePlaceOf(singleLinePage, placedAs) : SingleLineDevicePlaceOf(field, number)
              : nullptr) {
    // Placed on the field's single-line page, where its group stands.
    a.record.singleLineSymbol = static_cast<int16_t>(d.symbol);
    RecordTextSet(a.record.singleLineSymbolName, CircuitSymbolName(d.symbol));
    a.record.singleLinePage = static_cast<int16_t>(placedAs ? singleLinePage : 1);
    a.record.singleLinePageKind = kSingleLinePageKind;
    a.record.singleLineX = at->x;
    a.record.singleLineY = at->y;
  }
  for (size_t t = 0; t < d.functions.size() && t < static_cast<size_t>(d.terminals); ++t)
    RecordTextSet(a.terminals.point[t].secondLabel, d.functions[t]);
  if (d.communication) {
    a.record.placementBits |= kCommunicationDeviceBit;
    a.record.deviceFunctionsMark = 1;
  }
  return ApparatusRecordWrite(unit, number, 1, 1, 1) != 0;
}

// The designation letter lists, which every walk over a field's devices starts from, as
// the designer's list rebuild leaves them: a group element per code, taken first free
// from 1 in device order, each device listed with its place, rail and designation, the
// codes and each group's devices in natural order.
int LetterListsWrite(int unit, const std::vector<SampleDevice>& devices) {
  LetterListStore& s = LetterLists();
  s.codeCount = 0;
  int r = 0;
  for (size_t d = 0; d < devices.size(); ++d) {
    const SampleDevice& device = devices[d];
    int group = 0;
    for (int c = 0; c < s.codeCount; ++c)
      if (std::strcmp(s.codes[c].code, device.letter) == 0) group = s.codes[c].group;
    if (group == 0) {
      if (DataBaseFirstEmpty(unit, 2, 1, &group) != 0 || group < 1 || DataBaseSetSegmens(unit, 2, group, 2) != 0)
        return 1;
      SignCodeEntry& code = s.codes[s.codeCount++];
      code = SignCodeEntry{};
      code.group = static_cast<int16_t>(group);
      RecordTextSet(code.code, device.letter);
    }
    r |= SignNumbersRead(unit, group) < 0;
    SignNumberEntry& entry = s.numbers[s.numberCount++];
    entry = SignNumberEntry{};
    entry.apparatus = static_cast<int>(d + 1);
    entry.place = device.place;
    entry.rail = kDeviceRail;
    RecordTextSet(entry.designation, device.designation);
    r |= SignNumbersWrite(unit, group) != 0;
  }
  if (s.codeCount > 1) SignCodesSort(nullptr, 0);
  r |= SignCodesWrite(unit) != 0;
  for (int c = 0; c < s.codeCount; ++c) {
    r |= SignNumbersRead(unit, s.codes[c].group) < 0;
    SignNumbersSort(nullptr, 0);
    r |= SignNumbersWrite(unit, s.codes[c].group) != 0;
  }
  return r;
}

// A field's data file in its folder, opened for writing as unit 1 and made the current
// field: 0, or 1 when it could not be made.
int FieldDataCreate(const std::string& dir, int f) {
  if (!CreateDirectoryA(dir.c_str(), nullptr)) return 1;
  // The levels a new field's file has in the project manager, so that the circuit pages
  // copied or appended into a field find free device numbers as in a field of its own.
  const int unit = 1;
  if (DataBaseUnitNewOpen(unit, (dir + "\\Mezo.Dat").c_str(), kFieldDataLevels) != 0) return 1;
  DataBaseNameWrite(unit, 0, 1, "FieldData for TarvoCAD VOLMARK V100");
  FieldUnit() = FieldUnitState{};
  FieldUnit().unit = unit;
  FieldUnit().fieldWritable = 1;
  FieldUnit().currentField = f;
  for (int element : {2, 3}) DataBaseSetSegmens(unit, 0, element, element == 2 ? 2 : 3);
  // The field's copy of its header, which the project manager's field check takes as
  // the field's own when the project opens.
  const FieldHeaderRecord header = SampleFieldHeader(f);
  if (DataBaseSetSegmens(unit, 0, 1, 1) != 0 || DataBaseSegmensWrite(unit, 0, 1, 1, &header, sizeof header) != 0) {
    DataBaseUnitClose(unit);
    return 1;
  }
  return 0;
}

// The utility variants keep the station's single-line data on the common part.
bool CommonSingleLine() { return Pelo() || g_variant == SampleVariant::kBelix; }

// The number before field f's first device among the common part's devices, which
// follow field by field.
std::vector<int> CommonDeviceBases() {
  std::vector<int> bases;
  int base = 0;
  for (const SampleField& field : kFields) {
    bases.push_back(base);
    base += field.deviceCount;
  }
  return bases;
}

// The utility's project keeps the station's single-line data on its common part: a
// mounting place in each field, and every device of the fields on its place, drawn on
// the common part's single-line page of its field (page f for field f).
int CommonPartDevicesWrite(int unit) {
  PlaceStore& places = Places();
  places.records.assign(5, PlaceRecord{});
  for (int f = 1; f <= 3; ++f) {
    PlaceRecord& place = places.records[static_cast<size_t>(f - 1)];
    PlaceRecordDefault(place, f);
    RecordTextSet(place.name, kFields[f - 1].place);
    RecordTextSet(place.description, kFields[f - 1].placeText);
    place.order = static_cast<int16_t>(f);
    RecordTextSet(place.railName[0], "Sorkapocs"_cp);
  }
  places.count = 3;
  int r = PlacesWrite(0);
  std::vector<SampleDevice> devices;
  for (int f = 1; f <= 3; ++f)
    for (int d = 0; d < kFields[f - 1].deviceCount; ++d) {
      SampleDevice device = kFields[f - 1].devices[d];
      device.place = f;
      devices.push_back(device);
      r |= DeviceWrite(unit, 255, static_cast<int>(devices.size()), device, kPeloIdentifiers[f - 1][d], f, d + 1);
    }
  r |= LetterListsWrite(unit, devices);
  return r;
}

// The common part (field 255, folder "Project") holds the station's common plans: the
// single-line plan with the bus bars it draws and the default terminal and wire types,
// no places, devices or cables (but in the utility's project, whose devices it holds).
int CommonPartWrite(const std::string& all) {
  if (FieldDataCreate(all + "Project", kCommonPart) != 0) return 1;
  FieldRecordStore& rec = FieldRecords();
  BusWireDefaults(rec.busWires);
  const int busBars = 3;
  for (int b = 0; b < busBars; ++b) {
    rec.busWires.order[b] = static_cast<int16_t>(b + 1);
    RecordTextSet(rec.busWires.name[b], BusBarName(b + 1));
    RecordTextSet(rec.busWires.text[b], b == 2 ? "0,4 kV gyűjtősín"_cp : "20 kV gyűjtősín"_cp);
  }
  int r = BusWireDataWrite();
  if (CommonSingleLine()) r |= CommonPartDevicesWrite(1);
  TerminalTypesDefaults(rec.terminalTypes);
  r |= TerminalTypesWrite();
  WireTypesDefault(rec.wireTypes, nullptr);
  rec.wireTypesChanged = 1;
  r |= WireTypesWrite();
  r |= DataBaseUnitClose(1);
  return r != 0;
}

// The sample's cables are types of the cable catalogue the project ships ("Kabelek.Msf",
// written by CentralCableCatalogueWrite): the type and construction numbers and names as
// that catalogue gives them, so the cable list's catalogue check finds them all in order
// and a field copy adds no type to the target's catalogue.
struct SampleCableType {
  int16_t type, construction;
  const char* typeName;
  const char* constructionName;
};
constexpr SampleCableType kPowerCable{1, 2, "NYY-J", "4x2,5"};
constexpr SampleCableType kControlCable{2, 7, "JB-YY", "7x1,5"};
constexpr SampleCableType kFeederCable{1, 4, "NYY-J", "4x16"};

// The cables between the transformer's place and its neighbours', each kept in the
// transformer field's cable file of the neighbour ("Kabelok.<field>"), its ends the two
// places, the field's own first: the control cable to the incomer (the Buchholz relay's
// trip to the protection relay) and the low-voltage side's feed of the distribution. The
// transformer's place list holds the neighbours' places for them, in this order, after
// its own.
struct CommonCable {
  int partner;
  const char* designation;
  const char* name;
  const SampleCableType* type;
  int cores;
};
constexpr int kCommonCableField = 2;
const CommonCable kCommonCables[] = {
    {1, "-W12", "Buchholz kioldás"_cp.c_str(), &kControlCable, 7},
    {3, "-W13", "0,4 kV betáp"_cp.c_str(), &kFeederCable, 4},
};
// The fields whose places field f's list holds beside its own, in the list's order.
std::vector<int> CommonCablePartners(int f) {
  std::vector<int> partners;
  if (!Pelo() && f == kCommonCableField)
    for (const CommonCable& c : kCommonCables) partners.push_back(c.partner);
  return partners;
}

// A cable typed by the designer: the type's elements and names and its cores, all of
// them in use and numbered; the default cable's spare cores and further core names gone.
void CableCatalogueTypeSet(CableRecord& cable, const SampleCableType& t, int cores) {
  cable.typeLevel1 = t.type;
  cable.typeLevel2 = t.construction;
  RecordTextSet(cable.groupName, t.typeName);
  RecordTextSet(cable.typeName, t.constructionName);
  cable.coreCount = static_cast<uint8_t>(cores);
  cable.spareCores = 0;
  for (int k = 0; k < kCableCoresMaximum; ++k) {
    cable.core[k].inUse = k < cores ? 1 : 0;
    RecordTextSet(cable.core[k].designation, k < cores ? std::to_string(k + 1).c_str() : "");
  }
}

// The project's default cable, the one a new cable starts as: the catalogue's control
// cable of seven cores (named as the catalogue names them: 1-6 and the protective core),
// the last two of them spare; of the central catalogue, so of no maker.
constexpr int kDefaultCableCores = 7, kDefaultCableSpares = 2;
void SampleDefaultCableSet(ProjectSettingsRecord& s) {
  s.cableLevel1 = kControlCable.type;
  s.cableLevel2 = kControlCable.construction;
  RecordTextSet(s.cableGroup, kControlCable.typeName);
  RecordTextSet(s.cableType, kControlCable.constructionName);
  s.cableCores = kDefaultCableCores;
  s.cableSecondCount = kDefaultCableSpares;
  std::memset(s.coreDesignations, 0, sizeof s.coreDesignations);
  for (int k = 0; k < kDefaultCableCores; ++k)
    std::snprintf(s.coreDesignations + 16 * k, 16, "%s",
                  k + 1 < kDefaultCableCores ? std::to_string(k + 1).c_str() : "PE");
}

// The texts of a device in the fitting plans' device tables and on the terminal strip
// pages, as the designer set them in the fitting plan graphics box: the designation in
// the block's 5 mm head row, the description and type texts along its 5 mm columns; and
// the labels and values of the cable blocks' 5 mm header rows; in the pen of the sample's
// other texts, at the middle of their left edge.
constexpr size_t kFittingDesignationTextAt = 1972, kFittingDescriptionTextAt = 2024, kFittingTypeTextAt = 4316;
constexpr size_t kCableLabelTextAt = 1816, kCableValueTextAt = 1868;
void SampleFittingTextsSet(ProjectSettingsRecord& s) {
  const struct {
    size_t at;
    double height;
  } texts[] = {{kFittingDesignationTextAt, 3.5}, {kFittingDescriptionTextAt, 2.5}, {kFittingTypeTextAt, 2.5},
               {kCableLabelTextAt, 2.5},         {kCableValueTextAt, 2.5}};
  for (const auto& t : texts) {
    TextAttrib a{};
    a.color = 7;
    a.alignment = 3;
    a.height = t.height;
    a.width = t.height * 0.8;
    std::memcpy(reinterpret_cast<uint8_t*>(&s) + t.at, &a, sizeof a);
  }
}

// The distance of a strip terminal's second connection text (the target's point) from
// the terminal, as the designer set it in the fitting settings: lower than a new
// project's, so that the longest point of the sample, -F1's "K1:11", ends clear of the
// plug-in bridge's dot.
void SampleStripTextDistanceSet(ProjectSettingsRecord& s) {
  const double distance = 21.5;
  const int32_t second = kFittingWireDistances[1].offset[1];
  std::memcpy(reinterpret_cast<uint8_t*>(&s) + second, &distance, sizeof distance);
}

// The group bridges of the terminal strip pages, as the designer set them in the fitting
// plan graphics box: a closed bridge is the base's connection dot, an open one its
// terminal circle (set 1, symbols 1 and 2), in the pen of the sample's other marks.
constexpr size_t kGroupBridgeClosedAt = 2308, kGroupBridgeOpenAt = 2344;
void SampleGroupBridgeSymbolsSet(ProjectSettingsRecord& s) {
  const SymbolAttrib closed{1, 1, 0, 7, 0, 2.0, 2.0}, open{1, 2, 0, 7, 0, 2.0, 2.0};
  std::memcpy(reinterpret_cast<uint8_t*>(&s) + kGroupBridgeClosedAt, &closed, sizeof closed);
  std::memcpy(reinterpret_cast<uint8_t*>(&s) + kGroupBridgeOpenAt, &open, sizeof open);
}

// The project's own settings file, and the settings the generator writes the cables
// under, as a project manager with the project open would.
int ProjectSettingsWrite(const std::string& all, ProjectSettingsRecord& settings) {
  ProjectSettingsDefaults(settings);
  SampleDefaultCableSet(settings);
  SampleFittingTextsSet(settings);
  SampleGroupBridgeSymbolsSet(settings);
  SampleStripTextDistanceSet(settings);
  settings.changed = 1;
  ProjectSettingsRecord saved = settings;
  StateRecordSave((all + kSampleProjectName + ".Sta").c_str(), &saved, sizeof saved);
  return saved.changed == 255 ? 0 : 1;
}

// Written after the field's own cables, with the field's folder in the cable store.
int CommonCablesWrite(int f) {
  if (f != kCommonCableField || Pelo()) return 0;
  CableStore& cables = Cables();
  int r = 0;
  int16_t partnerPlace = 1;  // the field's own place is the first of its list
  for (const CommonCable& c : kCommonCables) {
    ++partnerPlace;
    if (CableFileRead(c.partner) != -1) return 1;  // a new file, written empty by the read
    cables.index[0] = CableIndexEntry{0, 1, 1, partnerPlace, 1, {}};
    CableRecordDefaults();
    CableRecord& cable = cables.record;
    std::snprintf(cable.fieldText, sizeof cable.fieldText, "%s", c.designation);
    RecordTextSet(cable.name, c.name);
    CableCatalogueTypeSet(cable, *c.type, c.cores);
    r |= CableRecordWrite(0, 2) == 2 ? 0 : 1;
    r |= CableFileCreate() == 2 ? 0 : 1;
  }
  return r;
}

// The terminal strips of a field (X1 on the first rail of the field's own place, named
// "Sorkapocs", and X2 and X3 on rails of their own) that its circuit pages wire: their
// terminals in the field's connection points file and their strip lists in the connection
// place unit, one segment per rail of the place's element.
// The terminal type of every field, of the central terminal catalogue's first maker.
constexpr char kSampleTerminalType[] = "WDU 4";
// The project's rail length (a double, mm), by which the placement window divides a
// strip it builds.
constexpr size_t kRailLengthAt = 3548;

struct RailSegment {
  int rail;
  std::vector<uint8_t> data;
};

int ConnectionUnitWrite(const std::string& path, const char* identification, const std::vector<RailSegment>& rails) {
  constexpr int unit = 13;
  const int16_t levels[5] = {1, 255, 0, 0, 0};
  if (DataBaseUnitNewOpen(unit, path.c_str(), levels) != 0) return 1;
  int r = DataBaseNameWrite(unit, 0, 1, identification);
  int last = 0;
  for (const RailSegment& s : rails) last = std::max(last, s.rail);
  r |= DataBaseSetSegmens(unit, 1, 1, last);
  for (const RailSegment& s : rails)
    r |= DataBaseSegmensWrite(unit, 1, 1, s.rail, s.data.data(), static_cast<int>(s.data.size()));
  r |= DataBaseUnitClose(unit);
  return r != 0;
}

// The points of one strip: each terminal of the field's first terminal type, as the
// strip editor keeps them (count, "V10.0", then the entries).
std::vector<uint8_t> StripPoints(const SampleStrip& strip) {
  constexpr int kPointsHead = 8;
  std::vector<uint8_t> points(kPointsHead + strip.terminals * sizeof(ConnectionPointEntry) + 4);
  const int16_t count = static_cast<int16_t>(strip.terminals);
  std::memcpy(points.data(), &count, sizeof count);
  std::memcpy(points.data() + 2, "V10.0", 6);
  for (int i = 0; i < strip.terminals; ++i) {
    ConnectionPointEntry entry{};
    entry.inUse = 1;
    entry.typeCode = kSampleFirstTerminalType;
    for (ConnectionPointLevel& level : entry.sub) level.potential = -1;
    std::memcpy(points.data() + kPointsHead + i * sizeof entry, &entry, sizeof entry);
  }
  return points;
}

// The strip list of one strip, as the cabinet layout's placement window builds it from
// the rail when it finds none stored (and the strip pages when they find it empty): the
// library's own builder over the rail's terminals, with the place's settings as a new
// place has them (five reserve terminals of the first type) and no device on the rail,
// divided by the project's rail length. Empty when the type is in neither catalogue.
std::vector<uint8_t> StripRows(const SampleStrip& strip, const std::vector<uint8_t>& points) {
  CentralTerminalItem central;
  MakerTerminalItem item;
  if (!CentralTerminalItemOf(kSampleTerminalType, 0, central) ||
      !MakerTerminalItemOf(kSampleTerminalType, central.article, item))
    return {};
  auto list = std::make_unique<connectionplace::TerminalStripRowList>();

  // The builder reads the place, its settings, its layout table and the rail's terminals
  // from the module's records: the field's own place, the defaults, no device.
  PlaceStore& places = Places();
  const int32_t keptPlace = places.currentPlace;
  const FieldSettingsRecord keptSettings = CurrentFieldSettings();
  PlaceAparatTable& devices = PlaceAparats();
  const int16_t keptDevices = devices.count;
  ConnectionPointTable& terminals = ConnectionPoints();
  ConnectionWireTable& wires = ConnectionWires();
  const auto keptTerminals = std::make_unique<ConnectionPointTable>(terminals);
  const auto keptWires = std::make_unique<ConnectionWireTable>(wires);
  places.currentPlace = 1;
  FieldSettingsDefaults(CurrentFieldSettings());
  devices.count = 0;
  std::memset(&terminals, 0, sizeof terminals);
  std::memcpy(&terminals, points.data(), std::min(points.size(), sizeof terminals));
  // The wires drawn to the terminals give them their link flags, as the window reads
  // them: no wire is drawn to the sample's rails, so each terminal has a new wire slot.
  std::memset(&wires, 0, sizeof wires);
  std::memcpy(wires.version, "V9.00", sizeof wires.version);
  wires.count = terminals.count;
  for (int i = 0; i < terminals.count; ++i)
    for (ConnectionWireSlot& slot : wires.entries[i].slot) ConnectionWireSlotDefault(slot, strip.rail - 1);
  MergeWireFlagsIntoPoints();
  terminalcatalogue::BuildTerminalStripList(nullptr, strip.rail - 1, list.get(), terminals, 1);
  // Read without the maker's catalogue open: a module run later in this process reads
  // them anew.
  terminalcatalogue::TerminalTypeSizesRelease();
  places.currentPlace = keptPlace;
  CurrentFieldSettings() = keptSettings;
  devices.count = keptDevices;
  terminals = *keptTerminals;
  wires = *keptWires;

  // The sizes and the group the builder takes from the maker's catalogue, which the
  // window has open and the generator has not: the catalogue's own, as its generator
  // writes them. The field has one terminal type, so every terminal row is of it.
  for (int32_t r = 0; r < list->count; ++r) {
    connectionplace::TerminalStripRow& row = list->rows[r];
    if (row.kind != connectionplace::kRowTerminal) continue;
    if (row.type != item.type || row.item != item.item) return {};
    row.width = item.size[0];
    row.height = item.size[1];
    row.group = item.group;
  }
  double railLength = 0.0;
  std::memcpy(&railLength, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + kRailLengthAt,
              sizeof railLength);
  if (!(railLength >= 50.0 && railLength <= 2200.0)) railLength = 2200.0;
  terminalcatalogue::StripAutoDivide(*list, railLength);

  std::vector<uint8_t> bytes(connectionplace::kStripRowListHead + static_cast<size_t>(list->count) * sizeof(connectionplace::TerminalStripRow));
  std::memcpy(bytes.data(), list.get(), bytes.size());
  return bytes;
}

int FieldStripsWrite(const std::string& dir, int f) {
  std::vector<RailSegment> points, lists;
  for (const SampleStrip* s = kSampleStrips; s->name; ++s) {
    if (s->field != f) continue;
    points.push_back({s->rail, StripPoints(*s)});
    lists.push_back({s->rail, StripRows(*s, points.back().data)});
    if (lists.back().data.empty()) return 1;
  }
  if (points.empty()) return 0;
  int r = ConnectionUnitWrite(dir + "\\Conection.Inf", "Conection points for TarvoCAD VOLMARK V8.4", points);
  r |= ConnectionUnitWrite(dir + "\\ConectPlace.Inf", "Conection place for TarvoCAD VOLMARK V8.4", lists);
  return r;
}

int FieldWrite(const std::string& all, int f) {
  const SampleField& field = kFields[f - 1];
  char folder[32];
  std::snprintf(folder, sizeof folder, "MEZO%3i", f);
  for (char* p = folder + 4; *p; ++p)
    if (*p == ' ') *p = '_';
  const std::string dir = all + folder;
  if (FieldDataCreate(dir, f) != 0) return 1;
  const int unit = 1;

  // The field's own place, and in the transformer's list the incomer's place, where their
  // common cable ends.
  PlaceStore& places = Places();
  places.records.assign(5, PlaceRecord{});
  places.count = 0;
  std::vector<int> listed{f};
  for (int partner : CommonCablePartners(f)) listed.push_back(partner);
  for (int placed : listed) {
    PlaceRecord& place = places.records[static_cast<size_t>(places.count)];
    PlaceRecordDefault(place, placed);
    // Its element in this field's files, as the place editor gives each place of the list
    // one of its own, another field's place too: the incomer's place keeps no strips
    // here, and its own field's element would be the transformer place's.
    place.valueA = SamplePlaceElement(f, placed);
    RecordTextSet(place.name, kFields[placed - 1].place);
    RecordTextSet(place.description, kFields[placed - 1].placeText);
    place.order = ++places.count;
    // A place without panels (kind 0, the default): the pages are drawn for no panel, and
    // every cell of them carries panel 0.
    RecordTextSet(place.railName[0], "Sorkapocs"_cp);
    if (placed == f)
      for (const SampleStrip* s = kSampleStrips; s->name; ++s) {
        if (s->field != f) continue;
        if (s->rail > 1) RecordTextSet(place.railName[s->rail - 1], s->name);
        RecordTextSet(place.stripName[s->rail - 1], s->name);
      }
  }
  int r = PlacesWrite(0);

  FieldRecordStore& rec = FieldRecords();
  BusWireDefaults(rec.busWires);
  rec.busWires.order[0] = 1;
  RecordTextSet(rec.busWires.name[0], BusBarName(f));
  RecordTextSet(rec.busWires.text[0], f == 3 ? "0,4 kV gyűjtősín"_cp : "20 kV gyűjtősín"_cp);
  r |= BusWireDataWrite();
  // The field's terminal type, picked from the central terminal catalogue: its type and
  // article name the catalogue's elements, as the terminal type choice writes them.
  TerminalTypesDefaults(rec.terminalTypes);
  CentralTerminalItem terminal;
  if (!CentralTerminalItemOf(kSampleTerminalType, 0, terminal)) return 1;
  RecordTextSet(rec.terminalTypes.name[0], terminal.typeName);
  RecordTextSet(rec.terminalTypes.article[0], terminal.article);
  rec.terminalTypes.catalogueId1[0] = terminal.type;
  rec.terminalTypes.catalogueId2[0] = terminal.code;
  // It is the maker's type: the strip editor and its catalogue browser take it from the
  // maker's qualified terminal catalogue, which holds it at the same elements.
  std::memcpy(rec.terminalTypes.manufacturer[0], kMakerTerminalDatabase, sizeof kMakerTerminalDatabase);
  r |= TerminalTypesWrite();
  WireTypesDefault(rec.wireTypes, nullptr);
  rec.wireTypes.count = 2;
  WireTypeDefaultSet(rec.wireTypes.entry[1], 1, nullptr);
  RecordTextSet(rec.wireTypes.entry[1].name, "Cu 2.5mm2");
  RecordTextSet(rec.wireTypes.entry[1].crossText, "2.5");
  rec.wireTypes.entry[1].crossSection = 2.5;
  rec.wireTypesChanged = 1;
  r |= WireTypesWrite();
  NumberMapReset(rec.numberMap);
  for (int i = 0; i < 3 * f; ++i) FreeNumberAllocate(rec.numberMap);
  rec.numberMapChanged = 1;
  r |= NumberMapWrite();
  std::vector<SampleDevice> devices(field.devices, field.devices + field.deviceCount);
  for (int d = 0; d < field.deviceCount; ++d)
    r |= DeviceWrite(unit, f, d + 1, field.devices[d], kPeloIdentifiers[f - 1][d]);
  for (const SampleDevice& d : kCircuitDevices[f - 1]) {
    if (!SampleCircuitDevicesPlaced()) break;
    devices.push_back(d);
    r |= DeviceWrite(unit, f, static_cast<int>(devices.size()), d, nullptr);
  }
  r |= LetterListsWrite(unit, devices);
  r |= DataBaseUnitClose(unit);
  r |= FieldStripsWrite(dir, f);

  // Two cables inside the field's one place, from its first device to the next two (a
  // field of two devices: the second cable back from the second to the first), each with
  // the length the designer measured in the place: they run on no channel, so the laying
  // analysis gives them none.
  constexpr double kFieldCableLengths[2] = {6.5, 4.0};
  CableStore& cables = Cables();
  cables.folder = dir;
  cables.analysisMode = 1;
  if (CableFileRead(f) != -1) return 1;  // a new file, written empty by the read
  for (int c = 0; c < 2; ++c) {
    cables.index[c] = CableIndexEntry{0, 1, static_cast<int16_t>(c + 1), 1,
                                      static_cast<int16_t>(c + 2), {}};
    CableRecordDefaults();
    CableRecord& cable = cables.record;
    // The cable's designation as the designer typed it: the field's cables -W1 and -W2.
    std::snprintf(cable.fieldText, sizeof cable.fieldText, "-W%d", c + 1);
    const size_t to = static_cast<size_t>(c + 1) < devices.size() ? static_cast<size_t>(c + 1) : 0;
    const size_t from = to == 0 ? devices.size() - 1 : 0;
    std::snprintf(cable.end1Device, sizeof cable.end1Device, "%s", devices[from].designation);
    std::snprintf(cable.end2Device, sizeof cable.end2Device, "%s", devices[to].designation);
    cable.length = kFieldCableLengths[c];
    cable.end1Defined = cable.end2Defined = 1;
    cable.end1State = cable.end2State = 1;
    CableCatalogueTypeSet(cable, c == 0 ? kPowerCable : kControlCable, c == 0 ? 4 : 7);
    r |= CableRecordWrite(c, 2) == 2 ? 0 : 1;
  }
  r |= CableFileCreate() == 2 ? 0 : 1;
  r |= CommonCablesWrite(f);
  return r != 0;
}

// The material catalogue's tree: two groups, each with its subgroups, each subgroup with
// its material. Every element names its parent in segment 2 and every parent lists its
// children ("Material_V10.0"); a material's code is its 15-byte segment 1.
struct SampleMaterial {
  int16_t subgroup;
  const char* name;
  const char* code;
};
struct SampleMaterialSubgroup {
  int16_t group;
  const char* name;
};

int MaterialChildListWrite(int unit, int level, int element, const std::vector<std::pair<int16_t, std::string>>& children) {
  constexpr char kTag[] = "Material_V10.0";
  std::vector<uint8_t> list(sizeof kTag + children.size() * sizeof(MaterialListEntry));
  for (size_t i = 0; i < children.size(); ++i) {
    MaterialListEntry entry{};
    entry.element = children[i].first;
    std::snprintf(entry.name, sizeof entry.name, "%s", children[i].second.c_str());
    std::memcpy(list.data() + sizeof kTag + i * sizeof entry, &entry, sizeof entry);
  }
  return DataNameListKI_Version(unit, level, sizeof(MaterialListEntry), list.data(), element,
                                static_cast<int>(children.size()), kTag, sizeof kTag) < 0;
}

int MaterialElementWrite(int unit, int level, int element, const std::string& name, int segments, int16_t parent) {
  int r = DataBaseSetSegmens(unit, level, element, segments);
  r |= DataBaseNameWrite(unit, level, element, name.c_str());
  if (level > 1) r |= DataBaseSegmensWrite(unit, level, element, 2, &parent, sizeof parent);
  return r != 0;
}

int MaterialCatalogueWrite(int unit) {
  const std::string groups[] = {cp1250::FromUtf8("Kábelek"), cp1250::FromUtf8("Szerelési anyagok")};
  const SampleMaterialSubgroup subgroups[] = {{1, "Erősáramú kábelek"}, {1, "Vezérlőkábelek"},
                                              {2, "Sorkapcsok"}, {2, "Kötőelemek"}};
  const SampleMaterial materials[] = {{1, "NYY 4x2,5 kábel", "KAB-NYY-4X2.5"},
                                      {2, "JBYY 7x1,5 kábel", "KAB-JBYY-7X1.5"},
                                      {3, "WDU 4 sorkapocs", "SK-WDU4"},
                                      {4, "M6 csavar", "CSAVAR-M6"}};
  int r = 0;
  std::vector<std::pair<int16_t, std::string>> children;
  for (int16_t g = 1; g <= 2; ++g) children.push_back({g, groups[g - 1]});
  r |= MaterialChildListWrite(unit, 0, 1, children);
  for (int16_t g = 1; g <= 2; ++g) {
    children.clear();
    for (int16_t s = 1; s <= 4; ++s)
      if (subgroups[s - 1].group == g) children.push_back({s, cp1250::FromUtf8(subgroups[s - 1].name)});
    r |= MaterialElementWrite(unit, 1, g, groups[g - 1], 1, 0);
    r |= MaterialChildListWrite(unit, 1, g, children);
  }
  for (int16_t s = 1; s <= 4; ++s) {
    children.clear();
    for (int16_t m = 1; m <= 4; ++m)
      if (materials[m - 1].subgroup == s) children.push_back({m, cp1250::FromUtf8(materials[m - 1].name)});
    r |= MaterialElementWrite(unit, 2, s, cp1250::FromUtf8(subgroups[s - 1].name), 2, subgroups[s - 1].group);
    r |= MaterialChildListWrite(unit, 2, s, children);
  }
  // The code goes in as the catalogue editor stores it; writing the sample is no edit.
  const int32_t changed = MaterialChanged();
  for (int16_t m = 1; m <= 4; ++m) {
    r |= MaterialElementWrite(unit, 3, m, cp1250::FromUtf8(materials[m - 1].name), 2, materials[m - 1].subgroup);
    r |= AnyagSzamKI(unit, 3, m, materials[m - 1].code);
  }
  MaterialChanged() = changed;
  return r != 0;
}

int CataloguesWrite(const std::string& all) {
  if (SampleCircuitCataloguesWrite(all) != 0) return 1;
  // The place and cabinet symbol tools choose from the project's own databases; a project
  // has them from its start, empty until symbols are taken into them. The sample has
  // taken the installation's device fronts and its cubicle.
  for (const char* base : {"Duvezido", "Szekreny"})
    if (CatalogueTemplateWrite(10, all.c_str(), base) != 0) return 1;
  if (LayoutSymbolsWrite(10, all.c_str()) != 0) return 1;
  const int16_t levels[5] = {2, 4, 8, 16, 0};
  int r = 0;
  Catalogues().requestKind = kCatalogueMaterials;
  if (MsfDataBaseCreate(10, all.c_str(), "Anyagok", levels,
                        "MaterialDataBase for TarvoCAD VOLMARK V9.3") != 0)
    return 1;
  r |= MaterialCatalogueWrite(10);
  MaterialIndexFree();
  MaterialIndexBuild(10);
  MaterialIndexFree();
  r |= DataBaseUnitClose(10);
  return r != 0;
}

int DatabaseWrite(const std::string& all, const char* installRoot) {
  const std::string path = all + kSampleProjectName + ".sqlite";
  if (!SqlOpenDatabase(nullptr, path.c_str(), installRoot, "iec61850", 0, 1)) return 1;
  int32_t version = 0;
  SqlCheckDatabaseVersion(nullptr, "PROJECT", &version, 0, "PROJECT");
  for (const char* script : {"Potential", "iec61850-V3", "links-V5"})
    if (SqlRunScriptFile(nullptr, installRoot, 0, script) != 1) return 1;
  if (SqlCheckDatabaseVersion(nullptr, "PROJECT", &version, 0, "PROJECT") != 0) return 1;
  try {
    SqlBegin(0);
    PhysicalDevice relay;
    relay.AssignName("F1");
    relay.DESCRIPTION = "20 kV betáp védelem"_cp.c_str();
    relay.FIELDID = 1;
    relay.APPARATID = 3;
    relay.SetScdName("J01_F1");
    relay.SetIpAddress("192.168.10.11");
    // An IEC 61850 apparatus of the cover page: the device tree and the GOOSE boxes load it.
    relay.COMPOUND = 0x20;
    relay.Insert();
    LogicalDevice ld0(-1, "LD0", "Vezérlés"_cp.c_str(), "", 1, relay.ID);
    ld0.Insert();
    // The logical device's system nodes, as the station-bus modules give every new one.
    LogicalNode lln0(-1, "LLN0", "", 0, "", 1, ld0.ID, "LLN0");
    LogicalNode lphd(-1, "LPHD", "", 0, "", 1, ld0.ID, "LPHD");
    LogicalNode ptoc(-1, "PTOC1", "Túláramvédelem"_cp.c_str(), 1, "", 1, ld0.ID, "PTOC");
    LogicalNode xcbr(-1, "XCBR1", "Megszakító"_cp.c_str(), 1, "", 1, ld0.ID, "XCBR");
    lln0.Insert();
    lphd.Insert();
    ptoc.Insert();
    xcbr.Insert();
    DataSet ds(-1, "DS_Trip", "Kioldás"_cp.c_str(), "", 1, lln0.ID);
    ds.Insert();
    GooseControlBlock gcb(-1, "GCB_Trip", "", "", 1, lln0.ID, ds.ID);
    gcb.Insert();
    Data op(-1, "Op", "Működés"_cp.c_str(), "", 1, ptoc.ID, 1);
    op.Insert();
    DataAttribute general;
    general.AssignName("general");
    general.DATAID = op.ID;
    general.Insert();
    DeviceFunction overcurrent;
    overcurrent.PHDID = relay.ID;
    overcurrent.LNID = ptoc.ID;
    overcurrent.DESCRIPTION = "Túláramvédelem"_cp.c_str();
    overcurrent.SetAnsiCode("50/51");
    overcurrent.SetAnsiDesc("I>");
    overcurrent.Insert();
    // The potential signs of the circuit pages, placed and waiting for their numbers.
    for (const SamplePotentialSign& s : SamplePotentialSigns()) {
      logical::Potencial sign;
      sign.SetName("C-??");
      sign.SetPlanType("LOGICAL");
      sign.POS_FIELD = s.field;
      sign.POS_PAGE = s.page;
      sign.POS_X = s.x;
      sign.POS_Y = s.y;
      sign.POT_EQUAL_ID = 0;
      sign.MAIN_GROUP_ID = s.mainGroup;
      sign.SUB_GROUP_ID = s.subGroup;
      sign.ALPHABETIC_ID = s.alphabetic;
      sign.Insert();
    }
    SqlCommit(0);
  } catch (const std::string&) {
    SqlRollback(0);
    SqlClose(0);
    return 1;
  }
  return SqlClose(0) == 0 ? 0 : 1;
}

int SampleProjectFilesWrite(const char* folder, const char* installRoot) {
  const std::string all = std::string(folder) + kSampleProjectName + ".All\\";
  if (!CreateDirectoryA(all.substr(0, all.size() - 1).c_str(), nullptr)) return 1;
  if (ProjectDataFileWrite(all) != 0) return 1;
  // The cables start as the project's default cable.
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  const ProjectSettingsRecord kept = settings;
  int fields = ProjectSettingsWrite(all, settings);
  for (int f = 1; f <= 3 && fields == 0; ++f) fields = FieldWrite(all, f);
  settings = kept;
  if (fields != 0) return 1;
  if (CommonPartWrite(all) != 0) return 1;
  const std::vector<int> bases = CommonDeviceBases();
  if (SamplePagesWrite(all, Pelo() ? kSamplePeloFacility : nullptr, CommonSingleLine() ? bases.data() : nullptr) != 0)
    return 1;
  if (CataloguesWrite(all) != 0) return 1;
  return DatabaseWrite(all, installRoot);
}

}  // namespace

int SampleDeviceNumber(int field, const char* designation) {
  if (field < 1 || field > 3 || !designation) return 0;
  const SampleField& f = kFields[field - 1];
  for (int d = 0; d < f.deviceCount; ++d)
    if (std::strcmp(f.devices[d].designation, designation) == 0) return d + 1;
  const std::vector<SampleDevice>& more = kCircuitDevices[field - 1];
  for (size_t d = 0; d < more.size() && SampleCircuitDevicesPlaced(); ++d)
    if (std::strcmp(more[d].designation, designation) == 0) return f.deviceCount + static_cast<int>(d) + 1;
  return 0;
}

const char* SampleFieldDesignation(int field) { return field >= 1 && field <= 3 ? FieldDesignation(field - 1) : ""; }

int SamplePlaceElement(int list, int placed) {
  if (placed == list) return 1;
  const std::vector<int> partners = CommonCablePartners(list);
  const auto at = std::find(partners.begin(), partners.end(), placed);
  return at == partners.end() ? 1 : static_cast<int>(at - partners.begin()) + 2;
}

int SampleProjectWrite(const char* folder, const char* installRoot, SampleVariant variant) {
  g_variant = variant;
  return SampleProjectFilesWrite(folder, installRoot);
}
