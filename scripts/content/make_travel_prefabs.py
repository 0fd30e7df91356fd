#!/usr/bin/env python3
"""Writes the zone map markers and the gate with its car (data/prefabs/zone/), and puts a marker on every
site prefab. Run it again after changing a number here: python3 scripts/content/make_travel_prefabs.py
Site prefabs are edited in place (only their marker child and the site's mapMarkerEntity field), so it can
run after the scripts that write them.
"""
import json
import os

PREFABS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "prefabs")


def write(path, prefab):
    with open(os.path.join(PREFABS, path + ".json"), "w", encoding="utf-8") as out:
        json.dump(prefab, out, indent=1, ensure_ascii=False)
        out.write("\n")


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                 "pivot": list(pivot), "anchoredPosition": list(pos),
                                                 "sizeDelta": list(size)}}


def image(colour, sprite=None):
    f = {"color": colour, "raycastTarget": False}
    if sprite:
        f["sprite"] = sprite
        if sprite.startswith("emoji:"):
            f["preserveAspect"] = True
    return {"type": "Image", "fields": f}


def text(value, size, colour="#ffffff", outline="#2b3445"):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": colour, "fontStyle": "Bold",
                                       "alignment": "MiddleCenter", "raycastTarget": False, "wrap": False,
                                       "bestFit": True, "minFitSize": 18, "outlineWidth": 3,
                                       "outlineColor": outline}}


def node(name, components=None, children=None, active=True, transform=None):
    n = {"name": name}
    if transform:
        n["transform"] = transform
    if not active:
        n["active"] = False
    n["components"] = components or []
    if children:
        n["children"] = children
    return n


# --- Map markers: a badge over a site, shown on the zone map only ---

def marker(kind, extra_fields=None, icons=False):
    fields = {"canvasTransform": "Canvas", "lockedLayer": "Canvas/Locked", "unlockedLayer": "Canvas/Open",
              "markerLabel": "Canvas/Label"}
    fields.update(extra_fields or {})
    badge = [
        node("Open", [rect((150, 150)), image("#ffffff", "shape:Circle")], [
            node("Disc", [rect((132, 132)), image("#3f8f5a", "shape:Circle")]),
            node("Icon", [rect((92, 92)), image("#ffffff", "emoji:\U0001F4CD")]),
        ]),
        node("Locked", [rect((150, 150)), image("#ffffffcc", "shape:Circle")], [
            node("Disc", [rect((132, 132)), image("#7d8590", "shape:Circle")]),
            node("Icon", [rect((80, 80)), image("#ffffff", "emoji:\U0001F512")]),
        ], active=False),
        node("Label", [rect((440, 64), (0, -112)), text("SITE", 52)]),
    ]
    if icons:
        badge.append(node("Icons", [rect((240, 60), (0, 110))], [
            node("I%d" % i, [rect((56, 56), (-64 + 64 * i, 0)), image("#ffffff")], active=False) for i in range(3)]))
        fields["letterIconImages"] = ["Canvas/Icons/I%d" % i for i in range(3)]
    return node("MapMarker", [{"type": kind, "fields": fields}], [
        node("Canvas", [rect((460, 320)),
                        {"type": "Canvas", "fields": {"renderMode": "WorldSpace", "faceCamera": True,
                                                      "depthTest": False}}], badge,
             transform={"position": [0, 3.0, 0], "scale": 0.011}),
    ])


write("zone/MapMarker", marker("MapMarkerEntity"))
write("zone/ZooMapMarker", marker("ZooSiteMapMarker", icons=True))

# Every site prefab with its marker: icon, label (enclosures name themselves) and disc colour.
SITE_MARKERS = {
    "sites/Checkout": ("CheckoutSite", "\U0001F4B0", "CHECKOUT", "#d9902b"),
    "sites/TrashBin": ("TrashBinSite", "\U0001F5D1\ufe0f", "TRASH BIN", "#3f8f8a"),
    "sites/ChickenRun": ("ChickenMeatProductionSite", "\U0001F414", "CHICKEN RUN", "#c77b3a"),
    "sites/ChickenKitchen": ("ChickenTransformationSite", "\U0001F357", "KITCHEN", "#c9593a"),
    "sites/Grill": ("ChickenTransformationSite", "\U0001F356", "GRILL", "#b84a36"),
    "sites/MeatStorage": ("StorageSite", "\U0001F4E6", "STORAGE", "#8a6a44"),
    "sites/GrassField": ("GrassProductionSite", "\U0001F33E", "GRASS FIELD", "#6aa84f"),
    "sites/GrassMachine": ("GrassTransformationSite", "\U0001F96C", "GRASS MACHINE", "#4f8f3a"),
    "sites/FishingPier": ("FishingSite", "\U0001F3A3", "FISHING PIER", "#3a7fc4"),
    "sites/SeaweedBed": ("SeaweedProductionSite", "\U0001F33F", "SEAWEED BED", "#2f9a8a"),
    "sites/SushiBar": ("SushiTransformationSite", "\U0001F363", "SUSHI BAR", "#d0567a"),
    "sites/NewGround": ("UnlockableWrapperSite", "\U0001F6A7", "NEW GROUND", "#b08a3a"),
    "sites/StaffRoomFeed": ("StaffSite", "\U0001F96C", "FEEDERS", "#5a8f3a"),
    "sites/StaffRoomCleanPoo": ("StaffSite", "\U0001F9F9", "SWEEPERS", "#8a6ab0"),
    "sites/StaffRoomCashier": ("StaffSite", "\U0001F4B5", "CASHIERS", "#c9a02b"),
    "sites/StaffRoomFisher": ("StaffSite", "\U0001F3A3", "FISHERS", "#2f7fb0"),
    "sites/StaffRoomSecurity": ("StaffSite", "\U0001F46E", "GUARDS", "#3a4f8a"),
    "sites/EnclosureSavanna": ("ZooSite", "\U0001F43E", None, "#d08a2e"),
    "sites/EnclosureMeadow": ("ZooSite", "\U0001F43E", None, "#5aa05a"),
    "sites/EnclosureCoast": ("ZooSite", "\U0001F43E", None, "#3b8fc0"),
}


def add_marker(path, entry=None):
    """Edits the file's text, not its layout: one line joins the site's fields and one its children."""
    kind, icon, label, colour = entry or SITE_MARKERS[path]
    file = os.path.join(PREFABS, path + ".json")
    with open(file, encoding="utf-8") as f:
        source = f.read()
    prefab = json.loads(source)
    if any(c.get("name") == "MapMarker" for c in prefab.get("children", [])):
        return
    overrides = {"Canvas/Open/Icon": {"components": {"Image": {"sprite": "emoji:" + icon}}},
                 "Canvas/Open/Disc": {"components": {"Image": {"color": colour}}}}
    if label is not None:
        overrides["Canvas/Label"] = {"components": {"Text": {"text": label}}}
    child = {"prefab": "zone/ZooMapMarker" if kind == "ZooSite" else "zone/MapMarker", "name": "MapMarker",
             "overrides": overrides}
    kind_at = source.index('"type": "%s"' % kind) if kind else -1
    fields_at = source.index('"fields": {', kind_at) + len('"fields": {') if kind else -1
    if not kind:
        pass
    elif source[fields_at] == "\n":
        line = source[fields_at + 1:source.index("\n", fields_at + 1)]
        indent = line[:len(line) - len(line.lstrip())]
        source = source[:fields_at] + "\n" + indent + '"mapMarkerEntity": "MapMarker",' + source[fields_at:]
    else:
        source = source[:fields_at] + '"mapMarkerEntity": "MapMarker", ' + source[fields_at:]
    # The root's children close the file: "]" then "}".
    end = source.rstrip().rstrip("}").rstrip()
    assert end.endswith("]"), path + ": the root's children do not close the file"
    last = source.rindex("}", 0, len(end) - 1) + 1
    source = source[:last] + ",\n    " + json.dumps(child, ensure_ascii=False) + source[last:]
    with open(file, "w", encoding="utf-8") as out:
        out.write(source)
    json.loads(source)


def mark_sites(paths=None):
    for path in paths or SITE_MARKERS:
        add_marker(path)


# The keeper on the map: where you are.
KEEPER_MARKER = (None, "\U0001F9D1", "YOU", "#e0383e")


# --- The gate to the next zone: an arch in the east fence, a car, a road, the floor regions ---

def mesh(name, shape, colour, pos=(0, 0, 0), rot=None, scale=None):
    t = {"position": list(pos)}
    if rot:
        t["rotation"] = list(rot)
    if scale:
        t["scale"] = list(scale)
    return {"name": name, "transform": t,
            "components": [{"type": "MeshRenderer", "fields": {"shape": shape, "material": colour}}]}


def box(size, radius=None):
    if radius:
        return {"kind": "RoundedBox", "size": list(size), "radius": radius}
    return {"kind": "Box", "size": list(size)}


def cyl(radius, height, segments=14):
    return {"kind": "Cylinder", "radius": radius, "topRadius": radius, "height": height, "segments": segments}


def car(body="#2f9fd6", trim="#f4f1e8"):
    wheels = [mesh("Wheel%d" % i, cyl(0.24, 0.16), "#2b2b30", (x, 0.24, z), rot=(90, 0, 0))
              for i, (x, z) in enumerate([(-0.62, -0.52), (0.62, -0.52), (-0.62, 0.52), (0.62, 0.52)])]
    return node("Car", [], [
        mesh("Body", box((1.9, 0.46, 1.0), 0.12), body, (0, 0.46, 0)),
        mesh("Cabin", box((1.0, 0.42, 0.9), 0.14), trim, (-0.15, 0.86, 0)),
        mesh("Windshield", box((0.06, 0.3, 0.78)), "#9fd3ee", (0.37, 0.86, 0)),
        mesh("Stripe", box((1.92, 0.08, 1.02)), trim, (0, 0.5, 0)),
        mesh("LampL", box((0.05, 0.1, 0.2)), "#fff3b0", (0.96, 0.5, -0.3)),
        mesh("LampR", box((0.05, 0.1, 0.2)), "#fff3b0", (0.96, 0.5, 0.3)),
        mesh("Roof", cyl(0.12, 0.08, 10), "#e3564f", (-0.15, 1.12, 0)),
    ] + wheels, transform={"position": [1.0, 0, 1.1]})


def sign_board(label):
    return node("Signpost", [], [
        mesh("Post", cyl(0.07, 1.6, 8), "#7a5230", (0, 0.8, 0)),
        mesh("Board", box((1.5, 0.5, 0.08), 0.05), "#f7e7b9", (0, 1.55, 0)),
        node("Label", [rect((150, 44)), {"type": "Canvas", "fields": {"renderMode": "WorldSpace", "faceCamera": False}}],
             [node("Text", [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                                  "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
                                                                  "sizeDelta": [0, 0]}},
                            {"type": "Text", "fields": {"text": label, "fontSize": 30, "color": "#4a3424",
                                                        "fontStyle": "Bold", "raycastTarget": False,
                                                        "bestFit": True, "minFitSize": 10}}])],
             transform={"position": [0, 1.55, -0.05], "scale": 0.01}),
    ], transform={"position": [-2.2, 0, 2.0]})


def region(prefab, name, pos, icon):
    return {"prefab": prefab, "name": name, "transform": {"position": list(pos)},
            "overrides": {"Canvas/Content/Icon": {"components": {"Image": {"sprite": "emoji:" + icon}}}}}


gate = node("ZoneExit", [{"type": "GotoZoneRegion", "fields": {
    "nextZoneProgressUnlockIDRef": {"Value": 200, "FriendlyName": "Herbivore"},
    "previousGameplayScene": "None", "nextGameplayScene": "Herbivore",
    "hasNextZooLink": True, "hasPreviousZooLink": False,
    "graphicsRoot": "Graphics",
    "previousZoneActionInteractRegion": "PreviousRegion",
    "nextZoneActionInteractRegion": "NextRegion",
    "nextZoneUnlockInteractRegion": "UnlockRegion",
    "carTransform": "Graphics/Car", "carDestinationPoint": "CarDestination",
    "cameraFocusPoint": "FocusPoint", "cameraFocusOrthoSize": 8.0}}], [
    node("Graphics", [], [
        # The lane from the gate's lot out through the fence, and the arch over the gap.
        mesh("Road", box((9.6, 0.02, 1.6)), "#5d6670", (3.8, 0.012, 1.1)),
        mesh("RoadLine", box((9.0, 0.022, 0.08)), "#f4efe2", (3.8, 0.014, 1.1)),
        node("Arch", [{"type": "ZoneGate", "fields": {"width": 2.6, "height": 2.3, "pillarColor": "#6f7b87",
                                                      "beamColor": "#8d99a6", "signColor": "#f3e3b5",
                                                      "flagColor": "#3fa7d6"}}],
             transform={"position": [3.0, 0, 1.1], "rotation": [0, 90, 0]}),
        car(),
        sign_board("MEADOW \u2192"),
    ]),
    node("CarDestination", transform={"position": [16.0, 0, 1.1]}),
    node("FocusPoint", transform={"position": [0.8, 0, 0.4]}),
    region("regions/MoneyUnlockActionRegion", "UnlockRegion", (-1.5, 0, -1.2), "\U0001F697"),
    region("regions/ActionRegion", "NextRegion", (-1.5, 0, 1.1), "\U0001F697"),
    region("regions/ActionRegion", "PreviousRegion", (1.2, 0, -1.3), "\u21A9\ufe0f"),
])
write("zone/ZoneExit", gate)

if __name__ == "__main__":
    mark_sites()
    add_marker("player/Player", KEEPER_MARKER)
