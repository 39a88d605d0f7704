// The parts of a Routewise request: the project name it begins with, and a request
// composed by hand.
#include <cstdio>
#include <cstring>
#include <string>

#include "routewise_link.h"

namespace volmark {

int32_t RoutewiseProjectName(const char* text, char* name, int32_t size) {
  if (!text || !name || size <= 0) return 0;
  name[0] = 0;
  const char* end = std::strchr(text, ' ');
  const size_t length = end ? static_cast<size_t>(end - text) : std::strlen(text);
  if (length == 0 || length > kRoutewiseProjectNameMax || length >= static_cast<size_t>(size)) return 0;
  std::memcpy(name, text, length);
  name[length] = 0;
  // The name becomes part of a path: nothing in it may lead out of the projects folder.
  if (name[0] == '.' || std::strstr(name, "..") || std::strpbrk(name, "\\/:*?\"<>|")) {
    name[0] = 0;
    return 0;
  }
  return 1;
}

void RoutewiseRequestCompose(const char* project, const char* const fields[4], char* out, int32_t size) {
  static const char* const kMarks[4] = {" =", " +", " -", " :"};
  std::string request(project);
  for (int32_t k = 0; k < 4; ++k)
    if (fields[k] && fields[k][0]) request += std::string(kMarks[k]) + fields[k];
  std::snprintf(out, static_cast<size_t>(size), "%s", request.c_str());
}

}  // namespace volmark
