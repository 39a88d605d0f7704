// dBase III writing for the documentation lists.
#include "docoutput/dbase_file.h"

#include <algorithm>
#include <cstring>

#include "frame/file_beside.h"
#include "win32_file.h"

using namespace modulekit;

namespace docoutput {

namespace {

void Put16(std::string& out, size_t at, uint16_t v) {
  out[at] = static_cast<char>(v & 0xFF);
  out[at + 1] = static_cast<char>(v >> 8);
}

void Put32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

int DbaseHeaderLength(const std::vector<DbaseField>& fields) { return 32 + 32 * static_cast<int>(fields.size()) + 1; }

int DbaseRecordLength(const std::vector<DbaseField>& fields) {
  int length = 1;
  for (const DbaseField& f : fields) length += f.length;
  return length;
}

std::string DbaseHeader(const std::vector<DbaseField>& fields, uint32_t records, DbaseDate date) {
  std::string out(static_cast<size_t>(DbaseHeaderLength(fields)), '\0');
  SYSTEMTIME today{};
  if (date == DbaseDate::kUtc) GetSystemTime(&today);
  else GetLocalTime(&today);
  out[0] = 3;
  out[1] = static_cast<char>(today.wYear - 1900);
  out[2] = static_cast<char>(today.wMonth);
  out[3] = static_cast<char>(today.wDay);
  Put32(out, 4, records);
  Put16(out, 8, static_cast<uint16_t>(DbaseHeaderLength(fields)));
  Put16(out, 10, static_cast<uint16_t>(DbaseRecordLength(fields)));
  size_t at = 32;
  for (const DbaseField& f : fields) {
    std::memcpy(&out[at], f.name, std::min<size_t>(std::strlen(f.name), 10));
    out[at + 11] = 'C';
    out[at + 16] = static_cast<char>(f.length);
    at += 32;
  }
  out[at] = 0x0D;
  return out;
}

std::string DbaseRecord(const std::vector<DbaseField>& fields, const std::vector<std::string>& values) {
  std::string out(static_cast<size_t>(DbaseRecordLength(fields)), '\0');
  size_t at = 1;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i < values.size()) {
      const std::string& v = values[i];
      std::memcpy(&out[at], v.data(), std::min(v.size(), static_cast<size_t>(fields[i].length)));
    }
    at += static_cast<size_t>(fields[i].length);
  }
  DbaseBlanksPut(out);
  return out;
}

void DbaseBlanksPut(std::string& record) {
  for (char& c : record)
    if (static_cast<unsigned char>(c) <= 32) c = ' ';
}

DbaseWriter::~DbaseWriter() = default;

bool DbaseWriter::Create(const char* path) {
  file_ = std::make_unique<FileBeside>(path);
  count_ = 0;
  if (!file_->Open()) return false;
  Write(DbaseHeader(fields_, 0, date_));
  return true;
}

void DbaseWriter::Append(const std::vector<std::string>& values) {
  if (!IsOpen()) return;
  std::string record = DbaseRecord(fields_, values);
  // A record holds no zero byte after its blanking, so it converts as one text.
  if (convert_) convert_(record.data());
  Write(record);
  ++count_;
}

void DbaseWriter::AppendRecord(std::string record) {
  if (!IsOpen()) return;
  record.resize(static_cast<size_t>(DbaseRecordLength(fields_)), ' ');
  DbaseBlanksPut(record);
  if (convert_) convert_(record.data());
  Write(record);
  ++count_;
}

bool DbaseWriter::Finish() {
  if (!IsOpen()) return false;
  const bool placed = SetFilePointer(file_->Handle(), 0, nullptr, FILE_BEGIN) == 0;
  Write(DbaseHeader(fields_, count_, date_));
  SetFilePointer(file_->Handle(), 0, nullptr, FILE_END);
  Write(std::string(1, end_));
  if (!placed) file_->Abandon();
  return placed && file_->Commit();
}

void DbaseWriter::Abandon() {
  if (file_) file_->Abandon();
}

bool DbaseWriter::IsOpen() const { return file_ && file_->IsOpen(); }

DWORD DbaseWriter::Error() const { return file_ ? file_->Error() : 0; }

void DbaseWriter::Write(const std::string& bytes) { file_->Write(bytes); }

bool WriteDbfHeader(DbaseWriter& file, int phase, const char* path) {
  if (phase == -1) return file.Create(path);
  if (phase == 2) return file.Finish();
  return true;
}

}  // namespace docoutput
