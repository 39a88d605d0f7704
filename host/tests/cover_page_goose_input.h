// Test support: a GOOSE input of the logic editor on the sample's =J01 cover page,
// bound to the input of F1's Op.general (GCB_Trip) that LD0 has drawn on page 1: the
// subscription written into the project database, and the steps that place the input
// from the gate palette, pick it with the modify command, choose that input in the pick
// box and save the page; and what the page shows of the placed input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "drawing_records.h"
#include "golden_png.h"
#include "sample_job_pdf.h"

inline constexpr const char* kCoverPageOne = "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/AramElso_1.Grf";

// The subscription in the project database; the answer of sqlite3 (the input's id).
inline std::string GooseInputSubscribed(const std::filesystem::path& root) {
  const std::filesystem::path db = root / "TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.sqlite";
  return SampleJobCommandOutput(
      "sqlite3 '" + db.string() +
      "' \"INSERT INTO IEC61850_DTSET_ASSIGN (SEQ, DATAATTRIBID, DATASETID, DATAID) VALUES (1, 1, 1, 1);"
      "INSERT INTO IEC61850_INPUT (LN0ID, GOCBID, DATAATTRIBID, PLANTYPE, POS_FIELD, POS_PAGE, POS_X, POS_Y)"
      " VALUES (1, 1, 1, 'CURRENT-COVER', 1, 1, 30, 40);"
      "SELECT MAX(ID) FROM IEC61850_INPUT;\" 2>&1");
}

// Page 1 of the field's cover pages shown.
inline constexpr const char* kCoverPageOneShown =
    "answer box \"Menti\" no\n"
    "command 8802\n"
    "wait idle\n"
    "window \"A létesítmény valamennyi tervlapja\" select 8001 2 select 1651 0 click 7\n"
    "wait idle\n";

// The input placed, bound in the pick box and the page saved.
inline constexpr const char* kGooseInputBound =
    "command 14652\n"
    "wait idle\n"
    "window \"Logikai kapuk\" click 12002\n"
    "wait idle\n"
    "mouse click left 150.0 200.0 drawing\n"
    "wait idle\n"
    "key escape\n"
    "wait idle\n"
    "answer dialog IEC_61850_Goose_Boolean_Box rows 1651 1 rows 8001 5 select 8001 4 select page:1651 0 click 1\n"
    "answer dialog BooleanModifyBox select 1651 0 click 32101 click 1\n"
    "command 14653\n"
    "wait idle\n"
    "mouse click left 50.0 200.0 drawing\n"
    "wait idle\n"
    "key escape\n"
    "wait idle\n"
    "command 1003\n"
    "wait idle\n"
    "command 101\n"
    "wait idle\n";

// The link end of the page's one Boolean element: its insertion point moved by the
// "Connect" block's link offset; and the block's linked point (field, page, X, Y).
struct BooleanOnPage {
  bool found = false;
  double linkX = 0, linkY = 0;
  int16_t linkedField = 0, linkedPage = 0;
  double linkedX = 0, linkedY = 0;
};

inline BooleanOnPage BooleanOf(const std::filesystem::path& page) {
  BooleanOnPage b;
  const std::string bytes = FileBytes(page);
  const size_t connect = bytes.rfind("Connect-V8.50");
  if (connect == std::string::npos || connect + 207 > bytes.size()) return b;
  double offset = 0;
  std::memcpy(&offset, bytes.data() + connect + 199, sizeof offset);
  std::memcpy(&b.linkedField, bytes.data() + connect + 18, sizeof b.linkedField);
  std::memcpy(&b.linkedPage, bytes.data() + connect + 24, sizeof b.linkedPage);
  std::memcpy(&b.linkedX, bytes.data() + connect + 26, sizeof b.linkedX);
  std::memcpy(&b.linkedY, bytes.data() + connect + 34, sizeof b.linkedY);
  for (const SavedRecord& r : SavedRecords(page)) {
    if (!r.live || r.type != REC_GROUP_START || r.graphicType != 900000 || r.payload.size() < sizeof(DbElemHeader))
      continue;
    double reference[2];
    std::memcpy(reference, r.payload.data() + offsetof(DbElemHeader, reference), sizeof reference);
    b.linkX = reference[0] + offset;
    b.linkY = reference[1];
    b.found = true;
  }
  return b;
}
