// The module string of an id with its default, cut to the buffer the text is kept in;
// the strip editors' texts go through it.
#pragma once

#include <cstddef>
#include <string>

std::string ModuleStringOr(int id, const char* fallback, size_t size);
