# Bash completion for tavik-font: its commands, each command's options, the values of those
# that take one of a few names (kinds, polarities, formats, sets, presets, fonts), and file
# names where a file is wanted. The words come from the program itself (its hidden --complete
# listing), so they are always those of the tavik-font being completed.

_tavik_font() {
    local program=${COMP_WORDS[0]} cur=${COMP_WORDS[COMP_CWORD]}
    # A program typed as ~/bin/tavik-font reaches us with its tilde as typed.
    [[ $program == "~/"* ]] && program=$HOME/${program#"~/"}
    local IFS=$'\n' word
    local -a listed
    listed=($("$program" --complete "${COMP_WORDS[@]:1:COMP_CWORD}" 2>/dev/null))
    COMPREPLY=()
    for word in "${listed[@]}"; do
        if [[ $word == //files ]]; then
            # After "--output=" the word under the cursor is the "=" bash split off.
            [[ $cur == = ]] && cur=
            compopt -o filenames 2>/dev/null
            COMPREPLY+=($(compgen -f -- "$cur"))
        else
            COMPREPLY+=("$word")
        fi
    done
}
complete -F _tavik_font tavik-font
