# System libraries, all from Debian's packages (see deps-apt.txt).
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.1)
# EGL and GL through the loader GTK itself uses, for the probe of the GL renderer.
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0 gio-unix-2.0)
pkg_check_modules(BROTLI REQUIRED IMPORTED_TARGET libbrotlienc libbrotlidec)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(GTest REQUIRED)

# What the display-free logic may use.
add_library(morvenna_logic_deps INTERFACE)
target_link_libraries(morvenna_logic_deps INTERFACE
  PkgConfig::GIO PkgConfig::BROTLI PkgConfig::ICU CURL::libcurl
  nlohmann_json::nlohmann_json OpenSSL::Crypto)

# What the window glue adds.
add_library(morvenna_gtk_deps INTERFACE)
target_link_libraries(morvenna_gtk_deps INTERFACE PkgConfig::GTK3 PkgConfig::WEBKIT PkgConfig::EPOXY)
