#pragma once
// The public web addresses that share a text on Facebook and Twitter from a
// browser, with the post text filled in.

#include <string>
#include <string_view>

namespace platform {

// Percent-encoding of everything but RFC 3986's unreserved characters, byte
// by byte (UTF-8 stays UTF-8 once decoded).
std::string urlEncode(std::string_view text);

// Facebook's share dialog for `link`, the text offered as the post's quote.
std::string facebookShareUrl(std::string_view link, std::string_view text);

// Twitter's tweet composer with `text` written in.
std::string twitterShareUrl(std::string_view text);

}  // namespace platform
