// The place table of the analysis completed from the cable list: every end of a listed
// cable merged into the rows the page scan made (the row that stands for the end updated,
// a row appended for an end that none stands for), then the duplicates marked and the
// rows ordered by the field number of their mounting place and their place name.
#pragma once

// Loads the list named by the cable list state "Cableroll.Sta" of the data folder and
// merges both ends of every cable row into the place table.
void LoadCablePlaceTable();
// Marks the rows that share field and place text, and orders the table by field number
// (0 first) and, within one, by the natural order of the place text. A cleared
// keep-running word leaves the table in its order.
void SortCablePlaceTable();
