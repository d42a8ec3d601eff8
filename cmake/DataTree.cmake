# Copies the installed data tree (modules/) beside the executable. A file is
# copied only when the shipped one is newer than the copy in the build tree,
# so profiles and macros that a run of the program changed are kept.
set(QM_DATA_SOURCE ${CMAKE_SOURCE_DIR}/modules)
file(GLOB_RECURSE QM_DATA_FILES CONFIGURE_DEPENDS ${QM_DATA_SOURCE}/*)
add_custom_target(qm_data_tree ALL
  COMMAND ${CMAKE_COMMAND} -DSRC=${QM_DATA_SOURCE} -DDST=${QM_RUNTIME_DIR}/modules
          -P ${CMAKE_SOURCE_DIR}/cmake/SyncNewer.cmake
  DEPENDS ${QM_DATA_FILES}
  COMMENT "Syncing data tree into ${QM_RUNTIME_DIR}/modules")
install(DIRECTORY ${QM_DATA_SOURCE}/ DESTINATION ${QM_INSTALL_LIBDIR}/modules)
