# The real game played through one level under Xvfb; included by tests/xvfb/CMakeLists.txt.
# flow_solver finds the releases that clear the first level (the rules alone).
add_executable(flow_solver ${CMAKE_CURRENT_LIST_DIR}/flow_solver.cpp)
target_link_libraries(flow_solver PRIVATE kalotta_rules)
if(TARGET kalotta)
  add_test(NAME xvfb_flow_play COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/flow_play.sh)
  set_tests_properties(xvfb_flow_play PROPERTIES LABELS xvfb TIMEOUT 240
    ENVIRONMENT "GAME=$<TARGET_FILE:kalotta>;SOLVER=$<TARGET_FILE:flow_solver>;SHOTDIR=${CMAKE_BINARY_DIR}")
endif()
