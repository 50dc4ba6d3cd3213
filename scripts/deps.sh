#!/usr/bin/env bash
# Installs the Debian and npm packages the build needs, only those missing.
set -euo pipefail
cd "$(dirname "$0")/.."

PKGS=(
  build-essential cmake ninja-build pkg-config python3 git
  libsqlite3-dev zlib1g-dev libcurl4-openssl-dev liberfa-dev
  libgtest-dev libgmock-dev libbenchmark-dev ccache
  libcli11-dev nlohmann-json3-dev python3-jsonschema
  unicode-data opencc libopencc-dev ibus-table-wubi
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev qt6-translations-l10n
  poppler-utils desktop-file-utils appstream librsvg2-bin
  fonts-noto-cjk
  tzdata dbus-daemon
  nodejs npm
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# nodejs/npm may come from elsewhere; a working binary is enough.
if command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then
  missing=("${missing[@]/nodejs}"); missing=("${missing[@]/npm}")
fi
clean=()
for p in "${missing[@]}"; do [ -n "$p" ] && clean+=("$p"); done
if [ ${#clean[@]} -gt 0 ]; then
  echo "Installing: ${clean[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${clean[@]}"
fi

# npm data packages, pinned in data/package.json (installed into data/node_modules).
if [ -f data/package.json ]; then
  if [ ! -d data/node_modules ] || [ data/package.json -nt data/node_modules ]; then
    (cd data && npm install --no-audit --no-fund --loglevel=error && touch node_modules)
  fi
fi
