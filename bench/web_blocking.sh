#!/usr/bin/env bash
# Lighthouse's mobile Total Blocking Time for the web app's start, estimated
# from unthrottled runs as its simulation does, for one or several builds,
# interleaved (bench/web_first_visit/blocking.mjs). Quicker and steadier than
# Lighthouse itself (bench/web_first_visit.sh): for comparing builds.
#   bench/web_blocking.sh [-n RUNS] SITE...     SITE: a build/web/site copy (scripts/web)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=5
if [ "${1:-}" = -n ]; then runs=$2; shift 2; fi
[ $# -gt 0 ] || set -- "$here/../build/web/site"
sites=()
for s in "$@"; do sites+=("$(cd "$s" && pwd)"); done
exec "$here/web_first_visit/run-node.sh" web_blocking blocking.mjs "$runs" "${sites[@]}"
