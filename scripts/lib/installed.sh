# The installed tree and the Debian package of the Release build, tried by
# scripts/test: what `cmake --install` puts in a prefix runs from there, and
# the package holds the same files under /usr plus its settings file.
# shellcheck shell=bash

# installed_smoke PREFIX DB: installs the Release build into PREFIX, builds
# the demo database DB with the installed erpdb/build and opens each
# library's main window in the installed host, offscreen, from a folder
# outside the build tree, with the example settings copied in as a user would.
installed_smoke() {
  local prefix=$1 db=$2 library libraries runpath out
  cmake --install "$release_build" --prefix "$prefix" >/dev/null
  installed_files "$prefix" >"$prefix.files"
  runpath=$(readelf -d "$prefix/bin/vorta-host" | sed -nE 's/.*\(RUNPATH\).*\[(.*)\]$/\1/p')
  if [ "$runpath" != "\$ORIGIN/../lib/vorta" ]; then
    echo "installed vorta-host: RUNPATH '$runpath', not \$ORIGIN/../lib/vorta" >&2
    return 1
  fi
  libraries=$(dirname "$(find "$prefix" -name libordensgado.so)")
  cp "$libraries/vorta.conf.example" "$libraries/vorta.conf"
  "$prefix/share/vorta/erpdb/build" "$db" --demo
  mkdir -m 0700 "$prefix.run"
  for library in ordensgado monitorpreco precoorigem; do
    if ! out=$(cd "$prefix.run" && env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$prefix.run" \
      PGDATABASE="$db" PGUSER="$VORTA_BUYER_USER" PGPASSWORD="$VORTA_BUYER_PASSWORD" \
      "$prefix/bin/vorta-host" "$library" "$(main_export "$library")" 2>&1) || grep -q '^vorta-host:' <<<"$out"; then
      printf '%s\n' "$out" >&2
      echo "the installed vorta-host failed on $library" >&2
      return 1
    fi
  done
  echo "installed tree: erpdb/build and the three libraries ran from $prefix"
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
