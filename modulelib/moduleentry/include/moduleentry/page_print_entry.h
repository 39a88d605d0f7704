// The entry of the page print library (Leafprint.dll, loaded by path for every print or
// page DXF export): the caller's whole page context, in the order the library takes it.
#pragma once

#include <cstdint>

#include "record_buffer_layout.h"

struct ApplDllVezMu;
namespace modulekit {
struct Ell;
}  // namespace modulekit
struct DrawingDataPage;

namespace modulelib {

// The library's file under the installation root and the name of its entry.
constexpr char kPagePrintLibrary[] = "\\TarvoWin32\\Volmark\\Leafprint.dll";
constexpr char kPagePrintEntry[] = "LeafprintasMain";

// host, Ell; the title block switch, its sheet and the page's sheet; the title block's
// memory record (by value) and its field text table; the settings record (byte 13 the
// current field) and the page and field state record (byte 7 the plan kind); the five
// planes of the logical page; the field's mounting places, field names, field groups,
// terminal types and bus wires; the symbol graphics buffer record; the page count and
// the place count of the field; the 255 field state words; the mode (non-zero prints,
// 0 exports the page as DXF); the symbol variant switch; 0.
typedef void (*LeafprintasMainProc)(ApplDllVezMu* host, modulekit::Ell* ell, int32_t titleBlockSwitch,
                                    DrawingDataPage* titleBlockSheet, DrawingDataPage* pageSheet,
                                    RecordBufferDesc titleBlockMemory, const char* const* titleBlockTexts,
                                    uint8_t* settings, uint8_t* pageField, int32_t* plane1, int32_t* plane2,
                                    int32_t* plane3, int32_t* plane4, int32_t* plane5, void* places,
                                    void* fieldNames, void* fieldGroups, void* terminalTypes, void* busWires,
                                    void* symbolBuffer, int32_t pageCount, int32_t placeCount,
                                    const int16_t* fieldStates, int32_t mode, int32_t variantSwitch, int32_t unused);

}  // namespace modulelib
