// The pictures interface images and particles show, drawn as shapes in the
// fragment shader (no image files). An image's sprite name picks the shape by
// the first keyword it contains, case ignored:
//   "ring", "outer"                      ring (the joystick's outer circle)
//   "butterfly"                          butterfly
//   "tap", "hand", "finger"              pointing hand (the tap prompt)
//   "panel", "button", "btn"             rounded rectangle
//   "heart"                              heart
//   "vibration…off", "haptic…off"        the same struck through (drawn clearly even when faded)
//   "vibration", "haptic"                phone with vibration waves
//   "sound…off", "speaker…off"           the same struck through (drawn clearly even when faded)
//   "sound", "speaker"                   speaker with sound waves
//   "star"                               five-pointed star
//   "shine", "sun", "rays"               soft burst of rays
//   "circle", "inner", "knob", "dot"     filled disc
//   "bar", "pill", "fill"                rounded bar
//   "arrow"                              arrow pointing up
//   "coin", "money"                      coin
//   "bag", "dress", "shoe"               handbag, dress, high-heeled shoe (the prizes, each in its colours)
//   "rain"                               raindrop
//   "confetti"                           strip of confetti
//   "gift", "prize", "box"               gift box
//   "play"                               triangle pointing right
//   "soft", "glow", "spark", "particle"  soft round glow
//   "round"                              rounded rectangle
// An empty name is a plain rectangle; any other name a rounded rectangle.
// Particle effects take the shape from their object's name the same way and
// default to the soft glow.
#pragma once
#include <string_view>

namespace bloom::render {

// Shape numbers as the quad shader knows them.
enum class Shape {
    Rect = 0,
    Circle,
    Ring,
    RoundedRect,
    Heart,
    Vibration,
    Star,
    Shine,
    Pill,
    Hand,
    Arrow,
    Coin,
    Gift,
    Play,
    Glow,
    Butterfly,
    Bag,
    Dress,
    Shoe,
    Speaker,
    VibrationOff,
    Raindrop,
    Confetti,
    SpeakerOff,
};

// The shape of a sprite name; `fallback` when no keyword matches (an empty name is always Rect).
Shape ShapeForSprite(std::string_view name, Shape fallback = Shape::RoundedRect);

}  // namespace bloom::render
