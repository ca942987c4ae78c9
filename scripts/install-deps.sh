#!/usr/bin/env bash
# Installs the Debian packages that Kavelo needs. "run" (make run, make install, make deb's
# build): what building and running the program and kavelo-db needs. "test" (the default;
# make test): that and what the tests and benchmarks need besides. As root it runs apt-get
# for the missing ones; otherwise it prints the exact command and stops.
set -euo pipefail
run_packages=(cmake g++ make pkgconf libncurses-dev libcdio-dev libcue-dev libicu-dev libdiscid-dev
  libcurl4-openssl-dev nlohmann-json3-dev libtag1-dev)
test_packages=(googletest libgtest-dev libgmock-dev libbenchmark-dev
  tmux python3 python3-dbfread sqlite3 libsqlite3-dev locales time chromium clang-19
  dpkg-dev file lintian groff-base man-db libreoffice-calc-nogui libreoffice-base-drivers
  flac vorbis-tools lame)
packages=("${run_packages[@]}")
[ "${1:-test}" = run ] || packages+=("${test_packages[@]}")
# Installed without the packages they only recommend (chromium: 25 packages instead of 130;
# the tests need only its headless mode; LibreOffice Calc reads our tables in the
# interoperability test, headless too).
lean=(chromium libreoffice-calc-nogui libreoffice-base-drivers)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  full=() slim=()
  for p in "${missing[@]}"; do
    if [[ " ${lean[*]} " == *" $p "* ]]; then slim+=("$p"); else full+=("$p"); fi
  done
  [ ${#full[@]} -eq 0 ] || apt-get install -y -qq "${full[@]}"
  [ ${#slim[@]} -eq 0 ] || apt-get install -y -qq --no-install-recommends "${slim[@]}"
else
  echo "Kavelo braucht noch diese Pakete. Bitte ausführen:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
