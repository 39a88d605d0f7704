// The project field list: a text report of the project, its fields and their mounting
// places with the plan dates of each, built line by line into the list window of the
// field list dialog or into a text file, and the same data as two dBase files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "docoutput/dbase_file.h"
#include "win32.h"

namespace deviationlists {

// The options the field list dialog keeps in the user settings.
struct FieldListOptions {
  int32_t ValueDelta = 5;
  int32_t PointX = -16384, PointY = -16384, SizeX = -16384, SizeY = -16384;
  int32_t TabStops[8] = {20, 55, 205, 355, 410, 515, 540, 610};
  int32_t Space = 1, Font = 0;
  int32_t FieldList = 1, NoUsedFieldList = 1, NoUsedFieldNoList = 1, UsedNosetFieldList = 1, PlaceList = 1;
  int32_t ProjetIndent = 1, ProjetDesigner = 1, ProjetName = 1, HeadLine = 1;
  int32_t FieldNumber = 1, FieldName_1 = 1, FieldName_2 = 1, FieldWiewd = 1, FieldState = 1, FieldDesigner = 1,
          FieldKabel = 1, FieldLogPlan = 1, FieldZiradad = 1;
  int32_t PlaceField = 1, PlaceName = 1, PlaceState = 1, PlacePanel = 1, PlaceElrePlan = 1;
  int32_t fittingPlan = 1;   // kept for the program run only
  char ProjectListTxtName[21] = "FieldList";
  int32_t ProjectListDBASE = 1, FieldListDBASE = 1;
  char ProjectListDBASEName[21] = "ProjectFieldList";
  char FieldListDBASEName[21] = "FieldsPlaceList";
};
FieldListOptions& FieldListOpt();

// The date texts of one plan: no plan, or its drawing date with the current revision.
struct FieldListPlanDate {
  bool exists = false;
  std::string date, revisionCode, revisionDate;
};

struct FieldListPlace {
  int field = 1;               // the place's own field, 1-based
  std::string name, longName;
  bool planned = false;
  int kind = 0;
  FieldListPlanDate layout, fitting;
};

struct FieldListField {
  int number = 0;              // 1-254, 255 the common part
  int state = 0;               // 0 none, 1 shown, 2 planned
  std::string designation, name1, name2, designer;
  int32_t firstCable = 0;
  int16_t stampField = 0;
  bool opened = false;         // its database opened (planned fields only)
  FieldListPlanDate circuit;
  std::vector<FieldListPlace> places;
};

// What the report is made of, read from the project's tables.
struct FieldListData {
  std::string projectName, title1, title2, designer;
  std::vector<FieldListField> fields;   // numbers 1-255 at index number - 1
  std::string fieldPrefix = "=", placePrefix = "+";
};

// Reads the project's header, field tables, the places of every planned field whose
// database opens and the plan dates; the current field is restored afterwards.
FieldListData FieldListCollect(HWND owner);
// The report, one line after another; `keepGoing` is asked between lines.
void FieldListLines(const FieldListData& data, const FieldListOptions& options,
                    const std::function<void(const std::string&)>& line,
                    const std::function<bool()>& keepGoing = nullptr);
// The dBase records, in file order.
std::vector<std::vector<std::string>> ProjectFieldListRecords(const FieldListData& data);
std::vector<std::vector<std::string>> FieldPlaceListRecords(const FieldListData& data);
// The record of one field (state 1 or 2) and of one place of a field.
std::vector<std::string> WriteProjectFieldListRecord(const FieldListData& data, const FieldListField& field);
std::vector<std::string> WriteFieldPlaceRecord(const FieldListData& data, const FieldListField& field,
                                               const FieldListPlace& place);
const std::vector<docoutput::DbaseField>& ProjectFieldListFields();
const std::vector<docoutput::DbaseField>& FieldPlaceListFields();

// target 1: the list window (cleared, lines with "\r\n", the caret to the top); target
// 0: the open text file of the generation.
void BuildFieldPlaceList(int target, HWND window);
// The paths of the outputs in the project's ".All" folder.
std::string FieldListTextPath();
std::string FieldListDbasePath(const char* name);
// The worker body: mode 10 the text file, 1 the dBase files switched on, 2 the project
// field list only, 3 the field place list only. 0 written, 1 a file could not be made.
int WriteProjectFieldListFile(int mode);
// The generation box over the worker; a second start while one runs only beeps.
void ShowProjectListGenDialog(int mode, HWND parent);
bool FieldListGenerationRunning();

}  // namespace deviationlists
