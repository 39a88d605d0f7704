// Test support: the installation's sample project opened as a designer opens it. The
// sample is copied into the project folder, as the designer puts a project there, and
// the project manager (Projekt > Projektkezelő, command 32100) picks it in its project
// list and a field in its field list and closes with OK; the shell keeps the project
// and the field, and writes them at its close for the next run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "installation.h"
#include "new_project.h"  // kDesignerSignInSteps
#include "sample_job_pdf.h"  // A3PdfPrinterSet

// The sample project in the designer's project folder, not yet opened.
inline void SampleProjectCopied(const Installation& install) {
  namespace fs = std::filesystem;
  const fs::path system = install.root() / "TarvoWin32";
  fs::copy(system / "Data/Mintaprojekt.All", system / "Projects/Mintaprojekt.All", fs::copy_options::recursive);
}

// The data source the database lists and the stamp editor share ("Segbase.Sta"), as a
// designer's earlier choice left it: 0 workplace, 1 central, 2 project, 3 qualified.
inline void DataSourceChosenEarlier(const Installation& install, uint8_t source) {
  const uint8_t record[14] = {255, source, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::ofstream(install.root() / "TarvoWin32/Volmark/Segbase.Sta", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(record), sizeof record);
}

// The answers of the manager's main dialog that pick the project and the field and close it.
inline std::string SampleProjectPickAnswers(int field = 1, int row = 0) {
  const std::string pick =
      " select 2006 " + std::to_string(row) + " select 2025 " + std::to_string(field) + " click 1\n";
  return "answer dialog ApplDialogBox768" + pick + "answer dialog ApplDialogBox1024" + pick;
}

// The head of a script on the sample project: the designer is selected at the start,
// then the project manager opens the sample with `field` current (the field list shows
// the common part first, so a field's row is its number). The steps that follow see the
// project open. With other projects beside the sample, `row` is the row of the project
// to open in the manager's list.
inline std::string SampleProjectOpenSteps(int field = 1, int row = 0) {
  return kDesignerSignInSteps + SampleProjectPickAnswers(field, row) +
         "command 32100\n"
         "wait idle\n"
         "expect log \"ApplDialogBox\"\n";
}

// A script in the installation's work folder: `answers` (answer steps, registered
// before the start), the sample opened, then the steps of the fixture script.
inline std::string SampleProjectScript(const Installation& install, const std::string& fixture,
                                       const std::string& answers = "", int field = 1) {
  namespace fs = std::filesystem;
  SampleProjectCopied(install);
  const fs::path script = install.work() / fs::path(fixture).filename();
  std::ifstream steps(fixture, std::ios::binary);
  std::ofstream(script, std::ios::binary | std::ios::trunc)
      << answers << SampleProjectOpenSteps(field)
      << std::string((std::istreambuf_iterator<char>(steps)), std::istreambuf_iterator<char>());
  return script.string();
}

// The same with the steps given in place of a fixture file: they are kept apart from the
// work folder (under "steps"), where the whole script is made of them.
inline std::string SampleProjectStepsScript(const Installation& install, const std::string& name,
                                            const std::string& steps, const std::string& answers = "",
                                            int field = 1) {
  namespace fs = std::filesystem;
  fs::create_directories(install.work() / "steps");
  const fs::path fixture = install.work() / "steps" / name;
  std::ofstream(fixture, std::ios::binary | std::ios::trunc) << steps;
  return SampleProjectScript(install, fixture.string(), answers, field);
}

// The steps run on the sample already in the project folder, opened as the designer
// opens it, from a script `name` in the work folder; the project is not copied again, so
// a test runs its steps one after another on what the earlier runs left.
inline ProgramOutcome SampleProjectStepsRun(const Installation& install, const std::string& name,
                                            const std::string& steps) {
  const std::filesystem::path script = install.work() / name;
  std::ofstream(script, std::ios::binary | std::ios::trunc) << SampleProjectOpenSteps() << steps;
  return install.Run(script.string());
}

// The same, with the electrical message boxes answered as message boxes (Yes, or OK
// where a box has only that) instead of by the head's answer to their dialog, so that
// the log's lines show each box's text, answer and icon; the steps' own answers to a
// box's text come later and win.
inline std::string SampleProjectBoxesScript(const Installation& install, const std::string& name,
                                            const std::string& steps) {
  std::string head = SampleProjectOpenSteps();
  const std::string byName = "answer dialog VolmarkBox click 1\n";
  head.replace(head.find(byName), byName.size(), "answer box * yes\nanswer box * ok\n");
  SampleProjectCopied(install);
  const std::filesystem::path script = install.work() / name;
  std::ofstream(script, std::ios::binary | std::ios::trunc) << head << steps;
  return script.string();
}

// The sample opened in an earlier run of the designer that did nothing else, so that
// the next run starts on it as the shell found it at that run's close.
inline ProgramOutcome SampleProjectOpenedEarlier(const Installation& install, int field = 1) {
  SampleProjectCopied(install);
  const std::filesystem::path script = install.work() / "sample_opened.script";
  std::ofstream(script, std::ios::binary | std::ios::trunc) << SampleProjectOpenSteps(field);
  return install.Run(script.string());
}
