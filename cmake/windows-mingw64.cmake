# Construction pour Windows x86-64 depuis Debian : le compilateur mingw-w64 (fils posix) et
# les bibliothèques déjà construites pour Windows, déballées dans PLUMESON_WINDOWS
# (/opt/plumeson-windows par défaut, ou la variable d'environnement du même nom).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

if(NOT PLUMESON_WINDOWS)
  if(DEFINED ENV{PLUMESON_WINDOWS})
    set(PLUMESON_WINDOWS $ENV{PLUMESON_WINDOWS})
  else()
    set(PLUMESON_WINDOWS /opt/plumeson-windows)
  endif()
endif()
# Les essais de compilation de CMake relisent ce fichier dans un autre dossier : ils
# reçoivent le chemin par là.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PLUMESON_WINDOWS)
if(NOT EXISTS ${PLUMESON_WINDOWS}/lib/cmake/Qt6)
  message(FATAL_ERROR "Bibliothèques Windows introuvables dans ${PLUMESON_WINDOWS} : "
                      "déballer ../shared/windows/plumeson-windows-*.tar.zst dans /opt.")
endif()

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_AR /usr/bin/x86_64-w64-mingw32-ar CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/x86_64-w64-mingw32-ranlib CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${PLUMESON_WINDOWS})
list(APPEND CMAKE_PREFIX_PATH ${PLUMESON_WINDOWS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# moc, rcc et uic sont ceux de l'hôte (qt6-base-dev-tools), de la même version.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# pkg-config ne lit que les bibliothèques Windows : aucune de ce poste ne doit s'y glisser.
set(ENV{PKG_CONFIG_LIBDIR} ${PLUMESON_WINDOWS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_EXECUTABLE /usr/bin/pkg-config CACHE FILEPATH "")
