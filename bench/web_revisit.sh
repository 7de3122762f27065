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
cd "$here/web_first_visit"
if [ ! -d node_modules/playwright-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
command -v chromium >/dev/null || { echo "web_revisit: no chromium on PATH (apt-get install chromium)" >&2; exit 1; }
CHROMIUM=$(command -v chromium) node revisit.mjs "$runs" "${worker[@]}" "${sites[@]}"
