"""What the source checks share: our source folders and the text of a C++
file with its comments and literals blanked, offsets and lines kept."""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FOLDER_LIST = os.path.join(ROOT, "cmake", "source-folders.txt")


def blank(text):
    """Comments and literals replaced by spaces, keeping offsets and lines."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            m = re.match(r'R"([^(]*)\(', text[i:])
            end = ')' + m.group(1) + '"' if m else '"'
            j = text.find(end, i + 2)
            j = n if j < 0 else j + len(end)
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j += 1
        else:
            out.append(c)
            i += 1
            continue
        out.append(re.sub(r"[^\n]", " ", text[i:j]))
        i = j
    return "".join(out)


def listed_folders(list_path, root):
    with open(list_path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].split()
            if line:
                yield os.path.join(root, line[0])


def sources(paths):
    for a in paths:
        if os.path.isfile(a):
            yield a
        for folder, _, files in os.walk(a):
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(folder, name)


def arguments(argv):
    """(paths, failed): the paths given, or the listed folders; --folders LIST
    and --root DIR choose the list. A path that does not exist fails."""
    list_path, root = FOLDER_LIST, ROOT
    while argv[:1] in (["--folders"], ["--root"]):
        if argv[0] == "--folders":
            list_path = argv[1]
        else:
            root = argv[1]
        argv = argv[2:]
    paths = argv or list(listed_folders(list_path, root))
    failed = False
    for missing in (p for p in paths if not os.path.exists(p)):
        print("%s: no such file or folder" % os.path.relpath(missing, ROOT), file=sys.stderr)
        failed = True
    if not paths:
        print("%s lists no folder" % list_path, file=sys.stderr)
        failed = True
    return paths, failed
