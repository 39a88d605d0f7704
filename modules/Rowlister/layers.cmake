# The layers of the database lists module, lowest first; the folders of one layer stand
# side by side and may include each other, a folder never includes one of a higher layer.
# - the module state its features share (the source, the texts, the busy word, the help,
#   the about box), the list settings, the cell grid and the usable area of a list page;
# - the list unit of a data source and its pages: the page store, the list pages with
#   their moves and the print of the pages;
# - the text lists and the walks over the catalogues they list: the catalogue walks, the
#   maker's terminal and function lists, the device catalogue check and the text list
#   lines, pages and steps;
# - the drawn lists: their pages, title, device and symbol cells and steps;
# - the list jobs: the list worker and the dBASE element lists it runs;
# - the dialogs: the lists dialog, the line, picture and symbol list settings, the
#   source choice and the list view dialogs;
# - the frame on top: the module's start and end, its menu and command table.
set(rowlister_layers
  "base" "pages" "lists" "drawn" "jobs" "dialogs" "frame")
