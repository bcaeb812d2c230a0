#!/bin/sh
# Proves the README's two commands on a machine with nothing installed: makes a minimal Debian
# root with debootstrap (Debian 12 "bookworm" by default, or Debian 13 "trixie"), puts a clean
# clone of this repository's committed state (HEAD) in it, and runs inside it, as root, the test
# command, then installs with apt the Debian package that command built (its dependencies must
# hold on that release), then runs the run command under Xvfb with a window manager (the window
# must appear; the window manager then closes it). Prints what it ran, how long each step took
# and the test totals.
#
# Needs root and Debian's debootstrap; downloads the base system and every package the scripts
# install, so it takes a long time. Run it whenever the set-up scripts, the README's commands or
# the font set-up change; it is not part of the CI run.
#
# The packages come from the archive this machine's apt already uses (its sources list), or
# from TAVIK_DEBIAN_MIRROR when set, so a local mirror or proxy serves the root too.
#
# Usage: check-clean-machine.sh [--suite bookworm|trixie] [FOLDER]
#        (the root is made in a new folder under FOLDER, /var/tmp by default, and removed at the
#        end unless KEEP_ROOT=1; the logs of the commands run in it are kept in a folder beside it)
set -eu
repository=$(cd "$(dirname "$0")/.." && pwd)
suite=bookworm
if [ "${1:-}" = "--suite" ]; then
  [ $# -ge 2 ] || { echo "check-clean-machine.sh: --suite needs bookworm or trixie" >&2; exit 2; }
  suite=$2
  shift 2
fi
case $suite in
  bookworm | trixie) ;;
  *) echo "check-clean-machine.sh: suite $suite is not bookworm or trixie" >&2; exit 2 ;;
esac
case ${1:-} in
  -*) echo "usage: $0 [--suite bookworm|trixie] [FOLDER]" >&2; exit 2 ;;
esac

# Debian's archive as this machine's apt knows it: the repository that carries the host's own
# release (label "Debian", or before its lists are fetched, the release's code name), not its
# security or updates suites nor anyone else's repository.
host_archive() {
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(LABEL)' 2>/dev/null |
    awk -v codename="$codename" '$3 == "Debian" || ($2 == codename && codename != "") {
      print $1; exit }'
}
mirror=${TAVIK_DEBIAN_MIRROR:-$(host_archive)}
if [ -z "$mirror" ]; then
  echo "check-clean-machine.sh: this machine's apt sources name no Debian archive;" \
    "set TAVIK_DEBIAN_MIRROR to one" >&2
  exit 2
fi
# An apt proxy of this machine serves debootstrap and the root's apt as well.
proxy=""
eval "$(apt-config shell proxy Acquire::http::Proxy)"

if [ "$(id -u)" -ne 0 ]; then
  echo "check-clean-machine.sh: needs root (debootstrap, chroot and mounts)" >&2
  exit 2
fi
if ! command -v debootstrap >/dev/null 2>&1; then
  echo "check-clean-machine.sh: needs debootstrap (apt-get install debootstrap)" >&2
  exit 2
fi
commit=$(git -C "$repository" rev-parse HEAD)
if [ -n "$(git -C "$repository" status --porcelain --untracked-files=no)" ]; then
  echo "Note: uncommitted changes are not part of the check; it runs commit $commit."
fi

work=$(mktemp -d "${1:-/var/tmp}/tavik-clean-root-$suite.XXXXXX")
logs=$(mktemp -d "${1:-/var/tmp}/tavik-clean-logs-$suite.XXXXXX")
echo "Logs: $logs"
target="$work/root"
mounted=""  # newest first, so they come off in the reverse order

mount_in_root() {  # mount_in_root POINT MOUNT-ARGUMENTS...
  point="$target$1"
  shift
  mkdir -p "$point"
  mount "$@" "$point"
  mounted="$point $mounted"
}

still_mounted() {
  grep -q " $work[/ ]" /proc/self/mounts
}

finish() {
  status=$?
  trap - EXIT INT TERM HUP
  for point in $mounted; do
    umount "$point" 2>/dev/null || umount -l "$point" || true
  done
  if still_mounted; then
    # Never delete through a mount: the host's /dev could be behind it.
    echo "check-clean-machine.sh: something is still mounted under $work; left in place" >&2
    [ "$status" -ne 0 ] || status=1
  elif [ "${KEEP_ROOT:-0}" = 1 ]; then
    echo "The root is kept in $target"
  else
    rm -rf "$work"
  fi
  exit "$status"
}
trap finish EXIT
trap 'exit 130' INT TERM HUP

seconds_since() { echo $(($(date +%s) - $1)); }

echo "== debootstrap --variant=minbase $suite $target $mirror"
started=$(date +%s)
debootstrap_log="$logs/debootstrap.log"
if ! http_proxy=${proxy:-${http_proxy:-}} \
  debootstrap --variant=minbase "$suite" "$target" "$mirror" >"$debootstrap_log" 2>&1; then
  tail -n 30 "$debootstrap_log" >&2
  exit 1
fi
echo "   done in $(seconds_since "$started") s"

# Name resolution for apt inside the root, the proxy if any, and a clean clone of the
# committed state.
cp /etc/resolv.conf "$target/etc/resolv.conf"
if [ -n "$proxy" ]; then
  echo "Acquire::http::Proxy \"$proxy\";" >"$target/etc/apt/apt.conf.d/01proxy"
fi
echo "== git clone $repository (commit $commit) into /root/tavik"
git clone --quiet --no-hardlinks "$repository" "$target/root/tavik"
git -C "$target/root/tavik" checkout --quiet --detach "$commit"

# What the tests need of a running system. The binding of the host's /dev is made a slave, so
# that the mounts below it stay inside the root.
mount_in_root /proc -t proc proc
mount_in_root /dev --bind /dev
mount --make-slave "$target/dev"
mount_in_root /dev/pts --bind /dev/pts
mount_in_root /dev/shm -t tmpfs -o mode=1777,nosuid,nodev tmpfs
mount_in_root /tmp -t tmpfs -o mode=1777,nosuid,nodev tmpfs

in_root() {  # in_root COMMAND: a login-like root shell in the clone, with a plain environment
  chroot "$target" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/sh -c "cd /root/tavik && $1"
}

test_log="$logs/test.log"
echo "== in the root, as root: ./scripts/test.sh"
started=$(date +%s)
test_status=0
in_root "./scripts/test.sh" >"$test_log" 2>&1 || test_status=$?
test_seconds=$(seconds_since "$started")
echo "   exit status $test_status after $test_seconds s"

# The Debian package the test command's Release build makes, installed with apt: its
# dependencies must be met by this release's packages, and the installed programs must start.
package_log="$logs/package.log"
echo "== in the root, as root: the Release build's Debian package installed with apt-get"
started=$(date +%s)
package_status=0
in_root 'set -e; rm -rf /tmp/package; cd build-release; cpack -G DEB -B /tmp/package >/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q /tmp/package/*.deb
  dpkg-query -W -f="\${Package} \${Version}: \${Depends}\n" tavik
  if ldd /usr/bin/tavik /usr/bin/tavik-font | grep "not found"; then exit 1; fi
  tavik-font export --set digits' >"$package_log" 2>&1 || package_status=$?
package_seconds=$(seconds_since "$started")
echo "   exit status $package_status after $package_seconds s"
grep -E "^tavik " "$package_log" | sed 's/^/   /' || true
[ "$package_status" -eq 0 ] || tail -n 20 "$package_log"

# The run command under Xvfb and openbox (installed by the test command): the working window
# must appear, then the window manager closes it and the program must end with status 0.
cat >"$target/root/run-and-close.sh" <<'SCRIPT'
#!/bin/sh
set -u
openbox >/dev/null 2>&1 &
./scripts/run.sh >/tmp/run.log 2>&1 &
program=$!
waited=0
# The run command builds first; the window appears once the program starts.
until wmctrl -l 2>/dev/null | grep -q " Tavik$"; do
  if ! kill -0 "$program" 2>/dev/null || [ "$waited" -ge 1800 ]; then
    echo "no window titled Tavik appeared"
    tail -n 20 /tmp/run.log
    exit 1
  fi
  sleep 1
  waited=$((waited + 1))
done
echo "the window appeared: $(wmctrl -l | grep " Tavik$")"
wmctrl -c Tavik
status=0
wait "$program" || status=$?
echo "closed by the window manager; the program ended with status $status"
exit "$status"
SCRIPT
chmod +x "$target/root/run-and-close.sh"
run_log="$logs/run.log"
echo "== in the root, as root, under Xvfb with openbox: ./scripts/run.sh, closed with wmctrl -c"
started=$(date +%s)
run_status=0
in_root 'xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -noreset" /root/run-and-close.sh' \
  >"$run_log" 2>&1 || run_status=$?
run_seconds=$(seconds_since "$started")
echo "   exit status $run_status after $run_seconds s"
sed 's/^/   /' "$run_log" | grep -E "window|status" || true

echo "== totals of ./scripts/test.sh"
grep -E "tests passed|tests failed out of|^Ran [0-9]+ tests?|^(OK|FAILED)( \(|$)|^fuzz_[a-z_]+:" \
  "$test_log" | sed 's/^/   /' || true
if [ "$test_status" -ne 0 ]; then
  echo "== the test command failed; the end of its output:"
  tail -n 60 "$test_log"
fi
echo "== Debian $suite: test command: status $test_status in $test_seconds s;" \
  "package install: status $package_status in $package_seconds s;" \
  "run command: status $run_status in $run_seconds s"
[ "$test_status" -eq 0 ] && [ "$package_status" -eq 0 ] && [ "$run_status" -eq 0 ]
