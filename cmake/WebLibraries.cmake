# The browser build's C libraries. FreeType, pugixml and zlib are compiled
# for WebAssembly from Debian's own source packages, at the versions the
# desktop build links, and kept in the build tree: a second configure finds
# them and builds nothing. stb and RapidJSON are headers only.
#
# emscripten's ports download their sources at build time, which a build
# without internet (and Debian's frozen emscripten cache) cannot do, so none
# of them is used.

set(ZINTREL_WEB_DEPS ${PROJECT_BINARY_DIR}/third_party)
set(_wl_prefix ${ZINTREL_WEB_DEPS}/prefix)
set(_wl_src ${ZINTREL_WEB_DEPS}/src)
file(MAKE_DIRECTORY ${_wl_prefix} ${_wl_src})

find_program(ZINTREL_APT_GET apt-get REQUIRED)
find_program(ZINTREL_APT_CACHE apt-cache REQUIRED)
find_program(ZINTREL_DPKG_SOURCE dpkg-source REQUIRED)
find_program(ZINTREL_DPKG_QUERY dpkg-query REQUIRED)
find_program(ZINTREL_EMCONFIGURE emconfigure REQUIRED)
find_program(ZINTREL_EMMAKE emmake REQUIRED)

function(_wl_run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                  WORKING_DIRECTORY ${_wl_work})
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Web libraries: ${what} failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()

# Unpacks the source package of `binary_package`'s installed version into
# src/<source>, downloading it first when it is not there yet.
function(_wl_fetch source binary_package out_dir)
  execute_process(COMMAND ${ZINTREL_DPKG_QUERY} -W "-f=\${source:Version}" ${binary_package}
                  OUTPUT_VARIABLE version RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0 OR version STREQUAL "")
    message(FATAL_ERROR "Web libraries: ${binary_package} is not installed (scripts/setup.sh installs it)")
  endif()
  set(dir ${_wl_src}/${source})
  set(${out_dir} ${dir} PARENT_SCOPE)
  if(EXISTS ${dir}/.unpacked)
    return()
  endif()
  # The installed version first. A mirror may lack its source files (seen
  # with a security update): then the other versions apt knows, newest
  # first, with a warning, since the browser build then differs a little.
  execute_process(COMMAND ${ZINTREL_APT_CACHE} showsrc ${source} OUTPUT_VARIABLE known ERROR_QUIET)
  string(REGEX MATCHALL "Version: [^\n]+" known "${known}")
  list(TRANSFORM known REPLACE "^Version: " "")
  list(REMOVE_DUPLICATES known)
  list(REVERSE known)
  list(REMOVE_ITEM known "${version}")
  set(dsc "")
  foreach(candidate IN LISTS version known)
    # Debian file names leave out the epoch.
    string(REGEX REPLACE "^[0-9]+:" "" file_version "${candidate}")
    set(try ${_wl_src}/${source}_${file_version}.dsc)
    if(NOT EXISTS ${try})
      message(STATUS "Web libraries: downloading the source of ${source} ${candidate}")
      execute_process(COMMAND ${ZINTREL_APT_GET} source --download-only -qq "${source}=${candidate}"
                      WORKING_DIRECTORY ${_wl_src} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
      if(NOT rc EQUAL 0)
        file(REMOVE ${try})  # a part of the package is missing
      endif()
    endif()
    if(EXISTS ${try})
      set(dsc ${try})
      if(NOT candidate STREQUAL version)
        message(WARNING "Web libraries: the source of ${source} ${version} (installed) cannot be "
                        "downloaded; building ${candidate} instead")
      endif()
      break()
    endif()
  endforeach()
  if(dsc STREQUAL "")
    message(FATAL_ERROR "Web libraries: no source package of ${source} could be downloaded "
                        "(is there a deb-src entry? scripts/setup.sh writes one)")
  endif()
  set(_wl_work ${_wl_src})
  file(REMOVE_RECURSE ${dir})
  _wl_run("unpacking ${source}" ${ZINTREL_DPKG_SOURCE} --no-check -x ${dsc} ${dir})
  file(TOUCH ${dir}/.unpacked)
endfunction()

set(_wl_toolchain ${CMAKE_TOOLCHAIN_FILE})
set(_wl_cmake_args -G Ninja -DCMAKE_TOOLCHAIN_FILE=${_wl_toolchain} -DCMAKE_BUILD_TYPE=Release
                   -DCMAKE_INSTALL_PREFIX=${_wl_prefix} -DBUILD_SHARED_LIBS=OFF)

if(NOT EXISTS ${_wl_prefix}/lib/libz.a)
  _wl_fetch(zlib zlib1g zlib_dir)
  message(STATUS "Web libraries: building zlib")
  set(_wl_work ${zlib_dir})
  _wl_run("zlib configure" ${CMAKE_COMMAND} -E env CFLAGS=-O2
          ${ZINTREL_EMCONFIGURE} ./configure --static --prefix=${_wl_prefix})
  _wl_run("zlib build" ${ZINTREL_EMMAKE} make -j8 libz.a)
  _wl_run("zlib install" ${ZINTREL_EMMAKE} make install)
endif()

if(NOT EXISTS ${_wl_prefix}/lib/libpugixml.a)
  _wl_fetch(pugixml libpugixml1v5 pugixml_dir)
  message(STATUS "Web libraries: building pugixml")
  set(_wl_work ${pugixml_dir})
  _wl_run("pugixml configure" ${CMAKE_COMMAND} -S ${pugixml_dir} -B ${pugixml_dir}/build ${_wl_cmake_args}
          -DPUGIXML_BUILD_TESTS=OFF)
  _wl_run("pugixml build" ${CMAKE_COMMAND} --build ${pugixml_dir}/build --target install)
endif()

if(NOT EXISTS ${_wl_prefix}/lib/libfreetype.a)
  _wl_fetch(freetype libfreetype6 freetype_dir)
  message(STATUS "Web libraries: building FreeType")
  set(_wl_work ${freetype_dir})
  _wl_run("FreeType configure" ${CMAKE_COMMAND} -S ${freetype_dir} -B ${freetype_dir}/build ${_wl_cmake_args}
          -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON
          -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY=${_wl_prefix}/lib/libz.a -DZLIB_INCLUDE_DIR=${_wl_prefix}/include)
  _wl_run("FreeType build" ${CMAKE_COMMAND} --build ${freetype_dir}/build --target install)
endif()

# The same target names as the desktop build's dependencies.
add_library(ZLIB::ZLIB STATIC IMPORTED GLOBAL)
set_target_properties(ZLIB::ZLIB PROPERTIES IMPORTED_LOCATION ${_wl_prefix}/lib/libz.a
                      INTERFACE_INCLUDE_DIRECTORIES ${_wl_prefix}/include)
add_library(PkgConfig::PUGIXML STATIC IMPORTED GLOBAL)
set_target_properties(PkgConfig::PUGIXML PROPERTIES IMPORTED_LOCATION ${_wl_prefix}/lib/libpugixml.a
                      INTERFACE_INCLUDE_DIRECTORIES ${_wl_prefix}/include)
add_library(Freetype::Freetype STATIC IMPORTED GLOBAL)
set_target_properties(Freetype::Freetype PROPERTIES IMPORTED_LOCATION ${_wl_prefix}/lib/libfreetype.a
                      INTERFACE_INCLUDE_DIRECTORIES ${_wl_prefix}/include/freetype2
                      INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)

# Header-only libraries, each reached through a folder of its own: the host's
# /usr/include must never be on an emscripten include path (its libc headers
# would shadow emscripten's).
set(_wl_headers ${ZINTREL_WEB_DEPS}/headers)
file(MAKE_DIRECTORY ${_wl_headers})
foreach(link stb:/usr/include/stb rapidjson:/usr/include/rapidjson cli11:/usr/include/CLI)
  string(REPLACE ":" ";" link "${link}")
  list(GET link 0 name)
  list(GET link 1 target)
  if(NOT EXISTS ${target})
    message(FATAL_ERROR "Web libraries: ${target} is missing (scripts/setup.sh installs it)")
  endif()
  get_filename_component(leaf ${target} NAME)
  file(MAKE_DIRECTORY ${_wl_headers}/${name})
  file(CREATE_LINK ${target} ${_wl_headers}/${name}/${leaf} SYMBOLIC)
endforeach()
set(STB_INCLUDE_DIR ${_wl_headers}/stb/stb)
set(RAPIDJSON_INCLUDE_DIR ${_wl_headers}/rapidjson)
add_library(zintrel_stb INTERFACE)
target_include_directories(zintrel_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
add_library(zintrel_rapidjson INTERFACE)
target_include_directories(zintrel_rapidjson SYSTEM INTERFACE ${RAPIDJSON_INCLUDE_DIR})
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${_wl_headers}/cli11)
