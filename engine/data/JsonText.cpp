#include "JsonText.h"

#include <vector>

#include "DataError.h"

namespace bloom {

using nlohmann::json;

namespace {

// Where the parser is, by depth: the key or list index of each enclosing value.
class Place {
public:
    // Thrown at the first container nested too deep, with where it begins.
    struct Deep {
        std::string field;
    };

    bool Note(int depth, json::parse_event_t event, const json& parsed) {
        using E = json::parse_event_t;
        const size_t d = size_t(depth);
        if (event == E::key) {
            Resize(d);
            part_[d] = "." + parsed.get<std::string>();
            return true;
        }
        if (event == E::object_end || event == E::array_end) return true;
        // A new value at depth d: inside a list it takes the next index.
        if (d > 0 && inList_[d - 1]) {
            Resize(d);
            part_[d] = "[" + std::to_string(++count_[d]) + "]";
        }
        if (event == E::object_start || event == E::array_start) {
            if (depth >= kMaxJsonDepth) Refuse(d);
            Resize(d + 1);
            inList_[d] = event == E::array_start;
            count_[d + 1] = -1;
        }
        return true;
    }

private:
    void Resize(size_t d) {
        if (part_.size() <= d) {
            part_.resize(d + 1);
            count_.resize(d + 1, -1);
            inList_.resize(d + 1, false);
        }
    }
    [[noreturn]] void Refuse(size_t depth) const {
        // The first steps say where in the document the nesting is.
        constexpr size_t kShown = 6;
        std::string field;
        for (size_t d = 1; d <= depth && d <= kShown; ++d) field += part_[d];
        if (!field.empty() && field[0] == '.') field.erase(0, 1);
        if (depth > kShown) field += "…";
        throw Deep{field};
    }

    std::vector<std::string> part_;
    std::vector<long> count_;
    std::vector<bool> inList_;
};

// Whether the text may open a container inside kMaxJsonDepth others: a count of
// the brackets outside strings, which the parser's depth never exceeds up to
// where it stops. Text that stays shallower is parsed without following the
// place of every value, which only a refusal needs.
bool MayNestTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (depth >= kMaxJsonDepth) return true;
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

}  // namespace

json ParseJsonText(std::string_view text, const std::string& shown) {
    Place place;
    try {
        if (!MayNestTooDeep(text)) return json::parse(text);
        return json::parse(
            text, [&](int depth, json::parse_event_t event, json& parsed) { return place.Note(depth, event, parsed); });
    } catch (const Place::Deep& deep) {
        throw DataError(shown + ": field \"" + deep.field + "\": nested more than " + std::to_string(kMaxJsonDepth) +
                        " deep");
    } catch (const json::exception& e) {
        // Every library error is a damaged file; drop its "[json.exception.parse_error.101] " prefix.
        std::string what = e.what();
        size_t at = what.find("] ");
        throw DataError(shown + ": not valid JSON: " + (at == std::string::npos ? what : what.substr(at + 2)));
    }
}

}  // namespace bloom
