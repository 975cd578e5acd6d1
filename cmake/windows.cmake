# The Windows build: this tree cross-compiled with mingw-w64
# (cmake/mingw-w64-x86_64.cmake) against the static Qt and libraries of the
# cross toolkit (scripts/windows/toolkit.sh; scripts/windows/build.sh
# configures with both). Each program is one .exe that imports only
# Windows' own DLLs. What the build does differently for Windows is here;
# in the code, in src/platform.

if(NOT DEFINED ENV{TALIR_TOOLKIT})
  message(FATAL_ERROR "The Windows build needs the cross toolkit: run `make windows`, or set "
                      "TALIR_TOOLKIT to the folder scripts/windows/toolkit.sh prints")
endif()
enable_language(RC)

# Off for a build whose crashes a debugger (winedbg) should name in
# functions and lines: -DTALIR_WINDOWS_STRIP=OFF -DCMAKE_CXX_FLAGS=-g.
option(TALIR_WINDOWS_STRIP "Strip the symbols from the .exe files" ON)

# Only static libraries: libz.a, never the import library of zlib1.dll.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)

# libxlsxwriter is linked in (on Linux it is loaded when the first workbook
# is written).
find_package(PkgConfig REQUIRED)
pkg_check_modules(TALIR_XLSXWRITER REQUIRED IMPORTED_TARGET GLOBAL xlsxwriter)

# Called once every target exists, with the window program, the console
# program and the window programs of the start-up benchmark.
function(talir_windows_programs gui console)
  target_link_libraries(talir_orders PRIVATE PkgConfig::TALIR_XLSXWRITER)
  target_compile_definitions(talir_orders PRIVATE TALIR_XLSXWRITER_LINKED)

  # The window program has no console; talir-calc is a console program.
  set(benchmarks ${ARGN})
  set_target_properties(${gui} ${benchmarks} PROPERTIES WIN32_EXECUTABLE ON)
  foreach(program ${gui} ${console} ${benchmarks})
    # The C and C++ runtimes and winpthreads inside the .exe; stripped.
    target_link_options(${program} PRIVATE -static -static-libgcc -static-libstdc++
                                           $<$<BOOL:${TALIR_WINDOWS_STRIP}>:-s>)
  endforeach()

  # Qt's plugins are linked in: the window program draws through the
  # Windows platform in Windows' own style; talir-calc draws sketches and
  # sheets off screen. Both read the SVG pictures and icons.
  foreach(program ${gui} ${benchmarks})
    qt_import_plugins(${program}
      INCLUDE Qt6::QWindowsIntegrationPlugin Qt6::QWindowsVistaStylePlugin
              Qt6::QSvgPlugin Qt6::QSvgIconPlugin)
  endforeach()
  qt_import_plugins(${console}
    INCLUDE Qt6::QOffscreenIntegrationPlugin Qt6::QSvgPlugin)
endfunction()
