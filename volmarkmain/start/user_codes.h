// The codes of the users, checked against a salted hash kept in the user list
// ("\TarvoWin32\UserSettings\Users.ini", section [Codes], one key per user name):
// the code a user types is never trusted by itself, and never stored in the clear.
#pragma once

#include <cstdint>

namespace volmark {

enum class UserCodeResult {
  Accepted,    // the code matches the user's entry
  Registered,  // a new user: the entry was made from this code
  Wrong,       // the code does not match
  Empty,       // no code given
  NotWritten,  // a new user whose entry could not be written
};

// PBKDF2-SHA256 rounds of a new entry: the current recommendation for stored codes. The
// count is kept in each entry, so entries of an earlier, smaller count still check.
constexpr int kUserCodeWorkFactor = 600000;
// The rounds an installation may set instead (its main ini, [UserCodes] WorkFactor),
// within what an entry may hold; anything else gives the program's own.
int UserCodeWorkFactorOf(int setting);

// Checks the code of the user against the list file, making the entry of a new user with
// `workFactor` rounds. An accepted entry of fewer rounds is stored again with that many,
// so the list grows stronger as its users log in.
UserCodeResult UserCodeCheck(const char* listPath, const char* userName, const char* code,
                             int workFactor = kUserCodeWorkFactor);

// The rights level from the first character of an accepted code: the four level
// letters give 4, 3, 1 and 0 in their order (exact compare); anything else gives 4.
uint8_t RightsLevelOf(const char* code, const char* letters);

}  // namespace volmark
