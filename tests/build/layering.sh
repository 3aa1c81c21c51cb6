#!/usr/bin/env bash
# Every #include "folder/..." in src/ names the source's own layer or one that the build's
# table of layers lets it use (layers.txt, written by the configure step from the znq_layer
# calls). A layer above or beside it fails the check.
set -u
table=${1:?usage: layering.sh BUILD/layers.txt}
cd "$(dirname "$0")/../.."
declare -A uses
while IFS=: read -r layer used; do
  [[ -n "$layer" ]] && uses[$layer]=" $layer $used "
done <"$table"

layer_of() {  # the longest layer folder that holds the path
  local path=$1 best=""
  for layer in "${!uses[@]}"; do
    if [[ "$path" == "$layer"/* && ${#layer} -gt ${#best} ]]; then best=$layer; fi
  done
  echo "$best"
}

status=0
while IFS= read -r file; do
  from=$(layer_of "${file#src/}")
  if [[ -z "$from" ]]; then
    echo "$file: in no layer of $table"; status=1; continue
  fi
  while IFS= read -r included; do
    to=$(layer_of "$included")
    [[ -z "$to" ]] && { echo "$file: includes $included, in no layer"; status=1; continue; }
    if [[ "${uses[$from]}" != *" $to "* ]]; then
      echo "$file: layer $from includes $included of layer $to, which it does not use"
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find src -name '*.cpp' -o -name '*.h' | sort)
exit $status
