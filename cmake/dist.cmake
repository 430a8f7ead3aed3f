# make dist: kirrik-<version>.tar.gz, the repository's own files under the
# folder kirrik-<version>/, the version from NEWS. Only the files git tracks
# go in, as they stand in the working tree: no build folder, nothing
# generated, nothing left lying about.
#   cmake [-DKIRRIK_DIST_DIR=<folder>] -P cmake/dist.cmake   (default: the top)
include(${CMAKE_CURRENT_LIST_DIR}/news.cmake)
get_filename_component(top ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
kirrik_read_news(${top}/NEWS)
set(name kirrik-${KIRRIK_NEWS_VERSION})
if(NOT KIRRIK_DIST_DIR)
  set(KIRRIK_DIST_DIR ${top})
endif()

# git stash create records uncommitted changes of tracked files as a commit,
# touching neither the tree nor the stash list, and prints nothing when there
# are none. Making that commit needs a name, which a fresh checkout may lack.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env GIT_AUTHOR_NAME=dist GIT_AUTHOR_EMAIL=dist@localhost
          GIT_COMMITTER_NAME=dist GIT_COMMITTER_EMAIL=dist@localhost git stash create
  WORKING_DIRECTORY ${top} OUTPUT_VARIABLE tree OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "make dist takes the files from git: ${top} is no git checkout")
endif()
if(NOT tree)
  set(tree HEAD)
endif()
execute_process(
  COMMAND git archive --format=tar.gz --prefix=${name}/ -o ${KIRRIK_DIST_DIR}/${name}.tar.gz ${tree}
  WORKING_DIRECTORY ${top} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "git archive could not write ${KIRRIK_DIST_DIR}/${name}.tar.gz")
endif()
message(STATUS "Wrote ${KIRRIK_DIST_DIR}/${name}.tar.gz")
