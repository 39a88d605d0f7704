// The commands of the mounting place areas: the page's own place (10010, 13017), the
// name window (10011, 13018), the place identifier (10012) and its turn (10013). Their
// step functions and rubber band are the module's exports (include/wirograph.h).
#pragma once

void SetPageMountingPlace();
void NameWindowCommandStart();
void PlaceIdentifierCommandStart();
void PlaceNameRotateCommandStart();
