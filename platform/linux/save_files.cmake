# Game-1 save folders: the search through Wine and Proton prefixes, and the file manager.
target_sources(tw_platform_linux PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/save_files_linux.cpp
  ${CMAKE_CURRENT_LIST_DIR}/save_folder_search.cpp
)
