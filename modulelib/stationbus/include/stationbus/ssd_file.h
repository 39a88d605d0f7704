// The SSD file of a project: the IEC 61850-6 System Specification Description of the
// substation as its single-line pages draw it, written through the module library's XML
// writer from the element and node lists of the evaluation run, the project's voltage
// levels and the logical nodes of the project database. The writer keeps no state
// between exports; it changes only the exported bit of the element records.
#pragma once

#include <cstdint>

namespace modulelib {
class LogicalDevice;
class LogicalNode;
}  // namespace modulelib

namespace stationbus {

struct SsdElement;

// The SCL namespace of IEC 61850-6 and the header's version and revision.
inline constexpr char kSclNamespace[] = "http://www.iec.ch/61850/2003/SCL";
inline constexpr char kSchemaInstanceNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr char kSsdExportVersion[] = "V8.50.131001";

// Writes the document beside the file and puts it in place when whole; true then. An
// XML writer failure ends it at once, keeps the last file and gives false, with the
// system error in XmlWriteError(). The document is always closed.
bool WriteSsdFile(const char* projectName, const char* path, const char* plantName1,
                  const char* plantName2, const char* designerName, int32_t errorCount);

// The sub-writers: true on an XML writer failure, except where said.
// Copies the name of level `level` (0..11) into `levelName` (16 bytes) and writes the
// VoltageLevel start tag with its Voltage.
bool WriteSsdVoltageLevel(int level, char* levelName);
bool WriteSsdBayStart(const char* bayName);
// The three Private elements of page and position.
bool WriteSsdPosition(int page, double x, double y);
// The terminals of an element (for a power transformer each in its winding).
bool WriteSsdTerminal(const char* projectName, const SsdElement& element);
// The LNode elements of a secondary device: true when all were written; false when its
// physical device or its logical devices and nodes cannot be read (logged) or a write
// failed.
bool WriteSsdLogicalNodes(const SsdElement& element);
bool WriteSsdLogicalNode(const SsdElement& element, const modulelib::LogicalDevice& device,
                         const modulelib::LogicalNode& node);

// The iedName of a secondary device: its designation "=field+place-device" made an
// IEC 61850 name (a letter first, then letters, digits and underscores only).
void SsdIedName(const SsdElement& element, char* out, int size);

}  // namespace stationbus
