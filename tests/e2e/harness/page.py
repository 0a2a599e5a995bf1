"""What a user does on a page, as scripts run in it: clicking a text, finding a text, typing into
a field, choosing in a list, reading the address."""

from .app import wait_until

# Clicks the element holding exactly this text (the innermost one, among those the optional
# selector names); false when absent.
CLICK_TEXT = """
const element = [...document.querySelectorAll(arguments[1] || "body *")]
  .find((e) => e.childElementCount === 0 && e.textContent.trim() === arguments[0]);
if (!element) return false;
element.click();
return true;
"""

# Replaces the text of the React-controlled input the selector finds, the way typing does, so the
# page's own input handling sees it; false when there is none.
FILL = """
const field = document.querySelector(arguments[0]);
if (!field) return false;
field.focus();
Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(field, arguments[1]);
field.dispatchEvent(new Event("input", {bubbles: true}));
return true;
"""

TEXT_SHOWN = """
return [...document.querySelectorAll("body *")]
  .some((e) => e.childElementCount === 0 && e.textContent === arguments[0]);
"""

# Opens the schedule's choice with this label ("小组", "阶段") as a press on it would.
OPEN_CHOICE = """
const filter = [...document.querySelectorAll(".schedule-filter")]
  .find((f) => f.firstElementChild.textContent === arguments[0]);
filter.querySelector(".ant-select").dispatchEvent(new MouseEvent("mousedown", { bubbles: true }));
"""

# Picks the option with this label from the open list; false while it is not shown yet.
PICK_OPTION = """
const option = [...document.querySelectorAll(".ant-select-dropdown:not(.ant-select-dropdown-hidden) .ant-select-item-option")]
  .find((o) => o.textContent === arguments[0]);
if (!option) return false;
option.click();
return true;
"""

# Clears the schedule's choice with this label through its clear button.
CLEAR_CHOICE = """
const filter = [...document.querySelectorAll(".schedule-filter")]
  .find((f) => f.firstElementChild.textContent === arguments[0]);
const clear = filter.querySelector(".ant-select-clear");
for (const type of ["mousedown", "mouseup", "click"]) clear.dispatchEvent(new MouseEvent(type, { bubbles: true }));
"""


def click_text(app, text, among=None):
    return app.session.execute(CLICK_TEXT, text, among)


def fill(app, selector, text):
    return app.session.execute(FILL, selector, text)


def text_shown(app, text):
    return app.session.execute(TEXT_SHOWN, text)


def count(app, selector):
    return app.session.execute("return document.querySelectorAll(arguments[0]).length", selector)


def busy(app):
    """Whether the page is still loading or still adding rows to a long list (marked aria-busy)."""
    return count(app, '[aria-busy="true"]') > 0


def text_of(app, selector):
    return app.session.execute("return document.querySelector(arguments[0])?.textContent ?? null", selector)


def pathname(app):
    return app.session.execute("return window.location.pathname")


def type_into(app, placeholder, text):
    """Types into the input with this placeholder."""
    fill(app, f'input[placeholder="{placeholder}"]', text)


def texts(app, selector):
    return app.session.execute("return [...document.querySelectorAll(arguments[0])].map((e) => e.textContent.trim())",
                               selector)


def choose_filter(app, label, option):
    """Chooses the option in the schedule's choice with this label."""
    app.session.execute(OPEN_CHOICE, label)
    wait_until(lambda: app.session.execute(PICK_OPTION, option), what=f"the option {option}")


def clear_filter(app, label):
    app.session.execute(CLEAR_CHOICE, label)
