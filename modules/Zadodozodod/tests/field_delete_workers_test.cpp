// The workers of a field delete's dialogs (the search for the field's mounting places
// and the delete itself): each is kept while its dialog runs, where the module's end
// finds it too, and waited for before the dialog's caller goes on.
#include <gtest/gtest.h>

#include <filesystem>

#include "projects/delete_data.h"
#include "base/field_places_check.h"
#include "frame/worker.h"
#include "stopped_run.h"

using namespace modulekit;

namespace {

size_t g_keptWhileOpen = 0;

class FieldDeleteWorkersTest : public StoppedRunTest {
 protected:
  void TearDown() override {
    for (const char* box : {"CollectFieldPlacesBox", "ProjectDeleteBox"}) AutomationAnswerDialog(box, nullptr, nullptr);
    StoppedRunTest::TearDown();
  }
};

TEST_F(FieldDeleteWorkersTest, EachDialogsWorkerIsKeptWhileItRunsAndWaitedForOnceItCloses) {
  FieldWithData(1, "ME001");
  FieldWithData(2, "ME002");
  FieldProject().versionCode = 21;  // a project without its database: the folder alone goes
  Deleting().recycle = 0;
  struct Case {
    const char* box;
    AutomationDialogHandler answer;
    void (*run)();
  };
  const Case cases[] = {
      {"CollectFieldPlacesBox",
       [](HWND, const char*, void*) {
         g_keptWhileOpen = Worker().started.size();
         return AUTOMATION_DIALOG_WAIT;  // the search ends the box
       },
       [] {
         CurrentFieldSet(1);
         EXPECT_EQ(CollectFieldPlaces(nullptr), 0);
       }},
      {"ProjectDeleteBox",
       [](HWND box, const char*, void*) {
         AutomationClick(box, IDOK);
         g_keptWhileOpen = Worker().started.size();
         return AUTOMATION_DIALOG_WAIT;  // the delete ends the box
       },
       [] {
         CurrentFieldSet(1);
         DeleteProjectOrField(nullptr, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    g_keptWhileOpen = 0;
    AutomationAnswerDialog(c.box, c.answer, nullptr);
    c.run();
    EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, c.box, 0), -1);
    EXPECT_EQ(g_keptWhileOpen, 1u);
    EXPECT_TRUE(Worker().started.empty()) << "the caller went on without waiting for the worker";
  }
  // What the delete's worker wrote is there once its caller goes on.
  EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/MEZO__1")));
  EXPECT_EQ(Deleting().done, 1);
  EXPECT_TRUE(std::filesystem::exists(Linux("Uj.All/MEZO__2/Mezo.Dat")));
}

}  // namespace
