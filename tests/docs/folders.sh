#!/usr/bin/env bash
# Every folder and file the architecture notes name exists in the checkout
# (the build folders build-* excepted: the build makes them).
#   folders.sh ROOT
set -euo pipefail
root=$1
status=0
while IFS= read -r path; do
  case $path in build*) continue ;; esac
  if [ ! -e "$root/$path" ]; then
    echo "docs/ARCHITECTURE.md names $path, which does not exist" >&2
    status=1
  fi
done < <(grep -o '`[A-Za-z_][A-Za-z0-9_.-]*/[A-Za-z0-9_./-]*`' "$root/docs/ARCHITECTURE.md" | tr -d '`' | sort -u)
exit $status
