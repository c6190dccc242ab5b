#!/usr/bin/env bash
# Formats every C++ file in place; with --check, only reports what differs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

case "${1-}" in
  "") mode=(-i) ;;
  --check) mode=(--dry-run --Werror) ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

install_missing "format the code" "${FORMAT_PACKAGES[@]}"
find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format "${mode[@]}"
