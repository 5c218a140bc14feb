// The unit the test programs' precompiled headers are made with
// (morvenna_test_pch in tests/CMakeLists.txt); it holds nothing of its own.
