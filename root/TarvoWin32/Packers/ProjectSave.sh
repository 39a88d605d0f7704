#!/bin/sh
# The project manager's ZIP packer row that archives a project (see zip_packer.sh).
exec "$(dirname "$0")/zip_packer.sh" project-save "$@"
