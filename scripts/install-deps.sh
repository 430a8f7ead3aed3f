#!/usr/bin/env bash
# Installs the Debian packages Kirrik needs, and only those that are missing.
# This is the one list of the project's packages.
#   scripts/install-deps.sh [base] [release] [package] [assets]   (no group: base)
set -euo pipefail

# Building, running and testing the game.
base=(
  build-essential cmake pkg-config make
  libsdl2-dev libsdl2-ttf-dev libjpeg62-turbo-dev
  libfontconfig-dev libsndfile1-dev fonts-dejavu-core fonts-liberation2 fonts-quicksand
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-image-dev   # the tests' reference picture reader, not the program's
  ninja-build
  clang libclang-rt-14-dev
  xdg-utils vorbis-tools
  xvfb xfonts-base libx11-dev libxtst-dev libxfixes-dev desktop-file-utils appstream
)
# The release's checks in make test: the manual page's lint and rendering,
# and the source tarball made from the repository.
release=(
  mandoc man-db git
)
# Making the Debian package and checking it (make package).
package=(
  dpkg-dev lintian
)
# Regenerating the art, sound and music under data/ (make assets).
assets=(
  python3 python3-cairo python3-pil python3-numpy
  vorbis-tools sox
  fonts-leckerli-one
  fonts-quicksand
)

groups=("$@")
[ ${#groups[@]} -eq 0 ] && groups=(base)
wanted=()
for g in "${groups[@]}"; do
  case "$g" in
    base) wanted+=("${base[@]}") ;;
    release) wanted+=("${release[@]}") ;;
    package) wanted+=("${package[@]}") ;;
    assets) wanted+=("${assets[@]}") ;;
    *) echo "install-deps: unknown group '$g'" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
