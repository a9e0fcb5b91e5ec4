# Every library comes from the system (scripts/setup installs the Debian packages); nothing is downloaded.
find_package(PkgConfig REQUIRED)
find_package(glm REQUIRED)
find_package(Bullet REQUIRED MODULE)
find_package(SDL2 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(WAYRING_PC REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(WAYRING_GL REQUIRED IMPORTED_TARGET epoxy)
# SDL2_mixer's and SDL2_ttf's headers only: the audio backend and the window's UI painter open the
# libraries when they first start (mixer_library.h, font_library.h).
pkg_check_modules(WAYRING_MIXER REQUIRED SDL2_mixer)
pkg_check_modules(WAYRING_TTF REQUIRED SDL2_ttf)
# libav is linked only into the media module (engine/video/libav), which the program loads on first use.
pkg_check_modules(WAYRING_LIBAV REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)

add_library(wayring_deps INTERFACE)
add_library(wayring::deps ALIAS wayring_deps)
target_include_directories(wayring_deps SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS} ${RECAST_INCLUDE_DIR}
  ${WAYRING_MIXER_INCLUDE_DIRS} ${WAYRING_TTF_INCLUDE_DIRS})
target_link_libraries(wayring_deps INTERFACE
  glm::glm ${BULLET_LIBRARIES} SQLite::SQLite3 fmt::fmt spdlog::spdlog Threads::Threads
  PkgConfig::WAYRING_PC ${RECAST_LIBRARY} ${DETOUR_LIBRARY} ${CMAKE_DL_LIBS})

# SDL2 and libepoxy only for the desktop module (CMakeLists.txt), which the program loads for a window.
add_library(wayring_desktop_deps INTERFACE)
add_library(wayring::desktop_deps ALIAS wayring_desktop_deps)
target_link_libraries(wayring_desktop_deps INTERFACE SDL2::SDL2 PkgConfig::WAYRING_GL)

add_library(wayring_libav INTERFACE)
add_library(wayring::libav ALIAS wayring_libav)
target_link_libraries(wayring_libav INTERFACE PkgConfig::WAYRING_LIBAV)
