#!/usr/bin/env bash
# The web app's start on the main thread at Lighthouse's 4x CPU slow-down: the
# long tasks (over 50 ms) until 3 s after the first frame and the blocking time
# they add up to, without the download (bench/web_first_visit/start-tasks.mjs).
#   bench/web_start_tasks.sh [SITE [RUNS]]     SITE: build/web/site (scripts/web)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$(cd "${1:-$here/../build/web/site}" && pwd)
runs=${2:-3}
cd "$here/web_first_visit"
if [ ! -d node_modules/playwright-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
command -v chromium >/dev/null || { echo "web_start_tasks: no chromium on PATH (apt-get install chromium)" >&2; exit 1; }
CHROMIUM=$(command -v chromium) node start-tasks.mjs "$site" "$runs"
