// The friends panel's reader of the platform side's answer, on arbitrary
// bytes: rows or "not JSON", never a crash, and never fewer rows than the
// answer holds well-formed elements.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/json_tree.h"
#include "fuzz_check.h"
#include "game/social/friends_answer.h"

using fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto rows = readFriendsAnswer(text);
    const auto tree = zen::ui::parseJson(text);
    check(rows.ok() == tree.ok());
    if (!rows) {
        check(!rows.error().empty());
        return 0;
    }
    std::size_t expected = 0;
    if (const zen::ui::JsonNode* list = tree->find("data"); list && list->isArray()) {
        for (const zen::ui::JsonNode& e : list->items) {
            const zen::ui::JsonNode* user = e.find("user");
            expected += user && user->isObject();
        }
    }
    check(rows->size() == expected);
    return 0;
}
