// The potential analysis of a run: the points and links collected from the pages, the
// equal potentials formed from them, the signs of the pages with their numbers, and the
// tables of the project's potential database the result is saved to. Everything here
// runs on the analysis worker thread; the lists are the run's and nobody else's.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "pointfiles/point_records.h"
#include "logical/potential.h"

// One end of a link: two points are one when field and page agree and x and y each
// lie within 0.1; the name is the potential label at the point's cell.
struct PotentialPoint {
  int32_t equal = -1;
  char name[11] = {};
  int32_t field = 0;
  int32_t page = 0;
  double x = 0;
  double y = 0;
};

// An electrical connection between two points; `kind` is "WIRE", "CORE", "BASE",
// "ARROW", "TERMINAL", "RAIL", "OPTICAL" or "TERMINALS".
struct PotentialLink {
  char kind[12] = {};
  int32_t first = -1;
  int32_t second = -1;
};

// One set of electrically equal points; origin 3 named from a label, 0 made up.
struct EqualPotentialEntry {
  char name[65] = {};
  int32_t signCount = 0;
  int32_t origin = 0;
};

// A sign of the pages: its row as the logical pages display it (state = flags, equal
// group = the equal field) and the two point indices of its wire's ends.
struct AnalysisSign {
  logical::PotentialDisplayRecord record{};
  int32_t firstEnd = -1;
  int32_t secondEnd = -1;
};

// Flags of a sign.
constexpr int32_t kSignNumbered = 0x4;
constexpr int32_t kSignError = 0x8;
constexpr int32_t kSignAreaWarning = 0x10;

struct PointCoordinateEntry {
  int32_t point;
  double x;
  double y;
};

// What the collection looks up instead of reading the whole lists: the points by field,
// page and place (in squares of one unit, so that a point within 0.1 of a place lies in
// the square of the place or in one beside it), the links by their two ends in either
// order, and the signs by their row ID. Each answers the first entry of its list that
// matches, as a walk from the start of the list would. Before answering it takes in what
// its list gained since; a list shorter than what it holds was emptied, and is read again.
class CollectionIndex {
 public:
  int32_t PointOf(const std::vector<PotentialPoint>& points, const PotentialPoint& point);
  int32_t LinkOf(const std::vector<PotentialLink>& links, int32_t first, int32_t second);
  int32_t SignOf(const std::vector<AnalysisSign>& signs, int32_t identifier);
  void Clear();

 private:
  struct Square {
    int32_t field, page;
    int64_t x, y;
    bool operator==(const Square& o) const { return field == o.field && page == o.page && x == o.x && y == o.y; }
  };
  struct SquareHash {
    size_t operator()(const Square& s) const;
  };
  void PointsTaken(const std::vector<PotentialPoint>& points);
  std::unordered_map<Square, std::vector<int32_t>, SquareHash> points_;
  std::unordered_map<uint64_t, int32_t> links_;
  std::unordered_map<int32_t, int32_t> signs_;
  size_t pointsHeld_ = 0, linksHeld_ = 0, signsHeld_ = 0;
};

struct PotentialAnalysisLists {
  std::vector<PotentialPoint> points;
  std::vector<PotentialLink> links;
  std::vector<EqualPotentialEntry> equals;
  std::vector<AnalysisSign> signs;
  std::vector<PointCoordinateEntry> pageIndex;  // the points of the page being collected
  // The field and page whose points the index takes (0 while no page is collected): an
  // arrow's target point on another page must not stand in for a wire end here.
  int32_t indexField = 0;
  int32_t indexPage = 0;
  // The points before it were in the lists when the page's collection began.
  size_t indexFirstPoint = 0;
  bool running = false;
  bool pageChanged = false;
  // Main group 3 signs numbered after the sub-group of their equal potential's name.
  bool namedNumbering = false;
  // Emptied with the lists by the start and the end of a run.
  CollectionIndex found;
};
PotentialAnalysisLists& PotentialLists();

// The entry points of the multi-field worker, and their slots of the step table.
void StartPotentialAnalysis();
void FinishPotentialAnalysis();
void EndPotentialAnalysis();
// The loaded page's points, links and signs (the page pass of the sequencer's pass D).
int32_t CollectPagePotentials(int32_t page);
int32_t PotentialStartStep(int32_t page, int32_t argument);
int32_t PotentialFinishStep(int32_t page, int32_t argument);
int32_t PotentialEndStep(int32_t page, int32_t argument);
int32_t PotentialCollectPageStep(int32_t page, int32_t argument);
// The links between the appearances of each terminal of the current field's strips (the
// closing pass of the field's pages).
void CollectTerminalLinks();
// The "TERMINALS" links of one strip table: each terminal drawn in several places joins
// its appearances that are points of the run and not yet linked to another appearance.
void AddTerminalEntryLinks(const modulelib::ConnectionPointTable& table);
int32_t TerminalLinksStep(int32_t page, int32_t argument);

// The point, link and sign lists.
int32_t PointFind(const PotentialPoint& point);
int32_t AddPoint(const PotentialPoint& point);
int32_t LinkFind(int32_t first, int32_t second);
// The first sign of the list with the row ID, or -1.
int32_t SignFind(int32_t identifier);
void AddLink(const char* kind, int32_t first, int32_t second);
int32_t PointAtPosition(double x, double y);

// What the merges of the closing steps look up, made once the collection is over so that
// a merge reads what it needs instead of the whole lists: the links at each point in list
// order (a propagation from a point walks them in that order), and the first equal
// potential of each name, kept up as the merges add equal potentials. The lists may only
// grow through the merges while it is in use.
class FormingIndex {
 public:
  explicit FormingIndex(const PotentialAnalysisLists& lists);
  // How many links a propagation from the point walks, and the n-th of them: the point's
  // own links, or every link for a value that is no point of the run.
  size_t LinkCount(int32_t point) const;
  int32_t LinkAt(int32_t point, size_t n) const;
  // The first equal potential of the name, -1 for none; an added one is noted.
  int32_t EqualNamed(const char* name) const;
  void EqualAdded(int32_t equal, const char* name);

 private:
  std::vector<int32_t> start_;  // the links of point p: links_[start_[p]] .. links_[start_[p + 1] - 1]
  std::vector<int32_t> links_;
  size_t allLinks_ = 0;
  std::unordered_map<std::string, int32_t> equalByName_;
};

// Forming and naming the equal potentials. Each step without an index makes its own.
int32_t AssignEqualPotential(int32_t point, int32_t equal);
void PropagateFromPoint(int32_t point, int32_t link);
void MergeNamedLink(int32_t link);
void MergeLink(int32_t link);
void MergeNamedLink(int32_t link, FormingIndex& index);
void MergeLink(int32_t link, FormingIndex& index);
void NameUnnamedEqualPotentials();
void ChooseEqualPotentialName(int32_t equal);
void MakeEqualPotentialNamesUnique();
void CheckFullNameClashes();

// The signs of the run by their equal potential (the field the merges left) and by their
// number range (main group, sub-group and, for main group 1, letters), each in list
// order: what naming and numbering a sign reads instead of every sign. Made after the
// signs took their equal potentials; the steps change neither field.
class SignIndex {
 public:
  explicit SignIndex(const std::vector<AnalysisSign>& signs);
  // The signs whose equal field is e + 1.
  const std::vector<int32_t>& OfEqual(int32_t equal) const;
  // The signs of the sign's range, and those of its range and equal field.
  const std::vector<int32_t>& OfRange(const AnalysisSign& sign) const;
  const std::vector<int32_t>& OfRangeAndEqual(const AnalysisSign& sign) const;

 private:
  struct Key {
    int32_t main, sub, letters, equal;
    bool operator==(const Key& o) const {
      return main == o.main && sub == o.sub && letters == o.letters && equal == o.equal;
    }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  static Key RangeOf(const AnalysisSign& sign, bool withEqual);
  std::vector<std::vector<int32_t>> ofEqual_;
  std::unordered_map<Key, std::vector<int32_t>, KeyHash> ofRange_, ofRangeAndEqual_;
};
void ChooseEqualPotentialName(int32_t equal, const SignIndex& index);

// Numbering of the signs: the sign's range from it on. Without an index it makes its own.
void AnalyzePotentialNumbers(int32_t sign);
void AnalyzePotentialNumbers(int32_t sign, const SignIndex& index);
bool SameNumberingDomain(const AnalysisSign& a, const AnalysisSign& b);
void ReportPotential(int32_t sign);
// The full name of a sign: decoration "-" name, name "-" decoration, or the name.
std::string PotentialFullName(const logical::PotentialDisplayRecord& record);

// The save into POT_EQUAL, POT_WIRE_POINT, POT_WIRE and POT_POTENTIAL.
void SavePotentialData();

// A location line of the error list (the log puts the location label in front): " =%s [%i.] "
// with the field's name and number, then the page and grid reference of the position.
void PotentialLocationAdd(int32_t field, int32_t page, double x, double y);
// The module's string (CP1250), the built-in text when the resource library lacks it.
std::string PotentialModuleText(int32_t id, const char* fallbackUtf8);
