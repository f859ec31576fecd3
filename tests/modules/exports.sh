#!/usr/bin/env bash
# Each library exports exactly its entry points and nothing else of ours.
#   exports.sh LIBRARY SYMBOL...
set -euo pipefail
lib=$1
shift
actual=$(nm -D --defined-only "$lib" | awk '{print $3}' | sort)
expected=$(printf '%s\n' "$@" | sort)
if [ "$actual" != "$expected" ]; then
  printf 'exports of %s:\n%s\nexpected:\n%s\n' "$lib" "$actual" "$expected" >&2
  exit 1
fi
