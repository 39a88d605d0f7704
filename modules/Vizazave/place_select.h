// Command 13403: the mounting place chosen from the field's place list
// ("SzerhelyKivBox") and made current, on the first fitting page of the chosen place.
#pragma once

// 0 when another place became current, non-zero when the place stayed as it was
// (Cancel, the same place, or a current page that could not be stored).
int MountingPlaceSelectCommand();
