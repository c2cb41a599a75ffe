# Game-2 process memory: OpenProcess, ReadProcessMemory, WriteProcessMemory, VirtualQueryEx,
# VirtualProtectEx and Toolhelp32 module snapshots.
target_sources(tw_platform_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/process_memory_windows.cpp
)
