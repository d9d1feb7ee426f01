# Builds for another machine than this one. `make test` runs three:
#   build-wasm   the engine and its tests as WebAssembly, run under node;
#   build-web    the web page (host/web), ISO_WEB_PAGE=ON;
#   build-arm64  the engine and its tests for arm64 (cmake/arm64-linux.cmake),
#                run under qemu-user.
# The folders below need the build machine's own SDL2, libpng, Google
# Benchmark or libFuzzer; they stay in the native builds only.
set(ISO_NATIVE_ONLY host/sdl tools/isotool dist bench fuzz)
# The Windows build (cmake/windows-x64.cmake) has its own SDL2 and libpng,
# built from Debian's sources: it makes the programs and isotool as well.
if(WIN32)
  set(ISO_NATIVE_ONLY dist bench fuzz)
  # localtime_r and the other thread-safe POSIX forms that mingw-w64 offers;
  # windows.h without its min/max macros and its rarely used parts.
  add_compile_definitions(_POSIX_THREAD_SAFE_FUNCTIONS NOMINMAX WIN32_LEAN_AND_MEAN)
  # The C and C++ runtimes and the threads library go into each program, so
  # that a program needs no DLL but its SDL2's and Windows' own.
  add_link_options(-static)
endif()

option(ISO_WEB_PAGE "WebAssembly build of the web page (host/web) instead of the tests" OFF)
if(ISO_WEB_PAGE AND NOT EMSCRIPTEN)
  message(FATAL_ERROR "ISO_WEB_PAGE needs the emscripten toolchain (emcmake cmake ...)")
endif()

if(CMAKE_CROSSCOMPILING)
  # GoogleTest comes as source (Debian's googletest) and is built with the
  # cross compiler; tests/CMakeLists.txt adds it.
  set(ISO_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source, built for a cross build")
  # isotool builds the shipped world, and it needs libpng: a cross build
  # copies the world that a native build made (the Makefile builds it first).
  set(ISO_SHIPPED_DATA "" CACHE PATH "The data folder of a native build, with the shipped world")
  foreach(file _TAMO.DAT MAP.DAT)
    if(NOT EXISTS "${ISO_SHIPPED_DATA}/${file}")
      message(FATAL_ERROR "A cross build takes the shipped world from a native build: "
                          "-DISO_SHIPPED_DATA=<native build>/data (make test-wasm, test-arm64 and web pass it)")
    endif()
  endforeach()
  # The gallery comes along (cmake/gallery.cmake).
  set(native_gallery_files)
  foreach(name IN LISTS ISO_GALLERY)
    list(APPEND native_gallery_files ${ISO_SHIPPED_DATA}/gallery/${name}/MAP.DAT
         ${ISO_SHIPPED_DATA}/gallery/${name}/_TAMO.DAT)
  endforeach()
  add_custom_command(
    OUTPUT ${ISO_DATA_DIR}/_TAMO.DAT ${ISO_DATA_DIR}/MAP.DAT ${ISO_GALLERY_FILES}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ISO_DATA_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${ISO_SHIPPED_DATA}/_TAMO.DAT ${ISO_SHIPPED_DATA}/MAP.DAT ${ISO_DATA_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${ISO_SHIPPED_DATA}/gallery ${ISO_GALLERY_DIR}
    DEPENDS ${ISO_SHIPPED_DATA}/_TAMO.DAT ${ISO_SHIPPED_DATA}/MAP.DAT ${native_gallery_files}
    COMMENT "Copying the shipped world and the gallery from the native build"
    VERBATIM)
  add_custom_target(shipped_data ALL DEPENDS ${ISO_DATA_DIR}/_TAMO.DAT ${ISO_DATA_DIR}/MAP.DAT ${ISO_GALLERY_FILES})
endif()

if(EMSCRIPTEN)
  # The tests run under node (emscripten's toolchain finds it); its loader
  # must not take node 20's fetch for a browser's.
  if(NOT "--no-experimental-fetch" IN_LIST CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CROSSCOMPILING_EMULATOR} --no-experimental-fetch)
  endif()
  # The vector code of the image batch becomes WebAssembly SIMD, and the
  # clear and the copies of a frame memory.fill and memory.copy.
  add_compile_options(-msimd128 -mbulk-memory)
  if(ISO_WEB_PAGE)
    list(APPEND ISO_NATIVE_ONLY tests)
  else()
    # The headless host turns a process exit into a C++ exception that the
    # tests catch, so exceptions are on in this build (the page has none).
    add_compile_options(-fexceptions)
    add_link_options(-fexceptions)
  endif()
  # Every program but the page's own runs under node on the real files: the
  # tests' fixture folders, golden frames and the shipped world.
  add_link_options("$<$<NOT:$<BOOL:$<TARGET_PROPERTY:ISO_PAGE>>>:-sNODERAWFS=1;-sEXIT_RUNTIME=1>"
                   -sALLOW_MEMORY_GROWTH=1)
  # Debian's emscripten optimises the JavaScript it links with a node script
  # that needs Debian's acorn module; the Makefile sets NODE_PATH, and so
  # does every link here, for a cmake --build run on its own.
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()
