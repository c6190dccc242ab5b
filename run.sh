#!/usr/bin/env bash
# Installs missing packages, builds the game and starts it with the given options.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/scripts/packages.sh"

install_missing "build Quillmoor" "${BUILD_PACKAGES[@]}"
# The game starts in the caller's folder, so that relative paths in the options mean what they say.
(
  cd "$root"
  [ -f build/release/build.ninja ] || cmake --preset release
  cmake --build --preset release --target quillmoor
) >&2
exec "$root/build/release/quillmoor" "$@"
