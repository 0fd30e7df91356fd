#!/usr/bin/env python3
"""Writes the panel templates of data/ui/ (play screen, popups, reward badges and icons).

The templates are plain data; this script keeps their layout in one readable place.
Run it from anywhere: python3 scripts/ui_templates.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "ui")

CREAM = "#fff8ec"
ORANGE = "#f2a541"
GREEN = "#5fbf6a"
BLUE = "#4a90d9"
GREY = "#9aa0a6"
INK = "#5a4a3a"
DARK = "#2b3445cc"
GOLD = "#f4c430"


def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax or amin),
                                                 "pivot": list(pivot), "anchoredPosition": list(pos),
                                                 "sizeDelta": list(size)}}


def stretch(inset=(0, 0, 0, 0)):
    l, b, r, t = inset
    return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                 "anchoredPosition": [(l - r) / 2, (b - t) / 2],
                                                 "sizeDelta": [-(l + r), -(b + t)]}}


def image(color="#ffffff", sprite=None, radius=None, ray=False, **extra):
    f = {"color": color, "raycastTarget": ray}
    if sprite:
        f["sprite"] = sprite
    if radius is not None:
        f["cornerRadius"] = radius
    if sprite and sprite.startswith("emoji:"):
        f["preserveAspect"] = True
    f.update(extra)
    return {"type": "Image", "fields": f}


def text(value, size=28, color="#ffffff", style="Bold", align="MiddleCenter", outline=None, **extra):
    f = {"text": value, "fontSize": size, "color": color, "fontStyle": style, "alignment": align,
         "raycastTarget": False, "wrap": False}
    if outline:
        f["outlineWidth"] = 2
        f["outlineColor"] = outline
    f.update(extra)
    return {"type": "Text", "fields": f}


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def button(name, path, rect_c, color, label=None, label_size=30, icon=None, extra=None, children=None):
    comps = [rect_c, image(color, radius=22, ray=True), {"type": "Button", "fields": {"targetGraphic": path}},
             {"type": "ButtonAnim"}]
    comps += extra or []
    kids = list(children or [])
    if icon:
        kids.append(node("Icon", [rect((0.5, 0.5), size=(56, 56)), image("#ffffff", icon)]))
    if label is not None:
        kids.append(node("Label", [stretch(), text(label, label_size)]))
    return node(name, comps, kids)


def coin(name="Coin", size=44):
    # Our own coin: a gold disc with a darker rim and a bright spot.
    return node(name, [rect((0, 0), size=(size, size)), image("#d99a1e", "shape:Circle")], [
        node("Face", [stretch((4, 4, 4, 4)), image(GOLD, "shape:Circle")]),
        node("Rim", [stretch((9, 9, 9, 9)), image("#e2a92a", "shape:Ring")]),
        node("Shine", [rect((0.32, 0.68), size=(size * 0.22, size * 0.22)), image("#fff6c8", "shape:Circle")]),
    ])


def popup_shell(name, comp, body_size, title, body_children, body_color=CREAM, anim="FromScale"):
    """A dimmed screen with a body that scales in, a header and a title."""
    panel_anim = {"type": "PanelAnim", "fields": {"animIn": anim, "animInTime": 0.3, "initScale": 0.7,
                                                   "animInEasingType": "OutBack", "animOut": "ToScale",
                                                   "animOutTime": 0.15, "targetScale": 0.8,
                                                   "animOutEasingType": "InQuad", "popup": "Body",
                                                   "rootGraphic": ""}}
    comp["fields"].setdefault("popupBody", "Body")
    comp["fields"].setdefault("panelAnimator", "")
    return node(name, [stretch(), {"type": "CanvasGroup"}, comp, panel_anim], [
        node("Dim", [stretch(), image("#000000a0", ray=True)]),
        node("Body", [rect(size=body_size), image(body_color, radius=28, ray=True)], [
            node("Header", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 84)), image(ORANGE, radius=26)]),
            node("Title", [rect((0, 1), (1, 1), (0.5, 1), (0, -10), (-40, 64)), text(title, 38, outline="#b86f1e")]),
        ] + body_children),
    ])


def close_button(path_prefix="Body/Close"):
    return button("Close", path_prefix, rect((1, 1), pivot=(0.5, 0.5), pos=(-14, -14), size=(64, 64)), "#e05a4f",
                  label="\u2715", label_size=34)


def write(name, data):
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as out:
        json.dump(data, out, indent=2, ensure_ascii=False)
        out.write("\n")


# ------------------------------------------------------------------ play screen

def play_screen():
    money = node("MoneyBox", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(230, 62)),
                              image(DARK, "shape:RoundedRect"),
                              {"type": "MoneyLabelContainer", "fields": {"moneyLabel": "MoneyBox/Amount",
                                                                          "moneyIconTransform": "MoneyBox/Coin"}}], [
        dict(coin("Coin", 46), components=[rect((0, 0.5), pos=(34, 0), size=(46, 46)),
                                          image("#d99a1e", "shape:Circle")]),
        node("Amount", [stretch((62, 0, 12, 0)), text("0", 34, wrap=False)]),
    ])
    side = lambda y: (-16, y)
    settings = button("SettingButton", "SettingButton", rect((1, 1), pivot=(1, 1), pos=side(-22), size=(72, 72)),
                      "#3b4a63", icon="emoji:\u2699\ufe0f")
    map_b = button("MapButton", "MapButton", rect((1, 1), pivot=(1, 1), pos=side(-104), size=(72, 72)),
                   "#3b4a63", icon="emoji:\U0001F5FA\ufe0f")
    upgrade = button("PlayerUpgradeButton", "PlayerUpgradeButton",
                     rect((0, 1), pivot=(0, 1), pos=(16, -22), size=(72, 72)), "#3b4a63", icon="emoji:\U0001F45F",
                     extra=[{"type": "PlayerUpgradeButton", "fields": {"attentionDot": "PlayerUpgradeButton/Dot"}}],
                     children=[node("Dot", [rect((1, 1), size=(26, 26)),
                                            {"type": "AttentionDot",
                                             "fields": {"graphicsRoot": "PlayerUpgradeButton/Dot/Red"}}], [
                         node("Red", [stretch(), image("#ffffff", "shape:Circle")], [
                             node("Fill", [stretch((3, 3, 3, 3)), image("#e0383e", "shape:Circle")])])])])
    gift = node("GiftIcon", [rect((0, 1), pivot=(0, 1), pos=(16, -106), size=(72, 92)),
                             {"type": "GiftIcon", "fields": {"countdownLabel": "GiftIcon/Countdown",
                                                             "iconButton": "GiftIcon/Box",
                                                             "giftIconRectTransform": "GiftIcon/Box"}}], [
        node("Box", [rect((0.5, 1), pivot=(0.5, 1), size=(72, 72)), image("#3b4a63", radius=22, ray=True),
                     {"type": "Button", "fields": {"targetGraphic": "GiftIcon/Box"}}, {"type": "ButtonAnim"}], [
            node("Icon", [rect(size=(54, 54)), image("#ffffff", "emoji:\U0001F381")])]),
        node("Countdown", [rect((0.5, 0), pivot=(0.5, 0), size=(90, 24)), text("10:00", 20, outline="#2b3445")]),
    ])
    notif = node("NotificationIcon", [rect((1, 0.5), pivot=(1, 0.5), pos=(140, 120), size=(96, 96)),
                                      {"type": "NotificationIcon", "fields": {
                                          "graphicsRoot": "NotificationIcon/Graphics",
                                          "notificationButton": "NotificationIcon/Graphics",
                                          "adsIcon": "NotificationIcon/Graphics/Ads",
                                          "amountLabel": "NotificationIcon/Graphics/Amount",
                                          "idlePoint": "NotificationIdle", "hidePoint": "NotificationHide"}}], [
        node("Graphics", [stretch(), image("#3b4a63", radius=24, ray=True),
                          {"type": "Button", "fields": {"targetGraphic": "NotificationIcon/Graphics"}}], [
            node("Cash", [rect((0.5, 0.62), size=(50, 50)), image("#ffffff", "emoji:\U0001F4B5")]),
            node("Amount", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 4), size=(92, 26)), text("0", 22)]),
            node("Ads", [rect((1, 1), size=(34, 34)), image("#ffffff", "emoji:\U0001F3AC")]),
        ], active=False),
    ])
    idle = node("NotificationIdle", [rect((1, 0.5), pivot=(1, 0.5), pos=(-16, 120), size=(10, 10))])
    hide = node("NotificationHide", [rect((1, 0.5), pivot=(1, 0.5), pos=(140, 120), size=(10, 10))])
    buffs = node("BuffRow", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -100), size=(300, 64))])
    debug_money = node("DebugMoney", [rect((0, 0), pivot=(0, 0), pos=(8, 8), size=(10, 10))], active=False)
    debug_buff = node("DebugBuff", [rect((0, 0), pivot=(0, 0), pos=(24, 8), size=(10, 10))], active=False)
    tutorial_place = node("JoystickTutorial", [stretch()])
    comp = {"type": "PlayScreen", "fields": {
        "joystickTutorialPlaceholder": "JoystickTutorial", "joystickTutorialPanelPrefab": "ui/JoystickTutorial",
        "openSound": "None", "closeSound": "None",
        "moneyContainerTransform": "MoneyBox", "moneyLabel": "MoneyBox/Amount", "moneyLabelContainer": "MoneyBox",
        "settingButton": "SettingButton", "mapButton": "MapButton", "playerUpgradeButton": "PlayerUpgradeButton",
        "giftIcon": "GiftIcon", "notificationIcon": "NotificationIcon", "buffContainer": "BuffRow",
        "debugMoneyButton": "DebugMoney", "debugBuffButton": "DebugBuff"}}
    # Only the buttons take presses: the rest of the screen is the joystick's.
    # The group lets the zone map hide the whole screen while it is open.
    write("PlayScreen", node("PlayScreen", [stretch(), {"type": "CanvasGroup"}, comp],
                             [tutorial_place, money, settings, map_b, zone_widget(), upgrade, gift, idle, hide, notif,
                              buffs, debug_money, debug_buff]))
    # The steering hint: a finger over a track, low on the screen where the stick appears.
    write("JoystickTutorial", node("JoystickTutorial", [
        stretch(), {"type": "CanvasGroup", "fields": {"blocksRaycasts": False}},
        {"type": "JoystickTutorialPanel", "fields": {"canvasGroup": ""}}], [
        node("Track", [rect((0.5, 0.22), size=(260, 110)), image("#ffffff55", "shape:RoundedRect")]),
        node("Ring", [rect((0.5, 0.22), size=(96, 96)), image("#ffffffaa", "shape:Ring")]),
        node("Finger", [rect((0.5, 0.22), pos=(24, -34), size=(72, 72)), image("#ffffff", "emoji:\U0001F446")]),
        node("Hint", [rect((0.5, 0.22), pos=(0, 96), size=(420, 44)),
                      text("Drag anywhere to walk", 30, outline="#2b3445")]),
    ]))


# ------------------------------------------------------------------ reward pieces

def rewards():
    write("RewardBadge", node("RewardBadge", [rect((0, 0), size=(220, 90)),
                                              {"type": "RewardAnnouncementPanel", "fields": {
                                                  "backgroundRectTransform": "Light",
                                                  "rewardAmountLabel": "Amount"}}], [
        node("Light", [rect(size=(200, 200)), image("#fff3a8aa", "shape:Glow")]),
        node("Plate", [stretch(), image("#3b4a63e6", "shape:RoundedRect")]),
        dict(coin("Coin", 50), components=[rect((0, 0.5), pos=(40, 0), size=(50, 50)),
                                          image("#d99a1e", "shape:Circle")]),
        node("Amount", [stretch((70, 0, 10, 0)), text("+0", 38, color="#ffe27a", outline="#6b4a10")]),
    ]))
    write("FlyingCoin", coin("FlyingCoin", 40))
    write("FlyingGift", node("FlyingGift", [rect((0, 0), size=(44, 44)), image("#ffffff", "emoji:\U0001F381")]))


def overlay():
    def point(name, amin, pos):
        return node(name, [rect(amin, pos=pos, size=(10, 10))])
    visual = lambda icon: {"RewardAnnouncementPanelPrefab": "ui/RewardBadge", "FlyingObjectPrefab": icon,
                           "FlyingObjectTargetPostionTransform": "MoneyLabelPoint"}
    write("NotificationOverlay", node("NotificationOverlay", [
        stretch(),
        {"type": "NotificationOverlay", "fields": {"openSound": "None", "closeSound": "None",
                                                   "moneyLabelPoint": "MoneyLabelPoint", "defaultPoint": "DefaultPoint",
                                                   "rewardAnnouncementContainer": ""}},
        {"type": "RewardAnnouncementContainer", "fields": {
            "rewardVisualItems": [visual("ui/FlyingCoin"), visual("ui/FlyingCoin"), visual("ui/FlyingGift")],
            "flyingObjectSwarmSpawner": "Swarm", "spawnPositionTransform": "DefaultPoint",
            "announcementPanelRoot": "Badges"}}], [
        point("MoneyLabelPoint", (0.5, 1), (-80, -55)),
        point("DefaultPoint", (0.5, 0.5), (0, 120)),
        node("Badges", [stretch()]),
        node("Swarm", [stretch(), {"type": "FlyingObjectSwarmSpawner",
                                   "fields": {"defaultSpawnPosition": "DefaultPoint"}}]),
    ]))


# ------------------------------------------------------------------ popups

def shop_button(name, path, pos, size, kind):
    """A buy button (price, or greyed when money is short) or an advert button."""
    if kind == "buy":
        entries = [{"ButtonType": "BuyWithMoney", "VisualObject": path + "/Can"},
                   {"ButtonType": "InsufficientMoney", "VisualObject": path + "/Cannot"}]
        kids = [node("Can", [stretch(), image(GREEN, radius=20)]),
                node("Cannot", [stretch(), image(GREY, radius=20)], active=False),
                dict(coin("Coin", 30), components=[rect((0, 0.5), pos=(26, 0), size=(30, 30)),
                                                  image("#d99a1e", "shape:Circle")]),
                node("Price", [stretch((44, 0, 8, 0)), text("0", 26)])]
        fields = {"buttonVisualEntries": entries, "buttons": [path], "priceInMoneyText": path + "/Price"}
    else:
        entries = [{"ButtonType": "BuyByWatchingAds", "VisualObject": path + "/Ads"}]
        kids = [node("Ads", [stretch(), image(BLUE, radius=20)], [
            node("Icon", [rect((0, 0.5), pos=(26, 0), size=(32, 32)), image("#ffffff", "emoji:\U0001F3AC")]),
            node("Label", [stretch((44, 0, 8, 0)), text("FREE", 24)])])]
        fields = {"buttonVisualEntries": entries, "buttons": [path]}
    comps = [rect((1, 0.5), pivot=(1, 0.5), pos=pos, size=size), image("#00000000", ray=True),
             {"type": "Button", "fields": {"targetGraphic": path}}, {"type": "ButtonAnim"},
             {"type": "ShopButton", "fields": fields}]
    return node(name, comps, kids)


def upgrade_row(name, root, y, kind, title, icon):
    p = root + "/" + name
    return node(name, [rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(440, 120)), image("#f3e6cf", radius=18),
                       {"type": kind, "fields": {
                           "lockedLayer": p + "/Locked", "normalLayer": p + "/Normal", "iconImage": p + "/Icon",
                           "statsDescriptionLabel": p + "/Normal/Name", "statsUnitLabel": p + "/Normal/Unit",
                           "statsStateLabel": p + "/Normal/State", "shopButtonGroup": p + "/Normal/Buttons",
                           "shopButtonBuy": p + "/Normal/Buttons/Buy", "shopButtonWatchAds": p + "/Normal/Buttons/Ads",
                           "unlockNextZoneToUpgradePrompt": p + "/Normal/NextZone"}}], [
        node("Icon", [rect((0, 0.5), pos=(56, 0), size=(72, 72)), image("#ffffff", icon)]),
        node("Locked", [stretch((100, 0, 10, 0))], [node("Text", [stretch(), text("Hire staff first", 26, INK)])],
             active=False),
        node("Normal", [stretch((100, 0, 0, 0))], [
            node("Name", [rect((0, 1), pivot=(0, 1), pos=(0, -10), size=(200, 34)), text(title, 28, INK, align="MiddleLeft")]),
            node("Unit", [rect((0, 0), pivot=(0, 0), pos=(0, 44), size=(200, 28)), text("", 20, "#8a7a6a", "Regular", align="MiddleLeft")]),
            node("State", [rect((0, 0), pivot=(0, 0), pos=(0, 12), size=(200, 32)), text("", 26, "#c06a20", align="MiddleLeft")]),
            node("Buttons", [stretch()], [
                shop_button("Buy", p + "/Normal/Buttons/Buy", (-12, 24), (126, 52), "buy"),
                shop_button("Ads", p + "/Normal/Buttons/Ads", (-12, -32), (126, 46), "ads"),
            ]),
            node("NextZone", [rect((1, 0.5), pivot=(1, 0.5), pos=(-10, 0), size=(140, 80)),
                              text("Open the next zone", 20, INK, "Regular", wrap=True)], active=False),
        ]),
    ])


def popup_player_manage():
    rows = [upgrade_row("Speed", "Body/Page", -10, "PlayerMoveSpeedUpgradeItem", "Speed", "emoji:\U0001F45F"),
            upgrade_row("Hands", "Body/Page", -140, "PlayerHandCapUpgradeItem", "Capacity", "emoji:\U0001F9FA")]
    comp = {"type": "PopupPlayerManage", "fields": {"closeButtons": ["Body/Close"],
                                                    "upgradeItems": ["Body/Page/Speed", "Body/Page/Hands"]}}
    write("PopupPlayerManage", popup_shell("PopupPlayerManage", comp, (480, 400), "Keeper", [
        node("Page", [stretch((0, 20, 0, 96))], rows), close_button()]))


STAFF_ZONES = [("PopupStaffCarnivore", [("Feed", 1600), ("CleanPoo", 1601), ("Security", 1602), ("Cashier", 1603)]),
               ("PopupStaffHerbivore", [("Feed", 2600), ("CleanPoo", 2601), ("Security", 2602), ("Cashier", 2603)]),
               ("PopupStaffMarine", [("Feed", 3600), ("CleanPoo", 3601), ("Fisher", 3604), ("Cashier", 3603),
                                       ("Security", 3602)])]
STAFF_ICONS = {"Feed": "emoji:\U0001F96C", "CleanPoo": "emoji:\U0001F9F9", "Security": "emoji:\U0001F46E",
               "Cashier": "emoji:\U0001F4B0", "Fisher": "emoji:\U0001F3A3"}
STAFF_NAMES = {"Feed": "Feeder", "CleanPoo": "Sweeper", "Security": "Guard", "Cashier": "Cashier", "Fisher": "Fisher"}


def hire_row(name, root, y, staff_type, site_id):
    p = root + "/" + name
    return node(name, [rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(440, 104)), image("#f3e6cf", radius=18),
                       {"type": "StaffHireItem", "fields": {
                           "iconImage": p + "/Icon", "staffCountLabel": p + "/Count",
                           "shopButtonBuy": p + "/Buy", "shopButtonWatchAds": p + "/Ads",
                           "adsWatchCountLabel": p + "/Ads/Watched", "staffType": staff_type,
                           "staffSiteID": {"Value": site_id, "FriendlyName": STAFF_NAMES[staff_type]}}}], [
        node("Icon", [rect((0, 0.5), pos=(50, 0), size=(64, 64)), image("#ffffff", STAFF_ICONS[staff_type])]),
        node("Name", [rect((0, 1), pivot=(0, 1), pos=(96, -10), size=(170, 34)),
                      text(STAFF_NAMES[staff_type], 26, INK, align="MiddleLeft")]),
        node("Count", [rect((0, 0), pivot=(0, 0), pos=(96, 12), size=(170, 34)),
                       text("0", 26, "#c06a20", align="MiddleLeft")]),
        shop_button("Buy", p + "/Buy", (-12, 22), (126, 50), "buy"),
        dict(shop_button("Ads", p + "/Ads", (-12, -28), (126, 42), "ads"),
             children=shop_button("Ads", p + "/Ads", (-12, -28), (126, 42), "ads")["children"] + [
                 node("Watched", [rect((0, 0.5), pivot=(1, 0.5), pos=(-6, 0), size=(60, 30)),
                                  text("0/3", 22, INK)])]),
    ])


def popup_staff():
    for panel, staff in STAFF_ZONES:
        hires = [hire_row(t, "Body/Pages/Hire", -10 - 112 * i, t, sid) for i, (t, sid) in enumerate(staff)]
        ups = [upgrade_row("Speed", "Body/Pages/Upgrade", -10, "StaffMoveSpeedUpgradeItem", "Speed", "emoji:\U0001F45F"),
               upgrade_row("Hands", "Body/Pages/Upgrade", -140, "StaffHandCapUpgradeItem", "Capacity",
                           "emoji:\U0001F9FA")]
        tabs = node("Tabs", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -96), size=(440, 56)),
                             {"type": "TabGroup", "fields": {"tabButtonRoot": "Body/Tabs",
                                                             "tabButtons": ["Body/Tabs/Hire", "Body/Tabs/Upgrade"],
                                                             "tabPages": ["Body/Pages/Hire", "Body/Pages/Upgrade"]}}], [
            node(t, [rect((0.25 + 0.5 * i, 0.5), size=(210, 52)), image("#00000000", ray=True),
                     {"type": "Button", "fields": {"targetGraphic": "Body/Tabs/" + t}},
                     {"type": "TabButton", "fields": {"tabGroup": "Body/Tabs", "normalLayer": "Body/Tabs/%s/Normal" % t,
                                                      "selectedLayer": "Body/Tabs/%s/Selected" % t}}], [
                node("Normal", [stretch(), image("#e6d3b3", radius=16)], [node("L", [stretch(), text(t, 26, INK)])]),
                node("Selected", [stretch(), image(ORANGE, radius=16)], [node("L", [stretch(), text(t, 26)])],
                     active=False)])
            for i, t in enumerate(["Hire", "Upgrade"])])
        comp = {"type": "PopupStaffManage", "fields": {
            "popupID": panel, "closeButtons": ["Body/Close"], "tabGroup": "Body/Tabs",
            "hireItems": ["Body/Pages/Hire/" + t for t, _ in staff],
            "upgradeItems": ["Body/Pages/Upgrade/Speed", "Body/Pages/Upgrade/Hands"]}}
        write(panel, popup_shell(panel, comp, (480, 640), "Staff", [
            tabs,
            node("Pages", [stretch((0, 16, 0, 160))], [node("Hire", [stretch()], hires),
                                                       node("Upgrade", [stretch()], ups, active=False)]),
            close_button()]))


def popup_upgrade():
    rows = [upgrade_row("Speed", "Body/Page", -10, "PlayerMoveSpeedUpgradeItem", "Speed", "emoji:\U0001F45F"),
            upgrade_row("Hands", "Body/Page", -140, "PlayerHandCapUpgradeItem", "Capacity", "emoji:\U0001F9FA")]
    comp = {"type": "PopupUpgrade", "fields": {"closeButtons": ["Body/Close"], "moneyLabel": "Body/Money",
                                               "upgradeItems": ["Body/Page/Speed", "Body/Page/Hands"]}}
    write("PopupUpgrade", popup_shell("PopupUpgrade", comp, (480, 440), "Upgrades", [
        node("Money", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 16), size=(300, 36)), text("0", 28, INK)]),
        node("Page", [stretch((0, 60, 0, 96))], rows), close_button()]))


def popup_offline():
    comp = {"type": "PopupOfflineIncome", "fields": {
        "rewardAmountText": "Body/Amount", "claimExtraButton": "Body/ClaimExtra", "claimNormalButton": "Body/Claim"}}
    write("PopupOfflineIncome", popup_shell("PopupOfflineIncome", comp, (460, 540), "Welcome back!", [
        node("Message", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -98), size=(400, 60)),
                         text("Your zoo earned while you were away", 24, INK, "Regular", wrap=True)]),
        dict(coin("Coin", 88), components=[rect((0.5, 0.6), size=(88, 88)), image("#d99a1e", "shape:Circle")]),
        node("Amount", [rect((0.5, 0.43), size=(360, 56)), text("0", 46, "#c06a20")]),
        button("ClaimExtra", "Body/ClaimExtra", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 104), size=(300, 76)), BLUE,
               label="\U0001F3AC  Claim x3", label_size=30, extra=[{"type": "UIEffectBubbling",
                                                                     "fields": {"autoStart": True,
                                                                                "targetScale": 1.08}}]),
        button("Claim", "Body/Claim", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 24), size=(220, 64)), GREEN,
               label="Claim", label_size=30),
    ]))


def popup_gift():
    comp = {"type": "PopupGift", "fields": {
        "closeButtons": ["Body/Close"], "waitLayer": "Body/Wait", "claimLayer": "Body/ClaimLayer",
        "countdownLabel": "Body/Wait/Countdown", "giftIconBackgroundGlowRectTransform": "Body/Glow",
        "giftIconRectTransform": "Body/Gift", "giftCapRectTransform": "Body/Gift/Lid",
        "giftCapAnimFromPositionTransform": "Body/LidFrom", "giftCapAnimToPositionTransform": "Body/LidTo",
        "giftAmountLabelCountdownLayer": "Body/Wait/Amount", "giftAmountLabelClaimLayer": "Body/ClaimLayer/Amount",
        "claimExtraButton": "Body/ClaimLayer/ClaimExtra", "claimNormalButton": "Body/ClaimLayer/Claim"}}
    write("PopupGift", popup_shell("PopupGift", comp, (460, 560), "Gift", [
        node("Glow", [rect((0.5, 0.64), size=(260, 260)), image("#fff3a8", "shape:Glow")]),
        node("LidFrom", [rect((0.5, 0.5), pos=(0, 38), size=(10, 10))]),
        node("LidTo", [rect((0.5, 0.5), pos=(70, 120), size=(10, 10))]),
        node("Gift", [rect((0.5, 0.64), size=(150, 150))], [
            node("Box", [rect((0.5, 0.5), pos=(0, -14), size=(130, 100)), image("#e2574c", radius=12)], [
                node("Ribbon", [rect(size=(22, 100)), image("#ffd34d")])]),
            node("Lid", [rect((0.5, 0.5), pos=(0, 38), size=(150, 34)), image("#c9443a", radius=10)], [
                node("Ribbon", [rect(size=(22, 34)), image("#ffd34d")]),
                node("Bow", [rect((0.5, 1), pos=(0, 10), size=(50, 30)), image("#ffd34d", "shape:Circle")])]),
        ]),
        node("Wait", [stretch()], [
            node("Countdown", [rect((0.5, 0.32), size=(300, 56)), text("10:00", 44, INK)]),
            node("Amount", [rect((0.5, 0.2), size=(300, 44)), text("0", 32, "#c06a20")]),
            node("Hint", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 36), size=(380, 40)),
                          text("Come back when the time is up", 22, "#8a7a6a", "Regular")]),
        ]),
        node("ClaimLayer", [stretch()], [
            node("Amount", [rect((0.5, 0.36), size=(300, 50)), text("0", 40, "#c06a20")]),
            button("ClaimExtra", "Body/ClaimLayer/ClaimExtra",
                   rect((0.5, 0), pivot=(0.5, 0), pos=(0, 104), size=(300, 76)), BLUE, label="\U0001F3AC  Claim x2",
                   extra=[{"type": "UIEffectBubbling", "fields": {"autoStart": True, "targetScale": 1.08}}]),
            button("Claim", "Body/ClaimLayer/Claim", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 24), size=(220, 64)),
                   GREEN, label="Claim"),
        ], active=False),
        close_button(),
    ]))


def popup_setting():
    def slider(name, y, label, icon):
        p = "Body/" + name
        return node(name, [rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(400, 80))], [
            node("Icon", [rect((0, 0.5), pos=(26, 0), size=(48, 48)), image("#ffffff", icon)]),
            node("Label", [rect((0, 1), pivot=(0, 1), pos=(62, 0), size=(200, 30)), text(label, 24, INK, align="MiddleLeft")]),
            node("Bar", [rect((0, 0), (1, 0), (0.5, 0), (31, 10), (-62, 28)), image("#e6d3b3", radius=14, ray=True),
                         {"type": "VolumeSlider", "fields": {"fillImage": p + "/Bar/Fill", "handle": p + "/Bar/Handle"}}], [
                node("Fill", [stretch(), image(ORANGE, type="Filled", fillMethod="Horizontal", fillOrigin="Left")]),
                node("Handle", [rect((1, 0.5), size=(38, 38)), image("#ffffff", "shape:Circle")], [
                    node("Dot", [stretch((6, 6, 6, 6)), image("#d98a2b", "shape:Circle")])]),
            ]),
        ])
    comp = {"type": "PopupSetting", "fields": {"closeButtons": ["Body/Close"], "musicSlider": "Body/Music/Bar",
                                               "soundSlider": "Body/Sound/Bar", "hapticToggleButton": "Body/Haptic/Toggle"}}
    write("PopupSetting", popup_shell("PopupSetting", comp, (460, 440), "Settings", [
        slider("Music", -104, "Music", "emoji:\U0001F3B5"),
        slider("Sound", -196, "Sound", "emoji:\U0001F50A"),
        node("Haptic", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -292), size=(400, 70))], [
            node("Icon", [rect((0, 0.5), pos=(26, 0), size=(48, 48)), image("#ffffff", "emoji:\U0001F4F3")]),
            node("Label", [rect((0, 0.5), pivot=(0, 0.5), pos=(62, 0), size=(180, 40)), text("Vibration", 24, INK, align="MiddleLeft")]),
            node("Toggle", [rect((1, 0.5), pivot=(1, 0.5), pos=(0, 0), size=(120, 56)), image("#00000000", ray=True),
                            {"type": "Button", "fields": {"targetGraphic": "Body/Haptic/Toggle"}},
                            {"type": "OnOffToggleButton", "fields": {"onLayer": "Body/Haptic/Toggle/On",
                                                                     "offLayer": "Body/Haptic/Toggle/Off"}}], [
                node("On", [stretch(), image(GREEN, radius=28)], [node("L", [stretch(), text("ON", 26)])]),
                node("Off", [stretch(), image(GREY, radius=28)], [node("L", [stretch(), text("OFF", 26)])],
                     active=False)]),
        ]),
        close_button(),
    ]))


def popup_rating():
    stars = [node("Star%d" % i, [rect((0.1 + 0.2 * i, 0.5), size=(70, 70)), image("#00000000", ray=True),
                                  {"type": "Button", "fields": {"targetGraphic": "Body/Rate/Stars/Star%d" % i}}], [
        node("Empty", [stretch(), image("#6b5f55", "emoji:\u2B50")]),
        node("Filled", [stretch(), image("#ffffff", "emoji:\u2B50")])]) for i in range(5)]
    comp = {"type": "PopupRating", "fields": {"rateLayer": "Body/Rate", "thanksLayer": "Body/Thanks",
                                              "closeButtons": ["Body/Close"], "rateButton": "Body/Rate/RateButton",
                                              "starContainer": "Body/Rate/Stars",
                                              "storePageAddress": "https://play.google.com/store/apps/details?id="}}
    write("PopupRating", popup_shell("PopupRating", comp, (480, 420), "Enjoying the zoo?", [
        node("Rate", [stretch()], [
            node("Message", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -104), size=(420, 50)),
                             text("Tap a star to rate us", 26, INK, "Regular")]),
            node("Stars", [rect((0.5, 0.5), pos=(0, 10), size=(400, 80))], stars),
            button("RateButton", "Body/Rate/RateButton", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 28), size=(240, 72)),
                   GREEN, label="Rate"),
        ]),
        node("Thanks", [stretch()], [node("Text", [rect(size=(400, 80)), text("Thank you!", 36, INK)])], active=False),
        close_button(),
    ]))


def plain_notice(name, panel_type, message, comp_type, extra_fields=None):
    fields = {"openSound": "None", "closeSound": "None", "panelAnimator": ""}
    if comp_type == "UIPanel":
        fields["id"] = panel_type
    fields.update(extra_fields or {})
    write(name, node(name, [stretch(), {"type": "CanvasGroup", "fields": {"blocksRaycasts": False}},
                            {"type": comp_type, "fields": fields},
                            {"type": "PanelAnim", "fields": {"animIn": "FadeAlpha", "animInTime": 0.2,
                                                             "animOut": "FadeAlpha", "animOutTime": 0.2,
                                                             "rootGraphic": ""}}], [
        node("Card", [rect((0.5, 0.5), pos=(0, 200), size=(420, 110)), image("#2b3445e6", radius=24)], [
            node("Message", [stretch((20, 10, 20, 10)), text(message, 28, wrap=True)])]),
    ]))


# ------------------------------------------------------------------ zones, the map and travel

ZONES = [("Savanna", "emoji:\U0001F981"), ("Meadow", "emoji:\U0001F992"), ("Coast", "emoji:\U0001F427")]


def red_dot(name, path, pos):
    return node(name, [rect((1, 1), pos=pos, size=(24, 24)), image("#ffffff", "shape:Circle")], [
        node("Fill", [stretch((3, 3, 3, 3)), image("#e0383e", "shape:Circle")])], active=False)


def zone_row(i):
    title, icon = ZONES[i]
    p = "Body/Rows/Zone%d" % i
    comp = {"type": "ZoneNavigationItem", "fields": {
        "siteIcon": p + "/Icon", "unlockProgressLabel": p + "/Progress", "unlockProgressBarFG": p + "/Bar/Fill",
        "lockedRoot": p + "/Locked", "unlockedRoot": p + "/Unlocked", "claimIncomeButtonGroup": p + "/Unlocked/Claims",
        "pin": p + "/Unlocked/Pin", "goButton": p + "/Unlocked/Go", "claimIncomeButton": p + "/Unlocked/Claims/Claim",
        "claimIncomeExtraButton": p + "/Unlocked/Claims/ClaimExtra", "buyButton": p + "/Locked/Buy",
        "buyZoneAttentionDot": p + "/Locked/Buy/Dot", "travelZoneAttentionDot": p + "/Unlocked/Go/Dot",
        "incomeValue": p + "/Unlocked/Claims/Income", "unlockPrice": p + "/Locked/Price"}}
    claims = node("Claims", [rect((0, 0), (1, 0), (0.5, 0), (0, 10), (-20, 64)), image("#f8efdf", radius=16)], [
        dict(coin("Coin", 36), components=[rect((0, 0.5), pos=(30, 0), size=(36, 36)), image("#d99a1e", "shape:Circle")]),
        node("Income", [rect((0, 0.5), pivot=(0, 0.5), pos=(54, 0), size=(120, 40)),
                        text("0", 28, "#c06a20", align="MiddleLeft")]),
        button("Claim", p + "/Unlocked/Claims/Claim", rect((1, 0.5), pivot=(1, 0.5), pos=(-146, 0), size=(112, 50)),
               GREEN, label="Claim", label_size=24),
        button("ClaimExtra", p + "/Unlocked/Claims/ClaimExtra",
               rect((1, 0.5), pivot=(1, 0.5), pos=(-8, 0), size=(130, 50)), BLUE,
               label="\U0001F3AC x1.5", label_size=24),
    ])
    unlocked = node("Unlocked", [stretch()], [
        node("Pin", [rect((1, 1), pivot=(1, 1), pos=(-14, -14), size=(150, 44)), image(ORANGE, radius=18)], [
            node("Label", [stretch(), text("\U0001F4CD You are here", 20)])]),
        button("Go", p + "/Unlocked/Go", rect((1, 1), pivot=(1, 1), pos=(-14, -12), size=(110, 52)), GREEN,
               label="Go \u2192", label_size=26, children=[red_dot("Dot", p + "/Unlocked/Go/Dot", (-4, -4))]),
        claims,
    ])
    locked = node("Locked", [stretch()], [
        node("Lock", [rect((1, 1), pivot=(1, 1), pos=(-24, -14), size=(44, 44)), image("#ffffff", "emoji:\U0001F512")]),
        node("PriceBack", [rect((0, 0), pivot=(0, 0), pos=(10, 10), size=(250, 64)), image("#f8efdf", radius=16)]),
        dict(coin("Coin", 36), components=[rect((0, 0), pos=(40, 42), size=(36, 36)), image("#d99a1e", "shape:Circle")]),
        node("Price", [rect((0, 0), pivot=(0, 0.5), pos=(64, 42), size=(180, 40)),
                       text("0", 28, "#c06a20", align="MiddleLeft")]),
        button("Buy", p + "/Locked/Buy", rect((1, 0), pivot=(1, 0), pos=(-10, 12), size=(150, 58)), GREEN,
               label="Buy", label_size=28, children=[red_dot("Dot", p + "/Locked/Buy/Dot", (-4, -4))]),
    ])
    return node("Zone%d" % i, [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -6 - 196 * i), size=(452, 186)),
                               image("#f3e6cf", radius=20), comp], [
        node("Icon", [rect((0, 1), pivot=(0.5, 0.5), pos=(52, -48), size=(72, 72)), image("#ffffff", icon)]),
        node("Name", [rect((0, 1), pivot=(0, 1), pos=(100, -14), size=(180, 38)), text(title, 30, INK, align="MiddleLeft")]),
        node("Bar", [rect((0, 1), pivot=(0, 1), pos=(100, -58), size=(170, 18)), image("#e0cfae", radius=9)], [
            node("Fill", [stretch(), image(GREEN, radius=9, type="Filled", fillMethod="Horizontal", fillOrigin="Left")])]),
        node("Progress", [rect((0, 1), pivot=(0, 1), pos=(100, -80), size=(200, 28)),
                          text("0.0% unlocked", 20, "#8a7a6a", "Regular", align="MiddleLeft")]),
        unlocked, locked,
    ])


def popup_select_zone():
    comp = {"type": "PopupSelectZone", "fields": {
        "closeButtons": ["Body/Close"], "zoneNavigationItems": ["Body/Rows/Zone%d" % i for i in range(3)]}}
    write("PopupSelectZone", popup_shell("PopupSelectZone", comp, (480, 716), "Zones", [
        node("Rows", [stretch((0, 14, 0, 96))], [zone_row(i) for i in range(3)]),
        close_button()]))


def popup_map():
    comp = {"type": "PopupMap", "fields": {"closeButtons": ["Top/Close"], "scrollRect": "View",
                                           "scrollContentTransform": "View/Content", "popupBody": "Top",
                                           "panelAnimator": ""}}
    edge = lambda name, amin, amax, pivot, size: node(name, [rect(amin, amax, pivot, (0, 0), size), image(ORANGE)])
    write("PopupMap", node("PopupMap", [stretch(), {"type": "CanvasGroup"}, comp,
                                        {"type": "PanelAnim", "fields": {"animIn": "FadeAlpha", "animInTime": 0.2,
                                                                         "animOut": "FadeAlpha", "animOutTime": 0.15,
                                                                         "rootGraphic": ""}}], [
        # The whole screen takes the drags: the map moves under the finger and the keeper stays still.
        node("View", [stretch(), image("#00000000", ray=True),
                      {"type": "ScrollRect", "fields": {"content": "View/Content", "viewport": "View",
                                                        "horizontal": True, "vertical": True,
                                                        "movementType": "Clamped", "inertia": True}}], [
            node("Content", [stretch()])]),
        edge("EdgeLeft", (0, 0), (0, 1), (0, 0.5), (8, 0)),
        edge("EdgeRight", (1, 0), (1, 1), (1, 0.5), (8, 0)),
        edge("EdgeBottom", (0, 0), (1, 0), (0.5, 0), (0, 8)),
        node("Top", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 96)), image(ORANGE)], [
            node("Title", [rect((0, 0.5), pivot=(0, 0.5), pos=(28, -4), size=(360, 60)),
                           text("\U0001F5FA\ufe0f  Zoo map", 36, outline="#b86f1e", align="MiddleLeft")]),
            button("Close", "Top/Close", rect((1, 0.5), pivot=(1, 0.5), pos=(-18, -4), size=(64, 64)), "#e05a4f",
                   label="\u2715", label_size=34),
        ]),
        node("Hint", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 24), size=(360, 44)), image(DARK, radius=20)], [
            node("Label", [stretch(), text("Drag to look around", 22, style="Regular")])]),
    ]))


def popup_travel_prompt():
    comp = {"type": "PopupGoToNextZonePrompt", "fields": {
        "closeButtons": ["Body/Close"], "minimumMoneyLabel": "Body/Money/Amount",
        "stayButton": "Body/Stay", "travelButton": "Body/Travel"}}
    write("PopupGoToNextZonePrompt", popup_shell("PopupGoToNextZonePrompt", comp, (460, 420), "Travel on?", [
        node("Message", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -100), size=(400, 60)),
                         text("The next zone starts with at least", 24, INK, "Regular", wrap=True)]),
        node("Money", [rect((0.5, 0.5), pos=(0, 20), size=(300, 60))], [
            dict(coin("Coin", 44), components=[rect((0, 0.5), pos=(40, 0), size=(44, 44)), image("#d99a1e", "shape:Circle")]),
            node("Amount", [stretch((70, 0, 0, 0)), text("0", 40, "#c06a20", align="MiddleLeft")])]),
        button("Stay", "Body/Stay", rect((0.5, 0), pivot=(0.5, 0), pos=(-104, 28), size=(180, 68)), GREY,
               label="Stay", label_size=28),
        button("Travel", "Body/Travel", rect((0.5, 0), pivot=(0.5, 0), pos=(104, 28), size=(180, 68)), GREEN,
               label="Travel", label_size=28),
        close_button()]))


def zone_widget():
    """The play screen's zone button, with the fan of zone buttons it can open."""
    w = "ZoneWidget"
    entries = []
    for i, (title, icon) in enumerate(ZONES):
        p = "%s/Entries/Zone%d" % (w, i)
        entries.append(node("Zone%d" % i, [rect(size=(64, 64)), image("#00000000", ray=True),
                                           {"type": "Button", "fields": {"targetGraphic": p}}], [
            node("Unlocked", [stretch(), image("#3b4a63", radius=18)], [
                node("Icon", [rect(size=(46, 46)), image("#ffffff", icon)])]),
            node("Locked", [stretch(), image("#7d8590", radius=18)], [
                node("Icon", [rect(size=(36, 36)), image("#ffffff", "emoji:\U0001F512")])], active=False)]))
    comp = {"type": "ZoneSelectContainer", "fields": {
        "zoneSelectButton": w + "/Button",
        "zoneButtonEntries": [{"RootTransform": "%s/Entries/Zone%d" % (w, i), "Button": "%s/Entries/Zone%d" % (w, i),
                               "UnlockedLayer": "%s/Entries/Zone%d/Unlocked" % (w, i),
                               "LockedLayer": "%s/Entries/Zone%d/Locked" % (w, i)} for i in range(3)],
        "zoneButtonPlaceholders": ["%s/Places/P%d" % (w, i) for i in range(3)],
        "zoneButtonHidePosition": w + "/Places/Hide",
        "youAreHereTransform": w + "/YouAreHere", "youAreHereTextTransform": w + "/YouAreHere/Text",
        "arrowCanvasGroup": w + "/Arrow", "attentionDot": w + "/Button/Dot",
        "youAreHereHoverLine": w + "/Places/HoverLine", "youAreHereTextHolderPoint": w + "/Places/TextHolder"}}
    places = [node("P%d" % i, [rect(pos=(-84 - 74 * (2 - i), 0), size=(10, 10))]) for i in range(3)]
    places += [node("Hide", [rect(size=(10, 10))]), node("HoverLine", [rect(pos=(0, 52), size=(10, 10))]),
               node("TextHolder", [rect(pos=(0, 30), size=(10, 10))])]
    return node(w, [rect((1, 1), pivot=(1, 1), pos=(-16, -186), size=(72, 72)), comp], [
        node("Places", [stretch()], places),
        node("Arrow", [rect(pos=(-46, 0), size=(20, 28)), {"type": "CanvasGroup", "fields": {"alpha": 0}}], [
            node("Glyph", [stretch(), text("\u25C0", 22, "#3b4a63")])]),
        node("Entries", [stretch()], entries),
        node("YouAreHere", [rect(size=(20, 20))], [
            node("Mark", [rect(size=(20, 20)), image(ORANGE, "shape:Circle")]),
            node("Text", [rect(pos=(0, 30), size=(110, 26)), {"type": "CanvasGroup"}, text("You are here", 16, outline="#2b3445")])],
             active=False),
        node("Button", [stretch(), image("#3b4a63", radius=22, ray=True),
                        {"type": "Button", "fields": {"targetGraphic": w + "/Button"}}, {"type": "ButtonAnim"}], [
            node("Icon", [rect(size=(54, 54)), image("#ffffff", "emoji:\U0001F9ED")]),
            node("Dot", [rect((1, 1), size=(26, 26)), {"type": "AttentionDot", "fields": {"graphicsRoot": w + "/Button/Dot/Red"}}], [
                node("Red", [stretch(), image("#ffffff", "shape:Circle")], [
                    node("Fill", [stretch((3, 3, 3, 3)), image("#e0383e", "shape:Circle")])])])]),
    ])


def main():
    play_screen()
    rewards()
    overlay()
    popup_player_manage()
    popup_staff()
    popup_upgrade()
    popup_offline()
    popup_gift()
    popup_setting()
    popup_rating()
    plain_notice("PopupNoInternet", "PopupNoInternet", "No connection. Try again in a moment.", "PopupNoInternet")
    plain_notice("PopupNotification", "PopupNotification", "", "PopupNotification", {"txtMessage": "Card/Message"})
    popup_select_zone()
    popup_map()
    popup_travel_prompt()


if __name__ == "__main__":
    main()
