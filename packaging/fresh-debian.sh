#!/usr/bin/env bash
# Tries the README's two commands as a new user would, on a minimal Debian 12:
# makes a `debootstrap --variant=minbase bookworm` chroot, clones the project
# into it and runs, inside it,
#   as root, from a clone in /root/kidwords (a 0700 home folder):
#     bash scripts/run --headless     (a short protocol session on stdin)
#     xvfb-run -a bash scripts/run    (the window, a screenshot, quit)
#     bash scripts/test
#   as a normal user "learner" with sudo, from /home/learner/kidwords (0700),
#   in a second chroot of its own, so that its run installs everything too:
#     the same three commands.
# Each command's output goes to its own log; the summary (times, packages
# installed, test counts) goes to LOGDIR/summary.log and to standard output.
#
#   packaging/fresh-debian.sh [--only root|user] [REF]
#     REF: the branch or commit to clone (default: main)
#   FRESH_DEBIAN_DIR   where the chroots and logs go (default /var/tmp/kidwords-fresh)
#   FRESH_DEBIAN_JOBS  build jobs inside (default: half the cores, at most 8)
#
# What it needs: root on a Debian (or Ubuntu) machine with debootstrap, about
# 8 GB of disk per chroot, and the network to Debian's archive and to the npm
# registry. It takes about half an hour for both chroots (they run side by side),
# so it is not part of scripts/test or CI.
#
# The network as seen from inside: the chroot shares the host's network, and
# gets the host's /etc/resolv.conf. Where the host reaches the npm registry
# through a TLS-inspecting gateway, npm inside must trust that gateway's CA:
# the host's CA bundle (/etc/ssl/certs/ca-certificates.crt) is copied to
# /etc/ssl/host-ca.pem inside and named by NODE_EXTRA_CA_CERTS, the host's
# local CAs (/usr/local/share/ca-certificates/) are copied to the same place
# inside (so Debian's ca-certificates takes them in when it is installed), and
# the invoking user's ~/.npmrc, if any, is copied to the home folders inside.
# Nothing is installed in the chroot before the commands run but what debootstrap
# puts there (and sudo, for the normal user).
set -euo pipefail

only=""
if [ "${1:-}" = "--only" ]; then only=$2; shift 2; fi
ref=${1:-main}
repo=$(cd "$(dirname "$0")/.." && git rev-parse --show-toplevel)
base=${FRESH_DEBIAN_DIR:-/var/tmp/kidwords-fresh}
cores=$(nproc)
jobs=${FRESH_DEBIAN_JOBS:-$(( cores / 2 > 8 ? 8 : (cores / 2 < 1 ? 1 : cores / 2) ))}

[ "$(id -u)" -eq 0 ] || { echo "fresh-debian: run as root (debootstrap and chroot need it)" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "fresh-debian: apt-get install debootstrap" >&2; exit 2; }
git -C "$repo" rev-parse --verify --quiet "$ref^{commit}" >/dev/null ||
  { echo "fresh-debian: no such branch or commit: $ref" >&2; exit 2; }
commit=$(git -C "$repo" rev-parse "$ref^{commit}")

stamp=$(date +%Y%m%d-%H%M%S)
logs=$base/logs-$stamp
mkdir -p "$logs"
summary=$logs/summary.log
say() { echo "$(date +%H:%M:%S) $*" | tee -a "$summary"; }

# Unmounts everything under a chroot; never removes a folder with a mount left in it.
release() {
  local root=$1 m
  for m in $(findmnt -rn -o TARGET | grep -F "$root/" | sort -r); do umount -l "$m" 2>/dev/null || true; done
}
cleanup() { release "$base/root"; release "$base/user"; release "$pristine"; }
pristine=$base/pristine
trap cleanup EXIT

# --- one pristine system, copied for each run --------------------------------
if [ ! -f "$pristine/.complete" ]; then
  release "$pristine"
  rm -rf "$pristine"
  say "debootstrap --variant=minbase bookworm (log: $logs/debootstrap.log)"
  t0=$SECONDS
  debootstrap --variant=minbase bookworm "$pristine" >"$logs/debootstrap.log" 2>&1 ||
    { say "debootstrap failed, see $logs/debootstrap.log"; exit 1; }
  touch "$pristine/.complete"
  say "debootstrap done in $((SECONDS - t0)) s"
fi

# Prepares chroot NAME from the pristine system with a clone in HOME_DIR.
prepare() {
  local name=$1 user=$2 root=$base/$name
  release "$root"
  if findmnt -rn -o TARGET | grep -qF "$root/"; then say "$name: mounts left under $root, not removing it"; exit 1; fi
  rm -rf "$root"
  cp -a "$pristine" "$root"
  rm -f "$root/.complete"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  # The archive sections a normal installation has (updates, security), as
  # the host names them; debootstrap alone writes the main section only.
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/"
    rm -f "$root/etc/apt/sources.list"
  fi
  mkdir -p "$root/etc/ssl"
  cp /etc/ssl/certs/ca-certificates.crt "$root/etc/ssl/host-ca.pem"
  if [ -d /usr/local/share/ca-certificates ]; then
    mkdir -p "$root/usr/local/share/ca-certificates"
    cp -r /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
  fi
  mount -t proc proc "$root/proc"
  mount --rbind /sys "$root/sys" && mount --make-rslave "$root/sys"
  mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev"
  mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
  local home=/root
  if [ "$user" != root ]; then
    home=/home/$user
    chroot "$root" apt-get update -qq >"$logs/$name-sudo.log" 2>&1
    chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq sudo >>"$logs/$name-sudo.log" 2>&1
    chroot "$root" useradd -m -s /bin/bash -G sudo "$user"
    echo "$user ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$user"
    chmod 0440 "$root/etc/sudoers.d/$user"
  fi
  if [ -f "$HOME/.npmrc" ]; then cp "$HOME/.npmrc" "$root$home/.npmrc"; fi
  printf 'click btnPlay\nscene\nquit\n' >"$root/opt/session.txt"
  printf 'frames 30\nscreenshot /tmp/fresh-window.png\nquit\n' >"$root/opt/window.txt"
  chmod 0644 "$root/opt/session.txt" "$root/opt/window.txt"
  git clone --quiet --no-local --no-checkout "$repo" "$root$home/kidwords"
  git -c safe.directory='*' -C "$root$home/kidwords" checkout --quiet --detach "$commit"
  chroot "$root" chown -R "$user:$user" "$home"
  # adduser on Debian 12 makes home folders only their owner may enter.
  chmod 0700 "$root$home"
  say "$name: home $home is mode $(stat -c %a "$root$home"), clone at $(git -c safe.directory='*' -C "$root$home/kidwords" log -1 --format='%h %s')"
}

# Runs COMMAND in chroot NAME as USER from the clone; logs to LOGDIR/NAME-LABEL.log.
run_in() {
  local name=$1 user=$2 label=$3 command=$4 root=$base/$name home=/root
  [ "$user" = root ] || home=/home/$user
  local log=$logs/$name-$label.log before after t0 rc
  before=$(chroot "$root" dpkg-query -W -f='.\n' | wc -l)
  t0=$SECONDS
  set +e
  chroot "$root" /usr/sbin/runuser -u "$user" -- /usr/bin/env -i \
    HOME="$home" USER="$user" LOGNAME="$user" SHELL=/bin/bash TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    NODE_EXTRA_CA_CERTS=/etc/ssl/host-ca.pem KIDWORDS_JOBS="$jobs" \
    bash -c "cd '$home/kidwords' && $command" >"$log" 2>&1 </dev/null
  rc=$?
  set -e
  after=$(chroot "$root" dpkg-query -W -f='.\n' | wc -l)
  say "$name: $label: exit $rc in $((SECONDS - t0)) s, packages $before -> $after (log: $log)"
  return $rc
}

# The three commands, then the counts the logs show.
session() {
  local name=$1 user=$2 status=0 log
  prepare "$name" "$user"
  run_in "$name" "$user" run-headless "bash scripts/run --headless --script /opt/session.txt" || status=1
  grep -q '"scene":"category"' "$logs/$name-run-headless.log" || { say "$name: run --headless did not reach the category screen"; status=1; }
  run_in "$name" "$user" run-window \
    "xvfb-run -a -s '-screen 0 1280x1024x24' bash scripts/run --script /opt/window.txt" || status=1
  if [ -s "$base/$name/tmp/fresh-window.png" ]; then
    cp "$base/$name/tmp/fresh-window.png" "$logs/$name-window.png"
    say "$name: the window drew a frame: $logs/$name-window.png"
  else
    say "$name: no screenshot from the window"; status=1
  fi
  run_in "$name" "$user" test "bash scripts/test" || status=1
  log=$logs/$name-test.log
  grep -E 'tests passed|tests failed out of' "$log" | tail -1 | sed "s/^/$(date +%H:%M:%S) $name: ctest: /" | tee -a "$summary"
  grep -E '^fuzz [a-z_]+: ' "$log" | sed "s/^/$(date +%H:%M:%S) $name: /" | tee -a "$summary"
  grep -E '^# (tests|pass|fail) ' "$log" | tr '\n' ' ' | sed "s/^/$(date +%H:%M:%S) $name: browser: /;s/$/\n/" | tee -a "$summary"
  grep -E '^(test-deb: ok|lintian:|appstreamcli:|desktop-file-validate:)' "$log" | sed "s/^/$(date +%H:%M:%S) $name: /" | tee -a "$summary"
  say "$name: inside: $(chroot "$base/$name" sh -c 'echo "node $(node --version 2>&1), npm $(npm --version 2>&1), $(chromium --version 2>&1 | head -1), $(emcc --version 2>&1 | head -1)"')"
  say "$name: $( [ $status -eq 0 ] && echo PASSED || echo FAILED)"
  return $status
}

say "fresh Debian 12 check of $(git -C "$repo" log -1 --format='%h %s' "$commit") ($jobs build jobs a chroot)"
pids=() names=()
if [ "$only" != user ]; then session root root & pids+=($!); names+=(root); fi
if [ "$only" != root ]; then session user learner & pids+=($!); names+=(user); fi
status=0
for i in "${!pids[@]}"; do wait "${pids[$i]}" || status=1; done
for c in "$base/root" "$base/user"; do release "$c"; done
say "fresh-debian: $( [ $status -eq 0 ] && echo 'all passed' || echo 'FAILED') (logs: $logs)"
exit $status
