#!/usr/bin/env bash
# `make install` and `make deb` as a packager runs them: what `make -n` says they would do
# installs no packages (no scripts/install-deps, apt-get or sudo) and configures a folder of
# their own, not the tests' one, with the tests and the benchmarks off. `make test` still
# installs what is missing and configures them on. Run from the source folder.
set -u
for tool in make python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed"
    exit 0
  fi
done
exec python3 - <<'EOF'
import json, os, shlex, subprocess, sys

source = os.getcwd()
# The outer make's flags (its job server among them) and CI=true would change the dry run.
env = {k: v for k, v in os.environ.items() if k not in ("CI", "MAKEFLAGS", "MFLAGS", "MAKELEVEL")}
failures = []


def dry_run(*args):
    done = subprocess.run(["make", "-n", "--no-print-directory", *args], cwd=source, env=env,
                          capture_output=True, text=True)
    if done.returncode != 0:
        print(f"FAIL make -n {' '.join(args)} ended with {done.returncode}:\n{done.stderr}")
        sys.exit(1)
    return done.stdout.splitlines()


with open(os.path.join(source, "CMakePresets.json")) as file:
    presets = {p["name"]: p for p in json.load(file)["configurePresets"]}


def preset(name):
    """binaryDir and cacheVariables of a configure preset, its parents' included."""
    own = presets[name]
    parents = own.get("inherits", [])
    binary_dir, cache = None, {}
    for parent in [parents] if isinstance(parents, str) else reversed(parents):
        parent_dir, parent_cache = preset(parent)
        binary_dir = parent_dir or binary_dir
        cache.update(parent_cache)
    for key, value in own.get("cacheVariables", {}).items():
        cache[key] = value["value"] if isinstance(value, dict) else value
    binary_dir = own.get("binaryDir", binary_dir)
    if binary_dir:
        binary_dir = os.path.normpath(binary_dir.replace("${sourceDir}", source))
    return binary_dir, cache


def folder(path):
    return os.path.normpath(os.path.join(source, path))


def words(line):
    try:
        return shlex.split(line)
    except ValueError:
        return line.split()


def configures(lines):
    """(build folder, options) of every CMake configure in the lines."""
    found = []
    for line in lines:
        tokens = words(line)
        if "cmake" not in tokens:
            continue
        args = tokens[tokens.index("cmake") + 1:]
        if any(a in ("--build", "--install", "-E", "-P", "--list-presets") for a in args):
            continue
        binary_dir, cache = None, {}
        for i, arg in enumerate(args):
            if arg.startswith("--preset"):
                name = arg.split("=", 1)[1] if "=" in arg else args[i + 1]
                binary_dir, preset_cache = preset(name)
                cache.update(preset_cache)
        for i, arg in enumerate(args):
            if arg == "-B":
                binary_dir = folder(args[i + 1])
            elif arg.startswith("-B"):
                binary_dir = folder(arg[2:])
            elif arg.startswith("-D") and "=" in arg:
                key, value = arg[2:].split("=", 1)
                cache[key.split(":", 1)[0]] = value
        found.append((line, binary_dir, cache))
    return found


def test_folders():
    return {preset(name)[0] for name in ("default", "ci")}


def off(value):
    return value is not None and value.upper() in ("OFF", "0", "FALSE", "NO", "N")


def check_packager_target(target, lines, used_folder):
    for line in lines:
        for word in ("install-deps", "apt-get", "sudo"):
            if word in line:
                failures.append(f"make {target} runs {word}: {line}")
    found = configures(lines)
    if not found:
        failures.append(f"make {target} configures nothing: {lines}")
    for line, binary_dir, cache in found:
        for option in ("ZNQ_TESTS", "ZNQ_BENCH"):
            if not off(cache.get(option)):  # on unless turned off (CMakeLists.txt)
                failures.append(f"make {target} configures with {option} on: {line}")
        if binary_dir is None or binary_dir in test_folders():
            failures.append(f"make {target} configures the tests' folder {binary_dir}: {line}")
        if used_folder is not None and used_folder != binary_dir:
            failures.append(f"make {target} uses {used_folder}, but configured {binary_dir}")
    if used_folder is None:
        failures.append(f"make {target}: no command takes a build folder: {lines}")


install = dry_run("install", "DESTDIR=/nonexistent/stage", "PREFIX=/usr")
installed_from = None
for line in install:
    tokens = words(line)
    if "--install" in tokens:
        installed_from = folder(tokens[tokens.index("--install") + 1])
check_packager_target("install", install, installed_from)

deb = dry_run("deb")
packed_in = None
for line in deb:
    tokens = words(line)
    if "cpack" in tokens and tokens[0] == "cd":
        packed_in = folder(tokens[1])
check_packager_target("deb", deb, packed_in)

test = dry_run("test")
if not any("install-deps" in line for line in test):
    failures.append("make test no longer installs what is missing")
test_configures = configures(test)
if not test_configures or not all(
        cache.get("ZNQ_TESTS", "ON").upper() == "ON" and cache.get("ZNQ_BENCH", "ON").upper() == "ON"
        for _, _, cache in test_configures):
    failures.append(f"make test does not configure the tests and benchmarks on: {test}")
if any(binary_dir not in test_folders() for _, binary_dir, _ in test_configures):
    failures.append(f"make test configures another folder than its own: {test}")

for failure in failures:
    print("FAIL", failure)
if failures:
    sys.exit(1)
print("OK make install and make deb configure the programs alone; make test is as it was")
EOF
