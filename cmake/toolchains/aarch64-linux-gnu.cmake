# Cross build for 64-bit ARM Linux (the arm64 preset) with Debian's cross
# compiler, linking the arm64 packages of the multiarch system
# (scripts/setup.sh installs both). Built programs run under qemu-user.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER /usr/bin/aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER /usr/bin/aarch64-linux-gnu-g++)
# No fused multiply-add, which every arm64 processor has and GCC uses by
# default: the game's float results are then the same bits as on x86-64
# (the project sets it for its own targets too; here it also reaches the
# configure checks and anything else built with this toolchain).
set(CMAKE_C_FLAGS_INIT -ffp-contract=off)
set(CMAKE_CXX_FLAGS_INIT -ffp-contract=off)

# Multiarch is no sysroot: the cross compiler's own files live under
# /usr/aarch64-linux-gnu, the arm64 packages' under /usr/lib/aarch64-linux-gnu
# and /usr/include.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(PKG_CONFIG_EXECUTABLE /usr/bin/aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config of the arm64 packages")

# Without -L: the programs find the arm64 loader and C library where
# multiarch puts them. (-L /usr/aarch64-linux-gnu mixes the cross
# compiler's loader with the multiarch C library, and a program then hangs
# in pthread_create.)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64)
