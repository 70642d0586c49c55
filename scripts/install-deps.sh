#!/usr/bin/env bash
# Installs every Debian 12 package qomvi needs to build, test and run.
# Idempotent: packages already present are left alone; the package index is
# refreshed once, and only when something is missing.
set -euo pipefail

packages=(
  # toolchain, and the formatter make format-check runs
  g++ make cmake ninja-build pkg-config clang-format
  # Qt 6: widgets, SQL with the SQLite driver, SVG, multimedia, print support, network
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-svg-dev qt6-multimedia-dev
  libqt6svg6 qt6-qpa-plugins
  # the desktop's keyring for the advisor's key of the data store
  qtkeychain-qt6-dev
  # the GStreamer elements Qt Multimedia needs to decode and play the counters' MP3 click
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio gstreamer1.0-alsa
  # JSON, HTTP server with TLS and compression
  nlohmann-json3-dev libcpp-httplib-dev libssl-dev zlib1g-dev libbrotli-dev libsqlite3-dev
  # the data store's second database engine: Qt's driver, the server its tests start themselves,
  # and libpq for the benchmark's floor of direct inserts
  libqt6sql6-psql postgresql libpq-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # make fuzz: clang with libFuzzer and the address and undefined-behaviour sanitizers
  clang-14 libclang-rt-14-dev
  # a display for GUI checks
  xvfb xauth
  # checks of the installed program and the Debian package (make package)
  desktop-file-utils appstream dpkg-dev file
  # the fonts reports are drawn in (arrows and signs included), and reading reports back in tests
  fonts-dejavu-core poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages present"
else
  echo "install-deps: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# PostgreSQL refuses to run as the superuser: tests run by root start their own PostgreSQL as
# this system user (other users run it as themselves). It has no home and no login.
if [ "$(id -u)" -eq 0 ] && ! getent passwd qomvi-test >/dev/null; then
  echo "install-deps: adding the system user qomvi-test"
  useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin qomvi-test
fi
