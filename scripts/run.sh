#!/usr/bin/env bash
# Installs what is missing, builds and starts Examoid2.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing_packages
build_project "$ROOT/build"
exec "$ROOT/build/examoid2"
