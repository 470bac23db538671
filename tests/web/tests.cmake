# test_web: the parts of src/platform/web/ that do not need a browser.
add_executable(test_web
  ${CMAKE_SOURCE_DIR}/tests/web/web_store_test.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/web/store_text.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/web/web_store.cpp)
target_link_libraries(test_web PRIVATE rungs_platform GTest::gtest GTest::gtest_main)
gtest_discover_tests(test_web DISCOVERY_TIMEOUT 60)
