// Data amputation: the project's catalogue copies lose every entry that the project
// does not name, so that the project can be handed over small. Entries are marked from
// what the project uses first, then the unmarked ones are deleted list by list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One flag per catalogue element number (index 0 unused).
struct AmputationMarks {
  std::vector<int16_t> nominals = std::vector<int16_t>(16001, 0);
  std::vector<int16_t> constructs = std::vector<int16_t>(8193, 0);
  std::vector<int16_t> terminals = std::vector<int16_t>(8193, 0);
  std::vector<int16_t> materials = std::vector<int16_t>(8193, 0);
};

// Sets the flag of `element` when it lies in the table.
void AmputationMark(std::vector<int16_t>& table, int element);

// The device lists ("*.Kes", "*.Mis") of the folder (ending in a backslash): an entry
// filed under the category `other` names a material, any other a device nominal.
void MarkDeviceListFiles(const std::string& folder, const char* other, AmputationMarks& marks);
// The cable lists ("*.Kab") of the folder: a record under `other` names a material, any
// other a cable construct. Deleted entries and records name nothing.
void MarkCableListFiles(const std::string& folder, const char* other, AmputationMarks& marks);

// Deletes from the open cable catalogue `unit` every construct not marked and every
// cable type left without constructs; the lists are written back shortened. `log` gets
// one line per deleted construct ("type - construct" and `deleted`). The number of
// constructs deleted, or -1 when a read or write of the catalogue failed.
int PurgeCableDatabase(int unit, const AmputationMarks& marks, const char* deleted, std::vector<std::string>* log);

// The purge of the cable catalogue of the project folder: opened writable, copied aside
// first, purged, its state file reset and compacted. A purge that fails leaves the
// catalogue as it was. The constructs deleted, 0 when the catalogue does not open, -1
// after a failure.
int DataAmputationCables(const std::string& folder, const AmputationMarks& marks, const char* deleted,
                         std::vector<std::string>* log);
