"""Writes where a build took its inputs from: the source, the time stamp,
and every program, library, Python module and font that goes into the
shipped executables, each with the Debian package (and version) it comes
from. The build runs it every time; a release carries what it wrote.

    python3 tools/build_inputs.py OUTPUT SOURCE_DIR CXX RC AR NM DLLTOOL CMAKE NINJA

The programs carry no time, folder or user of their own: two builds of the
same source with the same packages give the same bytes
(tools/check_reproducible.sh shows it). Where two builds differ, compare
what this file says of each.

The Python side is listed as loaded, not as named: the tool imports the
generators that the build runs (without running them) and lists every file
of every module and every shared library that the process has then loaded,
so that a library that shapes the pictures (FreeType, HarfBuzz, zlib for
the icon's PNG, liblzma for the packed data) cannot be left out.
"""
import os
import subprocess
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS)

# The generators the build runs (frame/, uninstaller/ and cmake/), imported
# for what they load.
GENERATORS = ["form_compiler", "form_layout", "make_artwork", "make_delay_imports",
              "make_uninstaller_artwork", "make_uninstaller_words", "packing", "bitmap"]


def run(command, cwd=None):
    """A command's output, stripped; empty when it fails or is missing."""
    try:
        result = subprocess.run(command, cwd=cwd, capture_output=True, text=True)
    except OSError:
        return ""
    return result.stdout.strip() if result.returncode == 0 else ""


def describe_source(source):
    commit = run(["git", "rev-parse", "HEAD"], cwd=source)
    if not commit:
        return f"{source}, not a git checkout"
    changes = run(["git", "status", "--porcelain"], cwd=source)
    state = "with local changes (not a release)" if changes else "no local changes"
    return f"{source}, commit {commit}, {state}"


def owning_packages(paths):
    """{path: "package version"} for the files that a Debian package holds."""
    # A merged /usr holds files that the package database may list without
    # /usr, and a symbolic link's target under its own name.
    candidates = {}
    for path in paths:
        real = os.path.realpath(path)
        for name in {path, real}:
            candidates.setdefault(name, path)
            if name.startswith("/usr/"):
                candidates.setdefault(name[4:], path)
    owners = {}
    out = run_allowing_misses(["dpkg-query", "-S"] + sorted(candidates))
    for line in out.splitlines():
        packages, _, name = line.partition(": ")
        if name in candidates and "diversion" not in packages:
            owners.setdefault(candidates[name], packages.split(",")[0].strip())
    versions = {}
    names = sorted(set(owners.values()))
    if names:
        for line in run_allowing_misses(["dpkg-query", "-W", "-f", "${Package} ${Version}\n"] + names).splitlines():
            package, _, version = line.partition(" ")
            versions[package] = version
    return {path: f"{package} {versions.get(package.split(':')[0], '')}".strip()
            for path, package in owners.items()}


def run_allowing_misses(command):
    """dpkg-query's output for the names it knows (it fails for the others)."""
    try:
        return subprocess.run(command, capture_output=True, text=True).stdout
    except OSError:
        return ""


def toolchain_files(cxx):
    """The compiler's own programs and libraries that the link takes in."""
    files = [("compiler proper", run([cxx, "-print-prog-name=cc1plus"])),
             ("assembler", run([cxx, "-print-prog-name=as"])),
             ("linker", run([cxx, "-print-prog-name=ld"]))]
    for label, library in (("C++ runtime", "libstdc++.a"), ("compiler runtime", "libgcc.a"),
                           ("C runtime and start-up code", "libmingw32.a"),
                           ("system import libraries", "libkernel32.a")):
        files.append((label, run([cxx, f"-print-file-name={library}"])))
    return [(label, os.path.realpath(path) if os.sep in path else which(path)) for label, path in files]


def which(name):
    for directory in os.environ.get("PATH", "").split(os.pathsep):
        path = os.path.join(directory, name)
        if os.access(path, os.X_OK):
            return path
    return name


def loaded_files():
    """Every file of a loaded module and every loaded shared library."""
    for name in GENERATORS:
        __import__(name)
    files = {os.path.realpath(m.__file__) for m in list(sys.modules.values())
             if getattr(m, "__file__", None) and not m.__file__.startswith(TOOLS)}
    try:
        with open("/proc/self/maps") as maps:
            files |= {line.split()[-1] for line in maps if ".so" in line.split()[-1]}
    except OSError:
        pass
    return sorted(files)


def main(argv):
    if len(argv) != 10:
        print(__doc__)
        return 2
    output, source, cxx, rc, ar, nm, dlltool, cmake, ninja = argv[1:]
    import make_uninstaller_artwork  # the font's one place
    named = [("C++ compiler", which(cxx))] + toolchain_files(which(cxx)) + [
        ("resource compiler", which(rc)), ("archiver", which(ar)), ("symbol lister", which(nm)),
        ("import library writer", which(dlltool)), ("Python", os.path.realpath(sys.executable)),
        ("font", make_uninstaller_artwork.FONT_FILE), ("CMake", which(cmake)), ("Ninja", which(ninja))]
    loaded = loaded_files()
    packages = owning_packages([path for _, path in named] + loaded)

    lines = ["# Where this build took its inputs from (tools/build_inputs.py writes it at every build).",
             f"source: {describe_source(source)}",
             "time stamp in the programs' headers: 0 (the link writes none)"]
    for label, path in named:
        lines.append(f"{label}: {path} ({packages.get(path, 'in no Debian package')})")
    by_package = sorted({packages.get(path, f"{path}, in no Debian package") for path in loaded})
    lines.append("what the generators load (Python's modules and shared libraries), by package:")
    lines += [f"    {package}" for package in by_package]
    text = "\n".join(lines) + "\n"

    # Left alone when nothing changed, so that its time says when it last did.
    try:
        with open(output, encoding="utf-8") as f:
            if f.read() == text:
                return 0
    except OSError:
        pass
    with open(output, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
