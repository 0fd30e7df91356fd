#!/usr/bin/env python3
"""Writes data/prefabs/sites/CoastGround.json: the coast's last piece of land, a beach promenade with a
lighthouse north of the floor, sold as new ground (an unlockable wrapper site). Locked, it is a grey
outline behind a rope and the zone's north fence runs along its south edge; open, the sand joins the
floor, the fence goes round the new land instead and the follow camera may go as far as its middle.
Run it again after changing a number here: python3 scripts/content/make_coast_ground.py
"""
import json
import os

PREFABS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "prefabs")

SIZE_X, SIZE_Z = 14.0, 6.6      # the plot
FENCE_X = 14.4                  # the zone's boundary fence is this wide
CENTRE_Z = 29.5                 # where the scene places it (for the camera's follow area)
SAND, PLANKS, PLANK_EDGE = "#f0e0b2", "#b98f5a", "#8f6a3f"
FENCE_WHITE = "#f7f2e8"


def mesh(shape, colour):
    return {"type": "MeshRenderer", "fields": {"shape": shape, "material": colour}}


def part(name, pos, shape, colour, rotation=None):
    transform = {"position": list(pos)}
    if rotation:
        transform["rotation"] = list(rotation)
    return {"name": name, "transform": transform, "components": [mesh(shape, colour)]}


def prop(name, kind, pos, variant=0, rotation=None):
    transform = {"position": list(pos)}
    if rotation:
        transform["rotation"] = list(rotation)
    return {"name": name, "transform": transform,
            "components": [{"type": "Prop", "fields": {"kind": kind, "variant": variant}}]}


def fence(name, pos, size, gaps, style="Picket", colour=FENCE_WHITE, rail=FENCE_WHITE, height=0.85, blocks=True):
    return {"name": name, "transform": {"position": list(pos)}, "components": [{"type": "Fence", "fields": {
        "style": style, "height": height, "postSpacing": 0.9, "color": colour, "railColor": rail,
        "size": list(size), "gaps": gaps, "blocksWalking": blocks}}]}


def full_gap(side, length):
    return {"side": side, "offset": 0.0, "width": length + 1.0}


def cylinder(radius, height, top=None, segments=10):
    return {"kind": "Cylinder", "radius": radius, "topRadius": radius if top is None else top, "height": height,
            "segments": segments, "flat": True}


def lighthouse(pos):
    # Red and white bands tapering up to a lit lantern under a dark cap.
    parts = [part("Base", (0, 0.2, 0), cylinder(0.95, 0.4, 0.9, 12), "#d9d2c3")]
    y, radius = 0.4, 0.62
    for i, colour in enumerate(["#ffffff", "#d9463b", "#ffffff", "#d9463b"]):
        top = radius - 0.07
        parts.append(part(f"Band{i}", (0, y + 0.4, 0), cylinder(radius, 0.8, top, 12), colour))
        y, radius = y + 0.8, top
    parts += [
        part("Gallery", (0, y + 0.06, 0), cylinder(0.62, 0.12, 0.62, 12), "#3d4a5c"),
        part("Lantern", (0, y + 0.42, 0), cylinder(0.34, 0.6, 0.34, 8), "#ffe27a"),
        part("Roof", (0, y + 0.95, 0), {"kind": "Cone", "radius": 0.46, "height": 0.5, "segments": 8}, "#3d4a5c"),
        part("Door", (0, 0.75, -0.6), {"kind": "Box", "size": [0.34, 0.6, 0.06]}, "#6b4a2e"),
    ]
    return {"name": "Lighthouse", "transform": {"position": list(pos)}, "children": parts}


def promenade():
    hz = SIZE_Z / 2
    deck_z = hz - 1.3
    planks = [part("Deck", (0, 0.04, deck_z), {"kind": "RoundedBox", "size": [SIZE_X - 1.2, 0.08, 1.5], "radius": 0.05},
                   PLANKS)]
    for i in range(13):
        x = -6.0 + i
        planks.append(part(f"Seam{i}", (x, 0.085, deck_z), {"kind": "Box", "size": [0.04, 0.01, 1.44]}, PLANK_EDGE))
    planks.append(part("Walk", (0, 0.02, -0.9), {"kind": "RoundedBox", "size": [1.6, 0.03, 4.6], "radius": 0.1},
                       "#c9a06a"))
    seats = [prop(f"Bench{i}", "Bench", (x, 0.08, deck_z + 0.35), rotation=(0, 180, 0))
             for i, x in enumerate([-4.6, -2.2, 2.2])]
    lamps = [prop(f"Lamp{i}", "Lamp", (x, 0.08, deck_z + 0.6), variant=i % 3) for i, x in enumerate([-5.8, 0.0, 3.6])]
    beach = [
        prop("UmbrellaW", "BeachUmbrella", (-4.8, 0, -1.4)),
        prop("UmbrellaE", "BeachUmbrella", (2.6, 0, -1.9), variant=1),
        prop("PalmW", "Palm", (-6.3, 0, -2.6)),
        prop("PalmE", "Palm", (6.2, 0, -2.7), variant=1),
        prop("Shell", "Shell", (-2.4, 0, -2.2)),
        prop("Driftwood", "Driftwood", (3.8, 0, -0.4)),
        prop("Sign", "SignPost", (-1.4, 0, 0.9)),
    ]
    return planks + seats + lamps + beach


def ground():
    hx, hz = SIZE_X / 2, SIZE_Z / 2
    open_view = {"name": "Open", "children": [
        {"name": "Sand", "transform": {"position": [0, 0.0, -0.1]}, "components": [
            mesh({"kind": "Plane", "size": [SIZE_X, 1, SIZE_Z + 0.2]}, SAND),
            # Reaches under the old fence line, so the floor and the new land are one walkable piece.
            {"type": "NavMeshSource", "fields": {"kind": "Walkable", "shape": "Plane", "size": [SIZE_X, 0, SIZE_Z + 0.4]}}]},
        fence("Fence", (0, 0, 0.1), (FENCE_X, SIZE_Z + 0.2), [full_gap("South", FENCE_X)]),
        {"name": "Promenade", "children": promenade()},
        lighthouse((5.2, 0.0, 0.6)),
        {"name": "FollowArea", "components": [{"type": "FollowAreaGrowth", "fields": {"followAreaMax": [0, CENTRE_Z]}}]},
    ]}
    edge = "#8f9297"
    locked_view = {"name": "Locked", "children": [
        {"name": "Outline", "children": [
            part("Floor", (0, 0.015, 0), {"kind": "RoundedBox", "size": [SIZE_X - 0.4, 0.03, SIZE_Z - 0.4], "radius": 0.06},
                 "#c7c9cc"),
            part("EdgeBack", (0, 0.03, hz - 0.2), {"kind": "Box", "size": [SIZE_X - 0.3, 0.06, 0.12]}, edge),
            part("EdgeLeft", (-hx + 0.2, 0.03, 0), {"kind": "Box", "size": [0.12, 0.06, SIZE_Z - 0.4]}, edge),
            part("EdgeRight", (hx - 0.2, 0.03, 0), {"kind": "Box", "size": [0.12, 0.06, SIZE_Z - 0.4]}, edge),
        ]},
        fence("Rope", (0, 0, 0.2), (SIZE_X - 0.8, SIZE_Z - 1.0), [full_gap("South", SIZE_X)], style="Rope",
              colour="#7d7f84", rail="#b3b5b9", height=0.7, blocks=False),
        # The zone's north fence while the land is not bought: it goes with the locked view.
        fence("NorthFence", (0, 0, -hz), (FENCE_X, 0.0),
              [full_gap("South", FENCE_X), full_gap("East", 1.0), full_gap("West", 1.0)]),
        {"prefab": "sites/LockSign", "name": "LockSign", "transform": {"position": [0, 1.2, 0.4]}},
    ]}
    marker = {"prefab": "zone/MapMarker", "name": "MapMarker", "overrides": {
        "Canvas/Open/Icon": {"components": {"Image": {"sprite": "emoji:\U0001F334"}}},
        "Canvas/Open/Disc": {"components": {"Image": {"color": "#3a8fb0"}}},
        "Canvas/Label": {"components": {"Text": {"text": "PROMENADE"}}}}}
    return {
        "name": "CoastGround",
        "components": [
            {"type": "UnlockableWrapperSite", "fields": {
                "mapMarkerEntity": "MapMarker",
                "identifier": {"Value": 0, "FriendlyName": "set per placement"},
                "unlockable": True,
                "unlockableRoot": "Open",
                "lockedViewRoot": "Locked",
                "lockSign": "Locked/LockSign",
                "useCameraFocusWhenProgressUnlocked": True,
                "unlockCameraFocusOrthoSize": 9.0,
                "unlockInteractRegion": "UnlockRegion",
                "targetIndicatorShowPoint": "UnlockRegion"}},
            {"type": "ExpandRootSiteUnlockAnimation", "fields": {"unlockedViewRoot": "Open", "lockedViewRoot": "Locked"}},
        ],
        "children": [
            open_view,
            locked_view,
            # On the floor south of the land, west of the gate lot and clear of the thieves' way out.
            {"prefab": "regions/UnlockRegion", "name": "UnlockRegion", "transform": {"position": [-4.2, 0, -hz - 1.7]}},
            marker,
        ],
    }


def main():
    with open(os.path.join(PREFABS, "sites", "CoastGround.json"), "w", encoding="utf-8") as out:
        json.dump(ground(), out, indent=1, ensure_ascii=False)
        out.write("\n")


if __name__ == "__main__":
    main()
