// The list of the cables by mounting place of the text and HTML documents: every end
// place of the list with the cables that start there, grouped by where they go.
#pragma once

namespace cablelists {

// Into the open document of the run: 0 done, 1 failed or stopped.
int PlaceCableListWrite();

}  // namespace cablelists
