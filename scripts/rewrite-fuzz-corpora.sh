#!/usr/bin/env bash
# Rewrites every fuzz corpus (tests/*/fuzz/corpus/) in the current model-file
# format, from the seed writers of the test programs, after the stored format
# changed. Usage: scripts/rewrite-fuzz-corpora.sh [build dir] (default build/)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-$root/build}
targets=(test_persist_layer test_persist test_generic)

cmake --build "$build_dir" -j "${GNX_JOBS:-3}" --target "${targets[@]}"
export GNX_WRITE_MODEL_CORPUS=1
"$build_dir/bin/test_persist_layer" --gtest_filter='PdbFuzzCorpus.SeedFilesAreValidArchivesOfTheCurrentFormat'
"$build_dir/bin/test_persist" --gtest_filter='ModelFuzzCorpus.SeedFilesAreModelsOfTheCurrentFormat'
"$build_dir/bin/test_generic" --gtest_filter='GenericModelCorpus.SeedFilesAreModelsOfTheCurrentFormat'
git -C "$root" status --short -- 'tests/*/fuzz/corpus'
