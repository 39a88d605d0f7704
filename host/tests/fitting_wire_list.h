// Test support for the end-to-end tests of the fitting plans' dBASE wire list: the list's
// records read with python's dbfread.
#pragma once

#include <filesystem>
#include <string>

#include "sample_job_pdf.h"

// The wire list's records, one a line: FROM_SIGN FROM_POINT > TO_FIELD TO_PLACE TO_SIGN
// TO_POINT, then the wire type and the state letter (code page 852, the conversion the
// installation ships).
inline std::string WireListRecords(const std::filesystem::path& file) {
  return SampleJobCommandOutput(
      "/usr/bin/python3 -c \"import dbfread, sys\n"
      "for r in dbfread.DBF(sys.argv[1], encoding='cp852', char_decode_errors='strict'):\n"
      "  print(r['FROM_SIGN'] + r['FROM_POINT'] + '>' + r['TO_FIELD'] + r['TO_PLACE'] + r['TO_SIGN'] +"
      " r['TO_POINT'] + ' ' + r['UJJEL'].strip())\n\" '" +
      file.string() + "' 2>&1");
}
