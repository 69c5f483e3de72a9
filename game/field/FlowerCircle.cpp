/*
 * Places prefab copies as children of this object, one ring per rule, at equal steps around its up
 * axis.
 */
#include "FlowerCircle.h"

#include "engine/data/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/TransformExtentions.h"

namespace bloom {

void FlowerCircle::Start() {
    if (!prefab) return;
    Transform& centre = transform();
    for (const Rule& rule : rules) {
        // A count of 2.5 gives a step of 144: flowers at 0, 144 and 288 degrees, with a shorter
        // gap of 72 closing the ring.
        const float step = 360 / rule.count;
        // The count is a float: 2.5 still makes a third flower (j = 2 < 2.5).
        for (int j = 0; float(j) < rule.count; ++j) {
            GameObject& copy = scene().Instantiate(*prefab, &centre);
            copy.transform().SetPosition(
                TransformExtentions::GetPointAround(centre, centre.up(), step * float(j), rule.distance, true));
        }
    }
}

void FlowerCircle::Rule::Fields(FieldVisitor& v) {
    v.Field("distance", distance);
    v.Field("count", count);
}

void FlowerCircle::Fields(FieldVisitor& v) {
    v.Field("prefab", prefab);
    v.Records("rules", rules);
}

}  // namespace bloom
