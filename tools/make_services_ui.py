"""Writes the services' screens into the bundle: the redeem box's field and confirm button inside
"Settings Village", the "Social Popup" template, the update prompt's store label, and the main
scene's service objects (the two listeners, the analytics manager, the offline reminder, the
feedback prompts and the hidden bug-report form). Run again after editing; it replaces what it
wrote before and leaves the rest of each file alone."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "content", "sc_resources")
POPUPS = os.path.join(ROOT, "Prefabs", "UI", "Popups")
MAIN = os.path.join(ROOT, "MainSceneRoot", "MainSceneRoot.template")
SOCIAL_KEY = "Assets/SCResources/Prefabs/UI/Popups/Social Popup.template"

INK = {"r": 0.25, "g": 0.18, "b": 0.12, "a": 1}
PAPER = {"r": 0.86, "g": 0.8, "b": 0.68, "a": 1}
WHITE = {"r": 1, "g": 1, "b": 1, "a": 1}
GREEN = {"r": 0.3, "g": 0.6, "b": 0.34, "a": 1}
BLUE = {"r": 0.26, "g": 0.42, "b": 0.7, "a": 1}
RED = {"r": 0.78, "g": 0.3, "b": 0.24, "a": 1}


def rect(w, h, x=0, y=0, stretch=False):
    t = {"type": "RectTransform", "sizeDelta": {"x": w, "y": h}, "anchoredPosition": {"x": x, "y": y}}
    if stretch:
        t["anchorMin"] = {"x": 0, "y": 0}
        t["anchorMax"] = {"x": 1, "y": 1}
    return t


def node(name, transform, components=(), children=(), active=True):
    n = {"name": name, "layer": 5, "transform": transform, "components": list(components)}
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def image(color, raycast=True):
    return {"type": "Image", "fields": {"color": color, "raycastTarget": raycast}}


def text(size, color=INK, content="", align=4):
    return {"type": "Text", "fields": {"text": content, "fontSize": size, "bestFit": True, "minSize": size // 2,
                                       "maxSize": size, "horizontalOverflow": 1, "ellipsis": True,
                                       "alignment": align, "color": color, "raycastTarget": False}}


def localized(key):
    return {"type": "LocalizedText", "fields": {"localizationId": key}}


def label(name, w, h, x, y, size, key=None, color=INK, content=""):
    comps = [text(size, color, content)]
    if key:
        comps.append(localized(key))
    return node(name, rect(w, h, x, y), comps)


def button(name, w, h, x, y, color, calls, caption_key=None, caption_name="Label", caption=""):
    comps = [image(color),
             {"type": "Button", "fields": {"interactable": True, "targetGraphic": ".", "onClick": calls}},
             {"type": "ButtonEventExtensionTrigger", "fields": {"cancelOnDrag": True}}]
    children = []
    if caption_key is not None or caption:
        children.append(label(caption_name, w - 20, h - 10, 0, 0, 44, caption_key, WHITE, caption))
    return node(name, rect(w, h, x, y), comps, children)


def call(target, component, method, argument=None):
    c = {"target": target, "component": component, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def field(name, w, h, x, y, path, placeholder_key, calls=None, size=48):
    fields = {"interactable": True, "textComponent": path + "/Text", "placeholder": path + "/Placeholder"}
    if calls:
        fields["onValueChanged"] = calls
    placeholder = [text(size, dict(INK, a=0.4))]
    if placeholder_key:
        placeholder.append(localized(placeholder_key))
    return node(name, rect(w, h, x, y), [image(WHITE), {"type": "InputField", "fields": fields}],
                [node("Text", rect(-20, 0, stretch=True), [text(size)]),
                 node("Placeholder", rect(-20, 0, stretch=True), placeholder)])


def write(path, doc):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=2, ensure_ascii=False)
        f.write("\n")


def find(n, name):
    for c in n.get("children", []):
        if c["name"] == name:
            return c
    return None


def without(n, names):
    n["children"] = [c for c in n.get("children", []) if c["name"] not in names]


# ---------------------------------------------------------------- the redeem box

def redeem_box():
    path = os.path.join(POPUPS, "Settings Village.template")
    doc = json.load(open(path, encoding="utf-8"))
    box = find(doc, "Redeem")
    box["components"] = [c for c in box["components"] if c["type"] != "UIRedeem"]
    box["components"].append({"type": "UIRedeem", "fields": {"inputText": "Redeem/Field",
                                                             "confirmButton": "Redeem/ConfirmButton",
                                                             "claimLink": "claim.php"}})
    without(box, {"Field", "ConfirmButton"})
    box["children"].append(field("Field", 760, 130, 0, 40, "Redeem/Field", "redeem_input_placeholder",
                                 [call("Redeem", "UIRedeem", "ValueChanged")]))
    box["children"].append(button("ConfirmButton", 420, 130, 0, -200, GREEN,
                                  [call("Redeem", "UIRedeem", "SubmitButtonClicked")], "redeem_btn_confirm"))
    write(path, doc)


# ---------------------------------------------------------------- the social popup

def social_popup():
    panel = node("Panel", rect(900, 760), [image(PAPER), {"type": "TweenPosition", "fields": {
        "tweenInSpeed": 0.5, "tweenOutSpeed": 0.4, "easeInType": 0,
        "showPosition": {"x": 0, "y": 0, "z": 0}, "hidePosition": {"x": 0, "y": -3000, "z": 0}}}], [
        label("Title", 800, 100, 0, 290, 60, "social_popup_title"),
        label("Description", 800, 260, 0, 90, 44),
        button("Button1", 360, 130, -200, -170, BLUE, [call(".", "UISocialPopup", "Button1Clicked")], None,
               caption="Facebook"),
        button("Button2", 360, 130, 200, -170, BLUE, [call(".", "UISocialPopup", "Button2Clicked")], None,
               caption="Twitter"),
        button("CloseButton", 100, 100, 380, 300, RED, [call(".", "UISocialPopup", "CloseButtonClicked")], None,
               caption="X"),
    ])
    doc = {"name": "Social Popup", "layer": 5, "transform": rect(0, 0, stretch=True), "components": [
        {"type": "CanvasGroup", "fields": {"alpha": 1}},
        {"type": "TweenAlpha", "fields": {"tweenInSpeed": 0.5, "tweenOutSpeed": 0.4, "maxAlpha": 1, "minAlpha": 0}},
        {"type": "PopupAnimation", "fields": {"escapeCloseActivation": True, "showAsOverlay": False}},
        {"type": "UISocialPopup", "fields": {"descriptionLabel": "Panel/Description", "button1": "Panel/Button1",
                                             "button2": "Panel/Button2", "button1Label": "Panel/Button1/Label",
                                             "button2Label": "Panel/Button2/Label"}}],
        "children": [node("Dim", rect(0, 0, stretch=True), [image({"r": 0, "g": 0, "b": 0, "a": 0.6})]), panel]}
    write(os.path.join(POPUPS, "Social Popup.template"), doc)


# ---------------------------------------------------------------- the main scene

def canvas_node(name, order, children, active=True):
    return node(name, rect(0, 0, stretch=True),
                [{"type": "Canvas", "fields": {"overrideSorting": True, "sortingLayerName": "UGUI", "sortingOrder": order}}],
                children, active)


def bug_report_form():
    base = "UserReporting/Root"
    form = canvas_node("Form", 40, [
        node("Panel", rect(960, 1500), [image(PAPER)], [
            label("Title", 860, 100, 0, 650, 60, "bug_report_title"),
            node("Thumbnail", rect(360, 360, 0, 420), [image(WHITE, False)]),
            label("SummaryLabel", 860, 60, 0, 190, 40, "bug_report_summary"),
            field("Summary", 860, 110, 0, 110, base + "/Form/Panel/Summary", None),
            label("CategoryLabel", 860, 60, 0, 10, 40, "bug_report_category"),
            node("Category", rect(860, 110, 0, -70), [image(WHITE), {"type": "Dropdown", "fields": {
                "interactable": True, "options": ["Gameplay", "Text and language", "Purchases", "Crash or freeze",
                                                  "Other"],
                "value": 0, "captionText": base + "/Form/Panel/Category/Caption"}}],
                 [node("Caption", rect(-20, 0, stretch=True), [text(48)])]),
            label("DescriptionLabel", 860, 60, 0, -170, 40, "bug_report_description"),
            field("Description", 860, 300, 0, -350, base + "/Form/Panel/Description", None),
            button("SendButton", 400, 120, 220, -620, GREEN,
                   [call("UserReporting/Root", "UserReportingScript", "SubmitUserReport")], "bug_report_btn_send"),
            button("CancelButton", 400, 120, -220, -620, RED,
                   [call("UserReporting/Root", "UserReportingScript", "CancelUserReport")], "bug_report_btn_cancel"),
        ])])
    submitting = canvas_node("Submitting", 41, [
        node("Panel", rect(800, 300), [image(PAPER)], [
            label("Label", 700, 100, 0, 60, 48, "bug_report_sending"),
            label("Progress", 700, 100, 0, -60, 48)])])
    # Outside the form's root: the form closes on every send, the error stays up for 10 s.
    error = canvas_node("Error", 42, [
        node("Panel", rect(800, 300), [image(PAPER)], [label("Label", 700, 200, 0, 0, 48, "bug_report_failed")])])
    for hidden in (form, submitting, error):
        hidden["components"][0]["enabled"] = False  # each shows only in its state
    report = button("ReportButton", 300, 110, 0, -820, BLUE,
                    [call("UserReporting/Root", "UserReportingScript", "CreateUserReport")], "bug_report_btn_report")
    root = node("Root", rect(0, 0, stretch=True), [
        {"type": "UserReportingScript", "fields": {
            "CategoryDropdown": base + "/Form/Panel/Category",
            "DescriptionInput": base + "/Form/Panel/Description",
            "ErrorPopup": "UserReporting/Error",
            "IsHotkeyEnabled": False, "IsInSilentMode": False, "IsSelfReporting": False,
            "ProgressText": base + "/Submitting/Panel/Progress",
            "SendEventsToAnalytics": False,
            "SubmittingPopup": base + "/Submitting",
            "SummaryInput": base + "/Form/Panel/Summary",
            "ThumbnailViewer": base + "/Form/Panel/Thumbnail",
            "UserReportButton": base + "/ReportButton",
            "UserReportForm": base + "/Form",
            "UserReportingPlatform": 0,
            "userReportingRoot": base}}], [form, submitting, report], active=False)
    return node("UserReporting", rect(0, 0, stretch=True), [
        {"type": "Canvas", "fields": {"overrideSorting": True, "sortingLayerName": "UGUI", "sortingOrder": 40}},
        {"type": "CanvasScaler", "fields": {}},
        {"type": "UserReporting.UserReporting", "fields": {"userReportingScript": base}}], [root, error])


def main_scene():
    doc = json.load(open(MAIN, encoding="utf-8"))
    names = {"ServiceListeners", "InternetCheckController", "FeedbackPopupController", "UserReporting"}
    without(doc, names)
    doc["children"] += [
        node("ServiceListeners", rect(0, 0), [
            {"type": "ScLeaderboardsListener", "fields": {}},
            {"type": "ScAnalyticsListener", "fields": {}},
            {"type": "Quillora.PlatformAnalyticsManager", "fields": {}}]),
        node("InternetCheckController", rect(0, 0), [
            {"type": "InternetCheckController", "fields": {"checkingInternetIntervalInMinutes": 30, "lastTimeNotify": -1}}]),
        node("FeedbackPopupController", rect(0, 0), [
            {"type": "FeedbackPopupController", "fields": {
                "toCheck": True,
                "socialMedia": {"id": "follow_us", "title": "Follow us", "description": "Follow us for news of new routes and towns!",
                                "iconPath": "", "androidID": "", "iosID": "", "condition": "world >= 3, social = 0"},
                "gameRating": {"id": "rate_us", "title": "Rate us", "description": "Enjoying your deliveries? Tell us what you think!",
                               "iconPath": "", "androidID": "", "iosID": "", "condition": "world >= 4, rating = 0"}}}]),
        bug_report_form(),
    ]

    def popup_manager(n):
        for c in n.get("components", []):
            if c["type"] == "PopupManager":
                return c
        for ch in n.get("children", []):
            r = popup_manager(ch)
            if r:
                return r
    keys = popup_manager(doc)["fields"]["popupKeys"]
    if SOCIAL_KEY not in keys:
        keys.append(SOCIAL_KEY)
    write(MAIN, doc)


if __name__ == "__main__":
    redeem_box()
    social_popup()
    main_scene()
