// The cable lists module's own ways of the shared module code, chosen when its library is
// loaded: a text removed from a combo box's history leaves the edit field empty, an older
// name, type or nominal list whose count had to be cut reads as empty, a cable record
// takes the default cable after the default type was checked against the project's own
// cable catalogue, and the main settings' defaults leave their last 64 bytes zero, which
// the upgrade leaves alone.
#pragma once

void CableListSharedVariantsSet();
