// The installation's sample project: a 20/0.4 kV substation ("Mintaprojekt") with three
// fields (20 kV incomer, transformer, 0.4 kV distribution) and its designed common part
// (whose single-line page the explorer sample draws), their mounting places,
// devices, bus wires and cables, the project's apparatus and material catalogues and
// its SQLite database with the protection relay's IEC 61850 objects. Everything is
// written through the module library's own writers.
#pragma once

// The PELO/SORAN variant is the same substation as a utility's project of facility
// "ALBE": its plans carry the facility as their code, its fields are named by their
// voltage letters (J01 20 kV, T01 the transformer, N01 0,4 kV), its bus bars as the
// utility's asset data names them ("20A", "20B"), and its devices are placed on the
// single-line pages with the utility identifiers of the asset data.
// The BELIX variant is the ordinary sample with its fields named by the registry's
// voltage letters (J01 and J02 20 kV, N01 0,4 kV) and, as the PELO variant, its
// devices, bus bars and the fields' single-line pages on the common part too.
enum class SampleVariant { kOrdinary, kPelo, kBelix };
constexpr char kSamplePeloFacility[] = "ALBE";
// The PELO/SORAN variant's project data file carries the utility's project mark.
constexpr char kSamplePeloProjectMark[] = "<QXV Monolineas: V1.00>";
// The BELIX variant's project data file carries the DUNO utility's project mark.
constexpr char kSampleBelixProjectMark[] = "<DUNO SingleLine:V2.00>";

// Writes folder + "Mintaprojekt.All\..." (folder a Windows path ending with '\'); the
// schema scripts are taken from installRoot. Segbase must be started. 0 when done.
int SampleProjectWrite(const char* folder, const char* installRoot,
                       SampleVariant variant = SampleVariant::kOrdinary);

constexpr char kSampleProjectName[] = "Mintaprojekt";
// The element by which field `list` (1-3) knows the mounting place of field `placed`:
// every field's own place is the first element of its files; the transformer's list
// holds the incomer's place, where their common cable ends, under an element of its own,
// the second. A place the list does not hold is known by its own field's element.
int SamplePlaceElement(int list, int placed);
// The name of field 1-3 in the variant being written, without its '='.
const char* SampleFieldDesignation(int field);
// The number of the device of sample field `field` (1-3) with that designation, among its
// own devices and those that only its circuit diagram pages draw; 0 for none.
int SampleDeviceNumber(int field, const char* designation);
