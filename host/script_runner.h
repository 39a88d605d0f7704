// Carrying out host scripts against a main window: input goes through the thread's
// message queue as a user's would, and each step runs until the queue is empty, so
// the next step sees its outcome. What only the graphic base can do (drawing
// coordinates, saving the drawing) comes in through the target's procedures.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "script.h"
#include "win32.h"

struct ScriptTarget {
  HWND mainWindow = nullptr;
  // Drawing point to client pixels of the main window, false when they lie outside the
  // work area the window shows; null until the base offers it.
  bool (*drawingToWindow)(void* context, double x, double y, int* px, int* py) = nullptr;
  // Saves the drawing under a Windows path: true when saved, else false with a reason
  // in *why. Null until the base offers it.
  bool (*saveDrawing)(void* context, const char* windowsPath, std::string* why) = nullptr;
  // Opens the drawing of a Windows path in place of the current one: true when loaded,
  // else false with a reason in *why. Null until the base offers it.
  bool (*openDrawing)(void* context, const char* windowsPath, std::string* why) = nullptr;
  // True while the system still works on threads of its own that will change its
  // windows (the sub-system's start, a background load): an empty queue is then not yet
  // the end of a step. Null: no such work.
  bool (*backgroundWork)(void* context) = nullptr;
  // The main window's keyboard accelerators: a key message the table holds becomes
  // its command, as in the program's message loop. Null: none.
  HACCEL accelerators = nullptr;
  void* context = nullptr;
};

class ScriptRunner {
 public:
  explicit ScriptRunner(const ScriptTarget& target);
  // Takes back the dialog answers, which point into this runner.
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Registers the answers that stand at the head of the script, before any other step,
  // so that they also answer what the system shows while it starts. Run then goes on
  // after them.
  void AnswersAhead(const Script& script);
  // The main window, once the system has made it.
  // The main window once it is up, with its keyboard accelerators (null: none).
  void SetMainWindow(HWND window, HACCEL accelerators = nullptr) {
    target_.mainWindow = window;
    target_.accelerators = accelerators;
  }

  // Runs the steps in order and stops at the first that fails: false with
  // "<file>:<line>: <what>" in *error.
  bool Run(const Script& script, std::string* error);

  // True once the message loop met WM_QUIT (the main window was closed); the quit
  // code is then in quitCode().
  bool quitSeen() const { return quitSeen_; }
  int quitCode() const { return quitCode_; }

  // Handles messages until the queue is empty and no background work of the system is
  // left; false when that did not happen within the time limit or WM_QUIT came.
  bool PumpUntilIdle();

  struct DialogAnswer {
    int line = 0;
    std::string templateName;
    std::vector<DialogAction> actions;
    std::string failure;  // what went wrong the last time the answer was given
  };

 private:
  bool Step(const ScriptStep& step, std::string* what);
  bool NeedMainWindow(std::string* what);
  bool Command(const ScriptStep& step, std::string* what);
  bool Menu(const ScriptStep& step, std::string* what);
  bool Key(const ScriptStep& step, std::string* what);
  bool Mouse(const ScriptStep& step, std::string* what);
  bool AnswerDialog(const ScriptStep& step);
  bool Expect(const ScriptStep& step, std::string* what);
  bool ExpectMenu(const ScriptStep& step, std::string* what);
  bool ExpectTitle(const ScriptStep& step, std::string* what);
  bool SavePng(const ScriptStep& step, std::string* what);
  bool SaveFile(const ScriptStep& step, std::string* what);
  bool OpenFile(const ScriptStep& step, std::string* what);
  bool Sleep(const ScriptStep& step, std::string* what);
  bool Window(const ScriptStep& step, std::string* what);
  bool MenuBar(const ScriptStep& step, std::string* what);
  bool Settle(std::string* what);
  bool PicturesFinish(const Script& script, std::string* error);
  WPARAM MouseKeyFlags() const;

  // A picture of a `save png` step whose file is still being written.
  struct PendingPicture {
    int line;
    std::string window;
    std::string path;       // as the script gives it
    std::string linuxPath;  // where it is written
  };

  ScriptTarget target_;
  size_t ahead_ = 0;  // the answers at the script's head already registered
  std::list<DialogAnswer> dialogAnswers_;  // stable addresses: automation keeps them
  std::vector<PendingPicture> picturesPending_;
  bool quitSeen_ = false;
  int quitCode_ = 0;
  // Where the last mouse message put the cursor (client pixels); -1: none yet.
  LPARAM mousePosition_ = -1;
};
