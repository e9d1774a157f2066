# Tests of the desktop services and of the SDL backend's parts that need no display
# (sound through SDL's disk audio driver, documents through a stand-in opener).
add_executable(test_platform_services services_test.cpp)
target_link_libraries(test_platform_services PRIVATE kalotta_platform GTest::gtest_main)
gtest_discover_tests(test_platform_services)

add_executable(test_platform_sdl sdl_sound_test.cpp sdl_document_test.cpp)
target_link_libraries(test_platform_sdl PRIVATE kalotta_platform_sdl GTest::gtest_main)
gtest_discover_tests(test_platform_sdl)
