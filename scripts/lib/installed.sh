# The installed tree and the Debian package of the Release build, tried by
# scripts/test: what `cmake --install` puts in a prefix runs from there, and
# the package holds the same files under /usr plus its settings file.
# shellcheck shell=bash

# installed_smoke PREFIX DB: installs the Release build into PREFIX, builds
# the demo database DB with the installed erpdb/build and runs each library's
# main window as the README says, `vorta-host LIBRARY EXPORT`, from a folder
# outside the build tree, with the example settings copied in as a user
# would: on a display of its own (Xvfb), the window must be on the screen and
# the host still running until it is closed from outside (SIGTERM closes the
# host's windows as their close button would); then the host ends cleanly.
installed_smoke() {
  local prefix=$1 db=$2 library libraries runpath status=0 display
  cmake --install "$release_build" --prefix "$prefix" >/dev/null
  installed_files "$prefix" >"$prefix.files"
  runpath=$(readelf -d "$prefix/bin/vorta-host" | sed -nE 's/.*\(RUNPATH\).*\[(.*)\]$/\1/p')
  if [ "$runpath" != "\$ORIGIN/../lib/vorta" ]; then
    echo "installed vorta-host: RUNPATH '$runpath', not \$ORIGIN/../lib/vorta" >&2
    return 1
  fi
  # Programs only in bin/; the data the libraries read lies in share/vorta/.
  if [ "$(ls "$prefix/bin")" != vorta-host ] || [ ! -f "$prefix/share/vorta/traducaodevexpress.ini" ]; then
    echo "installed tree: bin/ holds $(ls "$prefix/bin" | tr '\n' ' ')and share/vorta/ $(ls "$prefix/share/vorta" | tr '\n' ' ')" >&2
    return 1
  fi
  libraries=$(dirname "$(find "$prefix" -name libordensgado.so)")
  cp "$libraries/vorta.conf.example" "$libraries/vorta.conf"
  "$prefix/share/vorta/erpdb/build" "$db" --demo
  mkdir -m 0700 "$prefix.run"
  coproc XVFB { exec Xvfb -displayfd 1 -nolisten tcp -screen 0 1366x768x24 2>"$prefix.xvfb.log"; }
  local xvfb=$XVFB_PID
  if ! read -t 60 -r display <&"${XVFB[0]}"; then
    kill "$xvfb" 2>/dev/null || true
    cat "$prefix.xvfb.log" >&2
    echo "Xvfb did not start" >&2
    return 1
  fi
  for library in ordensgado monitorpreco precoorigem; do
    installed_window "$prefix" "$db" ":$display" "$library" || { status=1; break; }
  done
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  [ $status -eq 0 ] && echo "installed tree: erpdb/build and the three libraries' windows ran from $prefix until closed"
  return $status
}

# Each library's main window, by its caption.
main_window_title() {
  case $1 in
    ordensgado) echo "Ordens de Compra de Matéria Prima" ;;
    monitorpreco) echo "ABT072 - Monitoramento Negociação x Tabela de Preços Matéria-Prima" ;;
    precoorigem) echo "Tabela de Preço Originação" ;;
  esac
}

# installed_window PREFIX DB DISPLAY LIBRARY: the installed host shows the
# library's main window on DISPLAY and keeps it up until it is closed from
# outside, then ends with status 0 and no failure reported. Each wait is
# bounded (a minute).
installed_window() {
  local prefix=$1 db=$2 display=$3 library=$4 title host log=$1.$4.log window='' i
  title=$(main_window_title "$library")
  (cd "$prefix.run" && exec env -u LD_LIBRARY_PATH -u QT_QPA_PLATFORM DISPLAY="$display" \
    XDG_RUNTIME_DIR="$prefix.run" PGDATABASE="$db" PGUSER="$VORTA_BUYER_USER" PGPASSWORD="$VORTA_BUYER_PASSWORD" \
    "$prefix/bin/vorta-host" "$library" "$(main_export "$library")") >"$log" 2>&1 &
  host=$!
  for ((i = 0; i < 600; i++)); do
    kill -0 "$host" 2>/dev/null || break
    window=$(xwininfo -display "$display" -root -tree 2>/dev/null | grep -F "\"$title\":" | awk '{print $1}' | head -n 1)
    if [ -n "$window" ] && xwininfo -display "$display" -id "$window" | grep -q 'Map State: IsViewable'; then
      break
    fi
    window=''
    sleep 0.1
  done
  if [ -z "$window" ] || ! kill -0 "$host" 2>/dev/null; then
    kill -KILL "$host" 2>/dev/null
    wait "$host" 2>/dev/null
    cat "$log" >&2
    echo "the installed vorta-host did not keep $library's window \"$title\" on the screen" >&2
    return 1
  fi
  kill -TERM "$host"
  for ((i = 0; i < 600; i++)); do
    kill -0 "$host" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$host" 2>/dev/null; then
    kill -KILL "$host"
    wait "$host" 2>/dev/null
    cat "$log" >&2
    echo "the installed vorta-host did not end once $library's window was closed" >&2
    return 1
  fi
  if ! wait "$host" || grep -q '^vorta-host:' "$log"; then
    cat "$log" >&2
    echo "the installed vorta-host failed on $library" >&2
    return 1
  fi
}

# installed_files PREFIX: "mode path" of each file of an installed tree, as
# the package holds it under /usr.
installed_files() {
  (cd "$1" && find . ! -type d -printf '%M /usr/%P\n' | sort)
}

# package_check DEB PREFIX: the package's name, version (CMakeLists.txt),
# architecture, computed dependencies and configuration file; its files those
# of the tree installed in PREFIX, plus the settings file and its link.
package_check() {
  local deb=$1 prefix=$2 version info depends field status=0 libraries expected actual
  version=$(sed -nE 's/^project\(vorta VERSION ([0-9.]+) .*/\1/p' "$root/CMakeLists.txt")
  if [ "$(basename "$deb")" != "vorta_${version}_amd64.deb" ]; then
    echo "package $deb: not vorta_${version}_amd64.deb" >&2
    status=1
  fi
  info=$(dpkg-deb --info "$deb")
  for field in "Package: vorta" "Version: $version" "Architecture: amd64"; do
    grep -qx " $field" <<<"$info" || { echo "package $deb: no '$field'" >&2; status=1; }
  done
  # Computed from the libraries' and the host's links, beside the fonts.
  depends=$(dpkg-deb --field "$deb" Depends)
  for field in libqt6widgets6 libpq5 libcurl4 libxlsxwriter libc6 fonts-liberation2; do
    grep -q "\b$field" <<<"$depends" || { echo "package $deb: Depends lacks $field" >&2; status=1; }
  done
  if [ "$(dpkg-deb --info "$deb" conffiles)" != /etc/vorta/vorta.conf ]; then
    echo "package $deb: /etc/vorta/vorta.conf is not its one configuration file" >&2
    status=1
  fi
  libraries=$(sed -nE 's|^[^ ]+ (/.*)/libordensgado\.so$|\1|p' "$prefix.files")
  expected=$( (cat "$prefix.files"
    echo "-rw-r--r-- /etc/vorta/vorta.conf"
    echo "lrwxrwxrwx $libraries/vorta.conf -> /etc/vorta/vorta.conf") | sort)
  actual=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $1, substr($0, index($0, " ./") + 2)}' | sort)
  if [ "$actual" != "$expected" ]; then
    echo "package $deb holds (<) what the installed tree (>) does not:" >&2
    diff <(printf '%s\n' "$actual") <(printf '%s\n' "$expected") >&2 || true
    status=1
  fi
  [ $status -eq 0 ] && echo "package: $deb holds the installed tree"
  return $status
}
