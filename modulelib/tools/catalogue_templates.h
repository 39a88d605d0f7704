// The installation's empty catalogue templates (root/TarvoWin32/Data): the device,
// cable, terminal and material catalogues and the place and cabinet symbol databases
// that a new project starts with, each with its identification text and the element
// slots of its kind.
#pragma once

#include <cstdint>

struct CatalogueTemplate {
  const char* base;             // the file name without ".Msf"
  int kind;                     // the catalogue kind the create is asked for
  int16_t levels[5];
  const char* identification;
};

// The six templates in the order they are written.
const CatalogueTemplate* CatalogueTemplates(int* count);
// Writes the one template of the base name into the folder (Windows form, ending in
// '\'), on the unit given; 0 when it was written.
int CatalogueTemplateWrite(int unit, const char* folder, const char* base);
