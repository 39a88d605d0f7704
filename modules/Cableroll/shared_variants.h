// The cable lists module's own ways of the shared module code, chosen when its library is
// loaded: a text removed from a combo box's history leaves the edit field empty, and an
// older name, type or nominal list whose count had to be cut reads as empty.
#pragma once

void CableListSharedVariantsSet();
