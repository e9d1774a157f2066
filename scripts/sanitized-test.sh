#!/usr/bin/env bash
# Runs one test command of the sanitizer build with every sanitizer report written to a file of
# its own, and fails when any process of the test (the game, a probe, a helper) left a report,
# also one whose exit status the test itself does not look at.
#   scripts/sanitized-test.sh command args...
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# Full stacks at allocation, so that the one known library leak is suppressed by its function.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0:log_path=$logs/asan"
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$logs/ubsan"
status=0
"$@" || status=$?
if compgen -G "$logs/*" >/dev/null; then
  echo "FAIL: sanitizer reports of the test's processes:" >&2
  cat "$logs"/* >&2
  exit 1
fi
exit "$status"
