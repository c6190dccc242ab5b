#!/usr/bin/env bash
# Installs missing packages, builds everything and runs every test; with --sanitize, under ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

case "$*" in
  "") preset=release ;;
  --sanitize) preset=sanitize ;;
  *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac

install_missing "build and test Quillmoor" "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset" --parallel "$(nproc)"
