#!/usr/bin/env bash
# The web app's first visit on a phone: Lighthouse (mobile, default throttling)
# and Chromium with a 4x CPU slow-down on a slow 4G link shaped for the page and
# the service worker alike. Reports bytes over the wire, first frame, second
# visit and offline start (bench/web_first_visit/run.mjs says how).
#   bench/web_first_visit.sh [SITE [LIGHTHOUSE_RUNS]]   SITE: build/web/site (scripts/web)
# Lighthouse and playwright-core come from npm, pinned in
# bench/web_first_visit/package-lock.json; the browser is Debian's chromium.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$(cd "${1:-$here/../build/web/site}" && pwd)
runs=${2:-3}
exec "$here/web_first_visit/run-node.sh" web_first_visit run.mjs "$site" "$runs"
