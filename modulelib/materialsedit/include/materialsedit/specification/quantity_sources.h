// Where the specification's occurrences come from: the lists and materials of the
// fields' mounting places, the project-wide device list files and the project cable
// list, with their multipliers, the status rule of the list options and the
// other-material marker applied once here, the end materials of the catalogue cables,
// and the material number check of an item.
#pragma once

#include <cstdint>

#include "materialsedit/devices_list_item.h"
#include "materialsedit/specification/specification_lists.h"

// Offsets of the project cable list's 813-byte record.
namespace materialsedit::kab {
constexpr int kName = 3;
constexpr int kReference = 320;
constexpr int kElement = 454;
constexpr int kStatus = 467;
constexpr int kLength = 468;
constexpr int kOwnLengthFlag = 478;
constexpr int kOwnLength = 479;
constexpr int kEndFlag = 505;
constexpr int kEndKind[2] = {508, 594};
constexpr int kEndMaterial[2][2] = {{518, 555}, {604, 641}};
}  // namespace materialsedit::kab

namespace materialsedit {

// The device list entry passes the list options' status rule.
bool SpecificationStatusPasses(int status);

// Every source: the mounting places of the selected fields, then the project-wide lists,
// while the keep-running word holds.
void PlaceOccurrencesCollect();
// One field (0-based) of the selected field groups: its selected places' lists and
// materials. 1 stops the walk (the field could not be opened, or the user stopped).
int FieldPlaceOccurrencesCollect(int fieldIndex);
// The open field's place selection and multipliers, as the run reads them.
void PlaceSelectionLoad();
// A place's devices list (0) or terminal list (1) into the list editor's entry buffer.
void PlaceDevicesListRead(int placeIndex, int which);
// The occurrences of one place (record index) of field `fieldIndex` (0-based).
void PlaceOccurrencesRead(int fieldIndex, int placeIndex);
// The two project device list files (".Kes", ".Mis") that the list includes.
void DevicesListFilesCollect();
// The entries of a project device list as project-wide occurrences, quantities times
// `multiplier`.
void DevicesListOccurrencesAdd(const DevicesListItem* entries, int32_t count, double multiplier);
// The project cable list of the run: other materials, end materials and cables.
void CableListOccurrencesAdd();
// The end materials of a catalogue cable: two per cable of every occurrence.
void CableEndMaterialsAdd(CableItem cable, const ManufacturerReference& reference);
// The finding of an item whose material number was generated (it starts with "X"): message
// 752, the line that names the item and the line with the number.
void GeneratedNumberLogged(const char* line, const char* number);
// The material number of a catalogue element into `destination` (15 characters), checked
// by the list's number options; unit 8 takes the number already in `number`. `line`
// names the item in the error list. Nothing is done while material numbers are off.
void MaterialNumberRead(int unit, int level, int32_t element, char* destination, const char* line,
                        const char* number = nullptr);

}  // namespace materialsedit
