# Where this distribution (Debian) keeps what the scripts use; another distribution changes these.
# The build's own paths (the cross compiler's root, the GoogleTest sources) are in
# cmake/mingw-w64.cmake.
: "${WINE_FONTS_DIR:=/usr/share/wine/fonts}"   # Wine's own fonts (Marlett draws caption buttons)
