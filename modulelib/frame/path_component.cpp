// One path component from a name of the project's data.
#include "frame/path_component.h"

#include <cctype>
#include <cstring>

namespace modulekit {

namespace {

bool RefusedCharacter(unsigned char c) { return c < 32 || c == 127 || std::strchr("\\/:*?\"<>|", c) != nullptr; }

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 name devices whatever follows their first dot.
bool DeviceName(std::string_view name) {
  const std::string_view stem = name.substr(0, name.find('.'));
  std::string upper;
  for (char c : stem) upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  while (!upper.empty() && upper.back() == ' ') upper.pop_back();
  if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL") return true;
  return upper.size() == 4 && (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0) &&
         upper[3] >= '1' && upper[3] <= '9';
}

}  // namespace

std::string PathComponentMake(std::string_view name) {
  std::string out;
  out.reserve(name.size() + 1);
  for (char c : name) out.push_back(RefusedCharacter(static_cast<unsigned char>(c)) ? '_' : c);
  if (out.empty()) return out;
  if (out.find_first_not_of('.') == std::string::npos) return "_";
  for (size_t end = out.size(); end > 0 && (out[end - 1] == '.' || out[end - 1] == ' '); --end) out[end - 1] = '_';
  if (DeviceName(out)) out.insert(out.begin(), '_');
  return out;
}

bool PathComponentIsSafe(std::string_view name) { return !name.empty() && PathComponentMake(name) == name; }

}  // namespace modulekit
