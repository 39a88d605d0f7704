// The materials run's cable list.
#include "materialsedit/materials_cable_list.h"

#include "cablelists/cable_list.h"

namespace materialsedit {

int KabFileOpenRead(const char* name) { return cablelists::LoadKabFile(name ? name : ""); }

int KabFileSave(const char* name) { return cablelists::SaveKabFile(name ? name : ""); }

}  // namespace materialsedit
