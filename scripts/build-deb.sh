#!/usr/bin/env bash
# Builds the Debian package into build-deb/ with Debian's default compiler and linker flags
# (dpkg-buildflags, hardening included) and CPack; the binaries in it are stripped.
set -euo pipefail
cd "$(dirname "$0")/.."
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
eval "$(dpkg-buildflags --export=sh)"
export CXXFLAGS="$CXXFLAGS $CPPFLAGS"
rm -f build-deb/CMakeCache.txt build-deb/kavelo_*.deb
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
  -DKAVELO_WERROR="${WERROR:-OFF}" >/dev/null
cmake --build build-deb -j "${JOBS:-$(nproc)}"
(cd build-deb && cpack -G DEB >/dev/null)
ls build-deb/kavelo_*.deb
