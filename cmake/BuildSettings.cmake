# Account and link values of the build. They are settings, not code: override
# them with -D on the command line or in a CMakeUserPresets.json. The defaults
# are clearly fake values of the right shape. See docs/build-settings.md.
#
# The values reach the code through one generated header,
# <build_settings.h>, on the include path of the INTERFACE target
# zintrel_build_settings.
add_library(zintrel_build_settings INTERFACE)

set(_zbs_dir ${PROJECT_BINARY_DIR}/generated)
target_include_directories(zintrel_build_settings INTERFACE ${_zbs_dir})

# --- Plain settings: cache variables -------------------------------------

set(ZINTREL_LEADERBOARD_ID "FAKE-LEADERBOARD00" CACHE STRING
    "Game-service leaderboard id (18 characters)")
set(ZINTREL_AD_UNIT_ID "ca-app-pub-0000000000000000/0000000000" CACHE STRING
    "Advertisement unit id sent at launch (38 characters)")
set(ZINTREL_AD_APP_ID "000000000000000000000000" CACHE STRING
    "Ad network app id (24 hexadecimal characters)")
set(ZINTREL_FACEBOOK_APP_ID "000000000000000" CACHE STRING
    "Facebook application id (15 decimal digits)")
set(ZINTREL_MORE_GAMES_URL "https://example.com/more-games" CACHE STRING
    "The maker's more-games page")
set(ZINTREL_GOOGLE_PLAY_URL "https://example.com/store/zintrel" CACHE STRING
    "The game's store page")
set(ZINTREL_TWITTER_PAGE_URL "https://example.com/twitter-page" CACHE STRING
    "The maker's Twitter page")
set(ZINTREL_FACEBOOK_PAGE_URL "https://example.com/facebook-page" CACHE STRING
    "The maker's Facebook page")
set(ZINTREL_SHORT_WEB_LINK "https://example.com/z" CACHE STRING
    "The game's short web link, ends the Facebook share message")
set(ZINTREL_ICON_URL "https://example.com/zintrel-icon-152.png" CACHE STRING
    "Web address of the game's 152 x 152 icon")

set(_zbs_fake_ids "")
foreach(i RANGE 0 35)
  if(i LESS 10)
    set(i "0${i}")
  endif()
  list(APPEND _zbs_fake_ids "FAKE-ACHIEVEMENT${i}")
endforeach()
set(ZINTREL_ACHIEVEMENT_IDS "${_zbs_fake_ids}" CACHE STRING
    "The 36 game-service achievement ids (18 characters each), a ;-list in table order")

# --- The secret: environment or a file outside the repository ------------
#
# Never a cache variable, so it is not written to CMakeCache.txt; the file's
# name (not a secret) is remembered so that automatic re-runs still find it.
set(ZINTREL_AD_APP_SIGNATURE_FILE "$ENV{ZINTREL_AD_APP_SIGNATURE_FILE}" CACHE FILEPATH
    "File holding the ad network's app signature (40 hexadecimal characters); outside the repository")
if(NOT "$ENV{ZINTREL_AD_APP_SIGNATURE_FILE}" STREQUAL "")
  set(ZINTREL_AD_APP_SIGNATURE_FILE "$ENV{ZINTREL_AD_APP_SIGNATURE_FILE}" CACHE FILEPATH "" FORCE)
endif()

set(_zbs_secret "")
if(DEFINED ENV{ZINTREL_AD_APP_SIGNATURE} AND NOT "$ENV{ZINTREL_AD_APP_SIGNATURE}" STREQUAL "")
  set(_zbs_secret "$ENV{ZINTREL_AD_APP_SIGNATURE}")
elseif(NOT ZINTREL_AD_APP_SIGNATURE_FILE STREQUAL "")
  file(REAL_PATH "${ZINTREL_AD_APP_SIGNATURE_FILE}" _zbs_secret_file)
  file(REAL_PATH "${PROJECT_SOURCE_DIR}" _zbs_source)
  string(FIND "${_zbs_secret_file}/" "${_zbs_source}/" _zbs_inside)
  if(_zbs_inside EQUAL 0)
    message(FATAL_ERROR "ZINTREL_AD_APP_SIGNATURE_FILE lies inside the source tree; "
                        "keep the signature outside the repository")
  endif()
  if(NOT EXISTS "${_zbs_secret_file}")
    message(FATAL_ERROR "ZINTREL_AD_APP_SIGNATURE_FILE names a file that does not exist")
  endif()
  file(STRINGS "${_zbs_secret_file}" _zbs_secret LIMIT_COUNT 1)
  string(STRIP "${_zbs_secret}" _zbs_secret)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY
               CMAKE_CONFIGURE_DEPENDS "${_zbs_secret_file}")
endif()
if(_zbs_secret STREQUAL "")
  message(STATUS "Build settings: no ad app signature given (empty in this build)")
elseif(NOT _zbs_secret MATCHES "^[0-9A-Fa-f]+$")
  message(FATAL_ERROR "The ad app signature must be hexadecimal (its value is not shown)")
else()
  string(LENGTH "${_zbs_secret}" _zbs_len)
  if(NOT _zbs_len EQUAL 40)
    message(WARNING "The ad app signature has ${_zbs_len} characters, expected 40")
  endif()
  message(STATUS "Build settings: ad app signature set (***)")
endif()

# --- Shape checks: a wrong length is worth a warning, not a failed build --

function(_zbs_check_length name value expected)
  string(LENGTH "${value}" n)
  if(n GREATER 0 AND NOT n EQUAL expected)
    message(WARNING "${name} has ${n} characters, expected ${expected}")
  endif()
endfunction()
_zbs_check_length(ZINTREL_LEADERBOARD_ID "${ZINTREL_LEADERBOARD_ID}" 18)
_zbs_check_length(ZINTREL_AD_UNIT_ID "${ZINTREL_AD_UNIT_ID}" 38)
_zbs_check_length(ZINTREL_AD_APP_ID "${ZINTREL_AD_APP_ID}" 24)
_zbs_check_length(ZINTREL_FACEBOOK_APP_ID "${ZINTREL_FACEBOOK_APP_ID}" 15)
list(LENGTH ZINTREL_ACHIEVEMENT_IDS _zbs_count)
if(NOT _zbs_count EQUAL 36)
  message(FATAL_ERROR "ZINTREL_ACHIEVEMENT_IDS holds ${_zbs_count} ids, expected 36")
endif()
foreach(id IN LISTS ZINTREL_ACHIEVEMENT_IDS)
  _zbs_check_length("An achievement id (${id})" "${id}" 18)
endforeach()

# --- The generated header -------------------------------------------------

# A C++ string literal of a value; the values are data, so any character may
# appear in them.
function(_zbs_literal out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE "\n" "\\n" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

set(_zbs_ids "")
foreach(id IN LISTS ZINTREL_ACHIEVEMENT_IDS)
  _zbs_literal(lit "${id}")
  string(APPEND _zbs_ids "    ${lit},\n")
endforeach()

foreach(v LEADERBOARD_ID AD_UNIT_ID AD_APP_ID FACEBOOK_APP_ID MORE_GAMES_URL
          GOOGLE_PLAY_URL TWITTER_PAGE_URL FACEBOOK_PAGE_URL SHORT_WEB_LINK ICON_URL)
  _zbs_literal(_zbs_${v} "${ZINTREL_${v}}")
endforeach()

# Writes the header to `header` with the given signature. The signature is
# stored XOR-masked so that it does not appear as plain text in the header or
# in the binary's strings. This hides, it does not protect: whoever has the
# binary has the signature. The tests write a second copy with a signature of
# their own, so that the masking is checked in every build.
function(zintrel_write_build_settings header secret)
  set(_zbs_masked "")
  if(NOT secret STREQUAL "")
    string(HEX "${secret}" _zbs_hex)
    string(LENGTH "${_zbs_hex}" _zbs_hexlen)
    math(EXPR _zbs_last "${_zbs_hexlen} / 2 - 1")
    foreach(i RANGE 0 ${_zbs_last})
      math(EXPR at "${i} * 2")
      string(SUBSTRING "${_zbs_hex}" ${at} 2 byte)
      math(EXPR masked "0x${byte} ^ ((${i} * 73 + 0x5A) % 256)" OUTPUT_FORMAT HEXADECIMAL)
      string(APPEND _zbs_masked "${masked}, ")
    endforeach()
  endif()
  file(CONFIGURE OUTPUT ${header} @ONLY CONTENT [=[
#pragma once
// Generated at configure time from the build's settings; edit the settings,
// not this file (docs/build-settings.md).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zintrel::build {

inline constexpr std::string_view kLeaderboardId = @_zbs_LEADERBOARD_ID@;
inline constexpr std::string_view kAdUnitId = @_zbs_AD_UNIT_ID@;
inline constexpr std::string_view kAdAppId = @_zbs_AD_APP_ID@;
inline constexpr std::string_view kFacebookAppId = @_zbs_FACEBOOK_APP_ID@;
inline constexpr std::string_view kMoreGamesUrl = @_zbs_MORE_GAMES_URL@;
inline constexpr std::string_view kGooglePlayUrl = @_zbs_GOOGLE_PLAY_URL@;
inline constexpr std::string_view kTwitterPageUrl = @_zbs_TWITTER_PAGE_URL@;
inline constexpr std::string_view kFacebookPageUrl = @_zbs_FACEBOOK_PAGE_URL@;
inline constexpr std::string_view kShortWebLink = @_zbs_SHORT_WEB_LINK@;
inline constexpr std::string_view kIconUrl = @_zbs_ICON_URL@;

// In the order of the achievement table: the position is the row.
inline constexpr std::array<std::string_view, 36> kAchievementIds = {
@_zbs_ids@};

// The name of the one secret setting: whatever traces or logs settings
// prints *** for it.
inline constexpr std::string_view kAdAppSignatureKey = "ZINTREL_AD_APP_SIGNATURE";

inline constexpr bool isSecretSetting(std::string_view key) {
    return key == kAdAppSignatureKey;
}

namespace detail {
inline constexpr unsigned char kMaskedSignature[] = {@_zbs_masked@0};
}

// The ad network's app signature; empty when the build was given none.
inline std::string adAppSignature() {
    std::string s;
    for (std::size_t i = 0; i + 1 < sizeof detail::kMaskedSignature; ++i) {
        const unsigned key = static_cast<unsigned>((i * 73 + 0x5A) % 256);
        s.push_back(static_cast<char>(detail::kMaskedSignature[i] ^ key));
    }
    return s;
}

}  // namespace zintrel::build
]=])
endfunction()

zintrel_write_build_settings(${_zbs_dir}/build_settings.h "${_zbs_secret}")
