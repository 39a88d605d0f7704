#include "gost_tables.h"

#include <cstring>
#include <utility>

#include "wirochart_device_tables.h"
#include "frame/geometry.h"
#include "text_measure.h"

using namespace modulekit;

namespace {

constexpr int kItems = 48;

// The text part and the trailing number of a designation (leading zeros of the number
// stay in the text part); number -1 when it ends in no digit.
std::pair<std::string, long> SplitNumber(const std::string& name) {
  size_t digits = name.size();
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  if (digits == name.size()) return {name, -1};
  while (digits < name.size() - 1 && name[digits] == '0') ++digits;
  const std::string number = name.substr(digits);
  if (number.size() > 9) return {name, -1};
  return {name.substr(0, digits), std::stol(number)};
}

bool WordSeparator(unsigned char c) {
  return (c >= 1 && c <= 32) || std::strchr("-/=.:;?!", c) != nullptr;
}

}  // namespace

int GostItemOrderMatch(int row, const DeviceTableRow& group, int* groupEnd) {
  std::vector<DeviceTableRow>& rows = DeviceTables().rows;
  if (row < 0 || row >= static_cast<int>(rows.size()) || !groupEnd) return 0;
  DeviceTableRow& r = rows[static_cast<size_t>(row)];
  for (int s = 0; s < kItems; ++s)
    if ((r.itemType[s] > 0) != (group.itemType[s] > 0)) return 0;
  // Each slot of the group takes a slot of the row with the same pair, once.
  int from[kItems];
  bool taken[kItems] = {};
  for (int s = 0; s < kItems; ++s) {
    from[s] = s;
    if (group.itemType[s] <= 0) continue;
    int found = -1;
    for (int t = 0; t < kItems && found < 0; ++t)
      if (!taken[t] && r.itemType[t] == group.itemType[s] && r.itemNominal[t] == group.itemNominal[s]) found = t;
    if (found < 0) return 0;
    taken[found] = true;
    from[s] = found;
  }
  const DeviceTableRow before = r;
  for (int s = 0; s < kItems; ++s) {
    const int t = from[s];
    r.itemType[s] = before.itemType[t];
    r.itemNominal[s] = before.itemNominal[t];
    std::memcpy(r.itemManufacturer[s], before.itemManufacturer[t], sizeof r.itemManufacturer[s]);
    std::memcpy(r.itemGroupName[s], before.itemGroupName[t], sizeof r.itemGroupName[s]);
    r.itemFlag[s] = before.itemFlag[t];
  }
  if (row > *groupEnd) DeviceRowMove(row, *groupEnd);
  *groupEnd += 1;
  return 1;
}

std::vector<std::string> GostDesignationList(const std::vector<std::string>& names) {
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = i + 1; j < names.size(); ++j)
      if (names[i] == names[j]) return names;
  std::vector<std::string> out;
  for (size_t i = 0; i < names.size();) {
    const auto [text, number] = SplitNumber(names[i]);
    size_t end = i + 1;
    if (number >= 0) {
      long next = number + 1;
      while (end < names.size()) {
        const auto [t, n] = SplitNumber(names[end]);
        if (t != text || n != next) break;
        ++end;
        ++next;
      }
    }
    if (end - i >= 3) {
      out.push_back(names[i] + "..." + names[end - 1]);
    } else {
      for (size_t k = i; k < end; ++k) out.push_back(names[k]);
    }
    i = end;
  }
  return out;
}

std::vector<std::string> WrapTextLines(const std::string& text, double width,
                                       const std::function<double(const std::string&)>& measure) {
  constexpr size_t kLineMaximum = 255;
  std::vector<std::string> lines;
  std::string line;
  size_t breakAfter = std::string::npos;  // in `line`: the last separator
  auto end = [&] {
    lines.push_back(line);
    line.clear();
    breakAfter = std::string::npos;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      end();
      ++i;
      continue;
    }
    if (c < 32) {
      if (!line.empty()) end();
      continue;
    }
    if (line.size() >= kLineMaximum || measure(line + text[i]) > width) {
      if (breakAfter != std::string::npos) {
        const std::string rest = line.substr(breakAfter + 1);
        line.resize(breakAfter + 1);
        end();
        line = rest;
      } else if (!line.empty()) {
        // No break point: the line is cut and marked.
        const char last = line.back();
        line.back() = '-';
        end();
        line.assign(1, last);
      }
      for (size_t k = 0; k < line.size(); ++k)
        if (WordSeparator(static_cast<unsigned char>(line[k]))) breakAfter = k;
    }
    line += text[i];
    if (WordSeparator(c)) breakAfter = line.size() - 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

int WrapTextBlock(const TextAttrib& attributes, const std::string& text, bool draw, double x, double y,
                  double width, double pitch, int rowsPerLine) {
  TextAttrib attrib = attributes;
  const auto lines = WrapTextLines(text, width, [&](const std::string& s) {
    return TxtBefHosszUserKiszamol(&attrib, s.c_str(), static_cast<int32_t>(s.size()));
  });
  for (const std::string& line : lines) {
    if (draw) TextRecordWrite(&attrib, x, y, 0.0, 0, line.c_str());
    y -= pitch;
  }
  return rowsPerLine * static_cast<int>(lines.size());
}
