# Game-1 save folders: the usual save folder and Explorer.
target_sources(tw_platform_windows PRIVATE ${CMAKE_CURRENT_LIST_DIR}/save_files_windows.cpp)
target_link_libraries(tw_platform_windows PRIVATE shell32)
