#!/usr/bin/env bash
# Sets Corvina up on Debian 12: installs the Debian packages that are missing, builds, and
# runs the program or the tests.
#
#   ./setup.sh run [FILE]      build and start the desktop program (without a display: the
#                              command-line example instead)
#   ./setup.sh cli [ARGS...]   build corvina-cli and run it (default: analyse the example clone)
#   ./setup.sh test            build everything in build/ and run every test
#   ./setup.sh test-sanitize   the core and the service with AddressSanitizer and UBSan
#   ./setup.sh bench           build and run the benchmarks
#   ./setup.sh desktop-entry   put Corvina into the user's desktop menu (run does it too)
#   ./setup.sh fuzz [SECONDS]  build the libFuzzer targets with Clang and run each for SECONDS
#                              (default 60); what they find stays in fuzz/findings/
#   ./setup.sh soak [ARGS...]  build the local service and soak it with mixed requests
#                              (tools/soak_service.py --help; default 200 from 4 clients)
#
# CORVINA_JOBS sets the number of parallel build and test jobs (default: all cores).
set -euo pipefail

# Every Debian package that building and testing Corvina needs.
PACKAGES=(
    build-essential
    cmake
    ninja-build
    pkg-config
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    libcli11-dev
    libcpp-httplib-dev
    ncbi-blast+
    tzdata
    qt6-base-dev
    qt6-webengine-dev
    qt6-svg-dev
    qt6-translations-l10n
    libx11-dev
    xdg-utils
    desktop-file-utils
    shared-mime-info
    librsvg2-bin
    imagemagick
    libpng-dev
    libboost-math-dev
)

# What the fuzz mode needs: Clang with libFuzzer and the sanitizer runtimes, and what the
# libraries it fuzzes build with (no Qt, no test or benchmark libraries).
FUZZ_PACKAGES=(
    build-essential
    cmake
    ninja-build
    pkg-config
    libcli11-dev
    libcpp-httplib-dev
    libboost-math-dev
    clang-14
    libclang-rt-14-dev
)

# The fuzz targets in fuzz/: name|longest input in bytes|seed folders of the tests, read only.
# Each also takes its own seeds from fuzz/corpus/NAME and its dictionary fuzz/NAME.dict.
FUZZ_TARGETS=(
    "blast_page_analysis_fuzzer|4096|tests/data/analysis tests/data/html"
    "page_html_text_fuzzer|16384|tests/data/html tests/data/analysis"
    "charz_records_fuzzer|512|"
    "settings_file_fuzzer|3072|"
    "charz_editing_fuzzer|512|"
    "form_sequence_input_fuzzer|4096|"
    "clone_reads_fuzzer|4096|"
    "trace_reads_fuzzer|8192|tests/data/traces"
    "request_head_fuzzer|20000|"
    "batch_folder_fuzzer|16384|"
)

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
JOBS="${CORVINA_JOBS:-$(nproc)}"

usage() {
    sed -n '2,17s/^# \{0,1\}//p' "${BASH_SOURCE[0]}" >&2
    exit 2
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "setup.sh: installing packages needs root or sudo: $*" >&2
        exit 1
    fi
}

# install_missing_packages [PACKAGE...]: those of the packages (default: PACKAGES) not installed.
install_missing_packages() {
    local missing=() package
    [ $# -gt 0 ] || set -- "${PACKAGES[@]}"
    for package in "$@"; do
        case "$(dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null || true)" in
        *"install ok installed"*) ;;
        *) missing+=("$package") ;;
        esac
    done
    if [ "${#missing[@]}" -eq 0 ]; then
        return
    fi
    echo "setup.sh: installing ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# configure BUILD_DIR [CMAKE_ARGS...]
configure() {
    local dir="$1"
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
}

# Whether a graphical display can be reached (an X socket or Wayland).
have_display() {
    if [ -n "${WAYLAND_DISPLAY:-}" ]; then
        return 0
    fi
    case "${DISPLAY:-}" in
    "") return 1 ;;
    :*) local number="${DISPLAY#:}"
        [ -S "/tmp/.X11-unix/X${number%%.*}" ] ;;
    *) return 0 ;;
    esac
}

# Corvina in the user's desktop menu: the entry and its icon under the user's local share
# folder. It starts the program in build/, where its settings live. It takes sequencer traces
# (several at once, as clones): their MIME types come with it, for desktops that know none.
install_desktop_entry() {
    local share="${XDG_DATA_HOME:-$HOME/.local/share}"
    local program="$ROOT/build/corvina" exec_arg path_value
    # The entry's Exec quotes the program (escaping \ " ` $ inside, % doubled); Path is a
    # plain string, whose backslashes are doubled.
    # (and the file's own string rule doubles every backslash once more).
    exec_arg="$(printf '%s' "$program" | sed -e 's/[\\"`$]/\\&/g' -e 's/%/%%/g' -e 's/\\/\\\\/g')"
    path_value="$(printf '%s' "$ROOT/build" | sed -e 's/\\/\\\\/g')"
    mkdir -p "$share/applications" "$share/icons/hicolor/48x48/apps" "$share/icons/hicolor/256x256/apps" \
        "$share/icons/hicolor/scalable/apps" "$share/mime/packages" || return 1
    {
        grep -v '^Exec=' "$ROOT/res/desktop/corvina.desktop"
        printf 'Exec="%s" %%F\nPath=%s\n' "$exec_arg" "$path_value"
    } > "$share/applications/corvina.desktop" || return 1
    cp "$ROOT/res/desktop/corvina-48.png" "$share/icons/hicolor/48x48/apps/corvina.png" &&
        cp "$ROOT/res/desktop/corvina-256.png" "$share/icons/hicolor/256x256/apps/corvina.png" &&
        cp "$ROOT/res/desktop/corvina.svg" "$share/icons/hicolor/scalable/apps/corvina.svg" || return 1
    cp "$ROOT/res/desktop/corvina-traces.xml" "$share/mime/packages/corvina-traces.xml" || return 1
    if command -v update-mime-database >/dev/null 2>&1; then
        update-mime-database "$share/mime" >/dev/null 2>&1 || true
    fi
    if command -v update-desktop-database >/dev/null 2>&1; then
        update-desktop-database "$share/applications" >/dev/null 2>&1 || true
    fi
}

run_cli() {
    cmake --build "$ROOT/build" --target corvina-cli -j "$JOBS"
    if [ $# -eq 0 ]; then
        # The example: the bundled reference against the bundled clone, aligned by the local
        # blastn; the protocol goes to the terminal, the report into build/.
        set -- analyze --reference "$ROOT/examples/reference.txt" --read "$ROOT/examples/read.txt" \
            --cell-type "Beispielklon" --reference-info "Beispielreferenz (examples/reference.txt)" \
            --settings-dir "$ROOT/build" --report "$ROOT/build/Beispielbericht.htm"
    fi
    exec "$ROOT/build/corvina-cli" "$@"
}

run_tests() {
    local dir="$1"
    ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$JOBS"
}

# Builds the fuzz targets in build-fuzz/ and runs each for the given seconds on its corpus:
# the corpus it grows lives in build-fuzz/corpus/NAME, an input that breaks it goes to
# fuzz/findings/. One line per target; fails when any target found something.
run_fuzz() {
    local seconds="$1" failed=0 entry name max_len seeds
    install_missing_packages "${FUZZ_PACKAGES[@]}"
    configure "$ROOT/build-fuzz" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
        -DCMAKE_CXX_COMPILER=clang++-14 -DCORVINA_BUILD_FUZZ=ON
    cmake --build "$ROOT/build-fuzz" --target corvina_fuzzers -j "$JOBS"
    mkdir -p "$ROOT/fuzz/findings"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
    # A smaller quarantine for freed blocks: the texts reallocate on every edit, and cycling
    # through the default 256 MB of fresh pages costs the analysis targets nearly half their
    # runs. A use after free within one input is still caught.
    export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=64}"
    for entry in "${FUZZ_TARGETS[@]}"; do
        IFS='|' read -r name max_len seeds <<<"$entry"
        local corpus="$ROOT/build-fuzz/corpus/$name" log="$ROOT/build-fuzz/fuzz-$name.log"
        local dirs=("$corpus" "$ROOT/fuzz/corpus/$name") dir args
        for dir in $seeds; do
            dirs+=("$ROOT/$dir")
        done
        # An input that takes 30 s is a finding too: no input here needs more than milliseconds.
        args=(-max_total_time="$seconds" -max_len="$max_len" -timeout=30 -print_final_stats=1
            -artifact_prefix="$ROOT/fuzz/findings/$name-")
        [ -f "$ROOT/fuzz/$name.dict" ] && args+=(-dict="$ROOT/fuzz/$name.dict")
        mkdir -p "$corpus"
        local start=$SECONDS status=0
        (cd "$ROOT/build-fuzz" && "./fuzz/$name" "${args[@]}" "${dirs[@]}") >"$log" 2>&1 || status=$?
        local runs artifact result
        runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
        if [ "$status" -eq 0 ]; then
            result="nothing found"
        else
            failed=1
            artifact="$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)"
            result="FOUND (exit $status): ${artifact:-no input written}, log $log"
        fi
        printf '%-28s %12s runs in %4ss: %s\n' "$name" "${runs:-?}" "$((SECONDS - start))" "$result"
    done
    return "$failed"
}

mode="${1:-}"
[ $# -gt 0 ] && shift

case "$mode" in
run)
    install_missing_packages
    configure "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVINA_BUILD_BENCH=OFF
    if ! have_display; then
        echo "setup.sh: keine grafische Anzeige (DISPLAY/WAYLAND_DISPLAY) – Corvina zeigt statt des Fensters das Beispiel mit corvina-cli." >&2
        run_cli
    fi
    cmake --build "$ROOT/build" --target corvina corvina-bl2seq -j "$JOBS"
    install_desktop_entry || echo "setup.sh: der Eintrag im Startmenü konnte nicht angelegt werden." >&2
    # The program keeps its settings and working folder in the folder it starts in: build/.
    files=()
    for file in "$@"; do
        files+=("$(realpath -- "$file")")
    done
    cd "$ROOT/build"
    exec ./corvina "${files[@]}"
    ;;
cli)
    install_missing_packages
    configure "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVINA_BUILD_BENCH=OFF
    run_cli "$@"
    ;;
desktop-entry)
    install_desktop_entry
    ;;
bench)
    install_missing_packages
    configure "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVINA_BUILD_BENCH=ON
    cmake --build "$ROOT/build" --target corvina_bench corvina_batch_bench -j "$JOBS"
    "$ROOT/build/bench/corvina_bench" "$@"
    exec "$ROOT/build/bench/corvina_batch_bench" "$@"
    ;;
test)
    install_missing_packages
    configure "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVINA_BUILD_BENCH=OFF
    cmake --build "$ROOT/build" -j "$JOBS"
    run_tests "$ROOT/build"
    ;;
test-sanitize)
    install_missing_packages
    # Stop at the first finding and show where it came from; test discovery runs under these too.
    export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
    # The desktop program is left out: Qt and its web engine are not built for the sanitizers.
    configure "$ROOT/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DCORVINA_SANITIZE=ON -DCORVINA_BUILD_APP=OFF \
        -DCORVINA_BUILD_BENCH=OFF
    cmake --build "$ROOT/build-sanitize" -j "$JOBS"
    run_tests "$ROOT/build-sanitize"
    ;;
fuzz)
    seconds="${1:-60}"
    case "$seconds" in
    "" | *[!0-9]* | 0) usage ;;
    esac
    run_fuzz "$seconds"
    ;;
soak)
    install_missing_packages
    install_missing_packages python3
    configure "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVINA_BUILD_BENCH=OFF
    cmake --build "$ROOT/build" --target corvina-bl2seq -j "$JOBS"
    exec python3 "$ROOT/tools/soak_service.py" --service "$ROOT/build/corvina-bl2seq" "$@"
    ;;
*)
    usage
    ;;
esac
