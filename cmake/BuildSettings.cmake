# Account and link values of the build. They are settings, not code: override
# them with -D on the command line or in a CMakeUserPresets.json. The defaults
# are clearly fake values of the right shape. See docs/build-settings.md.
add_library(zintrel_build_settings INTERFACE)
