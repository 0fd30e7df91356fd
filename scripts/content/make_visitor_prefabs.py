#!/usr/bin/env python3
"""Writes the checkout booth, meat shelf, delivery truck and visitor prefabs.

The models are low-poly assemblies of primitives; run again after changing a
number here (python3 scripts/content/make_visitor_prefabs.py)."""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "data", "prefabs")


def mesh(name, shape, colour, pos=(0, 0, 0), rot=None, scale=None):
    node = {"name": name, "transform": {"position": list(pos)},
            "components": [{"type": "MeshRenderer", "fields": {"shape": shape, "material": colour}}]}
    if rot is not None:
        node["transform"]["rotation"] = list(rot)
    if scale is not None:
        node["transform"]["scale"] = scale
    return node


def box(size, radius=None):
    if radius:
        return {"kind": "RoundedBox", "size": list(size), "radius": radius}
    return {"kind": "Box", "size": list(size)}


def cyl(radius, height, top=None, segments=12, flat=True):
    shape = {"kind": "Cylinder", "radius": radius, "height": height, "segments": segments, "flat": flat}
    if top is not None:
        shape["topRadius"] = top
    return shape


def sphere(radius, segments=10, rings=6):
    return {"kind": "Sphere", "radius": radius, "segments": segments, "rings": rings, "flat": True}


def rect(size, anchored=(0, 0), anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0.5, 0.5],
                                                 "anchoredPosition": list(anchored), "sizeDelta": list(size)}}


def stretch():
    return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                 "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}}


def label(name, text, pos, size=(260, 70), colour="#4a3424", font=34, back=None):
    children = [{"name": "Text", "components": [stretch(), {"type": "Text", "fields": {
        "text": text, "fontSize": font, "color": colour, "fontStyle": "Bold", "alignment": "MiddleCenter",
        "raycastTarget": False, "bestFit": True, "minFitSize": 10}}]}]
    if back:
        children.insert(0, {"name": "Back", "components": [stretch(), {"type": "Image", "fields": {
            "color": back, "cornerRadius": 16, "raycastTarget": False}}]})
    return {"name": name, "transform": {"position": list(pos), "scale": 0.01},
            "components": [{"type": "RectTransform", "fields": {"sizeDelta": list(size)}},
                           {"type": "Canvas", "fields": {"renderMode": "WorldSpace", "faceCamera": False}}],
            "children": children}


def locked_outline(width, depth, sign_height=1.4):
    hw, hd = width / 2, depth / 2
    edge = "#8f9297"
    return {"name": "Locked", "children": [
        {"name": "Outline", "children": [
            mesh("Floor", box((width, 0.03, depth), 0.06), "#c7c9cc", (0, 0.015, 0)),
            mesh("EdgeFront", box((width + 0.12, 0.06, 0.12)), edge, (0, 0.03, -hd)),
            mesh("EdgeBack", box((width + 0.12, 0.06, 0.12)), edge, (0, 0.03, hd)),
            mesh("EdgeLeft", box((0.12, 0.06, depth)), edge, (-hw, 0.03, 0)),
            mesh("EdgeRight", box((0.12, 0.06, depth)), edge, (hw, 0.03, 0)),
        ]},
        {"prefab": "sites/LockSign", "name": "LockSign", "transform": {"position": [0, sign_height, 0]}},
    ]}


def write(path, prefab):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        json.dump(prefab, out, indent=1, ensure_ascii=False)
        out.write("\n")


# --- Checkout booth: a ticket kiosk with a striped awning beside the money pile ---
KIOSK = "#2f8f9d"
AWNING_A, AWNING_B = "#f4efe1", "#e0663a"
booth_children = [
    mesh("Base", box((1.7, 0.9, 1.1), 0.06), KIOSK, (0, 0.45, 0)),
    mesh("Counter", box((1.9, 0.08, 0.5), 0.03), "#d9b77c", (0, 0.94, -0.55)),
    mesh("Back", box((1.7, 1.0, 0.12)), "#24707b", (0, 1.45, 0.5)),
    mesh("PostL", box((0.1, 1.1, 0.1)), "#24707b", (-0.8, 1.45, -0.5)),
    mesh("PostR", box((0.1, 1.1, 0.1)), "#24707b", (0.8, 1.45, -0.5)),
    mesh("Roof", box((2.0, 0.1, 1.4), 0.04), "#1f5f68", (0, 2.05, 0)),
    mesh("Register", box((0.34, 0.2, 0.26), 0.03), "#3b3f4a", (0.45, 1.08, -0.5)),
    mesh("RegisterTop", box((0.26, 0.05, 0.16)), "#e8c34a", (0.45, 1.21, -0.46)),
    label("Sign", "TICKETS", (0, 2.34, -0.2), (200, 50), "#ffffff", 30, back="#e0663a"),
]
for i in range(6):
    booth_children.append(mesh(f"Awning{i}", box((0.34, 0.05, 0.6)), AWNING_A if i % 2 == 0 else AWNING_B,
                               (-0.85 + 0.34 * i, 1.9, -0.85), rot=(-25, 0, 0)))
checkout = {
    "name": "Checkout",
    "components": [
        {"type": "CheckoutSite", "fields": {
            "identifier": {"Value": 1000, "FriendlyName": "Checkout"},
            "unlockable": False,
            "moneyItemContainer": "MoneyPile/Pile",
            "checkoutPoint": "CheckoutPoint",
            "xIncomeFX": "XIncomeFX",
            "targetIndicatorShowPoint": "MoneyPile"}},
    ],
    "children": [
        {"name": "Booth", "transform": {"position": [-1.3, 0, 1.0]}, "children": booth_children},
        {"name": "CheckoutPoint", "transform": {"position": [-1.3, 0, -0.6]}},
        {"prefab": "sites/MoneyPile", "name": "MoneyPile", "transform": {"position": [1.3, 0, 1.0]}},
        {"name": "XIncomeFX", "transform": {"position": [1.3, 0, 1.0]}, "children": [
            mesh("Ring", {"kind": "Torus", "radius": 1.25, "tube": 0.07, "segments": 24, "rings": 6}, "#f2c230",
                 (0, 0.12, 0)),
            label("Badge", "x2", (0, 1.6, 0), (90, 60), "#ffffff", 40, back="#e2a91f"),
        ]},
    ],
}
write("sites/Checkout", checkout)

# --- Meat storage: a butcher's shelf with a chiller box and a sign ---
WOOD, WOOD_DARK = "#b07a45", "#8a5a30"
shelf_open = [
    mesh("Floor", box((4.6, 0.05, 2.6), 0.06), "#d8c7a2", (0, 0.025, 0.5)),
    mesh("Table", box((3.9, 0.12, 1.3), 0.04), WOOD, (0, 0.78, 0.6)),
]
for x in (-1.8, 1.8):
    for z in (0.05, 1.15):
        shelf_open.append(mesh(f"Leg{len(shelf_open)}", box((0.1, 0.76, 0.1)), WOOD_DARK, (x, 0.38, z)))
shelf_open += [
    mesh("BackBoard", box((3.9, 1.4, 0.1)), WOOD_DARK, (0, 1.5, 1.3)),
    mesh("TopShelf", box((3.9, 0.08, 0.45)), WOOD, (0, 1.85, 1.08)),
    mesh("Chiller", box((0.9, 1.1, 0.8), 0.08), "#dfe9ef", (-2.55, 0.55, 1.1)),
    mesh("ChillerDoor", box((0.04, 0.8, 0.6)), "#a9c3d0", (-2.1, 0.6, 1.1)),
    mesh("Hook0", cyl(0.03, 0.2), "#9aa4ad", (-0.9, 1.7, 1.15)),
    mesh("Hook1", cyl(0.03, 0.2), "#9aa4ad", (0.9, 1.7, 1.15)),
    mesh("Hanging0", sphere(0.16), "#c84a3c", (-0.9, 1.5, 1.15)),
    mesh("Hanging1", sphere(0.16), "#c84a3c", (0.9, 1.5, 1.15)),
    label("Sign", "MEAT", (0, 2.3, 1.2), (200, 60), "#ffffff", 36, back="#b8463a"),
    {"name": "Goods", "transform": {"position": [-1.4, 0.86, 0.25]}, "components": [
        {"type": "GridItemContainer", "fields": {
            "capacity": 12, "itemExchangeThrottleDuration": 0.1, "itemSpacing": [0.56, 0.22, 0.6],
            "baseColumnAndRowCount": [6, 2], "visualItemCapacity": 12}}]},
    {"name": "FetchPoint", "transform": {"position": [0, 0, -1.1]}},
    {"prefab": "regions/ItemContainerRegion", "name": "ContainerRegion", "transform": {"position": [0, 0, -1.5]},
     "overrides": {"": {"components": {"ItemContainerInteractRegion": {"itemContainer": "Open/Goods"}}}}},
]
storage = {
    "name": "MeatStorage",
    "components": [
        {"type": "StorageSite", "fields": {
            "identifier": {"Value": 1300, "FriendlyName": "Meat storage"},
            "unlockable": True,
            "unlockableRoot": "Open",
            "lockedViewRoot": "Locked",
            "lockSign": "Locked/LockSign",
            "useCameraFocusWhenProgressUnlocked": True,
            "unlockCameraFocusOrthoSize": 7.0,
            "unlockInteractRegion": "UnlockRegion",
            "targetIndicatorShowPoint": "Open/FetchPoint",
            "itemType": "RedMeat",
            "itemContainer": "Open/Goods",
            "fetchItemPoint": "Open/FetchPoint"}},
        {"type": "ExpandRootSiteUnlockAnimation", "fields": {}},
    ],
    "children": [
        {"name": "Open", "children": shelf_open},
        locked_outline(4.4, 3.6),
        {"prefab": "regions/UnlockRegion", "name": "UnlockRegion", "transform": {"position": [0, 0, -1.5]}},
    ],
}
write("sites/MeatStorage", storage)

# --- Delivery truck: a cab over a box body; forward is +z ---
wheels = []
for x in (-0.95, 0.95):
    for z in (-1.25, 1.35):
        wheels.append(mesh(f"Wheel{len(wheels)}", cyl(0.36, 0.28, segments=14), "#262a30", (x, 0.36, z),
                           rot=(0, 0, 90)))
        wheels.append(mesh(f"Hub{len(wheels)}", cyl(0.16, 0.3, segments=10), "#c7ccd2", (x, 0.36, z),
                           rot=(0, 0, 90)))
truck = {
    "name": "DeliveryTruck",
    "components": [{"type": "DeliveryTruck", "fields": {}}],
    "children": [
        mesh("Chassis", box((1.9, 0.3, 4.4), 0.05), "#3b3f4a", (0, 0.55, 0)),
        mesh("Cargo", box((2.1, 1.7, 2.9), 0.08), "#f4efe1", (0, 1.55, -0.6)),
        mesh("Stripe", box((2.14, 0.26, 2.6)), "#b8463a", (0, 1.25, -0.6)),
        mesh("Cab", box((2.0, 1.2, 1.3), 0.14), "#e0663a", (0, 1.3, 1.45)),
        mesh("Windshield", box((1.7, 0.5, 0.06)), "#a9d6e5", (0, 1.55, 2.1), rot=(-12, 0, 0)),
        mesh("WindowL", box((0.06, 0.45, 0.7)), "#a9d6e5", (-1.01, 1.55, 1.5)),
        mesh("WindowR", box((0.06, 0.45, 0.7)), "#a9d6e5", (1.01, 1.55, 1.5)),
        mesh("Bumper", box((2.0, 0.18, 0.12)), "#c7ccd2", (0, 0.6, 2.2)),
        mesh("LightL", sphere(0.1), "#fff3b0", (-0.7, 0.9, 2.12)),
        mesh("LightR", sphere(0.1), "#fff3b0", (0.7, 0.9, 2.12)),
        mesh("Logo", sphere(0.32, 12, 8), "#c84a3c", (-1.07, 1.75, -0.6), scale=[0.2, 1, 1]),
        mesh("LogoR", sphere(0.32, 12, 8), "#c84a3c", (1.07, 1.75, -0.6), scale=[0.2, 1, 1]),
    ] + wheels,
}
write("sites/DeliveryTruck", truck)


# --- Visitors: one person, a couple, or a parent with a child ---
def bubble(height):
    return {
        "name": "Bubble",
        "transform": {"position": [0, height, 0], "scale": 0.01},
        "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [96, 96]}},
            {"type": "Canvas", "fields": {"renderMode": "WorldSpace", "faceCamera": True}},
            {"type": "ThoughtBubbleController", "fields": {
                "bubbleRoot": "Bubble/Panel", "bubbleCanvasGroup": "Bubble/Panel",
                "thoughtIcon": "Bubble/Panel/Icon", "thoughtIconInQuestionMarkMode": "Bubble/Panel/IconSmall",
                "questionMarkIcon": "Bubble/Panel/Question"}},
        ],
        "children": [{
            "name": "Panel",
            "components": [stretch(), {"type": "CanvasGroup", "fields": {}},
                           {"type": "Image", "fields": {"color": "#fffffff0", "cornerRadius": 46, "raycastTarget": False}}],
            "children": [
                {"name": "Tail", "components": [rect((26, 26), (-22, -52)), {"type": "Image", "fields": {
                    "color": "#fffffff0", "cornerRadius": 13, "raycastTarget": False}}]},
                {"name": "Icon", "components": [rect((66, 66)), {"type": "Image", "fields": {
                    "preserveAspect": True, "raycastTarget": False}}]},
                {"name": "IconSmall", "components": [rect((50, 50), (-12, 0)), {"type": "Image", "fields": {
                    "preserveAspect": True, "raycastTarget": False}}]},
                {"name": "Question", "components": [rect((40, 60), (26, 4)), {"type": "Text", "fields": {
                    "text": "?", "fontSize": 52, "color": "#e0663a", "fontStyle": "Bold", "alignment": "MiddleCenter",
                    "raycastTarget": False}}]},
            ]}],
    }


SHIRTS = ["#f08a3c", "#b46ac9", "#3fa7d6", "#59b36a", "#e2566f", "#f2c230", "#6c7bd9", "#2fb5a3"]


def person(name, kind, pos, accessories=True):
    comps = [
        {"type": "CharacterModel", "fields": {
            "kind": kind,
            "headAttachments": [f"Graphics/{name}/HatSpot", f"Graphics/{name}/GlassesSpot"],
            "rightHandAttachments": [f"Graphics/{name}/BagSpot"]}},
        {"type": "CharacterAnimationController", "fields": {}},
        {"type": "RandomSkin", "fields": {"partNames": ["Shirt", "Sleeve"], "materials": SHIRTS}},
    ]
    if accessories:
        comps.append({"type": "CharacterAccessoriesController", "fields": {
            "hatPlaceholder": f"Graphics/{name}/HatSpot", "glassesPlaceholder": f"Graphics/{name}/GlassesSpot",
            "bagPlaceholder": f"Graphics/{name}/BagSpot", "addRandomAccessoriesAtStartup": True}})
    return {"name": name, "transform": {"position": list(pos)}, "components": comps, "children": [
        {"name": "HatSpot", "transform": {"position": [0, 0.47, 0]}},
        {"name": "GlassesSpot", "transform": {"position": [0, 0.22, 0.2]}},
        {"name": "BagSpot", "transform": {"position": [0, -0.3, 0.02]}},
    ]}


def visitor(type_name, people, radius, bubble_height):
    names = [p["name"] for p in people]
    return {
        "name": "Visitor" + type_name,
        "components": [{"type": "VisitorController", "fields": {
            "type": type_name, "graphicsRoot": "Graphics", "animationController": f"Graphics/{names[0]}",
            "thoughtBubbleController": "Bubble",
            "companionAnimationControllers": [f"Graphics/{n}" for n in names[1:]],
            "agentRadius": radius}}],
        "children": [{"name": "Graphics", "children": people}, bubble(bubble_height)],
    }


write("agents/VisitorSingle", visitor("Single", [person("Person", "VisitorSingle", (0, 0, 0))], 0.35, 1.9))
write("agents/VisitorCouple", visitor("Couple", [person("PersonA", "VisitorCouple", (-0.28, 0, 0)),
                                                 person("PersonB", "VisitorSingle", (0.28, 0, 0.05))], 0.55, 1.95))
write("agents/VisitorFamily", visitor("Family", [person("Parent", "VisitorCouple", (-0.25, 0, 0)),
                                                 person("Child", "VisitorFamily", (0.3, 0, 0.1), False)], 0.55, 1.95))


# --- Accessories: hand bags, glasses on the face, toppers on the hat ---
def accessory(path, children):
    write(path, {"name": os.path.basename(path), "children": children})


accessory("agents/accessories/Backpack", [mesh("Bag", box((0.18, 0.2, 0.1), 0.03), "#5a7d3a", (0, -0.06, 0)),
                                          mesh("Strap", box((0.04, 0.12, 0.02)), "#3e5a26", (0, 0.06, 0))])
accessory("agents/accessories/Handbag", [mesh("Bag", box((0.2, 0.14, 0.08), 0.03), "#c94f7c", (0, -0.06, 0)),
                                         mesh("Handle", {"kind": "Torus", "radius": 0.06, "tube": 0.012,
                                                         "segments": 12, "rings": 4}, "#8a2f55", (0, 0.02, 0),
                                              rot=(90, 0, 0))])
accessory("agents/accessories/Sunglasses", [mesh("LensL", box((0.1, 0.06, 0.02), 0.02), "#1d1f24", (-0.08, 0, 0)),
                                            mesh("LensR", box((0.1, 0.06, 0.02), 0.02), "#1d1f24", (0.08, 0, 0)),
                                            mesh("Bridge", box((0.06, 0.015, 0.015)), "#1d1f24", (0, 0.01, 0))])
accessory("agents/accessories/RoundGlasses", [
    mesh("RimL", {"kind": "Torus", "radius": 0.045, "tube": 0.01, "segments": 12, "rings": 4}, "#b8862b",
         (-0.075, 0, 0), rot=(90, 0, 0)),
    mesh("RimR", {"kind": "Torus", "radius": 0.045, "tube": 0.01, "segments": 12, "rings": 4}, "#b8862b",
         (0.075, 0, 0), rot=(90, 0, 0))])
accessory("agents/accessories/Feather", [mesh("Quill", box((0.03, 0.26, 0.06), 0.015), "#e2566f", (0.12, 0.12, -0.05),
                                              rot=(0, 0, -20))])
accessory("agents/accessories/PomPom", [mesh("Ball", sphere(0.08), "#f4efe1", (0, 0.08, 0))])

# The zone map's markers on the two sites written here.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_travel_prefabs import mark_sites  # noqa: E402

mark_sites(["sites/Checkout", "sites/MeatStorage"])
