#!/usr/bin/env bash
# Formats every language in the tree by its checked-in settings: C++ by
# .clang-format, the JavaScript by .prettierrc (what .prettierignore leaves),
# Python by black (pyproject.toml). The lint and lint-script tests check the
# same, so running this once makes them pass on formatting.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/ensure-packages.sh clang-format black nodejs
if [ ! -x node_modules/.bin/prettier ]; then
    command -v npm > /dev/null || bash scripts/ensure-packages.sh npm
    npm ci --no-audit --no-fund --loglevel=error
fi

# Scripts written before the formatter came are listed in .prettierignore
# until they are formatted; the first run formats them and takes them off.
sed -i '/^# --- not yet formatted/,/^# --- end of not yet formatted ---$/d' .prettierignore

git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
node_modules/.bin/prettier --write --log-level warn .
black -q .
