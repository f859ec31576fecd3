# Shared by the scripts: build configuration and the private PostgreSQL cluster.
# shellcheck shell=bash
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VORTA_BUILD_DIR:-$root/build}
pgbin=$(ls -d /usr/lib/postgresql/15/bin 2>/dev/null || true)

vorta_configure() {
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# vorta_compile [TARGET...]: builds what $build holds, or only the targets
# named and what they depend on.
vorta_compile() {
  cmake --build "$build" -j "${VORTA_JOBS:-$(nproc)}" ${1:+--target "$@"}
}

vorta_build() {
  vorta_configure "$@"
  vorta_compile
}

# The build users run: Release, warnings as errors, with the benchmarks. One
# build directory for scripts/test, scripts/bench and scripts/package.
release_build=$root/build-bench
vorta_release_build() {
  local build=$release_build
  vorta_build -DVORTA_BENCH=ON -DVORTA_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
}

# vorta_package: makes the Debian package of the Release build in its build
# directory and prints the package's path.
vorta_package() {
  local out
  if ! out=$(cd "$release_build" && cpack -G DEB 2>&1); then
    printf '%s\n' "$out" >&2
    return 1
  fi
  sed -nE 's/^CPack: - package: (.*\.deb) generated\.$/\1/p' <<<"$out"
}

# Each library's main window, by name: the purchase-order calendar, the
# price monitoring report, the price table list.
main_export() {
  case $1 in
    ordensgado) echo Ex_F_OrdemCompra ;;
    monitorpreco) echo Ex_F_RMonitoramentoPrecoOriginacao ;;
    precoorigem) echo Ex_F_PrecoOriginacao ;;
  esac
}

# Runs a server program as the cluster's owner: as root that is the postgres user.
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# pg_start DIR: creates (once) and starts a cluster in DIR listening only on a
# socket in DIR; exports PGHOST, PGPORT and PGUSER for the superuser.
pg_start() {
  local dir=$1
  mkdir -p "$dir"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$dir" && chmod 0700 "$dir"
  if [ ! -f "$dir/data/PG_VERSION" ]; then
    as_pg "$pgbin/initdb" -D "$dir/data" -U postgres -E UTF8 --locale=C.UTF-8 -A trust >/dev/null
    cat >"$dir/data/pg_hba.conf" <<'HBA'
# The superuser on the socket for set-up and tests; everyone else logs in with a password.
local all postgres trust
local all all scram-sha-256
HBA
    cat >>"$dir/data/postgresql.conf" <<'CONF'
listen_addresses = ''
max_connections = 300
fsync = off
synchronous_commit = off
full_page_writes = off
CONF
  fi
  export PGHOST=$dir PGPORT=${VORTA_PGPORT:-5439} PGUSER=postgres
  as_pg "$pgbin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
    -o "-k $dir -p $PGPORT" start >/dev/null
}

pg_stop() {
  local dir=$1
  [ -f "$dir/data/postmaster.pid" ] && as_pg "$pgbin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || true
}

# The seeded login users, for the tests and the demo.
if [ -f "$root/erpdb/dev-users.env" ]; then
  set -a
  # shellcheck source=../../erpdb/dev-users.env
  . "$root/erpdb/dev-users.env"
  set +a
fi

# run_benchmarks DIR DB [DB10]: runs each benchmark program of the Release
# build in DIR against the database DB; fails when one fails or prints no
# figure. With DB10 the programs of the lists run again, in VORTA_BENCH_PAIRS
# pairs (3): here, then there among ten times the rows around each window
# (VORTA_BENCH_SCALE=10); each list's fastest time there over its fastest
# time here is printed as its "_growth" figure.
run_benchmarks() {
  local dir=$1 db=$2 db10=${3:-} program out
  for program in vorta-bench vorta-report-bench vorta-romaneio-bench vorta-titulo-bench vorta-ordem-bench \
    vorta-concorrencia-bench; do
    if ! out=$(PGDATABASE=$db "$dir/bin/$program"); then
      printf '%s\n' "$out"
      echo "$program failed" >&2
      return 1
    fi
    printf '%s\n' "$out"
    if ! grep -Eq '^[a-z0-9_]+: -?[0-9.]+$' <<<"$out"; then
      echo "$program printed no figures" >&2
      return 1
    fi
  done
  [ -n "$db10" ] || return 0
  # Each list program runs at its size and right after among ten times the
  # rows, and the pair again. On a shared machine a run's time moves with the
  # processor its server process lands on, by up to half again, and the
  # other work can only add to it: each size's fastest run is compared.
  local pairs=${VORTA_BENCH_PAIRS:-3} pair at10='' times='' figure
  local figures="packing_list_2000 title_open_by_key calendar_open order_search order_lots_open"
  for ((pair = 1; pair <= pairs; pair++)); do
    for program in vorta-romaneio-bench vorta-titulo-bench vorta-ordem-bench; do
      local only=() one='' ten=''
      # The whole title list runs at its own size only.
      [ "$program" = vorta-titulo-bench ] && only=(--benchmark_filter=TituloPorChave)
      if ! one=$(PGDATABASE=$db "$dir/bin/$program" "${only[@]}") ||
        ! ten=$(VORTA_BENCH_SCALE=10 PGDATABASE=$db10 "$dir/bin/$program"); then
        printf '%s\n%s\n' "$one" "$ten" >&2
        echo "$program failed at one of its two sizes" >&2
        return 1
      fi
      [ "$pair" -eq 1 ] && at10+=$ten$'\n'
      for figure in $figures; do
        local a b
        a=$(sed -n "s/^${figure}_ms: //p" <<<"$one")
        b=$(sed -n "s/^${figure}_ms: //p" <<<"$ten")
        [ -n "$a" ] && [ -n "$b" ] && times+="$figure $a $b"$'\n'
      done
    done
  done
  # The list figures among ten times the rows (of the first pair) go to
  # standard error, each list's growth to standard output.
  printf '%s' "$at10" | sed 's/^/at 10x: /' >&2
  for figure in $figures; do
    local growth
    growth=$(awk -v f="$figure" '$1 == f { if (!n++ || $2 < one) one = $2; if (n == 1 || $3 < ten) ten = $3 }
      END { if (n) printf "%.2f", ten / one }' <<<"$times")
    if [ -z "$growth" ]; then
      echo "no ${figure}_ms figure at both sizes" >&2
      return 1
    fi
    echo "# ${figure%_2000}_growth: ${figure}_ms among ten times the rows around its window over ${figure}_ms at its size, the fastest of each size's runs ($pairs, in turn)"
    echo "${figure%_2000}_growth: $growth"
  done
}
