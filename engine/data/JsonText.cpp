#include "JsonText.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "DataError.h"

namespace bloom {

const JsonValue* JsonValue::Find(std::string_view key) const {
    const JsonValue* found = nullptr;
    // (Keys of one length mostly differ at their first byte: "position", "rotation", "children".)
    for (Members::Member m : Fields())
        if (m.key->count_ == key.size() && (key.empty() || m.key->s_[0] == key[0]) &&
            std::memcmp(m.key->s_, key.data(), key.size()) == 0)
            found = &m.value();
    return found;
}

namespace {

// Why reading stopped: where in the text and what was wrong there.
struct Bad {
    size_t at;
    std::string what;
};
// A number written beyond what a double holds.
struct Overflow {
    std::string number;
};
// The first container nested too deep, with where it begins.
struct Deep {
    std::string field;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The name of a control character, for the message that asks to escape it.
const char* ControlName(unsigned char c) {
    static const char* const kNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
                                           "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                           "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    return kNames[c];
}

// The double a number written [first, last) stands for, rounded as strtod
// rounds it (which from_chars does where the library has it for doubles).
double Double(const char* first, const char* last) {
#if defined(__cpp_lib_to_chars)
    // What from_chars leaves to strtod is a number too small or too large,
    // where strtod's answer (zero, a subnormal, an infinity) is the one kept.
    double d = 0;
    if (std::from_chars(first, last, d).ec == std::errc()) return d;
#endif
    const std::string token(first, last);
    return std::strtod(token.c_str(), nullptr);
}

}  // namespace

// Reads a whole text into a JsonText in one pass, decoding strings in place in
// the text's copy (a decoded string is never longer than as written).
class JsonReader {
public:
    JsonReader(std::string_view text, JsonText& out) : size_(text.size()), values_(out.values_) {
        out.text_.reset(new char[text.size() + kSlack]);
        std::memcpy(out.text_.get(), text.data(), text.size());
        std::memset(out.text_.get() + text.size(), 0, kSlack);
        text_ = out.text_.get();
        values_.clear();
        // About one value for every eight bytes of the shipped content.
        values_.reserve(text.size() / 8 + 1);
    }

    void Read() {
        if (size_ > 0 && Byte(0) == 0xEF) {
            if (size_ < 3 || Byte(1) != 0xBB || Byte(2) != 0xBF)
                throw Bad{0, "syntax error while parsing value - invalid BOM; must be 0xEF 0xBB 0xBF if given"};
            pos_ = 3;
        }
        Value(0, "value");
        SkipSpace();
        if (pos_ < size_) Fail("syntax error while parsing value - unexpected " + Token() + "; expected end of input");
    }

private:
    // Zero bytes after the copy: a word of eight may be read wherever a byte
    // may, and reading stops at the first of them as at any byte it looks at.
    static constexpr size_t kSlack = 8;
    static constexpr uint64_t kOnes = 0x0101010101010101u;
    static constexpr uint64_t kHighs = kOnes * 0x80;
    static constexpr bool kWords = std::endian::native == std::endian::little;

    unsigned char Byte(size_t at) const { return static_cast<unsigned char>(text_[at]); }
    uint64_t Word(size_t at) const {
        uint64_t w;
        std::memcpy(&w, text_ + at, sizeof w);
        return w;
    }
    // The high bit of each byte of `w` that is zero; exact up to the first
    // such byte (a borrow may mark bytes after it).
    static uint64_t ZeroBytes(uint64_t w) { return (w - kOnes) & ~w & kHighs; }
    // The bytes before the first one marked in `marks` (nonzero).
    static size_t Before(uint64_t marks) { return size_t(std::countr_zero(marks)) >> 3; }

    [[noreturn]] void Fail(std::string what) const { throw Bad{pos_, std::move(what)}; }

    // The token that begins at the reading place, as messages name it.
    std::string Token() const {
        if (pos_ >= size_) return "end of input";
        switch (text_[pos_]) {
            case '{':
                return "'{'";
            case '}':
                return "'}'";
            case '[':
                return "'['";
            case ']':
                return "']'";
            case ',':
                return "','";
            case ':':
                return "':'";
            case '"':
                return "string literal";
            case 't':
                return "true literal";
            case 'f':
                return "false literal";
            case 'n':
                return "null literal";
            default:
                return (text_[pos_] == '-' || (text_[pos_] >= '0' && text_[pos_] <= '9')) ? "number literal"
                                                                                          : "invalid literal";
        }
    }

    // (The copy ends in zero bytes, which are no space: no bound to look at.)
    void SkipSpace() {
        // Most tokens follow the one before at once.
        if (Byte(pos_) > ' ') return;
        if constexpr (kWords) {
            // Indentation is runs of spaces: those go eight at a time.
            while (true) {
                const uint64_t other = Word(pos_) ^ (kOnes * ' ');
                if (other == 0) {
                    pos_ += 8;
                    continue;
                }
                pos_ += Before(other);
                const unsigned char c = Byte(pos_);
                if (c > ' ' || (c != '\n' && c != '\r' && c != '\t')) return;
                ++pos_;
            }
        }
        for (char c = text_[pos_]; c == ' ' || c == '\n' || c == '\r' || c == '\t'; c = text_[pos_]) ++pos_;
    }

    JsonValue& Add(JsonValue::Type type) {
        JsonValue& v = values_.emplace_back();
        v.type_ = type;
        return v;
    }

    // One value at `depth` (the containers around it); `context` names what is being read, for messages.
    void Value(int depth, const char* context) {
        SkipSpace();
        if (pos_ >= size_)
            Fail(std::string("syntax error while parsing ") + context +
                 " - unexpected end of input; expected '[', '{', or a literal");
        const char c = text_[pos_];
        switch (c) {
            case '{':
                return Object(depth);
            case '[':
                return Array(depth);
            case '"': {
                JsonValue& v = Add(JsonValue::Type::String);
                String(v);
                return;
            }
            case 't':
                return Literal("true", JsonValue::Type::Boolean, true);
            case 'f':
                return Literal("false", JsonValue::Type::Boolean, false);
            case 'n':
                return Literal("null", JsonValue::Type::Null, false);
            default:
                if (c == '-' || (c >= '0' && c <= '9')) return Number();
                Fail(std::string("syntax error while parsing ") + context + " - invalid literal");
        }
    }

    void Literal(std::string_view word, JsonValue::Type type, bool value) {
        if (size_ - pos_ < word.size() || std::memcmp(text_ + pos_, word.data(), word.size()) != 0)
            Fail("syntax error while parsing value - invalid literal");
        pos_ += word.size();
        Add(type).b_ = value;
    }

    // Opens a container at `depth`, refusing it beyond the limit.
    void Open(int depth, bool list) {
        if (depth >= kMaxJsonDepth) Refuse(depth);
        frames_[depth] = Frame{list, -1, {}};
    }

    [[noreturn]] void Refuse(int depth) const {
        // The first steps say where in the document the nesting is.
        constexpr int kShown = 6;
        std::string field;
        for (int d = 0; d < depth && d < kShown; ++d) {
            const Frame& f = frames_[d];
            if (f.list)
                field += "[" + std::to_string(f.index) + "]";
            else
                field += "." + std::string(f.key);
        }
        if (!field.empty() && field[0] == '.') field.erase(0, 1);
        if (depth > kShown) field += "…";
        throw Deep{field};
    }

    // Ends the container that begins at values_[at] with `count` elements or members.
    void Close(size_t at, size_t count) {
        JsonValue& v = values_[at];
        v.count_ = uint32_t(count);
        v.span_ = uint32_t(values_.size() - at);
    }

    void Object(int depth) {
        Open(depth, false);
        const size_t at = values_.size();
        Add(JsonValue::Type::Object);
        ++pos_;
        SkipSpace();
        size_t count = 0;
        if (pos_ < size_ && text_[pos_] == '}') {
            ++pos_;
            return Close(at, 0);
        }
        while (true) {
            SkipSpace();
            if (pos_ >= size_ || text_[pos_] != '"')
                Fail("syntax error while parsing object key - unexpected " + Token() + "; expected string literal");
            JsonValue& key = Add(JsonValue::Type::String);
            String(key);
            frames_[depth].key = key.String();
            SkipSpace();
            if (pos_ >= size_ || text_[pos_] != ':')
                Fail("syntax error while parsing object separator - unexpected " + Token() + "; expected ':'");
            ++pos_;
            Value(depth + 1, "value");
            ++count;
            SkipSpace();
            if (pos_ < size_ && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < size_ && text_[pos_] == '}') {
                ++pos_;
                return Close(at, count);
            }
            Fail("syntax error while parsing object - unexpected " + Token() + "; expected '}'");
        }
    }

    void Array(int depth) {
        Open(depth, true);
        const size_t at = values_.size();
        Add(JsonValue::Type::Array);
        ++pos_;
        SkipSpace();
        size_t count = 0;
        if (pos_ < size_ && text_[pos_] == ']') {
            ++pos_;
            return Close(at, 0);
        }
        while (true) {
            frames_[depth].index = long(count);
            Value(depth + 1, "value");
            ++count;
            SkipSpace();
            if (pos_ < size_ && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < size_ && text_[pos_] == ']') {
                ++pos_;
                return Close(at, count);
            }
            Fail("syntax error while parsing array - unexpected " + Token() + "; expected ']'");
        }
    }

    // Whether the byte at pos_ + k lies in [lo, hi].
    bool ByteIn(size_t k, unsigned char lo, unsigned char hi) const {
        return pos_ + k < size_ && Byte(pos_ + k) >= lo && Byte(pos_ + k) <= hi;
    }

    // The bytes of one UTF-8 sequence of more than one byte at pos_, 0 when ill-formed.
    size_t Utf8Length() const {
        const unsigned char c = Byte(pos_);
        if (c >= 0xC2 && c <= 0xDF) return ByteIn(1, 0x80, 0xBF) ? 2 : 0;
        if (c >= 0xE0 && c <= 0xEF) {
            const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
            return ByteIn(1, lo, hi) && ByteIn(2, 0x80, 0xBF) ? 3 : 0;
        }
        if (c >= 0xF0 && c <= 0xF4) {
            const unsigned char lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
            return ByteIn(1, lo, hi) && ByteIn(2, 0x80, 0xBF) && ByteIn(3, 0x80, 0xBF) ? 4 : 0;
        }
        return 0;
    }

    // Four hex digits after "\u" at pos_ (on the 'u'), -1 when they are not.
    int CodeUnit() const {
        if (size_ - pos_ < 5) return -1;
        int unit = 0;
        for (size_t k = 1; k <= 4; ++k) {
            const int d = HexDigit(text_[pos_ + k]);
            if (d < 0) return -1;
            unit = unit * 16 + d;
        }
        return unit;
    }

    [[noreturn]] void FailString(const std::string& what) const {
        throw Bad{pos_, "syntax error while parsing value - invalid string: " + what};
    }

    // A string at pos_ (on its opening quote) into `v`, decoded in place.
    void String(JsonValue& v) {
        ++pos_;
        char* const begin = text_ + pos_;
        // Until the first byte that needs a look (an escape, a quote, a control
        // or non-ASCII byte, the zero bytes after the copy), the text is its own decoding.
        if constexpr (kWords) {
            while (true) {
                const uint64_t w = Word(pos_);
                // (A byte below 0x20 borrows, and so sets its high bit.)
                const uint64_t look =
                    ZeroBytes(w ^ (kOnes * '"')) | ZeroBytes(w ^ (kOnes * '\\')) | (((w - kOnes * 0x20) | w) & kHighs);
                if (look != 0) {
                    pos_ += Before(look);
                    break;
                }
                pos_ += 8;
            }
        }
        while (kPlain[Byte(pos_)]) ++pos_;
        char* out = text_ + pos_;
        while (true) {
            if (pos_ >= size_) FailString("missing closing quote");
            const unsigned char c = Byte(pos_);
            if (c == '"') break;
            if (c < 0x20)
                FailString(std::string("control character U+00") + "0123456789ABCDEF"[c >> 4] +
                           "0123456789ABCDEF"[c & 15] + " (" + ControlName(c) + ") must be escaped");
            if (c < 0x80 && c != '\\') {
                *out++ = char(c);
                ++pos_;
                continue;
            }
            if (c >= 0x80) {
                const size_t n = Utf8Length();
                if (n == 0) FailString("ill-formed UTF-8 byte");
                for (size_t k = 0; k < n; ++k) *out++ = text_[pos_ + k];
                pos_ += n;
                continue;
            }
            ++pos_;  // the backslash
            if (pos_ >= size_) FailString("missing closing quote");
            switch (text_[pos_]) {
                case '"':
                    *out++ = '"';
                    break;
                case '\\':
                    *out++ = '\\';
                    break;
                case '/':
                    *out++ = '/';
                    break;
                case 'b':
                    *out++ = '\b';
                    break;
                case 'f':
                    *out++ = '\f';
                    break;
                case 'n':
                    *out++ = '\n';
                    break;
                case 'r':
                    *out++ = '\r';
                    break;
                case 't':
                    *out++ = '\t';
                    break;
                case 'u':
                    out = Escaped(out);
                    continue;
                default:
                    FailString("forbidden character after backslash");
            }
            ++pos_;
        }
        ++pos_;  // the closing quote
        v.s_ = begin;
        v.count_ = uint32_t(out - begin);
    }

    // A "\u" escape at pos_ (on the 'u'), or two for a surrogate pair, written as UTF-8 at `out`.
    char* Escaped(char* out) {
        const int first = CodeUnit();
        if (first < 0) FailString("'\\u' must be followed by 4 hex digits");
        pos_ += 5;
        unsigned cp = unsigned(first);
        if (first >= 0xD800 && first <= 0xDBFF) {
            if (!(size_ - pos_ >= 2 && text_[pos_] == '\\' && text_[pos_ + 1] == 'u'))
                FailString("surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF");
            ++pos_;
            const int second = CodeUnit();
            if (second < 0) FailString("'\\u' must be followed by 4 hex digits");
            if (second < 0xDC00 || second > 0xDFFF)
                FailString("surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF");
            pos_ += 5;
            cp = ((unsigned(first) - 0xD800) << 10) + (unsigned(second) - 0xDC00) + 0x10000;
        } else if (first >= 0xDC00 && first <= 0xDFFF) {
            FailString("surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF");
        }
        if (cp < 0x80) {
            *out++ = char(cp);
        } else if (cp < 0x800) {
            *out++ = char(0xC0 | (cp >> 6));
            *out++ = char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *out++ = char(0xE0 | (cp >> 12));
            *out++ = char(0x80 | ((cp >> 6) & 0x3F));
            *out++ = char(0x80 | (cp & 0x3F));
        } else {
            *out++ = char(0xF0 | (cp >> 18));
            *out++ = char(0x80 | ((cp >> 12) & 0x3F));
            *out++ = char(0x80 | ((cp >> 6) & 0x3F));
            *out++ = char(0x80 | (cp & 0x3F));
        }
        return out;
    }

    // (At the end of the text, the zero byte after the copy is no digit.)
    bool DigitAt(size_t at) const { return text_[at] >= '0' && text_[at] <= '9'; }

    // A number at pos_: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    void Number() {
        const size_t begin = pos_;
        const bool negative = text_[pos_] == '-';
        if (negative) ++pos_;
        if (!DigitAt(pos_)) Fail("syntax error while parsing value - invalid number; expected digit after '-'");
        // The digits (of the fraction too) as one integer, which is used only
        // when they are at most 19 and so fit 64 bits (more wrap around, unused).
        uint64_t digits = 0;
        auto take = [&] {
            digits = digits * 10 + uint64_t(Byte(pos_) - '0');
            ++pos_;
        };
        const size_t whole = pos_;
        if (text_[pos_] == '0')
            take();
        else
            while (DigitAt(pos_)) take();
        size_t count = pos_ - whole;
        bool integer = true;
        size_t places = 0;  // digits after the point
        if (text_[pos_] == '.') {
            integer = false;
            ++pos_;
            if (!DigitAt(pos_)) Fail("syntax error while parsing value - invalid number; expected digit after '.'");
            const size_t fraction = pos_;
            while (DigitAt(pos_)) take();
            places = pos_ - fraction;
            count += places;
        }
        bool exponent = false;
        if (text_[pos_] == 'e' || text_[pos_] == 'E') {
            integer = false;
            exponent = true;
            ++pos_;
            if (text_[pos_] == '+' || text_[pos_] == '-') ++pos_;
            if (!DigitAt(pos_))
                Fail("syntax error while parsing value - invalid number; expected digit after exponent");
            while (DigitAt(pos_)) ++pos_;
        }
        JsonValue& v = Add(JsonValue::Type::Float);
        if (count <= 19 && !exponent) {
            if (integer && !negative) {
                v.type_ = JsonValue::Type::Unsigned;
                v.u_ = digits;
                return;
            }
            if (integer && digits <= uint64_t(1) << 63) {
                v.type_ = JsonValue::Type::Integer;
                v.i_ = int64_t(uint64_t(0) - digits);
                return;
            }
            // A decimal whose digits make an integer a double holds exactly,
            // with at most 22 places: that integer over a power of ten (also
            // exact) is one rounding, so it is the double strtod gives.
            static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
            if (!integer && places < std::size(kTens) && digits <= uint64_t(1) << 53) {
                v.d_ = double(digits) / kTens[places];
                if (negative) v.d_ = -v.d_;
                return;
            }
        }
        // The rest the long way.
        const char* first = text_ + begin;
        const char* last = text_ + pos_;
        if (integer) {
            // An integer that does not fit 64 bits is read as a double.
            if (negative) {
                if (std::from_chars(first, last, v.i_).ec == std::errc()) {
                    v.type_ = JsonValue::Type::Integer;
                    return;
                }
            } else if (std::from_chars(first, last, v.u_).ec == std::errc()) {
                v.type_ = JsonValue::Type::Unsigned;
                return;
            }
        }
        v.d_ = Double(first, last);
        if (!std::isfinite(v.d_)) throw Overflow{std::string(first, last)};
    }

    // The bytes a string holds as they are written.
    static constexpr std::array<bool, 256> kPlain = [] {
        std::array<bool, 256> plain{};
        for (int c = 0x20; c < 0x80; ++c) plain[size_t(c)] = c != '"' && c != '\\';
        return plain;
    }();

    struct Frame {
        bool list = false;
        long index = -1;       // a list's element being read
        std::string_view key;  // an object's member being read
    };

    char* text_ = nullptr;
    size_t size_;
    size_t pos_ = 0;
    std::vector<JsonValue>& values_;
    Frame frames_[kMaxJsonDepth];
};

JsonText ParseJsonText(std::string_view text, const std::string& shown) {
    JsonText out;
    auto invalid = [&](const std::string& what) { return DataError(shown + ": not valid JSON: " + what); };
    if (text.size() >= std::numeric_limits<uint32_t>::max()) throw invalid("a text of 4 GB or more");
    try {
        JsonReader(text, out).Read();
    } catch (const Deep& deep) {
        throw DataError(shown + ": field \"" + deep.field + "\": nested more than " + std::to_string(kMaxJsonDepth) +
                        " deep");
    } catch (const Overflow& o) {
        throw invalid("number overflow parsing '" + o.number + "'");
    } catch (const Bad& bad) {
        // Lines and columns count from 1; the column is the byte where reading stopped.
        size_t line = 1, lineStart = 0;
        for (size_t i = 0; i < bad.at && i < text.size(); ++i)
            if (text[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        throw invalid("parse error at line " + std::to_string(line) + ", column " +
                      std::to_string(bad.at - lineStart + 1) + ": " + bad.what);
    }
    return out;
}

}  // namespace bloom
