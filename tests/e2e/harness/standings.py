"""The standings page's group tables, their team names and jump buttons, as scripts run in the page."""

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

# The team names of the group tables that are not shown whole: each with the width its text takes,
# the width it is given and how far it reaches past the room its cell leaves inside its padding.
NAMES_NOT_WHOLE = """
return [...document.querySelectorAll(".group-card .group-table tbody tr")].map((row) => {
  const cell = row.cells[1];
  const name = cell.querySelector(".group-table-team > :last-child");
  const text = document.createRange();
  text.selectNodeContents(name);
  const room = cell.getBoundingClientRect().right - parseFloat(getComputedStyle(cell).paddingRight);
  return {
    name: name.textContent,
    takes: Math.round(text.getBoundingClientRect().width * 10) / 10,
    given: Math.round(name.getBoundingClientRect().width * 10) / 10,
    past: Math.round((name.getBoundingClientRect().right - room) * 10) / 10,
    cut: name.scrollWidth > name.clientWidth,
  };
}).filter((name) => name.cut || name.takes > name.given || name.past > 0);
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


def names_not_whole(app):
    """The team names cut short or reaching out of their cells, with their measures."""
    return app.session.execute(NAMES_NOT_WHOLE)


def press_jump(app, card_id):
    """Presses the jump button of the group whose table has this id."""
    app.session.execute(PRESS_JUMP, card_id.removeprefix("group-"))
