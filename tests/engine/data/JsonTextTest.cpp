/*
 * Checks a JSON reader mainly against the nlohmann library: both read the same text and must agree
 * on whether it is valid and on the values in it. ExpectSameReading makes that comparison on
 * printed JSON, and is fed hand-picked cases, the project's content documents, randomly damaged
 * documents, and runs of spaces and characters of 0 to 20 steps. Numbers are also measured against
 * strtod, bit by bit. Other tests fix the wording and position of refusals, the nesting limit and
 * the lookup of keys.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "engine/data/DataError.h"
#include "engine/data/JsonText.h"

using namespace bloom;

namespace {

// The values read, in the JSON library's terms; none when the text is refused.
std::optional<nlohmann::json> Read(std::string_view text) {
    // Only a DataError counts as a refusal. Anything else thrown escapes to the test and fails it,
    // so a crash of another kind can't pass for a proper refusal.
    try {
        JsonText parsed = ParseJsonText(text, "t.json");
        // A lambda can't name itself, so it takes itself as its first argument in order to recurse
        // into lists and objects.
        auto copy = [](auto& self, const JsonValue& v) -> nlohmann::json {
            switch (v.type()) {
                case JsonValue::Type::Null:
                    return nullptr;
                case JsonValue::Type::Boolean:
                    return v.Bool();
                case JsonValue::Type::Integer:
                    return v.Int();
                case JsonValue::Type::Unsigned:
                    return v.UInt();
                case JsonValue::Type::Float:
                    return v.Double();
                case JsonValue::Type::String:
                    return std::string(v.String());
                case JsonValue::Type::Array: {
                    // Started as an explicit array, since a default json value is null and an
                    // empty list would otherwise come out as null instead of []. The object case
                    // below does the same for {}.
                    nlohmann::json out = nlohmann::json::array();
                    for (const JsonValue& e : v.Items()) out.push_back(self(self, e));
                    return out;
                }
                case JsonValue::Type::Object: {
                    nlohmann::json out = nlohmann::json::object();
                    // Assigning by key lets a later twin replace an earlier one, as the library
                    // does: {"a":1,"a":2} becomes {"a":2}.
                    for (auto m : v.Fields()) out[std::string(m.name())] = self(self, m.value());
                    return out;
                }
            }
            return nullptr;
        };
        // The result owns its strings and numbers, so it outlives the parsed text, which ends with
        // this function.
        return copy(copy, parsed.root());
    } catch (const DataError&) {
        return std::nullopt;
    }
}

// The library's reading of `text`, written out (which tells integers from
// doubles and every double from every other); none when it refuses the text.
std::optional<std::string> LibraryReading(std::string_view text) {
    try {
        return nlohmann::json::parse(text).dump();
    } catch (const nlohmann::json::exception&) {
        // The base exception type is caught because the library refuses in more than one way: bad
        // syntax is a parse_error, but a number too large for a double, such as 1e400, is an
        // out_of_range.
        return std::nullopt;
    }
}

// A failed ASSERT leaves only this function, not the test that called it. Loops over many texts
// therefore ask HasFailure() themselves.
void ExpectSameReading(std::string_view text) {
    const std::optional<nlohmann::json> ours = Read(text);
    const std::optional<std::string> theirs = LibraryReading(text);
    // The label tells what our reader did: if the library has a reading and the two differ, ours
    // refused the text; otherwise ours accepted it.
    ASSERT_EQ(ours.has_value(), theirs.has_value()) << (theirs ? "refused: " : "accepted: ") << text;
    if (ours) {
        // Printed forms are compared because json's own equality is too lenient here: it holds 1
        // equal to 1.0 and 0.0 equal to -0.0, while their texts differ.
        EXPECT_EQ(ours->dump(), *theirs) << text;
    }
}

std::string Message(std::string_view text) {
    try {
        ParseJsonText(text, "t.json");
    } catch (const DataError& e) {
        return e.what();
    }
    // Text that is wrongly accepted gives this word, so the caller's comparison with the expected
    // message fails and shows why.
    return "accepted";
}

}  // namespace

TEST(JsonText, ReadsWhatTheJsonLibraryReadsAndRefusesWhatItRefuses) {
    const char* const cases[] = {
        "",
        " ",
        "null",
        "true",
        "false",
        "tru",
        "nul",
        "truex",
        "[true1]",
        "0",
        "-0",
        "-",
        "01",
        "1.",
        "1.5",
        "-0.0",
        "1e5",
        "1E+5",
        "1e-5",
        "1e",
        "1e+",
        ".5",
        "+1",
        "0x10",
        "18446744073709551615",
        "18446744073709551616",
        "-9223372036854775808",
        "-9223372036854775809",
        "9223372036854775807",
        "9223372036854775808",
        "9999999999999999999",
        "10000000000000000000",
        "-999999999999999999",
        "-1000000000000000000",
        "-1000000000000000000.5",
        "[-12, 0, 7.5, -0, 1.25e2]",
        "1e-400",
        "4.9e-324",
        "2.5e-324",
        "1.7976931348623157e308",
        "1e308",
        "\"\"",
        "\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"",
        "\"\\u0041\\u00e9\\u20ac\"",
        // Plain text before and after what needs decoding or refusing.
        "[\"plain then \\\"quoted\\\" and \\u00e9, then plain\", \"ok\"]",
        "\"plain \xc3\xa9 then plain\"",
        "\"plain \xc3 then\"",
        "\"plain \x01 then\"",
        "\"plain to the end",
        "\"\\ud83d\\ude00\"",
        "\"\\ud83d\"",
        "\"\\ude00\"",
        "\"\\ud83dx\"",
        "\"\\u12\"",
        "\"\\x\"",
        "\"\\u0000\"",
        "\"a\tb\"",
        "\"abc",
        "\"\xc3\xa9\"",
        "\"\xc3\"",
        "\"\xe0\x80\x80\"",
        "\"\xed\xa0\x80\"",
        "\"\xf0\x9f\x98\x80\"",
        "\"\xf4\x90\x80\x80\"",
        "\"\xff\"",
        "\xef\xbb\xbf{}",
        "\xef\xbb{}",
        "{}",
        "[]",
        "[1,]",
        "[,1]",
        "{,}",
        "{\"a\":1,}",
        "{\"a\" 1}",
        "{\"a\":}",
        "{1:2}",
        "{\"a\":1 \"b\":2}",
        "{\"b\":1,\"a\":[1,2,{\"c\":null}]}",
        "{\"a\":1,\"a\":2}",
        "[1] [2]",
        "[1]x",
        " \t\r\n[ 1 , 2 ] \n",
        "[\"a\",",
        "{\"a\"",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        ExpectSameReading(text);
    }
    // The length is given because a plain literal would end at the zero byte and the text tested
    // would be just "[1,". The five bytes are the bracket, 1, the comma, the zero byte and the
    // closing bracket.
    ExpectSameReading(std::string_view("[1,\0]", 5));
    // Every shipped document reads to the same values.
    namespace fs = std::filesystem;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(BLOOM_SOURCE_DIR) / "content")) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        // Binary mode keeps the bytes as they are on disk, with no translation of line ends before
        // the two readers see them.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ExpectSameReading(text.str());
    }
}

TEST(JsonText, DamagedTextIsReadOrRefusedAsTheJsonLibraryDoes) {
    // Small documents with every kind of value, each damaged many ways: a byte
    // changed, dropped, doubled or cut off.
    const std::string seeds[] = {
        R"({"objects": [{"name": "A\u00e9", "position": [1.5, -0, 2e3], "active": false, "n": null}]})",
        R"([0, -12, 18446744073709551615, 0.1, 1E-7, "\\\"\n", {"k": [true, {}], "": []}])",
        "{\"s\": \"\xe2\x82\xac \\ud83d\\ude00\", \"t\": [\"\\u0041\"], \"big\": 123456789012345678901234567890}",
    };
    // Bytes that tend to give almost valid JSON: punctuation, digits, the letters of true, false
    // and null, the u of an escape, a control byte, and bytes that begin or continue a UTF-8
    // sequence.
    const std::string alphabet = "{}[],:\"\\ -+.0123456789eEtrufalsn\x7f\xc3\xa9\xed\xf0\x01u";
    // The seed is fixed and the standard defines mt19937's output, so a text that fails will fail
    // again on the next run.
    std::mt19937 random(20261224);
    for (const std::string& seed : seeds) {
        for (int n = 0; n < 4000; ++n) {
            std::string text = seed;
            const int changes = 1 + int(random() % 3);
            // Stops once the text is empty, since the next line would otherwise take a remainder
            // by zero. A cut at position 0 is enough to get there.
            for (int c = 0; c < changes && !text.empty(); ++c) {
                const size_t at = random() % text.size();
                switch (random() % 4) {
                    case 0:
                        text[at] = alphabet[random() % alphabet.size()];
                        break;
                    case 1:
                        text.erase(at, 1);
                        break;
                    case 2:
                        text.insert(at, 1, text[at]);
                        break;
                    default:
                        text.resize(at);
                        break;
                }
            }
            ExpectSameReading(text);
            // One disagreement ends the test, so a single mistake in the reader doesn't print
            // thousands of failures from the 12000 texts.
            if (HasFailure()) return;
        }
    }
}

TEST(JsonText, NumbersAreTheDoublesStrtodGives) {
    // Halfway cases, the edges of the subnormals and of the largest double,
    // long mantissas, and many random ones.
    std::vector<std::string> numbers = {
        "0.1",
        "0.3",
        "2.2250738585072011e-308",
        "2.2250738585072012e-308",
        "4.9406564584124654e-324",
        "2.4703282292062328e-324",
        "2.4703282292062327e-324",
        "1.7976931348623158e308",
        "9007199254740993",
        "9007199254740992.5",
        "1.00000000000000011102230246251565404236316680908203125",
        "1.00000000000000011102230246251565404236316680908203124",
        "123456789012345678901234567890e-10",
        "1e-320",
        "-0.0",
        "0e400",
        "3.14159265358979323846264338327950288",
        "1e23",
        "8.589973e9",
        "5e-324",
        // Decimals at the edges of the short way (an integer of digits exact
        // in a double over a power of ten of at most 22): just inside, just beyond.
        "9007199254740992.0",
        "9007199254740993.0",
        "-900719925474099.3",
        "900719925474099.35",
        "1234567890123456789.5",
        "0.1234567890123456789",
        "0.0000000000000000000001",
        "0.00000000000000000000001",
        "12345.0000000000000000001",
        "0.0",
        "-0.000",
        "-7.25",
        "1.50",
    };
    std::mt19937 random(42);
    for (int n = 0; n < 20000; ++n) {
        std::string s = random() % 2 ? "-" : "";
        const int digits = 1 + int(random() % 25);
        // The first digit is 1 to 9, because JSON refuses a leading zero and the text has to be a
        // valid number for the comparison with strtod.
        s += char('1' + random() % 9);
        for (int d = 1; d < digits; ++d) s += char('0' + random() % 10);
        // The point goes 0 to digits - 1 places from the end, so at least one digit stays before
        // it. "-123" can become "-1.23", "-12.3" or "-123.".
        if (random() % 2) s.insert(s.size() - size_t(random() % digits), ".");
        // A point with nothing after it isn't valid JSON, so "-123." becomes "-123.5".
        if (s.back() == '.') s += '5';
        // Exponents run from -330 to 329, which reaches past both ends of the double's range: some
        // numbers overflow and others shrink to subnormals or zero.
        if (random() % 2) s += "e" + std::to_string(int(random() % 660) - 330);
        numbers.push_back(s);
    }
    for (const std::string& s : numbers) {
        SCOPED_TRACE(s);
        const double expected = std::strtod(s.c_str(), nullptr);
        // Overflow makes strtod return infinity, and the reader must refuse such a number.
        // Underflow is no error: strtod gives zero or a subnormal, and the reader must accept the
        // text with that value.
        if (!std::isfinite(expected)) {
            EXPECT_THROW(ParseJsonText(s, "t.json"), DataError);
            continue;
        }
        JsonText parsed = ParseJsonText(s, "t.json");
        // Comparing bits tells -0.0 from 0.0, which == would not. Many of the random numbers have
        // neither point nor exponent, so Double() must also give the nearest double for whole
        // numbers, as for 9007199254740993, which becomes 9007199254740992.
        EXPECT_EQ(std::bit_cast<uint64_t>(parsed.root().Double()), std::bit_cast<uint64_t>(expected));
        // The same inside a list, where more text follows the number.
        JsonText listed = ParseJsonText("[" + s + ", 1]", "t.json");
        EXPECT_EQ(std::bit_cast<uint64_t>(listed.root().Items().begin().operator*().Double()),
                  std::bit_cast<uint64_t>(expected));
    }
}

TEST(JsonText, RefusalsSayWhereAndWhat) {
    // Lines and columns count from 1. An unfinished word is reported where it begins: "tru" starts
    // at column 8 of the second line. Text that stops too early is reported one past its end: the
    // third case has 13 characters and gives column 14.
    const std::pair<std::string, std::string> cases[] = {
        {"{\n  \"a\": tru\n}", "t.json: not valid JSON: parse error at line 2, column 8: "},
        {"[1,\n2,\n]", "t.json: not valid JSON: parse error at line 3, column 1: "},
        {"{\"objects\": [", "t.json: not valid JSON: parse error at line 1, column 14: "},
        {"[1e400]", "t.json: not valid JSON: number overflow parsing '1e400'"},
        {"\"\x01\"",
         "t.json: not valid JSON: parse error at line 1, column 2: syntax error while parsing value - "
         "invalid string: control character U+0001 (SOH) must be escaped"},
    };
    for (const auto& [text, start] : cases) {
        SCOPED_TRACE(text);
        const std::string message = Message(text);
        // rfind with position 0 can match only at the very start, so this asks whether the message
        // begins with the expected text. What follows it is left open.
        EXPECT_EQ(message.rfind(start, 0), 0u) << message;
    }
}

TEST(JsonText, NestingIsRefusedBeyondTheLimitNamingWhereItBegins) {
    auto nested = [](int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); };
    EXPECT_TRUE(Read(nested(kMaxJsonDepth)).has_value());
    // The path shows its first six steps and then an ellipsis. Keys and indexes count alike: in
    // the next message the six are objects, [1], children and three times [0].
    EXPECT_EQ(Message(nested(kMaxJsonDepth + 1)), "t.json: field \"[0][0][0][0][0][0]…\": nested more than 64 deep");
    // The inner lists alone would just be allowed. Enclosing levels count too: the outer object,
    // its list and the object within add three, so the depth is 64 + 3 = 67.
    const std::string inObject = R"({"objects": [1, {"children": )" + nested(kMaxJsonDepth) + "}]}";
    EXPECT_EQ(Message(inObject), "t.json: field \"objects[1].children[0][0][0]…\": nested more than 64 deep");
    // A refusal of the text before the nesting is the one reported.
    EXPECT_EQ(Message("[x" + nested(100)).rfind("t.json: not valid JSON: parse error at line 1, column 2", 0), 0u);
}

TEST(JsonText, SpacesAndStringsOfEveryLengthStopAtTheRightByte) {
    // Runs of spaces and strings are read several bytes at a time: the byte
    // that ends them (or is wrong) may come at any place in such a step, and
    // the text may end there too.
    const std::string spaces[] = {" ", "\n", "\t", "\r", "\n  ", " \t"};
    // Put after a run of letters, these close the string early, need decoding, or are bytes at the
    // edge of what is allowed: 0x1f is still a refused control character, while 0x7f is accepted.
    // The lone backslash escapes the quote that the test adds after it.
    const std::string endings[] = {"\"", "\\\"", "\\\\", "\\u0041", "\x7f", "\xc3\xa9", "\xff", "\x01", "\x1f",
                                   "\v",  "\f",   "",     "é\"",    "\\",   "\\x"};
    for (size_t n = 0; n <= 20; ++n) {
        std::string run;
        // Seven leaves remainder 1 when divided by the six entries, so k walks through them in
        // order, starting at n % 6. For n = 3 the run is entries 3, 4 and 5, which is six bytes: n
        // counts entries, not bytes.
        for (size_t k = 0; k < n; ++k) run += spaces[(k * 7 + n) % std::size(spaces)];
        const std::string plain(n, 'a');
        for (const std::string& end : endings) {
            ExpectSameReading("[" + run + "1" + run + "," + run + "\"" + plain + end + "\"" + run + "]" + run);
            ExpectSameReading("{" + run + "\"" + plain + end + "\"" + run + ":" + run + "null}");
            // Here the endings stand outside any string, right after the spaces. Only the empty
            // one leaves a valid list; \v and \f are not spaces in JSON.
            ExpectSameReading("[" + run + end + run + "2]");
            // No closing quote is added, so unless the ending brings one, the text stops inside
            // the string or in the middle of an escape.
            ExpectSameReading("\"" + plain + end);
            if (HasFailure()) return;
        }
        ExpectSameReading(run + "[1" + run);
        ExpectSameReading(run + "[1" + run + "]" + run);
        // Where reading stops: the byte after the run, the byte in the string.
        const std::string column = ", column " + std::to_string(n + 2) + ": ";
        // The opening bracket or quote is column 1 and the run fills columns 2 to n + 1, so the
        // wrong byte is at n + 2: column 5 for n = 3. Plain spaces are used because a newline
        // would move the error to another line.
        EXPECT_NE(Message("[" + std::string(n, ' ') + "\v1]").find("line 1" + column), std::string::npos) << n;
        EXPECT_NE(Message("\"" + plain + "\x02\"").find("line 1" + column), std::string::npos) << n;
        // The escape in the middle has to be decoded, and the letters on both sides of it must
        // come through whole at each length.
        JsonText text = ParseJsonText("[\"" + plain + "\\n" + plain + "\"]", "t.json");
        EXPECT_EQ(text.root().Items().begin().operator*().String(), plain + "\n" + plain);
    }
}

TEST(JsonText, FindTellsKeysApartByEveryByteAndTakesTheLastOfTwins) {
    const JsonText text = ParseJsonText(
        R"({"": 0, "a": 1, "ab": 2, "abc": 3, "abcd": 4, "abcde": 5, "abcdf": 6, "xbcde": 7, "abcdefgh": 8,)"
        R"( "\u0061\u0062x": 9, "\u0000": 10, "\u00e9t\u00e9": 11, "ab": 12})",
        "t.json");
    // Keys are looked up by their decoded bytes, so the one written with escapes for a and b is
    // found as "abx". The zero-byte key is built with an explicit length; from a literal it would
    // be the empty key, which has the value 0.
    const std::pair<std::string, int> cases[] = {
        {"", 0},      {"a", 1},     {"ab", 12},      {"abc", 3},  {"abcd", 4},         {"abcde", 5},
        {"abcdf", 6}, {"xbcde", 7}, {"abcdefgh", 8}, {"abx", 9},  {std::string(1, '\0'), 10},
        {"\xc3\xa9t\xc3\xa9", 11},
    };
    for (const auto& [key, value] : cases) {
        const JsonValue* found = text.root().Find(key);
        ASSERT_NE(found, nullptr) << key;
        EXPECT_EQ(found->Int(), value) << key;
    }
    // Near misses: beginnings and tails of real keys, such as "abcdefg" and "bcde", and keys that
    // differ from a real one in the last byte, such as "abcdefgi".
    for (const std::string missing : {"b", "abd", "abcdd", "abcdefgi", "abcdefg", "x", "bcde", "\xc3\xa9t"})
        EXPECT_EQ(text.root().Find(missing), nullptr) << missing;
}
