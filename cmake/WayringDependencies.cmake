# Every library comes from the system (scripts/setup installs the Debian packages); nothing is downloaded.
find_package(PkgConfig REQUIRED)
find_package(glm REQUIRED)
find_package(Bullet REQUIRED MODULE)
find_package(SDL2 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(WAYRING_PC REQUIRED IMPORTED_TARGET
  epoxy SDL2_ttf SDL2_mixer libavformat libavcodec libavutil libswscale stb)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)

add_library(wayring_deps INTERFACE)
add_library(wayring::deps ALIAS wayring_deps)
target_include_directories(wayring_deps SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS} ${RECAST_INCLUDE_DIR})
target_link_libraries(wayring_deps INTERFACE
  glm::glm ${BULLET_LIBRARIES} SDL2::SDL2 SQLite::SQLite3 fmt::fmt spdlog::spdlog Threads::Threads
  PkgConfig::WAYRING_PC ${RECAST_LIBRARY} ${DETOUR_LIBRARY})
