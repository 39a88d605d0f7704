// A connection point level's jumper run kind after its wire flags, for a level of any
// table (`ConnectionPointEffectiveKind` reads the module-wide one).
#pragma once

#include <cstdint>

namespace modulelib {

struct ConnectionPointLevel;
int8_t ConnectionLevelEffectiveKind(const ConnectionPointLevel& level);

}  // namespace modulelib
