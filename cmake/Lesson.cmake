# What the build of every lesson program shares.

# A target that opens the data files at run time: the fonts, any other data targets named, and
# the pictures where the picture tool is built.
function(gc_needs_data_files target)
  add_dependencies(${target} fonts ${ARGN})
  if(TARGET pictures)
    add_dependencies(${target} pictures)
  endif()
endfunction()

# A program's window executable, from its main source, on its lesson library.
function(gc_lesson_program name lesson main)
  add_executable(${name} ${main})
  target_link_libraries(${name} PRIVATE ${lesson} host_window)
  gc_needs_data_files(${name})
endfunction()

# A lesson's tests on the scripted host, from the sources given, discovered by CTest.
function(gc_lesson_tests name lesson)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE ${lesson} host_scripted GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE GC_DATA_DIR="${GC_DATA_DIR}")
  gc_needs_data_files(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
