// The sample project's device catalogue ("Keszulek") and circuit symbol database
// ("Rezevovo"): the device types of a 20/0.4 kV substation with their nominal data,
// connection points, circuit symbols and structure drawings, each nominal row priced in its
// cost record, and the circuit symbol set.
#pragma once

#include <cstdint>
#include <string>

// Writes both into the project folder `all` (a Windows path ending with '\'). Segbase
// must be started. 0 when done.
int SampleCircuitCataloguesWrite(const std::string& all);

// Writes the device catalogue alone, on the given unit, with the element slots given
// (levels 0-4), or the sample's own when none are. 0 when done.
int SampleDeviceCatalogueWrite(int unit, const char* folder, const int16_t* levels = nullptr);

// Writes the device catalogue with the group of the circuit pages' own devices (push
// buttons, lamps, auxiliary circuit breakers, the thermometer) whether the sample places
// them or not: the installation's central and data folder catalogues, which a project
// copies, hold every item the sample may use, each under the sample's own numbers.
int FullDeviceCatalogueWrite(int unit, const char* folder, const int16_t* levels = nullptr);

// Writes the cost record of a catalogue element: the record a fresh entry starts with,
// with the list price of one unit in forints and its quantity unit (a catalogue entry's
// is "db", a piece). 0 when written.
int CatalogueCostWrite(int unit, int level, int element, int segment, double price,
                       const char* quantityUnit = "db");

// A catalogue item of the sample's device catalogue: its type (level-3 element) and one
// nominal data row of the type (level-4 element), with their names as the elements
// carry them.
struct SampleCatalogueItem {
  int16_t type = 0;
  int16_t nominal = 0;
  std::string typeName;
  std::string nominalText;
};
// The item of type `typeName`'s nominal row `row` (0 its first); false when the
// catalogue holds no such type or row.
bool SampleCatalogueItemOf(const char* typeName, int row, SampleCatalogueItem& item);
