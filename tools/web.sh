#!/usr/bin/env bash
# Installs what the browser edition needs, if anything is missing, and builds
# it into build-web/: one self-contained page, build-web/morvane.html, and
# the installable site, build-web/site/. Prints the page's path.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --web
tools/build-web.sh build-web
