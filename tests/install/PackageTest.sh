#!/usr/bin/env bash
# Builds the two Debian packages into a temporary folder and checks their contents and fields.
set -euo pipefail
build_dir=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build_dir" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log" >&2; fail "cpack"; }
app=$(ls "$out"/qomvi_*.deb) || fail "no qomvi package"
store=$(ls "$out"/qomvi-datastore_*.deb) || fail "no qomvi-datastore package"

contains() { dpkg-deb --contents "$1" | awk '{print $6}' | grep -qx "./$2" || fail "$(basename "$1") lacks /$2"; }
for f in usr/bin/qomvi usr/bin/qomvi-cli usr/share/qomvi/click_100ms.mp3 \
         usr/share/icons/hicolor/scalable/apps/qomvi.svg \
         usr/share/applications/de.agrivex.qomvi.desktop \
         usr/share/metainfo/de.agrivex.qomvi.metainfo.xml; do
  contains "$app" "$f"
done
for f in usr/bin/qomvi-datastore usr/lib/systemd/system/qomvi-datastore.service \
         etc/default/qomvi-datastore; do
  contains "$store" "$f"
done
if dpkg-deb --contents "$app" | grep -q "qomvi-datastore"; then fail "the program package carries the data store"; fi

depends=$(dpkg-deb --field "$app" Depends)
for d in libqt6widgets6 libqt6sql6-sqlite qt6-qpa-plugins gstreamer1.0-plugins-good libqt6keychain1; do
  grep -q "$d" <<<"$depends" || fail "qomvi does not depend on $d: $depends"
done
grep -q "libsecret-1-0" <<<"$(dpkg-deb --field "$app" Recommends)" \
  || fail "qomvi does not recommend libsecret-1-0 for the desktop's keyring"
store_depends=$(dpkg-deb --field "$store" Depends)
for d in libssl libqt6sql6-sqlite libqt6sql6-psql; do
  grep -q "$d" <<<"$store_depends" || fail "qomvi-datastore does not depend on $d: $store_depends"
done
if grep -q "keychain" <<<"$store_depends"; then fail "qomvi-datastore depends on a desktop keyring: $store_depends"; fi
grep -q "init-system-helpers" <<<"$(dpkg-deb --field "$store" Depends)" \
  || fail "qomvi-datastore lacks init-system-helpers for its maintainer scripts"
summary() { dpkg-deb --field "$1" Description | head -n 1; }
[ "$(summary "$app")" != "$(summary "$store")" ] || fail "both packages have the summary $(summary "$app")"
dpkg-deb --field "$store" Description | sed -n 2p | grep -q '^ [^ ]' \
  || fail "the long description is not indented by one blank"
dpkg-deb --ctrl-tarfile "$store" | tar -t | grep -qx "./postinst" || fail "no postinst"
dpkg-deb --ctrl-tarfile "$store" | tar -t | grep -qx "./conffiles" || fail "no conffiles"
echo "packages checked"
