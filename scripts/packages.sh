# Debian packages the build and the tests need; sourced by the scripts.
# shellcheck disable=SC2034
BUILD_PACKAGES=(cmake make g++ qt6-base-dev libgl-dev nlohmann-json3-dev libfmt-dev fonts-liberation libxcb1-dev)
TEST_PACKAGES=(libgtest-dev xvfb xauth xdotool fonts-dejavu-core clang-14 libclang-rt-14-dev valgrind
    dpkg-dev desktop-file-utils appstream clang-format dbus at-spi2-core python3-pyatspi
    openbox x11-utils)
WEB_PACKAGES=(cmake make python3 emscripten)
WEB_TEST_PACKAGES=(nodejs chromium fonts-ipafont-gothic)
