// Links against a project database built by the installed scripts: the one link per
// object that LinkSave keeps, the bound plan kind, the version guard and the list texts.
#include <cstring>

#include "../../frame/tests/sql_fixture.h"
#include "cp1250.h"
#include "iec/cross_links.h"
#include "stores/field_unit.h"
#include "stores/designations.h"
#include "stores/project_records.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class LinkTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    int32_t version = 0;
    ProjectDatabaseCreate(&version);
    ASSERT_EQ(version, 5);
  }
  void TearDown() override {
    LinkList() = ModuleLinkList();
    SqlTest::TearDown();
  }
  void Raw(const char* sql) {
    ASSERT_EQ(sqlite3_exec(SqlSlot(0)->connection, sql, nullptr, nullptr, nullptr), 0) << sql;
  }
  int Changes() { return sqlite3_total_changes(SqlSlot(0)->connection); }
  static bool Save(const char* plan, const char* name, int32_t state, int32_t posField,
                   int32_t device, double linkX = 12.34) {
    return LinkSave(plan, name, std::string("leírás"_cp), state, posField, 2, 10.5, 20.25, device, 3, 4,
                    /*linkId*/ 77, /*linkField*/ 6, 9, linkX, 5.0);
  }
};

TEST_F(LinkTest, RowRoundTripsInTheColumnOrder) {
  Link link(-1, std::string("K1 ki"_cp), std::string("Árammérő"_cp), 1, 5, 6, 7, 8, 9, 10, 1.0 / 3, -2.5, "FEDLAP", 4, 3, 2,
            100.125, 200.5, 90);
  EXPECT_EQ(link.InsertSql(),
            "INSERT INTO LINK(ID,NAME,DESCRIPTION,STATE,PLANTYPE,PLANID,POS_FIELD,POS_PAGE,POS_X,"
            "POS_Y,POS_DIR,DEVICE,PART,CONECTION,LINK_ID,LINK_FIELD,LINK_PAGE,LINK_X,LINK_Y) "
            "VALUES (NULL,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
  link.Insert();
  ASSERT_GT(link.ID, 0);
  const auto all = Link().QueryByTarget(9, 8);
  ASSERT_EQ(all.size(), 1u);
  const Link& got = all[0];
  EXPECT_EQ(got.NAME, link.NAME);
  EXPECT_EQ(got.DESCRIPTION, link.DESCRIPTION);
  EXPECT_EQ(got.PLANTYPE, "FEDLAP");
  EXPECT_EQ(got.PLANID, 4);
  EXPECT_EQ(got.POS_DIR, 90);
  EXPECT_EQ(got.DEVICE, 5);
  EXPECT_EQ(got.CONECTION, 7);
  EXPECT_EQ(got.LINK_PAGE, 10);
  EXPECT_EQ(got.LINK_X, 1.0 / 3);  // whole precision, not six digits
  EXPECT_EQ(got.LINK_Y, -2.5);
  // The text is stored as UTF-8.
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(SqlSlot(0)->connection, "SELECT DESCRIPTION FROM LINK", -1, &s, nullptr);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "Árammérő");
  sqlite3_finalize(s);
  // A new link has no object and no target field.
  Link fresh;
  EXPECT_EQ(fresh.LINK_ID, -1);
  EXPECT_EQ(fresh.LINK_FIELD, -1);
  fresh.LINK_ID = 5;
  fresh.Clear();
  EXPECT_EQ(fresh.LINK_ID, -1);
}

TEST_F(LinkTest, SaveKeepsOneLinkAndWritesOnlyWhatDiffers) {
  ASSERT_FALSE(Save("FEDLAP", "K1", 0, 3, 5));
  Raw("INSERT INTO LINK (PLANTYPE,LINK_FIELD,LINK_ID,POS_FIELD,DEVICE) VALUES ('FEDLAP',6,77,3,5)");
  Raw("INSERT INTO LINK (PLANTYPE,LINK_FIELD,LINK_ID,POS_FIELD,DEVICE) VALUES ('OTHER',6,77,3,5)");
  ASSERT_EQ(Link().QueryByPlanTarget("FEDLAP", 6, 77).size(), 2u);
  // The second is deleted; the first, an input, becomes an output.
  ASSERT_FALSE(Save("FEDLAP", "K1", 1, 3, 5));
  auto links = Link().QueryByPlanTarget("FEDLAP", 6, 77);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].STATE, 1);
  EXPECT_EQ(links[0].LINK_X, 12.34);
  // An output saved as an input stays an output.
  ASSERT_FALSE(Save("FEDLAP", "K1", 0, 3, 5));
  EXPECT_EQ(Link().QueryByPlanTarget("FEDLAP", 6, 77)[0].STATE, 1);
  // Unchanged arguments run only the query.
  ASSERT_FALSE(Save("FEDLAP", "K1", 1, 3, 5));
  const int before = Changes();
  ASSERT_FALSE(Save("FEDLAP", "K1", 1, 3, 5));
  EXPECT_EQ(Changes(), before);
  // Changed texts, position, target and device are written.
  ASSERT_FALSE(LinkSave("FEDLAP", "K2", std::string("más"_cp), 1, 4, 8, 1.5, 2.5, 9, 8, 7, 77, 6, 11, 3.75, 4.25));
  links = Link().QueryByPlanTarget("FEDLAP", 6, 77);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].NAME, "K2");
  EXPECT_EQ(links[0].DESCRIPTION, std::string("más"_cp));
  EXPECT_EQ(links[0].POS_FIELD, 4);
  EXPECT_EQ(links[0].POS_PAGE, 8);
  EXPECT_EQ(links[0].POS_Y, 2.5);
  EXPECT_EQ(links[0].LINK_PAGE, 11);
  EXPECT_EQ(links[0].LINK_Y, 4.25);
  EXPECT_EQ(links[0].DEVICE, 9);
  EXPECT_EQ(links[0].CONECTION, 7);
  // The other plan kind's link is untouched; position field 0 removes the link.
  EXPECT_EQ(Link().QueryByPlanTarget("OTHER", 6, 77).size(), 1u);
  ASSERT_FALSE(Save("FEDLAP", "K1", 1, 0, 5));
  EXPECT_TRUE(Link().QueryByPlanTarget("FEDLAP", 6, 77).empty());
  ASSERT_FALSE(Save("FEDLAP", "K1", 1, 3, 0));
  EXPECT_TRUE(Link().QueryByPlanTarget("FEDLAP", 6, 77).empty());
  EXPECT_EQ(Link().QueryByPlanField("OTHER", 3).size(), 1u);
  LinksDeleteOfTarget(6, 77);
  EXPECT_TRUE(Link().QueryByTarget(6, 77).empty());
}

TEST_F(LinkTest, PlanKindIsBoundNotPasted) {
  ASSERT_FALSE(Save("FEDLAP", "K1", 1, 3, 5));
  EXPECT_TRUE(Link().QueryByPlanTarget("X' OR '1'='1", 6, 77).empty());
  EXPECT_TRUE(Link().QueryByPlanField("' OR 1=1 --", 3).empty());
  ASSERT_FALSE(Save("O'Brien", "K'1", 1, 3, 5));
  const auto links = Link().QueryByPlanTarget("O'Brien", 6, 77);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].NAME, "K'1");
}

TEST_F(LinkTest, FailureIsReportedToTheCaller) {
  ASSERT_FALSE(Save("FEDLAP", "K1", 1, 3, 5));
  Raw("CREATE TRIGGER NOUPDATE BEFORE UPDATE ON LINK BEGIN SELECT RAISE(ABORT,'zárolt'); END");
  EXPECT_TRUE(Save("FEDLAP", "K9", 1, 3, 5));
  EXPECT_EQ(Link().QueryByPlanTarget("FEDLAP", 6, 77)[0].NAME, "K1");
  Raw("DROP TABLE LINK");
  EXPECT_TRUE(Save("FEDLAP", "K1", 1, 3, 5));
  LinksDeleteOfTarget(6, 77);  // silent
}

TEST_F(LinkTest, OlderDatabaseLeavesLinksAlone) {
  ASSERT_FALSE(Save("FEDLAP", "K1", 1, 3, 5));
  SqlSlot(0)->versionNumber = 4;
  Raw("DROP TABLE LINK");  // not even a prepare may reach the table
  EXPECT_TRUE(Link().QueryByTarget(6, 77).empty());
  EXPECT_FALSE(Save("FEDLAP", "K1", 1, 3, 5));
  EXPECT_FALSE(Save("FEDLAP", "K1", 1, 0, 5));
  LinksDeleteOfTarget(6, 77);
  EXPECT_TRUE(g_errorLines.empty());
}

TEST_F(LinkTest, ListTextsShowTheTargetField) {
  FieldUnit().currentField = 3;
  std::strcpy(ProjectFieldNames().designation[5], "ME006");
  std::strcpy(ProjectFieldNames().designation[2], "ME003");
  ModuleLinkList& list = LinkList();
  list.textsLoaded = true;
  std::strcpy(list.pageText, "(Rajzlap: ");
  list.links.push_back(Link(1, "K1", "", 1, 1, 1, 1, 1, 6, 9, 12.34, 5, "FEDLAP", 0, 3, 2, 0, 0, 0));
  list.links.push_back(Link(2, "K2", "tartalék", 0, 1, 1, 1, 1, 3, 4, 1, 2.06, "FEDLAP", 0, 3, 2, 0, 0, 0));
  list.links.push_back(Link(3, "K3", "", 0, 1, 1, 1, 1, 255, 4, 1, 2, "FEDLAP", 0, 3, 2, 0, 0, 0));
  list.links.push_back(Link(4, std::string(2000, 'N'), "", 0, 1, 1, 1, 1, -1, 4, 1, 2, "FEDLAP", 0, 3, 2, 0, 0, 0));
  char out[512];
  LinkListEntryText(0, out);
  EXPECT_STREQ(out, "Link 'Output' ---> K1\t  =ME006 (Rajzlap: 9.  X=12.3, Y=5.0)");
  LinkListEntryText(1, out);
  EXPECT_STREQ(out, "Link 'Input' ---> K2 ,tartalék\t  (Rajzlap: 4.  X=1.0, Y=2.1)");
  LinkListEntryText(2, out);
  EXPECT_STREQ(out, "Link 'Input' ---> K3\t  (Rajzlap: 4.  X=1.0, Y=2.0)");
  LinkListEntryText(3, out);
  EXPECT_EQ(std::strlen(out), 511u);
  LinkListEntryText(4, out);
  EXPECT_STREQ(out, "");
}

TEST_F(LinkTest, ToolTipListsTheLinksUnderTheCursor) {
  FieldUnit().currentField = 3;
  std::strcpy(ProjectFieldNames().designation[5], "ME006");
  ModuleLinkList& list = LinkList();
  list.textsLoaded = true;
  std::strcpy(list.pageText, "(Lap: ");
  std::strcpy(list.fieldText, "(Mez\xf5: ");
  // Marks on page 2 at (100, 50), (104, 50) and (120, 50); one on page 3.
  list.links.push_back(Link(1, "K1", std::string("Kioldás"_cp), 1, 1, 1, 1, 1, 6, 9, 12.34, 5, "FEDLAP", 0, 3, 2, 100, 50, 0));
  list.links.push_back(Link(2, "K2", "", 0, 1, 1, 1, 1, 3, 4, 102.5, 37.5, "FEDLAP", 0, 3, 2, 104, 50, 0));
  list.links.push_back(Link(3, "K3", "", 0, 1, 1, 1, 1, 3, 4, 1, 2, "FEDLAP", 0, 3, 2, 120, 50, 0));
  list.links.push_back(Link(4, "K4", "", 0, 1, 1, 1, 1, 3, 4, 1, 2, "FEDLAP", 0, 3, 3, 100, 50, 0));
  char ref1[32], ref2[32];
  PageGridRefFormat(9, 2, 48, ref1);
  PageGridRefFormat(4, 21, 41, ref2);
  const std::string first = std::string("Link 'Output' ---> (Mez\xf5: ( 6.): =ME006) (Lap: 9.  X=12.3, Y=5.0)\n\nK1\n---> ") +
                            ref1 + "\n" + std::string("Kioldás"_cp);
  const std::string second = std::string("Link 'Input' ---> (Lap: 4.  X=102.5, Y=37.5)\n\nK2\n---> ") + ref2 + "\n";
  EXPECT_EQ(LinkToolTipText(2, 101, 50, 4), first + "\n" + std::string(53, '_') + "\n\n" + second);
  EXPECT_EQ(LinkToolTipText(2, 100.2, 50, 0.5), first);
  EXPECT_EQ(LinkToolTipText(2, 101, 60, 4), "");
  // Entries that no longer fit below 2048 characters end the text with "...".
  for (int i = 0; i < 3; ++i)
    list.links.push_back(Link(10 + i, std::string(1200, 'N'), "", 0, 1, 1, 1, 1, 3, 4, 1, 2, "FEDLAP", 0, 3, 7, 0, 0, 0));
  const std::string many = LinkToolTipText(7, 0, 0, 1);
  EXPECT_LT(many.size(), 2048u);
  EXPECT_EQ(many.substr(many.size() - 4), "\n...");
  EXPECT_EQ(many.find(std::string(53, '_')), std::string::npos);
  // Without the link list or with the host's option off nothing is shown.
  list.loaded = false;
  EXPECT_EQ(LinkToolTipShow(2), 0);
}

}  // namespace
