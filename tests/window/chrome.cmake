# The main window's chrome, sound and settings on the headless backend.
# Included by tests/window/CMakeLists.txt.
foreach(what chrome chrome_settings sound)
  add_executable(test_window_${what} ${CMAKE_CURRENT_LIST_DIR}/${what}_test.cpp)
  target_link_libraries(test_window_${what} PRIVATE kalotta_startup kalotta_assets kalotta_headless GTest::gtest_main)
  gtest_discover_tests(test_window_${what} DISCOVERY_TIMEOUT 60)
endforeach()
