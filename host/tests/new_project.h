// Test support: a designer's start of the system, and a project the designer makes in the
// project manager ("Új projekt...") before the steps of a test.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "installation.h"

// The designer selected at the start (name and workplace code) and the electrical shell's
// opening box closed.
inline constexpr char kDesignerSignInSteps[] =
    "answer dialog UserProtect set 102 \"Kovács Péter\" set 103 \"T-2024\" click 1\n"
    "answer dialog VolmarkBox click 1\n";

// The answers with which the project manager, once started, makes "Kelenföld-3" with one
// field and its data file and closes with the new project open.
inline constexpr char kNewProjectAnswers[] =
    "answer dialog ZadodozododNameBox set 2002 \"Kelenföld-3\" click 1\n"
    "answer dialog MadeZadodozododBox wait\n"
    "answer dialog UjMezoDialogBox768 select 2025 1 click 1\n"
    "answer dialog UjMezoDialogBox1024 select 2025 1 click 1\n"
    "answer dialog ApplDialogBox768 click 2011 click 2026 click 2024 click 1\n"
    "answer dialog ApplDialogBox1024 click 2011 click 2026 click 2024 click 1\n";

// After the start, the project manager makes the new project.
inline std::string NewProjectMadeSteps() {
  return std::string(kDesignerSignInSteps) + kNewProjectAnswers +
         "command 32100\n"
         "wait idle\n"
         "expect log \"MadeZadodozododBox\"\n";
}

// A script `name` in the installation's work folder: the new project made, then `steps`.
inline std::string NewProjectScript(const Installation& install, const std::string& name, const std::string& steps) {
  const std::filesystem::path script = install.work() / name;
  std::ofstream(script, std::ios::binary | std::ios::trunc) << NewProjectMadeSteps() << steps;
  return script.string();
}
