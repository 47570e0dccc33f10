#!/usr/bin/env python3
"""Lists the names in src/ that break the naming rule of CONTRIBUTING.md.

Checked: function and method names, constants and other const variables, and
private data members. Names the design gives (tools/design-names.txt) keep
their Slovak form; a handler named `<design name>_<Event>` is one of them.
Every other function or constant is camelCase, every private data member
camelCase with a trailing `_`. Exits 1 and prints file:line: kind name for
each name breaking the rule. Checks src/, or the folders given as arguments.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCES = ("src",)
EXTENSIONS = (".h", ".cpp", ".hpp", ".cc")

CAMEL = re.compile(r"^[a-z][A-Za-z0-9]*$")
MEMBER = re.compile(r"^[a-z][A-Za-z0-9]*_$")
HANDLER = re.compile(r"^(\w+?)_([A-Z][A-Za-z0-9]*)$")
MACRO = re.compile(r"^[A-Z][A-Z0-9_]*$")
TOKEN = re.compile(r"[^\W\d]\w*|\d[\w.']*|::|->|&&|\|\||<<=|>>=|[-+*/%&|^!=<>]=|\S", re.UNICODE)

# Words after which `name(` is a use, never a declaration.
NOT_TYPES = {
    "return", "new", "delete", "throw", "else", "case", "sizeof", "decltype", "alignof", "typeid", "co_return",
    "co_await", "co_yield", "goto", "do", "and", "or", "not", "emit", "Q_EMIT", "using", "operator",
    "static_assert", "noexcept", "requires", "explicit", "alignas", "typename", "template",
}
# Calls into other libraries that look like declarations after a type word.
EXTERNAL_QUALIFIERS = {"std", "Qt", "QtConcurrent", "QTest"}
# Virtual functions of other libraries that the code overrides under their own names.
OVERRIDES = {"interface_cast"}
DECL_SPECIFIERS = {"static", "inline", "constexpr", "const", "consteval", "constinit", "thread_local", "extern",
                   "volatile", "mutable"}


def load_design_names():
    names = set()
    with open(os.path.join(ROOT, "tools", "design-names.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                names.add(line)
    return names


def strip(text):
    """Blanks comments, string and character literals and preprocessor lines, keeping line numbers."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            j = i
            while j < n and (text[j] != "\n" or text[j - 1] == "\\"):
                j += 1
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
            continue
        if c == "/" and text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
            continue
        if c == "/" and text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
            continue
        m = re.match(r'(?:u8|u|U|L)?R"([^(\s]*)\(', text[i:i + 40]) if c in 'uULR' else None
        if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            end = text.find(")" + m.group(1) + '"', i)
            end = n if end < 0 else end + len(m.group(1)) + 2
            out.append('"' + re.sub(r"[^\n]", " ", text[i + 1:end - 1]) + '"')
            i = end
            continue
        if c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # digit separator
                out.append(c)
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (j - i - 1) + c)
            i = j + 1
            continue
        line_start = c == "\n" or (line_start and c in " \t")
        out.append(c)
        i += 1
    return "".join(out)


def tokens(text):
    line = 1
    pos = 0
    for m in TOKEN.finditer(text):
        line += text.count("\n", pos, m.start())
        pos = m.start()
        yield m.group(0), line


def is_ident(t):
    return t[:1].isalpha() or t[:1] == "_"


def design_name(name, design):
    if name in design or name.rstrip("_") in design:
        return True
    m = HANDLER.match(name)
    return bool(m) and m.group(1) in design


class Checker:
    def __init__(self, design):
        self.design = design
        self.found = []

    def report(self, path, line, kind, name):
        self.found.append((path, line, kind, name))

    def check_file(self, path):
        with open(path, encoding="utf-8") as f:
            toks = list(tokens(strip(f.read())))
        rel = os.path.relpath(path, ROOT) if path.startswith(ROOT + os.sep) else path
        self.functions(rel, toks)
        self.constants(rel, toks)
        self.members(rel, toks)

    def functions(self, rel, toks):
        for i, (t, line) in enumerate(toks):
            if not is_ident(t) or i + 1 >= len(toks) or toks[i + 1][0] != "(":
                continue
            if CAMEL.match(t) or MACRO.match(t) or (t[:1].isupper() and "_" not in t) or t.endswith("_") or \
                    t in OVERRIDES or \
                    design_name(t, self.design):
                continue
            j = i
            qualifiers = []
            while j >= 2 and toks[j - 1][0] == "::" and is_ident(toks[j - 2][0]):
                qualifiers.append(toks[j - 2][0])
                j -= 2
            if any(q in EXTERNAL_QUALIFIERS for q in qualifiers) or j == 0:
                continue
            before = toks[j - 1][0]
            if toks[j - 1][0] == "~":
                continue
            declares = (is_ident(before) and before not in NOT_TYPES) or before in (">", "*", "&", "&&")
            if before in ("*", "&", "&&") and j >= 2:
                prior = toks[j - 2][0]
                declares = is_ident(prior) and prior not in NOT_TYPES or prior in (">", "*", "&")
            if declares:
                self.report(rel, line, "function", t)

    def constants(self, rel, toks):
        depth_paren = 0
        for i, (t, line) in enumerate(toks):
            if t == "(":
                depth_paren += 1
            elif t == ")":
                depth_paren -= 1
            if t not in ("const", "constexpr") or depth_paren > 0:
                continue
            # the declared name: the last identifier before = { ; [ at this level
            j = i + 1
            angle = 0
            name = None
            while j < len(toks):
                u = toks[j][0]
                if u == "<":
                    angle += 1
                elif u == ">":
                    angle -= 1
                elif u in ("(", ")"):
                    name = None
                    break
                elif angle <= 0 and u in ("=", "{", ";", "[", ","):
                    break
                elif is_ident(u) and toks[j + 1][0] != "::" and u not in DECL_SPECIFIERS:
                    name = (u, toks[j][1])
                j += 1
            if name is None or j >= len(toks) or toks[j][0] not in ("=", "{", "[", ";"):
                continue
            n, nline = name
            if toks[j - 1][0] in ("*", "&") and n == toks[j - 1][0]:
                continue
            if not CAMEL.match(n) and not MEMBER.match(n) and not MACRO.match(n) and not n[:1].isupper() and \
                    not design_name(n, self.design):
                self.report(rel, nline, "constant", n)

    def members(self, rel, toks):
        """Private data members of classes and structs."""
        stack = []  # one entry per open brace: [kind, access] with kind 'class' or 'other'
        pending = None  # 'class' or 'struct' seen, waiting for its brace
        statement = []
        parens = 0
        for i, (t, line) in enumerate(toks):
            if t in ("(", ")"):
                parens += 1 if t == "(" else -1
            if parens > 0 or t == ")":
                statement.append((t, line))
                continue
            if t in ("class", "struct", "union") and not (i > 0 and toks[i - 1][0] in ("enum", "<", ",")):
                pending = t
            elif t == "enum":
                pending = "enum"
            if t == "{":
                if pending in ("class", "struct", "union"):
                    stack.append(["class", "private" if pending == "class" else "public"])
                elif pending == "enum":
                    stack.append(["enum", None])
                else:
                    stack.append(["other", None])
                pending = None
                statement = []
                continue
            if t == "}":
                if stack:
                    stack.pop()
                statement = []
                pending = None
                continue
            if t == ";":
                pending = None
                if stack and stack[-1][0] == "class" and stack[-1][1] == "private":
                    self.member(rel, statement)
                statement = []
                continue
            if stack and stack[-1][0] == "class" and t == ":" and statement:
                words = [w for w, _ in statement if w not in ("slots", "Q_SLOTS")]
                if words and words[-1] in ("public", "private", "protected"):
                    stack[-1][1] = words[-1]
                    statement = []
                    continue
            if t in ("signals", "Q_SIGNALS") and stack and stack[-1][0] == "class":
                stack[-1][1] = "public"
                continue
            statement.append((t, line))

    def member(self, rel, statement):
        words = [s[0] for s in statement]
        if not words or words[0] in ("using", "typedef", "friend", "template", "static_assert", "enum",
                                     "class", "struct", "union", "Q_OBJECT", "Q_DISABLE_COPY"):
            return
        if MACRO.match(words[0]):
            return
        if "static" in words and ("constexpr" in words or "const" in words):
            return  # a constant: checked by constants()
        # cut any initialiser
        cut = len(statement)
        depth = 0
        for k, w in enumerate(words):
            if w in ("=", "{") and depth == 0:
                cut = k
                break
            if w == "<":
                depth += 1
            elif w == ">":
                depth -= 1
            elif w == "(" and depth == 0:
                return  # a function
        head = statement[:cut]
        # a bit-field or an array
        depth = 0
        for k, (w, _) in enumerate(head):
            depth += (w == "<") - (w == ">")
            if w in (":", "[") and k > 0 and depth == 0:
                head = head[:k]
                break
        if len(head) < 2 or not is_ident(head[-1][0]):
            return
        name, line = head[-1]
        if MEMBER.match(name) or design_name(name, self.design):
            return
        self.report(rel, line, "member", name)


def main():
    design = load_design_names()
    checker = Checker(design)
    for top in sys.argv[1:] or [os.path.join(ROOT, s) for s in SOURCES]:
        for dirpath, _, files in os.walk(top):
            for f in sorted(files):
                if f.endswith(EXTENSIONS):
                    checker.check_file(os.path.join(dirpath, f))
    seen = set()
    for path, line, kind, name in sorted(checker.found):
        key = (path, kind, name)
        if key in seen:
            continue
        seen.add(key)
        print(f"{path}:{line}: {kind} {name}")
    if checker.found:
        print(f"{len(seen)} names break the naming rule of CONTRIBUTING.md", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
