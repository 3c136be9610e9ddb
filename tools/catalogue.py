#!/usr/bin/python3
"""The learner's words, one gettext catalogue a language (po/).

  catalogue.py template [--check]
      Writes the template, po/morvane.pot, from the sources with xgettext:
      every message the core's Words, WordsIn, WordsFor and Marked name.
      With --check, only says whether po/morvane.pot is the sources' own.
  catalogue.py compile --template POT --msgfmt MSGFMT --out CPP PO...
      Checks each catalogue (msgfmt --check; every message of the template
      there, translated, not fuzzy; the same placeholders as the template's
      English) and writes the core's tables of them as C++, in the order
      given. Exits non-zero, naming the file, the message and what is wrong.

Needs Debian's python3 and gettext.
"""
import argparse
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TEMPLATE = ROOT / "po" / "morvane.pot"
# The sources the learner's words are in.
SOURCES = ["src/sweep/*.cpp"]
XGETTEXT_KEYWORDS = ["Words:2", "WordsIn:2c,3", "WordsFor:2,3", "Marked:1"]
PLACEHOLDER = re.compile(r"\{([A-Za-z0-9_]+)\}")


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


def read_po(path):
    """The entries of a PO file: dicts of context, id, plural, forms, fuzzy."""
    entries, entry, field = [], None, None

    def finish():
        if entry is not None and "id" in entry:
            entries.append(entry)

    for number, raw in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        where = f"{path}:{number}"
        if not line:
            continue
        if line.startswith("#"):
            if entry is not None and "id" in entry and field is not None:
                finish()
                entry, field = None, None
            if line.startswith("#,"):
                entry = entry or {"flags": set()}
                entry.setdefault("flags", set()).update(f.strip() for f in line[2:].split(","))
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
        if keyword in ("msgctxt", "msgid") and entry is not None and "id" in entry:
            finish()
            entry = None
        entry = entry if entry is not None else {"flags": set()}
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
    finish()
    return entries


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
    run = subprocess.run([msgfmt, "--check", "--output-file=/dev/null", str(path)],
                         capture_output=True, text=True)
    if run.returncode != 0:
        raise Problem(f"{path}: msgfmt --check refuses it:\n{run.stderr}")
    entries = read_po(path)
    count, _ = plural_rule(entries, path)
    found = {(e.get("context", ""), e["id"]): e for e in entries if e["id"]}
    problems = []
    for message in template:
        key = (message.get("context", ""), message["id"])
        name = f'"{message["id"]}"' + (f' ({message["context"]})' if "context" in message else "")
        entry = found.get(key)
        if entry is None:
            problems.append(f"lacks {name}")
            continue
        if "fuzzy" in entry["flags"] or not all(entry.get("forms", [""])):
            problems.append(f"has {name} untranslated or fuzzy")
            continue
        wanted = set(PLACEHOLDER.findall(message["id"] + message.get("plural", "")))
        forms = entry["forms"]
        if ("plural" in message) != ("plural" in entry) or ("plural" in message and len(forms) != count):
            problems.append(f"has {name} with other than the template's {count if 'plural' in message else 1} form(s)")
            continue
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


def compile_catalogues(args):
    template = sorted((e for e in read_po(args.template) if e["id"]), key=lambda e: (e.get("context", ""), e["id"]))
    lines = ["// Written by tools/catalogue.py from the catalogues in po/: edit those.",
             '#include "sweep/Catalogue.h"', "", "const CatalogueMessage kMessages[] = {"]
    lines += [f'    {{{literal(m.get("context", ""))}, {literal(m["id"])}}},' for m in template]
    lines += ["};", f"const std::size_t kMessageCount = {len(template)};", "", "namespace {"]
    tables = []
    for path in args.catalogues:
        entries, found = check(template, path, args.msgfmt)
        count, rule = plural_rule(entries, path)
        tag = Path(path).stem
        name = re.sub(r"[^A-Za-z0-9]", "_", tag)
        lines.append(f"int Plural_{name}(unsigned long n) {{ (void)n; return int({rule}); }}")
        lines.append(f"const char *const kWords_{name}[] = {{")
        for message in template:
            forms = found[(message.get("context", ""), message["id"])]["forms"]
            lines.append("    " + ' "\\0" '.join(literal(f) for f in forms) + ",")
        lines.append("};")
        tables.append(f"    {{{literal(tag)}, Plural_{name}, {count}, kWords_{name}}},")
    lines += ["} // namespace", "", "const Catalogue kCatalogues[] = {"] + tables + ["};",
              "const std::size_t kCatalogueCount = sizeof kCatalogues / sizeof kCatalogues[0];", ""]
    out = Path(args.out)
    text = "\n".join(lines)
    if not out.exists() or out.read_text(encoding="utf-8") != text:
        out.write_text(text, encoding="utf-8")


def make_template():
    keywords = [f"--keyword={k}" for k in XGETTEXT_KEYWORDS]
    sources = sorted(str(p.relative_to(ROOT)) for pattern in SOURCES for p in ROOT.glob(pattern))
    text = subprocess.run(["xgettext", "--language=C++", "--from-code=UTF-8", "--keyword", *keywords,
                           "--add-location=file", "--no-wrap", "--package-name=Morvane",
                           "--add-comments=TRANSLATORS:", "--output=-", *sources],
                          cwd=ROOT, check=True, capture_output=True, text=True).stdout
    # The date xgettext stamps would make each template differ from the last.
    text = re.sub(r'"POT-Creation-Date: [^"]*"\n', "", text).replace("charset=CHARSET", "charset=UTF-8")
    # Every message with a placeholder is flagged, so that msgfmt --check and
    # translators' tools hold each translation's placeholders against it.
    # (xgettext's --flag does not take this format for C++.)
    blocks = text.split("\n\n")
    for i, block in enumerate(blocks):
        if PLACEHOLDER.search(block.partition("msgid ")[2].partition("msgstr")[0]) and "\n#, " not in block:
            start = re.search(r"^(msgctxt|msgid) ", block, re.M).start()
            blocks[i] = block[:start] + "#, python-brace-format\n" + block[start:]
    return "\n\n".join(blocks)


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
    compiling = commands.add_parser("compile")
    compiling.add_argument("--template", required=True)
    compiling.add_argument("--msgfmt", default="msgfmt")
    compiling.add_argument("--out", required=True)
    compiling.add_argument("catalogues", nargs="*")
    args = parser.parse_args()
    try:
        (write_template if args.command == "template" else compile_catalogues)(args)
    except Problem as problem:
        print(f"catalogue: {problem}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
