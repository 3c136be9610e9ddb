#!/usr/bin/python3
"""The learner's words, one gettext catalogue a language (po/LANG.po), the
languages in the order po/LINGUAS names them.

  catalogue.py template [--check]
      Writes the template, po/morvane.pot, from the sources: the core's
      messages (Words, WordsIn, WordsFor and Marked, by xgettext) and the
      window's (tr, by Qt's lupdate, each with its Qt context before a '|' in
      msgctxt, as Qt's own tools write PO files), the page's, and those of the
      desktop entry, the lesson file's type and the AppStream metainfo
      (packaging/, by xgettext). With --check, only says
      whether po/morvane.pot is the sources' own. The page's messages are
      its script's (t, by xgettext) and its HTML's: every aria-label, every
      image's alt and every button's words but the program's name.
  catalogue.py compile --template POT --msgfmt MSGFMT --out CPP PO...
      Checks each catalogue (msgfmt --check; every message of the template
      there, translated, not fuzzy; the same placeholders and plural forms as
      the template's) and writes the core's tables of them as C++, in the
      order given. Exits non-zero, naming the file, the message and what is
      wrong.
  catalogue.py qt --template POT --lconvert LCONVERT --out DIR PO...
      Writes the window's Qt translations from the same catalogues:
      DIR/morvane_LANG.qm, English's from the template.
  With --pseudo, compile and qt add the pseudo-language en-XA, made from the
  template for the tests: every message accented, bracketed and 40 % longer,
  so that a word outside the catalogues, or one that overflows its box,
  shows. It is chosen only by its tag, never listed.

Needs Debian's python3 and gettext, and Qt's lupdate and lconvert.
"""
import argparse
import html.parser
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TEMPLATE = ROOT / "po" / "morvane.pot"
# The core's sources, which xgettext reads, and the window's, which lupdate does.
CORE_SOURCES = ["src/sweep/*.cpp"]
WINDOW_SOURCES = "src/desktop"
PAGE_SCRIPTS = ["src/web/script/*.js"]
# The desktop entry, the lesson file's type and the AppStream metainfo, which
# msgfmt puts in every language when they are built.
PACKAGING = ["packaging/org.morvane.Morvane.desktop.in", "packaging/org.morvane.Morvane.xml.in",
             "packaging/org.morvane.Morvane.metainfo.xml.in"]
PAGE = "src/web/page.html"
# A name, not words: the same in every language.
PROGRAM_NAME = "Morvane"
XGETTEXT_KEYWORDS = ["Words:2", "WordsIn:2c,3", "WordsFor:2,3", "Marked:1"]
PLACEHOLDER = re.compile(r"\{([A-Za-z0-9_]+)\}")
HEADER = """# The words of Morvane, a program for geometry lessons: the template each
# language's catalogue is made from (msginit, msgmerge). Written by
# tools/catalogue.py from the sources: do not edit.
#
"""


class Problem(Exception):
    pass


def unquote(text, where):
    if not (len(text) >= 2 and text[0] == '"' and text[-1] == '"'):
        raise Problem(f"{where}: not a quoted string: {text}")
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r"}
    out, chars = [], iter(text[1:-1])
    for c in chars:
        if c == "\\":
            e = next(chars, "")
            if e not in escapes:
                raise Problem(f"{where}: unknown escape \\{e}")
            out.append(escapes[e])
        else:
            out.append(c)
    return "".join(out)


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t") + '"'


def read_po(path, text=None):
    """The entries of a PO file: dicts of context, id, plural, forms, flags
    and comments (its "#." lines), the header (id "") first."""
    entries, entry = [], {"flags": set(), "comments": []}
    field = None
    text = Path(path).read_text(encoding="utf-8") if text is None else text
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.strip()
        where = f"{path}:{number}"
        if not line:
            continue
        if (line.startswith("#") or line.startswith("msgctxt") or line.startswith("msgid ")) and "id" in entry \
                and field and field[0] in ("forms",):
            entries.append(entry)
            entry, field = {"flags": set(), "comments": []}, None
        if line.startswith("#,"):
            entry["flags"].update(f.strip() for f in line[2:].split(",") if f.strip())
            continue
        if line.startswith("#."):
            entry["comments"].append(line[2:].strip())
            continue
        if line.startswith("#"):
            continue
        if line.startswith('"'):
            if field is None:
                raise Problem(f"{where}: a string outside a message")
            key, index = field
            if index is None:
                entry[key] += unquote(line, where)
            else:
                entry[key][index] += unquote(line, where)
            continue
        keyword, _, value = line.partition(" ")
        match = re.fullmatch(r"msgstr\[(\d+)\]", keyword)
        if keyword in ("msgctxt", "msgid", "msgid_plural"):
            name = {"msgctxt": "context", "msgid": "id", "msgid_plural": "plural"}[keyword]
            entry[name] = unquote(value, where)
            field = (name, None)
        elif keyword == "msgstr":
            entry["forms"] = [unquote(value, where)]
            field = ("forms", 0)
        elif match:
            forms = entry.setdefault("forms", [])
            if int(match.group(1)) != len(forms):
                raise Problem(f"{where}: plural forms out of order")
            forms.append(unquote(value, where))
            field = ("forms", len(forms) - 1)
        else:
            raise Problem(f"{where}: cannot read {keyword}")
    if "id" in entry:
        entries.append(entry)
    return entries


def write_po(comment, header, entries, plurals=2):
    """A PO file's text: entries without forms get empty ones."""
    blocks = [comment + 'msgid ""\nmsgstr ""\n' + "".join(quote(f"{k}: {v}\n") + "\n" for k, v in header)]
    for e in entries:
        lines = [f"#. {c}" for c in e.get("comments", [])]
        if e.get("flags"):
            lines.append("#, " + ", ".join(sorted(e["flags"])))
        if "context" in e:
            lines.append(f"msgctxt {quote(e['context'])}")
        lines.append(f"msgid {quote(e['id'])}")
        forms = e.get("forms")
        if "plural" in e:
            lines.append(f"msgid_plural {quote(e['plural'])}")
            lines += [f"msgstr[{i}] {quote(f)}" for i, f in enumerate(forms or [""] * plurals)]
        else:
            lines.append(f"msgstr {quote((forms or [''])[0])}")
        blocks.append("\n".join(lines))
    return "\n\n".join(blocks).rstrip("\n") + "\n"


def messages(entries):
    return [e for e in entries if e["id"]]


def key_of(entry):
    return entry.get("context", ""), entry["id"]


def header_field(entries, name, path):
    header = next((e for e in entries if e["id"] == "" and "context" not in e), None)
    if header is None:
        raise Problem(f"{path}: no header")
    for line in header["forms"][0].splitlines():
        key, _, value = line.partition(":")
        if key.strip() == name:
            return value.strip()
    raise Problem(f"{path}: the header has no {name}")


def plural_rule(entries, path):
    """nplurals and the C expression of Plural-Forms."""
    match = re.fullmatch(r"nplurals\s*=\s*(\d+)\s*;\s*plural\s*=\s*(.+?);?",
                         header_field(entries, "Plural-Forms", path))
    if not match or not re.fullmatch(r"[n0-9%<>=!&|?:() \t]+", match.group(2)):
        raise Problem(f"{path}: Plural-Forms is not a plural rule")
    return int(match.group(1)), match.group(2)


def check(template, path, msgfmt):
    """The catalogue's entries, by key, once it passes every check."""
    run = subprocess.run([msgfmt, "--check", "--output-file=/dev/null", str(path)], capture_output=True, text=True)
    if run.returncode != 0:
        raise Problem(f"{path}: msgfmt --check refuses it:\n{run.stderr}")
    entries = read_po(path)
    count, _ = plural_rule(entries, path)
    found = {key_of(e): e for e in messages(entries)}
    problems = []
    for message in template:
        name = f'"{message["id"]}"' + (f' ({message["context"]})' if "context" in message else "")
        entry = found.get(key_of(message))
        if entry is None:
            problems.append(f"lacks {name}")
            continue
        if "fuzzy" in entry["flags"] or not all(entry.get("forms", [""])):
            problems.append(f"has {name} untranslated or fuzzy")
            continue
        forms = entry["forms"]
        if ("plural" in message) != ("plural" in entry) or ("plural" in message and len(forms) != count):
            problems.append(f"has {name} with other than the template's {count if 'plural' in message else 1} form(s)")
            continue
        wanted = set(PLACEHOLDER.findall(message["id"] + message.get("plural", "")))
        for form in forms:
            used = set(PLACEHOLDER.findall(form))
            # A form for one thing alone may say its number in words.
            missing = wanted - used - ({"n"} if len(forms) > 1 else set())
            if used - wanted or missing:
                problems.append(f"has {name} with placeholders {sorted(used)}, not the template's {sorted(wanted)}")
                break
    if problems:
        raise Problem(f"{path}: " + "; ".join(problems))
    return entries, found


PSEUDO = "en_XA"
ACCENTED = str.maketrans("aceginorsuyzACEGINORSUYZ", "àçéĝîñöŕšûýžÀÇÉĜÎÑÖŔŠÛÝŽ")


def pseudo(text):
    """A message in the pseudo-language: its placeholders, and a file
    dialog's pattern at its end, as they are."""
    text, pattern = re.fullmatch(r"(.*?)( \(\*[^()]*\))?", text, re.S).groups()
    parts = re.split(r"(\{[A-Za-z0-9_]+\})", text)
    words = "".join(part if i % 2 else part.translate(ACCENTED) for i, part in enumerate(parts))
    return f"[{words} {'~' * max(1, round(0.4 * len(text)))}]" + (pattern or "")


def pseudo_entries(template):
    """The pseudo-language's entries, as read_po gives a catalogue's."""
    return [dict(e, forms=[pseudo(e["id"])] + ([pseudo(e["plural"])] if "plural" in e else []), flags=set())
            for e in template]


def literal(text):
    out = []
    for c in text:
        if c in '"\\':
            out.append("\\" + c)
        elif c == "\n":
            out.append("\\n")
        elif ord(c) < 0x20:
            out.append(f'" "\\{ord(c):03o}" "')
        else:
            out.append(c)
    return '"' + "".join(out) + '"'


def write_if_changed(path, text):
    path = Path(path)
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.write_text(text, encoding="utf-8")


def is_window_message(entry):
    return "|" in entry.get("context", "")


def compile_catalogues(args):
    # The core's messages and the page's, which the core words for it; the
    # window's are in its Qt translations.
    template = sorted((e for e in messages(read_po(args.template)) if not is_window_message(e)), key=key_of)
    lines = ["// Written by tools/catalogue.py from the catalogues in po/: edit those.",
             '#include "sweep/Catalogue.h"', "", "const CatalogueMessage kMessages[] = {"]
    lines += [f'    {{{literal(m.get("context", ""))}, {literal(m["id"])}}},' for m in template]
    lines += ["};", f"const std::size_t kMessageCount = {len(template)};", "", "namespace {"]
    tables = []
    full = messages(read_po(args.template))
    for path in args.catalogues:
        entries, found = check(full, path, args.msgfmt)
        count, rule = plural_rule(entries, path)
        name = Path(path).stem
        tag = name.replace("_", "-")
        lines.append(f"int Plural_{name}(unsigned long n) {{ (void)n; return int({rule}); }}")
        lines.append(f"const char *const kWords_{name}[] = {{")
        for message in template:
            lines.append("    " + ' "\\0" '.join(literal(f) for f in found[key_of(message)]["forms"]) + ",")
        lines.append("};")
        tables.append(f"    {{{literal(tag)}, Plural_{name}, {count}, kWords_{name}, true}},")
    if args.pseudo:
        found = {key_of(e): e for e in pseudo_entries(template)}
        lines.append("int Plural_pseudo(unsigned long n) { return int(n != 1); }")
        lines.append("const char *const kWords_pseudo[] = {")
        for message in template:
            lines.append("    " + ' "\\0" '.join(literal(f) for f in found[key_of(message)]["forms"]) + ",")
        lines.append("};")
        tables.append(f"    {{{literal(PSEUDO.replace('_', '-'))}, Plural_pseudo, 2, kWords_pseudo, false}},")
    lines += ["} // namespace", "", "const Catalogue kCatalogues[] = {"] + tables + ["};",
              "const std::size_t kCatalogueCount = sizeof kCatalogues / sizeof kCatalogues[0];", ""]
    write_if_changed(args.out, "\n".join(lines))


def write_qt(args):
    """The window's messages of each catalogue as Qt's .qm, through a PO file
    of them alone that lconvert reads with their Qt contexts."""
    template = [e for e in messages(read_po(args.template)) if is_window_message(e)]
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    languages = [("en", "nplurals=2; plural=(n != 1);", [dict(e, forms=[e["id"]]) for e in template])]
    for path in args.catalogues:
        entries = read_po(path)
        found = {key_of(e): e for e in messages(entries)}
        languages.append((Path(path).stem, header_field(entries, "Plural-Forms", path),
                          [found[key_of(e)] for e in template if key_of(e) in found]))
    if args.pseudo:
        languages.append((PSEUDO, "nplurals=2; plural=(n != 1);", pseudo_entries(template)))
    for tag, plurals, entries in languages:
        po = out / f"morvane_{tag}.po"
        header = [("MIME-Version", "1.0"), ("Content-Type", "text/plain; charset=UTF-8"),
                  ("Content-Transfer-Encoding", "8bit"), ("Language", tag), ("Plural-Forms", plurals),
                  ("X-Qt-Contexts", "true")]
        write_if_changed(po, write_po("", header, [dict(e, flags=set()) for e in entries]))
        subprocess.run([args.lconvert, "-i", str(po), "-o", str(out / f"morvane_{tag}.qm")], check=True)


def qt_tool(name):
    found = shutil.which(name)
    if found:
        return found
    bins = subprocess.run(["qtpaths6", "--query", "QT_HOST_BINS"], capture_output=True, text=True, check=True)
    return str(Path(bins.stdout.strip()) / name)


class PageWords(html.parser.HTMLParser):
    """The words of the page's HTML that its script puts in the language."""

    def __init__(self):
        super().__init__()
        self.words, self.button = [], None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        for name in ("aria-label",) + (("alt",) if tag == "img" else ()):
            if attrs.get(name):
                self.words.append(attrs[name])
        if tag == "button":
            self.button = ""

    def handle_data(self, data):
        if self.button is not None:
            self.button += data

    def handle_endtag(self, tag):
        if tag == "button":
            if re.search(r"[^\W\d_]", self.button):
                self.words.append(self.button.strip())
            self.button = None


def sources(patterns):
    return sorted(str(p.relative_to(ROOT)) for pattern in patterns for p in ROOT.glob(pattern))


def page_messages():
    script = subprocess.run(["xgettext", "--language=JavaScript", "--from-code=UTF-8", "--keyword=t:1",
                             "--keyword=t:1,2c", "--no-location", "--add-comments=TRANSLATORS:", "--output=-",
                             *sources(PAGE_SCRIPTS)], cwd=ROOT, check=True, capture_output=True, text=True).stdout
    found = PageWords()
    found.feed((ROOT / PAGE).read_text(encoding="utf-8"))
    return messages(read_po("xgettext", script)) + [{"id": w, "flags": set(), "comments": []}
                                                    for w in found.words if w != PROGRAM_NAME]


def packaging_messages():
    found = []
    for path in PACKAGING:
        # The lesson file's type is shared-mime-info's XML, which xgettext
        # would otherwise take for AppStream's by its name.
        how = ["--language=Desktop"] if path.endswith(".desktop.in") else \
            [] if "metainfo" in path else ["--its=/usr/share/gettext/its/shared-mime-info.its"]
        text = subprocess.run(["xgettext", *how, "--from-code=UTF-8", "--no-location", "--output=-", path],
                              cwd=ROOT, check=True, capture_output=True, text=True).stdout
        found += messages(read_po(path, text))
    return found


def make_template():
    keywords = [f"--keyword={k}" for k in XGETTEXT_KEYWORDS]
    core = subprocess.run(["xgettext", "--language=C++", "--from-code=UTF-8", "--keyword", *keywords,
                           "--no-location", "--add-comments=TRANSLATORS:", "--output=-", *sources(CORE_SOURCES)],
                          cwd=ROOT, check=True, capture_output=True, text=True).stdout
    with tempfile.TemporaryDirectory() as folder:
        ts, po = Path(folder) / "window.ts", Path(folder) / "window.po"
        subprocess.run([qt_tool("lupdate"), "-silent", "-no-obsolete", "-locations", "none",
                        str(ROOT / WINDOW_SOURCES), "-ts", str(ts)], check=True, capture_output=True)
        subprocess.run([qt_tool("lconvert"), "-i", str(ts), "-o", str(po)], check=True)
        window = po.read_text(encoding="utf-8")
    entries, seen = [], set()
    for entry in messages(read_po("xgettext", core)) + messages(read_po("lupdate", window)) + page_messages() \
            + packaging_messages():
        if key_of(entry) in seen:
            continue
        seen.add(key_of(entry))
        entry.pop("forms", None)
        # Every message with a placeholder is flagged, so that msgfmt
        # --check and translators' tools hold each translation's placeholders
        # against it. (xgettext's --flag does not take this format for C++.)
        entry["flags"] = {"python-brace-format"} if PLACEHOLDER.search(entry["id"] + entry.get("plural", "")) else set()
        entries.append(entry)
    header = [("Project-Id-Version", "Morvane"), ("Language", ""), ("MIME-Version", "1.0"),
              ("Content-Type", "text/plain; charset=UTF-8"), ("Content-Transfer-Encoding", "8bit"),
              ("Plural-Forms", "nplurals=INTEGER; plural=EXPRESSION;")]
    return write_po(HEADER, header, entries)


def write_template(args):
    text = make_template()
    if not args.check:
        TEMPLATE.write_text(text, encoding="utf-8")
    elif TEMPLATE.read_text(encoding="utf-8") != text:
        raise Problem(f"{TEMPLATE} is not the sources' own: run tools/catalogue.py template, "
                      "then msgmerge each catalogue with it")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    template = commands.add_parser("template")
    template.add_argument("--check", action="store_true")
    # Each writes from the template and the catalogues with a tool of its own.
    for name, tool in (("compile", "msgfmt"), ("qt", "lconvert")):
        command = commands.add_parser(name)
        command.add_argument("--template", required=True)
        command.add_argument(f"--{tool}", default=tool)
        command.add_argument("--out", required=True)
        command.add_argument("--pseudo", action="store_true")
        command.add_argument("catalogues", nargs="*")
    args = parser.parse_args()
    try:
        {"template": write_template, "compile": compile_catalogues, "qt": write_qt}[args.command](args)
    except Problem as problem:
        print(f"catalogue: {problem}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
