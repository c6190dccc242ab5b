# Sourced by the scripts that need Debian packages.

BUILD_PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libgl1 libgl1-mesa-dri
  libglm-dev nlohmann-json3-dev libfmt-dev libcli11-dev
  libssl-dev libcurl4-openssl-dev libcpp-httplib-dev ca-certificates
  librsvg2-dev libstb-dev fonts-dosis fonts-wqy-microhei
  libgtest-dev libgmock-dev libbenchmark-dev libx11-dev
)
TEST_PACKAGES=(xvfb)
FORMAT_PACKAGES=(clang-format)

# install_missing <purpose> <package>...
install_missing() {
  local purpose=$1 package missing=() as_root=()
  shift
  if ! command -v dpkg-query >/dev/null; then
    echo "This is not Debian. To $purpose, have the equivalents of these installed: $*" >&2
    return
  fi
  for package in "$@"; do
    dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0

  echo "To $purpose, these packages will be installed: ${missing[*]}" >&2
  if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
      echo "That needs root, and there is no sudo. Install them as root and try again." >&2
      return 1
    fi
    echo "That needs root, so sudo may ask for your password." >&2
    as_root=(sudo)
  fi
  "${as_root[@]}" apt-get update -qq >&2
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}
