#!/usr/bin/python3
"""The catalogues' checks: the template is the sources' own, and the build
refuses a catalogue that does not compile, lacks a message, or whose
placeholders or plural forms differ from the template's. Each fault is made
in a copy of the Japanese catalogue.
"""
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TOOL = [sys.executable, str(ROOT / "tools" / "catalogue.py")]
CATALOGUE = ROOT / "po" / "ja.po"


# msgfmt --check holds a flagged message's placeholders against the English
# ("... for argument 'n' doesn't exist"); the build's own check, one whose
# flag a translator took away.
PLACEHOLDERS = "placeholders|for argument '"


def compile_catalogue(text):
    with tempfile.TemporaryDirectory() as folder:
        po = Path(folder) / CATALOGUE.name
        po.write_text(text, encoding="utf-8")
        run = subprocess.run(TOOL + ["compile", "--template", str(ROOT / "po" / "morvane.pot"),
                                     "--out", str(Path(folder) / "out.cpp"), str(po)],
                             capture_output=True, text=True)
        return run.returncode, run.stderr


def entry_of(text, msgid):
    """The span of the entry whose English is msgid."""
    start = text.index(f'\nmsgid "{msgid}"')
    start = text.rfind("\n\n", 0, start) + 2
    end = text.find("\n\n", start)
    return start, len(text) if end < 0 else end


class Catalogue(unittest.TestCase):
    def setUp(self):
        self.text = CATALOGUE.read_text(encoding="utf-8")

    def test_template_is_the_sources_own(self):
        run = subprocess.run(TOOL + ["template", "--check"], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)

    def test_the_catalogue_compiles(self):
        self.assertEqual(compile_catalogue(self.text), (0, ""))

    def test_faults_are_refused_by_name(self):
        start, end = entry_of(self.text, "Replay stopped. {description}")
        entry = self.text[start:end]
        plural_start, plural_end = entry_of(self.text, "{n} copy in the trail, covering {share}.")
        plural = self.text[plural_start:plural_end]
        cases = [
            ("a message missing", self.text[:start] + self.text[end:], "lacks \"Replay stopped. {description}\""),
            ("a message fuzzy", self.text.replace(entry, "#, fuzzy\n" + entry.replace("#, python-brace-format\n", "")),
             "untranslated or fuzzy"),
            ("a message untranslated", self.text.replace(entry, re.sub(r'msgstr ".*"', 'msgstr ""', entry)),
             "untranslated or fuzzy"),
            ("a placeholder renamed", self.text.replace(entry, entry.replace("。{description}", "。{describe}")),
             PLACEHOLDERS),
            ("a placeholder renamed, its flag taken away",
             self.text.replace(entry, entry.replace("#, python-brace-format\n", "").replace("。{description}", "。{describe}")),
             "placeholders"),
            ("a placeholder added", self.text.replace(entry, entry.replace("。{description}", "。{description}{n}")),
             PLACEHOLDERS),
            ("a placeholder left out", self.text.replace(plural, plural.replace("{share}。", "。")), PLACEHOLDERS),
            ("a plural form too many", self.text.replace(plural, plural + '\nmsgstr[1] "跡"'), "form"),
            ("not a PO file", self.text.replace(entry, entry.replace("msgstr", "msgstring")), "msgfmt"),
            ("no plural rule", re.sub(r'"Plural-Forms: .*\\n"\n', "", self.text), "Plural-Forms"),
        ]
        for name, text, why in cases:
            with self.subTest(name):
                self.assertNotEqual(text, self.text)
                status, said = compile_catalogue(text)
                self.assertNotEqual(status, 0)
                self.assertIn(CATALOGUE.name, said)
                self.assertRegex(said, why)


if __name__ == "__main__":
    unittest.main()
