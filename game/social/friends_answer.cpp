#include "game/social/friends_answer.h"

#include "engine/ui/json_tree.h"

zen::Result<std::vector<FriendScore>> readFriendsAnswer(std::string_view text) {
    const zen::Result<zen::ui::JsonNode> parsed = zen::ui::parseJson(text);
    if (!parsed) return zen::fail(parsed.error());
    std::vector<FriendScore> rows;
    const zen::ui::JsonNode* data = parsed->find("data");
    if (!data || !data->isArray()) return rows;
    for (const zen::ui::JsonNode& e : data->items) {
        const zen::ui::JsonNode* user = e.find("user");
        if (!user || !user->isObject()) continue;
        const zen::ui::JsonNode* name = user->find("name");
        const zen::ui::JsonNode* score = e.find("score");
        rows.push_back(
            {name && name->isString() ? name->text : std::string(), score ? score->asInt().value_or(0) : 0});
    }
    return rows;
}
