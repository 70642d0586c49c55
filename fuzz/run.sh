#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for some seconds (make fuzz):
#   fuzz/run.sh BUILD_FOLDER SECONDS
# Each target starts from its committed seeds in corpus/, which it only reads, and from what
# earlier runs learnt in BUILD_FOLDER/fuzz-work/<target>/corpus, where it adds what it learns now.
# Both document targets read the small documents in corpus/document with dict/document.dict; the
# round trip also reads the whole example visit. A finding
# (a crash, a sanitizer report, a broken property, a run longer than 10 s) ends that target's
# run with the input in BUILD_FOLDER/fuzz-work/<target>/findings and fails the script once every
# target has run.
set -uo pipefail

build=${1:?usage: fuzz/run.sh BUILD_FOLDER SECONDS}
seconds=${2:?usage: fuzz/run.sh BUILD_FOLDER SECONDS}
here=$(cd "$(dirname "$0")" && pwd)
targets=(document_reader document_round_trip velkora_import datastore_request)
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

failed=()
for target in "${targets[@]}"; do
  case $target in
    document_reader) seeds=(document) ;;
    document_round_trip) seeds=(document document_round_trip) ;;
    *) seeds=("$target") ;;
  esac
  work="$build/fuzz-work/$target"
  mkdir -p "$work/corpus" "$work/findings"
  echo "== fuzz_$target, $seconds s"
  if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -dict="$here/dict/${seeds[0]}.dict" -artifact_prefix="$work/findings/" \
      "$work/corpus" "${seeds[@]/#/$here/corpus/}" >"$work/log.txt" 2>&1; then
    grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::average_exec_per_sec)' \
      "$work/log.txt"
  else
    tail -n 80 "$work/log.txt"
    echo "== fuzz_$target: FINDING, see $work/log.txt and $work/findings/"
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]}"
  exit 1
fi
echo "fuzz: ${#targets[@]} targets, $seconds s each, no finding"
