#!/usr/bin/env bash
# The generated shell completions: the bash script parses and, sourced into bash, completes
# commands, options, fixed option values and subcommand words; zsh and fish scripts parse where
# those shells are installed. Usage: completion_test.sh NAVRELO
set -u
NAVRELO=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
faults=0
fail() { echo "FAIL: $*"; faults=$((faults + 1)); }

"$NAVRELO" completion bash > "$WORK/navrelo.bash" || fail "completion bash exits $?"
bash -n "$WORK/navrelo.bash" || fail "the bash script does not parse"

# words typed (the last one being completed) -> a word the completions must offer
complete_in_bash() {
  bash --norc --noprofile -c '
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMPREPLY=()
    _navrelo
    printf "%s\n" "${COMPREPLY[@]}"' sh "$WORK/navrelo.bash" "$@"
}
while IFS='|' read -r words want; do
  read -r -a typed <<< "$words"
  # a trailing "_" stands for the empty word being completed
  [ "${typed[-1]}" = "_" ] && typed[-1]=""
  got=$(complete_in_bash navrelo "${typed[@]}")
  grep -qxF -- "$want" <<< "$got" || fail "navrelo $words: '$want' not offered (got: $(echo $got))"
done <<'CASES'
sc|score
_|almanac
--data-root /tmp gen|generate
generate --gen|--gender
generate --gender _|女
export --encoding _|utf-8
favourites _|list
pair _|zodiac
score 张三丰 --|--surname
score --|--json
help zi|ziwei
completion _|fish
CASES
# An option value is not taken for the command, nor a command's own word for a subcommand.
got=$(complete_in_bash navrelo favourites add "")
grep -qxF list <<< "$got" && fail "favourites add: offers subcommands again"

if command -v zsh >/dev/null; then
  "$NAVRELO" completion zsh > "$WORK/_navrelo" && zsh -n "$WORK/_navrelo" || fail "the zsh script does not parse"
fi
if command -v fish >/dev/null; then
  "$NAVRELO" completion fish > "$WORK/navrelo.fish" && fish -n "$WORK/navrelo.fish" || fail "the fish script does not parse"
fi
"$NAVRELO" completion tcsh > /dev/null 2>&1
[ $? -eq 2 ] || fail "completion tcsh is not refused with exit 2"

[ $faults -eq 0 ] && echo "completion: all cases held"
exit $((faults > 0))
