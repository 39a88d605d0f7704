// One word of a command line for a program the system starts, written so that the
// program's start splits it back into the one argument it is.
#pragma once

#include <string>

namespace modulekit {

// The word as it stands when it holds no blank, tab or quote; else in quotes, each quote
// escaped by a backslash and the backslashes before a quote or the closing quote
// doubled, so that a folder ending in a backslash or a name holding a quote stays whole.
std::string CommandLineArgument(const std::string& argument);

}  // namespace modulekit
