"""The quiz session the memory benchmarks measure, walked through the automation protocol:
home, category 1, ten answers (always the first card), result, review, home, stats.
`app` is anything with send(command) -> the protocol's JSON answer."""


def quiz_session(app):
    app.send("frames 5")
    app.send("click btnPlay")
    app.send("click btnCategory1")
    app.send("frames 5")
    for _ in range(40):
        if app.send("scene")["scene"] != "play":
            break
        tree = {w["name"]: w for w in app.send("tree")["widgets"] if w["active"]}
        if "btnContinue" in tree:
            app.send("click btnContinue")
        elif tree.get("btnWord1", {}).get("interactable"):
            app.send("click btnWord1")
        app.send("frames 130")
    assert app.send("scene")["scene"] == "playResult"
    app.send("frames 60")
    app.send("click btnReview")
    app.send("frames 60")
    app.send("click btnHome")
    app.send("frames 10")
    app.send("click btnStats")
    app.send("frames 60")
