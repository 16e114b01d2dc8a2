"""`scan`, with everything that it can be asked for, and with each of its servers failing in each way."""

import json
import unittest

from marks import SECRETS
from roads import BACK, BINARIES, CARD, CARD_WORDS, FRONT, Road
from servers import BOOK, always

BASIC = "Basic "


class Scan(Road):
    def scan(self, *more, from_files=False, environment=None):
        out = self.folder / "out"
        call = ["scan", FRONT, BACK, "-o", out, "--verbose", *self.server_options(from_files)]
        return self.run_program(
            "qvcardscan", *call, *self.person_options(from_files), *more, environment=environment
        )

    def test_secrets_go_where_they_belong_and_nowhere_else(self):
        for from_files in (False, True):
            environment = self.environment(secrets=not from_files)
            result = self.scan(from_files=from_files, environment=environment)
            self.assertEqual(0, result.returncode, result.stderr)
            self.assertIn(b"<INFO> Sending card to", result.stderr, "the log was written")
            self.assertEqual(SECRETS["recognition token"], self.recogniser.requests[-1].header("auth"))
            self.assertEqual("Bearer " + SECRETS["profile service's key"], self.profiles.requests[-1].header("authorization"))
            self.assertTrue(self.dav.requests[-1].header("authorization").startswith(BASIC))
            self.assertGreater(len(self.webfinger.requests), 0)
            for server in self.servers[:-1]:
                server.requests[:] = server.requests[-1:]
        self.expect_no_leak()
        written = {path.name for path in self.folder.rglob("*") if path.is_file()}
        self.assertLessEqual({"card.json", "contact.json", "note.html", "note.qvml", "result-front.xml"}, written)

    def test_json_tells_none(self):
        result = self.scan("--json")
        self.assertEqual(0, result.returncode, result.stderr)
        self.assertEqual("Zephyrine Quillfeather", json.loads(result.stdout)["contact"]["fullName"])
        self.expect_no_leak()

    def test_failing_recognition_servers_make_nobody_talk(self):
        rows = {
            "401": always(401),
            "500": always(500, {}, "<html>out of order</html>"),
            "garbage": always(200, {}, b"\xff\xfe\x00garbage"),
            "broken XML": always(200, {}, "<recoIndex><item"),
            "a reset": lambda request: None,
            "asks for a login": always(401, {"WWW-Authenticate": 'Basic realm="x"'}),
        }
        for status in (301, 302, 303, 307, 308):
            rows[f"{status} to a stranger"] = always(status, {"Location": self.stranger.url("/x")})
            rows[f"{status} to its other name"] = always(
                status, {"Location": self.recogniser.url("/x").replace("127.0.0.1", "localhost")}
            )
        for name, answer in rows.items():
            with self.subTest(name):
                self.recogniser.answer = answer
                result = self.scan()
                self.assertEqual(1, result.returncode, result.stderr)
        self.expect_no_leak()

    def test_failing_address_books_make_nobody_talk(self):
        good = self.dav.answer
        failures = {
            "401": always(401, {"WWW-Authenticate": 'Basic realm="x"'}),
            "Digest": always(401, {"WWW-Authenticate": 'Digest realm="x", nonce="y", qop="auth"'}),
            "403": always(403),
            "500": always(500, {}, "out of order"),
            "garbage": always(207, {}, "<d:multistatus"),
            "a reset": lambda request: None,
        }
        for status in (301, 302, 307, 308):
            failures[f"{status} to a stranger"] = always(status, {"Location": self.stranger.url(BOOK)})
        elsewhere = self.stranger.url(BOOK + "ada.vcf")
        for name, answer in failures.items():
            for method in ("PROPFIND", "REPORT", "PUT"):
                with self.subTest(name, at=method):
                    self.dav.answer = lambda request: answer(request) if request.method == method else good(request)
                    self.scan()
        with self.subTest("an address book that names cards elsewhere"):
            found = f"<d:response><d:href>{elsewhere}</d:href></d:response>"
            self.dav.answer = always(207, {}, f'<d:multistatus xmlns:d="DAV:">{found}</d:multistatus>')
            self.scan()
        self.assertGreater(len(self.dav.requests), len(failures) * 3)
        self.expect_no_leak()

    def test_failing_services_make_nobody_talk(self):
        answers = {
            "401": always(401, {}, '{"error":"no"}'),
            "429": always(429, {"Retry-After": "3600"}),
            "500": always(500),
            "garbage": always(200, {}, "{"),
            "a reset": lambda request: None,
        }
        for status in (301, 302, 307, 308):
            answers[f"{status} to a stranger"] = always(status, {"Location": self.stranger.url("/x")})
        for name, answer in answers.items():
            with self.subTest(name):
                self.profiles.answer = answer
                self.webfinger.answer = answer
                self.assertEqual(0, self.scan().returncode)
        self.expect_no_leak()

    def test_nobody_is_there(self):
        urls = {server: server.url("/recognise") for server in self.servers}
        call = ["scan", FRONT, "--verbose", "--server", urls[self.recogniser], *self.person_options()]
        for server in self.servers:
            server.stop()
        self.servers.clear()
        result = self.run_program("qvcardscan", *call)
        self.assertEqual(1, result.returncode, result.stderr)
        self.leaks.look_into_folder(self.folder)
        self.assertEqual([], self.leaks)

    def test_contacts_tell_none(self):
        self.scan()
        login = ["--carddav-login-file", self.secret_file("CardDAV user", "CardDAV password")]
        bad = always(401, {"WWW-Authenticate": 'Basic realm="x"'}, "no")
        good = self.dav.answer
        for answer, status in ((good, 0), (bad, 1), (always(302, {"Location": self.stranger.url(BOOK)}), 1)):
            self.dav.answer = answer
            for call in (["list"], ["find", "zq@example.com"], ["show", "Zephyrine"]):
                for more, environment in (([], None), (login, self.environment(secrets=False))):
                    words = ["contacts", *call, "--carddav", self.dav.url(BOOK), *more]
                    result = self.run_program("qvcardscan", *words, environment=environment)
                    if call == ["list"]:
                        self.assertEqual(status, min(result.returncode, 1), result.stderr)
        self.expect_no_leak()

    def test_wrong_calls_do_not_repeat_what_they_were_given(self):
        token = SECRETS["recognition token"]
        quoted = "p%22w-" + SECRETS["CardDAV user"].replace("+", "").replace("@", "")[:20]
        self.private.joinpath("two").write_text(f"{token}\n{token}\n", encoding="utf-8")
        self.private.joinpath("control").write_text(f"{token}\x01\n", encoding="utf-8")
        here = ["scan", FRONT, "--save"]
        calls = [
            ["scan", FRONT, f"--token={token}"],
            ["scan", FRONT, f"--tokenfile={token}"],
            [*here, f"--carddav-password={token}"],
            ["scan", FRONT, "--server", f"http://u:{SECRETS['page key']}@127.0.0.1:1/"],
            [*here, "--carddav", f"http://{SECRETS['page key']}@127.0.0.1:1/"],
            [*here, "--carddav", f"http://u:{quoted}@127.0.0.1:1/"],
            ["scan", FRONT, "--server", self.recogniser.url(), "--token-file", self.private / "two"],
            ["scan", FRONT, "--server", self.recogniser.url(), "--token-file", self.private / "control"],
            ["serve", "--key-file", self.private / "two"],
            ["serve", "--key-file", self.private / "control"],
        ]
        for call in calls:
            with self.subTest(call[-1]):
                result = self.run_program("qvcardscan", *call, environment=self.environment(secrets=False))
                self.assertEqual(2, result.returncode)
                self.assertNotIn(quoted[-10:].encode(), result.stdout + result.stderr)
        self.assertEqual([], self.recogniser.requests)
        self.expect_no_leak()

    def test_variables_that_are_unusable_are_not_repeated(self):
        names = {
            "QVCARDSCAN_TOKEN": "recognition token",
            "QVCARDSCAN_PAGE_KEY": "search key",
            "QVCARDSCAN_CARDDAV_PASSWORD": "CardDAV password",
            "QVCARDSCAN_PROFILE_SERVICE_KEY": "profile service's key",
            "QVCARDSCAN_SEARCH_SECRET": "search secret",
        }
        for variable, secret in names.items():
            with self.subTest(variable):
                environment = self.environment() | {variable: SECRETS[secret] + "\x01"}
                if variable == "QVCARDSCAN_PAGE_KEY":
                    result = self.run_program("qvcardscan", "serve", environment=environment)
                else:
                    result = self.scan(environment=environment)
                self.assertEqual(2, result.returncode, result.stderr)
        self.expect_no_leak()


class CardText(Road):
    """What stands on the card is what `scan` prints; it is nowhere else unless the log is asked for."""

    def words_in(self, text):
        return [word for word in CARD_WORDS if word.encode() in text]

    def test_messages_are_without_it_unless_the_log_is_asked_for(self):
        call = ["scan", FRONT, "-o", self.folder / "out", *self.server_options(), *self.person_options()]
        quiet = self.run_program("qvcardscan", *call)
        self.assertEqual(0, quiet.returncode, quiet.stderr)
        self.assertEqual([], self.words_in(quiet.stderr))
        self.assertEqual(CARD_WORDS, self.words_in(quiet.stdout), "the table, which is what was asked for")
        loud = self.run_program("qvcardscan", *call, "--verbose")
        self.assertEqual(CARD_WORDS, self.words_in(loud.stderr))
        asked = self.run_program("qvcardscan", *call, environment=self.environment() | {"QVCARDSCAN_LOG": "1"})
        self.assertEqual(CARD_WORDS, self.words_in(asked.stderr))

    def test_failures_are_without_it(self):
        for body in (CARD[:-12], CARD.replace("</t>", "</tt>", 1)):
            self.recogniser.answer = always(200, {}, body)
            result = self.run_program("qvcardscan", "scan", FRONT, *self.server_options())
            self.assertEqual([], self.words_in(result.stderr))
        self.recogniser.answer = always(200, {}, CARD)
        self.dav.answer = always(500)
        result = self.run_program("qvcardscan", "scan", FRONT, *self.server_options(), *self.person_options())
        self.assertNotEqual(0, result.returncode)
        self.assertEqual([], self.words_in(result.stderr))


if __name__ == "__main__":
    unittest.main()
