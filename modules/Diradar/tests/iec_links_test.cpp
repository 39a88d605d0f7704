// The IEC 61850 link phase's comparison and its writing of the LINK rows, on a project
// database made by the installed schema scripts: the elements found on the cover pages
// set against the rows loaded from the table, and the rows as sqlite reads them after;
// the grid keys, the chaining of GOOSE bus-wire segments and the renumbering of the
// cover-page connectors on lists of their own.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "../../../modulelib/iec/tests/goose_chain_fixture.h"
#include "../../../modulelib/potnumbering/tests/potential_fixture.h"
#include "appl_dll_vez_mu.h"
#include "connections/iec_links.h"
#include "cp1250.h"
#include "iec/goose_elements.h"
#include "iec/iec61850_entities.h"
#include "frame/module_globals.h"
#include "frame/worker.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "runs/total_generation.h"
#include "stores/project_database.h"

using namespace modulekit;
using namespace modulelib;

namespace {

LogicElementRecord Element(int32_t field, int32_t page, int32_t linkId, int32_t source, int32_t apparatus,
                           int16_t linkedField) {
  auto e = std::make_unique<LogicElementRecord>();
  std::memset(e.get(), 0, sizeof *e);
  e->field = field;
  e->page = page;
  e->linkX = 40;
  e->linkY = 120;
  std::strcpy(e->planText, "J01 terv");
  IecSet<int32_t>(*e, iec_at::kLinkId, linkId);
  IecSet<int32_t>(*e, iec_at::kSource, source);
  IecSet<int32_t>(*e, iec_at::kApparatus, apparatus);
  IecSet<int16_t>(*e, iec_at::kLinkedField, linkedField);
  std::strcpy(IecText(*e, iec_at::kConnectText), cp1250::FromUtf8("Kioldás").c_str());
  return *e;
}

class IecLinkRows : public PotentialDbTest {
 protected:
  void SetUp() override {
    PotentialDbTest::SetUp();
    host_ = std::make_unique<ApplDllVezMu>();
    std::memset(host_.get(), 0, sizeof *host_);
    host_->SystemOptionBits = kOptionLinksSchema | kOptionProjectSqlOpen;
    ModuleGlobalsRecord().host = host_.get();
    std::memset(ProjectFieldTitles().flag, 0, sizeof ProjectFieldTitles().flag);
    ProjectFieldTitles().flag[0] = ProjectFieldTitles().flag[1] = 2;
    std::memset(AnalysisFieldMarks(), 0, 255);
    AnalysisFieldMarks()[0] = 1;
    WorkerKeepRunningSet(1);
    ClearIecLinkData();
  }
  void TearDown() override {
    ClearIecLinkData();
    ModuleGlobalsRecord().host = nullptr;
    std::memset(ProjectFieldTitles().flag, 0, sizeof ProjectFieldTitles().flag);
    std::memset(AnalysisFieldMarks(), 0, 255);
    PotentialDbTest::TearDown();
  }
  std::unique_ptr<ApplDllVezMu> host_;
};

TEST_F(IecLinkRows, TheElementsDecideWhichRowsAreUpdatedDeletedCreatedOrKept) {
  Raw("INSERT INTO LINK (NAME, DESCRIPTION, PLANTYPE, POS_FIELD, POS_PAGE, DEVICE, PART, CONECTION, LINK_ID,"
      " LINK_FIELD, LINK_PAGE, LINK_X, LINK_Y) VALUES"
      " ('régi', '', 'CURRENT-LOGICAL', 1, 1, 3, 0, 1, 11, 1, 1, 0, 0),"   // the element moved
      " ('elveszett', '', 'CURRENT-LOGICAL', 1, 1, 3, 0, 1, 12, 1, 1, 0, 0),"  // its element is gone
      " ('kilépett', '', 'CURRENT-LOGICAL', 5, 1, 3, 0, 1, 14, 5, 1, 0, 0),"   // a field out of the project
      " ('T01', '', 'CURRENT-LOGICAL', 2, 1, 3, 0, 1, 15, 2, 1, 0, 0),"        // a field the run left alone
      " ('borító', '', 'CURRENT-LOGICAL', 1, 1, 3, 0, 1, 16, 1, 1, 0, 0)");    // now a GOOSE element's row
  LoadLinkRows();
  IecLinkLists& l = IecLinks();
  ASSERT_EQ(l.rows.size(), 5u);
  ASSERT_TRUE(l.rowsPresent);
  // The database side of link 11: apparatus 3 at connection 4, drawn on page 2.
  LogicElementRecord d = Element(1, 0, 0, 0, 3, 1);
  d.address = 11;
  IecSet<int32_t>(d, iec_at::kConnection, 4);
  IecSet<int16_t>(d, iec_at::kLinkedPage, 2);
  IecSet<double>(d, iec_at::kLinkedX, 50);
  IecSet<double>(d, iec_at::kLinkedY, 100);
  std::strcpy(IecText(d, iec_at::kApparatusName), "Q1");
  l.database.push_back(d);
  l.elements.push_back(Element(1, 3, 11, 0, 3, 1));
  l.elements.push_back(Element(1, 3, 13, 0, 7, 1));    // no row yet
  l.elements.push_back(Element(1, 4, 16, 1, 0, 1));    // a GOOSE element on a device link's row
  LogicElementRecord lost = Element(1, 4, 17, 0, 8, 9);  // its linked field is not in use
  IecSet<int32_t>(lost, iec_at::kConnectState, 1);
  l.elements.push_back(lost);

  UpdateIecLogicalLinks(1);
  // The element takes the device's texts and place and is to be redrawn.
  EXPECT_NE(l.elements[0].flags & kElementRewrite, 0);
  EXPECT_STREQ(IecText(l.elements[0], iec_at::kApparatusName), "Q1");
  EXPECT_EQ(IecGet<int16_t>(l.elements[0], iec_at::kLinkedPage), 2);
  // The element of a field no longer in use loses its link: position known turns lost.
  EXPECT_EQ(IecGet<int32_t>(l.elements[3], iec_at::kConnectState), 8);
  EXPECT_EQ(IecGet<int32_t>(l.elements[3], iec_at::kApparatus), 0);
  EXPECT_NE(l.elements[3].flags & kElementRewrite, 0);
  // Link 13 was written at once.
  EXPECT_EQ(Rows("SELECT PLANTYPE, POS_FIELD, DEVICE, LINK_FIELD, LINK_PAGE, NAME, DESCRIPTION FROM LINK WHERE LINK_ID=13"),
            "CURRENT-LOGICAL|1|7|1|3|J01 terv|Kioldás\n");

  // Link 11's element waits for its page to be redrawn: its row takes the drawing's texts
  // and place, and keeps its device side until the page shows the new one.
  WriteLinkRowChanges();
  EXPECT_EQ(Rows("SELECT LINK_ID, NAME, DESCRIPTION, POS_FIELD, POS_PAGE, POS_X, POS_Y, DEVICE, PART, CONECTION,"
                 " LINK_PAGE, LINK_X, LINK_Y FROM LINK ORDER BY LINK_ID"),
            "11|J01 terv|Kioldás|1|1|0.0|0.0|3|0|1|3|40.0|120.0\n"
            "13|J01 terv|Kioldás|1|0|0.0|0.0|7|0|0|3|40.0|120.0\n"
            "15|T01||2|1|0.0|0.0|3|0|1|1|0.0|0.0\n");
  EXPECT_EQ(Rows("PRAGMA integrity_check"), "ok\n");
}

// While the cover pages cannot be redrawn, a row whose element waits for its page keeps
// its device side and is not deleted: two runs over the same drawing leave the same rows,
// where a deleted row would be written anew by the next run.
TEST_F(IecLinkRows, TwoRunsOverTheSameDrawingLeaveTheSameRows) {
  Raw("INSERT INTO LINK (NAME, DESCRIPTION, PLANTYPE, POS_FIELD, POS_PAGE, DEVICE, PART, CONECTION, LINK_ID,"
      " LINK_FIELD, LINK_PAGE, LINK_X, LINK_Y) VALUES"
      " ('régi', '', 'CURRENT-LOGICAL', 1, 1, 3, 0, 1, 11, 1, 1, 0, 0),"    // the device moved on
      " ('árva', '', 'CURRENT-LOGICAL', 1, 1, 6, 0, 4, 21, 1, 3, 40, 120)");  // its device is gone
  std::string after[2];
  for (std::string& rows : after) {
    ClearIecLinkData();
    LoadLinkRows();
    IecLinkLists& l = IecLinks();
    ASSERT_EQ(l.rows.size(), 2u);
    LogicElementRecord d = Element(1, 0, 0, 0, 3, 1);
    d.address = 11;
    IecSet<int32_t>(d, iec_at::kConnection, 4);
    IecSet<int16_t>(d, iec_at::kLinkedPage, 2);
    std::strcpy(IecText(d, iec_at::kApparatusName), "Q1");
    l.database.push_back(d);
    // The elements as the unchanged cover pages give them each time.
    l.elements.push_back(Element(1, 3, 11, 0, 3, 1));
    LogicElementRecord orphan = Element(1, 3, 21, 0, 6, 1);
    IecSet<int32_t>(orphan, iec_at::kConnectState, 1);
    IecSet<int32_t>(orphan, iec_at::kConnection, 4);
    l.elements.push_back(orphan);
    UpdateIecLogicalLinks(1);
    EXPECT_FALSE(RewriteChangedCoverPages());
    WriteLinkRowChanges();
    rows = Rows("SELECT LINK_ID, NAME, DESCRIPTION, POS_FIELD, POS_PAGE, DEVICE, PART, CONECTION, LINK_PAGE,"
                " LINK_X, LINK_Y FROM LINK ORDER BY LINK_ID");
  }
  EXPECT_EQ(after[0],
            "11|J01 terv|Kioldás|1|1|3|0|1|3|40.0|120.0\n"
            "21|árva||1|1|6|0|4|3|40.0|120.0\n");
  EXPECT_EQ(after[1], after[0]);
}

// An element linked through a GOOSE object takes where the cover pages draw that object
// (the look-up the cover page editor makes) and so does its row; the row of a control block
// that no cover page draws loses its place.
TEST_F(IecLinkRows, AGooseElementAndItsRowTakeTheObjectsPlace) {
  const GooseChainIds chain = GooseChainInsert(1, 0, "");
  DataAttrGocbAssign drawn;
  drawn.DATAATTRIBID = chain.attribute;
  drawn.GOCBID = chain.controlBlock;
  drawn.POS_FIELD = 1;
  drawn.POS_PAGE = 5;
  drawn.POS_X = 60;
  drawn.POS_Y = 70;
  drawn.Insert();
  Raw("INSERT INTO LINK (NAME, PLANTYPE, POS_FIELD, POS_PAGE, DEVICE, PART, CONECTION, LINK_ID, LINK_FIELD, LINK_PAGE,"
      " LINK_X, LINK_Y) VALUES"
      " ('J01 terv', 'CURRENT-COVER', 1, 2, " + std::to_string(chain.controlBlock) + ", 0, " + std::to_string(chain.attribute) +
      ", 31, 1, 4, 40, 120),"
      " ('J01 terv', 'CURRENT-COVER', 1, 2, 9999, 0, 1, 32, 1, 4, 40, 120)");
  LoadLinkRows();
  IecLinkLists& l = IecLinks();
  ASSERT_EQ(l.rows.size(), 2u);
  for (int32_t link : {31, 32}) {
    LogicElementRecord e = Element(1, 4, link, 1, 0, 1);
    IecSet<int32_t>(e, iec_at::kGooseControlBlock, link == 31 ? chain.controlBlock : 9999);
    IecSet<int32_t>(e, iec_at::kGooseConnection, link == 31 ? chain.attribute : 1);
    IecSet<double>(e, iec_at::kConnectOffsetX, 7.5);
    l.elements.push_back(e);
  }
  UpdateIecLogicalLinks(1);
  const LogicElementRecord& found = l.elements[0];
  EXPECT_NE(found.flags & kElementRewrite, 0);
  EXPECT_STREQ(IecText(found, iec_at::kGooseControlBlock + 4), "GCB1") << "the Goose block names the control block";
  EXPECT_EQ(IecGet<int16_t>(found, iec_at::kLinkedField), 1);
  EXPECT_EQ(IecGet<int16_t>(found, iec_at::kLinkedPage), 5);
  EXPECT_DOUBLE_EQ(IecGet<double>(found, iec_at::kLinkedX), 60);
  EXPECT_DOUBLE_EQ(IecGet<double>(found, iec_at::kConnectOffsetX), 7.5) << "the element keeps its offset";
  EXPECT_STREQ(IecText(found, iec_at::kConnectPlanText), "J01 terv");
  // The row is marked with the object's place; it is written once the element's page
  // shows it (the page waits for its redraw, so the table keeps what the page shows).
  const Link& row = l.rows[0].LINK_ID == 31 ? l.rows[0] : l.rows[1];
  EXPECT_EQ(row.OLDID, kLinkRowUpdate);
  EXPECT_EQ(row.POS_PAGE, 5);
  EXPECT_DOUBLE_EQ(row.POS_X, 60);
  EXPECT_DOUBLE_EQ(row.POS_Y, 70);
  EXPECT_EQ(row.DEVICE, chain.controlBlock);
  EXPECT_EQ(row.CONECTION, chain.attribute);
  const Link& gone = l.rows[0].LINK_ID == 32 ? l.rows[0] : l.rows[1];
  EXPECT_EQ(gone.POS_FIELD, 0) << "an object no cover page draws has no place";
  EXPECT_EQ(gone.POS_PAGE, 0);
  EXPECT_EQ(gone.DEVICE, 0) << "a control block the model no longer holds: the row goes when the rows are written";
}

// A GOOSE input element names its input only: the row takes the control block the input
// subscribes to, as the look-up finds it, not the element's empty one.
TEST_F(IecLinkRows, AGooseInputRowTakesTheControlBlockItsInputSubscribesTo) {
  const GooseChainIds chain = GooseChainInsert(1, 0, "");
  Input input;
  input.LN0ID = chain.protectionNode;
  input.GOCBID = chain.controlBlock;
  input.DATAATTRIBID = chain.attribute;
  input.POS_FIELD = 1;
  input.POS_PAGE = 6;
  input.Insert();
  Raw("INSERT INTO LINK (NAME, PLANTYPE, POS_FIELD, POS_PAGE, DEVICE, PART, CONECTION, LINK_ID, LINK_FIELD, LINK_PAGE,"
      " LINK_X, LINK_Y) VALUES ('J01 terv', 'CURRENT-COVER', 1, 2, 0, 0, 0, 33, 1, 4, 40, 120)");
  LoadLinkRows();
  IecLinkLists& l = IecLinks();
  ASSERT_EQ(l.rows.size(), 1u);
  LogicElementRecord e = Element(1, 4, 33, 1, 0, 1);
  IecSet<int32_t>(e, iec_at::kGooseInput, input.ID);
  l.elements.push_back(e);
  UpdateIecLogicalLinks(1);
  EXPECT_EQ(l.rows[0].OLDID, kLinkRowUpdate);
  EXPECT_EQ(l.rows[0].DEVICE, chain.controlBlock);
  EXPECT_EQ(l.rows[0].POS_PAGE, 6);
}

// A row whose first update fails keeps its other columns, and the next row is written.
TEST_F(IecLinkRows, AFailedUpdateEndsItsRowOnly) {
  Raw("INSERT INTO LINK (NAME, PLANTYPE, POS_FIELD, DEVICE, LINK_ID, LINK_FIELD) VALUES"
      " ('A', 'CURRENT-LOGICAL', 1, 3, 11, 1), ('B', 'CURRENT-LOGICAL', 1, 3, 12, 1)");
  Raw("CREATE TRIGGER NoName BEFORE UPDATE OF NAME ON LINK WHEN OLD.NAME = 'A' BEGIN SELECT RAISE(ABORT, 'tiltva'); END");
  LoadLinkRows();
  ASSERT_EQ(IecLinks().rows.size(), 2u);
  for (Link& row : IecLinks().rows) {
    row.OLDID = kLinkRowUpdate;
    row.NAME += "2";
    row.DEVICE = 9;
  }
  WriteLinkRowChanges();
  EXPECT_EQ(Rows("SELECT NAME, DEVICE FROM LINK ORDER BY LINK_ID"), "A|3\nB2|9\n");
}

TEST_F(IecLinkRows, WithoutTheOptionNothingIsLoadedAndAFailedLoadKeepsTheList) {
  Raw("INSERT INTO LINK (PLANTYPE, POS_FIELD, DEVICE, LINK_ID, LINK_FIELD) VALUES ('CURRENT-LOGICAL', 1, 3, 11, 1)");
  host_->SystemOptionBits = 0x400;
  LoadLinkRows();
  EXPECT_TRUE(IecLinks().rows.empty());
  host_->SystemOptionBits = kOptionLinksSchema | kOptionProjectSqlOpen;
  LoadLinkRows();
  ASSERT_EQ(IecLinks().rows.size(), 1u);
  Raw("DROP TABLE LINK");
  LoadLinkRows();
  EXPECT_EQ(IecLinks().rows.size(), 1u) << "the list stays as it was";
  host_->SystemOptionBits = 0;
  ClearIecLinkData();
  EXPECT_EQ(IecLinks().rows.size(), 1u) << "without the IEC 61850 option the lists are not touched";
}

TEST(IecLinkKeys, ThePageGridKeysOfAPoint) {
  EXPECT_EQ(PageCellCode(3, 12, 240), 30102);
  EXPECT_EQ(ConnectorGridKey(3, 12, 240), 30201);
  EXPECT_EQ(PageCellCode(1, -40, 900), 10000) << "held to the grid";
}

GooseBusWireSegmentRecord Segment(int32_t page, double x1, double x2, int32_t bus) {
  auto r = std::make_unique<GooseBusWireSegmentRecord>();
  std::memset(r.get(), 0, sizeof *r);
  r->startField = r->endField = 1;
  r->startPage = r->endPage = page;
  r->startX = x1;
  r->endX = x2;
  r->startY = r->endY = 100;
  r->startKey = PageCellCode(page, x1, 100);
  r->endKey = PageCellCode(page, x2, 100);
  IecSet<int32_t>(*r, iec_at::kBusFirst, bus);
  IecSet<int32_t>(*r, iec_at::kBusSecond, 1);
  return *r;
}

TEST(IecLinkBusWires, TheSegmentsOfOneBusAreChainedAcrossThePages) {
  WorkerKeepRunningSet(1);
  std::vector<GooseBusWireSegmentRecord>& wires = IecLinks().busWires;
  wires = {Segment(1, 50, 300, 7), Segment(2, 50, 300, 7), Segment(3, 50, 300, 7), Segment(2, 50, 300, 8)};
  // The middle segment already knew its next neighbour, up to less than 0.1.
  IecSet<int32_t>(wires[1], iec_at::kNext + 4, 3);
  IecSet<double>(wires[1], iec_at::kNext + 8, 50.0625);
  IecSet<double>(wires[1], iec_at::kNext + 16, 100);
  ChainBusWireSegments(1);
  EXPECT_EQ(wires[0].flags, 0x10 | 1) << "only a next neighbour";
  EXPECT_EQ(IecGet<int32_t>(wires[0], iec_at::kNext + 4), 2);
  EXPECT_EQ(wires[1].flags, 8 | 1) << "its next neighbour moved by 0.1 only";
  EXPECT_EQ(IecGet<int32_t>(wires[1], iec_at::kPrevious + 4), 1);
  EXPECT_DOUBLE_EQ(IecGet<double>(wires[1], iec_at::kPrevious + 8), 300);
  EXPECT_EQ(wires[2].flags, 8 | 1);
  EXPECT_EQ(wires[3].flags, 0) << "another bus has no neighbours";
  wires.clear();
}

CoverPageConnectorRecord Connector(int16_t field, int32_t key, int32_t own, uint8_t kind, int16_t partnerField,
                                   int32_t partner) {
  auto c = std::make_unique<CoverPageConnectorRecord>();
  std::memset(c.get(), 0, sizeof *c);
  c->field = field;
  c->page = 1;
  c->key = key;
  c->block[15] = kind;
  IecSet<int32_t>(*c, 51 + 16, own);
  IecSet<int16_t>(*c, 51 + 20, partnerField);
  IecSet<int32_t>(*c, 51 + 40, partner);
  return *c;
}

TEST(IecLinkConnectors, NumbersFillTheGapsFromOneAndCrossFieldNumbersStayInASingleFieldRun) {
  std::memset(AnalysisFieldMarks(), 0, 255);
  std::vector<CoverPageConnectorRecord>& c = IecLinks().connectors;
  c = {Connector(1, 30, 9, 1, 0, 5), Connector(1, 10, 2, 2, 2, 4), Connector(1, 20, 5, 1, 0, 9)};
  NumberPageConnectors(1, 0);
  // In key order: the cross-field connector keeps 2, the two others take 1 and 3, and
  // each takes its partner's new number.
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].key, 10);
  EXPECT_EQ(IecGet<int32_t>(c[0], 51 + 16), 2);
  EXPECT_EQ(IecGet<int32_t>(c[1], 51 + 16), 1);
  EXPECT_EQ(IecGet<int32_t>(c[2], 51 + 16), 3);
  EXPECT_EQ(IecGet<int32_t>(c[1], 51 + 40), 3);
  EXPECT_EQ(IecGet<int32_t>(c[2], 51 + 40), 1);
  EXPECT_EQ(c[0].flags & 1, 0);
  EXPECT_EQ(c[1].flags & 1, 1);
  c.clear();
}

TEST(IecLinkConnectors, EachPartnerIsRetargetedOnceByTheNumberItHadBeforeRenumbering) {
  std::memset(AnalysisFieldMarks(), 0, 255);
  std::vector<CoverPageConnectorRecord>& c = IecLinks().connectors;
  // A (3) and D (5) point at each other; B takes 2 from 1 after A took 1 from 3, and
  // D, pointing at A's old 3, must follow A to 1 and not B to 2.
  c = {Connector(1, 10, 3, 1, 0, 5), Connector(1, 20, 1, 1, 0, 0), Connector(1, 30, 5, 1, 0, 3)};
  NumberPageConnectors(1, 0);
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(IecGet<int32_t>(c[0], 51 + 16), 1);
  EXPECT_EQ(IecGet<int32_t>(c[1], 51 + 16), 2);
  EXPECT_EQ(IecGet<int32_t>(c[2], 51 + 16), 3);
  EXPECT_EQ(IecGet<int32_t>(c[2], 51 + 40), 1) << "D keeps pointing at A";
  EXPECT_EQ(IecGet<int32_t>(c[0], 51 + 40), 3) << "A follows D";
  EXPECT_EQ(IecGet<int32_t>(c[1], 51 + 40), 0) << "B had no partner and gets none";
  // A second numbering of the same connectors changes nothing.
  NumberPageConnectors(1, 0);
  EXPECT_EQ(IecGet<int32_t>(c[2], 51 + 40), 1);
  EXPECT_EQ(IecGet<int32_t>(c[0], 51 + 40), 3);
  c.clear();
}

// A connector's stored partner place follows its same-field partner only when the
// partner names a page of its own partner: one whose partner page is still unset is no
// place to follow yet.
TEST(IecLinkConnectors, APartnerPlaceIsFollowedOnlyFromAPartnerThatNamesItsPartnersPage) {
  std::memset(AnalysisFieldMarks(), 0, 255);
  AnalysisFieldMarks()[0] = 1;
  std::vector<CoverPageConnectorRecord>& c = IecLinks().connectors;
  for (const int16_t partnerPage : {0, 3}) {
    SCOPED_TRACE(partnerPage);
    c = {Connector(1, 10, 1, 1, 0, 2), Connector(1, 20, 2, 1, 0, 1)};
    for (CoverPageConnectorRecord& k : c) k.flags = kConnectorTargetFound | kConnectorTargetAngle;
    IecSet<int16_t>(c[0], 51 + 22, 4);
    IecSet<double>(c[0], 51 + 24, 10);
    IecSet<double>(c[0], 51 + 32, 10);
    c[1].page = 5;
    c[1].x = 30;
    c[1].y = 40;
    IecSet<int16_t>(c[1], 51 + 22, partnerPage);
    CheckPageConnectors(1, 0);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(IecGet<int16_t>(c[0], 51 + 22), partnerPage > 0 ? 5 : 4);
    EXPECT_DOUBLE_EQ(IecGet<double>(c[0], 51 + 24), partnerPage > 0 ? 30 : 10);
  }
  c.clear();
  std::memset(AnalysisFieldMarks(), 0, 255);
}

}  // namespace
