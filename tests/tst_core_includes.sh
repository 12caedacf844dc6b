#!/usr/bin/env bash
# The build refuses a header from outside src/core, Qt Core and the standard library: the check
# that the build runs (cmake/core-includes.cmake), on copies of the core with one include added
# to run.h, which run.cpp includes. A Qt Gui header by its module's folder, a Qt Widgets header,
# and "panel.h", which core does not have and the compiler finds among ncurses' headers.
# Usage: tst_core_includes.sh SOURCE-DIR CHECK-COMMAND... (the check's -D options before -P)
set -euo pipefail
source_dir=$1
shift
check=("$@")
# The core as it is passes.
last=$((${#check[@]} - 2))
run_check() { "${check[@]:0:last}" "-DCORE=$1" "${check[@]:last}"; }
if ! run_check "$source_dir/src/core" >/dev/null 2>&1; then
    echo "FAIL: the check refuses the core as it is"
    run_check "$source_dir/src/core" || true
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for case in '<QtGui/QColor>:QtGui/QColor' '<QtWidgets/QWidget>:QtWidgets/QWidget' '"panel.h":/panel.h'; do
    include=${case%:*}
    reported=${case##*:}
    [ -n "$(find /usr/include -path "*$reported" -print -quit)" ] || {
        echo "SKIP: $include (no such header on this machine)"
        continue
    }
    rm -rf "$work/core" && cp -r "$source_dir/src/core" "$work/core"
    sed -i "0,/^#include/s||#include $include\n#include|" "$work/core/run.h"
    if out=$(run_check "$work/core" 2>&1); then
        echo "FAIL: the check lets #include $include into the core"
        status=1
    elif ! grep -q "reaches .*$reported" <<<"$out"; then
        echo "FAIL: #include $include is refused without naming $reported:"
        echo "$out"
        status=1
    else
        echo "PASS: #include $include is refused"
    fi
done
exit "$status"
