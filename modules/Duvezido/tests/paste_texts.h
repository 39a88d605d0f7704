// The live texts of the paste buffer, where the module generates its drawings before
// they are placed: their characters, position, angle and alignment.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "grafik_record.h"
#include "record_api.h"
#include "work_area.h"

struct PasteText {
  std::string text;
  double x = 0, y = 0, angle = 0;
  int32_t alignment = -1;
};

inline std::vector<PasteText> PasteTexts() {
  std::vector<PasteText> texts;
  DrawingDataAdress(0);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t != REC_TEXT) continue;
    record_data_read(t);
    TextAttrib a{};
    int32_t count = 0;
    double at[2] = {};
    char chars[MAX_RECORD_TEXT_CHARS + 1] = {};
    GetText(&a, &count, at, chars);
    texts.push_back({std::string(chars, static_cast<size_t>(std::clamp(count, 0, MAX_RECORD_TEXT_CHARS))), at[0], at[1],
                     a.angle, a.alignment});
  }
  DrawingDataAdress(1);
  return texts;
}

inline const PasteText* PasteTextFind(const std::vector<PasteText>& texts, const std::string& text) {
  for (const PasteText& t : texts)
    if (t.text == text) return &t;
  return nullptr;
}
