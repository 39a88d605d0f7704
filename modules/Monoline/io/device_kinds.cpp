// The kind tables of the utility exchange, the identification of a device code, and
// the single-line symbol catalogue's groups as the device checks use them.
#include "device_kinds.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "cp1250.h"
#include "frame/name_lists.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "utilitymode/utility_mode.h"
#include "win32_system.h"

using namespace modulekit;

namespace {

// One BELIX kind as written here; the rows are packed into the 190-byte layout once.
struct BelixRowText {
  const char* displayName;
  const char* collectionName;
  const char* elementName;
  uint8_t elementClass, byCode, perPhase;
  uint8_t codes[kBelixVoltages];
  const char* labels[3];
  const char* xmlNames[3];
};

const BelixRowText kBelixRows[kBelixKinds] = {
    {"Alállomás"_cp, "", "Alallomas", 0, 0, 0, {}, {"", "", ""}, {"Nev", "Feszszint", ""}},
    {"Mező"_cp, "Mezok", "Mezo", 0, 0, 0, {}, {"", "", ""}, {"Nev", "Tipus", ""}},
    {"Részegység"_cp, "", "", 0, 0, 0, {}, {"", "", ""}, {"", "", ""}},
    {"Gyűjtősín"_cp, "Gyujtosinek", "Gyujtosin", 1, 1, 0, {1, 26, 51, 76, 101, 126, 151, 176},
     {"In(A)", "Izn(A)", "Anyaga"}, {"Inevleges", "Izn", "Anyag"}},
    {"Összekötő vezeték"_cp, "OsszekotoVezetekek", "OV", 1, 0, 0, {}, {"", "", ""}, {"", "", ""}},
    {"Áramváltó"_cp, "Aramvaltok", "Aramvalto", 2, 1, 1, {2, 27, 52, 77, 102, 127, 152, 177},
     {"Ip/Is(A)", "Magadatok", "Pmag(VA)"}, {"Ip_Is", "Magadatok", "Magtelj"}},
    {"Átvezető szigetelő"_cp, "AtvSzigetelok", "AtvSziget", 2, 1, 0, {3, 28, 53, 78, 103, 128, 153, 178},
     {"In(A)", "Kül/beltér"_cp, ""}, {"Inevleges", "kulter_belter", ""}},
    {"Biztosító"_cp, "Biztositok", "Biztosito", 2, 1, 0, {4, 29, 54, 79, 104, 129, 154, 179}, {"In(A)", "", ""},
     {"Inevleges", "", ""}},
    {"Csillagfojtó"_cp, "Csillagfojtok", "Csillagfojto", 2, 1, 0, {5, 30, 55, 80, 105, 130, 155, 180},
     {"In(A)", "L(mH)", "R(Ohm)"}, {"Inevleges", "L", "R"}},
    {"FANOE", "FANOEk", "FANOE", 2, 1, 0, {6, 31, 56, 81, 106, 131, 156, 181}, {"In(A)", "", ""},
     {"Inevleges", "", ""}},
    {"Feszültségváltó"_cp, "Feszvaltok", "Feszvalto", 2, 1, 1, {7, 32, 57, 82, 107, 132, 157, 182},
     {"Up/Us(kV)", "Magadatok", "Pmag(VA)"}, {"Up_Us", "Magadatok", "Magtelj"}},
    {"Földelés"_cp, "Foldelesek", "Foldeles", 2, 1, 0, {8, 33, 58, 83, 108, 133, 158, 183}, {"", "", ""},
     {"", "", ""}},
    {"Generátor"_cp, "Generatorok", "Generator", 2, 1, 0, {9, 34, 59, 84, 109, 134, 159, 184}, {"", "", ""},
     {"", "", ""}},
    {"Gyűjtősín csatlakozási pont"_cp, "GysinCsatPontok", "GysinCsat", 2, 0, 0, {}, {"", "", ""}, {"", "", ""}},
    {"Gyűjtősín tartószerkezet"_cp, " ", " ", 2, 0, 0, {}, {"", "", ""}, {"", "", ""}},
    {"Hangoló ellenállás"_cp, "HangoloEllenallasok", "Hangolo", 2, 1, 0, {10, 35, 60, 85, 110, 135, 160, 185},
     {"In(A)", "R(ohm)", ""}, {"Inevleges", "R", ""}},
    {"HFKV", "HFKVk", "HFKV", 2, 1, 1, {11, 36, 61, 86, 111, 136, 161, 186}, {"", "", ""}, {"", "", ""}},
    {"Hosszúföldelő ellenállás"_cp, "Hosszufoldelok", "Hosszufold", 2, 1, 0, {12, 37, 62, 87, 112, 137, 162, 187},
     {"In(A)", "R(ohm)", "t(mp)"}, {"Inevleges", "R", "T"}},
    {"Hullámzár"_cp, "Hullamzarak", "Hullamzar", 2, 1, 1, {25, 38, 63, 88, 113, 138, 163, 188}, {"", "", ""},
     {"", "", ""}},
    {"Ívoltó tekercs"_cp, "Ivoltok", "Ivolto", 2, 1, 0, {13, 39, 64, 89, 114, 139, 164, 189}, {"In(A)", "", ""},
     {"Inevleges", "", ""}},
    {"Kábel végelzáró"_cp, "KabelVegelzarok", "KabelV", 2, 1, 0, {14, 40, 65, 90, 115, 140, 165, 190},
     {"In(A)", "Kül/beltér"_cp, "Átmérő(mm)"_cp}, {"Inevleges", "kulter_belter", "Atmero"}},
    {"Kombinált mérő-váltó"_cp, "Kombivaltok", "Kombivalto", 2, 1, 1, {15, 41, 66, 91, 116, 141, 166, 191},
     {"Up/Us(kV)", "Ip/Is(A)", "Magadatok"}, {"Up_Us", "Ip_Is", "Magadatok"}},
    {"Kondenzátor"_cp, "Kondenzatorok", "Kondenzator", 2, 1, 1, {16, 42, 67, 92, 117, 142, 167, 192},
     {"Kapacitás"_cp, "", ""}, {"Kapacitas", "", ""}},
    {"Megszakító"_cp, "Megszakitok", "Megszakito", 2, 1, 0, {17, 43, 68, 93, 118, 143, 168, 193},
     {"In(A)", "Izn(A)", "Hajtás tip"_cp}, {"Inevleges", "Izn", "Hajtas"}},
    {"Oszlopkapcsoló"_cp, " ", " ", 2, 0, 0, {}, {"", "", ""}, {"", "", ""}},
    {"Összekötő vezeték leágazás"_cp, "OsszekotoVezLeagazasok", "OvLeag", 2, 0, 0, {}, {"", "", ""}, {"", "", ""}},
    {"Szakaszoló"_cp, "Szakaszolok", "Szakaszolo", 2, 1, 0, {18, 44, 69, 94, 119, 144, 169, 194},
     {"In(A)", "Izn(A)", "Hajtás tip"_cp}, {"Inevleges", "Izn", "Hajtas"}},
    {"Teljesítmény szakaszoló"_cp, "Tszakaszolok", "Tszakaszolo", 2, 1, 0, {19, 45, 70, 95, 120, 145, 170, 195},
     {"In(A)", "Izn(A)", "Hajtás tip"_cp}, {"Inevleges", "Izn", "Hajtas"}},
    {"Távvezeték végfeszítő portál"_cp, "TavvezVFPortalok", "TavvezVFP", 2, 1, 0,
     {20, 46, 71, 96, 121, 146, 171, 196}, {"Anyaga", "", ""}, {"Anyag", "", ""}},
    {"Transzformátor"_cp, "Trafok", "Trafo", 2, 1, 0, {21, 47, 72, 97, 122, 147, 172, 197},
     {"Pn(MVA)", "Kapcs.csp.", "Epszilon"}, {"Teljesitmeny", "Kapcs", "Drop"}},
    {"Túlfeszültség levezető"_cp, "TulfeszLevezetok", "Tulfesz", 2, 1, 0, {22, 48, 73, 98, 123, 148, 173, 198},
     {"Un(kV)", "TOV", "COV"}, {"Unevleges", "TOV", "COV"}},
    {"Vivőfrekvenciás csatoló"_cp, "VivoFCsatolok", "VivoFCsat", 2, 1, 1, {23, 49, 74, 99, 124, 149, 174, 199},
     {"", "", ""}, {"", "", ""}},
    {"Zárlatkorlátozó fojtótekercs"_cp, "ZarlatKFTekercsek", "ZarlatKFT", 2, 1, 0,
     {24, 50, 75, 100, 125, 150, 175, 200}, {"In(A)", "L(mH)", "R(Ohm)"}, {"Inevleges", "L", "R"}},
    {"Energia-mérési hely"_cp, "", "", 2, 0, 0, {}, {"", "", ""}, {"", "", ""}},
    {"SCADA mérési hely"_cp, "", "", 2, 0, 0, {}, {"", "", ""}, {"", "", ""}},
    {"Tokozott berendezés"_cp, "Tokozottak", "Tokozott", 2, 1, 0, {201, 202, 203, 204, 205, 206, 207, 208},
     {"Un(kV)", "Izn(kA)", "Igyn(A)"}, {"Unevleges", "Izn", "Igyn"}},
    {"Segédtekercs"_cp, "Segédtekercsek"_cp, "Segédtekercs"_cp, 2, 1, 0, {210, 212, 213, 209, 214, 215, 216, 217},
     {"Un(V)", "Ut(V)", "In(A)"}, {"Unevleges", "Ut", "Inevleges"}},
    {"Vakkocsi", "Vakkocsik", "Vakkocsi", 2, 1, 0, {218, 219, 220, 211, 221, 222, 223, 224},
     {"Un(kV)", "In(A)", "Izn(kA)"}, {"Unevleges", "Inevleges", "Izn"}},
    {"Üres kocsi"_cp, "Üreskocsik"_cp, "Üreskocsi"_cp, 2, 1, 0, {225, 226, 227, 228, 229, 230, 231, 232},
     {"Un(kV)", "In(A)", "Izn(kA)"}, {"Unevleges", "Inevleges", "Izn"}},
};

struct PeloRowText {
  const char* name;
  const char* shortName;
  uint8_t perPhase;
  const char* letters;
  const char* labels[3];
  uint8_t byte159;
};

const PeloRowText kPeloRows[kPeloKinds] = {
    {"Áramváltó"_cp, "Áramváltó"_cp, 1, "T", {"Un [kV]", "Ip [A]", "Isz [A]"}, 4},
    {"Átvezető szigetelő"_cp, "Átvezető szig."_cp, 1, "S", {"Un [kV]", "In [A]", "Jellege"}, 0},
    {"Biztosító"_cp, "Biztosító"_cp, 1, "F", {"Un [kV]", "In [A]", "Imeg. [A]"}, 0},
    {"Csatoló kondenzátor"_cp, "Csatoló kondi."_cp, 1, "C", {"Un [kV]", "Umax [kV]", "Cn"}, 9},
    {"Csatoló szűrő"_cp, "Csatoló szűrő"_cp, 1, "L", {"Üz.fr.al"_cp, "Üz.fr.fe"_cp, ""}, 0},
    {"Csillagpontképző transzformátor"_cp, "Cs.p.képző tr."_cp, 0, "T", {"Un [kV]", "Csp tart.", "Csp."}, 6},
    {"Feszültségváltó"_cp, "Feszültségváltó"_cp, 1, "T", {"Un [kV]", "Uszek. [V]", "1.mag p.o."}, 3},
    {"Gyűjtősín"_cp, "Gyűjtősín"_cp, 0, "T", {"Un [kV]", "Ker.m.", "Iterh. [A]"}, 0},
    {"HFKV", "HFKV", 1, "HFK", {"Un [kV]", "Kond. tip.", "Tran. tip."}, 0},
    {"Hullámzár"_cp, "Hullámzár"_cp, 1, "L", {"Ln [H]", "In [A]", "Ithat.[kA]"}, 0},
    {"Kábelvégelzáró"_cp, "Kábelvégelzáró"_cp, 1, "K", {"Un [kV]", "In(A)", "Kül/beltér"_cp}, 19},
    {"Kombinált mérőváltó"_cp, "Kombinált váltó"_cp, 1, "T", {"Un [kV]", "Uszek. [V]", "Ip [A]"}, 0},
    {"Kompenzálótekercs"_cp, "Kompenzálótek."_cp, 1, "L", {"Un [kV]", "", ""}, 14},
    {"Kondenzátor"_cp, "Kondenzátor"_cp, 1, "C", {"Un [kV]", "Kapacitás"_cp, ""}, 9},
    {"Megszakító"_cp, "Megszakító"_cp, 0, "Q0", {"Un [kV]", "In [A]", "Im [kA]"}, 1},
    {"Megszakító hajtás"_cp, "Megszak. hajtás"_cp, 0, "Q0", {"Un [kV]", "Jellege", ""}, 0},
    {"Nf. csillagponti fojtó"_cp, "Nf. cs.p.fojtó"_cp, 1, "L", {"Un [kV]", "Umax [kV]", "Pn"}, 14},
    {"Segédüzemi transzformátor"_cp, "Segédüzemi tr."_cp, 0, "T", {"Un [kV]", "Pn", ""}, 5},
    {"Szabályozó transzformátor"_cp, "Szabályozó tr."_cp, 0, "T", {"Un [kV]", "Pátm.[MVA]"_cp, "Uszab [kV]"}, 5},
    {"Szakaszoló"_cp, "Szakaszoló"_cp, 0, "Q", {"Un [kV]", "Inföld [A]"_cp, "Itermh[kA]"}, 2},
    {"Söntfojtó"_cp, "Söntfojtó"_cp, 1, "L", {"Un [kV]", "Umax [kV]", "Pn"}, 14},
    {"3 fázisú Transzformátor"_cp, "Transzform. 3f."_cp, 0, "T", {"Un [kV]", "Usz [kV]", "Uterc [kV]"}, 6},
    {"1 fázisú Transzformátor"_cp, "Transzform. 1f."_cp, 1, "T", {"Un [kV]", "Usz [kV]", "Uterc [kV]"}, 6},
    {"Túlfeszültség levezető"_cp, "Túlf. levezető"_cp, 1, "F", {"Un [kV]", "Egységek"_cp, "Umegsz"}, 0},
    {"Túlfeszültség korlátozó"_cp, "Túlf. korlátozó"_cp, 1, "F", {"Un [kV]", "Inevl [A]", "Uf"}, 0},
    {"Zárlatkorlátozó tekercs"_cp, "Zárlatkorlátozó"_cp, 1, "L", {"Un [kV]", "Inevl [A]", ""}, 0},
    {"Egyéb"_cp, "Egyéb"_cp, 1, "L", {"Un [kV]", "", ""}, 0},
};

template <size_t N>
void TextPut(char (&out)[N], const char* text) {
  std::memset(out, 0, N);
  std::memcpy(out, text, std::min(std::strlen(text), N - 1));
}

struct KindTables {
  BelixElementKind belix[kBelixKinds];
  PeloDeviceKind pelo[kPeloKinds];
  KindTables() {
    std::memset(this, 0, sizeof *this);
    for (int i = 0; i < kBelixKinds; ++i) {
      const BelixRowText& t = kBelixRows[i];
      BelixElementKind& r = belix[i];
      TextPut(r.displayName, t.displayName);
      TextPut(r.collectionName, t.collectionName);
      TextPut(r.elementName, t.elementName);
      r.elementClass = t.elementClass;
      r.byCode = t.byCode;
      r.perPhase = t.perPhase;
      std::memcpy(r.codes, t.codes, sizeof r.codes);
      for (int d = 0; d < 3; ++d) {
        TextPut(r.dataLabel[d], t.labels[d]);
        TextPut(r.dataXmlName[d], t.xmlNames[d]);
      }
    }
    for (int i = 0; i < kPeloKinds; ++i) {
      const PeloRowText& t = kPeloRows[i];
      PeloDeviceKind& r = pelo[i];
      TextPut(r.name, t.name);
      TextPut(r.shortName, t.shortName);
      r.perPhase = t.perPhase;
      std::memcpy(r.letters, t.letters, std::min<size_t>(std::strlen(t.letters), sizeof r.letters));
      for (int d = 0; d < 3; ++d) TextPut(r.dataLabel[d], t.labels[d]);
      r.byte159 = t.byte159;
    }
  }
};

const KindTables& Tables() {
  static const KindTables tables;
  return tables;
}

constexpr int32_t kIndexLevel = 0, kIndexElement = 1, kSymbolLevel = 1;
constexpr int32_t kIndexSegment = 1, kGroupNamesSegment = 3, kGroupSetsSegment = 4, kSymbolHeaderSegment = 3;
constexpr int32_t kSymbolHeaderSize = 10;
constexpr int32_t kPhaseCountOffset = 8;

int32_t SymbolIndexLoad(int32_t unit, SymbolGroupState& g) {
  int16_t values[4] = {};
  int32_t count = kSymbolIndexMost;
  if (DataBaseJellemzoRead(unit, kIndexLevel, kIndexElement, values, 1) >= 0 && values[0] >= 0 &&
      values[0] <= kSymbolIndexMost)
    count = values[0];
  const size_t size = static_cast<size_t>(count) * sizeof(SymbolIndexEntry);
  g.indexMemory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size + sizeof(SymbolIndexEntry));
  g.indexBlock = g.indexMemory ? GlobalLock(g.indexMemory) : nullptr;
  if (!g.indexBlock) return 0;
  int read = 0;
  if (count > 0)
    DataBaseSegmensRead(unit, kIndexLevel, kIndexElement, kIndexSegment, g.indexBlock,
                        static_cast<int>(size + sizeof(SymbolIndexEntry)), &read);
  return count;
}

}  // namespace

const BelixElementKind* BelixElementKindTable() { return Tables().belix; }
const PeloDeviceKind* PeloDeviceKindTable() { return Tables().pelo; }

const char BelixVoltageTexts[kBelixVoltages][6] = {"220kV", "120kV", "30kV", "20kV", "10kV", "6kV", "3kV", "0,4kV"};
const char kBelixFieldLetters[8] = "DEHJKMN";
const char PeloNominalVoltageTexts[kPeloVoltages][4] = {"750", "400", "220", "120", "66", "45", "35", "30", "25",
                                                        "20",  "18",  "15",  "10",  "6",  "3",  "0,4", "-", "-"};
const char kPeloVoltageLetters[kPeloLetters + 1] = "BCDEFGHJKLMN";
const uint8_t kPeloVoltageLetterIndex[kPeloVoltages] = {0, 1, 2, 3, 4, 5, 6, 6, 7, 7, 8, 8, 8, 9, 10, 11, 12, 12};
const char PeloVoltageTexts[kPeloLetters][6] = {"750kV", "400kV", "220kV", "120kV", "66kV", "45kV",
                                                "30kV",  "20kV",  "10kV",  "6kV",   "3kV",  "0,4kV"};
const char PeloVoltageLetterTable[17] = "BCDEFGHHJJKKKLMN";

int32_t BelixCodeIdentify(int32_t* code, int32_t* voltage) {
  const BelixElementKind* table = BelixElementKindTable();
  for (int32_t kind = 0; kind < kBelixKinds; ++kind) {
    if (!table[kind].byCode) continue;
    for (int32_t v = 0; v < kBelixVoltages; ++v) {
      if (table[kind].codes[v] != *code) continue;
      *code = kind;
      *voltage = v;
      return 1;
    }
  }
  *code = *voltage = 0;
  return 0;
}

int32_t PeloCodeIdentify(int32_t* code, int32_t* voltage) {
  if (*code < 1 || *code > kPeloCodes) {
    *code = *voltage = 0;
    return 0;
  }
  *voltage = (*code - 1) / kPeloKinds;
  *code = (*code - 1) % kPeloKinds;
  return 1;
}

int32_t VoltageIndexOfDevice(int32_t code) {
  int32_t voltage = 0;
  const int32_t mode = utilitymode::UtilityDataMode();
  if (mode == utilitymode::kUtilityModeBelix) BelixCodeIdentify(&code, &voltage);
  else if (mode == utilitymode::kUtilityModePelo) PeloCodeIdentify(&code, &voltage);
  return voltage;
}

std::string VoltageCurrentText(int32_t code, const char* nominal) {
  int32_t kind = code, voltage = 0;
  if (!nominal || PeloCodeIdentify(&kind, &voltage) == 0) return "";
  const PeloDeviceKind& row = PeloDeviceKindTable()[kind];
  int32_t slot = -1;
  for (int32_t i = 0; i < 3 && slot < 0; ++i) {
    const std::string label(row.dataLabel[i], strnlen(row.dataLabel[i], sizeof row.dataLabel[i]));
    if (label.find("[A]") != std::string::npos || label.find("(A)") != std::string::npos) slot = i;
  }
  if (slot < 0) return "";
  std::string value;
  int32_t at = 0;
  for (const char* c = nominal; *c; ++c) {
    if (*c == '\t') {
      if (++at > slot) break;
    } else if (at == slot) {
      value += *c;
    }
  }
  const size_t first = value.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return value.substr(first, value.find_last_not_of(' ') - first + 1);
}

int32_t TestBit64(int32_t n, uint32_t low, uint32_t high) {
  const uint32_t bit = static_cast<uint8_t>(n);
  if (bit >= 64) return 0;
  return bit < 32 ? (low >> bit) & 1u : (high >> (bit - 32)) & 1u;
}

SymbolGroupState& SymbolGroups() {
  static SymbolGroupState state;
  return state;
}

const SymbolIndexEntry* SymbolGroupIndexEntry(int32_t position) {
  const SymbolGroupState& g = SymbolGroups();
  if (!g.indexBlock || position < 0 || position >= g.indexCount) return nullptr;
  return static_cast<const SymbolIndexEntry*>(g.indexBlock) + position;
}

void SymbolGroupsLoad() {
  SymbolGroupState& g = SymbolGroups();
  if (MsfDataBaseOpen(utilitymode::kSymbolCatalogueUnit, utilitymode::CatalogueDataFolder(), kCatalogueSingleLineSymbols, utilitymode::kSymbolCatalogueName,
                      utilitymode::kSymbolCatalogueIdentification, 0) < 0)
    return;
  int read = 0;
  char names[sizeof g.groupNames + 1] = {};
  if (DataBaseSegmensRead(utilitymode::kSymbolCatalogueUnit, kIndexLevel, kIndexElement, kGroupNamesSegment, names, sizeof names,
                          &read) >= 0)
    std::memcpy(g.groupNames, names, sizeof g.groupNames);
  SymbolGroupsFree();
  g.indexCount = SymbolIndexLoad(utilitymode::kSymbolCatalogueUnit, g);
  std::memset(g.groupSets, 0, sizeof g.groupSets);
  std::vector<uint8_t> sets(8 * static_cast<size_t>(kSymbolIndexMost) + 1);
  if (DataBaseSegmensRead(utilitymode::kSymbolCatalogueUnit, kIndexLevel, kIndexElement, kGroupSetsSegment, sets.data(),
                          static_cast<int>(sets.size()), &read) >= 0)
    for (int32_t i = 0; i < g.indexCount && 8 * i + 8 <= read; ++i) std::memcpy(g.groupSets[i], &sets[8 * i], 8);
  std::memset(g.phaseCount, 0, sizeof g.phaseCount);
  for (int32_t i = 0; i < g.indexCount; ++i) {
    const SymbolIndexEntry* entry = SymbolGroupIndexEntry(i);
    if (!entry || entry->number < 1) continue;
    uint8_t header[kSymbolHeaderSize + 1] = {};
    if (DataBaseSegmensRead(utilitymode::kSymbolCatalogueUnit, kSymbolLevel, entry->number, kSymbolHeaderSegment, header,
                            sizeof header, &read) >= 0 &&
        read >= kPhaseCountOffset + 2)
      std::memcpy(&g.phaseCount[i], header + kPhaseCountOffset, sizeof g.phaseCount[i]);
  }
  DataBaseUnitCloseQuiet(utilitymode::kSymbolCatalogueUnit);
  while (g.groupCount < kSymbolGroupsMost && g.groupNames[g.groupCount][0] != 0) ++g.groupCount;
  std::memset(g.SymbolGroupKinds, 0, sizeof g.SymbolGroupKinds);
  const int32_t mode = utilitymode::UtilityMode().mode;
  for (int32_t group = 0; group < std::min(g.groupCount, kSymbolGroupKindSlots); ++group) {
    const char* name = g.groupNames[group];
    const size_t length = strnlen(name, kSymbolGroupNameSize);
    auto same = [&](const char* text, size_t size) {
      return strnlen(text, size) == length && std::memcmp(text, name, length) == 0;
    };
    if (mode == utilitymode::kUtilityModeBelix) {
      for (int32_t kind = 0; kind < kBelixKinds; ++kind) {
        const BelixElementKind& row = BelixElementKindTable()[kind];
        if (row.byCode && same(row.displayName, sizeof row.displayName)) {
          g.SymbolGroupKinds[group] = static_cast<int16_t>(kind);
          break;
        }
      }
    } else if (mode == utilitymode::kUtilityModePelo) {
      for (int32_t kind = 0; kind < kPeloKinds; ++kind) {
        const PeloDeviceKind& row = PeloDeviceKindTable()[kind];
        if (same(row.name, sizeof row.name)) {
          g.SymbolGroupKinds[group] = static_cast<int16_t>(kind);
          break;
        }
      }
    }
  }
}

void SymbolGroupsFree() {
  SymbolGroupState& g = SymbolGroups();
  if (g.indexMemory) {
    GlobalUnlock(g.indexMemory);
    GlobalFree(g.indexMemory);
  }
  g.indexMemory = nullptr;
  g.indexBlock = nullptr;
  g.indexCount = 0;
}

int32_t DeviceSymbolGroupNumber(int32_t code) {
  SymbolGroupState& g = SymbolGroups();
  int32_t kind = code;
  int32_t voltage = 0;
  const int32_t mode = utilitymode::UtilityMode().mode;
  const int32_t found = mode == utilitymode::kUtilityModeBelix  ? BelixCodeIdentify(&kind, &voltage)
                        : mode == utilitymode::kUtilityModePelo ? PeloCodeIdentify(&kind, &voltage)
                                                   : 0;
  g.voltageIndex = voltage;
  if (!found) return 0;
  for (int32_t group = 0; group < std::min(g.groupCount, kSymbolGroupKindSlots); ++group)
    if (g.SymbolGroupKinds[group] == kind) return group + 1;
  return 0;
}
