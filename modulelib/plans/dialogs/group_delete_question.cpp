// The question before an element group is deleted.
#include "plans/group_delete_question.h"

#include "db_elem_group.h"
#include "frame/module_shell.h"
#include "highlight.h"
#include "record_render.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int32_t kDeleteQuestion = 587, kQuestionIcon = 32;
constexpr int kViewAndScreen = 3;

void GroupShow(int32_t address, bool highlighted) {
  if (address <= 0 || DbElemReadAt(address) != 1) return;
  set_draw_maszk(1);
  if (highlighted) SetHighLight();
  DataBaseElemWiew(kViewAndScreen);
  if (highlighted) SetDrawLight();
}

}  // namespace

int32_t GroupDeleteQuestion(HWND owner, int32_t address, int32_t questionType, bool highlight) {
  if (!SystemPathsWord(kPathsConfirmQuestions)) return IDYES;
  if (highlight) GroupShow(address, true);
  const int32_t answer =
      VolmarkBoxQuestion(owner, ModuleResourceInstance(), kDeleteQuestion, "", kQuestionIcon, questionType);
  if (highlight) GroupShow(address, false);
  return answer;
}

}  // namespace modulelib
