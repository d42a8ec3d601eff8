# Installs the build tree into a fresh prefix and checks what the help menu
# relies on: the user guide (README.md) in the documentation folder with
# every picture it shows, and the AppStream metadata naming the guide at
# that prefix; the installed program reports the project's version.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DPREFIX=... -DVERSION=... -DDOCDIR=... -P check_install.cmake
# (DOCDIR: the documentation folder under the prefix the build was configured with)
cmake_minimum_required(VERSION 3.21)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

set(guide_dir "${PREFIX}/${DOCDIR}")
set(guide "${guide_dir}/README.md")
if(NOT EXISTS "${guide}")
  message(FATAL_ERROR "no user guide at ${guide}")
endif()
file(READ "${SOURCE_DIR}/README.md" source_text)
file(READ "${guide}" guide_text)
if(NOT source_text STREQUAL guide_text)
  message(FATAL_ERROR "the installed guide is not the README")
endif()

# Every picture the guide shows, where its relative link points.
string(REGEX MATCHALL "\\(docs/[^)]+\\.png\\)" links "${guide_text}")
list(LENGTH links link_count)
if(link_count LESS 5)
  message(FATAL_ERROR "the guide shows only ${link_count} pictures")
endif()
foreach(link IN LISTS links)
  string(REGEX REPLACE "^\\((.*)\\)$" "\\1" picture "${link}")
  if(NOT EXISTS "${guide_dir}/${picture}")
    message(FATAL_ERROR "picture ${picture} of the guide is not installed")
  endif()
endforeach()

set(metainfo "${PREFIX}/share/metainfo/org.quilla.MouseConfig.metainfo.xml")
file(READ "${metainfo}" metainfo_text)
string(FIND "${metainfo_text}" "<url type=\"help\">file://${guide}</url>" at)
if(at LESS 0)
  message(FATAL_ERROR "the metadata does not name the guide ${guide}:\n${metainfo_text}")
endif()
string(FIND "${metainfo_text}" "@guide@" left)
if(left GREATER -1)
  message(FATAL_ERROR "the metadata keeps a placeholder")
endif()

execute_process(COMMAND "${PREFIX}/bin/quilla-mouse" --version
                RESULT_VARIABLE result OUTPUT_VARIABLE version_output ERROR_VARIABLE version_error)
string(FIND "${version_output}${version_error}" "${VERSION}" at)
if(NOT result EQUAL 0 OR at LESS 0)
  message(FATAL_ERROR "--version gave (${result}): ${version_output}${version_error}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
message(STATUS "installed guide, ${link_count} pictures, metadata and version ${VERSION} checked")
