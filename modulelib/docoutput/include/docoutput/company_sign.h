// The company sign: the company name and two address lines that the documentation
// outputs print in their headers and footers, kept in "Cegjel.dat" of the module's
// data folder as three 21-byte buffers, byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace docoutput {

#pragma pack(push, 1)
struct [[gnu::packed]] CompanySignRecord {
  char name[21];
  char line1[21];
  char line2[21];
};
#pragma pack(pop)
static_assert(sizeof(CompanySignRecord) == 63);
static_assert(offsetof(CompanySignRecord, line1) == 21);
static_assert(offsetof(CompanySignRecord, line2) == 42);

constexpr char kCompanySignFile[] = "Cegjel.dat";

// The module-wide buffers the outputs read after ReadCompanySign; they start with the
// built-in sign.
CompanySignRecord& CompanySign();
const CompanySignRecord& CompanySignDefaults();

// The file's Windows path in the module's data folder.
std::string CompanySignPath();
// Fills the buffers from the file; a file that cannot be opened is written from the
// buffers instead. A short file changes only the bytes it covers.
void ReadCompanySign();
// Writes the buffers beside the file and puts them in its place whole; when that fails
// the old file is kept, the designer told which file could not be written (but not for
// a project without its data folder, which the built-in sign serves), and the result is
// false with the system error (GetLastError).
bool WriteCompanySign();
// One buffer as a text: at most 21 characters, as a full buffer has no terminating zero.
std::string CompanySignText(const char (&buffer)[21]);

}  // namespace docoutput
