"""The standings page's group tables and jump buttons, as scripts run in the page."""

# The latest group table below the first screen that the page can still scroll to the top.
LATE_GROUP = """
const content = document.querySelector(".app-content");
const top = (card) => card.getBoundingClientRect().top - content.getBoundingClientRect().top + content.scrollTop;
const reachable = [...document.querySelectorAll(".group-card")]
  .filter((card) => top(card) > content.clientHeight && top(card) <= content.scrollHeight - content.clientHeight);
return reachable.length ? reachable[reachable.length - 1].id : null;
"""

CARD_TOP = """
const card = document.getElementById(arguments[0]);
return card.getBoundingClientRect().top - document.querySelector(".app-content").getBoundingClientRect().top;
"""

PRESS_JUMP = """
[...document.querySelectorAll(".standings-jump")].find((b) => b.textContent === arguments[0]).click();
"""


def late_group(app):
    """The id of the latest group table below the first screen, or None."""
    return app.session.execute(LATE_GROUP)


def card_top(app, card_id):
    """How far the card's top stands below the content area's top."""
    return app.session.execute(CARD_TOP, card_id)


def press_jump(app, card_id):
    """Presses the jump button of the group whose table has this id."""
    app.session.execute(PRESS_JUMP, card_id.removeprefix("group-"))
