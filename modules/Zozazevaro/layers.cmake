# The layers of the documentation module, lowest first; the folders of one layer stand
# side by side and may include each other, a folder never includes one of a higher layer:
# - base: the page store of the current plan, the project opened while the module runs
#   and the CSV lines of the lists;
# - the documentation lists: the deviation register with its list and window
#   (deviations), the function list with its spreadsheet and HTML forms (functionlist);
#   the project field list is the deviation lists' library's, shared with the project
#   manager;
# - the page text search over the project, which shows its finds in the deviation
#   register's tree (textsearch);
# - the frame on top: the module's frame and its main dialog, the documentation panel,
#   with the deliverable's entry in the module's own folder (.).
set(zozazevaro_layers
  "base"
  "deviations functionlist"
  "textsearch"
  "frame .")
