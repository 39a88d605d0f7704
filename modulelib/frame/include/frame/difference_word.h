// The difference word: the host record's word (`ModuleOptionBits`) of the difference
// display, which the shell sets up from its ini and the user's switches, the deviation box
// changes, and the modules turn while they show or store differences. The shell and every
// module reach it through their own host record, which is the one record they share, so
// there is no second copy of it that could disagree.
#pragma once

#include <cstdint>

namespace modulekit {

// Bits the modules turn: the difference drawing is in front (the shell's "InFront"), the
// page shows differences, a page walk that takes no lock, the page is locked by another
// user, the display is suspended.
constexpr int32_t kDifferenceInFront = 0x20;
constexpr int32_t kDifferenceOnPage = 0x40;
constexpr int32_t kDifferencePageWalk = 0x80;
constexpr int32_t kDifferenceLockedByOther = 0x100;
constexpr int32_t kDifferenceSuspended = 0x200;

// 0 without a host record; the set does nothing then: there is no difference display.
int32_t DifferenceWord();
void DifferenceWordSet(int32_t word);

}  // namespace modulekit
