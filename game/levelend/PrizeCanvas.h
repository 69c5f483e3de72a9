// The prize view on the success panel: the parts the prize animation drives.
#pragma once
#include <string_view>

#include "engine/scene/Behaviour.h"

namespace bloom {

class Button;
class CanvasGroup;
class Image;
class Text;

class PrizeCanvas : public Behaviour {
public:
    CanvasGroup* canvasGroup = nullptr;  // the whole view
    Image* img_prizeBg = nullptr;        // the picture behind the fill; off when complete
    Image* img_prizeVisible = nullptr;   // the picture that fills up; pulses when complete
    Image* img_sunShine = nullptr;       // a shine shown when complete
    Text* txt_percentage = nullptr;      // "%" and the percentage
    Button* btnReceivePrize = nullptr;   // the receive button, shown when complete

    std::string_view TypeName() const override { return "PrizeCanvas"; }
    void Fields(FieldVisitor& v) override;
};

}  // namespace bloom
