# Debian packages the build and the tests need; sourced by the scripts.
# shellcheck disable=SC2034
BUILD_PACKAGES=(cmake make ccache g++ qt6-base-dev libgl-dev nlohmann-json3-dev libcli11-dev fonts-liberation libxcb1-dev)
TEST_PACKAGES=(libgtest-dev xvfb xauth xdotool fonts-dejavu-core clang-14 libclang-rt-14-dev valgrind
    dpkg-dev desktop-file-utils appstream clang-format dbus at-spi2-core python3-pyatspi
    openbox x11-utils flake8 black nec2c python3-scikit-rf)
# What the programs run: the report tool's second opinion starts nec2c.
RUN_PACKAGES=(nec2c)
WEB_PACKAGES=(cmake make ccache python3 emscripten nlohmann-json3-dev zopfli gettext python3-polib)
WEB_TEST_PACKAGES=(nodejs chromium poppler-utils nec2c fonts-ipafont-gothic)
