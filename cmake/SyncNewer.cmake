# cmake -DSRC=dir -DDST=dir -P SyncNewer.cmake
# Copies every file of SRC into DST unless DST already holds a newer one.
# file(COPY) keeps the source's time stamp, so an unchanged file is seen as
# equal, and a file the program wrote afterwards is newer and stays.
file(GLOB_RECURSE dirs LIST_DIRECTORIES true RELATIVE ${SRC} ${SRC}/*)
foreach(d IN LISTS dirs)
  if(IS_DIRECTORY ${SRC}/${d})
    file(MAKE_DIRECTORY ${DST}/${d})
  endif()
endforeach()
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f IN LISTS files)
  set(target ${DST}/${f})
  if(EXISTS ${target} AND ${target} IS_NEWER_THAN ${SRC}/${f})
    continue()
  endif()
  get_filename_component(dir ${target} DIRECTORY)
  file(COPY ${SRC}/${f} DESTINATION ${dir})
endforeach()
