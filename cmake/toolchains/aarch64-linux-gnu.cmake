# Cross build for 64-bit ARM (the phones' CPU) with Debian's cross toolchain
# (crossbuild-essential-arm64) and the arm64 builds of the libraries from Debian's
# multiarch archive (libsdl2-dev:arm64, ...). Test binaries run under qemu-user.
# scripts/test-arm64 installs all of it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(GLORM_CROSS_TRIPLE aarch64-linux-gnu)

set(CMAKE_C_COMPILER ${GLORM_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${GLORM_CROSS_TRIPLE}-g++)

# Multiarch: the arm64 libraries live in /usr/lib/aarch64-linux-gnu beside the host's,
# and their headers in /usr/include, shared by every architecture. The library
# architecture makes find_library/find_package look in the arm64 folder and never in the
# host's; the cross toolchain's own sysroot comes first.
set(CMAKE_LIBRARY_ARCHITECTURE ${GLORM_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH /usr/${GLORM_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# pkg-config must read the arm64 .pc files only (the wrapper sets PKG_CONFIG_LIBDIR).
set(PKG_CONFIG_EXECUTABLE ${GLORM_CROSS_TRIPLE}-pkg-config CACHE FILEPATH "pkg-config for the arm64 libraries")

# Packages that are not multiarch-installable (their arm64 build cannot sit beside the
# host's) are unpacked by scripts/test-arm64 into this folder instead; voro++ is one.
set(GLORM_ARM64_EXTRA_DIR "${CMAKE_CURRENT_LIST_DIR}/../../build/arm64-extra" CACHE PATH
    "Folder holding unpacked arm64 packages that cannot be installed beside the host's")
get_filename_component(GLORM_ARM64_EXTRA_DIR "${GLORM_ARM64_EXTRA_DIR}" ABSOLUTE)
if(EXISTS "${GLORM_ARM64_EXTRA_DIR}/usr/lib/${GLORM_CROSS_TRIPLE}/libvoro++.a")
  set(VOROPP_LIBRARY "${GLORM_ARM64_EXTRA_DIR}/usr/lib/${GLORM_CROSS_TRIPLE}/libvoro++.a" CACHE FILEPATH "")
  set(VOROPP_INCLUDE_DIR "${GLORM_ARM64_EXTRA_DIR}/usr/include" CACHE PATH "")
endif()

# The test binaries (and gtest's test discovery) run under user-mode emulation. -L is the
# prefix qemu puts before the paths the program opens, the dynamic loader's first. The
# multiarch libc6:arm64 (which every arm64 library depends on) puts its loader and libc in
# /lib/aarch64-linux-gnu, so the prefix is the root: -L /usr/aarch64-linux-gnu would take
# the cross toolchain's loader (libc6-arm64-cross, another build of glibc) and pair it with
# the multiarch libc.so.6, which a loader and libc of different builds must never be.
find_program(GLORM_QEMU_AARCH64 qemu-aarch64-static)
if(GLORM_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${GLORM_QEMU_AARCH64};-L;/")
endif()
