// The TERONIS dBASE III reader: header and field descriptors checked before any record
// is trusted, so that a damaged export is refused with its message and never read past.
#include "dbf_reader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frame/module_root.h"
#include "le_bytes.h"
#include "plans/error_log.h"
#include "utilitymode/utility_mode.h"
#include "win32_file.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kHeaderBytes = 32;
constexpr int32_t kDescriptorBytes = 32;
constexpr uint8_t kDescriptorEnd = 0x0D;

void FileDetail() {
  char line[400];
  std::snprintf(line, sizeof line, "  File:'%s'", DbfReader().fileName);
  HibaNaplo(kErrorContinuation, line);
}

int Refuse(int32_t message) {
  ErrorListAddMessage(message, -1, -1, -1);
  FileDetail();
  return 1;
}

bool ReadExact(void* buffer, DWORD bytes) {
  DWORD got = 0;
  return ReadFile(DbfReader().file, buffer, bytes, &got, nullptr) && got == bytes;
}

// The fields must lie inside a record, or a field text would be read past it.
bool FieldsInsideRecord(const uint8_t* descriptors, int32_t descriptorBytes, int32_t recordLength) {
  int32_t end = 1;
  for (int32_t at = 0; at + kDescriptorBytes <= descriptorBytes; at += kDescriptorBytes) {
    if (descriptors[at] == kDescriptorEnd) break;
    end += descriptors[at + 16];
  }
  return end <= recordLength;
}

bool WantedInsideRecord(const DbfWantedField* wanted, int32_t recordLength) {
  for (int i = 0; i < kDbfWantedFields; ++i) {
    if (wanted[i].name[0] == 0) continue;
    const int32_t offset = wanted[i].offset;
    if (offset < 1 || offset + int32_t{wanted[i].length} > recordLength) return false;
  }
  return true;
}

}  // namespace

DbfReaderState& DbfReader() {
  static DbfReaderState state;
  return state;
}

int DbfFileOpen(const char* name) {
  DbfReaderState& s = DbfReader();
  DbfFileClose();
  // The TERONIS folder lies in the catalogue data folder in force (the utility centre
  // folder, the system data folder or the project's ".All" folder); a folder without a
  // drive lies on the installation's.
  const char* catalogues = utilitymode::CatalogueDataFolder();
  std::string folder = catalogues[0] != 0 ? catalogues : s.catalogueFolder;
  if (folder.empty()) folder = "TarvoWin32\\Data\\";
  const bool rooted = folder[0] == '\\' || (folder.size() > 1 && folder[1] == ':');
  if (!rooted) folder = std::string(ModuleInstallRoot()) + folder;
  std::snprintf(s.fileName, sizeof s.fileName, "%sTeronis\\%s.Dbf", folder.c_str(), name ? name : "");
  s.recordCount = s.recordLength = 0;
  s.file = CreateFileA(s.fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  if (s.file == INVALID_HANDLE_VALUE) return Refuse(kDbfOpenFailed);
  return 0;
}

int DbfHeaderRead(DbfWantedField* wanted) {
  DbfReaderState& s = DbfReader();
  uint8_t version = 0;
  if (!ReadExact(&version, 1)) return Refuse(kDbfNothingRead);
  if (version != 3) return Refuse(kDbfNotDbase3);
  uint8_t header[kHeaderBytes];
  SetFilePointer(s.file, 0, nullptr, FILE_BEGIN);
  if (!ReadExact(header, kHeaderBytes)) return Refuse(kDbfShortHeader);
  const int32_t recordCount = le::I32(header + 4);
  const int32_t headerLength = le::I16(header + 8);
  const int32_t recordLength = le::I16(header + 10);
  const int32_t descriptorBytes = headerLength - kHeaderBytes;
  if (descriptorBytes < 0) return Refuse(kDbfShortDescriptors);
  std::vector<uint8_t> descriptors(static_cast<size_t>(descriptorBytes));
  if (descriptorBytes > 0 && !ReadExact(descriptors.data(), static_cast<DWORD>(descriptorBytes)))
    return Refuse(kDbfShortDescriptors);
  for (int i = 0; i < kDbfWantedFields; ++i) {
    if (wanted[i].name[0] == 0) continue;
    if (DbfFieldLocate(descriptors.data(), descriptorBytes, i, wanted) != 0) return 1;
  }
  if (recordLength < 1 || recordLength > kDbfRecordMost ||
      !FieldsInsideRecord(descriptors.data(), descriptorBytes, recordLength) ||
      !WantedInsideRecord(wanted, recordLength))
    return Refuse(kDbfShortDescriptors);
  s.recordCount = recordCount;
  s.recordLength = recordLength;
  if (recordCount < 1) return Refuse(kDbfNoRecords);
  SetFilePointer(s.file, headerLength, nullptr, FILE_BEGIN);
  return 0;
}

int DbfFieldLocate(const uint8_t* descriptors, int32_t descriptorBytes, int wantedIndex,
                   DbfWantedField* wanted) {
  DbfWantedField& w = wanted[wantedIndex];
  char name[12] = {};
  std::memcpy(name, w.name, sizeof w.name);
  int32_t offset = 1;
  for (int32_t at = 0; at + kDescriptorBytes <= descriptorBytes; at += kDescriptorBytes) {
    const uint8_t* d = descriptors + at;
    if (d[0] == kDescriptorEnd) break;
    char fieldName[12] = {};
    std::memcpy(fieldName, d, 11);
    const uint8_t length = d[16];
    if (std::strcmp(fieldName, name) == 0) {
      w.offset = offset;
      w.type = static_cast<char>(d[11]);
      w.decimals = d[17];
      if (length < w.length) w.length = length;
      return 0;
    }
    offset += length;
  }
  ErrorListAddMessage(kDbfFieldMissing, -1, -1, -1);
  FileDetail();
  char line[40];
  std::snprintf(line, sizeof line, "  Field:'%s'", name);
  HibaNaplo(kErrorContinuation, line);
  return 1;
}

void DbfFieldText(const uint8_t* record, int wantedIndex, const DbfWantedField* wanted,
                  char* out, int32_t outSize) {
  if (outSize <= 0) return;
  out[0] = 0;
  const DbfWantedField& w = wanted[wantedIndex];
  int32_t length = w.length;
  const char* field = reinterpret_cast<const char*>(record) + w.offset;
  while (length > 0 && field[length - 1] == ' ') --length;
  int32_t used = 0;
  for (int32_t i = 0; i < length && used + 1 < outSize; ++i)
    if (field[i] != ' ') out[used++] = field[i];
  out[used] = 0;
  if (w.type != 'N') return;
  char number[64];
  std::snprintf(number, sizeof number, "%s", out);
  if (w.decimals == 0)
    std::snprintf(out, static_cast<size_t>(outSize), "%i", std::atoi(number));
  else
    std::snprintf(out, static_cast<size_t>(outSize), "%.f", std::atof(number));
}

int DbfRecordRead(uint8_t* record, int32_t size) {
  DbfReaderState& s = DbfReader();
  if (s.file == INVALID_HANDLE_VALUE || s.recordLength < 1 || size < s.recordLength) return 0;
  return ReadExact(record, static_cast<DWORD>(s.recordLength)) ? 1 : 0;
}

void DbfFileClose() {
  DbfReaderState& s = DbfReader();
  if (s.file != INVALID_HANDLE_VALUE) CloseHandle(s.file);
  s.file = INVALID_HANDLE_VALUE;
}
