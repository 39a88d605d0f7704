# The layers of the materials list editor's shared part, lowest first; the folders of one
# layer stand side by side and may use each other, a folder never uses one of a higher
# layer.
# - the model in the folder itself: the list file and its items, the hand-made lists in
#   store, the field's list unit and place list state, the collections of a run and what
#   a run shares below its pages, the plan settings record, the device data list and
#   the cable pick lists, the place lists' rebuild;
# - the specification's lists and their walks;
# - the table export (the workbook, CSV and HTML table files) over the specification;
# - the tables drawn on plan pages, and the list run's pages and groupings with their
#   catalogue database listing;
# - the editor on top: its dialogs, the list jobs' dialogs and workers, the cost list
#   writers they install, the generation onto plan pages and the plan settings dialogs.
set(materialsedit_layers "." "specification" "tableexport" "spectable pages" "editor")
