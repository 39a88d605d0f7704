// A designer new to the program makes a project in the project manager ("Új projekt...",
// one field) and runs the plan analysis (command 32103) on it with every phase of the main
// dialog ticked (1818, "A kijelölt fázisok futtatása"). The run ends as a run on a project
// with nothing drawn yet ends: no box the designer did not ask for, no text saying a step
// is missing, and the field's log lists the phases that ran, each with its result lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "new_project.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

// A new project ticks every phase but the screwed junctions (1729), the optical report
// (1731) and the glands (1732): the designer ticks those too. The cable signs (2001) stay
// disabled while no cable sign option is on.
constexpr char kEveryPhase[] = "click 1729 click 1731 click 1732";

TEST(NewProjectPlanAnalysis, EveryPhaseRunsOnAFreshProjectWithoutABoxOrAMissingStep) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(NewProjectScript(install, "new_project_analysis.script",
                                                          std::string("answer dialog Diradar shows 2 \"Bezárás\" click 2\n"
                                                                      "answer dialog ApplDialogBox ") +
                                                              kEveryPhase +
                                                              " click 1818 click 1\n"
                                                              "command 32103\n"
                                                              "wait idle\n"
                                                              "expect log \"Diradar\"\n"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  if (getenv("SHOWLOG")) std::cout << run.log;
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el", "ebben a változatban",
                            "ez a lépés", "kimaradt", "[message box]"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  const fs::path project = install.root() / "TarvoWin32/Projects" / "Kelenföld-3.All";
  ASSERT_TRUE(fs::exists(project / "Kelenföld-3.Let")) << run.log;
  const std::string log = cp1250::ToUtf8(FileBytes(project / "MEZO__1/ElemzésHiba.txt"));
  if (getenv("SHOWLOG")) std::cout << log;
  ASSERT_NE(log.find("Elemzési fázisok:"), std::string::npos) << log;
  for (const char* phase : {"Kábel elemzés.", "Lap és mező kapcsolat elemzés.", "Körvezeték referencia elemzés.",
                            "Körvezeték kigyűjtése.", "Szerelésihelyek kigyűjtése.",
                            "Csavaros kötéspont elemek kigyűjtése.....", "Átkötéspont elemzés.",
                            "Sorkapocs elemzés.", "Készülék referencia elemzés.", "Kábel referencia elemzés.",
                            "Készülék szerelésihelyre gyűjtése.", "Optikai kapcsolatok jelentés.",
                            "Tömszelence és szekrény kigyűjtés."})
    EXPECT_NE(log.find(std::string(phase) + "\r\n"), std::string::npos) << phase << log;
  EXPECT_EQ(log.find("Kábeljel írás."), std::string::npos) << log;
  // The field of a fresh project has no mounting place yet: the run says so and skips it,
  // and that is its one fault.
  EXPECT_NE(log.find("[ 601]: 1    *:A mezőben nincs szerelési hely: a mező kimarad."), std::string::npos) << log;
  EXPECT_NE(log.find("Talált hibák száma:  1."), std::string::npos) << log;
}

}  // namespace
