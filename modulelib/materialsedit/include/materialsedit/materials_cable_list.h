// The cable list the materials run takes its cables from: one list loaded at a time into
// the cable lists' memory from the data folder ("TarvoWin32\Data\" + name + ".Kab"), every
// older version converted; and its saving while it is changed.
#pragma once

namespace materialsedit {

// 1 read (an empty list too), 0 not read: a missing file, or one of no known version
// (the list is then empty with a current header).
int KabFileOpenRead(const char* name);
// 1 written, 0 unchanged or the file could not be made.
int KabFileSave(const char* name);

}  // namespace materialsedit
