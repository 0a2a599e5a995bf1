"""End-to-end harness: the real program in a real X server and D-Bus session."""

_current = None


def current_scenario():
    """The scenario the runner built for the module being run."""
    return _current


def set_current_scenario(scenario):
    global _current
    _current = scenario
