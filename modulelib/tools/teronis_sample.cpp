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
#include "le_bytes.h"
#include "win32_file.h"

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

int Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  const bool whole = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                     written == bytes.size();
  CloseHandle(file);
  return whole ? 0 : 1;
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

}  // namespace

int TeronisSampleWrite(const char* folder) {
  const std::string teronis = std::string(folder) + "Teronis";
  CreateDirectoryA(teronis.c_str(), nullptr);
  const std::string at = teronis + "\\";
  // Current transformers of field E01 and their catalogue.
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
      Values(bus, {{"AZONOSITO", "ALBE120A"}, {"K_GYUJSA", "1"}, {"GYSINKERME", "500"}, {"GYSINTERH", "800"}}),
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
  return Write(at + "K_GYUJSA.Dbf", Table(code, busKinds, true));
}
