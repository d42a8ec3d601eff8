# Precompiled Qt headers. Parsing Qt's headers is most of the compile time of
# a source file here (a test that includes <QtTest> spends about 6 of its
# 10 seconds in the parser), so each library parses its Qt headers once, and
# all tests share one precompiled header.
#
# GCC uses a precompiled header only when every macro defined while it was
# built is defined the same way where it is used, and a macro defined only
# where it is used does not appear in the precompiled headers. So the shared
# test header is built with the least set of definitions (Qt Core's, the
# build type's), and holds only Core, Gui, Qml, Quick and Widgets headers:
# the per-module macros (QT_GUI_LIB, QT_TESTLIB_LIB ...) and the per-target
# test macros (QT_TESTCASE_SOURCEDIR ...) are read by QtTest's headers alone,
# which every test still includes itself. -Winvalid-pch (added by CMake)
# turns a header that could not be used into a warning, an error in the
# plain build.
option(QM_PRECOMPILED_HEADERS "Precompile the Qt headers of the libraries and tests" ON)

# Qt Core headers most sources of the libraries include.
set(QM_PCH_CORE
  <QByteArray> <QCoreApplication> <QDebug> <QDir> <QFile> <QFileInfo> <QList>
  <QObject> <QSettings> <QString> <QStringList> <QVariant> <QVariantList>
  <QVariantMap> <QtGlobal>)

# qm_precompile_qt(<target> [<header>...]): the Core headers above and the
# given ones, precompiled for <target>'s own sources.
function(qm_precompile_qt target)
  if(QM_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${QM_PCH_CORE} ${ARGN})
  endif()
endfunction()

# Compile options of the test executables and their precompiled header: the
# tests' own code needs no full optimisation or full debug information (the
# libraries they test keep the build type's).
set(QM_TEST_COMPILE_OPTIONS)
if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$")
  set(QM_TEST_COMPILE_OPTIONS -O1 -g1)
endif()

# qm_test_code(<target>): compiles <target> as test code. In an instrumented
# tree the tests' own sources are not instrumented: the sanitizers are there
# for the program's code (the libraries, the program and the helpers the
# tests start, all instrumented), and instrumenting a test source, which
# expands Qt Test's and the fixtures' templates, tripled its compile time
# (a scene test: 3.8 s plain, 12.7 s instrumented). The test executables
# still link the sanitizer runtime, so allocations, leaks and the libraries'
# accesses are checked as before.
function(qm_test_code target)
  get_target_property(options ${target} COMPILE_OPTIONS)
  if(options)
    list(FILTER options EXCLUDE REGEX "^-f(no-)?sanitize")
    set_property(TARGET ${target} PROPERTY COMPILE_OPTIONS ${options})
  endif()
  target_compile_options(${target} PRIVATE ${QM_TEST_COMPILE_OPTIONS})
endfunction()

if(QM_PRECOMPILED_HEADERS)
  add_library(qm_test_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/test_pch.cpp)
  target_link_libraries(qm_test_pch PRIVATE Qt6::Core)
  foreach(module Gui Qml Quick QuickWidgets Widgets)
    target_include_directories(qm_test_pch SYSTEM PRIVATE
      $<TARGET_PROPERTY:Qt6::${module},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  qm_test_code(qm_test_pch)
  set_target_properties(qm_test_pch PROPERTIES AUTOMOC OFF)
  target_precompile_headers(qm_test_pch PRIVATE
    <QtCore/QtCore>
    <QtGui/QGuiApplication> <QtGui/QKeyEvent> <QtGui/QImage> <QtGui/QWindow>
    <QtQml/QJSEngine> <QtQml/QJSValue> <QtQml/QQmlContext> <QtQml/QQmlEngine>
    <QtQuick/QQuickItem> <QtQuick/QQuickWindow> <QtQuickWidgets/QQuickWidget>
    <QtWidgets/QApplication> <QtWidgets/QWidget>)
endif()

# qm_use_test_pch(<target>): the test's sources use the shared header. A
# test's moc output is included by its source, so the file AUTOMOC compiles
# for the target is empty and is left without it (loading the header costs
# seconds).
function(qm_use_test_pch target)
  qm_test_code(${target})
  if(QM_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM qm_test_pch)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()
