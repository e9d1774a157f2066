# Whole-game tests of the level lifecycle, the options and the clock on the headless backend.
# Included by tests/window/CMakeLists.txt.
foreach(what play options)
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/lifecycle_${what}_test.cpp AND TARGET kalotta_startup AND TARGET kalotta_assets
     AND TARGET kalotta_headless)
    add_executable(test_window_lifecycle_${what} ${CMAKE_CURRENT_LIST_DIR}/lifecycle_${what}_test.cpp)
    target_link_libraries(test_window_lifecycle_${what} PRIVATE kalotta_startup kalotta_assets kalotta_headless GTest::gtest_main)
    gtest_discover_tests(test_window_lifecycle_${what} DISCOVERY_TIMEOUT 60)
  endif()
endforeach()
# Keyboard play against the mouse, on the same whole game.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/keyboard_test.cpp AND TARGET kalotta_startup AND TARGET kalotta_assets
   AND TARGET kalotta_headless)
  add_executable(test_window_keyboard ${CMAKE_CURRENT_LIST_DIR}/keyboard_test.cpp)
  target_link_libraries(test_window_keyboard PRIVATE kalotta_startup kalotta_assets kalotta_headless GTest::gtest_main)
  gtest_discover_tests(test_window_keyboard DISCOVERY_TIMEOUT 60)
endif()
