#!/bin/sh
# The project manager's ZIP packer row that archives a field (see zip_packer.sh).
exec "$(dirname "$0")/zip_packer.sh" field-save "$@"
