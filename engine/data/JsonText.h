// Reading the JSON text of a scene or prefab document into values that refer
// to one copy of the text: no value allocates on its own. The reading is strict
// JSON (RFC 8259, UTF-8, an optional byte order mark); every problem becomes a
// DataError naming the file and the line and column, and nesting is limited: a
// value nested deeper than kMaxJsonDepth is refused while it is read, before
// any check, message or copy could walk it and run out of stack.
//
// Numbers keep the kind they are written as: an integer that fits 64 bits is
// an integer (unsigned when not negative), anything else a double rounded
// exactly as strtod rounds it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bloom {

// Containers inside containers a document may hold. The shipped content needs
// about 15; each object level of a document takes two (its entry and the
// "children" list).
constexpr int kMaxJsonDepth = 64;

class JsonText;

// One value inside a JsonText. Its elements (or members) follow it in the
// text's list of values, each after the whole of the one before.
class JsonValue {
public:
    enum class Type : uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

    Type type() const { return type_; }
    bool IsNull() const { return type_ == Type::Null; }
    bool IsBool() const { return type_ == Type::Boolean; }
    bool IsString() const { return type_ == Type::String; }
    bool IsArray() const { return type_ == Type::Array; }
    bool IsObject() const { return type_ == Type::Object; }
    bool IsNumber() const { return type_ == Type::Integer || type_ == Type::Unsigned || type_ == Type::Float; }
    // Written without fraction or exponent and within 64 bits, signed or not.
    bool IsInteger() const { return type_ == Type::Integer || type_ == Type::Unsigned; }
    bool IsUnsigned() const { return type_ == Type::Unsigned; }
    bool IsFloat() const { return type_ == Type::Float; }

    bool Bool() const { return b_; }
    // A number as the type asked for, converted as a cast converts it.
    int64_t Int() const { return type_ == Type::Float ? int64_t(d_) : i_; }
    uint64_t UInt() const { return type_ == Type::Float ? uint64_t(d_) : u_; }
    double Double() const { return type_ == Type::Float ? d_ : type_ == Type::Unsigned ? double(u_) : double(i_); }
    std::string_view String() const { return {s_, count_}; }

    // Elements of an array, members of an object.
    size_t Size() const { return count_; }

    // An array's elements in order.
    class Elements;
    Elements Items() const;
    // An object's members in the order written.
    class Members;
    Members Fields() const;
    // The value of `key` in an object (the last one written, should the key
    // come twice), none when absent.
    const JsonValue* Find(std::string_view key) const;

private:
    friend class JsonText;
    friend class JsonReader;
    const JsonValue* Next() const { return this + span_; }

    Type type_ = Type::Null;
    uint32_t count_ = 0;  // array elements, object members, string bytes
    uint32_t span_ = 1;   // the values this one takes in the list, itself included
    union {
        bool b_;
        int64_t i_;
        uint64_t u_;
        double d_;
        const char* s_ = nullptr;
    };
};

class JsonValue::Elements {
public:
    class Iterator {
    public:
        explicit Iterator(const JsonValue* at) : at_(at) {}
        const JsonValue& operator*() const { return *at_; }
        Iterator& operator++() {
            at_ = at_->Next();
            return *this;
        }
        bool operator!=(const Iterator& o) const { return at_ != o.at_; }

    private:
        const JsonValue* at_;
    };
    Elements(const JsonValue* first, const JsonValue* end) : first_(first), end_(end) {}
    Iterator begin() const { return Iterator(first_); }
    Iterator end() const { return Iterator(end_); }

private:
    const JsonValue *first_, *end_;
};

class JsonValue::Members {
public:
    struct Member {
        const JsonValue* key;  // a string
        std::string_view name() const { return key->String(); }
        const JsonValue& value() const { return key[1]; }
    };
    class Iterator {
    public:
        explicit Iterator(const JsonValue* at) : at_(at) {}
        Member operator*() const { return Member{at_}; }
        Iterator& operator++() {
            at_ = at_[1].Next();
            return *this;
        }
        bool operator!=(const Iterator& o) const { return at_ != o.at_; }

    private:
        const JsonValue* at_;
    };
    Members(const JsonValue* first, const JsonValue* end) : first_(first), end_(end) {}
    Iterator begin() const { return Iterator(first_); }
    Iterator end() const { return Iterator(end_); }

private:
    const JsonValue *first_, *end_;
};

inline JsonValue::Elements JsonValue::Items() const {
    return type_ == Type::Array ? Elements(this + 1, Next()) : Elements(Next(), Next());
}
inline JsonValue::Members JsonValue::Fields() const {
    return type_ == Type::Object ? Members(this + 1, Next()) : Members(Next(), Next());
}

// A JSON text read whole: its values and the decoded text they refer to.
class JsonText {
public:
    JsonText() = default;
    const JsonValue& root() const { return values_[0]; }

private:
    friend class JsonReader;
    std::unique_ptr<char[]> text_;  // strings decoded in place
    std::vector<JsonValue> values_{1};
};

// Parses `text`, the file shown as `shown` ("content/levels/level01.json").
// Throws DataError "<shown>: not valid JSON: parse error at line L, column C: …"
// or "<shown>: field "…": nested more than 64 deep" (the field is where the
// nesting begins).
JsonText ParseJsonText(std::string_view text, const std::string& shown);

}  // namespace bloom
