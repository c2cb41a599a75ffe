# Game-2 process memory: process_vm_readv/writev, /proc/PID/mem and /proc/PID/maps.
target_sources(tw_platform_linux PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/process_memory_linux.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_memory_maps.cpp
)
