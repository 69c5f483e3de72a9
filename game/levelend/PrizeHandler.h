// Shows the progress towards the next prize after a won level: makes the
// prize view once under the success panel and asks the prize list which prize
// is current and how full it is.
#pragma once
#include <string_view>

#include "PrizeRule.h"
#include "game/flow/Singleton.h"

namespace bloom {

class Prefab;
class PrizeCanvas;

class PrizeHandler : public Singleton<PrizeHandler> {
public:
    const Prefab* prefab = nullptr;  // the prize view
    PrizeRule* prizeRule = nullptr;  // none turns the prize view off
    PrizeCanvas* crntOne = nullptr;  // the made view; none until Start, and none without prizeRule

    // With a prize list: makes the view under the success panel and hands its receive button to the interface.
    void Start() override;
    // Fills and shows the current prize; without a view or a current prize, the plain success panel.
    void ShowPrizeProcess();

    std::string_view TypeName() const override { return "PrizeHandler"; }
    void Fields(FieldVisitor& v) override;

private:
    // Readies the view with the prize's picture, then asks the interface to animate it.
    void AnimatePrize(PrizeRule::Prize& prize);
};

}  // namespace bloom
