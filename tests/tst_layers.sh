#!/usr/bin/env bash
# The layers of src/ include only themselves and the layers below them: core (Qt Core only),
# platform, classroom, window, app. Each quoted include of a source file must name a header of
# its own folder or of a folder it may use; Qt's and the standard library's headers are <...>.
# The build's include paths refuse the others too; this says which line is wrong.
# Usage: tst_layers.sh SOURCE-DIR
set -euo pipefail
src=$1/src
declare -A may=(
    [core]="core"
    [platform]="platform"
    [classroom]="classroom platform core"
    [window]="window classroom platform core"
    [app]="app window classroom platform core"
)
status=0
for layer in core platform classroom window app; do
    while IFS= read -r line; do
        file=${line%%:*}
        header=$(sed -n 's/.*#include "\([^"]*\)".*/\1/p' <<<"${line#*:}")
        found=
        for folder in ${may[$layer]}; do
            [ -f "$src/$folder/$header" ] && found=$folder && break
        done
        [ "$header" = "${header#web/}" ] || [ "$layer" != app ] || found=web
        if [ -z "$found" ]; then
            echo "FAIL: ${file#"$1"/}: #include \"$header\" is not in $layer or a layer below it"
            status=1
        fi
    done < <(grep -rHn '^#include "' "$src/$layer" --include='*.h' --include='*.cpp' || true)
done
# The core is Qt Core's: no widget, painting or window header, by its class's name (<QColor>) or
# with its module's folder (<QtGui/QColor>, <QtWidgets/qwidget.h>); only <QtCore/...> may name one.
# The build refuses these too (cmake/core-includes.cmake); this names the line.
if grep -rn '#include <Q\(Widget\|Painter\|Color\|Font\|Image\|Pixmap\|Application\|Gui\)' "$src/core" ||
    grep -rnE '#include <Qt[A-Za-z0-9]*/' "$src/core" | grep -v '#include <QtCore/'; then
    echo "FAIL: the core includes a header of Qt's GUI"
    status=1
fi
[ "$status" -eq 0 ] && echo "PASS: every layer includes only itself and the layers below it"
exit "$status"
