#!/bin/sh
# Lists the include edges of skin/ that run up a floor. The floors, lowest first: base (pixels, geometry,
# image utilities, system entry points), data (decoding, parsing, elements, builder), window (manager,
# form skinner, caption, menus), controls (control painters). Prints "file -> header" per upward edge and
# exits 1 when there is any. Run from the repository root.
rank() {
    case "$1" in
    base) echo 0 ;;
    data) echo 1 ;;
    window) echo 2 ;;
    controls) echo 3 ;;
    *) echo -1 ;;
    esac
}
found=0
for file in skin/*/*.h skin/*/*.cpp; do
    from=$(echo "$file" | cut -d/ -f2)
    for header in $(sed -n 's|^#include "\(skin/[^"]*\)".*|\1|p' "$file"); do
        to=$(echo "$header" | cut -d/ -f2)
        if [ "$(rank "$to")" -gt "$(rank "$from")" ]; then
            echo "$file -> $header"
            found=1
        fi
    done
done
exit $found
