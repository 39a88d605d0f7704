// The IEC 61850 objects of a copied field: copies in the target field whose references
// point at each other, references outside the field cleared, and nothing written when a
// row cannot be copied.
#include "base/iec_copy.h"

#include <cstring>

#include "project_sql.h"

using namespace modulekit;

namespace {

class IecCopyTest : public ProjectSqlTest {
 protected:
  void SetUp() override {
    ProjectSqlTest::SetUp();
    // Field 3: a device with its position, a logical device, a node with one data and
    // one attribute, a data set naming them and a control block sending the set; a data
    // set of field 3 pointing at a node of field 4, and a device function position whose
    // position belongs to no device of field 3.
    Database("A",
             "INSERT INTO PHDEVICE(ID,NAME,FIELDID) VALUES(1,'IED1',3),(2,'IED2',4);"
             "INSERT INTO GENERAL_POSITION(ID,ELEMENTTYPE,ELEMENTID,POS_FIELD,POS_PAGE,POS_X) "
             "VALUES(10,'PHD',1,3,2,50.5),(11,'PHD',1,7,2,60),(12,'PHD',2,4,1,1);"
             "INSERT INTO IEC61850_LDEVICE(ID,NAME,PHDID) VALUES(20,'LD1',1),(21,'LD2',2);"
             "INSERT INTO IEC61850_LNODE(ID,NAME,LDID) VALUES(30,'XCBR1',20),(31,'XSWI1',21);"
             "INSERT INTO IEC61850_DATA(ID,NAME,LNID) VALUES(40,'Pos',30);"
             "INSERT INTO IEC61850_DATAATTRIB(ID,NAME,DATAID) VALUES(50,'stVal',40);"
             "INSERT INTO IEC61850_DATASET(ID,NAME,LNID) VALUES(60,'DS1',30),(61,'DSX',31);"
             "INSERT INTO IEC61850_DTSET_ASSIGN(ID,DATASETID,DATAID,DATAATTRIBID) VALUES(70,60,40,50);"
             "INSERT INTO IEC61850_GOCB(ID,NAME,LNID,DSID) VALUES(80,'GO1',30,60);"
             "INSERT INTO PLANWISE_DEVICE_FUNCTION(ID,PHDID,LNID) VALUES(90,1,30);"
             "INSERT INTO PLANWISE_DF_POS(ID,POSID,DFID) VALUES(95,12,90);");
  }
  int Value(const std::string& sql) { return ProjectSqlTest::Value("A", sql); }
};

TEST_F(IecCopyTest, TheCopiesOfAFieldPointAtEachOtherInTheTargetField) {
  ASSERT_EQ(CopyFieldIecData(Owner(), "A", 3, 5, "A"), 0);
  const int device = Value("SELECT ID FROM PHDEVICE WHERE FIELDID=5");
  ASSERT_GT(device, 2);
  EXPECT_EQ(Value("SELECT COUNT(*) FROM PHDEVICE WHERE FIELDID=3"), 1);
  // The position on the source field moves to the target field; the other is cleared.
  const std::string positions = "FROM GENERAL_POSITION WHERE ELEMENTID=" + std::to_string(device) + " AND ID>12";
  EXPECT_EQ(Value("SELECT COUNT(*) " + positions), 2);
  EXPECT_EQ(Value("SELECT POS_FIELD " + positions + " AND POS_PAGE=2"), 5);
  EXPECT_EQ(Value("SELECT COUNT(*) " + positions + " AND POS_FIELD=0 AND POS_PAGE=0 AND POS_X=0"), 1);
  const int logical = Value("SELECT ID FROM IEC61850_LDEVICE WHERE PHDID=" + std::to_string(device));
  ASSERT_GT(logical, 21);
  const int node = Value("SELECT ID FROM IEC61850_LNODE WHERE LDID=" + std::to_string(logical));
  ASSERT_GT(node, 31);
  const int data = Value("SELECT ID FROM IEC61850_DATA WHERE LNID=" + std::to_string(node));
  ASSERT_GT(data, 40);
  const int attribute = Value("SELECT ID FROM IEC61850_DATAATTRIB WHERE DATAID=" + std::to_string(data));
  ASSERT_GT(attribute, 50);
  // Only the field's own data set is copied, pointing at the copied node.
  EXPECT_EQ(Value("SELECT COUNT(*) FROM IEC61850_DATASET WHERE ID>61"), 1);
  const int set = Value("SELECT ID FROM IEC61850_DATASET WHERE ID>61");
  EXPECT_EQ(Value("SELECT LNID FROM IEC61850_DATASET WHERE ID=" + std::to_string(set)), node);
  const std::string assign = " FROM IEC61850_DTSET_ASSIGN WHERE DATASETID=" + std::to_string(set);
  EXPECT_EQ(Value("SELECT DATAID" + assign), data);
  EXPECT_EQ(Value("SELECT DATAATTRIBID" + assign), attribute);
  EXPECT_EQ(Value("SELECT DSID FROM IEC61850_GOCB WHERE ID>80"), set);
  EXPECT_EQ(Value("SELECT LNID FROM IEC61850_GOCB WHERE ID>80"), node);
  const int function = Value("SELECT ID FROM PLANWISE_DEVICE_FUNCTION WHERE PHDID=" + std::to_string(device));
  ASSERT_GT(function, 90);
  EXPECT_EQ(Value("SELECT LNID FROM PLANWISE_DEVICE_FUNCTION WHERE ID=" + std::to_string(function)), node);
  // The function's position belonged to another field's device: no copy to point at.
  EXPECT_EQ(Value("SELECT POSID FROM PLANWISE_DF_POS WHERE DFID=" + std::to_string(function)), -1);
}

TEST_F(IecCopyTest, ARowThatCannotBeCopiedLeavesNothingOfTheFieldInTheTarget) {
  Execute("A", "DROP TABLE IEC61850_GOCB;");
  EXPECT_EQ(CopyFieldIecData(Owner(), "A", 3, 5, "A"), 1);
  EXPECT_EQ(Value("SELECT COUNT(*) FROM PHDEVICE WHERE FIELDID=5"), 0);
  EXPECT_EQ(Value("SELECT COUNT(*) FROM IEC61850_DATASET"), 2);
}

TEST_F(IecCopyTest, TheSameFieldOrATargetWithoutDatabaseCopiesNothing) {
  EXPECT_EQ(CopyFieldIecData(Owner(), "A", 3, 3, "A"), 0);
  EXPECT_EQ(CopyFieldIecData(Owner(), "B", 3, 3, "A"), 0);
  EXPECT_EQ(Value("SELECT COUNT(*) FROM PHDEVICE"), 2);
  EXPECT_EQ(SqlSlot(0)->connection, nullptr);
  EXPECT_EQ(SqlSlot(1)->connection, nullptr);
}

}  // namespace
