// The IEC 61850 link phase of the plan analysis: the logic elements, page connectors and
// GOOSE bus-wire segments of a field's cover pages read into working lists, set against
// the LINK rows of the project database and the device data, the out-of-date elements
// rewritten on their pages and the changed LINK rows written back.
#pragma once

#include <cstdint>
#include <vector>

#include "connections/iec_link_records.h"
#include "iec/cross_links.h"

// The working lists, module-wide from the row load before the first field until the
// phase (or the multi-field pass) clears them.
struct IecLinkLists {
  std::vector<modulelib::Link> rows;                          // every LINK row
  std::vector<LogicElementRecord> elements;        // the cover pages' logic elements
  std::vector<LogicElementRecord> database;        // what the rows and devices say
  std::vector<CoverPageConnectorRecord> connectors;
  std::vector<GooseBusWireSegmentRecord> busWires;
  bool rowsPresent = false;
};
IecLinkLists& IecLinks();

// The row marks the comparison sets in OLDID.
constexpr int32_t kLinkRowUpdate = 0x20000000, kLinkRowDelete = 0x10000000;
// The element rewrite mark of a logic element record's flag word: it stays set while the
// element's cover page has not been redrawn, and the element's LINK row then keeps what
// the page shows.
constexpr int32_t kElementRewrite = 0x20000000;
// The LINK row STATE flags.
constexpr int32_t kLinkStateKind2 = 1, kLinkStateApparatus = 2;

// The option bits of the host record the phase reads.
bool IecLinksOn();

// The drivers the phase sequencer and the multi-field worker call. Results: 1 when the
// run was broken off, else 0.
int32_t RunIecLinkPhase();
int32_t RunIecLinkStep(int32_t flag, int32_t collect);
int32_t RunIecLinkChecksAllFields();
void AddIecLinkProgressTotal();
void AddIecLinkStepProgressTotal(int32_t flag);
void LoadLinkRows();
void ClearIecLinkData();
void ClearLinkRows();
void CreateIecLogicalLinks(int32_t field);
// The connector key of a page point: page x 10000 + column x 100 + row (the bus-wire key,
// `PageCellCode` of the GOOSE elements, turns the column and row round).
int32_t ConnectorGridKey(int32_t page, double x, double y);
// Apparatus n of the open field read (with its symbols and terminals when asked): false
// when the device level has no such element, it holds no record, or the record is not of
// the current layout.
bool IecApparatusRead(int32_t apparatus, bool withSubRecords);
// A field number looked up in the project's field table: in use, taking part in the run.
bool IecFieldInUse(int32_t field);
bool IecFieldTakesPart(int32_t field);

// The collection pass over the cover pages (true when broken off).
bool CollectCoverPageElements();
void CollectPageIecElements();
void ReadLogicElementRecord();
void RefreshPhysicalDevices(int32_t field);

// The comparison and the rewrite.
void UpdateIecLogicalLinks(int32_t field);
bool MatchDatabaseLinkRecord(LogicElementRecord& element, int32_t* databaseIndex, bool withPlanData);
void SyncLinkRowFromElement(modulelib::Link& row, const LogicElementRecord& element);
void ChainBusWireSegments(int32_t field);
bool RewriteChangedCoverPages();
// The out-of-date input and output elements of the loaded cover page (field, page) drawn
// anew from their records: true when one was.
bool RewriteLogicElements(int32_t field, int32_t page);
// The connectors of the loaded cover page (field, page) flagged for redraw drawn anew:
// true when one was.
bool RedrawPageConnectors(int32_t field, int32_t page);
// The bus-wire segments of the loaded cover page (field, page) whose neighbours changed
// drawn anew with their page references: true when one was.
bool RewriteBusWires(int32_t field, int32_t page);
void DrawBusWireGraphics(const GooseBusWireSegmentRecord& segment);

// The LINK rows' marks carried into the database.
void WriteLinkRowChanges();

// The cover-page connectors of a field: numbered, their pairs checked.
void NumberPageConnectors(int32_t field, int32_t runMode);
void CheckPageConnectors(int32_t field, int32_t runMode);
void CheckCrossFieldConnectors(int32_t field);
// The two detail blocks of a connector finding: where the connector stands with its
// numbers and texts, and text `text` of the module with where its partner lies.
void LogConnectorLine(const CoverPageConnectorRecord& connector);
void LogConnectorPairLine(int32_t text, const CoverPageConnectorRecord& connector);
