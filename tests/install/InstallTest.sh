#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks what an installed system gets.
set -euo pipefail
build_dir=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
chmod 755 "$root"
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$root/dest" cmake --install "$build_dir" --prefix /usr >/dev/null
prefix="$root/dest/usr"

expected=(
  bin/qomvi bin/qomvi-cli bin/qomvi-datastore
  share/qomvi/click_100ms.mp3
  share/qomvi/screenshots/massnahmen.png
  share/icons/hicolor/scalable/apps/qomvi.svg
  share/applications/de.agrivex.qomvi.desktop
  share/metainfo/de.agrivex.qomvi.metainfo.xml
  lib/systemd/system/qomvi-datastore.service
  share/doc/qomvi-datastore/nginx-site.example
  share/doc/qomvi-datastore/tls.conf.example
  share/doc/qomvi-datastore/postgresql.txt
)
for f in "${expected[@]}"; do
  [ -e "$prefix/$f" ] || fail "not installed: /usr/$f"
done
[ -e "$root/dest/etc/default/qomvi-datastore" ] || fail "not installed: /etc/default/qomvi-datastore"
for p in qomvi qomvi-cli qomvi-datastore; do
  [ -x "$prefix/bin/$p" ] || fail "$p is not executable"
  "$prefix/bin/$p" --version | grep -qx "$p [0-9][0-9.]*" || fail "$p --version"
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/de.agrivex.qomvi.desktop" \
    || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/de.agrivex.qomvi.metainfo.xml" \
    >/dev/null || fail "appstreamcli validate"
fi
if command -v systemd-analyze >/dev/null; then
  # Unknown paths on this machine are not the unit's fault; syntax errors are.
  if systemd-analyze verify "$prefix/lib/systemd/system/qomvi-datastore.service" 2>&1 \
      | grep -v "is not executable\|No such file" | grep -q .; then
    fail "systemd-analyze verify qomvi-datastore.service"
  fi
fi

# An installed program keeps its database in the data folder of whoever starts it: for a user
# who cannot write beside the program, and for the superuser, who could.
tour() { # HOME [COMMAND PREFIX...]
  local home=$1
  shift
  mkdir -p "$home"
  env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen \
    "$@" "$prefix/bin/qomvi" --tour "$home/tour" >/dev/null 2>&1 \
    || fail "the installed qomvi --tour failed"
  local data="$home/data/Agrivex/qomvi/Data"
  [ -s "$data/kvd.s3db" ] || fail "no database in the data folder"
  [ ! -e "$prefix/bin/kvd.s3db" ] || fail "a database was written beside the program"
  grep -q "The database is kept in the data folder: $data/kvd.s3db" "$data/log.txt" \
    || fail "the log does not say where the database is"
  [ -s "$home/tour/BeratungMassnahmen.png" ] || fail "the tour wrote no pages"
}
if [ "$(id -u)" -eq 0 ]; then
  tour "$root/root"
  mkdir -p "$root/user"
  chown nobody "$root/user"
  tour "$root/user" setpriv --reuid=nobody --regid=nogroup --clear-groups
else
  chmod a-w "$prefix/bin"
  tour "$root/user"
fi
echo "installed program checked"
