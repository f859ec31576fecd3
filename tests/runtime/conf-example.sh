#!/usr/bin/env bash
# The example settings file that is installed documents every key the
# libraries read, under its section and with its environment variable, names
# no key they do not read, and sets none (installed as it is, it changes
# nothing).
#   conf-example.sh SOURCE_DIR
set -euo pipefail
example=$1/runtime/vorta.conf.example
code=$1/runtime/Settings.cpp
status=0

# "section key ENV" for each key the code reads (section "database" unless named).
read_keys=$(tr '\n' ' ' <"$code" | tr -s ' ' |
  grep -oE 'pick\("VORTA_[A-Z_]+", [^,]+, "[a-z_]+"(, "[a-z]+")?' |
  sed -E 's/pick\("([A-Z_]+)", [^,]+, "([a-z_]+)"(, "([a-z]+)")?/\4 \2 \1/; s/^ /database /' | sort)
[ -n "$read_keys" ] || { echo "no key found in $code" >&2; exit 1; }

# "section key" for each commented key of the example, and any active line.
documented=$(awk '/^\[/ {section = substr($0, 2, length($0) - 2); next}
                  /^;[a-z_]+ =/ {key = substr($1, 2); print section, key}' "$example" | sort)
active=$(grep -vE '^(;.*|\[[a-z]+\]|)$' "$example" || true)
if [ -n "$active" ]; then
  printf '%s sets keys; installed as it is it must change nothing:\n%s\n' "$example" "$active" >&2
  status=1
fi

missing=$(comm -23 <(cut -d' ' -f1,2 <<<"$read_keys") <(printf '%s\n' "$documented"))
if [ -n "$missing" ]; then
  printf 'keys the libraries read that %s leaves out:\n%s\n' "$example" "$missing" >&2
  status=1
fi
stale=$(comm -13 <(cut -d' ' -f1,2 <<<"$read_keys") <(printf '%s\n' "$documented"))
if [ -n "$stale" ]; then
  printf 'keys of %s that the libraries do not read:\n%s\n' "$example" "$stale" >&2
  status=1
fi
while read -r _ key env; do
  grep -q "($env)" "$example" || { echo "$example does not name $env (key $key)" >&2; status=1; }
done <<<"$read_keys"
exit $status
