/*
 * Builds Facebook and Twitter share addresses, percent-encoding each value before it is joined to
 * the fixed part.
 */
#include "platform/share_links.h"

namespace platform {

std::string urlEncode(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Worst case: every byte becomes three characters.
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // A plain char may be negative for bytes above 127, which would spoil the table index
        // below. Byte 0xC3 gives "%C3".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 15]);
        }
    }
    return out;
}

std::string facebookShareUrl(std::string_view link, std::string_view text) {
    std::string url = "https://www.facebook.com/sharer/sharer.php?u=" + urlEncode(link);
    // Encoding turns an "&" in the text into "%26", so it cannot begin another parameter.
    if (!text.empty()) url += "&quote=" + urlEncode(text);
    return url;
}

std::string twitterShareUrl(std::string_view text) {
    return "https://twitter.com/intent/tweet?text=" + urlEncode(text);
}

}  // namespace platform
