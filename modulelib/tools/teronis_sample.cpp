// The sample's TERONIS exports, written field by field from the dBASE III layout: a
// 32-byte header, 32-byte field descriptors ended by 0x0D, records behind a one-byte
// deletion flag, 0x1A at the end.
#include "teronis_sample.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/file_beside.h"
#include "le_bytes.h"
#include "win32_file.h"

using namespace modulekit;

namespace {

struct Field {
  const char* name;
  char type;  // 'C' or 'N'
  uint8_t length;
};
using Record = std::vector<std::string>;  // one text per field, CP1250

// CP1250 to CP852 for the accented letters of the sample's texts.
std::string To852(const std::string& text) {
  static const unsigned char kFrom[] = {0xC1, 0xC9, 0xCD, 0xD3, 0xD6, 0xD5, 0xDA, 0xDC, 0xDB,
                                        0xE1, 0xE9, 0xED, 0xF3, 0xF6, 0xF5, 0xFA, 0xFC, 0xFB};
  static const unsigned char kTo[] = {0xB5, 0x90, 0xD6, 0xE0, 0x99, 0x8A, 0xE9, 0x9A, 0xEB,
                                      0xA0, 0x82, 0xA1, 0xA2, 0x94, 0x8B, 0xA3, 0x81, 0xFB};
  std::string out = text;
  for (char& c : out)
    for (size_t i = 0; i < sizeof kFrom; ++i)
      if (static_cast<unsigned char>(c) == kFrom[i]) {
        c = static_cast<char>(kTo[i]);
        break;
      }
  return out;
}

std::vector<uint8_t> Table(const std::vector<Field>& fields, const std::vector<Record>& records, bool cp852) {
  int32_t recordLength = 1;
  for (const Field& f : fields) recordLength += f.length;
  const int32_t headerLength = 32 + 32 * static_cast<int32_t>(fields.size()) + 1;
  std::vector<uint8_t> out(static_cast<size_t>(headerLength), 0);
  out[0] = 3;
  out[1] = 126, out[2] = 12, out[3] = 1;  // last changed 2026-12-01
  le::PutI32(out.data() + 4, static_cast<int32_t>(records.size()));
  le::PutI16(out.data() + 8, static_cast<int16_t>(headerLength));
  le::PutI16(out.data() + 10, static_cast<int16_t>(recordLength));
  for (size_t i = 0; i < fields.size(); ++i) {
    uint8_t* d = out.data() + 32 + 32 * i;
    std::memcpy(d, fields[i].name, std::strlen(fields[i].name));
    d[11] = static_cast<uint8_t>(fields[i].type);
    d[16] = fields[i].length;
  }
  out[static_cast<size_t>(headerLength) - 1] = 0x0D;
  for (const Record& record : records) {
    out.push_back(' ');
    for (size_t i = 0; i < fields.size(); ++i) {
      std::string value = i < record.size() ? record[i] : "";
      if (cp852) value = To852(value);
      value.resize(std::min<size_t>(value.size(), fields[i].length));
      const std::string pad(fields[i].length - value.size(), ' ');
      const std::string cell = fields[i].type == 'N' ? pad + value : value + pad;
      out.insert(out.end(), cell.begin(), cell.end());
    }
  }
  out.push_back(0x1A);
  return out;
}

// Each table is written beside its place and put there whole; one that cannot be
// written is named on the error output and the old file stays.
int Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  FileBeside file(path);
  if (file.Open() && file.Write(bytes.data(), bytes.size()) && file.Commit()) return 0;
  std::fprintf(stderr, "teronis_sample: %s was not written (system error %lu)\n", path.c_str(),
               static_cast<unsigned long>(file.Error()));
  return 1;
}

// A record of named values; the fields not named are blank.
Record Values(const std::vector<Field>& fields, std::initializer_list<std::pair<const char*, std::string>> values) {
  Record record(fields.size());
  for (const auto& [name, value] : values)
    for (size_t i = 0; i < fields.size(); ++i)
      if (std::strcmp(fields[i].name, name) == 0) record[i] = value;
  return record;
}

std::vector<Field> WithTexts(std::vector<Field> fields, std::initializer_list<const char*> names, uint8_t length) {
  for (const char* name : names) fields.push_back({name, 'C', length});
  return fields;
}

// Every installation file of the device kinds the refresh searches (the current
// transformers and bus bars apart): its identifier field, its key field(s), "FAZIS" when
// it holds a record per phase, and its operating fields, as the asset data system
// exports them.
struct InstallationFile {
  const char* name;
  const char* identifier;
  std::vector<const char*> keys;
  bool perPhase;
  std::vector<const char*> operating;
};

const std::vector<const char*> kOwnership = {"K_TULAJ", "K_UZEMEL", "K_STAT", "K_EH", "K_JM"};

std::vector<const char*> Join(std::vector<const char*> a, const std::vector<const char*>& b,
                              std::initializer_list<const char*> c = {}) {
  a.insert(a.end(), b.begin(), b.end());
  a.insert(a.end(), c.begin(), c.end());
  return a;
}

const std::vector<InstallationFile>& InstallationFiles() {
  static const std::vector<InstallationFile> files = {
      {"NFATSZ", "NFATSZBH", {"K_NFSZT"}, false, {"K_NFSZT", "NEVLFESZ", "NEVLARAM", "K_SZJELL", "MEGJEGYZES"}},
      {"BIZT", "BBH", {"K_BIZALT"}, true,
       {"K_BIZALT", "K_BIZBET", "NVL_FESZSZ", "NVL_ARAME", "MEGSZAK_KP", "MEGJEGYZES"}},
      {"CSATKOND", "CSATKBH", {"Q_CSATKO"}, true, {"GYARI_SZAM", "GYARTASIEV", "MEGJEGYZES"}},
      {"CSAT_SZU", "CSSZBH", {"Q_CSATSZ"}, false, {"GYARISZAM", "UZBEV", "MEGJEGYZES"}},
      {"CSILLTRA", "TRBEEPHE", {"Q_CSPKTR"}, false,
       Join({"PRIMFESZ", "SEGUTELJ"}, kOwnership, {"GYARISZAM", "GYARTEV", "MEGJEGYZES"})},
      {"FESZVALT", "FVBH", {"Q_FESZVA"}, true,
       Join({"PONT_1MAG", "TELJ_1MAG", "PONT_2MAG", "TELJ_2MAG", "PONT_3MAG", "TELJ_3MAG"}, kOwnership,
            {"GYARTSZAM", "GYARTASIEV", "HIT_EV", "MEGJEGYZES"})},
      {"HSZ", "HFKVZKBH", {"K_ZAKOT"}, false, {"K_ZAKOT", "K_ZARTRT", "GYARISZAM", "MEGJEGYZES"}},
      {"HULLZAR", "HBHELY", {"Q_HUZA"}, true, {"GYARISZAM", "GYARTASIEV", "NVLARAM", "MEGJEGYZES"}},
      {"KOMBVALT", "KMBH", {"Q_FESZVA", "Q_ARVA"}, true,
       Join({"AVSZM_SZAM", "AV_1_M_TE", "AV_1_M_MER", "AV_1_M_PO", "AV_1_M_TER", "AV_1_M_NSZ", "AV_2_M_TE",
             "AV_2_M_MER", "AV_2_M_PO", "AV_2_M_TER", "AV_2_M_NSZ", "AV_3_M_TE", "AV_3_M_MER", "AV_3_M_PO",
             "AV_3_M_TER", "AV_3_M_NSZ", "AV_4_M_TE", "AV_4_M_MER", "AV_4_M_PO", "AV_4_M_TER", "AV_4_M_NSZ",
             "AV_5_M_TE", "AV_5_M_MER", "AV_5_M_PO", "AV_5_M_TER", "AV_5_M_NSZ", "FV_N_SZ_F", "FV_1_M_PO",
             "FV_1_M_TE", "FV_2_M_PO", "FV_2_M_TE", "FV_3_M_PO", "FV_3_M_TE"},
            kOwnership, {"GYART_SZAM", "GYARTAS_EV", "HITELES_EV", "MEGJEGYZES"})},
      {"KOMPTEK", "KTBH", {"K_KOMTET"}, true, {"K_KOMTET", "MEGJEGYZES"}},
      {"KOND", "KTBHELY", {"K_KONDT"}, false, {"K_KONDT", "KAPACITAS", "MEGJEGYZES"}},
      {"MEGSZAK", "MBH", {"Q_MEGSZA"}, true,
       Join({"KOZ_HAJTAS"}, kOwnership, {"GYART_SZAM", "GYARTAS_EV", "MEGJEGYZES"})},
      {"CSILLFOJ", "NCBHELY", {"Q_NFCSPF"}, true,
       Join({"FESZ_SZINT", "TELJESITME", "IMPEDANCIA", "OLAJ_TIPUS"}, kOwnership,
            {"GYARI_SZAM", "GYARTAS_EV", "UZEMBEH_EV", "MEGJEGYZES"})},
      {"SEGEDTRA", "TRBEEPHE", {"Q_SEGUTR"}, false,
       Join({"PRIMFESZ", "NVLTELJ"}, kOwnership, {"GYSZ", "GYARTASIEV", "MEGJEGYZES"})},
      {"SZ_TR", "TRBEEPHE", {"Q_SZABTR"}, false,
       Join({"SZABFOKSZ", "URJARVESZ"}, kOwnership, {"GYARI_SZAM", "GYARTEV", "UZHELYEV", "MEGJEGYZES"})},
      {"SZAKASZ", "SZAKBHEL", {"Q_SZAKA"}, true,
       Join({"K_FOKEJE", "K_SZAHTI", "NEVL_ARAM", "KOZ_HAJ_FO"}, kOwnership,
            {"GYARI_SZAM", "GYARTAS_EV", "MEGJEGYZES"})},
      {"SONTF", "SBH", {"Q_SOFO"}, true,
       Join({"VESZTESEG", "K_SOFOTE", "K_SOT"}, kOwnership,
            {"GYART_SZAM", "GYARTAS_EV", "UZEMBEH_EV", "REVIZIO_EV", "MEGJEGYZES"})},
      {"TRAFO_3F", "TRBEEPHE", {"Q_TRANSZ"}, false,
       Join({"K_PRIMER", "K_SEKUNDER", "K_TERCIER", "K_CSILLP1", "K_CSILLP2", "K_OLTIP", "GYARISZAM", "LELTSZAM",
             "FESZ1", "FESZ2", "FESZ3", "TELJ1", "TELJ2", "TELJ3", "DROP1_2", "DROP1_3", "DROP2_3", "K_TRHTIP",
             "SZABFOKSZ", "ASZIGARVAL", "URJARVESZ", "ROZARVE1_2", "ROZARVE1_3", "ROZARVE2_3", "UZORSZAMAL"},
            kOwnership, {"GYARTASIEV", "UZHELYEV", "MEGJEGYZES"})},
      {"TRAFO_1F", "TRBEEPHE", {"Q_TRANSZ"}, true,
       Join({"K_PRIMER", "K_SEKUNDER", "K_TERCIER", "K_CSILLP1", "K_CSILLP2", "K_OLTIP", "FESZ1", "FESZ2", "FESZ3",
             "TELJ1", "TELJ2", "TELJ3", "DROP1_2", "DROP1_3", "DROP2_3"},
            kOwnership, {"GYARISZAM", "LELTSZAM", "GYARTASIEV", "UZHELYEV", "UZORSZAMAL", "MEGJEGYZES"})},
      {"TULFESZV", "TLBH", {"Q_TFELE", "Q_TFEKO"}, true,
       Join({"EGYSSZAM", "FAZMUKSZ"}, kOwnership, {"GYARTASSZ", "GYARTEV", "MEGJEGYZES"})},
      {"ZK_FOJT", "ZTBH", {"K_ZALAFT"}, false, {"K_ZALAFT", "NVLARAM", "MEGJEGYZES"}},
  };
  return files;
}

// The fields of an installation file: identifier, keys, phase, then the operating
// fields not already among them.
std::vector<Field> InstallationFields(const InstallationFile& file) {
  std::vector<Field> fields = {{file.identifier, 'C', 24}};
  const auto has = [&](const char* name) {
    for (const Field& f : fields)
      if (std::strcmp(f.name, name) == 0) return true;
    return false;
  };
  for (const char* key : file.keys) fields.push_back({key, 'C', 6});
  if (file.perPhase) fields.push_back({"FAZIS", 'C', 2});
  for (const char* name : file.operating)
    if (!has(name)) fields.push_back({name, 'C', 12});
  return fields;
}

// A sample installation of the facility "ALBE" at 20 kV (identifier "ALBE" + "020" + the
// device's utility identifier).
std::string Installed(const char* device) { return std::string("ALBE020") + device; }

}  // namespace

namespace {

// The installations of the sample's 20 kV devices: the incomer's breaker Q1 (utility
// identifier MSZ1, one record per phase, its drive in "HAJ"), its disconnector Q2 (SZK2)
// and the transformer T1 (TR1); every other installation file holds a device of another
// facility only. With the catalogues of their types and the code table of the drives.
int TeronisInstallationsWrite(const std::string& at) {
  for (const InstallationFile& file : InstallationFiles()) {
    const std::vector<Field> fields = InstallationFields(file);
    std::vector<Record> records = {Values(fields, {{file.identifier, "BAJA020X1"}, {file.keys[0], "0001"}})};
    if (file.perPhase) records[0] = Values(fields, {{file.identifier, "BAJA020X1"}, {file.keys[0], "0001"}, {"FAZIS", "R"}});
    if (std::strcmp(file.name, "MEGSZAK") == 0)
      for (const char* phase : {"R", "S", "T"})
        records.push_back(Values(fields, {{"MBH", Installed("MSZ1")}, {"Q_MEGSZA", "0031"}, {"FAZIS", phase},
                                          {"K_TULAJ", "1"}, {"GYART_SZAM", std::string("M-") + phase},
                                          {"GYARTAS_EV", "2018"}}));
    if (std::strcmp(file.name, "SZAKASZ") == 0)
      for (const char* phase : {"1", "2", "3"})
        records.push_back(Values(fields, {{"SZAKBHEL", Installed("SZK2")}, {"Q_SZAKA", "0041"}, {"FAZIS", phase},
                                          {"NEVL_ARAM", "630"}, {"K_TULAJ", "1"}, {"GYARTAS_EV", "2018"}}));
    if (std::strcmp(file.name, "TRAFO_3F") == 0)
      records.push_back(Values(fields, {{"TRBEEPHE", Installed("TR1")}, {"Q_TRANSZ", "0051"}, {"FESZ1", "20"},
                                        {"FESZ2", "0,4"}, {"TELJ1", "630"}, {"K_TULAJ", "2"},
                                        {"GYARISZAM", "T-630-11"}, {"GYARTASIEV", "2017"}}));
    if (Write(at + file.name + ".Dbf", Table(fields, records, false)) != 0) return 1;
  }
  const std::vector<Field> drive = {{"MBH", 'C', 24}, {"K_MSHTIP", 'C', 4}, {"HAJTGYSZ", 'C', 12},
                                    {"HAJTGYEV", 'C', 6}, {"MEGJEGYZES", 'C', 24}};
  std::vector<Record> drives = {Values(drive, {{"MBH", "BAJA020X1"}, {"K_MSHTIP", "2"}})};
  for (const char* serial : {"H-1", "H-2", "H-3"})
    drives.push_back(Values(drive, {{"MBH", Installed("MSZ1")}, {"K_MSHTIP", "1"}, {"HAJTGYSZ", serial},
                                    {"HAJTGYEV", "2018"}}));
  if (Write(at + "HAJ.Dbf", Table(drive, drives, false)) != 0) return 1;
  const std::vector<Field> code = {{"KOD", 'N', 4}, {"ERTEK", 'C', 30}};
  const std::vector<Record> driveKinds = {{"1", "Rugóerőtárolós motoros"_cp.c_str()}, {"2", "Kézi"_cp.c_str()}};
  if (Write(at + "K_MSHTIP.Dbf", Table(code, driveKinds, true)) != 0) return 1;
  struct Catalogue {
    const char* name;
    std::vector<const char*> nameplate;
    Record (*record)(const std::vector<Field>&);
  };
  const Catalogue catalogues[] = {
      {"Q_MEGSZA",
       {"NVLFESZ", "NVLARAM", "NVLMSZAKKE", "HAJMUKELV", "KAPARMSZAK", "TERHATARAM", "DINHATARAM", "BEKAONIDO",
        "KIKAONIDO", "GYVKAPCSHI", "TEMEGSZAID", "KAPSZORA", "NSZAM", "ATMELLPOL", "OTOM_FAZ", "OLAJTOMEG",
        "HAJTTOM_FA", "KUSZOUT", "SPECFSZA", "VONATSZAB", "MEGJEGYZES"},
       [](const std::vector<Field>& f) {
         return Values(f, {{"TIPUS_KOD", "0031"}, {"MEGNEVEZES", "31-VMM 24 (vákuum)"_cp.c_str()},
                           {"GYARTO", "Kapcsológyár Zrt"_cp.c_str()}, {"NVLFESZ", "24"}, {"NVLARAM", "630"},
                           {"NVLMSZAKKE", "16"}});
       }},
      {"Q_SZAKA",
       {"NEVL_FESZ", "FK_NEV_ARA", "TERM_HATAR", "TR_HAT_FLK", "DIN_HATARA", "KUSZOUT", "T_FK_NELK", "T_EGY_FK",
        "SPECI_SZAM", "VON_SZABVA", "MEGJEGYZES"},
       [](const std::vector<Field>& f) {
         return Values(f, {{"TIPUS_KOD", "0041"}, {"MEGNEVEZES", "41-SZK 24"}, {"GYARTO", "Kapcsológyár Zrt"_cp.c_str()},
                           {"NEVL_FESZ", "24"}, {"FK_NEV_ARA", "630"}, {"TERM_HATAR", "16"}});
       }},
      {"Q_TRANSZ",
       {"FESZAT1", "FESZAT2", "FESZAT3", "NVLTEL1", "NVLTELJ2", "NVLTELJ3", "NVLAR1", "NVLAR2", "NVLAR3", "DROP1_2",
        "DROP1_3", "DROP2_3", "ZSIMP120KV", "ZSIMP20KV", "URJAARAM", "URJAVESZ", "ROZARVE1_2", "ROZARVE1_3",
        "ROZAVE2_3", "SZAFOKSZ", "BEPAVATI_N", "BEPAVATI_K", "HAJT_TIP", "SPECFSZAM", "KORVONRSZ", "OSSZTOMEG",
        "OLAJ_TOMEG", "SZALLTOMEG", "KIEMTOMEG", "SEGTELJFEL", "ZAJSZINT", "VENT_SZAM", "OLSZISZA", "VONSZABV",
        "MEGJEGYZES"},
       [](const std::vector<Field>& f) {
         return Values(f, {{"TIPUS_KOD", "0051"}, {"MEGNEVEZES", "51-OTR 630 kombi"}, {"GYARTO", "Trafógyár Kft"_cp.c_str()},
                           {"FESZAT1", "20"}, {"FESZAT2", "0,4"}, {"NVLTEL1", "630"}, {"OSSZTOMEG", "2150"}});
       }},
  };
  for (const Catalogue& c : catalogues) {
    const std::vector<Field> fields =
        WithTexts({{"TIPUS_KOD", 'C', 6}, {"MEGNEVEZES", 'C', 36}, {"GYARTO", 'C', 24}},
                  std::initializer_list<const char*>{}, 10);
    std::vector<Field> all = fields;
    for (const char* name : c.nameplate) all.push_back({name, 'C', 10});
    if (Write(at + c.name + ".Dbf", Table(all, {c.record(all)}, true)) != 0) return 1;
  }
  return 0;
}

}  // namespace

int TeronisSampleWrite(const char* folder) {
  const std::string teronis = std::string(folder) + "Teronis";
  CreateDirectoryA(teronis.c_str(), nullptr);
  const std::string at = teronis + "\\";
  // Current transformers of field N01 and their catalogue.
  const std::vector<Field> ct = WithTexts(
      {{"ARVALBEE", 'C', 24}, {"Q_ARVA", 'C', 6}, {"FAZIS", 'C', 2}},
      {"K_NPRAAT", "NEV_P_ARAM", "NEV_SZ_ARA", "SZEKMAG_SZ", "TELJ_1_MAG", "MAG_1_MERO", "PONT_1_MAG", "TELJ_2_MAG",
       "MAG_2_MERO", "PONT_2_MAG", "TELJ_3_MAG", "MAG_3_MERO", "PONT_3_MAG", "TELJ_4_MAG", "MAG_4_MERO", "PONT_4_MAG",
       "TELJ_5_MAG", "MAG_5_MERO", "PONT_5_MAG", "K_TULAJ", "K_UZEMEL", "K_STAT", "K_EH", "K_JM", "GYART_SZAM",
       "GYART_EV", "HITELES_EV", "MEGJEGYZES"},
      12);
  std::vector<Record> cts;
  for (const char* phase : {"R", "S", "T"})
    cts.push_back(Values(ct, {{"ARVALBEE", "ALBE120AV01"}, {"Q_ARVA", "0012"}, {"FAZIS", phase}, {"K_NPRAAT", "2"},
                              {"NEV_P_ARAM", "600"}, {"NEV_SZ_ARA", "1"}, {"K_TULAJ", "1"},
                              {"GYART_SZAM", std::string("A-") + phase}, {"GYART_EV", "2019"}}));
  const std::vector<Field> catalogue =
      WithTexts({{"TIPUS_KOD", 'C', 6}, {"MEGNEVEZES", 'C', 36}, {"GYARTO", 'C', 24}},
                {"NEVL_FESZ", "NEVL_PARAM", "NEV_SZARAM", "TERM_HATAR", "DINA_HATAR", "PONTOSO_1", "PONTOSO_2",
                 "PONTOSO_3", "PONTOSO_4", "PONTOSO_5", "TELJESIT_1", "TELJESIT_2", "TELJESIT_3", "TELJESIT_4",
                 "TELJESIT_5", "MSZ_BHAT_1", "MSZ_BHAT_2", "MSZ_BHAT_3", "MSZ_BHAT_4", "MSZ_BHAT_5", "PONT_HAT_1",
                 "PONT_HAT_2", "PONT_HAT_3", "PONT_HAT_4", "PONT_HAT_5", "KUSZOUT_1", "KUSZOUT_2", "KUSZOUT_3",
                 "OSSZTOMEG", "OLAJTOMEG", "VON_SZABVA", "MEGJEGYZES"},
                10);
  const std::vector<Record> types = {
      Values(catalogue, {{"TIPUS_KOD", "0012"}, {"MEGNEVEZES", "12-ÁTV 123 (olajszigetelésű)"_cp.c_str()},
                         {"GYARTO", "Mérőváltó Kft"_cp.c_str()}, {"NEVL_PARAM", "600"}, {"NEV_SZARAM", "1"},
                         {"TERM_HATAR", "31,5"}, {"OSSZTOMEG", "85"}})};
  // The bus bars of the facility.
  const std::vector<Field> bus = WithTexts(
      {{"AZONOSITO", 'C', 24}, {"K_GYUJSA", 'C', 4}},
      {"K_GYSINJ", "K_GYSSZT", "K_TULAJ", "K_UZEMEL", "K_STAT", "GYSINKERME", "GYSINTERH", "FAZISTAV", "FELFUGGMAG",
       "LEAGFAZTAV", "FESZKOZSZ", "MEGJEGYZES"},
      12);
  const std::vector<Record> buses = {
      Values(bus, {{"AZONOSITO", "ALBE020A"}, {"K_GYUJSA", "1"}, {"GYSINKERME", "500"}, {"GYSINTERH", "800"}}),
      Values(bus, {{"AZONOSITO", "ALBE020B"}, {"K_GYUJSA", "2"}, {"GYSINKERME", "300"}, {"GYSINTERH", "630"}})};
  const std::vector<Field> code = {{"KOD", 'N', 4}, {"ERTEK", 'C', 30}};
  const std::vector<Record> ratedCurrents = {{"1", "300 A"}, {"2", "600 A"}};
  const std::vector<Record> owners = {{"1", "Áramszolgáltató Zrt"_cp.c_str()}, {"2", "Magánhálózat"_cp.c_str()}};
  const std::vector<Record> busKinds = {{"1", "Al-sodrony 500"}, {"2", "Cső 100"_cp.c_str()}};
  if (Write(at + "ARVALT.Dbf", Table(ct, cts, false)) != 0) return 1;
  if (Write(at + "Q_ARVA.Dbf", Table(catalogue, types, true)) != 0) return 1;
  if (Write(at + "GYSIN.Dbf", Table(bus, buses, false)) != 0) return 1;
  if (Write(at + "K_NPRAAT.Dbf", Table(code, ratedCurrents, true)) != 0) return 1;
  if (Write(at + "K_TULAJ.Dbf", Table(code, owners, true)) != 0) return 1;
  if (Write(at + "K_GYUJSA.Dbf", Table(code, busKinds, true)) != 0) return 1;
  return TeronisInstallationsWrite(at);
}
