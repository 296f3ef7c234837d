#!/usr/bin/env bash
# Runs one of the README's commands as a newcomer would, in a new minimal
# Debian 12 root: no compiler, no libraries, only what the project's own set-up
# installs. A developer's machine has more installed than a fresh one, so a
# green local build can hide a missing package or a configure step that needs
# one.
#   scripts/fresh-machine.sh run|test
# Needs root and the network, and takes long; CI does not run it.
# Environment:
#   GNX_FRESH_ROOT    folder of the root, made afresh each time
#                     (default ${TMPDIR:-/tmp}/gnx-fresh-root-<command>)
#   GNX_FRESH_MIRROR  Debian mirror for debootstrap (default http://deb.debian.org/debian)
# The log is kept beside the root, in $GNX_FRESH_ROOT.log.
set -euo pipefail

what=${1:-}
case "$what" in
  run|test) ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "$0 needs root (debootstrap, chroot, mount)" >&2; exit 2; }

src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
root=${GNX_FRESH_ROOT:-${TMPDIR:-/tmp}/gnx-fresh-root-$what}
mirror=${GNX_FRESH_MIRROR:-http://deb.debian.org/debian}
log=$root.log
marker=.gnx-fresh-root   # only a folder made by this script is ever removed

commit=$(git -C "$src" rev-parse HEAD)
[ -z "$(git -C "$src" status --porcelain)" ] \
  || echo "note: uncommitted changes are not part of the check; it runs commit $commit" >&2

# The command exactly as the commit's README shows it: the one indented
# command line that names it.
cmd=$(git -C "$src" show "$commit:README.md" | sed -n 's/^    \(scripts\/[^ ].*\)$/\1/p' \
      | awk -v w="$what" '{for (i = 2; i <= NF; i++) if ($i == w) print}')
[ "$(printf '%s\n' "$cmd" | grep -c .)" -eq 1 ] \
  || { echo "the README has no single indented command line with the word '$what'" >&2; exit 1; }

unmount_all() {
  local m
  for m in dev/pts dev proc; do
    mountpoint -q "$root/$m" 2>/dev/null && umount "$root/$m"
  done
  return 0
}
trap unmount_all EXIT

if [ -e "$root" ]; then
  [ -e "$root/$marker" ] || { echo "$root exists and was not made by $0; not removing it" >&2; exit 1; }
  unmount_all
  rm -rf --one-file-system "$root"
fi
mkdir -p "$root"
touch "$root/$marker"
: >"$log"

elapsed() { local s=$(($(date +%s) - $1)); printf '%dm%02ds' $((s / 60)) $((s % 60)); }

command -v debootstrap >/dev/null || {
  echo "installing debootstrap on this machine" >&2
  { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null; } \
    || { echo "could not install debootstrap" >&2; exit 1; }
}

t0=$(date +%s)
echo "making a minimal Debian 12 root in $root from $mirror" >&2
debootstrap --variant=minbase bookworm "$root" "$mirror" >>"$log" 2>&1 \
  || { echo "debootstrap failed; log: $log" >&2; tail -n 20 "$log" >&2; exit 1; }
cp /etc/resolv.conf "$root/etc/resolv.conf"
echo "root made in $(elapsed "$t0")" >&2

git clone -q --no-checkout "$src" "$root/project"
git -C "$root/project" checkout -q --detach "$commit"
rm -rf "$root/project/.git"   # the newcomer's copy needs no history; the root has no git

mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"

t1=$(date +%s)
echo "running in the fresh root: $cmd (commit $commit; log: $log)" >&2
set +e
env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
  chroot "$root" bash -c "cd /project && $cmd" >>"$log" 2>&1
rc=$?
set -e
tail -n 15 "$log"
if [ $rc -eq 0 ]; then
  echo "the README's '$cmd' passed in a fresh Debian 12 root in $(elapsed "$t1") ($(elapsed "$t0") with making the root)"
else
  echo "the README's '$cmd' FAILED in a fresh Debian 12 root (exit $rc, after $(elapsed "$t1")); log: $log"
fi
exit $rc
