#!/usr/bin/env bash
# Later visits (from the service worker) and offline starts of the web app, of
# one or several builds, interleaved, at a 4x CPU slow-down behind a slow 4G
# link; medians of RUNS with where the time went (bench/web_first_visit/revisit.mjs).
#   bench/web_revisit.sh [-n RUNS] [-w] SITE...   SITE: a build/web/site copy (scripts/web)
#   -w: every visit finds the service worker stopped (a visit the next day)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=9
worker=()
while [ $# -gt 0 ]; do
  case $1 in
    -n) runs=$2; shift 2 ;;
    -w) worker=(--stopped-worker); shift ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || set -- "$here/../build/web/site"
sites=()
for s in "$@"; do sites+=("$(cd "$s" && pwd)"); done
exec "$here/web_first_visit/run-node.sh" web_revisit revisit.mjs "$runs" "${worker[@]}" "${sites[@]}"
