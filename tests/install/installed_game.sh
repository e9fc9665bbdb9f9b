#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays the installed game from another folder, as a user who
# installed it would: nothing of the source or build tree may be needed.
#   installed_game.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" || { cat "$tmp/install.log" >&2; fail "cmake --install"; }
p=$tmp/prefix
for f in bin/brickhaul share/brickhaul/levels/01-warm-up.json \
         share/applications/org.brickhaul.Brickhaul.desktop \
         share/icons/hicolor/256x256/apps/org.brickhaul.Brickhaul.png \
         share/icons/hicolor/512x512/apps/org.brickhaul.Brickhaul.png \
         share/metainfo/org.brickhaul.Brickhaul.metainfo.xml; do
  [[ -f $p/$f ]] || fail "the install has no $f"
done
[[ -z $(find "$p/share/brickhaul" -name '*.cpp' -o -name '*.h' -o -name CMakeLists.txt) ]] || fail "code installed as data"
grep -qx 'Categories=Game;LogicGame;' "$p/share/applications/org.brickhaul.Brickhaul.desktop" || fail "desktop categories"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$p/share/applications/org.brickhaul.Brickhaul.desktop" || fail "desktop entry"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$p/share/metainfo/org.brickhaul.Brickhaul.metainfo.xml" || fail "metainfo"
fi

mkdir "$tmp/elsewhere" "$tmp/home"
cd "$tmp/elsewhere"
export HOME=$tmp/home XDG_DATA_HOME=
unset BRICKHAUL_DATA_DIR
version=$("$p/bin/brickhaul" --version)
[[ $version =~ ^brickhaul\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"

# The first shipped level, played a little: the level is up and the taps land.
printf 'state\ntap-brick r3\nwait 1\nstate\nquit\n' >script
"$p/bin/brickhaul" sim --level 1 --script script >out 2>err || { cat err >&2; fail "sim on level 1"; }
grep -q '"error"' out && { cat out >&2; fail "sim reported an error"; }
[[ $(grep -c '"bricks"' out) -eq 2 ]] || { cat out err >&2; fail "sim printed no state of the level"; }
[[ $(head -1 out) != "$(tail -1 out)" ]] || fail "the tap changed nothing"
[[ -z $(ls -A "$tmp/home") ]] || fail "sim wrote into the player's folder"

# The data is found beside the executable, not in the tree it was built from: a copy without it says so.
mkdir -p "$tmp/bare/bin"
cp "$p/bin/brickhaul" "$tmp/bare/bin/"
if "$tmp/bare/bin/brickhaul" sim --level 1 --script script >out 2>err; then fail "a game without its data started"; fi
grep -q 'data folder' out err || { cat out err >&2; fail "no word about the missing data folder"; }
# ... and BRICKHAUL_DATA_DIR points it at the data.
BRICKHAUL_DATA_DIR=$p/share/brickhaul "$tmp/bare/bin/brickhaul" sim --level 1 --script script >out 2>err ||
  { cat err >&2; fail "BRICKHAUL_DATA_DIR"; }
echo "installed game: OK"
