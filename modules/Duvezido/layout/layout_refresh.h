// The refresh of every placed layout symbol of the mounting place: the symbol data of the
// cabinet and the devices read again from their databases, every placed cabinet view and
// device symbol found on the place's layout pages (where the user may have moved or
// turned it), deleted and drawn again from the current symbols at its found point.
#pragma once

// Button 16031 of the layout list window.
void RefreshPlacedLayoutSymbols();
