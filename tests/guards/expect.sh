# What the cases of a source check share: "$check" is the check (the first
# argument); each case writes a small source and says whether the check must
# pass or fail on it. The caller ends with: exit $status
check=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
status=0

verdict() { # verdict fail|pass NAME COMMAND...
  local want=$1 name=$2 got
  shift 2
  if "$@" 2>/dev/null; then got=pass; else got=fail; fi
  if [ "$got" != "$want" ]; then
    echo "$name: expected $want, got $got" >&2
    status=1
  fi
}

expect() { # expect fail|pass NAME SOURCE [FOLDER]: SOURCE as a file of FOLDER (business code by default)
  mkdir -p "$dir/${4:-business}"
  printf '%s\n' "$3" >"$dir/${4:-business}/$2.cpp"
  verdict "$1" "$2" "$check" "$dir/${4:-business}/$2.cpp"
}
