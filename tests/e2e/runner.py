"""Runs one scenario module inside the D-Bus session and X server that tests/e2e/run made for it,
and writes its JUnit XML into the results folder."""

import importlib.util
import sys
import traceback
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))

from harness import set_current_scenario  # noqa: E402
from harness.environment import Scenario  # noqa: E402
from harness.junit import JUnitResult, write_junit  # noqa: E402


class Unfinished(unittest.TestCase):
    """Stands in the XML until the scenario has run, so a scenario that hangs still counts."""

    def runTest(self):
        pass

    def id(self):
        return f"e2e.{self.scenario_name}.did_not_finish"


def main():
    module_path, results = Path(sys.argv[1]), Path(sys.argv[2])
    name = module_path.stem.removeprefix("test_")
    xml_path = results / f"e2e-{name}.xml"
    placeholder = Unfinished()
    placeholder.scenario_name = name
    write_junit(xml_path, f"e2e.{name}", [(placeholder, 0.0, "error", "the scenario did not finish")])

    cases = []
    scenario = None
    try:
        scenario = Scenario(name)
        set_current_scenario(scenario)
        spec = importlib.util.spec_from_file_location(f"e2e.{name}", module_path)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        suite = unittest.defaultTestLoader.loadTestsFromModule(module)
        runner = unittest.TextTestRunner(stream=sys.stdout, verbosity=2,
                                         resultclass=lambda *a, **k: JUnitResult(*a, on_failure=scenario.screenshot, **k))
        cases = runner.run(suite).cases
    except Exception:  # the scenario's world could not be built
        cases = [(placeholder, 0.0, "error", traceback.format_exc())]
    finally:
        if scenario is not None:
            scenario.close()
    write_junit(xml_path, f"e2e.{name}", cases)
    return 0 if cases and all(c[2] in (None, "skipped") for c in cases) else 1


if __name__ == "__main__":
    sys.exit(main())
