# The layers of the project manager, lowest first; the folders of one layer stand side
# by side and may include each other, a folder never includes one of a higher layer.
# - the module's records, the project and field data services and the dialogs that
#   serve every job (base);
# - the catalogue merge of a field copied from another project (merge);
# - the main dialog's project and field lists and panels, which every job refreshes
#   when it has changed a project or a field (panels);
# - the jobs on projects and fields side by side: the projects (open, conversion,
#   creation, archive, delete, fields, version copy) and the field copy with the data
#   amputation, which call each other (a project opened recovers a stopped field copy,
#   a field copy opens and converts its source project);
# - the jobs that read the projects' fields side by side: the documents, the station
#   lists and the field groups;
# - the frame on top: the module's start and close, the dialog procedure and its
#   command switch.
set(zadodozodod_layers
  "base"
  "merge"
  "panels"
  "projects fieldcopy"
  "documents stations fieldgroups"
  "frame")
