#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless.
#   scripts/test.sh              normal build in build/
#   scripts/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build-sanitize/
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing_packages

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
if [[ "${1:-}" == "--sanitize" ]]; then
    build_project "$ROOT/build-sanitize" -DEXAMOID2_SANITIZE=ON -DEXAMOID2_BENCH=OFF
    # Qt's own start-up allocations make leak reports noisy; every other report fails the run.
    export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:halt_on_error=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    cd "$ROOT/build-sanitize"
else
    build_project "$ROOT/build"
    cd "$ROOT/build"
fi
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
# Every parameterised test prints its parameter by name, so the list of tests reads the same on
# every build; gtest's fallback prints raw bytes (pointer values among them). grep reads the
# whole list (no -q), so ctest never stops on a closed pipe.
if ctest -N | grep "byte object" >&2; then
    echo "These parameterised tests print their parameters as raw bytes; give their types a PrintTo." >&2
    exit 1
fi
