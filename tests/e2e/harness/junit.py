"""A unittest result that writes JUnit XML, with a screenshot taken at each failure."""

import time
import traceback
import unittest
import xml.etree.ElementTree as ET


class JUnitResult(unittest.TextTestResult):
    def __init__(self, *args, on_failure=None, **kwargs):
        super().__init__(*args, **kwargs)
        self.cases = []
        self.on_failure = on_failure
        self._started = 0.0

    def startTest(self, test):
        self._started = time.monotonic()
        super().startTest(test)

    def _record(self, test, outcome=None, detail=""):
        self.cases.append((test, time.monotonic() - self._started, outcome, detail))

    def _record_failure(self, test, outcome, err):
        message = f"{err[0].__name__}: {err[1]}".splitlines()[0][:200]
        self._record(test, outcome, message + "\n" + self._failure_text(test, err))

    def addSuccess(self, test):
        super().addSuccess(test)
        self._record(test)

    def addFailure(self, test, err):
        super().addFailure(test, err)
        self._record_failure(test, "failure", err)

    def addError(self, test, err):
        super().addError(test, err)
        self._record_failure(test, "error", err)

    def addSkip(self, test, reason):
        super().addSkip(test, reason)
        self._record(test, "skipped", reason)

    def _failure_text(self, test, err):
        text = "".join(traceback.format_exception(*err))
        if self.on_failure is not None:
            try:
                text += f"\nscreenshot: {self.on_failure(test.id().rsplit('.', 1)[-1])}"
            except Exception as error:  # a failed screenshot must not hide the failure
                text += f"\nno screenshot: {error}"
        return text


def write_junit(path, suite_name, cases):
    suite = ET.Element("testsuite", name=suite_name, tests=str(len(cases)),
                       failures=str(sum(1 for c in cases if c[2] == "failure")),
                       errors=str(sum(1 for c in cases if c[2] == "error")),
                       skipped=str(sum(1 for c in cases if c[2] == "skipped")),
                       time=f"{sum(c[1] for c in cases):.3f}")
    for test, seconds, outcome, detail in cases:
        test_id = test.id() if hasattr(test, "id") else str(test)
        classname, _, name = test_id.rpartition(".")
        case = ET.SubElement(suite, "testcase", classname=classname, name=name, time=f"{seconds:.3f}")
        if outcome is not None:
            # the first line of the detail is its summary
            element = ET.SubElement(case, outcome, message=detail.split("\n", 1)[0] or outcome)
            element.text = detail
    ET.ElementTree(suite).write(path, encoding="utf-8", xml_declaration=True)
