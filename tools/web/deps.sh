#!/usr/bin/env bash
# The web build's libraries: Box2D, SDL2, freetype, SDL2_ttf and SDL2_mixer compiled with emscripten
# from Debian's own source packages (the same versions as the desktop's), into build/web-deps/prefix.
#
#   tools/web/deps.sh     fetch the sources once (apt-get source, through a deb-src entry for the
#                         archive the machine already uses), build what is not built yet
#
# Each library is built once: a stamp file per library in the prefix marks it done, so later runs
# return at once. emscripten's own ports cannot be used (they are downloaded on first use).
set -euo pipefail
cd "$(dirname "$0")/../.."

DEPS=$PWD/build/web-deps
PREFIX=$DEPS/prefix
JOBS=${GREMBLE_JOBS:-$(nproc)}
# Debian's emcc runs its JS optimiser with the node on PATH, which does not search Debian's modules.
export NODE_PATH=/usr/share/nodejs
mkdir -p "$DEPS" "$PREFIX"

# The deb-src entry: the Types/URIs/Suites/Components of the machine's first Debian source (deb822
# or one-line format), written as a source entry of its own.
SRC_LIST=/etc/apt/sources.list.d/gremble-web-src.sources
add_source_entry() {
  [ -f "$SRC_LIST" ] && return 0
  local uri suite comps
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    uri=$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources)
    suite=$(awk '/^Suites:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources)
    comps=$(awk '/^Components:/{$1=""; print substr($0,2); exit}' /etc/apt/sources.list.d/debian.sources)
  else
    read -r uri suite comps < <(awk '$1=="deb" && $2 !~ /^\[/ {print $2, $3, $4; exit}' /etc/apt/sources.list)
  fi
  if [ -z "$uri" ] || [ -z "$suite" ]; then
    echo "tools/web/deps.sh: no Debian archive found in the apt sources" >&2
    exit 1
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "The web build needs Debian's source packages. Run this once as root, then try again:"
    echo "  printf 'Types: deb-src\\nURIs: $uri\\nSuites: $suite\\nComponents: ${comps:-main}\\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\\n' > $SRC_LIST && apt-get update"
    exit 1
  fi
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$uri" "$suite" "${comps:-main}" >"$SRC_LIST"
  apt-get update -qq
}

# source_dir PACKAGE: the unpacked source folder of PACKAGE, fetched when missing.
source_dir() {
  local dir
  dir=$(find "$DEPS" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1)
  if [ -z "$dir" ]; then
    add_source_entry
    (cd "$DEPS" && apt-get source -qq "$1" >/dev/null 2>&1) || { echo "apt-get source $1 failed" >&2; exit 1; }
    dir=$(find "$DEPS" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1)
  fi
  echo "$dir"
}

# build NAME PACKAGE [cmake options...]: configure, build and install one library, once.
build() {
  local name=$1 package=$2
  shift 2
  [ -f "$PREFIX/.built-$name" ] && return 0
  local src
  src=$(source_dir "$package")
  echo "== web dependency: $name ($(basename "$src")) =="
  local start=$SECONDS
  emcmake cmake -S "$src" -B "$DEPS/build-$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" "$@" >"$DEPS/build-$name.log" 2>&1 ||
    { tail -n 30 "$DEPS/build-$name.log"; exit 1; }
  cmake --build "$DEPS/build-$name" -j "$JOBS" >>"$DEPS/build-$name.log" 2>&1 &&
    cmake --install "$DEPS/build-$name" >>"$DEPS/build-$name.log" 2>&1 ||
    { tail -n 30 "$DEPS/build-$name.log"; exit 1; }
  echo "   $((SECONDS - start)) s"
  touch "$PREFIX/.built-$name"
}

build box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
build freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2-ttf libsdl2-ttf -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2"
build sdl2-mixer libsdl2-mixer -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DBUILD_SHARED_LIBS=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
