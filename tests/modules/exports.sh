#!/usr/bin/env bash
# A library exports exactly the functions of its list and nothing else of ours;
# no entry point of the code is left out of the list; no business library is
# left out of every library.
#   exports.sh LIBRARY EXPORTS_LIST [UNLINKED_BUSINESS_LIBRARY...]
set -euo pipefail
lib=$1
list=$2
shift 2
status=0
if [ $# -gt 0 ]; then
  printf 'business code linked into no library: %s\n' "$*" >&2
  status=1
fi
expected=$(grep -E '^[A-Za-z_][A-Za-z0-9_]*$' "$list" | sort)
actual=$(nm -D --defined-only "$lib" | awk '{print $3}' | sort)
if [ "$actual" != "$expected" ]; then
  printf 'exports of %s:\n%s\nexpected (%s):\n%s\n' "$lib" "$actual" "$list" "$expected" >&2
  status=1
fi
# Entry points compiled in but hidden because the list forgot them.
entries=$(nm --defined-only "$lib" | awk '$3 ~ /^(DBSync|LibExit|Ex_F_[A-Za-z0-9_]+)$/ {print $3}' | sort -u)
forgotten=$(comm -23 <(printf '%s\n' "$entries") <(printf '%s\n' "$expected") | sed '/^$/d')
if [ -n "$forgotten" ]; then
  printf 'entry points of %s missing from %s:\n%s\n' "$lib" "$list" "$forgotten" >&2
  status=1
fi
exit $status
