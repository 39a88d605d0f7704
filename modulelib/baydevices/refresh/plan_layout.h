// Where the refresh puts the boxes of the communication devices on the communication
// plan page: one column per field letter ("BCDEFGHJKLMNT"), a column's x taken from the
// boxes already there, a new box in the next free slot of 60 x 15 below them. Works on
// the refresh's device list; no window.
#pragma once

#include <cstdint>

#include "baydevices/tiny_apparat.h"

namespace baydevices {

inline constexpr char kCommunicationColumnLetters[] = "BCDEFGHJKLMNT";
inline constexpr double kSlotUnset = -100.0;

// The letter of an entry: the first character of the name of the field that owns the
// device's mounting place; 0 for none.
char CommunicationEntryLetter(const CommunicationDeviceEntry& entry);
// The next slot after (x, y): a first column at x 10, a new column 130 to the right,
// rows 20 apart from y 20 on page 1 and -2.5 on any other page.
void NextCommunicationSlot(double* x, double* y, int32_t page);
// The x most of the positioned boxes of the letter share (-100 when none is positioned).
double CommunicationColumnX(char letter);
// Positions every unpositioned entry of the list in its letter's column, in list order;
// `place` is called for every entry of a column letter, positioned or new, in that
// order. Stops when the keep-running word is cleared.
void CommunicationPlanLayout(int32_t page, void (*place)(const CommunicationDeviceEntry& entry));

}  // namespace baydevices
