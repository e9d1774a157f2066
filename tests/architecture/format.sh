#!/usr/bin/env bash
# The tree is formatted with the repository's .clang-format by clang-format 14: every C and C++
# file of src/, tests/, benchmarks/ and tools/ as it stands must come out unchanged. Skips (77)
# when clang-format 14 is missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
tool=$(command -v clang-format-14 || true)
if [ -z "$tool" ] && command -v clang-format >/dev/null && clang-format --version | grep -q 'version 14\.'; then
  tool=$(command -v clang-format)
fi
if [ -z "$tool" ]; then
  echo "clang-format 14 is not installed: the format is not checked"
  exit 77
fi
mapfile -d '' files < <(find src tests benchmarks tools -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if ! "$tool" --dry-run --Werror "${files[@]}"; then
  echo "Not formatted as .clang-format says; fix with: $tool -i <file>" >&2
  exit 1
fi
echo "${#files[@]} files formatted"
