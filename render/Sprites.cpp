/*
 * Turns a sprite's name into a shape by walking a fixed keyword table from the top and stopping at
 * the first word found anywhere in the name. The table's order is thus part of the result:
 * "vibrationButton" holds both "button" and "vibrat" and becomes a rounded rectangle, because
 * "button" stands earlier. A new keyword must be placed with the words it can share a name with in
 * mind.
 */
#include "Sprites.h"

#include <cctype>

namespace bloom::render {

namespace {

// Lowers the letters of `hay` alone, so `needle` must already be lower case: a keyword with a
// capital would match nothing.
bool Contains(std::string_view hay, std::string_view needle) {
    if (needle.size() > hay.size()) return false;
    for (size_t i = 0; i + needle.size() <= hay.size(); ++i) {
        size_t k = 0;
        while (k < needle.size() &&
               std::tolower(static_cast<unsigned char>(hay[i + k])) == static_cast<unsigned char>(needle[k]))
            ++k;
        if (k == needle.size()) return true;
    }
    return false;
}

struct Keyword {
    std::string_view word;
    Shape shape;
};

// First match wins: "outerCircle" is a ring, "innerCircle" a disc, "taptoStart" a hand
// and "startButton" a button.
constexpr Keyword kKeywords[] = {
    {"sound", Shape::Speaker},     {"speaker", Shape::Speaker},
    {"ring", Shape::Ring},         {"outer", Shape::Ring},         {"butterfl", Shape::Butterfly},
    {"tap", Shape::Hand},          {"hand", Shape::Hand},          {"finger", Shape::Hand},
    {"panel", Shape::RoundedRect}, {"button", Shape::RoundedRect}, {"btn", Shape::RoundedRect},
    {"rain", Shape::Raindrop},     {"confetti", Shape::Confetti},
    {"heart", Shape::Heart},       {"vibrat", Shape::Vibration},   {"haptic", Shape::Vibration},
    {"star", Shape::Star},         {"shine", Shape::Shine},        {"sun", Shape::Shine},
    {"rays", Shape::Shine},        {"circle", Shape::Circle},      {"inner", Shape::Circle},
    {"knob", Shape::Circle},       {"dot", Shape::Circle},         {"bar", Shape::Pill},
    {"pill", Shape::Pill},         {"fill", Shape::Pill},          {"arrow", Shape::Arrow},
    {"coin", Shape::Coin},         {"money", Shape::Coin},         {"bag", Shape::Bag},
    {"dress", Shape::Dress},       {"shoe", Shape::Shoe},          {"gift", Shape::Gift},
    {"prize", Shape::Gift},        {"box", Shape::Gift},           {"play", Shape::Play},
    {"soft", Shape::Glow},         {"glow", Shape::Glow},          {"spark", Shape::Glow},
    {"particle", Shape::Glow},     {"round", Shape::RoundedRect},
};

}  // namespace

Shape ShapeForSprite(std::string_view name, Shape fallback) {
    if (name.empty()) return Shape::Rect;
    for (const Keyword& k : kKeywords)
        if (Contains(name, k.word)) {
            // "off" may stand anywhere in the name and counts for these two shapes alone:
            // "Sound_OFF" meets "sound" and becomes SpeakerOff, while "heart_off" stays a Heart.
            if (k.shape == Shape::Vibration && Contains(name, "off")) return Shape::VibrationOff;
            if (k.shape == Shape::Speaker && Contains(name, "off")) return Shape::SpeakerOff;
            return k.shape;
        }
    return fallback;
}

}  // namespace bloom::render
