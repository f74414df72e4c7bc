find_package(CLI11 REQUIRED)
find_package(JPEG REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(PNG REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(spdlog REQUIRED)

# Each of these becomes the target PkgConfig::<name>.
foreach(package sdl2 SDL2_image vorbisfile freetype2 harfbuzz icu-uc libcurl cpp-httplib pugixml sqlite3 libsodium
                libzip)
  pkg_check_modules(${package} REQUIRED IMPORTED_TARGET ${package})
endforeach()
