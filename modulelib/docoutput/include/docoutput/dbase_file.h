// The dBase III files of the documentation lists: a 32-byte header with one 32-byte
// descriptor per character field, fixed-length records whose bytes 0-32 are blanks, and
// the single end byte 0x19 these lists have always ended with.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/file_beside.h"
#include "win32.h"

namespace docoutput {

struct DbaseField {
  const char* name;   // at most 10 characters
  int length;
};

// Header length and record length (with the deletion byte) of a field table.
int DbaseHeaderLength(const std::vector<DbaseField>& fields);
int DbaseRecordLength(const std::vector<DbaseField>& fields);
// Which day a header carries: the local date, or the system date in UTC.
enum class DbaseDate { kLocal, kUtc };
// The header with its descriptors and terminator, dated today.
std::string DbaseHeader(const std::vector<DbaseField>& fields, uint32_t records, DbaseDate date = DbaseDate::kLocal);
// One record: a blank deletion byte, each value left-aligned, cut to its field and
// padded; every byte 0-32 becomes a blank.
std::string DbaseRecord(const std::vector<DbaseField>& fields, const std::vector<std::string>& values);
// Every byte 0-32 of a record made elsewhere becomes a blank.
void DbaseBlanksPut(std::string& record);
constexpr char kDbaseEnd = 0x19;
// The end byte of the standard layout, which the cost lists end with.
constexpr char kDbaseEndStandard = 0x1A;

// A file being written: the header first with count 0, the records, then the header
// again with the count and the end byte.
class DbaseWriter {
 public:
  explicit DbaseWriter(std::vector<DbaseField> fields, DbaseDate date = DbaseDate::kLocal, char end = kDbaseEnd)
      : fields_(std::move(fields)), date_(date), end_(end) {}
  ~DbaseWriter();  // a file not finished is dropped, the old one kept
  DbaseWriter(const DbaseWriter&) = delete;
  DbaseWriter& operator=(const DbaseWriter&) = delete;
  // Starts the file beside its place (file_beside.h); false when it cannot be made.
  bool Create(const char* path);
  void Append(const std::vector<std::string>& values);
  // Passes every record, blanks included, through `convert` before it is written (a
  // code page conversion in place); the header and the descriptors stay as they are.
  void RecordConversionSet(void (*convert)(char*)) { convert_ = convert; }
  // A whole record laid out by the caller (its length the layout's), blanks put in.
  void AppendRecord(std::string record);
  uint32_t Count() const { return count_; }
  // Rewrites the header with the final count, appends the end byte and puts the file in
  // its place; false (the old file kept, Error() telling why) when any write failed.
  bool Finish();
  // Drops the file being written (a run that stopped): the old one stays.
  void Abandon();
  bool IsOpen() const;
  // The system error of the first failed write; 0 while none.
  DWORD Error() const;

 private:
  void Write(const std::string& bytes);
  std::vector<DbaseField> fields_;
  DbaseDate date_;
  char end_;
  std::unique_ptr<modulekit::FileBeside> file_;
  uint32_t count_ = 0;
  void (*convert_)(char*) = nullptr;
};

// The header phases of a list's file: -1 starts the file at the path with a header of no
// records (false when it cannot be made), 2 writes the header again with today's date
// and the final count and ends the file with its end byte (false when it could not be
// written whole).
bool WriteDbfHeader(DbaseWriter& file, int phase, const char* path);

}  // namespace docoutput
