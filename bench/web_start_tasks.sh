#!/usr/bin/env bash
# The web app's start on the main thread at Lighthouse's 4x CPU slow-down: the
# long tasks (over 50 ms) until 3 s after the first frame and the blocking time
# they add up to, without the download (bench/web_first_visit/start-tasks.mjs).
#   bench/web_start_tasks.sh [SITE [RUNS]]     SITE: build/web/site (scripts/web)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$(cd "${1:-$here/../build/web/site}" && pwd)
runs=${2:-3}
exec "$here/web_first_visit/run-node.sh" web_start_tasks start-tasks.mjs "$site" "$runs"
