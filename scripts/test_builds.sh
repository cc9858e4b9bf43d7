# Sourced by scripts/test and scripts/flake from the repository's root: the three builds the tests
# run in. The sanitizer builds reuse the normal build's sample banks, so build that one first.
test_builds=(build build-sanitize build-tsan)

# build_tests DIR: configures and builds one of test_builds.
# The sanitizer builds compile at -O1 with line tables only: enough for their reports' stack
# traces, and about 40% less compile time than -O2 -g, which decides the run's length on few cores.
# They leave NDEBUG undefined, so that their asserts and main-thread checks run.
# The address sanitizer's build is clang's, a quarter quicker to compile than GCC's; the thread
# sanitizer's stays GCC's, whose runtime lets the audio thread's heap test replace operator new.
# The normal build is GCC's, warnings as errors.
# Every test build has the log console, so that its checks run: the project's code comes from
# cmake/console_access_code.cmake.
build_tests() {
  local console=(-C "$PWD/cmake/console_access_code.cmake")
  local reuse=("${console[@]}" -DPIANINO_BENCH=OFF -DPIANINO_RENDER_BANKS=OFF
    -DPIANINO_GENERATED_RESOURCES="$PWD/build/Resources"
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1")
  case $1 in
    build) scripts/build build "${console[@]}" -DPIANINO_WERROR=ON ;;
    build-sanitize)
      scripts/build build-sanitize -DPIANINO_SANITIZE=ON -DCMAKE_CXX_COMPILER=clang++-14 "${reuse[@]}" ;;
    build-tsan) scripts/build build-tsan -DPIANINO_TSAN=ON "${reuse[@]}" ;;
    *) echo "no such test build: $1 (one of ${test_builds[*]})" >&2 && return 1 ;;
  esac
}

# ctest_in DIR [CTEST OPTIONS...]: runs the tests of one of test_builds with its sanitizer's
# options; sanitized tests run slower, hence their longer limit.
ctest_in() {
  local dir=$1
  shift
  case $dir in
    build) ctest --test-dir build --timeout 300 "$@" ;;
    build-sanitize)
      ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build-sanitize --timeout 600 "$@" ;;
    build-tsan)
      TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/testing/tsan_suppressions.txt" \
        ctest --test-dir build-tsan --timeout 600 "$@" ;;
    *) echo "no such test build: $dir (one of ${test_builds[*]})" >&2 && return 1 ;;
  esac
}
