#include "moduleentry/page_grid.h"

#include <cstdio>
#include <cstring>

#include "frame/frame_utils.h"
#include "moduleentry/module_entry.h"
#include "stores/designations.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kFrameKind = 12;
constexpr int kReferenceMode = 3929;

}  // namespace

void FormatPageGridReference(int32_t page, double x, double y, char* out) {
  out[0] = '\0';
  uint8_t* settings = ModuleSettingsRecord();
  int32_t mode = 0;
  bool tenUnits = false;
  if (settings) {
    if (settings[kFrameKind] == '-') {
      settings[kFrameKind] = 1;
      settings[0] = 1;
    }
    tenUnits = (settings[kFrameKind] & 0x04) != 0;
    std::memcpy(&mode, settings + kReferenceMode, sizeof mode);
    if (tenUnits && mode >= 2) {
      mode = 1;
      std::memcpy(settings + kReferenceMode, &mode, sizeof mode);
    }
  }
  int32_t column, row;
  PointToGridCell(x, y, &column, &row);
  if (mode >= 2) {
    char text[32] = "";
    PageGridRefFormat(page, column, row, text);
    if (mode == 2) {
      char* to = out;
      for (const char* from = text; *from; ++from)
        if (*from != ' ') *to++ = *from;
      *to = '\0';
    } else {
      std::snprintf(out, 32, "%s", text);
    }
    return;
  }
  const int32_t columnNumber = tenUnits ? column / 10 + 1 : column / 5 + 1;
  if (mode <= 0) {
    std::snprintf(out, 32, "%i/%i", page, columnNumber);
    return;
  }
  const int32_t rowNumber = tenUnits ? (row + 2) / 10 + 1 : row / 5 + 1;
  std::snprintf(out, 32, "%i/%i/%c", page, columnNumber, static_cast<char>('A' + rowNumber - 1));
}

}  // namespace modulelib
