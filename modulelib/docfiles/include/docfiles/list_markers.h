// The fixed texts that mark the special rows of the project's list files and the lists
// made from them: a device list's terminal and other-material entries, a cable list's
// other-material, common (between two fields, or the whole facility's) and faulty rows,
// and the editor's text of a value not given. They are compared with what the files hold
// and written into them, so they stay as they are whatever a string table says.
#pragma once

#include <cstddef>
#include <string_view>

#include "cp1250.h"

namespace modulekit {

inline constexpr const char* kNoneMark = "-Nincs!.."_cp;
inline constexpr const char* kTerminalItemMark = ":Sorkapocs.."_cp;
inline constexpr const char* kOtherMaterialMark = "!Egyéb.."_cp;
inline constexpr const char* kCommonMark = "Közös.."_cp;
inline constexpr const char* kFaultyRowMark = "-Hibás-.."_cp;

// The buffers that hold them, with their zero.
inline constexpr size_t kNoneMarkSize = 10;
inline constexpr size_t kTerminalItemMarkSize = 13;
inline constexpr size_t kOtherMaterialMarkSize = 9;
inline constexpr size_t kCommonMarkSize = 8;
inline constexpr size_t kFaultyRowMarkSize = 10;
static_assert(std::string_view(kNoneMark).size() + 1 == kNoneMarkSize);
static_assert(std::string_view(kTerminalItemMark).size() + 1 == kTerminalItemMarkSize);
static_assert(std::string_view(kOtherMaterialMark).size() + 1 == kOtherMaterialMarkSize);
static_assert(std::string_view(kCommonMark).size() + 1 == kCommonMarkSize);
static_assert(std::string_view(kFaultyRowMark).size() + 1 == kFaultyRowMarkSize);

}  // namespace modulekit
