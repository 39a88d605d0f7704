// The close of the module's work data records the installed single-line symbol
// database's version with the field's plans once a single-line symbol was chosen, and
// none in a utility mode; a module that names nothing keeps the shared close's rule.
#include <gtest/gtest.h>

#include <memory>

#include "frame/ell.h"
#include "monoline_field_test.h"
#include "frame/monoline_frame.h"
#include "moduleentry/project_open.h"
#include "pageprint/page_post_redraw.h"
#include "qualified_db.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class WorkDataCloseTest : public MonolineFieldTest {
 protected:
  void SetUp() override {
    MonolineFieldTest::SetUp();
    Ell* shell = GetEllRecord();
    keptTable_ = shell->QualifiedTable;
    table_ = std::make_unique<QualifiedDatabaseTable>();
    // The circuit and the single-line symbol databases are installed and in use.
    table_->Symbol[0].InUse = 1;
    table_->Symbol[0].VersionNumber = 2;
    table_->Symbol[1].InUse = 1;
    table_->Symbol[1].VersionNumber = 3;
    shell->QualifiedTable = reinterpret_cast<uint8_t*>(table_.get());
    ProjectState().projectOpen = 0;
    SingleLineModule() = SingleLineModuleState{};
    ProjectCloseArgumentsOf() = ProjectCloseArguments{};
    // The field database with room for the version record; each case opens it and the
    // project unit anew, as the close closes them.
    DataBaseUnitClose(1);
    const int16_t sizes[5] = {16, 255, 256, 4090, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(1, Path("Field.Dat").c_str(), sizes), 0);
    ASSERT_EQ(DataBaseUnitNewOpen(0, Path("Project.Let").c_str(), sizes), 0);
    DataBaseUnitClose(1);
    DataBaseUnitClose(0);
  }
  void Open() {
    ASSERT_GE(DataBaseUnitOpen(0, Path("Project.Let").c_str(), 1), 0);
    ASSERT_GE(DataBaseUnitOpen(1, Path("Field.Dat").c_str(), 1), 0);
  }
  void TearDown() override {
    GetEllRecord()->QualifiedTable = keptTable_;
    SingleLineModule() = SingleLineModuleState{};
    ProjectCloseArgumentsOf() = ProjectCloseArguments{};
    DataBaseUnitOpen(1, Path("Mezo.Dat").c_str(), 1);  // for the fixture's close
    MonolineFieldTest::TearDown();
  }
  // The versions the field's plans keep, read back from the field database.
  QualifiedVersionsRecord Recorded() {
    QualifiedVersionsRecord record{};
    EXPECT_GE(DataBaseUnitOpen(1, Path("Field.Dat").c_str(), 1), 0);
    LoadPlanQualifiedVersions(1, &record);
    DataBaseUnitClose(1);
    return record;
  }
  std::unique_ptr<QualifiedDatabaseTable> table_;
  uint8_t* keptTable_ = nullptr;
};

TEST_F(WorkDataCloseTest, TheSingleLineVersionIsRecordedOnlyAfterAChoiceAndNeverInAUtilityMode) {
  struct Case {
    int32_t chosen;
    int32_t utilityMode;
    int32_t singleLine;  // the recorded single-line version
  };
  // The field was not written to: the module records all the same.
  const Case cases[] = {{1, 0, 3}, {0, 0, 0}, {1, 1, 0}, {1, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "chosen " << c.chosen << ", utility mode " << c.utilityMode);
    Open();
    FieldUnit().fieldOpen = 1;
    FieldUnit().unit = 1;
    FieldUnit().fieldWritable = 0;
    FieldUnit().projectChanged = 0;
    ProjectState().projectOpen = 1;
    SingleLineModule().singleLineSymbolChosen = c.chosen;
    SingleLineModule().utilityMode = c.utilityMode;
    host_->PostRedrawHook = pageprint::PagePostRedraw;  // as the work data's open installs it
    SingleLineWorkDataClose();
    EXPECT_EQ(FieldUnit().fieldOpen, 0);
    EXPECT_EQ(host_->PostRedrawHook, nullptr);
    const QualifiedVersionsRecord record = Recorded();
    EXPECT_EQ(+record.Versions[1], c.singleLine);
    // The circuit symbols are not the module's: their version is never recorded.
    EXPECT_EQ(+record.Versions[0], 0);
    // The next case starts from a field without a record.
    ASSERT_GE(DataBaseUnitOpen(1, Path("Field.Dat").c_str(), 1), 0);
    DataBaseDeleteElem(1, 0, 14);
    DataBaseUnitClose(1);
  }
}

TEST_F(WorkDataCloseTest, AModuleThatNamesNothingRecordsEveryKindOnlyWhenTheFieldWasWritten) {
  for (const int32_t changed : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "changed " << changed);
    Open();
    FieldUnit().fieldOpen = 1;
    FieldUnit().unit = 1;
    FieldUnit().fieldWritable = 1;
    FieldUnit().projectChanged = changed;
    ProjectState().projectOpen = 1;
    ProjectClose();
    const QualifiedVersionsRecord record = Recorded();
    EXPECT_EQ(+record.Versions[0], changed ? 2 : 0);
    EXPECT_EQ(+record.Versions[1], changed ? 3 : 0);
  }
}

}  // namespace
