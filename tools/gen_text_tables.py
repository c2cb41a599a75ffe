#!/usr/bin/env python3
"""Generates the code conversion tables in common/text/tables/.

Usage (from anywhere; the build never runs this, the tables are committed):

    python3 tools/gen_text_tables.py            # rewrite the tables
    python3 tools/gen_text_tables.py --report   # also list the multi-candidate decisions

Running it again on the same inputs rewrites byte-identical files.

Sources
  * Python's built-in cp936 and cp950 codecs (CJKCodecs, built from Microsoft's published
    CP936 / CP950 mappings) for GBK <-> Unicode and Big5 <-> Unicode.
  * OpenCC's dictionaries from the Debian package libopencc-data
    (/usr/share/opencc/STCharacters.ocd2, STPhrases.ocd2, TSCharacters.ocd2,
    TWVariants.ocd2), turned into text with `opencc_dict` (Debian package opencc), for
    simplified -> traditional.
  * tools/s2t_exceptions.txt: reviewed choices that override the counting rule below.

Every table covers the double-byte codes lead 0x81..0xFE x trail 0x40..0x7E, 0x80..0xFE
(126 x 190 entries, row by row), as uint16 values. See docs/text-tables.md for the rules.
"""

import argparse
import collections
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "common", "text", "tables")
EXCEPTIONS = os.path.join(ROOT, "tools", "s2t_exceptions.txt")
OPENCC_DIR = "/usr/share/opencc"

LEADS = range(0x81, 0xFF)
TRAILS = list(range(0x40, 0x7F)) + list(range(0x80, 0xFF))
BIG5_FALLBACK = 0xA148  # Big5 "？" (U+FF1F) for characters Big5 cannot hold
# Windows code page 950 keeps C6A1..C8FE for user-defined characters (private use); Python's
# cp950 fills C6A1..C7FC with the ETEN extension (kana, Cyrillic, circled numbers) instead.
BIG5_USER_DEFINED = range(0xC6A1, 0xC8FF)


def all_codes():
    for lead in LEADS:
        for trail in TRAILS:
            yield (lead << 8) | trail


def decode_table(codec, user_defined=()):
    """Unicode character of every double-byte code, None where the code page has none."""
    table = {}
    for code in all_codes():
        try:
            text = None if code in user_defined else code.to_bytes(2, "big").decode(codec)
        except UnicodeDecodeError:
            text = None
        if text is not None:
            assert len(text) == 1 and ord(text) <= 0xFFFF, (codec, hex(code), text)
        table[code] = text
    return table


def encode(char, codec):
    """The double-byte code of `char`, None when the code page cannot hold it as one."""
    try:
        data = char.encode(codec)
    except UnicodeEncodeError:
        return None
    code = int.from_bytes(data, "big") if len(data) == 2 else None
    if codec == "cp950" and code in BIG5_USER_DEFINED:
        return None
    return code


def encode_preferences(decoded, codec):
    """Characters whose encoding is not their first code in table order (duplicates)."""
    first = {}
    for code in all_codes():
        char = decoded[code]
        if char is not None and char not in first:
            first[char] = code
    preferences = []
    for char, code in sorted(first.items()):
        preferred = encode(char, codec)
        assert preferred is not None and decoded[preferred] == char, (codec, char)
        if preferred != code:
            preferences.append((ord(char), preferred))
    return preferences


def read_opencc(name, workdir):
    """An OpenCC dictionary as {key: [values...]}, in the dictionary's own value order."""
    text_path = os.path.join(workdir, name + ".txt")
    subprocess.run(["opencc_dict", "-i", os.path.join(OPENCC_DIR, name + ".ocd2"), "-o",
                    text_path, "-f", "ocd2", "-t", "text"], check=True)
    entries = {}
    with open(text_path, encoding="utf-8") as lines:
        for line in lines:
            key, values = line.rstrip("\n").split("\t")
            entries[key] = values.split(" ")
    return entries


def read_exceptions():
    """{simplified: traditional} from s2t_exceptions.txt ("简<TAB>繁<TAB># reason")."""
    exceptions = {}
    with open(EXCEPTIONS, encoding="utf-8") as lines:
        for line in lines:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            assert len(fields) >= 3 and fields[2].startswith("#"), "reason missing: " + line
            exceptions[fields[0]] = fields[1]
    return exceptions


def phrase_usage(characters, phrases):
    """How the phrase dictionary converts each multi-candidate character, position by position."""
    usage = collections.defaultdict(collections.Counter)
    for key, values in phrases.items():
        converted = values[0]  # the conversion OpenCC applies
        if len(converted) != len(key):
            continue
        for simplified, traditional in zip(key, converted):
            if len(characters.get(simplified, ())) > 1:
                usage[simplified][traditional] += 1
    return usage


def traditional_map(characters, phrases, trad_keys, exceptions):
    """{simplified: chosen traditional} at the Unicode level, and the decision records."""
    usage = phrase_usage(characters, phrases)
    chosen = {}
    decisions = []
    for key in sorted(characters):
        candidates = characters[key]
        if key in trad_keys:
            # OpenCC also lists it as a traditional character: it must stay as it is.
            chosen[key] = key
            decisions.append((key, candidates, usage[key], key, "traditional (TSCharacters key)"))
            continue
        if len(candidates) == 1:
            chosen[key] = candidates[0]
            continue
        counts = usage[key]
        best = max(candidates, key=lambda c: (counts[c], -candidates.index(c)))
        reason = "phrases"
        if key in exceptions:
            best, reason = exceptions[key], "exception"
        chosen[key] = best
        decisions.append((key, candidates, counts, best, reason))
    for key in exceptions:
        assert key in chosen, "exception for unknown character " + key
    # A chosen traditional character maps to itself, so converting twice changes nothing.
    for target in sorted(set(chosen.values())):
        if chosen.get(target, target) != target:
            decisions.append((target, characters[target], usage[target], target, "is a result"))
            chosen[target] = target
    assert all(chosen.get(t, t) == t for t in chosen.values())
    return chosen, decisions


def gbk_traditional_table(gbk, chosen):
    table = {}
    for code in all_codes():
        char = gbk[code]
        result = code
        if char is not None:
            converted = encode(chosen.get(char, char), "cp936")
            if converted is not None:
                result = converted
        table[code] = result
    for code, result in table.items():
        assert table[result] == result, "not idempotent: " + hex(code)
    return table


def big5_traditional_table(gbk, chosen, characters, tw_variants):
    table = {}
    fallbacks = 0
    for code in all_codes():
        char = gbk[code]
        result = None
        if char is not None:
            traditional = chosen.get(char, char)
            # Big5 lacks some of OpenCC's standard forms (爲, 衆, 着): its Taiwan form is next.
            tries = [traditional] + tw_variants.get(traditional, []) + [char]
            tries += characters.get(char, [])
            for candidate in tries:
                result = encode(candidate, "cp950")
                if result is not None:
                    break
        if result is None:
            result = BIG5_FALLBACK
            fallbacks += char is not None
        table[code] = result
    return table, fallbacks


def opencc_version():
    try:
        return subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libopencc-data"],
                              check=True, capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return "unknown"


def write_table(name, description, values):
    """`values` maps every code of the layout to a uint16; None is written as 0."""
    lines = ["// " + line if line else "//" for line in description]
    lines += ["// Generated by `python3 tools/gen_text_tables.py`; do not edit.",
              "// Layout: lead 0x81..0xFE, each with trails 0x40..0x7E, 0x80..0xFE (190).", ""]
    for lead in LEADS:
        lines.append("// lead 0x%02X" % lead)
        row = [values[(lead << 8) | trail] or 0 for trail in TRAILS]
        for start in range(0, len(row), 10):
            lines.append(" ".join("0x%04X," % v for v in row[start:start + 10]))
    write_file(name, lines)


def write_file(name, lines):
    with open(os.path.join(OUT_DIR, name), "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


def print_report(decisions, gbk, gbk_trad, big5_fallbacks):
    print("multi-candidate and adjusted characters (char: candidates | phrase usage -> choice):")
    for key, candidates, counts, best, reason in decisions:
        usage = " ".join("%s%d" % (c, n) for c, n in counts.most_common())
        print("  %s: %s | %s -> %s (%s)" % (key, " ".join(candidates), usage or "-", best, reason))
    kept = [gbk[c] for c, r in gbk_trad.items() if r == c and gbk[c] is not None]
    print("GBK codes changed by GBK->GBK-traditional: %d" % (len(gbk_trad) - len(kept)))
    print("GBK characters without a Big5 form (written as A1 48): %d" % big5_fallbacks)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--report", action="store_true", help="list the s2t decisions")
    args = parser.parse_args()

    gbk = decode_table("cp936")
    big5 = decode_table("cp950", BIG5_USER_DEFINED)
    assert gbk[0xA1A4] == "\u00B7" and gbk[0xA1AA] == "\u2014"
    assert not encode_preferences(gbk, "cp936"), "GBK decoding is expected to be one-to-one"

    with tempfile.TemporaryDirectory() as workdir:
        characters = read_opencc("STCharacters", workdir)
        phrases = read_opencc("STPhrases", workdir)
        trad_keys = set(read_opencc("TSCharacters", workdir))
        tw_variants = read_opencc("TWVariants", workdir)
    chosen, decisions = traditional_map(characters, phrases, trad_keys, read_exceptions())
    gbk_trad = gbk_traditional_table(gbk, chosen)
    big5_trad, big5_fallbacks = big5_traditional_table(gbk, chosen, characters, tw_variants)

    codecs_source = "Python %d.%d cp936/cp950 codecs (CJKCodecs, Microsoft CP936/CP950)" % (
        sys.version_info.major, sys.version_info.minor)
    opencc_source = "OpenCC ST/TS/TW dictionaries (libopencc-data %s)" % opencc_version()
    opencc_source += " and tools/s2t_exceptions.txt"
    os.makedirs(OUT_DIR, exist_ok=True)
    write_table("gbk_to_unicode.inc",
                ["GBK (code page 936) double-byte code -> UTF-16 code unit; 0 = no mapping.",
                 "Source: " + codecs_source + "."],
                {code: char and ord(char) for code, char in gbk.items()})
    write_table("big5_to_unicode.inc",
                ["Big5 (code page 950) double-byte code -> UTF-16 code unit; 0 = no mapping.",
                 "Source: " + codecs_source + ";",
                 "C6A1..C8FE left unmapped: Windows keeps them for user-defined characters."],
                {code: char and ord(char) for code, char in big5.items()})
    write_table("gbk_to_gbk_traditional.inc",
                ["GBK code -> GBK code of its traditional form (the code itself when GBK lacks",
                 "it). Source: " + codecs_source + ";", opencc_source + "."],
                gbk_trad)
    write_table("gbk_to_big5_traditional.inc",
                ["GBK code -> Big5 code of its traditional form (A1 48 \"？\" when Big5 lacks it).",
                 "Source: " + codecs_source + ";", opencc_source + "."],
                big5_trad)
    preferences = encode_preferences(big5, "cp950")
    write_file("big5_encode_preferences.inc",
               ["// Big5 characters with two codes: {UTF-16 code unit, the code cp950 encodes to}.",
                "// Every other character encodes to its first code in table order.",
                "// Source: " + codecs_source + ".",
                "// Generated by `python3 tools/gen_text_tables.py`; do not edit.", ""]
               + ["{0x%04X, 0x%04X}," % pair for pair in preferences])
    if args.report:
        print_report(decisions, gbk, gbk_trad, big5_fallbacks)


if __name__ == "__main__":
    main()
