# Widget tests: GoogleTest executables started by the shared gui_test_main (offscreen
# TApplication, alert seams, watchdog), run offscreen under a fixed locale.
include_guard(GLOBAL)

if(NOT TARGET korvane_gui_test_main)
  add_library(korvane_gui_test_main STATIC
    ${CMAKE_CURRENT_LIST_DIR}/gui_test_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gui_test_main.h
  )
  target_include_directories(korvane_gui_test_main PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(korvane_gui_test_main PUBLIC korvane::platform GTest::gtest Qt6::Widgets)
endif()

function(korvane_gui_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE korvane_gui_test_main)
  gtest_discover_tests(${name}
    PROPERTIES LABELS gui ENVIRONMENT QT_QPA_PLATFORM=offscreen
               ENVIRONMENT_MODIFICATION LC_ALL=set:en_US.UTF-8
    DISCOVERY_TIMEOUT 60)
endfunction()
