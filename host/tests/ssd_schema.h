// Test support: an SSD file checked by xmllint against the SCL schema of the tests'
// fixtures (SCL_SCHEMA). The schema fixes the revision at "B"; the files declare "A",
// whose grammar is the same, so a copy with the revision changed is checked.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "golden_png.h"
#include "sample_job_pdf.h"

// What xmllint says of the file: "<work>/revision_b.ssd validates\n" when it is valid.
inline std::string SchemaErrors(const std::filesystem::path& ssd, const std::filesystem::path& work) {
  std::string text = FileBytes(ssd);
  const std::string declared = "version=\"2007\" revision=\"A\"";
  const size_t at = text.find(declared);
  if (at == std::string::npos) return "no revision A in the SCL element";
  text.replace(at, declared.size(), "version=\"2007\" revision=\"B\"");
  const std::filesystem::path copy = work / "revision_b.ssd";
  std::ofstream(copy, std::ios::binary | std::ios::trunc) << text;
  return SampleJobCommandOutput("xmllint --noout --schema '" + std::string(SCL_SCHEMA) + "' '" + copy.string() +
                                "' 2>&1");
}
