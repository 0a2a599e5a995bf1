"""The AI profile written through set_config in the JSON forms the profile loader reads, against the
running program with its keyring and app.db: an address holding a user and password is refused in
every form, a key goes to the keyring, app.db and get_config keep neither, and an Anthropic host
hears no Basic authorization. The AI set up through its dialog's command answers as before."""

import json
import sqlite3
import unittest

from harness import current_scenario
from harness.app import App
from harness.servers import LoopbackServer, Route, schedule_server

ANTHROPIC_MESSAGES = "/v1/messages"
REPLY = "你好，我在听。"
PASSWORD = "pw-e2e-4d1c"
FORM_KEY = "sk-e2e-form-7b20"
SAVED_KEY = "sk-e2e-saved-93ae"
ADDRESS_REFUSAL = {"code": "INVALID_INPUT",
                   "message": "参数无效: 接口地址不能包含用户名或密码，API Key 请填在「API Key」一栏"}


def as_object(url, key):
    return json.dumps({"provider": "anthropic", "baseUrl": url, "model": "claude-e2e", "apiKey": key})


FORMS = {
    "array": lambda url, key: json.dumps(["anthropic", url, "claude-e2e", key]),
    "object in U+3000": lambda url, key: "\u3000" + as_object(url, key) + "\u3000",
    "object in U+00A0": lambda url, key: "\u00a0" + as_object(url, key) + "\u00a0",
    "object in U+0085": lambda url, key: "\u0085" + as_object(url, key) + "\u0085",
    "object": as_object,
}


class AiProfileForms(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        cls.scenario.accept_agreement()
        schedule = cls.scenario.serve(schedule_server("group-stage"))
        cls.model = cls.scenario.serve(LoopbackServer({
            ANTHROPIC_MESSAGES: Route({"content": [{"type": "text", "text": REPLY}]}),
        }))
        cls.app = App(cls.scenario, cls.scenario.app_env(schedule=schedule.url("/worldcup.json")))
        cls.with_password = cls.model.base.replace("http://", f"http://user:{PASSWORD}@")

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def ask(self):
        """Asks a question; answers the headers the model host received with it."""
        self.assertEqual(self.app.invoke("ai_ask", {"question": "两队近期状态如何？"}, timeout=60), REPLY)
        return {name.lower(): value for name, value in self.model.requests[-1]["headers"].items()}

    def assert_nothing_secret_kept(self):
        with sqlite3.connect(f"file:{self.scenario.data_dir / 'app.db'}?mode=ro", uri=True) as db:
            values = [value for (value,) in db.execute("SELECT value FROM app_config")]
        for secret in (FORM_KEY, SAVED_KEY, PASSWORD):
            self.assertFalse([value for value in values if secret in value], secret)
            self.assertNotIn(secret, self.app.invoke("get_config", {"key": "ai_profile"}))

    def set_up_through_the_dialog(self):
        self.app.invoke("save_ai_config", {"input": {"provider": "anthropic", "baseUrl": self.model.base,
                                                     "model": "claude-e2e", "apiKey": SAVED_KEY}})
        headers = self.ask()
        self.assertEqual(headers["x-api-key"], SAVED_KEY)
        self.assertNotIn("authorization", headers)
        self.assert_nothing_secret_kept()

    def test_01_the_profile_set_up_through_the_dialog_answers(self):
        self.set_up_through_the_dialog()

    def test_02_an_address_with_a_password_is_refused_in_every_form(self):
        for name, form in FORMS.items():
            with self.subTest(name):
                value = form(self.with_password, FORM_KEY)
                self.assertEqual(self.app.rejection("set_config", {"key": "ai_profile", "value": value}),
                                 ADDRESS_REFUSAL)
                headers = self.ask()
                self.assertEqual(headers["x-api-key"], SAVED_KEY)
                self.assertNotIn("authorization", headers)
                self.assert_nothing_secret_kept()

    def test_03_a_key_in_any_form_goes_to_the_keyring(self):
        for name, form in FORMS.items():
            with self.subTest(name):
                key = f"{FORM_KEY}-{len(self.model.requests)}"
                self.assertIsNone(self.app.invoke("set_config", {"key": "ai_profile",
                                                                 "value": form(self.model.base, key)}))
                headers = self.ask()
                self.assertEqual(headers["x-api-key"], key)
                self.assertNotIn("authorization", headers)
                self.assert_nothing_secret_kept()

    def test_04_the_dialog_sets_it_up_again(self):
        self.set_up_through_the_dialog()


if __name__ == "__main__":
    unittest.main()
