#!/usr/bin/env python3
"""Fills the entries of translation files whose text is already in the file's language.

The program's texts are mostly Chinese with a few English menu words. In jadeboard_en.ts an
English text stands for itself, and in jadeboard_zh_CN.ts a Chinese one does: those entries
are marked finished with the text itself. Every other unfinished entry is left for a translator
(and the translations test fails until it is done).

Usage: fill_same_language.py FILE.ts...
"""
import re
import sys

CJK = re.compile(r"[\u3400-\u9fff\uff00-\uffef]")
ENTRY = re.compile(r'(<source>([^<]*)</source>\s*)<translation type="unfinished">[^<]*</translation>')


def fill(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    language = re.search(r'<TS [^>]*\slanguage="([^"]+)"', text).group(1)
    chinese = language.startswith("zh")

    def same(match):
        source = match.group(2)
        if bool(CJK.search(source)) != chinese:
            return match.group(0)
        return "%s<translation>%s</translation>" % (match.group(1), source)

    filled = ENTRY.sub(same, text)
    if filled != text:
        with open(path, "w", encoding="utf-8") as f:
            f.write(filled)


if __name__ == "__main__":
    for name in sys.argv[1:]:
        fill(name)
