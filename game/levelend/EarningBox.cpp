#include "EarningBox.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/data/FieldVisitor.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/ui/TextMesh.h"

namespace bloom {

namespace {

// A whole number of at least two digits, rounded half away from zero: 5 is "05".
std::string WholeTwoDigits(float f) {
    const long n = std::lround(f);
    std::string digits = std::to_string(std::labs(n));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}

}  // namespace

void EarningBox::Init(Color c, float res) {
    if (txt) txt->SetText(WholeTwoDigits(res) + "$");
    if (mr) mr->material.color = c;
}

void EarningBox::Fields(FieldVisitor& v) {
    v.Ref("mr", mr);
    v.Ref("txt", txt);
}

}  // namespace bloom
