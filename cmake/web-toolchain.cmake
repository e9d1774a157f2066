# The browser build with Debian's Emscripten: its own platform file, and the static libraries
# (SDL2, FreeType, giflib) that scripts/web-libs.sh builds from Debian's source packages into
# its cache. The folder's name is the hash of that recipe and of Emscripten's version, so a
# changed recipe or compiler is never mixed up with an old build.
set(KALOTTA_EMSCRIPTEN_ROOT /usr/share/emscripten)
if(NOT EXISTS ${KALOTTA_EMSCRIPTEN_ROOT}/emscripten-version.txt)
  message(FATAL_ERROR "Debian's emscripten is not installed: run bash scripts/setup.sh --web")
endif()
include(${KALOTTA_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# Emscripten's JavaScript tools need Debian's acorn, which only Debian's own node finds by
# itself: for the configure here, and for every link of the build (which runs them).
set(KALOTTA_NODE_PATH /usr/share/nodejs)
if(NOT "$ENV{NODE_PATH}" STREQUAL "" AND NOT "$ENV{NODE_PATH}" MATCHES "^/usr/share/nodejs(:|$)")
  set(KALOTTA_NODE_PATH "/usr/share/nodejs:$ENV{NODE_PATH}")
elseif(NOT "$ENV{NODE_PATH}" STREQUAL "")
  set(KALOTTA_NODE_PATH "$ENV{NODE_PATH}")
endif()
set(ENV{NODE_PATH} ${KALOTTA_NODE_PATH})
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=${KALOTTA_NODE_PATH})
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=${KALOTTA_NODE_PATH})

include(${CMAKE_CURRENT_LIST_DIR}/LibsCache.cmake)
kalotta_libs_cache_root(KALOTTA_WEB_LIBS web-libs KALOTTA_WEB_LIBS_ROOT)
# The same key as the script's: sha256 of the recipe followed by the version file.
file(READ ${CMAKE_CURRENT_LIST_DIR}/../scripts/web-libs.sh recipe)
file(READ ${KALOTTA_EMSCRIPTEN_ROOT}/emscripten-version.txt version)
string(SHA256 KALOTTA_WEB_LIBS_KEY "${recipe}${version}")
string(SUBSTRING ${KALOTTA_WEB_LIBS_KEY} 0 16 KALOTTA_WEB_LIBS_KEY)
set(KALOTTA_WEB_LIBS_PREFIX ${KALOTTA_WEB_LIBS_ROOT}/${KALOTTA_WEB_LIBS_KEY})
unset(recipe)
unset(version)

# Ours before Emscripten's own folder, whose SDL2 package only asks for its ports.
list(PREPEND CMAKE_FIND_ROOT_PATH ${KALOTTA_WEB_LIBS_PREFIX})
# pkg-config sees the web libraries only, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} ${KALOTTA_WEB_LIBS_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
