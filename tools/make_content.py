#!/usr/bin/env python3
"""Writes bloomrun's scene and prefabs under content/ as JSON.

The JSON it writes is what the game reads and what a designer edits; this
script only saves typing the primitive models and the mirrored gate variants.
Levels are laid out by `bloomrun generate` (the first six are edited by hand);
the scene lists every level file there is. Run it from anywhere:

    python3 tools/make_content.py

and commit its output together with any change to it. Every number that the
game's rules depend on (speeds, reach of the flower trigger, the level end's
fixed layout) is noted where it is used; `bloomrun check` verifies the
result.
"""

import json
import math
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


# ---------------------------------------------------------------- type scale
# Interface text sizes in reference pixels (1080 x 1920): titles, headings, buttons and labels, hints.
TYPE_TITLE = 120
TYPE_HEADING = 76
TYPE_BODY = 60
TYPE_SMALL = 44

# ---------------------------------------------------------------- colours

SKIN = [0.98, 0.78, 0.66]
HAIR = [0.36, 0.2, 0.12]
SHIRT = [1.0, 0.6, 0.74]
JEANS = [0.27, 0.42, 0.78]
SKIRT = [0.96, 0.34, 0.6]
SHOE = [0.97, 0.97, 0.97]
GRASS = [0.46, 0.8, 0.36]
GRASS_DARK = [0.33, 0.66, 0.28]
PATH = [0.95, 0.84, 0.66]
RUNNER = [0.98, 0.74, 0.8]
SAND = [0.9, 0.74, 0.46]
STEM = [0.25, 0.62, 0.22]
PETAL = [1.0, 0.36, 0.56]
WITHERED = [0.45, 0.3, 0.16]
PETAL_TIP = [1.0, 0.7, 0.8]
GOLD = [1.0, 0.82, 0.2]
WOOD = [0.6, 0.4, 0.24]
STONE = [0.55, 0.55, 0.6]
WHITE = [1.0, 1.0, 1.0]


def r(v):
    """Rounds floats so the JSON stays readable and stable."""
    if isinstance(v, float):
        v = round(v, 4)
        return int(v) if v == int(v) and abs(v) < 1e6 else v
    if isinstance(v, list):
        return [r(x) for x in v]
    if isinstance(v, dict):
        return {k: r(x) for k, x in v.items()}
    return v


# ------------------------------------------------------------- builders

def obj(name, pos=None, rot=None, scale=None, tag=None, id=None, active=None, comps=None, children=None,
        prefab=None):
    o = {}
    if id:
        o["id"] = id
    if prefab:
        o["prefab"] = prefab
    if name:
        o["name"] = name
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = pos
    if rot is not None:
        o["rotation"] = rot
    if scale is not None:
        o["scale"] = scale if isinstance(scale, list) else [scale, scale, scale]
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mesh(kind, color, shadow=False, bottom=None, top=None, floats=None, skinned=False, outline=False):
    c = {"type": "SkinnedMeshRenderer" if skinned else "MeshRenderer", "mesh": kind,
         "material": {"color": color}}
    if outline:
        c["outline"] = True
    if floats:
        c["material"]["floats"] = [{"name": n, "value": v} for n, v in floats.items()]
    if bottom is not None:
        c["gradientBottom"] = bottom
        c["gradientTop"] = top
    if shadow:
        c["castShadow"] = True
    return c


def part(name, kind, color, pos, scale, rot=None, shadow=True, **kw):
    """A visible primitive piece."""
    return obj(name, pos=pos, rot=rot, scale=scale, comps=[mesh(kind, color, shadow, **kw)])


# Shapes of the engine's mesh maker, named in a renderer's "shape" (one mesh per recipe, shared).
def lathe(points, segments=16, colors=None):
    """A profile (distance from the axis, height), listed from the top down, turned about y."""
    s = {"kind": "Lathe", "points": points, "segments": segments}
    if colors:
        s["colors"] = colors
    return s


def sweep(path, radii, segments=10, colors=None):
    """A tube with round ends along `path`, `radii` at its points."""
    s = {"kind": "Sweep", "path": path, "radii": radii, "segments": segments}
    if colors:
        s["colors"] = colors
    return s


def extrude(points, depth):
    """An outline in the xy plane given `depth` along z."""
    return {"kind": "Extrude", "points": points, "depth": depth}


def rounded_box(size, radius, steps=3):
    return {"kind": "RoundedBox", "size": size, "radius": radius, "segments": steps}


def shaped(name, shape, color, pos, scale=None, rot=None, shadow=True, outline=False, id=None, skinned=False,
           bottom=None, top=None, active=None):
    """A visible piece made by the mesh maker; outlined pieces get a dark edge round their silhouette."""
    c = {"type": "SkinnedMeshRenderer" if skinned else "MeshRenderer", "shape": shape, "material": {"color": color}}
    if bottom is not None:
        c["gradientBottom"] = bottom
        c["gradientTop"] = top
    if shadow:
        c["castShadow"] = True
    if outline:
        c["outline"] = True
    return obj(name, id=id, pos=pos, rot=rot, scale=scale, active=active, comps=[c])


def petal_outline(petals, inner=0.55, points_per_petal=6, radius=0.5):
    """A flower's face seen from above: `petals` round lobes about the centre."""
    out = []
    n = petals * points_per_petal
    for i in range(n):
        a = 2 * math.pi * i / n
        lobe = abs(math.cos(petals * a / 2))
        out.append([radius * (inner + (1 - inner) * lobe) * math.cos(a),
                    radius * (inner + (1 - inner) * lobe) * math.sin(a)])
    return out


def box(size, center=None, trigger=False):
    c = {"type": "BoxCollider", "size": size}
    if center:
        c["center"] = center
    if trigger:
        c["isTrigger"] = True
    return c


def sphere(radius, center=None, trigger=False):
    c = {"type": "SphereCollider", "radius": radius}
    if center:
        c["center"] = center
    if trigger:
        c["isTrigger"] = True
    return c


def call(target, component, op, arg=None):
    c = {"target": "#" + target, "component": component, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def particles(color, rate=10.0, burst=0, looping=True, play=True, life=1.0, speed=2.0, size=0.2, gravity=0.0,
              shape="Sphere", radius=0.5, duration=1.0, world=False, seed=1, maxp=100):
    c = {"type": "ParticleSystem", "duration": duration, "looping": looping, "startLifetime": life,
         "startSpeed": speed, "startSize": size, "startColor": color, "rateOverTime": rate,
         "gravityModifier": gravity, "shape": shape, "radius": radius, "playOnAwake": play,
         "maxParticles": maxp, "randomSeed": seed}
    if burst:
        c["bursts"] = [{"time": 0, "count": burst}]
    if world:
        c["simulationSpace"] = "World"
    return c


def rect(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=None):
    c = {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        c["pivot"] = list(pivot)
    return c


def full_rect():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def image(color, sprite="", raycast=False, **kw):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    c.update(kw)
    return c


def text(t, size=60, color=(1, 1, 1, 1), bold=True, align="MiddleCenter"):
    return {"type": "Text", "text": t, "fontSize": size, "color": list(color), "bold": bold, "alignment": align,
            "raycastTarget": False}


def button(*calls):
    return {"type": "Button", "onClick": list(calls)}


def panel(name, id, children):
    return obj(name, id=id, comps=[full_rect(), {"type": "CanvasGroup", "alpha": 0, "interactable": False,
                                                 "blocksRaycasts": False}], children=children)


# ------------------------------------------------------------- output

def dump(doc):
    text_ = json.dumps(r(doc), indent=1)
    # Short lists of numbers on one line.
    text_ = re.sub(r"\[\s+([-0-9.e,\s]+?)\s+\]", lambda m: "[" + re.sub(r"\s+", " ", m.group(1)) + "]", text_)
    return text_ + "\n"


def write(path, doc):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(dump(doc))


def single(root):
    return {"objects": [root]}


# ------------------------------------------------------------- people

def person(shirt, lower, with_legs=True, hair=HAIR):
    """Body parts named as the renderer animates them (Body, Head, ArmL/ArmR,
    LegL/LegR), about 2.2 units tall with the feet at y = 0, facing +z: a
    fitted top with a flared hem, a round face with big eyes, blush and a
    smile, long hair with a fringe, a ponytail and a bow."""
    bodice = lathe([[0, 0.36], [0.09, 0.355], [0.19, 0.315], [0.245, 0.23], [0.25, 0.12], [0.2, -0.02],
                    [0.165, -0.12], [0.2, -0.24], [0.25, -0.35], [0.27, -0.4], [0, -0.4]], 18)
    smile = [[0.05 * math.cos(a), -0.02 - 0.03 * math.sin(a)] for a in [math.pi * k / 8 for k in range(9)]] + \
            [[0.035 * math.cos(a), -0.02 - 0.012 * math.sin(a)] for a in [math.pi * (8 - k) / 8 for k in range(9)]]
    eyes = []
    for side, x in (("L", -0.075), ("R", 0.075)):
        eyes += [part("Eye" + side, "Sphere", [0.12, 0.08, 0.1], [x, 0.0, 0.175], [0.06, 0.085, 0.05], shadow=False),
                 part("Glint" + side, "Sphere", WHITE, [x + 0.012, 0.018, 0.197], 0.022, shadow=False),
                 part("Cheek" + side, "Sphere", [1, 0.62, 0.66], [x * 1.55, -0.06, 0.155], [0.07, 0.04, 0.03],
                      shadow=False)]
    parts = [
        obj("Body", pos=[0, 1.28, 0], children=[
            shaped("Torso", bodice, shirt, [0, 0, 0], scale=[1, 1, 0.74], outline=True),
            shaped("Neck", sweep([[0, 0.3, 0], [0, 0.46, 0]], [0.065], 8), SKIN, [0, 0, 0], shadow=False),
        ]),
        obj("Head", pos=[0, 1.92, 0], children=[
            part("Face", "Sphere", SKIN, [0, 0, 0], [0.4, 0.42, 0.38], outline=True),
            part("Hair", "Sphere", hair, [0, 0.05, -0.04], [0.45, 0.44, 0.45], outline=True),
            shaped("Fringe", sweep([[-0.17, 0.06, 0.11], [-0.08, 0.15, 0.15], [0.06, 0.16, 0.15], [0.17, 0.07, 0.1]],
                                   [0.05, 0.065, 0.06, 0.04], 8), hair, [0, 0, 0], shadow=False),
            shaped("LongHair", sweep([[0, 0.04, -0.12], [0, -0.12, -0.18], [0, -0.26, -0.16]], [0.17, 0.15, 0.08], 12),
                   hair, [0, 0, 0], scale=[1.05, 1, 0.7], outline=True),
            shaped("Ponytail", sweep([[0, 0.14, -0.22], [0, 0.06, -0.36], [0, -0.18, -0.38], [0, -0.4, -0.3]],
                                     [0.08, 0.1, 0.085, 0.03], 10), hair, [0, 0, 0], outline=True),
            part("BowL", "Sphere", [1, 0.4, 0.6], [-0.07, 0.17, -0.24], [0.12, 0.08, 0.06], shadow=False),
            part("BowR", "Sphere", [1, 0.4, 0.6], [0.07, 0.17, -0.24], [0.12, 0.08, 0.06], shadow=False),
            shaped("Smile", extrude(smile, 0.02), [0.85, 0.25, 0.35], [0, -0.06, 0.185], shadow=False),
        ] + eyes),
    ]
    for side, x in (("L", -0.3), ("R", 0.3)):
        parts.append(obj("Arm" + side, pos=[x, 1.58, 0], children=[
            shaped("Arm", sweep([[0, 0, 0], [0, -0.28, 0.01], [0, -0.5, 0.03]], [0.07, 0.06, 0.05], 10), SKIN,
                   [0, 0, 0], outline=True),
            part("Palm", "Sphere", SKIN, [0, -0.56, 0.03], [0.1, 0.13, 0.08]),
            part("Sleeve", "Sphere", shirt, [0, -0.04, 0], [0.2, 0.2, 0.18]),
        ]))
    if with_legs:
        parts += legs(lower)
    return parts


def legs(color, shoe=(1.0, 0.45, 0.65)):
    out = []
    for side, x in (("L", -0.12), ("R", 0.12)):
        out.append(obj("Leg" + side, pos=[x, 0.86, 0], children=[
            shaped("Leg", sweep([[0, 0, 0], [0, -0.4, 0], [0, -0.74, 0]], [0.1, 0.08, 0.065], 10), color,
                   [0, 0, 0], outline=True),
            shaped("Shoe", rounded_box([0.16, 0.11, 0.28], 0.05), list(shoe), [0, -0.8, 0.05], outline=True),
        ]))
    return out


def small_flower(name, pos, petal=PETAL, scale=1.0, id=None, active=None):
    s = scale
    return obj(name, id=id, pos=pos, active=active, children=[
        part("Stem", "Cylinder", STEM, [0, -0.12 * s, 0], [0.03 * s, 0.24 * s, 0.03 * s], shadow=False),
        part("Bloom", "Sphere", petal, [0, 0.02 * s, 0], [0.16 * s, 0.1 * s, 0.16 * s], shadow=False),
        part("Heart", "Sphere", GOLD, [0, 0.06 * s, 0], 0.06 * s, shadow=False),
    ])


# ------------------------------------------------------------- the scene

def woman():
    ids = lambda n: "rank%d" % n
    rank_decorations = [
        obj("RankFlower1", id=ids(1), active=False, pos=[0.16, 2.1, 0.06], children=[
            small_flower("HairFlower", [0, 0, 0], petal=[1, 0.9, 0.3], scale=1.0)]),
        obj("RankFlower2", id=ids(2), active=False, pos=[0, 1.62, 0.14], children=[
            part("Bead%d" % i, "Sphere", [1, 0.5, 0.7], [0.2 * math.cos(a), -0.05 * abs(math.sin(a)), 0.1],
                 0.07, shadow=False)
            for i, a in enumerate([math.pi * k / 6 for k in range(7)])]),
        obj("RankFlower3", id=ids(3), active=False, pos=[0, 0.98, 0], children=[
            part("Belt", "Cylinder", [1, 0.85, 0.95], [0, 0, 0], [0.5, 0.05, 0.4], shadow=False),
            small_flower("BeltFlower", [0.18, 0.02, 0.18], petal=[0.8, 0.4, 1.0], scale=0.8)]),
        obj("RankFlower4", id=ids(4), active=False, pos=[0, 2.16, 0], children=[
            small_flower("Crown%d" % i, [0.22 * math.sin(a), 0.02, 0.22 * math.cos(a)],
                         petal=[PETAL, [1, 0.9, 0.3], [0.8, 0.4, 1.0]][i % 3], scale=0.8)
            for i, a in enumerate([2 * math.pi * k / 8 for k in range(8)])]),
    ]
    hand_flowers = [small_flower("HandFlower%d" % (i + 1), [-0.16 + 0.1 * (i % 4), 1.28 + 0.08 * (i // 4),
                                                            0.34 + 0.02 * (i % 2)],
                                 petal=[PETAL, [1, 0.9, 0.3], [0.8, 0.4, 1.0], [1, 1, 1]][i % 4], scale=1.2,
                                 id="handFlower%d" % (i + 1), active=False)
                    for i in range(8)]
    model = obj("Model", id="womanModel", comps=[
        {"type": "Animator", "defaultState": "IdleHappy",
         "clips": [{"state": "Obstacle", "length": 0.6}, {"state": "Jump", "length": 0.7},
                   {"state": "Cheer", "length": 1.2}],
         # The stumble ends by setting her back to running, as the clip's own event.
         "events": [{"state": "Obstacle", "time": 0.55,
                     "call": [call("womanModel", "AnimCallbacks", "SetAnimation", 5)]}]},
        {"type": "AnimCallbacks"},
    ], children=person(SHIRT, JEANS, with_legs=False) + [
        # Jeans: legs in blue and the hip piece; the skirt comes with bare legs.
        obj("LegsJeans", id="legsJeans", children=legs(JEANS)),
        obj("Jeans", id="jeans", pos=[0, 0.9, 0], children=[
            shaped("Hips", lathe([[0, 0.06], [0.2, 0.06], [0.225, 0], [0.22, -0.1], [0, -0.1]], 14), JEANS,
                   [0, 0, 0], scale=[1, 1, 0.78], outline=True)]),
        obj("LegsSkirt", id="legsSkirt", active=False, children=legs(SKIN) + [
            # A flared skirt, lighter towards its hem.
            shaped("Skirt", lathe([[0, 0.03], [0.18, 0.03], [0.2, 0], [0.26, -0.12], [0.34, -0.25], [0.39, -0.32],
                                   [0.38, -0.35], [0, -0.35]], 20), WHITE, [0, 1.0, 0], scale=[1, 1, 0.85],
                   outline=True, id="skirt", skinned=True, bottom=[1.0, 0.62, 0.8, 1], top=SKIRT + [1]),
        ]),
        obj("HandFlowers", children=hand_flowers),
    ] + rank_decorations)
    return obj("Woman", id="woman", tag="Player", pos=[0, 0, -6], rot=[0, 180, 0], comps=[
        {"type": "PlayerController", "canvasFillbar": "#fillbarCanvas", "imgFillbar": "#barFill",
         "txtLevelName": "#rankLabel", "psHearts": "#hearts",
         "levelUpFlowers": ["#rank1", "#rank2", "#rank3", "#rank4"], "smr_skirt": "#skirt",
         "go_legUp": "#legsSkirt", "go_legDown": "#legsJeans", "go_jean": "#jeans",
         "flowersOnHand": ["#handFlower%d" % (i + 1) for i in range(8)], "tr_womanStartPos": "#womanStartPos",
         "anim": "#womanModel", "psFlowers": "#flowerBurst", "popLabel": "#popLabel", "psLost": "#lostFlowers"},
        # Her collecting volume, wide so that flowers within her reach are gathered. It is solid
        # rather than a trigger so that solid bumpers with collision rules hear her too; every
        # trigger still does. Obstacles are met by her body alone (below).
        {"type": "FlowerCollector", "meetsObstacles": False},
        box([1.6, 2.0, 1.0], [0, 1, 0]),
    ], children=[
        model,
        # Her body: the volume that meets obstacles, as wide as she is. Untagged, so that the
        # gates, the flower trigger and the switch hear her once, by her collecting volume.
        obj("Body", comps=[{"type": "FlowerCollector", "collectsFlowers": False},
                           box([0.6, 1.8, 0.5], [0, 0.9, 0])]),
        obj(None, id="flowerTrigger", prefab="prefabs/flower_trigger.json"),
        obj("Hearts", id="hearts", pos=[0, 1.6, 0], comps=[
            particles([1, 0.25, 0.4, 1], rate=0, burst=24, looping=False, play=False, life=1.0, speed=3.5,
                      size=0.3, gravity=-0.2, radius=0.4, seed=11)]),
        obj("FlowerBurst", id="flowerBurst", pos=[0, 1.2, 0.3], comps=[
            particles([1, 0.6, 0.8, 1], rate=0, burst=12, looping=False, play=False, life=0.7, speed=2.5,
                      size=0.18, gravity=0.6, radius=0.3, seed=12)]),
        # The flowers a hit costs her, thrown up and falling away behind.
        obj("LostFlowers", id="lostFlowers", pos=[0, 1.4, 0], comps=[
            particles(PETAL + [1], rate=0, burst=20, looping=False, play=False, life=0.9, speed=5.0,
                      size=0.28, gravity=1.6, radius=0.3, seed=13, world=True)]),
        fillbar_canvas(),
    ])


def fillbar_canvas():
    # A canvas in the world, riding above her head: 700 x 200 canvas units at
    # 0.004 world units each, read by the camera behind her along +z.
    return obj("FillbarCanvas", id="fillbarCanvas", active=False, pos=[0, 2.75, 0], scale=[0.004, 0.004, 0.004],
               comps=[{"type": "Canvas", "sortingOrder": 1}, rect(size=(700, 200)), {"type": "KeepOnScreen"}],
               children=[
        obj("BarBack", comps=[rect(pos=(0, -40), size=(640, 56)), image([0.2, 0.1, 0.2, 0.55], "bar")]),
        obj("BarFill", id="barFill", comps=[rect(pos=(0, -40), size=(620, 40)),
                                           image([1, 0.35, 0.6, 1], "bar", fillAmount=0,
                                                 fillMethod="Horizontal", fillOrigin=0)]),
        obj("RankLabel", id="rankLabel", comps=[rect(pos=(0, 45), size=(640, 110)), text("Noob", 96)]),
        obj("PopLabel", id="popLabel", comps=[{"type": "PopLabel", "txt": "#popText", "rise": 160, "duration": 0.6}],
            children=[obj("PopText", id="popText", comps=[rect(pos=(260, 60), size=(300, 110)),
                                                          text("", 80)])]),
    ])


def ui():
    start_area = obj("StartArea", comps=[full_rect(), button(call("ui", "UIManager", "StartGame"))])
    main_menu = panel("MainMenu", "pnlMainMenu", [
        start_area,
        obj("Title", comps=[rect((0.5, 1), pos=(0, -300), size=(900, 160)), text("BLOOM RUN", TYPE_TITLE)]),
        obj("MenuLevel", id="menuLevel", comps=[rect((0.5, 1), pos=(0, -430), size=(600, 100)),
                                               text("LEVEL 1", TYPE_HEADING, color=(1, 0.45, 0.7, 1))]),
        # The prompt sits on a dark panel: light text on the cream track alone cannot be read.
        obj("TapToStart", id="tapToStart", comps=[rect((0.5, 0), pos=(0, 420), size=(220, 220)),
                                                 image(WHITE + [1], "hand")],
            children=[obj("TapPanel", comps=[rect((0.5, 0), pos=(0, -80), size=(640, 120)),
                                             image([0.25, 0.1, 0.3, 0.85], "rounded")], children=[
                obj("TapLabel", comps=[full_rect(), text("TAP TO START", TYPE_BODY)])]),
                obj("TapHint", comps=[rect((0.5, 0), pos=(0, -170), size=(800, 70)),
                                      text("then hold and drag to steer", TYPE_SMALL, color=(0.25, 0.1, 0.3, 1))])]),
        obj("PlayButton", id="playButton", comps=[rect((0.5, 0), pos=(0, 420), size=(420, 150)),
                                                 image([0.3, 0.8, 0.4, 1], "rounded", raycast=True),
                                                 button(call("ui", "UIManager", "StartGame"))],
            children=[obj("PlayLabel", comps=[full_rect(), text("PLAY", TYPE_HEADING)])]),
    ])
    joystick = obj("JoystickRing", id="joyRing", active=False,
                   comps=[rect(size=(300, 300)), image([1, 1, 1, 0.5], "ring")],
                   children=[obj("JoystickKnob", id="joyKnob", comps=[rect(size=(120, 120)),
                                                                     image([1, 1, 1, 0.9], "circle")])] +
                   [obj("JoystickHighlight%d" % a, id="joyHi%d" % a, active=False,
                        comps=[rect(pos=p, size=(150, 150)), image([1, 0.5, 0.75, 0.6], "glow")])
                    for a, p in enumerate([(75, 75), (-75, 75), (-75, -75), (75, -75)])])
    game_in = panel("GameIn", "pnlGameIn", [
        # Top left, over the grass: the middle of the view is the track ahead.
        obj("LevelTitle", id="levelTitle", comps=[rect((0, 1), pos=(210, -150), size=(360, 100)),
                                                 text("LEVEL 1", TYPE_BODY)]),
        obj("HapticsButton", id="hapticsIcon", comps=[rect((1, 1), pos=(-110, -150), size=(120, 120)),
                                                     image(WHITE + [1], "vibration_on", raycast=True),
                                                     button(call("ui", "UIManager", "ChangeHapticStatus"))]),
        obj("SoundButton", id="soundIcon", comps=[rect((1, 1), pos=(-250, -150), size=(120, 120)),
                                                 image(WHITE + [1], "sound_on", raycast=True),
                                                 button(call("ui", "UIManager", "ChangeSoundStatus"))]),
        obj("PauseButton", comps=[rect((1, 1), pos=(-390, -150), size=(110, 110)),
                                  image([0.25, 0.1, 0.3, 0.55], "rounded", raycast=True),
                                  button(call("ui", "UIManager", "Pause"))],
            children=[obj("PauseLabel", comps=[full_rect(), text("II", TYPE_BODY)])]),
        # The road to the switch, then to the finish; a tick where the halves meet.
        obj("Progress", comps=[rect((0.5, 1), pos=(0, -290), size=(560, 44)),
                               image([0.25, 0.1, 0.3, 0.55], "bar"), {"type": "LevelProgress", "fill": "#progressFill"}],
            children=[
                obj("ProgressFill", id="progressFill", comps=[rect(size=(540, 28)),
                                                            image([1, 0.85, 0.3, 1], "bar", fillAmount=0,
                                                                  fillMethod="Horizontal", fillOrigin=0)]),
                obj("ProgressSwitch", comps=[rect(size=(14, 56)), image(WHITE + [1], "rounded")]),
                obj("ProgressFlag", comps=[rect((1, 0.5), pos=(10, 0), size=(70, 70)), image(WHITE + [1], "circle")]),
            ]),
        # The first level's hint until she is first steered: a finger sweeping over the track.
        obj("DragHint", id="dragHint", comps=[full_rect(), {"type": "CanvasGroup", "alpha": 0, "interactable": False,
                                                            "blocksRaycasts": False},
                                              {"type": "DragHint", "group": "#dragHint", "finger": "#hintFinger"}],
            children=[
                obj("HintFinger", id="hintFinger", comps=[rect((0.5, 0), pos=(0, 560), size=(200, 200)),
                                                          image([0.25, 0.1, 0.3, 0.9], "hand")]),
                obj("HintPanel", comps=[rect((0.5, 0), pos=(0, 400), size=(640, 110)),
                                        image([0.25, 0.1, 0.3, 0.85], "rounded")], children=[
                    obj("HintLabel", comps=[full_rect(), text("HOLD AND DRAG", TYPE_BODY)])]),
            ]),
        joystick,
    ])
    def pause_button(name, y, color, label, op, icon=None):
        children = [obj(name + "Label", comps=[full_rect(), text(label, TYPE_BODY)])]
        if icon:
            children = [obj(name + "Label", comps=[rect((0, 0.5), pos=(340, 0), size=(300, 100)),
                                                   text(label, TYPE_BODY, align="MiddleLeft")]),
                        obj(name + "Icon", id=icon[0], comps=[rect((0, 0.5), pos=(90, 0), size=(100, 100)),
                                                            image(WHITE + [1], icon[1])])]
        return obj(name, comps=[rect(pos=(0, y), size=(520, 140)), image(color, "rounded", raycast=True),
                                button(call("ui", "UIManager", op))], children=children)
    pause = panel("Pause", "pnlPause", [
        obj("PauseShade", comps=[full_rect(), image([0.1, 0.05, 0.15, 0.6], raycast=True)]),
        obj("PauseTitle", comps=[rect(pos=(0, 420), size=(900, 160)), text("PAUSED", TYPE_TITLE)]),
        pause_button("ResumeButton", 200, [0.3, 0.8, 0.4, 1], "RESUME", "Resume"),
        pause_button("PauseSound", 20, [0.45, 0.3, 0.6, 1], "SOUND", "ChangeSoundStatus", ("pauseSoundIcon", "sound_on")),
        pause_button("PauseHaptics", -160, [0.45, 0.3, 0.6, 1], "HAPTICS", "ChangeHapticStatus",
                     ("pauseHapticsIcon", "vibration_on")),
        pause_button("QuitButton", -340, [1, 0.45, 0.4, 1], "QUIT", "Quit"),
    ])
    success = panel("Success", "pnlSuccess", [
        # The title and the result at the top, the prize low: the view frames the money column's top and
        # the hand on it between them.
        obj("SuccessTitle", comps=[rect((0.5, 1), pos=(0, -200), size=(900, 160)), text("AMAZING!", TYPE_TITLE)]),
        # What this run reached, counted up: the multiplier cube and the money column's earning.
        obj("ResultPanel", comps=[rect((0.5, 1), pos=(0, -350), size=(760, 140)),
                                  image([0.25, 0.1, 0.3, 0.55], "rounded")], children=[
            obj("Result", id="resultText", comps=[full_rect(), text("", TYPE_HEADING, color=(1, 0.85, 0.3, 1))])]),
        obj("NextLevelButton", id="nextLevelButton", comps=[
            rect((0.5, 0), pos=(0, 200), size=(480, 160)), image([0.3, 0.8, 0.4, 1], "rounded", raycast=True),
            button(call("ui", "UIManager", "ReloadScene", True))],
            children=[obj("NextLabel", comps=[full_rect(), text("NEXT LEVEL", TYPE_BODY)])]),
    ])
    fail = panel("Fail", "pnlFail", [
        obj("FailTitle", comps=[rect((0.5, 1), pos=(0, -320), size=(900, 160)), text("OOPS!", TYPE_TITLE)]),
        obj("RetryButton", id="retryButton", comps=[
            rect((0.5, 0), pos=(0, 360), size=(480, 160)), image([1, 0.45, 0.4, 1], "rounded", raycast=True),
            button(call("ui", "UIManager", "ReloadScene", False))],
            children=[obj("RetryLabel", comps=[full_rect(), text("TRY AGAIN", TYPE_BODY)])]),
    ])
    return obj("UI", id="ui", comps=[
        {"type": "Canvas", "sortingOrder": 10},
        {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
        {"type": "CanvasFixer"},
        full_rect(),
        {"type": "UIManager",
         "pnl": {"mainMenu": "#pnlMainMenu", "gameIn": "#pnlGameIn", "success": "#pnlSuccess", "fail": "#pnlFail",
                 "pause": "#pnlPause"},
         "img": {"taptoStart": "#tapToStart", "joystickHighlights": ["#joyHi%d" % a for a in range(4)],
                 "vibrations": ["#hapticsIcon", "#pauseHapticsIcon"], "sounds": ["#soundIcon", "#pauseSoundIcon"]},
         "btn": {"play": "#playButton", "nextLevel": "#nextLevelButton", "getPrize": None},
         "txt": {"level": "#levelTitle", "menuLevel": "#menuLevel", "result": "#resultText"}, "psConfetti": "#confetti"},
    ], children=[main_menu, game_in, success, fail, pause])


def hand():
    fingers = []
    for i, (n, x) in enumerate([("Index", -0.15), ("Middle", -0.05), ("Ring", 0.05), ("Pinky", 0.15)]):
        # Knuckle pivots named Finger…: the renderer curls them about their own x axis.
        length = 0.3 - 0.04 * abs(i - 1.5)
        fingers.append(obj("Finger" + n, pos=[x, 0.05, 0.1], rot=[-60, 0, 0], children=[
            shaped("Bone", sweep([[0, 0, 0], [0, length * 0.5, 0.01], [0, length, 0]], [0.048, 0.045, 0.04], 8),
                   SKIN, [0, 0, 0], outline=True),
            part("Nail", "Sphere", [1, 0.75, 0.8], [0, length + 0.005, 0.03], [0.055, 0.06, 0.02], shadow=False)]))
    fingers.append(obj("Thumb", pos=[-0.24, -0.05, 0.05], rot=[0, 0, 50], children=[
        shaped("Bone", sweep([[0, 0, 0], [0, 0.12, 0.01], [0, 0.22, 0]], [0.06, 0.052, 0.045], 8), SKIN, [0, 0, 0],
               outline=True)]))
    hand_obj = obj("Hand", id="hand", active=False, pos=[0, -0.3, 0.073], scale=1.2, comps=[
        {"type": "Animator", "defaultState": "Grab"}], children=[
        shaped("Palm", rounded_box([0.46, 0.17, 0.42], 0.075), SKIN, [0, -0.05, -0.12], outline=True),
    ] + fingers)
    # The wrist and sleeve stay with the anchor when the hand flies to its rest at the level end.
    rig = obj("HandRig", id="handRig", active=False, pos=[0, -0.3, 0], scale=1.2, children=[
        shaped("Wrist", sweep([[0, -0.06, -0.3], [0, -0.1, -0.7], [0, -0.14, -1.05]], [0.15, 0.16, 0.17], 12), SKIN,
               [0, 0, 0], outline=True),
        # A frilled cuff and a soft sleeve behind it.
        shaped("Cuff", lathe([[0.17, 0.07], [0.23, 0.07], [0.26, 0], [0.23, -0.07], [0.17, -0.07], [0.17, 0.07]], 16),
               WHITE, [0, -0.13, -0.95], rot=[90, 0, 0], outline=True),
        shaped("Sleeve", lathe([[0.2, 0.35], [0.27, 0.3], [0.3, 0], [0.32, -0.5], [0, -0.5]], 16),
               [0.72, 0.5, 0.95], [0, -0.2, -1.55], rot=[85, 0, 0], outline=True),
    ])
    return obj("HandAnchor", id="handAnchor", pos=[0, 1, -400], comps=[
        {"type": "StackController", "parentPos": "#handAnchor", "handObj": "#hand", "rigObjs": "#handRig",
         "prefabMoney": "prefabs/money.json", "animHand": "#hand", "mechanicsSwitcher": "#switcher"},
    ], children=[
        hand_obj,
        rig,
        # Picks loose bouquets up and meets the end; it stays with the anchor when the hand flies off.
        obj("StackCollector", comps=[{"type": "StackObjectCollector"}, box([2.0, 2.0, 1.2], trigger=True)]),
    ])


def confetti():
    """Showered in front of the camera at a won level (the interface plays it), in four colours."""
    colours = [[1, 0.35, 0.55, 1], [1, 0.85, 0.25, 1], [0.35, 0.75, 1, 1], [0.55, 0.9, 0.4, 1]]

    def shower(name, colour, seed, id=None):
        return obj(name, id=id, comps=[particles(colour, rate=45, looping=False, play=False, life=3.0, speed=2.5,
                                                 size=0.22, gravity=0.12, radius=2.5, duration=1.2, seed=seed,
                                                 maxp=150)])
    root = shower("Confetti", colours[0], 61, id="confetti")
    root["position"] = [0, 2.6, 7]
    root["children"] = [shower("Confetti%d" % i, c, 62 + i) for i, c in enumerate(colours[1:])]
    return root


def switcher():
    return obj("MechanicsSwitcher", id="switcher", pos=[0, -50, -300], comps=[
        {"type": "MechanicsSwitcher", "startPos": "#runnerStart", "playerEndPos": "#handOverPos",
         "camStartPos": "#runnerCam"},
        box([16, 4, 1], [0, 2, 0], trigger=True),
    ], children=[
        obj("RunnerStart", id="runnerStart", pos=[0, 1, 12]),
        obj("HandOverPos", id="handOverPos", pos=[-2.2, 0, 6]),
        obj("RunnerCam", id="runnerCam", pos=[0, 10.5, 1.5], rot=[40, 0, 0]),
        # Low posts and a line on the ground, so that the camera's glide to the runner view sees past them.
        obj("Marker", children=[
            part("PostL", "Cylinder", [1, 0.8, 0.9], [-4.4, 0.7, 0], [0.3, 1.4, 0.3]),
            part("PostR", "Cylinder", [1, 0.8, 0.9], [4.4, 0.7, 0], [0.3, 1.4, 0.3]),
            part("FlagL", "Cube", [1, 0.45, 0.65], [-4.1, 1.25, 0], [0.6, 0.35, 0.05]),
            part("FlagR", "Cube", [1, 0.45, 0.65], [4.1, 1.25, 0], [0.6, 0.35, 0.05]),
            part("Line", "Cube", WHITE, [0, 0.02, 0], [8, 0.03, 0.5], shadow=False),
        ]),
    ])


def scene(levels, flower_pool, bouquet_pool):
    objects = [
        obj("GameManager", comps=[{"type": "GameManager"}]),
        obj("LevelHandler", comps=[{"type": "LevelHandler", "pool": "#levelPool",
                                    "allLevels": ["levels/%s.json" % n for n in levels]}],
            children=[obj("LevelPool", id="levelPool")]),
        obj("TouchHandler", comps=[{"type": "TouchHandler", "img_outerCircle": "#joyRing",
                                    "img_innerCircle": "#joyKnob", "useJoystick": False}]),
        obj("PoolManager", comps=[{"type": "PoolManager", "pools": [
            {"objectPrefab": "prefabs/flower.json", "poolSize": flower_pool},
            {"objectPrefab": "prefabs/bouquet.json", "poolSize": bouquet_pool}]}]),
        obj("PrizeRule", id="prizeRule", comps=[{"type": "PrizeRule", "rules": [
            {"requiredPassCount": 3, "sprite": "prize_bag"},
            {"requiredPassCount": 4, "sprite": "prize_shoes"},
            {"requiredPassCount": 5, "sprite": "prize_dress"}]}]),
        obj("PrizeHandler", comps=[{"type": "PrizeHandler", "prefab": "prefabs/prize_view.json",
                                    "prizeRule": "#prizeRule"}]),
        obj("Vibrator", comps=[{"type": "Vibrator"}]),
        obj("SoundPlayer", comps=[{"type": "SoundPlayer"}]),
        obj("AnalyticsHandler", comps=[{"type": "AnalyticsHandler"}]),
        obj("EventSystem", comps=[{"type": "EventSystem"}]),
        obj("WomanStartPos", id="womanStartPos", pos=[0, 0, 0]),
        obj("CamStartGirl", id="camStartGirl", pos=[0, 9.5, -9.5], rot=[38, 0, 0]),
        obj("CameraRig", pos=[0, 2.6, -13], rot=[6, 0, 0], comps=[
            {"type": "CameraController", "posStartGirl": "#camStartGirl"}], children=[
            obj("Camera", tag="MainCamera", comps=[{"type": "Camera", "fieldOfView": 60, "farClipPlane": 400,
                                                    "backgroundColor": [0.62, 0.85, 1.0, 1]},
                                                   # Shots in the switcher's space and the money column's.
                                                   {"type": "CameraFraming",
                                                    "handOver": {"eye": [-0.4, 6, -5.5], "look": [-0.6, 2.6, 16],
                                                                 "blend": 3.0},
                                                    "money": {"eye": [8, 1, -16], "look": [0.9, -2.5, 0.45],
                                                              "blend": 1.5}}], children=[
                confetti()])]),
        woman(),
        hand(),
        switcher(),
        ui(),
    ]
    return {"objects": objects}


# ------------------------------------------------------------- prefabs

def flower_prefab():
    petals = [part("Petal%d" % i, "Sphere", PETAL, [0.16 * math.sin(a), 0, 0.16 * math.cos(a)],
                   [0.2, 0.08, 0.26], rot=[0, math.degrees(a), 0], shadow=False,
                   bottom=PETAL, top=PETAL_TIP)
              for i, a in enumerate([2 * math.pi * k / 6 for k in range(6)])]
    # The wilted head of a wrong door's flowers: brown, shrivelled petals hanging off a bent neck.
    withered = [part("Withered%d" % i, "Sphere", WITHERED, [0.13 * math.sin(a), -0.05, 0.13 * math.cos(a)],
                     [0.16, 0.06, 0.22], rot=[-35, math.degrees(a), 0], shadow=False)
                for i, a in enumerate([2 * math.pi * k / 5 for k in range(5)])]
    return single(obj("Flower", id="flower", tag="Flower", comps=[
        {"type": "Flower", "anim": "#flower", "head": "#flowerHead", "wiltedHead": "#wiltedHead"},
        {"type": "Animator", "defaultState": "None"},
        sphere(0.45, [0, 0.5, 0], trigger=True),
    ], children=[
        part("Stem", "Cylinder", STEM, [0, 0.3, 0], [0.06, 0.6, 0.06], shadow=False),
        part("Leaf", "Sphere", GRASS_DARK, [0.1, 0.25, 0], [0.2, 0.04, 0.1], rot=[0, 0, 20], shadow=False),
        obj("Petals", id="flowerHead", pos=[0, 0.62, 0], children=petals + [
            part("Heart", "Sphere", GOLD, [0, 0.03, 0], 0.14, shadow=False)]),
        obj("Wilted", id="wiltedHead", active=False, pos=[0.12, 0.52, 0], rot=[0, 0, -70], children=withered + [
            part("DeadHeart", "Sphere", [0.3, 0.22, 0.12], [0, 0, 0], 0.12, shadow=False)]),
    ]))


def flower_trigger_prefab():
    # Reaches 23 units ahead of the woman and 3 behind, and wide enough (7 each side) that a
    # placement point never leaves it sideways: each placement gives one flower, opening as she nears.
    return single(obj("FlowerTrigger", comps=[{"type": "FlowerTrigger"}, box([14, 4, 26], [0, 1, 10], trigger=True)]))


def placement_prefab():
    return single(obj("Placement", tag="FlowerPlacement", comps=[sphere(0.25, [0, 0.3, 0], trigger=True)],
                      children=[part("Soil", "Cylinder", [0.45, 0.3, 0.18], [0, 0.015, 0], [0.42, 0.03, 0.42],
                                     shadow=False)]))


DAISY = extrude(petal_outline(8, inner=0.3), 0.2)
BLOSSOM = extrude(petal_outline(5, inner=0.45), 0.25)
SUNFLOWER = extrude(petal_outline(12, inner=0.55, points_per_petal=4), 0.15)
TULIP = lathe([[0.32, 0.5], [0.42, 0.2], [0.4, -0.1], [0.25, -0.4], [0, -0.5]], 10)
ROSE = lathe([[0, 0.32], [0.3, 0.3], [0.38, 0.12], [0.5, 0.2], [0.46, -0.1], [0.3, -0.4], [0, -0.45]], 10)
FOLIAGE = lathe([[0, 0.5], [0.35, 0.4], [0.5, 0], [0.4, -0.3], [0, -0.4]], 10)


def bouquet_look(kind):
    """The look of bouquet kind `kind`, drawn at a third of its size (the bouquet's root is scaled ~3): a
    holder and its flower heads, each kind a different shape and colour so that a stack reads at a glance."""
    ch = []
    # Holders: kind 0 a paper cone, 1 to 3 a vase (the hand holds them like a bottle), 4 and 5 a flower box.
    if kind == 0:
        # Pink paper opening wide round the daisies, so the bunch reads as flowers, not as a cone.
        ch.append(shaped("Wrap", lathe([[0, 0.03], [0.12, 0.03], [0.22, 0.15], [0.2, 0.1], [0.03, -0.22],
                                        [0, -0.23]], 12), WHITE, [0, 0, 0], outline=True,
                         bottom=[0.95, 0.55, 0.72, 1], top=[1, 0.85, 0.92, 1]))
        ch.append(shaped("Ribbon", lathe([[0.1, 0.01], [0.105, -0.04], [0.09, -0.04], [0.09, 0.01],
                                          [0.1, 0.01]], 12), [1, 0.35, 0.5], [0, -0.05, 0], shadow=False))
    elif kind == 1:
        ch.append(shaped("Vase", lathe([[0, -0.0], [0.07, 0.0], [0.06, -0.04], [0.13, -0.12], [0.12, -0.22],
                                        [0.08, -0.26], [0, -0.26]], 12), [0.45, 0.85, 0.85], [0, 0, 0], outline=True,
                         bottom=[0.35, 0.7, 0.75, 1], top=[0.7, 1, 0.95, 1]))
    elif kind == 2:
        ch.append(shaped("Vase", lathe([[0, 0.0], [0.08, 0.0], [0.06, -0.05], [0.07, -0.2], [0.1, -0.3],
                                        [0.09, -0.33], [0, -0.33]], 12), [0.35, 0.6, 1.0], [0, 0, 0], outline=True,
                         bottom=[0.3, 0.45, 0.95, 1], top=[0.6, 0.85, 1, 1]))
    elif kind == 3:
        ch.append(shaped("Vase", lathe([[0, 0.0], [0.1, 0.0], [0.09, -0.05], [0.14, -0.15], [0.13, -0.26],
                                        [0, -0.26]], 12), [1, 0.85, 0.3], [0, 0, 0], outline=True))
        ch.append(shaped("Handle", sweep([[0.1, -0.04, 0], [0.2, -0.08, 0], [0.19, -0.18, 0], [0.12, -0.2, 0]],
                                         [0.02], 6), [1, 0.85, 0.3], [0, 0, 0], shadow=False))
    else:
        colour = [0.75, 0.5, 0.3] if kind == 4 else [1, 0.8, 0.25]
        ch.append(shaped("Box", rounded_box([0.36, 0.16, 0.24], 0.03), colour, [0, -0.1, 0], outline=True))
        band = [0.95, 0.3, 0.3] if kind == 5 else [0.6, 0.38, 0.22]
        ch.append(shaped("Band", rounded_box([0.37, 0.04, 0.25], 0.015, 2), band, [0, -0.08, 0], shadow=False))
    ch.append(shaped("Leaves", FOLIAGE, [0.3, 0.7, 0.3], [0, 0.04, 0], scale=[0.24, 0.08, 0.24] if kind < 4 else
                     [0.36, 0.08, 0.24], shadow=False, bottom=[0.2, 0.5, 0.2, 1], top=[0.45, 0.85, 0.4, 1]))
    n = 3 + min(kind, 5)
    mixed = [PETAL, [1, 0.9, 0.3], [0.6, 0.4, 1.0], [1, 0.5, 0.25], [0.4, 0.75, 1.0], [1, 1, 1], [1, 0.3, 0.3],
             [0.9, 0.5, 1.0]]
    for i in range(n):
        a = 2 * math.pi * i / n + 0.3 * kind
        rad = 0.0 if (n > 4 and i == 0) else (0.06 + 0.01 * kind)
        if n > 4 and i > 0:
            a = 2 * math.pi * (i - 1) / (n - 1)
        at = [rad * math.sin(a), 0.1 + 0.025 * (i % 2) + (0.03 if rad == 0 else 0), rad * math.cos(a)]
        tilt = [0 if rad == 0 else -22 * math.cos(a), 0, 0 if rad == 0 else 22 * math.sin(a)]
        head = []
        if kind == 0:
            head = [shaped("Petals", DAISY, WHITE, [0, 0, 0], scale=[0.2, 0.2, 0.2], rot=[90, 0, 0], shadow=False),
                    part("Centre", "Sphere", [1, 0.8, 0.15], [0, 0.01, 0], [0.06, 0.035, 0.06], shadow=False)]
        elif kind == 1:
            head = [shaped("Petals", BLOSSOM, [1, 0.5, 0.68], [0, 0, 0], scale=[0.15, 0.15, 0.15], rot=[90, 0, 0],
                           shadow=False),
                    part("Centre", "Sphere", [1, 0.95, 0.6], [0, 0.012, 0], [0.04, 0.03, 0.04], shadow=False)]
        elif kind == 2:
            head = [shaped("Cup", TULIP, [0.62, 0.32, 1.0], [0, 0, 0], scale=[0.09, 0.11, 0.09], shadow=False,
                           bottom=[0.45, 0.2, 0.85, 1], top=[0.8, 0.55, 1, 1])]
        elif kind == 3:
            head = [shaped("Petals", SUNFLOWER, [1, 0.7, 0.1], [0, 0, 0], scale=[0.19, 0.19, 0.19], rot=[90, 0, 0],
                           shadow=False),
                    part("Centre", "Sphere", [0.45, 0.26, 0.1], [0, 0.012, 0], [0.09, 0.04, 0.09], shadow=False)]
        elif kind == 4:
            head = [shaped("Rose", ROSE, [0.95, 0.15, 0.25], [0, 0, 0], scale=[0.1, 0.1, 0.1], shadow=False,
                           bottom=[0.7, 0.05, 0.15, 1], top=[1, 0.3, 0.4, 1])]
        else:
            head = [shaped("Petals", BLOSSOM, mixed[i % len(mixed)], [0, 0, 0], scale=[0.15, 0.15, 0.15],
                           rot=[90, 0, 0], shadow=False),
                    part("Centre", "Sphere", [1, 0.95, 0.7], [0, 0.012, 0], [0.04, 0.03, 0.04], shadow=False)]
        ch.append(obj("Bloom%d" % i, pos=at, rot=tilt, children=head))
    return ch


def bouquet_prefab():
    looks = [obj("Look%d" % k, id="look%d" % k, active=(k == 0), children=bouquet_look(k)) for k in range(6)]
    # Bursts each time a converter machine raises the bouquet to its next look.
    burst = obj("StarBurst", id="burst", pos=[0, 0.1, 0], comps=[
        particles([1, 0.9, 0.5, 1], rate=0, burst=14, looping=False, play=False, life=0.6, speed=0.9, size=0.09,
                  gravity=0.2, radius=0.05, seed=70, maxp=14)])
    return single(obj("Bouquet", id="bouquet", tag="StackedFlower", scale=2.9962, comps=[
        # Loose bouquets a level lays on the track may be collected; pooled ones are set so by the pool.
        {"type": "StackObjects", "canCollect": True, "idObjects": ["#look%d" % k for k in range(6)],
         "col": "#bouquet", "psConvert": "#burst"},
        box([0.4, 0.5, 0.4], trigger=True),
    ], children=looks + [burst]))


def money_prefab():
    return single(obj("MoneyPiece", children=[
        part("Bills", "Cube", [0.45, 0.8, 0.4], [0, 0, 0], [2.2, 0.36, 1.1]),
        part("Band", "Cube", [0.95, 0.95, 0.8], [0, 0, 0], [0.3, 0.38, 1.12], shadow=False),
    ]))


def multiplier_cube_prefab():
    # Stands at height 1.29 (the level end puts it there); the tile lies on the ground.
    return single(obj("MultiplierCube", id="cube", tag="Multiplier", comps=[
        {"type": "LevenEndTrigger", "col": "#cube", "mr": "#tile", "txt": "#label", "psReached": "#sparkles"},
        box([9, 2.6, 0.8], trigger=True),
    ], children=[
        obj("Tile", id="tile", pos=[0, -1.16, 0], scale=[7.4, 0.24, 5.6], comps=[mesh("Cube", WHITE, False)]),
        obj("StarSparkles", id="sparkles", pos=[0, -0.6, 0], comps=[
            particles([1, 0.95, 0.6, 1], rate=0, burst=30, looping=False, play=False, life=0.9, speed=3,
                      size=0.3, gravity=0.4, radius=2.5, seed=81, maxp=30)]),
        obj("CubeLabel", id="label", pos=[0, -0.95, -1.2], rot=[80, 0, 0], comps=[
            {"type": "TextMesh", "text": "x1", "characterSize": 0.9, "color": [1, 1, 1, 1], "anchor": "MiddleCenter",
             "bold": True}]),
    ]))


def earning_box_prefab():
    return single(obj("EarningBox", comps=[{"type": "EarningBox", "mr": "#box", "txt": "#label"}], children=[
        # Wide, with the value on the right: the money column rises in front of the middle of the boxes,
        # and the value it passes shows beside it.
        obj("Box", id="box", scale=[5.4, 1.66, 1.6], comps=[mesh("Cube", WHITE, False)]),
        obj("BoxLabel", id="label", pos=[1.55, 0, -0.82], comps=[
            {"type": "TextMesh", "text": "20$", "characterSize": 0.6, "color": [1, 1, 1, 1], "anchor": "MiddleCenter",
             "bold": True}]),
    ]))


def prize_view_prefab():
    return single(obj("PrizeView", id="prizeView", comps=[
        rect(pos=(0, -230), size=(460, 460)),
        {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": True},
        {"type": "PrizeCanvas", "canvasGroup": "#prizeView", "img_prizeBg": "#prizeBg",
         "img_prizeVisible": "#prizeFill", "img_sunShine": "#sunShine", "txt_percentage": "#percentage",
         "btnReceivePrize": "#receiveButton"},
    ], children=[
        obj("SunShine", id="sunShine", active=False, comps=[rect(size=(680, 680)),
                                                            image([1, 0.95, 0.6, 0.8], "sunshine")]),
        # A solid disc behind the prize keeps it readable over whatever the level end shows.
        obj("PrizeDisc", comps=[rect(size=(450, 450)), image([1, 0.97, 0.92, 1], "circle")]),
        obj("PrizeRing", comps=[rect(size=(466, 466)), image([1, 0.8, 0.3, 1], "ring")]),
        # The part not yet won: the prize in a deep shade of its colours; the won part fills in bright.
        obj("PrizeBg", id="prizeBg", comps=[rect(size=(360, 360)), image([0.42, 0.38, 0.5, 1], "prize_bag",
                                                                         preserveAspect=True)]),
        obj("PrizeFill", id="prizeFill", comps=[rect(size=(360, 360)),
                                               image(WHITE + [1], "prize_bag", fillAmount=0, fillMethod="Vertical",
                                                     fillOrigin=0, preserveAspect=True)]),
        obj("Percentage", id="percentage", comps=[rect((0.5, 0), pos=(0, -40), size=(400, 100)),
                                                 text("%0", TYPE_HEADING)]),
        # Taking the prize only puts the view away; the next-level button follows by itself.
        obj("ReceiveButton", id="receiveButton", active=False, comps=[
            rect((0.5, 0), pos=(0, -170), size=(420, 130)), image([1, 0.75, 0.2, 1], "rounded", raycast=True),
            button(call("prizeView", "CanvasGroup", "SetAlpha", 0.0))],
            children=[obj("ReceiveLabel", comps=[full_rect(), text("CLAIM", TYPE_BODY)])]),
    ]))


def obstacle_prefabs():
    out = {}
    out["obstacle_rock"] = single(obj("ObstacleRock", tag="Obstacle", comps=[
        box([1.6, 1.6, 1.4], [0, 0.8, 0], trigger=True)], children=[
        part("Rock", "Sphere", STONE, [0, 0.55, 0], [1.6, 1.1, 1.3], outline=True),
        part("Moss", "Sphere", GRASS_DARK, [0.2, 1.0, 0.1], [0.6, 0.25, 0.5]),
    ]))
    out["obstacle_puddle"] = single(obj("ObstaclePuddle", tag="Obstacle", comps=[
        # Inside the mud's rim: stepping on the very edge is no hit.
        box([2.2, 1.0, 1.8], [0, 0.5, 0], trigger=True)], children=[
        shaped("Mud", lathe([[0, 0.03], [0.42, 0.03], [0.5, 0.015], [0.5, 0], [0, 0]], 24), [0.45, 0.32, 0.22],
               [0, 0.01, 0], scale=[2.4, 1, 2.0], shadow=False),
        shaped("Water", lathe([[0, 0.04], [0.38, 0.04], [0.4, 0.03], [0, 0.03]], 24), [0.45, 0.55, 0.75],
               [0.1, 0.01, -0.05], scale=[1.9, 1, 1.5], shadow=False),
        part("Splash", "Sphere", [0.5, 0.36, 0.24], [0.7, 0.08, 0.5], [0.4, 0.12, 0.3], shadow=False),
    ]))
    out["obstacle_cactus"] = single(obj("ObstacleCactus", tag="Obstacle", comps=[
        box([1.2, 2.4, 1.0], [0, 1.2, 0], trigger=True)], children=[
        shaped("Trunk", sweep([[0, 0.3, 0], [0, 1.2, 0], [0, 2.05, 0]], [0.3, 0.29, 0.26], 12), [0.3, 0.62, 0.3],
               [0, 0, 0], outline=True),
        shaped("ArmL", sweep([[0, 1.05, 0], [-0.45, 1.1, 0], [-0.55, 1.3, 0], [-0.55, 1.65, 0]], [0.15, 0.15, 0.14,
                                                                                           0.12], 10),
               [0.3, 0.62, 0.3], [0, 0, 0], outline=True),
        shaped("ArmR", sweep([[0, 1.35, 0], [0.42, 1.4, 0], [0.52, 1.6, 0], [0.52, 1.9, 0]], [0.14, 0.14, 0.13,
                                                                                          0.11], 10),
               [0.3, 0.62, 0.3], [0, 0, 0], outline=True),
        part("Flower", "Sphere", [1, 0.45, 0.65], [0, 2.32, 0], [0.3, 0.16, 0.3], shadow=False),
        shaped("Pot", lathe([[0, 0.45], [0.5, 0.45], [0.5, 0.36], [0.44, 0.34], [0.36, 0], [0, 0]], 14),
               [0.85, 0.45, 0.28], [0, 0, 0], outline=True),
    ]))
    # Moves across the track (MoveRoutine); its run is set by the level.
    out["obstacle_bee"] = single(obj("ObstacleBee", tag="Obstacle", comps=[
        {"type": "MoveRoutine", "targetOffset": 5},
        box([1.4, 2.0, 1.0], [0, 1.2, 0], trigger=True)], children=[
        part("BeeBody", "Sphere", [1, 0.85, 0.1], [0, 1.3, 0], [0.9, 0.7, 1.1], outline=True),
        part("Stripe", "Cylinder", [0.15, 0.1, 0.05], [0, 1.3, 0.12], [0.86, 0.14, 0.66], rot=[90, 0, 0]),
        part("Stripe2", "Cylinder", [0.15, 0.1, 0.05], [0, 1.3, -0.2], [0.74, 0.12, 0.56], rot=[90, 0, 0]),
        part("EyeL", "Sphere", [0.1, 0.08, 0.1], [-0.18, 1.42, -0.5], 0.16, shadow=False),
        part("EyeR", "Sphere", [0.1, 0.08, 0.1], [0.18, 1.42, -0.5], 0.16, shadow=False),
        part("Sting", "Cone", [0.15, 0.1, 0.05], [0, 1.3, 0.62], [0.14, 0.3, 0.14], rot=[90, 0, 0], shadow=False),
        part("WingL", "Sphere", [0.9, 0.95, 1, 0.7], [-0.4, 1.75, 0], [0.6, 0.1, 0.4], rot=[0, 0, 20]),
        part("WingR", "Sphere", [0.9, 0.95, 1, 0.7], [0.4, 1.75, 0], [0.6, 0.1, 0.4], rot=[0, 0, -20]),
    ]))
    # A spinning sprinkler bar (RotateAround about its own up axis).
    out["obstacle_sprinkler"] = single(obj("ObstacleSprinkler", tag="Obstacle", comps=[
        {"type": "RotateAround", "axis": [0, 1, 0], "speed": 90},
        box([4.0, 1.2, 0.6], [0, 0.9, 0], trigger=True)], children=[
        part("Hub", "Cylinder", [0.3, 0.5, 0.9], [0, 0.5, 0], [0.5, 1.0, 0.5]),
        part("Bar", "Cube", [0.35, 0.75, 1.0], [0, 0.95, 0], [4.0, 0.2, 0.3]),
        part("NozzleL", "Sphere", [0.8, 0.9, 1], [-2.0, 0.95, 0], 0.3),
        part("NozzleR", "Sphere", [0.8, 0.9, 1], [2.0, 0.95, 0], 0.3),
    ]))
    # Runner half: a hedge wall sliding across (MoveRoutine) and a spinning windmill blade (RotateAround about z).
    out["obstacle_hedge"] = single(obj("ObstacleHedge", tag="Obstacle", comps=[
        {"type": "MoveRoutine", "targetOffset": 4},
        box([2.6, 2.4, 1.0], [0, 1.2, 0], trigger=True)], children=[
        part("Hedge", "Cube", GRASS_DARK, [0, 1.1, 0], [2.6, 2.2, 1.0]),
        part("Top", "Sphere", GRASS, [0, 2.2, 0], [2.6, 0.6, 1.0]),
    ]))
    out["obstacle_windmill"] = single(obj("ObstacleWindmill", children=[
        part("Post", "Cylinder", WOOD, [0, 1.0, 0.6], [0.3, 2.0, 0.3]),
        obj("Blades", pos=[0, 1.4, 0], comps=[{"type": "RotateAround", "axis": [0, 0, 1], "speed": 120},
                                              box([4.2, 0.6, 0.6], trigger=True)], tag="Obstacle", children=[
            part("Blade", "Cube", [1, 0.95, 0.85], [0, 0, 0], [4.2, 0.5, 0.2]),
            part("Cap", "Sphere", [1, 0.4, 0.4], [0, 0, -0.15], 0.45),
        ]),
    ]))
    out["obstacle_fence"] = single(obj("ObstacleFence", tag="Obstacle", comps=[
        box([3.0, 2.0, 0.8], [0, 1.0, 0], trigger=True)], children=[
        part("RailTop", "Cube", WOOD, [0, 1.5, 0], [3.0, 0.25, 0.2]),
        part("RailLow", "Cube", WOOD, [0, 0.8, 0], [3.0, 0.25, 0.2]),
        part("PostL", "Cube", WOOD, [-1.4, 0.9, 0], [0.25, 1.8, 0.25]),
        part("PostR", "Cube", WOOD, [1.4, 0.9, 0], [0.25, 1.8, 0.25]),
    ]))
    return out


def converter_prefab():
    # The root stands at the top beam (y 3.2) so that the number label sits there; the level sets id and label.
    return single(obj("ConverterMachine", comps=[
        {"type": "ConverterMachine", "id": 1, "signs": ["#sign%d" % k for k in range(1, 6)]},
        {"type": "TextMesh", "text": "1", "characterSize": 1.0, "color": [1, 1, 1, 1], "anchor": "MiddleCenter",
         "bold": True},
        box([3.6, 3.2, 1.2], [0, -1.6, 0], trigger=True),
    ], children=[
        # An arch: a rounded beam on two pillars, a gold trim, a shimmering curtain.
        shaped("Beam", rounded_box([4.4, 0.8, 0.9], 0.3), [0.62, 0.4, 0.95], [0, 0.1, 0.2], outline=True),
        shaped("Trim", rounded_box([4.0, 0.16, 0.95], 0.07, 2), GOLD, [0, -0.12, 0.2], shadow=False),
        shaped("PillarL", rounded_box([0.42, 3.2, 0.9], 0.16), [0.75, 0.55, 1.0], [-2.0, -1.6, 0.2], outline=True),
        shaped("PillarR", rounded_box([0.42, 3.2, 0.9], 0.16), [0.75, 0.55, 1.0], [2.0, -1.6, 0.2], outline=True),
        part("Curtain", "Cube", [0.85, 0.7, 1.0, 0.5], [0, -1.6, 0.3], [3.6, 3.0, 0.05], shadow=False),
        obj("Sparkles", pos=[0, -1.0, 0], comps=[
            particles([1, 0.9, 1, 1], rate=8, life=1.2, speed=0.6, size=0.15, radius=1.5, seed=21)]),
        # Its sign above the arch: the look it turns bouquets into, turning on a plate (the machine shows the one).
        obj("Signs", pos=[0, 1.9, 0.2], children=[
            obj("Sign%d" % k, id="sign%d" % k, active=False, children=[
                part("Plate", "Cylinder", WHITE, [0, 0, 0.35], [2.0, 0.12, 2.0], rot=[90, 0, 0], shadow=False,
                     outline=True),
                obj("Look", pos=[0, -0.45, -0.15], scale=3.6,
                    comps=[{"type": "RotateAround", "axis": [0, 1, 0], "speed": 60}], children=bouquet_look(k)),
            ]) for k in range(1, 6)]),
    ]))


def bumper_prefab():
    # A solid mushroom: when the woman bumps it, its rule for "Player" puffs spores and bounces it.
    return single(obj("Bumper", id="bumper", comps=[
        {"type": "Animator", "defaultState": "Idle", "clips": [{"state": "Bounce", "length": 0.4}]},
        {"type": "MCollisionHandler", "rules": [
            {"_tag": "Player", "evt": [call("puff", "ParticleSystem", "Play", True),
                                       call("bumper", "Animator", "SetTrigger", "Bounce")]}]},
        box([1.8, 1.6, 1.2], [0, 0.8, 0]),
    ], children=[
        part("Stalk", "Cylinder", [1, 0.95, 0.85], [0, 0.45, 0], [0.5, 0.9, 0.5]),
        part("Cap", "Sphere", [0.95, 0.25, 0.3], [0, 1.05, 0], [1.8, 0.8, 1.8], outline=True),
        part("Dot1", "Sphere", WHITE, [0.4, 1.35, 0.3], 0.25, shadow=False),
        part("Dot2", "Sphere", WHITE, [-0.45, 1.3, -0.2], 0.22, shadow=False),
        obj("Puff", id="puff", pos=[0, 1.4, 0], comps=[
            particles([1, 0.95, 0.6, 1], rate=0, burst=30, looping=False, play=False, life=0.9, speed=3,
                      size=0.22, gravity=0.3, radius=0.5, seed=31)]),
    ]))


def flower_ring_prefab():
    return single(obj("FlowerRing", comps=[{"type": "FlowerCircle", "prefab": "prefabs/placement.json",
                                           "rules": [{"distance": 0.9, "count": 5}, {"distance": 1.8, "count": 10},
                                                     {"distance": 2.7, "count": 15}]}],
                      children=[part("Bed", "Cylinder", [0.5, 0.75, 0.35], [0, 0.01, 0], [6.2, 0.02, 6.2],
                                     shadow=False)]))


def weather_gate_prefab(good_left):
    """A gate with two doors; the good one (sun) is on the left or the right."""
    gx = -1.75 if good_left else 1.75
    bx = -gx
    fresh = []
    for i in range(11):
        for dx in (-0.45, 0.45):
            fresh.append(obj("Fresh%d" % len(fresh), id="fresh%d" % len(fresh), pos=[gx + dx, 0, 16 + 2 * i]))
    rotten = []
    for i in range(5):
        for dx in (-0.45, 0.45):
            rotten.append(obj("Rotten%d" % len(rotten), id="rotten%d" % len(rotten), pos=[bx + dx, 0, 16 + 3 * i]))

    # The good door's sign is a smiling sun, the bad one's a storm cloud with a lightning bolt.
    sun_rays = [[(0.5 if k % 2 == 0 else 0.36) * math.cos(math.pi * k / 12),
                 (0.5 if k % 2 == 0 else 0.36) * math.sin(math.pi * k / 12)] for k in range(24)]
    bolt = [[-0.08, 0.5], [0.22, 0.5], [0.06, 0.12], [0.24, 0.12], [-0.16, -0.5], [-0.02, -0.04], [-0.2, -0.04]]

    def door(name, id, x, correct):
        if correct:
            sign = [shaped("SunRays", extrude(sun_rays, 0.12), [1, 0.7, 0.1], [0, 3.75, -0.05], scale=1.7,
                           outline=True),
                    shaped("Sun", lathe([[0, 0.1], [0.45, 0.08], [0.5, 0], [0.45, -0.08], [0, -0.1]], 20),
                           [1, 0.88, 0.25], [0, 3.75, -0.15], rot=[90, 0, 0], scale=1.0, outline=True)]
        else:
            sign = [part("Cloud%d" % i, "Sphere", [0.55, 0.57, 0.65], [dx, 3.75 + dy, 0], s, outline=True)
                    for i, (dx, dy, s) in enumerate([(-0.4, 0, 0.7), (0.35, 0.05, 0.8), (0, 0.3, 0.7)])]
            sign.append(shaped("Bolt", extrude(bolt, 0.12), [1, 0.85, 0.1], [0.05, 3.3, -0.45], scale=1.3,
                               outline=True))
        frame = [0.45, 0.85, 0.4] if correct else [0.62, 0.5, 0.5]
        return obj(name, id=id, pos=[x, 0, 0], comps=[
            {"type": "Door", "isCorrect": correct, "parentGate": "#gate"},
            box([3.3, 3.0, 0.6], [0, 1.5, 0], trigger=True)], children=[
            shaped("Top", rounded_box([3.4, 0.34, 0.42], 0.14), frame, [0, 3.05, 0], outline=True),
            part("Glass", "Cube", frame + [0.3], [0, 1.5, 0], [3.2, 3.0, 0.05], shadow=False),
        ] + sign)

    def area(name, x, z, is_enter, is_good, depth):
        return obj(name, pos=[x, 0, z], comps=[{"type": "GateAreaTrigger", "isEnter": is_enter, "isGood": is_good},
                                               box([8, 3, depth], [0, 1.5, 0], trigger=True)])

    return single(obj("WeatherGate", id="gate", comps=[
        {"type": "WeatherGate", "ps_correct": "#psCorrect", "ps_wrong": "#psWrong",
         "correctAnimTrigger": "#goodAreas", "wrongAnimTrigger": "#badAreas", "psRotten": "#psRotten",
         "psButterfly": "#psButterfly", "mesh_grass": "#grass", "mesh_desert": "#desert",
         "freshFlowerPos": ["#" + f["id"] for f in fresh], "rottenFlowerPos": ["#" + f["id"] for f in rotten]},
    ], children=[
        door("DoorLeft", "doorLeft", -1.75, good_left),
        door("DoorRight", "doorRight", 1.75, not good_left),
        part("PostMiddle", "Cylinder", WHITE, [0, 1.6, 0], [0.3, 3.2, 0.3]),
        part("PostLeft", "Cylinder", WHITE, [-3.5, 1.6, 0], [0.3, 3.2, 0.3]),
        part("PostRight", "Cylinder", WHITE, [3.5, 1.6, 0], [0.3, 3.2, 0.3]),
        obj("Desert", id="desert", pos=[0, 0.02, 20], scale=[7.6, 1, 40], comps=[mesh("Plane", SAND)]),
        obj("Grass", id="grass", pos=[0, 0.03, 20], scale=[7.6, 1, 40],
            comps=[mesh("Plane", GRASS, floats={"_Dissolve": 1})]),
        obj("CorrectEffect", id="psCorrect", active=False, pos=[gx, 3, 1], comps=[
            particles([1, 0.9, 0.3, 1], rate=0, burst=40, looping=False, life=1.4, speed=5, size=0.25,
                      gravity=0.5, radius=1, seed=41)]),
        # Rain over the wrong side where she walks on, from a grey cloud ahead.
        obj("Rain", id="psWrong", active=False, pos=[bx, 4, 20], comps=[
            particles([0.5, 0.66, 1.0, 0.9], rate=90, looping=True, life=0.8, speed=1, size=0.34, gravity=1.2,
                      radius=4, shape="Sphere", seed=42, maxp=120)], children=[
            part("Cloud%d" % i, "Sphere", [0.6, 0.62, 0.7], [dx, 3.6 + dy, 10 + dz], [sx, sx * 0.55, sx * 0.8],
                 shadow=False) for i, (dx, dy, dz, sx) in enumerate([(-1.1, 0, 0, 2.2), (0.3, 0.35, 0.4, 2.8),
                                                                    (1.5, 0, -0.3, 2.0)])]),
        obj("Rot", id="psRotten", pos=[0, 0.6, 20], comps=[
            particles([0.35, 0.3, 0.2, 1], rate=12, life=2.0, speed=0.4, size=0.2, radius=4, seed=43)]),
        obj("Butterflies", id="psButterfly", active=False, pos=[gx, 1.5, 14], comps=[
            particles([1, 0.6, 0.95, 1], rate=10, life=3.0, speed=1.0, size=0.3, radius=3, seed=44)]),
        obj("GoodAreas", id="goodAreas", active=False, children=[
            area("GoodEnter", 0, 1.5, True, True, 2.5), area("GoodExit", 0, 40, False, True, 1.0)]),
        obj("BadAreas", id="badAreas", active=False, children=[
            area("BadEnter", 0, 1.5, True, False, 2.5), area("BadExit", 0, 40, False, False, 1.0)]),
        obj("FreshFlowerPos", children=fresh),
        obj("RottenFlowerPos", children=rotten),
    ]))


END_POINTS = [(-4.6, 4), (4.6, 9), (-4.6, 14), (4.6, 19), (-4.6, 24)]


def level_end_prefab():
    women = []
    shirts = [[0.6, 0.8, 1.0], [1.0, 0.85, 0.4], [0.7, 1.0, 0.7], [1.0, 0.6, 0.5], [0.85, 0.7, 1.0]]
    for i, (x, z) in enumerate(END_POINTS):
        women.append(obj("EndWoman%d" % (i + 1), pos=[x + (-0.8 if x < 0 else 0.8), 0, z],
                         rot=[0, 90 if x < 0 else -90, 0], children=[
            obj("Model", id="endWoman%d" % (i + 1), comps=[{"type": "Animator", "defaultState": "Idle"}],
                children=person(shirts[i], SKIRT if i % 2 else JEANS)),
            obj("Vase", pos=[0, 0, 0.9], children=[
                part("Vase", "Cylinder", [0.9, 0.95, 1.0], [0, 0.5, 0], [0.5, 1.0, 0.5])]),
        ]))
    points = [obj("EndPoint%d" % (i + 1), id="endPoint%d" % (i + 1), pos=[x, 1.2, z])
              for i, (x, z) in enumerate(END_POINTS)]
    return single(obj("LevelEnd", comps=[
        {"type": "LevelEnd", "endPositions": ["#endPoint%d" % (i + 1) for i in range(len(END_POINTS))],
         "prefabLevelEndTrigger": "prefabs/multiplier_cube.json", "prefabEanringBox": "prefabs/earning_box.json",
         "endPos": "#endPos", "handEndPos": "#handEndPos", "endBoxesStartPos": "#boxesStart",
         "moneyPoses": "#moneyPos", "colorStart": [1, 0.55, 0.75, 1], "colorEnd": [0.55, 0.35, 1, 1],
         "earningColors": [[1, 0.8, 0.3, 1], [1, 0.45, 0.6, 1], [0.6, 0.4, 1, 1], [0.3, 0.8, 1, 1]],
         "endWomanAnims": ["#endWoman%d" % (i + 1) for i in range(len(END_POINTS))]},
    ], children=[
        obj("Finish", tag="Finish", comps=[box([14, 5, 1.0], [0, 1.5, 0], trigger=True)], children=[
            part("Checker%d" % i, "Cube", WHITE if i % 2 == 0 else [0.15, 0.15, 0.2], [-3.5 + i, 0.02, 0],
                 [1, 0.03, 1], shadow=False) for i in range(8)] + [
            part("PostL", "Cylinder", GOLD, [-4.4, 2.2, 0], [0.35, 4.4, 0.35]),
            part("PostR", "Cylinder", GOLD, [4.4, 2.2, 0], [0.35, 4.4, 0.35]),
            part("Banner", "Cube", [1, 0.4, 0.6], [0, 4.5, 0], [9.2, 0.9, 0.25]),
        ]),
        # The level end moves these when it builds itself (end of the cube row, the hand's rest, the tower).
        obj("EndPos", id="endPos", tag="End", comps=[box([14, 6, 1.0], [0, 3, 0], trigger=True)]),
        obj("HandEndPos", id="handEndPos", pos=[0, 1.5, 0], rot=[-10, 0, 0]),
        obj("BoxesStart", id="boxesStart"),
        obj("MoneyPos", id="moneyPos"),
        obj("EndGround", pos=[0, 0.015, 45], scale=[9.6, 1, 100], comps=[mesh("Plane", [0.99, 0.88, 0.92])]),
    ] + points + women))


# ------------------------------------------------------------- scenery

def decor_prefabs():
    """What stands beside the track in generated levels: one small prefab each, so a level names it in a line."""
    return {
        "decor_tree": single(obj("Tree", children=[
            part("Trunk", "Cylinder", WOOD, [0, 1.0, 0], [0.4, 2.0, 0.4]),
            part("Crown", "Sphere", GRASS_DARK, [0, 2.7, 0], [2.4, 2.2, 2.4], bottom=GRASS_DARK, top=GRASS)])),
        "decor_bush": single(obj("Bush", children=[
            part("Leaves", "Sphere", GRASS_DARK, [0, 0.5, 0], [1.6, 1.0, 1.4]),
            part("Blossom", "Sphere", [1, 0.75, 0.85], [0.3, 0.9, 0.2], 0.35, shadow=False)])),
        "decor_pine": single(obj("Pine", children=[
            part("Trunk", "Cylinder", WOOD, [0, 0.6, 0], [0.35, 1.2, 0.35]),
            part("Lower", "Cone", [0.2, 0.5, 0.3], [0, 1.9, 0], [2.2, 2.0, 2.2]),
            part("Upper", "Cone", [0.25, 0.58, 0.34], [0, 3.1, 0], [1.5, 1.6, 1.5])])),
        "decor_boulder": single(obj("Boulder", children=[
            part("Stone", "Sphere", STONE, [0, 0.6, 0], [2.0, 1.2, 1.6]),
            part("Pebble", "Sphere", [0.65, 0.63, 0.6], [0.9, 0.25, 0.5], [0.6, 0.5, 0.5])])),
    }


# Levels are not written here: the first six are JSON made by hand and
# `bloomrun generate` writes the rest. The scene plays every level file of
# content/levels in number order; the pools are sized for the most any level
# may have in play at once (the generator keeps within them, `bloomrun check`
# verifies every level against them).
FLOWER_POOL = 150
BOUQUET_POOL = 28  # 17 handed over, 8 loose, 3 spare


def level_names():
    folder = os.path.join(ROOT, "levels")
    found = [(int(m.group(1)), m.group(0)[:-5]) for m in
             (re.fullmatch(r"level([0-9]+)\.json", f) for f in os.listdir(folder)) if m]
    return [name for _, name in sorted(found)]


def main():
    write("scenes/Game.json", scene(level_names(), FLOWER_POOL, BOUQUET_POOL))
    write("prefabs/flower.json", flower_prefab())
    write("prefabs/placement.json", placement_prefab())
    write("prefabs/flower_trigger.json", flower_trigger_prefab())
    write("prefabs/bouquet.json", bouquet_prefab())
    write("prefabs/money.json", money_prefab())
    write("prefabs/multiplier_cube.json", multiplier_cube_prefab())
    write("prefabs/earning_box.json", earning_box_prefab())
    write("prefabs/prize_view.json", prize_view_prefab())
    write("prefabs/level_end.json", level_end_prefab())
    write("prefabs/weather_gate_left.json", weather_gate_prefab(True))
    write("prefabs/weather_gate_right.json", weather_gate_prefab(False))
    write("prefabs/converter.json", converter_prefab())
    write("prefabs/bumper.json", bumper_prefab())
    write("prefabs/flower_ring.json", flower_ring_prefab())
    for name, doc in list(obstacle_prefabs().items()) + list(decor_prefabs().items()):
        write("prefabs/%s.json" % name, doc)


if __name__ == "__main__":
    main()
