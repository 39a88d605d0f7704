// The list view with the largest lists of the system: 256,000 rows of five columns,
// filled as the list windows fill them (item, then sub-item texts), then sorted. The
// anchor of the fill is the same texts pushed into a plain vector of strings. The list
// filled once untimed must hold every text of the vector in its row and column; the
// sorted list must hold the rows in the order std::stable_sort gives the vector's rows by
// the same key, every text still with its row. A case that finds otherwise ends with an
// error.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "checked_run.h"
#include "win32_user.h"

namespace {

constexpr int kRows = 256000;
constexpr int kColumns = 5;

// The key the sort orders the rows by: a permutation of the rows (7919 is prime to kRows).
LPARAM SortKey(int row) { return (static_cast<LPARAM>(row) * 7919) % kRows; }

LRESULT CALLBACK Parent(HWND hwnd, UINT msg, WPARAM w, LPARAM l) { return DefWindowProcA(hwnd, msg, w, l); }

struct ListWindow {
  HWND parent = nullptr, list = nullptr;
  ListWindow() {
    static const bool registered = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = Parent;
      wc.lpszClassName = "ListaMeres";
      return RegisterClassA(&wc) != 0;
    }();
    (void)registered;
    parent = CreateWindowExA(0, "ListaMeres", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 800, 600, parent,
                           reinterpret_cast<HMENU>(1), nullptr, nullptr);
    for (int c = 0; c < kColumns; ++c) {
      LVCOLUMNA col{};
      col.mask = LVCF_TEXT | LVCF_WIDTH;
      col.cx = 100;
      col.pszText = const_cast<char*>("Oszlop");
      ListView_InsertColumn(list, c, &col);
    }
  }
  ~ListWindow() { DestroyWindow(parent); }
  void Fill() {
    char text[32];
    for (int i = 0; i < kRows; ++i) {
      std::snprintf(text, sizeof text, "-X%06d", i);
      LVITEMA item{};
      item.mask = LVIF_TEXT | LVIF_PARAM;
      item.iItem = i;
      item.pszText = text;
      item.lParam = SortKey(i);
      ListView_InsertItem(list, &item);
      std::snprintf(text, sizeof text, "%d", i % 97);
      ListView_SetItemText(list, i, 1, text);
      ListView_SetItemText(list, i, 2, const_cast<char*>("sorkapocs"));
      std::snprintf(text, sizeof text, "NYY-J 4x%d", 1 + i % 240);
      ListView_SetItemText(list, i, 3, text);
      std::snprintf(text, sizeof text, "=E%02d+A%d", i % 60, i % 9);
      ListView_SetItemText(list, i, 4, text);
    }
  }
};

// The same texts, made the same way, pushed into one vector of strings.
void VectorFill(std::vector<std::string>& rows) {
  char text[32];
  for (int i = 0; i < kRows; ++i) {
    std::snprintf(text, sizeof text, "-X%06d", i);
    rows.emplace_back(text);
    std::snprintf(text, sizeof text, "%d", i % 97);
    rows.emplace_back(text);
    rows.emplace_back("sorkapocs");
    std::snprintf(text, sizeof text, "NYY-J 4x%d", 1 + i % 240);
    rows.emplace_back(text);
    std::snprintf(text, sizeof text, "=E%02d+A%d", i % 60, i % 9);
    rows.emplace_back(text);
  }
}

// The list's texts row by row, column by column, as the vector holds them.
std::vector<std::string> ListTexts(HWND list) {
  std::vector<std::string> texts;
  const int rows = ListView_GetItemCount(list);
  texts.reserve(static_cast<size_t>(rows) * kColumns);
  char text[64];
  for (int i = 0; i < rows; ++i)
    for (int c = 0; c < kColumns; ++c) {
      text[0] = 0;
      ListView_GetItemText(list, i, c, text, sizeof text);
      texts.emplace_back(text);
    }
  return texts;
}

// The rows' keys in the list's order.
std::vector<LPARAM> ListKeys(HWND list) {
  std::vector<LPARAM> keys;
  const int rows = ListView_GetItemCount(list);
  for (int i = 0; i < rows; ++i) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = i;
    keys.push_back(ListView_GetItem(list, &item) ? item.lParam : -1);
  }
  return keys;
}

// The first row where the list and the vector differ, or -1.
int FirstRowDiffering(const std::vector<std::string>& list, const std::vector<std::string>& rows) {
  if (list.size() != rows.size()) return static_cast<int>(std::min(list.size(), rows.size()) / kColumns);
  const auto differ = std::mismatch(list.begin(), list.end(), rows.begin());
  return differ.first == list.end() ? -1 : static_cast<int>((differ.first - list.begin()) / kColumns);
}

bool Refuse(benchmark::State& state, const char* what, int row) {
  char text[160];
  std::snprintf(text, sizeof text, "%s, first at row %d", what, row);
  state.SkipWithError(text);
  return false;
}

// The list filled once must hold the vector's texts; false (and the case stopped) otherwise.
bool FillAgrees(benchmark::State& state) {
  std::vector<std::string> rows;
  VectorFill(rows);
  ListWindow w;
  w.Fill();
  const int row = FirstRowDiffering(ListTexts(w.list), rows);
  return row < 0 || Refuse(state, "the list view holds other texts than the vector", row);
}

// The vector's rows ordered by their keys as std::stable_sort orders them, `descending`
// or not; the texts of each row kept with it.
std::vector<std::string> VectorSorted(const std::vector<std::string>& rows, bool descending) {
  std::vector<int> order(kRows);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return descending ? SortKey(a) > SortKey(b) : SortKey(a) < SortKey(b); });
  std::vector<std::string> sorted;
  sorted.reserve(rows.size());
  for (int i : order)
    for (int c = 0; c < kColumns; ++c) sorted.push_back(rows[static_cast<size_t>(i) * kColumns + c]);
  return sorted;
}

// The list sorted by its keys, `descending` or not, must hold the vector's rows in the
// order std::stable_sort gives them and its keys must run that way; false otherwise.
bool SortAgrees(benchmark::State& state, HWND list, bool descending) {
  std::vector<std::string> rows;
  VectorFill(rows);
  const std::vector<LPARAM> keys = ListKeys(list);
  for (int i = 0; i < kRows; ++i)
    if (keys[static_cast<size_t>(i)] != (descending ? kRows - 1 - i : i))
      return Refuse(state, "the list view's rows are not in key order", i);
  const int row = FirstRowDiffering(ListTexts(list), VectorSorted(rows, descending));
  return row < 0 || Refuse(state, "the sorted list view holds other rows than the sorted vector", row);
}

void BM_VectorFill256k(benchmark::State& state) {
  if (!FillAgrees(state)) return;
  for (auto _ : state) {
    std::vector<std::string> rows;
    VectorFill(rows);
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_VectorFill256k)->Unit(benchmark::kMillisecond);

void BM_ListViewFill256k(benchmark::State& state) {
  if (!FillAgrees(state)) return;
  for (auto _ : state) {
    ListWindow w;
    w.Fill();
    benchmark::DoNotOptimize(ListView_GetItemCount(w.list));
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ListViewFill256k)->Unit(benchmark::kMillisecond);

int CALLBACK Ascending(LPARAM a, LPARAM b, LPARAM) { return a < b ? -1 : a > b; }
int CALLBACK Descending(LPARAM a, LPARAM b, LPARAM) { return a > b ? -1 : a < b; }

// Each iteration sorts the list up and down again; the first sort up, untimed, and the
// last sort down are checked.
void BM_ListViewSort256k(benchmark::State& state) {
  ListWindow w;
  w.Fill();
  ListView_SortItems(w.list, Ascending, 0);
  if (!SortAgrees(state, w.list, false)) return;
  for (auto _ : state) {
    ListView_SortItems(w.list, Ascending, 0);
    ListView_SortItems(w.list, Descending, 0);
  }
  SortAgrees(state, w.list, true);
}
BENCHMARK(BM_ListViewSort256k)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CheckedBenchMain(argc, argv); }
