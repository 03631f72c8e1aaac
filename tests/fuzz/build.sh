#!/bin/sh
# Builds and runs the table-file fuzz target with libFuzzer and AddressSanitizer.
# Usage: tests/fuzz/build.sh BUILD_DIR OUT_DIR [seconds]
# BUILD_DIR is a configured, built tree (for the store library); the target
# and its seeds go to OUT_DIR; the run lasts `seconds` (default 300).
set -eu
src=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
out=$2
secs=${3:-300}
mkdir -p "$out/corpus" "$out/crashes"
qt="$(pkg-config --cflags --libs Qt6Core Qt6Sql) -fPIC"
flags="-std=c++20 -O1 -g -DQT_NO_CAST_FROM_ASCII -I$src -I$src/tests/admin"
clang++ $flags -fsanitize=fuzzer,address "$src/tests/fuzz/fuzz_tablefile.cpp" "$src/admin/tablefile.cpp" \
    "$src/admin/upgrades.cpp" "$build/store/libordavia_store.a" $qt -lsqlite3 -lcrypto -o "$out/fuzz_tablefile"
clang++ $flags "$src/tests/fuzz/seeds.cpp" "$src/tests/admin/tablefilewriter.cpp" "$src/admin/tablefile.cpp" \
    "$build/store/libordavia_store.a" $qt -lsqlite3 -lcrypto -o "$out/fuzz_seeds"
"$out/fuzz_seeds" "$out/corpus"
"$out/fuzz_tablefile" -max_total_time="$secs" -max_len=65536 -artifact_prefix="$out/crashes/" "$out/corpus"
