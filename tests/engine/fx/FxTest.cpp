#include <gtest/gtest.h>

#include <cmath>

#include "engine/Runtime.h"
#include "engine/fx/Fx.h"

using namespace bloom;

namespace {

constexpr float kFrame = 1 / 60.0f;

void Advance(Runtime& rt, float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) rt.Frame(kFrame);
}

// An effect that only bursts: `count` particles at the start of each cycle.
ParticleSystem& AddBurster(GameObject& o, int count, float lifetime) {
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.rateOverTime = 0;
    ps.startLifetime = lifetime;
    ps.bursts = {{0, count}};
    return ps;
}

}  // namespace

TEST(ParticleSystem, BurstsOnPlayAndAgainEachLoopWithinThePool) {
    Runtime rt;
    GameObject& o = rt.scene().CreateObject("fx");
    auto& ps = AddBurster(o, 7, 0.5f);
    ps.duration = 1;
    rt.Frame(kFrame);  // plays on awake; the burst at 0 comes with the first step
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 7);
    Advance(rt, 0.6f);
    EXPECT_EQ(ps.particleCount(), 0);  // lived out
    Advance(rt, 0.5f);
    EXPECT_EQ(ps.particleCount(), 7);  // the next cycle's burst

    ps.Stop();
    ps.Clear();
    ps.maxParticles = 4;
    ps.Play();
    rt.Frame(kFrame);
    EXPECT_EQ(ps.particleCount(), 4);
}

TEST(ParticleSystem, StopEndsEmissionButShownParticlesLiveOut) {
    Runtime rt;
    GameObject& root = rt.scene().CreateObject("rotten");
    GameObject& child = rt.scene().CreateObject("spores", &root.transform());
    auto& ps = AddBurster(root, 5, 1);
    auto& sub = child.AddComponent<ParticleSystem>();
    sub.rateOverTime = 30;
    sub.startLifetime = 1;
    Advance(rt, 0.5f);
    const int subCount = sub.particleCount();
    ASSERT_GT(subCount, 0);

    ps.Stop();  // with children
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(sub.isPlaying());
    Advance(rt, 0.3f);
    EXPECT_EQ(ps.particleCount(), 5);
    EXPECT_EQ(sub.particleCount(), subCount);  // no new ones, none lost yet
    Advance(rt, 0.9f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_EQ(sub.particleCount(), 0);

    ps.Play();  // starts over from its beginning
    rt.Frame(kFrame);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 5);
}

TEST(ParticleSystem, WithoutLoopingPlaysUntilItsLastParticleDies) {
    Runtime rt;
    GameObject& o = rt.scene().CreateObject("hearts");
    auto& ps = AddBurster(o, 3, 1);
    ps.looping = false;
    ps.duration = 0.5f;
    ps.gravityModifier = 1;
    Advance(rt, 0.75f);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_LT(ps.particles()[0].velocity.y, 5.0f);  // falling back under gravity
    Advance(rt, 0.5f);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);
    o.SetActive(false);
    o.SetActive(true);  // plays on awake again whenever it is switched on
    EXPECT_TRUE(ps.isPlaying());
}

namespace {

// Exactly the same particles, bit for bit.
void ExpectSameParticles(const ParticleSystem& a, const ParticleSystem& b) {
    ASSERT_EQ(a.particleCount(), b.particleCount());
    for (int i = 0; i < a.particleCount(); ++i) {
        const Particle &p = a.particles()[size_t(i)], &q = b.particles()[size_t(i)];
        EXPECT_EQ(p.position, q.position) << i;
        EXPECT_EQ(p.velocity, q.velocity) << i;
        EXPECT_EQ(p.age, q.age) << i;
    }
    EXPECT_EQ(a.isPlaying(), b.isPlaying());
    EXPECT_EQ(a.time(), b.time());
}

}  // namespace

// An effect nobody asks about sleeps through the update pass; asked at last,
// it shows what a twin asked after every frame shows, and what one kept awake
// (told to emit nothing before every frame, so its every Update runs and reads
// its placement) shows, however its object turned and moved meanwhile,
// whatever the game told it, under frame times that keep changing. A sleeper
// hears only of turns: carried along (its own object moved and scaled every
// frame, as a bouquet's burst is), it must still hear of a turn above that
// comes after a move nobody read.
TEST(ParticleSystem, AnEffectAskedLateShowsWhatOneAskedEveryFrameShows) {
    struct Case {
        const char* what;
        SimulationSpace space;
        float gravity;
        bool moves;    // the rig turns, then moves, now and then
        bool carried;  // the effects' objects move and scale every frame, and the rig moves before it turns
    };
    const Case cases[] = {
        {"local, falling, on a turning object", SimulationSpace::Local, 1.2f, true, false},
        {"local, weightless, standing still", SimulationSpace::Local, 0, false, false},
        {"world, falling, on a moving object", SimulationSpace::World, 0.5f, true, false},
        {"local, falling, carried below a turning object", SimulationSpace::Local, 0.8f, true, true},
        {"world, falling, carried below a turning object", SimulationSpace::World, 0.8f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime rt;
        GameObject& rig = rt.scene().CreateObject("rig");
        ParticleSystem* fx[3];
        for (ParticleSystem*& ps : fx) {
            GameObject& o = rt.scene().CreateObject("fx", &rig.transform());
            ps = &o.AddComponent<ParticleSystem>();
            ps->rateOverTime = 40;
            ps->bursts = {{0.25f, 6}};
            ps->duration = 0.7f;
            ps->startLifetime = 0.6f;
            ps->gravityModifier = c.gravity;
            ps->simulationSpace = c.space;
            ps->randomSeed = 5;
        }
        ParticleSystem &watched = *fx[0], &late = *fx[1], &awake = *fx[2];
        for (int i = 0; i < 400; ++i) {
            if (c.carried)
                for (ParticleSystem* ps : fx) {
                    ps->transform().SetLocalPosition({0.02f * float(i), 0, 0});
                    ps->transform().SetLocalScale(Vec3::One() * (1 + 0.001f * float(i % 7)));
                }
            if (c.moves && i % 50 == 10) {
                if (c.carried) rig.transform().Translate({0.5f, 0, 0});
                rig.transform().Rotate({0, 0, 35});
                if (!c.carried) rig.transform().Translate({0.5f, 0, 0});
            }
            if (i == 150)
                for (ParticleSystem* ps : fx) ps->Stop();
            if (i == 230)
                for (ParticleSystem* ps : fx) ps->Play();
            awake.Emit(0);
            rt.Frame(0.01f + 0.0001f * float(i % 89));
            watched.particleCount();
        }
        ExpectSameParticles(watched, late);
        ExpectSameParticles(awake, late);
    }
}

TEST(Material, EachRendererHasItsOwnFloatsAndColour) {
    Runtime rt;
    auto& grass = rt.scene().CreateObject("grass").AddComponent<MeshRenderer>();
    auto& desert = rt.scene().CreateObject("desert").AddComponent<MeshRenderer>();
    grass.material.SetFloat("_Dissolve", 1);
    desert.material = grass.material;
    grass.material.SetFloat("_Dissolve", 0.5f);
    grass.material.color = Color::Red();
    EXPECT_EQ(grass.material.GetFloat("_Dissolve"), 0.5f);
    EXPECT_EQ(desert.material.GetFloat("_Dissolve"), 1);
    EXPECT_EQ(desert.material.color, Color::White());
    EXPECT_EQ(grass.material.GetFloat("_Missing", -1), -1);
    EXPECT_FALSE(grass.material.HasFloat("_Missing"));
}

TEST(Mesh, PrimitivesFitAUnitBoxWithOutwardNormalsAndValidTriangles) {
    const char* names[] = {"Cube", "Sphere", "Cylinder", "Cone", "Capsule", "Plane", "Quad"};
    // The shared detail and the coarsest a renderer asks for when a shape is drawn small.
    for (int coarse = 0; coarse < 2; ++coarse)
        for (const char* name : names) {
            Primitive p;
            ASSERT_TRUE(Primitives::Parse(name, p)) << name;
            const Mesh m = coarse ? Primitives::Make(p, 6, 4) : Primitives::Make(p);
            ASSERT_EQ(m.normals.size(), m.vertices.size()) << name;
            ASSERT_EQ(m.triangles.size() % 3, 0u) << name;
            ASSERT_GT(m.triangleCount(), 0) << name;
            Vec3 lo, hi;
            m.Bounds(lo, hi);
            EXPECT_NEAR(std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}), 1, 1e-4) << name;
            EXPECT_NEAR((lo + hi).Magnitude(), 0, 1e-4) << name;
            for (size_t i = 0; i < m.vertices.size(); ++i) {
                EXPECT_NEAR(m.normals[i].Magnitude(), 1, 1e-4) << name;
                // Every shape is convex round the origin: normals never point inwards.
                EXPECT_GE(Vec3::Dot(m.normals[i], m.vertices[i]), -1e-5f) << name << " vertex " << i;
            }
            for (int t = 0; t < m.triangleCount(); ++t) {
                const uint32_t a = m.triangles[size_t(3 * t)], b = m.triangles[size_t(3 * t + 1)],
                               c = m.triangles[size_t(3 * t + 2)];
                ASSERT_LT(std::max({a, b, c}), uint32_t(m.vertexCount())) << name;
                const Vec3 face = Vec3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
                EXPECT_GT(Vec3::Dot(face, m.normals[a] + m.normals[b] + m.normals[c]), 0) << name << " tri " << t;
            }
        }
    Primitive p;
    EXPECT_FALSE(Primitives::Parse("Torus", p));
}

TEST(MeshRenderer, SharesPrimitivesAndCopiesOnEdit) {
    Runtime rt;
    auto& a = rt.scene().CreateObject("a").AddComponent<MeshRenderer>();
    auto& b = rt.scene().CreateObject("b").AddComponent<MeshRenderer>();
    a.meshName = b.meshName = "Cube";
    ASSERT_NE(a.mesh(), nullptr);
    EXPECT_EQ(a.mesh(), b.mesh());
    EXPECT_TRUE(a.mesh()->colors.empty());

    a.EditMesh()->SetAllColors(Color::Green());
    EXPECT_NE(a.mesh(), b.mesh());
    EXPECT_TRUE(b.mesh()->colors.empty());
    EXPECT_EQ(a.mesh()->colors.size(), a.mesh()->vertices.size());

    b.gradientBottom = Color::Black();
    const Mesh& g = *b.mesh();
    EXPECT_EQ(&g, &Primitives::Shared(Primitive::Cube, Color::Black(), Color::White()));
    for (size_t i = 0; i < g.vertices.size(); ++i)
        EXPECT_EQ(g.colors[i], g.vertices[i].y > 0 ? Color::White() : Color::Black());

    b.meshName = "Nothing";
    EXPECT_EQ(b.mesh(), nullptr);
    EXPECT_EQ(b.EditMesh(), nullptr);
}

// A renderer built from scene data gets every listed value of the checked
// one, made shape and material floats included, and none of its meshes from code.
TEST(MeshRenderer, CopyOfListedFieldsHoldsEveryListedValueOfTheSource) {
    auto full = [](MeshRenderer& r) {
        r.meshName = "Sphere";
        r.shape.kind = MeshShape::Kind::Sweep;
        r.shape.points = {{0, 1}, {0.5f, 0}};
        r.shape.path = {{0, 0, 0}, {0, 1, 0}};
        r.shape.radii = {0.1f, 0.2f};
        r.shape.colors = {Color::Red()};
        r.shape.segments = 8;
        r.gradientTop = Color::Red();
        r.material.color = Color::Red();
        r.material.SetFloat("_Dissolve", 0.5f);
        r.castShadow = true;
        r.outline = true;
    };
    const Mesh fromCode;
    for (auto [fromFull, meshFromCode] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(testing::Message() << "from full " << fromFull << ", mesh from code " << meshFromCode);
        MeshRenderer from;
        if (fromFull) full(from);
        if (meshFromCode) {
            from.SetMesh(&fromCode);
            ASSERT_NE(from.EditMesh(), nullptr);
        }
        const MeshRenderer into(from, CopyListed{});
        // What the copy draws comes from its listed values alone.
        MeshRenderer listedOnly;
        if (fromFull) full(listedOnly);
        EXPECT_EQ(into.mesh(), listedOnly.mesh());
        EXPECT_EQ(into.meshName, from.meshName);
        EXPECT_EQ(into.shape, from.shape);
        EXPECT_EQ(into.gradientBottom, from.gradientBottom);
        EXPECT_EQ(into.gradientTop, from.gradientTop);
        EXPECT_EQ(into.material.color, from.material.color);
        ASSERT_EQ(into.material.floats.size(), from.material.floats.size());
        for (size_t i = 0; i < from.material.floats.size(); ++i) {
            EXPECT_EQ(into.material.floats[i].name, from.material.floats[i].name);
            EXPECT_EQ(into.material.floats[i].value, from.material.floats[i].value);
        }
        EXPECT_EQ(into.castShadow, from.castShadow);
        EXPECT_EQ(into.outline, from.outline);
    }
}
