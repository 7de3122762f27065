#!/usr/bin/env bash
# Runs one of this folder's node scripts with the modules of its package-lock.json
# (Lighthouse, playwright-core; installed on first use) and Debian's chromium.
#   run-node.sh NAME SCRIPT [ARGS...]      NAME: the calling script's, for errors
set -euo pipefail
name=$1 script=$2
shift 2
cd "$(dirname "$0")"
if [ ! -d node_modules/lighthouse ] || [ ! -d node_modules/playwright-core ] ||
   [ package-lock.json -nt node_modules/.package-lock.json ]; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
command -v chromium >/dev/null || { echo "$name: no chromium on PATH (apt-get install chromium)" >&2; exit 1; }
CHROMIUM=$(command -v chromium) exec node "$script" "$@"
