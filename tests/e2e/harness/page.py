"""What a user does on a page, as scripts run in it: clicking a text, finding a text, typing into
a field, reading the address."""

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


def click_text(app, text, among=None):
    return app.session.execute(CLICK_TEXT, text, among)


def fill(app, selector, text):
    return app.session.execute(FILL, selector, text)


def text_shown(app, text):
    return app.session.execute(TEXT_SHOWN, text)


def count(app, selector):
    return app.session.execute("return document.querySelectorAll(arguments[0]).length", selector)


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
