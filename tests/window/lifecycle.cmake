# Whole-game tests of the level lifecycle, the options and the clock on the headless backend.
# Included by tests/window/CMakeLists.txt.
foreach(what play options away)
  add_executable(test_window_lifecycle_${what} ${CMAKE_CURRENT_LIST_DIR}/lifecycle_${what}_test.cpp)
  target_link_libraries(test_window_lifecycle_${what} PRIVATE kalotta_startup kalotta_assets kalotta_headless GTest::gtest_main)
  gtest_discover_tests(test_window_lifecycle_${what} DISCOVERY_TIMEOUT 60)
endforeach()
# Keyboard play against the mouse, on the same whole game.
add_executable(test_window_keyboard ${CMAKE_CURRENT_LIST_DIR}/keyboard_test.cpp)
target_link_libraries(test_window_keyboard PRIVATE kalotta_startup kalotta_assets kalotta_headless GTest::gtest_main)
target_include_directories(test_window_keyboard PRIVATE ${PROJECT_SOURCE_DIR}/tests/rules)
gtest_discover_tests(test_window_keyboard DISCOVERY_TIMEOUT 60)
# The keys players look for: message windows, pause, info, zoom; the activating click.
add_executable(test_window_shortcuts ${CMAKE_CURRENT_LIST_DIR}/shortcuts_test.cpp)
target_link_libraries(test_window_shortcuts PRIVATE kalotta_startup kalotta_assets kalotta_headless GTest::gtest_main)
gtest_discover_tests(test_window_shortcuts DISCOVERY_TIMEOUT 60)
# The best results of cleared levels.
add_executable(test_window_results ${CMAKE_CURRENT_LIST_DIR}/results_test.cpp)
target_link_libraries(test_window_results PRIVATE kalotta_startup kalotta_assets kalotta_headless GTest::gtest_main)
gtest_discover_tests(test_window_results DISCOVERY_TIMEOUT 60)
